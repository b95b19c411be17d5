// The search's tuning constants, the switches that turn each bound and rule off, and the counts of
// what each did. Every switch keeps the answer exact: off, a bound cuts nothing and a rule forces
// nothing, so the tests run the search with each one off against the plain search, and the
// benchmark measures what each one is worth.
#pragma once

#include <cstdint>

#include "run_control.h"

// Nodes of branch and bound that a block gets to settle its size before it is decomposed. The
// branch and bound settles small blocks far faster than building a decomposition and its tables
// would (about 11 µs on a 13-vertex graph, and the tables up to 200× slower on small narrow
// blocks); a block that needs more goes to its decomposition if it is narrow.
constexpr uint64_t nos_antes_da_arvore = 10000;

// The largest bag for which a block is solved over its tree decomposition instead of by branch and
// bound: a bag's states grow about as 4^size, so past this the tables outgrow the search.
constexpr int32_t maior_saco = 16;

// A block that the first nodes do not settle is raced between its tables and the branch and
// bound: the tables get as many entries as the branch and bound had nodes, times the block's
// vertices over 'vertices_por_entrada' (a node's bounds go over the whole block, an entry's work
// over one bag: measured, a node costs about as much as this many entries on blocks of 70 to 700
// vertices), then the branch and bound 'crescimento' times its last allowance, then the
// tables as many times theirs, and so on. The first to finish takes the block for good, and
// neither costs more than a few times what the faster of the two needs.
constexpr int32_t vertices_por_entrada = 20;
// A block whose bags all have this many vertices or fewer goes to its tables without a race: there
// the tables win (grids of 7 to 10 rows, power grids, unit-disk graphs of average degree 10), and
// a race would cost them several times. Past it they lose to the branch and bound on some blocks
// (a 12x12 grid, bags of 13: 28 s against 5 s).
constexpr int32_t saco_sem_corrida = 12;

// A block this large goes to its tables before any branch and bound if its bags stay within
// saco_sem_corrida: the rebuild asks it many questions, and even its first one is a search over
// the whole block for every node, where the tables rebuild a short path (a 3x1000 grid: 1.3 s
// against 0.1 s).
constexpr int32_t vertices_para_tabelas = 200;
constexpr uint64_t crescimento = 4;

// The entries that one block's tables may hold (about 32 bytes each, and a little more while a
// node is built): past this the block goes to branch and bound instead of exhausting the memory.
constexpr uint64_t maximo_de_entradas = UINT64_C(1) << 24;

// With this many members or fewer still to choose, the exact test of the last members runs: it is
// cheap where the fractional bound is loose, and its cost grows as (candidates)^members.
constexpr int32_t ultimos_membros = 4;

// Passes that rule out at most 0, 1, ... vertices down every branch before the complete one: more
// find small parts earlier, each costs a pass over the easy part of the tree again.
constexpr int32_t passes_limitados = 3;

// Fresh shares after a vertex is ruled out cost as much as a node. They are computed while the
// first 'recalculos_de_prova' have not all been made, or while one in 'um_corte_em' of them cuts,
// and otherwise one chance in 'amostra_de_recalculo', to notice when cutting becomes common again.
constexpr uint64_t recalculos_de_prova = 64;
constexpr uint64_t um_corte_em = 8;
constexpr uint64_t amostra_de_recalculo = 16;

// Nodes a piece of a shared search explores before it gives work away: below that, handing a
// subtree to another thread costs more than exploring it (a node takes a few microseconds).
constexpr uint64_t nos_antes_de_doar = 256;

// With a deadline, blocks of at least this many vertices have their spanning-tree bound computed
// ahead of their proof, on a thread of its own; smaller ones are settled or bounded by their proofs.
constexpr int32_t menor_bloco_para_arvores = 32;

// Each bound and rule of the search, on by default.
struct regras {
    bool cobertura = true;             // the coverage bound: shares of the undominated vertices
    bool subida_das_parcelas = true;   // shares raised by dual ascent where there is room
    bool parcelas_mantidas = true;     // after ruling out a vertex, the shares brought up to date
    bool descarte_por_parcelas = true; // vertices whose joining alone would pass the cap ruled out
    bool ultimos = true;               // the largest-covers and exact tests of the last members
    bool distancia = true;             // the distance bound: rings of vertices around the part
    bool forcados = true;              // a pending vertex's only possible dominator must join
    bool passes = true;                // the limited-discrepancy passes before the complete one
    bool decomposicao = true;          // narrow blocks solved over their tree decomposition
};

struct opcoes_busca {
    uint64_t orcamento = nos_antes_da_arvore;  // 0 sends every narrow block to its tables at once
    regras usar;
    // With a deadline: the order to stop, the best set known (whose size is each block's first
    // cap), and where the search tells how far it has come. None without one.
    andamento* relato = nullptr;
    // The run's stop (the deadline, an interrupt, the memory), with or without a deadline: the
    // search then ends at once with what it has. Null: it never stops early.
    const parada* parar = nullptr;
    int32_t nucleos = 1;  // threads that share the search; the answer is the same for any number
    uint64_t doar_apos = nos_antes_de_doar;  // 0 gives work away at every chance, as tests want
};

// What the search did, summed over all its questions.
struct estatisticas {
    uint64_t perguntas = 0;     // questions asked of the blocks
    uint64_t nos_da_busca = 0;  // nodes of branch and bound
    uint64_t entradas = 0;      // entries of the decomposition's tables
    int32_t maior_saco_usado = 0;  // the largest bag of any block's decomposition (not summed)
    uint64_t provadas_sem_busca = 0;  // with a deadline: blocks whose known part a bound proved smallest
    // Nodes cut by each bound or rule, and fresh shares computed after ruling out a vertex.
    uint64_t cortes_por_cobertura = 0, cortes_por_ultimos = 0, cortes_por_distancia = 0;
    uint64_t cortes_por_descarte = 0, cortes_por_parcelas_mantidas = 0;
    uint64_t recalculos = 0, cortes_por_recalculo = 0;
};

inline void somar(estatisticas& total, const estatisticas& parte) {
    total.perguntas += parte.perguntas;
    total.nos_da_busca += parte.nos_da_busca;
    total.entradas += parte.entradas;
    total.provadas_sem_busca += parte.provadas_sem_busca;
    if (parte.maior_saco_usado > total.maior_saco_usado) total.maior_saco_usado = parte.maior_saco_usado;
    total.cortes_por_cobertura += parte.cortes_por_cobertura;
    total.cortes_por_ultimos += parte.cortes_por_ultimos;
    total.cortes_por_distancia += parte.cortes_por_distancia;
    total.cortes_por_descarte += parte.cortes_por_descarte;
    total.cortes_por_parcelas_mantidas += parte.cortes_por_parcelas_mantidas;
    total.recalculos += parte.recalculos;
    total.cortes_por_recalculo += parte.cortes_por_recalculo;
}
