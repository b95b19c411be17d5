// The heuristic's first set: grown greedily from the vertex of highest degree, then cleared of
// the members it turned out not to need. Cheap (about m log n), so a caller with almost no time
// still gets a valid set.
#include "heuristic_greedy.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <queue>
#include <utility>

namespace {

// Steps of the greedy and the prune between two looks at the clock: a step costs about a
// microsecond, so the deadline is heard within a millisecond.
constexpr uint64_t passos_entre_olhadas = 1024;

bool olhar(const parar_agora& parar, uint64_t& passos) {
    return ++passos % passos_entre_olhadas == 0 && parar();
}

// Every vertex out of D hangs from its parent in a breadth-first forest grown from D, so D and
// those parents are connected and dominate.
void completar_pela_floresta(estado_busca& e) {
    const grafo_fechado& g = *e.g;
    std::vector<char> visto(g.n, 0), pai(g.n, 0);
    std::vector<int32_t> fila(e.membros.itens);
    for (int32_t v : fila) visto[v] = 1;
    for (size_t k = 0; k < fila.size(); k++)
        for (int32_t i = g.inicio[fila[k]] + 1; i < g.inicio[fila[k] + 1]; i++) {
            int32_t y = g.lista[i];
            if (visto[y]) continue;
            visto[y] = 1;
            pai[fila[k]] = 1;
            fila.push_back(y);
        }
    for (int32_t v = 0; v < g.n; v++)
        if (pai[v] && !e.dentro[v]) adicionar(e, v);
}

}  // namespace

void construir_guloso(estado_busca& e, const parar_agora& parar) {
    uint64_t passos = 0;
    const grafo_fechado& g = *e.g;
    int32_t inicio = 0;
    for (int32_t v = 1; v < g.n; v++)
        if (e.pontos[v] > e.pontos[inicio]) inicio = v;
    // Scores only fall while D grows, so an entry whose score is out of date is put back with
    // the current one instead of being found and changed in place.
    std::priority_queue<std::pair<int64_t, int32_t>> fila;
    fila.push({e.pontos[inicio], -inicio});
    while (!e.descobertos.itens.empty() && !fila.empty()) {
        if (olhar(parar, passos)) {
            completar_pela_floresta(e);
            return;
        }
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

namespace {

// For assertions: whether no member is redundant and free to leave, by the depth-first search.
[[maybe_unused]] bool podado(estado_busca& e) {
    if (e.membros.itens.size() <= 1) return true;
    marcar_cortes_do_conjunto(e);
    for (int32_t u : e.livres.itens)
        if (e.pontos[u] == 0 && !e.corte[u]) return false;
    return true;
}

// Members that the looks near members of one prune may take between two depth-first searches,
// per member of D: when they are spent, the search marks every member at once, which on a large
// D saves many long looks and on a small one costs about as much as they would have.
constexpr int64_t olhar_por_membro = 4;
// On a large graph, the members that one look may take; a member whose look ends unknown is kept,
// since the search that would settle it goes over all of D.
constexpr int64_t olhar_no_grafo_grande = 256;

void marcar_na_poda(estado_busca& e, int64_t& credito) {
    marcar_cortes_do_conjunto(e);
    credito = static_cast<int64_t>(e.membros.itens.size()) * olhar_por_membro;
}

// Whether u is a cut vertex of D in the prune, which marked the cuts when it began: since then
// members have only left, and a member marked as a cut vertex has stayed one unless it was the
// only neighbour in D of one that left, whose mark the prune then clears. So only a member
// marked as none needs a look, and only once D has changed.
bool preso(estado_busca& e, rascunho_ligacoes& r, int32_t u, int64_t& credito) {
    if (e.mudancas_nos_cortes == e.mudancas || e.corte[u]) return e.corte[u];
    if (e.g->n >= vertices_de_grafo_grande) {
        int64_t perto = olhar_no_grafo_grande;
        return corta(e, r, u, perto) != resposta_corte::nao;
    }
    resposta_corte perto = corta(e, r, u, credito);
    if (perto != resposta_corte::nao_se_sabe) return perto == resposta_corte::sim;
    marcar_na_poda(e, credito);
    return e.corte[u];
}

}  // namespace

void podar(estado_busca& e, rascunho_ligacoes& r, const parar_agora& parar) {
    uint64_t passos = 0;
    // A member is redundant when everything it dominates is dominated twice, which is what a
    // score of 0 says whatever the weights; it may go when it is no cut vertex of D. The first
    // such member in the order of e.livres goes, again and again. A member looked at and kept
    // stays kept until one leaves, and even then only two may change: the one that takes the
    // leaver's place in e.livres, and the leaver's only neighbour in D if it had one alone
    // (scores of members only grow as D shrinks, and a cut vertex stops being one only when its
    // one other piece goes). So the positions before 'seguinte' are looked at again only when
    // they are in 'revistas', and each member costs a look near it, not a pass over D.
    std::vector<size_t> revistas;
    auto depois = std::greater<size_t>();
    size_t seguinte = 0;
    int64_t credito = 0;
    // The search the move after the prune makes anyway when nothing leaves.
    if (e.membros.itens.size() > 1) marcar_na_poda(e, credito);
    while (e.membros.itens.size() > 1) {
        if (olhar(parar, passos)) return;
        while (!revistas.empty() && revistas.front() >= seguinte) {
            std::pop_heap(revistas.begin(), revistas.end(), depois);
            revistas.pop_back();
        }
        size_t p;
        if (!revistas.empty()) {
            p = revistas.front();
            std::pop_heap(revistas.begin(), revistas.end(), depois);
            revistas.pop_back();
            if (p >= e.livres.itens.size()) continue;
        } else if (seguinte < e.livres.itens.size()) {
            p = seguinte++;
        } else {
            break;
        }
        int32_t u = e.livres.itens[p];
        if (e.pontos[u] != 0 || preso(e, r, u, credito)) continue;
        const int32_t* d = &e.dominadores[e.g->inicio[u]];
        int32_t unico = e.cobertura[u] == 2 ? (d[0] != u ? d[0] : d[1]) : -1;
        remover(e, u);
        if (unico >= 0) e.corte[unico] = 0;
        auto rever = [&](size_t q) {
            revistas.push_back(q);
            std::push_heap(revistas.begin(), revistas.end(), depois);
        };
        if (p + 1 == seguinte) seguinte = p;
        else if (p < e.livres.itens.size()) rever(p);
        if (unico >= 0 && e.livres.posicao[unico] >= 0 &&
            static_cast<size_t>(e.livres.posicao[unico]) < seguinte)
            rever(e.livres.posicao[unico]);
    }
    // On a large graph a member whose look ended unknown may be redundant still.
    assert(e.g->n >= vertices_de_grafo_grande || podado(e));
}
