// The whole search, with its switches and counts: for the tests and the benchmark.
#pragma once

#include <cstdint>

#include "adjacency.h"
#include "dominante.h"
#include "search_options.h"

// What a search came to.
struct fim_da_busca {
    bool completa = true;         // false: the search stopped first, and the set recorded (if any)
                                  // is the best known, not the report
    int32_t limite_inferior = 0;  // no connected dominating set is smaller
    // When not complete, why (motivo_de_parada bits): por_memoria when some block gave up for
    // memory, por_prazo, por_interrupcao and por_trabalho when the run's token stopped the search.
    uint32_t motivos = 0;
};

// dominacao with the given options; 'contagem' gains what the search did. Without opcoes.parar
// the search is always complete. When it stops, the set recorded is the smallest that the
// settled blocks make with the best set known (opcoes.relato), or none when some block is
// unsettled and there is no such set. With a deadline (opcoes.relato), a block whose memory runs
// out is left unsettled alone, and a rebuild out of memory ends as at a stop; without one,
// std::bad_alloc leaves the search.
fim_da_busca dominacao_com(int32_t n, const grafo_listas& grafo, const opcoes_busca& opcoes, int32_t& menor,
                           int32_t* resultado, estatisticas& contagem);
// The same on bit rows.
fim_da_busca dominacao_com(int32_t n, const grafo_bits& grafo, const opcoes_busca& opcoes, int32_t& menor,
                           int32_t* resultado, estatisticas& contagem);
