// How deep this thread's stack may still go. The branch and bound recurses once per member of its
// part, and a stack that cannot grow ends the whole process, where a search that stops short of
// the bottom can give the block up alone as it does for memory.
#pragma once

#include <cstdint>

// The lowest address the calling thread's frames may reach, less a margin for the calls made
// from the deepest frame; 0 when the bounds are unknown.
uintptr_t fundo_da_pilha();

// The main thread's stack grows as it is used, and under an address-space limit that growth can
// fail once the heap has taken the space; taking part of it at start keeps it for the search.
// Called at the start of the program, on the main thread; nothing without such a limit.
void reservar_pilha();

// Whether the process runs under an address-space limit (ulimit -v), where every thread's stack
// and heap share one reach.
bool espaco_de_enderecos_limitado();
