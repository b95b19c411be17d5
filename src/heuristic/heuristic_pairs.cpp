// Two members for one vertex, tested near it: a vertex x out of D and two members u, v next to it
// make a smaller set when everything that only u and v dominate is next to x, and every member
// next to u or v is joined to x without them.
#include "heuristic_pairs.h"

#include <cassert>
#include <cstdint>

namespace {

// Members that the search that joins them may reach: beyond, the swap is given up, which keeps
// every test near x.
constexpr size_t alcance_da_ligacao = 96;
// Another pass when the last one took out at least one member in this many.
constexpr size_t ganho_por_passe = 1000;

// Whether every vertex that u and v dominate keeps a dominator once x (marked around) takes
// their place.
bool domina_sem(const estado_busca& e, rascunho_pares& r, int32_t u, int32_t v) {
    const grafo_fechado& g = *e.g;
    r.tocados.clear();
    for (int32_t a : {u, v})
        for (int32_t i = g.inicio[a]; i < g.inicio[a + 1]; i++) {
            int32_t y = g.lista[i];
            if (r.perdas[y]++ == 0) r.tocados.push_back(y);
        }
    bool cobre = true;
    for (int32_t y : r.tocados) {
        if (e.cobertura[y] - r.perdas[y] + (marcado(r.perto_de_x, y) ? 1 : 0) <= 0) cobre = false;
        r.perdas[y] = 0;
    }
    return cobre;
}

// Whether, in D less u and v plus x, x reaches every member next to u or v within the reach.
bool liga_sem(const estado_busca& e, rascunho_pares& r, int32_t x, int32_t u, int32_t v) {
    const grafo_fechado& g = *e.g;
    nova_rodada(r.visto, g.n);
    marcar(r.visto, u);
    marcar(r.visto, v);
    int32_t faltam = 0;
    // The targets are marked apart: they are the members that u and v dominate.
    r.tocados.clear();
    for (int32_t a : {u, v})
        for (int32_t k = 0; k < e.cobertura[a]; k++) {
            int32_t z = e.dominadores[g.inicio[a] + k];
            if (z == u || z == v || r.perdas[z] != 0) continue;
            r.perdas[z] = 1;
            r.tocados.push_back(z);
            faltam++;
        }
    r.fila.assign(1, x);
    marcar(r.visto, x);
    for (size_t k = 0; k < r.fila.size() && faltam > 0 && r.fila.size() <= alcance_da_ligacao; k++) {
        int32_t a = r.fila[k];
        int32_t quantos = a == x ? g.inicio[a + 1] - g.inicio[a] : e.cobertura[a];
        for (int32_t j = 0; j < quantos; j++) {
            int32_t z = a == x ? g.lista[g.inicio[a] + j] : e.dominadores[g.inicio[a] + j];
            if (marcado(r.visto, z) || (!e.dentro[z] && z != x)) continue;
            marcar(r.visto, z);
            if (r.perdas[z]) faltam--;
            r.fila.push_back(z);
        }
    }
    for (int32_t z : r.tocados) r.perdas[z] = 0;
    return faltam == 0;
}

// The first pair of members next to x that x can replace; false when there is none.
bool trocar_em(estado_busca& e, rascunho_pares& r, int32_t x) {
    const grafo_fechado& g = *e.g;
    int32_t c = e.cobertura[x];
    if (e.dentro[x] || c < 2) return false;
    nova_rodada(r.perto_de_x, g.n);
    for (int32_t i = g.inicio[x]; i < g.inicio[x + 1]; i++) marcar(r.perto_de_x, g.lista[i]);
    const int32_t* d = &e.dominadores[g.inicio[x]];
    for (int32_t i = 0; i < c; i++) {
        if (e.fixo[d[i]]) continue;
        for (int32_t j = i + 1; j < c; j++) {
            int32_t u = d[i], v = d[j];
            if (e.fixo[v] || !domina_sem(e, r, u, v) || !liga_sem(e, r, x, u, v)) continue;
            adicionar(e, x);
            remover(e, u);
            remover(e, v);
            return true;
        }
    }
    return false;
}

}  // namespace

void trocar_pares(estado_busca& e, rascunho_pares& r, const std::function<bool()>& parar) {
    const grafo_fechado& g = *e.g;
    r.perdas.assign(g.n, 0);
    // A pass that gains little is the last: the next would gain less, and the local search's
    // time is better spent.
    for (size_t ganho = SIZE_MAX; ganho > e.membros.itens.size() / ganho_por_passe;) {
        size_t antes = e.membros.itens.size();
        for (int32_t x = 0; x < g.n; x++) {
            if (parar()) return;
            trocar_em(e, r, x);
        }
        ganho = antes - e.membros.itens.size();
    }
    assert(conjunto_conexo(e, true));
}
