// What the workers of one branch and bound share: the question, the best size found so far, which
// every worker prunes with, and the part of that size. The part kept is whichever worker's came
// first, but the size is the block's smallest whatever the timing; the rebuild keeps that part as
// its share of the known set, which any part of the size serves equally.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "bitset.h"
#include "blocks.h"
#include "search_options.h"
#include "worker_pool.h"

struct busca_partilhada {
    const bloco& b;
    const pergunta& q;
    const regras& usar;
    equipe& trabalho;
    grupo_de_tarefas pedacos = {};  // the pieces given away
    std::atomic<int32_t> teto;      // the question's cap, lowered as smaller parts are found
    // Every worker stops at it: stopped when a yes-or-no question has its answer or a worker
    // failed; its 'acima' is the question's token (called off from outside) or the run's.
    parada parar = {};
    uint64_t doar_apos;             // nodes a piece explores before it gives work away
    std::mutex trava = {};          // guards what follows
    int32_t melhor;                 // the size of 'testemunha', or the cap + 1 before any is found
    conjunto testemunha = {};
    estatisticas contagem = {};
    andamento* relato = nullptr;    // the run's deadline and progress
    const limites* ajuste = nullptr;
    cota_de_memoria* memoria = nullptr;  // what every worker's stacks are charged to, or null
};
