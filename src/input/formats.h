// The graph file formats that dominante reads, by name and by a path's extension.
#pragma once

#include <string>
#include <string_view>

enum class formato_de_grafo { matriz, arestas, dimacs, metis, mtx, graph6, matpower };

// "matriz", "arestas", "dimacs", "metis", "mtx", "graph6" or "matpower"; false for any other.
bool formato_pelo_nome(std::string_view nome, formato_de_grafo& formato);

const char* nome_do_formato(formato_de_grafo formato);

// By the extension of the path's last component: .edges .edgelist .el, .col .dimacs, .graph
// .metis, .mtx, .g6, .m; anything else ("15.txt", "-", no extension) is the matrix.
formato_de_grafo formato_pela_extensao(std::string_view caminho);

// The names, for a usage text: "matriz|arestas|dimacs|metis|mtx|graph6|matpower".
std::string nomes_dos_formatos();
