// A way the part can meet a bag, written as a few bits per bag vertex: outside the part and not
// yet dominated (0), outside and dominated (1), or in the part, in one of its pieces so far
// (2 + the piece's number). Every piece of the part below a node touches the bag, except a piece
// closed for good, which then must be the whole part: that is the state's top bit. Reading and
// writing those codes, and the way of two sides of a bag together.
#pragma once

#include <algorithm>
#include <cstdint>

#include "decomposition_search.h"

constexpr int32_t bits_por_vertice = 5;
constexpr estado_da_arvore um = 1;
constexpr estado_da_arvore fechado = um << 127;
constexpr int8_t sem_dono = 0, dominado = 1, primeira_peca = 2;
// A code must fit its bits, even the piece number primeira_peca + s that a joining vertex takes
// for a moment, and the codes of a whole bag must leave the top bit to 'fechado'.
static_assert(primeira_peca + maior_saco_possivel < (1 << bits_por_vertice), "a bag's codes outgrow their bits");
static_assert(bits_por_vertice * maior_saco_possivel < 127, "a bag's state outgrows its word");
// Codes read from a state lie below maior_codigo; 'codigos' holds those of one bag.
constexpr int32_t maior_codigo = 1 << bits_por_vertice;
using codigos = int8_t[maior_saco_possivel];

// The code of the bag vertex at position i.
inline int8_t codigo_em(estado_da_arvore estado, int32_t i) {
    return static_cast<int8_t>((estado >> (bits_por_vertice * i)) & (maior_codigo - 1));
}

inline void decodificar(estado_da_arvore estado, int32_t s, int8_t* codigo) {
    for (int32_t i = 0; i < s; i++) codigo[i] = codigo_em(estado, i);
}

// Pieces renumbered by first appearance, so that equal ways have equal states. A join hands over
// pieces numbered in the union-find of both sides, below 2 * maior_codigo.
inline estado_da_arvore codificar(const int8_t* codigo, int32_t s, bool esta_fechado) {
    int8_t novo[2 * maior_codigo];
    for (int8_t& x : novo) x = -1;
    int8_t proxima = primeira_peca;
    estado_da_arvore estado = esta_fechado ? fechado : 0;
    for (int32_t i = 0; i < s; i++) {
        int8_t c = codigo[i];
        if (c >= primeira_peca) {
            if (novo[c] < 0) novo[c] = proxima++;
            c = novo[c];
        }
        estado |= static_cast<estado_da_arvore>(c) << (bits_por_vertice * i);
    }
    return estado;
}

// The bag vertices in the part, a bit per position.
inline uint32_t na_parte(estado_da_arvore estado, int32_t s) {
    uint32_t mascara = 0;
    for (int32_t j = 0; j < s; j++)
        if (codigo_em(estado, j) >= primeira_peca) mascara |= 1u << j;
    return mascara;
}

// The way of two sides together: the pieces of both join where they share a vertex, and a vertex
// is dominated if it is on either side. Gives the number of pieces.
inline int32_t unir(estado_da_arvore x, estado_da_arvore y, int32_t s, int8_t* codigo) {
    codigos a = {}, c = {};
    decodificar(x, s, a);
    decodificar(y, s, c);
    // Union-find over the pieces of both sides, the second side's shifted past the first's.
    int8_t pai[2 * maior_codigo];
    for (int8_t k = 0; k < 2 * maior_codigo; k++) pai[k] = k;
    auto raiz = [&](int8_t k) {
        while (pai[k] != k) k = pai[k];
        return k;
    };
    for (int32_t j = 0; j < s; j++)
        if (a[j] >= primeira_peca) pai[raiz(a[j])] = raiz(static_cast<int8_t>(maior_codigo + c[j]));
    int32_t pecas = 0;
    for (int32_t j = 0; j < s; j++) {
        codigo[j] = a[j] >= primeira_peca ? raiz(a[j]) : std::max(a[j], c[j]);
        bool primeira = codigo[j] >= primeira_peca;
        for (int32_t k = 0; k < j && primeira; k++) primeira = codigo[k] != codigo[j];
        pecas += primeira;
    }
    return pecas;
}

// The members of two ways together: both count the bag vertices in the part.
inline int32_t custo_unido(const entrada_da_tabela& x, const entrada_da_tabela& y, int32_t s) {
    return x.custo + y.custo - __builtin_popcount(na_parte(x.estado, s));
}
