// Windows of a large graph. Why a set of the window's graph can replace D's part in W: every
// vertex of W that a member outside W dominates is next to a terminal; every vertex outside W that
// only members in W dominate is in the small graph and must be dominated there; the others keep a
// dominator outside W. And every piece of D less W holds a terminal (D was connected), so with the
// hubs joining what is joined outside, the small graph's set connected means D connected. Groups
// of terminals are found by a search outside W of bounded reach: a join it misses only asks more
// of the window, never too little.
#include "heuristic_windows.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <system_error>
#include <thread>

#include "heuristic_local.h"
#include "run_control.h"

namespace {

// Members outside W that the search for joined terminals may reach, per vertex of W: enough to
// join the terminals of a window whose outside is one piece nearby, while the window stays a
// cost near W.
constexpr size_t alcance_por_vertice = 3;

int32_t achar(std::vector<int32_t>& raiz, int32_t t) {
    while (raiz[t] != t) t = raiz[t] = raiz[raiz[t]];
    return t;
}

// W, then the terminals and the vertices next to W that only members in W dominate, each given
// its index in r.local and r.global. Returns the size of W.
int32_t montar_vertices(const estado_busca& e, rascunho_janelas& r, int32_t centro, int32_t tamanho,
                        std::vector<int32_t>& terminais) {
    const grafo_fechado& g = *e.g;
    r.global.assign(1, centro);
    r.local[centro] = 0;
    for (size_t k = 0; k < r.global.size() && r.global.size() < static_cast<size_t>(tamanho); k++)
        for (int32_t i = g.inicio[r.global[k]] + 1; i < g.inicio[r.global[k] + 1]; i++) {
            int32_t y = g.lista[i];
            if (r.local[y] >= 0) continue;
            r.local[y] = static_cast<int32_t>(r.global.size());
            r.global.push_back(y);
            if (r.global.size() == static_cast<size_t>(tamanho)) break;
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
    // Once all the terminals are joined, nothing more can be learnt.
    int32_t grupos = t;
    for (size_t k = 0; k < r.fila.size() && r.fila.size() < alcance && grupos > 1; k++) {
        int32_t v = r.fila[k];
        for (int32_t j = 0; j < e.cobertura[v]; j++) {
            int32_t z = e.dominadores[g.inicio[v] + j];
            if (r.local[z] >= 0 && r.local[z] < w) continue;
            if (r.grupo[z] < 0) {
                r.grupo[z] = r.grupo[v];
                r.fila.push_back(z);
            } else {
                int32_t a = achar(r.raiz, r.grupo[z]), b = achar(r.raiz, r.grupo[v]);
                if (a == b) continue;
                r.raiz[std::max(a, b)] = std::min(a, b);
                grupos--;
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

// Whether the members ('dentro') of the window's graph dominate it and are connected.
bool conexo_e_dominante(const grafo_fechado& h, const std::vector<char>& dentro) {
    std::vector<char> visto(h.n, 0), dominado(h.n, 0);
    std::vector<int32_t> fila;
    for (int32_t v = 0; v < h.n && fila.empty(); v++)
        if (dentro[v]) fila.push_back(v);
    if (fila.empty()) return false;
    visto[fila[0]] = 1;
    for (size_t k = 0; k < fila.size(); k++)
        for (int32_t i = h.inicio[fila[k]]; i < h.inicio[fila[k] + 1]; i++) {
            int32_t y = h.lista[i];
            dominado[y] = 1;
            if (dentro[y] && !visto[y]) {
                visto[y] = 1;
                fila.push_back(y);
            }
        }
    return fila.size() == static_cast<size_t>(std::count(dentro.begin(), dentro.end(), 1)) &&
           std::find(dominado.begin(), dominado.end(), 0) == dominado.end();
}

// The graph's cut vertices are in all its connected dominating sets: fixed too.
void fixar_cortes(janela& j) {
    const grafo_fechado& h = j.h;
    std::vector<char> cortes(h.n, 0);
    std::vector<int32_t> graus(h.n);
    for (int32_t v = 0; v < h.n; v++) graus[v] = h.inicio[v + 1] - h.inicio[v];
    trabalho_profundidade t;
    marcar_cortes(h.n, {h.inicio.data(), h.lista.data(), graus.data()}, 0, cortes, t);
    for (int32_t v = 0; v < h.n; v++) j.fixo[v] = j.fixo[v] || cortes[v];
}

}  // namespace

void iniciar_janelas(rascunho_janelas& r, int32_t n) {
    r.local.assign(n, -1);
    r.grupo.assign(n, -1);
}

bool montar_janela(const estado_busca& e, rascunho_janelas& r, int32_t centro, int32_t tamanho, janela& j) {
    std::vector<int32_t> terminais;
    j.w = montar_vertices(e, r, centro, tamanho, terminais);
    size_t alcancados = juntar_terminais(e, r, terminais, j.w);
    size_t arestas = montar_arestas(e, r, terminais, j.w);
    limpar(r, j.w);
    j.global = r.global;
    j.fixo = r.fixo;
    j.trabalho = custo_do_movimento(static_cast<int32_t>(alcancados + arestas + r.global.size()));
    montar_fechado(r.vizinhos, j.h);
    j.dentro.assign(j.h.n, 0);
    for (int32_t v = 0; v < j.h.n; v++) j.dentro[v] = j.global[v] < 0 || e.dentro[j.global[v]];
    // A join of D outside W that the search did not reach leaves D's own part in pieces here.
    return j.h.n >= 3 && conexo_e_dominante(j.h, j.dentro);
}

std::vector<int32_t> resolver_janela(janela& j, const pedido_janela& p, int64_t& trabalho) {
    fixar_cortes(j);
    estado_busca eh;
    iniciar_estado(j.h, j.fixo, p.semente, eh);
    for (int32_t v = 0; v < j.h.n; v++)
        if (j.dentro[v]) adicionar(eh, v);
    std::vector<int32_t> melhor, proposta;
    conjunto_ordenado(eh, melhor);
    size_t antes = melhor.size();
    if (sem_saida(eh)) return proposta;
    rascunho_movimentos rh;
    iniciar_rascunho(rh, j.h.n);
    uint64_t feitos = 0;
    int64_t custo = custo_do_movimento(j.h.n);
    ganchos_da_busca ganchos;
    ganchos.esgotado = [&] {
        if (feitos >= p.movimentos || trabalho + custo > p.trabalho_maximo || p.parar()) return true;
        feitos++;
        trabalho += custo;
        return false;
    };
    ganchos.vencido = p.parar;
    ganchos.melhorou = [] {};
    busca_local(eh, rh, melhor, ganchos);
    if (melhor.size() >= antes) return proposta;
    for (int32_t v : melhor)
        if (j.global[v] >= 0) proposta.push_back(j.global[v]);
    return proposta;
}

size_t aplicar_proposta(estado_busca& e, rascunho_janelas& r, int32_t centro, int32_t tamanho,
                        const std::vector<int32_t>& proposta) {
    janela j;
    montar_janela(e, r, centro, tamanho, j);
    for (int32_t v : proposta) r.grupo[v] = 1;
    // Terminals stay as they are; W and the vertices next to it as proposed.
    std::vector<char> novo(j.h.n);
    size_t agora = 0, depois = 0;
    for (int32_t v = 0; v < j.h.n; v++) {
        int32_t x = j.global[v];
        bool terminal = x < 0 || (v >= j.w && e.dentro[x]);
        novo[v] = terminal || r.grupo[x] == 1;
        if (!terminal) {
            agora += e.dentro[x];
            depois += novo[v];
        }
    }
    for (int32_t v : proposta) r.grupo[v] = -1;
    if (depois >= agora || !conexo_e_dominante(j.h, novo)) return 0;
    for (int32_t v = 0; v < j.h.n; v++)
        if (novo[v] && j.global[v] >= 0 && !e.dentro[j.global[v]]) adicionar(e, j.global[v]);
    for (int32_t v = 0; v < j.h.n; v++)
        if (!novo[v] && j.global[v] >= 0 && e.dentro[j.global[v]]) remover(e, j.global[v]);
    return agora - depois;
}

fim_da_janela melhorar_janela(estado_busca& e, rascunho_janelas& r, const pedido_janela& p) {
    fim_da_janela fim;
    janela j;
    fim.montada = montar_janela(e, r, p.centro, p.tamanho, j);
    fim.trabalho = j.trabalho;
    if (!fim.montada) return fim;
    std::vector<int32_t> proposta = resolver_janela(j, p, fim.trabalho);
    if (!proposta.empty()) fim.ganho = aplicar_proposta(e, r, p.centro, p.tamanho, proposta);
    return fim;
}

namespace {

struct partilha {
    estado_busca& e;
    const pedido_janela& base;
    // Windows are built under it shared, and written back and drawn from alone.
    std::shared_mutex trava;
    std::atomic<bool> acabou{false};
    std::atomic<int32_t> ativos{0};
};

void trabalhar(partilha& s, uint64_t semente) {
    struct ao_sair {
        partilha& s;
        ~ao_sair() { s.ativos--; }
    } saida{s};
    try {
        rascunho_janelas r;
        iniciar_janelas(r, s.e.g->n);
        gerador sorte{semente};
        pedido_janela p = s.base;
        while (!s.acabou && !p.parar()) {
            janela j;
            {
                std::shared_lock<std::shared_mutex> guarda(s.trava);
                if (sem_saida(s.e)) return;
                p.centro = s.e.membros.itens[sortear(sorte, s.e.membros.itens.size())];
                if (!montar_janela(s.e, r, p.centro, p.tamanho, j)) continue;
            }
            p.semente = sortear(sorte, UINT64_MAX);
            int64_t trabalho = 0;
            std::vector<int32_t> proposta = resolver_janela(j, p, trabalho);
            if (proposta.empty()) continue;
            std::lock_guard<std::shared_mutex> guarda(s.trava);
            aplicar_proposta(s.e, r, p.centro, p.tamanho, proposta);
        }
    } catch (const std::bad_alloc&) {
        // The others go on; D is as the last window that ended left it.
    }
}

// How often the calling thread looks whether to stop, and how often it tells D.
constexpr std::chrono::milliseconds entre_olhadas{2};
constexpr std::chrono::seconds entre_avisos{1};

}  // namespace

void janelas_em_paralelo(estado_busca& e, int32_t fios, const pedido_janela& base, uint64_t semente,
                         const std::function<void(std::vector<int32_t>&)>& avisar) {
    partilha s{e, base, {}, {false}, {0}};
    size_t avisado = e.membros.itens.size();  // read before any thread may change it
    std::vector<std::thread> trabalhadores;
    // Joined on every way out, since a running thread must not outlive the state it changes.
    struct juntar_ao_sair {
        partilha& s;
        std::vector<std::thread>& fios;
        ~juntar_ao_sair() {
            s.acabou = true;
            for (std::thread& t : fios) t.join();
        }
    } juntar{s, trabalhadores};
    // More threads than cores would only take turns, each with scratch of the graph's size.
    int32_t nucleos = static_cast<int32_t>(std::thread::hardware_concurrency());
    if (nucleos > 0) fios = std::min(fios, nucleos);
    try {
        for (int32_t i = 0; i < fios; i++) {
            s.ativos++;
            trabalhadores.emplace_back(trabalhar, std::ref(s), semente + 0x9e3779b97f4a7c15ULL * (i + 1));
        }
    } catch (const std::system_error&) {
        s.ativos--;  // fewer threads than asked: those that started do the work
    }
    auto aviso = std::chrono::steady_clock::now();
    std::vector<int32_t> membros;
    while (s.ativos > 0 && !base.parar()) {
        std::this_thread::sleep_for(entre_olhadas);
        if (std::chrono::steady_clock::now() - aviso < entre_avisos) continue;
        aviso = std::chrono::steady_clock::now();
        {
            std::shared_lock<std::shared_mutex> guarda(s.trava);
            if (e.membros.itens.size() >= avisado) continue;
            membros = e.membros.itens;
        }
        avisado = membros.size();
        std::sort(membros.begin(), membros.end());
        avisar(membros);
    }
}
