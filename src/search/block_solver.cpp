// The choice of solver for one block: it is made once, when the block is decomposed or not, and
// changed only if its tables outgrow their bound.
#include "block_solver.h"

#include <algorithm>

#include "block_search.h"
#include "decomposition.h"
#include "decomposition_search.h"

namespace {

const parada* prazo(const opcoes_busca& opcoes) { return opcoes.parar; }

}  // namespace

resposta resolver_bloco(const bloco& b, const pergunta& q, const opcoes_busca& opcoes,
                        estatisticas& contagem, tabelas_da_arvore& tabelas, equipe* trabalho,
                        const std::atomic<bool>* desistir) {
    if (!b.arvore.nos.empty()) {
        resposta r = resolver_por_arvore(b, b.arvore, q, contagem, tabelas, UINT64_MAX, prazo(opcoes), opcoes.ajuste.maximo_de_entradas);
        if (r.fim != desfecho::desistiu) return r;
    }
    return resolver_por_busca(b, q, opcoes, UINT64_MAX, contagem, trabalho, desistir);
}

namespace {

int32_t maior_saco_de(const decomposicao& d) {
    size_t maior = 0;
    for (const no_decomposicao& no : d.nos) maior = std::max(maior, no.saco.size());
    return static_cast<int32_t>(maior);
}

}  // namespace

resposta resolver_primeira(bloco& b, const pergunta& q, const opcoes_busca& opcoes, estatisticas& contagem,
                           tabelas_da_arvore& tabelas, equipe* trabalho) {
    // A large block goes to its tables before any branch and bound when its bags are small.
    bool grande = opcoes.usar.decomposicao && b.grafo.n >= opcoes.ajuste.vertices_para_tabelas;
    if (grande) decompor(b, opcoes.ajuste.maior_saco, b.arvore);
    bool estreito = !b.arvore.nos.empty() && maior_saco_de(b.arvore) <= opcoes.ajuste.saco_sem_corrida;
    resposta r;
    r.fim = desfecho::desistiu;
    if (grande && estreito) r = resolver_por_arvore(b, b.arvore, q, contagem, tabelas, UINT64_MAX, prazo(opcoes), opcoes.ajuste.maximo_de_entradas);
    if (r.fim != desfecho::desistiu) return r;
    if (!grande || !estreito) r = resolver_por_busca(b, q, opcoes, opcoes.ajuste.nos_antes_da_arvore, contagem);
    if (r.fim != desfecho::desistiu) {
        b.arvore.nos.clear();
        return r;
    }
    if (opcoes.usar.decomposicao && !grande) decompor(b, opcoes.ajuste.maior_saco, b.arvore);
    estreito = !b.arvore.nos.empty() && maior_saco_de(b.arvore) <= opcoes.ajuste.saco_sem_corrida;
    uint64_t nos = opcoes.ajuste.nos_antes_da_arvore;
    uint64_t por_no = std::max<uint64_t>(1, static_cast<uint64_t>(b.grafo.n / opcoes.ajuste.vertices_por_entrada));
    uint64_t entradas = nos == 0 || estreito ? UINT64_MAX : nos * por_no;
    while (!b.arvore.nos.empty()) {
        r = resolver_por_arvore(b, b.arvore, q, contagem, tabelas, entradas, prazo(opcoes), opcoes.ajuste.maximo_de_entradas);
        if (r.fim != desfecho::desistiu) return r;
        if (tabelas.grandes_demais) break;
        nos *= opcoes.ajuste.crescimento;
        entradas *= opcoes.ajuste.crescimento;
        r = resolver_por_busca(b, q, opcoes, nos, contagem);
        if (r.fim != desfecho::desistiu) break;
    }
    b.arvore.nos.clear();
    tabelas = tabelas_da_arvore{};
    if (r.fim != desfecho::desistiu) return r;
    return resolver_por_busca(b, q, opcoes, UINT64_MAX, contagem, trabalho);
}
