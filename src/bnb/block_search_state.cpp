// The state of one block's branch and bound set up, its scratch charged to the run's quota.
#include "block_search_state.h"

#include <cstdint>
#include <new>

#include "stack_room.h"

void garantir_nivel(busca_bloco& c, int32_t prof) {
    // A depth is also a frame: past the stack's end the search gives up as for memory.
    if (reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) < c.fundo_da_pilha) throw std::bad_alloc();
    while (static_cast<int32_t>(c.pilha.size()) * niveis_por_trecho <= prof) {
        size_t palavras = static_cast<size_t>(niveis_por_trecho) * 3 * c.w;
        tomar(c.tomada, palavras * sizeof(uint64_t));
        c.pilha.push_back(std::make_unique<uint64_t[]>(palavras));
    }
}

namespace {

void preparar_estado(busca_bloco& c) {
    int32_t m = c.m, w = c.w;
    c.niveis = 2 * m + 2;
    // The scratch below: eleven sets, about ten values per vertex and a rest per depth.
    tomar(c.tomada, (11 * static_cast<uint64_t>(w) * sizeof(uint64_t)) + 60 * static_cast<uint64_t>(m + 1) +
                        sizeof(resto_do_no) * static_cast<uint64_t>(c.niveis));
    c.pilha.reserve((c.niveis + niveis_por_trecho - 1) / niveis_por_trecho);
    garantir_nivel(c, 0);
    // Copies per depth would take at most 20 bytes per vertex and depth; past the limit, changes
    // are logged instead.
    c.cobertura.por_registro = 20 * static_cast<uint64_t>(m) * static_cast<uint64_t>(c.niveis) > c.ajuste.copias_das_parcelas;
    if (c.cobertura.por_registro) c.cobertura.marcas.assign(3 * static_cast<size_t>(m), 0);
    for (conjunto* s : {&c.no.sem_dono, &c.no.faltam, &c.no.pendentes, &c.no.relevantes,
                        &c.no.forcados, &c.no.borda, &c.aneis.anel, &c.aneis.visto,
                        &c.aneis.sem_dono_longe, &c.aneis.faltam_longe, &c.aneis.alcance})
        s->assign(w, 0);
    c.cobertura.cobre.assign(m, 0);
    c.cobertura.parcela.assign(m, 0);
    c.cobertura.sobra.assign(m, 0);
    c.cobertura.inverso.assign(m + 1, 0);
    for (int32_t k = 1; k <= m; k++) c.cobertura.inverso[k] = 1.0 / k;
    c.ultimos.dominadores.assign(m, 0);
    c.restos.assign(c.niveis, {});
}

}  // namespace

busca_bloco nova_busca(const bloco& b, const pergunta& q, const regras& usar, const limites& ajuste,
                       uint64_t orcamento, andamento* relato, const parada* execucao,
                       cota_de_memoria* memoria) {
    int32_t m = b.grafo.n, w = b.grafo.w;
    busca_bloco c{b, m, w, conjunto(w, 0), conjunto(w, 0), q.teto, q.alvo, usar, ajuste, orcamento, relato, execucao};
    c.tomada.cota = memoria;
    c.fundo_da_pilha = fundo_da_pilha();
    c.melhor = q.teto + 1;
    preparar_estado(c);
    for (int32_t v = 0; v < m; v++)
        if (!tem(b.cortes.data(), v)) por(c.alvos.data(), v);
    for (int32_t k = 0; k < w; k++) c.obrigatorios[k] = b.cortes[k] | q.pedido.dentro[k];
    return c;
}
