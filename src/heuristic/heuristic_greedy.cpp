// The heuristic's first set: grown greedily from the vertex of highest degree, then cleared of
// the members it turned out not to need. Cheap (about m log n), so a caller with almost no time
// still gets a valid set.
#include "heuristic_greedy.h"

#include <queue>
#include <utility>

void construir_guloso(estado_busca& e) {
    const grafo_fechado& g = *e.g;
    int32_t inicio = 0;
    for (int32_t v = 1; v < g.n; v++)
        if (e.pontos[v] > e.pontos[inicio]) inicio = v;
    // Scores only fall while D grows, so an entry whose score is out of date is put back with
    // the current one instead of being found and changed in place.
    std::priority_queue<std::pair<int64_t, int32_t>> fila;
    fila.push({e.pontos[inicio], -inicio});
    while (!e.descobertos.itens.empty() && !fila.empty()) {
        auto [pontos, menos_v] = fila.top();
        int32_t v = -menos_v;
        fila.pop();
        if (e.dentro[v]) continue;
        if (pontos != e.pontos[v]) {
            if (e.pontos[v] > 0) fila.push({e.pontos[v], menos_v});
            continue;
        }
        adicionar(e, v);
        for (int32_t i = g.inicio[v] + 1; i < g.inicio[v + 1]; i++) {
            int32_t y = g.lista[i];
            if (!e.dentro[y] && e.pontos[y] > 0) fila.push({e.pontos[y], -y});
        }
    }
}

void podar(estado_busca& e) {
    // A member is redundant when everything it dominates is dominated twice, which is what a
    // score of 0 says whatever the weights; it may go when it is no cut vertex of D.
    for (bool tirou = true; tirou && e.membros.itens.size() > 1;) {
        tirou = false;
        marcar_cortes_do_conjunto(e);
        for (int32_t u : e.livres.itens)
            if (e.pontos[u] == 0 && !e.corte[u]) {
                remover(e, u);
                tirou = true;
                break;
            }
    }
}
