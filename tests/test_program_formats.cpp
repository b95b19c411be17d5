// The program on files of every format it reads: the same graph gives the same set under the
// file's own labels, and a file refused by its reader gives the reader's message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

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

// A block whose bit rows pass the memory quota has no exact engine: with a deadline the
// heuristic's set answers for it, with the block's coverage bound; without one the run ends as out
// of memory. The cycle of 3000 needs 1.1 MB of bits, over a quota of 1 MiB.
TEST(Formato, BlocoAlemDaCotaFicaComAHeuristica) {
    std::string ciclo = "p edge 3000 3000\n";
    for (int32_t v = 1; v < 3000; v++) ciclo += "e " + std::to_string(v) + " " + std::to_string(v + 1) + "\n";
    ciclo += "e 3000 1\n";
    auto rodar = [&](const std::string& argumentos) {
        return executar_na_pasta("'" DOMINANTE_EXE "' --memoria=1 " + argumentos + " c.col",
                                 [&](const std::string& pasta) { escrever_arquivo(pasta + "/c.col", ciclo); });
    };
    execucao com_prazo = rodar("-t 1");
    EXPECT_EQ(com_prazo.status, 3);
    EXPECT_EQ(com_prazo.erros,
              "AVISO! Mem\xc3\xb3ria insuficiente: o conjunto tem 2998 v\xc3\xa9rtices e o menor tem pelo menos 1500.\n");
    EXPECT_EQ(std::count(com_prazo.saida.begin(), com_prazo.saida.end(), ' '), 2998 + 4);
    execucao sem_prazo = rodar("");
    EXPECT_EQ(sem_prazo.status, 1);
    EXPECT_EQ(sem_prazo.saida, "ERRO! Mem\xc3\xb3ria insuficiente!\n");
}

}  // namespace
