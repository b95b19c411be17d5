// The threads of the tasks set beside the search: each takes the oldest task, waits for its start
// unless it is called off meanwhile, and runs it.
#include "side_tasks.h"

#include <algorithm>
#include <system_error>

namespace {

// A task stays queued until its start, so that calling it off before then never waits for this
// thread, which may not even be scheduled.
void servir(fios_ao_lado& f) {
    std::unique_lock<std::mutex> guarda(f.trava);
    for (;;) {
        f.aviso.wait(guarda, [&] { return !f.fila.empty() || f.encerrar; });
        if (f.encerrar) return;
        std::chrono::steady_clock::time_point inicio = f.fila.front()->inicio;
        if (std::chrono::steady_clock::now() < inicio) {
            f.aviso.wait_until(guarda, inicio);
            continue;
        }
        tarefa_ao_lado* t = f.fila.front();
        f.fila.pop_front();
        t->tomada = true;
        f.ocupados++;
        guarda.unlock();
        t->corpo();
        guarda.lock();
        t->feita = true;
        f.ocupados--;
        f.aviso.notify_all();
    }
}

}  // namespace

bool propor(fios_ao_lado& f, tarefa_ao_lado& t, std::chrono::milliseconds espera, int32_t maximo) {
    std::lock_guard<std::mutex> guarda(f.trava);
    t.inicio = std::chrono::steady_clock::now() + espera;
    int32_t livres = static_cast<int32_t>(f.fios.size()) - f.ocupados - static_cast<int32_t>(f.fila.size());
    if (livres <= 0) {
        if (static_cast<int32_t>(f.fios.size()) >= maximo) return false;
        try {
            f.fios.emplace_back([&f] { servir(f); });
        } catch (const std::system_error&) {
            if (f.fios.empty()) return false;
        }
    }
    f.fila.push_back(&t);
    f.aviso.notify_all();
    return true;
}

void retirar(fios_ao_lado& f, tarefa_ao_lado& t) {
    std::unique_lock<std::mutex> guarda(f.trava);
    if (!t.tomada) {
        f.fila.erase(std::find(f.fila.begin(), f.fila.end(), &t));
        return;
    }
    f.aviso.wait(guarda, [&] { return t.feita; });
}

fios_ao_lado::~fios_ao_lado() { encerrar_fios(*this); }

void encerrar_fios(fios_ao_lado& f) {
    {
        std::lock_guard<std::mutex> guarda(f.trava);
        f.encerrar = true;
    }
    f.aviso.notify_all();
    for (std::thread& t : f.fios) t.join();
    f.fios.clear();
}
