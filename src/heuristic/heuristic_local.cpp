// The local search: swaps while some vertex is undominated, a member out when none is, and the
// best set's prune whenever D dominates again.
#include "heuristic_local.h"

#include <cassert>

namespace {

// Moves between two checks of the whole state in assertion builds: often enough to catch a count
// gone wrong near the move that did it, seldom enough to leave the search's speed about the same.
constexpr uint64_t movimentos_entre_verificacoes = 1024;

// Marking the cuts here changes nothing that follows: for the same D the marks are the same.
void verificar(estado_busca& e, rascunho_ligacoes& r, uint64_t feitos) {
    if (feitos % movimentos_entre_verificacoes != 0) return;
    assert(contagens_exatas(e));
    assert(conjunto_conexo(e, false));
    assert(cortes_conferem(e, r));
    static_cast<void>(e);
    static_cast<void>(r);
}


// Moves without a smaller set before the search starts again from the best one, times the
// Luby sequence (1 1 2 1 1 2 4 ...): on dense random graphs a smaller set lies near the best
// one and a long wander drifts away from it, while on sparse ones the weights need long runs;
// the sequence gives both, without knowing beforehand which graph this is.
constexpr uint64_t passos_por_rodada = 1000;

uint64_t luby(uint64_t i) {
    // i >= 1; when i is 2^k - 1 the term is 2^(k-1), else it repeats the sequence from its
    // start after the last such index.
    for (;;) {
        uint64_t k = 1;
        while ((UINT64_C(1) << k) - 1 < i) k++;
        if ((UINT64_C(1) << k) - 1 == i) return UINT64_C(1) << (k - 1);
        i -= (UINT64_C(1) << (k - 1)) - 1;
    }
}

// Back to the best set less one member drawn among those whose leaving keeps it connected. The
// weights stay: what they learned of the graph holds wherever the search starts.
void recomecar(estado_busca& e, rascunho_movimentos& r, const std::vector<int32_t>& membros) {
    while (!e.membros.itens.empty()) remover(e, e.membros.itens.back());
    for (int32_t v : membros) adicionar(e, v);
    assert(conjunto_conexo(e, true));
    esquecer_movimentos(e);
    marcar_cortes_do_conjunto(e);
    std::vector<int32_t> podem;
    for (int32_t u : e.livres.itens)
        if (!e.corte[u]) podem.push_back(u);
    if (podem.empty()) {
        descer(e, r);
        return;
    }
    saiu(e, podem[sortear(e.sorte, podem.size())]);
}

}  // namespace

bool sem_saida(const estado_busca& e) {
    return e.livres.itens.empty() || e.membros.itens.size() <= 2;
}

void busca_local(estado_busca& e, rascunho_movimentos& r, std::vector<int32_t>& melhor,
                 const ganchos_da_busca& ganchos) {
    descer(e, r);
    uint64_t rodada = 1, desde_a_melhora = 0, feitos = 0;
    while (!ganchos.esgotado()) {
        verificar(e, r.ligacoes, ++feitos);
        if (++desde_a_melhora > passos_por_rodada * luby(rodada)) {
            rodada++;
            desde_a_melhora = 0;
            recomecar(e, r, melhor);
            continue;
        }
        if (!e.descobertos.itens.empty()) {
            trocar(e, r);
            continue;
        }
        podar(e, r.ligacoes, ganchos.vencido);
        if (e.membros.itens.size() < melhor.size()) {
            desde_a_melhora = 0;
            assert(conjunto_conexo(e, true));
            conjunto_ordenado(e, melhor);
            ganchos.melhorou();
            if (sem_saida(e)) return;
        }
        descer(e, r);
    }
}
