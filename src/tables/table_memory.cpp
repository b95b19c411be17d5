// A reservation of the run's memory quota that follows the tables it pays for.
#include "table_memory.h"

namespace {

// A copy's arrays exist once it is made, whatever the quota has left: it takes their bytes even
// past the quota, and the next reservation is refused until enough comes back.
void tomar_sem_recusa(cota_de_memoria* c, uint64_t bytes) {
    if (c) c->livre.fetch_sub(static_cast<int64_t>(bytes), std::memory_order_relaxed);
}

}  // namespace

reserva_de_memoria::reserva_de_memoria(const reserva_de_memoria& outra) : cota(outra.cota), tomados(outra.tomados) {
    tomar_sem_recusa(cota, tomados);
}

reserva_de_memoria::reserva_de_memoria(reserva_de_memoria&& outra) noexcept
    : cota(outra.cota), tomados(outra.tomados) {
    outra.tomados = 0;
}

reserva_de_memoria& reserva_de_memoria::operator=(const reserva_de_memoria& outra) {
    if (this == &outra) return *this;
    devolver(cota, tomados);
    cota = outra.cota;
    tomados = outra.tomados;
    tomar_sem_recusa(cota, tomados);
    return *this;
}

reserva_de_memoria& reserva_de_memoria::operator=(reserva_de_memoria&& outra) noexcept {
    if (this == &outra) return *this;
    devolver(cota, tomados);
    cota = outra.cota;
    tomados = outra.tomados;
    outra.tomados = 0;
    return *this;
}

reserva_de_memoria::~reserva_de_memoria() { devolver(cota, tomados); }

bool cobrir(reserva_de_memoria& r, uint64_t precisa) {
    uint64_t alvo = (precisa + bytes_por_pedaco - 1) / bytes_por_pedaco * bytes_por_pedaco;
    if (precisa > r.tomados) {
        if (!reservar(r.cota, alvo - r.tomados)) return false;
        r.tomados = alvo;
    } else if (r.tomados > alvo + bytes_por_pedaco) {
        devolver(r.cota, r.tomados - alvo - bytes_por_pedaco);
        r.tomados = alvo + bytes_por_pedaco;
    }
    return true;
}

bool mudar_de_cota(reserva_de_memoria& r, cota_de_memoria* c) {
    if (r.cota == c) return true;
    devolver(r.cota, r.tomados);
    r.cota = c;
    if (reservar(c, r.tomados)) return true;
    r.tomados = 0;
    return false;
}
