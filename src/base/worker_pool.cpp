// The threads that share the search's work: one queue under one lock. The tasks are subtrees of a
// branch and bound, given away only when a thread is idle, so the queue is short and seldom
// touched, and a single lock costs nothing measurable.
#include "worker_pool.h"

#include <cassert>
#include <system_error>

namespace {

void executar(equipe& e, tarefa_na_fila t) {
    try {
        t.corpo();
    } catch (...) {
        std::lock_guard<std::mutex> guarda(t.grupo->trava);
        if (!t.grupo->falha) t.grupo->falha = std::current_exception();
    }
    // Under the lock, so that a thread about to wait for this group cannot miss the news.
    if (t.grupo->pendentes.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        std::lock_guard<std::mutex> guarda(e.trava);
        e.aviso.notify_all();
    }
}

// Takes the oldest task: the first given away come from the shallowest levels, the largest ones.
tarefa_na_fila retirar(equipe& e) {
    tarefa_na_fila t = std::move(e.fila.front());
    e.fila.pop_front();
    e.na_fila.fetch_sub(1, std::memory_order_relaxed);
    return t;
}

void ajudar_sempre(equipe& e) {
    std::unique_lock<std::mutex> guarda(e.trava);
    for (;;) {
        e.ociosos.fetch_add(1, std::memory_order_relaxed);
        e.aviso.wait(guarda, [&] { return !e.fila.empty() || e.encerrar; });
        e.ociosos.fetch_sub(1, std::memory_order_relaxed);
        if (e.fila.empty()) return;
        tarefa_na_fila t = retirar(e);
        guarda.unlock();
        executar(e, std::move(t));
        guarda.lock();
    }
}

}  // namespace

void acordar_equipe(equipe& e) {
    if (e.pronta.load(std::memory_order_relaxed)) return;
    try {
        for (int32_t i = 1; i < e.nucleos; i++) e.ajudantes.emplace_back([&e] { ajudar_sempre(e); });
    } catch (const std::system_error&) {
    }
    e.pronta.store(true, std::memory_order_relaxed);
}

void encerrar_equipe(equipe& e) {
    {
        std::lock_guard<std::mutex> guarda(e.trava);
        e.encerrar = true;
    }
    e.aviso.notify_all();
    for (std::thread& t : e.ajudantes) t.join();
    e.ajudantes.clear();
    encerrar_fios(e.ao_lado);
}

void lancar(equipe& e, grupo_de_tarefas& g, std::function<void()> corpo) {
    assert(travas_seguradas == 0 && "a lock of the search held while giving work away");
    g.pendentes.fetch_add(1, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> guarda(e.trava);
        e.fila.push_back({std::move(corpo), &g});
        e.na_fila.fetch_add(1, std::memory_order_relaxed);
    }
    e.aviso.notify_one();
}

void esperar(equipe& e, grupo_de_tarefas& g) {
    assert(travas_seguradas == 0 && "a lock of the search held while waiting for the workers");
    std::unique_lock<std::mutex> guarda(e.trava);
    while (g.pendentes.load(std::memory_order_acquire) > 0) {
        if (!e.fila.empty()) {
            tarefa_na_fila t = retirar(e);
            guarda.unlock();
            executar(e, std::move(t));
            guarda.lock();
            continue;
        }
        e.ociosos.fetch_add(1, std::memory_order_relaxed);
        e.aviso.wait(guarda, [&] {
            return !e.fila.empty() || g.pendentes.load(std::memory_order_acquire) == 0;
        });
        e.ociosos.fetch_sub(1, std::memory_order_relaxed);
    }
    guarda.unlock();
    std::lock_guard<std::mutex> falhas(g.trava);
    if (g.falha) std::rethrow_exception(g.falha);
}
