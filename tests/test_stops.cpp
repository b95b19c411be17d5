// Runs stopped otherwise than by their deadline: by SIGINT or SIGTERM, by a deadline or a signal
// that comes before the graph is read, and runs that cannot start the threads they would use.
// The time limits guard against a hang only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <string>
#include <vector>

#include "process.h"
#include "stopped_run.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool com_sanitizador = true;
#else
constexpr bool com_sanitizador = false;
#endif

const std::string grafos = GRAFOS_DE_REFERENCIA;
// Its exact search takes minutes.
const std::string demorado = grafos + "/lms/v200_d5.txt";
const std::string programa = "'" DOMINANTE_EXE "'";

struct caso_sinal {
    const char* nome;
    int sinal;
    std::string opcoes;
};

const caso_sinal com_prazo[] = {
    {"sigint_com_prazo", SIGINT, "-t 60"},
    {"sigterm_com_prazo", SIGTERM, "--tempo=60"},
};

// Without a deadline the search's partial answer is not yet sound (it crashes in the core while
// summing the blocks' bounds, which it keeps only in the deadline's mode): these wait for it.
const caso_sinal sem_prazo[] = {
    {"sigint_sem_prazo", SIGINT, ""},
    {"sigterm_sem_prazo", SIGTERM, ""},
};

void PrintTo(const caso_sinal& caso, std::ostream* saida) { *saida << caso.nome; }

class Interrupcao : public testing::TestWithParam<caso_sinal> {};

TEST_P(Interrupcao, DaOMelhorConjuntoEAvisa) {
    const caso_sinal& caso = GetParam();
    execucao_sinalizada r =
        executar_e_sinalizar("exec " + programa + " " + caso.opcoes + " '" + demorado + "'", 1.5, {caso.sinal},
                             nada_a_preparar);
    conferir_parada(r.feita, demorado, "Interrompido");
    EXPECT_LT(r.depois_do_sinal, 10) << "the signal did not stop the run";
}

INSTANTIATE_TEST_SUITE_P(Casos, Interrupcao, testing::ValuesIn(com_prazo),
                         [](const auto& info) { return std::string(info.param.nome); });
INSTANTIATE_TEST_SUITE_P(SemPrazo, Interrupcao, testing::ValuesIn(sem_prazo),
                         [](const auto& info) { return std::string(info.param.nome); });

// With a progress line and no deadline, the run is watched as with one: the lines come first,
// then the warning.
TEST(Interrupcao, ComProgressoSemPrazo) {
    execucao_sinalizada r =
        executar_e_sinalizar("exec " + programa + " --progresso '" + demorado + "'", 2, {SIGINT}, nada_a_preparar);
    std::string aviso = r.feita.erros.substr(r.feita.erros.find("AVISO! "));
    EXPECT_TRUE(r.feita.erros.starts_with("dominante: ")) << r.feita.erros;
    conferir_parada({r.feita.saida, aviso, r.feita.status}, demorado, "Interrompido");
}

TEST(Interrupcao, OSegundoSinalEncerraDeUmaVez) {
    execucao_sinalizada r =
        executar_e_sinalizar("exec " + programa + " -t 60 '" + demorado + "'", 1, {SIGINT, SIGTERM}, nada_a_preparar);
    EXPECT_TRUE(r.feita.status == 128 + SIGINT || r.feita.status == 128 + SIGTERM) << r.feita.status;
}

const std::string esgotado_antes = "AVISO! Tempo esgotado antes de o grafo ser lido.\n";

struct caso_leitura {
    const char* nome;
    std::string comando;  // run where 'f' is a FIFO that nobody writes to
};

const caso_leitura leituras[] = {
    // open() waits for a writer that never comes.
    {"fila_sem_escritor", "exec timeout 60 " + programa + " -t 1 f"},
    // The shell holds the FIFO open for writing, so that the reading waits for bytes that never come.
    {"entrada_que_nao_acaba", "exec 3<>f; exec timeout 60 " + programa + " -t 1 - < f"},
};

void PrintTo(const caso_leitura& caso, std::ostream* saida) { *saida << caso.nome; }

class PrazoAntesDaLeitura : public testing::TestWithParam<caso_leitura> {};

void fazer_fila(const std::string& pasta) { ASSERT_EQ(mkfifo((pasta + "/f").c_str(), 0600), 0); }

TEST_P(PrazoAntesDaLeitura, EncerraComStatus4ENadaNaSaida) {
    execucao r = executar_na_pasta(GetParam().comando, fazer_fila);
    EXPECT_EQ(r.saida, "");
    EXPECT_EQ(r.erros, esgotado_antes);
    EXPECT_EQ(r.status, 4);
}

INSTANTIATE_TEST_SUITE_P(Casos, PrazoAntesDaLeitura, testing::ValuesIn(leituras),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(PrazoAntesDaLeitura, InterrompidoAntesDaLeitura) {
    execucao_sinalizada r = executar_e_sinalizar("exec " + programa + " f", 0.5, {SIGINT}, fazer_fila);
    EXPECT_EQ(r.feita.saida, "");
    EXPECT_EQ(r.feita.erros, "AVISO! Interrompido antes de o grafo ser lido.\n");
    EXPECT_EQ(r.feita.status, 4);
}

// Under 16 MB of address space no thread can get its 8 MB stack: the watch, the heuristic and the
// progress line are done without, the deadline still holds, and one worker does the search.
std::string sem_lugar_para_fios(const std::string& argumentos) {
    return "ulimit -s 8192 && ulimit -v 16000 && exec timeout 60 " + programa + " -j 1 " + argumentos;
}

TEST(SemFios, OPrazoAindaVale) {
    if (com_sanitizador) GTEST_SKIP() << "no limit on the address space under a sanitizer";
    execucao r = executar_na_pasta(sem_lugar_para_fios("-t 1 '" + demorado + "'"), nada_a_preparar);
    conferir_parada(r, demorado, "Tempo esgotado");
}

TEST(SemFios, OProgressoFaltaSemMudarORelatorio) {
    if (com_sanitizador) GTEST_SKIP() << "no limit on the address space under a sanitizer";
    execucao r = executar_na_pasta(sem_lugar_para_fios("--progresso g.txt"), [](const std::string& pasta) {
        escrever_arquivo(pasta + "/g.txt", "4 1 0 1 1 0 1");
    });
    EXPECT_EQ(r.saida, std::string(4, '\n') + "Conjunto Dominante = [ 0 1 ]\n");
    EXPECT_EQ(r.erros, "");
    EXPECT_EQ(r.status, 0);
}

}  // namespace
