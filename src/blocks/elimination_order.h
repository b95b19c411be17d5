// Elimination orders of a block, the skeleton of its tree decomposition.
#pragma once

#include <cstdint>
#include <vector>

#include "bitset.h"

// How the next vertex to eliminate is chosen: the one of least degree, the one whose neighbours
// lack the fewest edges among themselves (least fill), the one nearest to a vertex at one end of
// a longest shortest path (by layers: long strips, such as grids, eliminated across), or, from
// that vertex on, the one next to those eliminated that brings the fewest new vertices next to
// them (by frontier: a grid is swept across its short side, with bags of one more than that side);
// ties go to the lower index, or, with a seed other than 0, to a random priority drawn from it.
enum class criterio : int8_t { menor_grau, menor_preenchimento, por_camadas, por_fronteira };

struct eliminacao {
    std::vector<int32_t> ordem;               // the vertices in the order they are eliminated
    std::vector<std::vector<int32_t>> sacos;  // per vertex: it and its later neighbours, sorted
    int32_t largura = 0;                      // the largest bag
};

// False, leaving 'e' incomplete, as soon as a bag would hold more than 'limite' vertices.
bool eliminar(const grafo_bits& g, criterio c, uint64_t semente, int32_t limite, eliminacao& e);

// About how many states the tables of order 'e' hold: per bag, 4 to its size, halved by each edge
// of 'g' inside it (a member dominates its neighbours in the bag, and joins them, so the states
// of adjacent bag vertices are fewer than of apart ones: a grid swept by diagonals has bags as
// wide as swept by columns, and tables twenty times larger).
double estados_estimados(const grafo_bits& g, const eliminacao& e);

// The narrowest of a few orders (least degree, least fill, least fill with random ties, by layers,
// by frontier), within 'limite'; false when none is. Among equally narrow ones, the first tried,
// or with 'pelos_estados' the one of fewest estimated states, which does not depend on the order
// in which the vertices are numbered as the first one's ties do.
bool melhor_eliminacao(const grafo_bits& g, int32_t limite, eliminacao& e, bool pelos_estados);
