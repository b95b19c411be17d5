// The benchmark's measuring program: runs one search on one graph file and prints one line,
//   n edges size seconds nodes entries cuts(7) peak_kib valid member member ...
// where the seven cuts are those of the coverage bound, the last-members test, the distance bound,
// the ruling out by shares and the kept shares, then the fresh shares computed and the cuts they
// made. --simples runs the plain exhaustive search instead (nothing is counted then); --sem RULE
// switches one bound or rule of the search off (repeatable), as --RULE=0 does, and --NAME=VALUE
// sets any switch or limit of the search by its name (see search_options.h); -j N shares the search among N threads
// (one by default). Every counter of the search goes to standard error, one "name value" a line.
// "n edges " is written and flushed
// before the search, so a run stopped by a time limit still tells what it was given. 'valid' is 1
// when the set dominates the graph and is connected.
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "references.h"
#include "search.h"

namespace {

constexpr const char* uso = "usage: measure GRAPH_FILE [--simples] [--sem RULE]... [--NAME=VALUE]... [-j N]\n";

// --NOME=VALOR sets a switch or limit of the search by its name, as the program's command line does.
bool ajustar_por_texto(opcoes_busca& opcoes, const std::string& texto) {
    size_t igual = texto.find('=');
    std::string erro;
    return texto.starts_with("--") && igual != std::string::npos &&
           ajustar(opcoes, texto.substr(2, igual - 2), texto.substr(igual + 1), erro);
}

}  // namespace

int main(int argc, char** argv) {
    bool simples = false;
    opcoes_busca opcoes;
    for (int i = 2; i < argc; i++) {
        if (std::strcmp(argv[i], "--simples") == 0) simples = true;
        else if (std::strcmp(argv[i], "--sem") == 0 && i + 1 < argc && ajustar_por_texto(opcoes, std::string("--") + argv[i + 1] + "=0")) i++;
        else if (ajustar_por_texto(opcoes, argv[i])) continue;
        else if (std::strcmp(argv[i], "-j") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) > 0)
            opcoes.nucleos = std::atoi(argv[++i]);
        else argc = 0;
    }
    if (argc < 2) {
        fputs(uso, stderr);
        return 1;
    }
    grafo_bits grafo;
    leitura situacao;
    carregar_grafo(argv[1], grafo, situacao, ao_ler::calar);
    if (situacao != leitura::ok) {
        fprintf(stderr, "unreadable graph: %s\n", argv[1]);
        return 1;
    }
    int32_t n = grafo.n;
    int64_t arestas = 0;
    for (int32_t r = 0; r < n; r++) arestas += contar(linha(grafo, r), grafo.w);
    arestas /= 2;
    printf("%d %lld ", n, static_cast<long long>(arestas));
    fflush(stdout);

    std::vector<int32_t> resultado;
    int32_t menor = 0;
    estatisticas contagem;
    // A run of microseconds is mostly noise, so a short search is repeated until this much time
    // has passed and the mean is shown; every repetition starts from scratch.
    const double minimo = 0.05;
    int64_t vezes = 0;
    double segundos = 0;
    auto inicio = std::chrono::steady_clock::now();
    do {
        resultado.assign(n, 0);
        menor = n + 1;
        contagem = {};
        if (simples) busca_simples(grafo, menor, resultado.data(), poda::nenhuma);
        else dominacao_com(n, grafo, opcoes, menor, resultado.data(), contagem);
        vezes++;
        segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    } while (segundos < minimo);

    // The benchmark must not trust the search it measures: the set is checked on its own.
    std::vector<int32_t> membros;
    for (int32_t v = 0; v < n; v++)
        if (resultado[v] == 1) membros.push_back(v);
    bool domina, conexo;
    verificar_conjunto(grafo, membros, domina, conexo);
    rusage uso_de_recursos{};
    getrusage(RUSAGE_SELF, &uso_de_recursos);
    const estatisticas& e = contagem;
    printf("%d %.9f %llu %llu", menor, segundos / static_cast<double>(vezes),
           static_cast<unsigned long long>(e.nos_da_busca), static_cast<unsigned long long>(e.entradas));
    for (uint64_t x : {e.cortes_por_cobertura, e.cortes_por_ultimos, e.cortes_por_distancia,
                       e.cortes_por_descarte, e.cortes_por_parcelas_mantidas, e.recalculos,
                       e.cortes_por_recalculo})
        printf(" %llu", static_cast<unsigned long long>(x));
    printf(" %ld %d", uso_de_recursos.ru_maxrss, domina && conexo ? 1 : 0);
    for (int32_t v : membros) printf(" %d", v);
    printf("\n");
    // Every counter of the search's table, beside the line, so that the benchmark's columns stay
    // where they are and a new counter needs no change here.
    escrever_estatisticas(stderr, e);
}
