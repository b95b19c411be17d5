// Rows that a sparse block's relaxation misses most and that cost no maximum flow: its vertex
// cuts of two vertices, found once, and the windows of its chains of vertices of degree 2.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "bitset.h"
#include "stop_token.h"

// Pairs {a, b}, a < b, whose removal disconnects the block; at most 'maximo' of them (a long
// cycle alone has n^2 / 2). None on a block where finding them would take n (n + 2m) beyond some
// seconds' work, and those found so far once 'parar' stops.
std::vector<std::pair<int32_t, int32_t>> separadores_de_dois(const grafo_bits& g, size_t maximo,
                                                             const parada* parar = nullptr);

// Of 'pares', those that do not both lie on one long chain of vertices of degree 2 that are not
// in 'exigidos' (ends included): a long cycle's many pairs say little that its chain's rows do not.
std::vector<std::pair<int32_t, int32_t>> pares_fora_das_cadeias(const grafo_bits& g, const conjunto& exigidos,
                                                                 const std::vector<std::pair<int32_t, int32_t>>& pares);

// At least 'piso' of 'vertices' lie in every part.
struct linha_com_piso {
    std::vector<int32_t> vertices;
    int32_t piso = 0;
};

// A path u, a1, ..., ak, w whose inner vertices have degree 2 and are not in 'exigidos', between
// distinct ends: a connected dominating set that is not inside the path misses at most two of its
// vertices, and those consecutive (its pieces on the path hang from u or w, and the middle one of
// three missed in a row would have no dominator). So each window of L >= 4 consecutive vertices
// holds L - 2 of the part; windows of up to 'maior' vertices.
// The leaf formulation is exact on a chain alone: long windows add rows more than bound.
constexpr int32_t maior_janela = 8;
std::vector<linha_com_piso> janelas_das_cadeias(const grafo_bits& g, const conjunto& exigidos, int32_t maior);

// For each side C of a two-vertex cut {a, b} with at most 'maior' vertices (at most 20): a part
// holds a or b (else it would lie inside C, or leave C undominated), dominates C from C, a and b,
// and reaches a member of {a, b} from each of its pieces in C. The fewest vertices of C that do
// so over the three choices of {a, b}, found by trying every subset of C, give the rows
// x(C) >= f, and x(C) + x(a) + x(b) >= g or x(C) + x(a) >= g where the cut's own row and the
// first do not imply them.
std::vector<linha_com_piso> lados_dos_cortes(const grafo_bits& g, const conjunto& exigidos,
                                             const std::vector<std::pair<int32_t, int32_t>>& pares, int32_t maior,
                                             const parada* parar = nullptr);
