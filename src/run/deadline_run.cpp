// The heuristic runs on a thread of its own from the start to the end of the exact search. Its
// first set, which the greedy construction gives at once, caps every block's first question; its
// later sets only matter if the deadline stops the exact search, which then answers with the
// blocks it has settled and the heuristic's best set for the others.
#include "deadline_run.h"

#include <atomic>
#include <chrono>
#include <new>
#include <thread>

#include "heuristic.h"
#include "search.h"

namespace {

// The heuristic's first set, or the deadline, whichever comes first.
void esperar_primeiro_conjunto(andamento& relato) {
    while (!parou(&relato.parar) && melhor_conhecido(relato).empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The exact search; out of memory it has nothing to say, and the heuristic answers.
fim_da_busca busca_exata(const grafo_bits& grafo, andamento& relato, int32_t nucleos, int32_t& menor,
                         int32_t* resultado) {
    int32_t n = grafo.n;
    opcoes_busca opcoes;
    opcoes.relato = &relato;
    opcoes.parar = &relato.parar;
    opcoes.nucleos = nucleos;
    estatisticas contagem;
    try {
        return dominacao_com(n, grafo, opcoes, menor, resultado, contagem);
    } catch (const std::bad_alloc&) {
        menor = n + 1;
        return {false, relato.limite_inferior.load()};
    }
}

}  // namespace

fim_com_prazo buscar_com_prazo(const grafo_bits& grafo, andamento& relato, double segundos,
                               int32_t nucleos, int32_t& menor, int32_t* resultado) {
    int32_t n = grafo.n;
    // A graph in pieces has no set: the exact search says so at once, and the heuristic must not
    // look for one.
    if (!conexo(grafo)) return {true, 0};
    std::vector<std::vector<int32_t>> vizinhos = listas_de_vizinhos(grafo);
    parada parar_heuristica;
    parar_heuristica.acima = &relato.parar;
    pedido_heuristica pedido;
    // Without a deadline the heuristic runs until the exact search ends.
    pedido.segundos = segundos > 0 ? segundos : 1e9;
    pedido.parar = &parar_heuristica;
    pedido.ao_melhorar = [&](const std::vector<int32_t>& membros) { propor(relato, membros); };
    relato.etapa = fase::heuristica;
    std::thread heuristica([&] {
        std::vector<int32_t> membros;
        conjunto_heuristico(vizinhos, pedido, membros);
        propor(relato, membros);
    });
    // Joined on every way out, an exception included, since a running thread must not outlive it.
    struct juntar_ao_sair {
        std::thread& fio;
        parada& sinal;
        ~juntar_ao_sair() {
            parar(sinal, por_desistencia);
            if (fio.joinable()) fio.join();
        }
    } guarda{heuristica, parar_heuristica};
    esperar_primeiro_conjunto(relato);
    fim_da_busca fim = busca_exata(grafo, relato, nucleos, menor, resultado);
    parar(parar_heuristica, por_desistencia);
    heuristica.join();
    if (fim.completa) return {true, fim.limite_inferior};
    std::vector<int32_t> melhor = melhor_conhecido(relato);
    if (menor > n || (!melhor.empty() && static_cast<int32_t>(melhor.size()) < menor)) {
        menor = static_cast<int32_t>(melhor.size());
        for (int32_t v = 0; v < n; v++) resultado[v] = 0;
        for (int32_t v : melhor) resultado[v] = 1;
    }
    return {false, fim.limite_inferior};
}
