// Measures the heuristic on one edge-list file (the vertex count, then one "u v" per line) and
// prints one line:
//   n edges size seconds_to_final_set valid
// 'valid' is 1 when the set, checked here against the edges alone, dominates and is connected.
//   medir_heuristica FILE [--tempo S] [--semente K] [--passos P] [--progresso 1] [--membros 1]
// With --progresso 1, each smaller set found is also told on stderr as "size seconds"; with
// --membros 1, a second line lists the set, so that two builds can be compared on the same work.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "heuristic.h"

namespace {

using lista_de_vizinhos = std::vector<std::vector<int32_t>>;

bool ler_arestas(const char* nome, lista_de_vizinhos& vizinhos, long long& arestas) {
    FILE* f = std::fopen(nome, "r");
    if (f == nullptr) return false;
    long long n = 0, a = 0, b = 0;
    bool ok = std::fscanf(f, "%lld", &n) == 1 && n >= 1 && n <= 100000000;
    if (ok) vizinhos.assign(n, {});
    while (ok && std::fscanf(f, "%lld %lld", &a, &b) == 2) {
        ok = a >= 0 && b >= 0 && a < n && b < n && a != b;
        if (ok) {
            vizinhos[a].push_back(static_cast<int32_t>(b));
            vizinhos[b].push_back(static_cast<int32_t>(a));
        }
    }
    ok = ok && std::feof(f);
    std::fclose(f);
    arestas = 0;
    for (auto& l : vizinhos) {
        std::sort(l.begin(), l.end());
        l.erase(std::unique(l.begin(), l.end()), l.end());
        arestas += static_cast<long long>(l.size());
    }
    arestas /= 2;
    return ok;
}

// Trusts nothing of the heuristic: every vertex in the set or next to a member, and the members
// reached from the first through members only.
bool valido(const lista_de_vizinhos& vizinhos, const std::vector<int32_t>& membros) {
    size_t n = vizinhos.size();
    std::vector<char> membro(n, 0), dominado(n, 0), visto(n, 0);
    for (int32_t v : membros) {
        if (v < 0 || static_cast<size_t>(v) >= n || membro[v]) return false;
        membro[v] = dominado[v] = 1;
        for (int32_t w : vizinhos[v]) dominado[w] = 1;
    }
    for (char d : dominado)
        if (!d) return false;
    if (membros.empty()) return false;
    std::vector<int32_t> fila{membros[0]};
    visto[membros[0]] = 1;
    for (size_t k = 0; k < fila.size(); k++)
        for (int32_t w : vizinhos[fila[k]])
            if (membro[w] && !visto[w]) {
                visto[w] = 1;
                fila.push_back(w);
            }
    return fila.size() == membros.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: medir_heuristica FILE [--tempo S] [--semente K] [--passos P] [--progresso 1] [--membros 1]\n");
        return 1;
    }
    pedido_heuristica pedido{};
    pedido.segundos = 10;
    bool progresso = false, listar = false;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--tempo") == 0) pedido.segundos = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--semente") == 0) pedido.semente = std::strtoull(argv[i + 1], nullptr, 10);
        else if (std::strcmp(argv[i], "--passos") == 0) pedido.passos_maximos = std::strtoull(argv[i + 1], nullptr, 10);
        else if (std::strcmp(argv[i], "--progresso") == 0) progresso = std::atoi(argv[i + 1]) != 0;
        else if (std::strcmp(argv[i], "--membros") == 0) listar = std::atoi(argv[i + 1]) != 0;
    }
    lista_de_vizinhos vizinhos;
    long long arestas = 0;
    if (!ler_arestas(argv[1], vizinhos, arestas)) {
        std::fprintf(stderr, "unreadable edge list: %s\n", argv[1]);
        return 1;
    }
    auto inicio = std::chrono::steady_clock::now();
    double ultimo = 0;
    pedido.ao_melhorar = [&](const std::vector<int32_t>& m) {
        ultimo = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        if (progresso) std::fprintf(stderr, "%zu %.3f\n", m.size(), ultimo);
    };
    std::vector<int32_t> membros;
    conjunto_heuristico(vizinhos, pedido, membros);
    std::printf("%zu %lld %zu %.3f %d\n", vizinhos.size(), arestas, membros.size(), ultimo,
                valido(vizinhos, membros) ? 1 : 0);
    if (listar) {
        for (size_t i = 0; i < membros.size(); i++)
            std::printf(i + 1 < membros.size() ? "%d " : "%d\n", membros[i]);
    }
    return 0;
}
