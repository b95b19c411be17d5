// The state of one whole search, shared by its first proofs, its rebuild and its partial answer;
// private to src/search/.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "block_solver.h"
#include "blocks.h"
#include "search_options.h"
#include "worker_pool.h"

struct busca {
    const opcoes_busca& opcoes;
    grafo_listas grafo = {};
    std::vector<int32_t> grau = {};
    std::vector<bloco> blocos = {};
    std::vector<char> corte = {};
    std::vector<int32_t> bloco_de = {}, local = {};  // for a vertex that is not a cut vertex: its block, its index
    std::vector<condicoes> pedidos = {};             // per block: what the members chosen so far ask of it
    std::vector<int32_t> otimo = {};                 // per block: the size of its part under those conditions
    std::vector<conjunto> testemunha = {};           // per block, local: one part of that size
    conjunto conhecido = {};                         // during the rebuild: the cut vertices and those parts
    std::vector<int32_t> minimo = {};                // per block: a proven lower bound on otimo
    int32_t limite_somado = 0;                       // the whole set's bound that 'minimo' gives
    std::unique_ptr<solucionador_de_bloco[]> solucionadores = {};  // per block
    estatisticas contagem = {};
    equipe trabalho = {};  // the threads that share the questions; none besides this one with one worker
    std::atomic<uint32_t> motivos = 0;   // why some block was left unsettled (por_memoria)
    std::mutex trava_do_limite = {};     // guards 'minimo' and 'degraus' while blocks are proven side by side
    // With a deadline, per block: the size that its proof one size at a time is asking about and
    // that question's token (null: none), stopped once a bound from elsewhere passes that size.
    std::vector<std::pair<int32_t, parada*>> degraus = {};
    // With a deadline, per block: whether some thread has taken on its spanning-tree bound; and
    // the end of those bounds, once the first proofs are over or the run stops.
    std::unique_ptr<std::atomic<bool>[]> arvores = {};
    parada provas_feitas = {};
    // Without a deadline: the heuristic's set, made once for the first block that needs it.
    std::once_flag heuristica_feita = {};
    std::vector<char> heuristico = {};
};

// Whether the run has stopped the search: some answer above may be missing.
inline bool parada_da_execucao(const busca& s) { return parou(s.opcoes.parar); }

// Block b's part is now known to need at least 'minimo' vertices, and the lower bound of the
// whole set grows with it.
void anunciar_limite(busca& s, int32_t b, int32_t minimo);

// The lower bound of the whole set, from the blocks' bounds so far.
int32_t limite_global(busca& s);

// Splits the graph into blocks and gives each its first proof; a block left unsettled (the run
// stopped, or with a deadline its memory ran out) keeps otimo sem_prova. False, with no block,
// when the run stopped before the blocks were split.
bool preparar_blocos(busca& s);

// Rebuilds the report from the blocks' answers, into 'resultado' and 'menor'; false, with nothing
// recorded, when the run stopped first.
bool reconstruir(busca& s, int32_t* resultado, int32_t& menor);
