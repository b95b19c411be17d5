// Reading of the input file: the vertex count and the upper triangle of the adjacency matrix,
// kept as the bit rows of the graph from the start.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "graph_input.h"
#include "input_buffer.h"
#include "transpose.h"

namespace {

// A regular file whose remaining bytes cannot hold 'valores' values (each needs a separator and
// a digit) is refused before anything is allocated, so a small file claiming a huge count costs
// nothing. Other kinds of file cannot be measured and are read as they come.
void verificar_tamanho(const entrada& origem, uint64_t valores, bool& cabe) {
    struct stat info;
    off_t lidos = lseek(origem.descritor, 0, SEEK_CUR);
    cabe = true;
    if (fstat(origem.descritor, &info) != 0 || !S_ISREG(info.st_mode) || lidos < 0) return;
    off_t posicao = lidos - (origem.fim - origem.pos);
    uint64_t restante = info.st_size > posicao ? static_cast<uint64_t>(info.st_size - posicao) : 0;
    cabe = valores <= restante / 2;
}

// The rows grow only as far as the edges read so far reach, and at least double each time, so
// that memory follows the values that arrived and growing costs little. When it cannot grow,
// 'sem_memoria' is set and nothing more is kept.
void crescer(conjunto& bits, size_t indice, size_t total, bool& sem_memoria) {
    size_t novo = std::min(total, std::max(indice + 1, 2 * bits.size()));
    try {
        bits.reserve(novo);
        bits.resize(novo, 0);
    } catch (const std::bad_alloc&) {
        sem_memoria = true;
    }
}

// One word of a row's bits, gathered while its values were read: kept only if it holds an edge.
void guardar(grafo_bits& grafo, size_t indice, uint64_t palavra, bool& sem_memoria) {
    if (palavra == 0 || sem_memoria) return;
    if (indice >= grafo.bits.size())
        crescer(grafo.bits, indice, static_cast<size_t>(grafo.n) * grafo.w, sem_memoria);
    if (!sem_memoria) grafo.bits[indice] = palavra;
}

// Row r of the triangle: its edges go into the words right of the diagonal of row r, exactly
// where the finished graph has them. Each word is gathered in a register over its 64 values
// and stored once; the position in the buffer stays in a register too, but for the rare value
// that needs the general reading.
void ler_linha(int32_t r, grafo_bits& grafo, entrada& origem, bool& lido, bool& sem_memoria) {
    size_t base = static_cast<size_t>(r) * grafo.w;
    const char* p = origem.pos;
    lido = true;
    for (int32_t c = r + 1; c < grafo.n;) {
        // In 64 bits: past the last word of the largest count, c | 63 is the largest int32_t.
        auto fim_da_palavra = static_cast<int32_t>(std::min<int64_t>(grafo.n, int64_t{c | 63} + 1));
        size_t indice = base + (c >> 6);
        uint64_t palavra = 0;
        for (; c < fim_da_palavra; c++) {
            int32_t x;
            if (!ler_um_digito(p, origem.fim, x)) {
                origem.pos = p;
                ler_inteiro(origem, x, lido);
                if (!lido) return;
                p = origem.pos;
            }
            palavra |= static_cast<uint64_t>(x == 1) << (c & 63);
        }
        guardar(grafo, indice, palavra, sem_memoria);
    }
    origem.pos = p;
}

}  // namespace

void ler_numero_de_vertices(entrada& origem, int32_t& n, leitura& situacao) {
    // Editors on Windows start a UTF-8 file with a byte order mark; it counts as white space, but
    // only as the file's very first bytes. A lone 0xEF cannot begin a count, so its partial
    // sequences need no putting back.
    situacao = leitura::vertices_invalidos;
    garantir(origem, 1);
    if (origem.pos < origem.fim && static_cast<unsigned char>(*origem.pos) == 0xEF) {
        garantir(origem, 3);
        if (origem.fim - origem.pos < 3 || static_cast<unsigned char>(origem.pos[1]) != 0xBB ||
            static_cast<unsigned char>(origem.pos[2]) != 0xBF)
            return;
        origem.pos += 3;
    }
    bool lido;
    ler_inteiro(origem, n, lido);
    if (lido && n >= 0) situacao = leitura::ok;
}

void abrir_entrada(const char* nome, FILE*& arquivo) {
    arquivo = fopen(nome, "r");
    struct stat info;
    if (arquivo != nullptr && fstat(fileno(arquivo), &info) == 0 && S_ISDIR(info.st_mode)) {
        fclose(arquivo);
        arquivo = nullptr;
    }
}

void ler_matriz(int32_t n, grafo_bits& grafo, entrada& origem, leitura& situacao) {
    // n < 2^31, so the pair count stays below 2^61 and the product cannot overflow.
    uint64_t pares = static_cast<uint64_t>(n) * static_cast<uint64_t>(n > 0 ? n - 1 : 0) / 2;
    bool cabe;
    verificar_tamanho(origem, pares, cabe);
    situacao = leitura::matriz_invalida;
    grafo = {};
    if (!cabe) return;
    grafo.n = n;
    // Not palavras(n), whose n + 63 overflows at the largest counts that a pipe can claim.
    grafo.w = n / 64 + (n % 64 != 0);
    // A shortage of memory does not stop the reading: a triangle that turns out invalid must be
    // refused as invalid, whatever it would have cost to keep.
    bool sem_memoria = false;
    for (int32_t r = 0; r + 1 < n; r++) {
        bool lido;
        ler_linha(r, grafo, origem, lido, sem_memoria);
        if (!lido) {
            grafo = {};
            return;
        }
    }
    if (sem_memoria) {
        grafo = {};
        throw std::bad_alloc();
    }
    grafo.bits.resize(static_cast<size_t>(n) * grafo.w, 0);
    espelhar_triangulo(grafo);
    situacao = leitura::ok;
}

void escrever_linhas(int32_t n) {
    char linhas[4096];
    memset(linhas, '\n', sizeof linhas);
    for (int32_t faltam = n; faltam > 0; faltam -= static_cast<int32_t>(sizeof linhas))
        fwrite(linhas, 1, std::min<size_t>(faltam, sizeof linhas), stdout);
}

void inicializar_grafo(int32_t n, grafo_bits& grafo, entrada& origem, leitura& situacao) {
    ler_matriz(n, grafo, origem, situacao);
    if (situacao == leitura::ok) escrever_linhas(n);
}

namespace {

void ler_grafo_de(entrada& origem, grafo_bits& grafo, leitura& situacao, ao_ler eco) {
    int32_t n = 0;
    ler_numero_de_vertices(origem, n, situacao);
    if (situacao != leitura::ok) return;
    if (eco == ao_ler::escrever_linhas) inicializar_grafo(n, grafo, origem, situacao);
    else ler_matriz(n, grafo, origem, situacao);
}

}  // namespace

void ler_grafo(FILE* arquivo, grafo_bits& grafo, leitura& situacao, ao_ler eco) {
    entrada origem;
    iniciar_entrada(origem, fileno(arquivo));
    ler_grafo_de(origem, grafo, situacao, eco);
}

void ha_algo_depois(entrada& origem, bool ate_o_fim, bool& sobra) {
    sobra = false;
    for (;;) {
        for (; origem.pos < origem.fim; origem.pos++)
            if (!eh_espaco(static_cast<unsigned char>(*origem.pos))) {
                sobra = true;
                return;
            }
        if (origem.acabou || !ate_o_fim) return;
        encher(origem);
    }
}

void ler_grafo_vendo_o_resto(FILE* arquivo, grafo_bits& grafo, leitura& situacao, ao_ler eco, bool& sobra) {
    entrada origem;
    iniciar_entrada(origem, fileno(arquivo));
    ler_grafo_de(origem, grafo, situacao, eco);
    sobra = false;
    // Only a regular file is read to its end: a pipe or a terminal left open after the triangle
    // would make the run wait, for a warning alone, for an end that may never come, so there
    // only what was read with the triangle is looked at.
    struct stat dados;
    bool regular = fstat(fileno(arquivo), &dados) == 0 && S_ISREG(dados.st_mode);
    if (situacao == leitura::ok) ha_algo_depois(origem, regular, sobra);
}

void carregar_grafo(const char* nome, grafo_bits& grafo, leitura& situacao, ao_ler eco) {
    FILE* aberto;
    abrir_entrada(nome, aberto);
    // Closed on every way out, std::bad_alloc included, so that no run leaks it.
    std::unique_ptr<FILE, int (*)(FILE*)> arquivo(aberto, fclose);
    situacao = leitura::nao_aberto;
    if (arquivo != nullptr) ler_grafo(arquivo.get(), grafo, situacao, eco);
}
