// The coverage bound's shares kept over a child: copied whole per depth in a small block, or
// their changes logged and undone in a large one.
#include "kept_shares.h"

#include <algorithm>

// The log grows by doubling, charged to the quota. While it moves, the old and the new buffers are
// both held, so the new one is charged whole before the old one is given back.
void anotar(busca_bloco& c, valor_da_cobertura qual, int32_t v, double antes) {
    parcelas_da_cobertura& p = c.cobertura;
    if (p.desfazer.size() == p.desfazer.capacity()) {
        size_t velho = p.desfazer.capacity(), novo = velho + std::max<size_t>(1024, velho);
        tomar(c.tomada, novo * sizeof(valor_anterior));
        p.desfazer.reserve(novo);
        largar(c.tomada, velho * sizeof(valor_anterior));
    }
    p.desfazer.push_back({qual, v, antes});
    p.marcas[3 * static_cast<size_t>(v) + static_cast<size_t>(qual)] = p.vez;
}

namespace {

// A small block's shares are copied whole per depth, which costs less than logging each change.
guarda_das_parcelas copiar_parcelas(busca_bloco& c, int32_t prof) {
    parcelas_da_cobertura& p = c.cobertura;
    size_t onde = static_cast<size_t>(prof) * c.m;
    if (p.cobres_salvos.size() < onde + c.m) {
        tomar(c.tomada, 20 * static_cast<uint64_t>(c.m));
        p.salvas.resize(2 * (onde + c.m));
        p.cobres_salvos.resize(onde + c.m);
    }
    std::copy(p.parcela.begin(), p.parcela.end(), p.salvas.begin() + 2 * onde);
    std::copy(p.sobra.begin(), p.sobra.end(), p.salvas.begin() + 2 * onde + c.m);
    std::copy(p.cobre.begin(), p.cobre.end(), p.cobres_salvos.begin() + onde);
    return {onde, 0};
}

void devolver_copia(busca_bloco& c, size_t onde) {
    parcelas_da_cobertura& p = c.cobertura;
    auto salvas = p.salvas.begin() + 2 * onde;
    std::copy(salvas, salvas + c.m, p.parcela.begin());
    std::copy(salvas + c.m, salvas + 2 * c.m, p.sobra.begin());
    std::copy(p.cobres_salvos.begin() + onde, p.cobres_salvos.begin() + onde + c.m, p.cobre.begin());
}

}  // namespace

// The shares, the room and the covers of the node at hand, kept over a child that moves them: from
// here on the first change of each value is logged.
guarda_das_parcelas salvar_parcelas(busca_bloco& c, int32_t prof) {
    parcelas_da_cobertura& p = c.cobertura;
    if (!p.por_registro) return copiar_parcelas(c, prof);
    guarda_das_parcelas g{p.desfazer.size(), p.vez};
    p.vez = ++p.vezes;
    return g;
}

// What the child's subtree changed given back, latest first.
void restaurar_parcelas(busca_bloco& c, const guarda_das_parcelas& g) {
    parcelas_da_cobertura& p = c.cobertura;
    if (!p.por_registro) {
        devolver_copia(c, g.marca);
        return;
    }
    while (p.desfazer.size() > g.marca) {
        const valor_anterior& a = p.desfazer.back();
        if (a.qual == valor_da_cobertura::parcela) p.parcela[a.vertice] = a.antes;
        else if (a.qual == valor_da_cobertura::sobra) p.sobra[a.vertice] = a.antes;
        else p.cobre[a.vertice] = static_cast<int32_t>(a.antes);
        p.desfazer.pop_back();
    }
    p.vez = g.anterior;
}

// Fresh shares can cut where the kept ones do not; on sparse graphs they often do, on dense ones
// seldom, and they cost as much as a whole node. So they are computed only near the cap, while
// they still cut often, and now and then to see if that changed (see search_options.h).
bool vale_recalcular(busca_bloco& c, int32_t quantos_faltam, double soma_parcelas, int32_t folga) {
    if (!c.usar.parcelas_mantidas) return true;
    parcelas_da_cobertura& p = c.cobertura;
    return quantos_faltam + soma_parcelas > folga - 1 &&
           (p.recalculos < c.ajuste.recalculos_de_prova || c.ajuste.um_corte_em * p.cortes_do_recalculo >= p.recalculos ||
            (++p.sem_recalcular % c.ajuste.amostra_de_recalculo) == 0);
}
