// The race of CBC's branch and cut against the branch and bound for one question, and the
// branch and cut's answers themselves.
#include "cut_race.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>

#include "block_search.h"
#include "hitting_sets.h"

bool por_cortes(const bloco& b, const pergunta& q, estatisticas& contagem, const parada* parar, resposta& r) {
    resultado_dos_cortes c = provar_por_cortes(b, q.pedido, q.teto, parar, contagem);
    if (!c.exato && c.limite <= q.teto) return false;
    contagem.provadas_por_cortes++;
    r.fim = c.exato ? desfecho::achou : desfecho::nenhuma;
    r.tamanho = c.exato ? c.limite : 0;
    r.parte = std::move(c.parte);
    return true;
}

namespace {

// Whether a question may race CBC's branch and cut against its branch and bound: with threads to
// spare, and not under a work budget, whose units CBC's work is not counted in.
bool com_corrida(const opcoes_busca& opcoes, const equipe* trabalho) {
    return trabalho != nullptr && partilhavel(*trabalho) && opcoes.usar.limites_inteiros &&
           opcoes.ajuste.nos_antes_da_corrida != UINT64_MAX &&
           !(opcoes.relato && opcoes.relato->orcado.load(std::memory_order_relaxed)) && cortes_disponiveis();
}

// Takes one of the threads that CBC may have, at most half of the workers' number.
bool vaga_para_cortes(equipe& trabalho) {
    int32_t vagas = std::max(1, trabalho.nucleos / 2);
    int32_t agora = trabalho.cortes_ao_lado.load(std::memory_order_relaxed);
    while (agora < vagas)
        if (trabalho.cortes_ao_lado.compare_exchange_weak(agora, agora + 1)) return true;
    return false;
}

// CBC's side of a race, called off and joined on every way out, which gives its thread back.
struct cortes_ao_lado {
    equipe& trabalho;
    parada fim = {};
    estatisticas contagem = {};
    resposta r = {};
    std::atomic<bool> resolveram{false};
    std::thread fio = {};
    ~cortes_ao_lado() {
        ::parar(fim, por_desistencia);
        if (fio.joinable()) fio.join();
        trabalho.cortes_ao_lado.fetch_sub(1);
    }
};

// The branch and bound raced by CBC's branch and cut on a thread of its own: both answers are
// exact, so whichever settles the question first gives it, and the other is called off.
resposta correr_com_cortes(const bloco& b, const pergunta& q, const opcoes_busca& opcoes, estatisticas& contagem,
                           equipe& trabalho, const parada* parar) {
    parada fim_da_busca;
    fim_da_busca.acima = parar;
    cortes_ao_lado cortes{trabalho};
    cortes.fim.acima = parar;
    try {
        cortes.fio = std::thread([&] {
            try {
                for (int32_t ms = 0; ms < opcoes.ajuste.espera_da_corrida && !parou(&cortes.fim); ms += 5)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                if (!parou(&cortes.fim) && por_cortes(b, q, cortes.contagem, &cortes.fim, cortes.r)) {
                    cortes.resolveram.store(true);
                    ::parar(fim_da_busca, por_desistencia);
                }
            } catch (...) {
                // Without CBC's answer the branch and bound still gives one.
            }
        });
    } catch (const std::system_error&) {
    }
    resposta r = resolver_por_busca(b, q, opcoes, UINT64_MAX, contagem, &trabalho, &fim_da_busca);
    ::parar(cortes.fim, por_desistencia);
    if (cortes.fio.joinable()) cortes.fio.join();
    somar(contagem, cortes.contagem);
    return cortes.resolveram.load() ? std::move(cortes.r) : r;
}

}  // namespace

resposta sem_limite(const bloco& b, const pergunta& q, const opcoes_busca& opcoes, estatisticas& contagem,
                    equipe* trabalho, const parada* parar) {
    if (com_corrida(opcoes, trabalho)) {
        resposta r = resolver_por_busca(b, q, opcoes, opcoes.ajuste.nos_antes_da_corrida, contagem, nullptr, parar);
        if (r.fim != desfecho::desistiu) return r;
        if (vaga_para_cortes(*trabalho)) return correr_com_cortes(b, q, opcoes, contagem, *trabalho, parar);
    }
    return resolver_por_busca(b, q, opcoes, UINT64_MAX, contagem, trabalho, parar);
}

