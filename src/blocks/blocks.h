// The blocks of a connected graph, and the questions that the search asks about each one.
#pragma once

#include <cstdint>
#include <vector>

#include "adjacency.h"
#include "bitset.h"
#include "decomposition.h"
#include "stop_token.h"

// The blocks (maximal pieces without a cut vertex) of a connected graph of three or more vertices.
// Every cut vertex belongs to every connected dominating set, so a set is one choice per block:
// the block's cut vertices, plus members among its other vertices that dominate those and keep the
// block's part of the set connected. The problem splits into one problem per block.
struct bloco {
    std::vector<int32_t> vertices;  // the block's vertices by increasing number; local index = position
    grafo_listas listas;            // the edges among them, over local indices
    // The same as bit rows, for the exact engines; n and w always set, the rows only when the
    // block was small enough for them (com_bits).
    grafo_bits grafo;
    conjunto cortes;                // local: the graph's cut vertices that lie in this block
};

inline bool com_bits(const bloco& b) {
    return b.grafo.bits.size() == static_cast<size_t>(b.grafo.n) * static_cast<size_t>(b.grafo.w);
}

// Splits the connected graph 'g' into blocks, and marks the cut vertices in 'corte' (n entries).
// A block gets bit rows when they take at most 'maior_em_bytes'; a larger one is left to the
// heuristic, since no exact engine can work on it. False, with no block, when 'parar' stopped it.
bool separar_blocos(const grafo_listas& g, std::vector<bloco>& blocos, std::vector<char>& corte,
                    uint64_t maior_em_bytes, const parada* parar);
// The same on bit rows, every block with its own.
void separar_blocos(const grafo_bits& g, std::vector<bloco>& blocos, std::vector<char>& corte);

// What a question about one block asks of its part of the set (local sets of the block).
struct condicoes {
    conjunto dentro;  // vertices the part must contain
    conjunto fora;    // vertices it must avoid
};

// The smallest part within the cap, or any part within it (a yes-or-no question).
enum class procura { menor, qualquer };

// One question about a block: a part of a connected dominating set inside it, of at most 'teto'
// vertices, that meets 'pedido'.
struct pergunta {
    const condicoes& pedido;
    int32_t teto;
    procura alvo;
};

// 'desistiu': the branch and bound ran out of the nodes it was allowed before it could answer;
// 'interrompida': the run stopped first (its deadline, an interrupt); 'cancelada': the question
// was called off on its own, and its answer says nothing.
enum class desfecho { achou, nenhuma, desistiu, interrompida, cancelada };

struct resposta {
    desfecho fim = desfecho::nenhuma;
    int32_t tamanho = 0;  // when 'achou': the size of 'parte'
    conjunto parte;       // when 'achou': local, the part found
};
