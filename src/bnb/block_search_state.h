// The state of one branch-and-bound search over one block: the question, the stack of nodes, the
// shares of the coverage bound, and the scratch sets of the node at hand. Nothing in it is shared
// with another search, so that searches can run side by side.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "bitset.h"
#include "blocks.h"
#include "search_options.h"

// The sets of the node at hand, each over the block's vertices. A child overwrites them, so a node
// finds them again before it uses them after a child returns.
struct conjuntos_do_no {
    conjunto sem_dono;    // vertices that must be dominated and are not yet
    conjunto faltam;      // required vertices not yet in the part (the forced ones added)
    conjunto pendentes;   // undominated vertices that no vertex of 'faltam' will dominate
    conjunto relevantes;  // possible dominators of 'sem_dono' outside the part and the ruled-out
    conjunto forcados;    // the only possible dominator left of some pending vertex
    conjunto borda;       // vertices next to the part, neither in it nor ruled out
};

// The rings of vertices around the part, for the distance bound.
struct aneis_do_no {
    conjunto anel;            // the ring at hand
    conjunto visto;           // the part, the dominated vertices and the rings so far
    conjunto sem_dono_longe;  // undominated vertices that no ring so far dominates
    conjunto faltam_longe;    // required vertices in no ring so far
    conjunto alcance;         // what the ring at hand dominates
};

// What the search took from the run's memory quota, given back when the search ends. Moved, the
// charge goes with it, so that it is given back once.
struct memoria_tomada {
    cota_de_memoria* cota = nullptr;
    uint64_t bytes = 0;
    explicit memoria_tomada(cota_de_memoria* c = nullptr) : cota(c) {}
    memoria_tomada(memoria_tomada&& outra) noexcept : cota(outra.cota), bytes(std::exchange(outra.bytes, 0)) {}
    memoria_tomada& operator=(memoria_tomada&&) = delete;
    ~memoria_tomada() { devolver(cota, bytes); }
};

// Takes 'bytes' more from the quota, or throws std::bad_alloc, which the search above takes for
// this block being short of memory.
inline void tomar(memoria_tomada& t, uint64_t bytes) {
    if (!reservar(t.cota, bytes)) throw std::bad_alloc();
    t.bytes += bytes;
}

// Gives back 'bytes' of what was taken, freed before the search ends.
inline void largar(memoria_tomada& t, uint64_t bytes) {
    devolver(t.cota, bytes);
    t.bytes -= bytes;
}

// Which value of the shares an entry of the undo log gives back.
enum class valor_da_cobertura : int32_t { parcela, sobra, cobre };

struct valor_anterior {
    valor_da_cobertura qual;
    int32_t vertice;
    double antes;
};

// The shares of the coverage bound. A share belongs to an undominated vertex, the room to a
// possible member. A node keeps them over a child, which may move them. In a large block, while
// any node on the path keeps them, the first change of each value under the deepest of them is
// logged with what it was, and the node gives back what its child's subtree changed: a depth
// keeps only that, where a copy per depth would take depth times block size.
struct parcelas_da_cobertura {
    std::vector<int32_t> cobre;          // per vertex: how many undominated vertices it would dominate
    std::vector<double> parcela;         // per undominated vertex: its share of the bound
    std::vector<double> sobra;           // per possible member: how much more share it can carry
    std::vector<double> inverso;         // per cover k: 1 / k, which a division would take far longer to give
    bool por_registro = false;  // changes logged, else, in a small block, the whole shares copied per depth
    std::vector<double> salvas;          // per depth, in a small block: the shares, then the room
    std::vector<int32_t> cobres_salvos;  // per depth, in a small block: the covers
    std::vector<valor_anterior> desfazer;  // the values changed since the shallowest node keeping them
    // Per value (three per vertex), the node keeping the shares when it was last logged: only its
    // first change under each node is needed. 'vez' is the deepest node keeping them, 0 for none.
    std::vector<uint64_t> marcas;
    uint64_t vez = 0, vezes = 0;
    // Fresh shares computed after a vertex was ruled out, how many of them cut, and how many
    // chances to compute them were let pass.
    uint64_t recalculos = 0, cortes_do_recalculo = 0, sem_recalcular = 0;
};

// Per depth, the branch whose ruling out is still to come at that depth, so that the rest of the
// node can be given to another worker.
struct resto_do_no {
    int32_t vertice = -1;  // the vertex branched on, or -1 when nothing would follow it
    int32_t discrepancias = -1;
    bool doado = false;  // the rest went to another worker: the node ends with its child
};

// The exact test of the last members.
struct ultimos_do_no {
    conjunto espaco;                   // its scratch sets: the forbidden ones, then three per member
    std::vector<int32_t> dominadores;  // per pending vertex: its possible dominators
    // The covers counted by the call that has three members to choose, largest first once
    // 'em_ordem', for the calls below it; empty when there is none.
    std::vector<std::pair<int32_t, int32_t>> por_cobertura;
    bool em_ordem = false;
    std::vector<int32_t> baldes;                        // scratch of the ordering
    std::vector<std::pair<int32_t, int32_t>> ordenada;  // scratch of the ordering
};

struct busca_bloco {
    // The question.
    const bloco& b;
    int32_t m, w;           // the block's vertices, and words of a set over them
    conjunto alvos;         // vertices that must be dominated: those that are not cut vertices
    conjunto obrigatorios;  // vertices that must join: the cut vertices and those asked for
    int32_t teto;           // the largest size still of interest; lowered as smaller parts are found
    procura alvo;
    regras usar;
    limites ajuste;
    uint64_t orcamento;  // nodes allowed before giving up
    andamento* relato;   // the run's deadline and progress, or null
    const parada* execucao;  // the question's stop, under the run's, or null

    // What was found.
    bool parar = false;  // any part was asked for and found, or the nodes or the time ran out
    bool interrompida = false;  // the time ran out
    int32_t melhor = 0;  // the size of 'testemunha', or teto + 1 before any is found
    conjunto testemunha = {};
    estatisticas contagem = {};

    // Per depth, three sets: the part, the ruled-out vertices, the dominated ones; allocated a
    // stretch of depths at a time as the search first goes that deep, so that the pointers into
    // the depths above stay valid.
    std::vector<std::unique_ptr<uint64_t[]>> pilha = {};
    int32_t niveis = 0;  // the most depths the search can reach
    uintptr_t fundo_da_pilha = 0;  // no deeper: the thread's stack ends there (0: unknown)

    conjuntos_do_no no = {};
    aneis_do_no aneis = {};
    parcelas_da_cobertura cobertura = {};
    ultimos_do_no ultimos = {};

    // The workers sharing the question, or null when this search is alone.
    struct busca_partilhada* comum = nullptr;
    std::vector<resto_do_no> restos = {};
    int32_t restos_abertos = 0;  // depths whose rest could still be given away

    memoria_tomada tomada = memoria_tomada{};  // the stacks and the undo log, charged as they grow
};

inline const uint64_t* vizinhos_de(const busca_bloco& c, int32_t v) { return linha(c.b.grafo, v); }

enum class camada { parte = 0, fora = 1, dominados = 2 };

constexpr int32_t niveis_por_trecho = 64;  // depths of the stack allocated together

inline uint64_t* nivel(busca_bloco& c, int32_t prof, camada qual) {
    size_t dentro = static_cast<size_t>(prof % niveis_por_trecho) * 3 + static_cast<size_t>(qual);
    return c.pilha[prof / niveis_por_trecho].get() + dentro * c.w;
}

// A search of question 'q' over block 'b', its scratch charged to 'memoria' (null: to nothing).
busca_bloco nova_busca(const bloco& b, const pergunta& q, const regras& usar, const limites& ajuste,
                       uint64_t orcamento, andamento* relato, const parada* execucao,
                       cota_de_memoria* memoria);

// The depths of the stack down to 'prof', allocated and charged if they are not yet.
void garantir_nivel(busca_bloco& c, int32_t prof);

// Logs the value of the shares about to change.
void anotar(busca_bloco& c, valor_da_cobertura qual, int32_t v, double antes);

// Some node keeps the shares, and this value is not yet logged under the deepest of them.
inline bool precisa_anotar(const busca_bloco& c, valor_da_cobertura qual, int32_t v) {
    const parcelas_da_cobertura& p = c.cobertura;
    return p.vez != 0 && p.marcas[3 * static_cast<size_t>(v) + static_cast<size_t>(qual)] != p.vez;
}

// Sets one kept value, logging what it was first when some node keeps the shares ('registro').
template <bool registro, valor_da_cobertura qual, typename T>
inline void mudar_valor(busca_bloco& c, T& atual, int32_t v, T valor) {
    if constexpr (registro)
        if (atual != valor && precisa_anotar(c, qual, v)) anotar(c, qual, v, atual);
    atual = valor;
}

template <bool registro>
inline void mudar_parcela(busca_bloco& c, int32_t u, double valor) {
    mudar_valor<registro, valor_da_cobertura::parcela>(c, c.cobertura.parcela[u], u, valor);
}

template <bool registro>
inline void mudar_sobra(busca_bloco& c, int32_t x, double valor) {
    mudar_valor<registro, valor_da_cobertura::sobra>(c, c.cobertura.sobra[x], x, valor);
}

template <bool registro>
inline void mudar_cobre(busca_bloco& c, int32_t v, int32_t valor) {
    mudar_valor<registro, valor_da_cobertura::cobre>(c, c.cobertura.cobre[v], v, valor);
}
