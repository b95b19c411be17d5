// The search state of the heuristic and its updates: domination counts and scores kept exact
// move by move, and the cut vertices of the current set.
#include <algorithm>

#include "heuristic_state.h"

void montar_fechado(const std::vector<std::vector<int32_t>>& vizinhos, grafo_fechado& g) {
    g.n = static_cast<int32_t>(vizinhos.size());
    g.inicio.assign(g.n + 1, 0);
    for (int32_t v = 0; v < g.n; v++)
        g.inicio[v + 1] = g.inicio[v] + 1 + static_cast<int32_t>(vizinhos[v].size());
    g.lista.resize(g.inicio[g.n]);
    for (int32_t v = 0; v < g.n; v++) {
        g.lista[g.inicio[v]] = v;
        std::copy(vizinhos[v].begin(), vizinhos[v].end(), g.lista.begin() + g.inicio[v] + 1);
    }
}

void iniciar_lista(lista_indexada& l, int32_t n) {
    l.itens.clear();
    l.posicao.assign(n, -1);
}

void inserir(lista_indexada& l, int32_t v) {
    if (l.posicao[v] >= 0) return;
    l.posicao[v] = static_cast<int32_t>(l.itens.size());
    l.itens.push_back(v);
}

void retirar(lista_indexada& l, int32_t v) {
    int32_t p = l.posicao[v];
    if (p < 0) return;
    int32_t ultimo = l.itens.back();
    l.itens[p] = ultimo;
    l.posicao[ultimo] = p;
    l.itens.pop_back();
    l.posicao[v] = -1;
}

int32_t marcar_cortes(int32_t n, adjacencia a, int32_t raiz, std::vector<char>& corte,
                      trabalho_profundidade& t) {
    if (t.carimbo.size() != static_cast<size_t>(n)) {
        t.ordem.assign(n, 0);
        t.baixo.assign(n, 0);
        t.fim.assign(n, 0);
        t.pai.assign(n, -1);
        t.cursor.assign(n, 0);
        t.carimbo.assign(n, 0);
        t.rodada = 0;
    }
    if (++t.rodada == 0) {
        std::fill(t.carimbo.begin(), t.carimbo.end(), 0);
        t.rodada = 1;
    }
    t.pilha.clear();
    t.visitados.clear();
    int32_t tempo = 0, filhos_da_raiz = 0;
    auto visitar = [&](int32_t v, int32_t p) {
        t.carimbo[v] = t.rodada;
        t.ordem[v] = t.baixo[v] = ++tempo;
        t.pai[v] = p;
        t.cursor[v] = 0;
        corte[v] = 0;
        t.pilha.push_back(v);
        t.visitados.push_back(v);
    };
    visitar(raiz, -1);
    while (!t.pilha.empty()) {
        int32_t v = t.pilha.back();
        if (t.cursor[v] < a.quantos[v]) {
            int32_t w = a.lista[a.inicio[v] + t.cursor[v]++];
            if (w == v) continue;
            if (t.carimbo[w] != t.rodada) {
                filhos_da_raiz += v == raiz;
                visitar(w, v);
            } else {
                // The edge back to the parent lowers baixo too; harmless for cut vertices.
                t.baixo[v] = std::min(t.baixo[v], t.ordem[w]);
            }
            continue;
        }
        t.pilha.pop_back();
        t.fim[v] = tempo;
        int32_t p = t.pai[v];
        if (p < 0) continue;
        t.baixo[p] = std::min(t.baixo[p], t.baixo[v]);
        if (p != raiz && t.baixo[v] >= t.ordem[p]) corte[p] = 1;
    }
    corte[raiz] = filhos_da_raiz >= 2;
    return static_cast<int32_t>(t.visitados.size());
}

uint64_t sortear(gerador& r, uint64_t limite) {
    // splitmix64
    uint64_t z = (r.s += UINT64_C(0x9e3779b97f4a7c15));
    z = (z ^ (z >> 30)) * UINT64_C(0xbf58476d1ce4e5b9);
    z = (z ^ (z >> 27)) * UINT64_C(0x94d049bb133111eb);
    return (z ^ (z >> 31)) % limite;
}

void iniciar_estado(const grafo_fechado& g, const std::vector<char>& fixo, uint64_t semente,
                    estado_busca& e) {
    int32_t n = g.n;
    e.g = &g;
    e.dentro.assign(n, 0);
    e.cobertura.assign(n, 0);
    e.dominadores.assign(g.lista.size(), -1);
    e.peso.assign(n, 1);
    e.pontos.resize(n);
    for (int32_t v = 0; v < n; v++) e.pontos[v] = g.inicio[v + 1] - g.inicio[v];
    iniciar_lista(e.membros, n);
    iniciar_lista(e.livres, n);
    iniciar_lista(e.descobertos, n);
    for (int32_t v = 0; v < n; v++) inserir(e.descobertos, v);
    e.fixo = fixo;
    e.corte.assign(n, 0);
    e.passo = 0;
    e.entra_depois.assign(n, 0);
    e.sai_depois.assign(n, 0);
    e.mudou.assign(n, 0);
    e.sorte.s = semente;
    e.marca.assign(n, 0);
    e.rodada = 0;
    e.extra.assign(n, 0);
}

void adicionar(estado_busca& e, int32_t v) {
    const grafo_fechado& g = *e.g;
    e.dentro[v] = 1;
    inserir(e.membros, v);
    if (!e.fixo[v]) inserir(e.livres, v);
    for (int32_t i = g.inicio[v]; i < g.inicio[v + 1]; i++) {
        int32_t x = g.lista[i];
        e.dominadores[g.inicio[x] + e.cobertura[x]] = v;
        int32_t c = ++e.cobertura[x];
        if (c == 1) {
            retirar(e.descobertos, x);
            for (int32_t j = g.inicio[x]; j < g.inicio[x + 1]; j++)
                if (g.lista[j] != v) e.pontos[g.lista[j]] -= e.peso[x];
        } else if (c == 2) {
            e.pontos[e.dominadores[g.inicio[x]]] -= e.peso[x];
        }
    }
}

void remover(estado_busca& e, int32_t u) {
    const grafo_fechado& g = *e.g;
    e.dentro[u] = 0;
    retirar(e.membros, u);
    retirar(e.livres, u);
    for (int32_t i = g.inicio[u]; i < g.inicio[u + 1]; i++) {
        int32_t x = g.lista[i];
        int32_t* d = &e.dominadores[g.inicio[x]];
        int32_t c = --e.cobertura[x];
        // The last one takes u's place; when u is the last, the search stops on it and the
        // assignment changes nothing.
        *std::find(d, d + c, u) = d[c];
        if (c == 0) {
            inserir(e.descobertos, x);
            for (int32_t j = g.inicio[x]; j < g.inicio[x + 1]; j++)
                if (g.lista[j] != u) e.pontos[g.lista[j]] += e.peso[x];
        } else if (c == 1) {
            e.pontos[d[0]] += e.peso[x];
        }
    }
}

void pesar(estado_busca& e) {
    const grafo_fechado& g = *e.g;
    for (int32_t x : e.descobertos.itens) {
        e.peso[x]++;
        for (int32_t j = g.inicio[x]; j < g.inicio[x + 1]; j++) e.pontos[g.lista[j]]++;
    }
}

void marcar_cortes_do_conjunto(estado_busca& e) {
    const grafo_fechado& g = *e.g;
    adjacencia a{g.inicio.data(), e.dominadores.data(), e.cobertura.data()};
    marcar_cortes(g.n, a, e.membros.itens[0], e.corte, e.trabalho);
}

void conjunto_ordenado(const estado_busca& e, std::vector<int32_t>& membros) {
    membros = e.membros.itens;
    std::sort(membros.begin(), membros.end());
}
