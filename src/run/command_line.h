// The program's command line: the graph file and its format, the deadline, the progress line, the threads, the
// memory, and every switch and limit of the search.
#pragma once

#include <cstdint>
#include <string>

#include "formats.h"
#include "search_options.h"

// Progress on standard error: by default exactly when standard error is a terminal.
enum class progresso { automatico, sempre, nunca };

// The report on standard output: the program's text, or one JSON object.
enum class formato_da_saida { texto, json };

struct linha_de_comando {
    std::string arquivo = "15.txt";  // "-": standard input
    bool formato_dado = false;       // --formato given; else the file's extension decides
    formato_de_grafo formato = formato_de_grafo::matriz;
    double tempo = 0;                // seconds for the whole run; 0: no deadline
    progresso andamento = progresso::automatico;
    int32_t nucleos = 0;      // threads that share the search; 0: one per usable core
    uint64_t memoria = 0;     // MiB the search may take; 0: a share of what is available
    bool estatisticas = false;  // the counters on standard error at the end
    formato_da_saida saida = formato_da_saida::texto;
    opcoes_busca busca;       // the switches and limits given as --NOME=VALOR
    bool ajuda = false;
    bool versao = false;
};

// The usage text of --help, and the line printed after a wrong command line.
extern const char* const uso_do_dominante;
extern const char* const dica_de_uso;
extern const char* const versao_do_dominante;

// The whole --help text: the usage, then the search's switches and limits.
std::string ajuda_do_dominante();

// Reads argv; false, with a one-line message in 'erro', when the command line is wrong.
bool ler_linha_de_comando(int argc, char** argv, linha_de_comando& linha, std::string& erro);
