// What the search, the heuristic and the progress line share while one run lasts: the order to
// stop at the deadline, the best set known, the proven lower bound, and what the search is doing.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "stop_token.h"

enum class fase : int32_t { leitura, heuristica, prova, reconstrucao };

struct andamento {
    parada parar;  // the run stops (deadline, interrupt, memory): every search gives up at once
    std::atomic<fase> etapa{fase::leitura};
    std::atomic<int32_t> limite_inferior{0};  // no set is smaller than this
    std::atomic<uint64_t> nos{0};             // nodes of branch and bound so far, roughly
    std::atomic<uint64_t> entradas{0};        // entries of the tables so far, roughly

    // The smallest connected dominating set known so far (members by increasing number), from the
    // heuristic or from the search; empty before the first one.
    std::mutex trava;
    std::vector<int32_t> melhor;
};

// Keeps 'membros' as the best set if it is smaller than the one known.
inline void propor(andamento& a, const std::vector<int32_t>& membros) {
    std::lock_guard<std::mutex> guarda(a.trava);
    if (a.melhor.empty() || membros.size() < a.melhor.size()) a.melhor = membros;
}

inline std::vector<int32_t> melhor_conhecido(andamento& a) {
    std::lock_guard<std::mutex> guarda(a.trava);
    return a.melhor;
}

// How many nodes a search counts before it adds them to 'nos': often enough for a progress line
// each second, rarely enough not to contend for it.
constexpr uint64_t nos_por_relato = 4096;
