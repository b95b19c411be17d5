// A block's smallest part by implicit hitting sets: the fewest vertices that meet every closed
// neighbourhood the part must dominate and every vertex cut of the block found so far, solved
// exactly, round after round, with the cuts around the pieces of each round's disconnected sets.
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

// The rounds for the part of block 'b' that meets 'pedido', of at most 'teto' vertices, until a
// round's set is connected, none is within the cap, or 'parar' stops (the bound of the rounds so
// far then stands). Each round's optimum, a bound that only rises, goes to 'anunciar'. The part
// counts the block's cut vertices, as the branch and bound's does.
resultado_dos_cortes provar_por_cortes(const bloco& b, const condicoes& pedido, int32_t teto, const parada* parar,
                                       estatisticas& contagem,
                                       const std::function<void(int32_t)>& anunciar = nullptr);
