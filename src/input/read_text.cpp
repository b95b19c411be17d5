// Words, numbers and adjacency arrays for the text formats' readers.
#include <algorithm>
#include <functional>

#include <sys/mman.h>

#include "read_text.h"

size_t separar(std::string_view linha, std::string_view* palavras, size_t maximo) {
    size_t k = 0;
    while (k < maximo && proxima_palavra(linha, palavras[k])) k++;
    return k;
}

void pedir_paginas_grandes(const void* inicio, size_t bytes) {
    constexpr uintptr_t grande = uintptr_t{1} << 21;
    auto de = (reinterpret_cast<uintptr_t>(inicio) + grande - 1) & ~(grande - 1);
    auto ate = (reinterpret_cast<uintptr_t>(inicio) + bytes) & ~(grande - 1);
    if (ate > de) madvise(reinterpret_cast<void*>(de), ate - de, MADV_HUGEPAGE);
}

size_t contar_linhas(std::string_view texto) {
    size_t linhas = 1;
    for (const char* p = texto.data(); (p = static_cast<const char*>(memchr(p, '\n', static_cast<size_t>(texto.data() + texto.size() - p)))) != nullptr; p++)
        linhas++;
    return linhas;
}

bool ler_numero(std::string_view palavra, int64_t& valor) {
    bool negativo = !palavra.empty() && palavra[0] == '-';
    if (!palavra.empty() && (palavra[0] == '-' || palavra[0] == '+')) palavra.remove_prefix(1);
    if (palavra.empty()) return false;
    // Past this the exact value no longer matters: it is beyond every limit either way.
    constexpr int64_t teto = INT64_C(1000000000000000);
    int64_t absoluto = 0;
    for (char c : palavra) {
        if (c < '0' || c > '9') return false;
        absoluto = absoluto < teto ? absoluto * 10 + (c - '0') : teto;
    }
    valor = negativo ? -absoluto : absoluto;
    return true;
}

std::string citar(std::string_view palavra) {
    std::string citada(1, '\'');
    citada.append(palavra);
    citada += '\'';
    return citada;
}

bool contagem_cabe(int64_t n, size_t bytes, int64_t linha, falha_de_leitura& falha) {
    if (static_cast<uint64_t>(n) <= bytes + 1024) return true;
    falha.linha = linha;
    falha.texto = "a linha " + std::to_string(linha) + " declara " + std::to_string(n) +
                  " vértices, mais do que um grafo conexo pode ter num arquivo de " + std::to_string(bytes) + " bytes";
    return false;
}

namespace {

// Each list sorted and its repeats dropped, the lists moved together over the gaps left.
void ordenar_listas(grafo_lido& grafo) {
    int64_t escrito = 0;
    for (int32_t v = 0; v < grafo.n; v++) {
        auto inicio = grafo.vizinhos.begin() + grafo.inicio[v];
        auto fim = grafo.vizinhos.begin() + grafo.inicio[v + 1];
        // A file listed in order gives lists in order, with nothing to sort or drop.
        if (std::adjacent_find(inicio, fim, std::greater_equal<int32_t>()) != fim) {
            std::sort(inicio, fim);
            fim = std::unique(inicio, fim);
        }
        grafo.inicio[v] = escrito;
        escrito = std::copy(inicio, fim, grafo.vizinhos.begin() + escrito) - grafo.vizinhos.begin();
    }
    grafo.inicio[grafo.n] = escrito;
    grafo.vizinhos.resize(static_cast<size_t>(escrito));
    grafo.vizinhos.shrink_to_fit();
}

}  // namespace

namespace {

// The lists filled by vertex, with each list's next free place in 'proximo'. The places are of
// 32 bits whenever the lists fit them, as they nearly always do, which halves the table that the
// scattering writes hit at random.
template <typename posicao>
void espalhar(int32_t n, const std::vector<aresta_lida>& arestas, grafo_lido& grafo) {
    std::vector<posicao> proximo(static_cast<size_t>(n) + 1, 0);
    for (auto [u, v] : arestas)
        if (u != v) {
            proximo[u]++;
            proximo[v]++;
        }
    posicao total = 0;
    for (int32_t v = 0; v < n; v++) {
        posicao grau = proximo[v];
        proximo[v] = total;
        grafo.inicio[v] = static_cast<int64_t>(total);
        total += grau;
    }
    grafo.inicio[n] = static_cast<int64_t>(total);
    reservar_grande(grafo.vizinhos, static_cast<size_t>(total));
    grafo.vizinhos.resize(static_cast<size_t>(total));
    int32_t* vizinhos = grafo.vizinhos.data();
    for (auto [u, v] : arestas)
        if (u != v) {
            vizinhos[proximo[u]++] = v;
            vizinhos[proximo[v]++] = u;
        }
}

}  // namespace

void montar_csr(int32_t n, std::vector<aresta_lida>& arestas, grafo_lido& grafo) {
    grafo.n = n;
    grafo.inicio.assign(static_cast<size_t>(n) + 1, 0);
    grafo.vizinhos.clear();
    if (arestas.size() < (size_t{1} << 31)) espalhar<uint32_t>(n, arestas, grafo);
    else espalhar<uint64_t>(n, arestas, grafo);
    std::vector<aresta_lida>().swap(arestas);
    ordenar_listas(grafo);
}

void rotulos_de_valores(const std::vector<int64_t>& valores, grafo_lido& grafo) {
    grafo.rotulos.clear();
    grafo.primeiro_rotulo = 0;
    auto n = static_cast<int64_t>(valores.size());
    if (n == 0) return;
    // Sorted and distinct: the ends alone tell whether they run on without a gap.
    if ((valores[0] == 0 || valores[0] == 1) && valores.back() - valores[0] == n - 1) {
        grafo.primeiro_rotulo = static_cast<int32_t>(valores[0]);
        return;
    }
    grafo.rotulos.reserve(valores.size());
    for (int64_t valor : valores) grafo.rotulos.push_back(std::to_string(valor));
}
