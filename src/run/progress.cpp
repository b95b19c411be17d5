// The progress line and the deadline. The line goes to standard error only, once a second after
// the first second, so that a short run shows nothing and the report on standard output is never
// mixed with it.
#include "progress.h"

#include <cstdio>
#include <string>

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

void escrever_linha(vigia& v) {
    size_t melhor = melhor_conhecido(v.relato).size();
    std::string tamanho = melhor ? std::to_string(melhor) : "-";
    fprintf(stderr, "%sdominante: %.0f s, %s, melhor %s, limite %d, %llu nós%s",
            v.terminal ? "\r\033[K" : "", decorrido(v), nome_da_fase(v.relato.etapa.load()),
            tamanho.c_str(), v.relato.limite_inferior.load(),
            static_cast<unsigned long long>(v.relato.nos.load()), v.terminal ? "" : "\n");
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
        if (antes_do_prazo && agora >= fim) parar(v.relato.parar, por_prazo);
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

void comecar_vigia(vigia& v) { v.fio = std::thread(vigiar, std::ref(v)); }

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
    }
    v.escreveu = false;
}
