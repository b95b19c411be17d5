// The moves of the local search while some vertex is undominated. The usual one swaps a vertex
// next to D that dominates an undominated vertex drawn at random for a member whose leaving keeps
// D connected, the best such pair by exact score. Now and then a cut vertex of D that dominates
// nothing alone is swapped for a vertex that joins its pieces instead (heuristic_links.cpp).
#include "heuristic_moves.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

namespace {
// Percent of the moves that try to reroute D through a cut vertex: enough to get from one way of
// connecting the members to another, few enough not to crowd out the moves that dominate.
constexpr uint64_t chance_de_religar = 3;
// How many newcomers of highest gain a swap weighs, and how many cut vertices of D of least loss
// it tries as leavers beside those that are no cut vertex: on dense graphs w has hundreds of
// neighbours, and the best swap is nearly always among the first few.
constexpr size_t entradas_pesadas = 16, cortes_pesados = 8;

// a before b: allowed first, then the higher score (lower when 'menor'), then the older change.
bool antes(const estado_busca& e, int32_t a, bool a_livre, int32_t b, bool b_livre, bool menor) {
    if (a_livre != b_livre) return a_livre;
    if (e.pontos[a] != e.pontos[b]) return menor ? e.pontos[a] < e.pontos[b] : e.pontos[a] > e.pontos[b];
    return mudou_em(e, a) < mudou_em(e, b);
}

// The best vertex next to D in w's closed neighbourhood, -1 when none is next to D.
int32_t escolher_entrada(const estado_busca& e, int32_t w) {
    const grafo_fechado& g = *e.g;
    int32_t melhor = -1;
    bool melhor_livre = false;
    for (int32_t i = g.inicio[w]; i < g.inicio[w + 1]; i++) {
        int32_t y = g.lista[i];
        if (e.cobertura[y] == 0) continue;
        bool livre = pode_entrar(e, y);
        if (melhor < 0 || antes(e, y, livre, melhor, melhor_livre, false)) {
            melhor = y;
            melhor_livre = livre;
        }
    }
    return melhor;
}

// When w lies farther from D: the vertex next to D on a shortest way from w.
int32_t mais_perto(const estado_busca& e, rascunho_movimentos& r, int32_t w) {
    const grafo_fechado& g = *e.g;
    nova_rodada(r.na_fila, g.n);
    r.fila.assign(1, w);
    marcar(r.na_fila, w);
    for (size_t k = 0; k < r.fila.size(); k++) {
        int32_t x = r.fila[k];
        for (int32_t i = g.inicio[x] + 1; i < g.inicio[x + 1]; i++) {
            int32_t y = g.lista[i];
            if (marcado(r.na_fila, y)) continue;
            if (e.cobertura[y] > 0) return y;
            marcar(r.na_fila, y);
            r.fila.push_back(y);
        }
    }
    return -1;
}

// The candidates of a swap, with the cuts of D marked: in r.saidas the members that may leave
// and are no cut vertex, lightest first; in r.cortes_leves the lightest few that are; in
// r.entradas the vertices next to D in w's closed neighbourhood of highest gain. Allowed ones
// come first, then by score, then the one left alone longest.
void ordenar_candidatos(const estado_busca& e, rascunho_movimentos& r, int32_t w) {
    const grafo_fechado& g = *e.g;
    auto leve = [&](int32_t a, int32_t b) {
        return antes(e, a, pode_sair(e, a), b, pode_sair(e, b), true);
    };
    auto pesado = [&](int32_t a, int32_t b) {
        return antes(e, a, pode_entrar(e, a), b, pode_entrar(e, b), false);
    };
    r.saidas.clear();
    r.cortes_leves.clear();
    for (int32_t u : e.livres.itens) (e.corte[u] ? r.cortes_leves : r.saidas).push_back(u);
    std::sort(r.saidas.begin(), r.saidas.end(), leve);
    if (r.cortes_leves.size() > cortes_pesados) {
        std::partial_sort(r.cortes_leves.begin(), r.cortes_leves.begin() + cortes_pesados,
                          r.cortes_leves.end(), leve);
        r.cortes_leves.resize(cortes_pesados);
    }
    r.entradas.clear();
    for (int32_t i = g.inicio[w]; i < g.inicio[w + 1]; i++)
        if (e.cobertura[g.lista[i]] > 0) r.entradas.push_back(g.lista[i]);
    if (r.entradas.size() > entradas_pesadas) {
        std::partial_sort(r.entradas.begin(), r.entradas.begin() + entradas_pesadas,
                          r.entradas.end(), pesado);
        r.entradas.resize(entradas_pesadas);
    }
}

// The best swap seen so far: allowed first, then of highest value; ties drawn, each as likely.
struct escolha {
    int32_t entra = -1, sai = -1;
    bool livre = false;
    int64_t valor = 0;
    uint64_t empates = 0;
};

void considerar(estado_busca& e, const rascunho_movimentos& r, escolha& c, int32_t y, int32_t u,
                bool y_livre) {
    bool livre = y_livre && pode_sair(e, u);
    int64_t valor = e.pontos[y] - e.pontos[u] + r.extra[u];
    if (c.sai >= 0 && livre == c.livre && valor == c.valor) {
        if (sortear(e.sorte, ++c.empates) != 0) return;
    } else if (c.sai < 0 || (livre != c.livre ? livre : valor > c.valor)) {
        c.empates = 1;
    } else {
        return;
    }
    c = {y, u, livre, valor, c.empates};
}

// With the cuts of D marked: the best swap of one of r.entradas for a member, scored exactly:
// the newcomer's gain, less the leaver's loss, plus the weight of what the leaver alone
// dominated and the newcomer dominates too (held in r.extra meanwhile). For each newcomer, the
// leavers weighed are those it shares some of that weight with, the lightest other one that is
// no cut vertex, and the light cut vertices whose pieces it joins.
escolha melhor_troca(estado_busca& e, rascunho_movimentos& r) {
    const grafo_fechado& g = *e.g;
    std::vector<int32_t>& tocados = r.com_extra;
    std::vector<int64_t>& extra = r.extra;
    escolha c;
    for (int32_t y : r.entradas) {
        // y's only neighbour in D cannot be the one to leave: y would hang on nothing.
        int32_t preso = e.cobertura[y] == 1 ? e.dominadores[g.inicio[y]] : -1;
        tocados.clear();
        for (int32_t j = g.inicio[y]; j < g.inicio[y + 1]; j++) {
            int32_t x = g.lista[j];
            if (e.cobertura[x] != 1) continue;
            int32_t z = e.dominadores[g.inicio[x]];
            if (extra[z] == 0) tocados.push_back(z);
            extra[z] += e.peso[x];
        }
        bool y_livre = pode_entrar(e, y);
        for (int32_t u : r.saidas)
            if (extra[u] == 0 && u != preso) {
                considerar(e, r, c, y, u, y_livre);
                break;
            }
        for (int32_t z : tocados)
            if (z != preso && !e.fixo[z] && (!e.corte[z] || junta_pedacos(e, r.ligacoes, z, y)))
                considerar(e, r, c, y, z, y_livre);
        for (int32_t u : r.cortes_leves)
            if (extra[u] == 0 && junta_pedacos(e, r.ligacoes, u, y))
                considerar(e, r, c, y, u, y_livre);
        for (int32_t z : tocados) extra[z] = 0;
    }
    return c;
}

// The member that may leave (not fixed, no cut vertex of D as last marked, not 'poupado') whose
// loss weighs least; with 'respeitar_espera', one whose stay is over comes first.
int32_t escolher_saida(const estado_busca& e, int32_t poupado, bool respeitar_espera) {
    int32_t melhor = -1;
    bool melhor_livre = false;
    for (int32_t u : e.livres.itens) {
        if (u == poupado || e.corte[u]) continue;
        bool livre = !respeitar_espera || pode_sair(e, u);
        if (melhor < 0 || antes(e, u, livre, melhor, melhor_livre, true)) {
            melhor = u;
            melhor_livre = livre;
        }
    }
    return melhor;
}

}  // namespace

void iniciar_rascunho(rascunho_movimentos& r, int32_t n) { r.extra.assign(n, 0); }

void trocar(estado_busca& e, rascunho_movimentos& r) {
    e.passo++;
    const auto& d = e.descobertos.itens;
    int32_t w = d[sortear(e.sorte, d.size())];
    if (sortear(e.sorte, 100) < chance_de_religar && religar(e, r.ligacoes, true)) return;
    marcar_cortes_do_conjunto(e);
    ordenar_candidatos(e, r, w);
    escolha c = melhor_troca(e, r);
    if (c.sai >= 0) {
        entrou(e, c.entra);
        saiu(e, c.sai);
        // Weights grow only where the search is stuck: while moves still improve, the scores
        // stay those of the problem itself.
        if (c.valor <= 0) pesar(e);
        return;
    }
    // Every member that may leave is a cut vertex of D, or w is far from D: a vertex enters
    // first, and may itself be the one that leaves.
    int32_t v = escolher_entrada(e, w);
    if (v < 0) v = mais_perto(e, r, w);
    if (v < 0) return;  // only on a graph in pieces
    entrou(e, v);
    marcar_cortes_do_conjunto(e);
    int32_t u = escolher_saida(e, v, true);
    saiu(e, u >= 0 ? u : v);
    pesar(e);
}

void descer(estado_busca& e, rascunho_movimentos& r) {
    marcar_cortes_do_conjunto(e);
    int32_t u = escolher_saida(e, -1, false);
    if (u >= 0) {
        saiu(e, u);
        return;
    }
    e.passo++;
    religar(e, r.ligacoes, false);
}
