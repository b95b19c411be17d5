// The bookkeeping of a block's tables between questions: what they are as a whole (their
// situacao, and every move between situations), which of them a question leaves out of date, and
// the floors of every table.
#pragma once

#include <cstdint>

#include "decomposition_search.h"

struct programa;

// Whether each table built now leaves its floor: while the tables are built under the cut
// vertices alone.
inline bool deixam_pisos(situacao_das_tabelas s) {
    return s == situacao_das_tabelas::sem_condicoes || s == situacao_das_tabelas::completas_sem_condicoes;
}

// Per node: the block's cut vertices in no bag at or below it, and those forgotten below it.
void contar_cortes(programa& p);

// Before a question (at or below the cap of the tables held), once the tables from below are all
// built under the cut vertices alone: builds those from above too, so that both sides have their
// floors.
void completar_se_puder(programa& p, int32_t teto);

// Takes the question's conditions into the tables, marks out of date those that they change, and
// gives the lowest node above every introduction of a changed vertex (the root when nothing has
// been built, or the cap rose, and every table is out of date; the last question's node when
// nothing changed).
int32_t marcar_mudados(programa& p, const pergunta& q);

// The tables outgrew their bounds: they go, and the block never builds them again.
void desistir_de_vez(tabelas_da_arvore& g);
