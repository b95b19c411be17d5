// The coverage bound. Each undominated vertex needs a new member among its neighbours that are not
// ruled out; one member is charged with at most 'cobre' of them, so the shares 1 / (best cover
// among its possible dominators) add up to a lower bound on the members needed. Dual ascent then
// raises the shares where no dominator is charged in full, and the room each member keeps rules
// out the members that would cost too much. The caller guarantees that the whole dominating set has
// two or more vertices, so that every vertex to dominate needs a member among its neighbours (a
// member itself is joined to another member).
#include "coverage_bound.h"

#include <algorithm>

#include "last_members.h"
#include "word_width.h"

namespace {

// How many undominated vertices v can be charged with if it joins. A vertex whose neighbours
// (not ruled out) are all undominated is not next to the part, so it joins through one of them:
// that neighbour is charged to its own parent on the way to the part, not to v, hence one less.
template <int W>
[[gnu::always_inline]] inline int32_t cobertura(const busca_bloco& c, int32_t v, const uint64_t* fora, const uint64_t* sem_dono) {
    const uint64_t* vizinhos = vizinhos_de(c, v);
    int32_t total = 0;
    bool so_sem_dono = true;
    for (int32_t k = 0; k < largura<W>(c); k++) {
        total += __builtin_popcountll(vizinhos[k] & sem_dono[k]);
        if (vizinhos[k] & ~fora[k] & ~sem_dono[k]) so_sem_dono = false;
    }
    return so_sem_dono ? total - 1 : total;
}

// The least room among the possible dominators of u, at most 1; 'algum' is false when u has none.
template <int W>
[[gnu::always_inline]] inline double menor_sobra(const busca_bloco& c, int32_t u, const uint64_t* fora, bool& algum) {
    double menor = 1;
    algum = false;
    para_cada_fora(vizinhos_de(c, u), fora, largura<W>(c), [&](int32_t x) {
        menor = std::min(menor, c.cobertura.sobra[x]);
        algum = true;
    });
    return menor;
}

// Raises u's share by 'aumento', taken from the room of each of its possible dominators.
template <int W, bool R>
[[gnu::always_inline]] inline void elevar(busca_bloco& c, int32_t u, const uint64_t* fora, double aumento) {
    mudar_parcela<R>(c, u, c.cobertura.parcela[u] + aumento);
    para_cada_fora(vizinhos_de(c, u), fora, largura<W>(c),
                   [&](int32_t x) { mudar_sobra<R>(c, x, c.cobertura.sobra[x] - aumento); });
}

// The room of each relevant vertex: a member v carries at most its 'cobre' largest shares among
// its undominated neighbours, so 1 less their sum (less the smallest one when it carries fewer
// than all of them).
template <int W, bool R>
void medir_sobras(busca_bloco& c, const uint64_t* pendentes) {
    parcelas_da_cobertura& p = c.cobertura;
    para_cada(c.no.relevantes.data(), largura<W>(c), [&](int32_t v) {
        double soma = 0, menor_parcela = 2;
        int32_t quantos = 0;
        para_cada_comum(vizinhos_de(c, v), pendentes, largura<W>(c), [&](int32_t u) {
            double parcela = p.parcela[u];
            soma += parcela;
            if (parcela < menor_parcela) menor_parcela = parcela;
            quantos++;
        });
        if (p.cobre[v] < quantos) soma -= menor_parcela;
        mudar_sobra<R>(c, v, 1 - soma - margem_da_sobra);
    });
}

// The shares raised where no dominator is charged in full: raising one share by d raises each of
// its dominators' sums by at most d, so each share may grow by the least room left among its
// possible dominators. Gives the sum of the shares, still a lower bound on the members needed.
template <int W, bool R>
double aumentar_parcelas(busca_bloco& c, const uint64_t* fora, const uint64_t* pendentes) {
    medir_sobras<W, R>(c, pendentes);
    double total = 0;
    para_cada(pendentes, largura<W>(c), [&](int32_t u) {
        if (c.usar.subida_das_parcelas) {
            bool algum;
            double aumento = menor_sobra<W>(c, u, fora, algum);
            if (aumento > 0) elevar<W, R>(c, u, fora, aumento);
        }
        total += c.cobertura.parcela[u];
    });
    return total;
}

// What a pending vertex's possible dominators say of it: how many there are, the last of them,
// and the largest cover among them.
struct dominadores_de {
    int32_t quantos = 0, unico = -1, maior_cobertura = 0;
};

template <int W>
[[gnu::always_inline]] inline dominadores_de olhar_dominadores(const busca_bloco& c, int32_t u, const uint64_t* fora) {
    dominadores_de d;
    para_cada_fora(vizinhos_de(c, u), fora, largura<W>(c), [&](int32_t x) {
        d.quantos++;
        d.unico = x;
        if (c.cobertura.cobre[x] > d.maior_cobertura) d.maior_cobertura = c.cobertura.cobre[x];
    });
    return d;
}

// Only the possible dominators of undominated vertices and the vertices next to the part are
// ever looked at; the latter have no undominated neighbour outside the former.
template <int W>
void encontrar_relevantes_w(busca_bloco& c, const uint64_t* parte, const uint64_t* fora) {
    uint64_t* relevantes = c.no.relevantes.data();
    for (int32_t k = 0; k < largura<W>(c); k++) relevantes[k] = 0;
    para_cada(c.no.sem_dono.data(), largura<W>(c), [&](int32_t u) {
        const uint64_t* vizinhos = vizinhos_de(c, u);
        for (int32_t k = 0; k < largura<W>(c); k++) relevantes[k] |= vizinhos[k];
    });
    for (int32_t k = 0; k < largura<W>(c); k++) relevantes[k] &= ~fora[k] & ~parte[k];
}

template <int W>
void encontrar_forcados_w(busca_bloco& c, const uint64_t* fora) {
    uint64_t* forcados = c.no.forcados.data();
    for (int32_t k = 0; k < largura<W>(c); k++) forcados[k] = 0;
    if (!c.usar.forcados) return;
    para_cada(c.no.pendentes.data(), largura<W>(c), [&](int32_t u) {
        const uint64_t* vizinhos = vizinhos_de(c, u);
        if (contar_fora(vizinhos, fora, largura<W>(c)) == 1) por(forcados, seguinte_fora(vizinhos, fora, largura<W>(c)));
    });
}

// The covers of the relevant vertices, 0 for the others.
template <int W, bool R>
void contar_coberturas(busca_bloco& c, const uint64_t* fora) {
    parcelas_da_cobertura& p = c.cobertura;
    const uint64_t* relevantes = c.no.relevantes.data();
    if (!R || p.vez == 0) std::fill(p.cobre.begin(), p.cobre.end(), 0);
    else
        for (int32_t v = 0; v < c.m; v++)
            if (p.cobre[v] != 0 && !tem(relevantes, v)) mudar_cobre<R>(c, v, 0);
    para_cada(relevantes, largura<W>(c),
              [&](int32_t v) { mudar_cobre<R>(c, v, cobertura<W>(c, v, fora, c.no.sem_dono.data())); });
}

template <int W, bool R>
int32_t limite_por_cobertura_w(busca_bloco& c, const uint64_t* parte, const uint64_t* fora,
                             int32_t restam, double& soma_parcelas) {
    const int32_t w = largura<W>(c);
    parcelas_da_cobertura& p = c.cobertura;
    uint64_t* forcados = c.no.forcados.data();
    const uint64_t* pendentes = c.no.pendentes.data();
    for (int32_t k = 0; k < w; k++) forcados[k] = 0;
    encontrar_relevantes_w<W>(c, parte, fora);
    contar_coberturas<W, R>(c, fora);
    // Near the cap a cheaper test comes first.
    if (c.usar.ultimos && restam <= c.ajuste.ultimos_membros && !ultimos_bastam(c, parte, fora, restam)) {
        c.contagem.cortes_por_ultimos++;
        return restam + 1;
    }
    bool impossivel = false;
    double soma = 0;
    para_cada(pendentes, w, [&](int32_t u) {
        dominadores_de d = olhar_dominadores<W>(c, u, fora);
        if (d.maior_cobertura == 0) impossivel = true;
        else if (c.usar.cobertura) {
            mudar_parcela<R>(c, u, p.inverso[d.maior_cobertura]);
            soma += p.parcela[u];
        }
        if (d.quantos == 1 && c.usar.forcados) por(forcados, d.unico);
    });
    if (impossivel) {
        c.contagem.cortes_por_cobertura++;
        return -1;
    }
    if (!c.usar.cobertura) return 0;
    // Raising the shares costs about as much again; it is only worth it when they do not cut yet.
    int32_t membros = membros_das_parcelas(soma);
    if (membros <= restam) {
        soma_parcelas = aumentar_parcelas<W, R>(c, fora, pendentes);
        membros = membros_das_parcelas(soma_parcelas);
    }
    if (membros > restam) c.contagem.cortes_por_cobertura++;
    return membros;
}

// Each pending neighbour of v lost a dominator, and the shares before were within reach of every
// dominator, so they still are and may only grow.
template <int W, bool R>
bool reaproveitar_parcelas_w(busca_bloco& c, int32_t v, const uint64_t* fora, double& soma_parcelas) {
    bool possivel = true;
    para_cada_comum(vizinhos_de(c, v), c.no.pendentes.data(), largura<W>(c), [&](int32_t u) {
        if (!possivel) return;
        bool algum;
        double aumento = menor_sobra<W>(c, u, fora, algum);
        if (!algum) {
            possivel = false;
            return;
        }
        if (aumento > 0) {
            elevar<W, R>(c, u, fora, aumento);
            soma_parcelas += aumento;
        }
    });
    return possivel;
}

// A member v carries at most 1 - sobra[v] of the shares and any other member at most 1, so a part
// that takes v needs at least the sum of the shares plus sobra[v] more members; a vertex next to
// no pending vertex carries nothing and costs a whole member.
template <int W>
bool descartar_caros_w(busca_bloco& c, uint64_t* fora, const uint64_t* parte, double soma_parcelas,
                     int32_t restam) {
    const int32_t w = largura<W>(c);
    double teto = restam + tolerancia_da_soma - soma_parcelas;
    if (teto >= 1) return true;
    const uint64_t *relevantes = c.no.relevantes.data(), *faltam = c.no.faltam.data(),
                   *forcados = c.no.forcados.data();
    bool possivel = true;
    for (int32_t k = 0; k < w; k++) {
        uint64_t caros = ~relevantes[k] & ~parte[k] & ~fora[k];
        for (uint64_t resto = relevantes[k]; resto; resto &= resto - 1) {
            int32_t v = k * 64 + __builtin_ctzll(resto);
            if (c.cobertura.sobra[v] > teto) caros |= resto & -resto;
        }
        if (k == w - 1 && (c.m & 63)) caros &= (UINT64_C(1) << (c.m & 63)) - 1;
        caros &= ~faltam[k];
        if (caros & forcados[k]) possivel = false;
        fora[k] |= caros;
    }
    return possivel;
}

}  // namespace

void encontrar_relevantes(busca_bloco& c, const uint64_t* parte, const uint64_t* fora) {
    pela_largura(c, [&](auto w) { encontrar_relevantes_w<w()>(c, parte, fora); });
}

void encontrar_forcados(busca_bloco& c, const uint64_t* fora) {
    pela_largura(c, [&](auto w) { encontrar_forcados_w<w()>(c, fora); });
}

// Logging the changes of the shares costs their loops a test on every write: only a search that
// logs them has it.
int32_t limite_por_cobertura(busca_bloco& c, const uint64_t* parte, const uint64_t* fora,
                             int32_t restam, double& soma_parcelas) {
    return pela_largura(c, [&](auto w) {
        return c.cobertura.por_registro ? limite_por_cobertura_w<w(), true>(c, parte, fora, restam, soma_parcelas)
                                        : limite_por_cobertura_w<w(), false>(c, parte, fora, restam, soma_parcelas);
    });
}

bool reaproveitar_parcelas(busca_bloco& c, int32_t v, const uint64_t* fora, double& soma_parcelas) {
    return pela_largura(c, [&](auto w) {
        return c.cobertura.por_registro ? reaproveitar_parcelas_w<w(), true>(c, v, fora, soma_parcelas)
                                        : reaproveitar_parcelas_w<w(), false>(c, v, fora, soma_parcelas);
    });
}

bool descartar_caros(busca_bloco& c, uint64_t* fora, const uint64_t* parte, double soma_parcelas,
                     int32_t restam) {
    return pela_largura(c, [&](auto w) { return descartar_caros_w<w()>(c, fora, parte, soma_parcelas, restam); });
}
