// The first proofs: each block's smallest part under no conditions, the blocks side by side once
// the workers are up, and with a deadline the bounds that leave something to say at a stop.
#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "block_search.h"
#include "heuristic.h"
#include "hitting_sets.h"
#include "partial_answer.h"
#include "search_state.h"
#include "tree_bound.h"

namespace {

int32_t limite_de(busca& s, int32_t b) {
    guarda_de_trava guarda(s.trava_do_limite);
    return s.minimo[b];
}

// One size's question of a block's proof, which the bounds announced meanwhile can call off, for
// as long as it is asked.
struct degrau_perguntado {
    busca& s;
    int32_t b;
    parada feito = {};
    ~degrau_perguntado() {
        guarda_de_trava guarda(s.trava_do_limite);
        s.degraus[b] = {0, nullptr};
    }
};

// With a deadline, a block that only the branch and bound can settle is asked whether a part of
// each size from its lower bound up exists: every no proves the bound one higher, so a search
// stopped at the deadline still tells how far the block has been proven, and the first yes is a
// smallest part. 'conhecido' is the size of a part known to exist.
resposta provar_por_degraus(busca& s, int32_t b, int32_t desde, int32_t conhecido, estatisticas& contagem) {
    const bloco& bl = s.blocos[b];
    solucionador_de_bloco& sb = s.solucionadores[b];
    for (int32_t degrau = desde; degrau < conhecido; degrau++) {
        degrau_perguntado d{s, b};
        d.feito.acima = s.opcoes.parar;
        {
            // The hitting sets beside the proof may have proven more meanwhile, and may go on to
            // prove this size too, which calls its question off.
            guarda_de_trava guarda(s.trava_do_limite);
            degrau = std::max(degrau, s.minimo[b]);
            if (degrau >= conhecido) break;
            s.degraus[b] = {degrau, &d.feito};
        }
        contagem.perguntas++;
        resposta r = resolver_bloco(sb, bl, {s.pedidos[b], degrau, procura::qualquer}, s.opcoes, contagem,
                                    &s.trabalho, &d.feito);
        if (r.fim == desfecho::cancelada) continue;
        if (r.fim != desfecho::nenhuma) return r;
        anunciar_limite(s, b, degrau + 1);
    }
    // No part below 'conhecido' is left, so the first part found is a smallest one: looking for
    // the smallest would prove that again.
    contagem.perguntas++;
    return resolver_bloco(sb, bl, {s.pedidos[b], conhecido, procura::qualquer}, s.opcoes, contagem, &s.trabalho);
}

// Block b's spanning-tree bound, unless another thread has taken it on.
void calcular_arvores(busca& s, int32_t b, int32_t teto) {
    if (s.arvores[b].exchange(true)) return;
    int32_t provado = limite_de(s, b);
    if (provado >= teto) return;
    anunciar_limite(s, b, limite_por_arvores(s.blocos[b], {provado, teto}, &s.provas_feitas, s.opcoes.usar));
}

// With a deadline, the spanning-tree bounds of the large blocks, largest first, on a thread of
// their own while the blocks are proven smallest first: the largest blocks are the last to be
// proven, if ever, and hold most of the gap between the best set and the bound.
void limitar_os_maiores(busca& s, const std::vector<int32_t>& tetos, estatisticas& contagem) {
    std::vector<int32_t> ordem;
    for (int32_t b = 0; b < static_cast<int32_t>(s.blocos.size()); b++)
        if (com_bits(s.blocos[b]) && s.blocos[b].grafo.n >= s.opcoes.ajuste.menor_bloco_para_arvores)
            ordem.push_back(b);
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](int32_t a, int32_t b) { return s.blocos[a].grafo.n > s.blocos[b].grafo.n; });
    for (int32_t b : ordem) {
        if (parou(&s.provas_feitas)) return;
        calcular_arvores(s, b, tetos[b]);
    }
    // Then the hitting sets' branch and cut, whose bound passes the spanning trees' where
    // connecting the dominators costs most; a block's proof goes on meanwhile. Not under a work
    // budget: CBC's work is not counted in its units, and how far it gets depends on the clock.
    if (!s.opcoes.usar.limites_inteiros || s.opcoes.relato->orcado.load(std::memory_order_relaxed)) return;
    for (int32_t b : ordem) {
        if (parou(&s.provas_feitas)) break;
        if (limite_de(s, b) >= tetos[b]) continue;
        provar_por_cortes(s.blocos[b], s.pedidos[b], tetos[b] - 1, &s.provas_feitas, contagem,
                          [&s, b](int32_t limite) { anunciar_limite(s, b, limite); }, s.opcoes.usar);
    }
}

// The thread of limitar_os_maiores, and its end with the first proofs, on every way out.
struct limites_ao_lado {
    std::thread fio;
    parada& feitas;
    estatisticas contagem = {};
    ~limites_ao_lado() { juntar(); }
    void juntar() {
        parar(feitas, por_desistencia);
        if (fio.joinable()) fio.join();
    }
};

// Without memory or a thread to spare, there are only the bounds that each proof computes itself.
// Under a work budget they come first, on this thread: what a block's proof finds of its bound
// must not depend on how far another thread has come.
void lancar_limites(busca& s, const std::vector<int32_t>& tetos, limites_ao_lado& ao_lado) {
    auto limitar = [&s, &tetos, &ao_lado] {
        try {
            limitar_os_maiores(s, tetos, ao_lado.contagem);
        } catch (const std::bad_alloc&) {
        }
    };
    if (s.opcoes.relato->orcado.load(std::memory_order_relaxed)) {
        limitar();
        return;
    }
    try {
        ao_lado.fio = std::thread(limitar);
    } catch (const std::system_error&) {
    }
}

// With a deadline, a bound may prove the known set's part in block b smallest: then it is the
// block's answer, with no search. Gives the block's lower bound so far in 'desde'.
bool provar_sem_busca(busca& s, int32_t b, int32_t teto, const std::vector<char>& conhecido, int32_t& desde,
                      resposta& r) {
    if (conhecido.empty()) {
        desde = limite_de(s, b);
        return false;
    }
    calcular_arvores(s, b, teto);
    desde = limite_de(s, b);
    if (desde < teto) return false;
    r.fim = desfecho::achou;
    r.tamanho = teto;
    r.parte = parte_conhecida(s.blocos[b], conhecido);
    return true;
}

// Past this, a move of the local search costs a pass over the set, and the greedy set alone
// seconds at a million vertices, where the blocks' proofs cannot end anyway.
constexpr int32_t maior_grafo_para_a_heuristica = 50000;

std::vector<char> fazer_conjunto_heuristico(busca& s) {
    std::vector<char> conhecido;
    uint64_t passos = s.opcoes.ajuste.passos_da_heuristica;
    if (passos == 0 || s.grafo.n > maior_grafo_para_a_heuristica) return conhecido;
    pedido_heuristica pedido;
    pedido.segundos = 1e9;
    pedido.semente = s.opcoes.semente;
    pedido.parar = s.opcoes.parar;
    pedido.passos_maximos = passos;
    std::vector<int32_t> membros;
    try {
        conjunto_heuristico(s.grafo, pedido, membros);
    } catch (const std::bad_alloc&) {
        return conhecido;
    }
    conhecido.assign(s.grafo.n, 0);
    for (int32_t v : membros) conhecido[v] = 1;
    return conhecido;
}

// Without a deadline: the heuristic's set after passos_da_heuristica moves, as a flag per vertex
// (empty when there is none), made once, on the thread of the first block that asks for it.
const std::vector<char>& conjunto_da_heuristica(busca& s) {
    std::call_once(s.heuristica_feita, [&s] { s.heuristico = fazer_conjunto_heuristico(s); });
    return s.heuristico;
}

// The first question about block b, with a deadline's offers when there is one.
resposta primeira_resposta(busca& s, int32_t b, int32_t teto, const std::vector<char>& conhecido,
                           estatisticas& contagem) {
    pergunta q{s.pedidos[b], teto, procura::menor};
    contagem.perguntas++;
    if (!s.opcoes.relato) {
        std::function<conjunto()> parte = [&s, b] {
            const std::vector<char>& heuristico = conjunto_da_heuristica(s);
            return heuristico.empty() ? conjunto{} : parte_conhecida(s.blocos[b], heuristico);
        };
        return resolver_primeira(s.solucionadores[b], s.blocos[b], q, s.opcoes, contagem, &s.trabalho, nullptr, &parte);
    }
    int32_t desde = 0;
    provas_com_prazo prazo{
        .sem_busca =
            [&](resposta& r) {
                bool feita = provar_sem_busca(s, b, teto, conhecido, desde, r);
                if (feita) contagem.provadas_sem_busca++;
                return feita;
            },
        .por_degraus = [&](solucionador_de_bloco&) { return provar_por_degraus(s, b, desde, teto, contagem); },
    };
    return resolver_primeira(s.solucionadores[b], s.blocos[b], q, s.opcoes, contagem, &s.trabalho, &prazo);
}

// The size of block b's smallest part, and one part of that size; 'teto' is the size of a part
// known to exist, and 'conhecido' the set that it comes from, a flag per vertex (empty without a
// deadline). A block whose memory runs out is left unsettled, as one that the deadline stopped, and
// the other blocks go on: their sizes are still bounds, and the run's set comes from elsewhere.
void provar_bloco(busca& s, int32_t b, int32_t teto, const std::vector<char>& conhecido, estatisticas& contagem) {
    resposta r;
    try {
        if (!com_bits(s.blocos[b])) throw std::bad_alloc();
        r = primeira_resposta(s, b, teto, conhecido, contagem);
    } catch (const std::bad_alloc&) {
        s.motivos.fetch_or(por_memoria, std::memory_order_relaxed);
        return;
    }
    for (const no_decomposicao& no : s.solucionadores[b].arvore.nos)
        contagem.maior_saco_usado = std::max<uint64_t>(contagem.maior_saco_usado, no.saco.size());
    if (r.fim == desfecho::interrompida) return;
    // The cap is the size of a part known to exist, so the smallest one always does.
    if (r.fim != desfecho::achou) throw std::logic_error("dominante: a block has no part");
    s.otimo[b] = r.tamanho;
    s.testemunha[b] = std::move(r.parte);
    anunciar_limite(s, b, r.tamanho);
}

// A block's bit rows are its first memory; beyond the quota the block can only be left unsettled.
uint64_t maior_bloco_em_bits(const busca& s) {
    if (s.opcoes.memoria == nullptr) return UINT64_MAX;
    return static_cast<uint64_t>(std::max<int64_t>(0, s.opcoes.memoria->livre.load(std::memory_order_relaxed)));
}

bool indexar_blocos(busca& s) {
    if (!separar_blocos(s.grafo, s.blocos, s.corte, maior_bloco_em_bits(s), s.opcoes.parar)) return false;
    s.bloco_de.assign(s.grafo.n, -1);
    s.local.assign(s.grafo.n, -1);
    int32_t quantos = static_cast<int32_t>(s.blocos.size());
    for (int32_t b = 0; b < quantos; b++)
        for (int32_t i = 0; i < static_cast<int32_t>(s.blocos[b].vertices.size()); i++) {
            int32_t v = s.blocos[b].vertices[i];
            if (!s.corte[v]) {
                s.bloco_de[v] = b;
                s.local[v] = i;
            }
        }
    s.pedidos.assign(quantos, {});
    for (int32_t b = 0; b < quantos; b++) {
        int32_t w = s.blocos[b].grafo.w;
        s.pedidos[b] = {conjunto(w, 0), conjunto(w, 0)};
    }
    s.otimo.assign(quantos, sem_prova);
    s.testemunha.assign(quantos, {});
    s.solucionadores = std::make_unique<solucionador_de_bloco[]>(quantos);
    s.minimo.assign(quantos, 0);
    s.degraus.assign(quantos, {0, nullptr});
    s.limite_somado = tamanho_global(s.blocos, s.corte, s.minimo);
    // Once the run stops, a block's bound is its cut vertices alone, at once.
    for (int32_t b = 0; b < quantos; b++) anunciar_limite(s, b, limite_da_raiz(s.blocos[b], s.opcoes.parar));
    s.arvores = std::make_unique<std::atomic<bool>[]>(quantos);
    return true;
}

// With a deadline, the best set known as a flag per vertex; empty when there is none.
std::vector<char> conjunto_conhecido(busca& s) {
    std::vector<char> conhecido;
    if (!s.opcoes.relato) return conhecido;
    std::vector<int32_t> melhor = melhor_conhecido(*s.opcoes.relato);
    if (!melhor.empty()) conhecido.assign(s.grafo.n, 0);
    for (int32_t v : melhor) conhecido[v] = 1;
    return conhecido;
}

}  // namespace

void anunciar_limite(busca& s, int32_t b, int32_t minimo) {
    guarda_de_trava guarda(s.trava_do_limite);
    // Kept as a sum, for summing every block's bound anew at each would be quadratic in the blocks.
    if (minimo > s.minimo[b]) {
        s.limite_somado += minimo - s.minimo[b];
        s.minimo[b] = minimo;
    }
    if (s.degraus[b].second && minimo > s.degraus[b].first) parar(*s.degraus[b].second, por_desistencia);
    if (s.opcoes.relato) dar_limite(*s.opcoes.relato, s.limite_somado);
}

int32_t limite_global(busca& s) {
    guarda_de_trava guarda(s.trava_do_limite);
    return s.limite_somado;
}

bool preparar_blocos(busca& s) {
    if (!indexar_blocos(s)) return false;
    int32_t quantos = static_cast<int32_t>(s.blocos.size());
    std::vector<char> conhecido = conjunto_conhecido(s);
    std::vector<int32_t> tetos = tetos_conhecidos(s.blocos, conhecido);
    s.provas_feitas.acima = s.opcoes.parar;
    limites_ao_lado ao_lado{.fio = {}, .feitas = s.provas_feitas};
    if (s.opcoes.relato && !conhecido.empty()) lancar_limites(s, tetos, ao_lado);
    // Smallest blocks first: each is settled on its own, so the order changes no answer, but a
    // deadline then finds as many blocks settled as it can.
    std::vector<int32_t> ordem(quantos);
    for (int32_t b = 0; b < quantos; b++) ordem[b] = b;
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](int32_t a, int32_t b) { return s.blocos[a].grafo.n < s.blocos[b].grafo.n; });
    // The blocks are independent: each first proof touches its own block and its own entries. Once
    // one of them has had work worth sharing, the helpers are up and take the blocks still to come.
    std::vector<estatisticas> contagens(quantos);
    grupo_de_tarefas provas;
    try {
        for (int32_t b : ordem) {
            if (s.trabalho.pronta.load(std::memory_order_relaxed))
                lancar(s.trabalho, provas, [&s, &contagens, &tetos, &conhecido, b] {
                    provar_bloco(s, b, tetos[b], conhecido, contagens[b]);
                });
            else
                provar_bloco(s, b, tetos[b], conhecido, contagens[b]);
        }
    } catch (...) {
        // The proofs given away point into this frame: they end before it goes.
        try {
            esperar(s.trabalho, provas);
        } catch (...) {
        }
        throw;
    }
    esperar(s.trabalho, provas);
    for (const estatisticas& e : contagens) somar(s.contagem, e);
    ao_lado.juntar();
    somar(s.contagem, ao_lado.contagem);
    return true;
}
