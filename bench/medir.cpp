// The benchmark's measuring program: runs one search on one graph file and prints one line,
//   n edges size seconds nodes peak_kib valid member member ...
// With --simples it runs the plain exhaustive search instead (nodes are then not counted).
// "n edges " is written and flushed before the search, so a run stopped by a time limit still
// tells what it was given. 'valid' is 1 when the set dominates the graph and is connected.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "busca_simples.h"
#include "dominante.h"

// The benchmark must not trust the search it measures: check the set itself.
static bool valido(int32_t n, const matriz& grafo, const std::vector<int32_t>& resultado) {
    std::vector<int32_t> fila;
    std::vector<char> visto(n, 0);
    for (int32_t v = 0; v < n && fila.empty(); v++)
        if (resultado[v] == 1) {
            fila.push_back(v);
            visto[v] = 1;
        }
    if (fila.empty()) return false;
    for (size_t i = 0; i < fila.size(); i++)
        for (int32_t c = 0; c < n; c++)
            if (resultado[c] == 1 && !visto[c] && grafo[fila[i]][c] == 1) {
                visto[c] = 1;
                fila.push_back(c);
            }
    for (int32_t v = 0; v < n; v++) {
        if (resultado[v] == 1 && !visto[v]) return false;
        bool dominado = resultado[v] == 1;
        for (int32_t c = 0; c < n && !dominado; c++) dominado = resultado[c] == 1 && grafo[v][c] == 1;
        if (!dominado) return false;
    }
    return true;
}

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
    // The loader writes one newline per row; only this program's own line belongs on stdout.
    fflush(stdout);
    int guardado = dup(STDOUT_FILENO);
    int nulo = open("/dev/null", O_WRONLY);
    if (guardado < 0 || nulo < 0 || dup2(nulo, STDOUT_FILENO) < 0) {
        fprintf(stderr, "cannot silence the loader\n");
        return 1;
    }
    if (situacao == leitura::ok) inicializar_grafo(n, grafo, arquivo, situacao);
    fflush(stdout);
    dup2(guardado, STDOUT_FILENO);
    close(guardado);
    close(nulo);
    fclose(arquivo);
    if (situacao != leitura::ok) {
        fprintf(stderr, "unreadable graph: %s\n", argv[1]);
        return 1;
    }
    int64_t arestas = 0;
    for (int32_t r = 0; r < n; r++)
        for (int32_t c = r + 1; c < n; c++) arestas += grafo[r][c] == 1;
    printf("%d %lld ", n, static_cast<long long>(arestas));
    fflush(stdout);

    std::vector<int32_t> resultado, estado;
    int32_t menor = 0;
    uint64_t nos = 0;
    // A run of microseconds is mostly noise, so a short search is repeated until this much time
    // has passed and the mean is shown; every repetition starts from scratch.
    const double minimo = 0.05;
    int64_t vezes = 0;
    double segundos = 0;
    auto inicio = std::chrono::steady_clock::now();
    do {
        resultado.assign(n, 0);
        estado.assign(n, 0);
        menor = n + 1;
        nos = 0;
        if (simples)
            for (int32_t v = 0; v < n; v++)
                dominacao_simples(0, v, n, estado.data(), grafo, n, 0, menor, resultado.data());
        else
            dominacao(n, grafo, menor, resultado.data(), nos);
        vezes++;
        segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    } while (segundos < minimo);

    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    printf("%d %.9f %llu %ld %d", menor, segundos / static_cast<double>(vezes),
           static_cast<unsigned long long>(nos), uso.ru_maxrss, valido(n, grafo, resultado) ? 1 : 0);
    for (int32_t v = 0; v < n; v++)
        if (resultado[v] == 1) printf(" %d", v);
    printf("\n");
}
