// Dinic's maximum flow on the block with each vertex split in two, joined by an arc of the
// vertex's weight; a flow below 1 leaves a minimum cut of vertices, a separator that the
// relaxation meets by less than 1.
#include "light_separators.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <set>

namespace {

constexpr double sem_limite = std::numeric_limits<double>::infinity();
constexpr double folga = 1e-6;

struct rede {
    std::vector<int32_t> cabeca, proximo, destino;
    std::vector<double> capacidade;
    std::vector<int32_t> nivel, atual;
};

void meio_arco(rede& r, int32_t de, int32_t para, double c) {
    r.destino.push_back(para);
    r.capacidade.push_back(c);
    r.proximo.push_back(r.cabeca[de]);
    r.cabeca[de] = static_cast<int32_t>(r.destino.size()) - 1;
}

// An arc and its reverse, at 2k and 2k + 1, so that e ^ 1 is the other.
void arco(rede& r, int32_t a, int32_t b, double c) {
    meio_arco(r, a, b, c);
    meio_arco(r, b, a, 0);
}

bool niveis(rede& r, int32_t s, int32_t t) {
    std::fill(r.nivel.begin(), r.nivel.end(), -1);
    std::vector<int32_t> fila{s};
    r.nivel[s] = 0;
    for (size_t i = 0; i < fila.size(); i++)
        for (int32_t e = r.cabeca[fila[i]]; e >= 0; e = r.proximo[e])
            if (r.capacidade[e] > folga && r.nivel[r.destino[e]] < 0) {
                r.nivel[r.destino[e]] = r.nivel[fila[i]] + 1;
                fila.push_back(r.destino[e]);
            }
    return r.nivel[t] >= 0;
}

double empurrar(rede& r, int32_t v, int32_t t, double f) {
    if (v == t) return f;
    for (int32_t& e = r.atual[v]; e >= 0; e = r.proximo[e]) {
        int32_t u = r.destino[e];
        if (r.capacidade[e] <= folga || r.nivel[u] != r.nivel[v] + 1) continue;
        double d = empurrar(r, u, t, std::min(f, r.capacidade[e]));
        if (d > 0) {
            r.capacidade[e] -= d;
            r.capacidade[e ^ 1] += d;
            return d;
        }
    }
    return 0;
}

// Vertex v is 2v (in) and 2v + 1 (out); s and t keep no weight.
rede montar_rede(const grafo_bits& g, const double* x, int32_t s, int32_t t) {
    rede r;
    r.cabeca.assign(2 * static_cast<size_t>(g.n), -1);
    r.nivel.assign(r.cabeca.size(), -1);
    for (int32_t v = 0; v < g.n; v++) {
        arco(r, 2 * v, 2 * v + 1, v == s || v == t ? sem_limite : std::max(0.0, x[v]));
        para_cada(linha(g, v), g.w, [&](int32_t u) { arco(r, 2 * v + 1, 2 * u, sem_limite); });
    }
    return r;
}

// The cut below 1 between s and t, or an empty set.
conjunto corte_minimo(const grafo_bits& g, const double* x, int32_t s, int32_t t) {
    rede r = montar_rede(g, x, s, t);
    double fluxo = 0;
    while (fluxo < 1 - folga && niveis(r, 2 * s + 1, 2 * t)) {
        r.atual = r.cabeca;
        for (double d; (d = empurrar(r, 2 * s + 1, 2 * t, sem_limite)) > 0;) fluxo += d;
    }
    conjunto corte(g.w, 0);
    if (fluxo >= 1 - folga) return corte;
    niveis(r, 2 * s + 1, 2 * t);
    for (int32_t v = 0; v < g.n; v++)
        if (r.nivel[2 * v] >= 0 && r.nivel[2 * v + 1] < 0) por(corte.data(), v);
    return corte;
}

}  // namespace

std::vector<conjunto> separadores_leves(const grafo_bits& g, const double* x, int32_t fontes, const parada* parar) {
    std::vector<int32_t> ordem(g.n);
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(), [&](int32_t a, int32_t b) { return x[a] > x[b]; });
    std::set<conjunto> vistos;
    std::vector<conjunto> saida;
    for (int32_t i = 0; i < std::min(fontes, g.n); i++) {
        int32_t s = ordem[i];
        for (int32_t t = 0; t < g.n; t++) {
            if (parou(parar)) return saida;
            if (t == s || tem(linha(g, s), t)) continue;
            conjunto c = corte_minimo(g, x, s, t);
            if (!vazio(c.data(), g.w) && vistos.insert(c).second) saida.push_back(std::move(c));
        }
    }
    return saida;
}
