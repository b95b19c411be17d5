// A run under watch (a deadline, a progress line or a work budget): the heuristic's sets first and
// all along, the exact search capped by them, and at the deadline or once the budget is spent the
// best set found with its proven bound.
#pragma once

#include <cstdint>
#include <vector>

#include "adjacency.h"
#include "dominante.h"
#include "run_control.h"
#include "search_options.h"

struct fim_com_prazo {
    bool exata = true;            // the exact search ended: 'resultado' is the report
    int32_t limite_inferior = 0;  // no connected dominating set is smaller
    bool sem_memoria = false;     // the exact search ran out of memory before any stop
};

// 'grafo' is connected, of one vertex or more; 'segundos' is what is left of the deadline (0:
// none), 'base' the search's options (its threads, limits, memory, the heuristic's seed and the
// work budget, under which the same options give the same result with one thread). Fills
// 'resultado' (n entries, 1 for a member) and 'menor' with the report, or with the best set found
// when the exact search could not end; 'contagem' gains what the exact search did.
fim_com_prazo buscar_com_prazo(const grafo_listas& grafo, andamento& relato, double segundos,
                               const opcoes_busca& base, int32_t& menor, int32_t* resultado,
                               estatisticas& contagem);
