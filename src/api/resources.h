// What the machine lets this process use: its cores and its memory, as the scheduler's affinity
// mask and the cgroup (version 2) it runs in limit them; and the memory it frees given back.
#pragma once

#include <cstdint>

// The CPUs the process may run on: its affinity mask, and its cgroup's CPU quota where one is set
// (a quota of 2.5 CPUs counts as 3); the smaller, at least 1.
int32_t nucleos_disponiveis();

// Bytes the process could still take: MemAvailable, and what its cgroup's memory.max leaves above
// memory.current where a limit is set; the smaller. 0 when neither can be read.
uint64_t memoria_disponivel();

// Large blocks freed go straight back to the system. Otherwise the allocator, once a large block
// is freed, keeps later ones of up to 32 MiB in its per-thread heaps, and what the searches free
// stays in the process: its peak would follow what was ever taken, not what the quota allows.
void devolver_blocos_grandes();
