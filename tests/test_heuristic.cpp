// The heuristic: always a valid set, the forced one where the graph forces it, the same set for
// the same seed and work, and the exact search's size on small graphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <random>
#include <string>

#include "support.h"
#include "heuristic.h"
#include "heuristic_windows.h"

namespace {

using lista_de_vizinhos = std::vector<std::vector<int32_t>>;

lista_de_vizinhos vizinhos_de(int32_t n, const arestas& lista) {
    lista_de_vizinhos vizinhos(n);
    for (auto [a, b] : lista) {
        vizinhos[a].push_back(b);
        vizinhos[b].push_back(a);
    }
    for (auto& l : vizinhos) {
        std::sort(l.begin(), l.end());
        l.erase(std::unique(l.begin(), l.end()), l.end());
    }
    return vizinhos;
}

// A fixed amount of work, so that nothing depends on the machine's speed.
std::vector<int32_t> heuristica(int32_t n, const arestas& lista, uint64_t semente = 1,
                                uint64_t passos = 3000) {
    pedido_heuristica pedido{};
    pedido.segundos = 600;
    pedido.semente = semente;
    pedido.passos_maximos = passos;
    std::vector<int32_t> membros;
    conjunto_heuristico(vizinhos_de(n, lista), pedido, membros);
    return membros;
}

void esperar_valido(int32_t n, const arestas& lista, const std::vector<int32_t>& membros) {
    EXPECT_TRUE(std::is_sorted(membros.begin(), membros.end()));
    EXPECT_TRUE(std::adjacent_find(membros.begin(), membros.end()) == membros.end());
    bool domina, conexo;
    verificar_conjunto(montar_grafo(n, lista), membros, domina, conexo);
    EXPECT_TRUE(domina) << "the set does not dominate the graph";
    EXPECT_TRUE(conexo) << "the set is not connected";
}

// The graph families, each from n and a draw: trees and extra edges with probability
// 'densidade' per pair (0 for a tree), or a fixed shape.
enum class forma { aleatorio, caminho, ciclo, estrela, grade, completo };

arestas gerar(forma f, int32_t n, double densidade, std::mt19937& sorte) {
    arestas lista;
    switch (f) {
        case forma::aleatorio:
            for (int32_t v = 1; v < n; v++) lista.push_back({static_cast<int32_t>(sorte() % v), v});
            for (int32_t a = 0; a < n; a++)
                for (int32_t b = a + 1; b < n; b++)
                    if (sorte() % 1000000 < densidade * 1000000) lista.push_back({a, b});
            break;
        case forma::caminho:
        case forma::ciclo:
            for (int32_t v = 1; v < n; v++) lista.push_back({v - 1, v});
            if (f == forma::ciclo && n >= 3) lista.push_back({n - 1, 0});
            break;
        case forma::estrela:
            for (int32_t v = 1; v < n; v++) lista.push_back({0, v});
            break;
        case forma::grade: {
            int32_t largura = std::max<int32_t>(1, static_cast<int32_t>(densidade));
            for (int32_t v = 0; v < n; v++) {
                if (v % largura + 1 < largura && v + 1 < n) lista.push_back({v, v + 1});
                if (v + largura < n) lista.push_back({v, v + largura});
            }
            break;
        }
        case forma::completo:
            for (int32_t a = 0; a < n; a++)
                for (int32_t b = a + 1; b < n; b++) lista.push_back({a, b});
            break;
    }
    return lista;
}

struct caso_forcado {
    const char* nome;
    int32_t n;
    arestas lista;
    std::vector<int32_t> membros;
};

// Graphs whose smallest set is forced or unique.
const caso_forcado forcados[] = {
    {"um_vertice", 1, {}, {0}},
    {"dois_ligados", 2, {{0, 1}}, {0}},
    {"estrela_de_centro_dois", 5, {{2, 0}, {2, 1}, {2, 3}, {2, 4}}, {2}},
    {"vizinho_de_todos_no_fim", 4, {{0, 3}, {1, 3}, {2, 3}, {0, 1}}, {3}},
    {"caminho_de_seis", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}, {1, 2, 3, 4}},
    // Every vertex that is no leaf is a cut vertex, and so in every set.
    {"arvore", 9, {{0, 1}, {1, 2}, {1, 3}, {3, 4}, {3, 5}, {5, 6}, {0, 7}, {7, 8}}, {0, 1, 3, 5, 7}},
    // Two triangles joined by the edge 2-3: the ends of the bridge are cut vertices and enough.
    {"dois_triangulos", 6, {{0, 1}, {1, 2}, {0, 2}, {2, 3}, {3, 4}, {4, 5}, {3, 5}}, {2, 3}},
};

void PrintTo(const caso_forcado& caso, std::ostream* saida) { *saida << caso.nome; }

class HeuristicaForcada : public testing::TestWithParam<caso_forcado> {};

TEST_P(HeuristicaForcada, AchaOConjuntoForcado) {
    const caso_forcado& caso = GetParam();
    EXPECT_EQ(heuristica(caso.n, caso.lista), caso.membros);
}

INSTANTIATE_TEST_SUITE_P(Casos, HeuristicaForcada, testing::ValuesIn(forcados),
                         [](const auto& info) { return std::string(info.param.nome); });

struct familia {
    const char* nome;
    forma f;
    int32_t menor_n, maior_n;
    double densidade;
};

const familia familias[] = {
    {"arvores", forma::aleatorio, 1, 300, 0},
    {"esparsos", forma::aleatorio, 2, 300, 0.01},
    {"densos", forma::aleatorio, 2, 120, 0.3},
    {"caminhos", forma::caminho, 1, 300, 0},
    {"ciclos", forma::ciclo, 3, 300, 0},
    {"estrelas", forma::estrela, 2, 300, 0},
    {"grades_de_largura_7", forma::grade, 1, 300, 7},
    {"completos", forma::completo, 1, 60, 0},
};

void PrintTo(const familia& f, std::ostream* saida) { *saida << f.nome; }

class HeuristicaValida : public testing::TestWithParam<familia> {};

TEST_P(HeuristicaValida, DaSempreUmConjuntoConexoDominante) {
    const familia& f = GetParam();
    std::mt19937 sorte(20240601);
    for (int caso = 0; caso < 12; caso++) {
        int32_t n = f.menor_n + static_cast<int32_t>(sorte() % (f.maior_n - f.menor_n + 1));
        arestas lista = gerar(f.f, n, f.densidade, sorte);
        SCOPED_TRACE("n = " + std::to_string(n) + ", case " + std::to_string(caso));
        esperar_valido(n, lista, heuristica(n, lista, caso + 1, 1000));
    }
}

INSTANTIATE_TEST_SUITE_P(Familias, HeuristicaValida, testing::ValuesIn(familias),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(Heuristica, TamanhosConhecidosDeCiclosECompletos) {
    // A cycle needs all but two of its vertices; a complete graph one.
    std::mt19937 sorte(1);
    for (int32_t n : {3, 4, 7, 50, 200})
        EXPECT_EQ(heuristica(n, gerar(forma::ciclo, n, 0, sorte)).size(), static_cast<size_t>(n - 2))
            << "cycle of " << n;
    EXPECT_EQ(heuristica(30, gerar(forma::completo, 30, 0, sorte)), std::vector<int32_t>{0});
}

TEST(Heuristica, MesmaSementeEMesmoTrabalhoDaoOMesmoConjunto) {
    std::mt19937 sorte(5);
    arestas lista = gerar(forma::aleatorio, 250, 0.02, sorte);
    std::vector<int32_t> primeiro = heuristica(250, lista, 7, 5000);
    EXPECT_EQ(heuristica(250, lista, 7, 5000), primeiro);
    esperar_valido(250, lista, primeiro);
}

// Enough moves for the search to start again from the best set many times: the run stays the
// same for the same work, and going back never loses the best set, so more work is never worse.
TEST(Heuristica, RecomecosGuardamOMelhorEORepetem) {
    std::mt19937 sorte(11);
    arestas lista = gerar(forma::aleatorio, 200, 0.08, sorte);
    std::vector<int32_t> curto = heuristica(200, lista, 3, 2000);
    std::vector<int32_t> longo = heuristica(200, lista, 3, 15000);
    EXPECT_EQ(heuristica(200, lista, 3, 15000), longo);
    EXPECT_LE(longo.size(), curto.size());
    esperar_valido(200, lista, longo);
}

TEST(Heuristica, AvisaCadaMelhoraEAUltimaEOResultado) {
    std::mt19937 sorte(9);
    arestas lista = gerar(forma::aleatorio, 200, 0.03, sorte);
    pedido_heuristica pedido{};
    pedido.segundos = 600;
    pedido.passos_maximos = 5000;
    std::vector<std::vector<int32_t>> avisos;
    pedido.ao_melhorar = [&](const std::vector<int32_t>& m) { avisos.push_back(m); };
    std::vector<int32_t> membros;
    conjunto_heuristico(vizinhos_de(200, lista), pedido, membros);
    ASSERT_FALSE(avisos.empty());
    for (size_t i = 1; i < avisos.size(); i++) EXPECT_LT(avisos[i].size(), avisos[i - 1].size());
    for (const auto& m : avisos) esperar_valido(200, lista, m);
    EXPECT_EQ(avisos.back(), membros);
}

// Memory that runs out once a set is known (here in the announcement of the first or the second
// one) must not escape the call: the set known then is the answer.
TEST(Heuristica, SemMemoriaDevolveOUltimoConjuntoAchado) {
    std::mt19937 sorte(9);
    arestas lista = gerar(forma::aleatorio, 200, 0.03, sorte);
    for (size_t falha : {1, 2}) {
        pedido_heuristica pedido{};
        pedido.segundos = 600;
        pedido.passos_maximos = 5000;
        std::vector<std::vector<int32_t>> avisos;
        pedido.ao_melhorar = [&](const std::vector<int32_t>& m) {
            avisos.push_back(m);
            if (avisos.size() == falha) throw std::bad_alloc();
        };
        std::vector<int32_t> membros;
        EXPECT_NO_THROW(conjunto_heuristico(vizinhos_de(200, lista), pedido, membros));
        ASSERT_EQ(avisos.size(), falha) << "the search went on after running out of memory";
        EXPECT_EQ(membros, avisos.back());
        esperar_valido(200, lista, membros);
    }
}

// Without bit rows, which a graph of tens of thousands of vertices would make too large.
void esperar_valido_nas_listas(const lista_de_vizinhos& vizinhos, const std::vector<int32_t>& membros) {
    size_t n = vizinhos.size();
    std::vector<char> membro(n, 0), dominado(n, 0), visto(n, 0);
    for (int32_t v : membros) membro[v] = dominado[v] = 1;
    for (int32_t v : membros)
        for (int32_t u : vizinhos[v]) dominado[u] = 1;
    EXPECT_EQ(std::count(dominado.begin(), dominado.end(), 1), static_cast<std::ptrdiff_t>(n))
        << "the set does not dominate the graph";
    ASSERT_FALSE(membros.empty());
    std::vector<int32_t> fila{membros[0]};
    visto[membros[0]] = 1;
    for (size_t k = 0; k < fila.size(); k++)
        for (int32_t u : vizinhos[fila[k]])
            if (membro[u] && !visto[u]) {
                visto[u] = 1;
                fila.push_back(u);
            }
    EXPECT_EQ(fila.size(), membros.size()) << "the set is not connected";
}

// A grid with a tenth of its edges dropped, of enough vertices for the swaps of two members for
// one: their tests look near the vertex only, and must still leave a valid set, the same for the
// same work.
TEST(Heuristica, TrocasDeParesDaoUmConjuntoValidoERepetem) {
    std::mt19937 sorte(2);
    int32_t n = 224 * 224;
    arestas grade = gerar(forma::grade, n, 224, sorte), lista;
    for (auto aresta : grade)
        if (sorte() % 10 != 0) lista.push_back(aresta);
    // The largest piece keeps every vertex here only if it is connected: a tree of the grid's
    // rows and the first column joins whatever the drops cut off.
    for (int32_t v = 1; v < n; v++) lista.push_back(v % 224 ? std::pair{v - 1, v} : std::pair{v - 224, v});
    lista_de_vizinhos vizinhos = vizinhos_de(n, lista);
    pedido_heuristica pedido{};
    pedido.segundos = 600;
    pedido.passos_maximos = 20;
    std::vector<int32_t> primeiro, segundo;
    conjunto_heuristico(vizinhos, pedido, primeiro);
    conjunto_heuristico(vizinhos, pedido, segundo);
    EXPECT_EQ(primeiro, segundo);
    esperar_valido_nas_listas(vizinhos, primeiro);
}

// Stopped before it starts: the greedy's set still comes, valid; on a graph whose greedy takes
// thousands of steps the greedy stops at its first look at the clock, and the breadth-first
// forest still makes a valid set, on a large graph the one grown through what is undominated.
TEST(Heuristica, ParadaPedidaAindaDaUmConjuntoValido) {
    struct caso {
        forma qual;
        int32_t n;
        double parametro;
        uint32_t semente;
    } casos[] = {{forma::aleatorio, 300, 0.05, 3}, {forma::grade, 6000, 60, 4}, {forma::grade, 50400, 210, 5}};
    for (const caso& c : casos) {
        std::mt19937 sorte(c.semente);
        lista_de_vizinhos vizinhos = vizinhos_de(c.n, gerar(c.qual, c.n, c.parametro, sorte));
        parada sinal;
        parar(sinal, por_desistencia);
        pedido_heuristica pedido{};
        pedido.segundos = 600;
        pedido.parar = &sinal;
        std::vector<int32_t> membros;
        conjunto_heuristico(vizinhos, pedido, membros);
        esperar_valido_nas_listas(vizinhos, membros);
    }
}

TEST(Heuristica, AlcancaOOtimoDaBuscaExataEmGrafosPequenos) {
    // Sparse graphs, where the set is a tree of paths, and denser ones, where it is small.
    std::mt19937 sorte(77);
    int casos = 0, iguais = 0;
    for (double densidade : {0.02, 0.08, 0.25}) {
        for (int i = 0; i < 25; i++) {
            int32_t n = 5 + static_cast<int32_t>(sorte() % 36);
            arestas lista = gerar(forma::aleatorio, n, densidade, sorte);
            int32_t otimo;
            resolver(montar_grafo(n, lista), otimo);
            std::vector<int32_t> membros = heuristica(n, lista, i + 1, 3000);
            SCOPED_TRACE("n = " + std::to_string(n) + ", density " + std::to_string(densidade));
            esperar_valido(n, lista, membros);
            ASSERT_GE(static_cast<int32_t>(membros.size()), otimo) << "smaller than the optimum";
            casos++;
            iguais += static_cast<int32_t>(membros.size()) == otimo;
        }
    }
    EXPECT_GE(iguais * 100, casos * 95) << iguais << " of " << casos << " at the optimum";
}

// The sets that the heuristic told as it improved: some, each valid and smaller than the one
// before, the last of them its answer.
void conferir_avisos(const lista_de_vizinhos& vizinhos, const std::vector<std::vector<int32_t>>& avisos,
                     const std::vector<int32_t>& membros) {
    ASSERT_FALSE(avisos.empty());
    for (size_t i = 1; i < avisos.size(); i++) EXPECT_LT(avisos[i].size(), avisos[i - 1].size());
    for (const auto& m : avisos) esperar_valido_nas_listas(vizinhos, m);
    EXPECT_EQ(avisos.back(), membros);
}

// Windows forced on graphs of a few thousand vertices, so that each window is a small part of the
// graph: every set told is valid and smaller than the one before, the last is the answer, and the
// same work gives the same set. On the grid, whose greedy set leaves much to gain, they gain.
TEST(Heuristica, JanelasDaoConjuntosValidosQueSoDiminuem) {
    struct caso {
        forma qual;
        int32_t n;
        double parametro;
        bool ganha;
    } casos[] = {{forma::grade, 3600, 60, true}, {forma::aleatorio, 3000, 0.001, false}};
    for (const caso& c : casos) {
        std::mt19937 sorte(8);
        lista_de_vizinhos vizinhos = vizinhos_de(c.n, gerar(c.qual, c.n, c.parametro, sorte));
        pedido_heuristica pedido{};
        pedido.segundos = 600;
        pedido.passos_maximos = 4000;
        pedido.janelas_desde = 1;
        std::vector<std::vector<int32_t>> avisos;
        pedido.ao_melhorar = [&](const std::vector<int32_t>& m) { avisos.push_back(m); };
        std::vector<int32_t> membros, outra_vez;
        conjunto_heuristico(vizinhos, pedido, membros);
        ASSERT_NO_FATAL_FAILURE(conferir_avisos(vizinhos, avisos, membros));
        if (c.ganha) {
            EXPECT_LT(membros.size(), avisos.front().size()) << "the windows gained nothing";
        }
        pedido.ao_melhorar = nullptr;
        conjunto_heuristico(vizinhos, pedido, outra_vez);
        EXPECT_EQ(outra_vez, membros);
    }
}

// Windows on four threads for a short while: the sets told are valid and only get smaller, the
// last is the answer whatever the order in which the threads wrote theirs back, and they gain.
TEST(Heuristica, JanelasEmParaleloDaoConjuntosValidos) {
    std::mt19937 sorte(8);
    lista_de_vizinhos vizinhos = vizinhos_de(3600, gerar(forma::grade, 3600, 60, sorte));
    pedido_heuristica pedido{};
    pedido.segundos = 1.5;
    pedido.janelas_desde = 1;
    pedido.fios = 4;
    std::vector<std::vector<int32_t>> avisos;
    pedido.ao_melhorar = [&](const std::vector<int32_t>& m) { avisos.push_back(m); };
    std::vector<int32_t> membros;
    conjunto_heuristico(vizinhos, pedido, membros);
    ASSERT_NO_FATAL_FAILURE(conferir_avisos(vizinhos, avisos, membros));
    EXPECT_LT(membros.size(), avisos.front().size()) << "the windows gained nothing";
}

// The terminals' hub, on D = all but vertex 0 of a cycle (all but both ends of a path) and a
// window of three vertices: on the short cycle the two terminals are joined outside the window,
// which can then do with one member fewer; on the path they are not, and a hub between them would
// let the window cut D in two; on a long cycle the join lies beyond the search's reach, and the
// window is given up.
TEST(Heuristica, JanelaSoJuntaTerminaisLigadosFora) {
    struct caso {
        forma qual;
        int32_t n, centro;
        bool montada;
        size_t ganho;
    } casos[] = {{forma::ciclo, 10, 1, true, 1}, {forma::caminho, 13, 6, true, 0}, {forma::ciclo, 60, 1, false, 0}};
    for (const caso& c : casos) {
        SCOPED_TRACE("n = " + std::to_string(c.n));
        std::mt19937 sorte(1);
        lista_de_vizinhos vizinhos = vizinhos_de(c.n, gerar(c.qual, c.n, 0, sorte));
        grafo_fechado g;
        montar_fechado(vizinhos, g);
        estado_busca e;
        iniciar_estado(g, std::vector<char>(c.n, 0), 1, e);
        for (int32_t v = 1; v < c.n; v++) adicionar(e, v);
        if (c.qual == forma::caminho) remover(e, c.n - 1);
        size_t antes = e.membros.itens.size();
        rascunho_janelas r;
        iniciar_janelas(r, c.n);
        fim_da_janela fim = melhorar_janela(e, r, {c.centro, 3, 1000, 1, INT64_MAX, [] { return false; }});
        EXPECT_EQ(fim.montada, c.montada);
        EXPECT_EQ(fim.ganho, c.ganho);
        EXPECT_EQ(e.membros.itens.size(), antes - c.ganho);
        EXPECT_TRUE(conjunto_conexo(e, true));
        EXPECT_TRUE(contagens_exatas(e));
    }
}

}  // namespace
