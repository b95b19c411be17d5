// The steps of the dynamic program, each from the ways of one table (or two) to those of the
// next: a vertex comes into the bag, leaves it, or two tables over the same bag join. The tables
// from below and from above take the same steps, read in opposite directions (table_nodes.cpp).
#include "table_program.h"

namespace {

bool vizinhos(const programa& p, int32_t u, int32_t v) { return tem(linha(p.b.grafo, u), v); }

}  // namespace

void introduzir(programa& p, const std::vector<entrada>& de, const std::vector<int32_t>& saco, int32_t v,
                destino& para) {
    int32_t s = static_cast<int32_t>(saco.size()), i = posicao(saco, v);
    for (int32_t e = 0; e < static_cast<int32_t>(de.size()); e++) {
        codigos antes = {}, codigo = {};
        decodificar(de[e].estado, s - 1, antes);
        for (int32_t j = 0, k = 0; j < s; j++)
            if (j != i) codigo[j] = antes[k++];
        bool esta_fechado = de[e].estado & fechado;
        if (!tem(p.g.obrigatorios.data(), v)) {
            codigo[i] = sem_dono;
            for (int32_t j = 0; j < s; j++)
                if (j != i && codigo[j] >= primeira_peca && vizinhos(p, v, saco[j])) codigo[i] = dominado;
            guardar(p, para, codificar(codigo, s, esta_fechado), de[e].custo, e, -1);
        }
        if (tem(p.g.fora.data(), v) || esta_fechado) continue;
        // v joins a new piece, which absorbs the pieces of its neighbours in the bag.
        int8_t peca = primeira_peca + s;
        codigo[i] = peca;
        for (int32_t j = 0; j < s; j++) {
            if (j == i || !vizinhos(p, v, saco[j])) continue;
            if (codigo[j] < primeira_peca) {
                codigo[j] = dominado;
                continue;
            }
            int8_t velha = codigo[j];
            for (int32_t k = 0; k < s; k++)
                if (codigo[k] == velha) codigo[k] = peca;
        }
        guardar(p, para, codificar(codigo, s, false), de[e].custo + 1, e, -1);
    }
}

void esquecer(programa& p, const std::vector<entrada>& de, const std::vector<int32_t>& saco, int32_t v,
              destino& para) {
    int32_t s = static_cast<int32_t>(saco.size()), i = posicao(saco, v);
    for (int32_t e = 0; e < static_cast<int32_t>(de.size()); e++) {
        codigos codigo = {}, resto = {};
        decodificar(de[e].estado, s, codigo);
        bool esta_fechado = de[e].estado & fechado;
        // A vertex outside the part leaves for good: it must be dominated by now.
        if (codigo[i] == sem_dono) continue;
        int32_t mesma_peca = 0, outras_pecas = 0;
        for (int32_t j = 0; j < s; j++)
            if (j != i && codigo[j] >= primeira_peca) (codigo[j] == codigo[i] ? mesma_peca : outras_pecas)++;
        // The last vertex of a piece leaves it closed: only allowed when it is the only piece.
        if (codigo[i] >= primeira_peca && mesma_peca == 0) {
            if (outras_pecas > 0) continue;
            esta_fechado = true;
        }
        for (int32_t j = 0, k = 0; j < s; j++)
            if (j != i) resto[k++] = codigo[j];
        guardar(p, para, codificar(resto, s - 1, esta_fechado), de[e].custo, e, -1);
    }
}

void juntar(programa& p, const std::vector<entrada>& um, const std::vector<entrada>& outro, int32_t s,
            destino& para) {
    para_cada_par(um, outro, s, [&](int32_t e1, int32_t e2) {
        olhar_o_prazo(p);
        codigos codigo = {};
        unir(um[e1].estado, outro[e2].estado, s, codigo);
        bool esta_fechado = (um[e1].estado | outro[e2].estado) & fechado;
        guardar(p, para, codificar(codigo, s, esta_fechado), custo_unido(um[e1], outro[e2], s), e1, e2);
    });
}
