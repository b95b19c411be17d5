// Answers in part, for a run whose deadline comes before the search ends. A connected dominating
// set is its cut vertices plus one part per block, and any choice of a valid part per block makes
// one: so the blocks already settled can be combined with a set found otherwise, and the lower
// bounds of the blocks add up.
#include "partial_answer.h"

#include "coverage_bound.h"

#include <algorithm>
#include <span>

namespace {

int32_t cortes_do_bloco(const bloco& b) { return contar(b.cortes.data(), b.grafo.w); }

// Vertices between two looks at the stop: a few hundred microseconds of the passes below.
constexpr int32_t vertices_entre_olhadas = 1 << 16;

bool parar_em(int32_t v, const parada* parar) { return v % vertices_entre_olhadas == 0 && parou(parar); }

}  // namespace

int32_t limite_da_raiz(const bloco& b, const parada* parar) {
    const grafo_listas& g = b.listas;
    auto cortado = [&](int32_t v) { return tem(b.cortes.data(), v); };
    // The vertices that no cut vertex dominates each need a member among their neighbours (the
    // part is connected and holds a cut vertex, or is the whole set of two or more members).
    std::vector<char> pendente(g.n, 0);
    for (int32_t v = 0; v < g.n; v++) {
        if (parar_em(v, parar)) return cortes_do_bloco(b);
        std::span<const int32_t> vs = vizinhos_de(g, v);
        pendente[v] = !cortado(v) && std::none_of(vs.begin(), vs.end(), cortado);
    }
    std::vector<int32_t> pendentes_ao_lado(g.n, 0);
    for (int32_t v = 0; v < g.n; v++) {
        if (parar_em(v, parar)) return cortes_do_bloco(b);
        for (int32_t x : vizinhos_de(g, v)) pendentes_ao_lado[v] += pendente[x];
    }
    double soma = 0;
    for (int32_t u = 0; u < g.n; u++) {
        if (parar_em(u, parar)) return cortes_do_bloco(b);
        if (!pendente[u]) continue;
        int32_t maior = 0;
        for (int32_t x : vizinhos_de(g, u)) maior = std::max(maior, pendentes_ao_lado[x]);
        if (maior > 0) soma += 1.0 / maior;
    }
    return cortes_do_bloco(b) + membros_das_parcelas(soma);
}

conjunto parte_conhecida(const bloco& b, const std::vector<char>& membro) {
    conjunto parte(b.grafo.w, 0);
    for (int32_t i = 0; i < b.grafo.n; i++)
        if (membro[b.vertices[i]]) por(parte.data(), i);
    return parte;
}

std::vector<int32_t> tetos_conhecidos(const std::vector<bloco>& blocos, const std::vector<char>& membro) {
    std::vector<int32_t> tetos(blocos.size());
    for (size_t b = 0; b < blocos.size(); b++)
        tetos[b] = membro.empty() ? blocos[b].grafo.n
                                  : contar(parte_conhecida(blocos[b], membro).data(), blocos[b].grafo.w);
    return tetos;
}

int32_t tamanho_global(const std::vector<bloco>& blocos, const std::vector<char>& corte,
                       const std::vector<int32_t>& por_bloco) {
    int32_t total = 0;
    for (char c : corte) total += c;
    for (size_t b = 0; b < blocos.size(); b++) total += por_bloco[b] - cortes_do_bloco(blocos[b]);
    return total;
}

bool combinar_partes(const std::vector<bloco>& blocos, const std::vector<char>& corte,
                     const std::vector<int32_t>& otimo, const std::vector<conjunto>& partes,
                     andamento* relato, conjunto& global) {
    int32_t n = static_cast<int32_t>(corte.size());
    std::vector<int32_t> melhor;
    if (relato) melhor = melhor_conhecido(*relato);
    std::vector<char> membro(n, 0);
    for (int32_t v : melhor) membro[v] = 1;
    global.assign(palavras(n), 0);
    for (int32_t v = 0; v < n; v++)
        if (corte[v]) por(global.data(), v);
    for (size_t b = 0; b < blocos.size(); b++) {
        if (otimo[b] == sem_prova && melhor.empty()) return false;
        for (size_t i = 0; i < blocos[b].vertices.size(); i++) {
            int32_t v = blocos[b].vertices[i];
            bool dentro = otimo[b] != sem_prova ? tem(partes[b].data(), static_cast<int32_t>(i)) : membro[v];
            if (dentro) por(global.data(), v);
        }
    }
    return true;
}
