// METIS graphs: '%' comment lines, a header "N M [FMT [NCON]]", then one line per vertex, from
// vertex 1, listing its neighbours (an empty line is a vertex without any). FMT's digits say
// whether a line starts with the vertex's size (100) and NCON weights (10), and whether each
// neighbour is followed by its edge's weight (1). Every edge is in both of its vertices' lists,
// so the lists hold 2M neighbours.
#include "read_text.h"

namespace {

// Turns METIS text into the shared adjacency arrays in one forward pass. The first line that is
// neither blank nor a comment fills a cabecalho, and each later non-comment line is read by
// ler_lista as the list of the next vertex, split as that header says. Edges gather in one list,
// which montar_csr makes into the arrays once the numbers of lists and of neighbours match the
// header. The first failure ends the reading, with its message in 'falha'.
struct cabecalho {
    int64_t n = 0, m = 0, linha = 0;
    bool tamanho = false, pesos_de_aresta = false;
    int64_t pesos_de_vertice = 0;  // words after the size, before the neighbours
};

bool formato_invalido(falha_de_leitura& falha, int64_t linha) {
    return falhar_em(falha, linha, "o cabeçalho deve ser \"N M [FMT [NCON]]\", com FMT de até três dígitos 0 ou 1");
}

bool ler_cabecalho(std::string_view linha, int64_t numero, cabecalho& c, falha_de_leitura& falha) {
    std::string_view palavras[5];
    // Room for one word more than the header may have, so that a fifth word gives k == 5 and is
    // refused instead of being ignored.
    size_t k = separar(linha, palavras, 5);
    c.linha = numero;
    if (k < 2 || k > 4 || !ler_numero(palavras[0], c.n) || !ler_numero(palavras[1], c.m) || c.n < 0 || c.m < 0)
        return formato_invalido(falha, numero);
    if (c.n > INT32_MAX)
        return falhar_em(falha, numero, std::to_string(c.n) + " vértices passam do limite de " + std::to_string(INT32_MAX));
    std::string_view fmt = k >= 3 ? palavras[2] : "0";
    if (fmt.size() > 3 || fmt.find_first_not_of("01") != std::string_view::npos) return formato_invalido(falha, numero);
    // FMT may omit its leading zeros: "1" becomes "001", edge weights only, and "10" becomes
    // "010", vertex weights only.
    std::string digitos = std::string(3 - fmt.size(), '0') + std::string(fmt);
    c.tamanho = digitos[0] == '1';
    c.pesos_de_aresta = digitos[2] == '1';
    c.pesos_de_vertice = digitos[1] == '1' ? 1 : 0;
    // A given NCON replaces the default of one weight; 0 is accepted and leaves no weight to skip.
    if (k == 4 && (!ler_numero(palavras[3], c.pesos_de_vertice) || c.pesos_de_vertice < 0 || c.pesos_de_vertice > 1000))
        return formato_invalido(falha, numero);
    if (k == 4 && digitos[1] != '1') return formato_invalido(falha, numero);
    return true;
}

bool ler_lista(std::string_view linha, int64_t numero, int32_t v, const cabecalho& c, std::vector<aresta_lida>& arestas,
               int64_t& entradas, falha_de_leitura& falha) {
    std::string_view palavra;
    // The flag adds as 0 or 1: FMT 110 with NCON 2 skips three words. They are not checked as
    // numbers, but must be there even for a vertex without neighbours.
    for (int64_t pular = c.pesos_de_vertice + c.tamanho; pular > 0; pular--)
        if (!proxima_palavra(linha, palavra))
            return falhar_em(falha, numero, "faltam o tamanho e os pesos que o cabeçalho pede antes dos vizinhos");
    while (proxima_palavra(linha, palavra)) {
        int64_t u;
        if (!ler_numero(palavra, u)) return falhar_em(falha, numero, citar(palavra) + " não é um número de vértice");
        if (u < 1 || u > c.n)
            return falhar_em(falha, numero, "o vértice " + citar(palavra) + " não existe: a linha " + std::to_string(c.linha) +
                                                " declara " + std::to_string(c.n) + " vértices, numerados a partir de 1");
        // The weight is taken off the line unread, so with FMT 1 the line "2 7 3 9" lists vertices
        // 2 and 3. It overwrites 'palavra', hence the message built from u.
        if (c.pesos_de_aresta && !proxima_palavra(linha, palavra))
            return falhar_em(falha, numero, "falta o peso da aresta até o vértice " + std::to_string(u));
        arestas.push_back({v, static_cast<int32_t>(u - 1)});
        entradas++;
    }
    return true;
}

bool eh_comentario(std::string_view linha) {
    size_t i = linha.find_first_not_of(" \t\v\f\r");
    return i != std::string_view::npos && linha[i] == '%';
}

bool so_brancos(std::string_view linha) { return linha.find_first_not_of(" \t\v\f\r") == std::string_view::npos; }

}  // namespace

bool ler_texto_metis(std::string_view conteudo, grafo_lido& grafo, falha_de_leitura& falha) {
    linhas_do_texto texto = iniciar_linhas(conteudo);
    std::string_view linha;
    // Blank lines are skipped only before the header; after it, one stands for a vertex.
    bool achou = false;
    while (!achou && proxima_linha(texto, linha)) achou = !eh_comentario(linha) && !so_brancos(linha);
    cabecalho c;
    if (!achou) return falhar_em(falha, 0, "falta o cabeçalho \"N M\"");
    if (!ler_cabecalho(linha, texto.numero, c, falha)) return false;
    std::vector<aresta_lida> arestas;
    int64_t entradas = 0;
    int32_t v = 0;
    while (proxima_linha(texto, linha)) {
        if (eh_comentario(linha)) continue;
        // With the lists complete, blank lines at the end are harmless, but a further list means
        // that the header and the body disagree.
        if (v == c.n) {
            if (so_brancos(linha)) continue;
            return falhar_em(falha, texto.numero, "uma linha a mais: a linha " + std::to_string(c.linha) + " declara " +
                                                      std::to_string(c.n) + " vértices");
        }
        if (!ler_lista(linha, texto.numero, v, c, arestas, entradas, falha)) return false;
        v++;
    }
    // The file's end, after a last newline, is the empty line of a last vertex without neighbours.
    if (v < c.n && v + 1 == c.n && conteudo.ends_with('\n')) v++;
    if (v < c.n)
        return falhar_em(falha, 0, "o arquivo acaba depois de " + std::to_string(v) + " das " + std::to_string(c.n) +
                                       " listas de vizinhos que a linha " + std::to_string(c.linha) + " declara");
    // Loops and repeats count here as written: 3 declared edges need 6 neighbours. Doubling cannot
    // overflow, since ler_numero keeps values below 10^16.
    if (entradas != 2 * c.m)
        return falhar_em(falha, c.linha, "o cabeçalho declara " + std::to_string(c.m) + " arestas, mas as listas têm " +
                                             std::to_string(entradas) + " vizinhos, e não o dobro delas");
    // Arrays sized by n are allocated only now, when the file has shown a line for each vertex.
    montar_csr(static_cast<int32_t>(c.n), arestas, grafo);
    grafo.primeiro_rotulo = 1;
    return true;
}
