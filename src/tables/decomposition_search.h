// A block's question answered by dynamic programming over its tree decomposition, with the tables
// kept from one question to the next.
#pragma once

#include <cstdint>
#include <vector>

#include "blocks.h"
#include "search_options.h"
#include "stop_token.h"

// A way the part can meet a bag, a few bits per bag vertex (see decomposition_search.cpp).
__extension__ typedef unsigned __int128 estado_da_arvore;

// Per set of bag vertices in the part (a bit per position in the bag), the fewest members outside
// the bag among a table's ways, as sorted words (set << 8 | fewest); a set absent has no way.
struct piso_da_tabela {
    std::vector<uint32_t> por_conjunto;
};

struct entrada_da_tabela {
    estado_da_arvore estado;
    int32_t custo;     // the fewest members below the node for this way
    int32_t de1, de2;  // the entries of the children it came from
};

// The tables of one block, as the last questions left them. Two per node: from below (the ways
// the part can meet the bag, and its fewest members among the vertices introduced under the node)
// and from above (the same for the rest of the block). A table depends only on the conditions of
// the vertices introduced on its side, so a question rebuilds the tables of its own side of the
// vertices whose conditions it changes, up to the node where the two sides meet, and the rest of
// the tables stand. Rebuilt in place: one per block and per thread that asks about it.
struct tabelas_da_arvore {
    int32_t teto = -1;  // the lowest cap that some table was built under; -1 before the first question
    conjunto obrigatorios, fora;
    std::vector<int32_t> pai;  // per node: its parent, -1 at the root
    std::vector<std::vector<entrada_da_tabela>> de_baixo, de_cima;
    std::vector<char> baixo_em_dia, cima_em_dia;  // per node: whether each table is up to date
    int32_t ultimo = -1;  // the node that answered the last question: both its tables are up to date
    uint64_t entradas = 0;       // the entries now held, over all tables
    bool grandes_demais = false;  // they outgrew maximo_de_entradas once: never built again
    // Per node and side, the floor of its table as last built under the cut vertices alone (see
    // decomposition_search.cpp); empty until then. They stand until the cap rises.
    std::vector<piso_da_tabela> piso_de_baixo, piso_de_cima;
    bool sem_condicoes = false;  // the tables now held were built under the cut vertices alone
    bool cima_completa = false;  // and all those from above are, with their floors
};

// 'd' is b's decomposition, and must not be empty. Always gives the smallest part within the cap, whatever q.alvo
// asks: the tables hold every size anyway. 'desistiu' after computing 'orcamento' entries, with
// the tables finished so far kept, so that the same question asked again goes on from there; and
// for good when the tables would outgrow 'maximo_de_entradas' (or the memory at hand).
// 'interrompida' once 'parar' (the run's stop) says to stop.
resposta resolver_por_arvore(const bloco& b, const decomposicao& d, const pergunta& q, estatisticas& contagem,
                             tabelas_da_arvore& guardadas, uint64_t orcamento = UINT64_MAX,
                             const parada* parar = nullptr,
                             uint64_t maximo_de_entradas = limites{}.maximo_de_entradas);
