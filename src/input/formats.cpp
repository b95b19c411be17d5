// Names and extensions of the graph file formats.
#include "formats.h"

#include <array>
#include <utility>

namespace {

// Searches run from the top and the rows' order is the order nomes_dos_formatos prints. The names
// are string literals, so data() ends in a null byte, which nome_do_formato needs to give back a C
// string.
constexpr std::array<std::pair<std::string_view, formato_de_grafo>, 7> nomes{{
    {"matriz", formato_de_grafo::matriz},
    {"arestas", formato_de_grafo::arestas},
    {"dimacs", formato_de_grafo::dimacs},
    {"metis", formato_de_grafo::metis},
    {"mtx", formato_de_grafo::mtx},
    {"graph6", formato_de_grafo::graph6},
    {"matpower", formato_de_grafo::matpower},
}};

// Compared byte for byte, so upper case does not match: "a.MTX" falls through to the matrix.
constexpr std::array<std::pair<std::string_view, formato_de_grafo>, 10> extensoes{{
    {"edges", formato_de_grafo::arestas},
    {"edgelist", formato_de_grafo::arestas},
    {"el", formato_de_grafo::arestas},
    {"col", formato_de_grafo::dimacs},
    {"dimacs", formato_de_grafo::dimacs},
    {"graph", formato_de_grafo::metis},
    {"metis", formato_de_grafo::metis},
    {"mtx", formato_de_grafo::mtx},
    {"g6", formato_de_grafo::graph6},
    {"m", formato_de_grafo::matpower},
}};

}  // namespace

std::string nomes_dos_formatos() {
    std::string texto;
    // The inner += adds the bar before every name but the first, then the outer one adds the name
    // to the same string.
    for (auto [nome, qual] : nomes) (texto += texto.empty() ? "" : "|") += nome;
    return texto;
}

// On false 'formato' keeps the value it had.
bool formato_pelo_nome(std::string_view nome, formato_de_grafo& formato) {
    for (auto [texto, qual] : nomes)
        if (texto == nome) {
            formato = qual;
            return true;
        }
    return false;
}

const char* nome_do_formato(formato_de_grafo formato) {
    for (auto [texto, qual] : nomes)
        if (qual == formato) return texto.data();
    return "matriz";
}

formato_de_grafo formato_pela_extensao(std::string_view caminho) {
    // Without a '/' find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole path.
    // Cutting at the slash first keeps a directory's dot out: "v1.mtx/dados" has no extension.
    std::string_view ultimo = caminho.substr(caminho.find_last_of('/') + 1);
    size_t ponto = ultimo.find_last_of('.');
    // A name that is all extension, like ".edges", is a hidden file without one.
    if (ponto == std::string_view::npos || ponto == 0) return formato_de_grafo::matriz;
    std::string_view extensao = ultimo.substr(ponto + 1);
    for (auto [texto, qual] : extensoes)
        if (texto == extensao) return qual;
    return formato_de_grafo::matriz;
}
