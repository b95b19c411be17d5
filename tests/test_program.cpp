// The whole program run as a process: file text in, exact output bytes and exit status out.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include "process.h"

using namespace std::string_literals;

namespace {

// AddressSanitizer and ThreadSanitizer reserve terabytes of address space up front, so their
// builds cannot run under a limit on it; there the memory limit is left off and the case that
// needs it is skipped.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool com_asan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool com_asan = true;
#else
constexpr bool com_asan = false;
#endif
#else
constexpr bool com_asan = false;
#endif

// Every run is held to 32 MiB of address space, so that a case needing much memory fails with the
// program's own message instead of passing quietly, and to 120 seconds as a hang guard (not a
// measure of speed: the slowest case takes well under a second).
constexpr int limite_comum_kib = 32768;

// Where the program's standard output goes.
enum class destino {
    captura,  // a file, compared with the case's 'saida'
    cheio,    // /dev/full, where every write fails for lack of space
    fechado,  // nowhere: the descriptor is closed
};

std::string comando(int limite_kib, destino para) {
    std::string limite = com_asan ? "" : "ulimit -v " + std::to_string(limite_kib) + " && ";
    const char* redirecao = para == destino::cheio ? " > /dev/full" : para == destino::fechado ? " >&-" : "";
    return "(" + limite + "exec timeout 120 '" DOMINANTE_EXE "'" + redirecao + ")";
}

// Runs dominante in a folder of its own, after 'preparar' has made its "15.txt". With 'entrada'
// the program reads it from a pipe on its standard input.
template <typename Preparo>
execucao executar_em_pasta(Preparo preparar, const std::optional<std::string>& entrada = std::nullopt,
                           int limite_kib = limite_comum_kib, destino para = destino::captura) {
    std::string programa = comando(limite_kib, para);
    return executar_na_pasta(entrada ? "cat | " + programa : programa,
                             [&](const std::string& pasta) { preparar(pasta + "/15.txt"); },
                             entrada.value_or(""));
}

std::string linhas(int n) { return std::string(n, '\n'); }

std::string repetir(const std::string& pedaco, size_t vezes) {
    std::string texto;
    texto.reserve(pedaco.size() * vezes);
    for (size_t i = 0; i < vezes; i++) texto += pedaco;
    return texto;
}

size_t pares(size_t n) { return n * (n - 1) / 2; }

// What "15.txt" is for a case.
enum class forma {
    arquivo,  // a regular file holding 'texto' (no file at all without one)
    ligacao,  // a symbolic link to the path in 'texto'
    entrada,  // a symbolic link to /dev/stdin, with 'texto' written into a pipe there
};

struct caso_programa {
    const char* nome;
    std::optional<std::string> texto;
    std::string saida;
    int status;
    forma tipo = forma::arquivo;
    int limite_kib = 0;  // a tighter memory limit than the usual one; skipped where none can be set
    destino para = destino::captura;
    std::string erros = "";
};

execucao executar_com(const caso_programa& caso) {
    const std::optional<std::string>& texto = caso.texto;
    int limite = caso.limite_kib ? caso.limite_kib : limite_comum_kib;
    switch (caso.tipo) {
        case forma::arquivo:
            return executar_em_pasta(
                [&](const std::string& caminho) {
                    if (texto) std::ofstream(caminho, std::ios::binary) << *texto;
                },
                std::nullopt, limite, caso.para);
        case forma::ligacao:
            return executar_em_pasta(
                [&](const std::string& caminho) {
                    if (symlink(texto->c_str(), caminho.c_str()) != 0) ADD_FAILURE() << "symlink failed";
                },
                std::nullopt, limite, caso.para);
        case forma::entrada:
            return executar_em_pasta(
                [](const std::string& caminho) {
                    if (symlink("/dev/stdin", caminho.c_str()) != 0) ADD_FAILURE() << "symlink failed";
                },
                texto, limite, caso.para);
    }
    return {"", "", -1};
}

const std::string nao_abriu = "ERRO! O arquivo n\xc3\xa3o foi aberto!\n";
const std::string vertices_invalidos = "ERRO! O número de v\xc3\xa9rtices \xc3\xa9 inválido!\n";
const std::string matriz_invalida = "ERRO! A matriz de adjac\xc3\xaancia \xc3\xa9 inv\xc3\xa1lida!\n";
const std::string desconexo = "ERRO! O grafo n\xc3\xa3o \xc3\xa9 conexo!\n";
const std::string sem_memoria = "ERRO! Mem\xc3\xb3ria insuficiente!\n";
const std::string sem_saida = "ERRO! A sa\xc3\xad" "da n\xc3\xa3o p\xc3\xb4" "de ser escrita!\n";
const std::string so_o_zero = "Conjunto Dominante = [ 0 ]\n";
const std::string caminho_de_cinco = "Conjunto Dominante = [ 1 2 3 ]\n";
// Text after the triangle is kept out of the graph, but said, in case the file is of another format.
const std::string aviso_de_sobra =
    "AVISO! H\xc3\xa1 texto depois do tri\xc3\xa2ngulo da matriz; se o arquivo est\xc3\xa1 em outro formato, use "
    "--formato=NOME.\n";

// The graph of 4000 vertices takes 2 MB as bits, from a file of 16 MB. The program alone (its
// libraries, the read buffer) takes about 6 MB of address space: under 7 MB the graph cannot be
// kept, and under 8.8 MB it can, but the search, which needs a second 2 MB for the bits of a
// block of them all, cannot start.
constexpr size_t vertices_demais = 4000;
constexpr int sem_lugar_para_o_grafo_kib = 7000;
constexpr int sem_lugar_para_a_busca_kib = 8800;

// The cycle through 0, 1, ..., n - 1 as a matrix's triangle: one block of every vertex.
std::string ciclo_como_matriz(size_t n) {
    std::string texto = std::to_string(n) + " 1" + repetir(" 0", n - 3) + " 1";
    for (size_t i = 1; i + 1 < n; i++) texto += " 1" + repetir(" 0", n - i - 2);
    return texto;
}

const caso_programa casos[] = {
    {"zero_vertices", "0", "Conjunto Dominante = [ ]\n", 0},
    {"um_vertice", "1", linhas(1) + "Conjunto Dominante = [ 0 ]\n", 0},
    {"dois_ligados", "2\n1\n", linhas(2) + "Conjunto Dominante = [ 0 ]\n", 0},
    {"caminho_de_cinco", "5\n1 0 0 0\n1 0 0\n1 0\n1\n", linhas(5) + "Conjunto Dominante = [ 1 2 3 ]\n", 0},
    {"ciclo_de_quatro", "4 1 0 1 1 0 1", linhas(4) + "Conjunto Dominante = [ 0 1 ]\n", 0},
    {"valor_dois_nao_e_aresta", "3 2 1 1", linhas(3) + "Conjunto Dominante = [ 2 ]\n", 0},
    {"lixo_depois_do_triangulo", "2 1 qualquer coisa", linhas(2) + "Conjunto Dominante = [ 0 ]\n", 0,
     forma::arquivo, 0, destino::captura, aviso_de_sobra},
    {"lixo_depois_do_triangulo_por_um_pipe", "2 1 x", linhas(2) + so_o_zero, 0, forma::entrada, 0,
     destino::captura, aviso_de_sobra},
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

    // Hostile input: none may end in a signal, a hang or more than the memory limit.
    {"so_brancos", " \t\r\n\v\f ", vertices_invalidos, 1},
    {"byte_nulo_na_contagem", "\0" "2 1"s, vertices_invalidos, 1},
    {"byte_nulo_na_matriz", "3 1 \0" "1 1"s, matriz_invalida, 1},
    {"bytes_binarios", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, vertices_invalidos, 1},
    {"bytes_binarios_depois_do_triangulo", "2 1\xff\xfe\0"s, linhas(2) + so_o_zero, 0, forma::arquivo, 0,
     destino::captura, aviso_de_sobra},
    // A UTF-8 byte order mark is white space as the file's first bytes, and only there.
    {"marca_de_ordem_antes_da_contagem", "\xef\xbb\xbf" "5 1 0 0 0 1 0 0 1 0 1", linhas(5) + caminho_de_cinco, 0},
    {"so_a_marca_de_ordem", "\xef\xbb\xbf", vertices_invalidos, 1},
    {"marca_de_ordem_depois_de_branco", " \xef\xbb\xbf" "2 1", vertices_invalidos, 1},
    {"marca_de_ordem_na_matriz", "2 \xef\xbb\xbf" "1", matriz_invalida, 1},
    {"marca_de_ordem_de_utf16", "\xff\xfe" "2\0 \0" "1\0"s, vertices_invalidos, 1},
    {"linhas_do_windows", "5\r\n1 0 0 0\r\n1 0 0\r\n1 0\r\n1\r\n", linhas(5) + caminho_de_cinco, 0},
    {"tabulacoes", "5\t1\t0\t0\t0\n\t1\t0\t0\n\t\t1\t0\n\t\t\t1", linhas(5) + caminho_de_cinco, 0},
    {"mais_um_e_aresta", "2 +1", linhas(2) + so_o_zero, 0},
    {"menos_zero_nao_e_aresta", "2 -0", linhas(2) + desconexo, 2},
    {"zeros_a_esquerda", "3 01 0000 001", linhas(3) + "Conjunto Dominante = [ 1 ]\n", 0},
    {"contagem_um_abaixo_de_32_bits", "-2147483649 1", vertices_invalidos, 1},
    {"valor_um_acima_de_32_bits", "2 2147483648", matriz_invalida, 1},
    {"valor_um_abaixo_de_32_bits", "2 -2147483649", matriz_invalida, 1},
    {"valores_nos_limites_de_32_bits", "3 2147483647 -2147483648 1", linhas(3) + desconexo, 2},
    {"contagem_maxima_em_arquivo_pequeno", "2147483647 1 0 1", matriz_invalida, 1},
    {"dez_milhoes_de_brancos_antes_da_contagem", std::string(10'000'000, ' ') + "2 1", linhas(2) + so_o_zero, 0},
    // 1000 vertices, every pair an edge written with 19 leading zeros: 10 MB without a line break.
    {"linha_de_dez_megabytes", "1000 " + repetir("00000000000000000001 ", pares(1000)), linhas(1000) + so_o_zero, 0},
    // Blanks enough for the size check, but no values: nothing may be allocated for them.
    {"contagem_seguida_so_de_brancos", std::to_string(vertices_demais) + std::string(2 * pares(vertices_demais), ' '),
     matriz_invalida, 1},
    {"matriz_maior_que_a_memoria", std::to_string(vertices_demais) + repetir(" 0", pares(vertices_demais)),
     sem_memoria, 1, forma::arquivo, sem_lugar_para_o_grafo_kib},
    {"arestas_alem_da_memoria", std::to_string(vertices_demais) + repetir(" 1", pares(vertices_demais)),
     sem_memoria, 1, forma::arquivo, sem_lugar_para_o_grafo_kib},
    // The shortage comes long before the last value, which still makes the triangle invalid.
    {"ultimo_valor_invalido_alem_da_memoria",
     std::to_string(vertices_demais) + repetir(" 1", pares(vertices_demais) - 1) + " x", matriz_invalida, 1,
     forma::arquivo, sem_lugar_para_o_grafo_kib},
    // The graph fits, the search does not: the message alone, without the rows' newlines.
    {"busca_alem_da_memoria", ciclo_como_matriz(vertices_demais), sem_memoria, 1, forma::arquivo,
     sem_lugar_para_a_busca_kib},
    {"ligacao_para_dev_null", "/dev/null", vertices_invalidos, 1, forma::ligacao},
    {"ligacao_para_dev_zero", "/dev/zero", vertices_invalidos, 1, forma::ligacao},
    {"ligacao_para_pasta_inexistente", "nao/existe", nao_abriu, 1, forma::ligacao},
    // A pipe cannot be measured, so memory must follow the values that actually arrive.
    {"grafo_por_um_pipe", "5 1 0 0 0 1 0 0 1 0 1", linhas(5) + caminho_de_cinco, 0, forma::entrada},
    {"contagem_enorme_por_um_pipe", "2147483647 1 0 1", matriz_invalida, 1, forma::entrada},
    {"contagem_grande_por_um_pipe", "100000 1 1 1", matriz_invalida, 1, forma::entrada},
    // Output that cannot be written is a failure, whatever the program had to say.
    {"saida_num_dispositivo_cheio", "5 1 0 0 0 1 0 0 1 0 1", "", 1, forma::arquivo, 0, destino::cheio, sem_saida},
    {"recusa_num_dispositivo_cheio", "3 1 0", "", 1, forma::arquivo, 0, destino::cheio, sem_saida},
    {"saida_fechada", "5 1 0 0 0 1 0 0 1 0 1", "", 1, forma::arquivo, 0, destino::fechado, sem_saida},
    {"desconexo_com_a_saida_fechada", "2 0", "", 1, forma::arquivo, 0, destino::fechado, sem_saida},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const caso_programa& caso, std::ostream* saida) { *saida << caso.nome; }

class Programa : public testing::TestWithParam<caso_programa> {};

TEST_P(Programa, EscreveOsBytesEOStatusEsperados) {
    const caso_programa& caso = GetParam();
    if (caso.limite_kib && com_asan) GTEST_SKIP() << "no memory limit under AddressSanitizer";
    execucao feita = executar_com(caso);
    EXPECT_EQ(feita.saida, caso.saida);
    EXPECT_EQ(feita.status, caso.status);
    EXPECT_EQ(feita.erros, caso.erros);
}

INSTANTIATE_TEST_SUITE_P(Casos, Programa, testing::ValuesIn(casos),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(Programa, PastaNoLugarDoArquivoNaoAbre) {
    execucao feita = executar_em_pasta([](const std::string& caminho) { mkdir(caminho.c_str(), 0700); });
    EXPECT_EQ(feita.saida, nao_abriu);
    EXPECT_EQ(feita.status, 1);
}

}  // namespace
