// Completing a graph whose rows hold only their part right of the diagonal.
#pragma once

#include "bitset.h"

// Sets every edge (c, r) of 'grafo' whose (r, c), r < c, is set: the rows' parts left of the
// diagonal are filled from the columns, 64 by 64 vertices at a time.
void espelhar_triangulo(grafo_bits& grafo);
