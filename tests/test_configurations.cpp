// The search under random switches, limits and thread counts against the plain search, each
// configuration set by name through the options' table; a failing one is shrunk and printed as a
// command line of the benchmark's medir that replays it. And the branch and bound's memory: its
// undo log against its copies, and its charges to the run's quota.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <iostream>
#include <map>
#include <new>
#include <random>
#include <sstream>
#include <string>

#include "block_search.h"
#include "blocks.h"
#include "support.h"

namespace {

// The entries that differ from their defaults, by name as on the command line, and the threads.
struct configuracao {
    std::map<std::string, std::string> ajustes;
    int32_t nucleos = 1;
};

opcoes_busca montar(const configuracao& c) {
    opcoes_busca opcoes;
    for (const auto& [nome, valor] : c.ajustes) {
        std::string erro;
        if (!ajustar(opcoes, nome, valor, erro)) ADD_FAILURE() << erro;
    }
    opcoes.nucleos = c.nucleos;
    return opcoes;
}

std::string linha_de_comando(const configuracao& c) {
    std::string texto;
    for (const auto& [nome, valor] : c.ajustes) texto += "--" + nome + "=" + valor + " ";
    return texto + "-j " + std::to_string(c.nucleos);
}

std::string na_linha(std::string nome) {
    for (char& letra : nome)
        if (letra == '_') letra = '-';
    return nome;
}

uint64_t sortear(std::mt19937_64& gerador, uint64_t menor, uint64_t maior) {
    return std::uniform_int_distribution<uint64_t>(menor, maior)(gerador);
}

// From tiny to the default: the values that reach the rare ways of the search (the tables giving
// up, donation at every node, no passes, the smallest bags).
uint64_t sortear_limite(const std::string& nome, uint64_t minimo, uint64_t maximo, std::mt19937_64& gerador) {
    if (nome == "maximo_de_entradas") return uint64_t{1} << sortear(gerador, 0, 14) | sortear(gerador, 0, 7);
    if (nome == "nos_antes_da_arvore") return sortear(gerador, 0, 1) ? 0 : sortear(gerador, 1, 64);
    if (nome == "nos_antes_de_doar") return sortear(gerador, 0, 3) ? 0 : sortear(gerador, 1, 32);
    if (nome == "passes_limitados") return sortear(gerador, 0, 3);
    if (nome == "maior_saco") return sortear(gerador, 2, 16);
    if (nome == "saco_sem_corrida") return sortear(gerador, 0, 16);
    if (nome == "crescimento") return sortear(gerador, 2, 8);
    if (nome == "vertices_para_tabelas") return sortear(gerador, 1, 24);
    // Any other, the recalculation's among them: its least values and a few above.
    return std::min(maximo, minimo + sortear(gerador, 0, 3));
}

configuracao sortear_configuracao(std::mt19937_64& gerador) {
    configuracao c;
#define DOMINANTE_REGRA(campo, explicacao) \
    if (sortear(gerador, 0, 1)) c.ajustes[na_linha(#campo)] = "0";
#define DOMINANTE_LIMITE(campo, tipo, padrao, minimo, maximo, explicacao)                           \
    if (sortear(gerador, 0, 2))                                                                     \
        c.ajustes[na_linha(#campo)] = std::to_string(static_cast<tipo>(                             \
            sortear_limite(#campo, static_cast<uint64_t>(minimo), static_cast<uint64_t>(maximo), gerador)));
    DOMINANTE_REGRAS(DOMINANTE_REGRA)
    DOMINANTE_LIMITES(DOMINANTE_LIMITE)
#undef DOMINANTE_REGRA
#undef DOMINANTE_LIMITE
    c.nucleos = static_cast<int32_t>(sortear(gerador, 1, 8));
    return c;
}

// The graph in the input file's format.
std::string como_arquivo(const grafo_bits& grafo) {
    std::ostringstream texto;
    texto << grafo.n << "\n";
    for (int32_t r = 0; r + 1 < grafo.n; r++)
        for (int32_t c = r + 1; c < grafo.n; c++) texto << (tem(linha(grafo, r), c) ? 1 : 0) << (c + 1 < grafo.n ? " " : "\n");
    return texto.str();
}

// A grid of 'linhas' by 'colunas' with up to 'cordas' random chords.
grafo_bits grade_com_cordas(int32_t linhas, int32_t colunas, int32_t cordas, std::mt19937_64& gerador) {
    arestas lista;
    for (int32_t r = 0; r < linhas; r++)
        for (int32_t c = 0; c < colunas; c++) {
            if (c + 1 < colunas) lista.push_back({r * colunas + c, r * colunas + c + 1});
            if (r + 1 < linhas) lista.push_back({r * colunas + c, (r + 1) * colunas + c});
        }
    int32_t n = linhas * colunas;
    for (int32_t i = static_cast<int32_t>(sortear(gerador, 0, cordas)); i > 0; i--)
        lista.push_back({static_cast<int32_t>(sortear(gerador, 0, n - 1)), static_cast<int32_t>(sortear(gerador, 0, n - 1))});
    std::erase_if(lista, [](auto a) { return a.first == a.second; });
    return montar_grafo(n, lista);
}

// Sparse random graphs, grids with a few chords, and trees with a few cycles, of 6 to 40 vertices.
grafo_bits sortear_grafo(std::mt19937_64& gerador) {
    int32_t tipo = static_cast<int32_t>(sortear(gerador, 0, 2));
    if (tipo == 1)
        return grade_com_cordas(static_cast<int32_t>(sortear(gerador, 2, 4)), static_cast<int32_t>(sortear(gerador, 3, 8)), 2, gerador);
    int32_t n = static_cast<int32_t>(sortear(gerador, 6, tipo == 0 ? 22 : 40));
    int32_t extras = static_cast<int32_t>(tipo == 0 ? sortear(gerador, 0, n) : sortear(gerador, 0, 3));
    return esparso(n, extras, gerador);
}

// What the plain search reports: the members and the size. On graphs past 16 vertices the
// canonical search, which records the same, is far faster.
struct relatorio {
    std::vector<int32_t> membros;
    int32_t menor = 0;
    bool operator==(const relatorio&) const = default;
};

relatorio pela_referencia(const grafo_bits& grafo) {
    relatorio r;
    r.membros = grafo.n <= 16 ? resolver_simples(grafo, r.menor, poda::por_tamanho) : resolver_canonica(grafo, r.menor);
    return r;
}

constexpr auto tempo_maximo = std::chrono::seconds(20);

// The search under a watch: a hung search cannot be joined, so the test ends the process after
// printing what hung.
relatorio pela_busca(const grafo_bits& grafo, const configuracao& c, const std::string& caso) {
    opcoes_busca opcoes = montar(c);
    auto futuro = std::async(std::launch::async, [&grafo, opcoes] {
        relatorio r;
        r.membros = resolver(grafo, r.menor, opcoes);
        return r;
    });
    if (futuro.wait_for(tempo_maximo) != std::future_status::ready) {
        std::cerr << "the search did not end in " << tempo_maximo.count() << " s: medir GRAPH " << linha_de_comando(c)
                  << "\n" << caso << "\n" << como_arquivo(grafo) << std::flush;
        std::_Exit(1);
    }
    return futuro.get();
}

bool falha(const grafo_bits& grafo, const configuracao& c, const std::string& caso) {
    return !(pela_busca(grafo, c, caso) == pela_referencia(grafo));
}

grafo_bits sem_o_vertice(const grafo_bits& grafo, int32_t fora) {
    arestas lista;
    for (int32_t a = 0; a < grafo.n; a++)
        for (int32_t b = a + 1; b < grafo.n; b++)
            if (a != fora && b != fora && tem(linha(grafo, a), b))
                lista.push_back({a - (a > fora), b - (b > fora)});
    return montar_grafo(grafo.n - 1, lista);
}

// Each entry back to its default, fewer threads, and fewer vertices, while the failure stays.
void encolher(grafo_bits& grafo, configuracao& c, const std::string& caso) {
    for (bool mudou = true; mudou;) {
        mudou = false;
        for (auto it = c.ajustes.begin(); it != c.ajustes.end();) {
            configuracao sem = c;
            sem.ajustes.erase(it->first);
            if (falha(grafo, sem, caso)) {
                it = c.ajustes.erase(it);
                mudou = true;
            } else {
                ++it;
            }
        }
        for (int32_t nucleos = 1; nucleos < c.nucleos; nucleos++) {
            configuracao menos = c;
            menos.nucleos = nucleos;
            if (falha(grafo, menos, caso)) {
                c = menos;
                mudou = true;
                break;
            }
        }
        for (int32_t v = 0; v < grafo.n && grafo.n > 2; v++) {
            grafo_bits menor = sem_o_vertice(grafo, v);
            if (falha(menor, c, caso)) {
                grafo = menor;
                mudou = true;
                v--;
            }
        }
    }
}

int32_t rodadas() {
    const char* texto = std::getenv("DOMINANTE_CONFIGURACOES");
    return texto ? std::atoi(texto) : 60;
}

TEST(Configuracoes, SorteadasDaoOMesmoRelatorioQueABuscaSimples) {
    constexpr uint64_t semente = 20261219;
    std::mt19937_64 gerador(semente);
    for (int32_t rodada = 0; rodada < rodadas(); rodada++) {
        grafo_bits grafo = sortear_grafo(gerador);
        relatorio esperado = pela_referencia(grafo);
        // Each graph under a few configurations, so that the reference's cost is shared.
        for (int32_t vez = 0; vez < 4; vez++) {
            configuracao c = sortear_configuracao(gerador);
            std::string caso = "seed " + std::to_string(semente) + ", round " + std::to_string(rodada) +
                               ", configuration " + std::to_string(vez);
            if (pela_busca(grafo, c, caso) == esperado) continue;
            encolher(grafo, c, caso);
            FAIL() << "another report than the plain search's, " << caso << ", shrunk to:\n  medir GRAPH "
                   << linha_de_comando(c) << "\nwith GRAPH:\n" << como_arquivo(grafo);
        }
    }
}

std::string contadores(const estatisticas& e) {
    std::string texto;
#define DOMINANTE_CONTADOR(campo, juncao, explicacao) texto += #campo " " + std::to_string(e.campo) + "\n";
    DOMINANTE_CONTADORES(DOMINANTE_CONTADOR)
#undef DOMINANTE_CONTADOR
    return texto;
}

// The kept shares logged change by change or copied whole per depth are the same shares: with one
// thread, the same nodes, cut by the same bounds, and the same report.
TEST(Configuracoes, OLogDasParcelasContaOMesmoQueAsCopias) {
    std::mt19937_64 gerador(20261221);
    for (int32_t rodada = 0; rodada < 4 * rodadas(); rodada++) {
        grafo_bits grafo = sortear_grafo(gerador);
        configuracao c = sortear_configuracao(gerador);
        c.nucleos = 1;
        std::string relatos[2], contas[2];
        for (int32_t logando = 0; logando < 2; logando++) {
            c.ajustes["copias-das-parcelas"] = logando ? "0" : std::to_string(UINT64_MAX);
            estatisticas contagem;
            int32_t menor;
            std::vector<int32_t> membros = resolver(grafo, menor, montar(c), &contagem);
            for (int32_t v : membros) relatos[logando] += std::to_string(v) + " ";
            relatos[logando] += "/ " + std::to_string(menor);
            contas[logando] = contadores(contagem);
        }
        std::string caso = "seed 20261221, round " + std::to_string(rodada) + "\n  medir GRAPH " +
                           linha_de_comando(c) + "\n" + como_arquivo(grafo);
        ASSERT_EQ(relatos[1], relatos[0]) << caso;
        ASSERT_EQ(contas[1], contas[0]) << caso;
    }
}

// The tables' give-up path on every round, with all threads: entries enough for some questions
// and too few for others, so that a block keeps its tables and then gives up on them while other
// questions run beside it. The plain search would take minutes on these grids: the reference is
// the search with one thread and its defaults, which the test above holds to the plain search.
TEST(Configuracoes, TabelasQueDesistemComOitoNucleos) {
    std::mt19937_64 gerador(20261220);
    // A round takes milliseconds, and the rare timings are what this test is after.
    for (int32_t rodada = 0; rodada < 8 * rodadas(); rodada++) {
        // Blocks whose tables take thousands of entries: the limit falls among their questions.
        grafo_bits grafo = grade_com_cordas(4, static_cast<int32_t>(sortear(gerador, 6, 10)), 2, gerador);
        configuracao c;
        c.ajustes = {{"maximo-de-entradas", std::to_string(sortear(gerador, 1000, 16000))},
                     {"nos-antes-da-arvore", "0"},
                     {"nos-antes-de-doar", "0"}};
        c.nucleos = 8;
        std::string caso = "seed 20261220, round " + std::to_string(rodada);
        ASSERT_EQ(pela_busca(grafo, c, caso), pela_busca(grafo, configuracao{}, caso))
            << caso << "\n  medir GRAPH " << linha_de_comando(c) << "\n" << como_arquivo(grafo);
    }
}

// The largest block of a sparse graph of 300 vertices and average degree 8, wider than the widths fixed at compile time.
bloco bloco_largo() {
    std::mt19937_64 gerador(7);
    grafo_bits grafo = esparso(300, 900, gerador);
    std::vector<bloco> blocos = blocos_de(grafo);
    return *std::max_element(blocos.begin(), blocos.end(),
                             [](const bloco& a, const bloco& b) { return a.grafo.n < b.grafo.n; });
}

// The same as above on a wide block, over as many nodes as an allowance lets it go.
TEST(MemoriaDaBusca, NoBlocoLargoOLogContaOMesmoQueAsCopias) {
    bloco b = bloco_largo();
    ASSERT_GT(b.grafo.w, 4);
    condicoes nada{conjunto(b.grafo.w, 0), conjunto(b.grafo.w, 0)};
    std::string contas[2];
    int32_t tamanhos[2];
    for (int32_t logando = 0; logando < 2; logando++) {
        opcoes_busca opcoes;
        opcoes.ajuste.copias_das_parcelas = logando ? 0 : UINT64_MAX;
        estatisticas contagem;
        tamanhos[logando] = resolver_por_busca(b, {nada, b.grafo.n, procura::menor}, opcoes, 20000, contagem).tamanho;
        contas[logando] = contadores(contagem);
    }
    EXPECT_EQ(contas[1], contas[0]);
    EXPECT_EQ(tamanhos[1], tamanhos[0]);
}

// A block's search takes from the quota as it goes deep and gives everything back when it ends,
// by its end or by a refusal, which it reports as std::bad_alloc.
TEST(MemoriaDaBusca, ACotaVoltaInteiraESeRecusadaDaBadAlloc) {
    bloco maior = bloco_largo();
    ASSERT_GT(maior.grafo.w, 4);
    condicoes nada{conjunto(maior.grafo.w, 0), conjunto(maior.grafo.w, 0)};
    bool recusou = false, terminou = false;
    for (int64_t bytes : {int64_t{1} << 10, int64_t{1} << 16, int64_t{1} << 18, int64_t{1} << 20, int64_t{1} << 30}) {
        cota_de_memoria cota;
        cota.livre = bytes;
        opcoes_busca opcoes;
        opcoes.memoria = &cota;
        estatisticas contagem;
        try {
            resolver_por_busca(maior, {nada, maior.grafo.n, procura::menor}, opcoes, 3000, contagem);
            terminou = true;
        } catch (const std::bad_alloc&) {
            recusou = true;
        }
        EXPECT_EQ(cota.livre.load(), bytes) << bytes << " bytes";
    }
    EXPECT_TRUE(recusou);
    EXPECT_TRUE(terminou);
}

}  // namespace
