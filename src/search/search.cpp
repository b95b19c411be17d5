// The search for the first smallest connected dominating set in the order of growing sets.
//
// Growing sets vertex by vertex from every start, candidates by increasing number, reaches every
// connected set; the first smallest one reached is the set whose "greedy order" (its smallest
// member, then repeatedly its smallest member next to those taken) comes first lexicographically.
// So the answer is built one member at a time: the size k of the smallest sets is found first,
// (first_proofs.cpp), then each next member is the smallest candidate c for which some set of
// size k contains the members so far and c and none of the vertices passed over (rebuild.cpp).
#include <algorithm>
#include <new>
#include <thread>

#include "partial_answer.h"
#include "search.h"
#include "search_state.h"

namespace {

void montar_vizinhos(int32_t n, const grafo_listas& grafo, busca& s) {
    s.grafo = grafo;
    s.grau.assign(n, 0);
    for (int32_t i = 0; i < n; i++) s.grau[i] = grau_de(s.grafo, i);
}

// Records 'membros' (a set over the whole graph) as the answer.
void registrar_conjunto(const conjunto& membros, int32_t n, int32_t& menor, int32_t* resultado) {
    menor = 0;
    for (int32_t v = 0; v < n; v++) {
        resultado[v] = tem(membros.data(), v) ? 1 : 0;
        menor += resultado[v];
    }
}

std::vector<int32_t> membros_de(const conjunto& global, int32_t n) {
    std::vector<int32_t> membros;
    for (int32_t v = 0; v < n; v++)
        if (tem(global.data(), v)) membros.push_back(v);
    return membros;
}

// The progress line's best set is the smallest from any source.
void propor_conjunto(busca& s, const conjunto& global) {
    if (s.opcoes.relato) propor(*s.opcoes.relato, membros_de(global, s.grafo.n));
}

// Why the search is not complete: the blocks that gave up for memory, and the run's own reasons.
uint32_t motivos_do_fim(const busca& s) {
    return s.motivos.load(std::memory_order_relaxed) |
           (motivos_de(s.opcoes.parar) & (por_prazo | por_interrupcao | por_trabalho));
}

// Stopped by its work budget or its memory, not by the clock or the user: the run may improve the
// best set known before the unsettled blocks take their parts from it.
void antes_de_combinar(busca& s) {
    andamento* relato = s.opcoes.relato;
    if (!relato || !relato->antes_da_resposta_parcial) return;
    if (motivos_de(s.opcoes.parar) & (por_prazo | por_interrupcao)) return;
    relato->antes_da_resposta_parcial();
}

// Some block is unsettled: the set that the blocks settled make with the best set known (none
// without one), and the bound that they prove.
fim_da_busca responder_em_parte(busca& s, int32_t* resultado, int32_t& menor) {
    antes_de_combinar(s);
    conjunto global;
    if (combinar_partes(s.blocos, s.corte, s.otimo, s.testemunha, s.opcoes.relato, global)) {
        registrar_conjunto(global, s.grafo.n, menor, resultado);
        propor_conjunto(s, global);
    }
    return {.completa = false, .limite_inferior = limite_global(s), .motivos = motivos_do_fim(s)};
}

bool algum_sem_prova(const busca& s) {
    return std::find(s.otimo.begin(), s.otimo.end(), sem_prova) != s.otimo.end();
}

// The rebuild; with a deadline, out of memory it gives up as a stop does, since the set of the
// smallest size is known already.
bool reconstruir_ou_desistir(busca& s, int32_t* resultado, int32_t& menor) {
    try {
        return reconstruir(s, resultado, menor);
    } catch (const std::bad_alloc&) {
        if (!s.opcoes.relato) throw;
        s.motivos.fetch_or(por_memoria, std::memory_order_relaxed);
        return false;
    }
}

// Every block is settled: the set of their parts is a smallest one, and the answer until the
// rebuild ends; then the rebuild, unless the run stops first.
fim_da_busca responder(busca& s, int32_t* resultado, int32_t& menor) {
    int32_t n = s.grafo.n;
    conjunto global;
    combinar_partes(s.blocos, s.corte, s.otimo, s.testemunha, nullptr, global);
    s.conhecido = global;
    int32_t tamanho;
    registrar_conjunto(global, n, tamanho, resultado);
    propor_conjunto(s, global);
    fim_da_busca fim{.completa = true, .limite_inferior = tamanho};
    if (s.opcoes.relato) {
        s.opcoes.relato->etapa = fase::reconstrucao;
        dar_limite(*s.opcoes.relato, tamanho);
    }
    menor = tamanho;
    if (reconstruir_ou_desistir(s, resultado, menor)) return fim;
    // The known set is a smallest one, whatever the questions asked meanwhile.
    fim.completa = false;
    fim.motivos = motivos_do_fim(s);
    combinar_partes(s.blocos, s.corte, s.otimo, s.testemunha, nullptr, global);
    registrar_conjunto(global, n, menor, resultado);
    return fim;
}

}  // namespace

void dominacao(int32_t n, const grafo_bits& grafo, int32_t& menor, int32_t* resultado) {
    estatisticas contagem;
    opcoes_busca opcoes;
    opcoes.nucleos = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    dominacao_com(n, listas_de(grafo), opcoes, menor, resultado, contagem);
}

fim_da_busca dominacao_com(int32_t n, const grafo_bits& grafo, const opcoes_busca& opcoes, int32_t& menor,
                           int32_t* resultado, estatisticas& contagem) {
    return dominacao_com(n, listas_de(grafo), opcoes, menor, resultado, contagem);
}

fim_da_busca dominacao_com(int32_t n, const grafo_listas& grafo, const opcoes_busca& opcoes, int32_t& menor,
                           int32_t* resultado, estatisticas& contagem) {
    if (n == 0) return {};
    busca s{.opcoes = opcoes};
    montar_vizinhos(n, grafo, s);
    if (!conexo(s.grafo)) return {};
    for (int32_t v = 0; v < n; v++) resultado[v] = 0;
    // A vertex next to all others is a set of one; only then can a set have a single member.
    for (int32_t v = 0; v < n; v++)
        if (s.grau[v] == n - 1) {
            menor = 1;
            resultado[v] = 1;
            return {.completa = true, .limite_inferior = 1};
        }
    if (opcoes.relato) opcoes.relato->etapa = fase::prova;
    s.trabalho.nucleos = std::max(1, opcoes.nucleos);
    s.trabalho.doar_apos = opcoes.ajuste.nos_antes_de_doar;
    // The helpers end before the search's state goes, on every way out.
    struct encerrar_ao_sair {
        equipe& trabalho;
        ~encerrar_ao_sair() { encerrar_equipe(trabalho); }
    } guarda{s.trabalho};
    if (!preparar_blocos(s)) return {.completa = false, .limite_inferior = 0, .motivos = motivos_do_fim(s)};
    fim_da_busca fim = algum_sem_prova(s) ? responder_em_parte(s, resultado, menor) : responder(s, resultado, menor);
    somar(contagem, s.contagem);
    return fim;
}
