// The fast search against the plain one on many generated graphs, and a certificate check of
// every answer: the set dominates, is connected, and has the size recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <random>
#include <sstream>
#include <string>

#include "heuristic.h"
#include "support.h"

namespace {

// The graph in the input file's format, so that a failure can be replayed with the program.
std::string como_arquivo(const grafo_bits& grafo) {
    std::ostringstream texto;
    int32_t n = grafo.n;
    texto << n << "\n";
    for (int32_t r = 0; r + 1 < n; r++) {
        for (int32_t c = r + 1; c < n; c++) texto << (tem(linha(grafo, r), c) ? 1 : 0) << (c + 1 < n ? " " : "\n");
    }
    return texto.str();
}

void verificar_certificado(const grafo_bits& grafo, const std::vector<int32_t>& membros) {
    bool domina, conexo;
    verificar_conjunto(grafo, membros, domina, conexo);
    ASSERT_TRUE(domina) << "the set does not dominate the graph";
    ASSERT_TRUE(conexo) << "the set is not connected";
}

// The fast search against a reference: the plain search (with its size cut or without), or, on
// graphs too large for it, the canonical one.
enum class referencia { simples, simples_podada, canonica };

// A way to run the fast search, named for the failure message.
struct configuracao {
    std::string nome;
    opcoes_busca opcoes;
};

// Every suite runs with one worker and with several. Several give work away at every chance, so
// that on these small graphs, too, pieces of one question run side by side and finish in any order.
int32_t nucleos_em_teste = 1;

opcoes_busca com_os_nucleos(opcoes_busca opcoes) {
    opcoes.nucleos = nucleos_em_teste;
    if (nucleos_em_teste > 1) opcoes.ajuste.nos_antes_de_doar = 0;
    return opcoes;
}

class Diferencial : public testing::TestWithParam<int32_t> {
  protected:
    void SetUp() override { nucleos_em_teste = GetParam(); }
};

// Small blocks mostly stay with the branch and bound, so each graph also goes through the search
// with every narrow block handed to its decomposition at once.
std::vector<configuracao> padrao_e_arvores() {
    opcoes_busca arvores;
    arvores.ajuste.nos_antes_da_arvore = 0;
    return {{"", opcoes_busca{}}, {", narrow blocks by decomposition", arvores}};
}

// Each bound and rule switched off in turn, with and without the decompositions' tables.
std::vector<configuracao> cada_regra_desligada() {
    // From the table, so that a new switch is tested as soon as it is declared.
#define DOMINANTE_CHAVE(campo, explicacao) &regras::campo,
    bool regras::*chaves[] = {DOMINANTE_REGRAS(DOMINANTE_CHAVE)};
#undef DOMINANTE_CHAVE
#define DOMINANTE_NOME(campo, explicacao) #campo,
    const char* nomes[] = {DOMINANTE_REGRAS(DOMINANTE_NOME)};
#undef DOMINANTE_NOME
    std::vector<configuracao> lista;
    for (size_t i = 0; i < std::size(chaves); i++)
        for (uint64_t orcamento : {limites{}.nos_antes_da_arvore, UINT64_C(0)}) {
            opcoes_busca opcoes;
            opcoes.usar.*chaves[i] = false;
            opcoes.ajuste.nos_antes_da_arvore = orcamento;
            lista.push_back({std::string(", without ") + nomes[i] + (orcamento ? "" : ", tables first"),
                             opcoes});
        }
    return lista;
}

// The heuristic's set on the same graph: valid, and never smaller than the smallest.
void conferir_heuristica(const grafo_bits& grafo, int32_t menor, const std::string& origem) {
    std::vector<std::vector<int32_t>> vizinhos = listas_de_vizinhos(grafo);
    pedido_heuristica pedido;
    pedido.segundos = 60;
    pedido.passos_maximos = 200;
    std::vector<int32_t> membros;
    conjunto_heuristico(vizinhos, pedido, membros);
    verificar_certificado(grafo, membros);
    ASSERT_GE(static_cast<int32_t>(membros.size()), menor) << "the heuristic beat the optimum, " << origem;
}

void comparar(const grafo_bits& grafo, const std::string& origem,
              referencia contra = referencia::simples_podada,
              const std::vector<configuracao>& como = padrao_e_arvores()) {
    int32_t menor_referencia;
    std::vector<int32_t> esperado =
        contra == referencia::canonica
            ? resolver_canonica(grafo, menor_referencia)
            : resolver_simples(grafo, menor_referencia,
                               contra == referencia::simples_podada ? poda::por_tamanho : poda::nenhuma);
    if (!esperado.empty()) {
        ASSERT_NO_FATAL_FAILURE(conferir_heuristica(grafo, menor_referencia, origem));
    }
    for (const configuracao& c : como) {
        int32_t menor;
        std::vector<int32_t> rapido = resolver(grafo, menor, com_os_nucleos(c.opcoes));
        std::string caso = origem + c.nome + "\n" + como_arquivo(grafo);
        ASSERT_EQ(rapido, esperado) << caso;
        ASSERT_EQ(menor, menor_referencia) << caso;
        if (!rapido.empty()) {
            verificar_certificado(grafo, rapido);
            ASSERT_EQ(static_cast<int32_t>(rapido.size()), menor);
        }
    }
}

// The graph as the program gets it, from its file text through the loader: the same bit rows, and
// so the same answer, as the graph built directly.
void comparar_pela_leitura(const grafo_bits& grafo, const std::string& origem) {
    std::string texto = como_arquivo(grafo);
    FILE* arquivo = tmpfile();
    ASSERT_NE(arquivo, nullptr);
    fwrite(texto.data(), 1, texto.size(), arquivo);
    rewind(arquivo);
    grafo_bits lido;
    leitura situacao;
    ler_grafo(arquivo, lido, situacao, ao_ler::calar);
    fclose(arquivo);
    ASSERT_EQ(situacao, leitura::ok) << origem;
    ASSERT_EQ(lido.n, grafo.n) << origem;
    ASSERT_EQ(lido.bits, grafo.bits) << "the loaded graph differs, " << origem << "\n" << texto;
    int32_t menor, menor_lido;
    ASSERT_EQ(resolver(lido, menor_lido), resolver(grafo, menor)) << origem;
    ASSERT_EQ(menor_lido, menor) << origem;
}

grafo_bits aleatorio(int32_t n, double p, std::mt19937_64& gerador) {
    std::bernoulli_distribution aresta(p);
    grafo_bits grafo;
    iniciar_grafo_bits(grafo, n);
    for (int32_t r = 0; r < n; r++)
        for (int32_t c = r + 1; c < n; c++)
            if (aresta(gerador)) ligar(grafo, r, c);
    return grafo;
}

grafo_bits arvore(int32_t n, std::mt19937_64& gerador) {
    arestas lista = arvore_aleatoria(n, gerador);
    // Labels in random order, so that the tree's shape does not follow the numbering.
    std::vector<int32_t> rotulo(n);
    for (int32_t v = 0; v < n; v++) rotulo[v] = v;
    std::shuffle(rotulo.begin(), rotulo.end(), gerador);
    for (auto& [a, b] : lista) a = rotulo[a], b = rotulo[b];
    return montar_grafo(n, lista);
}

grafo_bits disco_unitario(int32_t n, double raio, std::mt19937_64& gerador) {
    std::uniform_real_distribution<double> coordenada(0, 1);
    std::vector<double> x(n), y(n);
    for (int32_t v = 0; v < n; v++) x[v] = coordenada(gerador), y[v] = coordenada(gerador);
    grafo_bits grafo;
    iniciar_grafo_bits(grafo, n);
    for (int32_t a = 0; a < n; a++)
        for (int32_t b = a + 1; b < n; b++)
            if (std::hypot(x[a] - x[b], y[a] - y[b]) <= raio) ligar(grafo, a, b);
    return grafo;
}

grafo_bits grade(int32_t linhas, int32_t colunas) {
    return montar_grafo(linhas * colunas, arestas_da_grade(linhas, colunas));
}

grafo_bits ciclo(int32_t n) {
    arestas lista;
    for (int32_t v = 0; v < n; v++) lista.push_back({v, (v + 1) % n});
    return montar_grafo(n, lista);
}

constexpr uint64_t semente = 20261218;

TEST_P(Diferencial, GrafosAleatoriosDeAteOnzeVertices) {
    std::mt19937_64 gerador(semente);
    for (int32_t rodada = 0; rodada < 3000; rodada++) {
        int32_t n = 1 + rodada % 11;
        double p = 0.1 + 0.1 * ((rodada / 11) % 9);
        std::ostringstream origem;
        origem << "seed " << semente << ", round " << rodada << ", n " << n << ", p " << p;
        ASSERT_NO_FATAL_FAILURE(comparar(aleatorio(n, p, gerador), origem.str()));
    }
}

TEST_P(Diferencial, ArvoresCiclosGradesEDiscos) {
    std::mt19937_64 gerador(semente + 1);
    for (int32_t rodada = 0; rodada < 300; rodada++) {
        int32_t n = 2 + rodada % 10;
        std::ostringstream origem;
        origem << "seed " << semente + 1 << ", round " << rodada << ", n " << n;
        ASSERT_NO_FATAL_FAILURE(comparar(arvore(n, gerador), "tree, " + origem.str()));
        ASSERT_NO_FATAL_FAILURE(comparar(disco_unitario(n, 0.45, gerador), "disk, " + origem.str()));
    }
    for (int32_t n = 3; n <= 11; n++) ASSERT_NO_FATAL_FAILURE(comparar(ciclo(n), "cycle"));
    for (auto [l, c] : {std::pair{2, 2}, {2, 5}, {3, 3}, {3, 4}, {2, 6}})
        ASSERT_NO_FATAL_FAILURE(comparar(grade(l, c), "grid"));
}

TEST_P(Diferencial, CadaRegraDesligadaDaOMesmoRelatorio) {
    // Switched off, a bound cuts nothing and a rule forces nothing; the report must not move, and
    // a fault that one of them hides shows up.
    std::vector<configuracao> como = cada_regra_desligada();
    std::mt19937_64 gerador(semente + 5);
    for (int32_t rodada = 0; rodada < 300; rodada++) {
        int32_t n = 2 + rodada % 10;
        double p = 0.15 + 0.1 * ((rodada / 10) % 6);
        std::ostringstream origem;
        origem << "seed " << semente + 5 << ", round " << rodada << ", n " << n << ", p " << p;
        ASSERT_NO_FATAL_FAILURE(
            comparar(aleatorio(n, p, gerador), origem.str(), referencia::simples_podada, como));
        ASSERT_NO_FATAL_FAILURE(
            comparar(arvore(n, gerador), "tree, " + origem.str(), referencia::simples_podada, como));
    }
    for (int32_t rodada = 0; rodada < 40; rodada++) {
        int32_t n = 12 + rodada % 9;
        std::ostringstream origem;
        origem << "seed " << semente + 5 << ", medium round " << rodada << ", n " << n;
        ASSERT_NO_FATAL_FAILURE(comparar(disco_unitario(n, 0.35, gerador), "disk, " + origem.str(),
                                         referencia::canonica, como));
        ASSERT_NO_FATAL_FAILURE(comparar(aleatorio(n, 0.2, gerador), origem.str(),
                                         referencia::canonica, como));
    }
}

// The same graph under another numbering: a new graph, whose report is the reference's on it.
grafo_bits renumerado(const grafo_bits& grafo, std::mt19937_64& gerador) {
    std::vector<int32_t> rotulo(grafo.n);
    for (int32_t v = 0; v < grafo.n; v++) rotulo[v] = v;
    std::shuffle(rotulo.begin(), rotulo.end(), gerador);
    grafo_bits novo;
    iniciar_grafo_bits(novo, grafo.n);
    for (int32_t v = 0; v < grafo.n; v++)
        para_cada(linha(grafo, v), grafo.w, [&](int32_t u) { ligar(novo, rotulo[v], rotulo[u]); });
    return novo;
}

TEST_P(Diferencial, GradesRenumeradas) {
    // Which elimination order a grid gets, and how its ties fall, follow the numbering: along
    // either side and shuffled, with the choice among equally narrow orders by states and without.
    std::vector<configuracao> como = padrao_e_arvores();
    opcoes_busca primeira_estreita;
    primeira_estreita.usar.sacos_ligados = false;
    primeira_estreita.ajuste.nos_antes_da_arvore = 0;
    como.push_back({", the first narrowest order, tables first", primeira_estreita});
    std::mt19937_64 gerador(semente + 7);
    for (auto [l, c] : {std::pair{3, 5}, {5, 3}, {4, 5}, {5, 4}, {2, 10}, {3, 7}, {4, 6}}) {
        std::string origem = "grid " + std::to_string(l) + "x" + std::to_string(c);
        ASSERT_NO_FATAL_FAILURE(comparar(grade(l, c), origem, referencia::canonica, como));
        for (int32_t rodada = 0; rodada < 3; rodada++)
            ASSERT_NO_FATAL_FAILURE(comparar(renumerado(grade(l, c), gerador),
                                             origem + ", shuffled " + std::to_string(rodada),
                                             referencia::canonica, como));
    }
}

TEST_P(Diferencial, PartesDaHeuristicaQueOsBlocosTentamBaterPorUm) {
    // Past its first node, each block's branch and bound looks for a part one below the
    // heuristic's: after one move (seldom smallest on these graphs) and after many (often
    // smallest, so that the known part itself is the answer). On small graphs against the
    // canonical search; on larger ones, where one move leaves parts to beat, against the search
    // without the heuristic, itself checked above.
    std::vector<configuracao> como;
    for (uint64_t passos : {UINT64_C(1), UINT64_C(1000)}) {
        opcoes_busca opcoes;
        opcoes.ajuste.nos_antes_da_arvore = 1;
        opcoes.ajuste.passos_da_heuristica = passos;
        como.push_back({", heuristic moves " + std::to_string(passos), opcoes});
    }
    std::mt19937_64 gerador(semente + 8);
    for (int32_t rodada = 0; rodada < 20; rodada++) {
        int32_t n = 12 + rodada % 9;
        std::ostringstream origem;
        origem << "seed " << semente + 8 << ", round " << rodada << ", n " << n;
        ASSERT_NO_FATAL_FAILURE(comparar(aleatorio(n, 0.25, gerador), origem.str(), referencia::canonica, como));
    }
    opcoes_busca sem_heuristica;
    sem_heuristica.ajuste.passos_da_heuristica = 0;
    for (int32_t rodada = 0; rodada < 8; rodada++) {
        int32_t n = 30 + 2 * rodada;
        for (grafo_bits grafo : {aleatorio(n, 0.12, gerador), disco_unitario(n, 0.3, gerador)}) {
            int32_t menor_sem, menor;
            std::vector<int32_t> esperado = resolver(grafo, menor_sem, com_os_nucleos(sem_heuristica));
            for (const configuracao& c : como) {
                std::string caso = "seed " + std::to_string(semente + 8) + ", larger round " +
                                   std::to_string(rodada) + c.nome + "\n" + como_arquivo(grafo);
                ASSERT_EQ(resolver(grafo, menor, com_os_nucleos(c.opcoes)), esperado) << caso;
                ASSERT_EQ(menor, menor_sem) << caso;
            }
        }
    }
}

TEST_P(Diferencial, TodosOsGrafosRotuladosDeAteSeisVertices) {
    // Labels decide which of several smallest sets is reported, so every labelling counts.
    for (int32_t n = 1; n <= 6; n++) {
        int32_t pares = n * (n - 1) / 2;
        for (uint32_t codigo = 0; codigo < (1u << pares); codigo++) {
            grafo_bits grafo;
            iniciar_grafo_bits(grafo, n);
            for (int32_t r = 0, bit = 0; r < n; r++)
                for (int32_t c = r + 1; c < n; c++, bit++)
                    if ((codigo >> bit) & 1) ligar(grafo, r, c);
            ASSERT_NO_FATAL_FAILURE(
                comparar(grafo, "all graphs, n " + std::to_string(n), referencia::simples));
        }
    }
}

TEST(Referencias, RapidasRegistramOMesmoQueASimples) {
    // The differential runs lean on the plain search with its size cut and on the canonical search;
    // both must record what the uncut plain search records.
    std::mt19937_64 gerador(semente + 2);
    for (int32_t rodada = 0; rodada < 300; rodada++) {
        grafo_bits grafo = aleatorio(3 + rodada % 6, 0.3 + 0.05 * (rodada % 8), gerador);
        int32_t menor_podado, menor_canonico, menor;
        std::vector<int32_t> simples = resolver_simples(grafo, menor, poda::nenhuma);
        ASSERT_EQ(resolver_simples(grafo, menor_podado, poda::por_tamanho), simples)
            << como_arquivo(grafo);
        ASSERT_EQ(resolver_canonica(grafo, menor_canonico), simples) << como_arquivo(grafo);
        ASSERT_EQ(menor_podado, menor);
        ASSERT_EQ(menor_canonico, menor);
    }
}

TEST_P(Diferencial, GrafosMediosContraABuscaCanonica) {
    // Graphs of 12 to 24 vertices, where bounds, blocks and the rebuild all have work to do; the
    // canonical search settles them in well under a second each.
    std::mt19937_64 gerador(semente + 4);
    for (int32_t rodada = 0; rodada < 200; rodada++) {
        int32_t n = 12 + rodada % 13;
        double p = 0.15 + 0.05 * ((rodada / 13) % 8);
        std::ostringstream origem;
        origem << "seed " << semente + 4 << ", round " << rodada << ", n " << n << ", p " << p;
        grafo_bits sorteado = aleatorio(n, p, gerador);
        ASSERT_NO_FATAL_FAILURE(comparar(sorteado, origem.str(), referencia::canonica));
        ASSERT_NO_FATAL_FAILURE(comparar_pela_leitura(sorteado, origem.str()));
        ASSERT_NO_FATAL_FAILURE(
            comparar(arvore(n, gerador), "tree, " + origem.str(), referencia::canonica));
        ASSERT_NO_FATAL_FAILURE(
            comparar(disco_unitario(n, 0.35, gerador), "disk, " + origem.str(), referencia::canonica));
    }
}

TEST_P(Diferencial, GrafosNasFronteirasDasPalavras) {
    // Sets are stored 64 vertices to a word: the sizes around a word's end are where bits go astray.
    std::mt19937_64 gerador(semente + 3);
    for (int32_t n : {63, 64, 65, 129}) {
        std::string origem = "n " + std::to_string(n);
        arestas caminho;
        for (int32_t v = 0; v + 1 < n; v++) caminho.push_back({v, v + 1});
        int32_t menor;
        std::vector<int32_t> interiores, primeiros;
        for (int32_t v = 1; v + 1 < n; v++) interiores.push_back(v);
        for (int32_t v = 0; v + 2 < n; v++) primeiros.push_back(v);
        opcoes_busca opcoes = com_os_nucleos({});
        EXPECT_EQ(resolver(montar_grafo(n, caminho), menor, opcoes), interiores) << "path, " << origem;
        EXPECT_EQ(resolver(ciclo(n), menor, opcoes), primeiros) << "cycle, " << origem;
        // A tree's only smallest connected dominating set is its vertices that are not leaves.
        grafo_bits galhos = arvore(n, gerador);
        std::vector<int32_t> nao_folhas;
        for (int32_t v = 0; v < n; v++)
            if (contar(linha(galhos, v), galhos.w) > 1) nao_folhas.push_back(v);
        EXPECT_EQ(resolver(galhos, menor, opcoes), nao_folhas) << "tree, " << origem << "\n" << como_arquivo(galhos);
        grafo_bits denso = aleatorio(n, 0.7, gerador);
        ASSERT_NO_FATAL_FAILURE(comparar(denso, "dense, " + origem));
        ASSERT_NO_FATAL_FAILURE(comparar_pela_leitura(denso, "dense, " + origem));
        ASSERT_NO_FATAL_FAILURE(comparar_pela_leitura(galhos, "tree, " + origem));
    }
}

struct grafo_conhecido {
    const char* arquivo;
    int32_t tamanho;
};

// Graphs from the literature, with the size of their smallest connected dominating set as
// published or proved elsewhere; only those that the search settles in a blink.
const grafo_conhecido conhecidos[] = {
    {"ieee/ieee_14_bus.txt", 5},  {"ieee/ieee_30_bus.txt", 11}, {"ieee/ieee_57_bus.txt", 31},
    {"ieee/rts96.txt", 32},       {"ieee/ieee_118_bus.txt", 43}, {"ieee/ieee_300_bus.txt", 129},
    {"lms/v30_d10.txt", 15},      {"lms/v30_d20.txt", 7},       {"lms/v30_d50.txt", 3},
    {"lms/v50_d10.txt", 12},      {"lms/v50_d30.txt", 5},       {"lms/v70_d30.txt", 5},
    {"lms/v100_d50.txt", 4},      {"lms/v200_d70.txt", 3},
    {"lpnmr/rand_45_250_1235855661_0_k=5_sat.txt", 5},
    {"lpnmr/rand_50_250_1235336870_0_k=8_sat.txt", 7},
};

TEST_P(Diferencial, GrafosMaioresDaoOMesmoComQualquerNumeroDeNucleos) {
    // Graphs whose questions take thousands of nodes, so that the workers share them as they do
    // in the program, giving work away only past the usual number of nodes; the search with one
    // worker, checked above against the references, is the reference here.
    if (nucleos_em_teste == 1) GTEST_SKIP() << "one worker is the reference itself";
    std::mt19937_64 gerador(semente + 6);
    for (int32_t rodada = 0; rodada < 6; rodada++) {
        int32_t n = 44 + 4 * rodada;
        for (grafo_bits grafo : {aleatorio(n, 0.09, gerador), disco_unitario(n, 0.22, gerador)}) {
            int32_t menor_um, menor;
            std::vector<int32_t> com_um = resolver(grafo, menor_um);
            opcoes_busca opcoes;
            opcoes.nucleos = nucleos_em_teste;
            std::string caso = "seed " + std::to_string(semente + 6) + ", round " +
                               std::to_string(rodada) + "\n" + como_arquivo(grafo);
            ASSERT_EQ(resolver(grafo, menor, opcoes), com_um) << caso;
            ASSERT_EQ(menor, menor_um) << caso;
        }
    }
}

TEST_P(Diferencial, RespostasDosCortesDaoOMesmoRelatorio) {
    // CBC's branch and cut answering every question after the branch and bound's first node, and
    // with two or more workers also racing it after 20 nodes at once: whichever answers, the
    // report is the one of the search with one worker and neither.
    std::mt19937_64 gerador(semente + 7);
    opcoes_busca so_cortes = com_os_nucleos({});
    so_cortes.ajuste.nos_antes_dos_cortes = 1;
    so_cortes.ajuste.nos_antes_da_corrida = UINT64_MAX;
    opcoes_busca corrida = com_os_nucleos({});
    corrida.ajuste.nos_antes_da_corrida = 20;
    corrida.ajuste.espera_da_corrida = 0;
    estatisticas pelos_cortes;
    for (int32_t rodada = 0; rodada < 6; rodada++) {
        int32_t n = 44 + 6 * rodada;
        for (grafo_bits grafo : {aleatorio(n, 0.08, gerador), disco_unitario(n, 0.2, gerador)}) {
            int32_t menor_um, menor;
            opcoes_busca sem;
            sem.usar.limites_inteiros = false;
            std::vector<int32_t> com_um = resolver(grafo, menor_um, sem);
            std::string caso = "round " + std::to_string(rodada) + "\n" + como_arquivo(grafo);
            estatisticas contagem;
            ASSERT_EQ(resolver(grafo, menor, so_cortes, &contagem), com_um) << caso;
            ASSERT_EQ(menor, menor_um) << caso;
            somar(pelos_cortes, contagem);
            if (nucleos_em_teste == 1) continue;
            ASSERT_EQ(resolver(grafo, menor, corrida), com_um) << "racing, " << caso;
            ASSERT_EQ(menor, menor_um) << "racing, " << caso;
        }
    }
    EXPECT_GT(pelos_cortes.provadas_por_cortes, 0u);
}

// The search on its own thread; a search that does not end within a generous time has hung, and
// the test ends the process, since a thread that never returns cannot be joined.
std::vector<int32_t> resolver_sem_travar(const grafo_bits& grafo, int32_t& menor, const opcoes_busca& opcoes,
                                         const std::string& caso) {
    std::future<std::vector<int32_t>> feito =
        std::async(std::launch::async, [&grafo, &menor, opcoes] { return resolver(grafo, menor, opcoes); });
    if (feito.wait_for(std::chrono::seconds(120)) != std::future_status::ready) {
        std::fprintf(stderr, "the search hung: %s\n", caso.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    return feito.get();
}

TEST_P(Diferencial, TabelasQueDesistemNaoTravamOsNucleos) {
    // Tables that give up partway through the rebuild hand their block to a shared branch and
    // bound, whose waiting thread runs queued questions about the same block meanwhile: no lock
    // may be held across that wait. Every entry limit makes the tables give up at another question.
    if (nucleos_em_teste == 1) GTEST_SKIP() << "one worker never waits for others";
    for (auto [l, c] : {std::pair{4, 8}, {5, 6}, {3, 12}}) {
        grafo_bits grafo = grade(l, c);
        int32_t menor_um;
        std::vector<int32_t> com_um = resolver(grafo, menor_um);
        for (int32_t rodada = 0; rodada < 3; rodada++)
            for (uint64_t maximo = 1; maximo <= 20000; maximo += maximo / 4 + 1)
                for (uint64_t nos : {limites{}.nos_antes_da_arvore, UINT64_C(0)}) {
                    opcoes_busca opcoes = com_os_nucleos({});
                    opcoes.ajuste.maximo_de_entradas = maximo;
                    opcoes.ajuste.nos_antes_da_arvore = nos;
                    std::string caso = "grid " + std::to_string(l) + "x" + std::to_string(c) + ", entries " +
                                       std::to_string(maximo) + ", nodes before tables " + std::to_string(nos);
                    int32_t menor;
                    ASSERT_EQ(resolver_sem_travar(grafo, menor, opcoes, caso), com_um) << caso;
                    ASSERT_EQ(menor, menor_um) << caso;
                }
    }
}

INSTANTIATE_TEST_SUITE_P(Nucleos, Diferencial, testing::Values(1, 2, 3, 8),
                         [](const auto& info) { return std::to_string(info.param); });

TEST(Certificado, GrafosDaLiteraturaTemOTamanhoConhecido) {
    for (const grafo_conhecido& caso : conhecidos) {
        std::string caminho = std::string(GRAFOS_DE_REFERENCIA) + "/" + caso.arquivo;
        grafo_bits grafo;
        leitura situacao;
        carregar_grafo(caminho.c_str(), grafo, situacao, ao_ler::calar);
        ASSERT_EQ(situacao, leitura::ok) << caminho;
        int32_t menor;
        std::vector<int32_t> membros = resolver(grafo, menor);
        ASSERT_FALSE(membros.empty()) << caminho;
        ASSERT_NO_FATAL_FAILURE(verificar_certificado(grafo, membros)) << caminho;
        EXPECT_EQ(menor, caso.tamanho) << caminho;
        EXPECT_EQ(static_cast<int32_t>(membros.size()), caso.tamanho) << caminho;
    }
}

}  // namespace
