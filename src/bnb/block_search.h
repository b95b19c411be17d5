// Branch and bound for one block: the smallest connected part of a dominating set inside it.
#pragma once

#include <cstdint>

#include "blocks.h"
#include "search_options.h"
#include "worker_pool.h"

// The question answered by branch and bound alone, giving up ('desistiu') after 'orcamento' nodes.
// The caller guarantees that the whole dominating set has two or more vertices. Without an
// allowance, the workers of 'trabalho' share the search when there is one, and 'desistir', once
// set, ends it early with an answer that does not count.
resposta resolver_por_busca(const bloco& b, const pergunta& q, const opcoes_busca& opcoes,
                            uint64_t orcamento, estatisticas& contagem, equipe* trabalho = nullptr,
                            const std::atomic<bool>* desistir = nullptr);
