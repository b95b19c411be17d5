// Splitting a connected graph into its blocks and finding its cut vertices.
#include <algorithm>

#include "blocks.h"

namespace {

// Steps of the depth-first search between two looks at the stop: a look costs about as much as
// a step, and this many take well under a millisecond.
constexpr uint64_t passos_entre_olhadas = 1 << 16;

// A vertex in the depth-first search, all it keeps in one place: on a large graph every neighbour
// looked at costs a miss of the cache for each array it is read from. After the search, each
// vertex but the root has been taken off the stack into one block, its 'dono', at local index
// 'local'.
struct no_tarjan {
    int64_t proximo;  // the next entry of its list to look at
    int32_t ordem, baixo, pai, dono, local;
};

// Each block's head (the vertex that closes it, which is not taken off) and its local index.
struct separacao {
    std::vector<no_tarjan> nos;
    std::vector<int32_t> cabeca, cabeca_local;
};

// An edge xy with y found before x lies in the block of the tree edge above x, x's own.
void montar_listas(const grafo_listas& g, const separacao& s, std::vector<bloco>& blocos) {
    for (bloco& b : blocos) b.listas.inicio.assign(b.vertices.size() + 1, 0);
    auto local_em = [&](int32_t y, int32_t b) { return s.nos[y].dono == b ? s.nos[y].local : s.cabeca_local[b]; };
    for (int32_t x = 0; x < g.n; x++) {
        int32_t b = s.nos[x].dono;
        if (b < 0) continue;
        for (int32_t y : vizinhos_de(g, x))
            if (s.nos[y].ordem < s.nos[x].ordem) {
                blocos[b].listas.inicio[s.nos[x].local + 1]++;
                blocos[b].listas.inicio[local_em(y, b) + 1]++;
            }
    }
    std::vector<std::vector<int64_t>> cursor(blocos.size());
    for (size_t b = 0; b < blocos.size(); b++) {
        grafo_listas& l = blocos[b].listas;
        l.n = static_cast<int32_t>(blocos[b].vertices.size());
        for (int32_t i = 0; i < l.n; i++) l.inicio[i + 1] += l.inicio[i];
        l.vizinhos.assign(l.inicio[l.n], 0);
        cursor[b].assign(l.inicio.begin(), l.inicio.end() - 1);
    }
    for (int32_t x = 0; x < g.n; x++) {
        int32_t b = s.nos[x].dono;
        if (b < 0) continue;
        for (int32_t y : vizinhos_de(g, x))
            if (s.nos[y].ordem < s.nos[x].ordem) {
                int32_t i = s.nos[x].local, j = local_em(y, b);
                blocos[b].listas.vizinhos[cursor[b][i]++] = j;
                blocos[b].listas.vizinhos[cursor[b][j]++] = i;
            }
    }
    for (bloco& b : blocos)
        for (int32_t i = 0; i < b.listas.n; i++)
            std::sort(b.listas.vizinhos.begin() + b.listas.inicio[i], b.listas.vizinhos.begin() + b.listas.inicio[i + 1]);
}

// The block's vertices sorted, and the local indices of those taken off into it and of its head.
void numerar(std::vector<int32_t> membros, int32_t b, separacao& s, bloco& bl) {
    std::sort(membros.begin(), membros.end());
    bl.vertices = std::move(membros);
    for (int32_t i = 0; i < static_cast<int32_t>(bl.vertices.size()); i++) {
        int32_t v = bl.vertices[i];
        if (v == s.cabeca[b]) s.cabeca_local[b] = i;
        else s.nos[v].local = i;
    }
}

void dar_bits(const std::vector<char>& corte, uint64_t maior_em_bytes, bloco& b) {
    int32_t m = static_cast<int32_t>(b.vertices.size());
    uint64_t bytes = static_cast<uint64_t>(m) * static_cast<uint64_t>(palavras(m)) * 8;
    if (bytes <= maior_em_bytes) {
        bits_de(b.listas, b.grafo);
    } else {
        b.grafo.n = m;
        b.grafo.w = palavras(m);
    }
    b.cortes.assign(b.grafo.w, 0);
    for (int32_t i = 0; i < m; i++)
        if (corte[b.vertices[i]]) por(b.cortes.data(), i);
}

}  // namespace

// Tarjan's depth-first search, kept iterative so that a long path cannot exhaust the stack.
bool separar_blocos(const grafo_listas& g, std::vector<bloco>& blocos, std::vector<char>& corte,
                    uint64_t maior_em_bytes, const parada* parar) {
    int32_t n = g.n;
    separacao s;
    s.nos.resize(n);
    for (int32_t v = 0; v < n; v++) s.nos[v] = {g.inicio[v], -1, 0, -1, -1, -1};
    std::vector<int32_t> pilha, caminho;
    corte.assign(n, 0);
    blocos.clear();
    int32_t contador = 0, filhos_da_raiz = 0;
    s.nos[0].ordem = s.nos[0].baixo = contador++;
    caminho.push_back(0);
    pilha.push_back(0);
    for (uint64_t passos = 1; !caminho.empty(); passos++) {
        if (passos % passos_entre_olhadas == 0 && parou(parar)) {
            blocos.clear();
            return false;
        }
        int32_t v = caminho.back();
        no_tarjan& nv = s.nos[v];
        if (nv.proximo < g.inicio[v + 1]) {
            int32_t u = g.vizinhos[nv.proximo++];
            no_tarjan& nu = s.nos[u];
            if (nu.ordem < 0) {
                nu.ordem = nu.baixo = contador++;
                nu.pai = v;
                caminho.push_back(u);
                pilha.push_back(u);
            } else if (u != nv.pai) {
                nv.baixo = std::min(nv.baixo, nu.ordem);
            }
            continue;
        }
        caminho.pop_back();
        int32_t p = nv.pai;
        if (p < 0) continue;
        s.nos[p].baixo = std::min(s.nos[p].baixo, nv.baixo);
        if (nv.baixo < s.nos[p].ordem) continue;
        // p separates v's subtree from the rest: that subtree's stacked vertices and p are a block.
        if (p == 0) filhos_da_raiz++;
        else corte[p] = 1;
        int32_t b = static_cast<int32_t>(blocos.size());
        std::vector<int32_t> membros{p};
        int32_t x;
        do {
            x = pilha.back();
            pilha.pop_back();
            membros.push_back(x);
            s.nos[x].dono = b;
        } while (x != v);
        s.cabeca.push_back(p);
        s.cabeca_local.push_back(-1);
        blocos.emplace_back();
        numerar(std::move(membros), b, s, blocos.back());
    }
    if (filhos_da_raiz > 1) corte[0] = 1;
    montar_listas(g, s, blocos);
    for (bloco& b : blocos) dar_bits(corte, maior_em_bytes, b);
    return true;
}

void separar_blocos(const grafo_bits& g, std::vector<bloco>& blocos, std::vector<char>& corte) {
    separar_blocos(listas_de(g), blocos, corte, UINT64_MAX, nullptr);
}
