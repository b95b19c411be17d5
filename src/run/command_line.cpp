// Reading the command line with getopt_long, which the C library keeps and every Linux user knows
// the habits of (-t5, -t 5, --tempo=5, --tempo 5, options after the file, "--"); its own English
// messages are silenced for the program's Portuguese ones.
#include "command_line.h"

#include <getopt.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "library_run.h"

// Turns argv into a linha_de_comando and holds the help text. ler_linha_de_comando builds the
// table of long options, loops over getopt_long and gives each code to ler_opcao, which converts
// the value into its field or leaves a message in 'erro' and ends the loop. The search's
// adjustments are not listed here: their names come from nomes_dos_ajustes, get codes by position
// and go back by name to 'ajustar'. Values and positions travel in getopt's globals (optarg,
// optopt, optind), so a message must be built before the next getopt_long call, and two command
// lines cannot be read at once.
const char* const versao_do_dominante = "dominante 1.1\n";

const char* const dica_de_uso = "Use 'dominante --help' para ver as opções.\n";

// Ranges, defaults and statuses are written out by hand, so a change to maior_trabalho,
// maximo_de_nucleos or an exit status has to be repeated here.
const char* const uso_do_dominante =
    "uso: dominante [OPÇÕES] [ARQUIVO]\n"
    "\n"
    "Lê um grafo de ARQUIVO (sem ele, de 15.txt; com -, da entrada padrão): o número de vértices\n"
    "e o triângulo superior da matriz de adjacência (1 = aresta). Escreve na saída padrão uma\n"
    "linha em branco por vértice e o menor conjunto dominante conexo, o primeiro que a busca\n"
    "alcança entre os de menor tamanho:  Conjunto Dominante = [ 1 2 3 ]\n"
    "\n"
    "  -f F, --formato=F o formato de ARQUIVO (sem a opção, pela extensão; a matriz se nenhuma\n"
    "                    servir): matriz; arestas (.edges .edgelist .el, um par u v por linha,\n"
    "                    com rótulos quaisquer); dimacs (.col .dimacs); metis (.graph .metis);\n"
    "                    mtx (.mtx, MatrixMarket); graph6 (.g6); matpower (.m, pelas barras).\n"
    "                    O relatório nomeia os vértices como o arquivo, sem as linhas em branco\n"
    "                    da matriz\n"
    "  -t S, --tempo=S   prazo de S segundos (um número decimal maior que 0) para toda a\n"
    "                    execução, leitura incluída; esgotado, escreve o menor conjunto achado\n"
    "                    até ali e avisa na saída de erros quantos vértices tem e quantos o\n"
    "                    menor tem pelo menos\n"
    "  --progresso       mostra o andamento na saída de erros a cada segundo (o padrão quando\n"
    "                    ela é um terminal)\n"
    "  --sem-progresso   não mostra o andamento\n"
    "  -j N, --nucleos=N usa N linhas de execução na busca (de 1 a 1024; o padrão é uma por\n"
    "                    núcleo que o processo pode usar); a resposta é a mesma com qualquer número\n"
    "  --memoria=MiB     a memória que a busca pode tomar (o padrão: 3/4 da disponível)\n"
    "  --estatisticas    escreve as contagens da busca na saída de erros, no fim\n"
    "  --saida=texto|json  o relatório como acima (texto, o padrão) ou como um objeto JSON\n"
    "                    numa linha: conjunto (os rótulos, números quando o arquivo os tem\n"
    "                    por números), tamanho, limite_inferior, situacao (otimo, tempo,\n"
    "                    trabalho, interrompido, memoria), segundos, vertices, arestas,\n"
    "                    nucleos, estatisticas e historico ([segundos, tamanho, limite] a cada\n"
    "                    queda do tamanho ou subida do limite); uma falha dá {\"erro\": MENSAGEM}\n"
    "                    com o mesmo status; avisos seguem na saída de erros\n"
    "  --semente=N       a semente da heurística, de 0 a 18446744073709551615 (o padrão é 1)\n"
    "  --trabalho=N      no máximo N unidades de trabalho (de 1 a 10^18), cada uma da ordem de\n"
    "                    um microssegundo: um nó da busca custa uma unidade por 256 palavras das\n"
    "                    linhas do seu bloco (n linhas de n/64 palavras), uma entrada das tabelas\n"
    "                    uma unidade, um movimento da heurística uma por 64 vértices do grafo.\n"
    "                    Esgotado, para como o prazo (\"Trabalho esgotado\"); com -t, vale o que\n"
    "                    vier primeiro. Com -j 1, o mesmo comando dá os mesmos bytes em toda\n"
    "                    execução e máquina; com mais núcleos, um conjunto válido e um limite\n"
    "                    provado, mas não sempre os mesmos\n"
    "  -h, --help        mostra este texto\n"
    "  --version         mostra a versão\n"
    "\n"
    "Um SIGINT ou SIGTERM para a execução como o prazo (o segundo sinal a encerra de vez).\n"
    "\n"
    "Status: 0 conjunto escrito; 1 arquivo ou grafo inválido, saída que não pôde ser escrita, ou\n"
    "memória insuficiente sem conjunto; 2 grafo desconexo; 3 parada antes do fim (prazo,\n"
    "trabalho, interrupção ou memória), escrito o menor conjunto achado; 4 parada antes de o grafo\n"
    "ser lido, sem nada escrito; 64 linha de comando errada; 70 falha interna.\n";

namespace {

// The leading newline sets this heading apart from the fixed text that ajuda_do_dominante puts
// before it.
const char* const uso_dos_ajustes_cabecalho =
    "\n"
    "Regras (0 ou 1) e limites da busca, com o padrão; a resposta é exata com qualquer valor:\n";

// The longest deadline taken: far beyond any run, and far from where a clock's count overflows.
constexpr double maior_tempo = 1e9;
// A mebibyte count whose bytes still fit a signed 64-bit count.
constexpr uint64_t maior_memoria = UINT64_C(1) << 40;
// A work budget far beyond any run, whose count cannot overflow however many threads overspend it.
constexpr uint64_t maior_trabalho = UINT64_C(1000000000000000000);

// Digits only: a sign, a blank or a trailing letter make the value wrong, not a different number.
template <typename T>
bool ler_inteiro(const char* texto, T minimo, T maximo, T& valor) {
    const char* fim = texto + std::strlen(texto);
    // from_chars would take a '-' for a signed T, so a first digit is required whatever the type;
    // this also refuses the empty text.
    if (texto == fim || *texto < '0' || *texto > '9') return false;
    auto [resto, erro] = std::from_chars(texto, fim, valor);
    // The range is tested after from_chars has written: "-j 0" leaves 0 in the field and returns
    // false, so 'valor' counts only on success. A number too big for T fails through 'erro', and
    // "12x" because 'resto' stops at the x.
    return erro == std::errc() && resto == fim && valor >= minimo && valor <= maximo;
}

bool ler_tempo(const char* texto, double& segundos) {
    const char* fim = texto + std::strlen(texto);
    // The fixed format knows no exponent: "1e3" stops at the 'e' and is refused. The decimal mark
    // is a point in any locale.
    auto [resto, erro] = std::from_chars(texto, fim, segundos, std::chars_format::fixed);
    // from_chars also reads "inf" and "nan"; the first is above maior_tempo, and the second fails
    // the comparison with 0.
    return erro == std::errc() && resto == fim && segundos > 0 && segundos <= maior_tempo;
}

// The search's switches and limits come after these, from opcao_ajuste on, in their table's order.
enum opcao_longa {
    // getopt_long returns these through the same int as the short options' letters, ':' and '?',
    // so they start beyond any character.
    opcao_progresso = 1000,
    opcao_sem_progresso,
    opcao_versao,
    opcao_memoria,
    opcao_estatisticas,
    opcao_saida,
    opcao_semente,
    opcao_trabalho,
    // Adjustment i has the code 2000 + i. An option added above needs its own case in ler_opcao,
    // or the default branch would take it for an adjustment and index outside the names.
    opcao_ajuste = 2000
};

// Built once, on the first call, and kept until the program ends: the option table holds pointers
// into these strings, and ler_opcao looks names up by the same positions.
const std::vector<std::string>& ajustes() {
    static const std::vector<std::string> nomes = nomes_dos_ajustes();
    return nomes;
}

std::vector<option> opcoes_longas() {
    // The null third field makes getopt_long return the fourth as the code, so --tempo and -t
    // reach the same case of ler_opcao.
    std::vector<option> longas = {{"tempo", required_argument, nullptr, 't'},
                                  {"formato", required_argument, nullptr, 'f'},
                                  {"nucleos", required_argument, nullptr, 'j'},
                                  {"progresso", no_argument, nullptr, opcao_progresso},
                                  {"sem-progresso", no_argument, nullptr, opcao_sem_progresso},
                                  {"memoria", required_argument, nullptr, opcao_memoria},
                                  {"estatisticas", no_argument, nullptr, opcao_estatisticas},
                                  {"saida", required_argument, nullptr, opcao_saida},
                                  {"semente", required_argument, nullptr, opcao_semente},
                                  {"trabalho", required_argument, nullptr, opcao_trabalho},
                                  {"help", no_argument, nullptr, 'h'},
                                  {"version", no_argument, nullptr, opcao_versao}};
    // The order must be that of ajustes(), as the code is the only trace of which name matched:
    // the third name gets 2002.
    for (size_t i = 0; i < ajustes().size(); i++)
        longas.push_back({ajustes()[i].c_str(), required_argument, nullptr, opcao_ajuste + static_cast<int>(i)});
    // getopt_long is given no length and stops at this entry of zeros, so it must stay last.
    longas.push_back({nullptr, 0, nullptr, 0});
    return longas;
}

// The option as the user wrote it, for a message about it.
std::string escrita(char** argv, int onde) {
    std::string texto = argv[onde];
    size_t igual = texto.find('=');
    // Only long options are cut at the '=': "--tempo=abc" is named "--tempo", while "-t=5" stays
    // whole.
    return texto.starts_with("--") && igual != std::string::npos ? texto.substr(0, igual) : texto;
}

// getopt_long's '?': an unknown option, or a long one given a value it does not take (where
// optopt holds the option's code, not a character, so the word typed is named instead).
std::string recusada(char** argv) {
    if (std::string(argv[optind - 1]).starts_with("--")) {
        std::string nome = escrita(argv, optind - 1);
        // optopt is 0 when the long name matched nothing, and the option's code when a known one
        // was given a value, as in "--progresso=1".
        return optopt ? "a opção '" + nome + "' não aceita valor" : "opção desconhecida '" + nome + "'";
    }
    // The character is named rather than the word, since short options can share one: "-hx" is
    // refused for '-x'.
    if (optopt) return "opção desconhecida '-" + std::string(1, static_cast<char>(optopt)) + "'";
    return "opção desconhecida '" + escrita(argv, optind - 1) + "'";
}

bool ler_saida(const char* texto, formato_da_saida& saida, std::string& erro) {
    std::string_view nome = texto;
    if (nome == "texto" || nome == "json") {
        saida = nome == "json" ? formato_da_saida::json : formato_da_saida::texto;
        return true;
    }
    erro = "saída inválida '" + std::string(texto) + "' em --saida: use texto|json";
    return false;
}

bool ler_opcao(int c, char** argv, linha_de_comando& linha, std::string& erro) {
    switch (c) {
        case 't':
            if (ler_tempo(optarg, linha.tempo)) return true;
            erro = "tempo inválido '" + std::string(optarg) + "': use um número de segundos maior que 0";
            return false;
        case 'f':
            // formato_dado serves twice, as the result of this conversion and as the record that
            // the user chose a format.
            linha.formato_dado = formato_pelo_nome(optarg, linha.formato);
            if (linha.formato_dado) return true;
            erro = "formato inválido '" + std::string(optarg) + "' em --formato: use " + nomes_dos_formatos();
            return false;
        case 'j':
            if (ler_inteiro<int32_t>(optarg, 1, maximo_de_nucleos, linha.nucleos)) return true;
            erro = "número de núcleos inválido '" + std::string(optarg) + "': use de 1 a " +
                   std::to_string(maximo_de_nucleos);
            return false;
        case opcao_memoria:
            if (ler_inteiro<uint64_t>(optarg, 1, maior_memoria, linha.memoria)) return true;
            erro = "memória inválida '" + std::string(optarg) + "': use um número de MiB de 1 a " +
                   std::to_string(maior_memoria);
            return false;
        case opcao_semente:
            // The range is the whole type, so only from_chars can refuse a number for its size:
            // 18446744073709551616, one past the largest, is an overflow.
            if (ler_inteiro<uint64_t>(optarg, 0, UINT64_MAX, linha.busca.semente)) return true;
            erro = "semente inválida '" + std::string(optarg) + "': use um inteiro de 0 a " +
                   std::to_string(UINT64_MAX);
            return false;
        case opcao_trabalho:
            if (ler_inteiro<uint64_t>(optarg, 1, maior_trabalho, linha.busca.trabalho)) return true;
            erro = "trabalho inválido '" + std::string(optarg) + "': use um número de unidades de 1 a " +
                   std::to_string(maior_trabalho);
            return false;
        case opcao_progresso: linha.andamento = progresso::sempre; return true;
        case opcao_sem_progresso: linha.andamento = progresso::nunca; return true;
        case opcao_estatisticas: linha.estatisticas = true; return true;
        case opcao_saida: return ler_saida(optarg, linha.saida, erro);
        case 'h': linha.ajuda = true; return true;
        case opcao_versao: linha.versao = true; return true;
        // Reported for an option at the end of the line without its value; optind is already past
        // it, so the word is the one before.
        case ':': erro = "a opção '" + escrita(argv, optind - 1) + "' precisa de um valor"; return false;
        case '?': erro = recusada(argv); return false;
        // The codes with a case of their own are gone by here, which leaves those from
        // opcao_ajuste on: 2002 is ajustes()[2]. 'ajustar' gets the text unconverted, with 'erro'
        // for its message.
        default: return ajustar(linha.busca, ajustes()[c - opcao_ajuste], optarg, erro);
    }
}

}  // namespace

std::string ajuda_do_dominante() {
    // Only the heading is kept in this file; uso_dos_ajustes supplies the text about the
    // adjustments themselves.
    return std::string(uso_do_dominante) + uso_dos_ajustes_cabecalho + uso_dos_ajustes();
}

// Options take effect in the order given, so a repeated one overwrites the earlier value. --help
// and --version only set a flag, and a wrong option after them still fails. On false, 'linha' may
// be partly filled.
bool ler_linha_de_comando(int argc, char** argv, linha_de_comando& linha, std::string& erro) {
    opterr = 0;
    // getopt keeps its position between calls; setting it starts the reading at the first argument
    // after the program's name.
    optind = 1;
    std::vector<option> longas = opcoes_longas();
    // The leading ':' makes a missing value return ':' instead of '?', so the two get different
    // messages. A letter followed by ':' takes a value. Without a leading '+', the C library by
    // default moves file names behind the options, so "grafo.col -t 5" works.
    for (int c; (c = getopt_long(argc, argv, ":t:f:j:h", longas.data(), nullptr)) != -1;)
        if (!ler_opcao(c, argv, linha, erro)) return false;
    // What is left from optind on are the words that are not options, or that came after "--".
    if (argc - optind > 1) {
        erro = "só um arquivo por vez";
        return false;
    }
    // A lone "-" is no option to getopt and arrives here as a name. Without a file, linha.arquivo
    // keeps the value it had.
    if (argc - optind == 1) linha.arquivo = argv[optind];
    return true;
}
