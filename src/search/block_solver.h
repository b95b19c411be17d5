// Answering a question about one block, over its decomposition when it has one, else by branch
// and bound.
#pragma once

#include "blocks.h"
#include "decomposition_search.h"
#include "search_options.h"
#include "worker_pool.h"

// The first question about a block (conditions none, cap its size), which also settles how the
// later ones are answered: a block that opcoes.ajuste.nos_antes_da_arvore nodes of branch and bound do not settle
// is decomposed, if narrow, and raced between its tables and the branch and bound (see
// vertices_por_entrada); the winner keeps the block. With orcamento 0, or bags of at most
// saco_sem_corrida vertices, the tables alone; a large block with such bags goes to its tables
// before any branch and bound (see vertices_para_tabelas).
resposta resolver_primeira(bloco& b, const pergunta& q, const opcoes_busca& opcoes, estatisticas& contagem,
                           tabelas_da_arvore& tabelas, equipe* trabalho = nullptr);

// 'tabelas' keeps the decomposition's tables between the questions about 'b'. A block whose
// tables grow too large is answered by branch and bound, now and after. With 'trabalho', its
// workers may share the branch and bound; 'desistir', once set, ends it early, with an answer that
// does not count.
resposta resolver_bloco(const bloco& b, const pergunta& q, const opcoes_busca& opcoes,
                        estatisticas& contagem, tabelas_da_arvore& tabelas, equipe* trabalho = nullptr,
                        const std::atomic<bool>* desistir = nullptr);
