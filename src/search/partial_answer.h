// What the search can say before it has finished: the caps that a known set gives each block,
// proven lower bounds, and the best set that the blocks settled so far make with a known one.
#pragma once

#include <cstdint>
#include <vector>

#include "blocks.h"
#include "stop_token.h"
#include "run_control.h"

// The answer of a block that has none yet.
constexpr int32_t sem_prova = -1;

// A lower bound on the size of a block's part, without search: its cut vertices, plus the shares
// of the coverage bound over the vertices that they leave undominated. On a block of a million
// vertices that takes a noticeable part of a second, so a stop ('parar') ends it with the cut
// vertices alone.
int32_t limite_da_raiz(const bloco& b, const parada* parar = nullptr);

// The part of block b (local) in a set given as one flag per vertex of the graph.
conjunto parte_conhecida(const bloco& b, const std::vector<char>& membro);

// Each block's first cap: its size, or the size of the known set's part in it when there is one
// ('membro' empty when there is none; a connected dominating set meets every block in a connected
// part that dominates it).
std::vector<int32_t> tetos_conhecidos(const std::vector<bloco>& blocos, const std::vector<char>& membro);

// The size of a whole set made of parts of these sizes, one per block: the cut vertices are
// counted once, not once per block.
int32_t tamanho_global(const std::vector<bloco>& blocos, const std::vector<char>& corte,
                       const std::vector<int32_t>& por_bloco);

// The set made of the parts found (otimo[b] != sem_prova) and, for the other blocks, of the best
// known set's parts; false when some block has neither.
bool combinar_partes(const std::vector<bloco>& blocos, const std::vector<char>& corte,
                     const std::vector<int32_t>& otimo, const std::vector<conjunto>& partes,
                     andamento* relato, conjunto& global);
