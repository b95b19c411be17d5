// The vertex cuts of a block that weigh less than 1 under a relaxation's values, found by maximum
// flow between vertices that are not neighbours: the rows that the relaxation violates most.
#pragma once

#include <cstdint>
#include <vector>

#include "bitset.h"
#include "stop_token.h"

// Minimum cuts between each of up to 'fontes' sources (the vertices of largest value) and every
// vertex not next to it, under the vertex weights 'x'; those of weight below 1, each once. Those
// found so far once 'parar' stops.
std::vector<conjunto> separadores_leves(const grafo_bits& g, const double* x, int32_t fontes, const parada* parar);
