// relatorio ARQUIVO [FORMATO]: the report that dominante prints on standard output for a graph
// file, made with the installed library.
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <dominante/dominante.hpp>

namespace {

// The program's format by extension: anything but these is its adjacency matrix, whose report
// starts with one blank line per vertex.
bool da_matriz(const std::string& nome, const std::string& formato) {
    if (!formato.empty()) return formato == "matriz";
    std::string base = nome.substr(nome.find_last_of('/') + 1);
    size_t ponto = base.find_last_of('.');
    std::string extensao = ponto == std::string::npos ? "" : base.substr(ponto);
    for (const char* outra : {".edges", ".edgelist", ".el", ".col", ".dimacs", ".graph", ".metis", ".mtx", ".g6", ".m"})
        if (extensao == outra) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        fputs("uso: relatorio ARQUIVO [FORMATO]\n", stderr);
        return 64;
    }
    std::string nome = argv[1], formato = argc == 3 ? argv[2] : "";
    dominante::grafo grafo;
    std::vector<std::string> rotulos;
    std::string erro;
    if (!dominante::ler_arquivo(nome, formato, grafo, rotulos, erro)) {
        puts(erro.c_str());
        return 1;
    }
    std::string linhas(da_matriz(nome, formato) ? grafo.n : 0, '\n');
    try {
        dominante::resultado r = dominante::conjunto_dominante_conexo(grafo);
        fputs((linhas + "Conjunto Dominante = [ ").c_str(), stdout);
        for (int32_t v : r.conjunto) printf("%s ", rotulos[v].c_str());
        puts("]");
        return 0;
    } catch (const std::bad_alloc&) {
        puts("ERRO! Memória insuficiente!");
        return 1;
    } catch (const std::invalid_argument& e) {
        // The graph is read whole and the options are the defaults: it is in pieces.
        fputs((linhas + e.what() + '\n').c_str(), stdout);
        return 2;
    }
}
