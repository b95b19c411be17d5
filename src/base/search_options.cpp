// Reading and writing the tables of switches, limits and counters by name.
#include "search_options.h"

#include <charconv>
#include <cinttypes>

namespace {

// Both what the user typed and the table's field names pass through this, so "maior_saco" and
// "maior-saco" both compare as "maior-saco".
std::string na_linha(const char* nome) {
    std::string texto = nome;
    for (char& c : texto)
        if (c == '_') c = '-';
    return texto;
}

// Digits only: a sign, a blank or a trailing letter make the value wrong, not a different number.
template <typename T>
bool ler_inteiro(const std::string& texto, T minimo, T maximo, T& valor) {
    // from_chars would take a leading '-' for a signed type, so the first character is checked
    // here; empty text stops here too.
    if (texto.empty() || texto[0] < '0' || texto[0] > '9') return false;
    const char* fim = texto.data() + texto.size();
    // Parsing stops at the first non-digit: "12x" leaves resto at 'x', short of fim, and fails. A
    // number too large for T comes back as an error in erro, not wrapped round.
    auto [resto, erro] = std::from_chars(texto.data(), fim, valor);
    return erro == std::errc() && resto == fim && valor >= minimo && valor <= maximo;
}

}  // namespace

bool ajustar(opcoes_busca& opcoes, const std::string& escrito, const std::string& valor, std::string& erro) {
    // Words may be joined by '_' as in the code, too.
    std::string nome = na_linha(escrito.c_str());
#define DOMINANTE_REGRA(campo, explicacao)                                                          \
    if (nome == na_linha(#campo)) {                                                                \
        if (valor == "0" || valor == "1") {                                                        \
            opcoes.usar.campo = valor == "1";                                                      \
            return true;                                                                           \
        }                                                                                          \
        erro = "valor inválido '" + valor + "' para --" + nome + ": use 0 ou 1";                   \
        return false;                                                                              \
    }
// The type is given explicitly because bounds such as 0 and UINT64_MAX have different types and T
// could not be deduced from them.
#define DOMINANTE_LIMITE(campo, tipo, padrao, minimo, maximo, explicacao)                           \
    if (nome == na_linha(#campo)) {                                                                \
        if (ler_inteiro<tipo>(valor, minimo, maximo, opcoes.ajuste.campo)) return true;            \
        erro = "valor inválido '" + valor + "' para --" + nome + ": use um inteiro de " +           \
               std::to_string(static_cast<tipo>(minimo)) + " a " + std::to_string(static_cast<tipo>(maximo)); \
        return false;                                                                              \
    }
    // The tables unfold into one if per entry, and each returns once its name matches, so only a
    // name found in neither table reaches the message below.
    DOMINANTE_REGRAS(DOMINANTE_REGRA)
    DOMINANTE_LIMITES(DOMINANTE_LIMITE)
#undef DOMINANTE_REGRA
#undef DOMINANTE_LIMITE
    erro = "opção desconhecida '--" + nome + "'";
    return false;
}

std::vector<std::string> nomes_dos_ajustes() {
    std::vector<std::string> nomes;
#define DOMINANTE_REGRA(campo, explicacao) nomes.push_back(na_linha(#campo));
#define DOMINANTE_LIMITE(campo, tipo, padrao, minimo, maximo, explicacao) nomes.push_back(na_linha(#campo));
    DOMINANTE_REGRAS(DOMINANTE_REGRA)
    DOMINANTE_LIMITES(DOMINANTE_LIMITE)
#undef DOMINANTE_REGRA
#undef DOMINANTE_LIMITE
    return nomes;
}

std::string uso_dos_ajustes() {
    std::string texto;
    // Default-built, so the help shows the values the search really starts from:
    // maximo_de_entradas, written as 1 << 24, prints as 16777216.
    limites padrao;
#define DOMINANTE_REGRA(campo, explicacao) texto += "  --" + na_linha(#campo) + "=0|1 (1)\n";
// The third parameter is called p because one named padrao would also replace the local variable
// in padrao.campo with the table's default.
#define DOMINANTE_LIMITE(campo, tipo, p, minimo, maximo, explicacao) \
    texto += "  --" + na_linha(#campo) + "=N (" + std::to_string(padrao.campo) + ")\n";
    DOMINANTE_REGRAS(DOMINANTE_REGRA)
    DOMINANTE_LIMITES(DOMINANTE_LIMITE)
#undef DOMINANTE_REGRA
#undef DOMINANTE_LIMITE
    return texto;
}

void escrever_estatisticas(FILE* saida, const estatisticas& e) {
// Counter names keep their underscores here, unlike the options, as in "nos_da_busca 42".
#define DOMINANTE_CONTADOR(campo, juncao, explicacao) fprintf(saida, "%s %" PRIu64 "\n", #campo, e.campo);
    DOMINANTE_CONTADORES(DOMINANTE_CONTADOR)
#undef DOMINANTE_CONTADOR
}
