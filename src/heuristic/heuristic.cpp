// The heuristic's driver: the cases that need no search, the greedy set, then the local search
// on one vertex fewer than the best set so far, for as long as the budget lasts, started again
// now and then from the best set.
#include "heuristic.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <new>

#include "heuristic_greedy.h"
#include "heuristic_local.h"
#include "heuristic_moves.h"
#include "heuristic_pairs.h"
#include "heuristic_state.h"
#include "heuristic_windows.h"
#include "run_control.h"

namespace {

using relogio = std::chrono::steady_clock;

// A vertex adjacent to all others, -1 when there is none.
int32_t universal(const grafo_fechado& g) {
    for (int32_t v = 0; v < g.n; v++)
        if (g.inicio[v + 1] - g.inicio[v] == g.n) return v;
    return -1;
}

// Every cut vertex of a graph of three or more vertices is in every connected dominating set:
// the search never takes one out.
void cortes_do_grafo(const grafo_fechado& g, std::vector<char>& fixo) {
    fixo.assign(g.n, 0);
    std::vector<int32_t> graus(g.n);
    for (int32_t v = 0; v < g.n; v++) graus[v] = g.inicio[v + 1] - g.inicio[v];
    trabalho_profundidade t;
    marcar_cortes(g.n, {g.inicio.data(), g.lista.data(), graus.data()}, 0, fixo, t);
}

struct controle {
    const pedido_heuristica& pedido;
    relogio::time_point fim;
    uint64_t feitos = 0;
    bool acabou = false;
    relogio::time_point ultima_olhada{};
    relogio::duration mais_longo{0};  // the longest stretch between two looks so far
};

// Looks at the clock before every move: the clock costs some tens of nanoseconds, a move at least
// a microsecond and on a large graph milliseconds, so that looking only every so many moves would
// let the search overrun its budget by as many moves. A move of a graph of millions of vertices
// may take a second, so none starts that the longest one so far would carry past the budget. The
// first look comes before any move, so that a budget of nothing leaves the greedy set.
bool esgotado(controle& c) {
    if (c.acabou) return true;
    c.feitos++;
    relogio::time_point agora = relogio::now();
    if (c.feitos > 1) c.mais_longo = std::max(c.mais_longo, agora - c.ultima_olhada);
    c.ultima_olhada = agora;
    if (c.pedido.passos_maximos > 0 && c.feitos > c.pedido.passos_maximos) c.acabou = true;
    if (parou(c.pedido.parar) || agora + c.mais_longo >= c.fim) c.acabou = true;
    return c.acabou;
}

// The clock alone, without counting a move: the greedy and the prune look at it as they go.
bool vencido(controle& c) {
    if (parou(c.pedido.parar) || relogio::now() >= c.fim) c.acabou = true;
    return c.acabou;
}

// 'guardado' says from then on that 'membros' holds a valid set, the one to give back if memory
// runs out later.
void guardar(const estado_busca& e, const pedido_heuristica& pedido, std::vector<int32_t>& membros,
             bool& guardado) {
    assert(conjunto_conexo(e, true));
    conjunto_ordenado(e, membros);
    guardado = true;
    if (pedido.ao_melhorar) pedido.ao_melhorar(membros);
}

// A window's vertices and moves: measured at a million vertices, where a move of the window's
// search costs some microseconds and one of the whole graph's a second.
constexpr int32_t vertices_da_janela = 400;
constexpr uint64_t movimentos_da_janela = 400;
// Sets found by windows are told at most this often: telling one is a pass over D.
constexpr std::chrono::seconds entre_avisos{1};

// Windows on the run's threads until the deadline or the run's stop, D always the best set so far.
void janelas_sem_orcamento(estado_busca& e, const pedido_heuristica& pedido, const controle& c, pedido_janela p,
                           std::vector<int32_t>& membros, bool& guardado) {
    relogio::time_point fim = c.fim;
    const parada* sinal = pedido.parar;
    p.parar = [fim, sinal] { return parou(sinal) || relogio::now() >= fim; };
    p.trabalho_maximo = INT64_MAX;
    janelas_em_paralelo(e, pedido.fios, p, sortear(e.sorte, UINT64_MAX), [&](std::vector<int32_t>& m) {
        membros.swap(m);
        guardado = true;
        if (pedido.ao_melhorar) pedido.ao_melhorar(membros);
    });
}

// Windows until the budget ends, D always the best set so far. Under a work budget one thread
// runs them, so that the same work gives the same set.
void por_janelas(estado_busca& e, const pedido_heuristica& pedido, controle& c, std::vector<int32_t>& membros,
                 bool& guardado) {
    pedido_janela p;
    p.tamanho = vertices_da_janela;
    p.movimentos = movimentos_da_janela;
    if (pedido.fios > 1 && pedido.passos_maximos == 0) {
        janelas_sem_orcamento(e, pedido, c, p, membros, guardado);
        if (e.membros.itens.size() < membros.size()) guardar(e, pedido, membros, guardado);
        return;
    }
    int32_t n = e.g->n;
    rascunho_janelas r;
    iniciar_janelas(r, n);
    int64_t resta = INT64_MAX;
    if (pedido.passos_maximos > 0)
        resta = pedido.passos_maximos > c.feitos
                    ? static_cast<int64_t>(pedido.passos_maximos - c.feitos) * custo_do_movimento(n)
                    : 0;
    relogio::time_point aviso = relogio::now();
    p.parar = [&] { return vencido(c); };
    while (resta > 0 && !vencido(c) && !sem_saida(e)) {
        p.centro = e.membros.itens[sortear(e.sorte, e.membros.itens.size())];
        p.semente = sortear(e.sorte, UINT64_MAX);
        p.trabalho_maximo = resta;
        fim_da_janela fim = melhorar_janela(e, r, p);
        resta -= fim.trabalho;
        if (fim.ganho > 0 && relogio::now() - aviso >= entre_avisos) {
            guardar(e, pedido, membros, guardado);
            aviso = relogio::now();
        }
    }
    if (e.membros.itens.size() < membros.size()) guardar(e, pedido, membros, guardado);
}

// The search proper; 'guardado' as in guardar.
void buscar(const grafo_fechado& g, const pedido_heuristica& pedido,
            std::vector<int32_t>& membros, bool& guardado) {
    // A year stands for any longer budget, which the clock's type could not hold.
    double segundos = pedido.segundos > 0 ? std::min(pedido.segundos, 3.2e7) : 0;
    controle c{pedido, relogio::now() + std::chrono::duration_cast<relogio::duration>(
                                            std::chrono::duration<double>(segundos))};
    int32_t centro = universal(g);
    if (centro >= 0) {
        membros.assign(1, centro);
        guardado = true;
        if (pedido.ao_melhorar) pedido.ao_melhorar(membros);
        return;
    }
    // On a large graph the cut vertices' search is a pass over every edge that hears no clock, a
    // second at a million vertices before the first set: none is fixed there, and the tests near
    // each member keep them in as they keep any other.
    std::vector<char> fixo;
    if (g.n >= vertices_de_grafo_grande) fixo.assign(g.n, 0);
    else cortes_do_grafo(g, fixo);
    estado_busca e;
    iniciar_estado(g, fixo, pedido.semente, e);
    rascunho_movimentos r;
    iniciar_rascunho(r, g.n);
    auto parar = [&] { return vencido(c); };
    construir_guloso(e, parar);
    podar(e, r.ligacoes, parar);
    guardar(e, pedido, membros, guardado);
    if (sem_saida(e)) return;
    if (g.n >= vertices_de_grafo_grande) {
        rascunho_pares pares;
        trocar_pares(e, pares, [&] { return esgotado(c); });
        // Stopped, the set is kept as it is: the prune would overrun the deadline.
        if (!c.acabou) podar(e, r.ligacoes, parar);
        if (e.membros.itens.size() < membros.size()) guardar(e, pedido, membros, guardado);
        if (sem_saida(e) || c.acabou) return;
    }
    if (g.n >= (pedido.janelas_desde > 0 ? pedido.janelas_desde : vertices_de_grafo_grande)) {
        por_janelas(e, pedido, c, membros, guardado);
        return;
    }
    ganchos_da_busca ganchos;
    ganchos.esgotado = [&] { return esgotado(c); };
    ganchos.vencido = parar;
    ganchos.melhorou = [&] {
        guardado = true;
        if (pedido.ao_melhorar) pedido.ao_melhorar(membros);
    };
    busca_local(e, r, membros, ganchos);
}

// 'guardado' as in guardar: memory that runs out after the first set leaves the best one.
void conjunto_do_fechado(const grafo_fechado& g, const pedido_heuristica& pedido, std::vector<int32_t>& membros) {
    bool guardado = false;
    try {
        buscar(g, pedido, membros, guardado);
    } catch (const std::bad_alloc&) {
        if (!guardado) throw;
    }
}

}  // namespace

void conjunto_heuristico(const std::vector<std::vector<int32_t>>& vizinhos,
                         const pedido_heuristica& pedido, std::vector<int32_t>& membros) {
    grafo_fechado g;
    montar_fechado(vizinhos, g);
    conjunto_do_fechado(g, pedido, membros);
}

void conjunto_heuristico(const grafo_listas& grafo, const pedido_heuristica& pedido, std::vector<int32_t>& membros) {
    grafo_fechado g;
    montar_fechado(grafo, g);
    conjunto_do_fechado(g, pedido, membros);
}
