// Telling the formats apart by their first line that holds anything: no valid line of one is a
// valid first line of another among those told apart here, so the guess only fails on text that
// fits none. METIS and MATPOWER, whose first lines look like others', go by extension or name.
#include <string>

#include "to_matrix.h"

namespace {

bool eh_branco(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

bool eh_linha_graph6(std::string_view palavra) {
    for (char c : palavra)
        if (c < 63 || c > 126) return false;
    return true;
}

// The line's first word, and whether it is its only one.
std::string_view primeira_palavra(std::string_view linha, bool& sozinha) {
    size_t inicio = 0;
    while (inicio < linha.size() && eh_branco(linha[inicio])) inicio++;
    size_t fim = inicio;
    while (fim < linha.size() && !eh_branco(linha[fim])) fim++;
    size_t resto = fim;
    while (resto < linha.size() && eh_branco(linha[resto])) resto++;
    sozinha = resto == linha.size();
    return linha.substr(inicio, fim - inicio);
}

bool pela_palavra(std::string_view primeira, bool sozinha, formato_de_grafo& achado, std::string& erro) {
    char c = primeira[0];
    if (primeira == "c" || primeira == "p" || primeira == "e") {
        achado = formato_de_grafo::dimacs;
    } else if (primeira.starts_with("%%MatrixMarket")) {
        achado = formato_de_grafo::mtx;
    } else if (c == '#' || c == '+' || c == '-' || (c >= '0' && c <= '9')) {
        achado = formato_de_grafo::arestas;
    } else if (primeira.starts_with(">>graph6<<") || (sozinha && eh_linha_graph6(primeira))) {
        achado = formato_de_grafo::graph6;
    } else if (c == ':' || c == ';' || primeira.starts_with(">>sparse6<<")) {
        erro = "sparse6 não é aceito; converta para graph6 (copyg -g, do nauty)";
        return false;
    } else if (c == '&' || primeira.starts_with(">>digraph6<<")) {
        erro = "digraph6 descreve um grafo dirigido, e a matriz é de um grafo não dirigido";
        return false;
    } else {
        erro = std::string("formato não reconhecido; indique-o com --formato=") + nomes_dos_formatos();
        return false;
    }
    return true;
}

}  // namespace

bool detectar_formato(std::string_view texto, formato_de_grafo& achado, int64_t& linha, std::string& erro) {
    linha = 0;
    while (!texto.empty()) {
        linha++;
        size_t fim = texto.find('\n');
        bool sozinha;
        std::string_view primeira = primeira_palavra(texto.substr(0, fim), sozinha);
        if (!primeira.empty()) return pela_palavra(primeira, sozinha, achado, erro);
        if (fim == std::string_view::npos) break;
        texto.remove_prefix(fim + 1);
    }
    linha = 0;
    erro = "a entrada não tem nenhum grafo";
    return false;
}
