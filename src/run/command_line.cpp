// Reading the command line with getopt_long, which the C library keeps and every Linux user knows
// the habits of (-t5, -t 5, --tempo=5, --tempo 5, options after the file, "--"); its own English
// messages are silenced for the program's Portuguese ones.
#include "command_line.h"

#include <getopt.h>

#include <charconv>
#include <cmath>
#include <cstring>

const char* const versao_do_dominante = "dominante 1.1\n";

const char* const dica_de_uso = "Use 'dominante --help' para ver as opções.\n";

const char* const uso_do_dominante =
    "uso: dominante [OPÇÕES] [ARQUIVO]\n"
    "\n"
    "Lê um grafo de ARQUIVO (sem ele, de 15.txt; com -, da entrada padrão): o número de vértices\n"
    "e o triângulo superior da matriz de adjacência (1 = aresta). Escreve na saída padrão uma\n"
    "linha em branco por vértice e o menor conjunto dominante conexo, o primeiro que a busca\n"
    "alcança entre os de menor tamanho:  Conjunto Dominante = [ 1 2 3 ]\n"
    "\n"
    "  -t S, --tempo=S   prazo de S segundos (um número decimal maior que 0) para toda a\n"
    "                    execução; esgotado, escreve o menor conjunto achado até ali e avisa na\n"
    "                    saída de erros quantos vértices tem e quantos o menor tem pelo menos\n"
    "  --progresso       mostra o andamento na saída de erros a cada segundo (o padrão quando\n"
    "                    ela é um terminal)\n"
    "  --sem-progresso   não mostra o andamento\n"
    "  -j N, --nucleos=N usa N linhas de execução na busca (de 1 a 1024; o padrão é uma por\n"
    "                    núcleo); a resposta é a mesma com qualquer número\n"
    "  -h, --help        mostra este texto\n"
    "  --version         mostra a versão\n"
    "\n"
    "Status: 0 conjunto escrito, 1 arquivo ou grafo inválido, ou saída que não pôde ser escrita,\n"
    "2 grafo desconexo, 3 tempo esgotado (escrito o menor conjunto achado), 64 linha de comando\n"
    "errada.\n";

namespace {

// The longest deadline taken: far beyond any run, and far from where a clock's count overflows.
constexpr double maior_tempo = 1e9;

// Digits only: a sign, a blank or a trailing letter make the value wrong, not a different number.
bool ler_nucleos(const char* texto, int32_t& nucleos) {
    const char* fim = texto + std::strlen(texto);
    if (texto == fim || *texto < '0' || *texto > '9') return false;
    auto [resto, erro] = std::from_chars(texto, fim, nucleos);
    return erro == std::errc() && resto == fim && nucleos >= 1 && nucleos <= maximo_de_nucleos;
}

bool ler_tempo(const char* texto, double& segundos) {
    const char* fim = texto + std::strlen(texto);
    auto [resto, erro] = std::from_chars(texto, fim, segundos, std::chars_format::fixed);
    return erro == std::errc() && resto == fim && segundos > 0 && segundos <= maior_tempo;
}

enum opcao_longa { opcao_progresso = 1000, opcao_sem_progresso, opcao_versao };

const option longas[] = {{"tempo", required_argument, nullptr, 't'},
                         {"nucleos", required_argument, nullptr, 'j'},
                         {"progresso", no_argument, nullptr, opcao_progresso},
                         {"sem-progresso", no_argument, nullptr, opcao_sem_progresso},
                         {"help", no_argument, nullptr, 'h'},
                         {"version", no_argument, nullptr, opcao_versao},
                         {nullptr, 0, nullptr, 0}};

// The option as the user wrote it, for a message about it.
std::string escrita(char** argv, int onde) {
    std::string texto = argv[onde];
    size_t igual = texto.find('=');
    return texto.starts_with("--") && igual != std::string::npos ? texto.substr(0, igual) : texto;
}

}  // namespace

bool ler_linha_de_comando(int argc, char** argv, linha_de_comando& linha, std::string& erro) {
    opterr = 0;
    optind = 1;
    for (int c; (c = getopt_long(argc, argv, ":t:j:h", longas, nullptr)) != -1;) {
        switch (c) {
            case 't':
                if (!ler_tempo(optarg, linha.tempo)) {
                    erro = "tempo inválido '" + std::string(optarg) + "': use um número de segundos maior que 0";
                    return false;
                }
                break;
            case 'j':
                if (!ler_nucleos(optarg, linha.nucleos)) {
                    erro = "número de núcleos inválido '" + std::string(optarg) + "': use de 1 a " +
                           std::to_string(maximo_de_nucleos);
                    return false;
                }
                break;
            case opcao_progresso: linha.andamento = progresso::sempre; break;
            case opcao_sem_progresso: linha.andamento = progresso::nunca; break;
            case 'h': linha.ajuda = true; break;
            case opcao_versao: linha.versao = true; break;
            case ':': erro = "a opção '" + escrita(argv, optind - 1) + "' precisa de um valor"; return false;
            default:
                erro = optopt && optopt != '?' ? "opção desconhecida '-" + std::string(1, static_cast<char>(optopt)) + "'"
                                              : "opção desconhecida '" + escrita(argv, optind - 1) + "'";
                return false;
        }
    }
    if (argc - optind > 1) {
        erro = "só um arquivo por vez";
        return false;
    }
    if (argc - optind == 1) linha.arquivo = argv[optind];
    return true;
}
