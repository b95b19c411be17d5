// Two-vertex cuts by the cut vertices of the block without each vertex in turn (Tarjan's low
// points, iteratively over lists made once); chains by walking the vertices of degree 2.
#include "pair_separators.h"

#include <algorithm>

namespace {

using listas = std::vector<std::vector<int32_t>>;

listas listas_de(const grafo_bits& g) {
    listas adj(g.n);
    for (int32_t v = 0; v < g.n; v++) para_cada(linha(g, v), g.w, [&](int32_t u) { adj[v].push_back(u); });
    return adj;
}

struct busca_em_profundidade {
    std::vector<int32_t> ordem, baixo, pai, proximo;
    std::vector<char> corte;
};

// The cut vertices of the component of r in the graph without 'fora', flagged in d.corte.
void cortes_sem(const listas& adj, int32_t fora, int32_t r, busca_em_profundidade& d) {
    int32_t n = static_cast<int32_t>(adj.size());
    d.ordem.assign(n, -1);
    d.baixo.assign(n, 0);
    d.pai.assign(n, -1);
    d.proximo.assign(n, 0);
    d.corte.assign(n, 0);
    int32_t tempo = 0, filhos_da_raiz = 0;
    std::vector<int32_t> pilha{r};
    d.ordem[r] = d.baixo[r] = tempo++;
    while (!pilha.empty()) {
        int32_t v = pilha.back();
        if (d.proximo[v] < static_cast<int32_t>(adj[v].size())) {
            int32_t u = adj[v][d.proximo[v]++];
            if (u == fora) continue;
            if (d.ordem[u] < 0) {
                d.pai[u] = v;
                d.ordem[u] = d.baixo[u] = tempo++;
                if (v == r) filhos_da_raiz++;
                pilha.push_back(u);
            } else if (u != d.pai[v]) {
                d.baixo[v] = std::min(d.baixo[v], d.ordem[u]);
            }
            continue;
        }
        pilha.pop_back();
        int32_t p = d.pai[v];
        if (p < 0) continue;
        d.baixo[p] = std::min(d.baixo[p], d.baixo[v]);
        if (p != r && d.baixo[v] >= d.ordem[p]) d.corte[p] = 1;
    }
    if (filhos_da_raiz > 1) d.corte[r] = 1;
}

bool interna(const grafo_bits& g, const conjunto& exigidos, int32_t v) {
    return contar(linha(g, v), g.w) == 2 && !tem(exigidos.data(), v);
}

// The chain through the inner vertex v, ends included, marking its inner vertices seen; empty
// when it closes on itself or its ends are one vertex.
std::vector<int32_t> cadeia(const grafo_bits& g, const conjunto& exigidos, int32_t v, std::vector<char>& visto) {
    std::vector<int32_t> lados[2];
    int32_t vizinhos[2], k = 0;
    para_cada(linha(g, v), g.w, [&](int32_t u) { vizinhos[k++] = u; });
    visto[v] = 1;
    for (int32_t lado = 0; lado < 2; lado++) {
        int32_t antes = v, atual = vizinhos[lado];
        while (atual != v && interna(g, exigidos, atual) && !visto[atual]) {
            visto[atual] = 1;
            lados[lado].push_back(atual);
            int32_t seguinte = -1;
            para_cada(linha(g, atual), g.w, [&](int32_t u) {
                if (u != antes) seguinte = u;
            });
            antes = atual;
            atual = seguinte;
        }
        // An end of degree 1 would let a part lie inside the chain.
        if (atual == v || interna(g, exigidos, atual)) return {};
        if (contar(linha(g, atual), g.w) < 3 && !tem(exigidos.data(), atual)) return {};
        lados[lado].push_back(atual);
    }
    if (lados[0].back() == lados[1].back()) return {};
    std::vector<int32_t> caminho(lados[0].rbegin(), lados[0].rend());
    caminho.push_back(v);
    caminho.insert(caminho.end(), lados[1].begin(), lados[1].end());
    return caminho;
}

}  // namespace

std::vector<std::pair<int32_t, int32_t>> separadores_de_dois(const grafo_bits& g, size_t maximo) {
    std::vector<std::pair<int32_t, int32_t>> pares;
    if (g.n < 4) return pares;
    listas adj = listas_de(g);
    busca_em_profundidade d;
    for (int32_t a = 0; a < g.n; a++) {
        cortes_sem(adj, a, a == 0 ? 1 : 0, d);
        for (int32_t b = a + 1; b < g.n; b++)
            if (d.corte[b]) {
                if (pares.size() >= maximo) return pares;
                pares.push_back({a, b});
            }
    }
    return pares;
}

std::vector<linha_com_piso> janelas_das_cadeias(const grafo_bits& g, const conjunto& exigidos) {
    std::vector<linha_com_piso> linhas;
    std::vector<char> visto(g.n, 0);
    for (int32_t v = 0; v < g.n; v++) {
        if (visto[v] || !interna(g, exigidos, v)) continue;
        std::vector<int32_t> c = cadeia(g, exigidos, v, visto);
        int32_t m = static_cast<int32_t>(c.size());
        for (int32_t tamanho = 4; tamanho <= m; tamanho++)
            for (int32_t i = 0; i + tamanho <= m; i++)
                linhas.push_back({std::vector<int32_t>(c.begin() + i, c.begin() + i + tamanho), tamanho - 2});
    }
    return linhas;
}
