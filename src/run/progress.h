// The progress line of a run: once a second after the first, on standard error only, so that a
// short run shows nothing and the report on standard output is never mixed with it.
#pragma once

#include "watch.h"

struct linha_de_progresso {
    andamento& relato;
    relogio::time_point inicio;
    bool terminal;  // standard error is a terminal: the line is rewritten in place
    bool escreveu = false;  // a line is on the terminal, to be erased at the end
};

// The line as it is now; for the watch, once a second.
void escrever_progresso(linha_de_progresso& p);

// On a terminal the line is erased, so that the report starts clean.
void apagar_progresso(linha_de_progresso& p);
