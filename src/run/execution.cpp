// The run: the stops armed, the graph read, the search with or without the watch, and the report
// with the warning that says why the run stopped early, if it did.
#include "execution.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "deadline_run.h"
#include "dominante.h"
#include "graph_read.h"
#include "heuristic.h"
#include "progress.h"
#include "resources.h"
#include "search.h"
#include "statuses.h"
#include "stops.h"

namespace {

// The deadline's order to stop comes this much before it, so that the search can end and the
// report be written within it.
constexpr double margem_do_prazo = 0.25;

// The quota left to the search by default: the graph's copies, thread stacks, the heuristic and
// the allocator's slack are not counted by it, and other processes may take memory meanwhile, so
// the search gets a share of what is free rather than all of it.
constexpr uint64_t parte_da_memoria_num = 3, parte_da_memoria_den = 4;

// A greedy set, when a stopped search has none of its own: a moment's work, no local search.
constexpr double segundos_do_conjunto_rapido = 0.05;

int falhar(const char* mensagem, int status) {
    puts(mensagem);
    return status;
}

// The names of the vertices in the report: the matrix's numbers from 0, with its newline per row,
// or the labels of a file of another format, without them (the arrays emptied).
struct nomes_da_entrada {
    bool da_matriz = true;
    grafo_lido rotulos;
};

// The row newlines of the loader are written with the outcome, never before: a run stopped at any
// moment leaves nothing half-written on standard output, and a search that runs out of memory
// prints its message alone, as a refused file does.
void escrever_relatorio(int32_t n, const int32_t* resultado, const nomes_da_entrada& nomes) {
    if (nomes.da_matriz) escrever_linhas(n);
    fputs("Conjunto Dominante = [ ", stdout);
    for (int32_t i = 0; i < n; i++) {
        if (resultado[i] != 1) continue;
        if (nomes.da_matriz) printf("%d ", i);
        else fputs((rotulo_de(nomes.rotulos, i) + ' ').c_str(), stdout);
    }
    puts("]");
}

int recusar(leitura situacao) {
    switch (situacao) {
        case leitura::nao_aberto: return falhar("ERRO! O arquivo não foi aberto!", saida_erro);
        case leitura::vertices_invalidos: return falhar("ERRO! O número de vértices é inválido!", saida_erro);
        default: return falhar("ERRO! A matriz de adjacência é inválida!", saida_erro);
    }
}

void ler_matriz(const std::string& arquivo, grafo_bits& grafo, leitura& situacao, bool& sobra) {
    sobra = false;
    if (arquivo == "-") {
        ler_grafo_vendo_o_resto(stdin, grafo, situacao, ao_ler::calar, sobra);
        return;
    }
    FILE* aberto;
    abrir_entrada(arquivo.c_str(), aberto);
    std::unique_ptr<FILE, int (*)(FILE*)> fechar(aberto, fclose);
    situacao = leitura::nao_aberto;
    if (aberto != nullptr) ler_grafo_vendo_o_resto(aberto, grafo, situacao, ao_ler::calar, sobra);
}

// The matrix's reader keeps bit rows, which the search takes as lists.
void carregar_matriz(const std::string& arquivo, grafo_listas& grafo, leitura& situacao, bool& sobra) {
    grafo_bits bits;
    ler_matriz(arquivo, bits, situacao, sobra);
    grafo = listas_de(bits);
}

// The graph in the format chosen; false with the status of the refusal, its message written.
bool carregar(const linha_de_comando& linha, grafo_listas& grafo, nomes_da_entrada& nomes, int& status) {
    formato_de_grafo formato = linha.formato_dado ? linha.formato : formato_pela_extensao(linha.arquivo);
    bool sobra = false;
    if (formato == formato_de_grafo::matriz) {
        leitura situacao;
        carregar_matriz(linha.arquivo, grafo, situacao, sobra);
        if (situacao != leitura::ok) status = recusar(situacao);
        if (sobra)
            fputs("AVISO! Há texto depois do triângulo da matriz; se o arquivo está em outro formato, use "
                  "--formato=NOME.\n",
                  stderr);
        return situacao == leitura::ok;
    }
    nomes.da_matriz = false;
    std::string erro;
    if (!ler_grafo_no_formato(linha.arquivo.c_str(), formato, nomes.rotulos, erro, sobra)) {
        fputs((erro + '\n').c_str(), stdout);
        status = saida_erro;
        return false;
    }
    grafo.n = nomes.rotulos.n;
    grafo.inicio = std::move(nomes.rotulos.inicio);
    grafo.vizinhos = std::move(nomes.rotulos.vizinhos);
    return true;
}

// The cores the process may use by default; the answer is the same with any number of them.
int32_t nucleos(const linha_de_comando& linha) {
    if (linha.nucleos > 0) return linha.nucleos;
    return std::clamp(nucleos_disponiveis(), 1, maximo_de_nucleos);
}

void dar_cota(const linha_de_comando& linha, cota_de_memoria& cota) {
    uint64_t bytes = linha.memoria ? linha.memoria << 20
                                   : memoria_disponivel() / parte_da_memoria_den * parte_da_memoria_num;
    if (bytes > 0) cota.livre = static_cast<int64_t>(std::min<uint64_t>(bytes, INT64_MAX));
}

// Why a run that did not end its search stopped, as its warning says it.
const char* razao(uint32_t motivos, bool sem_memoria) {
    if (sem_memoria || (motivos & por_memoria)) return "Memória insuficiente";
    if (motivos & por_interrupcao) return "Interrompido";
    return "Tempo esgotado";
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

// The heuristic's first set, for a search stopped before it had one.
void conjunto_rapido(const grafo_listas& grafo, int32_t& menor, int32_t* resultado) {
    pedido_heuristica pedido;
    pedido.segundos = segundos_do_conjunto_rapido;
    pedido.passos_maximos = 1;
    std::vector<int32_t> membros;
    conjunto_heuristico(grafo, pedido, membros);
    if (membros.empty()) return;
    menor = static_cast<int32_t>(membros.size());
    std::fill(resultado, resultado + grafo.n, 0);
    for (int32_t v : membros) resultado[v] = 1;
}

struct busca_feita {
    bool exata = true;
    int32_t limite_inferior = 0;
    bool sem_memoria = false;
    uint32_t motivos = 0;  // the run's reasons to stop, when the search ended
};

// The search without a watch: stoppable, but not in the deadline's mode, which counts nodes
// differently.
busca_feita buscar_sem_vigia(const grafo_listas& grafo, andamento& relato, opcoes_busca opcoes, int32_t& menor,
                             int32_t* resultado, estatisticas& contagem) {
    opcoes.parar = &relato.parar;
    busca_feita feita;
    try {
        fim_da_busca fim = dominacao_com(grafo.n, grafo, opcoes, menor, resultado, contagem);
        feita.exata = fim.completa;
        feita.limite_inferior = fim.limite_inferior;
    } catch (const std::bad_alloc&) {
        menor = grafo.n + 1;
        feita.exata = false;
    }
    feita.motivos = motivos_de(&relato.parar);
    feita.sem_memoria = !feita.exata && !(feita.motivos & (por_prazo | por_interrupcao));
    return feita;
}

void escrever_estatisticas_da_execucao(const estatisticas& contagem, int32_t nucleos, double leitura,
                                       double busca) {
    escrever_estatisticas(stderr, contagem);
    fprintf(stderr, "nucleos %d\nsegundos_de_leitura %.3f\nsegundos_de_busca %.3f\n", nucleos, leitura, busca);
}

double desde(relogio::time_point inicio) { return std::chrono::duration<double>(relogio::now() - inicio).count(); }

// The search, watched when the run has a deadline or shows its progress, and its report.
int buscar(const linha_de_comando& linha, const grafo_listas& grafo, const nomes_da_entrada& nomes, vigia* olho,
           andamento& relato, double segundos_de_leitura) {
    int32_t n = grafo.n;
    std::vector<int32_t> resultado(n, 0);
    int32_t menor = n + 1;
    devolver_blocos_grandes();
    cota_de_memoria cota;
    dar_cota(linha, cota);
    opcoes_busca opcoes = linha.busca;
    opcoes.nucleos = nucleos(linha);
    opcoes.memoria = &cota;
    estatisticas contagem;
    auto inicio = relogio::now();
    busca_feita feita;
    if (olho && n > 0) {
        double resta = linha.tempo > 0 ? std::max(olho->prazo - decorrido(*olho), 1e-3) : 0;
        fim_com_prazo fim = buscar_com_prazo(grafo, relato, resta, opcoes, menor, resultado.data(), contagem);
        feita = {fim.exata, fim.limite_inferior, fim.sem_memoria, motivos_de(&relato.parar)};
    } else {
        feita = buscar_sem_vigia(grafo, relato, opcoes, menor, resultado.data(), contagem);
    }
    double segundos_de_busca = desde(inicio);
    if (olho) encerrar_vigia(*olho);
    bool sem_conjunto = n > 0 && menor == n + 1;
    // Stopped by the deadline or the user with no set yet: the greedy one, if the graph has any.
    if (sem_conjunto && !feita.exata && !feita.sem_memoria && conexo(grafo)) {
        conjunto_rapido(grafo, menor, resultado.data());
        sem_conjunto = menor == n + 1;
    }
    int status;
    if (sem_conjunto && feita.sem_memoria) {
        status = falhar("ERRO! Memória insuficiente!", saida_erro);
    } else if (sem_conjunto) {
        // Any graph of one piece has a connected dominating set, so nothing recorded means several.
        if (nomes.da_matriz) escrever_linhas(n);
        status = falhar("ERRO! O grafo não é conexo!", saida_desconexo);
    } else {
        escrever_relatorio(n, resultado.data(), nomes);
        status = saida_ok;
        if (!feita.exata) {
            fflush(stdout);
            avisar(razao(feita.motivos, feita.sem_memoria), menor, feita.limite_inferior);
            status = saida_parada;
        }
    }
    if (linha.estatisticas) {
        fflush(stdout);
        escrever_estatisticas_da_execucao(contagem, opcoes.nucleos, segundos_de_leitura, segundos_de_busca);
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
    double prazo = linha.tempo > 0 ? std::max(linha.tempo - margem_do_prazo, linha.tempo / 2) : 0;
    vigia olho{relato, relogio::now(), prazo, mostrar, terminal};
    bool vigiado = linha.tempo > 0 || mostrar;
    if (vigiado) comecar_vigia(olho);
    // Stopped on every way out, an exception included, since a running thread must not outlive it.
    struct parar_ao_sair {
        vigia& v;
        ~parar_ao_sair() { encerrar_vigia(v); }
    } guarda{olho};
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
        return status;
    }
    return buscar(linha, grafo, nomes, vigiado ? &olho : nullptr, relato, desde(olho.inicio));
}
