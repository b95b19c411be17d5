// The memory that one run's search may take, shared by every block and thread: a block whose
// tables or stacks would pass it gives up alone, instead of the process running out and every
// block losing its work with it.
#pragma once

#include <atomic>
#include <cstdint>

struct cota_de_memoria {
    std::atomic<int64_t> livre{INT64_MAX};  // bytes still to be taken
};

// Takes 'bytes' from the quota; false, taking nothing, when fewer are left. A null quota always
// gives.
inline bool reservar(cota_de_memoria* c, uint64_t bytes) {
    if (c == nullptr) return true;
    int64_t pedido = static_cast<int64_t>(bytes);
    int64_t antes = c->livre.load(std::memory_order_relaxed);
    do {
        if (antes < pedido) return false;
    } while (!c->livre.compare_exchange_weak(antes, antes - pedido, std::memory_order_relaxed));
    return true;
}

// Gives back what reservar took.
inline void devolver(cota_de_memoria* c, uint64_t bytes) {
    if (c) c->livre.fetch_add(static_cast<int64_t>(bytes), std::memory_order_relaxed);
}
