// One block's question answered by dynamic programming over its tree decomposition.
//
// A node's table holds, for each way the part can meet the node's bag, the fewest members among
// the vertices already introduced below it. The way is written per bag vertex: outside the part
// and not yet dominated (0), outside and dominated (1), or in the part, in one of its pieces so
// far (2 + the piece's number). Every piece of the part below a node touches the bag, except a
// piece closed for good, which then must be the whole part: that is one more bit of the state.
//
// The same steps read downwards give the tables from above: below a node that forgets v, v comes
// into the bag; below one that introduces v, v leaves it; below a join, the other child's table
// from below joins the table from above. Any node can then answer: its two tables, matched by the
// bag vertices they put in the part, hold every part. The tables stay from one question to the
// next (see tabelas_da_arvore); the cut by the cap counts only the block's cut vertices, which no
// question changes, so that it never depends on the conditions of the other side.
//
// Every question's parts are parts under the cut vertices alone, so the tables first built under
// those alone leave floors that hold for all later questions: per node and per set of bag
// vertices in the part, the fewest members outside the bag on each side. A way whose cost and the
// other side's floor together pass the cap is in no part within it, and is never stored. On a
// grid of 10 by 30, this keeps about one entry in a hundred of the later tables.
#include <algorithm>
#include <new>
#include <unordered_map>

#include "state_index.h"

#include "decomposition_search.h"

namespace {

constexpr int32_t bits_por_vertice = 5;
constexpr estado_da_arvore um = 1;
constexpr estado_da_arvore fechado = um << 127;
constexpr int8_t sem_dono = 0, dominado = 1, primeira_peca = 2;
// A code must fit its bits, even the piece number primeira_peca + s that a joining vertex takes
// for a moment, and the codes of a whole bag must leave the top bit to 'fechado'.
static_assert(primeira_peca + maior_saco_possivel < (1 << bits_por_vertice), "a bag's codes outgrow their bits");
static_assert(bits_por_vertice * maior_saco_possivel < 127, "a bag's state outgrows its word");
// Codes read from a state lie below maior_codigo; 'codigos' holds those of one bag.
constexpr int32_t maior_codigo = 1 << bits_por_vertice;
using codigos = int8_t[maior_saco_possivel];

using entrada = entrada_da_tabela;

// Thrown when the tables would hold more than maximo_de_entradas entries (grandes), when a
// question has computed as many as it was allowed, or when the run's deadline has come.
struct estouro {
    bool grandes;
    bool interrompida = false;
};

struct programa {
    const bloco& b;
    const decomposicao& d;
    tabelas_da_arvore& g;  // the tables, and the conditions they are being built under
    // Per node: the cut vertices in no bag at or below it, and those forgotten below it. Each is
    // one more member of the other side.
    std::vector<int32_t> cortes_acima, cortes_abaixo;
    indice_de_estados indice;
    std::vector<uint8_t> menores;  // per set of bag vertices, while a floor is gathered
    uint64_t& feitas;    // entries computed by this question
    uint64_t orcamento;  // and how many it may compute
    const parada* parar;  // the run's stop, looked at now and then, or null
    uint64_t maximo_de_entradas;  // the entries all the block's tables may hold
    uint64_t passos = 0;          // steps since the question began, for looking at it
};

// Joins and prunings can run long without adding an entry; they look at the deadline too.
constexpr uint64_t passos_por_olhada = 4096;

void olhar_o_prazo(programa& p) {
    if (p.parar && ++p.passos % passos_por_olhada == 0 && parou(p.parar))
        throw estouro{false, true};
}

// A table being built, the most members an entry of it may count, and the floor of the other
// side's table at the same node (or null) with the bag's size.
struct destino {
    std::vector<entrada>& tabela;
    int32_t limite;
    const piso_da_tabela* outro_lado = nullptr;
    int32_t s = 0;
};

// The floor of 'conjunto', or -1 when no way of the table puts just those bag vertices in the part.
int32_t ler_piso(const piso_da_tabela& piso, uint32_t conjunto) {
    auto i = std::lower_bound(piso.por_conjunto.begin(), piso.por_conjunto.end(), conjunto << 8);
    if (i == piso.por_conjunto.end() || (*i >> 8) != conjunto) return -1;
    return static_cast<int32_t>(*i & 0xFF);
}

bool vizinhos(const programa& p, int32_t u, int32_t v) { return tem(linha(p.b.grafo, u), v); }

// The code of the bag vertex at position i.
int8_t codigo_em(estado_da_arvore estado, int32_t i) {
    return static_cast<int8_t>((estado >> (bits_por_vertice * i)) & (maior_codigo - 1));
}

void decodificar(estado_da_arvore estado, int32_t s, int8_t* codigo) {
    for (int32_t i = 0; i < s; i++) codigo[i] = codigo_em(estado, i);
}

// Pieces renumbered by first appearance, so that equal ways have equal states. A join hands over
// pieces numbered in the union-find of both sides, below 2 * maior_codigo.
estado_da_arvore codificar(const int8_t* codigo, int32_t s, bool esta_fechado) {
    int8_t novo[2 * maior_codigo];
    for (int8_t& x : novo) x = -1;
    int8_t proxima = primeira_peca;
    estado_da_arvore estado = esta_fechado ? fechado : 0;
    for (int32_t i = 0; i < s; i++) {
        int8_t c = codigo[i];
        if (c >= primeira_peca) {
            if (novo[c] < 0) novo[c] = proxima++;
            c = novo[c];
        }
        estado |= static_cast<estado_da_arvore>(c) << (bits_por_vertice * i);
    }
    return estado;
}

uint32_t na_parte(estado_da_arvore estado, int32_t s) {
    uint32_t mascara = 0;
    for (int32_t j = 0; j < s; j++)
        if (codigo_em(estado, j) >= primeira_peca) mascara |= 1u << j;
    return mascara;
}

void guardar(programa& p, destino& para, estado_da_arvore estado, int32_t custo, int32_t de1, int32_t de2) {
    if (custo > para.limite) return;
    if (para.outro_lado) {
        int32_t resto = ler_piso(*para.outro_lado, na_parte(estado, para.s));
        if (resto < 0 || custo + resto > p.g.teto) return;
    }
    int32_t onde;
    if (inserir_estado(p.indice, estado, static_cast<int32_t>(para.tabela.size()), onde)) {
        if (++p.g.entradas > p.maximo_de_entradas) throw estouro{true};
        if (++p.feitas > p.orcamento) throw estouro{false};
        if (p.parar && p.feitas % nos_por_relato == 0 && parou(p.parar))
            throw estouro{false, true};
        para.tabela.push_back({estado, custo, de1, de2});
    } else if (custo < para.tabela[onde].custo) {
        para.tabela[onde] = {estado, custo, de1, de2};
    }
}

int32_t posicao(const std::vector<int32_t>& saco, int32_t v) {
    int32_t i = 0;
    while (saco[i] != v) i++;
    return i;
}

// v comes into the bag 'saco' (which holds it) of the ways of 'de', whose bag lacks it.
void introduzir(programa& p, const std::vector<entrada>& de, const std::vector<int32_t>& saco, int32_t v,
                destino& para) {
    int32_t s = static_cast<int32_t>(saco.size()), i = posicao(saco, v);
    for (int32_t e = 0; e < static_cast<int32_t>(de.size()); e++) {
        codigos antes = {}, codigo = {};
        decodificar(de[e].estado, s - 1, antes);
        for (int32_t j = 0, k = 0; j < s; j++)
            if (j != i) codigo[j] = antes[k++];
        bool esta_fechado = de[e].estado & fechado;
        if (!tem(p.g.obrigatorios.data(), v)) {
            codigo[i] = sem_dono;
            for (int32_t j = 0; j < s; j++)
                if (j != i && codigo[j] >= primeira_peca && vizinhos(p, v, saco[j])) codigo[i] = dominado;
            guardar(p, para, codificar(codigo, s, esta_fechado), de[e].custo, e, -1);
        }
        if (tem(p.g.fora.data(), v) || esta_fechado) continue;
        // v joins a new piece, which absorbs the pieces of its neighbours in the bag.
        int8_t peca = primeira_peca + s;
        codigo[i] = peca;
        for (int32_t j = 0; j < s; j++) {
            if (j == i || !vizinhos(p, v, saco[j])) continue;
            if (codigo[j] < primeira_peca) {
                codigo[j] = dominado;
                continue;
            }
            int8_t velha = codigo[j];
            for (int32_t k = 0; k < s; k++)
                if (codigo[k] == velha) codigo[k] = peca;
        }
        guardar(p, para, codificar(codigo, s, false), de[e].custo + 1, e, -1);
    }
}

// v leaves the bag 'saco' (which holds it) of the ways of 'de', for good on this side.
void esquecer(programa& p, const std::vector<entrada>& de, const std::vector<int32_t>& saco, int32_t v,
              destino& para) {
    int32_t s = static_cast<int32_t>(saco.size()), i = posicao(saco, v);
    for (int32_t e = 0; e < static_cast<int32_t>(de.size()); e++) {
        codigos codigo = {}, resto = {};
        decodificar(de[e].estado, s, codigo);
        bool esta_fechado = de[e].estado & fechado;
        // A vertex outside the part leaves for good: it must be dominated by now.
        if (codigo[i] == sem_dono) continue;
        int32_t mesma_peca = 0, outras_pecas = 0;
        for (int32_t j = 0; j < s; j++)
            if (j != i && codigo[j] >= primeira_peca) (codigo[j] == codigo[i] ? mesma_peca : outras_pecas)++;
        // The last vertex of a piece leaves it closed: only allowed when it is the only piece.
        if (codigo[i] >= primeira_peca && mesma_peca == 0) {
            if (outras_pecas > 0) continue;
            esta_fechado = true;
        }
        for (int32_t j = 0, k = 0; j < s; j++)
            if (j != i) resto[k++] = codigo[j];
        guardar(p, para, codificar(resto, s - 1, esta_fechado), de[e].custo, e, -1);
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

// The way of two sides together: the pieces of both join where they share a vertex, and a vertex
// is dominated if it is on either side. Gives the number of pieces.
int32_t unir(estado_da_arvore x, estado_da_arvore y, int32_t s, int8_t* codigo) {
    codigos a = {}, c = {};
    decodificar(x, s, a);
    decodificar(y, s, c);
    // Union-find over the pieces of both sides, the second side's shifted past the first's.
    int8_t pai[2 * maior_codigo];
    for (int8_t k = 0; k < 2 * maior_codigo; k++) pai[k] = k;
    auto raiz = [&](int8_t k) {
        while (pai[k] != k) k = pai[k];
        return k;
    };
    for (int32_t j = 0; j < s; j++)
        if (a[j] >= primeira_peca) pai[raiz(a[j])] = raiz(static_cast<int8_t>(maior_codigo + c[j]));
    int32_t pecas = 0;
    for (int32_t j = 0; j < s; j++) {
        codigo[j] = a[j] >= primeira_peca ? raiz(a[j]) : std::max(a[j], c[j]);
        bool primeira = codigo[j] >= primeira_peca;
        for (int32_t k = 0; k < j && primeira; k++) primeira = codigo[k] != codigo[j];
        pecas += primeira;
    }
    return pecas;
}

void juntar(programa& p, const std::vector<entrada>& um, const std::vector<entrada>& outro,
            int32_t s, destino& para) {
    para_cada_par(um, outro, s, [&](int32_t e1, int32_t e2) {
        olhar_o_prazo(p);
        codigos codigo = {};
        unir(um[e1].estado, outro[e2].estado, s, codigo);
        bool esta_fechado = (um[e1].estado | outro[e2].estado) & fechado;
        int32_t custo = um[e1].custo + outro[e2].custo - __builtin_popcount(na_parte(um[e1].estado, s));
        guardar(p, para, codificar(codigo, s, esta_fechado), custo, e1, e2);
    });
}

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
    if (!p.g.sem_condicoes) return;
    std::vector<uint8_t>& menores = p.menores;
    menores.assign(size_t(1) << s, UINT8_MAX);
    for (const entrada& e : tabela) {
        uint32_t conjunto = na_parte(e.estado, s);
        // Past a byte the floor stays at its top: lower than the truth, so still a floor.
        int32_t fora_do_saco = std::min(e.custo - __builtin_popcount(conjunto), UINT8_MAX - 1);
        menores[conjunto] = std::min(menores[conjunto], static_cast<uint8_t>(fora_do_saco));
    }
    piso.por_conjunto.clear();
    for (uint32_t conjunto = 0; conjunto < menores.size(); conjunto++)
        if (menores[conjunto] != UINT8_MAX) piso.por_conjunto.push_back(conjunto << 8 | menores[conjunto]);
    piso.por_conjunto.shrink_to_fit();
}

const piso_da_tabela* outro_lado(const piso_da_tabela& piso) {
    return piso.por_conjunto.empty() ? nullptr : &piso;
}

void comecar_tabela(programa& p, std::vector<entrada>& tabela) {
    p.g.entradas -= tabela.size();
    tabela.clear();
    limpar_indice(p.indice);
}

// Node t's table from below, once those of its children are.
void construir_de_baixo(programa& p, int32_t t) {
    const no_decomposicao& no = p.d.nos[t];
    std::vector<std::vector<entrada>>& baixo = p.g.de_baixo;
    comecar_tabela(p, baixo[t]);
    destino para{baixo[t], p.g.teto - p.cortes_acima[t], outro_lado(p.g.piso_de_cima[t]),
                 static_cast<int32_t>(no.saco.size())};
    switch (no.tipo) {
        case tipo_no::folha: guardar(p, para, 0, 0, -1, -1); break;
        case tipo_no::introduz: introduzir(p, baixo[no.filho1], no.saco, no.vertice, para); break;
        case tipo_no::esquece: esquecer(p, baixo[no.filho1], p.d.nos[no.filho1].saco, no.vertice, para); break;
        case tipo_no::junta: juntar(p, baixo[no.filho1], baixo[no.filho2], static_cast<int32_t>(no.saco.size()), para); break;
    }
    podar(p, baixo[t], static_cast<int32_t>(no.saco.size()));
    registrar_piso(p, baixo[t], static_cast<int32_t>(no.saco.size()), p.g.piso_de_baixo[t]);
    p.g.baixo_em_dia[t] = 1;
}

// Brings node t's table from below up to date, and those under it that it needs.
void atualizar_de_baixo(programa& p, int32_t t) {
    if (p.g.baixo_em_dia[t]) return;
    std::vector<std::pair<int32_t, bool>> pilha{{t, false}};
    while (!pilha.empty()) {
        auto [u, filhos_prontos] = pilha.back();
        pilha.pop_back();
        if (filhos_prontos) {
            construir_de_baixo(p, u);
            continue;
        }
        pilha.push_back({u, true});
        for (int32_t f : {p.d.nos[u].filho1, p.d.nos[u].filho2})
            if (f >= 0 && !p.g.baixo_em_dia[f]) pilha.push_back({f, false});
    }
}

// The other child of t's parent, when that parent is a join.
int32_t irmao(const programa& p, int32_t t) {
    const no_decomposicao& pai = p.d.nos[p.g.pai[t]];
    if (pai.tipo != tipo_no::junta) return -1;
    return pai.filho1 == t ? pai.filho2 : pai.filho1;
}

// Node t's table from above, once its parent's is (and, below a join, the other child's from below).
void construir_de_cima(programa& p, int32_t t) {
    std::vector<std::vector<entrada>>& cima = p.g.de_cima;
    comecar_tabela(p, cima[t]);
    const no_decomposicao& no = p.d.nos[t];
    destino para{cima[t], p.g.teto - p.cortes_abaixo[t], outro_lado(p.g.piso_de_baixo[t]),
                 static_cast<int32_t>(no.saco.size())};
    int32_t pai = p.g.pai[t];
    if (pai < 0) {
        guardar(p, para, 0, 0, -1, -1);
    } else {
        const no_decomposicao& acima = p.d.nos[pai];
        switch (acima.tipo) {
            case tipo_no::folha: break;
            case tipo_no::introduz: esquecer(p, cima[pai], acima.saco, acima.vertice, para); break;
            case tipo_no::esquece: introduzir(p, cima[pai], no.saco, acima.vertice, para); break;
            case tipo_no::junta:
                juntar(p, cima[pai], p.g.de_baixo[irmao(p, t)], static_cast<int32_t>(no.saco.size()), para);
                break;
        }
    }
    podar(p, cima[t], static_cast<int32_t>(no.saco.size()));
    registrar_piso(p, cima[t], static_cast<int32_t>(no.saco.size()), p.g.piso_de_cima[t]);
    p.g.cima_em_dia[t] = 1;
}

void atualizar_de_cima(programa& p, int32_t t) {
    std::vector<int32_t> caminho;
    for (int32_t u = t; u >= 0 && !p.g.cima_em_dia[u]; u = p.g.pai[u]) caminho.push_back(u);
    for (auto u = caminho.rbegin(); u != caminho.rend(); ++u) {
        if (p.g.pai[*u] >= 0 && irmao(p, *u) >= 0) atualizar_de_baixo(p, irmao(p, *u));
        construir_de_cima(p, *u);
    }
}

// The part behind the entries 'de_baixo' and 'de_cima' of node t: the vertices that joined where
// they came into a bag, on either side.
void recolher(const programa& p, int32_t t, int32_t de_baixo, int32_t de_cima, conjunto& testemunha) {
    testemunha.assign(p.b.grafo.w, 0);
    struct pendente {
        bool acima;
        int32_t no, entrada;
    };
    std::vector<pendente> pendentes{{false, t, de_baixo}, {true, t, de_cima}};
    while (!pendentes.empty()) {
        pendente x = pendentes.back();
        pendentes.pop_back();
        const no_decomposicao& no = p.d.nos[x.no];
        if (!x.acima) {
            const entrada& e = p.g.de_baixo[x.no][x.entrada];
            if (no.tipo == tipo_no::introduz && codigo_em(e.estado, posicao(no.saco, no.vertice)) >= primeira_peca)
                por(testemunha.data(), no.vertice);
            if (no.filho1 >= 0) pendentes.push_back({false, no.filho1, e.de1});
            if (no.filho2 >= 0) pendentes.push_back({false, no.filho2, e.de2});
            continue;
        }
        int32_t pai = p.g.pai[x.no];
        if (pai < 0) continue;
        const entrada& e = p.g.de_cima[x.no][x.entrada];
        const no_decomposicao& acima = p.d.nos[pai];
        if (acima.tipo == tipo_no::esquece && codigo_em(e.estado, posicao(no.saco, acima.vertice)) >= primeira_peca)
            por(testemunha.data(), acima.vertice);
        pendentes.push_back({true, pai, e.de1});
        if (acima.tipo == tipo_no::junta) pendentes.push_back({false, irmao(p, x.no), e.de2});
    }
}

// Per node: the block's cut vertices in no bag at or below it, and those forgotten below it.
void contar_cortes(programa& p) {
    int32_t quantos = static_cast<int32_t>(p.d.nos.size());
    int32_t total = contar(p.b.cortes.data(), p.b.grafo.w);
    p.cortes_acima.assign(quantos, 0);
    p.cortes_abaixo.assign(quantos, 0);
    for (int32_t t = 0; t < quantos; t++) {
        const no_decomposicao& no = p.d.nos[t];
        int32_t& esquecidos = p.cortes_abaixo[t];
        if (no.filho1 >= 0) esquecidos = p.cortes_abaixo[no.filho1];
        if (no.filho2 >= 0) esquecidos += p.cortes_abaixo[no.filho2];
        if (no.tipo == tipo_no::esquece) esquecidos += tem(p.b.cortes.data(), no.vertice);
        int32_t no_saco = 0;
        for (int32_t v : no.saco) no_saco += tem(p.b.cortes.data(), v);
        p.cortes_acima[t] = total - esquecidos - no_saco;
    }
}

// Takes the question's conditions into 'g', marks out of date the tables that they change, and
// gives the lowest node above every introduction of a changed vertex (the root when nothing has
// been built, or the cap rose, and every table is out of date; the last question's node when
// nothing changed).
int32_t marcar_mudados(const bloco& b, const decomposicao& d, const pergunta& q, tabelas_da_arvore& g) {
    int32_t quantos = static_cast<int32_t>(d.nos.size()), w = b.grafo.w;
    conjunto obrigatorios(w, 0), mudou(w, 0);
    bool sem_condicoes = true;
    for (int32_t k = 0; k < w; k++) {
        obrigatorios[k] = b.cortes[k] | q.pedido.dentro[k];
        sem_condicoes &= obrigatorios[k] == b.cortes[k] && q.pedido.fora[k] == 0;
    }
    // Tables built under a cap hold every way that a part within a lower cap can take, so only a
    // higher cap builds them afresh.
    bool tudo = q.teto > g.teto || static_cast<int32_t>(g.de_baixo.size()) != quantos;
    if (!tudo)
        for (int32_t k = 0; k < w; k++)
            mudou[k] = (obrigatorios[k] ^ g.obrigatorios[k]) | (q.pedido.fora[k] ^ g.fora[k]);
    if (tudo) {
        g.de_baixo.assign(quantos, {});
        g.de_cima.assign(quantos, {});
        g.baixo_em_dia.assign(quantos, 0);
        g.cima_em_dia.assign(quantos, 0);
        g.entradas = 0;
        g.piso_de_baixo.assign(quantos, {});
        g.piso_de_cima.assign(quantos, {});
        g.cima_completa = false;
        g.pai.assign(quantos, -1);
        for (int32_t t = 0; t < quantos; t++)
            for (int32_t f : {d.nos[t].filho1, d.nos[t].filho2})
                if (f >= 0) g.pai[f] = t;
    }
    g.teto = q.teto;
    g.sem_condicoes = sem_condicoes;
    g.obrigatorios = std::move(obrigatorios);
    g.fora = q.pedido.fora;
    // From below: the nodes above an introduction of a changed vertex. The number of them under
    // each node tells the lowest node above all of them.
    std::vector<char> baixo_mudou(quantos, 0);
    std::vector<int32_t> abaixo(quantos, 0);
    int32_t todos = 0;
    for (int32_t t = 0; t < quantos; t++) {
        const no_decomposicao& no = d.nos[t];
        bool aqui = no.tipo == tipo_no::introduz && tem(mudou.data(), no.vertice);
        todos += aqui;
        abaixo[t] = aqui;
        for (int32_t f : {no.filho1, no.filho2})
            if (f >= 0) {
                baixo_mudou[t] |= baixo_mudou[f];
                abaixo[t] += abaixo[f];
            }
        baixo_mudou[t] |= aqui;
        if (baixo_mudou[t]) g.baixo_em_dia[t] = 0;
    }
    // From above: the nodes under one that forgets a changed vertex, or under a join whose other
    // child's table from below changed.
    std::vector<char> cima_mudou(quantos, 0);
    for (int32_t t = quantos - 1; t >= 0; t--) {
        int32_t pai = g.pai[t];
        if (pai < 0) continue;
        const no_decomposicao& acima = d.nos[pai];
        int32_t outro = acima.tipo == tipo_no::junta ? (acima.filho1 == t ? acima.filho2 : acima.filho1) : -1;
        cima_mudou[t] = cima_mudou[pai] || (acima.tipo == tipo_no::esquece && tem(mudou.data(), acima.vertice)) ||
                        (outro >= 0 && baixo_mudou[outro]);
        if (cima_mudou[t]) g.cima_em_dia[t] = 0;
    }
    if (tudo) return quantos - 1;
    if (todos == 0 && g.ultimo >= 0) return g.ultimo;
    int32_t t = quantos - 1;
    for (bool desceu = true; desceu;) {
        desceu = false;
        for (int32_t f : {d.nos[t].filho1, d.nos[t].filho2})
            if (f >= 0 && abaixo[f] == todos) {
                t = f;
                desceu = true;
                break;
            }
    }
    return t;
}

// Builds every table from above, once all those from below are built under the cut vertices
// alone; both sides then have their floors. A lower cap than the tables were built under holds for
// them, and cuts these more.
void completar_de_cima(programa& p, int32_t teto) {
    tabelas_da_arvore& g = p.g;
    g.teto = teto;
    for (int32_t t = static_cast<int32_t>(p.d.nos.size()) - 1; t >= 0; t--)
        if (!g.cima_em_dia[t]) construir_de_cima(p, t);
    g.cima_completa = true;
}

resposta responder(const bloco& b, const decomposicao& d, const pergunta& q, tabelas_da_arvore& g, uint64_t orcamento,
                   uint64_t& feitas, const parada* parar, uint64_t maximo_de_entradas) {
    auto baixo_completo = [&] {
        const std::vector<char>& em_dia = g.baixo_em_dia;
        return !em_dia.empty() && std::find(em_dia.begin(), em_dia.end(), 0) == em_dia.end();
    };
    // The cut vertices per node depend on the block alone.
    programa p{b, d, g, {}, {}, {}, {}, feitas, orcamento, parar, maximo_de_entradas};
    contar_cortes(p);
    if (g.sem_condicoes && !g.cima_completa && q.teto <= g.teto && baixo_completo()) completar_de_cima(p, q.teto);
    int32_t t = marcar_mudados(b, d, q, g);
    // Set first, so that a question that ran out of its allowance goes on from where it stopped.
    g.ultimo = t;
    atualizar_de_baixo(p, t);
    atualizar_de_cima(p, t);
    // A part is one piece touching the bag, or a piece closed on one side with nothing else.
    int32_t s = static_cast<int32_t>(d.nos[t].saco.size());
    resposta r;
    r.tamanho = q.teto + 1;
    int32_t melhor_baixo = -1, melhor_cima = -1;
    const std::vector<entrada>&baixo = g.de_baixo[t], &cima = g.de_cima[t];
    para_cada_par(baixo, cima, s, [&](int32_t e1, int32_t e2) {
        olhar_o_prazo(p);
        int32_t custo = baixo[e1].custo + cima[e2].custo - __builtin_popcount(na_parte(baixo[e1].estado, s));
        if (custo >= r.tamanho) return;
        codigos codigo = {};
        int32_t pecas = unir(baixo[e1].estado, cima[e2].estado, s, codigo);
        bool esta_fechado = (baixo[e1].estado | cima[e2].estado) & fechado;
        if (pecas + esta_fechado != 1) return;
        for (int32_t j = 0; j < s; j++)
            if (codigo[j] == sem_dono) return;
        r.tamanho = custo;
        melhor_baixo = e1;
        melhor_cima = e2;
    });
    if (melhor_baixo >= 0) {
        r.fim = desfecho::achou;
        recolher(p, t, melhor_baixo, melhor_cima, r.parte);
    }
    return r;
}

}  // namespace

resposta resolver_por_arvore(const bloco& b, const decomposicao& d, const pergunta& q, estatisticas& contagem,
                             tabelas_da_arvore& guardadas, uint64_t orcamento,
                             const parada* parar, uint64_t maximo_de_entradas) {
    resposta r;
    r.fim = desfecho::desistiu;
    if (guardadas.grandes_demais) return r;
    uint64_t feitas = 0;
    bool grandes = true;
    try {
        r = responder(b, d, q, guardadas, orcamento, feitas, parar, maximo_de_entradas);
        contagem.entradas += feitas;
        return r;
    } catch (const estouro& e) {
        grandes = e.grandes;
        if (e.interrompida) {
            contagem.entradas += feitas;
            r.fim = desfecho::interrompida;
            return r;
        }
    } catch (const std::bad_alloc&) {
    }
    // The tables finished so far stand, for the same question asked again with more allowance;
    // the one being built when it ran out is not marked up to date. Tables too large go, and the
    // block with them to branch and bound.
    contagem.entradas += feitas;
    if (grandes) {
        guardadas = tabelas_da_arvore{};
        guardadas.grandes_demais = true;
    }
    r = resposta{};
    r.fim = desfecho::desistiu;
    return r;
}
