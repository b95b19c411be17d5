// MatrixMarket coordinate files: the banner "%%MatrixMarket matrix coordinate FIELD SYMMETRY",
// '%' comment lines, "ROWS COLUMNS ENTRIES" for a square matrix, then one "I J [VALUE]" line per
// entry, numbered from 1. Every entry is an edge, whatever its value and on either side of the
// diagonal; entries on the diagonal are dropped.
#include <algorithm>

#include "read_text.h"

namespace {

// Reads MatrixMarket text in stages that depend on each other: the banner tells how many values
// follow the indices of an entry, the size line gives the vertices and the entries to expect, and
// the lines after it give one edge each. The pairs, counted from 0, gather in a list that
// montar_csr turns into the adjacency arrays, merging an edge stored on both sides of the
// diagonal. The first failure ends the reading, with its message in 'falha'.
bool igual_sem_caixa(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Setting bit 0x20 makes ASCII capitals small: 'M' (0x4D) and 'm' (0x6D) both give 0x6D. The
    // '%' and '-' of the expected words already have the bit.
    for (size_t i = 0; i < a.size(); i++)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return true;
}

// How many values each entry carries after its two indices.
bool ler_cabecalho(std::string_view linha, int64_t numero, int& valores, falha_de_leitura& falha) {
    std::string_view p[6];
    size_t k = separar(linha, p, 6);
    if (k != 5 || !igual_sem_caixa(p[0], "%%MatrixMarket") || !igual_sem_caixa(p[1], "matrix"))
        return falhar_em(falha, numero, "a primeira linha deve ser \"%%MatrixMarket matrix coordinate CAMPO SIMETRIA\"");
    if (!igual_sem_caixa(p[2], "coordinate"))
        return falhar_em(falha, numero, "só o formato coordinate descreve um grafo, não " + citar(p[2]));
    // The values are only counted, to know how long an entry must be: "3 1" for pattern, "3 1 0.5"
    // for real, "3 1 0.5 2" for complex.
    if (igual_sem_caixa(p[3], "pattern")) valores = 0;
    else if (igual_sem_caixa(p[3], "integer") || igual_sem_caixa(p[3], "real")) valores = 1;
    else if (igual_sem_caixa(p[3], "complex")) valores = 2;
    else return falhar_em(falha, numero, "o campo " + citar(p[3]) + " não é pattern, integer, real nem complex");
    // The symmetry is checked but not handed on: edges have no direction here, so one stored half
    // and both halves give the same graph.
    if (!igual_sem_caixa(p[4], "general") && !igual_sem_caixa(p[4], "symmetric") &&
        !igual_sem_caixa(p[4], "skew-symmetric") && !igual_sem_caixa(p[4], "hermitian"))
        return falhar_em(falha, numero, "a simetria " + citar(p[4]) + " não é general, symmetric, skew-symmetric nem hermitian");
    return true;
}

bool pular(std::string_view linha) {
    size_t i = linha.find_first_not_of(" \t\v\f\r");
    return i == std::string_view::npos || linha[i] == '%';
}

bool ler_tamanho(std::string_view linha, int64_t numero, int64_t& n, int64_t& entradas, falha_de_leitura& falha) {
    std::string_view p[4];
    int64_t colunas;
    if (separar(linha, p, 4) != 3 || !ler_numero(p[0], n) || !ler_numero(p[1], colunas) || !ler_numero(p[2], entradas) ||
        n < 0 || colunas < 0 || entradas < 0)
        return falhar_em(falha, numero, "a linha do tamanho deve ser \"LINHAS COLUNAS ENTRADAS\"");
    // Row i and column i are the same vertex, so the two counts must agree.
    if (n != colunas)
        return falhar_em(falha, numero, "a matriz de " + std::to_string(n) + " por " + std::to_string(colunas) + " não é quadrada");
    if (n > INT32_MAX)
        return falhar_em(falha, numero, std::to_string(n) + " vértices passam do limite de " + std::to_string(INT32_MAX));
    return true;
}

bool ler_indice(std::string_view palavra, int64_t n, int64_t linha, int64_t linha_do_tamanho, int32_t& v, falha_de_leitura& falha) {
    int64_t valor;
    if (!ler_numero(palavra, valor)) return falhar_em(falha, linha, citar(palavra) + " não é um número de vértice");
    if (valor < 1 || valor > n)
        return falhar_em(falha, linha, "o vértice " + citar(palavra) + " não existe: a linha " + std::to_string(linha_do_tamanho) +
                                           " declara " + std::to_string(n) + " vértices, numerados a partir de 1");
    // The cast cannot lose anything: valor is at most n, which ler_tamanho has kept within
    // INT32_MAX.
    v = static_cast<int32_t>(valor - 1);
    return true;
}

}  // namespace

bool ler_texto_mtx(std::string_view conteudo, grafo_lido& grafo, falha_de_leitura& falha) {
    linhas_do_texto texto = iniciar_linhas(conteudo);
    std::string_view linha;
    int valores = 0;
    // The banner must be the very first line. It cannot be searched for with 'pular', which would
    // take its leading '%' for a comment.
    if (!proxima_linha(texto, linha)) return falhar_em(falha, 0, "o arquivo está vazio");
    if (!ler_cabecalho(linha, texto.numero, valores, falha)) return false;
    bool achou = false;
    while (!achou && proxima_linha(texto, linha)) achou = !pular(linha);
    if (!achou) return falhar_em(falha, 0, "falta a linha do tamanho, \"LINHAS COLUNAS ENTRADAS\"");
    // Kept now because texto.numero moves on with each line, and later messages point back to the
    // size line.
    int64_t n, entradas, linha_do_tamanho = texto.numero;
    // Unlike a list per vertex, entries need not mention each vertex, so n is weighed against the
    // file's size before arrays are allocated for it: 100 bytes may declare at most 1124 vertices.
    if (!ler_tamanho(linha, texto.numero, n, entradas, falha) || !contagem_cabe(n, conteudo.size(), texto.numero, falha))
        return false;
    std::vector<aresta_lida> arestas;
    // The declared count is not believed beyond the number of lines: a file of 50 lines that
    // declares 10^12 entries reserves 50 pairs.
    reservar_grande(arestas, static_cast<size_t>(std::min<int64_t>(entradas, static_cast<int64_t>(contar_linhas(conteudo)))));
    std::string_view p[4];
    int64_t lidas = 0;
    while (proxima_linha(texto, linha)) {
        if (pular(linha)) continue;
        // Tested before the words are split, so a surplus line is reported as such even when it is
        // malformed.
        if (lidas == entradas)
            return falhar_em(falha, texto.numero, "uma entrada a mais: a linha " + std::to_string(linha_do_tamanho) +
                                                      " declara " + std::to_string(entradas));
        // Four slots hold the longest entry, two indices and a complex value. Words beyond those
        // needed are ignored, and the values are not checked as numbers.
        if (separar(linha, p, 4) < static_cast<size_t>(2 + valores))
            return falhar_em(falha, texto.numero, valores == 0 ? "a entrada deve ser \"I J\"" : "a entrada deve ser \"I J VALOR\"");
        aresta_lida par;
        if (!ler_indice(p[0], n, texto.numero, linha_do_tamanho, par.u, falha) ||
            !ler_indice(p[1], n, texto.numero, linha_do_tamanho, par.v, falha))
            return false;
        // Diagonal entries go in too, since ENTRIES counts them; montar_csr drops them later.
        arestas.push_back(par);
        lidas++;
    }
    if (lidas < entradas)
        return falhar_em(falha, 0, "o arquivo acaba depois de " + std::to_string(lidas) + " das " + std::to_string(entradas) +
                                       " entradas que a linha " + std::to_string(linha_do_tamanho) + " declara");
    montar_csr(static_cast<int32_t>(n), arestas, grafo);
    grafo.primeiro_rotulo = 1;
    return true;
}
