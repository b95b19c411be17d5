// The tree decompositions of blocks: every one is a valid nice decomposition of its block, and the
// narrowest of the tried orders is as narrow as known widths allow.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "blocks.h"
#include "decomposition.h"
#include "elimination_order.h"
#include "support.h"

namespace {

grafo_bits grafo_de(int32_t n, const arestas& lista) { return montar_grafo(n, lista); }


// Each edge in some bag, each vertex's nodes one connected piece of the tree, and the nice form:
// a node's bag follows from its children's by its type, and the root's bag is empty.
void verificar_decomposicao(const bloco& b, const decomposicao& d) {
    int32_t m = b.grafo.n, quantos = static_cast<int32_t>(d.nos.size());
    ASSERT_GT(quantos, 0);
    EXPECT_TRUE(d.nos.back().saco.empty());
    std::vector<int32_t> pai(quantos, -1);
    for (int32_t t = 0; t < quantos; t++) {
        const no_decomposicao& no = d.nos[t];
        for (int32_t f : {no.filho1, no.filho2})
            if (f >= 0) {
                ASSERT_LT(f, t) << "a child comes after its parent";
                ASSERT_EQ(pai[f], -1) << "a node with two parents";
                pai[f] = t;
            }
        std::vector<int32_t> esperado;
        switch (no.tipo) {
            case tipo_no::folha: break;
            case tipo_no::junta:
                esperado = d.nos[no.filho1].saco;
                ASSERT_EQ(d.nos[no.filho2].saco, esperado);
                break;
            case tipo_no::introduz:
                esperado = d.nos[no.filho1].saco;
                esperado.insert(std::upper_bound(esperado.begin(), esperado.end(), no.vertice), no.vertice);
                break;
            case tipo_no::esquece:
                esperado = d.nos[no.filho1].saco;
                esperado.erase(std::find(esperado.begin(), esperado.end(), no.vertice));
                break;
        }
        ASSERT_EQ(no.saco, esperado) << "node " << t;
    }
    std::vector<char> coberta(static_cast<size_t>(m) * m, 0);
    for (const no_decomposicao& no : d.nos)
        for (int32_t u : no.saco)
            for (int32_t v : no.saco) coberta[static_cast<size_t>(u) * m + v] = 1;
    for (int32_t u = 0; u < m; u++)
        for (int32_t v = 0; v < m; v++)
            ASSERT_TRUE(!tem(linha(b.grafo, u), v) || coberta[static_cast<size_t>(u) * m + v]);
    // A vertex's nodes are one piece when exactly one of them has a parent without it (or none).
    for (int32_t v = 0; v < m; v++) {
        int32_t topos = 0;
        for (int32_t t = 0; t < quantos; t++) {
            const std::vector<int32_t>& s = d.nos[t].saco;
            if (!std::binary_search(s.begin(), s.end(), v)) continue;
            const std::vector<int32_t>* acima = pai[t] >= 0 ? &d.nos[pai[t]].saco : nullptr;
            if (!acima || !std::binary_search(acima->begin(), acima->end(), v)) topos++;
        }
        EXPECT_EQ(topos, 1) << "vertex " << v;
    }
}

TEST(Decomposicao, EValidaEmBlocosAleatorios) {
    std::mt19937_64 gerador(20261219);
    int32_t decompostos = 0;
    for (int32_t rodada = 0; rodada < 120; rodada++) {
        int32_t n = 5 + rodada % 40;
        arestas lista = arvore_aleatoria(n, gerador);
        std::uniform_int_distribution<int32_t> vertice(0, n - 1);
        for (int32_t i = 0; i < n / 2 + rodada % 5; i++) {
            int32_t a = vertice(gerador), c = vertice(gerador);
            if (a != c) lista.push_back({a, c});
        }
        std::vector<bloco> blocos = blocos_de(grafo_de(n, lista));
        for (bloco& b : blocos) {
            decomposicao arvore;
            decompor(b, limites{}.maior_saco, arvore);
            if (arvore.nos.empty()) continue;
            decompostos++;
            std::ostringstream origem;
            origem << "round " << rodada << ", block of " << b.vertices.size();
            ASSERT_NO_FATAL_FAILURE(verificar_decomposicao(b, arvore)) << origem.str();
        }
    }
    EXPECT_GT(decompostos, 100);
}

// Least fill, a random tie-break or the sweep by frontier finds these widths even where least
// degree does not.
TEST(Decomposicao, AchaLargurasConhecidas) {
    arestas anel, estrela_de_triangulos, clique;
    for (int32_t v = 0; v < 500; v++) anel.push_back({v, (v + 1) % 500});
    for (int32_t a = 0; a < 7; a++)
        for (int32_t c = a + 1; c < 7; c++) clique.push_back({a, c});
    struct caso {
        const char* nome;
        int32_t n;
        arestas lista;
        int32_t largura;  // the largest bag of an optimal decomposition
    } casos[] = {{"cycle of 500", 500, anel, 3},
                 {"clique of 7", 7, clique, 7},
                 {"grid 3x40", 120, arestas_da_grade(3, 40), 4},
                 {"grid 5x30", 150, arestas_da_grade(5, 30), 6},
                 {"grid 7x100", 700, arestas_da_grade(7, 100), 8},
                 {"grid 10x30", 300, arestas_da_grade(10, 30), 11}};
    for (const caso& c : casos)
        for (bool pelos_estados : {false, true}) {
            eliminacao e;
            ASSERT_TRUE(melhor_eliminacao(grafo_de(c.n, c.lista), 20, e, pelos_estados)) << c.nome;
            EXPECT_EQ(e.largura, c.largura) << c.nome;
            EXPECT_FALSE(melhor_eliminacao(grafo_de(c.n, c.lista), c.largura - 1, e, pelos_estados)) << c.nome;
        }
}

// The same grid numbered along its long side and along its short one: by layers and by frontier
// both have bags of 11, the layers' (diagonals, no edge inside) twenty times the states, and
// which of the two came first depended on the numbering's ties. By states, neither numbering
// gets an order of more states than another as narrow.
TEST(Decomposicao, EntreIgualmenteEstreitasMenosEstados) {
    arestas transposta;
    for (auto [a, c] : arestas_da_grade(10, 30)) transposta.push_back({a % 30 * 10 + a / 30, c % 30 * 10 + c / 30});
    for (const arestas& lista : {arestas_da_grade(10, 30), transposta}) {
        grafo_bits g = grafo_de(300, lista);
        eliminacao melhor, cada;
        ASSERT_TRUE(melhor_eliminacao(g, 16, melhor, true));
        for (criterio c : {criterio::menor_grau, criterio::menor_preenchimento, criterio::por_camadas,
                           criterio::por_fronteira}) {
            if (!eliminar(g, c, 0, 16, cada) || cada.largura != melhor.largura) continue;
            EXPECT_LE(estados_estimados(g, melhor), estados_estimados(g, cada)) << lista[0].second;
        }
    }
}

}  // namespace
