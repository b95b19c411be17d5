// The JSON is written by hand, in the layout of Python's json.dumps: one line, ", " and ": "
// between items, so that the output reads the same to a person and to a parser.
#include "json_report.h"

#include <cinttypes>
#include <cstdio>

namespace {

// The length of the UTF-8 sequence at 'i', or 0 when the bytes there are not one.
size_t sequencia_utf8(std::string_view t, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(t[k]); };
    unsigned char c = byte(i);
    // The high bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte such as 0x80 matches no pattern and gives 0.
    size_t tamanho = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // The end is checked before the loops below read the bytes that follow the first.
    if (tamanho == 0 || i + tamanho > t.size()) return 0;
    for (size_t k = 1; k < tamanho; k++)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8 either.
    uint32_t ponto = tamanho == 1 ? c : c & (0x7F >> tamanho);
    // Each later byte adds its low six bits: for C3 A9 the first byte leaves 3, and (3 << 6) |
    // 0x29 is 0xE9.
    for (size_t k = 1; k < tamanho; k++) ponto = (ponto << 6) | (byte(i + k) & 0x3F);
    // Indexed by length, the smallest code point that needs that many bytes: C0 80 decodes to 0,
    // below 0x80, and is refused.
    static const uint32_t menor[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ponto < menor[tamanho] || (ponto >= 0xD800 && ponto <= 0xDFFF) || ponto > 0x10FFFF) return 0;
    return tamanho;
}

// An integer with one spelling, as JSON writes a number: no sign but '-', no leading zero.
bool inteiro_json(std::string_view t) {
    // A lone "-" is left empty and refused below; "-07" fails on its leading zero, while "-0"
    // passes.
    if (!t.empty() && t[0] == '-') t.remove_prefix(1);
    if (t.empty() || (t[0] == '0' && t.size() > 1)) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string lista(const std::vector<std::string>& itens) {
    std::string texto = "[";
    for (size_t i = 0; i < itens.size(); i++) texto += (i ? ", " : "") + itens[i];
    return texto + "]";
}

std::string numero(double x) {
    char texto[32];
    snprintf(texto, sizeof texto, "%.3f", x);
    return texto;
}

std::string contadores(const estatisticas& e) {
    std::string texto = "{";
    const char* separador = "";
#define DOMINANTE_ITEM(nome, juncao, explicacao)                                  \
    texto += separador + texto_json(#nome) + ": " + std::to_string(e.nome); \
    separador = ", ";
    // The list macro expands the item once per counter, and #nome makes the field's own name the
    // JSON key, so renaming a counter changes the output.
    DOMINANTE_CONTADORES(DOMINANTE_ITEM)
#undef DOMINANTE_ITEM
    return texto + "}";
}

std::string historico(const std::vector<marco>& marcos) {
    std::vector<std::string> itens;
    for (const marco& m : marcos) {
        // Each entry is an array read by position: seconds, size, bound, as in [0.012, 7, 3].
        std::string item(1, '[');
        item.append(numero(m.segundos)).append(", ").append(std::to_string(m.tamanho)).append(", ");
        itens.push_back(item.append(std::to_string(m.limite_inferior)).append("]"));
    }
    return lista(itens);
}

}  // namespace

std::string texto_json(std::string_view texto) {
    std::string json = "\"";
    for (size_t i = 0; i < texto.size();) {
        unsigned char c = static_cast<unsigned char>(texto[i]);
        size_t tamanho = sequencia_utf8(texto, i);
        if (tamanho == 0) {
            // Only one byte is skipped, so that reading resumes at the next valid character; a
            // sequence cut after two of its three bytes gives two replacements.
            json += "\\ufffd";
            i++;
            continue;
        }
        if (c == '"' || c == '\\') {
            json += '\\';
            json += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            snprintf(escape, sizeof escape, "\\u%04x", c);
            json += escape;
        } else {
            json.append(texto.substr(i, tamanho));
        }
        i += tamanho;
    }
    return json + "\"";
}

std::vector<std::string> rotulos_json(const std::vector<int32_t>& membros, bool da_matriz, const grafo_lido& rotulos) {
    std::vector<std::string> valores;
    bool numeros = da_matriz || rotulos.rotulos.empty();
    // Every label of the graph is tested, not just the members', so the type does not depend on
    // the set found: with labels 1, 2 and x, the set {1, 2} is written as strings.
    for (size_t v = 0; v < rotulos.rotulos.size() && numeros; v++) numeros = inteiro_json(rotulos.rotulos[v]);
    for (int32_t v : membros) {
        std::string rotulo = da_matriz ? std::to_string(v) : rotulo_de(rotulos, v);
        valores.push_back(numeros ? rotulo : texto_json(rotulo));
    }
    return valores;
}

void escrever_relatorio_json(const relatorio_json& r) {
    const busca_feita& f = r.feita;
    int32_t tamanho = static_cast<int32_t>(f.membros.size());
    // After a complete search the size is its own lower bound, so f.limite_inferior is used only
    // for a run stopped early.
    std::string json = "{\"conjunto\": " + lista(r.conjunto) + ", \"tamanho\": " + std::to_string(tamanho) +
                       ", \"limite_inferior\": " + std::to_string(f.exata ? tamanho : f.limite_inferior) +
                       ", \"situacao\": " + texto_json(r.situacao) + ", \"segundos\": " + numero(r.segundos) +
                       ", \"vertices\": " + std::to_string(r.vertices) + ", \"arestas\": " +
                       std::to_string(r.arestas) + ", \"nucleos\": " + std::to_string(f.nucleos) +
                       ", \"estatisticas\": " + contadores(f.contagem) + ", \"historico\": " +
                       historico(r.historico) + "}\n";
    // fputs would stop at a NUL, but texto_json has already escaped any in a label.
    fputs(json.c_str(), stdout);
}

void escrever_erro_json(std::string_view mensagem) {
    fputs(("{\"erro\": " + texto_json(mensagem) + "}\n").c_str(), stdout);
}
