// The whole program run as a process: file text in, exact output bytes and exit status out.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>

#include "processo.h"

namespace {

// dominante only ever reads "15.txt", so each case prepares just that file.
template <typename Preparo>
execucao executar_em_pasta(Preparo preparar) {
    return executar_na_pasta("'" DOMINANTE_EXE "'",
                             [&](const std::string& pasta) { preparar(pasta + "/15.txt"); });
}

execucao executar_com(const std::optional<std::string>& texto) {
    return executar_em_pasta([&](const std::string& caminho) {
        if (texto) std::ofstream(caminho, std::ios::binary) << *texto;
    });
}

std::string linhas(int n) { return std::string(n, '\n'); }

struct caso_programa {
    const char* nome;
    std::optional<std::string> texto;  // no value: there is no "15.txt" at all
    std::string saida;
    int status;
};

const std::string nao_abriu = "ERRO! O arquivo n\xc3\xa3o foi aberto!\n";
const std::string vertices_invalidos = "ERRO! O n\xc3\xbamero de v\xc3\xa9rtices \xc3\xa9 inv\xc3\xa1lido!\n";
const std::string matriz_invalida = "ERRO! A matriz de adjac\xc3\xaancia \xc3\xa9 inv\xc3\xa1lida!\n";
const std::string desconexo = "ERRO! O grafo n\xc3\xa3o \xc3\xa9 conexo!\n";

const caso_programa casos[] = {
    {"zero_vertices", "0", "Conjunto Dominante = [ ]\n", 0},
    {"um_vertice", "1", linhas(1) + "Conjunto Dominante = [ 0 ]\n", 0},
    {"dois_ligados", "2\n1\n", linhas(2) + "Conjunto Dominante = [ 0 ]\n", 0},
    {"caminho_de_cinco", "5\n1 0 0 0\n1 0 0\n1 0\n1\n", linhas(5) + "Conjunto Dominante = [ 1 2 3 ]\n", 0},
    {"ciclo_de_quatro", "4 1 0 1 1 0 1", linhas(4) + "Conjunto Dominante = [ 0 1 ]\n", 0},
    {"valor_dois_nao_e_aresta", "3 2 1 1", linhas(3) + "Conjunto Dominante = [ 2 ]\n", 0},
    {"lixo_depois_do_triangulo", "2 1 qualquer coisa", linhas(2) + "Conjunto Dominante = [ 0 ]\n", 0},
    {"dois_pedacos", "4 1 0 0 0 0 1", linhas(4) + desconexo, 2},
    {"dois_soltos", "2 0", linhas(2) + desconexo, 2},
    {"sem_arquivo", std::nullopt, nao_abriu, 1},
    {"arquivo_vazio", "", vertices_invalidos, 1},
    {"contagem_negativa", "-2 1", vertices_invalidos, 1},
    {"contagem_fora_de_32_bits", "2147483648", vertices_invalidos, 1},
    {"triangulo_curto", "3 1 0", matriz_invalida, 1},
    {"valor_nao_numerico", "3 1 a 1", matriz_invalida, 1},
    {"valor_fora_de_32_bits", "3 1 1 4294967297", matriz_invalida, 1},
    {"contagem_enorme", "2000000000\n1 0 1\n", matriz_invalida, 1},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const caso_programa& caso, std::ostream* saida) { *saida << caso.nome; }

class Programa : public testing::TestWithParam<caso_programa> {};

TEST_P(Programa, EscreveOsBytesEOStatusEsperados) {
    const caso_programa& caso = GetParam();
    execucao feita = executar_com(caso.texto);
    EXPECT_EQ(feita.saida, caso.saida);
    EXPECT_EQ(feita.status, caso.status);
}

INSTANTIATE_TEST_SUITE_P(Casos, Programa, testing::ValuesIn(casos),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(Programa, PastaNoLugarDoArquivoNaoAbre) {
    execucao feita = executar_em_pasta([](const std::string& caminho) { mkdir(caminho.c_str(), 0700); });
    EXPECT_EQ(feita.saida, nao_abriu);
    EXPECT_EQ(feita.status, 1);
}

}  // namespace
