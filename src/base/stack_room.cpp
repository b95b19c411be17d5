// The stack's bounds from the thread library, and the main thread's room taken up front.
#include "stack_room.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <atomic>
#include <cstddef>

namespace {

// Below the deepest frame checked, the calls that frame makes (bounds, tests) and a signal's handler.
constexpr uintptr_t margem = 256 * 1024;
constexpr size_t pagina = 4096, trecho = 64 * 1024;
// At most this much is taken up front, and never more than a sixteenth of the address space allowed.
constexpr size_t maior_reserva = 8u << 20, fracao_do_espaco = 16;

// The lowest address that reservar_pilha touched, 0 when it did not run.
std::atomic<uintptr_t> reservado_ate{0};

bool no_principal() { return gettid() == getpid(); }

bool espaco_limitado(rlim_t& limite) {
    rlimit r{};
    if (getrlimit(RLIMIT_AS, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return false;
    limite = r.rlim_cur;
    return true;
}

// Touches 'resta' bytes of stack below this frame, a page at a time.
[[gnu::noinline]] void tocar(size_t resta) {
    volatile char bloco[trecho];
    for (size_t i = 0; i < trecho; i += pagina) bloco[i] = 0;
    if (resta > trecho) {
        tocar(resta - trecho);
    } else {
        reservado_ate.store(reinterpret_cast<uintptr_t>(&bloco[0]), std::memory_order_relaxed);
    }
}

// The address space the process has taken, in bytes; 0 when unknown.
size_t espaco_usado() {
    FILE* arquivo = std::fopen("/proc/self/statm", "r");
    if (arquivo == nullptr) return 0;
    unsigned long paginas = 0;
    bool lido = std::fscanf(arquivo, "%lu", &paginas) == 1;
    std::fclose(arquivo);
    return lido ? static_cast<size_t>(paginas) * pagina : 0;
}

// The lowest address of this thread's stack above its guard, 0 when unknown.
uintptr_t fundo_do_fio() {
    pthread_attr_t atributos;
    if (pthread_getattr_np(pthread_self(), &atributos) != 0) return 0;
    void* inicio = nullptr;
    size_t tamanho = 0, guarda = 0;
    bool lidos = pthread_attr_getstack(&atributos, &inicio, &tamanho) == 0 &&
                 pthread_attr_getguardsize(&atributos, &guarda) == 0;
    pthread_attr_destroy(&atributos);
    return lidos ? reinterpret_cast<uintptr_t>(inicio) + guarda : 0;
}

}  // namespace

uintptr_t fundo_da_pilha() {
    if (!no_principal()) {
        uintptr_t fundo = fundo_do_fio();
        return fundo ? fundo + margem : 0;
    }
    // The main thread's bounds come from reading the process's map, once. They are its limit's,
    // which an address-space limit may not let it reach: then only what was taken at start is sure.
    static const uintptr_t principal = [] {
        uintptr_t fundo = fundo_do_fio();
        rlim_t limite = 0;
        if (espaco_limitado(limite)) fundo = std::max(fundo, reservado_ate.load(std::memory_order_relaxed));
        return fundo ? fundo + margem : 0;
    }();
    return principal;
}

void reservar_pilha() {
    rlim_t limite = 0;
    if (!no_principal() || !espaco_limitado(limite)) return;
    rlimit pilha{};
    size_t quanto = std::min(maior_reserva, static_cast<size_t>(limite / fracao_do_espaco));
    if (getrlimit(RLIMIT_STACK, &pilha) == 0 && pilha.rlim_cur != RLIM_INFINITY)
        quanto = std::min(quanto, static_cast<size_t>(pilha.rlim_cur) / 2);
    // Touching more than the limit leaves would end the process here, before it could say that
    // memory is short: at most half of what is left.
    size_t usado = espaco_usado();
    if (usado == 0 || usado >= limite) return;
    quanto = std::min(quanto, static_cast<size_t>(limite - usado) / 2);
    if (quanto >= trecho) tocar(quanto);
}

bool espaco_de_enderecos_limitado() {
    rlim_t limite;
    return espaco_limitado(limite);
}
