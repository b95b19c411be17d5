// graph6, nauty's one-line format: the vertex count N(n), then the upper triangle column by
// column, x(0,1) x(0,2) x(1,2) x(0,3) ..., six bits to a character, the first bit the highest,
// each character holding its six bits plus 63; an optional ">>graph6<<" before it. One graph a
// file: a second line with anything on it is refused.
#include "read_text.h"

namespace {

constexpr std::string_view cabecalho_graph6 = ">>graph6<<";

int64_t seis_bits(char c) { return c - 63; }

bool conferir_caracteres(std::string_view cadeia, size_t antes, int64_t linha, falha_de_leitura& falha) {
    for (size_t i = 0; i < cadeia.size(); i++)
        if (cadeia[i] < 63 || cadeia[i] > 126)
            return falhar_em(falha, linha, "o caractere " + citar(cadeia.substr(i, 1)) + " na posição " +
                                               std::to_string(antes + i + 1) + " não pertence ao graph6 (só de '?' a '~')");
    return true;
}

// N(n): one character below 126 for n up to 62; 126 and three more for up to 258047; 126 twice
// and six more beyond. 'usados' is how many characters it took.
bool ler_tamanho(std::string_view cadeia, int64_t linha, int64_t& n, size_t& usados, falha_de_leitura& falha) {
    usados = cadeia.empty() || cadeia[0] != '~' ? 1 : cadeia.size() > 1 && cadeia[1] == '~' ? 8 : 4;
    if (cadeia.size() < usados) return falhar_em(falha, linha, "o número de vértices está incompleto");
    size_t inicio = usados == 1 ? 0 : usados == 4 ? 1 : 2;
    n = 0;
    for (size_t i = inicio; i < usados; i++) n = n * 64 + seis_bits(cadeia[i]);
    if (n > INT32_MAX)
        return falhar_em(falha, linha, std::to_string(n) + " vértices passam do limite de " + std::to_string(INT32_MAX));
    return true;
}

// Checked before anything is allocated, so a short string claiming many vertices costs nothing.
bool conferir_comprimento(int64_t n, std::string_view bits, int64_t linha, falha_de_leitura& falha) {
    int64_t esperados = (n * (n > 0 ? n - 1 : 0) / 2 + 5) / 6;
    if (static_cast<int64_t>(bits.size()) == esperados) return true;
    return falhar_em(falha, linha, std::to_string(n) + " vértices pedem " + std::to_string(esperados) +
                                       " caracteres depois do número de vértices, mas há " + std::to_string(bits.size()));
}

bool decodificar(int64_t n, std::string_view bits, int64_t linha, grafo_lido& grafo, falha_de_leitura& falha) {
    std::vector<aresta_lida> arestas;
    int64_t k = 0;
    for (int32_t c = 1; c < n; c++)
        for (int32_t r = 0; r < c; r++, k++)
            if ((seis_bits(bits[static_cast<size_t>(k / 6)]) >> (5 - k % 6)) & 1) arestas.push_back({r, c});
    // The padding of the last character is zero in every string nauty writes; anything else
    // means the string was cut or mangled.
    if (k % 6 != 0 && (seis_bits(bits[static_cast<size_t>(k / 6)]) & ((1 << (6 - k % 6)) - 1)) != 0)
        return falhar_em(falha, linha, "os bits que sobram no último caractere deviam ser zero");
    montar_csr(static_cast<int32_t>(n), arestas, grafo);
    return true;
}

std::string_view aparar(std::string_view linha) {
    while (!linha.empty() && eh_branco(linha.back())) linha.remove_suffix(1);
    return linha;
}

}  // namespace

bool ler_texto_graph6(std::string_view conteudo, grafo_lido& grafo, falha_de_leitura& falha) {
    linhas_do_texto texto = iniciar_linhas(conteudo);
    std::string_view linha, cadeia;
    int64_t numero = 0;
    while (proxima_linha(texto, linha)) {
        if (aparar(linha).find_first_not_of(" \t\v\f\r") == std::string_view::npos) continue;
        if (numero > 0)
            return falhar_em(falha, texto.numero, "outro grafo, mas o arquivo só pode ter um (a linha " +
                                                      std::to_string(numero) + " já tem o primeiro)");
        numero = texto.numero;
        cadeia = aparar(linha);
    }
    if (numero == 0) return falhar_em(falha, 0, "o arquivo não tem nenhum grafo");
    size_t antes = 0;
    while (eh_branco(cadeia[antes])) antes++;
    if (cadeia.substr(antes).starts_with(cabecalho_graph6)) antes += cabecalho_graph6.size();
    cadeia.remove_prefix(antes);
    int64_t n;
    size_t usados;
    return conferir_caracteres(cadeia, antes, numero, falha) && ler_tamanho(cadeia, numero, n, usados, falha) &&
           conferir_comprimento(n, cadeia.substr(usados), numero, falha) &&
           decodificar(n, cadeia.substr(usados), numero, grafo, falha);
}
