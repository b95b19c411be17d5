// Runs a program as a process in a folder of its own: files and standard input in, standard
// output, standard error and exit status out.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

struct execucao {
    std::string saida;
    std::string erros;
    int status;
};

inline std::string ler_arquivo(const std::string& caminho) {
    std::ifstream arquivo(caminho, std::ios::binary);
    std::ostringstream texto;
    texto << arquivo.rdbuf();
    return texto.str();
}

// The exit status as a shell gives it: 128 + the signal for a process that a signal ended.
inline int status_de(int bruto) { return WIFEXITED(bruto) ? WEXITSTATUS(bruto) : 128 + WTERMSIG(bruto); }

inline void escrever_arquivo(const std::string& caminho, const std::string& texto) {
    std::ofstream(caminho, std::ios::binary) << texto;
}

// The cycle through 1, 2, ..., n as a DIMACS file: one block of every vertex.
inline std::string ciclo_em_dimacs(int n) {
    std::string texto = "p edge " + std::to_string(n) + " " + std::to_string(n) + "\n";
    for (int v = 1; v < n; v++) texto += "e " + std::to_string(v) + " " + std::to_string(v + 1) + "\n";
    return texto + "e " + std::to_string(n) + " 1\n";
}

// 'comando' is a shell command line run inside a new temporary folder, after 'preparar' has been
// given that folder to fill, so that cases running in parallel never share a file. The folder
// and everything in it are gone when this returns.
template <typename Preparo>
execucao executar_na_pasta(const std::string& comando, Preparo preparar,
                           const std::string& entrada = "") {
    char modelo[] = "/tmp/dominante-teste-XXXXXX";
    const char* criada = mkdtemp(modelo);
    if (criada == nullptr) {
        ADD_FAILURE() << "mkdtemp failed";
        return {"", "", -1};
    }
    std::string pasta = criada;
    preparar(pasta);
    // The captured streams live beside the files under test, named so that no program here
    // reads them by accident.
    escrever_arquivo(pasta + "/.entrada", entrada);
    std::string completo = "cd '" + pasta + "' && (" + comando + ") < .entrada > .saida 2> .erros";
    int bruto = system(completo.c_str());
    execucao resultado{ler_arquivo(pasta + "/.saida"), ler_arquivo(pasta + "/.erros"), -1};
    resultado.status = status_de(bruto);
    std::string limpar = "rm -rf '" + pasta + "'";
    if (system(limpar.c_str()) != 0) ADD_FAILURE() << "could not remove " << pasta;
    return resultado;
}

struct execucao_sinalizada {
    execucao feita;
    double depois_do_sinal;  // seconds from the first signal to the end of the process
};

// Runs 'comando' in a new temporary folder, as executar_na_pasta does but with no input, and
// sends it each of 'sinais' after 'espera' seconds, one right after the other. 'comando' must end
// in exec of the program, so that the signals reach it and not a shell. After a minute it is
// killed, as a hang.
template <typename Preparo>
execucao_sinalizada executar_e_sinalizar(const std::string& comando, double espera, const std::vector<int>& sinais,
                                         Preparo preparar) {
    char modelo[] = "/tmp/dominante-teste-XXXXXX";
    const char* criada = mkdtemp(modelo);
    if (criada == nullptr) {
        ADD_FAILURE() << "mkdtemp failed";
        return {{"", "", -1}, 0};
    }
    std::string pasta = criada;
    preparar(pasta);
    pid_t filho = fork();
    if (filho == 0) {
        if (chdir(pasta.c_str()) != 0) _exit(127);
        int entrada = open("/dev/null", O_RDONLY);
        int saida = open(".saida", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int erros = open(".erros", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (entrada < 0 || saida < 0 || erros < 0) _exit(127);
        dup2(entrada, 0);
        dup2(saida, 1);
        dup2(erros, 2);
        execl("/bin/sh", "sh", "-c", comando.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(espera));
    auto enviado = std::chrono::steady_clock::now();
    for (int sinal : sinais) kill(filho, sinal);
    int bruto = 0;
    for (auto limite = enviado + std::chrono::seconds(60); waitpid(filho, &bruto, WNOHANG) == 0;) {
        if (std::chrono::steady_clock::now() > limite) {
            kill(filho, SIGKILL);
            waitpid(filho, &bruto, 0);
            ADD_FAILURE() << "still running a minute after the signal: " << comando;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    double depois = std::chrono::duration<double>(std::chrono::steady_clock::now() - enviado).count();
    execucao resultado{ler_arquivo(pasta + "/.saida"), ler_arquivo(pasta + "/.erros"), status_de(bruto)};
    std::string limpar = "rm -rf '" + pasta + "'";
    if (system(limpar.c_str()) != 0) ADD_FAILURE() << "could not remove " << pasta;
    return {resultado, depois};
}

inline void nada_a_preparar(const std::string&) {}
