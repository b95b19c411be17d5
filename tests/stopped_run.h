// The checks of a run that stopped before its search ended: the set on standard output is a
// connected dominating set of the graph, and the one warning on standard error tells why, its
// size, and a bound.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"
#include "references.h"

inline std::vector<int32_t> membros_do_relatorio(const std::string& saida, int32_t n) {
    EXPECT_EQ(saida.substr(0, n), std::string(n, '\n'));
    std::string linha = saida.substr(n);
    EXPECT_TRUE(linha.starts_with("Conjunto Dominante = [ ") && linha.ends_with("]\n")) << linha;
    if (linha.size() < 25) return {};
    std::istringstream numeros(linha.substr(23, linha.size() - 25));
    std::vector<int32_t> membros;
    for (int32_t v; numeros >> v;) membros.push_back(v);
    return membros;
}

struct parada_conferida {
    int32_t tamanho = -1;  // K
    int32_t limite = -1;   // L, or K when the warning says K is the smallest size
};

// 'razao' as the warning starts: "Tempo esgotado", "Interrompido", "Memória insuficiente".
inline parada_conferida conferir_parada(const execucao& feita, const std::string& caminho, const std::string& razao) {
    parada_conferida c;
    grafo_bits grafo;
    leitura situacao;
    carregar_grafo(caminho.c_str(), grafo, situacao, ao_ler::calar);
    EXPECT_EQ(situacao, leitura::ok) << caminho;
    if (situacao != leitura::ok) return c;
    EXPECT_EQ(feita.status, 3) << feita.erros;
    std::vector<int32_t> membros = membros_do_relatorio(feita.saida, grafo.n);
    bool domina = false, conexo = false;
    verificar_conjunto(grafo, membros, domina, conexo);
    EXPECT_TRUE(domina && conexo) << caminho;
    c.tamanho = static_cast<int32_t>(membros.size());
    std::string k = std::to_string(c.tamanho);
    std::string inicio = "AVISO! " + razao + ": o conjunto tem " + k + " v\xc3\xa9rtices";
    std::string menor = inicio + ", o menor tamanho poss\xc3\xadvel, mas talvez n\xc3\xa3o seja o primeiro na ordem da busca.\n";
    if (feita.erros == menor) {
        c.limite = c.tamanho;
        return c;
    }
    std::string prefixo = inicio + " e o menor tem pelo menos ";
    EXPECT_TRUE(feita.erros.starts_with(prefixo)) << feita.erros;
    if (!feita.erros.starts_with(prefixo)) return c;
    c.limite = std::stoi(feita.erros.substr(prefixo.size()));
    EXPECT_EQ(feita.erros, prefixo + std::to_string(c.limite) + ".\n");
    EXPECT_LT(c.limite, c.tamanho) << "a bound equal to the size is said otherwise";
    return c;
}
