// The search for the first smallest connected dominating set in the order of growing sets.
//
// Growing sets vertex by vertex from every start, candidates by increasing number, reaches every
// connected set; the first smallest one reached is the set whose "greedy order" (its smallest
// member, then repeatedly its smallest member next to those taken) comes first lexicographically.
// So the answer is built one member at a time: the size k of the smallest sets is found first,
// then each next member is the smallest candidate c for which some set of size k contains the
// members so far and c and none of the vertices passed over. Such a question splits over the
// graph's blocks, and only the blocks that it touches are asked again.
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "block_search.h"
#include "block_solver.h"
#include "blocks.h"
#include "partial_answer.h"
#include "tree_bound.h"
#include "search.h"

namespace {

struct busca {
    grafo_bits grafo;
    std::vector<int32_t> grau;
    std::vector<bloco> blocos;
    std::vector<char> corte;
    std::vector<int32_t> bloco_de, local;  // for a vertex that is not a cut vertex: its block, its index
    std::vector<condicoes> pedidos;        // per block: what the members chosen so far ask of it
    std::vector<int32_t> otimo;            // per block: the size of its part under those conditions
    std::vector<conjunto> testemunha;      // per block, local: one part of that size
    conjunto conhecido;                    // during the rebuild: the cut vertices and those parts
    std::vector<int32_t> minimo;           // per block, with a deadline: a proven lower bound on otimo
    std::vector<tabelas_da_arvore> tabelas;  // per decomposed block: its tables, kept between questions
    // Per block: held while a question is answered over its kept tables, which it rebuilds in
    // place, since the rebuild may ask about one block from several threads at once.
    std::unique_ptr<std::mutex[]> travas_das_tabelas;
    const opcoes_busca& opcoes;
    estatisticas contagem;
    equipe trabalho;  // the threads that share the questions; none besides this one with one worker
    std::atomic<bool> interrompida = false;  // the deadline came: some answer above is missing
    std::mutex trava_do_limite = {};        // guards 'minimo' while blocks are proven side by side
    // With a deadline, per block: whether some thread has taken on its spanning-tree bound; and
    // the end of those bounds, once the first proofs are over or the run stops.
    std::unique_ptr<std::atomic<bool>[]> arvores = {};
    parada provas_feitas = {};
};

void montar_vizinhos(int32_t n, const grafo_bits& grafo, busca& s) {
    s.grafo = grafo;
    s.grau.assign(n, 0);
    for (int32_t i = 0; i < n; i++) s.grau[i] = contar(linha(s.grafo, i), s.grafo.w);
}

// With a deadline, block b's part is now known to need at least 'minimo' vertices, and the lower
// bound of the whole set grows with it.
void anunciar_limite(busca& s, int32_t b, int32_t minimo) {
    if (s.opcoes.relato == nullptr) return;
    std::lock_guard<std::mutex> guarda(s.trava_do_limite);
    s.minimo[b] = std::max(s.minimo[b], minimo);
    s.opcoes.relato->limite_inferior = tamanho_global(s.blocos, s.corte, s.minimo);
}

// With a deadline, a block that only the branch and bound can settle is asked whether a part of
// each size from its lower bound up exists: every no proves the bound one higher, so a search
// stopped at the deadline still tells how far the block has been proven, and the first yes is the
// smallest part. 'conhecido' is the size of a part known to exist.
resposta provar_por_degraus(busca& s, int32_t b, int32_t desde, int32_t conhecido, estatisticas& contagem) {
    const bloco& bl = s.blocos[b];
    for (int32_t degrau = desde; degrau < conhecido; degrau++) {
        contagem.perguntas++;
        resposta r = resolver_bloco(bl, {s.pedidos[b], degrau, procura::qualquer}, s.opcoes, contagem,
                                    s.tabelas[b], &s.trabalho);
        if (r.fim != desfecho::nenhuma) return r;
        anunciar_limite(s, b, degrau + 1);
    }
    contagem.perguntas++;
    return resolver_bloco(bl, {s.pedidos[b], conhecido, procura::menor}, s.opcoes, contagem, s.tabelas[b],
                          &s.trabalho);
}

int32_t limite_de(busca& s, int32_t b) {
    std::lock_guard<std::mutex> guarda(s.trava_do_limite);
    return s.minimo[b];
}

// Block b's spanning-tree bound, unless another thread has taken it on.
void calcular_arvores(busca& s, int32_t b, int32_t teto) {
    if (s.arvores[b].exchange(true)) return;
    int32_t provado = limite_de(s, b);
    if (provado >= teto) return;
    anunciar_limite(s, b, limite_por_arvores(s.blocos[b], {provado, teto}, &s.provas_feitas));
}

// With a deadline, the spanning-tree bounds of the large blocks, largest first, on a thread of
// their own while the blocks are proven smallest first: the largest blocks are the last to be
// proven, if ever, and hold most of the gap between the best set and the bound.
void limitar_os_maiores(busca& s, const std::vector<int32_t>& tetos) {
    std::vector<int32_t> ordem;
    for (int32_t b = 0; b < static_cast<int32_t>(s.blocos.size()); b++)
        if (s.blocos[b].grafo.n >= s.opcoes.ajuste.menor_bloco_para_arvores) ordem.push_back(b);
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](int32_t a, int32_t b) { return s.blocos[a].grafo.n > s.blocos[b].grafo.n; });
    for (int32_t b : ordem) {
        if (parou(&s.provas_feitas)) return;
        calcular_arvores(s, b, tetos[b]);
    }
}

// The thread of limitar_os_maiores, and its end with the first proofs, on every way out.
struct limites_ao_lado {
    std::thread fio;
    parada& feitas;
    ~limites_ao_lado() {
        parar(feitas, por_desistencia);
        if (fio.joinable()) fio.join();
    }
};

// Without memory or a thread to spare, there are only the bounds that each proof computes itself.
void lancar_limites(busca& s, const std::vector<int32_t>& tetos, limites_ao_lado& ao_lado) {
    try {
        ao_lado.fio = std::thread([&s, &tetos] {
            try {
                limitar_os_maiores(s, tetos);
            } catch (const std::bad_alloc&) {
            }
        });
    } catch (const std::system_error&) {
    }
}

// With a deadline, a bound may prove the known set's part in block b smallest: then it is the
// block's answer, with no search. Gives the block's lower bound so far.
int32_t provar_sem_busca(busca& s, int32_t b, int32_t teto, const std::vector<char>& conhecido) {
    if (conhecido.empty()) return limite_de(s, b);
    calcular_arvores(s, b, teto);
    int32_t desde = limite_de(s, b);
    if (desde >= teto) {
        s.otimo[b] = teto;
        s.testemunha[b] = parte_conhecida(s.blocos[b], conhecido);
    }
    return desde;
}

// The size of block b's smallest part, and one part of that size; 'teto' is the size of a part
// known to exist, and 'conhecido' the set that it comes from, a flag per vertex (empty without a
// deadline).
void provar_bloco(busca& s, int32_t b, int32_t teto, const std::vector<char>& conhecido, estatisticas& contagem) {
    bloco& bl = s.blocos[b];
    // The first question also settles whether the block's tables or its branch and bound answer
    // the later ones (see resolver_primeira). With a deadline, a block too wide for tables is
    // proven one size at a time instead, so that a stop still leaves a bound.
    pergunta q{s.pedidos[b], teto, procura::menor};
    contagem.perguntas++;
    resposta r;
    if (s.opcoes.relato) {
        r = resolver_por_busca(bl, q, s.opcoes, s.opcoes.ajuste.nos_antes_da_arvore, contagem);
        if (r.fim == desfecho::desistiu) {
            // Only a block that a short search could not settle is worth the spanning-tree bound.
            int32_t desde = provar_sem_busca(s, b, teto, conhecido);
            if (s.otimo[b] != sem_prova) {
                contagem.provadas_sem_busca++;
                return;
            }
            if (s.opcoes.usar.decomposicao) decompor(bl, s.opcoes.ajuste.maior_saco, bl.arvore);
            r = bl.arvore.nos.empty() ? provar_por_degraus(s, b, desde, teto, contagem)
                                      : resolver_primeira(bl, q, s.opcoes, contagem, s.tabelas[b], &s.trabalho);
        }
    } else {
        r = resolver_primeira(bl, q, s.opcoes, contagem, s.tabelas[b], &s.trabalho);
    }
    for (const no_decomposicao& no : bl.arvore.nos)
        contagem.maior_saco_usado = std::max<uint64_t>(contagem.maior_saco_usado, no.saco.size());
    if (r.fim == desfecho::interrompida) {
        s.interrompida = true;
        return;
    }
    // The cap is the size of a part known to exist, so the smallest one always does.
    if (r.fim != desfecho::achou) throw std::logic_error("dominante: a block has no part");
    s.otimo[b] = r.tamanho;
    s.testemunha[b] = std::move(r.parte);
    anunciar_limite(s, b, r.tamanho);
}

void preparar_blocos(busca& s) {
    separar_blocos(s.grafo, s.blocos, s.corte);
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
    s.otimo.assign(quantos, sem_prova);
    s.testemunha.assign(quantos, {});
    s.tabelas.assign(quantos, {});
    s.travas_das_tabelas = std::make_unique<std::mutex[]>(quantos);
    std::vector<char> conhecido;
    if (s.opcoes.relato) {
        std::vector<int32_t> melhor = melhor_conhecido(*s.opcoes.relato);
        if (!melhor.empty()) conhecido.assign(s.grafo.n, 0);
        for (int32_t v : melhor) conhecido[v] = 1;
    }
    std::vector<int32_t> tetos = tetos_conhecidos(s.blocos, conhecido);
    if (s.opcoes.relato) {
        s.minimo.assign(quantos, 0);
        for (int32_t b = 0; b < quantos; b++) anunciar_limite(s, b, limite_da_raiz(s.blocos[b]));
    }
    s.arvores = std::make_unique<std::atomic<bool>[]>(quantos);
    s.provas_feitas.acima = s.opcoes.parar;
    limites_ao_lado ao_lado{{}, s.provas_feitas};
    if (s.opcoes.relato && !conhecido.empty()) lancar_limites(s, tetos, ao_lado);
    for (int32_t b = 0; b < quantos; b++) {
        int32_t w = s.blocos[b].grafo.w;
        s.pedidos[b] = {conjunto(w, 0), conjunto(w, 0)};
    }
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
    for (int32_t b : ordem) {
        if (s.trabalho.pronta.load(std::memory_order_relaxed))
            lancar(s.trabalho, provas, [&s, &contagens, &tetos, &conhecido, b] {
                provar_bloco(s, b, tetos[b], conhecido, contagens[b]);
            });
        else
            provar_bloco(s, b, tetos[b], conhecido, contagens[b]);
    }
    esperar(s.trabalho, provas);
    for (const estatisticas& e : contagens) somar(s.contagem, e);
}

// A set of smallest size made of the cut vertices and each block's part, once every block has one.
void montar_testemunha(const busca& s, conjunto& global) {
    combinar_partes(s.blocos, s.corte, s.otimo, s.testemunha, nullptr, global);
}

// Makes 'membro' a member (nothing to record if it is a cut vertex, already required) and rules
// out 'excluidos' (never cut vertices). The known smallest set must already agree with both, so
// no block needs asking.
void aplicar(busca& s, int32_t membro, const std::vector<int32_t>& excluidos) {
    for (int32_t v : excluidos) por(s.pedidos[s.bloco_de[v]].fora.data(), s.local[v]);
    if (!s.corte[membro]) por(s.pedidos[s.bloco_de[membro]].dentro.data(), s.local[membro]);
}

// What one question of the rebuild found, kept apart until it is known to count.
struct achado {
    std::vector<int32_t> tocados;  // the blocks asked
    std::vector<conjunto> partes;  // per block asked, the part found, when the answer is yes
    estatisticas contagem;
};

// Whether some smallest set meeting the current conditions also contains 'membro' (not a cut
// vertex) and avoids 'excluidos' (none a cut vertex). Only the blocks that this changes are asked.
// Reads 's' only, so that several questions can be asked at once; 'desistir' ends it early, with an
// answer that does not count.
bool perguntar(busca& s, int32_t membro, const std::vector<int32_t>& excluidos,
               const std::atomic<bool>* desistir, achado& a) {
    a.tocados = {s.bloco_de[membro]};
    for (int32_t v : excluidos)
        if (std::find(a.tocados.begin(), a.tocados.end(), s.bloco_de[v]) == a.tocados.end())
            a.tocados.push_back(s.bloco_de[v]);
    a.partes.assign(a.tocados.size(), {});
    for (size_t t = 0; t < a.tocados.size(); t++) {
        int32_t b = a.tocados[t];
        condicoes pedido = s.pedidos[b];
        if (s.bloco_de[membro] == b) por(pedido.dentro.data(), s.local[membro]);
        for (int32_t v : excluidos)
            if (s.bloco_de[v] == b) por(pedido.fora.data(), s.local[v]);
        a.contagem.perguntas++;
        std::unique_lock<std::mutex> guarda(s.travas_das_tabelas[b], std::defer_lock);
        if (!s.blocos[b].arvore.nos.empty()) guarda.lock();
        resposta r = resolver_bloco(s.blocos[b], {pedido, s.otimo[b], procura::qualquer}, s.opcoes,
                                    a.contagem, s.tabelas[b], &s.trabalho, desistir);
        if (r.fim == desfecho::interrompida) s.interrompida = true;
        if (r.fim != desfecho::achou) return false;
        a.partes[t] = std::move(r.parte);
    }
    return true;
}

// After a yes, the blocks asked keep the parts found as their share of the known smallest set,
// which changes in those blocks only: on a long path, building it afresh at every member would
// make the rebuild quadratic.
void guardar(busca& s, achado& a) {
    for (size_t t = 0; t < a.tocados.size(); t++) {
        int32_t b = a.tocados[t];
        s.testemunha[b] = std::move(a.partes[t]);
        const bloco& bl = s.blocos[b];
        for (int32_t i = 0; i < bl.grafo.n; i++) {
            int32_t v = bl.vertices[i];
            if (s.corte[v]) continue;
            uint64_t bit = UINT64_C(1) << (v & 63);
            if (tem(s.testemunha[b].data(), i)) s.conhecido[v >> 6] |= bit;
            else s.conhecido[v >> 6] &= ~bit;
        }
    }
}

bool existe_com(busca& s, int32_t membro, const std::vector<int32_t>& excluidos) {
    achado a;
    bool sim = perguntar(s, membro, excluidos, nullptr, a);
    somar(s.contagem, a.contagem);
    if (sim) guardar(s, a);
    return sim;
}

// A question of the rebuild asked before its turn. What a candidate is asked with is known in
// advance: the candidates below it ruled out, as they are if its turn comes.
struct adiantada {
    int32_t membro;
    std::vector<int32_t> excluidos;
    std::atomic<bool> desistir{false};
    bool sim = false;
    achado a;
    grupo_de_tarefas grupo;
};

// Calls off the questions after the j-th, started or not.
void desistir_depois(std::vector<std::unique_ptr<adiantada>>& fila, size_t j) {
    for (size_t k = j + 1; k < fila.size(); k++) fila[k]->desistir.store(true, std::memory_order_relaxed);
}

// The questions from 'primeira' on stop early, and all that were started end, before their
// results and 's' can go; what they did is counted.
void recolher(busca& s, std::vector<std::unique_ptr<adiantada>>& fila, size_t primeira, size_t lancadas) {
    for (size_t j = primeira; j < lancadas; j++) fila[j]->desistir.store(true, std::memory_order_relaxed);
    std::exception_ptr falha;
    for (size_t j = 0; j < lancadas; j++) {
        try {
            esperar(s.trabalho, fila[j]->grupo);
        } catch (...) {
            if (!falha) falha = std::current_exception();
        }
        somar(s.contagem, fila[j]->a.contagem);
    }
    if (falha) std::rethrow_exception(falha);
}

// proximo_membro with the questions asked several at a time, ahead of their turn, and settled in
// order: the first candidate whose answer is yes wins, as when they are asked one by one, and the
// questions after it are called off.
int32_t proximo_adiantando(busca& s, const conjunto& candidatos, int32_t conhecido,
                           std::vector<int32_t>& abaixo) {
    std::vector<std::unique_ptr<adiantada>> fila;
    for (int32_t c = 0; c < conhecido; c++) {
        if (!tem(candidatos.data(), c)) continue;
        if (s.grau[c] > 1) {
            fila.push_back(std::make_unique<adiantada>());
            fila.back()->membro = c;
            fila.back()->excluidos = abaixo;
        }
        abaixo.push_back(c);
    }
    size_t lancadas = 0, janela = static_cast<size_t>(s.trabalho.nucleos);
    size_t sim = fila.size();
    try {
        for (size_t i = 0; i < fila.size() && sim == fila.size(); i++) {
            for (; lancadas < std::min(fila.size(), i + janela); lancadas++) {
                adiantada& q = *fila[lancadas];
                lancar(s.trabalho, q.grupo, [&s, &q, &fila, j = lancadas] {
                    if (q.desistir.load(std::memory_order_relaxed)) return;
                    q.sim = perguntar(s, q.membro, q.excluidos, &q.desistir, q.a);
                    // A yes here means that no later candidate can win, whatever the earlier ones
                    // answer: their questions end now, and their cores go to the earlier ones.
                    if (q.sim) desistir_depois(fila, j);
                });
            }
            esperar(s.trabalho, fila[i]->grupo);
            if (fila[i]->sim) sim = i;
        }
    } catch (...) {
        recolher(s, fila, 0, lancadas);
        throw;
    }
    recolher(s, fila, sim + 1, lancadas);
    if (sim == fila.size()) return conhecido;
    guardar(s, fila[sim]->a);
    abaixo = fila[sim]->excluidos;
    return fila[sim]->membro;
}

// The smallest of 'candidatos' that is the next member of some smallest set meeting the current
// conditions, and in 'abaixo' the candidates below it. Only candidates below the known smallest
// set's next member need asking; a leaf is in no smallest set, so it is never asked about.
int32_t proximo_membro(busca& s, const conjunto& candidatos, std::vector<int32_t>& abaixo) {
    int32_t conhecido = primeiro_comum(candidatos.data(), s.conhecido.data(), s.grafo.w);
    abaixo.clear();
    if (s.trabalho.pronta.load(std::memory_order_relaxed)) {
        int32_t v = proximo_adiantando(s, candidatos, conhecido, abaixo);
        return s.interrompida ? -1 : v;
    }
    for (int32_t c = 0; c < conhecido; c++) {
        if (!tem(candidatos.data(), c)) continue;
        if (s.grau[c] > 1 && existe_com(s, c, abaixo)) return c;
        if (s.interrompida) return -1;
        abaixo.push_back(c);
    }
    return conhecido;
}

// Takes members one at a time until the set dominates the graph. The first may be any vertex,
// with every vertex below it ruled out; each later one is next to those taken, ruling out the
// candidates below it. Gives false, with nothing recorded, when the deadline came first.
bool reconstruir(busca& s, int32_t* resultado, int32_t& menor) {
    int32_t n = s.grafo.n, w = s.grafo.w;
    conjunto escolhidos(w, 0), dominados(w, 0), passados(w, 0), candidatos(w, 0);
    for (int32_t v = 0; v < n; v++) por(candidatos.data(), v);
    int32_t tamanho = 0, faltando = n;
    std::vector<int32_t> abaixo;
    while (faltando > 0) {
        int32_t v = proximo_membro(s, candidatos, abaixo);
        if (s.interrompida) return false;
        // Consistent answers from the blocks always leave a next member; if they did not, the
        // rebuild would go round for ever, so it stops as the internal fault it is.
        if (v < 0) throw std::logic_error("dominante: no next member while rebuilding the set");
        aplicar(s, v, abaixo);
        for (int32_t c : abaixo) por(passados.data(), c);
        por(escolhidos.data(), v);
        por(dominados.data(), v);
        for (int32_t k = 0; k < w; k++) dominados[k] |= linha(s.grafo, v)[k];
        tamanho++;
        for (int32_t k = 0; k < w; k++) candidatos[k] = dominados[k] & ~escolhidos[k] & ~passados[k];
        faltando = n - contar(dominados.data(), w);
    }
    menor = tamanho;
    for (int32_t v = 0; v < n; v++) resultado[v] = tem(escolhidos.data(), v) ? 1 : 0;
    return true;
}

// Records 'membros' (a set over the whole graph) as the answer.
void registrar_conjunto(const conjunto& membros, int32_t n, int32_t& menor, int32_t* resultado) {
    menor = 0;
    for (int32_t v = 0; v < n; v++) {
        resultado[v] = tem(membros.data(), v) ? 1 : 0;
        menor += resultado[v];
    }
}

// The deadline came before the report was rebuilt: the best set that the blocks' answers so far
// and the best set known make, with the bound that they prove.
fim_da_busca responder_em_parte(busca& s, int32_t* resultado, int32_t& menor) {
    conjunto global;
    if (combinar_partes(s.blocos, s.corte, s.otimo, s.testemunha, s.opcoes.relato, global))
        registrar_conjunto(global, s.grafo.n, menor, resultado);
    return {false, tamanho_global(s.blocos, s.corte, s.minimo)};
}

}  // namespace

void dominacao(int32_t n, const grafo_bits& grafo, int32_t& menor, int32_t* resultado) {
    estatisticas contagem;
    opcoes_busca opcoes;
    opcoes.nucleos = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    dominacao_com(n, grafo, opcoes, menor, resultado, contagem);
}

fim_da_busca dominacao_com(int32_t n, const grafo_bits& grafo, const opcoes_busca& opcoes, int32_t& menor,
                           int32_t* resultado, estatisticas& contagem) {
    if (n == 0) return {};
    busca s{{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, opcoes, {}, {}};
    montar_vizinhos(n, grafo, s);
    if (!conexo(s.grafo)) return {};
    for (int32_t v = 0; v < n; v++) resultado[v] = 0;
    // A vertex next to all others is a set of one; only then can a set have a single member.
    for (int32_t v = 0; v < n; v++)
        if (s.grau[v] == n - 1) {
            menor = 1;
            resultado[v] = 1;
            return {true, 1};
        }
    if (opcoes.relato) opcoes.relato->etapa = fase::prova;
    s.trabalho.nucleos = std::max(1, opcoes.nucleos);
    s.trabalho.doar_apos = opcoes.ajuste.nos_antes_de_doar;
    // The helpers end before the search's state goes, on every way out.
    struct encerrar_ao_sair {
        equipe& trabalho;
        ~encerrar_ao_sair() { encerrar_equipe(trabalho); }
    } guarda{s.trabalho};
    preparar_blocos(s);
    fim_da_busca fim{true, 0};
    if (s.interrompida) {
        fim = responder_em_parte(s, resultado, menor);
    } else {
        conjunto global;
        montar_testemunha(s, global);
        s.conhecido = global;
        int32_t tamanho;
        registrar_conjunto(global, n, tamanho, resultado);
        fim.limite_inferior = tamanho;
        if (opcoes.relato) {
            opcoes.relato->etapa = fase::reconstrucao;
            opcoes.relato->limite_inferior = tamanho;
        }
        // Until the rebuild ends, the set of the smallest size just found is the answer.
        menor = tamanho;
        if (!reconstruir(s, resultado, menor)) {
            fim.completa = false;
            montar_testemunha(s, global);
            registrar_conjunto(global, n, menor, resultado);
        }
    }
    somar(contagem, s.contagem);
    return fim;
}
