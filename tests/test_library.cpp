// The installed package's interface, linked as another project links it: the archive alone and
// its one public header.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "dominante/dominante.hpp"

namespace {

using dominante::situacao;

// A failed read is recorded with EXPECT_TRUE, which does not stop the test, so the caller still
// gets whatever graph the reader left. When given, rotulos receives the names, indexed by vertex
// number.
dominante::grafo ler(const std::string& nome, std::vector<std::string>* rotulos = nullptr) {
    dominante::grafo g;
    std::vector<std::string> nomes;
    std::string erro;
    EXPECT_TRUE(dominante::ler_arquivo(nome, "", g, nomes, erro)) << erro;
    if (rotulos) *rotulos = nomes;
    return g;
}

// The size never rises, the bound never falls, the clock never goes back, and the last moment is
// the outcome.
void conferir_historico(const dominante::resultado& r) {
    // ASSERT leaves only this function, not the calling test. It has to come first because back()
    // on an empty history is undefined.
    ASSERT_FALSE(r.historico.empty());
    for (size_t i = 1; i < r.historico.size(); i++) {
        const auto &a = r.historico[i - 1], &b = r.historico[i];
        EXPECT_LE(a.segundos, b.segundos);
        // A size of 0 is exempt, so a history may open with a bound alone and then rise to its
        // first real size, say 0, 9, 7. From the first positive size on, growth fails.
        if (a.tamanho > 0) {
            EXPECT_LE(b.tamanho, a.tamanho);
        }
        EXPECT_GE(b.limite_inferior, a.limite_inferior);
        // Two neighbouring moments must differ in size or bound, so a repeat that changes only the
        // time fails.
        EXPECT_TRUE(b.tamanho != a.tamanho || b.limite_inferior != a.limite_inferior);
    }
    EXPECT_EQ(r.historico.back().tamanho, r.tamanho);
    EXPECT_EQ(r.historico.back().limite_inferior, r.limite_inferior);
    EXPECT_LE(r.historico.back().segundos, r.segundos);
}

TEST(Biblioteca, PetersenComoOPrograma) {
    for (const char* arquivo : {EXEMPLOS_DIR "/petersen.txt", EXEMPLOS_DIR "/petersen.col"}) {
        std::vector<std::string> rotulos;
        dominante::grafo g = ler(arquivo, &rotulos);
        ASSERT_EQ(g.n, 10);
        EXPECT_EQ(g.arestas.size(), 15u);
        dominante::resultado r = dominante::conjunto_dominante_conexo(g);
        std::vector<std::string> nomes;
        // The set holds vertex indexes, and the labels turn them back into the names the file
        // uses.
        for (int32_t v : r.conjunto) nomes.push_back(rotulos[v]);
        bool da_matriz = std::string(arquivo).ends_with(".txt");
        // The same set is expected from both files, with names one higher in the .col one: 0 1 2 6
        // becomes 1 2 3 7.
        std::vector<std::string> esperados = {"0", "1", "2", "6"};
        if (!da_matriz) esperados = {"1", "2", "3", "7"};
        EXPECT_EQ(nomes, esperados);
        EXPECT_EQ(r.tamanho, 4);
        // A lower bound equal to the size, 4 and 4, is what proves that no smaller set exists.
        EXPECT_EQ(r.limite_inferior, 4);
        EXPECT_TRUE(r.otimo);
        EXPECT_EQ(r.fim, situacao::otimo);
        conferir_historico(r);
        ASSERT_FALSE(r.estatisticas.empty());
        EXPECT_EQ(r.estatisticas.front().first, "perguntas");
        EXPECT_GT(r.estatisticas.front().second, 0u);
    }
}

// The deadline's mode (a deadline, or a progress report) gives the same set as the plain search.
TEST(Biblioteca, MesmoConjuntoEmCadaModo) {
    dominante::grafo g = ler(GRAFOS_DE_REFERENCIA "/lms/v100_d20.txt");
    dominante::resultado simples = dominante::conjunto_dominante_conexo(g);
    std::vector<dominante::momento> vistos;
    dominante::opcoes o;
    // The deadline is far beyond what the search should need, so it turns on the timed mode
    // without ending the call; otherwise fim would not be otimo.
    o.tempo = 600;
    o.nucleos = 2;
    // The callback writes to vistos by reference, so vistos has to outlive the call that uses
    // these options.
    o.ao_progredir = [&](const dominante::momento& m) { vistos.push_back(m); };
    dominante::resultado vigiado = dominante::conjunto_dominante_conexo(g, o);
    EXPECT_EQ(vigiado.conjunto, simples.conjunto);
    EXPECT_EQ(vigiado.fim, situacao::otimo);
    conferir_historico(vigiado);
    // Each reported moment must also be in the history, in the same order. The sizes are asserted
    // first because the loop indexes both vectors with one counter.
    ASSERT_EQ(vistos.size(), vigiado.historico.size());
    for (size_t i = 0; i < vistos.size(); i++) EXPECT_EQ(vistos[i].tamanho, vigiado.historico[i].tamanho);
    EXPECT_GT(vigiado.historico.size(), 1u);
}

TEST(Biblioteca, GrafoVazioEUmVertice) {
    EXPECT_TRUE(dominante::conjunto_dominante_conexo({}).conjunto.empty());
    // The only edge is a loop from vertex 0 to itself. It is accepted, and the lone vertex is the
    // answer.
    dominante::resultado um = dominante::conjunto_dominante_conexo({1, {{0, 0}}});
    EXPECT_EQ(um.conjunto, std::vector<int32_t>{0});
    EXPECT_EQ(um.fim, situacao::otimo);
}

// Each case must throw std::invalid_argument with a message containing trecho, which names the
// offending edge, condition or option. ADD_FAILURE is reached only when the call returns normally.
TEST(Biblioteca, Recusas) {
    dominante::grafo caminho{3, {{0, 1}, {1, 2}}};
    struct caso {
        dominante::grafo g;
        std::vector<std::pair<std::string, std::string>> ajustes;
        const char* trecho;
    } casos[] = {
        {{3, {{0, 1}, {1, 3}}}, {}, "(1, 3)"},
        {{3, {{0, -1}}}, {}, "(0, -1)"},
        {{4, {{0, 1}, {2, 3}}}, {}, "conexo"},
        {caminho, {{"cobertura", "2"}}, "--cobertura"},
        {caminho, {{"nao-existe", "1"}}, "--nao-existe"},
        {caminho, {{"maior-saco", "99"}}, "--maior-saco"},
    };
    for (const caso& c : casos) {
        dominante::opcoes o;
        o.ajustes = c.ajustes;
        try {
            dominante::conjunto_dominante_conexo(c.g, o);
            ADD_FAILURE() << c.trecho;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.trecho), std::string::npos) << e.what();
        }
    }
    dominante::opcoes ajustado;
    ajustado.ajustes = {{"cobertura", "0"}, {"maior-saco", "4"}};
    // Valid adjustments are accepted on the same path 0-1-2, where vertex 1 touches both ends and
    // so suffices alone.
    EXPECT_EQ(dominante::conjunto_dominante_conexo(caminho, ajustado).conjunto, std::vector<int32_t>{1});
}

// A hard graph: the deadline ends the call near it, a stop request within a fraction of a second,
// each with the best set known and its bound.
TEST(Biblioteca, PrazoEPedidoDeParada) {
    dominante::grafo g = ler(GRAFOS_DE_REFERENCIA "/lms/v200_d5.txt");
    dominante::opcoes o;
    o.tempo = 1;
    dominante::resultado r = dominante::conjunto_dominante_conexo(g, o);
    EXPECT_EQ(r.fim, situacao::tempo);
    EXPECT_FALSE(r.otimo);
    // The deadline is one second; the other two are slack for the search to notice it and return.
    EXPECT_LT(r.segundos, 3);
    EXPECT_LE(r.limite_inferior, r.tamanho);
    EXPECT_LE(r.tamanho, 27);
    conferir_historico(r);

    // Written by one thread while the search reads it in another, hence atomic. The options keep
    // only its address, so it must live until the call returns.
    std::atomic<bool> parar{false};
    dominante::opcoes p;
    p.parar = &parar;
    auto inicio = std::chrono::steady_clock::now();
    std::thread pedir([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        parar = true;
    });
    r = dominante::conjunto_dominante_conexo(g, p);
    // A std::thread destroyed while still joinable terminates the process, so it is joined before
    // the test can end.
    pedir.join();
    double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    EXPECT_EQ(r.fim, situacao::interrompido);
    EXPECT_LT(segundos, 30);
    EXPECT_FALSE(r.conjunto.empty());
}

TEST(Biblioteca, LerArquivo) {
    char nome[] = "/tmp/biblioteca_XXXXXX.edges";
    // The 6 is the length of ".edges", which mkstemps keeps while it replaces the X's in nome and
    // creates the file.
    int descritor = mkstemps(nome, 6);
    ASSERT_GE(descritor, 0);
    close(descritor);
    std::ofstream(nome) << "b \"a\\\n\"a\\ c\nc d\n";
    dominante::grafo g;
    std::vector<std::string> rotulos;
    std::string erro;
    ASSERT_TRUE(dominante::ler_arquivo(nome, "", g, rotulos, erro)) << erro;
    EXPECT_EQ(rotulos, (std::vector<std::string>{"b", "\"a\\", "c", "d"}));
    EXPECT_EQ(dominante::conjunto_dominante_conexo(g).conjunto, (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(dominante::ler_arquivo(nome, "dimacs", g, rotulos, erro));
    EXPECT_EQ(erro.rfind("ERRO! ", 0), 0u) << erro;
    EXPECT_FALSE(dominante::ler_arquivo(nome, "planilha", g, rotulos, erro));
    EXPECT_NE(erro.find("planilha"), std::string::npos);
    std::remove(nome);
    // The file has just been removed, so this read must fail at opening, even with a valid format
    // name.
    EXPECT_FALSE(dominante::ler_arquivo(nome, "matriz", g, rotulos, erro));
    EXPECT_EQ(erro, "ERRO! O arquivo não foi aberto!");
}

}  // namespace
