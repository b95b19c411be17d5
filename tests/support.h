// Small helpers shared by the tests: building graphs, generating them, and running the searches.
#pragma once

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "blocks.h"
#include "decomposition.h"
#include "references.h"
#include "search.h"

using arestas = std::vector<std::pair<int32_t, int32_t>>;

// A block with its decomposition (empty when it is too wide), for the tests of its tables.
struct bloco_decomposto {
    bloco b;
    decomposicao arvore;
};

inline grafo_bits montar_grafo(int32_t n, const arestas& lista) {
    grafo_bits grafo;
    iniciar_grafo_bits(grafo, n);
    for (auto [a, b] : lista) ligar(grafo, a, b);
    return grafo;
}

// The grid of 'linhas' rows of 'colunas', numbered row by row.
inline arestas arestas_da_grade(int32_t linhas, int32_t colunas) {
    arestas lista;
    for (int32_t r = 0; r < linhas; r++)
        for (int32_t c = 0; c < colunas; c++) {
            int32_t v = r * colunas + c;
            if (c + 1 < colunas) lista.push_back({v, v + 1});
            if (r + 1 < linhas) lista.push_back({v, v + colunas});
        }
    return lista;
}

// A random tree: each vertex after the first hangs from one drawn among those before it.
inline arestas arvore_aleatoria(int32_t n, std::mt19937_64& gerador) {
    arestas lista;
    for (int32_t v = 1; v < n; v++)
        lista.push_back({std::uniform_int_distribution<int32_t>(0, v - 1)(gerador), v});
    return lista;
}

// A sparse connected graph, which 'extras' random edges widen: a random tree and those edges.
inline grafo_bits esparso(int32_t n, int32_t extras, std::mt19937_64& gerador) {
    arestas lista = arvore_aleatoria(n, gerador);
    std::uniform_int_distribution<int32_t> vertice(0, n - 1);
    for (int32_t i = 0; i < extras; i++) {
        int32_t a = vertice(gerador), b = vertice(gerador);
        if (a != b) lista.push_back({a, b});
    }
    return montar_grafo(n, lista);
}

inline std::vector<int32_t> membros_de(const std::vector<int32_t>& resultado) {
    std::vector<int32_t> membros;
    for (int32_t i = 0; i < static_cast<int32_t>(resultado.size()); i++)
        if (resultado[i] == 1) membros.push_back(i);
    return membros;
}

// What the driver does after loading, with 'menor' starting at n + 1. Gives back the members
// recorded in increasing order, the final 'menor', and in 'contagem', when given, what the search
// did.
inline std::vector<int32_t> resolver(const grafo_bits& grafo, int32_t& menor,
                                     const opcoes_busca& opcoes = {}, estatisticas* contagem = nullptr) {
    int32_t n = grafo.n;
    std::vector<int32_t> resultado(n, 0);
    estatisticas desta_vez;
    menor = n + 1;
    dominacao_com(n, grafo, opcoes, menor, resultado.data(), desta_vez);
    if (contagem) *contagem = desta_vez;
    return membros_de(resultado);
}

// The same through the plain search.
inline std::vector<int32_t> resolver_simples(const grafo_bits& grafo, int32_t& menor,
                                             poda cortar = poda::nenhuma) {
    int32_t n = grafo.n;
    std::vector<int32_t> resultado(n, 0);
    menor = n + 1;
    busca_simples(grafo, menor, resultado.data(), cortar);
    return membros_de(resultado);
}

// The same through the canonical reference.
inline std::vector<int32_t> resolver_canonica(const grafo_bits& grafo, int32_t& menor) {
    int32_t n = grafo.n;
    std::vector<int32_t> resultado(n, 0);
    menor = n + 1;
    dominacao_canonica(n, grafo, menor, resultado.data());
    return membros_de(resultado);
}
