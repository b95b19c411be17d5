// The search on its own: small graphs whose first smallest connected dominating set is known.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support.h"

namespace {

// The graph that the loader makes of a file's text, which is where values other than 1 go.
grafo_bits grafo_do_texto(const char* texto) {
    FILE* arquivo = tmpfile();
    fputs(texto, arquivo);
    rewind(arquivo);
    grafo_bits grafo;
    leitura situacao;
    ler_grafo(arquivo, grafo, situacao, ao_ler::calar);
    fclose(arquivo);
    EXPECT_EQ(situacao, leitura::ok) << texto;
    return grafo;
}

struct caso_busca {
    const char* nome;
    int32_t n;
    arestas lista;
    std::vector<int32_t> membros;
};

const caso_busca casos[] = {
    {"um_vertice", 1, {}, {0}},
    {"dois_ligados", 2, {{0, 1}}, {0}},
    {"triangulo_fica_com_o_primeiro", 3, {{0, 1}, {0, 2}, {1, 2}}, {0}},
    {"caminho_de_tres", 3, {{0, 1}, {1, 2}}, {1}},
    {"caminho_de_quatro", 4, {{0, 1}, {1, 2}, {2, 3}}, {1, 2}},
    {"caminho_de_cinco_sem_o_par_desligado", 5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, {1, 2, 3}},
    {"ciclo_de_quatro", 4, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}, {0, 1}},
    {"estrela_com_centro_dois", 4, {{2, 0}, {2, 1}, {2, 3}}, {2}},
    // The cycle 0-2-3-1-4: {0, 1, 4} is first in number order, but the search reaches 0, 2, 3
    // before 0, 4, 1.
    {"empate_decidido_pela_ordem_da_busca", 5, {{0, 2}, {2, 3}, {3, 1}, {1, 4}, {4, 0}}, {0, 2, 3}},
    // The minimum set {3, 4} holds no vertex below 3; the search must still get there.
    {"minimo_longe_do_zero", 6, {{0, 3}, {1, 3}, {3, 4}, {4, 2}, {4, 5}}, {3, 4}},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const caso_busca& caso, std::ostream* saida) { *saida << caso.nome; }

class Busca : public testing::TestWithParam<caso_busca> {};

TEST_P(Busca, RegistraOPrimeiroMenorConjunto) {
    const caso_busca& caso = GetParam();
    grafo_bits grafo = montar_grafo(caso.n, caso.lista);
    int32_t menor, menor_simples;
    EXPECT_EQ(resolver(grafo, menor), caso.membros);
    EXPECT_EQ(menor, static_cast<int32_t>(caso.membros.size()));
    EXPECT_EQ(resolver_simples(grafo, menor_simples), caso.membros) << "the plain search";
    EXPECT_EQ(menor_simples, menor);
}

INSTANTIATE_TEST_SUITE_P(Casos, Busca, testing::ValuesIn(casos),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(Busca, SoOValorUmEAresta) {
    // The pair 0-1 holds 2: only 0-2 and 1-2 are edges, so the centre 2 alone dominates.
    grafo_bits grafo = grafo_do_texto("3 2 1 1");
    int32_t menor;
    EXPECT_EQ(resolver(grafo, menor), std::vector<int32_t>{2});
}

TEST(Busca, GrafoEmPedacosNaoRegistraNada) {
    // The pair 0-1 holds 2, so vertex 1 only reaches 0 through nothing: three pieces in all.
    const grafo_bits grafos[] = {montar_grafo(2, {}), montar_grafo(4, {{0, 1}, {2, 3}}),
                                 grafo_do_texto("3 2 1 0")};
    for (const grafo_bits& grafo : grafos) {
        int32_t menor;
        EXPECT_TRUE(resolver(grafo, menor).empty());
        EXPECT_EQ(menor, grafo.n + 1);
    }
}

TEST(Busca, ParadaSemPrazoDaUmLimiteValido) {
    // Stopped at any moment, with no deadline and no set known besides its own, the search still
    // says how far it got: a bound no larger than the smallest size, and either no set or a valid
    // one, never smaller than the smallest.
    std::mt19937_64 gerador(20261219);
    for (int32_t rodada = 0; rodada < 12; rodada++) {
        grafo_bits grafo = esparso(60 + 4 * rodada, 30 + 2 * rodada, gerador);
        int32_t menor_inteiro;
        auto inicio = std::chrono::steady_clock::now();
        std::vector<int32_t> inteiro = resolver(grafo, menor_inteiro);
        auto duracao = std::chrono::steady_clock::now() - inicio;
        // Stops in the first proofs and, late in the run, in the rebuild.
        for (auto espera : {duracao * 0, duracao / 3, duracao * 7 / 10, duracao * 9 / 10}) {
            parada parar;
            opcoes_busca opcoes;
            opcoes.parar = &parar;
            opcoes.nucleos = 1 + rodada % 3;
            std::thread relogio([&parar, espera] {
                std::this_thread::sleep_for(espera);
                ::parar(parar, por_interrupcao);
            });
            if (espera == duracao * 0) relogio.join();
            std::vector<int32_t> resultado(grafo.n, 0);
            estatisticas contagem;
            int32_t menor = grafo.n + 1;
            fim_da_busca fim = dominacao_com(grafo.n, grafo, opcoes, menor, resultado.data(), contagem);
            if (relogio.joinable()) relogio.join();
            std::string caso = "round " + std::to_string(rodada) + ", stopped after " +
                               std::to_string(std::chrono::duration<double>(espera).count()) + " s";
            std::vector<int32_t> membros = membros_de(resultado);
            if (fim.completa) {
                EXPECT_EQ(membros, inteiro) << caso;
                continue;
            }
            EXPECT_NE(fim.motivos & por_interrupcao, 0u) << caso;
            EXPECT_GT(fim.limite_inferior, 0) << caso;
            EXPECT_LE(fim.limite_inferior, menor_inteiro) << caso;
            if (membros.empty()) continue;
            bool domina, conexo;
            verificar_conjunto(grafo, membros, domina, conexo);
            EXPECT_TRUE(domina && conexo) << caso;
            EXPECT_EQ(static_cast<int32_t>(membros.size()), menor) << caso;
            EXPECT_GE(menor, menor_inteiro) << caso;
        }
    }
}

TEST(BuscaSimples, EstadoVoltaAZeroDepoisDeCadaPartida) {
    grafo_bits grafo = montar_grafo(5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
    std::vector<int32_t> estado(5, 0), resultado(5, 0);
    int32_t menor = 6;
    for (int32_t v = 0; v < 5; v++) {
        dominacao_simples(0, v, 5, estado.data(), grafo, 5, 0, menor, resultado.data());
        EXPECT_EQ(estado, std::vector<int32_t>(5, 0)) << "after the start at " << v;
    }
}

}  // namespace
