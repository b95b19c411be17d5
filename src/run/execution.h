// One run of dominante, from reading the graph to its report, under the command line's options.
#pragma once

#include "command_line.h"

// The exit status (statuses.h); the report on standard output, warnings on standard error.
int executar(const linha_de_comando& linha);
