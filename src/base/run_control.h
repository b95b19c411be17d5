// What the search, the heuristic and the progress line share while one run lasts: the order to
// stop at the deadline, the best set known, the proven lower bound, and what the search is doing.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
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

    // With a work budget (opcoes_busca::trabalho), set before the search starts: the units the
    // exact search may still spend, and the token that spending past them stops, the search's own
    // under 'parar', so that the heuristic can still spend its share afterwards.
    std::atomic<bool> orcado{false};
    std::atomic<int64_t> trabalho_restante{0};
    parada* parar_por_trabalho = nullptr;
    // Called by the search on its own thread when it stopped for its budget or its memory with
    // blocks unsettled, just before their parts are taken from the best set known.
    std::function<void()> antes_da_resposta_parcial;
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

// The work budget's unit, of the order of a microsecond of one core: a node of branch and bound
// costs a unit per 256 words of its block's rows (n rows of n / 64 words), since its bounds go
// over them, a move of the local search a unit per 64 vertices of the graph, a table entry one.
// Measured on the power grid of 9241 vertices: a node of its block of 6789 vertices takes some
// 4 ms (2837 units), one of a block of 39 vertices under 1 us (1 unit), a move 0.3 ms (145 units);
// on one of 500 buses an entry takes some 0.6 us.
constexpr int64_t palavras_por_unidade_do_no = 256;
constexpr int64_t vertices_por_unidade_do_movimento = 64;

inline int64_t custo_do_no(int32_t vertices, int32_t palavras) {
    return (int64_t{vertices} * palavras + palavras_por_unidade_do_no - 1) / palavras_por_unidade_do_no;
}
inline int64_t custo_do_movimento(int32_t vertices) {
    return (vertices + vertices_por_unidade_do_movimento - 1) / vertices_por_unidade_do_movimento;
}

// Spends 'unidades' of the run's work budget, if it has one. False when fewer are left: they are
// given back, not spent, and the search's token stops (por_trabalho), so that with one thread the
// work done is exactly the work the budget covers.
inline bool gastar(andamento& a, int64_t unidades) {
    if (!a.orcado.load(std::memory_order_relaxed)) return true;
    if (a.trabalho_restante.fetch_sub(unidades, std::memory_order_relaxed) >= unidades) return true;
    a.trabalho_restante.fetch_add(unidades, std::memory_order_relaxed);
    parar(*a.parar_por_trabalho, por_trabalho);
    return false;
}

// How many nodes a search counts before it adds them to 'nos': often enough for a progress line
// each second, rarely enough not to contend for it.
constexpr uint64_t nos_por_relato = 4096;
