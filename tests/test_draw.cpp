// desenhar run as a process: the DOT it writes for a graph and a report, checked as text and, when
// Graphviz is installed, as Graphviz reads it; and each graph or report it refuses.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"

namespace {

// The rows hold the triangle above the diagonal, so "1 0 0" is vertex 0 against 1, 2 and 3, "1 0"
// is vertex 1 against 2 and 3, and the last "1" is 2 against 3. The edges are 0-1, 1-2 and 2-3.
const std::string caminho_de_quatro = "4\n1 0 0\n1 0\n1\n";
// Four blank lines come before the line that counts, so a reader of this report has to skip them.
// Members 1 and 2 are neighbours, which gives the drawing one edge with both ends in the set.
const std::string relatorio_do_caminho = "\n\n\n\nConjunto Dominante = [ 1 2 ]\n";

// The whole output for the path, compared byte for byte, so spacing and the order of nodes before
// edges are part of the test. Edge 1-2 is bold because both ends are members; 0-1 and 2-3 have one
// member each and stay plain.
const std::string dot_do_caminho =
    "graph dominante {\n"
    "  layout=neato;\n"
    "  label=\"Conjunto Dominante = [ 1 2 ]\";\n"
    "  node [shape=circle];\n"
    "  0;\n"
    "  1 [style=filled, fillcolor=gold];\n"
    "  2 [style=filled, fillcolor=gold];\n"
    "  3;\n"
    "  0 -- 1;\n"
    "  1 -- 2 [style=bold, penwidth=3];\n"
    "  2 -- 3;\n"
    "}\n";

// One accepted run. There is no expected text here because each case draws the same path and must
// give dot_do_caminho.
struct caso_desenho {
    const char* nome;
    std::string argumentos;
    std::string arquivo;  // where the graph is written in the folder
    std::string entrada;
};

// One refused run. The status is 1 when the graph or the report is at fault and 64 when the
// command line is.
struct caso_recusa {
    const char* nome;
    std::string argumentos;
    std::optional<std::string> grafo;  // no value: there is no "15.txt" at all
    std::string entrada;
    std::string erros;
    int status;
};

// GoogleTest finds these overloads by argument type and prints the case's name in a failure, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const caso_desenho& caso, std::ostream* saida) { *saida << caso.nome; }
void PrintTo(const caso_recusa& caso, std::ostream* saida) { *saida << caso.nome; }

// The program's path is in single quotes to stay one word, while argumentos is left bare so that
// "a b" reaches the program as two arguments.
execucao desenhar(const std::string& argumentos, const std::string& arquivo,
                  const std::optional<std::string>& grafo, const std::string& entrada) {
    return executar_na_pasta(
        "'" DESENHAR_EXE "' " + argumentos,
        [&](const std::string& pasta) {
            // Without a graph nothing is written, which is how a case gets a folder where the file
            // does not exist.
            if (grafo) escrever_arquivo(pasta + "/" + arquivo, *grafo);
        },
        entrada);
}

// The last case has no blank lines and ends in CRLF, yet expects the same DOT, so the carriage
// return must not leak into the label.
const caso_desenho desenhos[] = {
    {"de_15_txt", "", "15.txt", relatorio_do_caminho},
    {"do_arquivo_nomeado", "caminho.txt", "caminho.txt", relatorio_do_caminho},
    {"relatorio_sem_linhas_vazias_e_com_crlf", "", "15.txt", "Conjunto Dominante = [ 1 2 ]\r\n"},
};

class Desenho : public testing::TestWithParam<caso_desenho> {};

// The graph is fixed and the cases vary the file's name and the report's layout. EXPECT, not
// ASSERT, lets one failing run show its output, errors and status together.
TEST_P(Desenho, PreencheOsMembrosEEngrossaAsArestasEntreEles) {
    const caso_desenho& caso = GetParam();
    execucao feita = desenhar(caso.argumentos, caso.arquivo, caminho_de_quatro, caso.entrada);
    EXPECT_EQ(feita.saida, dot_do_caminho);
    EXPECT_EQ(feita.erros, "");
    EXPECT_EQ(feita.status, 0);
}

// The generator turns nome into part of the test's name, so each nome must be unique in its table
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, Desenho, testing::ValuesIn(desenhos),
                         [](const auto& info) { return std::string(info.param.nome); });

// The same path in other formats: the DOT names the vertices as the file does, quoting words.
TEST(Desenho, NomeiaOsVerticesPelosRotulosDoArquivo) {
    // The fragment dot_dos_nos is searched for inside the output, not compared with all of it, so
    // these cases leave the header and the label line unchecked.
    struct caso {
        std::string argumentos, arquivo, grafo, relatorio, dot_dos_nos;
    };
    // DIMACS numbers stay bare and start at 1. In the edge list the quote mark belongs to the
    // label "c, so the DOT has to escape it inside its own quotes, and the report cites it
    // unescaped.
    const caso casos[] = {
        {"caminho.col", "caminho.col", "p edge 4 3\ne 1 2\ne 2 3\ne 3 4\n", "Conjunto Dominante = [ 2 3 ]\n",
         "  1;\n  2 [style=filled, fillcolor=gold];\n  3 [style=filled, fillcolor=gold];\n  4;\n"
         "  1 -- 2;\n  2 -- 3 [style=bold, penwidth=3];\n  3 -- 4;\n"},
        {"-f arestas caminho", "caminho", "a b\nb \"c\n\"c d\n", "Conjunto Dominante = [ b \"c ]\n",
         "  \"a\";\n  \"b\" [style=filled, fillcolor=gold];\n  \"\\\"c\" [style=filled, fillcolor=gold];\n"
         "  \"d\";\n  \"a\" -- \"b\";\n  \"b\" -- \"\\\"c\" [style=bold, penwidth=3];\n  \"\\\"c\" -- \"d\";\n"},
    };
    for (const caso& c : casos) {
        execucao feita = desenhar(c.argumentos, c.arquivo, c.grafo, c.relatorio);
        EXPECT_EQ(feita.status, 0) << c.argumentos << feita.erros;
        EXPECT_NE(feita.saida.find(c.dot_dos_nos), std::string::npos) << feita.saida;
    }
    // With word labels the message says that no vertex has that name, since a range such as "from
    // 0 on" would mean nothing here.
    execucao estranho = desenhar("-f arestas caminho", "caminho", "a b\n", "Conjunto Dominante = [ a z ]\n");
    EXPECT_EQ(estranho.erros, "desenhar: o relatório cita o vértice 'z', mas o grafo tem 2 vértices, e nenhum "
                              "com esse nome\n");
    execucao formato = desenhar("--formato=xml caminho", "caminho", "a b\n", "Conjunto Dominante = [ a ]\n");
    EXPECT_EQ(formato.status, 64);
    // Edge 1 3 cites a vertex beyond the two declared. The test fixes the start of the message,
    // which must name the program, the file and the line.
    execucao invalido = desenhar("caminho.col", "caminho.col", "p edge 2 1\ne 1 3\n", "Conjunto Dominante = [ 1 ]\n");
    EXPECT_EQ(invalido.status, 1);
    EXPECT_TRUE(invalido.erros.starts_with("desenhar: caminho.col: ERRO! Linha 2")) << invalido.erros;
}

// What Graphviz itself understood: the style of each node and of each edge, from "dot -Tplain".
void ler_estilos(const std::string& plano, std::map<std::string, std::string>& nos,
                 std::map<std::string, std::string>& arestas) {
    std::istringstream linhas(plano);
    for (std::string linha; std::getline(linhas, linha);) {
        std::istringstream leitor(linha);
        std::vector<std::string> palavras;
        // Splitting on spaces is enough because the names and labels here are single words. A
        // node's style is word 7 of 11. An edge has a variable number of points, so its style is
        // counted from the end: with 4 points there are 4 + 8 + 2 = 14 words and the style is word
        // 12, counting from 0.
        for (std::string palavra; leitor >> palavra;) palavras.push_back(palavra);
        // node NAME X Y WIDTH HEIGHT LABEL STYLE SHAPE COLOR FILLCOLOR
        if (palavras.size() == 11 && palavras[0] == "node") nos[palavras[1]] = palavras[7];
        // edge TAIL HEAD N X1 Y1 ... XN YN STYLE COLOR
        if (palavras.size() > 4 && palavras[0] == "edge")
            arestas[palavras[1] + "-" + palavras[2]] = palavras[palavras.size() - 2];
    }
}

TEST(Desenho, GraphvizLeOsMembrosPreenchidosEAsArestasEntreElesEmNegrito) {
    if (system("command -v dot >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "dot (graphviz) is not installed";
    execucao dot = desenhar("", "15.txt", caminho_de_quatro, relatorio_do_caminho);
    // A failed run stops the test here, because its output is the input of the next process.
    ASSERT_EQ(dot.status, 0) << dot.erros;
    execucao plano = executar_na_pasta("dot -Tplain", nada_a_preparar, dot.saida);
    ASSERT_EQ(plano.status, 0) << plano.erros;
    // Graphviz can warn and still exit with 0, so an empty error stream is checked apart from the
    // status.
    EXPECT_EQ(plano.erros, "");
    std::map<std::string, std::string> nos, arestas;
    ler_estilos(plano.saida, nos, arestas);
    // Nodes and edges written without a style are reported as "solid", Graphviz's default.
    std::map<std::string, std::string> nos_esperados = {
        {"0", "solid"}, {"1", "filled"}, {"2", "filled"}, {"3", "solid"}};
    std::map<std::string, std::string> arestas_esperadas = {
        {"0-1", "solid"}, {"1-2", "bold"}, {"2-3", "solid"}};
    EXPECT_EQ(nos, nos_esperados);
    EXPECT_EQ(arestas, arestas_esperadas);
}

const std::string dz = "desenhar: ";

// Vertex 4 is the boundary case: four vertices are numbered 0 to 3. Empty input and input of blank
// lines share one message, while a line that is no report, or lacks its closing bracket, gets
// another.
const caso_recusa recusas[] = {
    {"relatorio_de_erro", "", caminho_de_quatro, "\n\n\n\nERRO! O grafo não é conexo!\n",
     dz + "o dominante não achou o conjunto: ERRO! O grafo não é conexo!\n", 1},
    {"entrada_vazia", "", caminho_de_quatro, "",
     dz + "a entrada padrão não traz o relatório do dominante\n", 1},
    {"so_linhas_vazias", "", caminho_de_quatro, "\n\n\n\n",
     dz + "a entrada padrão não traz o relatório do dominante\n", 1},
    {"linha_que_nao_e_relatorio", "", caminho_de_quatro, "\nqualquer coisa\n",
     dz + "a entrada não traz a linha \"Conjunto Dominante = [ ... ]\" do dominante\n", 1},
    {"relatorio_sem_fechamento", "", caminho_de_quatro, "Conjunto Dominante = [ 1 2\n",
     dz + "a entrada não traz a linha \"Conjunto Dominante = [ ... ]\" do dominante\n", 1},
    {"membro_fora_do_grafo", "", caminho_de_quatro, "Conjunto Dominante = [ 1 4 ]\n",
     dz + "o relatório cita o vértice '4', mas o grafo tem 4 vértices, de 0 em diante\n", 1},
    {"membro_que_nao_e_numero", "", caminho_de_quatro, "Conjunto Dominante = [ 1 x ]\n",
     dz + "o relatório cita o vértice 'x', mas o grafo tem 4 vértices, de 0 em diante\n", 1},
    {"sem_15_txt", "", std::nullopt, relatorio_do_caminho,
     dz + "15.txt: o arquivo não foi aberto\n", 1},
    {"contagem_invalida", "", "x", relatorio_do_caminho,
     dz + "15.txt: o número de vértices é inválido\n", 1},
    {"matriz_invalida", "", "4\n1 0\n", relatorio_do_caminho,
     dz + "15.txt: a matriz de adjacência é inválida\n", 1},
    {"dois_arquivos", "a b", caminho_de_quatro, relatorio_do_caminho,
     dz + "argumento inesperado 'b' (veja desenhar --help)\n", 64},
    {"opcao_desconhecida", "--cor", caminho_de_quatro, relatorio_do_caminho,
     dz + "argumento inesperado '--cor' (veja desenhar --help)\n", 64},
};

class RecusaDoDesenho : public testing::TestWithParam<caso_recusa> {};

// The output must stay empty on a refusal, so that a following dot in the pipeline never receives
// part of a graph.
TEST_P(RecusaDoDesenho, ExplicaNoErroENadaEscreveNaSaida) {
    const caso_recusa& caso = GetParam();
    execucao feita = desenhar(caso.argumentos, "15.txt", caso.grafo, caso.entrada);
    EXPECT_EQ(feita.erros, caso.erros);
    EXPECT_EQ(feita.saida, "");
    EXPECT_EQ(feita.status, caso.status);
}

INSTANTIATE_TEST_SUITE_P(Casos, RecusaDoDesenho, testing::ValuesIn(recusas),
                         [](const auto& info) { return std::string(info.param.nome); });

// No graph is written and the input is empty, so both options must answer before either is needed.
TEST(Desenho, AjudaEVersao) {
    execucao ajuda = desenhar("--help", "15.txt", std::nullopt, "");
    EXPECT_TRUE(ajuda.saida.starts_with("uso: dominante | desenhar [ARQUIVO] | dot -Tsvg"))
        << ajuda.saida;
    EXPECT_EQ(ajuda.status, 0);
    execucao versao = desenhar("--version", "15.txt", std::nullopt, "");
    EXPECT_EQ(versao.saida, "desenhar (dominante) 1.0\n");
    EXPECT_EQ(versao.status, 0);
}

}  // namespace
