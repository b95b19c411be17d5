// The distance bound: the rings of vertices around the part, grown one at a time, each one more
// member away; it is what settles sparse blocks whose undominated vertices lie far from the part.
#include "distance_bound.h"

int32_t limite_por_distancia(busca_bloco& c, const uint64_t* parte, const uint64_t* fora,
                             const uint64_t* dominados, int32_t restam) {
    int32_t w = c.w;
    uint64_t *anel = c.aneis.anel.data(), *visto = c.aneis.visto.data(),
             *sem_dono = c.aneis.sem_dono_longe.data(), *faltam = c.aneis.faltam_longe.data(),
             *alcance = c.aneis.alcance.data();
    for (int32_t k = 0; k < w; k++) {
        anel[k] = dominados[k] & ~parte[k] & ~fora[k];
        visto[k] = dominados[k];
        sem_dono[k] = c.no.sem_dono[k];
        faltam[k] = c.no.faltam[k];
    }
    for (int32_t i = 1; i <= restam; i++) {
        if (vazio(anel, w)) return restam + 1;
        for (int32_t k = 0; k < w; k++) alcance[k] = 0;
        para_cada(anel, w, [&](int32_t v) {
            const uint64_t* vizinhos = vizinhos_de(c, v);
            for (int32_t k = 0; k < w; k++) alcance[k] |= vizinhos[k];
        });
        bool resta = false;
        for (int32_t k = 0; k < w; k++) {
            sem_dono[k] &= ~alcance[k];
            faltam[k] &= ~anel[k];
            if (sem_dono[k] | faltam[k]) resta = true;
        }
        if (!resta) return i;
        for (int32_t k = 0; k < w; k++) {
            anel[k] = alcance[k] & ~visto[k] & ~fora[k];
            visto[k] |= anel[k];
        }
    }
    return restam + 1;
}
