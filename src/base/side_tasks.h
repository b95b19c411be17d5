// Tasks that start after a delay on a few threads kept for them, unless called off first: a task
// that is called off before its start costs a lock, not a thread, which matters where most of
// them are (a question answered within milliseconds by the search it was set beside).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct tarefa_ao_lado {
    std::function<void()> corpo;
    std::chrono::steady_clock::time_point inicio = {};
    bool tomada = false;  // under the threads' lock: a thread took it, at its start
    bool feita = false;   // under the lock: its body has returned
};

struct fios_ao_lado {
    std::mutex trava;
    std::condition_variable aviso;
    std::deque<tarefa_ao_lado*> fila;
    std::vector<std::thread> fios;
    int32_t ocupados = 0;  // threads that hold a task, waiting for its start or running it
    bool encerrar = false;
    ~fios_ao_lado();
};

// Queues 't' to run 'espera' from now; a thread is added while there are fewer than 'maximo' and
// none is free. False, with nothing queued, when it could neither be queued nor given a thread.
bool propor(fios_ao_lado& f, tarefa_ao_lado& t, std::chrono::milliseconds espera, int32_t maximo);

// Calls 't' off: takes it from the queue before it starts, or, once started, waits until its body
// returns (the caller must have told the body to end first).
void retirar(fios_ao_lado& f, tarefa_ao_lado& t);

// Joins the threads, once no task is queued or running.
void encerrar_fios(fios_ao_lado& f);
