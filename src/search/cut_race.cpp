// The race of CBC's branch and cut against the branch and bound for one question, and the
// branch and cut's answers themselves.
#include "cut_race.h"

#include <algorithm>
#include <chrono>

#include "block_search.h"
#include "hitting_sets.h"
#include "memory_quota.h"
#include "stack_room.h"

bool por_cortes(const bloco& b, const pergunta& q, const opcoes_busca& opcoes, estatisticas& contagem,
                const parada* parar, resposta& r) {
    resultado_dos_cortes c = provar_por_cortes(b, q.pedido, q.teto, parar, contagem, nullptr, opcoes.usar);
    if (!c.exato && c.limite <= q.teto) return false;
    contagem.provadas_por_cortes++;
    r.fim = c.exato ? desfecho::achou : desfecho::nenhuma;
    r.tamanho = c.exato ? c.limite : 0;
    r.parte = std::move(c.parte);
    return true;
}

namespace {

// What one of CBC's searches beside the branch and bound is counted to take from the memory quota:
// the module and one model of a block of hundreds of vertices come to a few megabytes.
constexpr uint64_t memoria_dos_cortes = UINT64_C(32) << 20;

// Whether a question may race CBC's branch and cut against its branch and bound: with threads to
// spare, not under a work budget, whose units CBC's work is not counted in, and not under an
// address-space limit, where CBC, whose solver asserts on its own state when an allocation fails
// inside it, would end the process.
bool com_corrida(const opcoes_busca& opcoes, const equipe* trabalho) {
    return trabalho != nullptr && partilhavel(*trabalho) && opcoes.usar.limites_inteiros &&
           opcoes.ajuste.nos_antes_da_corrida != UINT64_MAX &&
           !(opcoes.relato && opcoes.relato->orcado.load(std::memory_order_relaxed)) &&
           !espaco_de_enderecos_limitado();
}

// The branch and bound raced by CBC's branch and cut on a thread beside it: both answers are
// exact, so whichever settles the question first gives it, and the other is called off. CBC waits
// espera_da_corrida first, since most questions end sooner; at most half of the workers' number
// of such threads.
resposta correr_com_cortes(const bloco& b, const pergunta& q, const opcoes_busca& opcoes, estatisticas& contagem,
                           equipe& trabalho, const parada* parar) {
    parada fim_da_busca, fim_dos_cortes;
    fim_da_busca.acima = fim_dos_cortes.acima = parar;
    estatisticas dos_cortes;
    resposta pelos_cortes;
    bool resolveram = false;
    tarefa_ao_lado cortes;
    cortes.corpo = [&] {
        // CBC and its share of the quota are taken only once the question outlasts the wait:
        // most never do.
        if (!reservar(opcoes.memoria, memoria_dos_cortes)) return;
        try {
            resolveram =
                cortes_disponiveis() && por_cortes(b, q, opcoes, dos_cortes, &fim_dos_cortes, pelos_cortes);
            if (resolveram) ::parar(fim_da_busca, por_desistencia);
        } catch (...) {
            // Without CBC's answer the branch and bound still gives one.
        }
        devolver(opcoes.memoria, memoria_dos_cortes);
    };
    if (!propor(trabalho.ao_lado, cortes, std::chrono::milliseconds(opcoes.ajuste.espera_da_corrida),
                std::max(1, trabalho.nucleos / 2)))
        return resolver_por_busca(b, q, opcoes, UINT64_MAX, contagem, &trabalho, parar);
    // Called off on every way out, before what its body refers to goes.
    struct ao_sair {
        fios_ao_lado& f;
        tarefa_ao_lado& t;
        parada& fim;
        ~ao_sair() {
            ::parar(fim, por_desistencia);
            retirar(f, t);
        }
    };
    resposta r;
    {
        ao_sair saida{trabalho.ao_lado, cortes, fim_dos_cortes};
        r = resolver_por_busca(b, q, opcoes, UINT64_MAX, contagem, &trabalho, &fim_da_busca);
    }
    somar(contagem, dos_cortes);
    return resolveram ? std::move(pelos_cortes) : r;
}

}  // namespace

resposta sem_limite(const bloco& b, const pergunta& q, const opcoes_busca& opcoes, estatisticas& contagem,
                    equipe* trabalho, const parada* parar) {
    if (!com_corrida(opcoes, trabalho)) return resolver_por_busca(b, q, opcoes, UINT64_MAX, contagem, trabalho, parar);
    if (opcoes.ajuste.nos_antes_da_corrida > 0) {
        resposta r = resolver_por_busca(b, q, opcoes, opcoes.ajuste.nos_antes_da_corrida, contagem, nullptr, parar);
        if (r.fim != desfecho::desistiu) return r;
    }
    return correr_com_cortes(b, q, opcoes, contagem, *trabalho, parar);
}

