// The exact test of the last few members of the branch and bound.
#pragma once

#include "block_search_state.h"

// Whether 'restam' (at most ultimos_membros) more members outside the part and the ruled-out
// vertices can still dominate every pending vertex. The covers of the node (c.cobertura.cobre of
// c.no.relevantes) must be known: their largest are tried first, as a cheap bound.
bool ultimos_bastam(busca_bloco& c, const uint64_t* parte, const uint64_t* fora, int32_t restam);
