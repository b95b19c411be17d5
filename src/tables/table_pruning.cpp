// A finished table cut down: the entries that another one supersedes go, and, while the tables
// are built under the cut vertices alone, the table leaves its floor for later questions.
//
// Every question's parts are parts under the cut vertices alone, so the tables first built under
// those alone leave floors that hold for all later questions: per node and per set of bag
// vertices in the part, the fewest members outside the bag on each side. A way whose cost and the
// other side's floor together pass the cap is in no part within it, and is never stored (see
// guardar). On a grid of 10 by 30, this keeps about one entry in a hundred of the later tables.
#include "kept_tables.h"
#include "table_program.h"

namespace {

// The states that would supersede an entry if the table held them at no greater cost: with one
// of its undominated vertices dominated, or with two of its pieces already joined. Domination and
// joined pieces only ever help on the other side.
struct rivais {
    estado_da_arvore estados[maior_saco_possivel + maior_saco_possivel * (maior_saco_possivel - 1) / 2];
    int32_t quantos = 0;
};

void listar_rivais(const indice_de_estados& indice, const entrada& e, int32_t s, rivais& r) {
    codigos codigo = {};
    decodificar(e.estado, s, codigo);
    r.quantos = 0;
    int8_t pecas = primeira_peca;
    for (int32_t i = 0; i < s; i++) {
        // Undominated is code 0 and dominated code 1, and the pieces keep their numbers.
        if (codigo[i] == sem_dono) r.estados[r.quantos++] = e.estado | (um << (bits_por_vertice * i));
        pecas = std::max<int8_t>(pecas, static_cast<int8_t>(codigo[i] + 1));
    }
    // Piece b joined to an earlier a: the pieces keep their order of first appearance, so those
    // after b move down by one. With a one in the lowest bit of each field of piece c in
    // 'campos[c]', that is a subtraction from the whole state, and no field goes below zero.
    estado_da_arvore campos[maior_codigo], depois[maior_codigo + 1];
    for (int8_t c = 0; c <= pecas; c++) campos[c] = depois[c] = 0;
    for (int32_t i = 0; i < s; i++) campos[codigo[i]] |= um << (bits_por_vertice * i);
    for (int8_t c = static_cast<int8_t>(pecas - 1); c >= primeira_peca; c--) depois[c] = depois[c + 1] | campos[c];
    for (int8_t b = primeira_peca + 1; b < pecas; b++)
        for (int8_t a = primeira_peca; a < b; a++)
            r.estados[r.quantos++] = e.estado - static_cast<uint64_t>(b - a) * campos[b] - depois[b + 1];
    // The lookups miss the cache; started together, their misses overlap.
    for (int32_t k = 0; k < r.quantos; k++) preparar_busca(indice, r.estados[k]);
}

bool superada(const programa& p, const std::vector<entrada>& tabela, const rivais& r, int32_t custo) {
    for (int32_t k = 0; k < r.quantos; k++) {
        int32_t onde = buscar_estado(p.indice, r.estados[k]);
        if (onde >= 0 && tabela[onde].custo <= custo) return true;
    }
    return false;
}

}  // namespace

// Drops the entries that others supersede; whatever is built from the table sees only the rest.
// The rivals of the next entry are listed, and their slots fetched, while this one's are read.
void podar(programa& p, std::vector<entrada>& tabela, int32_t s) {
    std::vector<char> sai(tabela.size(), 0);
    rivais dois[2];
    if (!tabela.empty()) listar_rivais(p.indice, tabela[0], s, dois[0]);
    for (size_t e = 0; e < tabela.size(); e++) {
        olhar_o_prazo(p);
        if (e + 1 < tabela.size()) listar_rivais(p.indice, tabela[e + 1], s, dois[(e + 1) % 2]);
        sai[e] = superada(p, tabela, dois[e % 2], tabela[e].custo);
    }
    size_t ficam = 0;
    for (size_t e = 0; e < tabela.size(); e++)
        if (!sai[e]) tabela[ficam++] = tabela[e];
    p.g.entradas -= tabela.size() - ficam;
    tabela.resize(ficam);
}

// A table's floor, when it is built under the cut vertices alone: the fewest of each set are
// gathered in 'p.menores', indexed by the set, and read out in order.
void registrar_piso(programa& p, const std::vector<entrada>& tabela, int32_t s, piso_da_tabela& piso) {
    if (!deixam_pisos(p.g.situacao)) return;
    std::vector<uint8_t>& menores = p.menores;
    menores.assign(size_t(1) << s, UINT8_MAX);
    for (const entrada& e : tabela) {
        uint32_t conjunto = na_parte(e.estado, s);
        // Past a byte the floor stays at its top: lower than the truth, so still a floor.
        int32_t fora_do_saco = std::min(e.custo - __builtin_popcount(conjunto), UINT8_MAX - 1);
        menores[conjunto] = std::min(menores[conjunto], static_cast<uint8_t>(fora_do_saco));
    }
    size_t antes = piso.por_conjunto.capacity();
    piso.por_conjunto.clear();
    for (uint32_t conjunto = 0; conjunto < menores.size(); conjunto++)
        if (menores[conjunto] != UINT8_MAX) piso.por_conjunto.push_back(conjunto << 8 | menores[conjunto]);
    piso.por_conjunto.shrink_to_fit();
    acertar_bytes(p, (static_cast<int64_t>(piso.por_conjunto.capacity()) - static_cast<int64_t>(antes)) *
                         static_cast<int64_t>(sizeof(uint32_t)));
}
