// A block's question answered by dynamic programming over its tree decomposition, with the tables
// kept from one question to the next.
#pragma once

#include <cstdint>
#include <vector>

#include "blocks.h"
#include "run_control.h"
#include "search_options.h"
#include "stop_token.h"
#include "table_memory.h"

// A way the part can meet a bag, a few bits per bag vertex (see state_codes.h).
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

// What a block's tables are as a whole, between questions; the moves between these are made in
// kept_tables.cpp alone.
enum class situacao_das_tabelas : int8_t {
    vazias,                   // nothing built: the next question builds every table
    sem_condicoes,            // held for a question under the cut vertices alone: each table
                              // built for it leaves its floor
    com_condicoes,            // held for a question with conditions of its own: floors stand
    completas_sem_condicoes,  // as sem_condicoes, and every table from above has its floor too
    completas_com_condicoes,  // as com_condicoes, the same
    grandes_demais,           // they outgrew maximo_de_entradas or the memory once: never built again
};

// The tables of one block, as the last questions left them. Two per node: from below (the ways
// the part can meet the bag, and its fewest members among the vertices introduced under the node)
// and from above (the same for the rest of the block). A table depends only on the conditions of
// the vertices introduced on its side, so a question rebuilds the tables of its own side of the
// vertices whose conditions it changes, up to the node where the two sides meet, and the rest of
// the tables stand. One per block, rebuilt in place by each question about it; the caller keeps
// two questions about one block from running at once.
struct tabelas_da_arvore {
    situacao_das_tabelas situacao = situacao_das_tabelas::vazias;
    int32_t teto = 0;             // the lowest cap that some table held was built under
    conjunto obrigatorios, fora;  // the conditions that the tables held were built under
    std::vector<int32_t> pai;  // per node: its parent, -1 at the root
    std::vector<std::vector<entrada_da_tabela>> de_baixo, de_cima;
    std::vector<char> baixo_em_dia, cima_em_dia;  // per node: whether each table is up to date
    int32_t ultimo = -1;  // the node that answered the last question: both its tables are up to date
    uint64_t entradas = 0;  // the entries now held, over all tables
    // Per node and side, the floor of its table as last built under the cut vertices alone (see
    // table_pruning.cpp); empty until then. They stand until the cap rises.
    std::vector<piso_da_tabela> piso_de_baixo, piso_de_cima;
    uint64_t bytes = 0;          // what the arrays of the tables and floors hold, by their capacity
    reserva_de_memoria memoria;  // and what the run's quota has given for them
};

// Whether the block's tables have given up for good: its questions go to branch and bound.
inline bool desistiram(const tabelas_da_arvore& g) { return g.situacao == situacao_das_tabelas::grandes_demais; }

// 'd' is b's decomposition, and must not be empty. Always gives the smallest part within the cap, whatever q.alvo
// asks: the tables hold every size anyway. 'desistiu' after computing 'orcamento' entries, with
// the tables finished so far kept, so that the same question asked again goes on from there; and
// for good when the tables would outgrow 'maximo_de_entradas' (or the memory at hand).
// 'interrompida' once 'parar' (the run's stop) says to stop. The tables take their memory from
// 'memoria' (null: no limit but the machine's); the entries computed are added to relato->entradas
// now and then, when there is a relato.
resposta resolver_por_arvore(const bloco& b, const decomposicao& d, const pergunta& q, estatisticas& contagem,
                             tabelas_da_arvore& guardadas, uint64_t orcamento = UINT64_MAX,
                             const parada* parar = nullptr,
                             uint64_t maximo_de_entradas = limites{}.maximo_de_entradas,
                             cota_de_memoria* memoria = nullptr, andamento* relato = nullptr);
