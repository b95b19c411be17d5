// Two-vertex cuts by the cut vertices of the block without each vertex in turn (Tarjan's low
// points, iteratively over lists made once); chains by walking the vertices of degree 2.
#include "pair_separators.h"

#include <algorithm>
#include <tuple>

namespace {

// One search over the block per vertex: about 10^8 steps a second.
constexpr double trabalho_dos_pares = 1e9;

using listas = std::vector<std::vector<int32_t>>;

listas listas_de(const grafo_bits& g) {
    listas adj(g.n);
    for (int32_t v = 0; v < g.n; v++) para_cada(linha(g, v), g.w, [&](int32_t u) { adj[v].push_back(u); });
    return adj;
}

struct busca_em_profundidade {
    std::vector<int32_t> ordem, baixo, pai, proximo;
    std::vector<char> corte;
};

// The cut vertices of the component of r in the graph without 'fora', flagged in d.corte.
void cortes_sem(const listas& adj, int32_t fora, int32_t r, busca_em_profundidade& d) {
    int32_t n = static_cast<int32_t>(adj.size());
    d.ordem.assign(n, -1);
    d.baixo.assign(n, 0);
    d.pai.assign(n, -1);
    d.proximo.assign(n, 0);
    d.corte.assign(n, 0);
    int32_t tempo = 0, filhos_da_raiz = 0;
    std::vector<int32_t> pilha{r};
    d.ordem[r] = d.baixo[r] = tempo++;
    while (!pilha.empty()) {
        int32_t v = pilha.back();
        if (d.proximo[v] < static_cast<int32_t>(adj[v].size())) {
            int32_t u = adj[v][d.proximo[v]++];
            if (u == fora) continue;
            if (d.ordem[u] < 0) {
                d.pai[u] = v;
                d.ordem[u] = d.baixo[u] = tempo++;
                if (v == r) filhos_da_raiz++;
                pilha.push_back(u);
            } else if (u != d.pai[v]) {
                d.baixo[v] = std::min(d.baixo[v], d.ordem[u]);
            }
            continue;
        }
        pilha.pop_back();
        int32_t p = d.pai[v];
        if (p < 0) continue;
        d.baixo[p] = std::min(d.baixo[p], d.baixo[v]);
        if (p != r && d.baixo[v] >= d.ordem[p]) d.corte[p] = 1;
    }
    if (filhos_da_raiz > 1) d.corte[r] = 1;
}

bool interna(const grafo_bits& g, const conjunto& exigidos, int32_t v) {
    return contar(linha(g, v), g.w) == 2 && !tem(exigidos.data(), v);
}

// The chain through the inner vertex v, ends included, marking its inner vertices seen; empty
// when it closes on itself or its ends are one vertex.
std::vector<int32_t> cadeia(const grafo_bits& g, const conjunto& exigidos, int32_t v, std::vector<char>& visto) {
    std::vector<int32_t> lados[2];
    int32_t vizinhos[2], k = 0;
    para_cada(linha(g, v), g.w, [&](int32_t u) { vizinhos[k++] = u; });
    visto[v] = 1;
    for (int32_t lado = 0; lado < 2; lado++) {
        int32_t antes = v, atual = vizinhos[lado];
        while (atual != v && interna(g, exigidos, atual) && !visto[atual]) {
            visto[atual] = 1;
            lados[lado].push_back(atual);
            int32_t seguinte = -1;
            para_cada(linha(g, atual), g.w, [&](int32_t u) {
                if (u != antes) seguinte = u;
            });
            antes = atual;
            atual = seguinte;
        }
        // An end of degree 1 would let a part lie inside the chain.
        if (atual == v || interna(g, exigidos, atual)) return {};
        if (contar(linha(g, atual), g.w) < 3 && !tem(exigidos.data(), atual)) return {};
        lados[lado].push_back(atual);
    }
    if (lados[0].back() == lados[1].back()) return {};
    std::vector<int32_t> caminho(lados[0].rbegin(), lados[0].rend());
    caminho.push_back(v);
    caminho.insert(caminho.end(), lados[1].begin(), lados[1].end());
    return caminho;
}

// Every chain, ends included.
std::vector<std::vector<int32_t>> cadeias(const grafo_bits& g, const conjunto& exigidos) {
    std::vector<std::vector<int32_t>> lista;
    std::vector<char> visto(g.n, 0);
    for (int32_t v = 0; v < g.n; v++)
        if (!visto[v] && interna(g, exigidos, v)) {
            std::vector<int32_t> c = cadeia(g, exigidos, v, visto);
            if (!c.empty()) lista.push_back(std::move(c));
        }
    return lista;
}

// The vertices reached from v without passing a or b, marked with 'marca' (one per search, so that
// a search stopped early bounds no other); none, as soon as they are more than 'maior'.
std::vector<int32_t> lado(const listas& adj, int32_t a, int32_t b, int32_t v, int32_t maior,
                          std::vector<int32_t>& visto, int32_t marca) {
    std::vector<int32_t> fila{v};
    visto[v] = marca;
    for (size_t i = 0; i < fila.size(); i++)
        for (int32_t u : adj[fila[i]])
            if (u != a && u != b && visto[u] != marca) {
                visto[u] = marca;
                fila.push_back(u);
                if (static_cast<int32_t>(fila.size()) > maior) return {};
            }
    return fila;
}

// A side as masks over its own indices: the least part of it for each choice of the cut's
// vertices, [a in][b in] (a large value where the choice is not allowed).
struct mascaras {
    std::vector<uint32_t> vizinhos;
    uint32_t de_a = 0, de_b = 0, exigidos = 0;
};

bool serve(const mascaras& m, uint32_t s, uint32_t pontas) {
    uint32_t todos = (uint32_t{1} << m.vizinhos.size()) - 1, dominados = s | pontas;
    for (uint32_t r = s; r; r &= r - 1) dominados |= m.vizinhos[__builtin_ctz(r)];
    if (dominados != todos) return false;
    uint32_t alcancados = 0, novos = s & pontas;
    while (novos) {
        alcancados |= novos;
        uint32_t proximos = 0;
        for (uint32_t r = novos; r; r &= r - 1) proximos |= m.vizinhos[__builtin_ctz(r)];
        novos = proximos & s & ~alcancados;
    }
    return alcancados == s;
}

constexpr int32_t sem_parte = 1 << 20;

void menores(const mascaras& m, bool a_exigido, bool b_exigido, int32_t f[2][2]) {
    f[0][0] = f[0][1] = f[1][0] = f[1][1] = sem_parte;
    uint32_t total = uint32_t{1} << m.vizinhos.size();
    for (uint32_t s = 0; s < total; s++) {
        if ((s & m.exigidos) != m.exigidos) continue;
        int32_t custo = __builtin_popcount(s);
        for (int32_t ea = 0; ea < 2; ea++)
            for (int32_t eb = 0; eb < 2; eb++)
                if ((ea || eb) && (ea || !a_exigido) && (eb || !b_exigido) && custo < f[ea][eb] &&
                    serve(m, s, (ea ? m.de_a : 0) | (eb ? m.de_b : 0)))
                    f[ea][eb] = custo;
    }
}

mascaras mascaras_do_lado(const listas& adj, const conjunto& exigidos, int32_t a, int32_t b,
                          const std::vector<int32_t>& c, std::vector<int32_t>& indice) {
    mascaras m;
    m.vizinhos.assign(c.size(), 0);
    for (size_t i = 0; i < c.size(); i++) indice[c[i]] = static_cast<int32_t>(i);
    for (size_t i = 0; i < c.size(); i++) {
        if (tem(exigidos.data(), c[i])) m.exigidos |= uint32_t{1} << i;
        for (int32_t u : adj[c[i]]) {
            if (u == a) m.de_a |= uint32_t{1} << i;
            else if (u == b) m.de_b |= uint32_t{1} << i;
            else m.vizinhos[i] |= uint32_t{1} << indice[u];
        }
    }
    return m;
}

void linhas_do_lado(const std::vector<int32_t>& c, int32_t a, int32_t b, int32_t f[2][2],
                    std::vector<linha_com_piso>& linhas) {
    int32_t menor = std::min({f[0][1], f[1][0], f[1][1]});
    if (menor >= sem_parte) return;
    if (menor >= 2) linhas.push_back({c, menor});
    int32_t com_os_dois = std::min({f[1][0] + 1, f[0][1] + 1, f[1][1] + 2});
    if (com_os_dois >= menor + 2) {
        std::vector<int32_t> v = c;
        v.push_back(a);
        v.push_back(b);
        linhas.push_back({std::move(v), com_os_dois});
        return;
    }
    for (auto [ponta, so_com, so_sem] : {std::tuple{a, f[1][0], f[0][1]}, {b, f[0][1], f[1][0]}}) {
        int32_t piso = std::min({so_com + 1, f[1][1] + 1, so_sem});
        if (piso <= menor) continue;
        std::vector<int32_t> v = c;
        v.push_back(ponta);
        linhas.push_back({std::move(v), piso});
    }
}

}  // namespace

std::vector<linha_com_piso> lados_dos_cortes(const grafo_bits& g, const conjunto& exigidos,
                                             const std::vector<std::pair<int32_t, int32_t>>& pares, int32_t maior,
                                             const parada* parar) {
    std::vector<linha_com_piso> linhas;
    maior = std::min(maior, 20);
    listas adj = listas_de(g);
    std::vector<int32_t> visto(g.n, -1), no_lado(g.n, -1), indice(g.n, -1);
    int32_t marca = 0;
    for (int32_t p = 0; p < static_cast<int32_t>(pares.size()) && !parou(parar); p++) {
        auto [a, b] = pares[p];
        std::vector<std::vector<int32_t>> lados;
        for (int32_t ponta : {a, b})
            for (int32_t v : adj[ponta]) {
                if (v == a || v == b || no_lado[v] == p) continue;
                lados.push_back(lado(adj, a, b, v, maior, visto, marca++));
                for (int32_t u : lados.back()) no_lado[u] = p;
            }
        for (std::vector<int32_t>& c : lados) {
            if (c.empty()) continue;
            std::sort(c.begin(), c.end());
            int32_t f[2][2];
            menores(mascaras_do_lado(adj, exigidos, a, b, c, indice), tem(exigidos.data(), a),
                    tem(exigidos.data(), b), f);
            linhas_do_lado(c, a, b, f, linhas);
        }
    }
    return linhas;
}

std::vector<std::pair<int32_t, int32_t>> separadores_de_dois(const grafo_bits& g, size_t maximo, const parada* parar) {
    std::vector<std::pair<int32_t, int32_t>> pares;
    if (g.n < 4) return pares;
    listas adj = listas_de(g);
    double arcos = 0;
    for (const std::vector<int32_t>& l : adj) arcos += static_cast<double>(l.size());
    if (static_cast<double>(g.n) * (g.n + arcos) > trabalho_dos_pares) return pares;
    busca_em_profundidade d;
    for (int32_t a = 0; a < g.n && !parou(parar); a++) {
        cortes_sem(adj, a, a == 0 ? 1 : 0, d);
        for (int32_t b = a + 1; b < g.n; b++)
            if (d.corte[b]) {
                if (pares.size() >= maximo) return pares;
                pares.push_back({a, b});
            }
    }
    return pares;
}

// A short chain's own pairs still lift the spanning-tree bound (case2383wp: 1006.3 without them,
// 1007.0 with them); a long one's grow as its square.
constexpr int32_t maior_cadeia_com_pares = 6;

std::vector<std::pair<int32_t, int32_t>> pares_fora_das_cadeias(const grafo_bits& g, const conjunto& exigidos,
                                                                 const std::vector<std::pair<int32_t, int32_t>>& pares) {
    // Each inner vertex gets its chain's number (its first vertex found), by a walk along it; a
    // chain's ends are the vertices next to it that are not inner.
    std::vector<int32_t> de(g.n, -1), tamanho(g.n, 0);
    std::vector<std::vector<int32_t>> pontas(g.n);
    for (int32_t v = 0; v < g.n; v++) {
        if (de[v] >= 0 || !interna(g, exigidos, v)) continue;
        std::vector<int32_t> pilha{v};
        de[v] = v;
        while (!pilha.empty()) {
            int32_t x = pilha.back();
            pilha.pop_back();
            tamanho[v]++;
            para_cada(linha(g, x), g.w, [&](int32_t u) {
                if (!interna(g, exigidos, u)) pontas[v].push_back(u);
                else if (de[u] < 0) {
                    de[u] = v;
                    pilha.push_back(u);
                }
            });
        }
    }
    auto junto = [&](int32_t dentro, int32_t outro) {
        if (de[dentro] < 0 || tamanho[de[dentro]] <= maior_cadeia_com_pares) return false;
        const std::vector<int32_t>& p = pontas[de[dentro]];
        return de[outro] == de[dentro] || std::find(p.begin(), p.end(), outro) != p.end();
    };
    std::vector<std::pair<int32_t, int32_t>> saida;
    for (auto [a, b] : pares)
        if (!junto(a, b) && !junto(b, a)) saida.push_back({a, b});
    return saida;
}

std::vector<linha_com_piso> janelas_das_cadeias(const grafo_bits& g, const conjunto& exigidos, int32_t maior) {
    std::vector<linha_com_piso> linhas;
    for (const std::vector<int32_t>& c : cadeias(g, exigidos)) {
        int32_t m = static_cast<int32_t>(c.size());
        for (int32_t tamanho = 4; tamanho <= std::min(m, maior); tamanho++)
            for (int32_t i = 0; i + tamanho <= m; i++)
                linhas.push_back({std::vector<int32_t>(c.begin() + i, c.begin() + i + tamanho), tamanho - 2});
    }
    return linhas;
}
