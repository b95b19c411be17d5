// The hitting sets' module, loaded once, on the first question that needs it; without it (not
// found, or no memory to map it) the bounds are only those of the rest of the search.
#include "hitting_sets.h"

#include <dlfcn.h>
#include <unistd.h>

#include <mutex>
#include <string>

namespace {

using funcao_dos_cortes = void (*)(const bloco*, const condicoes*, int32_t, const parada*, estatisticas*,
                                   const std::function<void(int32_t)>*, const regras*, resultado_dos_cortes*);

// The module where the build put it, beside the program, then where it is installed beside it.
std::string pasta_do_programa() {
    char caminho[4096];
    ssize_t lidos = readlink("/proc/self/exe", caminho, sizeof caminho - 1);
    if (lidos <= 0) return "";
    std::string texto(caminho, static_cast<size_t>(lidos));
    return texto.substr(0, texto.rfind('/') + 1);
}

funcao_dos_cortes carregar() {
    std::string pasta = pasta_do_programa();
    for (std::string caminho : {std::string(DOMINANTE_MODULO_CONSTRUIDO), pasta + DOMINANTE_MODULO,
                                pasta + "../" DOMINANTE_MODULO_INSTALADO}) {
        void* modulo = dlopen(caminho.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (modulo) return reinterpret_cast<funcao_dos_cortes>(dlsym(modulo, "dominante_provar_por_cortes"));
    }
    return nullptr;
}

funcao_dos_cortes funcao_carregada() {
    static const funcao_dos_cortes funcao = carregar();
    return funcao;
}

}  // namespace

bool cortes_disponiveis() { return funcao_carregada() != nullptr; }

resultado_dos_cortes provar_por_cortes(const bloco& b, const condicoes& pedido, int32_t teto, const parada* parar,
                                       estatisticas& contagem, const std::function<void(int32_t)>& anunciar,
                                       const regras& usar) {
    resultado_dos_cortes r;
    if (funcao_dos_cortes f = funcao_carregada()) f(&b, &pedido, teto, parar, &contagem, &anunciar, &usar, &r);
    return r;
}
