// --saida=json: one JSON object and nothing else on standard output, read back by Python's json
// module; the statuses and the warnings on standard error as in the text report.
#include <gtest/gtest.h>

#include <string>

#include "process.h"

namespace {

struct caso_json {
    const char* nome;
    std::string arquivo;  // in the run's folder; empty: a file of the tree, given by 'argumentos'
    std::string texto;
    std::string argumentos;
    // A Python expression over the parsed object 'd', printed with ascii().
    std::string expressao;
    std::string esperado;
    int status;
};

void PrintTo(const caso_json& caso, std::ostream* saida) { *saida << caso.nome; }

// Checks that hold for every report: the fields and their types, the history's order, and the
// size and bound against the set.
const std::string campos =
    "sorted(d) == sorted(['conjunto', 'tamanho', 'limite_inferior', 'situacao', 'segundos', 'vertices', "
    "'arestas', 'nucleos', 'estatisticas', 'historico']) and d['tamanho'] == len(d['conjunto']) and "
    "d['limite_inferior'] <= d['tamanho'] and all(isinstance(v, int) for v in d['estatisticas'].values()) and "
    "'nos_da_busca' in d['estatisticas'] and all(a[0] <= b[0] and a[2] <= b[2] for a, b in "
    "zip(d['historico'], d['historico'][1:])) and d['historico'][-1][1:] == [d['tamanho'], d['limite_inferior']]";

const caso_json casos[] = {
    {"petersen", "", "", EXEMPLOS_DIR "/petersen.txt",
     campos + " and (d['conjunto'], d['situacao'], d['vertices'], d['arestas'])",
     "([0, 1, 2, 6], 'otimo', 10, 15)", 0},
    {"petersen_por_rotulos_de_dimacs", "", "", EXEMPLOS_DIR "/petersen.col", "d['conjunto']", "[1, 2, 3, 7]", 0},
    {"prazo", "", "", "-t 2 " GRAFOS_DE_REFERENCIA "/lms/v200_d5.txt",
     campos + " and d['situacao'] == 'tempo' and d['limite_inferior'] <= 27", "True", 3},
    // Quotes, a backslash, UTF-8 and a byte that is not UTF-8, inside the path x-"a"-b\c-çã?-y.
    {"rotulos_de_palavras", "g.edges", "x \"a\"\n\"a\" b\\c\nb\\c \xc3\xa7\xc3\xa3\xff\n\xc3\xa7\xc3\xa3\xff y\n", "g.edges",
     "d['conjunto']", "['\"a\"', 'b\\\\c', '\\xe7\\xe3\\ufffd']", 0},
    {"rotulos_de_numeros_e_palavras", "g.edges", "1 x\nx 3\n3 4\n", "g.edges", "d['conjunto']", "['x', '3']", 0},
    {"arquivo_que_nao_existe", "", "", "nada.txt", "d", "{'erro': 'ERRO! O arquivo n\\xe3o foi aberto!'}", 1},
    {"desconexo", "g.txt", "4\n1 0 0\n0 0\n1\n", "g.txt", "d", "{'erro': 'ERRO! O grafo n\\xe3o \\xe9 conexo!'}", 2},
    {"recusado_pelo_leitor", "g.col", "p edge 3 1\ne 1 4\n", "g.col", "list(d) == ['erro'] and d['erro'][:14]",
     "'ERRO! Linha 2:'", 1},
};

class Json : public testing::TestWithParam<caso_json> {};

TEST_P(Json, UmObjetoQueOPythonLe) {
    const caso_json& caso = GetParam();
    // The program's output is captured into a file of its own, which Python then reads whole: any
    // text besides the one object on one line makes the check fail.
    std::string ler = "import json\nt = open('.json', encoding='utf-8').read()\nd = json.loads(t)\n"
                      "print(ascii(t[0] == '{' and t.endswith('}\\n') and t.count('\\n') == 1 and (" +
                      caso.expressao + ")))\n";
    std::string comando = "'" DOMINANTE_EXE "' --saida=json " + caso.argumentos + " > .json; echo $? >&2; '" PYTHON3
                          "' .ler.py";
    execucao feita = executar_na_pasta(comando, [&](const std::string& pasta) {
        escrever_arquivo(pasta + "/.ler.py", ler);
        if (!caso.arquivo.empty()) escrever_arquivo(pasta + "/" + caso.arquivo, caso.texto);
    });
    EXPECT_EQ(feita.saida, caso.esperado + "\n");
    // The status, which the shell writes after whatever the program wrote on standard error.
    std::string status = std::to_string(caso.status).append("\n");
    EXPECT_TRUE(feita.erros == status || feita.erros.ends_with(std::string(1, '\n').append(status))) << feita.erros;
}

INSTANTIATE_TEST_SUITE_P(Casos, Json, testing::ValuesIn(casos), [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
