// What the text formats' readers share: lines and words of the whole file, numbers, and the
// building of the adjacency arrays from a list of edges. Internal to the input layer.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "graph_read.h"

// Blank, tab, vertical tab, form feed and carriage return: white space within a line.
inline bool eh_branco(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

// The file's lines one by one, counted from 1; a UTF-8 byte order mark before the first is dropped.
struct linhas_do_texto {
    const char* p;
    const char* fim;
    int64_t numero = 0;
};

inline linhas_do_texto iniciar_linhas(std::string_view texto) {
    if (texto.starts_with("\xEF\xBB\xBF")) texto.remove_prefix(3);
    return {texto.data(), texto.data() + texto.size()};
}

inline bool proxima_linha(linhas_do_texto& texto, std::string_view& linha) {
    if (texto.p >= texto.fim) return false;
    auto quebra = static_cast<const char*>(memchr(texto.p, '\n', static_cast<size_t>(texto.fim - texto.p)));
    const char* fim_da_linha = quebra != nullptr ? quebra : texto.fim;
    linha = std::string_view(texto.p, static_cast<size_t>(fim_da_linha - texto.p));
    texto.p = quebra != nullptr ? quebra + 1 : texto.fim;
    texto.numero++;
    return true;
}

// The next word of 'resto', taken off its front; false when only blanks are left.
inline bool proxima_palavra(std::string_view& resto, std::string_view& palavra) {
    size_t i = 0;
    while (i < resto.size() && eh_branco(resto[i])) i++;
    size_t inicio = i;
    while (i < resto.size() && !eh_branco(resto[i])) i++;
    palavra = resto.substr(inicio, i - inicio);
    resto.remove_prefix(i);
    return !palavra.empty();
}

// Asks for huge pages on the untouched memory that a vector has just reserved: a large list of
// edges then costs a fault per 2 MiB rather than per 4 KiB. Only advice; the kernel may say no.
void pedir_paginas_grandes(const void* inicio, size_t bytes);

template <typename T>
void reservar_grande(std::vector<T>& vetor, size_t elementos) {
    vetor.reserve(elementos);
    pedir_paginas_grandes(vetor.data(), vetor.capacity() * sizeof(T));
}

// How many lines the text has, to reserve the edges of a format that gives one a line.
size_t contar_linhas(std::string_view texto);

// The usual edge line, two unsigned decimals of at most 18 digits without leading zeros between
// blanks, the rest after a blank ignored: read at once. False for anything else, which the
// general reading of the words then handles.
inline bool par_rapido(std::string_view linha, int64_t& a, int64_t& b) {
    const char* p = linha.data();
    const char* fim = p + linha.size();
    auto numero = [&](int64_t& valor) {
        while (p < fim && (*p == ' ' || *p == '\t')) p++;
        const char* inicio = p;
        valor = 0;
        // Past 18 digits the value is no longer gathered, only the digits skipped: it is refused.
        for (; p < fim && static_cast<unsigned>(*p - '0') < 10; p++)
            if (p - inicio < 18) valor = valor * 10 + (*p - '0');
        return p > inicio && p - inicio <= 18 && (*inicio != '0' || p - inicio == 1) && (p == fim || eh_branco(*p));
    };
    return numero(a) && numero(b);
}

// The words of a line, at most 'maximo' of them (the rest of the line is left alone).
size_t separar(std::string_view linha, std::string_view* palavras, size_t maximo);

// A decimal integer with an optional sign and nothing else. Huge values are clipped to a number
// still beyond every limit, so they are refused, never wrapped.
bool ler_numero(std::string_view palavra, int64_t& valor);

// The word as messages quote it.
std::string citar(std::string_view palavra);

struct aresta_lida {
    int32_t u, v;
};

// The adjacency arrays of n vertices and the edges of 'arestas' (all below n), which it empties;
// loops are dropped and repeated edges, in either direction, kept once.
void montar_csr(int32_t n, std::vector<aresta_lida>& arestas, grafo_lido& grafo);

// The labels of vertices numbered by 'valores', sorted and distinct: none kept when they are
// 0, 1, ... or 1, 2, ..., else each as text.
void rotulos_de_valores(const std::vector<int64_t>& valores, grafo_lido& grafo);

// Each text format's reader, on the file's whole text.
bool ler_texto_arestas(std::string_view texto, grafo_lido& grafo, falha_de_leitura& falha);
bool ler_texto_dimacs(std::string_view texto, grafo_lido& grafo, falha_de_leitura& falha);
bool ler_texto_metis(std::string_view texto, grafo_lido& grafo, falha_de_leitura& falha);
bool ler_texto_mtx(std::string_view texto, grafo_lido& grafo, falha_de_leitura& falha);
bool ler_texto_graph6(std::string_view texto, grafo_lido& grafo, falha_de_leitura& falha);
bool ler_texto_matpower(std::string_view texto, grafo_lido& grafo, falha_de_leitura& falha);

// A count declared by a small file may be far beyond what it lists (the matrix reader has the same
// guard): past one vertex per byte of the file, plus a margin, most of them would be isolated and
// the graph in pieces, so it is refused before its arrays are allocated.
bool contagem_cabe(int64_t n, size_t bytes, int64_t linha, falha_de_leitura& falha);

// A failure at 'linha' with 'texto', false, to return at once.
inline bool falhar_em(falha_de_leitura& falha, int64_t linha, std::string texto) {
    falha.linha = linha;
    falha.texto = std::move(texto);
    return false;
}
