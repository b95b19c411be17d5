// The watch of a run with a deadline or a progress line: one thread that wakes at least once a
// second, gives the order to stop at the deadline, and writes how the run is going.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "run_control.h"

using relogio = std::chrono::steady_clock;

struct vigia {
    andamento& relato;
    relogio::time_point inicio;
    double prazo;                  // seconds from 'inicio' to the deadline; 0: none
    bool mostrar;                  // write the progress line on standard error
    bool terminal;                 // standard error is a terminal: the line is rewritten in place
    std::mutex trava = {};
    std::condition_variable acordar = {};
    bool acabou = false;
    bool escreveu = false;  // a line is on the terminal, to be erased at the end
    bool sem_fio = false;   // the thread could not be made, or failed: the deadline is a timer's
    std::thread fio = {};
};

// Starts the watch; when its thread cannot be made, the deadline falls to a timer signal and no
// progress line is shown.
void comecar_vigia(vigia& v);

// Stops the watch; on a terminal the progress line is erased, so that the report starts clean.
// Stopping it again does nothing.
void encerrar_vigia(vigia& v);

// Seconds since the run started.
double decorrido(const vigia& v);
