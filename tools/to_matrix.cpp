// para_matriz: turns a graph in any format that dominante reads into its matrix, "15.txt", through
// the same readers as dominante's.
#include "to_matrix.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "graph_read.h"
#include "version.h"

namespace {

// Exit statuses: 0 converted, 1 the input could not be used, as dominante for the rest.
constexpr int saida_ok = 0;
constexpr int saida_erro = 1;
constexpr int saida_uso = 64;    // sysexits' EX_USAGE, as dominante
constexpr int saida_falha = 70;  // EX_SOFTWARE: an internal fault

constexpr const char* uso =
    "uso: para_matriz [--formato=matriz|arestas|dimacs|metis|mtx|graph6|matpower] [ARQUIVO]\n"
    "\n"
    "Lê um grafo de ARQUIVO (ou da entrada padrão, sem ARQUIVO ou com -) e escreve na saída\n"
    "padrão a entrada do dominante: o número de vértices e o triângulo superior da matriz\n"
    "de adjacência, linha a linha (1 = aresta, 0 = nenhuma):  para_matriz grafo.col > 15.txt\n"
    "\n"
    "Formatos, pela extensão de ARQUIVO ou, sem uma conhecida, pelo conteúdo (metis e matpower\n"
    "só pela extensão ou pela opção):\n"
    "  arestas   (.edges .edgelist .el) um par \"u v\" por linha, rótulos quaisquer, comentários\n"
    "            com #; uma primeira linha só com n dá o número de vértices (e os isolados)\n"
    "  dimacs    (.col .dimacs) linhas c, \"p edge N M\" e \"e U V\" com vértices a partir de 1\n"
    "  metis     (.graph .metis) \"N M\" e a lista de vizinhos de cada vértice, a partir de 1\n"
    "  mtx       (.mtx) MatrixMarket, coordenadas a partir de 1\n"
    "  graph6    (.g6) a linha de um grafo do nauty, como o geng a escreve\n"
    "  matpower  (.m) um caso do MATPOWER: as barras e os ramos\n"
    "  matriz    a própria entrada do dominante\n"
    "\n"
    "  --formato=F  lê no formato F, sem reconhecê-lo\n"
    "  --help       mostra este texto\n"
    "  --version    mostra a versão\n"
    "\n"
    "Os vértices saem na ordem do leitor, numerados a partir de 0; o tamanho só é limitado pela\n"
    "memória. Arestas repetidas contam uma vez. Status: 0 convertido, 1 entrada inválida (nada\n"
    "vai para a saída padrão), 64 linha de comando errada, 70 falha interna.\n";

struct opcoes {
    std::optional<formato_de_grafo> forcado;
    std::optional<std::string> arquivo;  // no value or "-": standard input
    bool ajuda = false;
    bool versao = false;
};

bool ler_formato(std::string_view nome, std::optional<formato_de_grafo>& forcado) {
    formato_de_grafo qual;
    if (!formato_pelo_nome(nome, qual)) return false;
    forcado = qual;
    return true;
}

bool ler_opcoes(int argc, char** argv, opcoes& escolha, std::string& erro) {
    bool so_arquivos = false;
    for (int i = 1; i < argc; i++) {
        std::string_view arg = argv[i];
        if (!so_arquivos && arg == "--") {
            so_arquivos = true;
        } else if (!so_arquivos && arg == "--help") {
            escolha.ajuda = true;
        } else if (!so_arquivos && arg == "--version") {
            escolha.versao = true;
        } else if (!so_arquivos && arg.starts_with("--formato=")) {
            if (!ler_formato(arg.substr(10), escolha.forcado)) {
                erro = "formato desconhecido '" + std::string(arg.substr(10)) + "'";
                return false;
            }
        } else if (!so_arquivos && arg.size() > 1 && arg[0] == '-') {
            erro = "opção desconhecida '" + std::string(arg) + "'";
            return false;
        } else if (escolha.arquivo) {
            erro = "só um arquivo por vez";
            return false;
        } else {
            escolha.arquivo = std::string(arg);
        }
    }
    return true;
}

bool ler_tudo(const std::optional<std::string>& arquivo, std::string& texto, std::string& erro) {
    bool da_entrada = !arquivo || *arquivo == "-";
    FILE* origem = da_entrada ? stdin : fopen(arquivo->c_str(), "rb");
    if (origem == nullptr) {
        erro = "não foi possível abrir: " + std::string(strerror(errno));
        return false;
    }
    char bloco[65536];
    for (size_t lidos; (lidos = fread(bloco, 1, sizeof bloco, origem)) > 0;)
        texto.append(bloco, lidos);
    bool falhou = ferror(origem) != 0;
    int motivo = errno;
    if (!da_entrada) fclose(origem);
    if (falhou) erro = "não foi possível ler: " + std::string(strerror(motivo));
    return !falhou;
}

// The format given, else the file's extension's, else none yet: the text will tell.
std::optional<formato_de_grafo> formato_sem_ler(const opcoes& escolha) {
    if (escolha.forcado) return escolha.forcado;
    if (!escolha.arquivo) return std::nullopt;
    formato_de_grafo qual = formato_pela_extensao(*escolha.arquivo);
    if (qual == formato_de_grafo::matriz) return std::nullopt;
    return qual;
}

// The matrix reader's messages are dominante's, "ERRO! A matriz de adjacência é inválida!", and
// said here in para_matriz's own style: "a matriz de adjacência é inválida".
std::string no_estilo_do_conversor(std::string erro) {
    if (erro.starts_with("ERRO! ")) erro.erase(0, 6);
    if (erro.ends_with('!')) erro.pop_back();
    if (!erro.empty() && erro[0] >= 'A' && erro[0] <= 'Z') erro[0] = static_cast<char>(erro[0] - 'A' + 'a');
    return erro;
}

// The triangle row by row straight from the adjacency arrays, one row's text at a time.
void escrever_triangulo(const grafo_lido& grafo, FILE* saida) {
    fprintf(saida, "%d\n", grafo.n);
    std::string linha;
    for (int32_t r = 0; r + 1 < grafo.n; r++) {
        linha.assign(2 * static_cast<size_t>(grafo.n - r - 1), ' ');
        for (size_t k = 0; k < linha.size(); k += 2) linha[k] = '0';
        for (int64_t k = grafo.inicio[r]; k < grafo.inicio[r + 1]; k++) {
            int32_t c = grafo.vizinhos[static_cast<size_t>(k)];
            if (c > r) linha[2 * static_cast<size_t>(c - r - 1)] = '1';
        }
        linha.back() = '\n';
        fwrite(linha.data(), 1, linha.size(), saida);
    }
}

// "para_matriz: grafo.col: linha 3: ...", leaving out what is not known.
int falhar(const std::optional<std::string>& arquivo, int64_t linha, const std::string& texto) {
    std::string mensagem = "para_matriz: ";
    if (arquivo && *arquivo != "-") mensagem += *arquivo + ": ";
    if (linha > 0) mensagem += "linha " + std::to_string(linha) + ": ";
    mensagem += texto + "\n";
    fputs(mensagem.c_str(), stderr);
    return saida_erro;
}

// The whole input in its format, or false with its message written.
bool ler_entrada(const opcoes& escolha, grafo_lido& grafo) {
    std::string erro;
    std::optional<formato_de_grafo> qual = formato_sem_ler(escolha);
    if (qual == formato_de_grafo::matriz) {
        bool sobra;
        if (ler_grafo_no_formato(escolha.arquivo.value_or("-").c_str(), *qual, grafo, erro, sobra)) return true;
        falhar(escolha.arquivo, 0, no_estilo_do_conversor(erro));
        return false;
    }
    std::string texto;
    if (!ler_tudo(escolha.arquivo, texto, erro)) {
        falhar(escolha.arquivo, 0, erro);
        return false;
    }
    falha_de_leitura onde;
    formato_de_grafo achado;
    if (qual) achado = *qual;
    else if (!detectar_formato(texto, achado, onde.linha, onde.texto)) {
        falhar(escolha.arquivo, onde.linha, onde.texto);
        return false;
    }
    if (ler_texto_no_formato(texto, achado, grafo, onde)) return true;
    falhar(escolha.arquivo, onde.linha, onde.texto);
    return false;
}

int executar(int argc, char** argv) {
    opcoes escolha;
    std::string erro;
    if (!ler_opcoes(argc, argv, escolha, erro)) {
        fprintf(stderr, "para_matriz: %s (veja para_matriz --help)\n", erro.c_str());
        return saida_uso;
    }
    if (escolha.ajuda || escolha.versao) {
        if (escolha.ajuda)
            fputs(uso, stdout);
        else
            printf("para_matriz (dominante) %s\n", versao_dos_companheiros);
        return saida_ok;
    }
    // Nothing is written until the whole input has been checked, so a refused input leaves the
    // output empty and "para_matriz x > 15.txt" never half-writes the file.
    grafo_lido grafo;
    if (!ler_entrada(escolha, grafo)) return saida_erro;
    escrever_triangulo(grafo, stdout);
    if (fflush(stdout) != 0 || ferror(stdout))
        return falhar(std::nullopt, 0,
                      "não foi possível escrever a saída: " + std::string(strerror(errno)));
    return saida_ok;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return executar(argc, argv);
    } catch (const std::bad_alloc&) {
        fputs("para_matriz: memória insuficiente\n", stderr);
        return saida_erro;
    } catch (const std::exception& e) {
        fprintf(stderr, "para_matriz: falha interna: %s\n", e.what());
        return saida_falha;
    }
}
