// dominante as a library: the first smallest connected dominating set of a graph given as
// vertices and edges, under a deadline, a work budget, threads, memory and a stop request, with
// the proven lower bound and how the run ended.
//
// Everything here is the installed package's whole interface (CMake: find_package(dominante
// CONFIG), target dominante::dominante); nothing else of the project is installed as a header.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace dominante {

// Vertices 0 .. n-1; their order breaks ties, as the program's numbers do. Edges in any order;
// loops and repeated edges are ignored; an end outside 0 .. n-1 is refused.
struct grafo {
    int32_t n = 0;
    std::vector<std::pair<int32_t, int32_t>> arestas;
};

// How a run ended: the search proved its set the first smallest one, or it stopped first at the
// deadline, at the end of the work budget, at the caller's request or a signal, or out of memory.
enum class situacao { otimo, tempo, trabalho, interrompido, memoria };

// The name of a situation as the JSON output and the Python module write it ("otimo", ...).
const char* nome_da_situacao(situacao s);

// One moment of a run: the best size known and the proven bound, 'segundos' after the start.
struct momento {
    double segundos = 0;
    int32_t tamanho = 0;  // 0 before the first set
    int32_t limite_inferior = 0;
};

struct opcoes {
    double tempo = 0;       // seconds for the whole call; 0: none
    uint64_t trabalho = 0;  // work budget (nodes, table entries, local-search moves); 0: none
    int32_t nucleos = 0;    // threads; 0: one per usable core. The answer of a complete search is
                            // the same for any number; a budgeted one repeats exactly with 1
    uint64_t memoria = 0;   // MiB the search may take; 0: a share of what is available
    uint64_t semente = 1;   // the heuristic's seed
    // The search's switches and limits by the names of the program's --NOME=VALOR options.
    std::vector<std::pair<std::string, std::string>> ajustes;
    // Called, from a thread of the library's, each time the best size falls or the bound rises;
    // the last moment (the outcome), from the caller's thread before the call returns. It must
    // not throw. Given, the search runs in the deadline's mode, as with a deadline.
    std::function<void(const momento&)> ao_progredir;
    // When the caller sets it, the call stops within a fraction of a second and returns the best
    // set known, with situacao::interrompido.
    const std::atomic<bool>* parar = nullptr;
};

struct resultado {
    std::vector<int32_t> conjunto;  // the members, increasing
    int32_t tamanho = 0;
    int32_t limite_inferior = 0;    // no connected dominating set is smaller
    bool otimo = false;             // 'conjunto' is the first smallest set: the program's report
    situacao fim = situacao::otimo;
    double segundos = 0;
    std::vector<momento> historico;  // the moments at which the size fell or the bound rose
    std::vector<std::pair<std::string, uint64_t>> estatisticas;  // the search's counters by name
};

// The set of 'g'. A graph of no vertex gives the empty set. Throws std::invalid_argument for an
// edge outside the graph, a graph in more than one piece, or a wrong option (its message says
// which); std::bad_alloc when memory runs out before any set.
resultado conjunto_dominante_conexo(const grafo& g, const opcoes& o = {});

// A graph file in one of the program's formats ("matriz", "arestas", "dimacs", "metis", "mtx",
// "graph6", "matpower"; empty: by the file's extension). Fills 'g' and 'rotulos' (the label of
// each vertex as the report prints it); false, with the program's message in 'erro', when the
// file cannot be read.
bool ler_arquivo(const std::string& nome, const std::string& formato, grafo& g, std::vector<std::string>& rotulos,
                 std::string& erro);

}  // namespace dominante
