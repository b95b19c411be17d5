// The coverage bound's shares kept by a node over a child that moves them, and when fresh ones
// are worth computing instead.
#pragma once

#include <cstddef>
#include <cstdint>

#include "block_search_state.h"

// Where a node's copy of its shares is, or where the log stood when it began keeping them and
// which node kept them before.
struct guarda_das_parcelas {
    size_t marca;
    uint64_t anterior;
};

// Keeps the shares of the node at depth 'prof' before its child moves them.
guarda_das_parcelas salvar_parcelas(busca_bloco& c, int32_t prof);

// Gives back the shares kept by 'g'.
void restaurar_parcelas(busca_bloco& c, const guarda_das_parcelas& g);

// Whether fresh shares are worth computing at a node after a vertex was ruled out.
bool vale_recalcular(busca_bloco& c, int32_t quantos_faltam, double soma_parcelas, int32_t folga);
