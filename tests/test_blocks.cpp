// The two ways of answering a question about one block, against each other: the dynamic program
// over the block's tree decomposition and the branch and bound, on generated blocks with random
// required and ruled-out vertices. Each part found is checked against the block alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <sstream>

#include "block_search.h"
#include "blocks.h"
#include "decomposition.h"
#include "decomposition_search.h"
#include "hitting_sets.h"
#include "pair_separators.h"
#include "support.h"

namespace {

// The search is only ever asked about graphs where no single vertex dominates all.
bool tem_universal(const grafo_bits& grafo) {
    for (int32_t v = 0; v < grafo.n; v++)
        if (contar(linha(grafo, v), grafo.w) == grafo.n - 1) return true;
    return false;
}

// The blocks of a connected graph, each with its decomposition when it is narrow enough.
std::vector<bloco_decomposto> decompostos_de(const grafo_bits& grafo) {
    std::vector<bloco> blocos = blocos_de(grafo);
    std::vector<bloco_decomposto> decompostos;
    for (bloco& b : blocos) {
        decompostos.push_back({std::move(b), {}});
        decompor(decompostos.back().b, limites{}.maior_saco, decompostos.back().arvore);
    }
    return decompostos;
}

// The part meets the question: it holds the cut vertices and those asked for, avoids those ruled
// out, and is a connected dominating set of the block.
void verificar_parte(const bloco& b, const condicoes& pedido, const conjunto& parte, int32_t tamanho) {
    std::vector<int32_t> membros;
    for (int32_t v = 0; v < b.grafo.n; v++) {
        bool dentro = tem(parte.data(), v);
        if (dentro) membros.push_back(v);
        bool exigido = tem(b.cortes.data(), v) || tem(pedido.dentro.data(), v);
        ASSERT_TRUE(dentro || !exigido) << "required vertex " << v << " left out";
        ASSERT_FALSE(dentro && tem(pedido.fora.data(), v)) << "ruled-out vertex " << v << " taken";
    }
    ASSERT_EQ(static_cast<int32_t>(membros.size()), tamanho);
    bool domina, conexo;
    verificar_conjunto(b.grafo, membros, domina, conexo);
    ASSERT_TRUE(domina) << "the part does not dominate the block";
    ASSERT_TRUE(conexo) << "the part is not connected";
}

// Some vertices that are not cut vertices asked for, some others ruled out.
condicoes sortear_pedido(const bloco& b, std::mt19937_64& gerador) {
    int32_t m = b.grafo.n;
    condicoes pedido{conjunto(b.grafo.w, 0), conjunto(b.grafo.w, 0)};
    std::uniform_int_distribution<int32_t> sorte(0, 9);
    for (int32_t v = 0; v < m; v++) {
        if (tem(b.cortes.data(), v)) continue;
        int32_t x = sorte(gerador);
        if (x == 0) por(pedido.dentro.data(), v);
        else if (x <= 2) por(pedido.fora.data(), v);
    }
    return pedido;
}

// The same questions shared by the workers of 'trabalho': the same size and the same answers,
// and a part that meets the question, whichever worker found it.
void comparar_em_comum(const bloco& b, const condicoes& pedido, int32_t k, equipe& trabalho,
                       const std::string& origem) {
    estatisticas contagem;
    int32_t m = b.grafo.n;
    resposta menor = resolver_por_busca(b, {pedido, m, procura::menor}, opcoes_busca{}, UINT64_MAX, contagem, &trabalho);
    ASSERT_EQ(menor.fim, desfecho::achou) << origem;
    ASSERT_EQ(menor.tamanho, k) << origem;
    ASSERT_NO_FATAL_FAILURE(verificar_parte(b, pedido, menor.parte, menor.tamanho)) << origem;
    resposta sim = resolver_por_busca(b, {pedido, k, procura::qualquer}, opcoes_busca{}, UINT64_MAX, contagem, &trabalho);
    ASSERT_EQ(sim.fim, desfecho::achou) << origem;
    ASSERT_NO_FATAL_FAILURE(verificar_parte(b, pedido, sim.parte, sim.tamanho)) << origem;
    resposta nao = resolver_por_busca(b, {pedido, k - 1, procura::qualquer}, opcoes_busca{}, UINT64_MAX, contagem, &trabalho);
    EXPECT_EQ(nao.fim, desfecho::nenhuma) << origem;
}

void comparar_bloco(const bloco& b, const decomposicao& arvore, const condicoes& pedido, equipe& trabalho, const std::string& origem) {
    int32_t m = b.grafo.n;
    estatisticas contagem;
    pergunta q{pedido, m, procura::menor};
    tabelas_da_arvore tabelas;
    resposta pela_arvore = resolver_por_arvore(b, arvore, q, contagem, tabelas);
    resposta pela_busca = resolver_por_busca(b, q, opcoes_busca{}, UINT64_MAX, contagem);
    ASSERT_EQ(pela_arvore.fim, pela_busca.fim) << origem;
    if (pela_arvore.fim != desfecho::achou) return;
    ASSERT_EQ(pela_arvore.tamanho, pela_busca.tamanho) << origem;
    ASSERT_NO_FATAL_FAILURE(verificar_parte(b, pedido, pela_arvore.parte, pela_arvore.tamanho)) << origem;
    ASSERT_NO_FATAL_FAILURE(verificar_parte(b, pedido, pela_busca.parte, pela_busca.tamanho)) << origem;
    // Just below the smallest size there is nothing; at it, a part of that size.
    int32_t k = pela_arvore.tamanho;
    EXPECT_EQ(resolver_por_arvore(b, arvore, {pedido, k - 1, procura::menor}, contagem, tabelas).fim, desfecho::nenhuma)
        << origem;
    resposta exata = resolver_por_arvore(b, arvore, {pedido, k, procura::menor}, contagem, tabelas);
    ASSERT_EQ(exata.fim, desfecho::achou) << origem;
    ASSERT_EQ(exata.tamanho, k) << origem;
    // A yes-or-no question gets a part within the cap from the branch and bound too.
    resposta qualquer =
        resolver_por_busca(b, {pedido, k, procura::qualquer}, opcoes_busca{}, UINT64_MAX, contagem);
    ASSERT_EQ(qualquer.fim, desfecho::achou) << origem;
    ASSERT_NO_FATAL_FAILURE(verificar_parte(b, pedido, qualquer.parte, qualquer.tamanho)) << origem;
    ASSERT_NO_FATAL_FAILURE(comparar_em_comum(b, pedido, k, trabalho, origem));
}

TEST(Blocos, ArvoreEBuscaDaoOMesmoTamanho) {
    constexpr uint64_t semente = 20261218;
    std::mt19937_64 gerador(semente);
    int32_t decompostos = 0;
    // Three workers giving work away at every chance.
    equipe trabalho;
    trabalho.nucleos = 3;
    acordar_equipe(trabalho);
    for (int32_t rodada = 0; rodada < 600; rodada++) {
        int32_t n = 4 + rodada % 30;
        grafo_bits grafo = esparso(n, n / 3 + rodada % 7, gerador);
        if (tem_universal(grafo)) continue;
        for (const auto& [b, arvore] : decompostos_de(grafo)) {
            if (arvore.nos.empty() || b.vertices.size() < 3) continue;
            decompostos++;
            for (int32_t vez = 0; vez < 3; vez++) {
                condicoes pedido = vez == 0 ? condicoes{conjunto(b.grafo.w, 0), conjunto(b.grafo.w, 0)}
                                            : sortear_pedido(b, gerador);
                std::ostringstream origem;
                origem << "seed " << semente << ", round " << rodada << ", block of "
                       << b.vertices.size() << ", try " << vez;
                ASSERT_NO_FATAL_FAILURE(comparar_bloco(b, arvore, pedido, trabalho, origem.str()));
            }
        }
    }
    encerrar_equipe(trabalho);
    // Most of these blocks are narrow; if none were, the test would compare nothing.
    EXPECT_GT(decompostos, 300);
}

// The hitting sets against the branch and bound: the same smallest size, a part that meets the
// question, nothing within a cap below it, and only a bound once stopped.
void comparar_cortes(const bloco& b, const condicoes& pedido, const std::string& origem) {
    int32_t m = b.grafo.n;
    estatisticas contagem;
    resposta pela_busca = resolver_por_busca(b, {pedido, m, procura::menor}, opcoes_busca{}, UINT64_MAX, contagem);
    resultado_dos_cortes c = provar_por_cortes(b, pedido, m, nullptr, contagem);
    if (pela_busca.fim != desfecho::achou) {
        EXPECT_FALSE(c.exato) << origem;
        EXPECT_EQ(c.limite, m + 1) << origem;
        return;
    }
    int32_t k = pela_busca.tamanho;
    ASSERT_TRUE(c.exato) << origem;
    ASSERT_EQ(c.limite, k) << origem;
    ASSERT_NO_FATAL_FAILURE(verificar_parte(b, pedido, c.parte, c.limite)) << origem;
    resultado_dos_cortes abaixo = provar_por_cortes(b, pedido, k - 1, nullptr, contagem);
    EXPECT_FALSE(abaixo.exato) << origem;
    EXPECT_EQ(abaixo.limite, k) << origem;
    parada parou_antes;
    parar(parou_antes, por_prazo);
    resultado_dos_cortes parado = provar_por_cortes(b, pedido, m, &parou_antes, contagem);
    EXPECT_FALSE(parado.exato) << origem;
    EXPECT_LE(parado.limite, k) << origem;
}

TEST(Blocos, CortesEBuscaDaoOMesmoTamanho) {
    ASSERT_TRUE(cortes_disponiveis());
    constexpr uint64_t semente = 20261219;
    std::mt19937_64 gerador(semente);
    for (int32_t rodada = 0; rodada < 150; rodada++) {
        int32_t n = 4 + rodada % 26;
        grafo_bits grafo = esparso(n, n / 2 + rodada % 9, gerador);
        if (tem_universal(grafo)) continue;
        for (const auto& [b, arvore] : decompostos_de(grafo))
            for (int32_t vez = 0; vez < 3; vez++) {
                condicoes pedido = vez == 0 ? condicoes{conjunto(b.grafo.w, 0), conjunto(b.grafo.w, 0)}
                                            : sortear_pedido(b, gerador);
                std::ostringstream origem;
                origem << "seed " << semente << ", round " << rodada << ", block of " << b.vertices.size()
                       << ", try " << vez;
                ASSERT_NO_FATAL_FAILURE(comparar_cortes(b, pedido, origem.str()));
            }
    }
}

// On chains the hitting sets start with rows of windows and two-vertex cuts: still the same sizes.
TEST(Blocos, CortesEBuscaDaoOMesmoTamanhoEmCadeias) {
    ASSERT_TRUE(cortes_disponiveis());
    std::mt19937_64 gerador(20261220);
    for (const auto& [nome, grafo] : grafos_com_cadeias()) {
        std::vector<bloco> blocos = blocos_de(grafo);
        for (const bloco& b : blocos)
            for (int32_t vez = 0; vez < 3; vez++) {
                condicoes pedido = vez == 0 ? condicoes{conjunto(b.grafo.w, 0), conjunto(b.grafo.w, 0)}
                                            : sortear_pedido(b, gerador);
                ASSERT_NO_FATAL_FAILURE(comparar_cortes(b, pedido, nome + ", try " + std::to_string(vez)));
            }
    }
}

// Exactly the pairs whose removal disconnects the block, against removing each pair in turn.
TEST(Blocos, SeparadoresDeDoisSaoOsParesQueDesconectam) {
    std::mt19937_64 gerador(20261220);
    std::vector<std::pair<std::string, grafo_bits>> casos = grafos_com_cadeias();
    for (int32_t rodada = 0; rodada < 60; rodada++)
        casos.push_back({"random " + std::to_string(rodada), esparso(5 + rodada % 20, 3 + rodada % 11, gerador)});
    for (const auto& [nome, grafo] : casos) {
        std::vector<bloco> blocos = blocos_de(grafo);
        for (const bloco& b : blocos) {
            const grafo_bits& g = b.grafo;
            std::vector<std::pair<int32_t, int32_t>> esperados;
            for (int32_t a = 0; a < g.n; a++)
                for (int32_t c = a + 1; c < g.n; c++) {
                    grafo_bits sem = g;
                    for (int32_t v = 0; v < g.n; v++) {
                        uint64_t* r = sem.bits.data() + static_cast<size_t>(v) * g.w;
                        r[a >> 6] &= ~(UINT64_C(1) << (a & 63));
                        r[c >> 6] &= ~(UINT64_C(1) << (c & 63));
                    }
                    std::vector<int32_t> resto;
                    for (int32_t v = 0; v < g.n; v++)
                        if (v != a && v != c) resto.push_back(v);
                    bool domina, conexo;
                    verificar_conjunto(sem, resto, domina, conexo);
                    if (!resto.empty() && !conexo) esperados.push_back({a, c});
                }
            EXPECT_EQ(separadores_de_dois(g, SIZE_MAX), esperados) << nome << ", block of " << g.n;
            if (esperados.size() > 1) {
                EXPECT_EQ(separadores_de_dois(g, 1).size(), 1u) << nome;
            }
        }
    }
}

// Every part of a small block, all of them tried, meets each row of the chains' windows and of
// the sides of two-vertex cuts.
TEST(Blocos, JanelasELadosValemParaTodaParte) {
    std::mt19937_64 gerador(20261221);
    std::vector<std::pair<std::string, grafo_bits>> casos;
    for (auto& caso : grafos_com_cadeias())
        if (caso.second.n <= 22) casos.push_back(std::move(caso));
    for (int32_t rodada = 0; rodada < 80; rodada++)
        casos.push_back({"random " + std::to_string(rodada), esparso(6 + rodada % 12, 2 + rodada % 9, gerador)});
    int64_t linhas_vistas = 0;
    for (const auto& [nome, grafo] : casos) {
        std::vector<bloco> blocos = blocos_de(grafo);
        for (const bloco& b : blocos) {
            const grafo_bits& g = b.grafo;
            if (g.n > 16) continue;
            std::vector<linha_com_piso> linhas = janelas_das_cadeias(g, b.cortes, g.n);
            for (linha_com_piso& l : lados_dos_cortes(g, b.cortes, separadores_de_dois(g, SIZE_MAX), 16))
                linhas.push_back(std::move(l));
            linhas_vistas += static_cast<int64_t>(linhas.size());
            for (uint32_t s = 0; s < (uint32_t{1} << g.n); s++) {
                std::vector<int32_t> membros;
                bool com_cortes = true;
                for (int32_t v = 0; v < g.n; v++) {
                    if ((s >> v) & 1) membros.push_back(v);
                    else com_cortes &= !tem(b.cortes.data(), v);
                }
                bool domina, conexo;
                if (!com_cortes || membros.empty()) continue;
                verificar_conjunto(g, membros, domina, conexo);
                if (!domina || !conexo) continue;
                for (const linha_com_piso& l : linhas) {
                    int32_t dentro = 0;
                    for (int32_t v : l.vertices) dentro += (s >> v) & 1;
                    ASSERT_GE(dentro, l.piso) << nome << ", block of " << g.n << ", part " << s;
                }
            }
        }
    }
    EXPECT_GT(linhas_vistas, 200);
}

// Blocks whose smallest dominating sets are far apart (a long cycle, grids): the branch and cut
// must not take one for its answer, neither as its result nor as an incumbent that would send it
// back for a second search.
TEST(Blocos, CortesNuncaAceitamConjuntoDesconexo) {
    ASSERT_TRUE(cortes_disponiveis());
    auto ciclo = [](int32_t n) {
        arestas lista;
        for (int32_t v = 0; v < n; v++) lista.push_back({v, (v + 1) % n});
        return montar_grafo(n, lista);
    };
    auto grade = [](int32_t linhas, int32_t colunas) {
        return montar_grafo(linhas * colunas, arestas_da_grade(linhas, colunas));
    };
    const std::pair<const char*, grafo_bits> casos[] = {
        {"cycle of 12", ciclo(12)}, {"cycle of 31", ciclo(31)}, {"grid 4x6", grade(4, 6)}, {"grid 5x5", grade(5, 5)}};
    for (const auto& [nome, grafo] : casos) {
        std::vector<bloco> blocos = blocos_de(grafo);
        ASSERT_EQ(blocos.size(), 1u) << nome;
        const bloco& b = blocos[0];
        condicoes livre{conjunto(b.grafo.w, 0), conjunto(b.grafo.w, 0)};
        estatisticas contagem;
        resposta pela_busca = resolver_por_busca(b, {livre, b.grafo.n, procura::menor}, opcoes_busca{}, UINT64_MAX,
                                                 contagem);
        resultado_dos_cortes c = provar_por_cortes(b, livre, b.grafo.n, nullptr, contagem);
        ASSERT_TRUE(c.exato) << nome;
        EXPECT_EQ(c.limite, pela_busca.tamanho) << nome;
        ASSERT_NO_FATAL_FAILURE(verificar_parte(b, livre, c.parte, c.limite)) << nome;
        EXPECT_EQ(contagem.rodadas_de_cortes, 1u) << nome;
    }
}

// Split on the lists with no room for bit rows: each block's lists are the edges among its
// vertices, each edge of the graph lies in one block, and the cut vertices are those of two or
// more blocks.
TEST(Blocos, AsListasDeCadaBlocoSaoAsArestasEntreSeusVertices) {
    std::mt19937_64 gerador(20261219);
    for (int32_t rodada = 0; rodada < 200; rodada++) {
        int32_t n = 3 + rodada % 40;
        grafo_bits grafo = esparso(n, rodada % 9, gerador);
        std::vector<bloco> blocos;
        std::vector<char> corte;
        ASSERT_TRUE(separar_blocos(listas_de(grafo), blocos, corte, 0, nullptr));
        std::vector<int32_t> blocos_do_vertice(n, 0);
        int64_t arestas = 0;
        for (const bloco& b : blocos) {
            EXPECT_FALSE(com_bits(b));
            ASSERT_TRUE(std::is_sorted(b.vertices.begin(), b.vertices.end()));
            int32_t m = static_cast<int32_t>(b.vertices.size());
            for (int32_t i = 0; i < m; i++) {
                blocos_do_vertice[b.vertices[i]]++;
                EXPECT_EQ(tem(b.cortes.data(), i), corte[b.vertices[i]] != 0);
                std::vector<int32_t> esperados;
                for (int32_t j = 0; j < m; j++)
                    if (tem(linha(grafo, b.vertices[i]), b.vertices[j])) esperados.push_back(j);
                std::span<const int32_t> vs = vizinhos_de(b.listas, i);
                EXPECT_EQ(std::vector<int32_t>(vs.begin(), vs.end()), esperados) << "round " << rodada;
                arestas += static_cast<int64_t>(vs.size());
            }
        }
        EXPECT_EQ(arestas, static_cast<int64_t>(listas_de(grafo).vizinhos.size()));
        for (int32_t v = 0; v < n; v++) EXPECT_EQ(corte[v] != 0, blocos_do_vertice[v] > 1) << "vertex " << v;
    }
}

// A split stopped by the run leaves no block, not some of them.
TEST(Blocos, SeparacaoParadaNaoDeixaBlocos) {
    // Long enough for the split to look at the stop; as lists, which bits would make 600 MB.
    grafo_listas caminho;
    caminho.n = 70000;
    for (int32_t v = 0; v < caminho.n; v++) {
        if (v > 0) caminho.vizinhos.push_back(v - 1);
        if (v + 1 < caminho.n) caminho.vizinhos.push_back(v + 1);
        caminho.inicio.push_back(static_cast<int64_t>(caminho.vizinhos.size()));
    }
    parada sinal;
    parar(sinal, por_prazo);
    std::vector<bloco> blocos;
    std::vector<char> corte;
    EXPECT_FALSE(separar_blocos(caminho, blocos, corte, UINT64_MAX, &sinal));
    EXPECT_TRUE(blocos.empty());
}

TEST(Blocos, SoOsBlocosEstreitosSaoDecompostos) {
    // A clique one vertex larger than the largest bag needs a bag of all its vertices; a cycle of
    // a thousand needs bags of three.
    arestas clique, anel;
    const int32_t k = limites{}.maior_saco + 1;
    for (int32_t a = 0; a < k; a++)
        for (int32_t b = a + 1; b < k; b++) clique.push_back({a, b});
    for (int32_t v = 0; v < 1000; v++) anel.push_back({v, (v + 1) % 1000});
    EXPECT_TRUE(decompostos_de(montar_grafo(k, clique))[0].arvore.nos.empty());
    std::vector<bloco_decomposto> ciclo = decompostos_de(montar_grafo(1000, anel));
    ASSERT_FALSE(ciclo[0].arvore.nos.empty());
    for (const no_decomposicao& no : ciclo[0].arvore.nos) EXPECT_LE(no.saco.size(), 3u);
}

}  // namespace
