// The choice of solver for one block, made in one place: by the first question, when the block is
// decomposed or not, and changed only if its tables outgrow their bound.
#include "block_solver.h"

#include <algorithm>

#include "block_search.h"
#include "cut_race.h"

namespace {

int32_t maior_saco_de(const decomposicao& d) {
    size_t maior = 0;
    for (const no_decomposicao& no : d.nos) maior = std::max(maior, no.saco.size());
    return static_cast<int32_t>(maior);
}

bool estreita(const solucionador_de_bloco& s, const opcoes_busca& opcoes) {
    return !s.arvore.nos.empty() && maior_saco_de(s.arvore) <= opcoes.ajuste.saco_sem_corrida;
}

resposta pela_arvore(solucionador_de_bloco& s, const bloco& b, const pergunta& q, const opcoes_busca& opcoes,
                     estatisticas& contagem, uint64_t entradas, const parada* parar) {
    return resolver_por_arvore(b, s.arvore, q, contagem, s.tabelas, entradas, parar, opcoes.ajuste.maximo_de_entradas,
                               opcoes.memoria, opcoes.relato);
}

// A block of vertices_para_tabelas or more is decomposed before any branch and bound, since each
// of its nodes is a pass over the block; whether it was.
bool decompor_se_grande(solucionador_de_bloco& s, const bloco& b, const opcoes_busca& opcoes) {
    bool grande = opcoes.usar.decomposicao && b.grafo.n >= opcoes.ajuste.vertices_para_tabelas;
    if (grande) decompor(b, opcoes.ajuste.maior_saco, s.arvore, opcoes.usar.sacos_ligados);
    return grande;
}

resposta com_escolha(solucionador_de_bloco& s, escolha modo, resposta r) {
    s.modo.store(modo, std::memory_order_relaxed);
    if (modo == escolha::por_busca) {
        s.arvore = decomposicao{};
        s.tabelas = tabelas_da_arvore{};
    }
    return r;
}

// Whether a question that the branch and bound has not settled goes to the hitting sets.
bool com_cortes(const opcoes_busca& opcoes) {
    return opcoes.usar.limites_inteiros && opcoes.ajuste.nos_antes_dos_cortes != UINT64_MAX;
}

// The branch and bound under a known part's size less one: what it finds, or the known part when
// it finds nothing smaller.
resposta buscar(const bloco& b, const pergunta& q, const opcoes_busca& opcoes, uint64_t nos, estatisticas& contagem,
                const conjunto* conhecida, equipe* trabalho = nullptr) {
    auto procurar = [&](const pergunta& p) {
        return nos == UINT64_MAX ? sem_limite(b, p, opcoes, contagem, trabalho, opcoes.parar)
                                 : resolver_por_busca(b, p, opcoes, nos, contagem, trabalho);
    };
    if (conhecida == nullptr || conhecida->empty()) return procurar(q);
    int32_t tamanho = contar(conhecida->data(), b.grafo.w);
    resposta r = procurar({q.pedido, tamanho - 1, q.alvo});
    if (r.fim != desfecho::nenhuma) return r;
    return {desfecho::achou, tamanho, *conhecida};
}

// The race between the decomposed block's tables and its branch and bound, each side's allowance
// growing in turn; the branch and bound's first 'nos' are spent already. Without a decomposition,
// or once the tables outgrow their bound, the branch and bound alone.
resposta correr(solucionador_de_bloco& s, const bloco& b, const pergunta& q, const opcoes_busca& opcoes,
                estatisticas& contagem, equipe* trabalho, const conjunto* conhecida, bool cortes) {
    uint64_t nos = opcoes.ajuste.nos_antes_da_arvore;
    uint64_t por_no = std::max<uint64_t>(1, static_cast<uint64_t>(b.grafo.n / opcoes.ajuste.vertices_por_entrada));
    uint64_t entradas = nos == 0 || estreita(s, opcoes) ? UINT64_MAX : nos * por_no;
    resposta r;
    r.fim = desfecho::desistiu;
    while (!s.arvore.nos.empty()) {
        r = pela_arvore(s, b, q, opcoes, contagem, entradas, opcoes.parar);
        if (r.fim != desfecho::desistiu) return com_escolha(s, escolha::por_tabelas, std::move(r));
        if (desistiram(s.tabelas)) break;
        nos *= opcoes.ajuste.crescimento;
        entradas *= opcoes.ajuste.crescimento;
        r = buscar(b, q, opcoes, nos, contagem, conhecida);
        if (r.fim != desfecho::desistiu) break;
    }
    if (r.fim == desfecho::desistiu && cortes && com_cortes(opcoes)) {
        r = buscar(b, q, opcoes, opcoes.ajuste.nos_antes_dos_cortes, contagem, conhecida);
        if (r.fim == desfecho::desistiu && por_cortes(b, q, opcoes, contagem, opcoes.parar, r))
            return com_escolha(s, escolha::por_busca, std::move(r));
    }
    if (r.fim == desfecho::desistiu) r = buscar(b, q, opcoes, UINT64_MAX, contagem, conhecida, trabalho);
    return com_escolha(s, escolha::por_busca, std::move(r));
}

// With a deadline: the short search, then the offers of 'prazo', then the race. False in 'seguir'
// when the answer is given. A large block with narrow bags skips the short search, as without a
// deadline: each of its nodes is a pass over the block, and under the tight cap of a known set
// the nodes cost most (the cycle of 4000 spent 4 s in them, against 0.2 s for its tables).
resposta antes_da_corrida(solucionador_de_bloco& s, const bloco& b, const pergunta& q, const opcoes_busca& opcoes,
                          estatisticas& contagem, const provas_com_prazo& prazo, bool& seguir) {
    seguir = false;
    bool grande = decompor_se_grande(s, b, opcoes);
    resposta r;
    r.fim = desfecho::desistiu;
    if (!grande || !estreita(s, opcoes)) {
        r = resolver_por_busca(b, q, opcoes, opcoes.ajuste.nos_antes_da_arvore, contagem);
        if (r.fim != desfecho::desistiu) return com_escolha(s, escolha::por_busca, std::move(r));
    }
    // Only a block that a short search could not settle is worth the spanning-tree bound.
    if (prazo.sem_busca(r)) return com_escolha(s, escolha::por_busca, std::move(r));
    if (opcoes.usar.decomposicao && !grande)
        decompor(b, opcoes.ajuste.maior_saco, s.arvore, opcoes.usar.sacos_ligados);
    if (s.arvore.nos.empty()) {
        com_escolha(s, escolha::por_busca, {});
        return prazo.por_degraus(s);
    }
    seguir = true;
    return r;
}

}  // namespace

resposta resolver_primeira(solucionador_de_bloco& s, const bloco& b, const pergunta& q, const opcoes_busca& opcoes,
                           estatisticas& contagem, equipe* trabalho, const provas_com_prazo* prazo,
                           const std::function<conjunto()>* conhecida) {
    if (prazo) {
        bool seguir;
        resposta r = antes_da_corrida(s, b, q, opcoes, contagem, *prazo, seguir);
        // With a deadline the hitting sets run beside the proofs instead.
        return seguir ? correr(s, b, q, opcoes, contagem, trabalho, nullptr, false) : r;
    }
    // A large block goes to its tables before any branch and bound when its bags are small.
    bool grande = decompor_se_grande(s, b, opcoes);
    bool estreito = estreita(s, opcoes);
    if (grande && estreito) {
        resposta r = pela_arvore(s, b, q, opcoes, contagem, UINT64_MAX, opcoes.parar);
        if (r.fim != desfecho::desistiu) return com_escolha(s, escolha::por_tabelas, std::move(r));
    } else {
        resposta r = resolver_por_busca(b, q, opcoes, opcoes.ajuste.nos_antes_da_arvore, contagem);
        if (r.fim != desfecho::desistiu) return com_escolha(s, escolha::por_busca, std::move(r));
    }
    if (opcoes.usar.decomposicao && !grande)
        decompor(b, opcoes.ajuste.maior_saco, s.arvore, opcoes.usar.sacos_ligados);
    // Only a block that the short search did not settle is worth the heuristic's moves.
    conjunto parte = conhecida ? (*conhecida)() : conjunto{};
    return correr(s, b, q, opcoes, contagem, trabalho, &parte, true);
}

resposta resolver_bloco(solucionador_de_bloco& s, const bloco& b, const pergunta& q, const opcoes_busca& opcoes,
                        estatisticas& contagem, equipe* trabalho, const parada* parar) {
    if (parar == nullptr) parar = opcoes.parar;
    if (s.modo.load(std::memory_order_relaxed) == escolha::por_tabelas) {
        resposta r;
        {
            guarda_de_trava guarda(s.trava);
            if (s.modo.load(std::memory_order_relaxed) == escolha::por_tabelas) {
                r = pela_arvore(s, b, q, opcoes, contagem, UINT64_MAX, parar);
                // Without an allowance, the tables give up only when they outgrow their bound.
                if (r.fim == desfecho::desistiu) com_escolha(s, escolha::por_busca, {});
            } else {
                r.fim = desfecho::desistiu;
            }
        }
        if (r.fim == desfecho::interrompida && !parou(opcoes.parar)) r.fim = desfecho::cancelada;
        if (r.fim != desfecho::desistiu) return r;
    }
    if (com_cortes(opcoes)) {
        resposta r = resolver_por_busca(b, q, opcoes, opcoes.ajuste.nos_antes_dos_cortes, contagem, nullptr, parar);
        if (r.fim != desfecho::desistiu || por_cortes(b, q, opcoes, contagem, parar, r)) return r;
    }
    return sem_limite(b, q, opcoes, contagem, trabalho, parar);
}
