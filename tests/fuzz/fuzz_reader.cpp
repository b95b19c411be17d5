// Fuzz target for the reading path: any bytes, as the file "15.txt", must give a loaded graph or
// one of the refusals, never a crash, a sanitizer report or a wrong answer. An input whose first
// byte is 1 to 6 is instead the rest of it in the format of that number in formato_de_grafo
// (arestas, dimacs, metis, mtx, graph6, matpower), read by that format's reader. Built with
// DOMINANTE_REPETIR it has its own main instead of libFuzzer's and replays every file of the
// folders it is given, so that the seed corpus runs under ctest with any compiler.
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "dominante.h"
#include "graph_read.h"
#include "references.h"
#include "search.h"

namespace {

// A check that fails stops the run at once, so that libFuzzer keeps the input as a crash.
void exigir(bool condicao, const char* o_que) {
    if (condicao) return;
    fprintf(stderr, "fuzz_leitura: %s\n", o_que);
    abort();
}

constexpr int32_t maior_para_buscar = 9;

// Both ways of solving a narrow block: the default, and the decomposition from the start.
void comparar_buscas(int32_t n, const grafo_bits& grafo) {
    std::vector<int32_t> resultado_simples(n, 0);
    int32_t menor_simples = n + 1;
    busca_simples(grafo, menor_simples, resultado_simples.data(), poda::por_tamanho);
    for (uint64_t orcamento : {limites{}.nos_antes_da_arvore, UINT64_C(0)}) {
        std::vector<int32_t> resultado(n, 0);
        int32_t menor = n + 1;
        opcoes_busca opcoes;
        opcoes.ajuste.nos_antes_da_arvore = orcamento;
        estatisticas contagem;
        dominacao_com(n, grafo, opcoes, menor, resultado.data(), contagem);
        exigir(menor == menor_simples && resultado == resultado_simples,
               "the search and the plain search disagree");
    }
}

// What the file should give, worked out with std::from_chars from the documented format alone:
// an optional UTF-8 byte order mark, then decimal integers in C-locale white space, each with
// an optional sign and within the signed 32-bit range.
struct esperado {
    leitura situacao = leitura::vertices_invalidos;
    int32_t n = 0;
    std::vector<int32_t> triangulo;  // row by row, as in the file
    bool sobra = false;              // anything but white space after the triangle
};

bool eh_espaco(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool proximo_valor(const char*& p, const char* fim, int32_t& valor) {
    while (p < fim && eh_espaco(static_cast<unsigned char>(*p))) p++;
    // from_chars takes a '-' but not a '+'; a '+' must be followed by a digit, not by a '-'.
    if (p < fim && *p == '+') {
        p++;
        if (p == fim || *p < '0' || *p > '9') return false;
    }
    auto [resto, erro] = std::from_chars(p, fim, valor);
    if (erro != std::errc()) return false;
    p = resto;
    return true;
}

esperado calcular_esperado(const char* p, const char* fim) {
    esperado e;
    if (fim - p >= 3 && std::string(p, 3) == "\xEF\xBB\xBF") p += 3;
    if (!proximo_valor(p, fim, e.n) || e.n < 0) return e;
    e.situacao = leitura::matriz_invalida;
    uint64_t pares = static_cast<uint64_t>(e.n) * static_cast<uint64_t>(e.n > 0 ? e.n - 1 : 0) / 2;
    for (uint64_t k = 0; k < pares; k++) {
        int32_t x;
        if (!proximo_valor(p, fim, x)) return e;
        e.triangulo.push_back(x);
    }
    e.situacao = leitura::ok;
    for (; p < fim && !e.sobra; p++) e.sobra = !eh_espaco(static_cast<unsigned char>(*p));
    return e;
}

// The loader writes its newlines to stdout; sending them into a memory file lets each run count
// them without filling a terminal or a log.
int saida_medida() {
    static int descritor = -1;
    if (descritor < 0) {
        fflush(stdout);
        descritor = memfd_create("saida", 0);
        exigir(descritor >= 0 && dup2(descritor, STDOUT_FILENO) >= 0, "stdout not redirected");
    }
    return descritor;
}

long bytes_escritos() {
    fflush(stdout);
    struct stat info;
    exigir(fstat(STDOUT_FILENO, &info) == 0, "fstat of stdout failed");
    return static_cast<long>(info.st_size);
}

// What every reader of a format other than the matrix promises: sorted lists without loops or
// repeats, each edge in both of its vertices' lists, a label for each vertex or none at all; or
// a refusal that leaves nothing behind and says why.
void conferir_formato(formato_de_grafo formato, const char* texto, size_t tamanho) {
    grafo_lido g;
    falha_de_leitura falha;
    bool lido = ler_texto_no_formato(std::string_view(texto, tamanho), formato, g, falha);
    exigir(bytes_escritos() == 0, "a reader printed something");
    if (!lido) {
        exigir(g.n == 0 && g.vizinhos.empty() && g.rotulos.empty(), "a refused file left a graph behind");
        exigir(!falha.texto.empty() && falha.linha >= 0, "a refusal without its message");
        exigir(static_cast<size_t>(falha.linha) <= tamanho + 1, "a refusal beyond the file's lines");
        return;
    }
    exigir(g.n >= 0 && g.inicio.size() == static_cast<size_t>(g.n) + 1 && g.inicio[0] == 0 &&
               g.inicio[g.n] == static_cast<int64_t>(g.vizinhos.size()),
           "wrong size of the adjacency arrays");
    exigir(g.rotulos.empty() || g.rotulos.size() == static_cast<size_t>(g.n), "not one label per vertex");
    for (int32_t v = 0; v < g.n; v++) {
        exigir(g.inicio[v] <= g.inicio[v + 1], "offsets out of order");
        for (int64_t k = g.inicio[v]; k < g.inicio[v + 1]; k++) {
            int32_t u = g.vizinhos[k];
            exigir(u >= 0 && u < g.n && u != v, "a neighbour out of range or a loop");
            exigir(k == g.inicio[v] || g.vizinhos[k - 1] < u, "a list not sorted or with repeats");
            exigir(std::binary_search(g.vizinhos.begin() + g.inicio[u], g.vizinhos.begin() + g.inicio[u + 1], v),
                   "an edge in one list only");
        }
    }
    if (g.n > maior_para_buscar) return;
    grafo_bits bits;
    grafo_bits_do_lido(g, bits);
    grafo_lido volta;
    lido_do_grafo_bits(bits, volta);
    exigir(volta.inicio == g.inicio && volta.vizinhos == g.vizinhos, "the bit rows differ from the arrays");
    comparar_buscas(g.n, bits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    saida_medida();
    exigir(ftruncate(STDOUT_FILENO, 0) == 0 && lseek(STDOUT_FILENO, 0, SEEK_SET) == 0,
           "stdout not emptied");
    if (tamanho > 0 && dados[0] >= 1 && dados[0] <= 6) {
        conferir_formato(static_cast<formato_de_grafo>(dados[0]), reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
        return 0;
    }
    // A real regular file, so that the size check before allocating sees what a user's file gives.
    int descritor = memfd_create("15.txt", 0);
    exigir(descritor >= 0, "memfd_create failed");
    for (size_t feito = 0; feito < tamanho;) {
        ssize_t escrito = write(descritor, dados + feito, tamanho - feito);
        exigir(escrito > 0, "write failed");
        feito += static_cast<size_t>(escrito);
    }
    exigir(lseek(descritor, 0, SEEK_SET) == 0, "lseek failed");
    FILE* arquivo = fdopen(descritor, "r");
    exigir(arquivo != nullptr, "fdopen failed");

    // The driver's own loading sequence.
    int32_t n = -1;
    leitura situacao;
    grafo_bits grafo;
    bool sem_memoria = false, sobra = false;
    try {
        ler_grafo_vendo_o_resto(arquivo, grafo, situacao, ao_ler::escrever_linhas, sobra);
        if (situacao == leitura::ok) n = grafo.n;
        // The search is exponential, so only small graphs go on to it, where the plain search
        // must agree with it to the last member.
        if (situacao == leitura::ok && n <= maior_para_buscar) comparar_buscas(n, grafo);
    } catch (const std::bad_alloc&) {
        sem_memoria = true;
    }
    fclose(arquivo);
    const char* inicio = reinterpret_cast<const char*>(dados);
    esperado e = calcular_esperado(inicio, inicio + tamanho);
    // Within libFuzzer's input sizes the size check keeps every matrix small.
    exigir(!sem_memoria, "out of memory on a small file");
    exigir(situacao == e.situacao, "outcome differs from the documented format");
    if (situacao != leitura::ok) {
        exigir(grafo.bits.empty(), "a refused file left a graph behind");
        exigir(bytes_escritos() == 0, "a refused file printed something");
        return 0;
    }
    exigir(n == e.n, "vertex count differs");
    exigir(sobra == e.sobra, "the text after the triangle is told wrongly");
    exigir(bytes_escritos() == n, "not one newline per vertex");
    exigir(grafo.w == palavras(n) && grafo.bits.size() == static_cast<size_t>(n) * grafo.w,
           "wrong size of the bit rows");
    // Only a value of exactly 1 is an edge, in both rows of its pair; no vertex is its own
    // neighbour, and no bit lies past the last vertex.
    size_t k = 0;
    for (int32_t r = 0; r < n; r++) {
        exigir(!tem(linha(grafo, r), r), "a vertex is its own neighbour");
        for (int32_t c = r + 1; c < n; c++, k++) {
            bool aresta = e.triangulo[k] == 1;
            exigir(tem(linha(grafo, r), c) == aresta && tem(linha(grafo, c), r) == aresta,
                   "an edge differs from the file");
        }
        if (n % 64 != 0) exigir(linha(grafo, r)[grafo.w - 1] >> (n % 64) == 0, "a bit past the last vertex");
    }
    return 0;
}

#ifdef DOMINANTE_REPETIR
#include <filesystem>
#include <fstream>
#include <iterator>

// Replays every regular file of each folder given; any failure aborts inside the target.
int main(int argc, char** argv) {
    size_t arquivos = 0;
    for (int i = 1; i < argc; i++)
        for (const auto& item : std::filesystem::directory_iterator(argv[i])) {
            if (!item.is_regular_file()) continue;
            std::ifstream entrada(item.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
            fprintf(stderr, "%s\n", item.path().filename().c_str());
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            arquivos++;
        }
    fprintf(stderr, "%zu files replayed\n", arquivos);
    return arquivos > 0 ? 0 : 1;
}
#endif
