// The ways a run stops before its search ends: the deadline, SIGINT and SIGTERM. Before the graph
// is read, a stop ends the process at once with its own message (status 4), since there is no set
// to give; after, it stops the run's token, and the search ends with the best set known.
#pragma once

#include "run_control.h"

// Installs the handlers of SIGINT and SIGTERM (a signal that the process was started ignoring
// stays ignored): the first one stops 'relato' or, while reading, ends the process; later ones
// end it at once, as if there were no handler. 'relato' must outlive the process's threads.
void armar_paradas(andamento& relato);

// Ends the thread that waits for the signals, at the end of the run; they stay blocked.
void desarmar_paradas();

// The graph is read: later stops go to the token. Should a stop have come first, the process is
// ending, and this never returns.
void concluir_leitura();

// A stop for 'motivo' (por_prazo or por_interrupcao): the end of the process while reading,
// otherwise the token. Async-signal-safe.
void parar_a_execucao(motivo_de_parada motivo);

// The deadline without the watch's thread: a timer signal 'segundos' from now (at once if 0 or
// less) calls parar_a_execucao(por_prazo).
void armar_alarme(double segundos);

// Whether a progress line is on the terminal, to be erased if the process ends while reading.
void marcar_linha_na_tela(bool na_tela);
