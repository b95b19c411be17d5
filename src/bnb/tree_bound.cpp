// The spanning-tree bound. Hang every vertex of a block outside its part on a neighbour in the
// part, and a spanning tree of the part becomes a spanning tree of the block whose inner vertices
// all lie in the part. So the part is at least the block's cut vertices plus the fewest other inner
// vertices of a spanning tree, and that minimum is bounded from below by a Lagrangian relaxation
// (the leaf formulation of the maximum-leaf spanning tree): x_v says v is inner, and
//   deg_T(v) <= 1 + (deg(v) - 1) x_v     a vertex that is not inner is a leaf,
//   x(N[v]) >= 1                          a vertex is dominated,
//   y_uv <= x_u + x_v                     no edge joins two leaves (the block has 3 or more vertices),
//   y_uv + y_uw <= 1 + x_u                two edges of the tree at u make it inner (for each pair of
//                                         edges at a vertex of small degree; these rows matter most),
// priced out with multipliers. What is left is a minimum spanning tree and a free choice of each
// x_v, so every multiplier vector gives a bound; subgradient steps improve it. On a chain of
// vertices of degree 2 it is exact, which is where the coverage bound loses most.
#include "tree_bound.h"

#include "pair_separators.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// How much work one bound may take, summed over its steps (a step sorts the edges and goes over
// the rows once), and steps at most: a few seconds on the largest sparse blocks, and on dense ones,
// where the bound is weak, a few hundred steps.
constexpr double trabalho_maximo = 1e9;
constexpr int32_t passos_maximos = 5000;
// The step scale starts here, shrinks when the bound has not risen for a while, and the
// subgradient method stops once the scale is too small to move it.
constexpr double escala_inicial = 2.0, encolhimento = 0.8, escala_minima = 0.002;
constexpr int32_t passos_sem_melhora = 30;
// The bound rises fastest in its first steps: after a quarter of them (500 at most) it is within a
// few per cent of where it ends, so one still below this share of the bound proven otherwise stops.
constexpr int32_t passos_de_prova = 500;
constexpr double parcela_para_seguir = 0.97;
// Vertices of at most this degree get a row for each pair of their edges: on sparse blocks that
// raises the bound by a few per cent, on dense ones the rows would be too many.
constexpr int32_t grau_maximo_dos_pares = 8;

struct aresta {
    int32_t a, b;
    bool livre;  // neither end is a cut vertex: the edge has a multiplier of its own
};

// Two edges of the tree at a vertex that is not a cut vertex: the vertex is inner.
struct par {
    int32_t v, e1, e2;
};

// At least 'piso' of 'vertices' (none a cut vertex) are inner: a two-vertex cut's row, or a chain's
// window, less the cut vertices in it.
struct linha_extra {
    std::vector<int32_t> vertices;
    double piso;
};

struct relaxacao {
    int32_t m = 0, cortes = 0;
    std::vector<aresta> arestas;
    std::vector<par> pares;
    std::vector<linha_extra> extras;
    std::vector<char> corte, vigiado;  // vigiado: a vertex that no cut vertex dominates
    std::vector<int32_t> grau;
    std::vector<std::vector<int32_t>> vizinhos;
    std::vector<double> lambda, mu, nu, pi, rho;  // per vertex, per vertex, per edge, per pair, per extra row
};

// A long cycle's n^2 / 2 two-vertex cuts would outgrow the relaxation.
constexpr size_t maximo_de_pares = size_t{1} << 18;
// Each side's least parts are found over its 2^size subsets.
constexpr int32_t maior_lado = 14;

void acrescentar_extra(relaxacao& r, const std::vector<int32_t>& vertices, int32_t piso) {
    linha_extra l{{}, static_cast<double>(piso)};
    for (int32_t v : vertices) {
        if (r.corte[v]) l.piso -= 1;
        else l.vertices.push_back(v);
    }
    if (l.piso > 0) r.extras.push_back(std::move(l));
}

// Rows that the leaf formulation misses where the block is sparse.
void acrescentar_extras(relaxacao& r, const bloco& b, const regras& usar, const parada* parar) {
    if (!com_bits(b)) return;
    std::vector<std::pair<int32_t, int32_t>> pares;
    if (usar.cortes_de_dois || usar.lados)
        pares = pares_fora_das_cadeias(b.grafo, b.cortes, separadores_de_dois(b.grafo, maximo_de_pares, parar));
    if (usar.cortes_de_dois)
        for (auto [x, y] : pares) acrescentar_extra(r, {x, y}, 1);
    if (usar.lados)
        for (const linha_com_piso& l : lados_dos_cortes(b.grafo, b.cortes, pares, maior_lado, parar)) acrescentar_extra(r, l.vertices, l.piso);
    if (usar.janelas)
        for (const linha_com_piso& l : janelas_das_cadeias(b.grafo, b.cortes, maior_janela)) acrescentar_extra(r, l.vertices, l.piso);
}

relaxacao montar(const bloco& b, const regras& usar, const parada* parar) {
    relaxacao r;
    r.m = b.listas.n;
    r.corte.assign(r.m, 0);
    r.vigiado.assign(r.m, 0);
    r.grau.assign(r.m, 0);
    r.vizinhos = listas_de_vizinhos(b.listas);
    for (int32_t v = 0; v < r.m; v++) {
        r.corte[v] = tem(b.cortes.data(), v);
        r.cortes += r.corte[v];
        r.grau[v] = static_cast<int32_t>(r.vizinhos[v].size());
    }
    std::vector<std::vector<int32_t>> incidentes(r.m);
    for (int32_t v = 0; v < r.m; v++) {
        r.vigiado[v] = !r.corte[v] && std::none_of(r.vizinhos[v].begin(), r.vizinhos[v].end(),
                                                   [&](int32_t u) { return r.corte[u] != 0; });
        for (int32_t u : r.vizinhos[v])
            if (v < u) {
                incidentes[v].push_back(static_cast<int32_t>(r.arestas.size()));
                incidentes[u].push_back(static_cast<int32_t>(r.arestas.size()));
                r.arestas.push_back({v, u, !r.corte[v] && !r.corte[u]});
            }
    }
    for (int32_t v = 0; v < r.m; v++) {
        if (r.corte[v] || r.grau[v] > grau_maximo_dos_pares) continue;
        for (size_t i = 0; i < incidentes[v].size(); i++)
            for (size_t j = i + 1; j < incidentes[v].size(); j++)
                r.pares.push_back({v, incidentes[v][i], incidentes[v][j]});
    }
    r.lambda.assign(r.m, 0);
    r.mu.assign(r.m, 0);
    r.nu.assign(r.arestas.size(), 0);
    r.pi.assign(r.pares.size(), 0);
    acrescentar_extras(r, b, usar, parar);
    r.rho.assign(r.extras.size(), 0);
    return r;
}

int32_t raiz_de(std::vector<int32_t>& pai, int32_t v) {
    while (pai[v] != v) v = pai[v] = pai[pai[v]];
    return v;
}

// One evaluation of the relaxation at the current multipliers: its value, and in 'passo' the
// subgradient (degree rows, then domination rows, then edge rows, then pair rows).
struct avaliacao {
    std::vector<int32_t> ordem, pai, grau_na_arvore;
    std::vector<char> na_arvore, interno;
    std::vector<double> peso, custo, passo;
};

double avaliar(const relaxacao& r, avaliacao& a) {
    size_t e = r.arestas.size();
    for (size_t i = 0; i < e; i++) {
        const aresta& x = r.arestas[i];
        a.peso[i] = r.lambda[x.a] + r.lambda[x.b] + r.nu[i];
    }
    for (size_t j = 0; j < r.pares.size(); j++) {
        a.peso[r.pares[j].e1] += r.pi[j];
        a.peso[r.pares[j].e2] += r.pi[j];
    }
    std::iota(a.ordem.begin(), a.ordem.end(), 0);
    std::sort(a.ordem.begin(), a.ordem.end(), [&](int32_t i, int32_t j) { return a.peso[i] < a.peso[j]; });
    std::iota(a.pai.begin(), a.pai.end(), 0);
    std::fill(a.grau_na_arvore.begin(), a.grau_na_arvore.end(), 0);
    std::fill(a.na_arvore.begin(), a.na_arvore.end(), 0);
    double valor = r.cortes;
    for (int32_t i : a.ordem) {
        const aresta& x = r.arestas[i];
        int32_t ra = raiz_de(a.pai, x.a), rb = raiz_de(a.pai, x.b);
        if (ra == rb) continue;
        a.pai[ra] = rb;
        a.na_arvore[i] = 1;
        a.grau_na_arvore[x.a]++;
        a.grau_na_arvore[x.b]++;
        valor += a.peso[i];
    }
    for (int32_t v = 0; v < r.m; v++) {
        a.custo[v] = 1 - r.lambda[v] * (r.grau[v] - 1);
        valor += r.mu[v] - r.lambda[v];
        if (r.vigiado[v]) a.custo[v] -= r.mu[v];
        for (int32_t u : r.vizinhos[v])
            if (r.vigiado[u]) a.custo[v] -= r.mu[u];
    }
    for (size_t i = 0; i < e; i++)
        if (r.arestas[i].livre) {
            a.custo[r.arestas[i].a] -= r.nu[i];
            a.custo[r.arestas[i].b] -= r.nu[i];
        }
    for (size_t j = 0; j < r.pares.size(); j++) {
        a.custo[r.pares[j].v] -= r.pi[j];
        valor -= r.pi[j];
    }
    for (size_t j = 0; j < r.extras.size(); j++) {
        for (int32_t v : r.extras[j].vertices) a.custo[v] -= r.rho[j];
        valor += r.rho[j] * r.extras[j].piso;
    }
    for (int32_t v = 0; v < r.m; v++) {
        a.interno[v] = r.corte[v] || a.custo[v] < 0;
        if (!r.corte[v] && a.custo[v] < 0) valor += a.custo[v];
    }
    for (int32_t v = 0; v < r.m; v++) {
        a.passo[v] = r.corte[v] ? 0 : a.grau_na_arvore[v] - 1 - (r.grau[v] - 1) * a.interno[v];
        double falta = 0;
        if (r.vigiado[v]) {
            falta = 1 - a.interno[v];
            for (int32_t u : r.vizinhos[v]) falta -= a.interno[u];
        }
        a.passo[r.m + v] = falta;
    }
    for (size_t i = 0; i < e; i++) {
        const aresta& x = r.arestas[i];
        a.passo[2 * r.m + i] = x.livre ? a.na_arvore[i] - a.interno[x.a] - a.interno[x.b] : 0;
    }
    size_t pares = 2 * r.m + e;
    for (size_t j = 0; j < r.pares.size(); j++) {
        const par& x = r.pares[j];
        a.passo[pares + j] = a.na_arvore[x.e1] + a.na_arvore[x.e2] - 1 - a.interno[x.v];
    }
    size_t extras = pares + r.pares.size();
    for (size_t j = 0; j < r.extras.size(); j++) {
        double falta = r.extras[j].piso;
        for (int32_t v : r.extras[j].vertices) falta -= a.interno[v];
        a.passo[extras + j] = falta;
    }
    return valor;
}

// Multipliers stay at zero or above; a row whose multiplier is zero and whose step points down
// stays out of the step's length.
void mover(relaxacao& r, const avaliacao& a, double alvo, double valor, double escala) {
    std::vector<double>* grupos[] = {&r.lambda, &r.mu, &r.nu, &r.pi, &r.rho};
    auto ativo = [](double x, double g) { return x > 0 || g > 0; };
    double norma = 0;
    size_t inicio = 0;
    for (std::vector<double>* grupo : grupos) {
        for (size_t i = 0; i < grupo->size(); i++) {
            double g = a.passo[inicio + i];
            if (ativo((*grupo)[i], g)) norma += g * g;
        }
        inicio += grupo->size();
    }
    if (norma == 0) return;
    double t = escala * (alvo - valor) / norma;
    inicio = 0;
    for (std::vector<double>* grupo : grupos) {
        for (size_t i = 0; i < grupo->size(); i++) (*grupo)[i] = std::max(0.0, (*grupo)[i] + t * a.passo[inicio + i]);
        inicio += grupo->size();
    }
}

}  // namespace

int32_t limite_por_arvores(const bloco& b, faixa_conhecida conhecida, const parada* parar, const regras& usar) {
    int32_t teto = conhecida.teto;
    relaxacao r = montar(b, usar, parar);
    if (r.m < 3) return r.cortes;
    size_t e = r.arestas.size();
    avaliacao a;
    a.ordem.resize(e);
    a.pai.resize(r.m);
    a.grau_na_arvore.resize(r.m);
    a.na_arvore.resize(e);
    a.interno.resize(r.m);
    a.peso.resize(e);
    a.custo.resize(r.m);
    a.passo.resize(2 * r.m + e + r.pares.size() + r.extras.size());
    double por_passo = static_cast<double>(e) * std::log2(static_cast<double>(e) + 2) +
                       static_cast<double>(r.m + r.pares.size() + r.extras.size());
    int32_t passos = static_cast<int32_t>(std::min<double>(passos_maximos, trabalho_maximo / por_passo));
    // The rounding margin keeps a value a hair below an integer, from the sums of doubles, from
    // being rounded up past what it proves.
    auto provado = [](double x) { return static_cast<int32_t>(std::ceil(x - 1e-6)); };
    double melhor = r.cortes, escala = escala_inicial;
    int32_t sem_melhora = 0;
    for (int32_t p = 0; p < passos && escala > escala_minima; p++) {
        if (parou(parar)) break;
        double valor = avaliar(r, a);
        if (valor > melhor + 1e-9) {
            melhor = valor;
            sem_melhora = 0;
        } else if (++sem_melhora >= passos_sem_melhora) {
            escala *= encolhimento;
            sem_melhora = 0;
        }
        if (provado(melhor) >= teto) break;
        if (p == std::min(passos_de_prova, passos / 4) && melhor < parcela_para_seguir * conhecida.provado) break;
        mover(r, a, teto, valor, escala);
    }
    return std::max(r.cortes, provado(melhor));
}
