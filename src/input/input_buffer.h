// The input file's bytes in large blocks read straight from its descriptor, and the integers of
// the input format parsed in place with std::from_chars.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>

// Bytes [pos, fim) are read and not yet used; 'acabou' once the descriptor gave its last byte
// (or failed, which a stream of bytes cannot tell apart from its end).
struct entrada {
    int descritor = -1;
    std::unique_ptr<char[]> memoria;
    size_t capacidade = 0;
    const char* pos = nullptr;
    const char* fim = nullptr;
    bool acabou = false;
};

void iniciar_entrada(entrada& origem, int descritor);

// Keeps the unused bytes, moved to the front, and reads more after them: one read, so that a
// pipe is never waited on for bytes that nothing needs yet.
void encher(entrada& origem);

// Reads until 'bytes' unused bytes are there or the input has ended.
void garantir(entrada& origem, size_t bytes);

// The white space of "%d" in the C locale, spelt out so that no locale can change it: blank,
// and tab, line feed, vertical tab, form feed and carriage return, which are 9 to 13.
inline bool eh_espaco(unsigned char c) { return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t'; }

// Nearly every value of a real file is one digit, 0 or 1, between blanks: taken here, past the
// white space before it, when it lies whole within [p, fim) with the byte after it; false, with
// 'p' past the white space, for anything else.
inline bool ler_um_digito(const char*& p, const char* fim, int32_t& valor) {
    // The usual case first: one separator, the digit, the next separator.
    if (fim - p >= 3 && eh_espaco(static_cast<unsigned char>(p[0])) && static_cast<unsigned>(p[1] - '0') < 10 &&
        static_cast<unsigned>(p[2] - '0') >= 10) {
        valor = p[1] - '0';
        p += 2;
        return true;
    }
    while (p < fim && eh_espaco(static_cast<unsigned char>(*p))) p++;
    if (fim - p < 2 || static_cast<unsigned>(p[0] - '0') >= 10 || static_cast<unsigned>(p[1] - '0') < 10)
        return false;
    valor = p[0] - '0';
    p++;
    return true;
}

// ler_inteiro for a value that reaches the end of the bytes at hand: the value, or sem_valor.
// Given back rather than through references, so that the caller's value never has to leave
// its register for the rare call.
constexpr int64_t sem_valor = INT64_MIN;
int64_t ler_inteiro_nas_bordas(entrada& origem);

// Reads one integer the way "%d" does (white space skipped, optional sign, digits), but refuses a
// value outside the signed 32-bit range instead of leaving it undefined. 'lido' is false on
// failure. The byte after the value is left unused, as ungetc would.
inline void ler_inteiro(entrada& origem, int32_t& valor, bool& lido) {
    const char* p = origem.pos;
    const char* fim = origem.fim;
    lido = ler_um_digito(p, fim, valor);
    if (lido) {
        origem.pos = p;
        return;
    }
    bool negativo = p < fim && *p == '-';
    const char* digitos = p + (p < fim && (*p == '-' || *p == '+'));
    // Unsigned, so that from_chars takes no second sign: "+-1" is no value.
    uint32_t absoluto = 0;
    auto [depois, erro] = std::from_chars(digitos, fim, absoluto);
    // A value whose digits may go on past the bytes at hand is left to the slower path.
    bool inteiro = depois < fim || origem.acabou;
    if (erro == std::errc::result_out_of_range || (erro == std::errc::invalid_argument && digitos < fim)) {
        lido = false;
        return;
    }
    if (erro != std::errc() || !inteiro) {
        origem.pos = p;
        int64_t lento = ler_inteiro_nas_bordas(origem);
        lido = lento != sem_valor;
        if (lido) valor = static_cast<int32_t>(lento);
        return;
    }
    origem.pos = depois;
    lido = absoluto <= (negativo ? UINT32_C(2147483648) : UINT32_C(2147483647));
    if (lido) valor = static_cast<int32_t>(negativo ? -static_cast<int64_t>(absoluto) : absoluto);
}
