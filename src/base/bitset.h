// Sets of vertices as bits in 64-bit words, and graphs as one such set per vertex: the vocabulary
// that every layer of the search shares, defined once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A set over m vertices takes palavras(m) words; vertex v is bit v % 64 of word v / 64. Bits at
// or past m are always 0.
using conjunto = std::vector<uint64_t>;

inline int32_t palavras(int32_t m) { return (m + 63) / 64; }
inline bool tem(const uint64_t* s, int32_t v) { return (s[v >> 6] >> (v & 63)) & 1; }
inline void por(uint64_t* s, int32_t v) { s[v >> 6] |= UINT64_C(1) << (v & 63); }

inline bool vazio(const uint64_t* s, int32_t w) {
    for (int32_t k = 0; k < w; k++)
        if (s[k]) return false;
    return true;
}

inline int32_t contar(const uint64_t* s, int32_t w) {
    int32_t total = 0;
    for (int32_t k = 0; k < w; k++) total += __builtin_popcountll(s[k]);
    return total;
}

// |a ∩ b|, without building the intersection.
inline int32_t contar_comuns(const uint64_t* a, const uint64_t* b, int32_t w) {
    int32_t total = 0;
    for (int32_t k = 0; k < w; k++) total += __builtin_popcountll(a[k] & b[k]);
    return total;
}

// The smallest member of a ∩ b, or -1 when there is none.
inline int32_t primeiro_comum(const uint64_t* a, const uint64_t* b, int32_t w) {
    for (int32_t k = 0; k < w; k++)
        if (a[k] & b[k]) return k * 64 + __builtin_ctzll(a[k] & b[k]);
    return -1;
}

// |a ∩ ~b|, the members of a that are not in b.
inline int32_t contar_fora(const uint64_t* a, const uint64_t* b, int32_t w) {
    int32_t total = 0;
    for (int32_t k = 0; k < w; k++) total += __builtin_popcountll(a[k] & ~b[k]);
    return total;
}

// The smallest member of s, or -1 when s is empty.
inline int32_t primeiro(const uint64_t* s, int32_t w) {
    for (int32_t k = 0; k < w; k++)
        if (s[k]) return k * 64 + __builtin_ctzll(s[k]);
    return -1;
}

// The smallest member of s at or after 'desde', or -1 when there is none.
inline int32_t seguinte(const uint64_t* s, int32_t w, int32_t desde) {
    for (int32_t k = desde >> 6; k < w; k++) {
        uint64_t resto = s[k];
        if (k == desde >> 6) resto &= ~UINT64_C(0) << (desde & 63);
        if (resto) return k * 64 + __builtin_ctzll(resto);
    }
    return -1;
}

// The smallest member of a ∩ ~b, or -1 when there is none.
inline int32_t seguinte_fora(const uint64_t* a, const uint64_t* b, int32_t w) {
    for (int32_t k = 0; k < w; k++)
        if (a[k] & ~b[k]) return k * 64 + __builtin_ctzll(a[k] & ~b[k]);
    return -1;
}

// Calls f(v) for every v in s, by increasing number. s may change behind the call: each word is
// read once, when its turn comes.
template <typename F>
void para_cada(const uint64_t* s, int32_t w, F f) {
    for (int32_t k = 0; k < w; k++)
        for (uint64_t resto = s[k]; resto; resto &= resto - 1) f(k * 64 + __builtin_ctzll(resto));
}

// The same over a ∩ ~b, the members of a that are not in b.
template <typename F>
void para_cada_fora(const uint64_t* a, const uint64_t* b, int32_t w, F f) {
    for (int32_t k = 0; k < w; k++)
        for (uint64_t resto = a[k] & ~b[k]; resto; resto &= resto - 1) f(k * 64 + __builtin_ctzll(resto));
}

// The same over a ∩ b.
template <typename F>
void para_cada_comum(const uint64_t* a, const uint64_t* b, int32_t w, F f) {
    for (int32_t k = 0; k < w; k++)
        for (uint64_t resto = a[k] & b[k]; resto; resto &= resto - 1) f(k * 64 + __builtin_ctzll(resto));
}

// A graph as one set per vertex: row v holds v's neighbours (never v itself).
struct grafo_bits {
    int32_t n = 0, w = 0;  // vertices, and words of a set over them
    conjunto bits;         // n rows of w words
};

inline void iniciar_grafo_bits(grafo_bits& g, int32_t n) {
    g.n = n;
    g.w = palavras(n);
    g.bits.assign(static_cast<size_t>(n) * g.w, 0);
}

inline const uint64_t* linha(const grafo_bits& g, int32_t v) {
    return &g.bits[static_cast<size_t>(v) * g.w];
}
inline uint64_t* linha(grafo_bits& g, int32_t v) { return &g.bits[static_cast<size_t>(v) * g.w]; }

// Whether g (of one vertex or more) is in one piece.
inline bool conexo(const grafo_bits& g) {
    conjunto visto(g.w, 0);
    std::vector<int32_t> fila{0};
    por(visto.data(), 0);
    for (size_t k = 0; k < fila.size(); k++)
        para_cada_fora(linha(g, fila[k]), visto.data(), g.w, [&](int32_t u) {
            por(visto.data(), u);
            fila.push_back(u);
        });
    return static_cast<int32_t>(fila.size()) == g.n;
}

// The rows of g as sorted lists, for the code that walks neighbours one by one.
inline std::vector<std::vector<int32_t>> listas_de_vizinhos(const grafo_bits& g) {
    std::vector<std::vector<int32_t>> vizinhos(g.n);
    for (int32_t v = 0; v < g.n; v++)
        para_cada(linha(g, v), g.w, [&](int32_t u) { vizinhos[v].push_back(u); });
    return vizinhos;
}

inline void ligar(grafo_bits& g, int32_t a, int32_t b) {
    por(linha(g, a), b);
    por(linha(g, b), a);
}
