// Runs with a deadline on graphs that the exact search cannot finish in it: the set written must
// be valid, its size and proven bound told right, and the progress line shown as a person sees it.
// The time limits here guard against a hang; how close the deadline is kept is measured by the
// benchmark.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "process.h"
#include "references.h"
#include "stopped_run.h"

namespace {

const std::string grafos = GRAFOS_DE_REFERENCIA;

struct execucao_com_prazo {
    execucao feita;
    double segundos;
};

execucao_com_prazo rodar(const std::string& argumentos) {
    auto inicio = std::chrono::steady_clock::now();
    execucao feita = executar_na_pasta("exec timeout 120 '" DOMINANTE_EXE "' " + argumentos, nada_a_preparar);
    return {feita, std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count()};
}

struct caso_prazo {
    const char* arquivo;
    int32_t otimo;  // the published size of the smallest set
};

// Graphs whose exact search takes far longer than the deadline.
const caso_prazo dificeis[] = {{"lms/v200_d10.txt", 16}, {"lms/v150_d5.txt", 26}};

TEST(Prazo, EsgotadoEscreveUmConjuntoValidoComOLimiteProvado) {
    for (const caso_prazo& caso : dificeis) {
        std::string caminho = grafos + "/" + caso.arquivo;
        execucao_com_prazo r = rodar("-t 2 '" + caminho + "'");
        parada_conferida c = conferir_parada(r.feita, caminho, "Tempo esgotado");
        EXPECT_LE(c.limite, caso.otimo) << "the bound is not a bound";
        EXPECT_GE(c.tamanho, caso.otimo);
        EXPECT_LT(r.segundos, 30) << "the deadline was not kept";
    }
}

// Here the deadline mostly comes after the smallest size is proven and before the first set of
// that size is rebuilt: the warning then says the size is the smallest, not that it is at least
// itself. Depending on the machine the run may end in time, or stop before the proof.
TEST(Prazo, TamanhoProvadoAntesDaReconstrucao) {
    std::string caminho = grafos + "/lms/v100_d10.txt";
    execucao_com_prazo r = rodar("-t 1 '" + caminho + "'");
    if (r.feita.status == 0) GTEST_SKIP() << "the search ended in time";
    parada_conferida c = conferir_parada(r.feita, caminho, "Tempo esgotado");
    EXPECT_LE(c.limite, 13);
    EXPECT_GE(c.tamanho, 13);
}

// A power grid, and a cycle long enough to go to its tables at once, as without a deadline.
TEST(Prazo, FolgadoDaOMesmoRelatorioQueSemPrazo) {
    const std::string ciclo = ciclo_em_dimacs(3000);
    auto preparar = [&](const std::string& pasta) { escrever_arquivo(pasta + "/c.col", ciclo); };
    for (std::string caminho : {"'" + grafos + "/ieee/ieee_300_bus.txt'", std::string("c.col")}) {
        execucao sem = executar_na_pasta("'" DOMINANTE_EXE "' " + caminho, preparar);
        execucao com = executar_na_pasta("exec timeout 120 '" DOMINANTE_EXE "' --tempo=60 " + caminho, preparar);
        EXPECT_EQ(com.saida, sem.saida) << caminho;
        EXPECT_EQ(com.status, 0) << caminho;
        EXPECT_EQ(com.erros, "") << caminho;
    }
}

// Whether 'texto' holds, right after 'antes', a progress line "dominante: S s, phase, melhor K,
// limite L, N nós, M entradas" followed by 'depois'.
bool tem_linha_de_progresso(const std::string& texto, const std::string& antes, const std::string& depois) {
    for (size_t onde = texto.find(antes + "dominante: "); onde != std::string::npos;
         onde = texto.find(antes + "dominante: ", onde + 1)) {
        size_t fim = texto.find(" entradas" + depois, onde);
        if (fim == std::string::npos) return false;
        std::string linha = texto.substr(onde + antes.size(), fim - onde - antes.size());
        int segundos, limite;
        unsigned long long nos, entradas;
        char fase[64], melhor[16];
        if (sscanf(linha.c_str(), "dominante: %d s, %63[^,], melhor %15[0-9-], limite %d, %llu n\xc3\xb3s, %llu",
                   &segundos, fase, melhor, &limite, &nos, &entradas) == 6)
            return true;
    }
    return false;
}

TEST(Progresso, NumTerminalAMesmaLinhaReescritaEApagadaNoFim) {
    // script gives the program a pseudo-terminal and writes what appeared on it to stdout.
    std::string caminho = grafos + "/lms/v200_d10.txt";
    execucao r = executar_na_pasta(
        "exec timeout 120 script -qec \"'" DOMINANTE_EXE "' -t 2.5 '" + caminho + "'\" /dev/null", nada_a_preparar);
    const std::string& tela = r.saida;
    EXPECT_TRUE(tem_linha_de_progresso(tela, "\r\033[K", "")) << tela;
    // The line is erased before the report, which starts on a clean line.
    EXPECT_NE(tela.find("\r\033[K\r\n"), std::string::npos);
    EXPECT_NE(tela.find("Conjunto Dominante = [ "), std::string::npos);
}

TEST(Progresso, NumArquivoSoQuandoPedidoUmaLinhaPorVez) {
    std::string caminho = "'" + grafos + "/lms/v200_d10.txt'";
    execucao calado = rodar("-t 1.5 " + caminho).feita;
    EXPECT_TRUE(calado.erros.starts_with("AVISO! ")) << calado.erros;
    execucao falante = rodar("--progresso -t 2.5 " + caminho).feita;
    EXPECT_TRUE(falante.erros.starts_with("dominante: ")) << falante.erros;
    EXPECT_TRUE(tem_linha_de_progresso(falante.erros, "", "\n")) << falante.erros;
    EXPECT_EQ(falante.erros.find('\r'), std::string::npos);
}

// A terminal of 60 columns in tmux, as a person sees it: the progress line fits its width, stays
// one line, and is gone after Ctrl-C, which leaves the warning and the status.
struct tmux {
    std::string servidor = "dominante-teste-" + std::to_string(getpid());
    std::string comando(const std::string& resto) const { return "tmux -f /dev/null -L '" + servidor + "' " + resto; }
    std::string tela() const {
        std::string texto;
        if (FILE* saida = popen(comando("capture-pane -p -t s").c_str(), "r")) {
            char pedaco[4096];
            for (size_t lido; (lido = fread(pedaco, 1, sizeof pedaco, saida)) > 0;) texto.append(pedaco, lido);
            pclose(saida);
        }
        return texto;
    }
    // The screen once 'pronto' holds of it, or after 30 s.
    template <typename Condicao>
    std::string esperar(Condicao pronto) const {
        std::string texto;
        for (int i = 0; i < 300 && !pronto(texto = tela()); i++) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return texto;
    }
    ~tmux() { (void)system(comando("kill-server 2>/dev/null").c_str()); }
};

std::vector<std::string> linhas_com(const std::string& tela, const std::string& inicio) {
    std::vector<std::string> achadas;
    std::istringstream texto(tela);
    for (std::string linha; std::getline(texto, linha);)
        if (linha.starts_with(inicio)) achadas.push_back(linha);
    return achadas;
}

size_t colunas_de(const std::string& linha) {
    size_t n = 0;
    for (unsigned char c : linha) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(Progresso, NumTerminalEstreitoCabeNaLarguraESomeNoCtrlC) {
    if (system("command -v tmux > /dev/null") != 0) GTEST_SKIP() << "no tmux";
    tmux t;
    // bash, which goes on after a child that handled Ctrl-C and exited by itself.
    std::string roteiro = "/tmp/" + t.servidor + ".sh";
    escrever_arquivo(roteiro, "'" DOMINANTE_EXE "' -t 60 '" + grafos + "/lms/v200_d5.txt' > /dev/null\n"
                              "echo STATUS $?\nsleep 60\n");
    ASSERT_EQ(system(t.comando("new-session -d -x 60 -y 20 -s s 'bash --norc " + roteiro + "'").c_str()), 0);
    std::string tela = t.esperar([](const std::string& texto) { return texto.find("dominante: 2 s") != std::string::npos; });
    std::vector<std::string> progresso = linhas_com(tela, "dominante: ");
    ASSERT_EQ(progresso.size(), 1u) << tela;
    EXPECT_LT(colunas_de(progresso[0]), 60u) << tela;
    ASSERT_EQ(system(t.comando("send-keys -t s C-c").c_str()), 0);
    tela = t.esperar([](const std::string& texto) { return texto.find("STATUS") != std::string::npos; });
    EXPECT_TRUE(linhas_com(tela, "dominante: ").empty()) << tela;
    EXPECT_EQ(linhas_com(tela, "AVISO! Interrompido: ").size(), 1u) << tela;
    EXPECT_EQ(linhas_com(tela, "STATUS 3").size(), 1u) << tela;
    std::remove(roteiro.c_str());
}

// A run short of memory before its deadline says so, never that the time ran out, and the
// heuristic goes on improving its set until the deadline. The quota is far below what the tables
// and the branch and bound of this power grid's largest block take, which they find out within
// the first second or two on an idle machine: that block gives up alone.
TEST(Prazo, MemoriaCurtaAntesDoPrazoDizAVerdadeiraRazao) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's build is too slow to reach the largest block before the deadline";
#else
    std::string grande = grafos + "/large/case2383wp.edges";
    execucao r = executar_na_pasta("exec timeout 120 '" DOMINANTE_EXE "' --memoria=1 -t 10 -j 4 g.txt",
                                   [&](const std::string& pasta) {
                                       std::string converter = "'" PARA_MATRIZ_EXE "' '" + grande + "' > '" + pasta + "/g.txt'";
                                       ASSERT_EQ(system(converter.c_str()), 0);
                                   });
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.erros.starts_with("AVISO! Mem\xc3\xb3ria insuficiente: o conjunto tem ")) << r.erros;
    EXPECT_TRUE(r.saida.ends_with(" ]\n"));
#endif
}

// Under a work budget with one thread nothing the result depends on depends on timing: the same
// command gives the same bytes on every run, and the seed reaches the heuristic. On this power
// grid a spanning-tree bound computed beside the proofs, as with a deadline, changes the bytes
// from run to run.
TEST(PrazoPorTrabalho, UmNucleoDaOsMesmosBytesEmCadaExecucao) {
    std::string comando = " -j 1 --trabalho=30000 '" + grafos + "/large/pglib_case500_goc.edges'";
    execucao primeira = rodar("--semente=3" + comando).feita;
    EXPECT_EQ(primeira.status, 3);
    EXPECT_TRUE(primeira.erros.starts_with("AVISO! Trabalho esgotado: o conjunto tem ")) << primeira.erros;
    for (int i = 0; i < 2; i++) {
        execucao outra = rodar("--semente=3" + comando).feita;
        EXPECT_EQ(outra.saida, primeira.saida);
        EXPECT_EQ(outra.erros, primeira.erros);
        EXPECT_EQ(outra.status, primeira.status);
    }
    bool outra_semente_muda = false;
    for (const char* semente : {"1", "4"})
        outra_semente_muda |= rodar(std::string("--semente=") + semente + comando).feita.saida != primeira.saida;
    EXPECT_TRUE(outra_semente_muda) << "the seed does not reach the heuristic";
}

struct caso_trabalho {
    const char* arquivo;
    const char* argumentos;
    const char* razao;  // of the warning: whichever of the budget and the deadline comes first
    int32_t otimo;
};

// Stopped before anything but the greedy set, in the branch and bound, in the tables (after the
// 10000 nodes of the first question, here 1 unit each), in the rebuild, with several threads, and
// beside a deadline: a valid set and a true bound every time.
const caso_trabalho paradas_por_trabalho[] = {
    {"lms/v100_d20.txt", "--trabalho=1", "Trabalho esgotado", 8},
    {"ieee/ieee_118_bus.txt", "-j 1 --trabalho=5000", "Trabalho esgotado", 43},
    {"ieee/ieee_118_bus.txt", "-j 1 --trabalho=30000", "Trabalho esgotado", 43},
    {"ieee/ieee_118_bus.txt", "-j 1 --trabalho=36000", "Trabalho esgotado", 43},
    {"lms/v200_d10.txt", "-j 4 --trabalho=100000", "Trabalho esgotado", 16},
    {"lms/v200_d10.txt", "-t 60 --trabalho=20000", "Trabalho esgotado", 16},
    {"lms/v200_d10.txt", "-t 1 --trabalho=1000000000000", "Tempo esgotado", 16},
};

TEST(PrazoPorTrabalho, EsgotadoDaUmConjuntoValidoEUmLimiteVerdadeiro) {
    for (const caso_trabalho& caso : paradas_por_trabalho) {
        std::string caminho = grafos + "/" + caso.arquivo;
        execucao feita = rodar(std::string(caso.argumentos) + " '" + caminho + "'").feita;
        parada_conferida c = conferir_parada(feita, caminho, caso.razao);
        EXPECT_LE(c.limite, caso.otimo) << caso.arquivo << " " << caso.argumentos;
        EXPECT_GE(c.tamanho, caso.otimo) << caso.arquivo << " " << caso.argumentos;
    }
}

// A budget large enough lets the exact search end: the report of a run without one.
TEST(PrazoPorTrabalho, FolgadoDaOMesmoRelatorioQueSemTrabalho) {
    for (const char* arquivo : {"lms/v100_d20.txt", "ieee/ieee_118_bus.txt"}) {
        std::string caminho = " '" + grafos + "/" + arquivo + "'";
        execucao sem = executar_na_pasta("'" DOMINANTE_EXE "'" + caminho, nada_a_preparar);
        execucao com = rodar("-j 1 --semente=3 --trabalho=1000000" + caminho).feita;
        EXPECT_EQ(com.saida, sem.saida) << arquivo;
        EXPECT_EQ(com.erros, "") << arquivo;
        EXPECT_EQ(com.status, 0) << arquivo;
    }
}

}  // namespace
