// A run under watch (a deadline, or a progress line): the heuristic's sets first and all along,
// the exact search capped by them, and at the deadline the best set found with its proven bound.
#pragma once

#include <cstdint>
#include <vector>

#include "dominante.h"
#include "run_control.h"

struct fim_com_prazo {
    bool exata = true;            // the exact search ended: 'resultado' is the report
    int32_t limite_inferior = 0;  // no connected dominating set is smaller
};

// 'grafo' is connected, of one vertex or more; 'segundos' is what is left of the deadline (0:
// none), 'nucleos' the threads of the exact search. Fills 'resultado' (n entries, 1 for a member) and 'menor' with the report, or with the
// best set found when the deadline came first.
fim_com_prazo buscar_com_prazo(const grafo_bits& grafo, andamento& relato, double segundos,
                               int32_t nucleos, int32_t& menor, int32_t* resultado);
