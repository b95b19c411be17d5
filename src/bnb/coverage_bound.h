// The coverage bound of the branch and bound: every undominated vertex needs a member among its
// neighbours, and one member can be charged with only so many of them.
#pragma once

#include <cmath>

#include "block_search_state.h"

// Sums of shares are sums of fractions such as 1/3 + 1/3 + 1/3, which floating point may leave
// just above a whole number that the exact sum equals: rounded up, the bound would claim one
// member too many and cut a branch that holds a part. So a sum is rounded up only past this much
// above a whole number. The room a member keeps is cut by a far smaller margin, so that a share
// raised into it never carries the member above a whole share by rounding: the margins of all the
// members together stay far below the tolerance of a sum.
constexpr double tolerancia_da_soma = 1e-9;
constexpr double margem_da_sobra = 1e-12;

// The members needed to dominate c.no.pendentes, given the covers of c.no.sem_dono; -1 when some
// pending vertex has no possible dominator left. Finds c.no.relevantes and c.no.forcados and the
// shares with their sum, and with at most ultimos_membros members 'restam' runs the exact test of
// the last members first.
int32_t limite_por_cobertura(busca_bloco& c, const uint64_t* parte, const uint64_t* fora,
                             int32_t restam, double& soma_parcelas);

// After ruling out v: the shares raised where that left room. Gives false when a pending neighbour
// of v has no possible dominator left; adds to the sum what was raised.
bool reaproveitar_parcelas(busca_bloco& c, int32_t v, const uint64_t* fora, double& soma_parcelas);

// Rules out the vertices whose joining alone would pass 'restam' members by the shares; the
// required ones are kept. Gives false when one of them is forced.
bool descartar_caros(busca_bloco& c, uint64_t* fora, const uint64_t* parte, double soma_parcelas,
                     int32_t restam);

// c.no.relevantes and c.no.forcados found again for the node at hand, once a child has overwritten
// them, as limite_por_cobertura finds them.
void encontrar_relevantes(busca_bloco& c, const uint64_t* parte, const uint64_t* fora);
void encontrar_forcados(busca_bloco& c, const uint64_t* fora);

// The sum of shares rounded up: the members they prove to be needed.
inline int32_t membros_das_parcelas(double soma) {
    return static_cast<int32_t>(std::ceil(soma - tolerancia_da_soma));
}
