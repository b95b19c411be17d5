// The three programs in a row, as a user runs them: a DIMACS file of the Petersen graph through
// para_matriz into "15.txt", dominante on it, and desenhar on both; and a benchmark's edge list read
// by dominante itself and through para_matriz.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "references.h"
#include "process.h"

namespace {

// Takes n and then the upper triangle row by row, so Petersen's 10 vertices need 45 values. A
// value that cannot be read counts as 0, and so as no edge.
grafo_bits ler_triangulo(const std::string& texto) {
    std::istringstream leitor(texto);
    int32_t n = 0;
    leitor >> n;
    grafo_bits grafo;
    iniciar_grafo_bits(grafo, n);
    for (int r = 0; r < n; r++)
        for (int c = r + 1; c < n; c++) {
            int32_t valor = 0;
            leitor >> valor;
            if (valor == 1) ligar(grafo, r, c);
        }
    return grafo;
}

// Starts just past the '[' and stops at the ']', which does not read as a number. Without a '[',
// npos + 1 wraps to 0 and the text is read from its start.
std::vector<int32_t> ler_membros(const std::string& relatorio) {
    std::istringstream leitor(relatorio.substr(relatorio.find('[') + 1));
    std::vector<int32_t> membros;
    for (int32_t v; leitor >> v;) membros.push_back(v);
    return membros;
}

TEST(Cadeia, DoDimacsDePetersenAoDesenhoDeUmConjuntoDeQuatro) {
    execucao convertida =
        executar_na_pasta("'" PARA_MATRIZ_EXE "' '" EXEMPLOS_DIR "/petersen.col'", nada_a_preparar);
    ASSERT_EQ(convertida.status, 0) << convertida.erros;
    EXPECT_EQ(convertida.saida, ler_arquivo(EXEMPLOS_DIR "/petersen.txt"));

    // Each program runs in its own folder, so the same matrix is written again for desenhar, which
    // also gets dominante's report.
    auto com_15_txt = [&](const std::string& pasta) {
        escrever_arquivo(pasta + "/15.txt", convertida.saida);
    };
    execucao relatorio = executar_na_pasta("'" DOMINANTE_EXE "'", com_15_txt);
    ASSERT_EQ(relatorio.status, 0);
    // The matrix form puts one newline per vertex before the set, here 10.
    EXPECT_EQ(relatorio.saida, std::string(10, '\n') + "Conjunto Dominante = [ 0 1 2 6 ]\n");
    grafo_bits grafo = ler_triangulo(convertida.saida);
    std::vector<int32_t> membros = ler_membros(relatorio.saida);
    ASSERT_EQ(membros.size(), 4u);
    bool domina, conexo;
    verificar_conjunto(grafo, membros, domina, conexo);
    EXPECT_TRUE(domina);
    EXPECT_TRUE(conexo);

    execucao desenho = executar_na_pasta("'" DESENHAR_EXE "'", com_15_txt, relatorio.saida);
    ASSERT_EQ(desenho.status, 0) << desenho.erros;
    for (int v = 0; v < 10; v++) {
        bool membro = std::find(membros.begin(), membros.end(), v) != membros.end();
        // The newline and indent before the number tie the match to a whole node line. Members
        // must be filled and the others must not.
        std::string preenchido = "\n  " + std::to_string(v) + " [style=filled, fillcolor=gold];\n";
        EXPECT_EQ(desenho.saida.find(preenchido) != std::string::npos, membro) << v;
    }
}

// Labels 0 to n - 1 in the file, so the matrix's numbers are the list's labels.
TEST(Cadeia, ListaDeArestasLidaPeloProgramaEPelaMatrizDaOMesmoConjunto) {
    const std::string lista = GRAFOS_DE_REFERENCIA "/large/case_ACTIVSg500.edges";
    execucao direta = executar_na_pasta("'" DOMINANTE_EXE "' '" + lista + "'", nada_a_preparar);
    ASSERT_EQ(direta.status, 0) << direta.erros;
    // A pipeline ends with its last command's status, so this status is dominante's; what
    // para_matriz wrote is checked through the report.
    execucao convertida = executar_na_pasta("'" PARA_MATRIZ_EXE "' '" + lista + "' | '" DOMINANTE_EXE "' -",
                                            nada_a_preparar);
    ASSERT_EQ(convertida.status, 0) << convertida.erros;
    EXPECT_TRUE(direta.saida.starts_with("Conjunto Dominante = [ 0 ")) << direta.saida;
    // Read directly, the list gives no leading newlines; through the matrix its 500 vertices give
    // 500.
    EXPECT_EQ(convertida.saida, std::string(500, '\n') + direta.saida);
}

}  // namespace
