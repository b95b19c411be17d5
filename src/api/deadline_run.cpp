// The heuristic runs on a thread of its own from the start to the end of the exact search. Its
// first set, which the greedy construction gives at once, caps every block's first question; its
// later sets only matter if the exact search cannot end, which then answers with the blocks it
// has settled and the heuristic's best set for the others. Without a thread for the heuristic the
// exact search runs alone. Under a work budget nothing races: the greedy set, then the exact
// search, and only if that stops with blocks unsettled the local search, for the rest.
#include "deadline_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <new>
#include <system_error>
#include <thread>

#include "heuristic.h"
#include "search.h"

namespace {

struct heuristica_em_curso {
    std::thread fio;
    std::atomic<bool> acabou{false};
    std::exception_ptr falha;
};

// Until 'pronto' or the run's stop, or the heuristic has ended.
template <typename Condicao>
void esperar(andamento& relato, heuristica_em_curso& h, Condicao pronto) {
    while (!parou(&relato.parar) && !h.acabou && !pronto())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The exact search, stopped by 'parar' (under the run's token); out of memory it has nothing to
// say, and the heuristic answers.
fim_da_busca busca_exata(const grafo_listas& grafo, andamento& relato, const parada* parar, const opcoes_busca& base,
                         int32_t& menor, int32_t* resultado, estatisticas& contagem, bool& sem_memoria) {
    int32_t n = grafo.n;
    opcoes_busca opcoes = base;
    opcoes.relato = &relato;
    opcoes.parar = parar;
    try {
        fim_da_busca fim = dominacao_com(n, grafo, opcoes, menor, resultado, contagem);
        sem_memoria = (fim.motivos & por_memoria) || (!fim.completa && !parou(parar));
        return fim;
    } catch (const std::bad_alloc&) {
        menor = n + 1;
        sem_memoria = true;
        return {false, relato.limite_inferior.load()};
    }
}

void comecar_heuristica(heuristica_em_curso& h, const grafo_listas& grafo,
                        const pedido_heuristica& pedido, andamento& relato) {
    try {
        h.fio = std::thread([&] {
            try {
                std::vector<int32_t> membros;
                conjunto_heuristico(grafo, pedido, membros);
                propor(relato, membros);
            } catch (const std::bad_alloc&) {
                // Its sets so far were proposed as they came; the run goes on without it.
            } catch (...) {
                h.falha = std::current_exception();
            }
            h.acabou = true;
        });
    } catch (const std::system_error&) {
        h.acabou = true;
    }
}

pedido_heuristica pedido_para(double segundos, const opcoes_busca& base, const parada* parar, andamento& relato) {
    pedido_heuristica pedido;
    // Without a deadline the heuristic runs until the exact search ends.
    pedido.segundos = segundos > 0 ? segundos : 1e9;
    pedido.semente = base.semente;
    pedido.parar = parar;
    pedido.ao_melhorar = [&relato](const std::vector<int32_t>& membros) { propor(relato, membros); };
    return pedido;
}

// The exact search's answer, or the best set known when it could not end.
fim_com_prazo concluir(const fim_da_busca& fim, bool sem_memoria, andamento& relato, int32_t n, int32_t& menor,
                       int32_t* resultado) {
    if (fim.completa) return {true, fim.limite_inferior};
    std::vector<int32_t> melhor = melhor_conhecido(relato);
    if (menor > n || (!melhor.empty() && static_cast<int32_t>(melhor.size()) < menor)) {
        menor = melhor.empty() ? n + 1 : static_cast<int32_t>(melhor.size());
        for (int32_t v = 0; v < n; v++) resultado[v] = 0;
        for (int32_t v : melhor) resultado[v] = 1;
    }
    return {false, fim.limite_inferior, sem_memoria};
}

// The exact search spends the budget but this share of it, kept for the local search.
constexpr uint64_t parte_da_heuristica_num = 1, parte_da_heuristica_den = 2;

// The budget's largest value: far beyond any run, and far from where its count would overflow.
constexpr uint64_t maior_trabalho = UINT64_C(1) << 60;

// The heuristic's greedy set and then 'unidades' of its local search, on this thread.
void heuristica_medida(const grafo_listas& grafo, pedido_heuristica pedido, uint64_t unidades, andamento& relato) {
    pedido.passos_maximos = unidades / custo_do_movimento(grafo.n);
    // A count of 0 would be none at all: a token stopped before the first move leaves the greedy set.
    parada nenhum;
    nenhum.acima = pedido.parar;
    if (pedido.passos_maximos == 0) parar(nenhum, por_desistencia);
    pedido.parar = &nenhum;
    relato.etapa = fase::heuristica;
    std::vector<int32_t> membros;
    conjunto_heuristico(grafo, pedido, membros);
    propor(relato, membros);
}

// Under a work budget: the greedy set, the exact search under its share, and if it stops with
// blocks unsettled (for its budget or its memory, not the deadline's or a signal's stop), the local
// search for the rest before they take their parts from its best set.
fim_com_prazo buscar_com_orcamento(const grafo_listas& grafo, andamento& relato, double segundos, const opcoes_busca& base, int32_t& menor,
                                   int32_t* resultado, estatisticas& contagem) {
    uint64_t total = std::min(base.trabalho, maior_trabalho);
    uint64_t reserva = total / parte_da_heuristica_den * parte_da_heuristica_num;
    pedido_heuristica pedido = pedido_para(segundos, base, &relato.parar, relato);
    heuristica_medida(grafo, pedido, 0, relato);
    parada parar_busca;
    parar_busca.acima = &relato.parar;
    bool feita = false;
    auto local = [&] {
        feita = true;
        heuristica_medida(grafo, pedido, reserva + static_cast<uint64_t>(relato.trabalho_restante.load()),
                          relato);
    };
    relato.parar_por_trabalho = &parar_busca;
    relato.trabalho_restante = static_cast<int64_t>(total - reserva);
    relato.antes_da_resposta_parcial = local;
    relato.orcado = true;
    struct desarmar_ao_sair {
        andamento& relato;
        ~desarmar_ao_sair() {
            relato.orcado = false;
            relato.antes_da_resposta_parcial = nullptr;
            relato.parar_por_trabalho = nullptr;
        }
    } desarme{relato};
    bool sem_memoria = false;
    fim_da_busca fim = busca_exata(grafo, relato, &parar_busca, base, menor, resultado, contagem, sem_memoria);
    // Out of memory before its blocks were settled, the search had nothing to combine.
    if (!fim.completa && !feita && !(motivos_de(&relato.parar) & (por_prazo | por_interrupcao)) &&
        fim.limite_inferior < menor)
        local();
    // The run's token tells why it stopped, once nothing runs under it.
    if (motivos_de(&parar_busca) & por_trabalho) parar(relato.parar, por_trabalho);
    return concluir(fim, sem_memoria, relato, grafo.n, menor, resultado);
}

}  // namespace

fim_com_prazo buscar_com_prazo(const grafo_listas& grafo, andamento& relato, double segundos,
                               const opcoes_busca& base, int32_t& menor, int32_t* resultado,
                               estatisticas& contagem) {
    int32_t n = grafo.n;
    // A graph in pieces has no set: the exact search says so at once, and the heuristic must not
    // look for one.
    if (!conexo(grafo)) return {true, 0};
    if (base.trabalho > 0)
        return buscar_com_orcamento(grafo, relato, segundos, base, menor, resultado, contagem);
    // Under the run's token, so that a deadline or an interrupt stops it too.
    parada parar_h;
    parar_h.acima = &relato.parar;
    pedido_heuristica pedido = pedido_para(segundos, base, &parar_h, relato);
    relato.etapa = fase::heuristica;
    heuristica_em_curso h;
    // Joined on every way out, an exception included, since a running thread must not outlive it.
    struct juntar_ao_sair {
        heuristica_em_curso& h;
        parada& sinal;
        ~juntar_ao_sair() {
            parar(sinal, por_desistencia);
            if (h.fio.joinable()) h.fio.join();
        }
    } guarda{h, parar_h};
    comecar_heuristica(h, grafo, pedido, relato);
    esperar(relato, h, [&] { return !melhor_conhecido(relato).empty(); });
    bool sem_memoria = false;
    fim_da_busca fim = busca_exata(grafo, relato, &relato.parar, base, menor, resultado, contagem, sem_memoria);
    // Short of memory before the deadline, the heuristic still has until then to improve its set.
    if (sem_memoria && segundos > 0) esperar(relato, h, [] { return false; });
    parar(parar_h, por_desistencia);
    if (h.fio.joinable()) h.fio.join();
    if (h.falha) std::rethrow_exception(h.falha);
    return concluir(fim, sem_memoria, relato, n, menor, resultado);
}
