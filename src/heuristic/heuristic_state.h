// The bottom of the heuristic: the graph as closed neighbourhoods, and the state of the search
// with what it keeps move by move (the counts that let every move be scored without looking
// beyond two hops, the cut vertices of the set, the memory of recent moves). Every other file of
// the heuristic builds on this one, and this one on none of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "adjacency.h"

// From this many vertices a pass over D at every step would cost too much: the set is shrunk by
// swaps of pairs before the local search (heuristic_pairs.h), and the prune's looks stay near
// each member.
constexpr int32_t vertices_de_grafo_grande = 50000;

// v's list is v itself, then its neighbours: most loops of the search run over closed
// neighbourhoods, and the open one is the same list less its first entry.
struct grafo_fechado {
    int32_t n = 0;
    std::vector<int32_t> inicio;  // n + 1 offsets into lista
    std::vector<int32_t> lista;
};

void montar_fechado(const std::vector<std::vector<int32_t>>& vizinhos, grafo_fechado& g);
void montar_fechado(const grafo_listas& grafo, grafo_fechado& g);

// A set of vertices that takes and gives up a member in constant time and can be drawn from.
struct lista_indexada {
    std::vector<int32_t> itens;
    std::vector<int32_t> posicao;  // -1 when absent
};

void iniciar_lista(lista_indexada& l, int32_t n);
void inserir(lista_indexada& l, int32_t v);
void retirar(lista_indexada& l, int32_t v);

// Visited marks that are all cleared at once by starting a new round.
struct carimbos {
    std::vector<uint32_t> marca;
    uint32_t rodada = 0;
};

void nova_rodada(carimbos& c, int32_t n);
inline bool marcado(const carimbos& c, int32_t v) { return c.marca[v] == c.rodada; }
inline void marcar(carimbos& c, int32_t v) { c.marca[v] = c.rodada; }

// A vertex in the depth-first search for cut vertices: all it keeps in one place, since on a
// large graph every vertex reached costs a miss of the cache for each array it is read from.
struct no_profundidade {
    int32_t ordem, baixo, fim, pai, cursor;
    uint32_t carimbo;
};

// The depth-first search for cut vertices, kept between calls because the local search runs it
// after every move. After a call, for every vertex reached (carimbo == rodada): its preorder
// number 'ordem' (from 1), the last number of its subtree 'fim', its parent and 'baixo'; and
// 'visitados' lists the vertices reached in preorder, so a subtree is a range of it.
struct trabalho_profundidade {
    std::vector<no_profundidade> nos;
    std::vector<int32_t> pilha, visitados;
    uint32_t rodada = 0;
};

// Adjacency for the search: v's neighbours are lista[inicio[v] + i] for i < quantos[v], where
// v itself may appear and is skipped.
struct adjacencia {
    const int32_t* inicio;
    const int32_t* lista;
    const int32_t* quantos;
};

// Marks in 'corte' the cut vertices of the component of 'raiz' in the graph 'a' (n vertices).
// Only the entries of the vertices reached are written. Returns how many were reached.
int32_t marcar_cortes(int32_t n, adjacencia a, int32_t raiz, std::vector<char>& corte,
                      trabalho_profundidade& t);

// The random numbers of the search, its own so that a seed means the same on every library.
struct gerador {
    uint64_t s;
};

uint64_t sortear(gerador& r, uint64_t limite);  // uniform enough in [0, limite), limite > 0

// The current set D and its counts. A vertex outside D scores the weight of the undominated
// vertices it would dominate; a member scores the weight of those only it dominates, which it
// would leave undominated. Adding or removing a vertex keeps its own score, which is why the two
// meanings share one array.
struct estado_busca {
    const grafo_fechado* g = nullptr;
    std::vector<char> dentro;
    std::vector<int32_t> cobertura;  // members in the closed neighbourhood
    // Those members, the first cobertura[v] entries of v's range in g->lista's layout: the
    // subgraph induced by D, read without looking at the neighbours outside it.
    std::vector<int32_t> dominadores;
    std::vector<int64_t> peso;       // grows while a vertex stays undominated
    std::vector<int64_t> pontos;
    lista_indexada membros, livres, descobertos;  // livres: members the search may remove
    std::vector<char> fixo;    // cut vertices of the graph: in every connected dominating set
    std::vector<char> corte;   // cut vertices of the subgraph induced by D, as last marked
    trabalho_profundidade trabalho;
    // Changes of D so far, and their number when its cuts were last marked: marking them again
    // for the same D would find the same.
    uint64_t mudancas = 0, mudancas_nos_cortes = UINT64_MAX;
    // The local search's memory: the move after which a vertex may enter or leave again, and
    // the move of its last change, which breaks ties towards the vertex left alone longest.
    // Moves are counted from the first, not from the last start again ('recomeco'): forgetting
    // then costs nothing, since a stay set before it has ended by it and a change before it
    // counts as made at it.
    uint64_t passo = 0, recomeco = 0;
    std::vector<uint64_t> entra_depois, sai_depois, mudou;
    gerador sorte{1};
};

// An empty D over g, every weight 1; 'fixo' as given.
void iniciar_estado(const grafo_fechado& g, const std::vector<char>& fixo, uint64_t semente,
                    estado_busca& e);
void adicionar(estado_busca& e, int32_t v);
void remover(estado_busca& e, int32_t u);
// One more unit of weight on every undominated vertex.
void pesar(estado_busca& e);
// Marks e.corte for the members, unless D is as when they were last marked; D must be connected
// and not empty.
void marcar_cortes_do_conjunto(estado_busca& e);
void conjunto_ordenado(const estado_busca& e, std::vector<int32_t>& membros);

// Adding and removing as moves of the local search, which then keeps the vertex where it is for a
// few moves.
void entrou(estado_busca& e, int32_t v);
void saiu(estado_busca& e, int32_t u);
inline bool pode_entrar(const estado_busca& e, int32_t v) { return e.entra_depois[v] <= e.passo; }
inline bool pode_sair(const estado_busca& e, int32_t u) { return e.sai_depois[u] <= e.passo; }
// The move of v's last change, or of the last start again if later.
inline uint64_t mudou_em(const estado_busca& e, int32_t v) {
    return e.mudou[v] > e.recomeco ? e.mudou[v] : e.recomeco;
}
// Forgets the recent moves, as when the search starts again elsewhere.
void esquecer_movimentos(estado_busca& e);

// For assertions, each a pass over the whole graph: whether every count kept move by move equals
// the one worked out afresh, and whether D is connected and, with 'dominante', dominates.
bool contagens_exatas(const estado_busca& e);
bool conjunto_conexo(const estado_busca& e, bool dominante);
