// The heuristic's first set, on the state alone.
#pragma once

#include <functional>

#include "heuristic_links.h"
#include "heuristic_state.h"

// The clock's look of the greedy and the prune, asked every so many steps: true to stop.
using parar_agora = std::function<bool()>;

// Grows D from empty to a connected dominating set, each time with the vertex next to D that
// dominates the most vertices not yet dominated. Stopped, it ends D at once with the inner
// vertices of a breadth-first forest from D, which take a pass over the edges.
void construir_guloso(estado_busca& e, const parar_agora& parar);
// Removes members that D does not need, one at a time, until none is left or 'parar' says to
// stop; D must dominate.
void podar(estado_busca& e, rascunho_ligacoes& r, const parar_agora& parar);
