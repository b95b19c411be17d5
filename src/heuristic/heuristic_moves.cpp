// The moves of the local search while some vertex is undominated. The usual one swaps a vertex
// next to D that dominates an undominated vertex drawn at random for a member whose leaving keeps
// D connected, the best such pair by exact score. Now and then a cut vertex of D that dominates
// nothing alone is swapped for a vertex that joins its pieces instead (heuristic_links.cpp).
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

#include "heuristic_state.h"

namespace {

// How long a vertex that left may not come back, and one that came may not leave: short, and
// drawn, so that the search neither undoes its last moves nor falls into a fixed cycle.
constexpr uint64_t espera_para_entrar = 4, sorteio_para_entrar = 4;
constexpr uint64_t espera_para_sair = 1, sorteio_para_sair = 2;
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
    return e.mudou[a] < e.mudou[b];
}

// The best vertex next to D in w's closed neighbourhood, -1 when none is next to D.
int32_t escolher_entrada(const estado_busca& e, int32_t w) {
    const grafo_fechado& g = *e.g;
    int32_t melhor = -1;
    bool melhor_livre = false;
    for (int32_t i = g.inicio[w]; i < g.inicio[w + 1]; i++) {
        int32_t y = g.lista[i];
        if (e.cobertura[y] == 0) continue;
        bool livre = e.entra_depois[y] <= e.passo;
        if (melhor < 0 || antes(e, y, livre, melhor, melhor_livre, false)) {
            melhor = y;
            melhor_livre = livre;
        }
    }
    return melhor;
}

// When w lies farther from D: the vertex next to D on a shortest way from w.
int32_t mais_perto(estado_busca& e, int32_t w) {
    const grafo_fechado& g = *e.g;
    if (++e.rodada == 0) {
        e.marca.assign(g.n, 0);
        e.rodada = 1;
    }
    e.fila.assign(1, w);
    e.marca[w] = e.rodada;
    for (size_t k = 0; k < e.fila.size(); k++) {
        int32_t x = e.fila[k];
        for (int32_t i = g.inicio[x] + 1; i < g.inicio[x + 1]; i++) {
            int32_t y = g.lista[i];
            if (e.marca[y] == e.rodada) continue;
            if (e.cobertura[y] > 0) return y;
            e.marca[y] = e.rodada;
            e.fila.push_back(y);
        }
    }
    return -1;
}

// The candidates of a swap, with the cuts of D marked: in e.saidas the members that may leave
// and are no cut vertex, lightest first; in e.cortes_leves the lightest few that are; in
// e.entradas the vertices next to D in w's closed neighbourhood of highest gain. Allowed ones
// come first, then by score, then the one left alone longest.
void ordenar_candidatos(estado_busca& e, int32_t w) {
    const grafo_fechado& g = *e.g;
    auto leve = [&](int32_t a, int32_t b) {
        bool la = e.sai_depois[a] <= e.passo, lb = e.sai_depois[b] <= e.passo;
        return antes(e, a, la, b, lb, true);
    };
    auto pesado = [&](int32_t a, int32_t b) {
        bool la = e.entra_depois[a] <= e.passo, lb = e.entra_depois[b] <= e.passo;
        return antes(e, a, la, b, lb, false);
    };
    e.saidas.clear();
    e.cortes_leves.clear();
    for (int32_t u : e.livres.itens) (e.corte[u] ? e.cortes_leves : e.saidas).push_back(u);
    std::sort(e.saidas.begin(), e.saidas.end(), leve);
    if (e.cortes_leves.size() > cortes_pesados) {
        std::partial_sort(e.cortes_leves.begin(), e.cortes_leves.begin() + cortes_pesados,
                          e.cortes_leves.end(), leve);
        e.cortes_leves.resize(cortes_pesados);
    }
    e.entradas.clear();
    for (int32_t i = g.inicio[w]; i < g.inicio[w + 1]; i++)
        if (e.cobertura[g.lista[i]] > 0) e.entradas.push_back(g.lista[i]);
    if (e.entradas.size() > entradas_pesadas) {
        std::partial_sort(e.entradas.begin(), e.entradas.begin() + entradas_pesadas,
                          e.entradas.end(), pesado);
        e.entradas.resize(entradas_pesadas);
    }
}

// The best swap seen so far: allowed first, then of highest value; ties drawn, each as likely.
struct escolha {
    int32_t entra = -1, sai = -1;
    bool livre = false;
    int64_t valor = 0;
    uint64_t empates = 0;
};

void considerar(estado_busca& e, escolha& c, int32_t y, int32_t u, bool y_livre) {
    bool livre = y_livre && e.sai_depois[u] <= e.passo;
    int64_t valor = e.pontos[y] - e.pontos[u] + e.extra[u];
    if (c.sai >= 0 && livre == c.livre && valor == c.valor) {
        if (sortear(e.sorte, ++c.empates) != 0) return;
    } else if (c.sai < 0 || (livre != c.livre ? livre : valor > c.valor)) {
        c.empates = 1;
    } else {
        return;
    }
    c = {y, u, livre, valor, c.empates};
}

// With the cuts of D marked: the best swap of one of e.entradas for a member, scored exactly:
// the newcomer's gain, less the leaver's loss, plus the weight of what the leaver alone
// dominated and the newcomer dominates too (held in e.extra meanwhile). For each newcomer, the
// leavers weighed are those it shares some of that weight with, the lightest other one that is
// no cut vertex, and the light cut vertices whose pieces it joins.
escolha melhor_troca(estado_busca& e) {
    const grafo_fechado& g = *e.g;
    std::vector<int32_t>& tocados = e.fila;
    escolha c;
    for (int32_t y : e.entradas) {
        // y's only neighbour in D cannot be the one to leave: y would hang on nothing.
        int32_t preso = e.cobertura[y] == 1 ? e.dominadores[g.inicio[y]] : -1;
        tocados.clear();
        for (int32_t j = g.inicio[y]; j < g.inicio[y + 1]; j++) {
            int32_t x = g.lista[j];
            if (e.cobertura[x] != 1) continue;
            int32_t z = e.dominadores[g.inicio[x]];
            if (e.extra[z] == 0) tocados.push_back(z);
            e.extra[z] += e.peso[x];
        }
        bool y_livre = e.entra_depois[y] <= e.passo;
        for (int32_t u : e.saidas)
            if (e.extra[u] == 0 && u != preso) {
                considerar(e, c, y, u, y_livre);
                break;
            }
        for (int32_t z : tocados)
            if (z != preso && !e.fixo[z] && (!e.corte[z] || junta_pedacos(e, z, y)))
                considerar(e, c, y, z, y_livre);
        for (int32_t u : e.cortes_leves)
            if (e.extra[u] == 0 && junta_pedacos(e, u, y)) considerar(e, c, y, u, y_livre);
        for (int32_t z : tocados) e.extra[z] = 0;
    }
    return c;
}

}  // namespace

int32_t escolher_saida(const estado_busca& e, int32_t poupado, bool respeitar_espera) {
    int32_t melhor = -1;
    bool melhor_livre = false;
    for (int32_t u : e.livres.itens) {
        if (u == poupado || e.corte[u]) continue;
        bool livre = !respeitar_espera || e.sai_depois[u] <= e.passo;
        if (melhor < 0 || antes(e, u, livre, melhor, melhor_livre, true)) {
            melhor = u;
            melhor_livre = livre;
        }
    }
    return melhor;
}

void entrou(estado_busca& e, int32_t v) {
    adicionar(e, v);
    e.mudou[v] = e.passo;
    e.sai_depois[v] = e.passo + espera_para_sair + sortear(e.sorte, sorteio_para_sair);
}

void saiu(estado_busca& e, int32_t u) {
    remover(e, u);
    e.mudou[u] = e.passo;
    e.entra_depois[u] = e.passo + espera_para_entrar + sortear(e.sorte, sorteio_para_entrar);
}

void trocar(estado_busca& e) {
    e.passo++;
    const auto& d = e.descobertos.itens;
    int32_t w = d[sortear(e.sorte, d.size())];
    if (sortear(e.sorte, 100) < chance_de_religar && religar(e, true)) return;
    marcar_cortes_do_conjunto(e);
    ordenar_candidatos(e, w);
    escolha c = melhor_troca(e);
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
    if (v < 0) v = mais_perto(e, w);
    if (v < 0) return;  // only on a graph in pieces
    entrou(e, v);
    marcar_cortes_do_conjunto(e);
    int32_t u = escolher_saida(e, v, true);
    saiu(e, u >= 0 ? u : v);
    pesar(e);
}

void descer(estado_busca& e) {
    marcar_cortes_do_conjunto(e);
    int32_t u = escolher_saida(e, -1, false);
    if (u >= 0) {
        saiu(e, u);
        return;
    }
    e.passo++;
    religar(e, false);
}
