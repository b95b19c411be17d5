// DIMACS graphs: 'c' comment lines, one "p edge N M" ("p col N M" in coloring benchmarks), then
// "e U V" lines numbered from 1, anything after V ignored. M may count the e lines or the
// distinct edges, since files that list each edge both ways declare either.
#include "read_text.h"

namespace {

// Filled by the p line and consulted whenever an e line is checked. n doubles as the flag for that
// line: 0 or more means it has been met, so a graph declared with 0 vertices still counts as read.
// linha lets later errors point back to the declaration.
struct cabecalho {
    int64_t n = -1;  // -1 until the p line has been read
    int64_t m = 0;
    int64_t linha = 0;
};

bool ler_cabecalho(const std::string_view* palavras, size_t k, int64_t linha, cabecalho& p, falha_de_leitura& falha) {
    if (p.n >= 0) return falhar_em(falha, linha, "uma segunda linha p; a primeira é a linha " + std::to_string(p.linha));
    if (k != 4 || (palavras[1] != "edge" && palavras[1] != "col") || !ler_numero(palavras[2], p.n) ||
        !ler_numero(palavras[3], p.m) || p.n < 0 || p.m < 0) {
        // ler_numero writes straight into p.n, so "p edge 5 x" has already stored 5 when M fails;
        // putting -1 back marks the header as still unread.
        p.n = -1;
        return falhar_em(falha, linha, "a linha p deve ser \"p edge N M\", com N vértices e M arestas");
    }
    // Vertices are held as int32_t, so this bound is what lets the later casts of N, U and V lose
    // nothing.
    if (p.n > INT32_MAX)
        return falhar_em(falha, linha, std::to_string(p.n) + " vértices passam do limite de " + std::to_string(INT32_MAX));
    p.linha = linha;
    return true;
}

bool ler_vertice(std::string_view palavra, const cabecalho& p, int64_t linha, int32_t& v, falha_de_leitura& falha) {
    int64_t valor;
    if (!ler_numero(palavra, valor)) return falhar_em(falha, linha, citar(palavra) + " não é um número de vértice");
    if (valor < 1 || valor > p.n)
        return falhar_em(falha, linha, "o vértice " + citar(palavra) + " não existe: a linha " + std::to_string(p.linha) +
                                           " declara " + std::to_string(p.n) + " vértices, numerados a partir de 1");
    v = static_cast<int32_t>(valor - 1);
    return true;
}

bool ler_aresta(const std::string_view* palavras, size_t k, const cabecalho& p, int64_t linha, aresta_lida& par,
                falha_de_leitura& falha) {
    if (p.n < 0) return falhar_em(falha, linha, "a aresta vem antes da linha \"p edge N M\"");
    if (k < 3) return falhar_em(falha, linha, "a linha e deve ser \"e U V\"");
    return ler_vertice(palavras[1], p, linha, par.u, falha) && ler_vertice(palavras[2], p, linha, par.v, falha);
}

}  // namespace

bool ler_texto_dimacs(std::string_view conteudo, grafo_lido& grafo, falha_de_leitura& falha) {
    linhas_do_texto texto = iniciar_linhas(conteudo);
    cabecalho p;
    std::vector<aresta_lida> arestas;
    reservar_grande(arestas, contar_linhas(conteudo));
    std::string_view linha, palavras[4];
    while (proxima_linha(texto, linha)) {
        int64_t u, v;
        // The quick path takes only a plain, in-range edge after the p line: "e 3 1" with N = 3
        // gives {2, 0}. Whatever fails the test, wrong or merely spaced differently, drops to the
        // word-by-word path below, where errors are worded.
        if (p.n >= 0 && linha.starts_with("e ") && par_rapido(linha.substr(2), u, v) && u >= 1 && v >= 1 && u <= p.n &&
            v <= p.n) {
            arestas.push_back({static_cast<int32_t>(u - 1), static_cast<int32_t>(v - 1)});
            continue;
        }
        size_t k = separar(linha, palavras, 4);
        // Only the first letter is tested, so "comment" is skipped as well as "c"; k == 0 comes
        // first because a blank line has no palavras[0].
        if (k == 0 || palavras[0][0] == 'c') continue;
        if (palavras[0] == "p") {
            if (!ler_cabecalho(palavras, k, texto.numero, p, falha)) return false;
        } else if (palavras[0] == "e") {
            aresta_lida par;
            if (!ler_aresta(palavras, k, p, texto.numero, par, falha)) return false;
            arestas.push_back(par);
        } else {
            return falhar_em(falha, texto.numero, "a linha começa por " + citar(palavras[0]) + ", mas só c, p e e são aceitas");
        }
    }
    if (p.n < 0) return falhar_em(falha, 0, "falta a linha \"p edge N M\"");
    if (!contagem_cabe(p.n, conteudo.size(), p.linha, falha)) return false;
    auto linhas_e = static_cast<int64_t>(arestas.size());
    montar_csr(static_cast<int32_t>(p.n), arestas, grafo);
    grafo.primeiro_rotulo = 1;
    int64_t distintas = arestas_de(grafo);
    // With "e 1 2" and "e 2 1", linhas_e is 2 and distintas is 1, so M may be 1 or 2, and 3 is
    // refused. grafo is already filled when that refusal is returned.
    if (p.m == linhas_e || p.m == distintas) return true;
    return falhar_em(falha, p.linha, "a linha p declara " + std::to_string(p.m) + " arestas, mas as linhas e dão " +
                                         std::to_string(linhas_e) + " (" + std::to_string(distintas) + " distintas)");
}
