// SIGINT and SIGTERM are blocked in every thread and taken by one thread of their own with
// sigwait, which may then do anything; a thread blocked in open() or read() is never in the way,
// and ThreadSanitizer, which defers handlers, sees plain code. Without that thread (none can be
// made), and for the timer of the deadline, handlers do the same with only what is
// async-signal-safe: lock-free atomic operations, write, sigaction, raise and _exit.
#include "stops.h"

#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>

#include "statuses.h"

namespace {

enum estado_da_leitura : int { lendo, lido, abandonada };

std::atomic<int> estado{lendo};
std::atomic<parada*> alvo{nullptr};
std::atomic<bool> linha_na_tela{false};
std::atomic<int> sinais{0};
std::atomic<bool> desarmado{false};
std::thread fio_dos_sinais;
int sinal_de_acordar = 0;  // one of those the thread waits for, to wake it at the end
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<parada*>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free && std::atomic<uint32_t>::is_always_lock_free);

void escrever(const char* texto) {
    for (size_t falta = strlen(texto); falta > 0;) {
        ssize_t feito = write(STDERR_FILENO, texto, falta);
        if (feito <= 0) return;
        texto += feito;
        falta -= static_cast<size_t>(feito);
    }
}

void tratar(int sinal, void (*tratador)(int)) {
    struct sigaction acao {};
    acao.sa_handler = tratador;
    acao.sa_flags = SA_RESTART;
    sigemptyset(&acao.sa_mask);
    sigaction(sinal, &acao, nullptr);
}

void ao_sinal(int sinal) {
    // A second signal of either kind ends the process as though the program had not caught it;
    // one handled on another thread before the defaults are back is raised again, to land on
    // them when this handler returns.
    tratar(SIGINT, SIG_DFL);
    tratar(SIGTERM, SIG_DFL);
    if (sinais.fetch_add(1) > 0) {
        raise(sinal);
        return;
    }
    parar_a_execucao(por_interrupcao);
}

void ao_alarme(int) { parar_a_execucao(por_prazo); }

// The second signal: its default action, as if never caught.
void encerrar_com(int sinal) {
    tratar(sinal, SIG_DFL);
    sigset_t so_ele;
    sigemptyset(&so_ele);
    sigaddset(&so_ele, sinal);
    pthread_sigmask(SIG_UNBLOCK, &so_ele, nullptr);
    raise(sinal);
    _exit(128 + sinal);
}

// The next signal of 'conjunto'; false when it only came to end the thread.
bool receber(const sigset_t& conjunto, int& sinal) {
    while (sigwait(&conjunto, &sinal) != 0) {
    }
    return !desarmado;
}

void esperar_sinais(sigset_t conjunto) {
    int sinal = 0;
    if (!receber(conjunto, sinal)) return;
    parar_a_execucao(por_interrupcao);
    if (!receber(conjunto, sinal)) return;
    encerrar_com(sinal);
}

bool ignorado(int sinal) {
    struct sigaction antes {};
    return sigaction(sinal, nullptr, &antes) == 0 && antes.sa_handler == SIG_IGN;
}

}  // namespace

void armar_paradas(andamento& relato) {
    alvo = &relato.parar;
    sigset_t conjunto;
    sigemptyset(&conjunto);
    for (int sinal : {SIGINT, SIGTERM})
        if (!ignorado(sinal)) sigaddset(&conjunto, sinal);
    if (sigisemptyset(&conjunto)) return;
    // Blocked before any other thread starts, so that every thread inherits the mask.
    pthread_sigmask(SIG_BLOCK, &conjunto, nullptr);
    sinal_de_acordar = sigismember(&conjunto, SIGINT) ? SIGINT : SIGTERM;
    try {
        fio_dos_sinais = std::thread(esperar_sinais, conjunto);
    } catch (const std::system_error&) {
        pthread_sigmask(SIG_UNBLOCK, &conjunto, nullptr);
        for (int sinal : {SIGINT, SIGTERM})
            if (sigismember(&conjunto, sinal)) tratar(sinal, ao_sinal);
    }
}

void desarmar_paradas() {
    if (!fio_dos_sinais.joinable()) return;
    // A signal that comes now finds the run over: it stays pending, blocked, until the process
    // ends.
    desarmado = true;
    pthread_kill(fio_dos_sinais.native_handle(), sinal_de_acordar);
    fio_dos_sinais.join();
}

void concluir_leitura() {
    int esperado = lendo;
    if (estado.compare_exchange_strong(esperado, lido)) return;
    for (;;) pause();
}

void parar_a_execucao(motivo_de_parada motivo) {
    int esperado = lendo;
    if (estado.compare_exchange_strong(esperado, abandonada)) {
        if (linha_na_tela) escrever("\r\033[K");
        escrever(motivo == por_prazo ? "AVISO! Tempo esgotado antes de o grafo ser lido.\n"
                                     : "AVISO! Interrompido antes de o grafo ser lido.\n");
        _exit(saida_antes_da_leitura);
    }
    if (parada* p = alvo.load()) parar(*p, motivo);
}

void armar_alarme(double segundos) {
    if (segundos <= 0) {
        parar_a_execucao(por_prazo);
        return;
    }
    tratar(SIGALRM, ao_alarme);
    itimerval tempo{};
    double inteiros = std::floor(segundos);
    tempo.it_value.tv_sec = static_cast<time_t>(inteiros);
    tempo.it_value.tv_usec = static_cast<suseconds_t>((segundos - inteiros) * 1e6) + 1;
    if (tempo.it_value.tv_usec >= 1000000) tempo.it_value.tv_usec = 999999;
    setitimer(ITIMER_REAL, &tempo, nullptr);
}

void marcar_linha_na_tela(bool na_tela) { linha_na_tela = na_tela; }
