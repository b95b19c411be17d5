// A nice tree decomposition of a block, for the blocks of sparse, tree-like graphs.
#pragma once

#include <cstdint>
#include <vector>

struct bloco;

// Over the block's local indices: every node's bag is sorted, and every node comes after its
// children, so the root (of empty bag) is the last. A leaf has an empty bag; 'introduz' adds
// 'vertice' to its child's bag, 'esquece' removes it; 'junta' has two children of its own bag.
enum class tipo_no : int8_t { folha, introduz, esquece, junta };

struct no_decomposicao {
    tipo_no tipo = tipo_no::folha;
    int32_t vertice = -1;
    int32_t filho1 = -1, filho2 = -1;
    std::vector<int32_t> saco;
};

// Empty when the block's decomposition would have a bag of more than the largest allowed.
struct decomposicao {
    std::vector<no_decomposicao> nos;
};

// Builds the decomposition from the narrowest of a few elimination orders (among equally narrow
// ones, with 'pelos_estados' that of fewest estimated states); leaves 'd' empty when each of them
// has a bag of more than 'maior_saco' vertices.
void decompor(const bloco& b, int32_t maior_saco, decomposicao& d, bool pelos_estados = true);
