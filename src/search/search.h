// The whole search, with its switches and counts: for the tests and the benchmark.
#pragma once

#include <cstdint>

#include "dominante.h"
#include "search_options.h"

// What a search with a deadline came to.
struct fim_da_busca {
    bool completa = true;         // false: the deadline came first, and the set recorded (if any)
                                  // is the best known, not the report
    int32_t limite_inferior = 0;  // no connected dominating set is smaller
};

// dominacao with the given options; 'contagem' gains what the search did. Without a deadline
// (opcoes.relato) the search is always complete.
fim_da_busca dominacao_com(int32_t n, const grafo_bits& grafo, const opcoes_busca& opcoes, int32_t& menor,
                           int32_t* resultado, estatisticas& contagem);
