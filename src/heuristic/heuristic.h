// The heuristic for graphs too large for the exact search: a greedy connected dominating set,
// then a local search that keeps trying to do with one vertex fewer, for as long as it is given.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "adjacency.h"
#include "stop_token.h"

struct pedido_heuristica {
    double segundos;            // wall-clock budget for the whole call
    uint64_t semente = 1;       // same graph, seed and work done: same set
    // When it says stop, return before the next move. The first set is always made: the greedy
    // one, or once a stop comes while it grows, that one completed at once (heuristic_greedy.h).
    const parada* parar = nullptr;
    // Called each time a strictly smaller valid set is found (members sorted increasingly).
    std::function<void(const std::vector<int32_t>&)> ao_melhorar;
    // Moves of the local search at most (0: no limit), so that a run can be repeated exactly
    // whatever the speed of the machine.
    uint64_t passos_maximos = 0;
};

// vizinhos: sorted adjacency lists of a connected graph with n >= 1 vertices (no loops,
// symmetric). Leaves in 'membros' (sorted) a connected dominating set, the smallest found.
// Out of memory (std::bad_alloc, from the search or from ao_melhorar), it returns normally with
// the best set found so far when there is one, so that a thread that runs it need not catch; it
// throws only when memory runs out before the first set.
void conjunto_heuristico(const std::vector<std::vector<int32_t>>& vizinhos,
                         const pedido_heuristica& pedido, std::vector<int32_t>& membros);
// The same on adjacency arrays, without a vector per vertex.
void conjunto_heuristico(const grafo_listas& grafo, const pedido_heuristica& pedido, std::vector<int32_t>& membros);
