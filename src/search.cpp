// The search for the smallest connected dominating set, and the connectivity test that decides
// whether there is one at all.
#include <vector>

#include "dominante.h"

void verificar_conexo(int32_t n, const matriz& grafo, bool& conexo) {
    std::vector<char> visto(n, 0);
    std::vector<int32_t> fila;
    if (n > 0) {
        visto[0] = 1;
        fila.push_back(0);
    }
    for (size_t k = 0; k < fila.size(); k++)
        for (int32_t i = 0; i < n; i++)
            if (grafo[fila[k]][i] == 1 && !visto[i]) {
                visto[i] = 1;
                fila.push_back(i);
            }
    conexo = static_cast<int32_t>(fila.size()) == n;
}

// Every vertex after the first is taken among those already dominated, so every set that is
// grown stays connected. Nothing is pruned: each connected set is reached once per order in
// which its members can be added, and only a strictly smaller one replaces the record, so the
// first smallest set in depth-first order, candidates by increasing number, is the one kept.
void dominacao(int32_t profundidade, int32_t vertice, int32_t n, int32_t* estado,
               const matriz& grafo, int32_t restantes, int32_t nivel, int32_t& menor,
               int32_t* resultado) {
    std::vector<int32_t> copia(n);
    estado[vertice] = 2;
    restantes--;
    nivel++;
    for (int32_t i = 0; i < n; i++) {
        if (grafo[vertice][i] == 1 && estado[i] == 0) {
            estado[i] = 1;
            restantes--;
        }
        copia[i] = estado[i];
    }
    if (restantes != 0) {
        for (int32_t i = 0; i < n; i++) {
            if (estado[i] != 1) continue;
            // 'i' is already dominated; the callee counts it off again when it chooses it.
            dominacao(profundidade + 1, i, n, estado, grafo, restantes + 1, nivel, menor,
                      resultado);
            for (int32_t j = 0; j < n; j++) estado[j] = copia[j];
        }
    } else if (nivel < menor) {
        menor = nivel;
        for (int32_t i = 0; i < n; i++) resultado[i] = estado[i] == 2 ? 1 : 0;
    }
    if (profundidade == 0)
        for (int32_t i = 0; i < n; i++) estado[i] = 0;
}
