// The exit statuses of dominante; the companions share 0, 1, 64 and 70.
#pragma once

constexpr int saida_ok = 0;
// The input could not be used, the output could not be written, or memory ran out with no set.
constexpr int saida_erro = 1;
constexpr int saida_desconexo = 2;  // the graph is in more than one piece
// The run stopped before the exact search ended (deadline, interrupt, memory); the best set
// known was written.
constexpr int saida_parada = 3;
constexpr int saida_antes_da_leitura = 4;  // the run stopped before the graph was read
constexpr int saida_uso = 64;              // the command line is wrong (sysexits' EX_USAGE)
constexpr int saida_falha = 70;            // an internal fault (sysexits' EX_SOFTWARE)
