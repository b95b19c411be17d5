// The run's search: with the watch, under the deadline's mode; without it, stoppable only by the
// run's token. A stopped search with no set of its own gets the greedy one.
#include "library_run.h"

#include <algorithm>
#include <chrono>
#include <new>

#include "deadline_run.h"
#include "heuristic.h"
#include "resources.h"
#include "search.h"

namespace {

// The deadline's order to stop comes this much before it.
constexpr double margem_do_prazo = 0.25;

// The quota left to the search by default: the graph's copies, thread stacks, the heuristic and
// the allocator's slack are not counted by it, and other processes may take memory meanwhile, so
// the search gets a share of what is free rather than all of it.
constexpr uint64_t parte_da_memoria_num = 3, parte_da_memoria_den = 4;

// A greedy set, when a stopped search has none of its own: a moment's work, no local search.
constexpr double segundos_do_conjunto_rapido = 0.05;

// The cores the process may use by default; the answer is the same with any number of them.
int32_t nucleos(const pedido_de_busca& pedido) {
    if (pedido.nucleos > 0) return pedido.nucleos;
    return std::clamp(nucleos_disponiveis(), 1, maximo_de_nucleos);
}

void dar_cota(const pedido_de_busca& pedido, cota_de_memoria& cota) {
    uint64_t bytes = pedido.memoria ? pedido.memoria << 20
                                    : memoria_disponivel() / parte_da_memoria_den * parte_da_memoria_num;
    if (bytes > 0) cota.livre = static_cast<int64_t>(std::min<uint64_t>(bytes, INT64_MAX));
}

// The heuristic's first set, for a search that ended with none. Stopped early, it has a moment;
// short of memory, with the run going on, the greedy and its prune run whole under the run's
// stop, since no other set will come. Memory short for the heuristic too leaves none.
void conjunto_rapido(const grafo_listas& grafo, uint64_t semente, const parada& parar_da_execucao,
                     int32_t& menor, int32_t* resultado) {
    pedido_heuristica pedido;
    pedido.semente = semente;
    bool parada_ja = parou(&parar_da_execucao);
    pedido.segundos = parada_ja ? segundos_do_conjunto_rapido : 1e9;
    pedido.parar = parada_ja ? nullptr : &parar_da_execucao;
    pedido.passos_maximos = 1;
    std::vector<int32_t> membros;
    try {
        if (!conexo(grafo)) return;
        conjunto_heuristico(grafo, pedido, membros);
    } catch (const std::bad_alloc&) {
        return;
    }
    if (membros.empty()) return;
    menor = static_cast<int32_t>(membros.size());
    std::fill(resultado, resultado + grafo.n, 0);
    for (int32_t v : membros) resultado[v] = 1;
}

// The search without the deadline's mode, which counts nodes differently.
void buscar_sem_vigia(const grafo_listas& grafo, andamento& relato, opcoes_busca opcoes, int32_t& menor,
                      int32_t* resultado, busca_feita& feita) {
    opcoes.parar = &relato.parar;
    try {
        fim_da_busca fim = dominacao_com(grafo.n, grafo, opcoes, menor, resultado, feita.contagem);
        feita.exata = fim.completa;
        feita.limite_inferior = fim.limite_inferior;
    } catch (const std::bad_alloc&) {
        menor = grafo.n + 1;
        feita.exata = false;
    }
    feita.motivos = motivos_de(&relato.parar);
    feita.sem_memoria = !feita.exata && !(feita.motivos & (por_prazo | por_interrupcao | por_trabalho));
}

// The outcome as the history's last moment, unless the last one already says it.
void marcar_o_fim(andamento& relato, const busca_feita& feita) {
    int32_t tamanho = static_cast<int32_t>(feita.membros.size());
    int32_t limite = feita.exata ? tamanho : feita.limite_inferior;
    std::lock_guard<std::mutex> guarda(relato.trava);
    if (!relato.historico.empty() && relato.historico.back().tamanho == tamanho &&
        relato.historico.back().limite_inferior >= limite)
        return;
    double segundos = std::chrono::duration<double>(relogio::now() - relato.inicio).count();
    relato.historico.push_back({segundos, tamanho, limite});
}

}  // namespace

dominante::situacao situacao_da_busca(const busca_feita& feita) {
    using dominante::situacao;
    if (feita.exata) return situacao::otimo;
    if (feita.sem_memoria || (feita.motivos & por_memoria)) return situacao::memoria;
    if (feita.motivos & por_interrupcao) return situacao::interrompido;
    if (feita.motivos & por_trabalho) return situacao::trabalho;
    return situacao::tempo;
}

double prazo_do_vigia(double tempo) { return tempo > 0 ? std::max(tempo - margem_do_prazo, tempo / 2) : 0; }

busca_feita buscar_conjunto(const grafo_listas& grafo, const pedido_de_busca& pedido, andamento& relato, vigia* olho) {
    int32_t n = grafo.n;
    std::vector<int32_t> resultado(n, 0);
    int32_t menor = n + 1;
    devolver_blocos_grandes();
    cota_de_memoria cota;
    dar_cota(pedido, cota);
    busca_feita feita;
    opcoes_busca opcoes = pedido.busca;
    opcoes.nucleos = feita.nucleos = nucleos(pedido);
    opcoes.memoria = &cota;
    auto inicio = relogio::now();
    // A work budget needs the watched search's shared counts, with or without a watch.
    if (((pedido.vigiada && olho) || opcoes.trabalho > 0) && n > 0) {
        double resta = pedido.com_prazo && olho ? std::max(olho->prazo - decorrido(*olho), 1e-3) : 0;
        fim_com_prazo fim = buscar_com_prazo(grafo, relato, resta, opcoes, menor, resultado.data(), feita.contagem);
        feita.exata = fim.exata;
        feita.limite_inferior = fim.limite_inferior;
        feita.sem_memoria = fim.sem_memoria;
        feita.motivos = motivos_de(&relato.parar);
    } else {
        buscar_sem_vigia(grafo, relato, opcoes, menor, resultado.data(), feita);
    }
    feita.segundos_de_busca = std::chrono::duration<double>(relogio::now() - inicio).count();
    if (olho) encerrar_vigia(*olho);
    feita.sem_conjunto = n > 0 && menor == n + 1;
    // Stopped, or short of memory, with no set yet: the greedy one, if the graph has any.
    if (feita.sem_conjunto && !feita.exata) {
        conjunto_rapido(grafo, opcoes.semente, relato.parar, menor, resultado.data());
        feita.sem_conjunto = menor == n + 1;
    }
    for (int32_t v = 0; v < n; v++)
        if (resultado[v] == 1) feita.membros.push_back(v);
    if (!feita.sem_conjunto) marcar_o_fim(relato, feita);
    return feita;
}
