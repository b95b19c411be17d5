// The spanning-tree bound against the exact size of each block's part, and a known set that it
// proves smallest taken as a block's answer without changing the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "block_search.h"
#include "formats.h"
#include "graph_read.h"
#include "blocks.h"
#include "partial_answer.h"
#include "run_control.h"
#include "support.h"
#include "tree_bound.h"

namespace {

int32_t exato(const bloco& b) {
    condicoes nada{conjunto(b.grafo.w, 0), conjunto(b.grafo.w, 0)};
    estatisticas contagem;
    resposta r = resolver_por_busca(b, {nada, b.grafo.n, procura::menor}, opcoes_busca{}, UINT64_MAX, contagem);
    EXPECT_EQ(r.fim, desfecho::achou);
    return r.tamanho;
}

// Cycles of the given lengths, each joined to the next by an edge, with a pendant vertex on the
// last: every block is a cycle or a bridge, where the bound is exact.
grafo_bits colar_ciclos(const std::vector<int32_t>& comprimentos) {
    arestas lista;
    int32_t n = 0;
    for (size_t i = 0; i < comprimentos.size(); i++) {
        int32_t k = comprimentos[i];
        for (int32_t j = 0; j < k; j++) lista.push_back({n + j, n + (j + 1) % k});
        if (i > 0) lista.push_back({n - 1, n});
        n += k;
    }
    lista.push_back({n - 1, n});
    return montar_grafo(n + 1, lista);
}

TEST(LimitePorArvores, NuncaPassaDoTamanhoExatoDaParte) {
    std::mt19937_64 gerador(20261219);
    int32_t provados = 0;
    for (int32_t caso = 0; caso < 300; caso++) {
        int32_t n = std::uniform_int_distribution<int32_t>(3, 28)(gerador);
        int32_t extras = std::uniform_int_distribution<int32_t>(0, 2 * n)(gerador);
        grafo_bits grafo = esparso(n, extras, gerador);
        std::vector<bloco> blocos = blocos_de(grafo);
        for (const bloco& b : blocos) {
            int32_t k = exato(b);
            int32_t limite = limite_por_arvores(b, {0, b.grafo.n}, nullptr);
            ASSERT_LE(limite, k) << "case " << caso << ", block of " << b.grafo.n;
            ASSERT_GE(limite, contar(b.cortes.data(), b.grafo.w));
            provados += limite == k;
        }
    }
    // Trees and cycles make up many of these blocks: the bound must prove a good share of them.
    EXPECT_GT(provados, 300);
}

// The rows of two-vertex cuts and of chains' windows, valid for every part, never lift the bound
// past the exact size.
TEST(LimitePorArvores, CortesDeDoisEJanelasNuncaPassamDoExato) {
    regras sem;
    sem.cortes_de_dois = sem.janelas = sem.lados = false;
    for (const auto& [nome, grafo] : grafos_com_cadeias()) {
        std::vector<bloco> blocos = blocos_de(grafo);
        for (const bloco& b : blocos) {
            int32_t k = exato(b);
            int32_t com = limite_por_arvores(b, {0, b.grafo.n}, nullptr);
            ASSERT_LE(com, k) << nome << ", block of " << b.grafo.n;
            ASSERT_GE(com, limite_por_arvores(b, {0, b.grafo.n}, nullptr, sem)) << nome;
        }
    }
}

// Where the bound is loose, on a power grid's block of 1720 vertices (the small graphs above
// are all exact without the rows), the rows lift it.
TEST(LimitePorArvores, CortesDeDoisEJanelasSobemNumaRedeEletrica) {
    std::string caminho = std::string(GRAFOS_DE_REFERENCIA) + "/large/case2383wp.edges";
    grafo_lido lido;
    std::string erro;
    bool sobra;
    ASSERT_TRUE(ler_grafo_no_formato(caminho.c_str(), formato_pela_extensao(caminho.c_str()), lido, erro, sobra))
        << erro;
    grafo_bits grafo;
    grafo_bits_do_lido(lido, grafo);
    std::vector<bloco> blocos = blocos_de(grafo);
    const bloco& maior = *std::max_element(blocos.begin(), blocos.end(),
                                           [](const bloco& a, const bloco& b) { return a.grafo.n < b.grafo.n; });
    regras sem;
    sem.cortes_de_dois = sem.janelas = sem.lados = false;
    EXPECT_GT(limite_por_arvores(maior, {0, maior.grafo.n}, nullptr),
              limite_por_arvores(maior, {0, maior.grafo.n}, nullptr, sem));
}

TEST(LimitePorArvores, ExatoEmCiclosEAteOTetoDado) {
    for (int32_t k : {4, 5, 9, 63, 64, 65, 200}) {
        grafo_bits grafo = colar_ciclos({k});
        std::vector<bloco> blocos = blocos_de(grafo);
        const bloco& ciclo = blocos[0].grafo.n == k ? blocos[0] : blocos[1];
        EXPECT_EQ(limite_por_arvores(ciclo, {0, k}, nullptr), k - 2) << "cycle of " << k;
        EXPECT_LE(limite_por_arvores(ciclo, {0, k - 4}, nullptr), k - 2) << "cycle of " << k;
    }
}

// With a deadline the search is given a known set; where the bound proves its part in a block
// smallest, that part stands for the block's first proof, and the rebuild must still find the
// first set in the order.
TEST(LimitePorArvores, ParteConhecidaProvadaDaOMesmoRelatorio) {
    std::mt19937_64 gerador(1219);
    int32_t com_prova_do_limite = 0;
    for (int32_t caso = 0; caso < 40; caso++) {
        std::vector<int32_t> comprimentos;
        int32_t ciclos = std::uniform_int_distribution<int32_t>(1, 5)(gerador);
        for (int32_t i = 0; i < ciclos; i++) comprimentos.push_back(std::uniform_int_distribution<int32_t>(3, 9)(gerador));
        grafo_bits grafo = colar_ciclos(comprimentos);
        int32_t menor, menor_conhecido;
        std::vector<int32_t> esperado = resolver(grafo, menor);
        // Any smallest set will do as the known one: here the first in the order of the vertices
        // numbered backwards, which is seldom the first in theirs.
        arestas espelhadas;
        for (int32_t a = 0; a < grafo.n; a++)
            for (int32_t b = a + 1; b < grafo.n; b++)
                if (tem(linha(grafo, a), b)) espelhadas.push_back({grafo.n - 1 - a, grafo.n - 1 - b});
        std::vector<int32_t> conhecido = resolver(montar_grafo(grafo.n, espelhadas), menor_conhecido);
        for (int32_t& v : conhecido) v = grafo.n - 1 - v;
        std::sort(conhecido.begin(), conhecido.end());
        ASSERT_EQ(menor_conhecido, menor);
        // One more member, next to the others as every vertex is, keeps a known set valid, but
        // then the part of its block is not the smallest and must not be taken for it.
        std::vector<int32_t> maior = conhecido;
        for (int32_t v = 0; v < grafo.n && maior.size() == conhecido.size(); v++)
            if (!std::binary_search(conhecido.begin(), conhecido.end(), v)) maior.push_back(v);
        std::sort(maior.begin(), maior.end());
        for (auto [nucleos, dado] : {std::pair{1, &conhecido}, {3, &conhecido}, {1, &maior}}) {
            andamento relato;
            propor(relato, *dado);
            opcoes_busca opcoes;
            opcoes.relato = &relato;
            opcoes.parar = &relato.parar;
            opcoes.nucleos = nucleos;
            opcoes.ajuste.nos_antes_da_arvore = 0;  // no block is settled by a short search first
            int32_t menor_com_conhecido;
            estatisticas contagem;
            EXPECT_EQ(resolver(grafo, menor_com_conhecido, opcoes, &contagem), esperado)
                << "case " << caso;
            EXPECT_EQ(menor_com_conhecido, menor);
            com_prova_do_limite += contagem.provadas_sem_busca > 0;
        }
    }
    EXPECT_GT(com_prova_do_limite, 0) << "no block was taken from the known set";
}

}  // namespace
