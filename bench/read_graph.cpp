// The loader alone, for the reading benchmark: loads one graph file as dominante does, without
// the search, and prints one line,
//   n edges seconds peak_kib
// where peak_kib is the largest resident memory of the whole run.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "graph_input.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fputs("usage: ler_grafo GRAPH_FILE\n", stderr);
        return 1;
    }
    auto inicio = std::chrono::steady_clock::now();
    grafo_bits grafo;
    leitura situacao;
    carregar_grafo(argv[1], grafo, situacao, ao_ler::calar);
    double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    if (situacao != leitura::ok) {
        fprintf(stderr, "unreadable graph: %s\n", argv[1]);
        return 1;
    }
    int64_t arestas = 0;
    for (int32_t v = 0; v < grafo.n; v++) arestas += contar(linha(grafo, v), grafo.w);
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    printf("%d %lld %.6f %ld\n", grafo.n, static_cast<long long>(arestas / 2), segundos, uso.ru_maxrss);
}
