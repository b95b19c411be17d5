// The index of one node's table while it is built: from a state to its entry. Open addressing over
// a power-of-two array, since the tables' lookups are most of the dynamic program's time and the
// standard map's chained nodes miss the cache on each one.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "decomposition_search.h"

// Per slot, a tag of the state's hash (0: empty) in an array of its own: most lookups are of
// states that are not there, and they then read only this small array, which stays in the cache,
// and not the states themselves.
struct indice_de_estados {
    std::vector<uint8_t> marcas;
    std::vector<estado_da_arvore> chaves;
    std::vector<int32_t> valores;
    size_t ocupados = 0;
};

inline uint64_t espalhar_estado(estado_da_arvore e) {
    uint64_t h = static_cast<uint64_t>(e) ^ (static_cast<uint64_t>(e >> 64) * UINT64_C(0x9E3779B97F4A7C15));
    h ^= h >> 33;
    h *= UINT64_C(0xFF51AFD7ED558CCD);
    h ^= h >> 33;
    h *= UINT64_C(0xC4CEB9FE1A85EC53);
    return h ^ (h >> 33);
}

inline uint8_t marca_de(uint64_t h) { return static_cast<uint8_t>(1 + (h >> 56) % 255); }

inline void dimensionar_indice(indice_de_estados& x, size_t tamanho) {
    x.marcas.assign(tamanho, 0);
    x.chaves.resize(tamanho);
    x.valores.resize(tamanho);
    x.ocupados = 0;
}

// Empties the index, keeping its slots when they are few enough to clear cheaply.
inline void limpar_indice(indice_de_estados& x) {
    bool encolher = x.marcas.size() > 4096 && x.ocupados * 8 < x.marcas.size();
    dimensionar_indice(x, encolher || x.marcas.empty() ? 1024 : x.marcas.size());
}

// The slot that holds 'e', of hash h, or the empty one where it would go.
inline size_t vaga_de(const indice_de_estados& x, estado_da_arvore e, uint64_t h) {
    uint8_t marca = marca_de(h);
    size_t mascara = x.marcas.size() - 1, i = h & mascara;
    while (x.marcas[i] != 0 && (x.marcas[i] != marca || x.chaves[i] != e)) i = (i + 1) & mascara;
    return i;
}

inline size_t vaga_de(const indice_de_estados& x, estado_da_arvore e) { return vaga_de(x, e, espalhar_estado(e)); }

// Starts bringing the first slot's tag of 'e' into the cache, for a lookup a little later.
inline void preparar_busca(const indice_de_estados& x, estado_da_arvore e) {
    __builtin_prefetch(&x.marcas[espalhar_estado(e) & (x.marcas.size() - 1)]);
}

// The entry of state 'e', or -1.
inline int32_t buscar_estado(const indice_de_estados& x, estado_da_arvore e) {
    size_t i = vaga_de(x, e);
    return x.marcas[i] ? x.valores[i] : -1;
}

// The entry of 'e' if it is there (and false); else records it as entry 'novo' (and true).
inline bool inserir_estado(indice_de_estados& x, estado_da_arvore e, int32_t novo, int32_t& onde) {
    if ((x.ocupados + 1) * 2 > x.marcas.size()) {
        indice_de_estados velho;
        std::swap(velho, x);
        dimensionar_indice(x, velho.marcas.size() * 2);
        for (size_t i = 0; i < velho.marcas.size(); i++)
            if (velho.marcas[i]) {
                size_t j = vaga_de(x, velho.chaves[i]);
                x.marcas[j] = velho.marcas[i];
                x.chaves[j] = velho.chaves[i];
                x.valores[j] = velho.valores[i];
            }
        x.ocupados = velho.ocupados;
    }
    uint64_t h = espalhar_estado(e);
    size_t i = vaga_de(x, e, h);
    if (x.marcas[i]) {
        onde = x.valores[i];
        return false;
    }
    x.marcas[i] = marca_de(h);
    x.chaves[i] = e;
    x.valores[i] = onde = novo;
    x.ocupados++;
    return true;
}
