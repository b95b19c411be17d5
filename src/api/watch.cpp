// The watch wakes at the deadline, once a second, and every 50 ms when someone outside the run
// waits on it (a stop request, a history to hand on), so that it never holds up the search.
#include "watch.h"

#include <new>
#include <system_error>

namespace {

constexpr auto intervalo_curto = std::chrono::milliseconds(50);

void dar_ordem(vigia& v, motivo_de_parada motivo) {
    if (v.ao_parar) v.ao_parar(motivo);
    else parar(v.relato.parar, motivo);
}

void entregar_marcos(vigia& v) {
    if (!v.ao_marcar) return;
    for (const marco& m : marcos_desde(v.relato, v.entregues)) {
        v.entregues++;
        v.ao_marcar(m);
    }
}

void vigiar(vigia& v) {
    std::unique_lock<std::mutex> guarda(v.trava);
    auto proxima = v.inicio + std::chrono::seconds(1);
    auto fim = v.inicio + std::chrono::duration_cast<relogio::duration>(std::chrono::duration<double>(v.prazo));
    bool curto = v.pedido != nullptr || v.ao_marcar;
    while (!v.acabou) {
        bool antes_do_prazo = v.prazo > 0 && !parou(&v.relato.parar);
        auto acordar_em = antes_do_prazo && fim < proxima ? fim : proxima;
        if (curto) acordar_em = std::min(acordar_em, relogio::now() + intervalo_curto);
        v.acordar.wait_until(guarda, acordar_em, [&] { return v.acabou; });
        if (v.acabou) break;
        auto agora = relogio::now();
        if (antes_do_prazo && agora >= fim) dar_ordem(v, por_prazo);
        if (v.pedido && v.pedido->load() && !(motivos_de(&v.relato.parar) & por_interrupcao))
            dar_ordem(v, por_interrupcao);
        entregar_marcos(v);
        if (agora >= proxima) {
            if (v.a_cada_segundo) v.a_cada_segundo();
            // A line missed while the machine was busy is not made up for.
            while (proxima <= agora) proxima += std::chrono::seconds(1);
        }
    }
}

void sem_fio(vigia& v) {
    if (v.prazo <= 0) return;
    double resta = v.prazo - decorrido(v);
    if (v.sem_fio) v.sem_fio(resta);
    else dar_ordem(v, por_prazo);
}

// Out of memory, the watch hands the deadline on and ends.
void vigiar_ou_desistir(vigia& v) {
    try {
        vigiar(v);
    } catch (const std::bad_alloc&) {
        sem_fio(v);
    }
}

}  // namespace

double decorrido(const vigia& v) {
    return std::chrono::duration<double>(relogio::now() - v.inicio).count();
}

void comecar_vigia(vigia& v) {
    try {
        v.fio = std::thread(vigiar_ou_desistir, std::ref(v));
    } catch (const std::system_error&) {
        sem_fio(v);
    }
}

void encerrar_vigia(vigia& v) {
    {
        std::lock_guard<std::mutex> guarda(v.trava);
        v.acabou = true;
    }
    v.acordar.notify_all();
    if (v.fio.joinable()) v.fio.join();
    entregar_marcos(v);
}
