// The search state of the heuristic and its updates: domination counts and scores kept exact
// move by move, the cut vertices of the current set, the memory of recent moves, and the checks
// that assertion builds make of all of them.
#include "heuristic_state.h"

#include <algorithm>
#include <span>

namespace {

// How long a vertex that left may not come back, and one that came may not leave: short, and
// drawn, so that the search neither undoes its last moves nor falls into a fixed cycle.
constexpr uint64_t espera_para_entrar = 4, sorteio_para_entrar = 4;
constexpr uint64_t espera_para_sair = 1, sorteio_para_sair = 2;

// The list and the flags are compared both ways: a vertex has a position exactly when it is
// expected, and that position leads back to it.
bool lista_coerente(const lista_indexada& l, const std::vector<char>& esperado) {
    size_t presentes = 0;
    for (size_t v = 0; v < esperado.size(); v++) {
        int32_t p = l.posicao[v];
        if ((p >= 0) != static_cast<bool>(esperado[v])) return false;
        if (p < 0) continue;
        presentes++;
        if (static_cast<size_t>(p) >= l.itens.size() || l.itens[p] != static_cast<int32_t>(v))
            return false;
    }
    // Each expected vertex has a slot of its own by now, so equal counts rule out stray or
    // repeated items.
    return presentes == l.itens.size();
}

// Whether the first cobertura[x] dominators of x are its members, each once, and all of them.
bool dominadores_exatos(const estado_busca& e, int32_t x, std::vector<int32_t>& vistos) {
    // The count is checked first, then that the entries are distinct and that each is a member
    // next to x; together these leave no member out.
    const grafo_fechado& g = *e.g;
    int32_t membros = 0;
    for (int32_t i = g.inicio[x]; i < g.inicio[x + 1]; i++) membros += e.dentro[g.lista[i]];
    if (membros != e.cobertura[x]) return false;
    vistos.assign(e.dominadores.begin() + g.inicio[x],
                  e.dominadores.begin() + g.inicio[x] + e.cobertura[x]);
    std::sort(vistos.begin(), vistos.end());
    if (std::adjacent_find(vistos.begin(), vistos.end()) != vistos.end()) return false;
    for (int32_t y : vistos) {
        // Slot 0 of a row is x itself and stands outside the order, so it is tested apart; the
        // rest must be in ascending order for the binary search.
        bool vizinho = y == x || std::binary_search(g.lista.begin() + g.inicio[x] + 1,
                                                    g.lista.begin() + g.inicio[x + 1], y);
        if (y < 0 || y >= g.n || !e.dentro[y] || !vizinho) return false;
    }
    return true;
}

// A vertex's score worked out from the counts: see estado_busca.
int64_t pontos_de(const estado_busca& e, int32_t v) {
    // For a vertex outside D this is its gain, the weight of the undominated vertices (count 0) it
    // would cover; for a member it is its loss, the weight of those it alone dominates (count 1).
    const grafo_fechado& g = *e.g;
    int32_t alvo = e.dentro[v] ? 1 : 0;
    int64_t soma = 0;
    for (int32_t i = g.inicio[v]; i < g.inicio[v + 1]; i++)
        if (e.cobertura[g.lista[i]] == alvo) soma += e.peso[g.lista[i]];
    return soma;
}

}  // namespace

// Lays the rows end to end, each vertex first in its own row. The path 0-1-2 gives inicio 0 2 5 7
// and lista 0 1, 1 0 2, 2 1. Loops that want the neighbours alone start at inicio[v] + 1.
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

void montar_fechado(const grafo_listas& grafo, grafo_fechado& g) {
    g.n = grafo.n;
    g.inicio.assign(g.n + 1, 0);
    for (int32_t v = 0; v < g.n; v++) g.inicio[v + 1] = g.inicio[v] + 1 + grau_de(grafo, v);
    g.lista.resize(g.inicio[g.n]);
    for (int32_t v = 0; v < g.n; v++) {
        g.lista[g.inicio[v]] = v;
        std::span<const int32_t> vs = vizinhos_de(grafo, v);
        std::copy(vs.begin(), vs.end(), g.lista.begin() + g.inicio[v] + 1);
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

// The last item moves into the gap, so removal takes constant time but changes the order, and a
// loop over itens must not remove as it goes. Clearing v's position comes last because v may
// itself be the last item.
void retirar(lista_indexada& l, int32_t v) {
    int32_t p = l.posicao[v];
    if (p < 0) return;
    int32_t ultimo = l.itens.back();
    l.itens[p] = ultimo;
    l.posicao[ultimo] = p;
    l.itens.pop_back();
    l.posicao[v] = -1;
}

// A depth-first search with its own stack, so that a long path cannot exhaust the call stack. It
// reaches only what is connected to raiz, returns how many vertices that is, and leaves corte as
// it was for the others.
int32_t marcar_cortes(int32_t n, adjacencia a, int32_t raiz, std::vector<char>& corte,
                      trabalho_profundidade& t) {
    if (t.nos.size() != static_cast<size_t>(n)) {
        t.nos.assign(n, {0, 0, 0, -1, 0, 0});
        t.rodada = 0;
    }
    // Raising the round makes every old stamp stale without a pass over the vertices. Zero is kept
    // for "not visited", so when the counter wraps the stamps are cleared and the rounds begin
    // again at 1.
    if (++t.rodada == 0) {
        for (no_profundidade& no : t.nos) no.carimbo = 0;
        t.rodada = 1;
    }
    t.pilha.clear();
    t.visitados.clear();
    int32_t tempo = 0, filhos_da_raiz = 0;
    auto visitar = [&](int32_t v, int32_t p) {
        no_profundidade& no = t.nos[v];
        no.carimbo = t.rodada;
        no.ordem = no.baixo = ++tempo;
        no.pai = p;
        no.cursor = 0;
        corte[v] = 0;
        t.pilha.push_back(v);
        t.visitados.push_back(v);
    };
    visitar(raiz, -1);
    while (!t.pilha.empty()) {
        int32_t v = t.pilha.back();
        // visitar grows the stack and the visited list but not nos, so this reference stays valid
        // across the call below.
        no_profundidade& no = t.nos[v];
        if (no.cursor < a.quantos[v]) {
            int32_t w = a.lista[a.inicio[v] + no.cursor++];
            if (w == v) continue;
            if (t.nos[w].carimbo != t.rodada) {
                filhos_da_raiz += v == raiz;
                visitar(w, v);
            } else {
                // The edge back to the parent lowers baixo too; harmless for cut vertices.
                no.baixo = std::min(no.baixo, t.nos[w].ordem);
            }
            continue;
        }
        t.pilha.pop_back();
        // Everything below v has been numbered by now, so ordem to fim is exactly v's subtree;
        // separar takes these ranges as the pieces of D.
        no.fim = tempo;
        int32_t p = no.pai;
        if (p < 0) continue;
        no_profundidade& acima = t.nos[p];
        acima.baixo = std::min(acima.baixo, no.baixo);
        // Nothing below v reaches above p, so p's removal cuts v's subtree off. On a path numbered
        // 1, 2, 3, the last vertex has baixo 2 from its parent edge, and 2 >= 2 marks the middle
        // one.
        if (p != raiz && no.baixo >= acima.ordem) corte[p] = 1;
    }
    // The test above would hold for any child of the root, so the root is judged by its children:
    // two subtrees have no edge between them and meet only through it.
    corte[raiz] = filhos_da_raiz >= 2;
    return static_cast<int32_t>(t.visitados.size());
}

void nova_rodada(carimbos& c, int32_t n) {
    if (c.marca.size() != static_cast<size_t>(n)) {
        c.marca.assign(n, 0);
        c.rodada = 0;
    }
    if (++c.rodada == 0) {
        std::fill(c.marca.begin(), c.marca.end(), 0);
        c.rodada = 1;
    }
}

// Draws from 0 to limite - 1; limite must not be zero. A limit of 1 gives 0 but still advances the
// generator, so even such a draw alters those that follow.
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
    // Only the address is kept: the graph must outlive the state and stay unchanged.
    e.g = &g;
    e.dentro.assign(n, 0);
    e.cobertura.assign(n, 0);
    e.dominadores.assign(g.lista.size(), -1);
    e.peso.assign(n, 1);
    e.pontos.resize(n);
    // With D empty and all weights 1, a vertex's gain is the size of its closed neighbourhood: 4
    // for one with three neighbours.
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
}

// v must be outside D, or its neighbourhood would be counted twice. Only counts that go from 0 to
// 1 or from 1 to 2 alter scores, so the other neighbours cost constant time each.
void adicionar(estado_busca& e, int32_t v) {
    const grafo_fechado& g = *e.g;
    e.mudancas++;
    e.dentro[v] = 1;
    inserir(e.membros, v);
    if (!e.fixo[v]) inserir(e.livres, v);
    for (int32_t i = g.inicio[v]; i < g.inicio[v + 1]; i++) {
        int32_t x = g.lista[i];
        // The first cobertura[x] slots of x's row hold its dominators, and the row has room for
        // its whole closed neighbourhood, so the next slot is free.
        e.dominadores[g.inicio[x] + e.cobertura[x]] = v;
        int32_t c = ++e.cobertura[x];
        if (c == 1) {
            retirar(e.descobertos, x);
            // The others next to x can no longer gain its weight. v is left out because its score
            // changes meaning, not value: what it gained by entering is what it would now lose by
            // leaving.
            for (int32_t j = g.inicio[x]; j < g.inicio[x + 1]; j++)
                if (g.lista[j] != v) e.pontos[g.lista[j]] -= e.peso[x];
        } else if (c == 2) {
            // Slot 0 holds the dominator x had before v; x no longer depends on it alone, so its
            // loss shrinks.
            e.pontos[e.dominadores[g.inicio[x]]] -= e.peso[x];
        }
    }
}

// The reverse of adicionar; u must be in D.
void remover(estado_busca& e, int32_t u) {
    const grafo_fechado& g = *e.g;
    e.mudancas++;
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
            // x has no dominator left, so every other vertex next to it gains its weight. u keeps
            // its score, which turns from loss back into gain.
            for (int32_t j = g.inicio[x]; j < g.inicio[x + 1]; j++)
                if (g.lista[j] != u) e.pontos[g.lista[j]] += e.peso[x];
        } else if (c == 1) {
            // The one dominator left, now in slot 0, has become the only one x has.
            e.pontos[d[0]] += e.peso[x];
        }
    }
}

void pesar(estado_busca& e) {
    const grafo_fechado& g = *e.g;
    // An undominated vertex has no member in its closed neighbourhood, so only gains of vertices
    // outside D rise, by one for each such vertex nearby. With nothing undominated this does
    // nothing.
    for (int32_t x : e.descobertos.itens) {
        e.peso[x]++;
        for (int32_t j = g.inicio[x]; j < g.inicio[x + 1]; j++) e.pontos[g.lista[j]]++;
    }
}

void marcar_cortes_do_conjunto(estado_busca& e) {
    // Every entry and removal raises mudancas, so equal counters mean D is the one last marked and
    // the search can be skipped.
    if (e.mudancas_nos_cortes == e.mudancas) return;
    e.mudancas_nos_cortes = e.mudancas;
    const grafo_fechado& g = *e.g;
    // A member's dominators are its neighbours in D and itself, so these rows already are the
    // graph induced by D, and the search does not look at edges leaving it. D must not be empty,
    // since the search starts at its first member.
    adjacencia a{g.inicio.data(), e.dominadores.data(), e.cobertura.data()};
    marcar_cortes(g.n, a, e.membros.itens[0], e.corte, e.trabalho);
}

void conjunto_ordenado(const estado_busca& e, std::vector<int32_t>& membros) {
    membros = e.membros.itens;
    std::sort(membros.begin(), membros.end());
}

void entrou(estado_busca& e, int32_t v) {
    adicionar(e, v);
    e.mudou[v] = e.passo;
    // A vertex that enters at step 10 gets 11 or 12 here.
    e.sai_depois[v] = e.passo + espera_para_sair + sortear(e.sorte, sorteio_para_sair);
}

void saiu(estado_busca& e, int32_t u) {
    remover(e, u);
    e.mudou[u] = e.passo;
    // A member that leaves at step 10 gets a value from 14 to 17.
    e.entra_depois[u] = e.passo + espera_para_entrar + sortear(e.sorte, sorteio_para_entrar);
}

void esquecer_movimentos(estado_busca& e) {
    // Past the end of every stay set so far: none lasts the longest wait and draw together.
    e.passo += std::max(espera_para_entrar + sorteio_para_entrar,
                        espera_para_sair + sorteio_para_sair);
    e.recomeco = e.passo;
}

bool contagens_exatas(const estado_busca& e) {
    const grafo_fechado& g = *e.g;
    std::vector<char> livre(g.n), descoberto(g.n);
    std::vector<int32_t> vistos;
    for (int32_t v = 0; v < g.n; v++) {
        livre[v] = e.dentro[v] && !e.fixo[v];
        descoberto[v] = e.cobertura[v] == 0;
    }
    if (!lista_coerente(e.membros, e.dentro) || !lista_coerente(e.livres, livre)) return false;
    for (int32_t v = 0; v < g.n; v++)
        if (!dominadores_exatos(e, v, vistos)) return false;
    // descoberto comes from cobertura, which the loop above has just checked against D itself.
    if (!lista_coerente(e.descobertos, descoberto)) return false;
    for (int32_t v = 0; v < g.n; v++)
        if (e.peso[v] < 1 || e.pontos[v] != pontos_de(e, v)) return false;
    return true;
}

// Works from the graph and dentro alone, so that an error in the counts cannot hide one in D. An
// empty D is not accepted, whatever dominante says.
bool conjunto_conexo(const estado_busca& e, bool dominante) {
    const grafo_fechado& g = *e.g;
    int32_t primeiro = -1;
    for (int32_t v = 0; v < g.n && primeiro < 0; v++)
        if (e.dentro[v]) primeiro = v;
    if (primeiro < 0) return false;
    std::vector<char> visto(g.n, 0), dominado(g.n, 0);
    std::vector<int32_t> fila{primeiro};
    visto[primeiro] = 1;
    size_t membros = 0;
    for (size_t k = 0; k < fila.size(); k++)
        for (int32_t i = g.inicio[fila[k]]; i < g.inicio[fila[k] + 1]; i++) {
            int32_t y = g.lista[i];
            dominado[y] = 1;
            if (e.dentro[y] && !visto[y]) {
                visto[y] = 1;
                fila.push_back(y);
            }
        }
    for (int32_t v = 0; v < g.n; v++) membros += e.dentro[v];
    // Fewer reached than there are members means D is in pieces. Past this point every member has
    // marked its closed neighbourhood, so dominado is complete.
    if (fila.size() != membros) return false;
    return !dominante || std::find(dominado.begin(), dominado.end(), 0) == dominado.end();
}
