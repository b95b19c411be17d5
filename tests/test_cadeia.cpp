// The three programs in a row, as a user runs them: a DIMACS file of the Petersen graph through
// para_matriz into "15.txt", dominante on it, and desenhar on both.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "processo.h"

namespace {

using matriz_lida = std::vector<std::vector<int>>;

// Takes n and then the numbers above the diagonal, row by row, and mirrors each one: for n = 3
// they land at (0,1), (0,2) and (1,2). The diagonal stays 0, and so does any cell the text is too
// short to fill.
matriz_lida ler_triangulo(const std::string& texto) {
    std::istringstream leitor(texto);
    int n = 0;
    leitor >> n;
    matriz_lida grafo(n, std::vector<int>(n, 0));
    for (int r = 0; r < n; r++)
        for (int c = r + 1; c < n; c++) {
            leitor >> grafo[r][c];
            grafo[c][r] = grafo[r][c];
        }
    return grafo;
}

// Reading ends at the closing bracket, which is no number. With no '[' at all, npos + 1 wraps to 0
// and the text is read from its start.
std::vector<int> ler_membros(const std::string& relatorio) {
    std::istringstream leitor(relatorio.substr(relatorio.find('[') + 1));
    std::vector<int> membros;
    for (int v; leitor >> v;) membros.push_back(v);
    return membros;
}

// A member covers itself by the explicit comparison, since the diagonal is 0. Members index the
// matrix unchecked, so they must lie in 0..n-1.
bool domina(const matriz_lida& grafo, const std::vector<int>& membros) {
    for (size_t v = 0; v < grafo.size(); v++) {
        bool coberto = false;
        for (int m : membros) coberto = coberto || m == static_cast<int>(v) || grafo[m][v] == 1;
        if (!coberto) return false;
    }
    return true;
}

// Grows the set reached from the first member along edges inside the set.
bool conexo(const matriz_lida& grafo, const std::vector<int>& membros) {
    // front() needs at least one member; the test asserts the count before calling.
    std::vector<int> alcancados = {membros.front()};
    // The list grows while it is walked, hence an index and a size read again each turn: push_back
    // may invalidate iterators.
    for (size_t i = 0; i < alcancados.size(); i++)
        for (int m : membros)
            if (grafo[alcancados[i]][m] == 1 &&
                std::find(alcancados.begin(), alcancados.end(), m) == alcancados.end())
                alcancados.push_back(m);
    // A repeated member is reached only once, so duplicates also make this false.
    return alcancados.size() == membros.size();
}

TEST(Cadeia, DoDimacsDePetersenAoDesenhoDeUmConjuntoDeQuatro) {
    execucao convertida =
        executar_na_pasta("'" PARA_MATRIZ_EXE "' '" EXEMPLOS_DIR "/petersen.col'", nada_a_preparar);
    ASSERT_EQ(convertida.status, 0) << convertida.erros;
    EXPECT_EQ(convertida.saida, ler_arquivo(EXEMPLOS_DIR "/petersen.txt"));

    auto com_15_txt = [&](const std::string& pasta) {
        escrever_arquivo(pasta + "/15.txt", convertida.saida);
    };
    execucao relatorio = executar_na_pasta("'" DOMINANTE_EXE "'", com_15_txt);
    ASSERT_EQ(relatorio.status, 0);
    // Four is the least possible: with degree 3, a connected set of k covers at most 4 + 2(k - 1)
    // vertices, 8 for three and 10 for four.
    EXPECT_EQ(relatorio.saida, std::string(10, '\n') + "Conjunto Dominante = [ 0 1 2 6 ]\n");
    matriz_lida grafo = ler_triangulo(convertida.saida);
    std::vector<int> membros = ler_membros(relatorio.saida);
    ASSERT_EQ(membros.size(), 4u);
    EXPECT_TRUE(domina(grafo, membros));
    EXPECT_TRUE(conexo(grafo, membros));

    execucao desenho = executar_na_pasta("'" DESENHAR_EXE "'", com_15_txt, relatorio.saida);
    ASSERT_EQ(desenho.status, 0) << desenho.erros;
    for (int v = 0; v < 10; v++) {
        bool membro = std::find(membros.begin(), membros.end(), v) != membros.end();
        std::string preenchido = "\n  " + std::to_string(v) + " [style=filled, fillcolor=gold];\n";
        // Compared both ways: members must be filled and the others must not.
        EXPECT_EQ(desenho.saida.find(preenchido) != std::string::npos, membro) << v;
    }
}

}  // namespace
