// The library's run on a graph already read: the memory quota, the threads, the search with or
// without the deadline's mode, and a quick set for a stopped search that has none. The public
// entry and the command line share it; the command line adds its own clock, signals and
// progress line through the watch it hands in.
#pragma once

#include <cstdint>
#include <vector>

#include "adjacency.h"
#include "dominante/dominante.hpp"
#include "search_options.h"
#include "watch.h"

struct pedido_de_busca {
    opcoes_busca busca;    // switches, limits, seed and work budget
    int32_t nucleos = 0;   // threads; 0: one per usable core
    uint64_t memoria = 0;  // MiB the search may take; 0: a share of what is available
    bool com_prazo = false;  // the watch has a deadline
    // The deadline's mode (the heuristic on a thread of its own, the best set and the bound
    // shared as they come), which counts nodes differently from the plain search.
    bool vigiada = false;
};

struct busca_feita {
    std::vector<int32_t> membros;  // the set, increasing
    bool sem_conjunto = false;     // no set: the graph is in pieces, or memory ran short
    bool exata = true;             // 'membros' is the first smallest set
    int32_t limite_inferior = 0;
    bool sem_memoria = false;
    uint32_t motivos = 0;  // the run's reasons to stop, when the search ended
    estatisticas contagem;
    int32_t nucleos = 1;
    double segundos_de_busca = 0;
};

// More threads than this are a typing error rather than a machine.
constexpr int32_t maximo_de_nucleos = 1024;

// When the watch gives the order to stop for a deadline of 'tempo' seconds: a little before it,
// so that the search can end and the report be written within it.
double prazo_do_vigia(double tempo);

// How the run ended, by its reasons to stop.
dominante::situacao situacao_da_busca(const busca_feita& feita);

// The search of 'grafo' under 'relato', whose token stops it. 'olho' is a watch over 'relato'
// already started (or null), which is ended here once the search is over; the deadline's mode
// needs one.
busca_feita buscar_conjunto(const grafo_listas& grafo, const pedido_de_busca& pedido, andamento& relato, vigia* olho);
