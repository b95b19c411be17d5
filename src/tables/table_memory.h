// The memory that a block's kept tables take from the run's quota. The reservation lives with the
// tables it pays for, so that it goes back however they go: destroyed, or assigned over (the
// search resets a block's tables with 'tabelas = tabelas_da_arvore{}'), and a copy pays for its
// own arrays. The quota must outlive every reservation taken from it. What is paid for: the
// tables' and floors' arrays by their capacity, and the index of the table being built; the
// short-lived arrays of one join or one floor are not.
#pragma once

#include <cstdint>

#include "memory_quota.h"

// Taken and given back in whole chunks (4096 entries of 32 bytes), so that the quota shared by
// every thread is touched once in many entries.
constexpr uint64_t bytes_por_pedaco = UINT64_C(4096) * 32;

struct reserva_de_memoria {
    cota_de_memoria* cota = nullptr;
    uint64_t tomados = 0;  // bytes taken from 'cota'

    reserva_de_memoria() = default;
    explicit reserva_de_memoria(cota_de_memoria* c) : cota(c) {}
    reserva_de_memoria(const reserva_de_memoria& outra);
    reserva_de_memoria(reserva_de_memoria&& outra) noexcept;
    reserva_de_memoria& operator=(const reserva_de_memoria& outra);
    reserva_de_memoria& operator=(reserva_de_memoria&& outra) noexcept;
    ~reserva_de_memoria();
};

// Brings what 'r' holds to cover 'precisa' bytes, in whole chunks, keeping at most one spare
// chunk; false, holding what it held, when the quota has too little left.
bool cobrir(reserva_de_memoria& r, uint64_t precisa);

// Moves what 'r' holds to the quota 'c'; false, holding nothing, when 'c' has too little left.
bool mudar_de_cota(reserva_de_memoria& r, cota_de_memoria* c);
