// The one entry point of reading a graph in any format, and the graph's other shapes.
#include "graph_read.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "graph_input.h"
#include "read_text.h"

namespace {

// The whole file in memory: the text formats are read line by line out of it, and the word
// labels of an edge list point into it until the graph is built. A regular file is mapped, which
// spares the copy and the zeroed pages; a pipe is read into 'copia'.
struct texto_do_arquivo {
    std::string copia;
    // Null means that the text is in 'copia'; texto() and the destructor both go by this, so it
    // must be set only to a mapping that succeeded, together with 'tamanho'.
    void* mapa = nullptr;
    size_t tamanho = 0;
    texto_do_arquivo() = default;
    // A copy would hold the same mapping and unmap it a second time.
    texto_do_arquivo(const texto_do_arquivo&) = delete;
    texto_do_arquivo& operator=(const texto_do_arquivo&) = delete;
    std::string_view texto() const {
        return mapa != nullptr ? std::string_view(static_cast<const char*>(mapa), tamanho) : std::string_view(copia);
    }
    ~texto_do_arquivo() {
        if (mapa != nullptr) munmap(mapa, tamanho);
    }
};

// Appends until read gives 0. A short read is not the end, as pipes often give less than a block:
// each turn grows the string by 1 MiB, then cuts it to what came, so 300 bytes read after 1000
// leave 1300.
bool ler_copia(int descritor, std::string& texto) {
    constexpr size_t bloco = size_t{1} << 20;
    for (;;) {
        size_t antes = texto.size();
        texto.resize(antes + bloco);
        ssize_t lidos;
        // A signal can interrupt read before any byte arrives; that is tried again, not taken as a
        // failure.
        do {
            lidos = read(descritor, texto.data() + antes, bloco);
        } while (lidos < 0 && errno == EINTR);
        texto.resize(antes + static_cast<size_t>(lidos > 0 ? lidos : 0));
        if (lidos < 0) return false;
        if (lidos == 0) return true;
    }
}

// Opening a directory for reading succeeds, so it is fstat that refuses it here.
bool ler_tudo(int descritor, texto_do_arquivo& arquivo) {
    struct stat info;
    if (fstat(descritor, &info) != 0 || S_ISDIR(info.st_mode)) return false;
    // Only from the start of the file: standard input may have been read from already.
    if (S_ISREG(info.st_mode) && info.st_size > 0 && lseek(descritor, 0, SEEK_CUR) == 0) {
        void* mapa = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, descritor, 0);
        if (mapa != MAP_FAILED) {
            madvise(mapa, static_cast<size_t>(info.st_size), MADV_SEQUENTIAL);
            arquivo.mapa = mapa;
            arquivo.tamanho = static_cast<size_t>(info.st_size);
            return true;
        }
    }
    // Reached by pipes, files whose reported size is 0, files already read in part, whose copy
    // starts at the current position, and mappings that failed.
    return ler_copia(descritor, arquivo.copia);
}

// The matrix's own messages, as the program has always printed them.
const char* mensagem_da_matriz(leitura situacao) {
    switch (situacao) {
        case leitura::nao_aberto: return "ERRO! O arquivo não foi aberto!";
        case leitura::vertices_invalidos: return "ERRO! O número de vértices é inválido!";
        default: return "ERRO! A matriz de adjacência é inválida!";
    }
}

bool ler_matriz_lida(const char* nome, grafo_lido& grafo, std::string& erro, bool& sobra) {
    bool da_entrada = std::string_view(nome) == "-";
    FILE* aberto = stdin;
    if (!da_entrada) abrir_entrada(nome, aberto);
    // For standard input the pointer holds null, and unique_ptr never calls its deleter on null,
    // so stdin stays open.
    std::unique_ptr<FILE, int (*)(FILE*)> arquivo(da_entrada ? nullptr : aberto, fclose);
    // Stays so when 'aberto' is null, which picks the message for a file that did not open.
    leitura situacao = leitura::nao_aberto;
    grafo_bits bits;
    if (aberto != nullptr) ler_grafo_vendo_o_resto(aberto, bits, situacao, ao_ler::calar, sobra);
    if (situacao != leitura::ok) {
        erro = mensagem_da_matriz(situacao);
        return false;
    }
    // The bit rows live until the return, so both shapes of the graph are in memory during this
    // step.
    lido_do_grafo_bits(bits, grafo);
    return true;
}

}  // namespace

std::string rotulo_de(const grafo_lido& grafo, int32_t v) {
    // Labels are all stored or none: an empty vector means numbering. The sum below is taken in 64
    // bits, so a large v plus the first label cannot overflow.
    if (!grafo.rotulos.empty()) return grafo.rotulos[static_cast<size_t>(v)];
    return std::to_string(int64_t{v} + grafo.primeiro_rotulo);
}

std::string mensagem_de_falha(const falha_de_leitura& falha) {
    std::string mensagem = "ERRO! ";
    if (falha.linha > 0) mensagem += "Linha " + std::to_string(falha.linha) + ": ";
    // The "!" is added here, so 'texto' must come without one.
    return mensagem + falha.texto + "!";
}

bool ler_texto_no_formato(std::string_view texto, formato_de_grafo formato, grafo_lido& grafo,
                          falha_de_leitura& falha) {
    grafo = {};
    bool lido = false;
    switch (formato) {
        case formato_de_grafo::arestas: lido = ler_texto_arestas(texto, grafo, falha); break;
        case formato_de_grafo::dimacs: lido = ler_texto_dimacs(texto, grafo, falha); break;
        case formato_de_grafo::metis: lido = ler_texto_metis(texto, grafo, falha); break;
        case formato_de_grafo::mtx: lido = ler_texto_mtx(texto, grafo, falha); break;
        case formato_de_grafo::graph6: lido = ler_texto_graph6(texto, grafo, falha); break;
        case formato_de_grafo::matpower: lido = ler_texto_matpower(texto, grafo, falha); break;
        case formato_de_grafo::matriz:
            falha = {0, "a matriz é lida de um arquivo, por ler_grafo_no_formato"};
            break;
    }
    // A reader may stop halfway with part of the graph filled in; clearing it here keeps a refused
    // text from leaving any of it.
    if (!lido) grafo = {};
    return lido;
}

bool ler_grafo_no_formato(const char* nome_ou_traco, formato_de_grafo formato, grafo_lido& grafo,
                          std::string& erro, bool& sobra_depois_da_matriz) {
    sobra_depois_da_matriz = false;
    grafo = {};
    if (formato == formato_de_grafo::matriz)
        return ler_matriz_lida(nome_ou_traco, grafo, erro, sobra_depois_da_matriz);
    bool da_entrada = std::string_view(nome_ou_traco) == "-";
    int descritor = da_entrada ? STDIN_FILENO : open(nome_ou_traco, O_RDONLY | O_CLOEXEC);
    // Must outlive the parsing below, since the views that the reader takes point into its bytes;
    // it is released on return.
    texto_do_arquivo arquivo;
    bool lido = descritor >= 0 && ler_tudo(descritor, arquivo);
    // Closing the descriptor does not undo a mapping, so the text stays readable. Standard input
    // is not ours to close.
    if (!da_entrada && descritor >= 0) close(descritor);
    if (!lido) {
        erro = "ERRO! O arquivo não foi aberto!";
        return false;
    }
    falha_de_leitura falha;
    if (ler_texto_no_formato(arquivo.texto(), formato, grafo, falha)) return true;
    erro = mensagem_de_falha(falha);
    return false;
}

// Every edge is in both ends' lists, so setting one bit per entry gives symmetric rows with no
// mirroring afterwards.
void grafo_bits_do_lido(const grafo_lido& lido, grafo_bits& grafo) {
    iniciar_grafo_bits(grafo, lido.n);
    for (int32_t v = 0; v < lido.n; v++)
        for (int64_t k = lido.inicio[v]; k < lido.inicio[v + 1]; k++)
            por(linha(grafo, v), lido.vizinhos[static_cast<size_t>(k)]);
}

// Row by row, the neighbours are appended and the running total becomes the next row's offset. The
// path 0-1-2 gives 'vizinhos' 1, 0, 2, 1 and 'inicio' 0, 1, 3, 4; a vertex without edges repeats
// the offset before it.
void lido_do_grafo_bits(const grafo_bits& grafo, grafo_lido& lido) {
    lido = {};
    lido.n = grafo.n;
    lido.inicio.assign(static_cast<size_t>(grafo.n) + 1, 0);
    for (int32_t v = 0; v < grafo.n; v++) {
        para_cada(linha(grafo, v), grafo.w, [&](int32_t u) { lido.vizinhos.push_back(u); });
        lido.inicio[v + 1] = static_cast<int64_t>(lido.vizinhos.size());
    }
}
