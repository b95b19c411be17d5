// What the driver uses: the graph as bit rows, its loader, and the search.
#pragma once

#include <cstdint>

#include "graph_input.h"

// The search: leaves in 'menor' and 'resultado' (n entries, 1 for a member) the size and the
// members of the first smallest connected dominating set that growing sets vertex by vertex
// reaches (starts by increasing number, then depth first, candidates by increasing number).
// The caller starts 'menor' at n + 1 and 'resultado' at all 0: a graph in more than one piece,
// or of no vertex, records nothing and leaves both as they were.
// Every core the system reports shares the work; the answer is the same for any number of them.
void dominacao(int32_t n, const grafo_bits& grafo, int32_t& menor, int32_t* resultado);
