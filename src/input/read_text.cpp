// Words, numbers and adjacency arrays for the text formats' readers.
#include <algorithm>

#include "read_text.h"

size_t separar(std::string_view linha, std::string_view* palavras, size_t maximo) {
    size_t k = 0;
    while (k < maximo && proxima_palavra(linha, palavras[k])) k++;
    return k;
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
        std::sort(inicio, fim);
        auto unicos = std::unique(inicio, fim);
        grafo.inicio[v] = escrito;
        escrito = std::copy(inicio, unicos, grafo.vizinhos.begin() + escrito) - grafo.vizinhos.begin();
    }
    grafo.inicio[grafo.n] = escrito;
    grafo.vizinhos.resize(static_cast<size_t>(escrito));
    grafo.vizinhos.shrink_to_fit();
}

}  // namespace

void montar_csr(int32_t n, std::vector<aresta_lida>& arestas, grafo_lido& grafo) {
    grafo.n = n;
    grafo.inicio.assign(static_cast<size_t>(n) + 1, 0);
    for (auto [u, v] : arestas)
        if (u != v) {
            grafo.inicio[u + 1]++;
            grafo.inicio[v + 1]++;
        }
    for (int32_t v = 0; v < n; v++) grafo.inicio[v + 1] += grafo.inicio[v];
    grafo.vizinhos.assign(static_cast<size_t>(grafo.inicio[n]), 0);
    // Each list filled from its end, so that 'inicio' ends up back at the lists' starts.
    for (auto [u, v] : arestas)
        if (u != v) {
            grafo.vizinhos[static_cast<size_t>(--grafo.inicio[u + 1])] = v;
            grafo.vizinhos[static_cast<size_t>(--grafo.inicio[v + 1])] = u;
        }
    std::vector<aresta_lida>().swap(arestas);
    // inicio[v + 1] is now where v's list starts; shifted back by one place.
    for (int32_t v = 0; v < n; v++) grafo.inicio[v] = grafo.inicio[v + 1];
    grafo.inicio[n] = static_cast<int64_t>(grafo.vizinhos.size());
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
