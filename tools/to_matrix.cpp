// para_matriz: turns an edge list, a DIMACS file or a graph6 string into dominante's "15.txt".
#include "to_matrix.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "version.h"

namespace {

// Exit statuses: 0 converted, 1 the input could not be used, as dominante for the rest.
constexpr int saida_ok = 0;
constexpr int saida_erro = 1;
constexpr int saida_uso = 64;    // sysexits' EX_USAGE, as dominante
constexpr int saida_falha = 70;  // EX_SOFTWARE: an internal fault

constexpr const char* uso =
    "uso: para_matriz [--formato=arestas|dimacs|graph6] [ARQUIVO]\n"
    "\n"
    "Lê um grafo de ARQUIVO (ou da entrada padrão, sem ARQUIVO ou com -) e escreve na saída\n"
    "padrão a entrada do dominante: o número de vértices e o triângulo superior da matriz\n"
    "de adjacência, linha a linha (1 = aresta, 0 = nenhuma):  para_matriz grafo.col > 15.txt\n"
    "\n"
    "Formatos, reconhecidos pelo conteúdo:\n"
    "  arestas  um par \"u v\" por linha, vértices a partir de 0, comentários com #; uma\n"
    "           primeira linha só com n dá o número de vértices (e mantém os isolados)\n"
    "  dimacs   linhas c de comentário, \"p edge N M\" e \"e U V\" com vértices a partir de 1\n"
    "  graph6   a linha de um grafo do nauty, como o geng a escreve\n"
    "\n"
    "  --formato=F  lê no formato F, sem reconhecê-lo\n"
    "  --help       mostra este texto\n"
    "  --version    mostra a versão\n"
    "\n"
    "Aceita até 10000 vértices. Arestas repetidas contam uma vez. Status: 0 convertido,\n"
    "1 entrada inválida (nada vai para a saída padrão), 64 linha de comando errada, 70 falha interna.\n";

struct opcoes {
    std::optional<formato> forcado;
    std::optional<std::string> arquivo;  // no value or "-": standard input
    bool ajuda = false;
    bool versao = false;
};

bool ler_formato(std::string_view nome, std::optional<formato>& forcado) {
    if (nome == "arestas")
        forcado = formato::arestas;
    else if (nome == "dimacs")
        forcado = formato::dimacs;
    else if (nome == "graph6")
        forcado = formato::graph6;
    else
        return false;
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

bool converter(const std::string& texto, std::optional<formato> forcado, grafo_triangulo& grafo,
               falha& erro) {
    std::vector<std::string_view> linhas = separar_linhas(texto);
    formato qual;
    if (forcado)
        qual = *forcado;
    else if (!detectar_formato(linhas, qual, erro))
        return false;
    erro = falha{};
    switch (qual) {
        case formato::arestas:
            return ler_arestas(linhas, grafo, erro);
        case formato::dimacs:
            return ler_dimacs(linhas, grafo, erro);
        case formato::graph6:
            return ler_graph6(linhas, grafo, erro);
    }
    return false;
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
    std::string texto;
    if (!ler_tudo(escolha.arquivo, texto, erro)) return falhar(escolha.arquivo, 0, erro);
    grafo_triangulo grafo;
    falha onde;
    // Nothing is written until the whole input has been checked, so a refused input leaves the
    // output empty and "para_matriz x > 15.txt" never half-writes the file.
    if (!converter(texto, escolha.forcado, grafo, onde))
        return falhar(escolha.arquivo, onde.linha, onde.texto);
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
