// Runs the search on one graph file and prints one line: n, edges, set size, seconds, search nodes.
// With --simples it runs the plain exhaustive search instead (nodes are then not counted).
#include <chrono>
#include <cstring>
#include <vector>

#include "busca_simples.h"
#include "dominante.h"

int main(int argc, char** argv) {
    bool simples = argc > 2 && std::strcmp(argv[2], "--simples") == 0;
    FILE* arquivo = argc > 1 ? fopen(argv[1], "r") : nullptr;
    if (arquivo == nullptr) {
        fprintf(stderr, "usage: medir GRAPH_FILE [--simples]\n");
        return 1;
    }
    int32_t n;
    leitura situacao;
    matriz grafo;
    ler_numero_de_vertices(arquivo, n, situacao);
    // The loader writes one newline per row; the benchmark's own line is all that matters here.
    FILE* saida = freopen("/dev/null", "w", stdout);
    if (situacao == leitura::ok) inicializar_grafo(n, grafo, arquivo, situacao);
    if (situacao != leitura::ok || saida == nullptr) {
        fprintf(stderr, "unreadable graph: %s\n", argv[1]);
        return 1;
    }
    int64_t arestas = 0;
    for (int32_t r = 0; r < n; r++)
        for (int32_t c = r + 1; c < n; c++) arestas += grafo[r][c] == 1;
    std::vector<int32_t> resultado(n, 0), estado(n, 0);
    int32_t menor = n + 1;
    uint64_t nos = 0;
    auto inicio = std::chrono::steady_clock::now();
    if (simples)
        for (int32_t v = 0; v < n; v++)
            dominacao_simples(0, v, n, estado.data(), grafo, n, 0, menor, resultado.data());
    else
        dominacao(n, grafo, menor, resultado.data(), nos);
    double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    fprintf(stderr, "%d %lld %d %.4f %llu", n, static_cast<long long>(arestas), menor, segundos,
            static_cast<unsigned long long>(nos));
    for (int32_t v = 0; v < n; v++)
        if (resultado[v] == 1) fprintf(stderr, " %d", v);
    fprintf(stderr, "\n");
}
