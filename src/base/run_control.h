// What the search, the heuristic and the progress line share while one run lasts: the order to
// stop at the deadline, the best set known, the proven lower bound, and what the search is doing.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include "stop_token.h"

enum class fase : int32_t { leitura, heuristica, prova, reconstrucao };

// A moment of the run: the best size known (0 before the first set) and the proven bound.
struct marco {
    double segundos = 0;  // since the run's start
    int32_t tamanho = 0;
    int32_t limite_inferior = 0;
};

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
    // The moments at which the size fell or the bound rose, counted from 'inicio'.
    std::chrono::steady_clock::time_point inicio = std::chrono::steady_clock::now();
    std::vector<marco> historico;
};

// Under a.trava: a moment with the best set's size and the larger of 'limite' and the last bound.
inline void marcar(andamento& a, int32_t limite) {
    int32_t antes = a.historico.empty() ? 0 : a.historico.back().limite_inferior;
    double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - a.inicio).count();
    a.historico.push_back({segundos, static_cast<int32_t>(a.melhor.size()), limite > antes ? limite : antes});
}

// Keeps 'membros' as the best set if it is smaller than the one known.
inline void propor(andamento& a, const std::vector<int32_t>& membros) {
    std::lock_guard<std::mutex> guarda(a.trava);
    if (a.melhor.empty() || membros.size() < a.melhor.size()) {
        a.melhor = membros;
        marcar(a, a.limite_inferior.load());
    }
}

// The proven bound is now 'limite'; a moment when it is above the last one recorded.
inline void dar_limite(andamento& a, int32_t limite) {
    a.limite_inferior = limite;
    std::lock_guard<std::mutex> guarda(a.trava);
    if (a.historico.empty() || limite > a.historico.back().limite_inferior) marcar(a, limite);
}

// The moments from the 'desde'-th on.
inline std::vector<marco> marcos_desde(andamento& a, size_t desde) {
    std::lock_guard<std::mutex> guarda(a.trava);
    if (desde >= a.historico.size()) return {};
    return std::vector<marco>(a.historico.begin() + static_cast<std::ptrdiff_t>(desde), a.historico.end());
}

inline std::vector<int32_t> melhor_conhecido(andamento& a) {
    std::lock_guard<std::mutex> guarda(a.trava);
    return a.melhor;
}

// How many nodes a search counts before it adds them to 'nos': often enough for a progress line
// each second, rarely enough not to contend for it.
constexpr uint64_t nos_por_relato = 4096;
