// para_matriz run as a process: the same graph in every format gives the same triangle, and each
// bad input is refused with its line and reason on standard error and nothing on standard output.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "process.h"

namespace {

using lista_de_arestas = std::vector<std::pair<int, int>>;

struct caso_conversao {
    std::string nome;
    std::string argumentos;
    std::string entrada;
    std::string saida;
};

struct caso_recusa {
    std::string nome;
    std::string argumentos;
    std::string entrada;
    std::string erros;
    int status;
};

void PrintTo(const caso_conversao& caso, std::ostream* saida) { *saida << caso.nome; }
void PrintTo(const caso_recusa& caso, std::ostream* saida) { *saida << caso.nome; }

execucao converter(const std::string& argumentos, const std::string& entrada) {
    return executar_na_pasta("'" PARA_MATRIZ_EXE "' " + argumentos, nada_a_preparar, entrada);
}

// Labelled as examples/petersen.txt: outer cycle 0-4, spokes i to i+5, inner pentagram.
const lista_de_arestas petersen = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {0, 4}, {0, 5}, {1, 6}, {2, 7},
                                   {3, 8}, {4, 9}, {5, 7}, {7, 9}, {9, 6}, {6, 8}, {8, 5}};

lista_de_arestas ciclo(int n) {
    lista_de_arestas lista;
    for (int v = 0; v < n; v++) lista.push_back({v, (v + 1) % n});
    return lista;
}

std::string como_arestas(const lista_de_arestas& lista) {
    std::string texto;
    for (auto [u, v] : lista) texto += std::to_string(u) + " " + std::to_string(v) + "\n";
    return texto;
}

std::string linhas_e(const lista_de_arestas& lista) {
    std::string texto;
    for (auto [u, v] : lista)
        texto += "e " + std::to_string(u + 1) + " " + std::to_string(v + 1) + "\n";
    return texto;
}

std::string como_dimacs(int n, const lista_de_arestas& lista) {
    return "p edge " + std::to_string(n) + " " + std::to_string(lista.size()) + "\n" +
           linhas_e(lista);
}

lista_de_arestas invertidas(lista_de_arestas lista) {
    for (auto& [u, v] : lista) std::swap(u, v);
    return lista;
}

// Written here from the pairs themselves, not by the program under test.
std::string triangulo(int n, const lista_de_arestas& lista) {
    std::vector<std::vector<char>> matriz(n, std::vector<char>(n, '0'));
    for (auto [u, v] : lista) matriz[u][v] = matriz[v][u] = '1';
    std::string texto = std::to_string(n) + "\n";
    for (int r = 0; r + 1 < n; r++) {
        for (int c = r + 1; c < n; c++) texto += std::string(c > r + 1 ? " " : "") + matriz[r][c];
        texto += "\n";
    }
    return texto;
}

std::vector<caso_conversao> casos_de_conversao() {
    std::string p = ler_arquivo(EXEMPLOS_DIR "/petersen.txt");
    std::string c70 = triangulo(70, ciclo(70));
    std::string g6_c70 = ler_arquivo(FIXTURES_DIR "/cycle_70.g6");
    return {
        {"petersen_arestas", "", como_arestas(petersen), p},
        {"petersen_arestas_com_contagem_comentarios_e_repetidas", "",
         "# Petersen\r\n10\r\n\r\n0 1  # outer\r\n1 0\r\n" + como_arestas(petersen), p},
        {"petersen_dimacs", "", "c Petersen\n" + como_dimacs(10, petersen), p},
        {"petersen_dimacs_col_contando_as_linhas", "",
         "p col 10 30\n" + linhas_e(petersen) + linhas_e(invertidas(petersen)), p},
        {"petersen_dimacs_contando_as_distintas", "",
         "p edge 10 15\n" + linhas_e(petersen) + linhas_e(invertidas(petersen)), p},
        {"petersen_graph6", "", "IheA@GUAo\n", p},
        {"petersen_graph6_com_cabecalho", "", ">>graph6<<IheA@GUAo", p},
        {"petersen_graph6_forcado", "--formato=graph6", "\nIheA@GUAo\n\n", p},
        {"petersen_arestas_forcado_pelo_traco", "--formato=arestas -", como_arestas(petersen), p},
        {"cycle_70_arestas", "", como_arestas(ciclo(70)), c70},
        {"cycle_70_dimacs", "", como_dimacs(70, ciclo(70)), c70},
        {"cycle_70_graph6_de_quatro_bytes", "", g6_c70, c70},
        {"isolado_arestas", "", "3\n0 1\n", "3\n1 0\n0\n"},
        {"isolado_dimacs", "", "p edge 3 1\ne 1 2\n", "3\n1 0\n0\n"},
        {"isolado_graph6", "", "B_\n", "3\n1 0\n0\n"},
        {"vazio_arestas", "", "0\n", "0\n"},
        {"vazio_dimacs", "", "p edge 0 0\n", "0\n"},
        {"vazio_graph6", "", "?\n", "0\n"},
        {"um_vertice_graph6", "", "@\n", "1\n"},
        // The shared readers take what the old ones refused: labels of any kind, in order of value
        // when all are numbers, a third word as a weight, and loops dropped.
        {"arestas_rotulo_negativo", "", "0 1\n1 -1\n", "3\n0 1\n1\n"},
        {"arestas_terceira_palavra_e_peso", "", "0 1 2\n", "2\n1\n"},
        {"arestas_laco_ignorado", "", "0 1\n1 1\n", "2\n1\n"},
        {"arestas_rotulo_palavra", "", "0 1\n1 x\n", "3\n1 0\n1\n"},
        {"arestas_rotulo_enorme", "", "0 99999999999999999999\n", "2\n1\n"},
        {"dimacs_laco_ignorado", "", "p edge 3 1\ne 2 2\n", "3\n0 0\n0\n"},
        {"mtx_pelo_conteudo", "", ler_arquivo(FIXTURES_DIR "/formats/petersen.mtx"), p},
        {"metis_pela_extensao", FIXTURES_DIR "/formats/petersen.graph", "", p},
        {"matpower_pela_extensao", FIXTURES_DIR "/formats/petersen.m", "", p},
        {"metis_pelo_nome", "--formato=metis", ler_arquivo(FIXTURES_DIR "/formats/petersen.graph"), p},
        {"matriz_pelo_nome", "--formato=matriz", p, p},
    };
}

class Conversao : public testing::TestWithParam<caso_conversao> {};

TEST_P(Conversao, DaOTrianguloDoGrafo) {
    const caso_conversao& caso = GetParam();
    execucao feita = converter(caso.argumentos, caso.entrada);
    EXPECT_EQ(feita.saida, caso.saida);
    EXPECT_EQ(feita.erros, "");
    EXPECT_EQ(feita.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Casos, Conversao, testing::ValuesIn(casos_de_conversao()),
                         [](const auto& info) { return info.param.nome; });

const std::string pm = "para_matriz: ";

const caso_recusa recusas[] = {
    {"arestas_vertice_alem_da_contagem", "", "3\n0 1\n1 3\n",
     pm + "linha 3: o vértice '3' não existe: a linha 1 declara 3 vértices, numerados a partir de "
          "0\n",
     1},
    {"arestas_par_com_um_numero", "", "# x\n0 1\n\n2\n",
     pm + "linha 4: a linha tem um rótulo só, '2'; uma aresta pede dois\n", 1},
    {"arestas_contagem_negativa", "", "-3\n",
     pm + "linha 1: o número de vértices '-3' não é um inteiro de 0 em diante\n", 1},
    {"arestas_contagem_alem_do_arquivo", "", "10001\n",
     pm + "linha 1: a linha 1 declara 10001 vértices, mais do que um grafo conexo pode ter num arquivo de 6 "
          "bytes\n",
     1},
    {"dimacs_contagem_de_arestas_errada", "", "c x\np edge 3 4\ne 1 2\ne 2 3\ne 3 2\n",
     pm + "linha 2: a linha p declara 4 arestas, mas as linhas e dão 3 (2 distintas)\n", 1},
    {"dimacs_vertice_zero", "", "p edge 3 1\ne 0 1\n",
     pm + "linha 2: o vértice '0' não existe: a linha 1 declara 3 vértices, numerados a partir de "
          "1\n",
     1},
    {"dimacs_vertice_alem_de_n", "", "p edge 3 1\ne 1 4\n",
     pm + "linha 2: o vértice '4' não existe: a linha 1 declara 3 vértices, numerados a partir de "
          "1\n",
     1},
    {"dimacs_par_com_um_numero", "", "p edge 3 1\ne 1\n",
     pm + "linha 2: a linha e deve ser \"e U V\"\n", 1},
    {"dimacs_aresta_antes_de_p", "", "e 1 2\np edge 3 1\n",
     pm + "linha 1: a aresta vem antes da linha \"p edge N M\"\n", 1},
    {"dimacs_sem_p", "", "c so comentario\n", pm + "falta a linha \"p edge N M\"\n", 1},
    {"dimacs_dois_p", "", "p edge 3 0\np edge 3 0\n",
     pm + "linha 2: uma segunda linha p; a primeira é a linha 1\n", 1},
    {"dimacs_p_incompleta", "", "p edge 3\n",
     pm + "linha 1: a linha p deve ser \"p edge N M\", com N vértices e M arestas\n", 1},
    {"dimacs_linha_desconhecida", "", "p edge 3 0\nn 1 5\n",
     pm + "linha 2: a linha começa por 'n', mas só c, p e e são aceitas\n", 1},
    {"dimacs_alem_do_arquivo", "", "p edge 10001 0\n",
     pm + "linha 1: a linha 1 declara 10001 vértices, mais do que um grafo conexo pode ter num arquivo de 15 "
          "bytes\n",
     1},
    {"graph6_curto", "", "IheA@GUA\n",
     pm + "linha 1: 10 vértices pedem 8 caracteres depois do número de vértices, mas há 7\n", 1},
    {"graph6_longo", "", "IheA@GUAoo\n",
     pm + "linha 1: 10 vértices pedem 8 caracteres depois do número de vértices, mas há 9\n", 1},
    {"graph6_caractere_de_fora", "--formato=graph6", "IheA@G A\n",
     pm + "linha 1: o caractere ' ' na posição 7 não pertence ao graph6 (só de '?' a '~')\n", 1},
    {"graph6_bits_de_enchimento", "", "A@\n",
     pm + "linha 1: os bits que sobram no último caractere deviam ser zero\n", 1},
    {"graph6_dois_grafos", "", "A_\n\nA?\n",
     pm + "linha 3: outro grafo, mas o arquivo só pode ter um (a linha 1 já tem o primeiro)\n", 1},
    {"graph6_tamanho_incompleto", "", "~?\n",
     pm + "linha 1: o número de vértices está incompleto\n", 1},
    {"graph6_quatro_bytes_sem_pares", "", "~A[O\n",
     pm + "linha 1: 10000 vértices pedem 8332500 caracteres depois do número de vértices, mas há "
          "0\n",
     1},
    // No limit of 10000 vertices any more: 10001 are refused only for their missing pairs.
    {"graph6_quatro_bytes_sem_pares_alem_de_dez_mil", "", "~A[P\n",
     pm + "linha 1: 10001 vértices pedem 8334167 caracteres depois do número de vértices, mas há 0\n", 1},
    {"graph6_oito_bytes_alem_do_limite", "", "~~~~~~~~\n",
     pm + "linha 1: 68719476735 vértices passam do limite de 2147483647\n", 1},
    {"sparse6", "", ":Fa@x^\n",
     pm + "linha 1: sparse6 não é aceito; converta para graph6 (copyg -g, do nauty)\n", 1},
    {"formato_desconhecido", "", "\nolá mundo\n",
     pm + "linha 2: formato não reconhecido; indique-o com --formato=matriz|arestas|dimacs|metis|mtx|graph6|matpower\n", 1},
    {"formato_forcado_errado", "--formato=dimacs", "0 1\n",
     pm + "linha 1: a linha começa por '0', mas só c, p e e são aceitas\n", 1},
    {"matriz_pelo_nome_invalida", "--formato=matriz", "3 1 x\n",
     pm + "a matriz de adjacência é inválida\n", 1},
    {"entrada_vazia", "", "\n  \n", pm + "a entrada não tem nenhum grafo\n", 1},
    {"arquivo_inexistente", "inexistente.txt", "",
     pm + "inexistente.txt: não foi possível abrir: No such file or directory\n", 1},
    {"pasta_no_lugar_do_arquivo", ".", "", pm + ".: não foi possível ler: Is a directory\n", 1},
    {"opcao_desconhecida", "--grande", "0 1\n",
     pm + "opção desconhecida '--grande' (veja para_matriz --help)\n", 64},
    {"formato_que_nao_existe", "--formato=csv", "0 1\n",
     pm + "formato desconhecido 'csv' (veja para_matriz --help)\n", 64},
    {"dois_arquivos", "a b", "", pm + "só um arquivo por vez (veja para_matriz --help)\n", 64},
};

class Recusa : public testing::TestWithParam<caso_recusa> {};

TEST_P(Recusa, ExplicaNoErroENadaEscreveNaSaida) {
    const caso_recusa& caso = GetParam();
    execucao feita = converter(caso.argumentos, caso.entrada);
    EXPECT_EQ(feita.erros, caso.erros);
    EXPECT_EQ(feita.saida, "");
    EXPECT_EQ(feita.status, caso.status);
}

INSTANTIATE_TEST_SUITE_P(Casos, Recusa, testing::ValuesIn(recusas),
                         [](const auto& info) { return info.param.nome; });

TEST(ParaMatriz, AjudaMostraOUsoEOsFormatos) {
    execucao feita = converter("--help", "");
    EXPECT_TRUE(
        feita.saida.starts_with("uso: para_matriz [--formato=matriz|arestas|dimacs|metis|mtx|graph6|matpower] [ARQUIVO]\n"));
    for (const char* formato : {"arestas", "dimacs", "metis", "mtx", "graph6", "matpower", "matriz", ".edges"})
        EXPECT_NE(feita.saida.find(formato), std::string::npos) << formato;
    EXPECT_EQ(feita.status, 0);
}

TEST(ParaMatriz, VersaoMostraONomeEONumero) {
    execucao feita = converter("--version", "");
    EXPECT_EQ(feita.saida, "para_matriz (dominante) 1.0\n");
    EXPECT_EQ(feita.status, 0);
}

}  // namespace
