// Reading the input in large blocks: a read system call per block instead of a stdio call per
// byte, which is what lets a file of a hundred megabytes load at close to the speed of the disk.
#include "input_buffer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Large enough that the system calls cost nothing beside the parsing, small enough to stay in
// the processor's cache.
constexpr size_t tamanho_do_bloco = size_t{1} << 18;

void pular_espacos(entrada& origem) {
    for (;;) {
        while (origem.pos < origem.fim && eh_espaco(static_cast<unsigned char>(*origem.pos)))
            origem.pos++;
        if (origem.pos < origem.fim || origem.acabou) return;
        encher(origem);
    }
}

}  // namespace

void iniciar_entrada(entrada& origem, int descritor) {
    origem.descritor = descritor;
    origem.capacidade = tamanho_do_bloco;
    origem.memoria = std::make_unique<char[]>(tamanho_do_bloco);
    origem.pos = origem.fim = origem.memoria.get();
    origem.acabou = false;
}

void encher(entrada& origem) {
    char* inicio = origem.memoria.get();
    size_t guardados = static_cast<size_t>(origem.fim - origem.pos);
    memmove(inicio, origem.pos, guardados);
    origem.pos = inicio;
    origem.fim = inicio + guardados;
    if (origem.acabou || guardados == origem.capacidade) return;
    ssize_t lidos;
    do {
        lidos = read(origem.descritor, inicio + guardados, origem.capacidade - guardados);
    } while (lidos < 0 && errno == EINTR);
    if (lidos <= 0) origem.acabou = true;
    else origem.fim += lidos;
}

void garantir(entrada& origem, size_t bytes) {
    while (static_cast<size_t>(origem.fim - origem.pos) < bytes && !origem.acabou) encher(origem);
}

int64_t ler_inteiro_nas_bordas(entrada& origem) {
    pular_espacos(origem);
    if (origem.pos == origem.fim) return sem_valor;
    bool negativo = *origem.pos == '-';
    if (*origem.pos == '-' || *origem.pos == '+') origem.pos++;
    // Leading zeros change nothing, however many: dropped as they come, so that only the
    // significant digits (ten at most in range) need to be in the buffer at once.
    bool zero = false;
    for (;;) {
        while (origem.pos < origem.fim && *origem.pos == '0') {
            origem.pos++;
            zero = true;
        }
        if (origem.pos < origem.fim || origem.acabou) break;
        encher(origem);
    }
    for (;;) {
        uint32_t absoluto = 0;
        auto [depois, erro] = std::from_chars(origem.pos, origem.fim, absoluto);
        if (erro == std::errc::result_out_of_range) return sem_valor;
        // Past eleven significant digits from_chars has already said out of range, so the digits
        // at the end of the buffer are few and moving them to its front always makes room.
        if (erro == std::errc() && depois == origem.fim && !origem.acabou) {
            encher(origem);
            continue;
        }
        if (erro != std::errc()) {
            if (!zero) return sem_valor;
            depois = origem.pos;
        }
        if (absoluto > (negativo ? UINT32_C(2147483648) : UINT32_C(2147483647))) return sem_valor;
        origem.pos = depois;
        return negativo ? -static_cast<int64_t>(absoluto) : absoluto;
    }
}
