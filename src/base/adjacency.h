// Graphs as adjacency arrays (CSR): what the run and the search hold of a whole graph, whose bit
// rows would take n^2 / 8 bytes; only blocks small enough for the exact engines get bit rows.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "bitset.h"

// The neighbours of v are vizinhos[inicio[v] .. inicio[v+1]), sorted, without v itself and
// without repeats; every edge is in both lists.
struct grafo_listas {
    int32_t n = 0;
    std::vector<int64_t> inicio{0};  // n + 1 offsets
    std::vector<int32_t> vizinhos;
};

inline std::span<const int32_t> vizinhos_de(const grafo_listas& g, int32_t v) {
    return {g.vizinhos.data() + g.inicio[v], static_cast<size_t>(g.inicio[v + 1] - g.inicio[v])};
}

inline int64_t arestas_de(const grafo_listas& g) { return static_cast<int64_t>(g.vizinhos.size()) / 2; }

inline int32_t grau_de(const grafo_listas& g, int32_t v) {
    return static_cast<int32_t>(g.inicio[v + 1] - g.inicio[v]);
}

inline grafo_listas listas_de(const grafo_bits& g) {
    grafo_listas l;
    l.n = g.n;
    l.inicio.assign(static_cast<size_t>(g.n) + 1, 0);
    for (int32_t v = 0; v < g.n; v++) {
        para_cada(linha(g, v), g.w, [&](int32_t u) { l.vizinhos.push_back(u); });
        l.inicio[v + 1] = static_cast<int64_t>(l.vizinhos.size());
    }
    return l;
}

inline void bits_de(const grafo_listas& l, grafo_bits& g) {
    iniciar_grafo_bits(g, l.n);
    for (int32_t v = 0; v < l.n; v++)
        for (int32_t u : vizinhos_de(l, v)) por(linha(g, v), u);
}

// Whether g (of one vertex or more) is in one piece.
inline bool conexo(const grafo_listas& g) {
    std::vector<char> visto(g.n, 0);
    std::vector<int32_t> fila{0};
    visto[0] = 1;
    for (size_t k = 0; k < fila.size(); k++)
        for (int32_t u : vizinhos_de(g, fila[k]))
            if (!visto[u]) {
                visto[u] = 1;
                fila.push_back(u);
            }
    return static_cast<int32_t>(fila.size()) == g.n;
}

// The lists one vector per vertex, as the heuristic takes them.
inline std::vector<std::vector<int32_t>> listas_de_vizinhos(const grafo_listas& g) {
    std::vector<std::vector<int32_t>> vizinhos(g.n);
    for (int32_t v = 0; v < g.n; v++) {
        std::span<const int32_t> lista = vizinhos_de(g, v);
        vizinhos[v].assign(lista.begin(), lista.end());
    }
    return vizinhos;
}
