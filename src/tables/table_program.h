// What one question's work on a block's tables shares, and storing one way into the table being
// built: there the cap, the other side's floor, the entries allowed, the memory and the run's stop
// are all looked at.
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "decomposition_search.h"
#include "state_codes.h"
#include "state_index.h"
#include "table_memory.h"

using entrada = entrada_da_tabela;

// Thrown when a question stops before its answer: its tables would hold more than
// maximo_de_entradas entries or more memory than the quota gives (grandes), it has computed as
// many entries as it was allowed (orcamento), or the run's stop has come or an entry would pass
// the run's work budget, of which it costs a unit (interrompida).
enum class estouro { grandes, orcamento, interrompida };

struct programa {
    const bloco& b;
    const decomposicao& d;
    tabelas_da_arvore& g;  // the tables, and the conditions they are being built under
    // Per node: the cut vertices in no bag at or below it, and those forgotten below it. Each is
    // one more member of the other side.
    std::vector<int32_t> cortes_acima = {}, cortes_abaixo = {};
    indice_de_estados indice = {};
    std::vector<uint8_t> menores = {};  // per set of bag vertices, while a floor is gathered
    uint64_t& feitas;    // entries computed by this question
    uint64_t orcamento;  // and how many it may compute
    const parada* parar;  // the run's stop, looked at now and then, or null
    uint64_t maximo_de_entradas;  // the entries all the block's tables may hold
    andamento* relato;            // where the entries computed are shown, or null
    // The index lives for one question, and so does its share of the quota.
    reserva_de_memoria memoria_do_indice;
    size_t vagas_do_indice = 0;  // the index's slots when its share was last brought up to date
    uint64_t passos = 0;  // steps since the question began, for looking at the deadline
};

// A table being built, the most members an entry of it may count, and the floor of the other
// side's table at the same node (or null) with the bag's size.
struct destino {
    std::vector<entrada>& tabela;
    int32_t limite;
    const piso_da_tabela* outro_lado = nullptr;
    int32_t s = 0;
};

// Joins and prunings can run long without adding an entry; they look at the deadline too.
constexpr uint64_t passos_por_olhada = 4096;

inline void olhar_o_prazo(programa& p) {
    if (p.parar && ++p.passos % passos_por_olhada == 0 && parou(p.parar)) throw estouro::interrompida;
}

// The floor of 'conjunto', or -1 when no way of the table puts just those bag vertices in the part.
inline int32_t ler_piso(const piso_da_tabela& piso, uint32_t conjunto) {
    auto i = std::lower_bound(piso.por_conjunto.begin(), piso.por_conjunto.end(), conjunto << 8);
    if (i == piso.por_conjunto.end() || (*i >> 8) != conjunto) return -1;
    return static_cast<int32_t>(*i & 0xFF);
}

// The tables' arrays grew or shrank by 'mais' bytes; throws when the quota cannot cover them.
void acertar_bytes(programa& p, int64_t mais);
// The index's arrays changed size; throws when the quota cannot cover them.
void acertar_indice(programa& p);
// Every nos_por_relato entries: shows them, and looks at the run's stop.
void relatar_entradas(programa& p);

inline void guardar(programa& p, destino& para, estado_da_arvore estado, int32_t custo, int32_t de1, int32_t de2) {
    if (custo > para.limite) return;
    if (para.outro_lado) {
        int32_t resto = ler_piso(*para.outro_lado, na_parte(estado, para.s));
        if (resto < 0 || custo + resto > p.g.teto) return;
    }
    int32_t onde;
    bool nova = inserir_estado(p.indice, estado, static_cast<int32_t>(para.tabela.size()), onde);
    if (p.indice.marcas.capacity() != p.vagas_do_indice) acertar_indice(p);
    if (nova) {
        if (p.g.entradas + 1 > p.maximo_de_entradas) throw estouro::grandes;
        if (++p.feitas > p.orcamento) throw estouro::orcamento;
        if (p.relato && !gastar(*p.relato, 1)) throw estouro::interrompida;
        size_t antes = para.tabela.capacity();
        para.tabela.push_back({.estado = estado, .custo = custo, .de1 = de1, .de2 = de2});
        p.g.entradas++;
        if (para.tabela.capacity() != antes)
            acertar_bytes(p, static_cast<int64_t>((para.tabela.capacity() - antes) * sizeof(entrada)));
        if (p.feitas % nos_por_relato == 0) relatar_entradas(p);
    } else if (custo < para.tabela[onde].custo) {
        para.tabela[onde] = {.estado = estado, .custo = custo, .de1 = de1, .de2 = de2};
    }
}

// Calls f(e1, e2) for each pair of ways of 'um' and 'outro' that put the same bag vertices in the
// part and do not both hold a closed piece.
template <typename F>
void para_cada_par(const std::vector<entrada>& um, const std::vector<entrada>& outro, int32_t s, F f) {
    std::unordered_map<uint32_t, std::vector<int32_t>> por_mascara;
    for (int32_t e = 0; e < static_cast<int32_t>(outro.size()); e++)
        por_mascara[na_parte(outro[e].estado, s)].push_back(e);
    for (int32_t e1 = 0; e1 < static_cast<int32_t>(um.size()); e1++) {
        auto grupo = por_mascara.find(na_parte(um[e1].estado, s));
        if (grupo == por_mascara.end()) continue;
        for (int32_t e2 : grupo->second)
            if (!((um[e1].estado & fechado) && (outro[e2].estado & fechado))) f(e1, e2);
    }
}

inline int32_t posicao(const std::vector<int32_t>& saco, int32_t v) {
    int32_t i = 0;
    while (saco[i] != v) i++;
    return i;
}

// The steps of the dynamic program (table_steps.cpp), each from one table into 'para'.
// v comes into the bag 'saco' (which holds it) of the ways of 'de', whose bag lacks it.
void introduzir(programa& p, const std::vector<entrada>& de, const std::vector<int32_t>& saco, int32_t v,
                destino& para);
// v leaves the bag 'saco' (which holds it) of the ways of 'de', for good on this side.
void esquecer(programa& p, const std::vector<entrada>& de, const std::vector<int32_t>& saco, int32_t v,
              destino& para);
// The ways of two tables over the same bag of s vertices, together.
void juntar(programa& p, const std::vector<entrada>& um, const std::vector<entrada>& outro, int32_t s,
            destino& para);

// A finished table (table_pruning.cpp): its superseded entries dropped, then its floor gathered
// when the tables are being built under the cut vertices alone.
void podar(programa& p, std::vector<entrada>& tabela, int32_t s);
void registrar_piso(programa& p, const std::vector<entrada>& tabela, int32_t s, piso_da_tabela& piso);

// The tables of whole nodes (table_nodes.cpp). The other child of t's parent, when that parent is
// a join, or -1.
int32_t irmao(const programa& p, int32_t t);
void construir_de_cima(programa& p, int32_t t);
// Brings node t's table from below up to date, and those under it that it needs.
void atualizar_de_baixo(programa& p, int32_t t);
// Brings node t's table from above up to date, and those it needs on the way from the root.
void atualizar_de_cima(programa& p, int32_t t);
