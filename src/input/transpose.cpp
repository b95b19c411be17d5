// Mirroring the upper triangle into the lower one. Reading the triangle down its columns, one
// bit per row, would miss the cache at every row; 64 rows by 64 columns transposed at once read
// and write whole words.
#include "transpose.h"

#include <algorithm>

namespace {

// Bit b of bloco[k] becomes bit k of bloco[b]: the classic exchange of ever smaller quarters,
// six rounds of 32 word pairs.
void transpor(uint64_t* bloco) {
    uint64_t mascara = UINT64_C(0x00000000FFFFFFFF);
    for (int32_t passo = 32; passo != 0; passo >>= 1, mascara ^= mascara << passo)
        for (int32_t k = 0; k < 64; k = ((k | passo) + 1) & ~passo) {
            uint64_t troca = ((bloco[k] >> passo) ^ bloco[k | passo]) & mascara;
            bloco[k] ^= troca << passo;
            bloco[k | passo] ^= troca;
        }
}

}  // namespace

void espelhar_triangulo(grafo_bits& grafo) {
    uint64_t bloco[64];
    for (int32_t j = 0; j < grafo.w; j++) {
        int32_t linhas_j = std::min(64, grafo.n - j * 64);
        for (int32_t i = j; i < grafo.w; i++) {
            int32_t linhas_i = std::min(64, grafo.n - i * 64);
            for (int32_t k = 0; k < 64; k++) bloco[k] = k < linhas_j ? linha(grafo, j * 64 + k)[i] : 0;
            transpor(bloco);
            // The words of column block i in rows of block j are above the diagonal; their mirror
            // lands in column block j of the rows of block i, left of it (or in the same words
            // when i == j, whose lower half is still empty).
            for (int32_t k = 0; k < linhas_i; k++) linha(grafo, i * 64 + k)[j] |= bloco[k];
        }
    }
}
