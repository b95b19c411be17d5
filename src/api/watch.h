// The watch of a run with a deadline, a stop request or a progress report: one thread that gives
// the order to stop at the deadline or at the caller's request, and tells how the run is going.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "run_control.h"

using relogio = std::chrono::steady_clock;

struct vigia {
    andamento& relato;
    relogio::time_point inicio;
    double prazo;  // seconds from 'inicio' to the order to stop; 0: none
    // The caller's stop request, looked at every 50 ms; null: none.
    const std::atomic<bool>* pedido = nullptr;
    // Called from the watch's thread once a second after the first (the progress line).
    std::function<void()> a_cada_segundo = {};
    // Called from the watch's thread with each new moment of the run's history.
    std::function<void(const marco&)> ao_marcar = {};
    // The order to stop for 'motivo' (por_prazo, por_interrupcao); by default the run's token.
    std::function<void(motivo_de_parada)> ao_parar = {};
    // Without the thread (none could be made, or it ran out of memory), the deadline that is
    // 'segundos' away is handed to this; by default it is given at once.
    std::function<void(double segundos)> sem_fio = {};
    std::mutex trava = {};
    std::condition_variable acordar = {};
    bool acabou = false;
    size_t entregues = 0;  // moments already given to ao_marcar
    std::thread fio = {};
};

// Starts the watch.
void comecar_vigia(vigia& v);

// Stops the watch; the moments not yet given to ao_marcar are given then, from the caller's
// thread. Stopping it again does nothing.
void encerrar_vigia(vigia& v);

// Seconds since the run started.
double decorrido(const vigia& v);
