// Branch and bound for one block: the smallest connected part of a dominating set inside it.
//
// The part grows from one of its vertices through neighbours only, so it is connected at every
// node. A node branches on one vertex next to the part: it joins, or it is ruled out for the rest
// of that branch. Bounds on the vertices still needed cut branches that cannot reach the limit.
//
// The caller guarantees that the whole dominating set has two or more vertices. Then every vertex
// that must be dominated needs a member among its neighbours (a member itself is joined to another
// member), which is what the coverage bound counts.
#include <algorithm>
#include <cmath>

#include "dominante.h"

namespace {

struct contexto {
    const bloco& b;
    int32_t m, w;
    conjunto alvos;         // the block's vertices that are not cut vertices: they must be dominated
    conjunto obrigatorios;  // vertices that must join: the cut vertices and those asked for
    int32_t limite;         // largest size still of interest
    bool parar_no_primeiro;
    uint64_t orcamento;  // nodes allowed before giving up
    bool parar = false;  // the first part was asked for and found, or the nodes ran out
    int32_t melhor;
    conjunto testemunha;
    uint64_t nos = 0;
    conjunto pilha;                // per depth: the part, the ruled-out vertices, the dominated ones
    std::vector<int32_t> cobre;    // per vertex: how many undominated vertices it would dominate
    std::vector<double> parcela;   // per undominated vertex: its share of the coverage bound
    std::vector<double> sobra;     // per possible member: how much more share it can carry
    std::vector<double> salvas;    // per depth: the shares, then the room left, kept over a child
    std::vector<int32_t> cobres_salvos;  // per depth: the covers, kept over a child
    // Scratch sets of one node, reused by the next: 0 undominated, 1 required and not yet in the
    // part, 2 next to the part (first ring), 3-6 the rings of the distance bound, 7 forced,
    // 8 possible dominators, 9 undominated vertices that no required vertex will dominate.
    conjunto trabalho;
    // How often fresh shares were computed after a vertex was ruled out, how often they cut, and
    // how many chances to compute them were let pass.
    uint64_t recalculos = 0, cortes_do_recalculo = 0, sem_recalcular = 0;
    conjunto poucos;  // scratch sets of cobrem_poucos, three per member still to choose
    std::vector<int32_t> dominadores;  // per pending vertex: its possible dominators, for cobrem_poucos
    // The covers counted by the current call of cobrem_poucos with three members to choose, largest
    // first, for the calls below it; empty when there is none.
    std::vector<std::pair<int32_t, int32_t>> por_cobertura;
    bool por_cobertura_em_ordem = false;  // put in order only once a call below needs it
    std::vector<int32_t> baldes;                        // scratch of ordenar_por_cobertura
    std::vector<std::pair<int32_t, int32_t>> ordenada;  // scratch of ordenar_por_cobertura
};

const uint64_t* vizinhos_de(const contexto& c, int32_t v) {
    return &c.b.vizinhos[static_cast<size_t>(v) * c.w];
}

uint64_t* nivel(contexto& c, int32_t prof, int32_t qual) {
    return &c.pilha[(static_cast<size_t>(prof) * 3 + qual) * c.w];
}

uint64_t* rascunho(contexto& c, int32_t qual) { return &c.trabalho[static_cast<size_t>(qual) * c.w]; }

bool vazio(const uint64_t* s, int32_t w) {
    for (int32_t k = 0; k < w; k++)
        if (s[k]) return false;
    return true;
}

// Calls f(v) for every v in s, by increasing number.
template <typename F>
void para_cada(const uint64_t* s, int32_t w, F f) {
    for (int32_t k = 0; k < w; k++)
        for (uint64_t resto = s[k]; resto; resto &= resto - 1) f(k * 64 + __builtin_ctzll(resto));
}

// Vertices still needed by the undominated ones and the required ones that are not in the part:
// a vertex first dominated from the i-th ring of vertices around the part, or a required vertex
// in that ring, needs i more members. Returns limite + 1 when some of them cannot be reached.
int32_t limite_por_distancia(contexto& c, const uint64_t* parte, const uint64_t* fora,
                             const uint64_t* dominados, const uint64_t* sem_dono,
                             const uint64_t* faltam, int32_t folga) {
    int32_t w = c.w;
    uint64_t *anel = rascunho(c, 2), *visto = rascunho(c, 3), *resto_u = rascunho(c, 4),
             *resto_f = rascunho(c, 5), *alcance = rascunho(c, 6);
    for (int32_t k = 0; k < w; k++) {
        anel[k] = dominados[k] & ~parte[k] & ~fora[k];
        visto[k] = dominados[k];
        resto_u[k] = sem_dono[k];
        resto_f[k] = faltam[k];
    }
    for (int32_t i = 1; i <= folga; i++) {
        if (vazio(anel, w)) return folga + 1;
        for (int32_t k = 0; k < w; k++) alcance[k] = 0;
        para_cada(anel, w, [&](int32_t v) {
            const uint64_t* linha = vizinhos_de(c, v);
            for (int32_t k = 0; k < w; k++) alcance[k] |= linha[k];
        });
        bool resta = false;
        for (int32_t k = 0; k < w; k++) {
            resto_u[k] &= ~alcance[k];
            resto_f[k] &= ~anel[k];
            if (resto_u[k] | resto_f[k]) resta = true;
        }
        if (!resta) return i;
        for (int32_t k = 0; k < w; k++) {
            anel[k] = alcance[k] & ~visto[k] & ~fora[k];
            visto[k] |= anel[k];
        }
    }
    return folga + 1;
}

// Puts c.por_cobertura in order, largest cover first. Covers are small numbers, so counting them
// into buckets costs far less than comparing, which matters: most lists are never read in order.
void ordenar_por_cobertura(contexto& c) {
    std::vector<std::pair<int32_t, int32_t>>& lista = c.por_cobertura;
    int32_t maior = 0;
    for (auto [valor, v] : lista) maior = std::max(maior, valor);
    c.baldes.assign(maior + 2, 0);
    for (auto [valor, v] : lista) c.baldes[maior - valor + 1]++;
    for (int32_t i = 1; i <= maior + 1; i++) c.baldes[i] += c.baldes[i - 1];
    c.ordenada.resize(lista.size());
    for (auto [valor, v] : lista) c.ordenada[c.baldes[maior - valor]++] = {valor, v};
    lista.swap(c.ordenada);
    c.por_cobertura_em_ordem = true;
}

// Whether 'r' vertices outside 'proibidos' together dominate 'resto', the pending vertices: with
// few members left the fractional bound is often loose where the exact answer is cheap. One of
// them dominates the pending vertex with the fewest dominators; once a choice has been tried it
// is ruled out for the next ones, since every set holding it has been looked at. alcance[i] is
// the most pending vertices that i of them can dominate, as far as the call above knows (none
// for the first call).
bool cobrem_poucos(contexto& c, uint64_t* espaco, const uint64_t* proibidos, const uint64_t* resto,
                   int32_t r, const int32_t* alcance) {
    int32_t w = c.w;
    int32_t quantos = 0;
    for (int32_t k = 0; k < w; k++) quantos += __builtin_popcountll(resto[k]);
    if (quantos == 0) return true;
    if (r <= 0 || (alcance && quantos > alcance[r])) return false;
    // Choices only ever shrink what is left to dominate and who may dominate it, so the covers of
    // the call above bound this one too. Found afresh they bound more, and cost little next to the
    // calls below one that still has two or more members to choose.
    int32_t proprio[5] = {};
    if (r >= 2 || !alcance) {
        int32_t maiores[4] = {};
        auto contar = [&](int32_t v) {
            const uint64_t* linha = vizinhos_de(c, v);
            int32_t valor = 0;
            for (int32_t j = 0; j < w; j++) valor += __builtin_popcountll(linha[j] & resto[j]);
            return valor;
        };
        if (r == 2 && !c.por_cobertura.empty()) {
            if (!c.por_cobertura_em_ordem) ordenar_por_cobertura(c);
            // What is left is part of what the call above counted, so no vertex covers more of it
            // than it did there: in that call's order, the scan stops once no vertex can beat the
            // second largest cover found.
            for (auto [cobertura_antes, v] : c.por_cobertura) {
                if (cobertura_antes <= maiores[1]) break;
                if (tem(proibidos, v)) continue;
                int32_t valor = contar(v);
                for (int32_t i = 0; i < 2; i++)
                    if (valor > maiores[i]) std::swap(valor, maiores[i]);
            }
        } else {
            const uint64_t* relevantes = rascunho(c, 8);
            if (r == 3) c.por_cobertura.clear();
            for (int32_t k = 0; k < w; k++) {
                for (uint64_t livres = relevantes[k] & ~proibidos[k]; livres; livres &= livres - 1) {
                    int32_t v = k * 64 + __builtin_ctzll(livres);
                    int32_t valor = contar(v);
                    if (r == 3) c.por_cobertura.push_back({valor, v});
                    for (int32_t i = 0; i < r; i++)
                        if (valor > maiores[i]) std::swap(valor, maiores[i]);
                }
            }
            if (r == 3) c.por_cobertura_em_ordem = false;
        }
        for (int32_t i = 0; i < r; i++) proprio[i + 1] = proprio[i] + maiores[i];
        alcance = proprio;
    }
    if (quantos > alcance[r]) return false;
    uint64_t *resto2 = espaco, *proibidos2 = espaco + w, *opcoes = espaco + 2 * w;
    if (r == 1) {
        for (int32_t k = 0; k < w; k++) opcoes[k] = ~proibidos[k];
        bool algum = true;
        para_cada(resto, w, [&](int32_t u) {
            if (!algum) return;
            const uint64_t* linha = vizinhos_de(c, u);
            algum = false;
            for (int32_t k = 0; k < w; k++)
                if ((opcoes[k] &= linha[k])) algum = true;
        });
        return algum;
    }
    // The counts of dominators are those of the first call; the few choices ruled out since then
    // change them little, and any choice of pending vertex keeps the answer exact.
    int32_t alvo = -1, menos = c.m + 1;
    para_cada(resto, w, [&](int32_t u) {
        if (c.dominadores[u] < menos) {
            menos = c.dominadores[u];
            alvo = u;
        }
    });
    const uint64_t* linha_alvo = vizinhos_de(c, alvo);
    for (int32_t k = 0; k < w; k++) {
        opcoes[k] = linha_alvo[k] & ~proibidos[k];
        proibidos2[k] = proibidos[k];
    }
    bool achou = false;
    para_cada(opcoes, w, [&](int32_t x) {
        if (achou) return;
        const uint64_t* linha = vizinhos_de(c, x);
        for (int32_t k = 0; k < w; k++) resto2[k] = resto[k] & ~linha[k];
        if (cobrem_poucos(c, espaco + 3 * w, proibidos2, resto2, r - 1, alcance))
            achou = true;
        por(proibidos2, x);
    });
    return achou;
}

// How many undominated vertices v can be charged with if it joins. A vertex whose neighbours
// (not ruled out) are all undominated is not next to the part, so it joins through one of them:
// that neighbour is charged to its own parent on the way to the part, not to v, hence one less.
int32_t cobertura(const contexto& c, int32_t v, const uint64_t* fora, const uint64_t* sem_dono) {
    const uint64_t* linha = vizinhos_de(c, v);
    int32_t total = 0;
    bool so_sem_dono = true;
    for (int32_t k = 0; k < c.w; k++) {
        total += __builtin_popcountll(linha[k] & sem_dono[k]);
        if (linha[k] & ~fora[k] & ~sem_dono[k]) so_sem_dono = false;
    }
    return so_sem_dono ? total - 1 : total;
}

// The shares of the coverage bound, raised where no dominator is charged in full: a member v
// carries at most its 'cobre' largest shares among its undominated neighbours, and raising one
// share by d raises that sum by at most d, so each share may grow by the least room left among its
// possible dominators. Gives the sum of the shares, still a lower bound on the members needed.
double aumentar_parcelas(contexto& c, const uint64_t* fora, const uint64_t* sem_dono,
                         const uint64_t* relevantes) {
    int32_t w = c.w;
    para_cada(relevantes, w, [&](int32_t v) {
        const uint64_t* linha = vizinhos_de(c, v);
        double soma = 0, menor_parcela = 2;
        int32_t quantos = 0;
        for (int32_t k = 0; k < w; k++)
            for (uint64_t resto = linha[k] & sem_dono[k]; resto; resto &= resto - 1) {
                double parcela = c.parcela[k * 64 + __builtin_ctzll(resto)];
                soma += parcela;
                if (parcela < menor_parcela) menor_parcela = parcela;
                quantos++;
            }
        if (c.cobre[v] < quantos) soma -= menor_parcela;
        c.sobra[v] = 1 - soma - 1e-12;
    });
    double total = 0;
    para_cada(sem_dono, w, [&](int32_t u) {
        const uint64_t* linha = vizinhos_de(c, u);
        double folga = 1;
        for (int32_t k = 0; k < w; k++)
            for (uint64_t resto = linha[k] & ~fora[k]; resto; resto &= resto - 1)
                folga = std::min(folga, c.sobra[k * 64 + __builtin_ctzll(resto)]);
        if (folga > 0) {
            c.parcela[u] += folga;
            for (int32_t k = 0; k < w; k++)
                for (uint64_t resto = linha[k] & ~fora[k]; resto; resto &= resto - 1)
                    c.sobra[k * 64 + __builtin_ctzll(resto)] -= folga;
        }
        total += c.parcela[u];
    });
    return total;
}

// Each undominated vertex needs a new member among its neighbours that are not ruled out; one
// member is charged with at most 'cobre' of them, so the shares 1 / (best cover among its
// possible dominators) add up to a lower bound. Only the vertices in 'pendentes' need shares; the
// covers count all of 'sem_dono'. Returns -1 when a vertex has no possible dominator left,
// and fills 'forcados' with the dominators that are the only one left for some vertex.
int32_t limite_por_cobertura(contexto& c, const uint64_t* parte, const uint64_t* fora,
                             const uint64_t* sem_dono, const uint64_t* pendentes,
                             uint64_t* forcados, int32_t folga, double& soma_parcelas) {
    int32_t w = c.w;
    for (int32_t k = 0; k < w; k++) forcados[k] = 0;
    // Only the possible dominators of undominated vertices and the vertices next to the part are
    // ever looked at; the latter have no undominated neighbour outside the former.
    uint64_t* relevantes = rascunho(c, 8);
    for (int32_t k = 0; k < w; k++) relevantes[k] = 0;
    para_cada(sem_dono, w, [&](int32_t u) {
        const uint64_t* linha = vizinhos_de(c, u);
        for (int32_t k = 0; k < w; k++) relevantes[k] |= linha[k];
    });
    for (int32_t v = 0; v < c.m; v++) c.cobre[v] = 0;
    for (int32_t k = 0; k < w; k++) relevantes[k] &= ~fora[k] & ~parte[k];
    // Near the limit a cheaper test comes first: the few members still to come are charged with at
    // most their covers, so the largest 'folga' covers must reach every pending vertex.
    if (folga <= 4) {
        int32_t maiores[4] = {};
        para_cada(relevantes, w, [&](int32_t v) {
            int32_t valor = c.cobre[v] = cobertura(c, v, fora, sem_dono);
            for (int32_t i = 0; i < folga; i++)
                if (valor > maiores[i]) std::swap(valor, maiores[i]);
        });
        int32_t alcancaveis = 0;
        for (int32_t i = 0; i < folga; i++) alcancaveis += maiores[i];
        for (int32_t k = 0; k < w; k++) alcancaveis -= __builtin_popcountll(pendentes[k]);
        if (alcancaveis < 0) return folga + 1;
        uint64_t* proibidos = c.poucos.data();
        for (int32_t k = 0; k < w; k++) proibidos[k] = fora[k] | parte[k];
        para_cada(pendentes, w, [&](int32_t u) {
            const uint64_t* linha = vizinhos_de(c, u);
            int32_t quantas = 0;
            for (int32_t k = 0; k < w; k++) quantas += __builtin_popcountll(linha[k] & ~proibidos[k]);
            c.dominadores[u] = quantas;
        });
        c.por_cobertura.clear();
        if (!cobrem_poucos(c, proibidos + w, proibidos, pendentes, folga, nullptr)) return folga + 1;
    } else {
        para_cada(relevantes, w, [&](int32_t v) { c.cobre[v] = cobertura(c, v, fora, sem_dono); });
    }
    bool impossivel = false;
    double soma = 0;
    para_cada(pendentes, w, [&](int32_t u) {
        const uint64_t* linha = vizinhos_de(c, u);
        int32_t maior = 0, opcoes = 0, unica = -1;
        for (int32_t k = 0; k < w; k++)
            for (uint64_t resto = linha[k] & ~fora[k]; resto; resto &= resto - 1) {
                int32_t x = k * 64 + __builtin_ctzll(resto);
                opcoes++;
                unica = x;
                if (c.cobre[x] > maior) maior = c.cobre[x];
            }
        if (maior == 0) impossivel = true;
        else soma += c.parcela[u] = 1.0 / maior;
        if (opcoes == 1) por(forcados, unica);
    });
    if (impossivel) return -1;
    // Raising the shares costs about as much again; it is only worth it when they do not cut yet.
    if (std::ceil(soma - 1e-9) > folga) return static_cast<int32_t>(std::ceil(soma - 1e-9));
    soma_parcelas = aumentar_parcelas(c, fora, pendentes, relevantes);
    return static_cast<int32_t>(std::ceil(soma_parcelas - 1e-9));
}

// A member v carries at most 1 - sobra[v] of the shares and any other member at most 1, so a part
// that takes v needs at least the sum of the shares plus sobra[v] more members; a vertex next to no
// pending vertex carries nothing and costs a whole member. Those that would pass the limit are
// ruled out for the rest of this branch; the required ones are counted apart and kept. Returns
// false when one of them is forced.
bool descartar_caros(contexto& c, uint64_t* fora, const uint64_t* parte, const uint64_t* faltam,
                     const uint64_t* forcados, double soma_parcelas, int32_t folga) {
    int32_t w = c.w;
    double teto = folga + 1e-9 - soma_parcelas;
    if (teto >= 1) return true;
    const uint64_t* relevantes = rascunho(c, 8);
    bool possivel = true;
    for (int32_t k = 0; k < w; k++) {
        uint64_t caros = ~relevantes[k] & ~parte[k] & ~fora[k];
        for (uint64_t resto = relevantes[k]; resto; resto &= resto - 1) {
            int32_t v = k * 64 + __builtin_ctzll(resto);
            if (c.sobra[v] > teto) caros |= resto & -resto;
        }
        if (k == w - 1 && (c.m & 63)) caros &= (UINT64_C(1) << (c.m & 63)) - 1;
        caros &= ~faltam[k];
        if (caros & forcados[k]) possivel = false;
        fora[k] |= caros;
    }
    return possivel;
}

void registrar(contexto& c, const uint64_t* parte, int32_t tamanho) {
    if (tamanho >= c.melhor) return;
    c.melhor = tamanho;
    c.testemunha.assign(parte, parte + c.w);
    if (c.parar_no_primeiro) c.parar = true;
    else c.limite = tamanho - 1;
}

// The vertex next to the part to branch on: a required one if any (it must join, so there is no
// second branch), else the one that would dominate the most undominated vertices.
int32_t escolher(contexto& c, const uint64_t* borda, const uint64_t* faltam, bool& forcado) {
    int32_t melhor_v = -1, melhor_cobre = -1;
    forcado = false;
    for (int32_t k = 0; k < c.w; k++)
        if (borda[k] & faltam[k]) {
            forcado = true;
            return k * 64 + __builtin_ctzll(borda[k] & faltam[k]);
        }
    para_cada(borda, c.w, [&](int32_t v) {
        if (c.cobre[v] > melhor_cobre) {
            melhor_cobre = c.cobre[v];
            melhor_v = v;
        }
    });
    return melhor_v;
}

// Shares raised where ruling out v left room: each pending neighbour of v lost a dominator, and the
// shares before were within reach of every dominator, so they still are and may only grow. Gives
// false when such a neighbour has no dominator left; adds to the sum what was raised.
bool reaproveitar_parcelas(contexto& c, int32_t v, const uint64_t* fora, const uint64_t* pendentes,
                           double& soma_parcelas) {
    int32_t w = c.w;
    const uint64_t* perto = vizinhos_de(c, v);
    for (int32_t j = 0; j < w; j++)
        for (uint64_t resto_u = perto[j] & pendentes[j]; resto_u; resto_u &= resto_u - 1) {
            const uint64_t* linha = vizinhos_de(c, j * 64 + __builtin_ctzll(resto_u));
            double folga = 1;
            bool algum = false;
            for (int32_t k = 0; k < w; k++)
                for (uint64_t resto = linha[k] & ~fora[k]; resto; resto &= resto - 1) {
                    folga = std::min(folga, c.sobra[k * 64 + __builtin_ctzll(resto)]);
                    algum = true;
                }
            if (!algum) return false;
            if (folga > 0) {
                c.parcela[j * 64 + __builtin_ctzll(resto_u)] += folga;
                soma_parcelas += folga;
                for (int32_t k = 0; k < w; k++)
                    for (uint64_t resto = linha[k] & ~fora[k]; resto; resto &= resto - 1)
                        c.sobra[k * 64 + __builtin_ctzll(resto)] -= folga;
            }
        }
    return true;
}

// The undominated vertices, the required ones still outside and the pending ones of a node; gives
// how many required vertices are still outside.
int32_t preparar_no(contexto& c, const uint64_t* parte, const uint64_t* dominados, uint64_t* sem_dono,
                    uint64_t* faltam, uint64_t* pendentes) {
    int32_t w = c.w, quantos_faltam = 0;
    for (int32_t k = 0; k < w; k++) {
        sem_dono[k] = c.alvos[k] & ~dominados[k];
        faltam[k] = c.obrigatorios[k] & ~parte[k];
        pendentes[k] = sem_dono[k] & ~faltam[k];
        quantos_faltam += __builtin_popcountll(faltam[k]);
    }
    para_cada(faltam, w, [&](int32_t v) {
        const uint64_t* linha = vizinhos_de(c, v);
        for (int32_t k = 0; k < w; k++) pendentes[k] &= ~linha[k];
    });
    return quantos_faltam;
}

// A node and the vertices ruled out after it: each vertex branched on joins in a child, then is
// ruled out here, and the bounds are brought up to date from this node's shares instead of being
// computed afresh. 'desvios' is how many more vertices may be ruled out on the way down (any
// number when negative); a pass so bounded is not complete.
// One more node; false when that is one more than the allowance.
bool contar_no(contexto& c) {
    if (++c.nos <= c.orcamento) return true;
    c.parar = true;
    return false;
}

void explorar(contexto& c, int32_t prof, int32_t tamanho, int32_t desvios) {
    if (!contar_no(c)) return;
    int32_t w = c.w;
    uint64_t *parte = nivel(c, prof, 0), *fora = nivel(c, prof, 1), *dominados = nivel(c, prof, 2);
    uint64_t *sem_dono = rascunho(c, 0), *faltam = rascunho(c, 1), *forcados = rascunho(c, 7),
             *pendentes = rascunho(c, 9);
    bool completo = true;
    for (int32_t k = 0; k < w; k++)
        if ((c.alvos[k] & ~dominados[k]) | (c.obrigatorios[k] & ~parte[k])) completo = false;
    if (completo) {
        registrar(c, parte, tamanho);
        return;
    }
    int32_t folga = c.limite - tamanho;
    if (folga <= 0) return;
    // Each required vertex still outside is one more member, and dominates its neighbours itself:
    // the coverage bound is left with the undominated vertices that none of them will dominate.
    int32_t quantos_faltam = preparar_no(c, parte, dominados, sem_dono, faltam, pendentes);
    double soma_parcelas = 0;
    int32_t por_cobertura = limite_por_cobertura(c, parte, fora, sem_dono, pendentes, forcados,
                                                 folga - quantos_faltam, soma_parcelas);
    if (por_cobertura < 0 || quantos_faltam + por_cobertura > folga) return;
    // Kept per depth; the room is taken as the search goes deeper, so a child may move it.
    size_t onde = static_cast<size_t>(prof) * c.m;
    if (c.cobres_salvos.size() < onde + c.m) {
        c.salvas.resize(2 * (onde + c.m));
        c.cobres_salvos.resize(onde + c.m);
    }
    for (;;) {
        if (!descartar_caros(c, fora, parte, faltam, forcados, soma_parcelas,
                             folga - quantos_faltam))
            return;
        for (int32_t k = 0; k < w; k++) faltam[k] |= forcados[k];
        if (limite_por_distancia(c, parte, fora, dominados, sem_dono, faltam, folga) > folga) return;

        uint64_t* borda = rascunho(c, 2);
        for (int32_t k = 0; k < w; k++) borda[k] = dominados[k] & ~parte[k] & ~fora[k];
        bool forcado;
        int32_t v = escolher(c, borda, faltam, forcado);
        if (v < 0) return;

        uint64_t *parte2 = nivel(c, prof + 1, 0), *fora2 = nivel(c, prof + 1, 1),
                 *dominados2 = nivel(c, prof + 1, 2);
        const uint64_t* linha = vizinhos_de(c, v);
        for (int32_t k = 0; k < w; k++) {
            parte2[k] = parte[k];
            fora2[k] = fora[k];
            dominados2[k] = dominados[k] | linha[k];
        }
        por(parte2, v);
        if (!forcado) {
            std::copy(c.parcela.begin(), c.parcela.end(), c.salvas.begin() + 2 * onde);
            std::copy(c.sobra.begin(), c.sobra.end(), c.salvas.begin() + 2 * onde + c.m);
            std::copy(c.cobre.begin(), c.cobre.end(), c.cobres_salvos.begin() + onde);
        }
        explorar(c, prof + 1, tamanho + 1, desvios);
        if (forcado || c.parar || desvios == 0) return;
        if (desvios > 0) desvios--;
        auto salvas = c.salvas.begin() + 2 * onde;
        std::copy(salvas, salvas + c.m, c.parcela.begin());
        std::copy(salvas + c.m, salvas + 2 * c.m, c.sobra.begin());
        std::copy(c.cobres_salvos.begin() + onde, c.cobres_salvos.begin() + onde + c.m,
                  c.cobre.begin());

        if (!contar_no(c)) return;
        por(fora, v);
        folga = c.limite - tamanho;
        if (folga <= 0) return;
        quantos_faltam = preparar_no(c, parte, dominados, sem_dono, faltam, pendentes);
        if (!reaproveitar_parcelas(c, v, fora, pendentes, soma_parcelas)) return;
        if (quantos_faltam + std::ceil(soma_parcelas - 1e-9) > folga) return;
        // Fresh shares can cut where the kept ones do not; on sparse graphs they often do, on dense
        // ones seldom, and they cost as much as a whole node. So they are computed only near the
        // limit, while one in eight of them or more cuts, and now and then to see if that changed.
        if (quantos_faltam + soma_parcelas > folga - 1 &&
            (c.recalculos < 64 || 8 * c.cortes_do_recalculo >= c.recalculos ||
             (++c.sem_recalcular & 15) == 0)) {
            double nova = 0;
            int32_t pc = limite_por_cobertura(c, parte, fora, sem_dono, pendentes, forcados,
                                              folga - quantos_faltam, nova);
            c.recalculos++;
            if (pc < 0 || quantos_faltam + pc > folga) {
                c.cortes_do_recalculo++;
                return;
            }
            soma_parcelas = nova;
            continue;
        }
        // What the bound of this node left in the scratch sets is gone with the child: the
        // possible dominators and the forced ones are found again.
        uint64_t* relevantes = rascunho(c, 8);
        for (int32_t k = 0; k < w; k++) {
            relevantes[k] = 0;
            forcados[k] = 0;
        }
        para_cada(sem_dono, w, [&](int32_t u) {
            const uint64_t* vizinhos_u = vizinhos_de(c, u);
            for (int32_t k = 0; k < w; k++) relevantes[k] |= vizinhos_u[k];
        });
        for (int32_t k = 0; k < w; k++) relevantes[k] &= ~fora[k] & ~parte[k];
        para_cada(pendentes, w, [&](int32_t u) {
            const uint64_t* vizinhos_u = vizinhos_de(c, u);
            int32_t opcoes = 0, unica = -1;
            for (int32_t k = 0; k < w; k++) {
                uint64_t resto = vizinhos_u[k] & ~fora[k];
                if (resto) unica = k * 64 + __builtin_ctzll(resto);
                opcoes += __builtin_popcountll(resto);
            }
            if (opcoes == 1) por(forcados, unica);
        });
    }
}

// Starts the part at vertex 'raiz', with 'fora' ruled out.
void partir_de(contexto& c, int32_t raiz, const uint64_t* fora, int32_t desvios) {
    uint64_t *parte = nivel(c, 0, 0), *fora0 = nivel(c, 0, 1), *dominados = nivel(c, 0, 2);
    const uint64_t* linha = vizinhos_de(c, raiz);
    for (int32_t k = 0; k < c.w; k++) {
        parte[k] = 0;
        fora0[k] = fora[k];
        dominados[k] = linha[k];
    }
    por(parte, raiz);
    por(dominados, raiz);
    explorar(c, 0, 1, desvios);
}

// One pass over the roots: from the first required vertex if any, else from each neighbour of
// the vertex with the fewest possible dominators.
void percorrer(contexto& c, const uint64_t* fora, int32_t desvios) {
    int32_t m = c.m;
    if (!vazio(c.obrigatorios.data(), c.w)) {
        int32_t raiz = -1;
        para_cada(c.obrigatorios.data(), c.w, [&](int32_t v) { if (raiz < 0) raiz = v; });
        partir_de(c, raiz, fora, desvios);
    } else {
        // Nothing is required: some neighbour of the vertex with the fewest possible dominators
        // is a member; try each, ruling out those already tried.
        int32_t alvo = -1, menos = m + 1;
        for (int32_t v = 0; v < m; v++) {
            int32_t opcoes = 0;
            for (int32_t k = 0; k < c.w; k++)
                opcoes += __builtin_popcountll(vizinhos_de(c, v)[k] & ~fora[k]);
            if (opcoes < menos) {
                menos = opcoes;
                alvo = v;
            }
        }
        conjunto tentados(fora, fora + c.w);
        const uint64_t* opcoes = vizinhos_de(c, alvo);
        for (int32_t k = 0; k < c.w && !c.parar; k++)
            for (uint64_t resto = opcoes[k] & ~fora[k]; resto && !c.parar; resto &= resto - 1) {
                int32_t raiz = k * 64 + __builtin_ctzll(resto);
                partir_de(c, raiz, tentados.data(), desvios);
                por(tentados.data(), raiz);
            }
    }
}

}  // namespace

void resolver_por_busca(const bloco& b, const condicoes& pedido, int32_t limite,
                        bool parar_no_primeiro, int32_t& tamanho, conjunto& testemunha,
                        uint64_t& nos, uint64_t orcamento) {
    int32_t m = static_cast<int32_t>(b.vertices.size());
    contexto c{b, m, b.w, conjunto(b.w, 0), conjunto(b.w, 0), limite, parar_no_primeiro, orcamento,
               false, limite + 1, {}, 0, {}, {}, {}, {}, {}, {}, {}, 0, 0, 0, {}, {}, {}, false, {}, {}};
    c.pilha.assign(static_cast<size_t>(2 * m + 2) * 3 * c.w, 0);
    c.cobre.assign(m, 0);
    c.parcela.assign(m, 0);
    c.sobra.assign(m, 0);
    c.trabalho.assign(static_cast<size_t>(10) * c.w, 0);
    c.poucos.assign(static_cast<size_t>(16) * c.w, 0);
    c.dominadores.assign(m, 0);
    const conjunto& fora = pedido.fora;
    for (int32_t v = 0; v < m; v++)
        if (!tem(b.cortes.data(), v)) por(c.alvos.data(), v);
    bool contraditorio = false;
    for (int32_t k = 0; k < c.w; k++) {
        c.obrigatorios[k] = b.cortes[k] | pedido.dentro[k];
        if (c.obrigatorios[k] & fora[k]) contraditorio = true;
    }
    // Depth first, the smallest part is often found late, after long work under a limit still
    // above it. Passes down every root that rule out at most 0, 1, then 2 vertices on the way find
    // small parts early and cheaply, and the complete pass after them works under a lower limit.
    // A yes-or-no question has a fixed limit and gains nothing from them.
    if (!contraditorio) {
        if (!parar_no_primeiro)
            for (int32_t desvios = 0; desvios < 3; desvios++) percorrer(c, fora.data(), desvios);
        percorrer(c, fora.data(), -1);
    }
    tamanho = c.nos > orcamento ? -1 : c.melhor;
    testemunha = c.testemunha;
    nos += c.nos;
}

void resolver_bloco(const bloco& b, const condicoes& pedido, int32_t limite, bool parar_no_primeiro,
                    int32_t& tamanho, conjunto& testemunha, uint64_t& nos) {
    if (!b.arvore.nos.empty())
        resolver_por_arvore(b, pedido, limite, tamanho, testemunha, nos);
    else
        resolver_por_busca(b, pedido, limite, parar_no_primeiro, tamanho, testemunha, nos);
}
