// The program's command line: the graph file, the deadline, the progress line and the threads.
#pragma once

#include <cstdint>
#include <string>

// Progress on standard error: by default exactly when standard error is a terminal.
enum class progresso { automatico, sempre, nunca };

struct linha_de_comando {
    std::string arquivo = "15.txt";  // "-": standard input
    double tempo = 0;                // seconds for the whole run; 0: no deadline
    progresso andamento = progresso::automatico;
    int32_t nucleos = 0;  // threads that share the search; 0: one per core
    bool ajuda = false;
    bool versao = false;
};

// More threads than this are a typing error rather than a machine.
constexpr int32_t maximo_de_nucleos = 1024;

// The usage text of --help, and the line printed after a wrong command line.
extern const char* const uso_do_dominante;
extern const char* const dica_de_uso;
extern const char* const versao_do_dominante;

// Reads argv; false, with a one-line message in 'erro', when the command line is wrong.
bool ler_linha_de_comando(int argc, char** argv, linha_de_comando& linha, std::string& erro);
