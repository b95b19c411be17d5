// One graph file read by the program's reader of its format, for the reading benchmark: prints
//   n edges seconds peak_kib
// with the format by name, else by the file's extension.
//   ler_formato GRAPH_FILE [FORMAT]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "graph_read.h"

int main(int argc, char** argv) {
    formato_de_grafo formato = argc >= 2 ? formato_pela_extensao(argv[1]) : formato_de_grafo::matriz;
    if (argc < 2 || argc > 3 || (argc == 3 && !formato_pelo_nome(argv[2], formato))) {
        fprintf(stderr, "usage: ler_formato GRAPH_FILE [%s]\n", nomes_dos_formatos().c_str());
        return 1;
    }
    auto inicio = std::chrono::steady_clock::now();
    grafo_lido grafo;
    std::string erro;
    bool sobra;
    bool lido = ler_grafo_no_formato(argv[1], formato, grafo, erro, sobra);
    double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    if (!lido) {
        fprintf(stderr, "%s\n", erro.c_str());
        return 1;
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    printf("%d %lld %.6f %ld\n", grafo.n, static_cast<long long>(arestas_de(grafo)), segundos, uso.ru_maxrss);
}
