// A lower bound on a block's part that counts connectivity, for the deadline's proven bound: on
// sparse blocks, where the part is large, it is far stronger than the coverage bound.
#pragma once

#include <atomic>
#include <cstdint>

#include "blocks.h"

// A lower bound on the size of block b's part (its cut vertices included). 'teto' is the size of a
// part known to exist: the bound stops improving once it reaches it. The work is bounded, and ends
// early once 'parar' is set.
int32_t limite_por_arvores(const bloco& b, int32_t teto, const std::atomic<bool>& parar);
