// Splitting the branch and cut's question: CBC searches its tree on one thread, and a deadline
// leaves most cores to the proofs of small blocks, which are over long before it.
#include "split_bound.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "hitting_sets.h"

namespace {

// The free vertices of highest degree, at most 'k': fixing one in or out changes the most rows.
std::vector<int32_t> vertices_da_divisao(const bloco& b, const condicoes& pedido, int32_t k) {
    const grafo_bits& g = b.grafo;
    std::vector<std::pair<int32_t, int32_t>> livres;
    for (int32_t v = 0; v < g.n; v++)
        if (!tem(b.cortes.data(), v) && !tem(pedido.dentro.data(), v) && !tem(pedido.fora.data(), v))
            livres.push_back({-contar(g.bits.data() + static_cast<size_t>(v) * g.w, g.w), v});
    std::sort(livres.begin(), livres.end());
    std::vector<int32_t> saida;
    for (size_t i = 0; i < livres.size() && static_cast<int32_t>(i) < k; i++) saida.push_back(livres[i].second);
    return saida;
}

// The questions' bounds so far, and what their least is announced as.
struct limites_das_partes {
    std::mutex trava;
    std::vector<int32_t> limite;
    int32_t anunciado = 0;
    const std::function<void(int32_t)>& anunciar;

    void subir(size_t i, int32_t valor) {
        std::lock_guard<std::mutex> guarda(trava);
        limite[i] = std::max(limite[i], valor);
        int32_t menor = *std::min_element(limite.begin(), limite.end());
        if (menor > anunciado) {
            anunciado = menor;
            if (anunciar) anunciar(menor);
        }
    }
};

}  // namespace

int32_t limite_em_partes(const bloco& b, const condicoes& pedido, int32_t teto, const parada* parar,
                         estatisticas& contagem, int32_t partes, const std::function<void(int32_t)>& anunciar,
                         const regras& usar) {
    int32_t k = 0;
    while ((2 << k) <= partes) k++;
    std::vector<int32_t> divisao = vertices_da_divisao(b, pedido, k);
    size_t quantas = size_t{1} << divisao.size();
    limites_das_partes limites{.trava = {}, .limite = std::vector<int32_t>(quantas, 0), .anunciado = 0,
                               .anunciar = anunciar};
    std::vector<estatisticas> contagens(quantas);
    auto buscar = [&](size_t i) {
        condicoes parte = pedido;
        for (size_t j = 0; j < divisao.size(); j++)
            por(((i >> j) & 1 ? parte.dentro : parte.fora).data(), divisao[j]);
        try {
            resultado_dos_cortes r = provar_por_cortes(
                b, parte, teto, parar, contagens[i], [&limites, i](int32_t l) { limites.subir(i, l); }, usar);
            limites.subir(i, r.limite);
        } catch (const std::bad_alloc&) {
        }
    };
    std::vector<std::thread> fios;
    for (size_t i = 1; i < quantas; i++) {
        try {
            fios.emplace_back(buscar, i);
        } catch (const std::system_error&) {
            buscar(i);
        }
    }
    buscar(0);
    for (std::thread& f : fios) f.join();
    for (const estatisticas& c : contagens) somar(contagem, c);
    std::lock_guard<std::mutex> guarda(limites.trava);
    return limites.anunciado;
}
