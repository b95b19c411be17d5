// The bookkeeping of a block's tables between questions. The cut by the cap counts only the
// block's cut vertices, which no question changes, so that a table never depends on the
// conditions of the other side, and a question rebuilds only the tables that its changes reach.
#include "kept_tables.h"

#include <algorithm>

#include "table_program.h"

namespace {

using enum situacao_das_tabelas;

// The one place where the tables change situacao.
void passar(tabelas_da_arvore& g, situacao_das_tabelas nova) {
    g.situacao = nova;
}

// A question is asked, and the tables are now held for its conditions ('livre': the cut vertices
// alone). The floors of both sides, once complete, stay so until every table is built afresh.
situacao_das_tabelas ao_perguntar(situacao_das_tabelas s, bool refeitas, bool livre) {
    bool completas = !refeitas && (s == completas_sem_condicoes || s == completas_com_condicoes);
    if (completas) return livre ? completas_sem_condicoes : completas_com_condicoes;
    return livre ? sem_condicoes : com_condicoes;
}

// Every table out of date and empty, its memory given back: the arrays are replaced, not
// cleared, since a cleared vector keeps what it holds.
void refazer(tabelas_da_arvore& g, const decomposicao& d) {
    int32_t quantos = static_cast<int32_t>(d.nos.size());
    g.de_baixo = std::vector<std::vector<entrada>>(quantos);
    g.de_cima = std::vector<std::vector<entrada>>(quantos);
    g.baixo_em_dia.assign(quantos, 0);
    g.cima_em_dia.assign(quantos, 0);
    g.entradas = 0;
    g.piso_de_baixo = std::vector<piso_da_tabela>(quantos);
    g.piso_de_cima = std::vector<piso_da_tabela>(quantos);
    g.bytes = 0;
    cobrir(g.memoria, 0);
    g.pai.assign(quantos, -1);
    for (int32_t t = 0; t < quantos; t++)
        for (int32_t f : {d.nos[t].filho1, d.nos[t].filho2})
            if (f >= 0) g.pai[f] = t;
}

// From below: the tables of the nodes above an introduction of a changed vertex go out of date.
// Gives, per node, how many such introductions lie under it ('abaixo'), and whether any does.
std::vector<char> marcar_de_baixo(const decomposicao& d, const conjunto& mudou, tabelas_da_arvore& g,
                                  std::vector<int32_t>& abaixo) {
    int32_t quantos = static_cast<int32_t>(d.nos.size());
    std::vector<char> baixo_mudou(quantos, 0);
    abaixo.assign(quantos, 0);
    for (int32_t t = 0; t < quantos; t++) {
        const no_decomposicao& no = d.nos[t];
        bool aqui = no.tipo == tipo_no::introduz && tem(mudou.data(), no.vertice);
        abaixo[t] = aqui;
        for (int32_t f : {no.filho1, no.filho2})
            if (f >= 0) {
                baixo_mudou[t] |= baixo_mudou[f];
                abaixo[t] += abaixo[f];
            }
        baixo_mudou[t] |= aqui;
        if (baixo_mudou[t]) g.baixo_em_dia[t] = 0;
    }
    return baixo_mudou;
}

// From above: the tables of the nodes under one that forgets a changed vertex, or under a join
// whose other child's table from below changed.
void marcar_de_cima(const decomposicao& d, const conjunto& mudou, const std::vector<char>& baixo_mudou,
                    tabelas_da_arvore& g) {
    int32_t quantos = static_cast<int32_t>(d.nos.size());
    std::vector<char> cima_mudou(quantos, 0);
    for (int32_t t = quantos - 1; t >= 0; t--) {
        int32_t pai = g.pai[t];
        if (pai < 0) continue;
        const no_decomposicao& acima = d.nos[pai];
        int32_t outro = acima.tipo == tipo_no::junta ? (acima.filho1 == t ? acima.filho2 : acima.filho1) : -1;
        cima_mudou[t] = cima_mudou[pai] || (acima.tipo == tipo_no::esquece && tem(mudou.data(), acima.vertice)) ||
                        (outro >= 0 && baixo_mudou[outro]);
        if (cima_mudou[t]) g.cima_em_dia[t] = 0;
    }
}

// The lowest node with all 'todos' introductions of changed vertices under it.
int32_t acima_de_todas(const decomposicao& d, const std::vector<int32_t>& abaixo, int32_t todos) {
    int32_t t = static_cast<int32_t>(d.nos.size()) - 1;
    for (bool desceu = true; desceu;) {
        desceu = false;
        for (int32_t f : {d.nos[t].filho1, d.nos[t].filho2})
            if (f >= 0 && abaixo[f] == todos) {
                t = f;
                desceu = true;
                break;
            }
    }
    return t;
}

}  // namespace

void contar_cortes(programa& p) {
    int32_t quantos = static_cast<int32_t>(p.d.nos.size());
    int32_t total = contar(p.b.cortes.data(), p.b.grafo.w);
    p.cortes_acima.assign(quantos, 0);
    p.cortes_abaixo.assign(quantos, 0);
    for (int32_t t = 0; t < quantos; t++) {
        const no_decomposicao& no = p.d.nos[t];
        int32_t& esquecidos = p.cortes_abaixo[t];
        if (no.filho1 >= 0) esquecidos = p.cortes_abaixo[no.filho1];
        if (no.filho2 >= 0) esquecidos += p.cortes_abaixo[no.filho2];
        if (no.tipo == tipo_no::esquece) esquecidos += tem(p.b.cortes.data(), no.vertice);
        int32_t no_saco = 0;
        for (int32_t v : no.saco) no_saco += tem(p.b.cortes.data(), v);
        p.cortes_acima[t] = total - esquecidos - no_saco;
    }
}

int32_t marcar_mudados(programa& p, const pergunta& q) {
    const bloco& b = p.b;
    tabelas_da_arvore& g = p.g;
    int32_t quantos = static_cast<int32_t>(p.d.nos.size()), w = b.grafo.w;
    conjunto obrigatorios(w, 0), mudou(w, 0);
    bool livre = true;
    for (int32_t k = 0; k < w; k++) {
        obrigatorios[k] = b.cortes[k] | q.pedido.dentro[k];
        livre &= obrigatorios[k] == b.cortes[k] && q.pedido.fora[k] == 0;
    }
    // Tables built under a cap hold every way that a part within a lower cap can take, so only a
    // higher cap builds them afresh.
    bool tudo = g.situacao == vazias || q.teto > g.teto || static_cast<int32_t>(g.de_baixo.size()) != quantos;
    if (tudo) refazer(g, p.d);
    else
        for (int32_t k = 0; k < w; k++)
            mudou[k] = (obrigatorios[k] ^ g.obrigatorios[k]) | (q.pedido.fora[k] ^ g.fora[k]);
    g.teto = q.teto;
    passar(g, ao_perguntar(g.situacao, tudo, livre));
    g.obrigatorios = std::move(obrigatorios);
    g.fora = q.pedido.fora;
    std::vector<int32_t> abaixo;
    marcar_de_cima(p.d, mudou, marcar_de_baixo(p.d, mudou, g, abaixo), g);
    if (tudo) return quantos - 1;
    int32_t todos = abaixo[quantos - 1];
    if (todos == 0 && g.ultimo >= 0) return g.ultimo;
    return acima_de_todas(p.d, abaixo, todos);
}

void completar_se_puder(programa& p, int32_t teto) {
    tabelas_da_arvore& g = p.g;
    const std::vector<char>& em_dia = g.baixo_em_dia;
    if (g.situacao != sem_condicoes || teto > g.teto) return;
    if (em_dia.empty() || std::find(em_dia.begin(), em_dia.end(), 0) != em_dia.end()) return;
    // A lower cap than the tables were built under holds for them, and cuts these more.
    g.teto = teto;
    for (int32_t t = static_cast<int32_t>(p.d.nos.size()) - 1; t >= 0; t--)
        if (!g.cima_em_dia[t]) construir_de_cima(p, t);
    passar(g, completas_sem_condicoes);
}

void desistir_de_vez(tabelas_da_arvore& g) {
    g = tabelas_da_arvore{};
    passar(g, grandes_demais);
}
