// Writes the benchmark's graphs of up to millions of vertices as DIMACS files (vertices from 1),
// each the largest connected piece of what was drawn, renumbered in the order first met:
//   gerar_grande disco N D SEED FILE      unit-disk graph: N points in the unit square, joined
//                                         when closer than the radius that gives average degree D
//   gerar_grande grade L C P SEED FILE    L x C grid, each edge kept with probability P
// Points are bucketed in cells of the radius, so drawing takes time in proportion to the edges:
// the quadratic generator of the small graphs would need hours at a million points.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// splitmix64, as in generate_graph.cpp: the same seed gives the same graph everywhere.
uint64_t proximo(uint64_t& estado) {
    uint64_t z = (estado += UINT64_C(0x9e3779b97f4a7c15));
    z = (z ^ (z >> 30)) * UINT64_C(0xbf58476d1ce4e5b9);
    z = (z ^ (z >> 27)) * UINT64_C(0x94d049bb133111eb);
    return z ^ (z >> 31);
}

double uniforme(uint64_t& estado) { return static_cast<double>(proximo(estado) >> 11) * 0x1.0p-53; }

struct arestas {
    int64_t n = 0;
    std::vector<std::pair<int32_t, int32_t>> pares;
};

void sortear_disco(int64_t n, double grau, uint64_t semente, arestas& g) {
    uint64_t estado = semente;
    std::vector<double> x(n), y(n);
    for (int64_t v = 0; v < n; v++) x[v] = uniforme(estado), y[v] = uniforme(estado);
    double raio = std::sqrt(grau / (static_cast<double>(n - 1) * 3.14159265358979323846));
    int64_t lado = std::max<int64_t>(1, static_cast<int64_t>(1.0 / raio));
    auto celula = [&](double c) { return std::min<int64_t>(lado - 1, static_cast<int64_t>(c * lado)); };
    // Points by cell, counting sort: inicio[k] .. inicio[k + 1] are the points of cell k.
    std::vector<int64_t> inicio(lado * lado + 1, 0);
    std::vector<int32_t> ordem(n);
    for (int64_t v = 0; v < n; v++) inicio[celula(y[v]) * lado + celula(x[v]) + 1]++;
    for (int64_t k = 0; k < lado * lado; k++) inicio[k + 1] += inicio[k];
    std::vector<int64_t> cursor(inicio.begin(), inicio.end() - 1);
    for (int64_t v = 0; v < n; v++) ordem[cursor[celula(y[v]) * lado + celula(x[v])]++] = static_cast<int32_t>(v);
    g.n = n;
    for (int64_t a = 0; a < n; a++) {
        int64_t cx = celula(x[a]), cy = celula(y[a]);
        for (int64_t dy = -1; dy <= 1; dy++)
            for (int64_t dx = -1; dx <= 1; dx++) {
                int64_t ox = cx + dx, oy = cy + dy;
                if (ox < 0 || oy < 0 || ox >= lado || oy >= lado) continue;
                for (int64_t i = inicio[oy * lado + ox]; i < inicio[oy * lado + ox + 1]; i++) {
                    int32_t b = ordem[i];
                    if (b > a && std::hypot(x[a] - x[b], y[a] - y[b]) < raio)
                        g.pares.push_back({static_cast<int32_t>(a), b});
                }
            }
    }
}

void sortear_grade(int64_t linhas, int64_t colunas, double p, uint64_t semente, arestas& g) {
    uint64_t estado = semente;
    g.n = linhas * colunas;
    for (int64_t r = 0; r < linhas; r++)
        for (int64_t c = 0; c < colunas; c++) {
            int32_t v = static_cast<int32_t>(r * colunas + c);
            if (c + 1 < colunas && uniforme(estado) < p) g.pares.push_back({v, v + 1});
            if (r + 1 < linhas && uniforme(estado) < p) g.pares.push_back({v, static_cast<int32_t>(v + colunas)});
        }
}

int32_t raiz(std::vector<int32_t>& pai, int32_t v) {
    while (pai[v] != v) v = pai[v] = pai[pai[v]];
    return v;
}

// Keeps the largest piece, its vertices numbered from 1 in the order they first appear.
void maior_pedaco(arestas& g) {
    std::vector<int32_t> pai(g.n), tamanho(g.n, 1);
    for (int64_t v = 0; v < g.n; v++) pai[v] = static_cast<int32_t>(v);
    for (auto [a, b] : g.pares) {
        int32_t ra = raiz(pai, a), rb = raiz(pai, b);
        if (ra == rb) continue;
        if (tamanho[ra] < tamanho[rb]) std::swap(ra, rb);
        pai[rb] = ra;
        tamanho[ra] += tamanho[rb];
    }
    int32_t maior = raiz(pai, 0);
    for (int64_t v = 0; v < g.n; v++) {
        int32_t r = raiz(pai, static_cast<int32_t>(v));
        if (tamanho[r] > tamanho[maior]) maior = r;
    }
    std::vector<int32_t> numero(g.n, 0);
    int32_t proximo_numero = 0;
    auto numerar = [&](int32_t v) {
        if (numero[v] == 0) numero[v] = ++proximo_numero;
        return numero[v];
    };
    std::vector<std::pair<int32_t, int32_t>> ficam;
    for (auto [a, b] : g.pares)
        if (raiz(pai, a) == maior) ficam.push_back({numerar(a), numerar(b)});
    g.n = proximo_numero;
    g.pares = std::move(ficam);
}

bool escrever_dimacs(const arestas& g, const char* nome) {
    FILE* saida = std::fopen(nome, "w");
    if (!saida) return false;
    std::fprintf(saida, "p edge %lld %zu\n", static_cast<long long>(g.n), g.pares.size());
    for (auto [a, b] : g.pares) std::fprintf(saida, "e %d %d\n", a, b);
    return std::fclose(saida) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> a(argv + 1, argv + argc);
    arestas g;
    const char* destino;
    if (a.size() == 5 && a[0] == "disco") {
        sortear_disco(std::atoll(a[1].c_str()), std::atof(a[2].c_str()), std::strtoull(a[3].c_str(), nullptr, 10), g);
        destino = argv[5];
    } else if (a.size() == 6 && a[0] == "grade") {
        sortear_grade(std::atoll(a[1].c_str()), std::atoll(a[2].c_str()), std::atof(a[3].c_str()),
                      std::strtoull(a[4].c_str(), nullptr, 10), g);
        destino = argv[6];
    } else {
        std::fputs("usage: gerar_grande disco N D SEED FILE | gerar_grande grade L C P SEED FILE\n", stderr);
        return 64;
    }
    if (g.n < 1) {
        std::fputs("gerar_grande: no vertex\n", stderr);
        return 1;
    }
    maior_pedaco(g);
    if (!escrever_dimacs(g, destino)) {
        std::fprintf(stderr, "gerar_grande: cannot write %s\n", destino);
        return 1;
    }
    std::printf("%lld vertices, %zu edges\n", static_cast<long long>(g.n), g.pares.size());
}
