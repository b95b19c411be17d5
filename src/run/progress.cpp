// The progress line and the deadline. The line goes to standard error only, once a second after
// the first second, so that a short run shows nothing and the report on standard output is never
// mixed with it.
#include "progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <new>
#include <string>
#include <system_error>

#include "stops.h"

namespace {

const char* nome_da_fase(fase f) {
    switch (f) {
        case fase::leitura: return "leitura";
        case fase::heuristica: return "heurística";
        case fase::prova: return "prova do tamanho";
        case fase::reconstrucao: return "reconstrução do relatório";
    }
    return "";
}

// The columns of the terminal, 0 when unknown.
size_t colunas() {
    winsize tamanho{};
    return ioctl(STDERR_FILENO, TIOCGWINSZ, &tamanho) == 0 ? tamanho.ws_col : 0;
}

// Cut to 'largura' characters (UTF-8, each one column wide here), never inside one.
void cortar(std::string& linha, size_t largura) {
    size_t vistos = 0;
    for (size_t i = 0; i < linha.size(); i++)
        if ((static_cast<unsigned char>(linha[i]) & 0xC0) != 0x80 && vistos++ == largura) {
            linha.resize(i);
            return;
        }
}

void escrever_linha(vigia& v) {
    size_t melhor = melhor_conhecido(v.relato).size();
    std::string tamanho = melhor ? std::to_string(melhor) : "-";
    char texto[256];
    snprintf(texto, sizeof texto, "dominante: %.0f s, %s, melhor %s, limite %d, %llu nós, %llu entradas",
             decorrido(v), nome_da_fase(v.relato.etapa.load()), tamanho.c_str(), v.relato.limite_inferior.load(),
             static_cast<unsigned long long>(v.relato.nos.load()),
             static_cast<unsigned long long>(v.relato.entradas.load()));
    std::string linha = texto;
    // Three columns short of the width: a line that filled it would wrap on some terminals, and
    // the "^C" the terminal echoes after it on an interrupt would wrap it where it could not be
    // erased.
    if (size_t largura = v.terminal ? colunas() : 0; largura > 3) cortar(linha, largura - 3);
    if (v.terminal) marcar_linha_na_tela(true);
    fprintf(stderr, "%s%s%s", v.terminal ? "\r\033[K" : "", linha.c_str(), v.terminal ? "" : "\n");
    fflush(stderr);
    v.escreveu = true;
}

void vigiar(vigia& v) {
    std::unique_lock<std::mutex> guarda(v.trava);
    auto proxima = v.inicio + std::chrono::seconds(1);
    auto fim = v.inicio + std::chrono::duration_cast<relogio::duration>(std::chrono::duration<double>(v.prazo));
    while (!v.acabou) {
        bool antes_do_prazo = v.prazo > 0 && !parou(&v.relato.parar);
        auto acordar_em = antes_do_prazo && fim < proxima ? fim : proxima;
        v.acordar.wait_until(guarda, acordar_em, [&] { return v.acabou; });
        if (v.acabou) break;
        auto agora = relogio::now();
        if (antes_do_prazo && agora >= fim) parar_a_execucao(por_prazo);
        if (agora >= proxima) {
            if (v.mostrar) escrever_linha(v);
            // A line missed while the machine was busy is not made up for.
            while (proxima <= agora) proxima += std::chrono::seconds(1);
        }
    }
}

}  // namespace

double decorrido(const vigia& v) {
    return std::chrono::duration<double>(relogio::now() - v.inicio).count();
}

namespace {

// Out of memory, the watch hands the deadline to a timer signal and ends.
void vigiar_ou_armar(vigia& v) {
    try {
        vigiar(v);
    } catch (const std::bad_alloc&) {
        if (v.prazo > 0) armar_alarme(v.prazo - decorrido(v));
    }
}

}  // namespace

void comecar_vigia(vigia& v) {
    try {
        v.fio = std::thread(vigiar_ou_armar, std::ref(v));
    } catch (const std::system_error&) {
        v.sem_fio = true;
        if (v.prazo > 0) armar_alarme(v.prazo - decorrido(v));
    }
}

void encerrar_vigia(vigia& v) {
    {
        std::lock_guard<std::mutex> guarda(v.trava);
        v.acabou = true;
    }
    v.acordar.notify_all();
    if (v.fio.joinable()) v.fio.join();
    if (v.escreveu && v.terminal) {
        fputs("\r\033[K", stderr);
        fflush(stderr);
        marcar_linha_na_tela(false);
    }
    v.escreveu = false;
}
