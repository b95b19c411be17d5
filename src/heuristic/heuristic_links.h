// The cut vertices of D as moves see them: whether a member is one, whether a swap keeps D
// connected, and the swap that reroutes D through another vertex. Builds on the state alone.
#pragma once

#include <cstdint>
#include <vector>

#include "heuristic_state.h"

// The part of D below one of a cut vertex's children in the depth-first search, as a range of
// the preorder, when it hangs on that cut vertex alone.
struct faixa {
    int32_t de, ate;
};

// The scratch of these tests, kept between calls so that a move allocates nothing.
struct rascunho_ligacoes {
    std::vector<faixa> faixas;      // the pieces of D without the cut vertex under test
    std::vector<uint32_t> tocado;   // by piece: whether (or when) a candidate touched it
    carimbos examinados;            // the vertices outside D already weighed as a link
    std::vector<int32_t> candidatos;  // the lightest cut vertices of D, to be drawn from
    // The searches of corta, one from each neighbour in D of the member under test: the members
    // each has reached, which search reached each, and the searches found to have met.
    std::vector<std::vector<int32_t>> filas;
    std::vector<size_t> cabecas;
    carimbos alcancados;
    std::vector<int32_t> busca_de, unidas, abertas;
};

enum class resposta_corte { nao, sim, nao_se_sabe };

// Whether the member u is a cut vertex of the subgraph induced by D, which must be connected,
// found by looking near u: searches from u's neighbours in D, in turns, stop once they have all
// met (no cut) or one of them has run out (it holds a piece of its own), so that the work is
// about that of the smallest piece times u's neighbours in D, however large D. 'limite' is how
// many members it may look at, less on return those it looked at; it gives up when none are left.
resposta_corte corta(const estado_busca& e, rascunho_ligacoes& r, int32_t u, int64_t& limite);
// For assertions: whether corta agrees, for every member, with the depth-first search's marks
// (which it makes; for the same D they are the same whenever made).
bool cortes_conferem(estado_busca& e, rascunho_ligacoes& r);

// Swaps a cut vertex of D, among those of least loss ('so_sem_perda': of none), for a vertex
// outside that joins its pieces. Says whether a swap was made.
bool religar(estado_busca& e, rascunho_ligacoes& r, bool so_sem_perda);
// With the cuts of D marked: whether D stays connected when the cut vertex u leaves and y, outside
// D, enters.
bool junta_pedacos(const estado_busca& e, rascunho_ligacoes& r, int32_t u, int32_t y);
