// Splitting a connected graph into its blocks and finding its cut vertices.
#include <algorithm>

#include "blocks.h"

namespace {

void montar_bloco(const grafo_bits& g, std::vector<int32_t> vertices, bloco& b) {
    std::sort(vertices.begin(), vertices.end());
    int32_t m = static_cast<int32_t>(vertices.size());
    b.vertices = vertices;
    iniciar_grafo_bits(b.grafo, m);
    b.cortes.assign(b.grafo.w, 0);
    for (int32_t i = 0; i < m; i++)
        for (int32_t j = 0; j < m; j++)
            if (tem(linha(g, vertices[i]), vertices[j])) por(linha(b.grafo, i), j);
}

}  // namespace

// Tarjan's depth-first search, kept iterative so that a long path cannot exhaust the stack.
void separar_blocos(const grafo_bits& g, std::vector<bloco>& blocos, std::vector<char>& corte) {
    int32_t n = g.n;
    std::vector<int32_t> ordem(n, -1), baixo(n, 0), proximo(n, 0), pai(n, -1), pilha, caminho;
    corte.assign(n, 0);
    blocos.clear();
    int32_t contador = 0, filhos_da_raiz = 0;
    ordem[0] = baixo[0] = contador++;
    caminho.push_back(0);
    pilha.push_back(0);
    while (!caminho.empty()) {
        int32_t v = caminho.back();
        int32_t u = seguinte(linha(g, v), g.w, proximo[v]);
        if (u >= 0) {
            proximo[v] = u + 1;
            if (ordem[u] < 0) {
                ordem[u] = baixo[u] = contador++;
                pai[u] = v;
                caminho.push_back(u);
                pilha.push_back(u);
            } else if (u != pai[v]) {
                baixo[v] = std::min(baixo[v], ordem[u]);
            }
            continue;
        }
        caminho.pop_back();
        int32_t p = pai[v];
        if (p < 0) continue;
        baixo[p] = std::min(baixo[p], baixo[v]);
        if (baixo[v] < ordem[p]) continue;
        // p separates v's subtree from the rest: that subtree's stacked vertices and p are a block.
        if (p == 0) filhos_da_raiz++;
        else corte[p] = 1;
        std::vector<int32_t> membros{p};
        int32_t x;
        do {
            x = pilha.back();
            pilha.pop_back();
            membros.push_back(x);
        } while (x != v);
        blocos.emplace_back();
        montar_bloco(g, membros, blocos.back());
    }
    if (filhos_da_raiz > 1) corte[0] = 1;
    for (bloco& b : blocos)
        for (int32_t i = 0; i < static_cast<int32_t>(b.vertices.size()); i++)
            if (corte[b.vertices[i]]) por(b.cortes.data(), i);
}
