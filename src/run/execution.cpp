// The run: the stops armed, the graph read, the search with or without the watch, and the report
// with the warning that says why the run stopped early, if it did.
#include "execution.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "graph_input.h"
#include "graph_read.h"
#include "json_report.h"
#include "library_run.h"
#include "progress.h"
#include "statuses.h"
#include "stops.h"

namespace {

// A failure's message on standard output, alone or as a JSON object's "erro".
int falhar(const std::string& mensagem, int status, formato_da_saida saida) {
    if (saida == formato_da_saida::json) escrever_erro_json(mensagem);
    else puts(mensagem.c_str());
    return status;
}

// The names of the vertices in the report: the matrix's numbers from 0, with its newline per row,
// or the labels of a file of another format, without them (its arrays moved to the search).
struct nomes_da_entrada {
    bool da_matriz = true;
    grafo_lido rotulos;
};

// The row newlines of the loader are written with the outcome, never before: a run stopped at any
// moment leaves nothing half-written on standard output, and a search that runs out of memory
// prints its message alone, as a refused file does.
void escrever_relatorio(int32_t n, const std::vector<int32_t>& membros, const nomes_da_entrada& nomes) {
    if (nomes.da_matriz) escrever_linhas(n);
    fputs("Conjunto Dominante = [ ", stdout);
    for (int32_t i : membros) {
        if (nomes.da_matriz) printf("%d ", i);
        else fputs((rotulo_de(nomes.rotulos, i) + ' ').c_str(), stdout);
    }
    puts("]");
}

// The graph in the format chosen; false with the status of the refusal, its message written.
bool carregar(const linha_de_comando& linha, grafo_listas& grafo, nomes_da_entrada& nomes, int& status) {
    formato_de_grafo formato = linha.formato_dado ? linha.formato : formato_pela_extensao(linha.arquivo);
    nomes.da_matriz = formato == formato_de_grafo::matriz;
    bool sobra = false;
    std::string erro;
    bool lido = ler_grafo_no_formato(linha.arquivo.c_str(), formato, nomes.rotulos, erro, sobra);
    if (!lido) status = falhar(erro, saida_erro, linha.saida);
    if (sobra)
        fputs("AVISO! Há texto depois do triângulo da matriz; se o arquivo está em outro formato, use "
              "--formato=NOME.\n",
              stderr);
    if (lido) grafo = tirar_listas(nomes.rotulos);
    return lido;
}

// Why a run that did not end its search stopped, as its warning says it.
const char* razao(const busca_feita& feita) {
    switch (situacao_da_busca(feita)) {
        case dominante::situacao::memoria: return "Memória insuficiente";
        case dominante::situacao::interrompido: return "Interrompido";
        case dominante::situacao::trabalho: return "Trabalho esgotado";
        default: return "Tempo esgotado";
    }
}

void avisar(const char* por_que, int32_t menor, int32_t limite) {
    if (menor == limite)
        fprintf(stderr,
                "AVISO! %s: o conjunto tem %d vértices, o menor tamanho possível, mas talvez não seja o "
                "primeiro na ordem da busca.\n",
                por_que, menor);
    else
        fprintf(stderr, "AVISO! %s: o conjunto tem %d vértices e o menor tem pelo menos %d.\n", por_que, menor,
                limite);
}

void escrever_estatisticas_da_execucao(const estatisticas& contagem, int32_t nucleos, double leitura,
                                       double busca) {
    escrever_estatisticas(stderr, contagem);
    fprintf(stderr, "nucleos %d\nsegundos_de_leitura %.3f\nsegundos_de_busca %.3f\n", nucleos, leitura, busca);
}

double desde(relogio::time_point inicio) { return std::chrono::duration<double>(relogio::now() - inicio).count(); }

pedido_de_busca pedido_da_linha(const linha_de_comando& linha, bool vigiado) {
    pedido_de_busca pedido;
    pedido.busca = linha.busca;
    pedido.nucleos = linha.nucleos;
    pedido.memoria = linha.memoria;
    pedido.com_prazo = linha.tempo > 0;
    pedido.vigiada = vigiado;
    return pedido;
}

void escrever_json(const busca_feita& feita, const grafo_listas& grafo, const nomes_da_entrada& nomes,
                   andamento& relato) {
    double segundos = desde(relato.inicio);
    escrever_relatorio_json({rotulos_json(feita.membros, nomes.da_matriz, nomes.rotulos), feita,
                             dominante::nome_da_situacao(situacao_da_busca(feita)), segundos, grafo.n,
                             arestas_de(grafo), marcos_desde(relato, 0)});
}

// The report of the search, or the message of a graph that has no set, and the warning of a
// search stopped early.
int relatar(const busca_feita& feita, const grafo_listas& grafo, const nomes_da_entrada& nomes, andamento& relato,
            formato_da_saida saida) {
    int32_t n = grafo.n;
    if (feita.sem_conjunto && feita.sem_memoria) return falhar("ERRO! Memória insuficiente!", saida_erro, saida);
    if (feita.sem_conjunto) {
        // Any graph of one piece has a connected dominating set, so nothing recorded means several.
        if (nomes.da_matriz && saida == formato_da_saida::texto) escrever_linhas(n);
        return falhar("ERRO! O grafo não é conexo!", saida_desconexo, saida);
    }
    if (saida == formato_da_saida::json) escrever_json(feita, grafo, nomes, relato);
    else escrever_relatorio(n, feita.membros, nomes);
    if (feita.exata) return saida_ok;
    fflush(stdout);
    int32_t menor = static_cast<int32_t>(feita.membros.size());
    avisar(razao(feita), menor, feita.limite_inferior);
    return saida_parada;
}

// The search, watched when the run has a deadline or shows its progress, and its report.
int buscar(const linha_de_comando& linha, const grafo_listas& grafo, const nomes_da_entrada& nomes, vigia* olho,
           linha_de_progresso& progresso, double segundos_de_leitura) {
    busca_feita feita = buscar_conjunto(grafo, pedido_da_linha(linha, olho != nullptr), progresso.relato, olho);
    apagar_progresso(progresso);
    int status = relatar(feita, grafo, nomes, progresso.relato, linha.saida);
    if (linha.estatisticas) {
        fflush(stdout);
        escrever_estatisticas_da_execucao(feita.contagem, feita.nucleos, segundos_de_leitura,
                                          feita.segundos_de_busca);
    }
    return status;
}

}  // namespace

int executar(const linha_de_comando& linha) {
    // Static, for the signal handlers may touch its token until the process ends.
    static andamento relato;
    armar_paradas(relato);
    struct desarmar_ao_sair {
        ~desarmar_ao_sair() { desarmar_paradas(); }
    } desarme;
    bool terminal = isatty(STDERR_FILENO);
    bool mostrar = linha.andamento == progresso::sempre ||
                   (linha.andamento == progresso::automatico && terminal);
    vigia olho{relato, relogio::now(), prazo_do_vigia(linha.tempo)};
    relato.inicio = olho.inicio;
    linha_de_progresso progresso{relato, olho.inicio, terminal};
    if (mostrar) olho.a_cada_segundo = [&] { escrever_progresso(progresso); };
    // While the graph is read a stop ends the process; after, it stops the run's token.
    olho.ao_parar = [](motivo_de_parada motivo) { parar_a_execucao(motivo); };
    olho.sem_fio = [](double segundos) { armar_alarme(segundos); };
    bool vigiado = linha.tempo > 0 || mostrar;
    if (vigiado) comecar_vigia(olho);
    // Stopped on every way out, an exception included, since a running thread must not outlive it.
    struct parar_ao_sair {
        vigia& v;
        linha_de_progresso& p;
        ~parar_ao_sair() {
            encerrar_vigia(v);
            apagar_progresso(p);
        }
    } guarda{olho, progresso};
    grafo_listas grafo;
    nomes_da_entrada nomes;
    int status = saida_ok;
    bool lido;
    try {
        lido = carregar(linha, grafo, nomes, status);
    } catch (...) {
        concluir_leitura();
        throw;
    }
    concluir_leitura();
    if (!lido) {
        encerrar_vigia(olho);
        apagar_progresso(progresso);
        return status;
    }
    return buscar(linha, grafo, nomes, vigiado ? &olho : nullptr, progresso, desde(olho.inicio));
}
