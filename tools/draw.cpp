// desenhar: writes the graph of "15.txt" as Graphviz DOT, with the smallest connected dominating
// set that dominante reported (read from standard input) filled and the edges inside it bold.
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "graph_input.h"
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
    "arestas entre eles em negrito.\n"
    "\n"
    "  --help     mostra este texto\n"
    "  --version  mostra a versão\n"
    "\n"
    "Status: 0 desenhado, 1 grafo ou relatório inválido, ou relatório de erro do dominante\n"
    "(nada vai para a saída padrão), 64 linha de comando errada, 70 falha interna.\n";

constexpr std::string_view inicio_do_relatorio = "Conjunto Dominante = [";

int falhar(const std::string& texto) {
    fprintf(stderr, "desenhar: %s\n", texto.c_str());
    return saida_erro;
}

bool abrir_grafo(const std::string& nome, grafo_bits& grafo, std::string& erro) {
    leitura situacao;
    carregar_grafo(nome.c_str(), grafo, situacao, ao_ler::calar);
    switch (situacao) {
        case leitura::ok: return true;
        case leitura::nao_aberto: erro = nome + ": o arquivo não foi aberto"; break;
        case leitura::vertices_invalidos: erro = nome + ": o número de vértices é inválido"; break;
        case leitura::matriz_invalida: erro = nome + ": a matriz de adjacência é inválida"; break;
    }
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
bool ler_membro(const std::string& palavra, int32_t n, std::vector<bool>& membro,
                std::string& erro) {
    int64_t v = 0;
    bool numero = !palavra.empty() && palavra.size() <= 10;
    for (char c : palavra) {
        numero = numero && c >= '0' && c <= '9';
        v = v * 10 + (c - '0');
    }
    if (!numero || v >= n) {
        erro = "o relatório cita o vértice '" + palavra + "', mas o grafo tem " +
               std::to_string(n) + " vértices, de 0 em diante";
        return false;
    }
    membro[v] = true;
    return true;
}

bool ler_membros(const std::string& linha, int32_t n, std::vector<bool>& membro,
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
    membro.assign(n, false);
    size_t i = 0;
    while ((i = lista.find_first_not_of(' ', i)) != std::string::npos) {
        size_t fim = lista.find(' ', i);
        if (!ler_membro(lista.substr(i, fim - i), n, membro, erro)) return false;
        i = fim;
    }
    return true;
}

std::string escrever_dot(const grafo_bits& grafo, const std::vector<bool>& membro) {
    int32_t n = grafo.n;
    std::string rotulo = std::string(inicio_do_relatorio) + " ";
    for (int32_t v = 0; v < n; v++)
        if (membro[v]) rotulo += std::to_string(v) + " ";
    // neato spreads an undirected graph out evenly, where the layers of dot would rank it as a
    // hierarchy.
    std::string dot = "graph dominante {\n  layout=neato;\n  label=\"" + rotulo + "]\";\n";
    dot += "  node [shape=circle];\n";
    for (int32_t v = 0; v < n; v++)
        dot +=
            "  " + std::to_string(v) + (membro[v] ? " [style=filled, fillcolor=gold];\n" : ";\n");
    for (int32_t r = 0; r < n; r++)
        for (int32_t c = r + 1; c < n; c++)
            if (tem(linha(grafo, r), c))
                dot += "  " + std::to_string(r) + " -- " + std::to_string(c) +
                       (membro[r] && membro[c] ? " [style=bold, penwidth=3];\n" : ";\n");
    return dot + "}\n";
}

enum class pedido { desenhar, ajuda, versao };

// Fills 'nome' with the graph file, "15.txt" unless one is named; false with the offending
// argument in 'estranho' when the command line is wrong.
bool ler_argumentos(int argc, char** argv, pedido& qual, std::string& nome, std::string& estranho) {
    bool so_arquivos = false, tem_arquivo = false;
    qual = pedido::desenhar;
    nome = "15.txt";
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        bool opcao = !so_arquivos && arg.size() > 1 && arg[0] == '-';
        if (opcao && arg == "--") {
            so_arquivos = true;
        } else if (opcao && arg == "--help") {
            qual = pedido::ajuda;
        } else if (opcao && arg == "--version") {
            qual = pedido::versao;
        } else if (opcao || tem_arquivo) {
            estranho = arg;
            return false;
        } else {
            nome = arg;
            tem_arquivo = true;
        }
    }
    return true;
}

int desenhar(const std::string& nome) {
    grafo_bits grafo;
    std::string erro, linha;
    std::vector<bool> membro;
    if (!abrir_grafo(nome, grafo, erro)) return falhar(erro);
    if (!ler_relatorio(std::cin, linha))
        return falhar("a entrada padrão não traz o relatório do dominante");
    if (!ler_membros(linha, grafo.n, membro, erro)) return falhar(erro);
    std::string dot = escrever_dot(grafo, membro);
    fwrite(dot.data(), 1, dot.size(), stdout);
    if (fflush(stdout) != 0 || ferror(stdout)) return falhar("não foi possível escrever a saída");
    return saida_ok;
}

int executar(int argc, char** argv) {
    pedido qual;
    std::string nome, estranho;
    if (!ler_argumentos(argc, argv, qual, nome, estranho)) {
        fprintf(stderr, "desenhar: argumento inesperado '%s' (veja desenhar --help)\n",
                estranho.c_str());
        return saida_uso;
    }
    if (qual == pedido::ajuda) fputs(uso, stdout);
    if (qual == pedido::versao) printf("desenhar (dominante) %s\n", versao_dos_companheiros);
    return qual == pedido::desenhar ? desenhar(nome) : saida_ok;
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
