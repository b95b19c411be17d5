// The program on files of every format it reads: the same graph gives the same set under the
// file's own labels, and a file refused by its reader gives the reader's message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"

namespace {

struct caso_formato {
    const char* nome;
    std::string arquivo;     // the name in the run's folder, whose extension may choose the format
    std::string texto;
    std::string argumentos;  // before the file's name
    std::string saida;
    int status;
    bool criado = true;  // false: the file is not there
};

void PrintTo(const caso_formato& caso, std::ostream* saida) { *saida << caso.nome; }

std::string petersen(const char* extensao) { return ler_arquivo(FORMATOS_DIR "/petersen." + std::string(extensao)); }

std::string conjunto(const std::string& membros) { return "Conjunto Dominante = [ " + membros + " ]\n"; }

const std::string desconexo = "ERRO! O grafo n\xc3\xa3o \xc3\xa9 conexo!\n";

// Petersen with 0 1 2 6 as the matrix names it: from 1 in DIMACS, METIS and MatrixMarket, buses
// 10 to 100 in MATPOWER.
std::vector<caso_formato> casos() {
    return {
        {"matriz", "p.txt", petersen("txt"), "", std::string(10, '\n') + conjunto("0 1 2 6"), 0},
        {"arestas", "p.edges", petersen("edges"), "", conjunto("0 1 2 6"), 0},
        {"dimacs", "p.col", petersen("col"), "", conjunto("1 2 3 7"), 0},
        {"metis", "p.graph", petersen("graph"), "", conjunto("1 2 3 7"), 0},
        {"mtx", "p.mtx", petersen("mtx"), "", conjunto("1 2 3 7"), 0},
        {"graph6", "p.g6", petersen("g6"), "", conjunto("0 1 2 6"), 0},
        {"matpower", "p.m", petersen("m"), "", conjunto("10 20 30 70"), 0},
        // The option wins over the extension, and reads standard input too.
        {"formato_dado_vence_a_extensao", "p.txt", petersen("col"), "--formato=dimacs", conjunto("1 2 3 7"), 0},
        {"formato_dado_na_entrada_padrao", "p.txt", petersen("g6"), "-f graph6 - <", conjunto("0 1 2 6"), 0},
        {"matriz_dada_numa_extensao_de_outro", "p.edges", petersen("txt"), "-f matriz",
         std::string(10, '\n') + conjunto("0 1 2 6"), 0},
        // Labels in the order they first appear: the path a-b-c-d.
        {"arestas_com_palavras", "g.edges", "a b\nb c\nc d\n", "", conjunto("b c"), 0},
        {"desconexo_sem_as_linhas_da_matriz", "g.col", "p edge 3 1\ne 1 2\n", "", desconexo, 2},
        {"recusado_pelo_leitor", "g.col", "p edge 3 1\ne 1 4\n", "",
         "ERRO! Linha 2: o v\xc3\xa9rtice '4' n\xc3\xa3o existe: a linha 1 declara 3 v\xc3\xa9rtices, numerados a "
         "partir de 1!\n",
         1},
        {"graph6_numa_extensao_desconhecida_e_matriz", "p.txt", petersen("g6"), "",
         "ERRO! O n\xc3\xbamero de v\xc3\xa9rtices \xc3\xa9 inv\xc3\xa1lido!\n", 1},
        {"arquivo_que_nao_existe", "p.col", "", "", "ERRO! O arquivo n\xc3\xa3o foi aberto!\n", 1, false},
    };
}

class Formato : public testing::TestWithParam<caso_formato> {};

TEST_P(Formato, DaOConjuntoComOsRotulosDoArquivo) {
    const caso_formato& caso = GetParam();
    std::string comando = "'" DOMINANTE_EXE "' " + caso.argumentos + " " + caso.arquivo;
    execucao feita = executar_na_pasta(comando, [&](const std::string& pasta) {
        if (caso.criado) escrever_arquivo(pasta + "/" + caso.arquivo, caso.texto);
    });
    EXPECT_EQ(feita.saida, caso.saida);
    EXPECT_EQ(feita.erros, "");
    EXPECT_EQ(feita.status, caso.status);
}

INSTANTIATE_TEST_SUITE_P(Casos, Formato, testing::ValuesIn(casos()),
                         [](const auto& info) { return std::string(info.param.nome); });

// The deadline while another format's reader waits for bytes ends the run as it does the matrix's:
// status 4, nothing on standard output. 'f.edges' and 'f.col' are FIFOs that nobody writes to.
TEST(Formato, PrazoAntesDaLeituraEncerraComStatus4) {
    const std::string programa = "exec timeout 60 '" DOMINANTE_EXE "' -t 1 ";
    for (const std::string& comando : {programa + "f.edges", "exec 3<>f.col; " + programa + "-f dimacs - < f.col"}) {
        execucao feita = executar_na_pasta(comando, [](const std::string& pasta) {
            for (const char* nome : {"/f.edges", "/f.col"}) ASSERT_EQ(mkfifo((pasta + nome).c_str(), 0600), 0);
        });
        EXPECT_EQ(feita.saida, "") << comando;
        EXPECT_EQ(feita.erros, "AVISO! Tempo esgotado antes de o grafo ser lido.\n") << comando;
        EXPECT_EQ(feita.status, 4) << comando;
    }
}

// A seeded connected graph written in every format, each with labels of its own kind: every run
// must give the same set, once its labels are mapped back to the vertices.
struct grafo_sorteado {
    int n;
    std::vector<std::pair<int, int>> arestas;  // u < v
};

grafo_sorteado sortear(uint32_t semente) {
    std::mt19937 sorte(semente);
    grafo_sorteado g{8 + static_cast<int>(sorte() % 7), {}};
    for (int v = 1; v < g.n; v++) g.arestas.push_back({static_cast<int>(sorte() % v), v});
    for (int u = 0; u < g.n; u++)
        for (int v = u + 1; v < g.n; v++)
            if (sorte() % 5 == 0 && std::find(g.arestas.begin(), g.arestas.end(), std::pair{u, v}) == g.arestas.end())
                g.arestas.push_back({u, v});
    std::shuffle(g.arestas.begin(), g.arestas.end(), sorte);
    return g;
}

std::string como_matriz(const grafo_sorteado& g, const std::vector<int>& posicao) {
    std::vector<std::vector<int>> m(g.n, std::vector<int>(g.n, 0));
    for (auto [u, v] : g.arestas) m[posicao[u]][posicao[v]] = m[posicao[v]][posicao[u]] = 1;
    std::string texto = std::to_string(g.n) + "\n";
    for (int r = 0; r < g.n; r++) {
        for (int c = r + 1; c < g.n; c++) texto += std::to_string(m[r][c]) + " ";
        texto += "\n";
    }
    return texto;
}

std::string como_graph6(const grafo_sorteado& g) {
    std::vector<std::vector<int>> m(g.n, std::vector<int>(g.n, 0));
    for (auto [u, v] : g.arestas) m[u][v] = m[v][u] = 1;
    std::string texto(1, static_cast<char>(g.n + 63));
    int bits = 0, valor = 0;
    for (int c = 1; c < g.n; c++)
        for (int r = 0; r < c; r++) {
            valor = valor * 2 + m[r][c];
            if (++bits == 6) texto += static_cast<char>(valor + 63), bits = valor = 0;
        }
    if (bits > 0) texto += static_cast<char>((valor << (6 - bits)) + 63);
    return texto + "\n";
}

std::string como_metis(const grafo_sorteado& g) {
    std::vector<std::vector<int>> vizinhos(g.n);
    for (auto [u, v] : g.arestas) vizinhos[u].push_back(v), vizinhos[v].push_back(u);
    std::string texto = std::to_string(g.n) + " " + std::to_string(g.arestas.size()) + "\n";
    for (const auto& lista : vizinhos) {
        for (int v : lista) texto += std::to_string(v + 1) + " ";
        texto += "\n";
    }
    return texto;
}

std::string como_matpower(const grafo_sorteado& g) {
    auto bus = [](int v) { return std::to_string(10 * v + 5); };
    std::ostringstream texto;
    texto << "function mpc = sorteado\nmpc.bus = [\n";
    for (int v = g.n - 1; v >= 0; v--) texto << '\t' << bus(v) << "\t1\t0;\n";
    texto << "];\nmpc.branch = [\n";
    for (auto [u, v] : g.arestas) texto << '\t' << bus(v) << '\t' << bus(u) << "\t0\t0\t0\t0\t0\t0\t0\t0\t1;\n";
    texto << "];\n";
    return texto.str();
}

// A word label, with a quote in it, in an order that is not the vertices'.
std::string palavra_de(int v) {
    std::string rotulo = "v";
    rotulo += std::to_string(v * 37 % 101);
    rotulo += "'x";
    return rotulo;
}

// Each file with the function from a label of its report back to a vertex.
struct arquivo_sorteado {
    std::string nome, texto;
    std::function<int(const std::string&)> vertice;
};

std::vector<arquivo_sorteado> arquivos(const grafo_sorteado& g, std::vector<std::string>& palavras) {
    std::string contagem = std::to_string(g.n) + " " + std::to_string(g.arestas.size()) + "\n";
    std::string arestas, dimacs = "c sorteado\np edge " + contagem;
    std::string mtx = "%%MatrixMarket matrix coordinate pattern symmetric\n" + std::to_string(g.n) + " " +
                      std::to_string(g.n) + " " + std::to_string(g.arestas.size()) + "\n";
    std::string com_palavras;
    palavras.clear();
    auto palavra = palavra_de;
    for (auto [u, v] : g.arestas) {
        arestas += std::to_string(100 + 3 * v) + " " + std::to_string(100 + 3 * u) + " 0.5\n";
        dimacs += "e " + std::to_string(v + 1) + " " + std::to_string(u + 1) + "\n";
        mtx += std::to_string(v + 1) + " " + std::to_string(u + 1) + "\n";
        com_palavras += palavra(u) + " " + palavra(v) + "\n";
        for (int w : {u, v})
            if (std::find(palavras.begin(), palavras.end(), palavra(w)) == palavras.end())
                palavras.push_back(palavra(w));
    }
    auto numero = [](int base, int passo) {
        return [=](const std::string& r) { return (std::stoi(r) - base) / passo; };
    };
    auto da_palavra = [](const std::string& r) {
        for (int v = 0;; v++)
            if (palavra_de(v) == r) return v;
    };
    return {{"g.edges", arestas, numero(100, 3)},   {"g.col", dimacs, numero(1, 1)},
            {"g.mtx", mtx, numero(1, 1)},           {"g.graph", como_metis(g), numero(1, 1)},
            {"g.g6", como_graph6(g), numero(0, 1)}, {"g.m", como_matpower(g), numero(5, 10)},
            {"p.edges", com_palavras, da_palavra}};
}

// The report's labels, mapped to vertices and sorted.
std::vector<int> membros(const std::string& saida, const std::function<int(const std::string&)>& vertice) {
    std::istringstream linha(saida.substr(saida.find('[') + 1));
    std::vector<int> lista;
    for (std::string palavra; linha >> palavra && palavra != "]";) lista.push_back(vertice(palavra));
    std::sort(lista.begin(), lista.end());
    return lista;
}

std::vector<int> pela_matriz(const grafo_sorteado& g, const std::vector<int>& posicao) {
    execucao feita = executar_na_pasta("'" DOMINANTE_EXE "' g.txt", [&](const std::string& pasta) {
        escrever_arquivo(pasta + "/g.txt", como_matriz(g, posicao));
    });
    EXPECT_EQ(feita.status, 0);
    return membros(feita.saida, [](const std::string& r) { return std::stoi(r); });
}

TEST(Formato, OMesmoGrafoEmCadaFormatoDaOMesmoConjunto) {
    for (uint32_t semente = 1; semente <= 6; semente++) {
        grafo_sorteado g = sortear(semente);
        std::vector<int> identidade(g.n);
        std::iota(identidade.begin(), identidade.end(), 0);
        std::vector<int> esperado = pela_matriz(g, identidade);
        std::vector<std::string> palavras;
        for (const arquivo_sorteado& a : arquivos(g, palavras)) {
            execucao feita = executar_na_pasta("'" DOMINANTE_EXE "' " + a.nome, [&](const std::string& pasta) {
                escrever_arquivo(pasta + "/" + a.nome, a.texto);
            });
            ASSERT_EQ(feita.status, 0) << a.nome << " " << feita.saida;
            std::vector<int> achado = membros(feita.saida, a.vertice);
            if (a.nome != "p.edges") {
                EXPECT_EQ(achado, esperado) << "semente " << semente << " " << a.nome;
                continue;
            }
            // Words are ordered as they first appear: the matrix of the graph in that order.
            std::vector<int> posicao(g.n);
            for (int v = 0; v < g.n; v++) {
                std::string r = palavra_de(v);
                posicao[v] = static_cast<int>(std::find(palavras.begin(), palavras.end(), r) - palavras.begin());
            }
            std::vector<int> na_ordem = pela_matriz(g, posicao), volta;
            for (int p : na_ordem)
                volta.push_back(static_cast<int>(std::find(posicao.begin(), posicao.end(), p) - posicao.begin()));
            std::sort(volta.begin(), volta.end());
            EXPECT_EQ(achado, volta) << "semente " << semente << " " << a.nome;
        }
    }
}

// A block whose bit rows pass the memory quota has no exact engine: the heuristic's set answers
// for it rather than no set at all, with the block's coverage bound, deadline or not. The cycle of
// 3000 needs 1.1 MB of bits, over a quota of 1 MiB.
TEST(Formato, BlocoAlemDaCotaFicaComAHeuristica) {
    const std::string ciclo = ciclo_em_dimacs(3000);
    const std::string aviso = "AVISO! Mem\xc3\xb3ria insuficiente: o conjunto tem 2998 v\xc3\xa9rtices e o menor tem "
                              "pelo menos ";
    for (auto [argumentos, limite] : {std::pair{"-t 1", "1500"}, {"", "1500"}}) {
        execucao feita = executar_na_pasta(
            "'" DOMINANTE_EXE "' --memoria=1 " + std::string(argumentos) + " c.col",
            [&](const std::string& pasta) { escrever_arquivo(pasta + "/c.col", ciclo); });
        EXPECT_EQ(feita.status, 3) << argumentos;
        EXPECT_EQ(feita.erros, aviso + limite + ".\n") << argumentos;
        EXPECT_EQ(std::count(feita.saida.begin(), feita.saida.end(), ' '), 2998 + 4) << argumentos;
    }
}

}  // namespace
