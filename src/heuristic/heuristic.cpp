// The heuristic's driver: the cases that need no search, the greedy set, then the local search
// on one vertex fewer than the best set so far, for as long as the budget lasts, started again
// now and then from the best set.
#include "heuristic.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <new>

#include "heuristic_greedy.h"
#include "heuristic_moves.h"
#include "heuristic_pairs.h"
#include "heuristic_state.h"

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

// Moves between two checks of the whole state in assertion builds: often enough to catch a count
// gone wrong near the move that did it, seldom enough to leave the search's speed about the same.
constexpr uint64_t movimentos_entre_verificacoes = 1024;

// Marking the cuts here changes nothing that follows: for the same D the marks are the same.
void verificar(estado_busca& e, rascunho_ligacoes& r, uint64_t feitos) {
    if (feitos % movimentos_entre_verificacoes != 0) return;
    assert(contagens_exatas(e));
    assert(conjunto_conexo(e, false));
    assert(cortes_conferem(e, r));
    static_cast<void>(e);
    static_cast<void>(r);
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

// Whether nothing smaller can exist: a set of fixed vertices only is contained in every other,
// and two members is the least without a vertex adjacent to all (checked before).
bool sem_saida(const estado_busca& e) {
    return e.livres.itens.empty() || e.membros.itens.size() <= 2;
}

// Moves without a smaller set before the search starts again from the best one, times the
// Luby sequence (1 1 2 1 1 2 4 ...): on dense random graphs a smaller set lies near the best
// one and a long wander drifts away from it, while on sparse ones the weights need long runs;
// the sequence gives both, without knowing beforehand which graph this is.
constexpr uint64_t passos_por_rodada = 1000;

uint64_t luby(uint64_t i) {
    // i >= 1; when i is 2^k - 1 the term is 2^(k-1), else it repeats the sequence from its
    // start after the last such index.
    for (;;) {
        uint64_t k = 1;
        while ((UINT64_C(1) << k) - 1 < i) k++;
        if ((UINT64_C(1) << k) - 1 == i) return UINT64_C(1) << (k - 1);
        i -= (UINT64_C(1) << (k - 1)) - 1;
    }
}

// Back to the best set less one member drawn among those whose leaving keeps it connected. The
// weights stay: what they learned of the graph holds wherever the search starts.
void recomecar(estado_busca& e, rascunho_movimentos& r, const std::vector<int32_t>& membros) {
    while (!e.membros.itens.empty()) remover(e, e.membros.itens.back());
    for (int32_t v : membros) adicionar(e, v);
    assert(conjunto_conexo(e, true));
    esquecer_movimentos(e);
    marcar_cortes_do_conjunto(e);
    std::vector<int32_t> podem;
    for (int32_t u : e.livres.itens)
        if (!e.corte[u]) podem.push_back(u);
    if (podem.empty()) {
        descer(e, r);
        return;
    }
    saiu(e, podem[sortear(e.sorte, podem.size())]);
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
    std::vector<char> fixo;
    cortes_do_grafo(g, fixo);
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
    descer(e, r);
    uint64_t rodada = 1, desde_a_melhora = 0;
    while (!esgotado(c)) {
        verificar(e, r.ligacoes, c.feitos);
        if (++desde_a_melhora > passos_por_rodada * luby(rodada)) {
            rodada++;
            desde_a_melhora = 0;
            recomecar(e, r, membros);
            continue;
        }
        if (!e.descobertos.itens.empty()) {
            trocar(e, r);
            continue;
        }
        podar(e, r.ligacoes, parar);
        if (e.membros.itens.size() < membros.size()) {
            desde_a_melhora = 0;
            guardar(e, pedido, membros, guardado);
            if (sem_saida(e)) return;
        }
        descer(e, r);
    }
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
