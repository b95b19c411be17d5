// The branch and cut's bound of one block on several cores: its question split on a few vertices
// into questions that are searched side by side.
#pragma once

#include <cstdint>
#include <functional>

#include "blocks.h"
#include "search_options.h"

// The bound that provar_por_cortes gives for 'pedido' and 'teto', with the question split on the
// free vertices of highest degree into 'partes' questions (rounded down to a power of 2), each on
// a thread of its own. Every part lies in exactly one of them, so the least of their bounds bounds
// the block; it goes to 'anunciar' each time it rises. Returns the final bound.
int32_t limite_em_partes(const bloco& b, const condicoes& pedido, int32_t teto, const parada* parar,
                         estatisticas& contagem, int32_t partes, const std::function<void(int32_t)>& anunciar,
                         const regras& usar);
