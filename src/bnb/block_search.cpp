// The branching loop of the branch and bound for one block.
//
// The part grows from one of its vertices through neighbours only, so it is connected at every
// node. A node branches on one vertex next to the part: it joins, or it is ruled out for the rest
// of that branch. The bounds (coverage_bound, last_members, distance_bound) cut branches that
// cannot stay within the cap.
#include "block_search.h"

#include <algorithm>
#include <cassert>

#include "block_search_state.h"
#include "coverage_bound.h"
#include "distance_bound.h"
#include "kept_shares.h"
#include "shared_search.h"

namespace {

// A part found by a worker of a shared question counts only if no other worker found a smaller
// one meanwhile; the cap that all of them prune with is lowered under the same lock.
void registrar_em_comum(busca_partilhada& p, const busca_bloco& c, const uint64_t* parte,
                        int32_t tamanho) {
    std::lock_guard<std::mutex> guarda(p.trava);
    if (tamanho >= p.melhor) return;
    p.melhor = tamanho;
    p.testemunha.assign(parte, parte + c.w);
    if (c.alvo == procura::qualquer) parar(p.parar, por_resposta);
    else p.teto.store(tamanho - 1, std::memory_order_relaxed);
}

void registrar(busca_bloco& c, const uint64_t* parte, int32_t tamanho) {
    if (tamanho >= c.melhor) return;
    c.melhor = tamanho;
    c.testemunha.assign(parte, parte + c.w);
    if (c.alvo == procura::qualquer) c.parar = true;
    else c.teto = tamanho - 1;
    if (c.comum) registrar_em_comum(*c.comum, c, parte, tamanho);
}

// The vertex of the border to branch on: a required one if any (it must join, so there is no
// second branch), else the one that would dominate the most undominated vertices.
int32_t escolher(const busca_bloco& c, bool& forcado) {
    const uint64_t *borda = c.no.borda.data(), *faltam = c.no.faltam.data();
    int32_t exigido = -1;
    for (int32_t k = 0; k < c.w && exigido < 0; k++)
        if (borda[k] & faltam[k]) exigido = k * 64 + __builtin_ctzll(borda[k] & faltam[k]);
    forcado = exigido >= 0;
    if (forcado) return exigido;
    int32_t melhor_v = -1, melhor_cobre = -1;
    para_cada(borda, c.w, [&](int32_t v) {
        if (c.cobertura.cobre[v] > melhor_cobre) {
            melhor_cobre = c.cobertura.cobre[v];
            melhor_v = v;
        }
    });
    return melhor_v;
}

// The undominated vertices, the required ones still outside and the pending ones of a node; gives
// how many required vertices are still outside. Each of those is one more member, and dominates
// its neighbours itself: the coverage bound is left with the undominated vertices that none of
// them will dominate.
int32_t preparar_no(busca_bloco& c, const uint64_t* parte, const uint64_t* dominados) {
    uint64_t *sem_dono = c.no.sem_dono.data(), *faltam = c.no.faltam.data(),
             *pendentes = c.no.pendentes.data();
    for (int32_t k = 0; k < c.w; k++) {
        sem_dono[k] = c.alvos[k] & ~dominados[k];
        faltam[k] = c.obrigatorios[k] & ~parte[k];
        pendentes[k] = sem_dono[k] & ~faltam[k];
    }
    para_cada(faltam, c.w, [&](int32_t v) {
        const uint64_t* vizinhos = vizinhos_de(c, v);
        for (int32_t k = 0; k < c.w; k++) pendentes[k] &= ~vizinhos[k];
    });
    return contar(faltam, c.w);
}

void doar(busca_bloco& c, int32_t prof);

// What the other workers of a shared question found: a lower cap (their yes-or-no answer stops
// this worker through its token). And while some worker is idle, the shallowest rest this one
// holds goes to it.
bool seguir_os_outros(busca_bloco& c) {
    busca_partilhada& p = *c.comum;
    int32_t teto = p.teto.load(std::memory_order_relaxed);
    if (teto < c.teto) {
        c.teto = teto;
        c.melhor = std::min(c.melhor, teto + 1);
    }
    if (c.contagem.nos_da_busca < p.doar_apos) return true;
    acordar_equipe(p.trabalho);
    if (c.restos_abertos > 0 && ha_fome(p.trabalho))
        for (int32_t prof = 0; prof < c.niveis; prof++)
            if (c.restos[prof].vertice >= 0 && !c.restos[prof].doado) {
                doar(c, prof);
                break;
            }
    return true;
}

// One more node; false when that is one more than the allowance, or the run has stopped (its
// deadline, its work budget).
bool contar_no(busca_bloco& c) {
    uint64_t nos = ++c.contagem.nos_da_busca;
    if (c.relato && nos % nos_por_relato == 0) c.relato->nos.fetch_add(nos_por_relato, std::memory_order_relaxed);
    if (parou(c.execucao) || (c.relato && !gastar(*c.relato, custo_do_no(c.m, c.w)))) {
        c.parar = c.interrompida = true;
        return false;
    }
    if (nos > c.orcamento) {
        c.parar = true;
        return false;
    }
    return !c.comum || seguir_os_outros(c);
}

// What the search keeps true of every node: the part is dominated and within the cap, nothing in
// it is ruled out, and the stack holds the node's child.
void conferir_no([[maybe_unused]] busca_bloco& c, [[maybe_unused]] int32_t prof,
                 [[maybe_unused]] int32_t tamanho) {
#ifndef NDEBUG
    assert(prof + 1 < c.niveis);
    assert(tamanho <= c.teto);
    const uint64_t *parte = nivel(c, prof, camada::parte), *fora = nivel(c, prof, camada::fora),
                   *dominados = nivel(c, prof, camada::dominados);
    assert(contar(parte, c.w) == tamanho);
    for (int32_t k = 0; k < c.w; k++) {
        assert((parte[k] & ~dominados[k]) == 0);
        assert((parte[k] & fora[k]) == 0);
    }
#endif
}

void abrir_resto(busca_bloco& c, int32_t prof, int32_t v, int32_t discrepancias) {
    c.restos[prof] = {v, discrepancias, false};
    c.restos_abertos++;
}

// True when the rest of the node went to another worker while its child was explored.
bool fechar_resto(busca_bloco& c, int32_t prof) {
    resto_do_no& resto = c.restos[prof];
    resto.vertice = -1;
    if (resto.doado) return true;
    c.restos_abertos--;
    return false;
}

// A node and the vertices ruled out after it: each vertex branched on joins in a child, then is
// ruled out here, and the bounds are brought up to date from this node's shares instead of being
// computed afresh. 'discrepancias' is how many more vertices may be ruled out on the way down (any
// number when negative): a pass so bounded is a limited-discrepancy search, not a complete one.
void explorar(busca_bloco& c, int32_t prof, int32_t tamanho, int32_t discrepancias) {
    if (!contar_no(c) || tamanho > c.teto) return;
    conferir_no(c, prof, tamanho);
    int32_t w = c.w;
    uint64_t *parte = nivel(c, prof, camada::parte), *fora = nivel(c, prof, camada::fora),
             *dominados = nivel(c, prof, camada::dominados);
    bool completo = true;
    for (int32_t k = 0; k < w; k++)
        if ((c.alvos[k] & ~dominados[k]) | (c.obrigatorios[k] & ~parte[k])) completo = false;
    if (completo) {
        registrar(c, parte, tamanho);
        return;
    }
    int32_t folga = c.teto - tamanho;
    if (folga <= 0) return;
    int32_t quantos_faltam = preparar_no(c, parte, dominados);
    double soma_parcelas = 0;
    int32_t por_cobertura =
        limite_por_cobertura(c, parte, fora, folga - quantos_faltam, soma_parcelas);
    if (por_cobertura < 0 || quantos_faltam + por_cobertura > folga) return;
    garantir_nivel(c, prof + 1);
    for (;;) {
        if (c.usar.cobertura && c.usar.descarte_por_parcelas &&
            !descartar_caros(c, fora, parte, soma_parcelas, folga - quantos_faltam)) {
            c.contagem.cortes_por_descarte++;
            return;
        }
        for (int32_t k = 0; k < w; k++) c.no.faltam[k] |= c.no.forcados[k];
        if (c.usar.distancia && limite_por_distancia(c, parte, fora, dominados, folga) > folga) {
            c.contagem.cortes_por_distancia++;
            return;
        }

        for (int32_t k = 0; k < w; k++) c.no.borda[k] = dominados[k] & ~parte[k] & ~fora[k];
        bool forcado;
        int32_t v = escolher(c, forcado);
        if (v < 0) return;

        uint64_t *parte2 = nivel(c, prof + 1, camada::parte), *fora2 = nivel(c, prof + 1, camada::fora),
                 *dominados2 = nivel(c, prof + 1, camada::dominados);
        const uint64_t* vizinhos = vizinhos_de(c, v);
        for (int32_t k = 0; k < w; k++) {
            parte2[k] = parte[k];
            fora2[k] = fora[k];
            dominados2[k] = dominados[k] | vizinhos[k];
        }
        por(parte2, v);
        // Only a node that goes on after its child needs its shares back.
        bool guardar = !forcado && discrepancias != 0;
        guarda_das_parcelas guarda = guardar ? salvar_parcelas(c, prof) : guarda_das_parcelas{};
        bool resto = c.comum && guardar;
        if (resto) abrir_resto(c, prof, v, discrepancias);
        explorar(c, prof + 1, tamanho + 1, discrepancias);
        if (guardar) restaurar_parcelas(c, guarda);
        if (resto && fechar_resto(c, prof)) return;
        if (forcado || c.parar || discrepancias == 0) return;
        if (discrepancias > 0) discrepancias--;

        if (!contar_no(c)) return;
        por(fora, v);
        folga = c.teto - tamanho;
        if (folga <= 0) return;
        quantos_faltam = preparar_no(c, parte, dominados);
        if (c.usar.cobertura && c.usar.parcelas_mantidas) {
            if (!reaproveitar_parcelas(c, v, fora, soma_parcelas) ||
                quantos_faltam + membros_das_parcelas(soma_parcelas) > folga) {
                c.contagem.cortes_por_parcelas_mantidas++;
                return;
            }
        }
        if (vale_recalcular(c, quantos_faltam, soma_parcelas, folga)) {
            double nova = 0;
            int32_t pc = limite_por_cobertura(c, parte, fora, folga - quantos_faltam, nova);
            c.cobertura.recalculos++;
            c.contagem.recalculos++;
            if (pc < 0 || quantos_faltam + pc > folga) {
                c.cobertura.cortes_do_recalculo++;
                c.contagem.cortes_por_recalculo++;
                return;
            }
            soma_parcelas = nova;
            continue;
        }
        // What the bound of this node left in the scratch sets is gone with the child.
        encontrar_relevantes(c, parte, fora);
        encontrar_forcados(c, fora);
    }
}

// Starts the part at vertex 'raiz', with 'fora' ruled out.
void partir_de(busca_bloco& c, int32_t raiz, const uint64_t* fora, int32_t discrepancias) {
    uint64_t *parte = nivel(c, 0, camada::parte), *fora0 = nivel(c, 0, camada::fora),
             *dominados = nivel(c, 0, camada::dominados);
    const uint64_t* vizinhos = vizinhos_de(c, raiz);
    for (int32_t k = 0; k < c.w; k++) {
        parte[k] = 0;
        fora0[k] = fora[k];
        dominados[k] = vizinhos[k];
    }
    por(parte, raiz);
    por(dominados, raiz);
    explorar(c, 0, 1, discrepancias);
}

// A node given away, explored from scratch by whichever worker takes it: the part, the ruled-out
// vertices and the discrepancies left say all there is to say about it.
void explorar_pedaco(busca_partilhada& p, const conjunto& parte, const conjunto& fora,
                     int32_t discrepancias) {
    busca_bloco c = nova_busca(p.b, p.q, p.usar, *p.ajuste, UINT64_MAX, p.relato, &p.parar, p.memoria);
    c.comum = &p;
    uint64_t *parte0 = nivel(c, 0, camada::parte), *fora0 = nivel(c, 0, camada::fora),
             *dominados = nivel(c, 0, camada::dominados);
    std::copy(parte.begin(), parte.end(), parte0);
    std::copy(fora.begin(), fora.end(), fora0);
    std::copy(parte.begin(), parte.end(), dominados);
    para_cada(parte0, c.w, [&](int32_t v) {
        for (int32_t k = 0; k < c.w; k++) dominados[k] |= vizinhos_de(c, v)[k];
    });
    explorar(c, 0, contar(parte0, c.w), discrepancias);
    std::lock_guard<std::mutex> guarda(p.trava);
    somar(p.contagem, c.contagem);
}

void dar_pedaco(busca_partilhada& p, conjunto parte, conjunto fora, int32_t discrepancias) {
    lancar(p.trabalho, p.pedacos, [&p, parte = std::move(parte), fora = std::move(fora), discrepancias] {
        explorar_pedaco(p, parte, fora, discrepancias);
    });
}

// The rest of the node at depth 'prof', after its child at hand: that child's vertex ruled out,
// with one discrepancy fewer.
void doar(busca_bloco& c, int32_t prof) {
    resto_do_no& resto = c.restos[prof];
    const uint64_t *parte = nivel(c, prof, camada::parte), *fora = nivel(c, prof, camada::fora);
    conjunto fora_do_resto(fora, fora + c.w);
    por(fora_do_resto.data(), resto.vertice);
    int32_t discrepancias = resto.discrepancias > 0 ? resto.discrepancias - 1 : resto.discrepancias;
    dar_pedaco(*c.comum, conjunto(parte, parte + c.w), std::move(fora_do_resto), discrepancias);
    resto.doado = true;
    c.restos_abertos--;
}

// One pass over the roots: from the first required vertex if any, else from each neighbour of
// the vertex with the fewest possible dominators.
void percorrer(busca_bloco& c, const uint64_t* fora, int32_t discrepancias) {
    int32_t raiz = primeiro(c.obrigatorios.data(), c.w);
    if (raiz >= 0) {
        partir_de(c, raiz, fora, discrepancias);
        return;
    }
    // Nothing is required: some neighbour of the vertex with the fewest possible dominators is a
    // member; try each, ruling out those already tried.
    int32_t alvo = -1, menos = c.m + 1;
    for (int32_t v = 0; v < c.m; v++) {
        int32_t opcoes = contar_fora(vizinhos_de(c, v), fora, c.w);
        if (opcoes < menos) {
            menos = opcoes;
            alvo = v;
        }
    }
    conjunto tentados(fora, fora + c.w);
    para_cada_fora(vizinhos_de(c, alvo), fora, c.w, [&](int32_t r) {
        if (c.parar) return;
        if (c.comum && ha_fome(c.comum->trabalho)) {
            conjunto parte(c.w, 0);
            por(parte.data(), r);
            dar_pedaco(*c.comum, std::move(parte), tentados, discrepancias);
        } else {
            partir_de(c, r, tentados.data(), discrepancias);
        }
        por(tentados.data(), r);
    });
}

// Depth first, the smallest part is often found late, after long work under a cap still above it.
// Limited-discrepancy passes down every root, ruling out at most 0, 1, ... vertices on the way,
// find small parts early and cheaply, and the complete pass after them works under a lower cap. A
// yes-or-no question has a fixed cap and gains nothing from them.
void todos_os_passes(busca_bloco& c, const pergunta& q) {
    const conjunto& fora = q.pedido.fora;
    for (int32_t k = 0; k < c.w; k++)
        if (c.obrigatorios[k] & fora[k]) return;
    if (q.alvo == procura::menor && c.usar.passes)
        for (int32_t d = 0; d < c.ajuste.passes_limitados; d++) percorrer(c, fora.data(), d);
    percorrer(c, fora.data(), -1);
}

// The same question shared by the workers of 'trabalho': this thread starts it and gives pieces
// away while others are idle. A limited pass need not end before the next one starts: each only
// lowers the cap that the complete pass prunes with.
resposta resolver_em_comum(const bloco& b, const pergunta& q, const opcoes_busca& opcoes, equipe& trabalho,
                           const parada* pergunta_feita, estatisticas& contagem) {
    const regras& usar = opcoes.usar;
    busca_partilhada p{.b = b, .q = q, .usar = usar, .trabalho = trabalho, .teto = {q.teto},
                       .doar_apos = trabalho.doar_apos, .melhor = q.teto + 1};
    p.parar.acima = pergunta_feita;
    p.relato = opcoes.relato;
    p.ajuste = &opcoes.ajuste;
    p.memoria = opcoes.memoria;
    busca_bloco c = nova_busca(b, q, usar, opcoes.ajuste, UINT64_MAX, opcoes.relato, &p.parar, opcoes.memoria);
    c.comum = &p;
    // The pieces given away point into 'p', so they must all end before it goes, failure or not.
    try {
        todos_os_passes(c, q);
    } catch (...) {
        parar(p.parar, por_desistencia);
        esperar(trabalho, p.pedacos);
        throw;
    }
    esperar(trabalho, p.pedacos);
    somar(p.contagem, c.contagem);
    resposta r;
    if (parou(opcoes.parar)) r.fim = desfecho::interrompida;
    else if (parou(pergunta_feita)) r.fim = desfecho::cancelada;
    else if (p.melhor <= q.teto) r.fim = desfecho::achou;
    r.tamanho = p.melhor;
    r.parte = std::move(p.testemunha);
    somar(contagem, p.contagem);
    return r;
}

}  // namespace

resposta resolver_por_busca(const bloco& b, const pergunta& q, const opcoes_busca& opcoes,
                            uint64_t orcamento, estatisticas& contagem, equipe* trabalho,
                            const parada* pergunta_feita) {
    // The question's token stops with the run's, which lies above it.
    if (pergunta_feita == nullptr) pergunta_feita = opcoes.parar;
    // A search with an allowance is short, and its count of nodes must not depend on timing.
    if (trabalho && partilhavel(*trabalho) && orcamento == UINT64_MAX)
        return resolver_em_comum(b, q, opcoes, *trabalho, pergunta_feita, contagem);
    busca_bloco c = nova_busca(b, q, opcoes.usar, opcoes.ajuste, orcamento, opcoes.relato, pergunta_feita,
                               opcoes.memoria);
    todos_os_passes(c, q);
    resposta r;
    if (c.interrompida) r.fim = parou(opcoes.parar) ? desfecho::interrompida : desfecho::cancelada;
    else if (c.contagem.nos_da_busca > orcamento) r.fim = desfecho::desistiu;
    else if (c.melhor <= q.teto) r.fim = desfecho::achou;
    r.tamanho = c.melhor;
    r.parte = std::move(c.testemunha);
    somar(contagem, c.contagem);
    return r;
}
