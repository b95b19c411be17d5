// The local search proper, on any state: the driver runs it on the whole graph, and the windows
// of a large graph on the small graph of each (heuristic_windows.h).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "heuristic_greedy.h"
#include "heuristic_moves.h"
#include "heuristic_state.h"

struct ganchos_da_busca {
    std::function<bool()> esgotado;  // asked before every move: true to stop
    parar_agora vencido;             // the prune's look at the clock
    // Told each time 'melhor' has just taken a strictly smaller set.
    std::function<void()> melhorou;
};

// Whether nothing smaller can exist: a set of fixed vertices only is contained in every other,
// and two members is the least without a vertex adjacent to all.
bool sem_saida(const estado_busca& e);

// From D connected and dominating, the set held (sorted) in 'melhor': moves with D one member
// smaller than the best set, started again now and then from it, until 'esgotado' or nothing
// smaller can exist. 'melhor' keeps the smallest set found.
void busca_local(estado_busca& e, rascunho_movimentos& r, std::vector<int32_t>& melhor,
                 const ganchos_da_busca& ganchos);
