// The edge list of networkx, SNAP and Network Repository: two labels a line, any non-blank words,
// the rest of the line ignored; lines (or the rest of a line) from a word that starts with # or %
// are comments; a first line holding one number alone is the count n, the vertices then being
// 0 .. n-1. Without it the vertices are the labels that appear: by value when every label is a
// number (a decimal integer of at most 18 digits, written without a '+' or leading zeros, so that
// each value has one spelling), else by first appearance.
#include <algorithm>

#include "read_text.h"

namespace {

constexpr int64_t maior_contagem = INT32_MAX;

bool eh_comentario(std::string_view palavra) { return palavra[0] == '#' || palavra[0] == '%'; }

// The line's first two labels: how many there are, up to two.
int rotulos_da_linha(std::string_view linha, std::string_view& a, std::string_view& b) {
    if (!proxima_palavra(linha, a) || eh_comentario(a)) return 0;
    if (!proxima_palavra(linha, b) || eh_comentario(b)) return 1;
    return 2;
}

bool um_rotulo_so(falha_de_leitura& falha, int64_t linha, std::string_view a) {
    return falhar_em(falha, linha, "a linha tem um rótulo só, " + citar(a) + "; uma aresta pede dois");
}

bool numero_canonico(std::string_view palavra, int64_t& valor) {
    bool negativo = !palavra.empty() && palavra[0] == '-';
    if (negativo) palavra.remove_prefix(1);
    if (palavra.empty() || palavra.size() > 18 || (palavra[0] == '0' && (palavra.size() > 1 || negativo)))
        return false;
    int64_t absoluto = 0;
    for (char c : palavra) {
        if (static_cast<unsigned>(c - '0') >= 10) return false;
        absoluto = absoluto * 10 + (c - '0');
    }
    valor = negativo ? -absoluto : absoluto;
    return true;
}

bool vertice_contado(std::string_view palavra, int64_t n, int64_t linha, int64_t linha_da_contagem,
                     int32_t& v, falha_de_leitura& falha) {
    int64_t valor;
    bool numero = ler_numero(palavra, valor);
    if (numero && valor >= 0 && valor < n) {
        v = static_cast<int32_t>(valor);
        return true;
    }
    std::string declara = ": a linha " + std::to_string(linha_da_contagem) + " declara " + std::to_string(n) +
                          " vértices, numerados a partir de 0";
    if (!numero) return falhar_em(falha, linha, citar(palavra) + " não é um número de vértice" + declara);
    return falhar_em(falha, linha, "o vértice " + citar(palavra) + " não existe" + declara);
}

bool ler_com_contagem(linhas_do_texto& texto, int64_t n, grafo_lido& grafo, falha_de_leitura& falha) {
    int64_t linha_da_contagem = texto.numero;
    std::vector<aresta_lida> arestas;
    reservar_grande(arestas, contar_linhas(std::string_view(texto.p, static_cast<size_t>(texto.fim - texto.p))));
    std::string_view linha, a, b;
    while (proxima_linha(texto, linha)) {
        int64_t x, y;
        if (par_rapido(linha, x, y) && x < n && y < n) {
            arestas.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y)});
            continue;
        }
        int k = rotulos_da_linha(linha, a, b);
        if (k == 0) continue;
        if (k == 1) return um_rotulo_so(falha, texto.numero, a);
        aresta_lida par;
        if (!vertice_contado(a, n, texto.numero, linha_da_contagem, par.u, falha) ||
            !vertice_contado(b, n, texto.numero, linha_da_contagem, par.v, falha))
            return false;
        arestas.push_back(par);
    }
    montar_csr(static_cast<int32_t>(n), arestas, grafo);
    return true;
}

bool muitos_vertices(falha_de_leitura& falha) {
    return falhar_em(falha, 0, "os rótulos passam de " + std::to_string(maior_contagem) + " vértices");
}

// Each value's vertex, by the rank of the value among the distinct ones; a dense range of values
// (the usual 0 .. n-1 or 1 .. n) is ranked through a table, any other by binary search.
bool numerar_valores(std::vector<int64_t>& valores, std::vector<aresta_lida>& arestas, grafo_lido& grafo,
                     falha_de_leitura& falha) {
    auto [menor, maior] = std::minmax_element(valores.begin(), valores.end());
    int64_t base = *menor;
    auto faixa = static_cast<uint64_t>(*maior - *menor);
    std::vector<int64_t> distintos;
    arestas.resize(valores.size() / 2);
    if (faixa <= 2 * valores.size() + 1024) {
        std::vector<int32_t> posto(faixa + 1, -1);
        for (int64_t valor : valores) posto[static_cast<size_t>(valor - base)] = 0;
        for (size_t i = 0; i <= faixa; i++)
            if (posto[i] == 0) {
                if (distintos.size() >= static_cast<size_t>(maior_contagem)) return muitos_vertices(falha);
                posto[i] = static_cast<int32_t>(distintos.size());
                distintos.push_back(base + static_cast<int64_t>(i));
            }
        for (size_t i = 0; i < arestas.size(); i++)
            arestas[i] = {posto[static_cast<size_t>(valores[2 * i] - base)], posto[static_cast<size_t>(valores[2 * i + 1] - base)]};
    } else {
        distintos = valores;
        std::sort(distintos.begin(), distintos.end());
        distintos.erase(std::unique(distintos.begin(), distintos.end()), distintos.end());
        if (distintos.size() > static_cast<size_t>(maior_contagem)) return muitos_vertices(falha);
        auto posto = [&](int64_t valor) {
            return static_cast<int32_t>(std::lower_bound(distintos.begin(), distintos.end(), valor) - distintos.begin());
        };
        for (size_t i = 0; i < arestas.size(); i++) arestas[i] = {posto(valores[2 * i]), posto(valores[2 * i + 1])};
    }
    std::vector<int64_t>().swap(valores);
    montar_csr(static_cast<int32_t>(distintos.size()), arestas, grafo);
    rotulos_de_valores(distintos, grafo);
    return true;
}

// Labels that are all numbers; 'numeros' false, with nothing read, at the first that is not.
bool ler_numeros(linhas_do_texto texto, bool& numeros, grafo_lido& grafo, falha_de_leitura& falha) {
    std::vector<int64_t> valores;
    reservar_grande(valores, 2 * contar_linhas(std::string_view(texto.p, static_cast<size_t>(texto.fim - texto.p))));
    std::string_view linha, a, b;
    numeros = true;
    while (proxima_linha(texto, linha)) {
        int64_t x, y;
        if (par_rapido(linha, x, y)) {
            valores.push_back(x);
            valores.push_back(y);
            continue;
        }
        int k = rotulos_da_linha(linha, a, b);
        if (k == 0) continue;
        if (k == 1) return um_rotulo_so(falha, texto.numero, a);
        if (!numero_canonico(a, x) || !numero_canonico(b, y)) {
            numeros = false;
            return false;
        }
        valores.push_back(x);
        valores.push_back(y);
    }
    std::vector<aresta_lida> arestas;
    if (valores.empty()) return falhar_em(falha, 0, "o arquivo não tem nenhuma aresta nem o número de vértices");
    return numerar_valores(valores, arestas, grafo, falha);
}

uint64_t espalhar_bytes(std::string_view palavra) {
    uint64_t h = UINT64_C(0x9E3779B97F4A7C15) ^ palavra.size();
    size_t i = 0;
    for (; i + 8 <= palavra.size(); i += 8) {
        uint64_t bloco;
        memcpy(&bloco, palavra.data() + i, 8);
        h = (h ^ bloco) * UINT64_C(0xBF58476D1CE4E5B9);
        h ^= h >> 31;
    }
    uint64_t resto = 0;
    memcpy(&resto, palavra.data() + i, palavra.size() - i);
    // splitmix64's finish, so that the low bits that pick a slot depend on every byte.
    h ^= resto;
    h = (h ^ (h >> 30)) * UINT64_C(0xBF58476D1CE4E5B9);
    h = (h ^ (h >> 27)) * UINT64_C(0x94D049BB133111EB);
    return h ^ (h >> 31);
}

// The labels met so far, by first appearance, and an open-addressing table of their numbers. A
// slot holds a label of up to 8 bytes itself, and a longer one's hash, so that finding a label
// mostly costs the one cache miss of its slot rather than a visit to the file's text.
struct casa_de_rotulo {
    uint64_t chave = 0;  // the bytes of a short label, else its hash
    int32_t numero = -1;
    int32_t tamanho = 0;
};

uint64_t chave_de(std::string_view rotulo) {
    if (rotulo.size() > 8) return espalhar_bytes(rotulo);
    uint64_t chave = 0;
    memcpy(&chave, rotulo.data(), rotulo.size());
    return chave;
}

struct rotulos_vistos {
    std::vector<std::string_view> rotulos;
    std::vector<casa_de_rotulo> casas = std::vector<casa_de_rotulo>(size_t{1} << 12);

    size_t casa_de(std::string_view rotulo, uint64_t chave) const {
        size_t mascara = casas.size() - 1;
        size_t i = (rotulo.size() > 8 ? chave : espalhar_bytes(rotulo)) & mascara;
        auto tamanho = static_cast<int32_t>(rotulo.size());
        for (;; i = (i + 1) & mascara) {
            const casa_de_rotulo& casa = casas[i];
            if (casa.numero < 0) return i;
            if (casa.chave == chave && casa.tamanho == tamanho &&
                (tamanho <= 8 || rotulos[static_cast<size_t>(casa.numero)] == rotulo))
                return i;
        }
    }

    void crescer() {
        std::vector<casa_de_rotulo> antigas(casas.size() * 2);
        antigas.swap(casas);
        for (const casa_de_rotulo& casa : antigas)
            if (casa.numero >= 0) casas[casa_de(rotulos[static_cast<size_t>(casa.numero)], casa.chave)] = casa;
    }
};

bool ler_palavras(linhas_do_texto texto, grafo_lido& grafo, falha_de_leitura& falha) {
    rotulos_vistos vistos;
    std::vector<aresta_lida> arestas;
    auto vertice = [&](std::string_view rotulo, int32_t& v) {
        uint64_t chave = chave_de(rotulo);
        size_t casa = vistos.casa_de(rotulo, chave);
        if (vistos.casas[casa].numero >= 0) {
            v = vistos.casas[casa].numero;
            return true;
        }
        if (vistos.rotulos.size() >= static_cast<size_t>(maior_contagem)) return muitos_vertices(falha);
        v = static_cast<int32_t>(vistos.rotulos.size());
        vistos.casas[casa] = {chave, v, static_cast<int32_t>(rotulo.size())};
        vistos.rotulos.push_back(rotulo);
        if (2 * vistos.rotulos.size() > vistos.casas.size()) vistos.crescer();
        return true;
    };
    std::string_view linha, a, b;
    while (proxima_linha(texto, linha)) {
        int k = rotulos_da_linha(linha, a, b);
        if (k == 0) continue;
        if (k == 1) return um_rotulo_so(falha, texto.numero, a);
        aresta_lida par;
        if (!vertice(a, par.u) || !vertice(b, par.v)) return false;
        arestas.push_back(par);
    }
    montar_csr(static_cast<int32_t>(vistos.rotulos.size()), arestas, grafo);
    grafo.rotulos.assign(vistos.rotulos.begin(), vistos.rotulos.end());
    return true;
}

}  // namespace

bool ler_texto_arestas(std::string_view conteudo, grafo_lido& grafo, falha_de_leitura& falha) {
    linhas_do_texto texto = iniciar_linhas(conteudo);
    linhas_do_texto inicio = texto;
    std::string_view linha, a, b;
    while (proxima_linha(texto, linha)) {
        int k = rotulos_da_linha(linha, a, b);
        if (k == 0) {
            inicio = texto;
            continue;
        }
        if (k == 2) break;
        int64_t n;
        if (!ler_numero(a, n) || n < 0)
            return falhar_em(falha, texto.numero, "o número de vértices " + citar(a) + " não é um inteiro de 0 em diante");
        if (n > maior_contagem)
            return falhar_em(falha, texto.numero, std::to_string(n) + " vértices passam do limite de " + std::to_string(maior_contagem));
        return contagem_cabe(n, conteudo.size(), texto.numero, falha) && ler_com_contagem(texto, n, grafo, falha);
    }
    bool numeros;
    bool lido = ler_numeros(inicio, numeros, grafo, falha);
    if (numeros) return lido;
    return ler_palavras(inicio, grafo, falha);
}
