// Declarations shared by the driver, the graph loader and the search of dominante.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

// grafo[r][c] is the matrix entry of the pair (r, c), as read: symmetric, diagonal 0.
// Only an entry equal to exactly 1 is an edge; any other value is kept but means no edge.
using matriz = std::vector<std::vector<int32_t>>;

// What reading the input file came to; each failure has its own message in the driver.
enum class leitura {
    ok,
    vertices_invalidos,  // the count is missing, not a decimal integer, out of 32-bit range, or negative
    matriz_invalida,     // the triangle is short, holds a bad value, or cannot fit the file at all
};

// Reads one integer the way "%d" does (white space skipped, optional sign, digits), but refuses a
// value outside the signed 32-bit range instead of leaving it undefined. 'lido' is false on failure.
void ler_inteiro(FILE* arquivo, int32_t& valor, bool& lido);

// Reads the vertex count, the first value of the file; a UTF-8 byte order mark may come before it.
void ler_numero_de_vertices(FILE* arquivo, int32_t& n, leitura& situacao);

// Fills 'grafo' with n rows of n entries from the upper triangle that follows the count in
// 'arquivo', and only once all of it has been read and checked writes one newline per row.
// Memory is taken as the values are read, never ahead of them; a refused file leaves 'grafo' empty.
void inicializar_grafo(int32_t n, matriz& grafo, FILE* arquivo, leitura& situacao);

// 'conexo' tells whether the edges of 'grafo' join all n vertices (true for n = 0).
void verificar_conexo(int32_t n, const matriz& grafo, bool& conexo);

// One step of the exhaustive search, started once for every vertex by the driver.
//   estado[v]: 0 = not yet dominated, 1 = dominated by a chosen neighbour, 2 = chosen.
//   restantes: vertices not yet dominated, 'vertice' counted among them.
//   nivel: vertices chosen before this call.
//   menor: size of the smallest connected dominating set recorded so far (only ever lowered).
//   resultado[v]: 1 if v belongs to that set, 0 otherwise.
void dominacao(int32_t profundidade, int32_t vertice, int32_t n, int32_t* estado,
               const matriz& grafo, int32_t restantes, int32_t nivel, int32_t& menor,
               int32_t* resultado);
