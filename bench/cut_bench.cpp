// The hitting sets' branch and cut on the largest block of one graph file, alone: prints each
// bound it announces with the seconds since it started, then "bound exact size seconds" and the
// counters.
//   medir_cortes GRAPH_FILE [SECONDS] [CAP]
// SECONDS (default 60) stops it; CAP (default: the block's size) is the largest part looked for.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "blocks.h"
#include "hitting_sets.h"
#include "formats.h"
#include "graph_read.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        fputs("usage: medir_cortes GRAPH_FILE [SECONDS] [CAP]\n", stderr);
        return 1;
    }
    grafo_lido lido;
    std::string erro;
    bool sobra;
    if (!ler_grafo_no_formato(argv[1], formato_pela_extensao(argv[1]), lido, erro, sobra)) {
        fprintf(stderr, "%s\n", erro.c_str());
        return 1;
    }
    grafo_bits grafo;
    grafo_bits_do_lido(lido, grafo);
    std::vector<bloco> blocos;
    std::vector<char> corte;
    separar_blocos(grafo, blocos, corte);
    size_t maior = 0;
    for (size_t i = 0; i < blocos.size(); i++)
        if (blocos[i].grafo.n > blocos[maior].grafo.n) maior = i;
    const bloco& b = blocos[maior];
    double prazo = argc > 2 ? std::atof(argv[2]) : 60;
    int32_t teto = argc > 3 ? std::atoi(argv[3]) : b.grafo.n;
    printf("block %d vertices, cap %d\n", b.grafo.n, teto);
    parada sinal;
    std::mutex trava;
    std::condition_variable acabou;
    bool feito = false;
    std::thread relogio([&] {
        std::unique_lock guarda(trava);
        if (!acabou.wait_for(guarda, std::chrono::duration<double>(prazo), [&] { return feito; }))
            parar(sinal, por_prazo);
    });
    auto inicio = std::chrono::steady_clock::now();
    auto agora = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count(); };
    estatisticas contagem;
    condicoes pedido{conjunto(b.grafo.w, 0), conjunto(b.grafo.w, 0)};
    resultado_dos_cortes r = provar_por_cortes(b, pedido, teto, &sinal, contagem, [&](int32_t limite) {
        printf("%.2f %d\n", agora(), limite);
        fflush(stdout);
    });
    double segundos = agora();
    {
        std::lock_guard guarda(trava);
        feito = true;
    }
    acabou.notify_one();
    relogio.join();
    printf("bound %d exact %d size %d seconds %.2f rounds %llu rows %llu\n", r.limite, r.exato ? 1 : 0,
           r.exato ? contar(r.parte.data(), b.grafo.w) : 0, segundos,
           static_cast<unsigned long long>(contagem.rodadas_de_cortes),
           static_cast<unsigned long long>(contagem.linhas_de_corte));
    return 0;
}
