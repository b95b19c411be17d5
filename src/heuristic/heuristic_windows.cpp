// Windows of a large graph. Why a set of the window's graph can replace D's part in W: every
// vertex of W that a member outside W dominates is next to a terminal; every vertex outside W that
// only members in W dominate is in the small graph and must be dominated there; the others keep a
// dominator outside W. And every piece of D less W holds a terminal (D was connected), so with the
// hubs joining what is joined outside, the small graph's set connected means D connected. Groups
// of terminals are found by a search outside W of bounded reach: a join it misses only asks more
// of the window, never too little.
#include "heuristic_windows.h"

#include <algorithm>
#include <cassert>

#include "heuristic_local.h"
#include "run_control.h"

namespace {

// Members outside W that the search for joined terminals may reach, per vertex of W: enough to
// join the terminals of a window whose outside is one piece nearby, while the window stays a
// cost near W.
constexpr size_t alcance_por_vertice = 8;

int32_t achar(std::vector<int32_t>& raiz, int32_t t) {
    while (raiz[t] != t) t = raiz[t] = raiz[raiz[t]];
    return t;
}

// W, then the terminals and the vertices next to W that only members in W dominate, each given
// its index in r.local and r.global. Returns the size of W.
int32_t montar_vertices(const estado_busca& e, rascunho_janelas& r, const pedido_janela& p,
                        std::vector<int32_t>& terminais) {
    const grafo_fechado& g = *e.g;
    r.global.assign(1, p.centro);
    r.local[p.centro] = 0;
    for (size_t k = 0; k < r.global.size() && r.global.size() < static_cast<size_t>(p.tamanho); k++)
        for (int32_t i = g.inicio[r.global[k]] + 1; i < g.inicio[r.global[k] + 1]; i++) {
            int32_t y = g.lista[i];
            if (r.local[y] >= 0) continue;
            r.local[y] = static_cast<int32_t>(r.global.size());
            r.global.push_back(y);
            if (r.global.size() == static_cast<size_t>(p.tamanho)) break;
        }
    int32_t w = static_cast<int32_t>(r.global.size());
    for (int32_t k = 0; k < w; k++)
        for (int32_t i = g.inicio[r.global[k]] + 1; i < g.inicio[r.global[k] + 1]; i++) {
            int32_t y = g.lista[i];
            if (r.local[y] != -1) continue;
            bool fora = e.dentro[y];
            for (int32_t j = 0; j < e.cobertura[y] && !fora; j++) {
                int32_t z = e.dominadores[g.inicio[y] + j];
                fora = r.local[z] < 0 || r.local[z] >= w;
            }
            // -2: seen, and left out as dominated from outside W whatever W does.
            r.local[y] = fora && !e.dentro[y] ? -2 : static_cast<int32_t>(r.global.size());
            r.tocados.push_back(y);
            if (r.local[y] < 0) continue;
            if (e.dentro[y]) terminais.push_back(y);
            r.global.push_back(y);
        }
    return w;
}

// Joins in r.raiz the terminals that a breadth-first search over the members outside W finds in
// one piece, within its reach. Returns the members it reached.
size_t juntar_terminais(const estado_busca& e, rascunho_janelas& r, const std::vector<int32_t>& terminais,
                        int32_t w) {
    const grafo_fechado& g = *e.g;
    int32_t t = static_cast<int32_t>(terminais.size());
    r.raiz.resize(t);
    r.fila.clear();
    for (int32_t i = 0; i < t; i++) {
        r.raiz[i] = i;
        r.grupo[terminais[i]] = i;
        r.fila.push_back(terminais[i]);
    }
    size_t alcance = alcance_por_vertice * static_cast<size_t>(w);
    for (size_t k = 0; k < r.fila.size() && r.fila.size() < alcance; k++) {
        int32_t v = r.fila[k];
        for (int32_t j = 0; j < e.cobertura[v]; j++) {
            int32_t z = e.dominadores[g.inicio[v] + j];
            if (r.local[z] >= 0 && r.local[z] < w) continue;
            if (r.grupo[z] < 0) {
                r.grupo[z] = r.grupo[v];
                r.fila.push_back(z);
            } else {
                int32_t a = achar(r.raiz, r.grupo[z]), b = achar(r.raiz, r.grupo[v]);
                if (a != b) r.raiz[std::max(a, b)] = std::min(a, b);
            }
        }
    }
    for (int32_t v : r.fila) r.grupo[v] = -1;
    return r.fila.size();
}

// The window's graph as sorted lists, with a hub for each group of two or more terminals, and
// its fixed vertices: the terminals, the hubs and the graph's own fixed ones in W. Returns the
// edges looked at.
size_t montar_arestas(const estado_busca& e, rascunho_janelas& r, const std::vector<int32_t>& terminais,
                      int32_t w) {
    const grafo_fechado& g = *e.g;
    int32_t base = static_cast<int32_t>(r.global.size());
    r.vizinhos.resize(base);
    for (auto& l : r.vizinhos) l.clear();
    size_t vistas = 0;
    for (int32_t k = 0; k < base; k++) {
        int32_t v = r.global[k];
        if (k >= w && e.dentro[v]) continue;  // a terminal's edges come from W's side
        for (int32_t i = g.inicio[v] + 1; i < g.inicio[v + 1]; i++) {
            int32_t y = r.local[g.lista[i]];
            if (y < 0 || (k >= w && (y < w || e.dentro[g.lista[i]]))) continue;
            r.vizinhos[k].push_back(y);
            if (k < w && y >= w) r.vizinhos[y].push_back(k);
        }
        vistas += g.inicio[v + 1] - g.inicio[v];
    }
    r.fixo.assign(base, 0);
    for (int32_t k = 0; k < base; k++) r.fixo[k] = e.fixo[r.global[k]] || (k >= w && e.dentro[r.global[k]]);
    std::vector<int32_t> hub(terminais.size(), -1), tamanho(terminais.size(), 0);
    for (size_t i = 0; i < terminais.size(); i++) tamanho[achar(r.raiz, static_cast<int32_t>(i))]++;
    for (size_t i = 0; i < terminais.size(); i++) {
        int32_t a = achar(r.raiz, static_cast<int32_t>(i));
        if (tamanho[a] < 2) continue;
        if (hub[a] < 0) {
            hub[a] = static_cast<int32_t>(r.global.size());
            r.global.push_back(-1);
            r.fixo.push_back(1);
            r.vizinhos.emplace_back();
        }
        int32_t t = r.local[terminais[i]];
        r.vizinhos[hub[a]].push_back(t);
        r.vizinhos[t].push_back(hub[a]);
    }
    for (auto& l : r.vizinhos) std::sort(l.begin(), l.end());
    return vistas;
}

void limpar(rascunho_janelas& r, int32_t w) {
    for (int32_t k = 0; k < w; k++) r.local[r.global[k]] = -1;
    for (int32_t y : r.tocados) r.local[y] = -1;
    r.tocados.clear();
}

// The window's set in D's place: what enters first, so that D never stops dominating.
void escrever(estado_busca& e, const rascunho_janelas& r, const std::vector<int32_t>& melhor) {
    std::vector<char> fica(r.global.size(), 0);
    for (int32_t v : melhor) fica[v] = 1;
    for (size_t k = 0; k < r.global.size(); k++)
        if (fica[k] && r.global[k] >= 0 && !e.dentro[r.global[k]]) adicionar(e, r.global[k]);
    for (size_t k = 0; k < r.global.size(); k++)
        if (!fica[k] && r.global[k] >= 0 && e.dentro[r.global[k]]) remover(e, r.global[k]);
}

}  // namespace

void iniciar_janelas(rascunho_janelas& r, int32_t n) {
    r.local.assign(n, -1);
    r.grupo.assign(n, -1);
}

fim_da_janela melhorar_janela(estado_busca& e, rascunho_janelas& r, const pedido_janela& p) {
    fim_da_janela fim;
    std::vector<int32_t> terminais;
    int32_t w = montar_vertices(e, r, p, terminais);
    size_t alcancados = juntar_terminais(e, r, terminais, w);
    size_t arestas = montar_arestas(e, r, terminais, w);
    limpar(r, w);
    fim.vertices = static_cast<int32_t>(r.global.size());
    fim.trabalho = custo_do_movimento(static_cast<int32_t>(alcancados + arestas + r.global.size()));
    grafo_fechado h;
    montar_fechado(r.vizinhos, h);
    // The graph's cut vertices are in all its connected dominating sets: fixed too.
    std::vector<char> cortes(h.n, 0);
    std::vector<int32_t> graus(h.n);
    for (int32_t v = 0; v < h.n; v++) graus[v] = h.inicio[v + 1] - h.inicio[v];
    trabalho_profundidade t;
    marcar_cortes(h.n, {h.inicio.data(), h.lista.data(), graus.data()}, 0, cortes, t);
    for (int32_t v = 0; v < h.n; v++) r.fixo[v] = r.fixo[v] || cortes[v];
    estado_busca eh;
    iniciar_estado(h, r.fixo, p.semente, eh);
    for (int32_t v = 0; v < h.n; v++)
        if (r.global[v] < 0 || e.dentro[r.global[v]]) adicionar(eh, v);
    // A join of D outside W that the search did not reach leaves D's own part in pieces here.
    if (h.n < 3 || !conjunto_conexo(eh, true)) return fim;
    fim.montada = true;
    std::vector<int32_t> melhor;
    conjunto_ordenado(eh, melhor);
    size_t antes = melhor.size();
    if (sem_saida(eh)) return fim;
    rascunho_movimentos rh;
    iniciar_rascunho(rh, h.n);
    uint64_t feitos = 0;
    int64_t custo = custo_do_movimento(h.n);
    ganchos_da_busca ganchos;
    ganchos.esgotado = [&] {
        if (feitos >= p.movimentos || fim.trabalho + custo > p.trabalho_maximo || p.parar()) return true;
        feitos++;
        fim.trabalho += custo;
        return false;
    };
    ganchos.vencido = p.parar;
    ganchos.melhorou = [] {};
    busca_local(eh, rh, melhor, ganchos);
    if (melhor.size() >= antes) return fim;
    fim.ganho = antes - melhor.size();
    escrever(e, r, melhor);
    return fim;
}
