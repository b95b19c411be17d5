// MATPOWER case files: the vertices are the rows of mpc.bus, named by their bus numbers (the
// first column) and ordered by them; the edges are the rows of mpc.branch in service (the 11th
// column, status, not zero, as MATPOWER itself takes it), from bus (1st) to bus (2nd), parallel
// branches once. Everything else in the file is skipped; '%' starts a comment.
#include <algorithm>
#include <charconv>

#include "read_text.h"

namespace {

// Zero-based, so this is the 11th word of a branch row; ler_ramos refuses rows of 10 words or
// fewer before it reads there.
constexpr size_t coluna_do_estado = 10;

// A matrix of the file as its rows of words, each row with the line it starts on.
struct matriz_mpc {
    // Views into the file's text, not copies, so the text has to outlive the matrix.
    std::vector<std::string_view> valores;
    // One entry more than there are rows: row i runs from inicio[i] up to inicio[i + 1], and rows
    // of 3 and 2 words give {0, 3, 5}. The leading 0 also gives fechar_linha a back() to compare
    // with before the first row.
    std::vector<size_t> inicio{0};
    std::vector<int64_t> linha;
    int64_t declarada = 0;  // the line of "mpc.X = ["
    size_t linhas() const { return linha.size(); }
    size_t colunas(size_t i) const { return inicio[i + 1] - inicio[i]; }
    std::string_view valor(size_t i, size_t j) const { return valores[inicio[i] + j]; }
};

std::string_view sem_comentario(std::string_view linha) { return linha.substr(0, linha.find('%')); }

// With no word since the last row ended this does nothing, so blank lines and a ';' at the end of
// a line add no empty rows. Each stored row therefore has at least one word, which numerar_barras
// relies on when it reads column 0. Clearing linha_aberta makes the next word record its own line.
void fechar_linha(matriz_mpc& m, int64_t& linha_aberta) {
    if (m.valores.size() == m.inicio.back()) return;
    m.inicio.push_back(m.valores.size());
    m.linha.push_back(linha_aberta);
    linha_aberta = 0;
}

// The rows after the '[' whose line's rest is 'resto', to the closing ']'. A row ends at ';' or
// at the end of a line, except after "..."; values are split at blanks and commas.
bool ler_linhas(linhas_do_texto& texto, std::string_view resto, const char* nome, matriz_mpc& m, falha_de_leitura& falha) {
    int64_t linha_aberta = 0;
    for (;;) {
        bool continua = false;
        for (size_t i = 0; i < resto.size();) {
            char c = resto[i];
            if (eh_branco(c) || c == ',') {
                i++;
            } else if (c == ';') {
                fechar_linha(m, linha_aberta);
                i++;
            } else if (c == ']') {
                fechar_linha(m, linha_aberta);
                return true;
            } else if (resto.substr(i).starts_with("...")) {
                // The rest of the line after "..." is dropped and the row stays open, so the next
                // line's words join it while linha_aberta keeps the line it began on.
                continua = true;
                break;
            } else {
                // A word also stops at ';' and ']', so "0;" needs no blank before the mark, which
                // is left for the next turn of the loop.
                size_t fim = resto.find_first_of(" \t\v\f\r,;]", i);
                fim = fim == std::string_view::npos ? resto.size() : fim;
                if (linha_aberta == 0) linha_aberta = texto.numero;
                m.valores.push_back(resto.substr(i, fim - i));
                i = fim;
            }
        }
        if (!continua) fechar_linha(m, linha_aberta);
        std::string_view linha;
        if (!proxima_linha(texto, linha))
            return falhar_em(falha, m.declarada, std::string("o arquivo acaba antes do ']' que fecha ") + nome);
        resto = sem_comentario(linha);
    }
}

// Whether the line assigns 'nome' ("mpc.bus = [ ..."), with 'resto' what follows its '['.
bool eh_atribuicao(std::string_view linha, std::string_view nome, std::string_view& resto) {
    size_t i = linha.find_first_not_of(" \t\v\f\r");
    if (i == std::string_view::npos || !linha.substr(i).starts_with(nome)) return false;
    resto = linha.substr(i + nome.size());
    size_t k = resto.find_first_not_of(" \t\v\f\r");
    // The next non-blank after the name must be '=', so a longer name that begins alike, such as
    // mpc.bus_name, is not taken for mpc.bus.
    if (k == std::string_view::npos || resto[k] != '=') return false;
    k = resto.find_first_not_of(" \t\v\f\r", k + 1);
    if (k == std::string_view::npos || resto[k] != '[') return false;
    resto.remove_prefix(k + 1);
    return true;
}

bool ler_matrizes(std::string_view conteudo, matriz_mpc& barras, matriz_mpc& ramos, falha_de_leitura& falha) {
    linhas_do_texto texto = iniciar_linhas(conteudo);
    std::string_view linha, resto;
    while (proxima_linha(texto, linha)) {
        linha = sem_comentario(linha);
        for (auto [nome, m] : {std::pair{"mpc.bus", &barras}, std::pair{"mpc.branch", &ramos}}) {
            if (!eh_atribuicao(linha, nome, resto)) continue;
            if (m->declarada > 0)
                return falhar_em(falha, texto.numero, std::string("um segundo ") + nome + "; o primeiro está na linha " +
                                                          std::to_string(m->declarada));
            m->declarada = texto.numero;
            // ler_linhas advances the same texto, so the outer loop resumes on the line after the
            // one with the ']'.
            if (!ler_linhas(texto, resto, nome, *m, falha)) return false;
            break;
        }
    }
    // Tested only at the end because the two matrices may come in either order; an empty "mpc.bus
    // = []" has its line recorded and passes.
    if (barras.declarada == 0) return falhar_em(falha, 0, "falta a matriz mpc.bus");
    if (ramos.declarada == 0) return falhar_em(falha, 0, "falta a matriz mpc.branch");
    return true;
}

bool ler_barra(std::string_view palavra, int64_t linha, int32_t& barra, falha_de_leitura& falha) {
    int64_t valor;
    if (!ler_numero(palavra, valor) || valor < 0 || valor > INT32_MAX)
        return falhar_em(falha, linha, citar(palavra) + " não é um número de barra (um inteiro de 0 a " + std::to_string(INT32_MAX) + ")");
    barra = static_cast<int32_t>(valor);
    return true;
}

// The buses sorted by number, each with its row; a number twice is refused.
bool numerar_barras(const matriz_mpc& barras, std::vector<int32_t>& numeros, falha_de_leitura& falha) {
    std::vector<std::pair<int32_t, size_t>> pares(barras.linhas());
    for (size_t i = 0; i < barras.linhas(); i++) {
        if (!ler_barra(barras.valor(i, 0), barras.linha[i], pares[i].first, falha)) return false;
        pares[i].second = i;
    }
    std::sort(pares.begin(), pares.end());
    // Sorting put equal numbers side by side, so comparing neighbours finds any repeat; the error
    // is placed at the later row and names the earlier one. Adding 1 to i, rather than taking 1
    // from size(), keeps an empty matrix from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < pares.size(); i++)
        if (pares[i].first == pares[i + 1].first)
            return falhar_em(falha, barras.linha[std::max(pares[i].second, pares[i + 1].second)],
                             "a barra " + std::to_string(pares[i].first) + " já está na linha " +
                                 std::to_string(barras.linha[std::min(pares[i].second, pares[i + 1].second)]));
    numeros.resize(pares.size());
    // The position here becomes the vertex: buses 30, 10, 20 give {10, 20, 30}, so bus 10 is
    // vertex 0.
    for (size_t i = 0; i < pares.size(); i++) numeros[i] = pares[i].first;
    return true;
}

bool em_servico(std::string_view palavra, int64_t linha, bool& ligado, falha_de_leitura& falha) {
    double estado;
    auto [fim, erro] = std::from_chars(palavra.data(), palavra.data() + palavra.size(), estado);
    // The whole word must be consumed, so "1x" is refused; "1", "1.0" and "-1" all parse and count
    // as in service, since only zero switches a branch off.
    if (erro != std::errc() || fim != palavra.data() + palavra.size())
        return falhar_em(falha, linha, "o estado " + citar(palavra) + " do ramo não é um número");
    ligado = estado != 0;
    return true;
}

bool ler_ramos(const matriz_mpc& ramos, const std::vector<int32_t>& numeros, std::vector<aresta_lida>& arestas,
               falha_de_leitura& falha) {
    auto vertice = [&](std::string_view palavra, int64_t linha, int32_t& v) {
        int32_t barra;
        if (!ler_barra(palavra, linha, barra, falha)) return false;
        // Needs numeros ascending, as numerar_barras leaves it. An absent bus lands on a larger
        // number or on end(), hence both tests below.
        auto onde = std::lower_bound(numeros.begin(), numeros.end(), barra);
        if (onde == numeros.end() || *onde != barra)
            return falhar_em(falha, linha, "a barra " + std::to_string(barra) + " do ramo não está em mpc.bus");
        v = static_cast<int32_t>(onde - numeros.begin());
        return true;
    };
    for (size_t i = 0; i < ramos.linhas(); i++) {
        int64_t linha = ramos.linha[i];
        if (ramos.colunas(i) <= coluna_do_estado)
            return falhar_em(falha, linha, "o ramo tem " + std::to_string(ramos.colunas(i)) +
                                               " colunas, e o estado é a 11ª");
        bool ligado;
        aresta_lida par;
        // Both ends are checked even when the branch is out of service, so an unknown bus there
        // still fails the whole read.
        if (!em_servico(ramos.valor(i, coluna_do_estado), linha, ligado, falha) ||
            !vertice(ramos.valor(i, 0), linha, par.u) || !vertice(ramos.valor(i, 1), linha, par.v))
            return false;
        if (ligado) arestas.push_back(par);
    }
    return true;
}

}  // namespace

bool ler_texto_matpower(std::string_view conteudo, grafo_lido& grafo, falha_de_leitura& falha) {
    matriz_mpc barras, ramos;
    std::vector<int32_t> numeros;
    std::vector<aresta_lida> arestas;
    if (!ler_matrizes(conteudo, barras, ramos, falha) || !numerar_barras(barras, numeros, falha) ||
        !ler_ramos(ramos, numeros, arestas, falha))
        return false;
    montar_csr(static_cast<int32_t>(numeros.size()), arestas, grafo);
    // numeros is in vertex order, so entry i is the label of vertex i; the copy widens the numbers
    // to int64_t.
    rotulos_de_valores(std::vector<int64_t>(numeros.begin(), numeros.end()), grafo);
    return true;
}
