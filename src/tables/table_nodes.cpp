// The tables of whole nodes: node t's table from below once its children's are, its table from
// above once its parent's is, and the paths of them that a question needs. The same steps read
// downwards give the tables from above: below a node that forgets v, v comes into the bag; below
// one that introduces v, v leaves it; below a join, the other child's table from below joins the
// table from above. And the slow paths of guardar: the memory and the progress line.
#include "table_program.h"

void acertar_bytes(programa& p, int64_t mais) {
    p.g.bytes = static_cast<uint64_t>(static_cast<int64_t>(p.g.bytes) + mais);
    if (!cobrir(p.g.memoria, p.g.bytes)) throw estouro::grandes;
}

void acertar_indice(programa& p) {
    const indice_de_estados& x = p.indice;
    p.vagas_do_indice = x.marcas.capacity();
    uint64_t bytes = x.marcas.capacity() * sizeof(uint8_t) + x.chaves.capacity() * sizeof(estado_da_arvore) +
                     x.valores.capacity() * sizeof(int32_t);
    if (!cobrir(p.memoria_do_indice, bytes)) throw estouro::grandes;
}

void relatar_entradas(programa& p) {
    if (p.relato) p.relato->entradas.fetch_add(nos_por_relato, std::memory_order_relaxed);
    if (p.parar && parou(p.parar)) throw estouro::interrompida;
}

namespace {

const piso_da_tabela* outro_lado(const piso_da_tabela& piso) {
    return piso.por_conjunto.empty() ? nullptr : &piso;
}

// A cleared table keeps its array, and its memory with it, for the entries it will hold again.
void comecar_tabela(programa& p, std::vector<entrada>& tabela) {
    p.g.entradas -= tabela.size();
    tabela.clear();
    limpar_indice(p.indice);
}

// Node t's table from below, once those of its children are.
void construir_de_baixo(programa& p, int32_t t) {
    const no_decomposicao& no = p.d.nos[t];
    std::vector<std::vector<entrada>>& baixo = p.g.de_baixo;
    comecar_tabela(p, baixo[t]);
    destino para{.tabela = baixo[t],
                 .limite = p.g.teto - p.cortes_acima[t],
                 .outro_lado = outro_lado(p.g.piso_de_cima[t]),
                 .s = static_cast<int32_t>(no.saco.size())};
    switch (no.tipo) {
        case tipo_no::folha: guardar(p, para, 0, 0, -1, -1); break;
        case tipo_no::introduz: introduzir(p, baixo[no.filho1], no.saco, no.vertice, para); break;
        case tipo_no::esquece: esquecer(p, baixo[no.filho1], p.d.nos[no.filho1].saco, no.vertice, para); break;
        case tipo_no::junta:
            juntar(p, baixo[no.filho1], baixo[no.filho2], static_cast<int32_t>(no.saco.size()), para);
            break;
    }
    podar(p, baixo[t], static_cast<int32_t>(no.saco.size()));
    registrar_piso(p, baixo[t], static_cast<int32_t>(no.saco.size()), p.g.piso_de_baixo[t]);
    p.g.baixo_em_dia[t] = 1;
}

}  // namespace

void atualizar_de_baixo(programa& p, int32_t t) {
    if (p.g.baixo_em_dia[t]) return;
    std::vector<std::pair<int32_t, bool>> pilha{{t, false}};
    while (!pilha.empty()) {
        auto [u, filhos_prontos] = pilha.back();
        pilha.pop_back();
        if (filhos_prontos) {
            construir_de_baixo(p, u);
            continue;
        }
        pilha.push_back({u, true});
        for (int32_t f : {p.d.nos[u].filho1, p.d.nos[u].filho2})
            if (f >= 0 && !p.g.baixo_em_dia[f]) pilha.push_back({f, false});
    }
}

int32_t irmao(const programa& p, int32_t t) {
    const no_decomposicao& pai = p.d.nos[p.g.pai[t]];
    if (pai.tipo != tipo_no::junta) return -1;
    return pai.filho1 == t ? pai.filho2 : pai.filho1;
}

// Node t's table from above, once its parent's is (and, below a join, the other child's from below).
void construir_de_cima(programa& p, int32_t t) {
    std::vector<std::vector<entrada>>& cima = p.g.de_cima;
    comecar_tabela(p, cima[t]);
    const no_decomposicao& no = p.d.nos[t];
    destino para{.tabela = cima[t],
                 .limite = p.g.teto - p.cortes_abaixo[t],
                 .outro_lado = outro_lado(p.g.piso_de_baixo[t]),
                 .s = static_cast<int32_t>(no.saco.size())};
    int32_t pai = p.g.pai[t];
    if (pai < 0) {
        guardar(p, para, 0, 0, -1, -1);
    } else {
        const no_decomposicao& acima = p.d.nos[pai];
        switch (acima.tipo) {
            case tipo_no::folha: break;
            case tipo_no::introduz: esquecer(p, cima[pai], acima.saco, acima.vertice, para); break;
            case tipo_no::esquece: introduzir(p, cima[pai], no.saco, acima.vertice, para); break;
            case tipo_no::junta:
                juntar(p, cima[pai], p.g.de_baixo[irmao(p, t)], static_cast<int32_t>(no.saco.size()), para);
                break;
        }
    }
    podar(p, cima[t], static_cast<int32_t>(no.saco.size()));
    registrar_piso(p, cima[t], static_cast<int32_t>(no.saco.size()), p.g.piso_de_cima[t]);
    p.g.cima_em_dia[t] = 1;
}

void atualizar_de_cima(programa& p, int32_t t) {
    std::vector<int32_t> caminho;
    for (int32_t u = t; u >= 0 && !p.g.cima_em_dia[u]; u = p.g.pai[u]) caminho.push_back(u);
    for (auto u = caminho.rbegin(); u != caminho.rend(); ++u) {
        if (p.g.pai[*u] >= 0 && irmao(p, *u) >= 0) atualizar_de_baixo(p, irmao(p, *u));
        construir_de_cima(p, *u);
    }
}
