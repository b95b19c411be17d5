// The exact test of the last few members: with few members left the fractional bound is often
// loose where the exact answer is cheap. One of them dominates the pending vertex with the fewest
// dominators; once a choice has been tried it is ruled out for the next ones, since every set
// holding it has been looked at. The most pending vertices that i members can dominate, the sum of
// the i largest covers, bounds each call before it branches.
#include "last_members.h"

#include <algorithm>
#include <cassert>

#include "word_width.h"

namespace {

// The scratch sets of the test: the forbidden ones, then three per member still to choose.
static_assert(ultimos_membros_possiveis >= 1 && ultimos_membros_possiveis <= 8, "the exact test grows as candidates^members");
constexpr int32_t conjuntos_do_teste = 1 + 3 * ultimos_membros_possiveis;

// Puts c.ultimos.por_cobertura in order, largest cover first. Covers are small numbers, so
// counting them into buckets costs far less than comparing, which matters: most lists are never
// read in order.
void ordenar_por_cobertura(ultimos_do_no& u) {
    std::vector<std::pair<int32_t, int32_t>>& lista = u.por_cobertura;
    int32_t maior = 0;
    for (auto [valor, v] : lista) maior = std::max(maior, valor);
    u.baldes.assign(maior + 2, 0);
    for (auto [valor, v] : lista) u.baldes[maior - valor + 1]++;
    for (int32_t i = 1; i <= maior + 1; i++) u.baldes[i] += u.baldes[i - 1];
    u.ordenada.resize(lista.size());
    for (auto [valor, v] : lista) u.ordenada[u.baldes[maior - valor]++] = {valor, v};
    lista.swap(u.ordenada);
    u.em_ordem = true;
}

// Keeps 'valor' among the r largest so far, largest first.
void guardar_maior(int32_t valor, int32_t* maiores, int32_t r) {
    if (r <= 0 || valor <= maiores[r - 1]) return;  // most values are, and change nothing
    for (int32_t i = 0; i < r; i++)
        if (valor > maiores[i]) std::swap(valor, maiores[i]);
}

// The r largest covers of 'resto' by vertices outside 'proibidos'. The call with three members to
// choose notes every cover it counts; what is left below it is part of what it counted, so no
// vertex covers more there: in that order, the calls with two to choose stop scanning once no
// vertex can beat the second largest cover found.
template <int W>
void maiores_coberturas(busca_bloco& c, const uint64_t* proibidos, const uint64_t* resto, int32_t r,
                        int32_t* maiores) {
    ultimos_do_no& u = c.ultimos;
    auto contar_cobertos = [&](int32_t v) { return contar_comuns(vizinhos_de(c, v), resto, largura<W>(c)); };
    if (r == 2 && !u.por_cobertura.empty()) {
        if (!u.em_ordem) ordenar_por_cobertura(u);
        for (auto [cobertura_antes, v] : u.por_cobertura) {
            if (cobertura_antes <= maiores[1]) break;
            if (!tem(proibidos, v)) guardar_maior(contar_cobertos(v), maiores, 2);
        }
        return;
    }
    if (r == 3) u.por_cobertura.clear();
    para_cada_fora(c.no.relevantes.data(), proibidos, largura<W>(c), [&](int32_t v) {
        int32_t valor = contar_cobertos(v);
        if (r == 3) u.por_cobertura.push_back({valor, v});
        guardar_maior(valor, maiores, r);
    });
    if (r == 3) u.em_ordem = false;
}

// Whether r vertices outside 'proibidos' together dominate 'resto'. alcance[i] is the most
// pending vertices that i of them can dominate, as far as the call above knows (none for the
// first call).
template <int W>
bool cobrem_poucos(busca_bloco& c, uint64_t* espaco, const uint64_t* proibidos, const uint64_t* resto,
                   int32_t r, const int32_t* alcance) {
    int32_t w = largura<W>(c);
    int32_t quantos = contar(resto, w);
    if (quantos == 0) return true;
    if (r <= 0 || (alcance && quantos > alcance[r])) return false;
    assert(r <= ultimos_membros_possiveis);
    // Choices only ever shrink what is left to dominate and who may dominate it, so the covers of
    // the call above bound this one too. Found afresh they bound more, and cost little next to the
    // calls below one that still has two or more members to choose.
    int32_t proprio[ultimos_membros_possiveis + 1] = {};
    if (r >= 2 || !alcance) {
        int32_t maiores[ultimos_membros_possiveis] = {};
        maiores_coberturas<W>(c, proibidos, resto, r, maiores);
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
            const uint64_t* vizinhos = vizinhos_de(c, u);
            algum = false;
            for (int32_t k = 0; k < w; k++)
                if ((opcoes[k] &= vizinhos[k])) algum = true;
        });
        return algum;
    }
    // The counts of dominators are those of the first call; the few choices ruled out since then
    // change them little, and any choice of pending vertex keeps the answer exact.
    int32_t alvo = -1, menos = c.m + 1;
    para_cada(resto, w, [&](int32_t u) {
        if (c.ultimos.dominadores[u] < menos) {
            menos = c.ultimos.dominadores[u];
            alvo = u;
        }
    });
    const uint64_t* vizinhos_do_alvo = vizinhos_de(c, alvo);
    for (int32_t k = 0; k < w; k++) {
        opcoes[k] = vizinhos_do_alvo[k] & ~proibidos[k];
        proibidos2[k] = proibidos[k];
    }
    bool achou = false;
    para_cada(opcoes, w, [&](int32_t x) {
        if (achou) return;
        const uint64_t* vizinhos = vizinhos_de(c, x);
        for (int32_t k = 0; k < w; k++) resto2[k] = resto[k] & ~vizinhos[k];
        if (cobrem_poucos<W>(c, espaco + 3 * w, proibidos2, resto2, r - 1, alcance)) achou = true;
        por(proibidos2, x);
    });
    return achou;
}

template <int W>
bool ultimos_bastam_w(busca_bloco& c, const uint64_t* parte, const uint64_t* fora, int32_t restam) {
    assert(restam <= ultimos_membros_possiveis);
    int32_t w = largura<W>(c);
    const uint64_t* pendentes = c.no.pendentes.data();
    // The members still to come are charged with at most their covers, so the largest 'restam'
    // covers must reach every pending vertex.
    int32_t maiores[ultimos_membros_possiveis] = {};
    para_cada(c.no.relevantes.data(), w,
              [&](int32_t v) { guardar_maior(c.cobertura.cobre[v], maiores, restam); });
    int32_t alcancaveis = -contar(pendentes, w);
    for (int32_t i = 0; i < restam; i++) alcancaveis += maiores[i];
    if (alcancaveis < 0) return false;
    if (c.ultimos.espaco.empty()) c.ultimos.espaco.assign(static_cast<size_t>(conjuntos_do_teste) * w, 0);
    uint64_t* proibidos = c.ultimos.espaco.data();
    for (int32_t k = 0; k < w; k++) proibidos[k] = fora[k] | parte[k];
    para_cada(pendentes, w, [&](int32_t u) {
        c.ultimos.dominadores[u] = contar_fora(vizinhos_de(c, u), proibidos, w);
    });
    c.ultimos.por_cobertura.clear();
    return cobrem_poucos<W>(c, proibidos + w, proibidos, pendentes, restam, nullptr);
}

}  // namespace

bool ultimos_bastam(busca_bloco& c, const uint64_t* parte, const uint64_t* fora, int32_t restam) {
    return pela_largura(c, [&](auto w) { return ultimos_bastam_w<w()>(c, parte, fora, restam); });
}
