// Splitting a connected graph into its blocks and finding its cut vertices.
#include <algorithm>

#include "dominante.h"

namespace {

// The next neighbour of v at or after 'desde' in its row, or n when there is none.
int32_t proximo_vizinho(const uint64_t* linha, int32_t n, int32_t desde) {
    for (int32_t k = desde >> 6, w = palavras(n); k < w; k++) {
        uint64_t resto = linha[k];
        if (k == desde >> 6) resto &= ~UINT64_C(0) << (desde & 63);
        if (resto) return k * 64 + __builtin_ctzll(resto);
    }
    return n;
}

void montar_bloco(const conjunto& vizinhos, int32_t n, std::vector<int32_t> vertices, bloco& b) {
    std::sort(vertices.begin(), vertices.end());
    int32_t m = static_cast<int32_t>(vertices.size()), w = palavras(n);
    b.vertices = vertices;
    b.w = palavras(m);
    b.vizinhos.assign(static_cast<size_t>(m) * b.w, 0);
    b.cortes.assign(b.w, 0);
    for (int32_t i = 0; i < m; i++)
        for (int32_t j = 0; j < m; j++)
            if (tem(&vizinhos[static_cast<size_t>(vertices[i]) * w], vertices[j]))
                por(&b.vizinhos[static_cast<size_t>(i) * b.w], j);
}

}  // namespace

// Tarjan's depth-first search, kept iterative so that a long path cannot exhaust the stack.
void separar_blocos(int32_t n, const conjunto& vizinhos, std::vector<bloco>& blocos,
                    std::vector<char>& corte) {
    int32_t w = palavras(n);
    std::vector<int32_t> ordem(n, -1), baixo(n, 0), proximo(n, 0), pai(n, -1), pilha, caminho;
    corte.assign(n, 0);
    blocos.clear();
    int32_t contador = 0, filhos_da_raiz = 0;
    ordem[0] = baixo[0] = contador++;
    caminho.push_back(0);
    pilha.push_back(0);
    while (!caminho.empty()) {
        int32_t v = caminho.back();
        int32_t u = proximo_vizinho(&vizinhos[static_cast<size_t>(v) * w], n, proximo[v]);
        if (u < n) {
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
        montar_bloco(vizinhos, n, membros, blocos.back());
    }
    if (filhos_da_raiz > 1) corte[0] = 1;
    for (bloco& b : blocos)
        for (int32_t i = 0; i < static_cast<int32_t>(b.vertices.size()); i++)
            if (corte[b.vertices[i]]) por(b.cortes.data(), i);
}
