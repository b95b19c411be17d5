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

// Opens 'nome' for reading; 'arquivo' is null when it cannot be opened or is a directory (which
// opens on Linux but yields no bytes).
void abrir_entrada(const char* nome, FILE*& arquivo);

// Reads one integer the way "%d" does (white space skipped, optional sign, digits), but refuses a
// value outside the signed 32-bit range instead of leaving it undefined. 'lido' is false on failure.
void ler_inteiro(FILE* arquivo, int32_t& valor, bool& lido);

// Reads the vertex count, the first value of the file; a UTF-8 byte order mark may come before it.
void ler_numero_de_vertices(FILE* arquivo, int32_t& n, leitura& situacao);

// Fills 'grafo' with n rows of n entries from the upper triangle that follows the count in
// 'arquivo'. Memory is taken as the values are read, never ahead of them; a refused file leaves
// 'grafo' empty.
void ler_matriz(int32_t n, matriz& grafo, FILE* arquivo, leitura& situacao);

// The program's loader: ler_matriz, then, only once all of the triangle has been read and
// checked, one newline per row on standard output.
void inicializar_grafo(int32_t n, matriz& grafo, FILE* arquivo, leitura& situacao);

// The search: leaves in 'menor' and 'resultado' the size and the members of the first smallest
// connected dominating set that growing sets vertex by vertex reaches (starts by increasing
// number, then depth first, candidates by increasing number). A graph in more than one piece,
// or of no vertex, records nothing. 'nos' counts the nodes of the search, for the benchmark.
void dominacao(int32_t n, const matriz& grafo, int32_t& menor, int32_t* resultado, uint64_t& nos);

// Nodes of branch and bound that a block gets to settle its size before it is decomposed; if it
// is narrow (see decompor), every question about it then goes to its decomposition instead.
constexpr uint64_t nos_antes_da_arvore = 10000;

// dominacao with that allowance chosen; 0 hands every narrow block to its decomposition at once.
void dominacao_com(int32_t n, const matriz& grafo, int32_t& menor, int32_t* resultado, uint64_t& nos,
                   uint64_t orcamento);

// Sets of vertices as bits in 64-bit words; a set over m vertices takes palavras(m) words.
using conjunto = std::vector<uint64_t>;

inline int32_t palavras(int32_t m) { return (m + 63) / 64; }
inline bool tem(const uint64_t* s, int32_t v) { return (s[v >> 6] >> (v & 63)) & 1; }
inline void por(uint64_t* s, int32_t v) { s[v >> 6] |= UINT64_C(1) << (v & 63); }

// A nice tree decomposition of a block, over its local indices: every node's bag is sorted, and
// every node comes after its children, so the root (of empty bag) is the last. A leaf has an
// empty bag; 'introduz' adds 'vertice' to its child's bag, 'esquece' removes it; 'junta' has two
// children of its own bag.
enum class tipo_no : int8_t { folha, introduz, esquece, junta };

struct no_decomposicao {
    tipo_no tipo = tipo_no::folha;
    int32_t vertice = -1;
    int32_t filho1 = -1, filho2 = -1;
    std::vector<int32_t> saco;
};

// Empty when the block's decomposition would have a bag of more than 'maior_saco' vertices.
struct decomposicao {
    std::vector<no_decomposicao> nos;
};

// The blocks (maximal pieces without a cut vertex) of a connected graph of three or more vertices.
// Every cut vertex belongs to every connected dominating set, so a set is one choice per block:
// the block's cut vertices, plus members among its other vertices that dominate those and keep the
// block's part of the set connected. The problem splits into one problem per block.
struct bloco {
    std::vector<int32_t> vertices;  // the block's vertices by increasing number; local index = position
    int32_t w = 0;                  // words of a set over the block's vertices
    conjunto vizinhos;              // local open neighbourhoods, w words per vertex
    conjunto cortes;                // local: the graph's cut vertices that lie in this block
    // Built only for a block that the branch and bound does not settle quickly (see dominacao_com);
    // empty if too wide. When it is not empty, every question about the block goes over it.
    decomposicao arvore;
};

// Splits the graph given by its global neighbourhood rows (palavras(n) words each) into blocks,
// and marks the cut vertices in 'corte' (n entries).
void separar_blocos(int32_t n, const conjunto& vizinhos, std::vector<bloco>& blocos,
                    std::vector<char>& corte);

// What a question about one block asks of its part of the set (local sets of the block).
struct condicoes {
    conjunto dentro;  // vertices the part must contain
    conjunto fora;    // vertices it must avoid
};

// One question about a block: the smallest part of a connected dominating set inside it that
// meets 'pedido', if its size is at most 'limite'. 'parar_no_primeiro' answers yes or no only;
// otherwise the smallest such part is sought. 'tamanho' is the size found (limite + 1 when there
// is none) and 'testemunha' that part.
void resolver_bloco(const bloco& b, const condicoes& pedido, int32_t limite, bool parar_no_primeiro,
                    int32_t& tamanho, conjunto& testemunha, uint64_t& nos);

// The largest bag for which a block is solved over its tree decomposition instead of by branch
// and bound: the number of states of a bag grows about as 4^size.
constexpr int32_t maior_saco = 9;

// Builds the decomposition from a minimum-degree elimination order; leaves 'd' empty as soon as a
// bag would exceed maior_saco.
void decompor(const bloco& b, decomposicao& d);

// resolver_bloco's question answered by dynamic programming over b.arvore (which must not be
// empty): always the smallest part, whatever parar_no_primeiro asks.
void resolver_por_arvore(const bloco& b, const condicoes& pedido, int32_t limite, int32_t& tamanho,
                         conjunto& testemunha, uint64_t& nos);

// resolver_bloco's question answered by branch and bound alone; 'tamanho' is -1 when it gave up
// after 'orcamento' nodes.
void resolver_por_busca(const bloco& b, const condicoes& pedido, int32_t limite,
                        bool parar_no_primeiro, int32_t& tamanho, conjunto& testemunha,
                        uint64_t& nos, uint64_t orcamento = UINT64_MAX);
