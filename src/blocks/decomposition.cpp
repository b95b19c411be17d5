// A nice tree decomposition of a block, for the blocks of sparse, tree-like graphs (power grids)
// where the branch and bound meets large sets and weak bounds.
//
// Eliminating vertices one at a time (see elimination_order.h) and joining each one's remaining
// neighbours to each other gives one bag per vertex: the vertex and those neighbours. The bag's
// parent is the bag of the neighbour eliminated next. The nice form then adds or removes one
// vertex per node and joins only two children of the same bag.
#include <algorithm>

#include "blocks.h"
#include "decomposition.h"
#include "elimination_order.h"

namespace {

int32_t novo_no(decomposicao& d, tipo_no tipo, int32_t vertice, int32_t filho1, int32_t filho2,
                std::vector<int32_t> saco) {
    d.nos.push_back({tipo, vertice, filho1, filho2, std::move(saco)});
    return static_cast<int32_t>(d.nos.size()) - 1;
}

// From node 'de' to a node of bag 'alvo': first the vertices that 'alvo' lacks are removed, then
// those it adds are introduced.
int32_t levar_a(decomposicao& d, int32_t de, const std::vector<int32_t>& alvo) {
    std::vector<int32_t> saco = d.nos[de].saco;
    for (int32_t v : std::vector<int32_t>(saco))
        if (!std::binary_search(alvo.begin(), alvo.end(), v)) {
            saco.erase(std::find(saco.begin(), saco.end(), v));
            de = novo_no(d, tipo_no::esquece, v, de, -1, saco);
        }
    for (int32_t v : alvo)
        if (!std::binary_search(saco.begin(), saco.end(), v)) {
            saco.insert(std::upper_bound(saco.begin(), saco.end(), v), v);
            de = novo_no(d, tipo_no::introduz, v, de, -1, saco);
        }
    return de;
}

}  // namespace

void decompor(const bloco& b, int32_t maior_saco, decomposicao& d, bool pelos_estados) {
    d.nos.clear();
    // A graph whose bags have at most t + 1 vertices has fewer than t edges per vertex; a denser
    // block is refused before its elimination is tried.
    int64_t pontas = contar(b.grafo.bits.data(), static_cast<int32_t>(b.grafo.bits.size()));
    if (pontas / 2 >= static_cast<int64_t>(maior_saco - 1) * b.grafo.n) return;
    eliminacao e;
    if (!melhor_eliminacao(b.grafo, maior_saco, e, pelos_estados)) return;
    const std::vector<int32_t>& ordem = e.ordem;
    const std::vector<std::vector<int32_t>>& sacos = e.sacos;
    int32_t m = static_cast<int32_t>(ordem.size());
    std::vector<int32_t> posicao(m), topo(m, -1);
    for (int32_t i = 0; i < m; i++) posicao[ordem[i]] = i;
    // Children are eliminated before their parent, so each bag is built after all of its children.
    std::vector<std::vector<int32_t>> filhos(m);
    int32_t raiz = -1;
    for (int32_t v : ordem) {
        int32_t atual = -1;
        for (int32_t filho : filhos[v]) {
            int32_t no = levar_a(d, topo[filho], sacos[v]);
            atual = atual < 0 ? no : novo_no(d, tipo_no::junta, -1, atual, no, sacos[v]);
        }
        if (atual < 0) atual = levar_a(d, novo_no(d, tipo_no::folha, -1, -1, -1, {}), sacos[v]);
        topo[v] = atual;
        int32_t pai = -1;
        for (int32_t u : sacos[v])
            if (u != v && (pai < 0 || posicao[u] < posicao[pai])) pai = u;
        if (pai >= 0) {
            filhos[pai].push_back(v);
            continue;
        }
        // A bag without a parent is a root; a block is connected, but two roots would still join.
        int32_t fim = levar_a(d, atual, {});
        raiz = raiz < 0 ? fim : novo_no(d, tipo_no::junta, -1, raiz, fim, {});
    }
}
