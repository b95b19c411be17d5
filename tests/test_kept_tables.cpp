// The tables kept between a block's questions: a sequence of questions, each changing a few
// conditions of the one before, answered over the same tables, against the branch and bound. And
// faults planted in the tables, which the same comparison must catch, so that it can be trusted.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <random>
#include <sstream>

#include "block_search.h"
#include "blocks.h"
#include "decomposition.h"
#include "decomposition_search.h"
#include "support.h"

namespace {

// Whether the answer over the tables equals the branch and bound's, with a part that meets the
// question and is a connected dominating set of the block.
bool concorda(const bloco& b, const decomposicao& arvore, const pergunta& q, tabelas_da_arvore& tabelas) {
    estatisticas contagem;
    resposta pela_arvore = resolver_por_arvore(b, arvore, q, contagem, tabelas);
    resposta pela_busca = resolver_por_busca(b, {q.pedido, q.teto, procura::menor}, opcoes_busca{}, UINT64_MAX, contagem);
    if (pela_arvore.fim != pela_busca.fim) return false;
    if (pela_arvore.fim != desfecho::achou) return true;
    if (pela_arvore.tamanho != pela_busca.tamanho) return false;
    std::vector<int32_t> membros;
    for (int32_t v = 0; v < b.grafo.n; v++) {
        bool dentro = tem(pela_arvore.parte.data(), v);
        bool exigido = tem(b.cortes.data(), v) || tem(q.pedido.dentro.data(), v);
        if (dentro != (dentro || exigido) || (dentro && tem(q.pedido.fora.data(), v))) return false;
        if (dentro) membros.push_back(v);
    }
    bool domina, conexo;
    verificar_conjunto(b.grafo, membros, domina, conexo);
    return domina && conexo && static_cast<int32_t>(membros.size()) == pela_arvore.tamanho;
}

// One vertex that is not a cut vertex made required, ruled out or free again.
void mudar_um(const bloco& b, condicoes& pedido, std::mt19937_64& gerador) {
    std::uniform_int_distribution<int32_t> vertice(0, b.grafo.n - 1), sorte(0, 2);
    int32_t v = vertice(gerador);
    if (tem(b.cortes.data(), v)) return;
    uint64_t bit = UINT64_C(1) << (v & 63);
    pedido.dentro[v >> 6] &= ~bit;
    pedido.fora[v >> 6] &= ~bit;
    int32_t x = sorte(gerador);
    if (x == 1) pedido.dentro[v >> 6] |= bit;
    if (x == 2) pedido.fora[v >> 6] |= bit;
}

// The blocks of generated graphs whose decomposition has a bag of 'largura' vertices or more.
std::vector<bloco_decomposto> blocos_largos(int32_t quantos, int32_t largura, std::mt19937_64& gerador) {
    std::vector<bloco_decomposto> achados;
    while (static_cast<int32_t>(achados.size()) < quantos) {
        int32_t n = 20 + static_cast<int32_t>(gerador() % 16);
        grafo_bits grafo = esparso(n, largura * 6, gerador);
        std::vector<bloco> blocos = blocos_de(grafo);
        for (bloco& b : blocos) {
            if (b.vertices.size() < 8) continue;
            decomposicao arvore;
            decompor(b, limites{}.maior_saco, arvore);
            size_t maior = 0;
            for (const no_decomposicao& no : arvore.nos) maior = std::max(maior, no.saco.size());
            if (maior >= static_cast<size_t>(largura) && maior <= static_cast<size_t>(largura) + 3)
                if (static_cast<int32_t>(achados.size()) < quantos) achados.push_back({std::move(b), std::move(arvore)});
        }
    }
    return achados;
}

TEST(TabelasGuardadas, CadaPerguntaDaSequenciaConcordaComABusca) {
    std::mt19937_64 gerador(20261220);
    for (int32_t largura : {4, 7, 10, 13}) {
        for (auto& [b, arvore] : blocos_largos(4, largura, gerador)) {
            tabelas_da_arvore tabelas;
            condicoes pedido{conjunto(b.grafo.w, 0), conjunto(b.grafo.w, 0)};
            estatisticas contagem;
            // The smallest size, then questions at it and one above, as the rebuild asks them.
            int32_t menor = resolver_por_arvore(b, arvore, {pedido, b.grafo.n, procura::menor}, contagem, tabelas).tamanho;
            for (int32_t vez = 0; vez < 30; vez++) {
                int32_t mudancas = 1 + static_cast<int32_t>(gerador() % 3);
                for (int32_t k = 0; k < mudancas; k++) mudar_um(b, pedido, gerador);
                int32_t teto = menor + (vez >= 20);
                std::ostringstream origem;
                origem << "bag of " << largura << "+, block of " << b.grafo.n << ", question " << vez;
                ASSERT_TRUE(concorda(b, arvore, {pedido, teto, procura::qualquer}, tabelas)) << origem.str();
            }
        }
    }
}

// Whether 'concordam' finds the answers wrong, or the process stops: in an assertion build the
// tables certify every part they give, and a planted fault may stop them first. Asked in a child
// process, so that only it stops.
bool apanhada(const std::function<bool()>& concordam) {
    fflush(nullptr);
    pid_t filho = fork();
    if (filho == 0) {
        if (!freopen("/dev/null", "w", stderr)) _exit(2);
        _exit(concordam() ? 0 : 1);
    }
    int estado = 0;
    waitpid(filho, &estado, 0);
    return !WIFEXITED(estado) || WEXITSTATUS(estado) != 0;
}

// Each fault, planted after a question, must make the answer to the next one disagree.
enum class falha { custo_menor, tabela_vazia, condicoes_esquecidas, piso_alto };

void plantar(tabelas_da_arvore& t, falha f, const bloco& b, const condicoes& proximo) {
    switch (f) {
        case falha::custo_menor:
            for (std::vector<entrada_da_tabela>& tabela : t.de_baixo)
                for (entrada_da_tabela& e : tabela) e.custo -= e.custo > 0;
            break;
        case falha::tabela_vazia:
            for (std::vector<entrada_da_tabela>& tabela : t.de_baixo) tabela.clear();
            break;
        case falha::condicoes_esquecidas:
            // The tables believe they were already built under the next question's conditions.
            for (int32_t k = 0; k < b.grafo.w; k++) t.obrigatorios[k] = b.cortes[k] | proximo.dentro[k];
            t.fora = proximo.fora;
            break;
        case falha::piso_alto:
            // Each floor one member above what the tables found.
            for (auto* lado : {&t.piso_de_baixo, &t.piso_de_cima})
                for (piso_da_tabela& piso : *lado)
                    for (uint32_t& x : piso.por_conjunto) x += (x & 0xFF) < 0xFE;
            break;
    }
}

TEST(TabelasGuardadas, FalhasPlantadasSaoApanhadas) {
    std::mt19937_64 gerador(20261221);
    for (falha f : {falha::custo_menor, falha::tabela_vazia, falha::condicoes_esquecidas, falha::piso_alto}) {
        int32_t apanhadas = 0, tentativas = 0;
        for (auto& [b, arvore] : blocos_largos(12, 5, gerador)) {
            tabelas_da_arvore tabelas;
            condicoes pedido{conjunto(b.grafo.w, 0), conjunto(b.grafo.w, 0)};
            estatisticas contagem;
            int32_t teto = resolver_por_arvore(b, arvore, {pedido, b.grafo.n, procura::menor}, contagem, tabelas).tamanho + 1;
            ASSERT_TRUE(concorda(b, arvore, {pedido, teto, procura::qualquer}, tabelas));
            // Ruling out a member of the smallest part found forces another part, which the one
            // member more that the cap allows makes likely.
            condicoes proximo = pedido;
            resposta antes = resolver_por_arvore(b, arvore, {pedido, teto, procura::qualquer}, contagem, tabelas);
            for (int32_t v = 0; v < b.grafo.n; v++)
                if (tem(antes.parte.data(), v) && !tem(b.cortes.data(), v)) {
                    por(proximo.fora.data(), v);
                    break;
                }
            plantar(tabelas, f, b, proximo);
            tentativas++;
            // A floor one too high cuts only the parts at the cap itself: the question is asked
            // with its own smallest size as the cap first.
            int32_t justo = resolver_por_busca(b, {proximo, b.grafo.n, procura::menor}, opcoes_busca{}, UINT64_MAX,
                                               contagem).tamanho;
            apanhadas += apanhada([&] {
                return concorda(b, arvore, {proximo, std::min(justo, teto), procura::qualquer}, tabelas) &&
                       concorda(b, arvore, {proximo, teto, procura::qualquer}, tabelas);
            });
        }
        EXPECT_GE(apanhadas * 2, tentativas) << "fault " << static_cast<int>(f);
    }
}

// The one block of a grid, decomposed.
bloco_decomposto bloco_de_grade(int32_t linhas, int32_t colunas) {
    arestas lista;
    for (int32_t v = 0; v < linhas * colunas; v++) {
        if ((v + 1) % colunas) lista.push_back({v, v + 1});
        if (v + colunas < linhas * colunas) lista.push_back({v, v + colunas});
    }
    std::vector<bloco> blocos = blocos_de(montar_grafo(linhas * colunas, lista));
    bloco_decomposto g{.b = std::move(blocos[0]), .arvore = {}};
    decompor(g.b, limites{}.maior_saco, g.arvore);
    return g;
}

resposta perguntar(const bloco_decomposto& g, tabelas_da_arvore& tabelas, estatisticas& contagem,
                   cota_de_memoria* memoria = nullptr, andamento* relato = nullptr) {
    const bloco& b = g.b;
    condicoes nenhuma{conjunto(b.grafo.w, 0), conjunto(b.grafo.w, 0)};
    return resolver_por_arvore(b, g.arvore, {nenhuma, b.grafo.n, procura::menor}, contagem, tabelas, UINT64_MAX,
                               nullptr, limites{}.maximo_de_entradas, memoria, relato);
}

// The quota pays for the tables while they are held and gets all of it back however they go
// (assigned over, destroyed; a copy pays for its own); a question that it cannot pay for gives
// up for good, as when the machine runs out.
TEST(TabelasGuardadas, ACotaPagaAsTabelasEReveTudoQuandoVao) {
    bloco_decomposto g = bloco_de_grade(6, 20);
    ASSERT_FALSE(g.arvore.nos.empty());
    estatisticas contagem;
    tabelas_da_arvore sem_cota;
    resposta esperada = perguntar(g, sem_cota, contagem);
    ASSERT_EQ(esperada.fim, desfecho::achou);
    constexpr int64_t muita = INT64_C(1) << 40;
    cota_de_memoria cota;
    cota.livre = muita;
    int64_t tomados = 0;
    {
        tabelas_da_arvore tabelas;
        resposta r = perguntar(g, tabelas, contagem, &cota);
        EXPECT_EQ(r.tamanho, esperada.tamanho);
        EXPECT_EQ(r.parte, esperada.parte);
        tomados = muita - cota.livre;
        EXPECT_GE(static_cast<uint64_t>(tomados), tabelas.entradas * sizeof(entrada_da_tabela));
        EXPECT_GT(tomados, static_cast<int64_t>(bytes_por_pedaco));
        tabelas_da_arvore copia = tabelas;
        EXPECT_EQ(muita - cota.livre, 2 * tomados);
        copia = tabelas_da_arvore{};
        EXPECT_EQ(muita - cota.livre, tomados);
        copia = tabelas;
        EXPECT_EQ(muita - cota.livre, 2 * tomados);
    }
    EXPECT_EQ(cota.livre, muita);
    // Too little for the index of the first table, and for half of the tables.
    for (int64_t pouca : {INT64_C(0), tomados / 2}) {
        cota.livre = pouca;
        tabelas_da_arvore tabelas;
        EXPECT_EQ(perguntar(g, tabelas, contagem, &cota).fim, desfecho::desistiu) << pouca;
        EXPECT_TRUE(desistiram(tabelas)) << pouca;
        EXPECT_EQ(cota.livre, pouca);
        cota.livre = muita;
        EXPECT_EQ(perguntar(g, tabelas, contagem, &cota).fim, desfecho::desistiu) << pouca;
        EXPECT_EQ(cota.livre, muita);
    }
}

// What the arrays of a block's tables and floors hold.
uint64_t bytes_das_tabelas(const tabelas_da_arvore& t) {
    uint64_t bytes = 0;
    for (const auto* lado : {&t.de_baixo, &t.de_cima})
        for (const std::vector<entrada_da_tabela>& tabela : *lado)
            bytes += tabela.capacity() * sizeof(entrada_da_tabela);
    for (const auto* lado : {&t.piso_de_baixo, &t.piso_de_cima})
        for (const piso_da_tabela& piso : *lado) bytes += piso.por_conjunto.capacity() * sizeof(uint32_t);
    return bytes;
}

// Over questions that rebuild the tables (a cap that rises) or some of them (a condition), the
// quota holds what the tables hold, and at most a chunk or two more.
TEST(TabelasGuardadas, ACotaAcompanhaAsTabelasDePerguntaEmPergunta) {
    bloco_decomposto g = bloco_de_grade(6, 20);
    const bloco& b = g.b;
    estatisticas contagem;
    tabelas_da_arvore sem_cota;
    int32_t k = perguntar(g, sem_cota, contagem).tamanho;
    constexpr int64_t muita = INT64_C(1) << 40;
    cota_de_memoria cota;
    cota.livre = muita;
    tabelas_da_arvore tabelas;
    condicoes nenhuma{conjunto(b.grafo.w, 0), conjunto(b.grafo.w, 0)}, uma = nenhuma;
    por(uma.fora.data(), b.grafo.n / 2);
    struct caso {
        const condicoes& pedido;
        int32_t teto;
    } casos[] = {{nenhuma, k}, {nenhuma, k + 3}, {uma, k + 3}, {nenhuma, k}, {uma, b.grafo.n}};
    for (const caso& c : casos) {
        resolver_por_arvore(b, g.arvore, {c.pedido, c.teto, procura::menor}, contagem, tabelas, UINT64_MAX, nullptr,
                            limites{}.maximo_de_entradas, &cota);
        uint64_t tomados = static_cast<uint64_t>(muita - cota.livre);
        EXPECT_EQ(tabelas.bytes, bytes_das_tabelas(tabelas)) << c.teto;
        EXPECT_GE(tomados, tabelas.bytes) << c.teto;
        EXPECT_LE(tomados, tabelas.bytes + 2 * bytes_por_pedaco) << c.teto;
    }
}

// The entries computed reach the run's progress, in whole batches.
TEST(TabelasGuardadas, AsEntradasAparecemNoAndamento) {
    bloco_decomposto g = bloco_de_grade(6, 20);
    estatisticas contagem;
    tabelas_da_arvore tabelas;
    andamento relato;
    ASSERT_EQ(perguntar(g, tabelas, contagem, nullptr, &relato).fim, desfecho::achou);
    EXPECT_GT(contagem.entradas, nos_por_relato);
    EXPECT_EQ(relato.entradas, contagem.entradas / nos_por_relato * nos_por_relato);
}

// Large narrow blocks go to their tables before any search, for every question of the rebuild:
// the report must be the one that the branch and bound alone gives.
TEST(TabelasGuardadas, BlocosGrandesDaoOMesmoRelatorioQueABusca) {
    std::mt19937_64 gerador(20261222);
    auto grade = [](int32_t linhas, int32_t colunas) {
        arestas lista;
        for (int32_t v = 0; v < linhas * colunas; v++) {
            if ((v + 1) % colunas) lista.push_back({v, v + 1});
            if (v + colunas < linhas * colunas) lista.push_back({v, v + colunas});
        }
        return lista;
    };
    arestas anel_com_cordas;
    for (int32_t v = 0; v < 240; v++) anel_com_cordas.push_back({v, (v + 1) % 240});
    for (int32_t v = 0; v < 240; v += 30) anel_com_cordas.push_back({v, (v + 3) % 240});
    // A tree of 120 vertices hanging from a cycle of 240: many cut vertices around one large block.
    arestas anel_e_arvore = anel_com_cordas;
    for (auto [a, b] : arvore_aleatoria(120, gerador)) anel_e_arvore.push_back({a + 240, b + 240});
    anel_e_arvore.push_back({0, 240});
    struct caso {
        const char* nome;
        int32_t n;
        arestas lista;
    } casos[] = {{"grid 3x70", 210, grade(3, 70)},
                 {"cycle of 240 with chords", 240, anel_com_cordas},
                 {"the same with a tree", 360, anel_e_arvore}};
    for (const caso& c : casos) {
        grafo_bits grafo = montar_grafo(c.n, c.lista);
        opcoes_busca so_busca;
        so_busca.usar.decomposicao = false;
        int32_t menor, menor_busca;
        EXPECT_EQ(resolver(grafo, menor), resolver(grafo, menor_busca, so_busca)) << c.nome;
        EXPECT_EQ(menor, menor_busca) << c.nome;
    }
}

}  // namespace
