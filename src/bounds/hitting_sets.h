// A block's smallest part by implicit hitting sets: the fewest vertices that meet every closed
// neighbourhood the part must dominate and every vertex cut of the block, in one branch and cut
// whose cut rows come as its points need them.
#pragma once

#include <cstdint>
#include <functional>

#include "blocks.h"
#include "search_options.h"

struct resultado_dos_cortes {
    // A proven lower bound on the size of any part that meets the conditions; teto + 1 when no
    // such part has teto vertices or fewer.
    int32_t limite = 0;
    bool exato = false;  // 'parte' (local) is such a part, of 'limite' vertices: a smallest one
    conjunto parte;
};

// Whether the module that solves the hitting sets (CBC's) could be loaded; without it every
// answer below is the bound 0.
bool cortes_disponiveis();

// The branch and cut for the part of block 'b' that meets 'pedido', of at most 'teto' vertices,
// until it is found, none is within the cap, or 'parar' stops (the tree's bound so far then
// stands). The tree's bound, as it rises, goes to 'anunciar'. The part counts the block's cut
// vertices, as the branch and bound's does.
resultado_dos_cortes provar_por_cortes(const bloco& b, const condicoes& pedido, int32_t teto, const parada* parar,
                                       estatisticas& contagem,
                                       const std::function<void(int32_t)>& anunciar = nullptr,
                                       const regras& usar = {});
