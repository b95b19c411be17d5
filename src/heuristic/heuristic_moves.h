// The moves of the local search, on the state and the tests of heuristic_links.h.
#pragma once

#include <cstdint>
#include <vector>

#include "heuristic_links.h"
#include "heuristic_state.h"

// The scratch of the moves, kept between them so that a move allocates nothing; each field has
// one use.
struct rascunho_movimentos {
    rascunho_ligacoes ligacoes;
    // A swap's candidates: members that may leave and are no cut vertex of D, the lightest few
    // that are, and the heaviest vertices next to D that would dominate the vertex drawn.
    std::vector<int32_t> saidas, cortes_leves, entradas;
    // While one newcomer is weighed: by member, the weight of what it alone dominates and the
    // newcomer dominates too (all zero between newcomers), and the members it is not zero for.
    std::vector<int64_t> extra;
    std::vector<int32_t> com_extra;
    // The breadth-first search from a vertex far from D.
    std::vector<int32_t> fila;
    carimbos na_fila;
};

void iniciar_rascunho(rascunho_movimentos& r, int32_t n);
// One move while some vertex is undominated.
void trocar(estado_busca& e, rascunho_movimentos& r);
// With D dominating: takes out the member of least loss that is no cut vertex of D; when every
// member that may leave is one, reroutes D instead.
void descer(estado_busca& e, rascunho_movimentos& r);
