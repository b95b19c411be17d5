// The rebuild of the report, one member at a time: each next member is the smallest candidate c
// for which some smallest set contains the members so far and c and none of the candidates passed
// over. Such a question splits over the graph's blocks, and only the blocks that it touches are
// asked again; with several workers, the questions about the next candidates are asked ahead.
#include <algorithm>
#include <cassert>
#include <memory>
#include <stdexcept>

#include "partial_answer.h"
#include "search_state.h"

namespace {

// Makes 'membro' a member (nothing to record if it is a cut vertex, already required) and rules
// out 'excluidos' (never cut vertices). The known smallest set must already agree with both, so
// no block needs asking.
void aplicar(busca& s, int32_t membro, const std::vector<int32_t>& excluidos) {
    for (int32_t v : excluidos) por(s.pedidos[s.bloco_de[v]].fora.data(), s.local[v]);
    if (!s.corte[membro]) por(s.pedidos[s.bloco_de[membro]].dentro.data(), s.local[membro]);
}

// What one question of the rebuild found, kept apart until it is known to count.
struct achado {
    std::vector<int32_t> tocados;  // the blocks asked
    std::vector<conjunto> partes;  // per block asked, the part found, when the answer is yes
    estatisticas contagem;
};

// Whether some smallest set meeting the current conditions also contains 'membro' (not a cut
// vertex) and avoids 'excluidos' (none a cut vertex). Only the blocks that this changes are asked.
// Changes nothing of 's' but the blocks' kept tables, each under its lock, so that several
// questions can be asked at once; 'parar' is the question's token (null: the run's), and a
// question called off answers no, which does not count.
bool perguntar(busca& s, int32_t membro, const std::vector<int32_t>& excluidos, const parada* parar, achado& a) {
    a.tocados = {s.bloco_de[membro]};
    for (int32_t v : excluidos)
        if (std::find(a.tocados.begin(), a.tocados.end(), s.bloco_de[v]) == a.tocados.end())
            a.tocados.push_back(s.bloco_de[v]);
    a.partes.assign(a.tocados.size(), {});
    for (size_t t = 0; t < a.tocados.size(); t++) {
        int32_t b = a.tocados[t];
        condicoes pedido = s.pedidos[b];
        if (s.bloco_de[membro] == b) por(pedido.dentro.data(), s.local[membro]);
        for (int32_t v : excluidos)
            if (s.bloco_de[v] == b) por(pedido.fora.data(), s.local[v]);
        a.contagem.perguntas++;
        uint64_t antes = a.contagem.nos_da_busca;
        resposta r = resolver_bloco(s.solucionadores[b], s.blocos[b], {pedido, s.otimo[b], procura::qualquer},
                                    s.opcoes, a.contagem, &s.trabalho, parar);
        a.contagem.nos_da_reconstrucao += a.contagem.nos_da_busca - antes;
        if (r.fim != desfecho::achou) return false;
        a.partes[t] = std::move(r.parte);
    }
    return true;
}

#ifndef NDEBUG
// Whether the known set is a connected dominating set of the size that the blocks' answers give.
bool conhecido_valido(const busca& s) {
    int32_t n = s.grafo.n, w = palavras(n);
    conjunto dominados(w, 0), alcancados(w, 0), fronteira(w, 0);
    int32_t primeiro_membro = primeiro(s.conhecido.data(), w);
    if (primeiro_membro < 0) return false;
    para_cada(s.conhecido.data(), w, [&](int32_t v) {
        por(dominados.data(), v);
        for (int32_t u : vizinhos_de(s.grafo, v)) por(dominados.data(), u);
    });
    por(fronteira.data(), primeiro_membro);
    while (primeiro(fronteira.data(), w) >= 0) {
        int32_t v = primeiro(fronteira.data(), w);
        fronteira[v >> 6] &= ~(UINT64_C(1) << (v & 63));
        por(alcancados.data(), v);
        for (int32_t u : vizinhos_de(s.grafo, v))
            if (tem(s.conhecido.data(), u) && !tem(alcancados.data(), u)) por(fronteira.data(), u);
    }
    return contar(dominados.data(), w) == n && alcancados == s.conhecido &&
           contar(s.conhecido.data(), w) == tamanho_global(s.blocos, s.corte, s.otimo);
}
#endif

// After a yes, the blocks asked keep the parts found as their share of the known smallest set,
// which changes in those blocks only: on a long path, building it afresh at every member would
// make the rebuild quadratic.
void guardar(busca& s, achado& a) {
    for (size_t t = 0; t < a.tocados.size(); t++) {
        int32_t b = a.tocados[t];
        s.testemunha[b] = std::move(a.partes[t]);
        const bloco& bl = s.blocos[b];
        for (int32_t i = 0; i < bl.grafo.n; i++) {
            int32_t v = bl.vertices[i];
            if (s.corte[v]) continue;
            uint64_t bit = UINT64_C(1) << (v & 63);
            if (tem(s.testemunha[b].data(), i)) s.conhecido[v >> 6] |= bit;
            else s.conhecido[v >> 6] &= ~bit;
        }
    }
    assert(conhecido_valido(s) && "a yes of the rebuild does not make a smallest set");
}

bool existe_com(busca& s, int32_t membro, const std::vector<int32_t>& excluidos) {
    achado a;
    bool sim = perguntar(s, membro, excluidos, nullptr, a);
    somar(s.contagem, a.contagem);
    if (sim) guardar(s, a);
    return sim;
}

// A question of the rebuild asked before its turn. What a candidate is asked with is known in
// advance: the candidates below it ruled out, as they are if its turn comes. Its token stops with
// the run's, and on its own when its answer is no longer wanted.
struct adiantada {
    int32_t membro = -1;
    std::vector<int32_t> excluidos = {};
    parada desistir = {};
    bool sim = false;
    achado a = {};
    grupo_de_tarefas grupo = {};
};

// Calls off the questions after the j-th, started or not.
void desistir_depois(std::vector<std::unique_ptr<adiantada>>& fila, size_t j) {
    for (size_t k = j + 1; k < fila.size(); k++) parar(fila[k]->desistir, por_desistencia);
}

// The questions from 'primeira' on stop early, and all that were started end, before their
// results and 's' can go; what they did is counted.
void recolher(busca& s, std::vector<std::unique_ptr<adiantada>>& fila, size_t primeira, size_t lancadas) {
    for (size_t j = primeira; j < lancadas; j++) parar(fila[j]->desistir, por_desistencia);
    std::exception_ptr falha;
    for (size_t j = 0; j < lancadas; j++) {
        try {
            esperar(s.trabalho, fila[j]->grupo);
        } catch (...) {
            if (!falha) falha = std::current_exception();
        }
        somar(s.contagem, fila[j]->a.contagem);
    }
    if (falha) std::rethrow_exception(falha);
}

// The questions about the candidates below 'conhecido', in order, each with those below it ruled
// out; 'abaixo' gains every candidate below 'conhecido'.
std::vector<std::unique_ptr<adiantada>> enfileirar(busca& s, const conjunto& candidatos, int32_t conhecido,
                                                   std::vector<int32_t>& abaixo) {
    std::vector<std::unique_ptr<adiantada>> fila;
    for (int32_t c = 0; c < conhecido; c++) {
        if (!tem(candidatos.data(), c)) continue;
        if (s.grau[c] > 1) {
            fila.push_back(std::make_unique<adiantada>());
            fila.back()->membro = c;
            fila.back()->excluidos = abaixo;
            fila.back()->desistir.acima = s.opcoes.parar;
        }
        abaixo.push_back(c);
    }
    return fila;
}

// proximo_membro with the questions asked several at a time, ahead of their turn, and settled in
// order: the first candidate whose answer is yes wins, as when they are asked one by one, and the
// questions after it are called off.
int32_t proximo_adiantando(busca& s, const conjunto& candidatos, int32_t conhecido,
                           std::vector<int32_t>& abaixo) {
    std::vector<std::unique_ptr<adiantada>> fila = enfileirar(s, candidatos, conhecido, abaixo);
    size_t lancadas = 0, janela = static_cast<size_t>(s.trabalho.nucleos);
    size_t sim = fila.size();
    try {
        for (size_t i = 0; i < fila.size() && sim == fila.size(); i++) {
            for (; lancadas < std::min(fila.size(), i + janela); lancadas++) {
                adiantada& q = *fila[lancadas];
                lancar(s.trabalho, q.grupo, [&s, &q, &fila, j = lancadas] {
                    if (parou(&q.desistir)) return;
                    q.sim = perguntar(s, q.membro, q.excluidos, &q.desistir, q.a);
                    // A yes here means that no later candidate can win, whatever the earlier ones
                    // answer: their questions end now, and their cores go to the earlier ones.
                    if (q.sim) desistir_depois(fila, j);
                });
            }
            esperar(s.trabalho, fila[i]->grupo);
            if (fila[i]->sim) sim = i;
        }
    } catch (...) {
        recolher(s, fila, 0, lancadas);
        throw;
    }
    recolher(s, fila, sim + 1, lancadas);
    if (sim == fila.size()) return conhecido;
    guardar(s, fila[sim]->a);
    abaixo = fila[sim]->excluidos;
    return fila[sim]->membro;
}

// The smallest of 'candidatos' that is the next member of some smallest set meeting the current
// conditions, and in 'abaixo' the candidates below it; -1 when the run stopped first. Only
// candidates below the known smallest set's next member need asking; a leaf is in no smallest
// set, so it is never asked about.
int32_t proximo_membro(busca& s, const conjunto& candidatos, std::vector<int32_t>& abaixo) {
    int32_t conhecido = primeiro_comum(candidatos.data(), s.conhecido.data(), palavras(s.grafo.n));
    abaixo.clear();
    if (s.trabalho.pronta.load(std::memory_order_relaxed)) {
        int32_t v = proximo_adiantando(s, candidatos, conhecido, abaixo);
        return parada_da_execucao(s) ? -1 : v;
    }
    for (int32_t c = 0; c < conhecido; c++) {
        if (!tem(candidatos.data(), c)) continue;
        if (s.grau[c] > 1 && existe_com(s, c, abaixo)) return c;
        if (parada_da_execucao(s)) return -1;
        abaixo.push_back(c);
    }
    return conhecido;
}

}  // namespace

// Takes members one at a time until the set dominates the graph. The first may be any vertex,
// with every vertex below it ruled out; each later one is next to those taken, ruling out the
// candidates below it.
bool reconstruir(busca& s, int32_t* resultado, int32_t& menor) {
    int32_t n = s.grafo.n, w = palavras(n);
    conjunto escolhidos(w, 0), dominados(w, 0), passados(w, 0), candidatos(w, 0);
    for (int32_t v = 0; v < n; v++) por(candidatos.data(), v);
    int32_t tamanho = 0, faltando = n;
    std::vector<int32_t> abaixo;
    while (faltando > 0) {
        int32_t v = proximo_membro(s, candidatos, abaixo);
        if (parada_da_execucao(s)) return false;
        // Consistent answers from the blocks always leave a next member; if they did not, the
        // rebuild would go round for ever, so it stops as the internal fault it is.
        if (v < 0) throw std::logic_error("dominante: no next member while rebuilding the set");
        aplicar(s, v, abaixo);
        for (int32_t c : abaixo) por(passados.data(), c);
        por(escolhidos.data(), v);
        por(dominados.data(), v);
        for (int32_t u : vizinhos_de(s.grafo, v)) por(dominados.data(), u);
        tamanho++;
        for (int32_t k = 0; k < w; k++) candidatos[k] = dominados[k] & ~escolhidos[k] & ~passados[k];
        faltando = n - contar(dominados.data(), w);
    }
    menor = tamanho;
    for (int32_t v = 0; v < n; v++) resultado[v] = tem(escolhidos.data(), v) ? 1 : 0;
    return true;
}
