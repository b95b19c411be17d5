// A graph as a file of any format gives it: adjacency arrays (CSR) and the vertices' labels, and
// the one entry point that reads a file in the format chosen for it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "adjacency.h"
#include "bitset.h"
#include "formats.h"

// Vertex i is the i-th in the order that breaks ties: by value where the file's labels are
// numbers, else by first appearance. The neighbours of v are vizinhos[inicio[v] .. inicio[v+1]),
// sorted, without v itself and without repeats; every edge is in both lists.
struct grafo_lido {
    int32_t n = 0;
    std::vector<int64_t> inicio{0};  // n + 1 offsets
    std::vector<int32_t> vizinhos;
    // The label the report prints for vertex i; empty when the labels are the numbers
    // primeiro_rotulo, primeiro_rotulo + 1, ... (the matrix and graph6 from 0; DIMACS, METIS and
    // MatrixMarket from 1), which saves a string per vertex at millions of vertices.
    std::vector<std::string> rotulos;
    int32_t primeiro_rotulo = 0;
};

inline int64_t arestas_de(const grafo_lido& grafo) { return static_cast<int64_t>(grafo.vizinhos.size()) / 2; }

// The adjacency arrays that the search takes, moved out of 'lido', whose labels stay.
inline grafo_listas tirar_listas(grafo_lido& lido) {
    grafo_listas listas;
    listas.n = lido.n;
    listas.inicio = std::move(lido.inicio);
    listas.vizinhos = std::move(lido.vizinhos);
    return listas;
}

// The label of vertex v as the report prints it.
std::string rotulo_de(const grafo_lido& grafo, int32_t v);

// Where a reading stopped and why; 'linha' counts from 1 and is 0 when no line is to blame.
struct falha_de_leitura {
    int64_t linha = 0;
    std::string texto;
};

// "ERRO! Linha 7: texto!", or "ERRO! texto!" without a line: the style of the program's messages.
std::string mensagem_de_falha(const falha_de_leitura& falha);

// Reads the file 'nome_ou_traco' ("-": standard input) in 'formato' into 'grafo'. False with the
// whole message in 'erro' (print it as it is, with puts or fputs: it quotes the file, which may
// hold a '%'; exit with status 1); a refused file leaves 'grafo'
// empty. For the matrix the reading is the program's own, message for message, and
// 'sobra_depois_da_matriz' tells whether anything but white space follows its triangle (the
// caller warns about it, naming --formato); for the other formats it is false. Running out of
// memory throws std::bad_alloc, as the matrix reader does.
bool ler_grafo_no_formato(const char* nome_ou_traco, formato_de_grafo formato, grafo_lido& grafo,
                          std::string& erro, bool& sobra_depois_da_matriz);

// The same on the file's whole text, for a format other than the matrix (tests and fuzzing).
bool ler_texto_no_formato(std::string_view texto, formato_de_grafo formato, grafo_lido& grafo,
                          falha_de_leitura& falha);

// The bit rows of the current search, n^2 / 8 bytes: the caller decides whether n allows them.
void grafo_bits_do_lido(const grafo_lido& lido, grafo_bits& grafo);

// And back, for the matrix, whose reader keeps bit rows from the start.
void lido_do_grafo_bits(const grafo_bits& grafo, grafo_lido& lido);
