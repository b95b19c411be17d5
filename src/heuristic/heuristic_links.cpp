// The move that reroutes D: a cut vertex of D leaves for a vertex outside that joins the pieces
// it held together. Such a swap leaves alone what is undominated, but it is how D gets from one
// way of connecting its members to another: without it, only members at the ends of D's paths
// could ever leave, and on sparse graphs that is most of the set.
#include "heuristic_links.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// Which piece of D without u holds the member numbered 'ordem': the index of its range, or
// 'resto' for the piece that holds u's parent.
int32_t pedaco(const std::vector<faixa>& faixas, int32_t ordem, int32_t resto) {
    auto f = std::lower_bound(faixas.begin(), faixas.end(), ordem,
                              [](faixa a, int32_t o) { return a.ate < o; });
    return f != faixas.end() && f->de <= ordem ? static_cast<int32_t>(f - faixas.begin()) : resto;
}

// The pieces D falls into without the cut vertex u, from the last marking of its cuts; returns
// how many there are and which is the smallest.
int32_t separar(const estado_busca& e, int32_t u, std::vector<faixa>& faixas, int32_t& menor) {
    const grafo_fechado& g = *e.g;
    const trabalho_profundidade& t = e.trabalho;
    faixas.clear();
    bool raiz = t.nos[u].pai < 0;
    for (int32_t i = 0; i < e.cobertura[u]; i++) {
        int32_t c = e.dominadores[g.inicio[u] + i];
        const no_profundidade& filho = t.nos[c];
        if (c != u && filho.pai == u && (raiz || filho.baixo >= t.nos[u].ordem))
            faixas.push_back({filho.ordem, filho.fim});
    }
    std::sort(faixas.begin(), faixas.end(), [](faixa a, faixa b) { return a.de < b.de; });
    int32_t resto = static_cast<int32_t>(faixas.size());
    int32_t tamanho_menor = INT32_MAX, separados = 0;
    menor = 0;
    for (int32_t i = 0; i < resto; i++) {
        int32_t tamanho = faixas[i].ate - faixas[i].de + 1;
        separados += tamanho;
        if (tamanho < tamanho_menor) {
            tamanho_menor = tamanho;
            menor = i;
        }
    }
    if (!raiz && static_cast<int32_t>(t.visitados.size()) - 1 - separados < tamanho_menor)
        menor = resto;
    return resto + (raiz ? 0 : 1);
}

// The vertex outside D that joins every piece D falls into without the cut vertex u, of highest
// score; -1 when none does. Each candidate touches the smallest piece, so only its neighbours
// are looked at.
int32_t religador(const estado_busca& e, rascunho_ligacoes& r, int32_t u) {
    const grafo_fechado& g = *e.g;
    const trabalho_profundidade& t = e.trabalho;
    std::vector<faixa>& faixas = r.faixas;
    int32_t menor = 0;
    int32_t pedacos = separar(e, u, faixas, menor);
    int32_t resto = static_cast<int32_t>(faixas.size());
    std::vector<uint32_t>& tocado = r.tocado;
    tocado.assign(pedacos, 0);
    uint32_t vez = 0;
    nova_rodada(r.examinados, g.n);
    int32_t melhor = -1;
    auto examinar = [&](int32_t y) {
        int32_t juntos = 0;
        vez++;
        for (int32_t j = 0; j < e.cobertura[y]; j++) {
            int32_t x = e.dominadores[g.inicio[y] + j];
            if (x == u) continue;
            int32_t p = pedaco(faixas, t.nos[x].ordem, resto);
            if (tocado[p] != vez) {
                tocado[p] = vez;
                juntos++;
            }
        }
        if (juntos == pedacos && (melhor < 0 || e.pontos[y] > e.pontos[melhor])) melhor = y;
    };
    for (int32_t x : t.visitados) {
        if (x == u || pedaco(faixas, t.nos[x].ordem, resto) != menor) continue;
        for (int32_t j = g.inicio[x] + 1; j < g.inicio[x + 1]; j++) {
            int32_t y = g.lista[j];
            if (e.dentro[y] || marcado(r.examinados, y) || !pode_entrar(e, y)) continue;
            marcar(r.examinados, y);
            examinar(y);
        }
    }
    return melhor;
}

int32_t raiz_de(std::vector<int32_t>& unidas, int32_t i) {
    while (unidas[i] != i) i = unidas[i] = unidas[unidas[i]];
    return i;
}

}  // namespace

resposta_corte corta(const estado_busca& e, rascunho_ligacoes& r, int32_t u, int64_t& limite) {
    const grafo_fechado& g = *e.g;
    const int32_t* d = &e.dominadores[g.inicio[u]];
    int32_t buscas = 0;
    for (int32_t i = 0; i < e.cobertura[u]; i++) buscas += d[i] != u;
    if (buscas <= 1) return resposta_corte::nao;
    if (r.busca_de.size() != static_cast<size_t>(g.n)) r.busca_de.assign(g.n, -1);
    if (r.filas.size() < static_cast<size_t>(buscas)) r.filas.resize(buscas);
    r.cabecas.assign(buscas, 0);
    r.unidas.resize(buscas);
    // By search that is the root of its union: how many of the searches in it can still go on.
    r.abertas.assign(buscas, 1);
    nova_rodada(r.alcancados, g.n);
    marcar(r.alcancados, u);
    r.busca_de[u] = -1;
    for (int32_t i = 0, k = 0; i < e.cobertura[u]; i++) {
        if (d[i] == u) continue;
        r.filas[k].assign(1, d[i]);
        r.unidas[k] = k;
        marcar(r.alcancados, d[i]);
        r.busca_de[d[i]] = k++;
    }
    int32_t separadas = buscas;
    for (int32_t i = 0;; i = i + 1 < buscas ? i + 1 : 0) {
        std::vector<int32_t>& fila = r.filas[i];
        if (r.cabecas[i] == fila.size()) continue;
        if (limite == 0) return resposta_corte::nao_se_sabe;
        limite--;
        int32_t x = fila[r.cabecas[i]++];
        for (int32_t j = 0; j < e.cobertura[x]; j++) {
            int32_t y = e.dominadores[g.inicio[x] + j];
            if (y == x || y == u) continue;
            if (!marcado(r.alcancados, y)) {
                marcar(r.alcancados, y);
                r.busca_de[y] = i;
                fila.push_back(y);
                continue;
            }
            int32_t a = raiz_de(r.unidas, i), b = raiz_de(r.unidas, r.busca_de[y]);
            if (a == b) continue;
            r.unidas[b] = a;
            r.abertas[a] += r.abertas[b];
            if (--separadas == 1) return resposta_corte::nao;
        }
        if (r.cabecas[i] == fila.size() && --r.abertas[raiz_de(r.unidas, i)] == 0)
            return resposta_corte::sim;
    }
}

bool cortes_conferem(estado_busca& e, rascunho_ligacoes& r) {
    marcar_cortes_do_conjunto(e);
    for (int32_t u : e.membros.itens) {
        int64_t sem_limite = INT64_MAX;
        if ((corta(e, r, u, sem_limite) == resposta_corte::sim) != static_cast<bool>(e.corte[u]))
            return false;
    }
    return true;
}

bool junta_pedacos(const estado_busca& e, rascunho_ligacoes& r, int32_t u, int32_t y) {
    const grafo_fechado& g = *e.g;
    int32_t menor = 0;
    int32_t pedacos = separar(e, u, r.faixas, menor);
    int32_t resto = static_cast<int32_t>(r.faixas.size());
    r.tocado.assign(pedacos, 0);
    int32_t juntos = 0;
    for (int32_t j = 0; j < e.cobertura[y] && juntos < pedacos; j++) {
        int32_t x = e.dominadores[g.inicio[y] + j];
        if (x == u) continue;
        int32_t p = pedaco(r.faixas, e.trabalho.nos[x].ordem, resto);
        juntos += r.tocado[p] == 0;
        r.tocado[p] = 1;
    }
    return juntos == pedacos;
}

bool religar(estado_busca& e, rascunho_ligacoes& r, bool so_sem_perda) {
    marcar_cortes_do_conjunto(e);
    std::vector<int32_t>& candidatos = r.candidatos;
    candidatos.clear();
    int64_t menor = INT64_MAX;
    for (int32_t u : e.livres.itens)
        if (e.corte[u] && pode_sair(e, u)) menor = std::min(menor, e.pontos[u]);
    if (menor == INT64_MAX || (so_sem_perda && menor > 0)) return false;
    for (int32_t u : e.livres.itens)
        if (e.corte[u] && pode_sair(e, u) && e.pontos[u] == menor) candidatos.push_back(u);
    // A few of the lightest drawn at random: each costs a look at its smallest piece.
    for (int tentativa = 0; tentativa < 3 && !candidatos.empty(); tentativa++) {
        size_t i = sortear(e.sorte, candidatos.size());
        int32_t u = candidatos[i];
        candidatos[i] = candidatos.back();
        candidatos.pop_back();
        int32_t v = religador(e, r, u);
        if (v < 0) continue;
        entrou(e, v);
        saiu(e, u);
        pesar(e);
        return true;
    }
    return false;
}
