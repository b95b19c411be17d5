// The number of words of a block's sets as a constant of the code, for the hottest loops of the
// branch and bound: with it the loops over a set's words unroll, and most blocks have at most four.
#pragma once

#include <cstdint>
#include <type_traits>

#include "block_search_state.h"

// W words, or c.w read at run time when W is 0.
template <int W>
[[gnu::always_inline]] inline int32_t largura(const busca_bloco& c) {
    if constexpr (W > 0) return W;
    else return c.w;
}

// f called with the block's width as a constant when it is one to four words, else with 0.
template <typename F>
decltype(auto) pela_largura(const busca_bloco& c, F f) {
    switch (c.w) {
        case 1: return f(std::integral_constant<int, 1>{});
        case 2: return f(std::integral_constant<int, 2>{});
        case 3: return f(std::integral_constant<int, 3>{});
        case 4: return f(std::integral_constant<int, 4>{});
        default: return f(std::integral_constant<int, 0>{});
    }
}
