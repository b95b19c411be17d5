// The distance bound of the branch and bound: vertices far from the part need members to reach.
#pragma once

#include "block_search_state.h"

// Vertices still needed by the undominated vertices and the required ones that are not in the
// part: a vertex first dominated from the i-th ring of vertices around the part, or a required
// vertex in that ring, needs i more members. Gives restam + 1 when some of them cannot be reached
// with 'restam' more members.
int32_t limite_por_distancia(busca_bloco& c, const uint64_t* parte, const uint64_t* fora,
                             const uint64_t* dominados, int32_t restam);
