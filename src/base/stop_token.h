// The one way to stop work: a token that says why, read by every loop that may run long.
//
// A run has one token; a piece of work that may be called off on its own (a question of the
// rebuild asked ahead of its turn, a yes-or-no search that has its answer) has a token of its own
// whose 'acima' is the token of the work that contains it, so that stopping the run stops every
// piece, and calling off a piece stops only what lies inside it. Whoever stops the work says why,
// as a bit of 'motivos', and everyone hears the same reasons.
#pragma once

#include <atomic>
#include <cstdint>

// Why work stops; a token may gather several.
enum motivo_de_parada : uint32_t {
    por_prazo = 1u << 0,        // the deadline has passed
    por_interrupcao = 1u << 1,  // the user asked the run to stop (SIGINT, SIGTERM)
    por_memoria = 1u << 2,      // the memory allowed to the run is spent
    por_desistencia = 1u << 3,  // the result is no longer wanted: another one has made it moot
    por_resposta = 1u << 4,     // a yes-or-no question has its answer
    por_trabalho = 1u << 5,     // the run's work budget is spent
};

struct parada {
    std::atomic<uint32_t> motivos{0};
    const parada* acima = nullptr;  // the token of the work that contains this one, or null
};

inline void parar(parada& p, motivo_de_parada motivo) {
    p.motivos.fetch_or(motivo, std::memory_order_relaxed);
}

// The reasons to stop of 'p' and of every token above it; 0 while the work may go on.
inline uint32_t motivos_de(const parada* p) {
    uint32_t todos = 0;
    for (; p != nullptr; p = p->acima) todos |= p->motivos.load(std::memory_order_relaxed);
    return todos;
}

// Whether the work under 'p' must stop; a null token never stops.
inline bool parou(const parada* p) { return motivos_de(p) != 0; }
