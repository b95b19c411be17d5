// One block's question answered by dynamic programming over its tree decomposition.
//
// A node's table holds, for each way the part can meet the node's bag (state_codes.h), the fewest
// members among the vertices already introduced below it; its table from above holds the same
// for the rest of the block (table_nodes.cpp). Any node can then answer: its two tables, matched
// by the bag vertices they put in the part, hold every part. The tables stay from one question to
// the next (kept_tables.cpp), and are cut by the floors that the first ones leave
// (table_pruning.cpp). Here: a question's course, the pairing of the two sides at the node that
// answers, and the part behind the best pair.
#include <cassert>
#include <new>

#include "kept_tables.h"
#include "table_program.h"

namespace {

// The part behind the entries 'de_baixo' and 'de_cima' of node t: the vertices that joined where
// they came into a bag, on either side.
void recolher(const programa& p, int32_t t, int32_t de_baixo, int32_t de_cima, conjunto& testemunha) {
    testemunha.assign(p.b.grafo.w, 0);
    struct pendente {
        bool acima;
        int32_t no, entrada;
    };
    std::vector<pendente> pendentes{{.acima = false, .no = t, .entrada = de_baixo},
                                    {.acima = true, .no = t, .entrada = de_cima}};
    while (!pendentes.empty()) {
        pendente x = pendentes.back();
        pendentes.pop_back();
        const no_decomposicao& no = p.d.nos[x.no];
        if (!x.acima) {
            const entrada& e = p.g.de_baixo[x.no][x.entrada];
            if (no.tipo == tipo_no::introduz && codigo_em(e.estado, posicao(no.saco, no.vertice)) >= primeira_peca)
                por(testemunha.data(), no.vertice);
            if (no.filho1 >= 0) pendentes.push_back({.acima = false, .no = no.filho1, .entrada = e.de1});
            if (no.filho2 >= 0) pendentes.push_back({.acima = false, .no = no.filho2, .entrada = e.de2});
            continue;
        }
        int32_t pai = p.g.pai[x.no];
        if (pai < 0) continue;
        const entrada& e = p.g.de_cima[x.no][x.entrada];
        const no_decomposicao& acima = p.d.nos[pai];
        if (acima.tipo == tipo_no::esquece && codigo_em(e.estado, posicao(no.saco, acima.vertice)) >= primeira_peca)
            por(testemunha.data(), acima.vertice);
        pendentes.push_back({.acima = true, .no = pai, .entrada = e.de1});
        if (acima.tipo == tipo_no::junta)
            pendentes.push_back({.acima = false, .no = irmao(p, x.no), .entrada = e.de2});
    }
}

// The smallest part at node t within the cap: one piece touching the bag, or a piece closed on
// one side with nothing else, with no bag vertex left undominated.
resposta parear(programa& p, int32_t t, int32_t teto) {
    int32_t s = static_cast<int32_t>(p.d.nos[t].saco.size());
    resposta r;
    r.tamanho = teto + 1;
    int32_t melhor_baixo = -1, melhor_cima = -1;
    const std::vector<entrada>&baixo = p.g.de_baixo[t], &cima = p.g.de_cima[t];
    para_cada_par(baixo, cima, s, [&](int32_t e1, int32_t e2) {
        olhar_o_prazo(p);
        int32_t custo = custo_unido(baixo[e1], cima[e2], s);
        if (custo >= r.tamanho) return;
        codigos codigo = {};
        int32_t pecas = unir(baixo[e1].estado, cima[e2].estado, s, codigo);
        bool esta_fechado = (baixo[e1].estado | cima[e2].estado) & fechado;
        if (pecas + esta_fechado != 1) return;
        for (int32_t j = 0; j < s; j++)
            if (codigo[j] == sem_dono) return;
        r.tamanho = custo;
        melhor_baixo = e1;
        melhor_cima = e2;
    });
    if (melhor_baixo >= 0) {
        r.fim = desfecho::achou;
        recolher(p, t, melhor_baixo, melhor_cima, r.parte);
    }
    return r;
}

resposta responder(programa& p, const pergunta& q) {
    // The cut vertices per node depend on the block alone.
    contar_cortes(p);
    completar_se_puder(p, q.teto);
    int32_t t = marcar_mudados(p, q);
    // Set first, so that a question that ran out of its allowance goes on from where it stopped.
    p.g.ultimo = t;
    atualizar_de_baixo(p, t);
    atualizar_de_cima(p, t);
    return parear(p, t, q.teto);
}

#ifndef NDEBUG
// Whether 'r' is what the question asks: a part within its cap, with 'dentro' and the cut
// vertices, without 'fora', dominating the block and connected, of the size it says.
bool certificada(const bloco& b, const pergunta& q, const resposta& r) {
    const grafo_bits& g = b.grafo;
    if (static_cast<int32_t>(r.parte.size()) != g.w || r.tamanho > q.teto) return false;
    const uint64_t* parte = r.parte.data();
    std::vector<int32_t> membros;
    for (int32_t v = 0; v < g.n; v++) {
        bool dentro = tem(parte, v);
        if (!dentro && (tem(b.cortes.data(), v) || tem(q.pedido.dentro.data(), v))) return false;
        if (dentro && tem(q.pedido.fora.data(), v)) return false;
        if (!dentro && contar_comuns(linha(g, v), parte, g.w) == 0) return false;
        if (dentro) membros.push_back(v);
    }
    if (static_cast<int32_t>(membros.size()) != r.tamanho || membros.empty()) return false;
    conjunto visto(g.w, 0);
    std::vector<int32_t> fila{membros[0]};
    por(visto.data(), membros[0]);
    for (size_t i = 0; i < fila.size(); i++)
        for (int32_t u : membros)
            if (!tem(visto.data(), u) && tem(linha(g, fila[i]), u)) {
                por(visto.data(), u);
                fila.push_back(u);
            }
    return fila.size() == membros.size();
}
#endif

}  // namespace

resposta resolver_por_arvore(const bloco& b, const decomposicao& d, const pergunta& q, estatisticas& contagem,
                             tabelas_da_arvore& guardadas, uint64_t orcamento, const parada* parar,
                             uint64_t maximo_de_entradas, cota_de_memoria* memoria, andamento* relato) {
    resposta r;
    r.fim = desfecho::desistiu;
    if (desistiram(guardadas)) return r;
    uint64_t feitas = 0;
    bool grandes = true;
    try {
        if (!mudar_de_cota(guardadas.memoria, memoria)) throw estouro::grandes;
        programa p{.b = b,
                   .d = d,
                   .g = guardadas,
                   .feitas = feitas,
                   .orcamento = orcamento,
                   .parar = parar,
                   .maximo_de_entradas = maximo_de_entradas,
                   .relato = relato,
                   .memoria_do_indice = reserva_de_memoria(memoria)};
        r = responder(p, q);
        assert(r.fim != desfecho::achou || certificada(b, q, r));
        contagem.entradas += feitas;
        return r;
    } catch (estouro e) {
        grandes = e == estouro::grandes;
        if (e == estouro::interrompida) {
            contagem.entradas += feitas;
            r.fim = desfecho::interrompida;
            return r;
        }
    } catch (const std::bad_alloc&) {
    }
    // The tables finished so far stand, for the same question asked again with more allowance;
    // the one being built when it ran out is not marked up to date. Tables too large go, and the
    // block with them to branch and bound; so do tables that the memory quota refused.
    contagem.entradas += feitas;
    if (grandes) desistir_de_vez(guardadas);
    r = resposta{};
    r.fim = desfecho::desistiu;
    return r;
}
