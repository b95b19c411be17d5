// dominante: prints the smallest connected dominating set of a graph, by default of "15.txt".
#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "command_line.h"
#include "execution.h"
#include "json_report.h"
#include "statuses.h"

namespace {

// Output to a full disk or a closed descriptor fails only when the buffer is flushed; a run
// whose output was lost must not report success.
int conferir_saida(int status) {
    bool escrita = fflush(stdout) == 0 && !ferror(stdout);
    if (fclose(stdout) != 0) escrita = false;
    if (escrita) return status;
    fputs("ERRO! A saída não pôde ser escrita!\n", stderr);
    return saida_erro;
}

// Everything but the command line, whose own errors go to standard error alone.
int responder(const linha_de_comando& linha) {
    if (linha.ajuda) return fputs(ajuda_do_dominante().c_str(), stdout) >= 0 ? saida_ok : saida_erro;
    if (linha.versao) return fputs(versao_do_dominante, stdout) >= 0 ? saida_ok : saida_erro;
    try {
        return executar(linha);
    } catch (const std::bad_alloc&) {
        if (linha.saida == formato_da_saida::json) escrever_erro_json("ERRO! Memória insuficiente!");
        else puts("ERRO! Memória insuficiente!");
        return saida_erro;
    } catch (const std::exception& e) {
        std::string mensagem = std::string("ERRO! Falha interna: ") + e.what();
        fprintf(stderr, "%s\n", mensagem.c_str());
        if (linha.saida == formato_da_saida::json) escrever_erro_json(mensagem);
        return saida_falha;
    }
}

}  // namespace

int main(int argc, char** argv) {
    linha_de_comando linha;
    std::string erro;
    if (!ler_linha_de_comando(argc, argv, linha, erro)) {
        fprintf(stderr, "dominante: %s\n%s", erro.c_str(), dica_de_uso);
        return saida_uso;
    }
    return conferir_saida(responder(linha));
}
