// Elimination orders by least degree, by least fill, by layers and by frontier. Power grids are
// often a few vertices narrower by least fill, grids by frontier, and every vertex less in the
// largest bag divides the tables by about four, so all are tried, and a few random tie-breaks on
// top, which are cheap beside the tables.
#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>

#include "elimination_order.h"

namespace {

constexpr uint64_t sementes_extras[] = {1, 2, 3};

struct grafo_eliminado {
    grafo_bits ligado;                       // the edges so far, the fill edges included
    std::vector<std::vector<int32_t>> lista; // the same, as lists of the vertices not yet eliminated
    std::vector<int64_t> preenchimento;      // per vertex: the pairs of its neighbours not joined
};

int64_t contar_preenchimento(const grafo_eliminado& h, int32_t v) {
    const std::vector<int32_t>& viz = h.lista[v];
    int64_t faltam = 0;
    for (size_t i = 0; i < viz.size(); i++)
        for (size_t j = i + 1; j < viz.size(); j++) faltam += !tem(linha(h.ligado, viz[i]), viz[j]);
    return faltam;
}

void tirar(std::vector<int32_t>& lista, int32_t v) {
    auto onde = std::find(lista.begin(), lista.end(), v);
    *onde = lista.back();
    lista.pop_back();
}

// Removes v, joining its neighbours, and brings the fill of the vertices near it up to date.
void eliminar_vertice(grafo_eliminado& h, int32_t v, bool com_preenchimento) {
    std::vector<int32_t> resto = h.lista[v];
    for (int32_t x : resto) tirar(h.lista[x], v);
    for (size_t i = 0; i < resto.size(); i++)
        for (size_t j = i + 1; j < resto.size(); j++) {
            int32_t x = resto[i], y = resto[j];
            if (tem(linha(h.ligado, x), y)) continue;
            ligar(h.ligado, x, y);
            h.lista[x].push_back(y);
            h.lista[y].push_back(x);
        }
    h.lista[v].clear();
    if (!com_preenchimento) return;
    // Only the fill of v's neighbours and of their neighbours can have changed.
    for (int32_t x : resto) {
        h.preenchimento[x] = contar_preenchimento(h, x);
        for (int32_t y : h.lista[x]) h.preenchimento[y] = contar_preenchimento(h, y);
    }
}

// Distances from 'origem' by breadth-first search; -1 where it does not reach.
std::vector<int32_t> distancias(const grafo_bits& g, int32_t origem) {
    std::vector<int32_t> d(g.n, -1), fila{origem};
    d[origem] = 0;
    for (size_t k = 0; k < fila.size(); k++)
        para_cada(linha(g, fila[k]), g.w, [&](int32_t u) {
            if (d[u] >= 0) return;
            d[u] = d[fila[k]] + 1;
            fila.push_back(u);
        });
    return d;
}

// The farthest vertex from a farthest vertex of 0: one end of a long shortest path.
int32_t ponta(const grafo_bits& g) {
    int32_t v = 0;
    for (int32_t volta = 0; volta < 2; volta++) {
        std::vector<int32_t> d = distancias(g, v);
        v = static_cast<int32_t>(std::max_element(d.begin(), d.end()) - d.begin());
    }
    return v;
}

// The vertices next to those eliminated so far, for the order by frontier: the eliminated ones
// stay in one piece, grown from the start, and the bag of each is it and the frontier.
struct fronteira {
    std::vector<char> nela;       // in the frontier: next to an eliminated vertex, or the start
    std::vector<int32_t> novos;   // per vertex: its neighbours neither eliminated nor in the frontier
    std::vector<int32_t> dentro;  // per vertex: its eliminated neighbours
    std::vector<int32_t> recente; // per vertex: the step at which its last neighbour was eliminated
    int32_t passo = 0;
};

void entrar_na_fronteira(const grafo_bits& g, int32_t x, fronteira& f) {
    f.nela[x] = 1;
    para_cada(linha(g, x), g.w, [&](int32_t y) { f.novos[y]--; });
}

fronteira abrir_fronteira(const grafo_bits& g, int32_t inicio) {
    fronteira f{std::vector<char>(g.n, 0), std::vector<int32_t>(g.n, 0), std::vector<int32_t>(g.n, 0),
                std::vector<int32_t>(g.n, 0)};
    for (int32_t v = 0; v < g.n; v++) f.novos[v] = contar(linha(g, v), g.w);
    entrar_na_fronteira(g, inicio, f);
    return f;
}

// v leaves the frontier for the eliminated vertices, and its neighbours outside come in.
void avancar_fronteira(const grafo_bits& g, int32_t v, const std::vector<char>& feito, fronteira& f) {
    f.nela[v] = 0;
    f.passo++;
    para_cada(linha(g, v), g.w, [&](int32_t x) {
        if (feito[x]) return;
        f.dentro[x]++;
        f.recente[x] = f.passo;
        if (!f.nela[x]) entrar_na_fronteira(g, x, f);
    });
}

}  // namespace

bool eliminar(const grafo_bits& g, criterio c, uint64_t semente, int32_t limite, eliminacao& e) {
    int32_t m = g.n;
    bool por_preenchimento = c == criterio::menor_preenchimento;
    grafo_eliminado h{g, std::vector<std::vector<int32_t>>(m), std::vector<int64_t>(m, 0)};
    for (int32_t v = 0; v < m; v++) para_cada(linha(g, v), g.w, [&](int32_t u) { h.lista[v].push_back(u); });
    if (por_preenchimento)
        for (int32_t v = 0; v < m; v++) h.preenchimento[v] = contar_preenchimento(h, v);
    std::vector<uint64_t> prioridade(m);
    std::mt19937_64 sorte(semente);
    for (int32_t v = 0; v < m; v++) prioridade[v] = semente ? sorte() : static_cast<uint64_t>(v);
    bool por_camadas = c == criterio::por_camadas, por_fronteira = c == criterio::por_fronteira;
    if ((por_camadas || por_fronteira) && m > 0) {
        std::vector<int32_t> d = distancias(g, ponta(g));
        for (int32_t v = 0; v < m; v++) prioridade[v] = static_cast<uint64_t>(d[v]) * m + prioridade[v] % m;
    }
    fronteira f;
    if (por_fronteira && m > 0) f = abrir_fronteira(g, ponta(g));
    std::vector<char> feito(m, 0);
    e.ordem.clear();
    e.sacos.assign(m, {});
    e.largura = 0;
    auto chave = [&](int32_t v) {
        if (por_fronteira) {
            // Outside the frontier last; then the fewest new neighbours, the most eliminated ones,
            // and next to the vertex eliminated last, so that ties follow the frontier along.
            int64_t novos = f.nela[v] ? f.novos[v] : INT64_MAX;
            return std::make_tuple(novos, static_cast<size_t>(m - f.dentro[v]), f.passo - f.recente[v], prioridade[v]);
        }
        int64_t falta = por_preenchimento ? h.preenchimento[v] : 0;
        size_t grau = por_camadas ? 0 : h.lista[v].size();
        return std::make_tuple(falta, grau, 0, prioridade[v]);
    };
    for (int32_t passo = 0; passo < m; passo++) {
        int32_t v = -1;
        for (int32_t u = 0; u < m; u++)
            if (!feito[u] && (v < 0 || chave(u) < chave(v))) v = u;
        std::vector<int32_t> saco = h.lista[v];
        saco.push_back(v);
        std::sort(saco.begin(), saco.end());
        if (static_cast<int32_t>(saco.size()) > limite) return false;
        e.largura = std::max(e.largura, static_cast<int32_t>(saco.size()));
        e.sacos[v] = std::move(saco);
        e.ordem.push_back(v);
        feito[v] = 1;
        if (por_fronteira) avancar_fronteira(g, v, feito, f);
        eliminar_vertice(h, v, por_preenchimento);
    }
    return true;
}

double estados_estimados(const grafo_bits& g, const eliminacao& e) {
    double soma = 0;
    for (const std::vector<int32_t>& saco : e.sacos) {
        int32_t dentro = 0;
        for (size_t i = 0; i < saco.size(); i++)
            for (size_t j = i + 1; j < saco.size(); j++) dentro += tem(linha(g, saco[i]), saco[j]);
        soma += std::ldexp(1.0, 2 * static_cast<int32_t>(saco.size()) - dentro);
    }
    return soma;
}

bool melhor_eliminacao(const grafo_bits& g, int32_t limite, eliminacao& e, bool pelos_estados) {
    bool achou = false;
    double estados = 0;
    auto tentar = [&](criterio c, uint64_t semente) {
        eliminacao outra;
        // Only a narrower order is worth keeping (or, by states, one as narrow), so the next one
        // may stop at the width of the best.
        int32_t teto = !achou ? limite : pelos_estados ? e.largura : e.largura - 1;
        if (!eliminar(g, c, semente, teto, outra)) return;
        double deste = pelos_estados ? estados_estimados(g, outra) : 0;
        if (achou && outra.largura == e.largura && deste >= estados) return;
        e = std::move(outra);
        estados = deste;
        achou = true;
    };
    tentar(criterio::menor_grau, 0);
    tentar(criterio::menor_preenchimento, 0);
    for (uint64_t semente : sementes_extras) tentar(criterio::menor_preenchimento, semente);
    tentar(criterio::por_camadas, 0);
    tentar(criterio::por_fronteira, 0);
    return achou;
}
