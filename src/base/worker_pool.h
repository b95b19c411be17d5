// The threads that share the search's work. A thread that waits for a group of tasks runs queued
// tasks meanwhile, so a task may start tasks of its own and wait for them without idling a core,
// and the number of busy threads never exceeds the number of workers. The helpers start only when
// the search first has work worth sharing: most graphs never need them, and a process whose memory
// is capped must not spend it on their stacks.
//
// No thread may hold a lock of the search across lancar or esperar: a thread that waits runs
// queued tasks meanwhile, and one of them may want the very lock it holds. The search takes its
// locks through guarda_de_trava, which counts them, and assertion builds check the count.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "side_tasks.h"

// Tasks that one thread waits for together; the first failure among them is raised in that thread.
struct grupo_de_tarefas {
    std::atomic<int64_t> pendentes{0};
    std::mutex trava;
    std::exception_ptr falha;
};

struct tarefa_na_fila {
    std::function<void()> corpo;
    grupo_de_tarefas* grupo;
};

struct equipe {
    std::mutex trava;
    std::condition_variable aviso;
    std::deque<tarefa_na_fila> fila;
    std::atomic<int32_t> na_fila{0};  // read without the lock, to decide whether to give work away
    std::atomic<int32_t> ociosos{0};  // threads waiting for a task
    bool encerrar = false;
    int32_t nucleos = 1;             // the workers asked for, the calling thread among them
    uint64_t doar_apos = 0;          // the work a task does before it shares its own (its callers' unit)
    std::atomic<bool> pronta{false}; // the helpers were started (as many as the system allowed)
    fios_ao_lado ao_lado;            // for searches that race the shared one (CBC's)
    std::vector<std::thread> ajudantes;
};

// The locks of the search that this thread holds now.
inline thread_local int32_t travas_seguradas = 0;

// A lock of the search, held for the guard's life.
class guarda_de_trava {
  public:
    explicit guarda_de_trava(std::mutex& trava) : trava_(trava) {
        trava_.lock();
        travas_seguradas++;
    }
    ~guarda_de_trava() {
        travas_seguradas--;
        trava_.unlock();
    }
    guarda_de_trava(const guarda_de_trava&) = delete;
    guarda_de_trava& operator=(const guarda_de_trava&) = delete;

  private:
    std::mutex& trava_;
};

// Whether the work can be shared at all: more than one worker was asked for.
inline bool partilhavel(const equipe& e) { return e.nucleos > 1; }

// Starts the nucleos - 1 helpers, if they have not started: called only while the calling thread
// is the only one. Where the system refuses a thread, the helpers started so far do the work.
void acordar_equipe(equipe& e);

// Stops the helpers once the queue is empty, and joins them.
void encerrar_equipe(equipe& e);

void lancar(equipe& e, grupo_de_tarefas& g, std::function<void()> corpo);

// Returns when every task of 'g' has run; rethrows the first exception one of them threw.
void esperar(equipe& e, grupo_de_tarefas& g);

// Whether some thread is waiting for work that the queue does not already hold for it.
inline bool ha_fome(const equipe& e) {
    return e.pronta.load(std::memory_order_relaxed) &&
           e.ociosos.load(std::memory_order_relaxed) > e.na_fila.load(std::memory_order_relaxed);
}
