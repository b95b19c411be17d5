// The heuristic's first set, on the state alone.
#pragma once

#include "heuristic_links.h"
#include "heuristic_state.h"

// Grows D from empty to a connected dominating set, each time with the vertex next to D that
// dominates the most vertices not yet dominated.
void construir_guloso(estado_busca& e);
// Removes members that D does not need, one at a time, until none is left; D must dominate.
void podar(estado_busca& e, rascunho_ligacoes& r);
