// A lower bound on a block's part that counts connectivity, for the deadline's proven bound: on
// sparse blocks, where the part is large, it is far stronger than the coverage bound.
#pragma once

#include <cstdint>

#include "blocks.h"
#include "search_options.h"
#include "stop_token.h"


// What is known of the part's size already: a bound proven otherwise, and the size of a part known
// to exist.
struct faixa_conhecida {
    int32_t provado, teto;
};

// A lower bound on the size of block b's part (its cut vertices included); once 'parar' says
// to stop, the bound reached so far. The work is bounded; it
// ends once the bound reaches the known part's size, or when its first steps leave it so far below
// the bound proven otherwise that it will not pass it.
// Two-vertex cuts, chains' windows and the sides of the cuts join the relaxation's rows with
// cortes_de_dois, janelas and lados.
int32_t limite_por_arvores(const bloco& b, faixa_conhecida conhecida, const parada* parar, const regras& usar = {});
