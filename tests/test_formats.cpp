// The graph file formats read by the program's own library: each format's paths and refusals,
// the same graph in all seven, the labels' order, and the choice of a format by name or extension.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "formats.h"
#include "graph_read.h"

namespace {

using enum formato_de_grafo;

// The graph as "n | u-v u-v ... | labels", edges u < v in order: one string to compare.
std::string descrever(const grafo_lido& g) {
    // Each edge is stored in the lists of both ends, so printing it only from its smaller end
    // shows it once. A graph without edges gives "3 | | 0 1 2".
    std::string texto = std::to_string(g.n) + " |";
    for (int32_t v = 0; v < g.n; v++)
        for (int64_t k = g.inicio[v]; k < g.inicio[v + 1]; k++)
            if (g.vizinhos[k] > v) texto.append(" ").append(std::to_string(v)).append("-").append(std::to_string(g.vizinhos[k]));
    texto += " |";
    for (int32_t v = 0; v < g.n; v++) texto.append(" ").append(rotulo_de(g, v));
    return texto;
}

// Sorted lists without loops or repeats, each edge in both: what every reader promises.
void conferir_csr(const grafo_lido& g) {
    // The ASSERT macros need a void function and leave only this one when they fail, so the caller
    // goes on. The offsets have one entry more than there are vertices, so that vertex v's list
    // runs from inicio[v] to inicio[v + 1], the last vertex included.
    ASSERT_EQ(g.inicio.size(), static_cast<size_t>(g.n) + 1);
    ASSERT_EQ(g.inicio[0], 0);
    ASSERT_EQ(g.inicio[g.n], static_cast<int64_t>(g.vizinhos.size()));
    // An empty rotulos is valid: the names are then consecutive numbers and need no table.
    ASSERT_TRUE(g.rotulos.empty() || g.rotulos.size() == static_cast<size_t>(g.n));
    for (int32_t v = 0; v < g.n; v++)
        for (int64_t k = g.inicio[v]; k < g.inicio[v + 1]; k++) {
            int32_t u = g.vizinhos[k];
            // The range is checked before u is used as an index into inicio below.
            ASSERT_TRUE(u >= 0 && u < g.n && u != v);
            if (k > g.inicio[v]) {
                // Strictly less, so this one comparison rejects both disorder and repeats. The
                // binary search below relies on the same order.
                ASSERT_LT(g.vizinhos[k - 1], u);
            }
            ASSERT_TRUE(std::binary_search(g.vizinhos.begin() + g.inicio[u], g.vizinhos.begin() + g.inicio[u + 1], v));
        }
}

struct caso {
    formato_de_grafo formato;
    std::string texto;
    std::string esperado;  // descrever() of the graph, or "linha L: piece of the message"
};

// Gives back one string for either outcome, so a table can hold both kinds of case. A refused text
// must also leave the graph empty, not half filled.
std::string ler(const caso& c, grafo_lido& g) {
    falha_de_leitura falha;
    if (!ler_texto_no_formato(c.texto, c.formato, g, falha)) {
        EXPECT_EQ(g.n, 0);
        EXPECT_TRUE(g.vizinhos.empty());
        return "linha " + std::to_string(falha.linha) + ": " + falha.texto;
    }
    conferir_csr(g);
    return descrever(g);
}

void conferir_casos(const std::vector<caso>& casos) {
    for (const caso& c : casos) {
        grafo_lido g;
        std::string obtido = ler(c, g);
        if (c.esperado.starts_with("linha "))
            EXPECT_TRUE(obtido.starts_with(c.esperado.substr(0, c.esperado.find(':') + 1)) &&
                        obtido.find(c.esperado.substr(c.esperado.find(':') + 2)) != std::string::npos)
                << nome_do_formato(c.formato) << " «" << c.texto << "»: " << obtido;
        else
            EXPECT_EQ(obtido, c.esperado) << nome_do_formato(c.formato) << " «" << c.texto << "»";
    }
}

TEST(Formatos, ListaDeArestas) {
    // A first line with one number is a vertex count: vertices are then 0 to n-1 and may be
    // isolated, as in "5" with the single edge 0-1. Without it the labels define the vertices, and
    // plain integers are sorted: 10, 30, 20 become 10 20 30, so edge 10-30 is 0-2. Loops and
    // repeats are dropped. The count 1048576 is refused for a file of 12 bytes, since a connected
    // graph needs at least n-1 edges and each takes up text.
    conferir_casos({
        {arestas, "0 1\n1 2\n", "3 | 0-1 1-2 | 0 1 2"},
        {arestas, "1 2\n2 3\n", "3 | 0-1 1-2 | 1 2 3"},
        {arestas, "# c\n% c\n5\n0 1\n", "5 | 0-1 | 0 1 2 3 4"},
        {arestas, "\xEF\xBB\xBF" "3\r\n0 1 {'weight': 3}\r\n", "3 | 0-1 | 0 1 2"},
        {arestas, "3\n", "3 | | 0 1 2"},
        {arestas, "10 30\n30 20\n", "3 | 0-2 1-2 | 10 20 30"},
        {arestas, "-1 0\n0 7 # 7 is last\n", "3 | 0-1 1-2 | -1 0 7"},
        {arestas, "0 1\n1 0\n0 0\n1 1\n", "2 | 0-1 | 0 1"},
        {arestas, "3\n0 1\n1 0\n2 2\n", "3 | 0-1 | 0 1 2"},
        // Words, or numbers with more than one spelling, are ordered as they first appear.
        {arestas, "b a\nc b\na c 3.5 x\n", "3 | 0-1 0-2 1-2 | b a c"},
        {arestas, "1 2\n2 x\n", "3 | 0-1 1-2 | 1 2 x"},
        {arestas, "2 01\n1 2\n", "3 | 0-1 0-2 | 2 01 1"},
        {arestas, "99999999999999999999 1\n1 2\n", "3 | 0-1 1-2 | 99999999999999999999 1 2"},
        {arestas, "3\n99999999999999999999 1\n", "linha 2: o vértice '99999999999999999999' não existe"},
        {arestas, "3\n0 5\n", "linha 2: o vértice '5' não existe: a linha 1 declara 3 vértices"},
        {arestas, "3\n0 x\n", "linha 2: 'x' não é um número de vértice"},
        {arestas, "0 1\n2\n", "linha 2: a linha tem um rótulo só, '2'"},
        {arestas, "0 1\n2 # x\n", "linha 2: a linha tem um rótulo só"},
        {arestas, "x\n0 1\n", "linha 1: o número de vértices 'x' não é um inteiro"},
        {arestas, "-3\n", "linha 1: o número de vértices '-3'"},
        {arestas, "2147483648\n", "linha 1: 2147483648 vértices passam do limite"},
 {arestas, "1048576\n0 1\n", "linha 1: a linha 1 declara 1048576 vértices, mais do que um grafo conexo pode ter num arquivo de 12 bytes"},
        {arestas, "# only\n\n", "linha 0: o arquivo não tem nenhuma aresta"},
    });
}

TEST(Formatos, Dimacs) {
    // Files count edges in two ways and both pass: with four e lines for two distinct edges, M may
    // be 4 or 2. A wrong M is reported at the p line, although it shows only after the e lines are
    // read. Vertices start at 1, so 0 is refused as much as 4 of 3.
    conferir_casos({
        {dimacs, "c x\np edge 3 2\ne 1 2\ne 2 3\n", "3 | 0-1 1-2 | 1 2 3"},
        {dimacs, "p col 3 4\ne 1 2\ne 2 1\ne 2 3\ne 3 2\n", "3 | 0-1 1-2 | 1 2 3"},
        {dimacs, "p edge 3 2\ne 1 2\ne 2 1\ne 2 3 7\ne 3 2\n", "3 | 0-1 1-2 | 1 2 3"},
        {dimacs, "p edge 2 0\n", "2 | | 1 2"},
        {dimacs, "e 1 2\n", "linha 1: a aresta vem antes da linha \"p edge N M\""},
        {dimacs, "p edge 3 1\ne 1 4\n", "linha 2: o vértice '4' não existe: a linha 1 declara 3 vértices"},
        {dimacs, "p edge 3 1\ne 77777777777777777777 1\n", "linha 2: o vértice '77777777777777777777' não existe"},
        {dimacs, "p edge 3 1\ne 0 1\n", "linha 2: o vértice '0' não existe"},
        {dimacs, "p edge 3 2\ne 1 2\n", "linha 1: a linha p declara 2 arestas, mas as linhas e dão 1"},
        {dimacs, "p edge 3\n", "linha 1: a linha p deve ser"},
        {dimacs, "p edge 3 1\nx 1 2\n", "linha 2: a linha começa por 'x'"},
        {dimacs, "p edge 3 0\np edge 3 0\n", "linha 2: uma segunda linha p"},
        {dimacs, "c only\n", "linha 0: falta a linha \"p edge N M\""},
        {dimacs, "p edge 2 1\ne 1\n", "linha 2: a linha e deve ser \"e U V\""},
        {dimacs, "p edge 2 1\ne 1 y\n", "linha 2: 'y' não é um número de vértice"},
        {dimacs, "c\np edge 2000000 0\n", "linha 2: a linha 2 declara 2000000 vértices, mais do que"},
        {dimacs, "p edge 3000000000 0\n", "linha 1: 3000000000 vértices passam do limite"},
    });
}

TEST(Formatos, Metis) {
    // The header's third field says which weights each line carries. With "011 2", line "2 2 1 5 3
    // 7" is two vertex weights, then neighbour 1 of weight 5 and neighbour 3 of weight 7. With
    // "100" the first number is a size, so "7" alone is a vertex without neighbours. A blank line
    // is an empty list, not something to skip. Each edge appears in two lists, so 2 edges need 4
    // neighbours and a file with 2 is refused.
    conferir_casos({
        {metis, "3 2\n2\n1 3\n2\n", "3 | 0-1 1-2 | 1 2 3"},
        {metis, "% c\n3 2 011 2\n% c\n1 1 2 5\n2 2 1 5 3 7\n3 3 2 7\n", "3 | 0-1 1-2 | 1 2 3"},
        {metis, "3 1 100\n5 2\n9 1\n7\n", "3 | 0-1 | 1 2 3"},
        {metis, "3 1\n2\n1\n\n", "3 | 0-1 | 1 2 3"},
        {metis, "2 0\n\n", "2 | | 1 2"},
        {metis, "3 2\n2\n", "linha 0: o arquivo acaba depois de 1 das 3 listas"},
        {metis, "3 2\n2\n1\n\n", "linha 1: o cabeçalho declara 2 arestas, mas as listas têm 2 vizinhos"},
        {metis, "2 1\n2\n1\n1\n", "linha 4: uma linha a mais"},
        {metis, "2 1\n3\n1\n", "linha 2: o vértice '3' não existe"},
        {metis, "2 1 001\n2\n1 1\n", "linha 2: falta o peso da aresta até o vértice 2"},
        {metis, "2 1 2\n", "linha 1: o cabeçalho deve ser"},
        {metis, "2 1 010 2\n1\n", "linha 2: faltam o tamanho e os pesos"},
        {metis, "% only\n", "linha 0: falta o cabeçalho"},
    });
}

TEST(Formatos, MatrixMarket) {
    const std::string padrao = "%%MatrixMarket matrix coordinate pattern symmetric\n";
    const std::string real = "%%MatrixMarket matrix coordinate real general\n";
    // General matrices may list an edge from both sides or from one: 1 2 and 2 1 merge, and 2 3
    // alone is still an edge. The diagonal entry 3 3 counts towards the 4 declared entries but
    // adds no edge. The words of the first line are accepted in any mix of cases.
    conferir_casos({
        {mtx, padrao + "3 3 2\n2 1\n3 2\n", "3 | 0-1 1-2 | 1 2 3"},
        {mtx, real + "% c\n3 3 4\n1 2 0.5\n2 1 0.5\n3 3 1\n2 3 -1e3\n", "3 | 0-1 1-2 | 1 2 3"},
        {mtx, "%%matrixmarket MATRIX Coordinate Integer Symmetric\n2 2 1\n2 1 4\n", "2 | 0-1 | 1 2"},
        {mtx, "%%MatrixMarket matrix array real general\n2 2\n", "linha 1: só o formato coordinate"},
        {mtx, "3 3 1\n2 1\n", "linha 1: a primeira linha deve ser"},
        {mtx, padrao + "3 4 1\n", "linha 2: a matriz de 3 por 4 não é quadrada"},
        {mtx, padrao + "3 3 2\n2 1\n", "linha 0: o arquivo acaba depois de 1 das 2 entradas"},
        {mtx, padrao + "3 3 1\n2 1\n3 1\n", "linha 4: uma entrada a mais"},
        {mtx, padrao + "3 3 1\n4 1\n", "linha 3: o vértice '4' não existe"},
        {mtx, real + "3 3 1\n2 1\n", "linha 3: a entrada deve ser \"I J VALOR\""},
        {mtx, padrao + "9999 9999 0\n", "linha 2: a linha 2 declara 9999 vértices, mais do que"},
        {mtx, padrao + "% no size\n", "linha 0: falta a linha do tamanho"},
    });
}

TEST(Formatos, Graph6) {
    // Ten vertices have 10 * 9 / 2 = 45 pairs, one bit each and six bits to a character, so 8
    // characters are needed and 3 bits are left over, which must be zero. Blank lines around the
    // graph are skipped, but a second graph is refused. Positions in the messages start at 1.
    conferir_casos({
        {graph6, "IheA@GUAo\n", "10 | 0-1 0-4 0-5 1-2 1-6 2-3 2-7 3-4 3-8 4-9 5-7 5-8 6-8 6-9 7-9 | 0 1 2 3 4 5 6 7 8 9"},
        {graph6, "\n>>graph6<<A_\r\n\n", "2 | 0-1 | 0 1"},
        {graph6, "@", "1 | | 0"},
        {graph6, "IheA@GUA\n", "linha 1: 10 vértices pedem 8 caracteres depois do número de vértices, mas há 7"},
        {graph6, "A`\n", "linha 1: os bits que sobram no último caractere deviam ser zero"},
        {graph6, "A_\nA_\n", "linha 2: outro grafo"},
        {graph6, "A _\n", "linha 1: o caractere ' ' na posição 2"},
        {graph6, "\n \n", "linha 0: o arquivo não tem nenhum grafo"},
        {graph6, "~?\n", "linha 1: o número de vértices está incompleto"},
    });
}

// A hand-written case: bus numbers with gaps and out of order, a parallel branch, a branch out of
// service, rows split by commas and continued with "...", and matrices that are no graph's.
const std::string caso_de_rede = R"(function mpc = caso_pequeno
mpc.version = '2';
mpc.baseMVA = 100;
%% bus data: bus_i type Pd Qd Gs Bs area Vm Va baseKV zone Vmax Vmin
mpc.bus = [
	7	3	0	0	0	0	1	1	0	230	1	1.1	0.9;
	2	1	90	30	0	0	1	1	0	230	1	1.1	0.9;
	30	1	0	0	0	0	1	1	0	230	1	1.1	0.9
	4, 1, 0, 0, 0, 0, 1, 1, 0, 230, 1, 1.1, 0.9;  % commas
];
mpc.gen = [
	7	0	0	300	-300	1	100	1	250	10;
];
%% branch data: fbus tbus r x b rateA rateB rateC ratio angle status angmin angmax
mpc.branch = [
	7	2	0.01	0.1	0	250	250	250	0	0	1	-360	360;
	2	7	0.01	0.1	0	250	250	250	0	0	1	-360	360; % parallel
	2	30	0.01	0.1	0	250	250	250	0	0	0	-360	360; % out of service
	30	4	0.01	0.1	0	250	250	250	0	0	1	-360 ...
		360;
	4	7	0.01	0.1	0	250	250	250	0	0	1.0	-360	360;
];
mpc.bus_name = {
	'Um';
};
)";

TEST(Formatos, Matpower) {
    const std::string barras = "mpc.bus = [\n1 3 0;\n2 1 0;\n];\n";
    // The part of a row after its two buses. Its ninth value, 1, is the row's eleventh column, the
    // branch status.
    const std::string linha_de_ramo = " 0.01 0.1 0 250 250 250 0 0 1 -360 360;\n";
    conferir_casos({
        {matpower, caso_de_rede, "4 | 0-2 1-2 1-3 | 2 4 7 30"},
        {matpower, barras + "mpc.branch = [\n1 2" + linha_de_ramo + "];\n", "2 | 0-1 | 1 2"},
        {matpower, barras + "mpc.branch = [];\n", "2 | | 1 2"},
        {matpower, barras, "linha 0: falta a matriz mpc.branch"},
        {matpower, "mpc.branch = [\n];\n", "linha 0: falta a matriz mpc.bus"},
        {matpower, barras + "mpc.branch = [\n1 3" + linha_de_ramo + "];\n", "linha 6: a barra 3 do ramo não está em mpc.bus"},
        {matpower, barras + "mpc.branch = [\n1 2 0.01 0.1;\n];\n", "linha 6: o ramo tem 4 colunas, e o estado é a 11ª"},
        {matpower, "mpc.bus = [\n1 3 0;\n1 1 0;\n];\nmpc.branch = [];\n", "linha 3: a barra 1 já está na linha 2"},
        {matpower, "mpc.bus = [\nx 3 0;\n];\nmpc.branch = [];\n", "linha 2: 'x' não é um número de barra"},
        {matpower, "mpc.bus = [\n1 3 0;\n", "linha 1: o arquivo acaba antes do ']' que fecha mpc.bus"},
        {matpower, barras + "mpc.branch = [\n1 2 0 0 0 0 0 0 0 0 sim;\n];\n", "linha 6: o estado 'sim' do ramo não é um número"},
        {matpower, barras + "mpc.bus = [\n3 1 0;\n];\n", "linha 5: um segundo mpc.bus; o primeiro está na linha 1"},
    });
}

// Enough word labels, short and long, for the table of labels to grow many times: a path whose
// vertices are numbered as they first appear, each under its own label.
TEST(Formatos, MuitosRotulos) {
    std::string texto;
    // Odd numbers give short labels such as "v5" and even ones long labels such as
    // "um_rotulo_bem_mais_longo_4", so neighbours on the path always differ in length.
    auto rotulo = [](int i) {
        std::string palavra = i % 2 ? "v" : "um_rotulo_bem_mais_longo_";
        return palavra.append(std::to_string(i));
    };
    // Line i introduces label i + 1, so the order of first appearance equals the number and vertex
    // v must carry rotulo(v).
    for (int i = 0; i + 1 < 20000; i++) texto.append(rotulo(i)).append(" ").append(rotulo(i + 1)).append("\n");
    // Both labels are already known here, so the line must find them again and add an edge without
    // adding a vertex. The path's 19999 edges become 20000, and vertex 5 gains neighbour 17 after
    // 4 and 6.
    texto.append(rotulo(5)).append(" ").append(rotulo(17)).append("\n");
    grafo_lido g;
    falha_de_leitura falha;
    ASSERT_TRUE(ler_texto_no_formato(texto, arestas, g, falha)) << falha.texto;
    conferir_csr(g);
    ASSERT_EQ(g.n, 20000);
    EXPECT_EQ(arestas_de(g), 20000);
    for (int32_t v = 0; v < g.n; v++) ASSERT_EQ(rotulo_de(g, v), rotulo(v));
    EXPECT_EQ(std::vector<int32_t>(g.vizinhos.begin() + g.inicio[5], g.vizinhos.begin() + g.inicio[6]),
              (std::vector<int32_t>{4, 6, 17}));
}

std::string fixture(const std::string& nome) { return std::string(FIXTURES_FORMATOS) + "/" + nome; }

// The same Petersen graph in every format, read from its file by the program's entry point: the
// same arrays, each under its own names.
TEST(Formatos, OMesmoGrafoEmTodos) {
    const std::string arestas_de_petersen = "0-1 0-4 0-5 1-2 1-6 2-3 2-7 3-4 3-8 4-9 5-7 5-8 6-8 6-9 7-9";
    // The edges are compared by index and the labels apart, so files that count from 1, or name
    // buses by tens, must still give the same arrays.
    struct {
        const char* arquivo;
        const char* rotulos;
    } arquivos[] = {
        {"petersen.txt", "0 1 2 3 4 5 6 7 8 9"},        {"petersen.edges", "0 1 2 3 4 5 6 7 8 9"},
        {"petersen.col", "1 2 3 4 5 6 7 8 9 10"},       {"petersen.graph", "1 2 3 4 5 6 7 8 9 10"},
        {"petersen.mtx", "1 2 3 4 5 6 7 8 9 10"},       {"petersen.g6", "0 1 2 3 4 5 6 7 8 9"},
        {"petersen.m", "10 20 30 40 50 60 70 80 90 100"},
    };
    for (auto [arquivo, rotulos] : arquivos) {
        grafo_lido g;
        std::string erro;
        // Starts as true, so the check below passes only if the reader sets it to false.
        bool sobra = true;
        // The format comes from the file's extension, so this also ties each extension to a reader
        // that accepts the file.
        formato_de_grafo formato = formato_pela_extensao(arquivo);
        ASSERT_TRUE(ler_grafo_no_formato(fixture(arquivo).c_str(), formato, g, erro, sobra)) << arquivo << ": " << erro;
        EXPECT_FALSE(sobra) << arquivo;
        conferir_csr(g);
        EXPECT_EQ(descrever(g), "10 | " + arestas_de_petersen + " | " + rotulos) << arquivo;
        // Going to the bit matrix and back must give identical arrays. The labels are not compared
        // after the round trip.
        grafo_bits bits;
        grafo_bits_do_lido(g, bits);
        grafo_lido volta;
        lido_do_grafo_bits(bits, volta);
        EXPECT_EQ(volta.inicio, g.inicio);
        EXPECT_EQ(volta.vizinhos, g.vizinhos);
    }
}

// The power-grid edge lists of the benchmark, with their count line: the count and edges they hold.
TEST(Formatos, ListasGrandes) {
    // In these files n is the declared count and m the number of distinct edges, each counted
    // once.
    struct {
        const char* arquivo;
        int32_t n;
        int64_t m;
    } arquivos[] = {{"case_ACTIVSg500.edges", 500, 584}, {"sparse-n1000-np500.edges", 1000, 1497}};
    for (auto [arquivo, n, m] : arquivos) {
        grafo_lido g;
        std::string erro;
        bool sobra;
        std::string caminho = std::string(GRAFOS_GRANDES) + "/" + arquivo;
        ASSERT_TRUE(ler_grafo_no_formato(caminho.c_str(), formato_pela_extensao(caminho), g, erro, sobra)) << erro;
        conferir_csr(g);
        EXPECT_EQ(g.n, n) << arquivo;
        EXPECT_EQ(arestas_de(g), m) << arquivo;
        // Vertices 0 to n-1 need no stored names: the table stays empty and the first label is 0.
        EXPECT_TRUE(g.rotulos.empty() && g.primeiro_rotulo == 0);
    }
}

// Returns the path of a new file holding the text; the caller has to remove it. The check is
// EXPECT because ASSERT cannot be used in a function that returns a value.
std::string escrever_temporario(const std::string& texto) {
    // A writable array, since mkstemp replaces the six X in place with the name it chose.
    char nome[] = "/tmp/formatos_XXXXXX";
    int descritor = mkstemp(nome);
    EXPECT_GE(descritor, 0);
    FILE* arquivo = fdopen(descritor, "w");
    fputs(texto.c_str(), arquivo);
    // Flushes the text and closes the descriptor too, so the file is complete before a test opens
    // it by name.
    fclose(arquivo);
    return nome;
}

// The matrix is read as it always was, message for message; text after its triangle is only told.
TEST(Formatos, MatrizEOQueVemDepois) {
    // The field erro has two uses: the expected message when lido is false and the expected
    // description when it is true. In the edge list "3 / 0 1 / 1 2", the triangle takes the three
    // values 0, 1, 1, which are pairs 0-1, 0-2 and 1-2, so the graph has edges 0-2 and 1-2 and the
    // final 2 is left over. Trailing blanks do not count as leftover.
    struct {
        const char* texto;
        bool lido, sobra;
        const char* erro;  // or the graph's description when it is read
    } casos[] = {
        {"3\n1 0\n1\n", true, false, "3 | 0-1 1-2 | 0 1 2"},
        {"3\n1 0\n1\n \n\t\r\n", true, false, "3 | 0-1 1-2 | 0 1 2"},
        {"3\n1 0\n1\n0 1\n", true, true, "3 | 0-1 1-2 | 0 1 2"},
        // An edge list with its count, taken for a matrix: read as the matrix, but told.
        {"3\n0 1\n1 2\n", true, true, "3 | 0-2 1-2 | 0 1 2"},
        {"3\n1 0\n", false, false, "ERRO! A matriz de adjacência é inválida!"},
        {"x\n", false, false, "ERRO! O número de vértices é inválido!"},
    };
    for (auto c : casos) {
        std::string nome = escrever_temporario(c.texto);
        grafo_lido g;
        std::string erro;
        // Starts as the opposite of what is expected, so the reader must assign it in each case,
        // the refused ones included.
        bool sobra = !c.sobra;
        EXPECT_EQ(ler_grafo_no_formato(nome.c_str(), matriz, g, erro, sobra), c.lido) << c.texto;
        EXPECT_EQ(sobra, c.sobra) << c.texto;
        EXPECT_EQ(c.lido ? descrever(g) : erro, c.erro) << c.texto;
        remove(nome.c_str());
    }
    grafo_lido g;
    std::string erro;
    bool sobra;
    // A path that does not exist and a directory must give the same message. On POSIX a directory
    // can be opened for reading, so a successful open alone does not prove there is a file to
    // read.
    for (formato_de_grafo formato : {matriz, arestas, graph6}) {
        EXPECT_FALSE(ler_grafo_no_formato("/nonexistent/15.txt", formato, g, erro, sobra));
        EXPECT_EQ(erro, "ERRO! O arquivo não foi aberto!");
        EXPECT_FALSE(ler_grafo_no_formato(FIXTURES_FORMATOS, formato, g, erro, sobra));
        EXPECT_EQ(erro, "ERRO! O arquivo não foi aberto!");
    }
}

// Standard input, "-", whether a file (mapped) or a pipe (copied).
TEST(Formatos, EntradaPadrao) {
    const std::string texto = "b a\nc b\n";
    std::string nome = escrever_temporario(texto);
    // Keeps the real standard input, since the loop below replaces it for the whole process and it
    // must be put back for later tests.
    int guardada = dup(STDIN_FILENO);
    int canos[2];
    ASSERT_EQ(pipe(canos), 0);
    // The text is written before anyone reads, which works because these few bytes fit in the
    // pipe's buffer.
    ASSERT_EQ(write(canos[1], texto.data(), texto.size()), static_cast<ssize_t>(texto.size()));
    // The reader sees the end of the input only when no write end is open, so leaving this one
    // open would make it wait forever.
    close(canos[1]);
    for (int origem : {open(nome.c_str(), O_RDONLY), canos[0]}) {
        ASSERT_GE(origem, 0);
        // After the copy the original descriptor is closed, so standard input is the one
        // descriptor this test keeps on the source.
        dup2(origem, STDIN_FILENO);
        close(origem);
        grafo_lido g;
        std::string erro;
        bool sobra;
        // EXPECT lets a failed read go on to the lines that restore standard input and remove the
        // file.
        EXPECT_TRUE(ler_grafo_no_formato("-", arestas, g, erro, sobra)) << erro;
        EXPECT_EQ(descrever(g), "3 | 0-1 0-2 | b a c");
    }
    dup2(guardada, STDIN_FILENO);
    close(guardada);
    remove(nome.c_str());
}

TEST(Formatos, MensagemDeFalha) {
    std::string nome = escrever_temporario("p edge 3 1\ne 1 9\n");
    grafo_lido g;
    std::string erro;
    bool sobra;
    EXPECT_FALSE(ler_grafo_no_formato(nome.c_str(), dimacs, g, erro, sobra));
    EXPECT_EQ(erro, "ERRO! Linha 2: o vértice '9' não existe: a linha 1 declara 3 vértices, numerados a partir de 1!");
    remove(nome.c_str());
    EXPECT_EQ(mensagem_de_falha({0, "falta a matriz mpc.bus"}), "ERRO! falta a matriz mpc.bus!");
}

TEST(Formatos, NomeEExtensao) {
    // Only the last extension of the file's own name decides: "x.edges.txt" is a matrix, the dot
    // in "a.b/grafo" belongs to the folder, and ".edges" is a name without an extension. Whatever
    // is not recognised falls back to matriz.
    struct {
        const char* caminho;
        formato_de_grafo formato;
    } extensoes[] = {
        {"15.txt", matriz},         {"-", matriz},           {"grafo", matriz},          {"a.b/grafo", matriz},
        {".edges", matriz},         {"x.edges", arestas},    {"d/x.edgelist", arestas},  {"x.el", arestas},
        {"x.col", dimacs},          {"x.dimacs", dimacs},    {"x.graph", metis},         {"x.metis", metis},
        {"x.mtx", mtx},             {"x.g6", graph6},        {"case9.m", matpower},      {"x.edges.txt", matriz},
    };
    for (auto [caminho, formato] : extensoes) EXPECT_EQ(formato_pela_extensao(caminho), formato) << caminho;
    // Each format's name must lead back to the same format, so the two functions have to change
    // together when a format is added.
    for (formato_de_grafo formato : {matriz, arestas, dimacs, metis, mtx, graph6, matpower}) {
        formato_de_grafo lido = matriz;
        EXPECT_TRUE(formato_pelo_nome(nome_do_formato(formato), lido));
        EXPECT_EQ(lido, formato);
    }
    formato_de_grafo lido;
    // An unknown name and an empty one are refused, with no fallback to the matrix as there is for
    // extensions.
    EXPECT_FALSE(formato_pelo_nome("sparse6", lido));
    EXPECT_FALSE(formato_pelo_nome("", lido));
}

}  // namespace
