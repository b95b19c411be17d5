// The state of one branch-and-bound search over one block: the question, the stack of nodes, the
// shares of the coverage bound, and the scratch sets of the node at hand. Nothing in it is shared
// with another search, so that searches can run side by side.
#pragma once

#include <cstdint>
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

// The shares of the coverage bound. A share belongs to an undominated vertex, the room to a
// possible member; both are kept per depth over a child, which may move them.
struct parcelas_da_cobertura {
    std::vector<int32_t> cobre;          // per vertex: how many undominated vertices it would dominate
    std::vector<double> parcela;         // per undominated vertex: its share of the bound
    std::vector<double> sobra;           // per possible member: how much more share it can carry
    std::vector<double> inverso;         // per cover k: 1 / k, which a division would take far longer to give
    std::vector<double> salvas;          // per depth: the shares, then the room, kept over a child
    std::vector<int32_t> cobres_salvos;  // per depth: the covers, kept over a child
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
    const parada* execucao;  // the run's stop, or null

    // What was found.
    bool parar = false;  // any part was asked for and found, or the nodes or the time ran out
    bool interrompida = false;  // the time ran out
    int32_t melhor = 0;  // the size of 'testemunha', or teto + 1 before any is found
    conjunto testemunha = {};
    estatisticas contagem = {};

    // Per depth, three sets: the part, the ruled-out vertices, the dominated ones.
    conjunto pilha = {};
    int32_t niveis = 0;  // depths that 'pilha' holds

    conjuntos_do_no no = {};
    aneis_do_no aneis = {};
    parcelas_da_cobertura cobertura = {};
    ultimos_do_no ultimos = {};

    // The workers sharing the question, or null when this search is alone.
    struct busca_partilhada* comum = nullptr;
    std::vector<resto_do_no> restos = {};
    int32_t restos_abertos = 0;  // depths whose rest could still be given away
};

inline const uint64_t* vizinhos_de(const busca_bloco& c, int32_t v) { return linha(c.b.grafo, v); }

enum class camada { parte = 0, fora = 1, dominados = 2 };

inline uint64_t* nivel(busca_bloco& c, int32_t prof, camada qual) {
    return &c.pilha[(static_cast<size_t>(prof) * 3 + static_cast<size_t>(qual)) * c.w];
}
