// The installed package's entry points over the run's search and the program's readers.
#include <new>
#include <stdexcept>

#include "dominante/dominante.hpp"
#include "graph_read.h"
#include "library_run.h"
#include "read_text.h"

namespace dominante {

namespace {

// A mebibyte count whose bytes still fit a signed 64-bit count, as on the command line.
constexpr uint64_t maior_memoria = UINT64_C(1) << 40;

// Throws and so never returns, which lets the checks below go on to the next line without an else.
void recusar(const std::string& mensagem) { throw std::invalid_argument(mensagem); }

// Checks the plain fields before the named settings, so the first wrong option found is the one
// reported.
pedido_de_busca pedido_das_opcoes(const opcoes& o) {
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too.
    if (!(o.tempo >= 0) || o.tempo > 1e9) recusar("ERRO! Tempo inválido: use de 0 a 1e9 segundos!");
    if (o.nucleos < 0 || o.nucleos > maximo_de_nucleos)
        recusar("ERRO! Número de núcleos inválido: use de 0 a " + std::to_string(maximo_de_nucleos) + "!");
    if (o.memoria > maior_memoria)
        recusar("ERRO! Memória inválida: use um número de MiB até " + std::to_string(maior_memoria) + "!");
    pedido_de_busca pedido;
    // The settings go in before the seed and the work budget, so the caller's own fields have the
    // last word on those two.
    for (const auto& [nome, valor] : o.ajustes) {
        std::string erro;
        if (!ajustar(pedido.busca, nome, valor, erro)) recusar(erro);
    }
    pedido.busca.semente = o.semente;
    pedido.busca.trabalho = o.trabalho;
    pedido.nucleos = o.nucleos;
    pedido.memoria = o.memoria;
    pedido.com_prazo = o.tempo > 0;
    // A stop request alone does not choose the deadline's mode: it needs a watch, but the plain
    // search obeys the run's token just as well.
    pedido.vigiada = o.tempo > 0 || o.ao_progredir != nullptr;
    return pedido;
}

// The adjacency arrays of 'g', each edge checked against its vertices.
grafo_listas listas_do_grafo(const grafo& g) {
    // Zero vertices pass, and then any edge at all is refused below, since no end can be under 0.
    if (g.n < 0) recusar("ERRO! O número de vértices é inválido!");
    std::vector<aresta_lida> arestas;
    arestas.reserve(g.arestas.size());
    for (auto [u, v] : g.arestas) {
        if (u < 0 || v < 0 || u >= g.n || v >= g.n)
            recusar("ERRO! A aresta (" + std::to_string(u) + ", " + std::to_string(v) + ") está fora do grafo!");
        arestas.push_back({u, v});
    }
    grafo_lido lido;
    montar_csr(g.n, arestas, lido);
    return tirar_listas(lido);
}

momento momento_de(const marco& m) { return {m.segundos, m.tamanho, m.limite_inferior}; }

// The macro turns each entry of the counter list into its name as text and its value, so a counter
// added to that list shows up here by itself.
std::vector<std::pair<std::string, uint64_t>> contadores(const estatisticas& e) {
    return {
#define DOMINANTE_PAR(nome, juncao, explicacao) {#nome, e.nome},
        DOMINANTE_CONTADORES(DOMINANTE_PAR)
#undef DOMINANTE_PAR
    };
}

// An exact run reports its size as the bound too, whatever bound the search left; 'segundos' is
// left for the caller to fill.
resultado resultado_de(const busca_feita& feita, andamento& relato) {
    resultado r;
    r.conjunto = feita.membros;
    r.tamanho = static_cast<int32_t>(feita.membros.size());
    r.otimo = feita.exata;
    r.limite_inferior = feita.exata ? r.tamanho : feita.limite_inferior;
    r.fim = situacao_da_busca(feita);
    for (const marco& m : marcos_desde(relato, 0)) r.historico.push_back(momento_de(m));
    r.estatisticas = contadores(feita.contagem);
    return r;
}

}  // namespace

const char* nome_da_situacao(situacao s) {
    switch (s) {
        case situacao::otimo: return "otimo";
        case situacao::tempo: return "tempo";
        case situacao::trabalho: return "trabalho";
        case situacao::interrompido: return "interrompido";
        case situacao::memoria: return "memoria";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

resultado conjunto_dominante_conexo(const grafo& g, const opcoes& o) {
    // Taken before the options and the graph are checked, so that work counts against the deadline
    // and in 'segundos'.
    auto inicio = relogio::now();
    pedido_de_busca pedido = pedido_das_opcoes(o);
    grafo_listas listas = listas_do_grafo(g);
    andamento relato;
    relato.inicio = inicio;
    // The watch's deadline comes before the caller's: 10 s gives 9.75, 0.4 s gives 0.2 (half, as
    // 0.15 is less), and 0 stays 0 for none.
    vigia olho{relato, inicio, prazo_do_vigia(o.tempo), o.parar};
    if (o.ao_progredir) olho.ao_marcar = [&](const marco& m) { o.ao_progredir(momento_de(m)); };
    bool vigiado = pedido.vigiada || o.parar != nullptr;
    if (vigiado) comecar_vigia(olho);
    // Stopped on every way out, an exception included, since a running thread must not outlive it.
    struct parar_ao_sair {
        vigia& v;
        // Runs even if the watch was never started or buscar_conjunto has already ended it, so
        // encerrar_vigia must accept both. The guard is declared after 'olho' and 'relato' so that
        // it is destroyed before them.
        ~parar_ao_sair() { encerrar_vigia(v); }
    } guarda{olho};
    busca_feita feita = buscar_conjunto(listas, pedido, relato, vigiado ? &olho : nullptr);
    if (feita.sem_conjunto && feita.sem_memoria) throw std::bad_alloc();
    // Any graph of one piece has a connected dominating set, so nothing recorded means several.
    if (feita.sem_conjunto) recusar("ERRO! O grafo não é conexo!");
    // The last moment, which the search's end adds after the watch has ended.
    if (o.ao_progredir)
        for (const marco& m : marcos_desde(relato, olho.entregues)) o.ao_progredir(momento_de(m));
    resultado r = resultado_de(feita, relato);
    r.segundos = std::chrono::duration<double>(relogio::now() - inicio).count();
    return r;
}

// Both failures return before 'g' and 'rotulos' are touched, so the caller's old contents survive
// a file that cannot be read.
bool ler_arquivo(const std::string& nome, const std::string& formato, grafo& g, std::vector<std::string>& rotulos,
                 std::string& erro) {
    // The extension's guess stands only when 'formato' is empty; otherwise formato_pelo_nome
    // replaces it or refuses the name.
    formato_de_grafo qual = formato_pela_extensao(nome);
    if (!formato.empty() && !formato_pelo_nome(formato, qual)) {
        erro = "ERRO! Formato inválido '" + formato + "': use " + nomes_dos_formatos() + "!";
        return false;
    }
    grafo_lido lido;
    bool sobra = false;
    if (!ler_grafo_no_formato(nome.c_str(), qual, lido, erro, sobra)) return false;
    g.n = lido.n;
    g.arestas.clear();
    g.arestas.reserve(static_cast<size_t>(arestas_de(lido)));
    // The arrays hold an edge under both of its ends; keeping only the larger neighbour lists it
    // once. Edge 2-5 is taken at v = 2 and passed over at v = 5.
    for (int32_t v = 0; v < lido.n; v++)
        for (int64_t k = lido.inicio[v]; k < lido.inicio[v + 1]; k++)
            if (lido.vizinhos[k] > v) g.arestas.emplace_back(v, lido.vizinhos[k]);
    rotulos.clear();
    rotulos.reserve(static_cast<size_t>(lido.n));
    for (int32_t v = 0; v < lido.n; v++) rotulos.push_back(rotulo_de(lido, v));
    return true;
}

}  // namespace dominante
