// The threads kept beside the search for tasks that start after a delay: a task called off before
// its start never runs and costs no wait, one that starts is waited for, and their number holds.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "side_tasks.h"

using namespace std::chrono_literals;

TEST(TarefasAoLado, CanceladaAntesDoInicioNuncaRoda) {
    fios_ao_lado fios;
    std::atomic<int> rodou{0};
    tarefa_ao_lado t;
    t.corpo = [&] { rodou++; };
    ASSERT_TRUE(propor(fios, t, 10min, 1));
    auto antes = std::chrono::steady_clock::now();
    retirar(fios, t);
    EXPECT_LT(std::chrono::steady_clock::now() - antes, 1min);
    encerrar_fios(fios);
    EXPECT_EQ(rodou.load(), 0);
}

TEST(TarefasAoLado, IniciadaEEsperadaAteOFim) {
    fios_ao_lado fios;
    std::atomic<bool> comecou{false}, pode_acabar{false}, acabou{false};
    tarefa_ao_lado t;
    t.corpo = [&] {
        comecou = true;
        while (!pode_acabar) std::this_thread::yield();
        acabou = true;
    };
    ASSERT_TRUE(propor(fios, t, 0ms, 1));
    while (!comecou) std::this_thread::yield();
    // With its only thread busy, another task finds no room.
    tarefa_ao_lado outra;
    outra.corpo = [] {};
    EXPECT_FALSE(propor(fios, outra, 0ms, 1));
    pode_acabar = true;
    retirar(fios, t);
    EXPECT_TRUE(acabou.load());
    // The thread, free again, takes the next one.
    tarefa_ao_lado terceira;
    std::atomic<bool> rodou{false};
    terceira.corpo = [&] { rodou = true; };
    ASSERT_TRUE(propor(fios, terceira, 0ms, 1));
    while (!rodou) std::this_thread::yield();
    retirar(fios, terceira);
}
