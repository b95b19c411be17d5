// The table of switches and limits read by name, as the command line and the benchmark set them.
#include <gtest/gtest.h>

#include <string>

#include "search_options.h"

namespace {

TEST(Ajustes, LeCadaNomeDaTabelaEPoeOValorNoCampo) {
    opcoes_busca opcoes;
    std::string erro;
    // Names are accepted with hyphens, as here, or with underscores, as in subida_das_parcelas
    // below.
    EXPECT_TRUE(ajustar(opcoes, "maximo-de-entradas", "7", erro)) << erro;
    EXPECT_EQ(opcoes.ajuste.maximo_de_entradas, 7u);
    EXPECT_TRUE(ajustar(opcoes, "subida_das_parcelas", "0", erro)) << erro;
    EXPECT_FALSE(opcoes.usar.subida_das_parcelas);
    EXPECT_TRUE(ajustar(opcoes, "maior-saco", "16", erro)) << erro;
    for (const std::string& nome : nomes_dos_ajustes()) {
        // Fresh options for each name keep one setting from affecting the next. The value 2 is
        // tried only when 1 is refused, so erro then describes the second attempt.
        opcoes_busca outra;
        // Every switch takes 1 and every limit 2.
        EXPECT_TRUE(ajustar(outra, nome, "1", erro) || ajustar(outra, nome, "2", erro)) << nome << ": " << erro;
    }
}

// The refused values sit just outside a range (0 below 1, 17 above 16), carry a sign or trailing
// text, or go with an unknown name. Messages are compared whole, so any change of wording or
// limits must be made here too.
TEST(Ajustes, RecusaNomeEValorForaDaTabela) {
    struct caso {
        const char *nome, *valor, *mensagem;
    } const casos[] = {
        {"maximo-de-entradas", "0", "valor inválido '0' para --maximo-de-entradas: use um inteiro de 1 a 18446744073709551615"},
        {"maior-saco", "17", "valor inválido '17' para --maior-saco: use um inteiro de 1 a 16"},
        {"maior-saco", "-3", "valor inválido '-3' para --maior-saco: use um inteiro de 1 a 16"},
        {"maior-saco", "3x", "valor inválido '3x' para --maior-saco: use um inteiro de 1 a 16"},
        {"cobertura", "2", "valor inválido '2' para --cobertura: use 0 ou 1"},
        {"nada", "1", "opção desconhecida '--nada'"},
    };
    for (const caso& c : casos) {
        opcoes_busca opcoes;
        std::string erro;
        EXPECT_FALSE(ajustar(opcoes, c.nome, c.valor, erro)) << c.nome << "=" << c.valor;
        EXPECT_EQ(erro, c.mensagem);
    }
    // The default is already the largest value the range allows.
    EXPECT_EQ(opcoes_busca{}.ajuste.maior_saco, 16);
}

}  // namespace
