// The heuristic runs on a thread of its own from the start to the end of the exact search. Its
// first set, which the greedy construction gives at once, caps every block's first question; its
// later sets only matter if the exact search cannot end, which then answers with the blocks it
// has settled and the heuristic's best set for the others. Without a thread for the heuristic the
// exact search runs alone.
#include "deadline_run.h"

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

// The exact search; out of memory it has nothing to say, and the heuristic answers.
fim_da_busca busca_exata(const grafo_bits& grafo, andamento& relato, const opcoes_busca& base, int32_t& menor,
                         int32_t* resultado, estatisticas& contagem, bool& sem_memoria) {
    int32_t n = grafo.n;
    opcoes_busca opcoes = base;
    opcoes.relato = &relato;
    opcoes.parar = &relato.parar;
    try {
        fim_da_busca fim = dominacao_com(n, grafo, opcoes, menor, resultado, contagem);
        sem_memoria = (fim.motivos & por_memoria) || (!fim.completa && !parou(&relato.parar));
        return fim;
    } catch (const std::bad_alloc&) {
        menor = n + 1;
        sem_memoria = true;
        return {false, relato.limite_inferior.load()};
    }
}

void comecar_heuristica(heuristica_em_curso& h, const std::vector<std::vector<int32_t>>& vizinhos,
                        const pedido_heuristica& pedido, andamento& relato) {
    try {
        h.fio = std::thread([&] {
            try {
                std::vector<int32_t> membros;
                conjunto_heuristico(vizinhos, pedido, membros);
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

}  // namespace

fim_com_prazo buscar_com_prazo(const grafo_bits& grafo, andamento& relato, double segundos,
                               const opcoes_busca& base, int32_t& menor, int32_t* resultado,
                               estatisticas& contagem) {
    int32_t n = grafo.n;
    // A graph in pieces has no set: the exact search says so at once, and the heuristic must not
    // look for one.
    if (!conexo(grafo)) return {true, 0};
    std::vector<std::vector<int32_t>> vizinhos = listas_de_vizinhos(grafo);
    // Under the run's token, so that a deadline or an interrupt stops it too.
    parada parar_h;
    parar_h.acima = &relato.parar;
    pedido_heuristica pedido;
    // Without a deadline the heuristic runs until the exact search ends.
    pedido.segundos = segundos > 0 ? segundos : 1e9;
    pedido.parar = &parar_h;
    pedido.ao_melhorar = [&](const std::vector<int32_t>& membros) { propor(relato, membros); };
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
    comecar_heuristica(h, vizinhos, pedido, relato);
    esperar(relato, h, [&] { return !melhor_conhecido(relato).empty(); });
    bool sem_memoria = false;
    fim_da_busca fim = busca_exata(grafo, relato, base, menor, resultado, contagem, sem_memoria);
    // Short of memory before the deadline, the heuristic still has until then to improve its set.
    if (sem_memoria && segundos > 0) esperar(relato, h, [] { return false; });
    parar(parar_h, por_desistencia);
    if (h.fio.joinable()) h.fio.join();
    if (h.falha) std::rethrow_exception(h.falha);
    if (fim.completa) return {true, fim.limite_inferior};
    std::vector<int32_t> melhor = melhor_conhecido(relato);
    if (menor > n || (!melhor.empty() && static_cast<int32_t>(melhor.size()) < menor)) {
        menor = melhor.empty() ? n + 1 : static_cast<int32_t>(melhor.size());
        for (int32_t v = 0; v < n; v++) resultado[v] = 0;
        for (int32_t v : melhor) resultado[v] = 1;
    }
    return {false, fim.limite_inferior, sem_memoria};
}
