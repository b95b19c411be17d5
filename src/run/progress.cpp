// The progress line: the run's phase, the best size, the bound and the work done so far, cut to
// the terminal's width.
#include "progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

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

}  // namespace

void escrever_progresso(linha_de_progresso& p) {
    size_t melhor = melhor_conhecido(p.relato).size();
    std::string tamanho = melhor ? std::to_string(melhor) : "-";
    double segundos = std::chrono::duration<double>(relogio::now() - p.inicio).count();
    char texto[256];
    snprintf(texto, sizeof texto, "dominante: %.0f s, %s, melhor %s, limite %d, %llu nós, %llu entradas",
             segundos, nome_da_fase(p.relato.etapa.load()), tamanho.c_str(), p.relato.limite_inferior.load(),
             static_cast<unsigned long long>(p.relato.nos.load()),
             static_cast<unsigned long long>(p.relato.entradas.load()));
    std::string linha = texto;
    // Three columns short of the width: a line that filled it would wrap on some terminals, and
    // the "^C" the terminal echoes after it on an interrupt would wrap it where it could not be
    // erased.
    if (size_t largura = p.terminal ? colunas() : 0; largura > 3) cortar(linha, largura - 3);
    if (p.terminal) marcar_linha_na_tela(true);
    fprintf(stderr, "%s%s%s", p.terminal ? "\r\033[K" : "", linha.c_str(), p.terminal ? "" : "\n");
    fflush(stderr);
    p.escreveu = true;
}

void apagar_progresso(linha_de_progresso& p) {
    if (p.escreveu && p.terminal) {
        fputs("\r\033[K", stderr);
        fflush(stderr);
        marcar_linha_na_tela(false);
    }
    p.escreveu = false;
}
