// desenhar: writes the graph of "15.txt" (or of a file in any of dominante's formats) as Graphviz
// DOT, with the smallest connected dominating set that dominante reported (read from standard
// input, by the file's own labels) filled and the edges inside it bold.
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "graph_input.h"
#include "graph_read.h"
#include "version.h"

namespace {

// Exit statuses: 0 the DOT was written, 1 the graph or the report could not be used, as
// dominante for the rest.
constexpr int saida_ok = 0;
constexpr int saida_erro = 1;
constexpr int saida_uso = 64;    // sysexits' EX_USAGE, as dominante
constexpr int saida_falha = 70;  // EX_SOFTWARE: an internal fault

constexpr const char* uso =
    "uso: dominante | desenhar [ARQUIVO] | dot -Tsvg > conjunto.svg\n"
    "\n"
    "Lê o grafo de ARQUIVO (sem ele, de 15.txt) e o relatório do dominante da entrada padrão, e\n"
    "escreve na saída padrão o grafo em DOT do Graphviz: os vértices do conjunto preenchidos, as\n"
    "arestas entre eles em negrito. O formato do arquivo é escolhido como no dominante.\n"
    "\n"
    "  -f, --formato=F  lê o grafo no formato F (matriz, arestas, dimacs, metis, mtx, graph6,\n"
    "                   matpower), sem olhar a extensão\n"
    "  --help           mostra este texto\n"
    "  --version        mostra a versão\n"
    "\n"
    "Status: 0 desenhado, 1 grafo ou relatório inválido, ou relatório de erro do dominante\n"
    "(nada vai para a saída padrão), 64 linha de comando errada, 70 falha interna.\n";

constexpr std::string_view inicio_do_relatorio = "Conjunto Dominante = [";

int falhar(const std::string& texto) {
    fprintf(stderr, "desenhar: %s\n", texto.c_str());
    return saida_erro;
}

bool abrir_matriz(const std::string& nome, grafo_lido& lido, std::string& erro) {
    leitura situacao;
    grafo_bits grafo;
    carregar_grafo(nome.c_str(), grafo, situacao, ao_ler::calar);
    switch (situacao) {
        case leitura::ok: lido_do_grafo_bits(grafo, lido); return true;
        case leitura::nao_aberto: erro = nome + ": o arquivo não foi aberto"; break;
        case leitura::vertices_invalidos: erro = nome + ": o número de vértices é inválido"; break;
        case leitura::matriz_invalida: erro = nome + ": a matriz de adjacência é inválida"; break;
    }
    return false;
}

bool abrir_grafo(const std::string& nome, formato_de_grafo formato, grafo_lido& lido, std::string& erro) {
    if (formato == formato_de_grafo::matriz) return abrir_matriz(nome, lido, erro);
    bool sobra = false;
    if (ler_grafo_no_formato(nome.c_str(), formato, lido, erro, sobra)) return true;
    erro = nome + ": " + erro;
    return false;
}

bool so_brancos(const std::string& linha) {
    return linha.find_first_not_of(" \t\r") == std::string::npos;
}

// The first line of standard input that holds anything, past the newlines dominante writes first.
bool ler_relatorio(std::istream& entrada, std::string& linha) {
    while (std::getline(entrada, linha))
        if (!so_brancos(linha)) {
            if (linha.back() == '\r') linha.pop_back();
            return true;
        }
    return false;
}

// A member must be a vertex of the graph: a report of some other graph would draw a wrong picture.
bool ler_membro(const std::string& palavra, const grafo_lido& grafo,
                const std::unordered_map<std::string, int32_t>& vertice_de, std::vector<bool>& membro,
                std::string& erro) {
    auto achado = vertice_de.find(palavra);
    if (achado == vertice_de.end()) {
        erro = "o relatório cita o vértice '" + palavra + "', mas o grafo tem " + std::to_string(grafo.n) +
               " vértices, " +
               (grafo.rotulos.empty() ? "de " + std::to_string(grafo.primeiro_rotulo) + " em diante"
                                      : "e nenhum com esse nome");
        return false;
    }
    membro[achado->second] = true;
    return true;
}

bool ler_membros(const std::string& linha, const grafo_lido& grafo, std::vector<bool>& membro,
                 std::string& erro) {
    if (linha.starts_with("ERRO!")) {
        erro = "o dominante não achou o conjunto: " + linha;
        return false;
    }
    if (!linha.starts_with(inicio_do_relatorio) || !linha.ends_with("]")) {
        erro = "a entrada não traz a linha \"Conjunto Dominante = [ ... ]\" do dominante";
        return false;
    }
    std::string lista =
        linha.substr(inicio_do_relatorio.size(), linha.size() - inicio_do_relatorio.size() - 1);
    std::unordered_map<std::string, int32_t> vertice_de;
    for (int32_t v = 0; v < grafo.n; v++) vertice_de.emplace(rotulo_de(grafo, v), v);
    membro.assign(grafo.n, false);
    size_t i = 0;
    while ((i = lista.find_first_not_of(' ', i)) != std::string::npos) {
        size_t fim = lista.find(' ', i);
        if (!ler_membro(lista.substr(i, fim - i), grafo, vertice_de, membro, erro)) return false;
        i = fim;
    }
    return true;
}

std::string escapado(const std::string& texto) {
    std::string feito;
    for (char c : texto) {
        if (c == '"' || c == '\\') feito += '\\';
        feito += c;
    }
    return feito;
}

// A label as a DOT identifier: numbers as they are, any other word quoted.
std::string nome_dot(const grafo_lido& grafo, int32_t v) {
    std::string rotulo = rotulo_de(grafo, v);
    return grafo.rotulos.empty() ? rotulo : '"' + escapado(rotulo) + '"';
}

std::string escrever_dot(const grafo_lido& grafo, const std::vector<bool>& membro) {
    std::string titulo = std::string(inicio_do_relatorio) + " ";
    for (int32_t v = 0; v < grafo.n; v++)
        if (membro[v]) titulo += escapado(rotulo_de(grafo, v)) + " ";
    // neato spreads an undirected graph out evenly, where the layers of dot would rank it as a
    // hierarchy.
    std::string dot = "graph dominante {\n  layout=neato;\n  label=\"" + titulo + "]\";\n";
    dot += "  node [shape=circle];\n";
    for (int32_t v = 0; v < grafo.n; v++)
        dot += "  " + nome_dot(grafo, v) + (membro[v] ? " [style=filled, fillcolor=gold];\n" : ";\n");
    for (int32_t r = 0; r < grafo.n; r++)
        for (int64_t i = grafo.inicio[r]; i < grafo.inicio[r + 1]; i++) {
            int32_t c = grafo.vizinhos[i];
            if (c > r)
                dot += "  " + nome_dot(grafo, r) + " -- " + nome_dot(grafo, c) +
                       (membro[r] && membro[c] ? " [style=bold, penwidth=3];\n" : ";\n");
        }
    return dot + "}\n";
}

enum class pedido { desenhar, ajuda, versao };

struct argumentos {
    pedido qual = pedido::desenhar;
    std::string nome = "15.txt";
    bool formato_dado = false;
    formato_de_grafo formato = formato_de_grafo::matriz;
};

bool ler_formato(const std::string& nome, argumentos& lidos) {
    lidos.formato_dado = true;
    return formato_pelo_nome(nome, lidos.formato);
}

// Fills 'lidos' with the graph file, "15.txt" unless one is named, and its format; false with the
// offending argument in 'estranho' when the command line is wrong.
bool ler_argumentos(int argc, char** argv, argumentos& lidos, std::string& estranho) {
    bool so_arquivos = false, tem_arquivo = false;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        bool opcao = !so_arquivos && arg.size() > 1 && arg[0] == '-';
        bool formato_a_seguir = opcao && (arg == "-f" || arg == "--formato") && i + 1 < argc;
        if (formato_a_seguir || (opcao && arg.starts_with("--formato="))) {
            std::string nome = formato_a_seguir ? argv[++i] : arg.substr(10);
            if (!ler_formato(nome, lidos)) {
                estranho = arg + (formato_a_seguir ? " " + nome : "");
                return false;
            }
        } else if (opcao && arg == "--") {
            so_arquivos = true;
        } else if (opcao && arg == "--help") {
            lidos.qual = pedido::ajuda;
        } else if (opcao && arg == "--version") {
            lidos.qual = pedido::versao;
        } else if (opcao || tem_arquivo) {
            estranho = arg;
            return false;
        } else {
            lidos.nome = arg;
            tem_arquivo = true;
        }
    }
    return true;
}

int desenhar(const argumentos& lidos) {
    grafo_lido grafo;
    std::string erro, linha;
    std::vector<bool> membro;
    formato_de_grafo formato = lidos.formato_dado ? lidos.formato : formato_pela_extensao(lidos.nome);
    if (!abrir_grafo(lidos.nome, formato, grafo, erro)) return falhar(erro);
    if (!ler_relatorio(std::cin, linha))
        return falhar("a entrada padrão não traz o relatório do dominante");
    if (!ler_membros(linha, grafo, membro, erro)) return falhar(erro);
    std::string dot = escrever_dot(grafo, membro);
    fwrite(dot.data(), 1, dot.size(), stdout);
    if (fflush(stdout) != 0 || ferror(stdout)) return falhar("não foi possível escrever a saída");
    return saida_ok;
}

int executar(int argc, char** argv) {
    argumentos lidos;
    std::string estranho;
    if (!ler_argumentos(argc, argv, lidos, estranho)) {
        fprintf(stderr, "desenhar: argumento inesperado '%s' (veja desenhar --help)\n",
                estranho.c_str());
        return saida_uso;
    }
    if (lidos.qual == pedido::ajuda) fputs(uso, stdout);
    if (lidos.qual == pedido::versao) printf("desenhar (dominante) %s\n", versao_dos_companheiros);
    return lidos.qual == pedido::desenhar ? desenhar(lidos) : saida_ok;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return executar(argc, argv);
    } catch (const std::bad_alloc&) {
        return falhar("memória insuficiente");
    } catch (const std::exception& e) {
        fprintf(stderr, "desenhar: falha interna: %s\n", e.what());
        return saida_falha;
    }
}
