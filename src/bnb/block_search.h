// Branch and bound for one block: the smallest connected part of a dominating set inside it.
#pragma once

#include <cstdint>

#include "blocks.h"
#include "search_options.h"
#include "worker_pool.h"

// The question answered by branch and bound alone, giving up ('desistiu') after 'orcamento' nodes.
// The caller guarantees that the whole dominating set has two or more vertices. Without an
// allowance, the workers of 'trabalho' share the search when there is one. 'pergunta_feita' is the
// question's own token, whose 'acima' leads to the run's (null: the run's, opcoes.parar); once it
// stops without the run's, the answer is 'cancelada'.
resposta resolver_por_busca(const bloco& b, const pergunta& q, const opcoes_busca& opcoes,
                            uint64_t orcamento, estatisticas& contagem, equipe* trabalho = nullptr,
                            const parada* pergunta_feita = nullptr);
