// The command line as a person types it: each option and each mistake, with the exact bytes on
// both streams and the exit status. The program runs as a process in a folder of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "process.h"

namespace {

// One run and all it must produce. The arguments go to the shell unquoted, so a case can hold a
// redirection such as "- < g.txt"; both outputs are compared whole.
struct caso_linha {
    const char* nome;
    std::string argumentos;  // after the program's name, as a shell reads them
    std::string saida;
    std::string erros;
    int status;
};

// The folder holds 15.txt (the path 0-1-2-3-4) and g.txt (the cycle 0-1-2-3).
const std::string caminho = "5\n1 0 0 0\n1 0 0\n1 0\n1\n";
// The upper triangle on a single line: 1 0 1 for vertex 0 (edges 0-1 and 0-3), 1 0 for vertex 1
// (edge 1-2) and 1 for vertex 2 (edge 2-3). Unlike the path above, it has no line breaks between
// rows.
const std::string ciclo = "4 1 0 1 1 0 1";
// The only smallest answer: covering 0 takes 0 or 1, covering 4 takes 3 or 4, and a connected set
// joining the two must hold 1, 2 and 3. The five newlines are one per vertex.
const std::string relatorio_do_caminho = std::string(5, '\n') + "Conjunto Dominante = [ 1 2 3 ]\n";
// One vertex leaves the opposite one uncovered, so two neighbours are needed. Four such pairs tie,
// and the report must give 0 and 1.
const std::string relatorio_do_ciclo = std::string(4, '\n') + "Conjunto Dominante = [ 0 1 ]\n";
// The literal is split before "es" because a hex escape takes every hex digit after it: joined,
// the 'e' would become part of \xb5. The same holds wherever a literal below is split before a c,
// d or E.
const std::string dica = "Use 'dominante --help' para ver as op\xc3\xa7\xc3\xb5" "es.\n";

// The whole of stderr for a usage error: the message after the program's name, then the hint, each
// on its own line.
std::string uso_errado(const std::string& mensagem) { return "dominante: " + mensagem + "\n" + dica; }

// Only the middle of the message, to be wrapped by uso_errado. The value is echoed as typed, even
// when it is empty, as in "--nucleos=".
std::string nucleos_invalidos(const std::string& valor) {
    return "n\xc3\xbamero de n\xc3\xba" "cleos inv\xc3\xa1lido '" + valor + "': use de 1 a 1024";
}

// Takes the option without its value: "--version=1" must be reported as '--version'.
std::string sem_valor(const std::string& opcao) {
    return "a op\xc3\xa7\xc3\xa3o '" + opcao + "' n\xc3\xa3o aceita valor";
}

// The strings and helpers used here must stay defined above the table, since objects in one file
// are initialized in the order of their definitions. Each name becomes part of a test's name, so
// it must be unique and use only letters, digits and underscores. Cases that name no file expect
// the path's report, from 15.txt. Usage errors leave stdout empty and exit with 64, while a file
// that cannot be opened exits with 1 and puts its message on stdout.
const caso_linha casos[] = {
    {"sem_argumentos", "", relatorio_do_caminho, "", 0},
    {"arquivo_dado", "g.txt", relatorio_do_ciclo, "", 0},
    {"entrada_padrao", "- < g.txt", relatorio_do_ciclo, "", 0},
    {"arquivo_que_nao_existe", "nada.txt", "ERRO! O arquivo n\xc3\xa3o foi aberto!\n", "", 1},
    {"prazo_folgado", "-t 30 g.txt", relatorio_do_ciclo, "", 0},
    {"prazo_longo_colado", "--tempo=30.5", relatorio_do_caminho, "", 0},
    {"prazo_depois_do_arquivo", "g.txt --tempo 30", relatorio_do_ciclo, "", 0},
    // A run shorter than a second shows no progress, even when asked to.
    {"progresso_pedido", "--progresso g.txt", relatorio_do_ciclo, "", 0},
    {"sem_progresso", "--sem-progresso", relatorio_do_caminho, "", 0},
    {"versao", "--version", "dominante 1.1\n", "", 0},
    {"opcao_desconhecida", "-x", "", uso_errado("op\xc3\xa7\xc3\xa3o desconhecida '-x'"), 64},
    {"opcao_longa_desconhecida", "--nada=1 g.txt", "", uso_errado("op\xc3\xa7\xc3\xa3o desconhecida '--nada'"), 64},
    {"tempo_sem_valor", "g.txt -t", "", uso_errado("a op\xc3\xa7\xc3\xa3o '-t' precisa de um valor"), 64},
    {"tempo_longo_sem_valor", "--tempo", "", uso_errado("a op\xc3\xa7\xc3\xa3o '--tempo' precisa de um valor"), 64},
    {"tempo_zero", "-t 0", "",
     uso_errado("tempo inv\xc3\xa1lido '0': use um n\xc3\xbamero de segundos maior que 0"), 64},
    {"tempo_negativo", "--tempo=-2", "",
     uso_errado("tempo inv\xc3\xa1lido '-2': use um n\xc3\xbamero de segundos maior que 0"), 64},
    {"tempo_com_letras", "-t 5s", "",
     uso_errado("tempo inv\xc3\xa1lido '5s': use um n\xc3\xbamero de segundos maior que 0"), 64},
    {"formato_desconhecido", "--formato=csv g.txt", "",
     uso_errado("formato inv\xc3\xa1lido 'csv' em --formato: use matriz|arestas|dimacs|metis|mtx|graph6|matpower"), 64},
    {"formato_curto_sem_valor", "g.txt -f", "", uso_errado("a op\xc3\xa7\xc3\xa3o '-f' precisa de um valor"), 64},
    {"formato_matriz_dado", "-f matriz g.txt", relatorio_do_ciclo, "", 0},
    {"dois_arquivos", "g.txt 15.txt", "", uso_errado("s\xc3\xb3 um arquivo por vez"), 64},
    // Threads: any number gives the same report; a wrong one only its message.
    {"um_nucleo", "-j 1", relatorio_do_caminho, "", 0},
    {"tres_nucleos_colados", "-j3 g.txt", relatorio_do_ciclo, "", 0},
    {"nucleos_por_extenso", "--nucleos=8", relatorio_do_caminho, "", 0},
    {"o_ultimo_numero_vale", "-j 2 --nucleos=16 -t 30", relatorio_do_caminho, "", 0},
    {"nucleos_sem_valor", "-j", "", uso_errado("a op\xc3\xa7\xc3\xa3o '-j' precisa de um valor"), 64},
    {"zero_nucleos", "-j 0", "", uso_errado(nucleos_invalidos("0")), 64},
    {"nucleos_negativos", "--nucleos=-2", "", uso_errado(nucleos_invalidos("-2")), 64},
    {"nucleos_vazios", "--nucleos=", "", uso_errado(nucleos_invalidos("")), 64},
    {"nucleos_por_palavra", "-j dois", "", uso_errado(nucleos_invalidos("dois")), 64},
    {"nucleos_demais", "-j 1025", "", uso_errado(nucleos_invalidos("1025")), 64},
    // A long option that takes no value, given one, is named as it was typed.
    {"versao_com_valor", "--version=1", "", uso_errado(sem_valor("--version")), 64},
    {"progresso_com_valor", "--progresso=1", "", uso_errado(sem_valor("--progresso")), 64},
    {"sem_progresso_com_valor", "--sem-progresso=1", "", uso_errado(sem_valor("--sem-progresso")), 64},
    {"ajuda_com_valor", "--help=x", "", uso_errado(sem_valor("--help")), 64},
    {"estatisticas_com_valor", "--estatisticas=1", "", uso_errado(sem_valor("--estatisticas")), 64},
    // The memory and the search's switches and limits: any value in range keeps the report.
    {"memoria", "--memoria=64 g.txt", relatorio_do_ciclo, "", 0},
    {"memoria_zero", "--memoria=0", "",
     uso_errado("mem\xc3\xb3ria inv\xc3\xa1lida '0': use um n\xc3\xbamero de MiB de 1 a 1099511627776"), 64},
    {"memoria_sem_valor", "--memoria", "", uso_errado("a op\xc3\xa7\xc3\xa3o '--memoria' precisa de um valor"), 64},
    // The seed and the work budget: a budget large enough keeps the report.
    {"semente", "--semente=0 g.txt", relatorio_do_ciclo, "", 0},
    {"trabalho", "--trabalho=1000000 --semente=18446744073709551615", relatorio_do_caminho, "", 0},
    {"semente_por_palavra", "--semente=x", "",
     uso_errado("semente inv\xc3\xa1lida 'x': use um inteiro de 0 a 18446744073709551615"), 64},
    {"semente_demais", "--semente=18446744073709551616", "",
     uso_errado("semente inv\xc3\xa1lida '18446744073709551616': use um inteiro de 0 a 18446744073709551615"), 64},
    {"trabalho_negativo", "--trabalho=-1", "",
     uso_errado("trabalho inv\xc3\xa1lido '-1': use um n\xc3\xbamero de unidades de 1 a 1000000000000000000"), 64},
    {"trabalho_zero", "--trabalho=0 g.txt", "",
     uso_errado("trabalho inv\xc3\xa1lido '0': use um n\xc3\xbamero de unidades de 1 a 1000000000000000000"), 64},
    {"trabalho_sem_valor", "--trabalho", "",
     uso_errado("a op\xc3\xa7\xc3\xa3o '--trabalho' precisa de um valor"), 64},
    {"regra_desligada", "--cobertura=0 --forcados=0", relatorio_do_caminho, "", 0},
    {"limite_da_tabela", "--maximo-de-entradas=1 --maior-saco=2 g.txt", relatorio_do_ciclo, "", 0},
    {"regra_com_outro_valor", "--cobertura=2", "",
     uso_errado("valor inv\xc3\xa1lido '2' para --cobertura: use 0 ou 1"), 64},
    {"limite_fora_da_faixa", "--maior-saco=17", "",
     uso_errado("valor inv\xc3\xa1lido '17' para --maior-saco: use um inteiro de 1 a 16"), 64},
    // The text report is the default; another form of output is a usage error.
    {"saida_em_texto", "--saida=texto g.txt", relatorio_do_ciclo, "", 0},
    {"saida_desconhecida", "--saida=xml", "",
     uso_errado("sa\xc3\xad" "da inv\xc3\xa1lida 'xml' em --saida: use texto|json"), 64},
    {"saida_sem_valor", "--saida", "", uso_errado("a op\xc3\xa7\xc3\xa3o '--saida' precisa de um valor"), 64},
    {"limite_sem_valor", "--maximo-de-entradas", "",
     uso_errado("a op\xc3\xa7\xc3\xa3o '--maximo-de-entradas' precisa de um valor"), 64},
};

// GoogleTest finds this by the argument's type, so it must stay in the struct's namespace. Without
// it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const caso_linha& caso, std::ostream* saida) { *saida << caso.nome; }

// Carries the parameter only; each test makes its own folder and process.
class LinhaDeComando : public testing::TestWithParam<caso_linha> {};

// Runs once per row of the table. The three checks do not stop at the first failure, so a broken
// case shows both streams and the status together.
TEST_P(LinhaDeComando, DaOsBytesEOStatusEsperados) {
    const caso_linha& caso = GetParam();
    // Only the program's path is quoted; the arguments are left for the shell to split. Both
    // graphs are written for every case, whichever one it reads.
    execucao feita = executar_na_pasta("'" DOMINANTE_EXE "' " + caso.argumentos, [](const std::string& pasta) {
        escrever_arquivo(pasta + "/15.txt", caminho);
        escrever_arquivo(pasta + "/g.txt", ciclo);
    });
    EXPECT_EQ(feita.saida, caso.saida);
    EXPECT_EQ(feita.erros, caso.erros);
    EXPECT_EQ(feita.status, caso.status);
}

// Names each test after its row, as in Casos/LinhaDeComando.DaOsBytesEOStatusEsperados/tempo_zero.
// The Casos prefix also keeps these apart from the plain tests below, which use the same suite
// name.
INSTANTIATE_TEST_SUITE_P(Casos, LinhaDeComando, testing::ValuesIn(casos),
                         [](const auto& info) { return std::string(info.param.nome); });

// Both spellings must succeed with nothing on stderr. Only the usage line is compared exactly; the
// rest of the help is searched for pieces, so its wording can change around them.
TEST(LinhaDeComando, AjudaListaCadaOpcao) {
    for (const char* pedido : {"--help", "-h"}) {
        execucao feita = executar_na_pasta("'" DOMINANTE_EXE "' " + std::string(pedido), nada_a_preparar);
        EXPECT_EQ(feita.status, 0);
        EXPECT_EQ(feita.erros, "");
        EXPECT_TRUE(feita.saida.starts_with("uso: dominante [OP\xc3\x87\xc3\x95" "ES] [ARQUIVO]\n"));
        // "--sem-progresso" does not contain "--progresso", so each must appear by itself. The
        // text of status 4 includes a line break, so wrapping the help differently there fails the
        // test.
        for (const char* opcao : {"--tempo=S", "--nucleos=N", "--progresso", "--sem-progresso", "--memoria=MiB",
                                  "--estatisticas", "--semente=N", "--trabalho=N", "--cobertura=0|1",
                                  "--maximo-de-entradas=N", "--help", "--version",
                                  "--formato=F", "--saida=texto|json", "arestas", "dimacs", "metis", "mtx", "graph6", "matpower",
                                  "4 parada antes de o grafo\nser lido", "70 falha interna"})
            EXPECT_NE(feita.saida.find(opcao), std::string::npos) << opcao;
    }
}

// Searches the formatted page, not its source, for the options, warnings and exit statuses a user
// may look up.
TEST(LinhaDeComando, ManualTemCadaOpcaoEMensagem) {
#ifndef DOMINANTE_MANUAL
    // The macro is defined only when the build has a page to test; otherwise the test is skipped,
    // not failed.
    GTEST_SKIP() << "no manual page without help2man";
#else
    // The UTF-8 locale keeps the accented letters as the bytes searched for below, and the wide
    // page makes it less likely that a message is broken across lines, which would hide it from
    // the search.
    execucao manual = executar_na_pasta("LC_ALL=C.UTF-8 MANWIDTH=200 man -l '" DOMINANTE_MANUAL "'", nada_a_preparar);
    ASSERT_EQ(manual.status, 0) << manual.erros;
    for (const char* texto : {"--tempo=S", "--progresso", "--sem-progresso", "--help", "--version",
                              "ERRO! O arquivo n\xc3\xa3o foi aberto!", "ERRO! O grafo n\xc3\xa3o \xc3\xa9 conexo!",
                              "AVISO! Tempo esgotado", "AVISO! Interrompido", "AVISO! Mem\xc3\xb3ria insuficiente:",
                              "AVISO! Trabalho esgotado", "--semente=N", "--trabalho=N",
                              "--memoria=MiB", "--estatisticas", "--maximo-de-entradas=N", "nucleos", "(status 4)",
                              "(status 64)", "(status 70)", "ERRO! Falha interna", "--formato=F", "matpower", "--saida=texto|json",
                              "AVISO! H\xc3\xa1 texto depois do tri\xc3\xa2ngulo"})
        EXPECT_NE(manual.saida.find(texto), std::string::npos) << texto;
#endif
}

// The threads by default are the CPUs the process may run on, and --estatisticas tells them
// with the search's counters.
TEST(LinhaDeComando, NucleosDaAfinidadeNasEstatisticas) {
    // The first case pins the program to CPUs 0 and 1, which a machine with one CPU cannot do.
    if (sysconf(_SC_NPROCESSORS_ONLN) < 2) GTEST_SKIP() << "one CPU";
    struct caso {
        std::string comando;
        std::string nucleos;
    };
    // With no -j, an affinity of two CPUs must give 2 threads. With -j 3 on a single CPU the
    // option wins, and the answer is 3 and not 1.
    for (const caso& c : {caso{"taskset -c 0-1 '" DOMINANTE_EXE "' --estatisticas", "2"},
                          caso{"taskset -c 0 '" DOMINANTE_EXE "' --estatisticas -j 3", "3"}}) {
        execucao feita = executar_na_pasta(c.comando, [](const std::string& pasta) {
            escrever_arquivo(pasta + "/15.txt", caminho);
        });
        EXPECT_EQ(feita.status, 0);
        // The statistics go to stderr, so the report on stdout keeps the same bytes.
        EXPECT_EQ(feita.saida, relatorio_do_caminho);
        EXPECT_TRUE(feita.erros.starts_with("perguntas ")) << feita.erros;
        EXPECT_NE(feita.erros.find("\nnos_da_busca "), std::string::npos) << feita.erros;
        // The newlines on both sides match the whole line, so an expected 2 is not found inside
        // 20.
        EXPECT_NE(feita.erros.find("\nnucleos " + c.nucleos + "\n"), std::string::npos) << feita.erros;
    }
}

}  // namespace
