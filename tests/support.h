// Small helpers shared by the tests: building graphs, generating them, and running the searches.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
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

// The blocks of 'grafo', as the search splits it.
inline std::vector<bloco> blocos_de(const grafo_bits& grafo) {
    std::vector<bloco> blocos;
    std::vector<char> corte;
    separar_blocos(grafo, blocos, corte);
    return blocos;
}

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

// Graphs made mostly of chains of vertices of degree 2, as power grids are: paths between a few
// vertices of higher degree, some with pendant vertices that make cut vertices of the chains.
inline std::vector<std::pair<std::string, grafo_bits>> grafos_com_cadeias() {
    struct construcao {
        int32_t n = 0;
        arestas lista;
        // A path of k new inner vertices from a to b; its inner vertices in order.
        std::vector<int32_t> caminho(int32_t a, int32_t b, int32_t k) {
            std::vector<int32_t> dentro;
            int32_t antes = a;
            for (int32_t i = 0; i < k; i++) {
                dentro.push_back(n);
                lista.push_back({antes, n});
                antes = n++;
            }
            lista.push_back({antes, b});
            return dentro;
        }
        int32_t pendente(int32_t v) {
            lista.push_back({v, n});
            return n++;
        }
    };
    std::vector<std::pair<std::string, grafo_bits>> casos;
    auto teta = [&](std::vector<int32_t> comprimentos, bool com_pendentes) {
        construcao c;
        c.n = 2;
        std::string nome = "theta";
        for (int32_t k : comprimentos) {
            std::vector<int32_t> dentro = c.caminho(0, 1, k);
            if (com_pendentes && k >= 3) c.pendente(dentro[k / 2]);
            nome += ' ';
            nome += std::to_string(k);
        }
        if (com_pendentes) nome += " with pendants";
        casos.push_back({nome, montar_grafo(c.n, c.lista)});
    };
    teta({1, 2, 3}, false);
    teta({2, 5, 7}, false);
    teta({4, 4, 9, 1}, false);
    teta({3, 6, 8}, true);
    teta({5, 5, 10, 2}, true);
    // Grids whose edges are chains of k inner vertices.
    for (auto [linhas, colunas, k] : {std::tuple{2, 3, 1}, {3, 3, 1}, {2, 3, 2}, {2, 4, 3}}) {
        construcao c;
        c.n = linhas * colunas;
        for (auto [a, b] : arestas_da_grade(linhas, colunas)) c.caminho(a, b, k);
        casos.push_back({"grid " + std::to_string(linhas) + "x" + std::to_string(colunas) + " subdivided " +
                             std::to_string(k),
                         montar_grafo(c.n, c.lista)});
    }
    // Cycles with pendant vertices: chains between cut vertices, or from one back to itself.
    for (std::vector<int32_t> pendentes : {std::vector<int32_t>{0}, {0, 4}, {0, 1, 6}}) {
        construcao c;
        c.n = 11;
        for (int32_t v = 0; v < 11; v++) c.lista.push_back({v, (v + 1) % 11});
        std::string nome = "cycle of 11 with pendants at";
        for (int32_t v : pendentes) {
            c.pendente(v);
            nome += ' ';
            nome += std::to_string(v);
        }
        casos.push_back({nome, montar_grafo(c.n, c.lista)});
    }
    // A ladder whose rails are chains: each rung's two ends cut the graph.
    {
        construcao c;
        c.n = 2;
        int32_t a = 0, b = 1;
        c.lista.push_back({a, b});
        for (int32_t k : {2, 4, 3, 6}) {
            int32_t proximo_a = c.n++, proximo_b = c.n++;
            c.caminho(a, proximo_a, k);
            c.caminho(b, proximo_b, k + 1);
            c.lista.push_back({proximo_a, proximo_b});
            a = proximo_a;
            b = proximo_b;
        }
        c.pendente(a);
        casos.push_back({"ladder of chains with a pendant", montar_grafo(c.n, c.lista)});
    }
    return casos;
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
