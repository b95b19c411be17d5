// Small helpers shared by the tests: building graphs and running the whole search.
#pragma once

#include <utility>
#include <vector>

#include "dominante.h"

using arestas = std::vector<std::pair<int32_t, int32_t>>;

inline matriz montar_grafo(int32_t n, const arestas& lista) {
    matriz grafo(n, std::vector<int32_t>(n, 0));
    for (auto [a, b] : lista) grafo[a][b] = grafo[b][a] = 1;
    return grafo;
}

// What the driver does after loading: one top-level search from every vertex in turn.
// Gives back the members recorded in increasing order and the final 'menor'.
inline std::vector<int32_t> resolver(const matriz& grafo, int32_t& menor) {
    int32_t n = static_cast<int32_t>(grafo.size());
    std::vector<int32_t> estado(n, 0), resultado(n, 0), membros;
    menor = n + 1;
    for (int32_t v = 0; v < n; v++)
        dominacao(0, v, n, estado.data(), grafo, n, 0, menor, resultado.data());
    for (int32_t i = 0; i < n; i++)
        if (resultado[i] == 1) membros.push_back(i);
    return membros;
}
