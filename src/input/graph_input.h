// Reading a graph: the input file's format, as bit rows, and the loader's outcomes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "bitset.h"

// What reading the input file came to; each failure has its own message in the driver.
enum class leitura {
    ok,
    nao_aberto,          // the file cannot be opened, or is a directory
    vertices_invalidos,  // the count is missing, not a decimal integer, out of 32-bit range, or negative
    matriz_invalida,     // the triangle is short, holds a bad value, or cannot fit the file at all
};

// Opens 'nome' for reading; 'arquivo' is null when it cannot be opened or is a directory (which
// opens on Linux but yields no bytes).
void abrir_entrada(const char* nome, FILE*& arquivo);

// The bytes of an open file, read in large blocks straight from its descriptor; the loader's
// steps share it, so that what one step read ahead is still there for the next.
struct entrada;

// Reads the vertex count, the first value of the file; a UTF-8 byte order mark may come before it.
void ler_numero_de_vertices(entrada& origem, int32_t& n, leitura& situacao);

// Fills 'grafo' with the n vertices and the edges of the upper triangle that follows the count:
// only a value of exactly 1 is an edge. Memory is taken as the values are read, never ahead of
// them; a refused file leaves 'grafo' empty. When memory runs out the rest of the triangle is
// still read: an invalid one is refused as such, a valid one throws std::bad_alloc.
void ler_matriz(int32_t n, grafo_bits& grafo, entrada& origem, leitura& situacao);

// ler_matriz, then, only once all of the triangle has been read and checked, one newline per row
// on standard output. The program itself loads silently and writes the newlines with its report,
// once the search is over (see escrever_linhas).
void inicializar_grafo(int32_t n, grafo_bits& grafo, entrada& origem, leitura& situacao);

// Whether loading a graph writes the program's newline per row (inicializar_grafo) or nothing.
enum class ao_ler { calar, escrever_linhas };

// The whole loading sequence on an open file: the count, then the triangle. Nothing may have
// been read from 'arquivo' through its stdio buffer before.
void ler_grafo(FILE* arquivo, grafo_bits& grafo, leitura& situacao, ao_ler eco);

// The same on the file named 'nome', which is closed again on every way out.
void carregar_grafo(const char* nome, grafo_bits& grafo, leitura& situacao, ao_ler eco);

// Whether anything but white space is left after what 'origem' has given so far, reading it to
// its end if 'ate_o_fim', else among the bytes already read: text after a matrix's triangle,
// which the matrix reader itself never looks at.
void ha_algo_depois(entrada& origem, bool ate_o_fim, bool& sobra);

// ler_grafo, and then, for a graph read, whether anything but white space follows its triangle
// (false for a refused file); of a pipe or a terminal, which may never end, only what was read
// with the triangle is looked at.
void ler_grafo_vendo_o_resto(FILE* arquivo, grafo_bits& grafo, leitura& situacao, ao_ler eco, bool& sobra);

// One newline per vertex on standard output, as the program writes before its report.
void escrever_linhas(int32_t n);
