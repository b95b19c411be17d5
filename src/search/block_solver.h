// Answering the questions about one block: over its decomposition when it has one, else by
// branch and bound. Each block's solver holds what its answers are built from.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>

#include "blocks.h"
#include "decomposition.h"
#include "decomposition_search.h"
#include "search_options.h"
#include "worker_pool.h"

// How a block's questions are answered: chosen by its first question, and changed only when its
// tables outgrow their bound.
enum class escolha { por_decidir, por_busca, por_tabelas };

struct solucionador_de_bloco {
    std::atomic<escolha> modo{escolha::por_decidir};  // changed under 'trava' once the block has tables
    // Built only for a block that the branch and bound does not settle quickly; empty if too wide.
    decomposicao arvore;
    tabelas_da_arvore tabelas;  // kept between questions, rebuilt in place by each
    // Held while a question is answered over the tables, since the rebuild may ask about one
    // block from several threads at once; never across a wait for the workers (see worker_pool.h).
    std::mutex trava;
};

// With a deadline, what the search offers a block that a short branch and bound did not settle,
// so that a stop still leaves a bound: a bound that may prove the known part smallest with no
// search (true: 'r' is the answer), and, for a block too wide for tables, the proof one size at a
// time.
struct provas_com_prazo {
    std::function<bool(resposta& r)> sem_busca;
    std::function<resposta(solucionador_de_bloco& s)> por_degraus;
};

// The first question about a block (conditions none, cap its size), which also settles how the
// later ones are answered: a block that opcoes.ajuste.nos_antes_da_arvore nodes of branch and
// bound do not settle is decomposed, if narrow, and raced between its tables and the branch and
// bound (see vertices_por_entrada); the winner keeps the block. With orcamento 0, or bags of at
// most saco_sem_corrida vertices, the tables alone; a large block with such bags goes to its
// tables before any branch and bound (see vertices_para_tabelas). With 'prazo', a block that the
// short search does not settle goes to its offers first. Without 'prazo', a block that the short
// search does not settle calls 'conhecida' (when given) for a part of at most q.teto vertices
// known to exist (empty: none): the branch and bound then looks for one smaller, and answers with
// it when there is none.
resposta resolver_primeira(solucionador_de_bloco& s, const bloco& b, const pergunta& q, const opcoes_busca& opcoes,
                           estatisticas& contagem, equipe* trabalho = nullptr,
                           const provas_com_prazo* prazo = nullptr,
                           const std::function<conjunto()>* conhecida = nullptr);

// A later question. A block whose tables grow too large is answered by branch and bound, now and
// after. With 'trabalho', its workers may share the branch and bound. 'parar' is the question's
// token (null: the run's); once it stops on its own, the answer is 'cancelada'. Takes the block's
// lock for its tables only, never while the workers are waited for.
resposta resolver_bloco(solucionador_de_bloco& s, const bloco& b, const pergunta& q, const opcoes_busca& opcoes,
                        estatisticas& contagem, equipe* trabalho = nullptr, const parada* parar = nullptr);
