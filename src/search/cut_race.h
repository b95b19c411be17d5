// The questions that CBC's branch and cut answers, alone or racing the branch and bound.
#pragma once

#include "blocks.h"
#include "search_options.h"
#include "worker_pool.h"

// The question answered by the hitting sets, when they settle it before 'parar' stops them.
bool por_cortes(const bloco& b, const pergunta& q, const opcoes_busca& opcoes, estatisticas& contagem,
                const parada* parar, resposta& r);

// The branch and bound with no allowance ('parar' its question's token, as for resolver_por_busca),
// raced by the branch and cut on a thread of its own once a short one has not settled the
// question, where the options and the workers allow: either answer is exact, so whichever comes
// first is given, and the other side is called off.
resposta sem_limite(const bloco& b, const pergunta& q, const opcoes_busca& opcoes, estatisticas& contagem,
                    equipe* trabalho, const parada* parar);
