// Windows of a large graph: the local search's moves cost a pass over D each, which at a million
// vertices is a second, so past the greedy set it improves D a window at a time instead, on a
// small graph that stands for the rest of the graph near the window.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "heuristic_state.h"

// The scratch of the windows, kept between them; the arrays by vertex of the graph are back to
// their rest value (-1) between windows.
struct rascunho_janelas {
    std::vector<int32_t> local;   // by vertex of the graph: its index in the window's graph
    // By member outside W that the search from the terminals reached: the terminal it came from;
    // while a set is written back, a mark of its members.
    std::vector<int32_t> grupo;
    std::vector<int32_t> tocados, fila, raiz;  // the vertices next to W, the search, its groups
    std::vector<int32_t> global;  // by vertex of the window's graph: the graph's own, -1 for hubs
    std::vector<char> fixo;
    std::vector<std::vector<int32_t>> vizinhos;
};

void iniciar_janelas(rascunho_janelas& r, int32_t n);

struct pedido_janela {
    int32_t centro;       // W is a breadth-first ball around it
    int32_t tamanho;      // vertices in W at most
    uint64_t movimentos;  // moves of the local search at most
    uint64_t semente;
    int64_t trabalho_maximo;  // units of the work budget: no move starts that would pass it
    std::function<bool()> parar;  // asked before every move
};

struct fim_da_janela {
    bool montada = false;   // false when D's part in the window was in pieces there
    size_t ganho = 0;       // members D lost
    int64_t trabalho = 0;   // units of the work budget spent
};

// A window's graph, built from D and then searched apart from it.
struct janela {
    grafo_fechado h;
    std::vector<int32_t> global;  // by vertex of h: the graph's own, -1 for hubs
    std::vector<char> fixo, dentro;  // dentro: D's part in the window, the terminals and the hubs
    int32_t w = 0;                   // W is h's vertices 0 to w - 1
    int64_t trabalho = 0;            // units of the work budget its building cost
};

// The window of at most 'tamanho' vertices around 'centro'. Its graph holds W, the members next to
// W ('terminals', fixed in), the vertices next to W that only members in W dominate, and one fixed
// hub per group of terminals found joined outside W. A set of it that dominates it and is
// connected, written back into D in place of D's part there, leaves D dominating and connected.
// False when D's part there is in pieces, as when a join outside W lay beyond the search's reach.
// Reads D only, which must dominate and be connected.
bool montar_janela(const estado_busca& e, rascunho_janelas& r, int32_t centro, int32_t tamanho, janela& j);
// The local search on the window's graph alone: the graph's vertices of a smaller set it found,
// empty when none. Adds to 'trabalho' the units its moves cost.
std::vector<int32_t> resolver_janela(janela& j, const pedido_janela& p, int64_t& trabalho);
// Writes a window's set into D when, with D as it is now (other windows may have changed it since
// the window was built), it still makes D smaller, dominating and connected: the window is built
// again and the set tested on it. Returns how many members D lost.
size_t aplicar_proposta(estado_busca& e, rascunho_janelas& r, int32_t centro, int32_t tamanho,
                        const std::vector<int32_t>& proposta);
// The three, one after the other. D must dominate and be connected; so it stays, and it is
// changed only when the window finds a smaller set.
fim_da_janela melhorar_janela(estado_busca& e, rascunho_janelas& r, const pedido_janela& p);

// Windows on 'fios' threads at once until 'base.parar' (which they all ask, and must be safe to
// ask from any thread) says to stop: each builds its window and writes its set back under one
// lock, and searches apart. 'avisar' is told, on the calling thread, now and then D's members
// when fewer than the last time.
void janelas_em_paralelo(estado_busca& e, int32_t fios, const pedido_janela& base, uint64_t semente,
                         const std::function<void(std::vector<int32_t>&)>& avisar);
