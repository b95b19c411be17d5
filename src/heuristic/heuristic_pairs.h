// Two members for one vertex: on a graph of a million vertices the local search's moves cost a
// pass over D each, so before it the set is shrunk by swaps that look only near the vertex that
// enters.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "heuristic_state.h"

// The scratch of the swaps, kept between them so that a swap allocates nothing.
struct rascunho_pares {
    std::vector<int32_t> perdas;  // per vertex: dominators it loses, zero between swaps
    std::vector<int32_t> tocados, fila;
    carimbos perto_de_x, visto;
};

// Passes over the vertices, each out of D replacing two members next to it when D still
// dominates and stays connected (tested near it only), until a pass gains little or 'parar' says
// to stop (asked before each vertex). D must dominate and be connected; so it stays.
void trocar_pares(estado_busca& e, rascunho_pares& r, const std::function<bool()>& parar);
