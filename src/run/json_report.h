// The report as one JSON object on standard output (--saida=json), and a failure as one with its
// message in "erro".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graph_read.h"
#include "library_run.h"

// 'texto' as a JSON string, quoted; bytes that are not UTF-8 become U+FFFD.
std::string texto_json(std::string_view texto);

// The labels of the report as JSON values: numbers where the file's labels are all integers,
// else strings. 'da_matriz': the matrix's numbers from 0, and 'rotulos' is not looked at.
std::vector<std::string> rotulos_json(const std::vector<int32_t>& membros, bool da_matriz, const grafo_lido& rotulos);

struct relatorio_json {
    std::vector<std::string> conjunto;  // as rotulos_json gives them
    const busca_feita& feita;
    const char* situacao;
    double segundos;
    int32_t vertices;
    int64_t arestas;
    std::vector<marco> historico;
};

void escrever_relatorio_json(const relatorio_json& r);

// {"erro": "..."} with the program's message.
void escrever_erro_json(std::string_view mensagem);
