// Implicit hitting sets as one CBC branch and cut, its vertex cuts added lazily: on every
// integral point that is not connected, and on fractional ones at the root. Through CBC's
// classes rather than its command-line driver (Cbc_solve), which sets a SIGINT handler of its own
// for the length of each solve, process-wide, and would take the program's interrupts from it. Built as a module that
// the program loads on first use (hitting_sets.cpp), since CBC and its LAPACK take some 17 MB of
// address space more than the whole program does without them.
#include "hitting_sets.h"

#include "light_separators.h"
#include "pair_separators.h"

#include <CbcEventHandler.hpp>
#include <CglCutGenerator.hpp>
#include <CbcModel.hpp>
#include <CbcCompareObjective.hpp>
#include <CbcSimpleInteger.hpp>
#include <CbcCutGenerator.hpp>
#include <ClpEventHandler.hpp>
#include <ClpSimplex.hpp>
#include <CoinError.hpp>
#include <CoinPackedMatrix.hpp>
#include <CoinPackedVector.hpp>
#include <OsiClpSolverInterface.hpp>
#include <OsiAuxInfo.hpp>
#include <OsiRowCut.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

// Sources of the maximum flows that look for the relaxation's lightest cuts.
constexpr int32_t fontes_dos_cortes = 4;
// A long cycle's n^2 / 2 two-vertex cuts would outgrow the model they are checked for.
constexpr size_t maximo_de_pares = size_t{1} << 20;

// Stops Clp's simplex at its next iteration once the question stops, since a relaxation of a large
// block may take seconds; whatever it then answers is not used.
class parada_do_clp : public ClpEventHandler {
public:
    explicit parada_do_clp(const parada* p) : alvo(p) {}
    using ClpEventHandler::event;
    int event(Event) override { return parou(alvo) ? 0 : -1; }
    ClpEventHandler* clone() const override { return new parada_do_clp(*this); }

private:
    const parada* alvo;
};

struct modelo {
    const grafo_bits& g;
    conjunto livres;                     // the vertices that may join
    std::set<std::vector<int>> linhas;   // every row so far, as its free vertices
    std::vector<std::vector<int>> novas; // rows not yet in 'base'
    OsiClpSolverInterface base;
    bool impossivel = false;             // some row has no free vertex: no part at all
    uint64_t cortes = 0;                 // rows added for the cuts
    regras usar;
    std::vector<std::pair<int32_t, int32_t>> pares;  // the block's two-vertex cuts, with cortes_de_dois
};

void acrescentar(modelo& md, const uint64_t* s) {
    std::vector<int> indices;
    para_cada_comum(s, md.livres.data(), md.g.w, [&](int32_t v) { indices.push_back(v); });
    if (indices.empty()) md.impossivel = true;
    else if (md.linhas.insert(indices).second) md.novas.push_back(std::move(indices));
    else return;
    md.cortes++;
}

void passar_linhas(modelo& md) {
    for (const std::vector<int>& l : md.novas) {
        std::vector<double> uns(l.size(), 1.0);
        md.base.addRow(static_cast<int>(l.size()), l.data(), uns.data(), 1.0, md.base.getInfinity());
    }
    md.novas.clear();
}

// The columns (required ones fixed at 1, ruled-out ones at 0) and one row per vertex to dominate
// that no required vertex dominates.
void montar(modelo& md, const bloco& b, const condicoes& pedido) {
    const grafo_bits& g = md.g;
    conjunto obrigatorios(g.w, 0);
    for (int32_t k = 0; k < g.w; k++) {
        obrigatorios[k] = b.cortes[k] | pedido.dentro[k];
        md.livres[k] &= ~pedido.fora[k];
        if (obrigatorios[k] & pedido.fora[k]) md.impossivel = true;
    }
    std::vector<double> menor(g.n), maior(g.n), custo(g.n, 1.0);
    conjunto fechada(g.w, 0);
    for (int32_t v = 0; v < g.n; v++) {
        menor[v] = tem(obrigatorios.data(), v) ? 1 : 0;
        maior[v] = tem(md.livres.data(), v) ? 1 : 0;
        if (tem(b.cortes.data(), v) || contar_comuns(linha(g, v), obrigatorios.data(), g.w) > 0 ||
            tem(obrigatorios.data(), v))
            continue;
        std::copy(linha(g, v), linha(g, v) + g.w, fechada.begin());
        por(fechada.data(), v);
        acrescentar(md, fechada.data());
    }
    // N(v) separates v from the rest of the block, unless v is next to all of it: a part misses
    // no such cut either.
    for (int32_t v = 0; v < g.n; v++)
            if (contar(linha(g, v), g.w) + 1 < g.n) acrescentar(md, linha(g, v));
    CoinPackedMatrix matriz(false, 0, 0);
    matriz.setDimensions(0, g.n);
    for (const std::vector<int>& l : md.novas) {
        std::vector<double> uns(l.size(), 1.0);
        matriz.appendRow(static_cast<int>(l.size()), l.data(), uns.data());
    }
    std::vector<double> piso(md.novas.size(), 1.0);
    md.novas.clear();
    if (md.usar.janelas) {
        for (const linha_com_piso& l : janelas_das_cadeias(g, obrigatorios, maior_janela)) {
            std::vector<double> uns(l.vertices.size(), 1.0);
            matriz.appendRow(static_cast<int>(l.vertices.size()), l.vertices.data(), uns.data());
            piso.push_back(l.piso);
        }
    }
    std::vector<double> teto(piso.size(), md.base.getInfinity());
    md.base.messageHandler()->setLogLevel(0);
    md.base.loadProblem(matriz, menor.data(), maior.data(), custo.data(), piso.data(), teto.data());
    for (int32_t v = 0; v < g.n; v++) md.base.setInteger(v);
}

// The vertices of 'dentro' reachable from v through 'dentro'.
conjunto alcance(const grafo_bits& g, const uint64_t* dentro, int32_t v) {
    conjunto visto(g.w, 0), fronteira(g.w, 0), proxima(g.w, 0);
    por(visto.data(), v);
    por(fronteira.data(), v);
    while (!vazio(fronteira.data(), g.w)) {
        std::fill(proxima.begin(), proxima.end(), 0);
        para_cada(fronteira.data(), g.w, [&](int32_t u) {
            const uint64_t* r = linha(g, u);
            for (int32_t k = 0; k < g.w; k++) proxima[k] |= r[k] & dentro[k] & ~visto[k];
        });
        for (int32_t k = 0; k < g.w; k++) visto[k] |= proxima[k];
        fronteira.swap(proxima);
    }
    return visto;
}

std::vector<conjunto> pedacos(const grafo_bits& g, const conjunto& p) {
    std::vector<conjunto> lista;
    conjunto resto = p;
    for (int32_t v = primeiro(resto.data(), g.w); v >= 0; v = primeiro(resto.data(), g.w)) {
        lista.push_back(alcance(g, p.data(), v));
        for (int32_t k = 0; k < g.w; k++) resto[k] &= ~lista.back()[k];
    }
    return lista;
}

conjunto vizinhanca(const grafo_bits& g, const conjunto& s) {
    conjunto n(g.w, 0);
    para_cada(s.data(), g.w, [&](int32_t u) {
        for (int32_t k = 0; k < g.w; k++) n[k] |= linha(g, u)[k];
    });
    for (int32_t k = 0; k < g.w; k++) n[k] &= ~s[k];
    return n;
}

// For each piece C of the set p: a part misses no vertex cut of the block, and so meets each
// minimal separator inside N(C), N(C) ∩ N(Q) for every other component Q of the block without
// N(C) that holds a piece.
std::vector<conjunto> separadores(const grafo_bits& g, const conjunto& p, const std::vector<conjunto>& lista) {
    std::vector<conjunto> saida;
    for (const conjunto& c : lista) {
        conjunto n = vizinhanca(g, c), fora_de_n(g.w), resto(g.w);
        for (int32_t k = 0; k < g.w; k++) {
            fora_de_n[k] = ~(n[k] | c[k]);
            resto[k] = p[k] & ~c[k];
        }
        if (g.n % 64) fora_de_n[g.w - 1] &= (UINT64_C(1) << (g.n % 64)) - 1;
        for (int32_t v = primeiro(resto.data(), g.w); v >= 0; v = primeiro(resto.data(), g.w)) {
            conjunto q = alcance(g, fora_de_n.data(), v);
            conjunto s = vizinhanca(g, q);
            for (int32_t k = 0; k < g.w; k++) {
                s[k] &= n[k];
                resto[k] &= ~q[k];
            }
            saida.push_back(std::move(s));
        }
    }
    return saida;
}

// The separators around the pieces of the vertices that x puts above 'limiar' which x meets by
// less than 1 (ruled-out vertices, at 0, do not count).
std::vector<conjunto> separadores_pouco_cobertos(const modelo& md, const double* x, double limiar) {
    const grafo_bits& g = md.g;
    conjunto p(g.w, 0);
    for (int32_t v = 0; v < g.n; v++)
        if (x[v] > limiar) por(p.data(), v);
    std::vector<conjunto> lista = pedacos(g, p), saida;
    if (lista.size() < 2) return saida;
    for (conjunto& s : separadores(g, p, lista)) {
        double soma = 0;
        para_cada_comum(s.data(), md.livres.data(), g.w, [&](int32_t v) { soma += x[v]; });
        if (soma < 1 - 1e-6) saida.push_back(std::move(s));
    }
    return saida;
}

void cortar(modelo& md, const conjunto& p, const std::vector<conjunto>& lista) {
    for (const conjunto& s : separadores(md.g, p, lista)) acrescentar(md, s.data());
}

// The two-vertex cuts that x meets by less than 1.
std::vector<conjunto> pares_pouco_cobertos(const modelo& md, const double* x) {
    std::vector<conjunto> saida;
    auto valor = [&](int32_t v) { return tem(md.livres.data(), v) ? x[v] : 0.0; };
    for (auto [a, b] : md.pares)
        if (valor(a) + valor(b) < 1 - 1e-6) {
            saida.emplace_back(md.g.w, 0);
            por(saida.back().data(), a);
            por(saida.back().data(), b);
        }
    return saida;
}

// The separators that the relaxation's vertices above a threshold leave unmet, in rounds of the
// relaxation alone (Clp) until it meets them all; they strengthen the bound of the branch and cut.
void fortalecer(modelo& md, const parada* parar) {
    const grafo_bits& g = md.g;
    double antes_do_corte = 0;
    for (int32_t vez = 0; vez < 100 && !parou(parar); vez++) {
        passar_linhas(md);
        if (vez == 0) md.base.initialSolve();
        else md.base.resolve();
        // Where the relaxation spreads thin, cuts raise it by hundredths: not worth their flows.
        if (!md.base.isProvenOptimal() || (vez > 0 && md.base.getObjValue() < antes_do_corte + 0.05)) return;
        antes_do_corte = md.base.getObjValue();
        const double* x = md.base.getColSolution();
        size_t antes = md.linhas.size();
        for (const conjunto& s : pares_pouco_cobertos(md, x)) acrescentar(md, s.data());
        for (double limiar : {1e-6, 0.5})
            for (const conjunto& s : separadores_pouco_cobertos(md, x, limiar)) acrescentar(md, s.data());
        // The flows cost most of a round on a large block: only once the cheap rows are all met.
        if (md.pares.empty() || md.linhas.size() == antes)
            for (const conjunto& s : separadores_leves(g, x, fontes_dos_cortes, parar)) acrescentar(md, s.data());
        if (md.linhas.size() == antes) return;
    }
}

// CBC's lazy rows: on an integral point, the separators around its pieces, without which CBC
// would take a disconnected set for a part (kept among the model's rows too, for a search that
// starts again); on a fractional one at the root, those of its support that it meets by less
// than 1 and the lightest ones by maximum flow. Below the root they cost more time than the bound
// gains (lms v150_d5 in 20 s: under 500 nodes with the flows down to depth 6, 5100 with the
// support's rows at every node, 7000 with neither, the bound alike per node).
class cortes_de_conexao : public CglCutGenerator {
public:
    cortes_de_conexao(modelo& md, const parada* p) : md(&md), alvo(p) {}
    CglCutGenerator* clone() const override { return new cortes_de_conexao(*this); }
    void generateCuts(const OsiSolverInterface& si, OsiCuts& cs, const CglTreeInfo info) override {
        const double* x = si.getColSolution();
        bool inteiro = true;
        for (int32_t v = 0; v < md->g.n && inteiro; v++) inteiro = std::min(x[v], 1 - x[v]) < 1e-6;
        if (!inteiro && info.level > 0) return;
        for (double limiar : {0.5, 1e-6}) {
            separar_suporte(x, limiar, inteiro, cs);
            if (inteiro) return;
        }
        int antes = cs.sizeRowCuts();
        for (const conjunto& s : pares_pouco_cobertos(*md, x)) linha(s, cs);
        if (!md->pares.empty() && cs.sizeRowCuts() > antes) return;
        if (!parou(alvo))
            for (const conjunto& s : separadores_leves(md->g, x, fontes_dos_cortes, alvo)) linha(s, cs);
    }

private:
    modelo* md;
    const parada* alvo;

    void separar_suporte(const double* x, double limiar, bool inteiro, OsiCuts& cs) {
        for (const conjunto& s : separadores_pouco_cobertos(*md, x, limiar)) {
            linha(s, cs);
            if (inteiro) acrescentar(*md, s.data());
        }
    }
    void linha(const conjunto& s, OsiCuts& cs) {
        std::vector<int> indices;
        para_cada(s.data(), md->g.w, [&](int32_t v) { indices.push_back(v); });
        std::vector<double> uns(indices.size(), 1.0);
        OsiRowCut corte;
        corte.setRow(static_cast<int>(indices.size()), indices.data(), uns.data());
        corte.setLb(1.0);
        corte.setUb(COIN_DBL_MAX);
        corte.setGloballyValid(true);
        cs.insertIfNotDuplicate(corte);
        md->cortes++;
    }
};

// What CBC counts as a solution: without this object, an integral point that a resolve inside
// a node's cut loop lands on is taken before the lazy rows see it. A disconnected one is
// infeasible to it, and is branched on a vertex of a separator that it misses. Where every vertex
// of such separators is fixed out, no part lies under the node: the branch puts one in anyway,
// leaving the node's region for one that holds only parts, as a region left to explore.
class objeto_conexo : public CbcObject {
public:
    objeto_conexo(CbcModel* cbc, const grafo_bits& g) : CbcObject(cbc), g(&g) {}
    CbcObject* clone() const override { return new objeto_conexo(*this); }
    double infeasibility(const OsiBranchingInformation* info, int& preferredWay) const override {
        preferredWay = 1;
        bool livre = false;
        return vertice_a_ramificar(info, livre) >= 0 ? 1.0 : 0.0;
    }
    void feasibleRegion() override {}
    CbcBranchingObject* createCbcBranch(OsiSolverInterface*, const OsiBranchingInformation* info, int way) override {
        // The simple integers come first, one per column in order (findIntegers).
        bool livre = false;
        int32_t v = vertice_a_ramificar(info, livre);
        auto* ramo = livre ? new CbcIntegerBranchingObject(model_, v, way, 0.5)
                           : new CbcIntegerBranchingObject(model_, v, way, 1.0, 1.0);
        ramo->setOriginalObject(dynamic_cast<CbcObject*>(model_->modifiableObject(v)));
        return ramo;
    }

private:
    const grafo_bits* g;

    // A vertex of a separator that the integral point misses, free when one is ('livre'); -1 if
    // the point is fractional or connected.
    int32_t vertice_a_ramificar(const OsiBranchingInformation* info, bool& livre) const {
        const double* x = info->solution_;
        conjunto p(g->w, 0);
        for (int32_t v = 0; v < g->n; v++) {
            if (std::min(x[v], 1 - x[v]) > 1e-6) return -1;
            if (x[v] > 0.5) por(p.data(), v);
        }
        std::vector<conjunto> lista = pedacos(*g, p);
        if (lista.size() < 2) return -1;
        int32_t escolhido = -1;
        livre = false;
        for (const conjunto& s : separadores(*g, p, lista))
            para_cada(s.data(), g->w, [&](int32_t v) {
                if (livre) return;
                livre = info->upper_[v] > 0.5;
                if (livre || escolhido < 0) escolhido = v;
            });
        return escolhido;
    }
};

// Calls off CBC's search at its next node once the question stops, and announces the tree's
// bound each time it rises.
class vigia_do_cbc : public CbcEventHandler {
public:
    vigia_do_cbc(const parada* p, int32_t teto, const std::function<void(int32_t)>& anunciar)
        : alvo(p), teto(teto), anunciar(anunciar) {}
    using CbcEventHandler::event;
    CbcAction event(CbcEvent qual) override {
        if (parou(alvo)) return stop;
        if (qual == node || qual == treeStatus) {
            int32_t agora = piso(model_->getBestPossibleObjValue());
            if (agora > anunciado && anunciar) anunciar(agora);
            anunciado = std::max(anunciado, agora);
        }
        return noAction;
    }
    CbcEventHandler* clone() const override { return new vigia_do_cbc(*this); }
    int32_t anunciado = 0;

    // A bound of CBC's as a size: none from its infinities, and none above the cap's.
    int32_t piso(double valor) const {
        if (!(valor > 0) || valor > teto + 1) return 0;
        return static_cast<int32_t>(std::ceil(valor - 1e-6));
    }

private:
    const parada* alvo;
    int32_t teto;
    const std::function<void(int32_t)>& anunciar;
};

// One branch and cut for the smallest set meeting every row and every lazy one, within the cap.
// False when stopped, with the tree's bound in 'limite'; else the set found (none: no set within
// the cap) in 'solucao'.
bool ramificar(modelo& md, int32_t teto, const parada* parar, const std::function<void(int32_t)>& anunciar,
               int32_t& limite, conjunto& solucao) {
    fortalecer(md, parar);
    if (parou(parar)) return false;
    passar_linhas(md);
    OsiBabSolver tipo(4);
    md.base.setAuxiliaryInfo(&tipo);
    CbcModel cbc(md.base);
    cbc.passInSolverCharacteristics(&tipo);
    cbc.setLogLevel(0);
    cbc.messageHandler()->setLogLevel(0);
    cbc.solver()->messageHandler()->setLogLevel(0);
    vigia_do_cbc vigia(parar, teto, anunciar);
    cbc.passInEventHandler(&vigia);
    cortes_de_conexao conexao(md, parar);
    cbc.addCutGenerator(&conexao, 1, "conexao", true, true);
    cbc.findIntegers(true);
    objeto_conexo conexo(&cbc, md.g);
    CbcObject* objetos[] = {&conexo};
    cbc.addObjects(1, objetos);
    CbcCompareObjective melhor_primeiro;
    cbc.setNodeComparison(melhor_primeiro);
    // No part within the cap lies under a node whose relaxation passes it.
    cbc.setCutoff(teto + 0.01);
    cbc.setDblParam(CbcModel::CbcCutoffIncrement, 1 - 1e-4);
    cbc.branchAndBound();
    // A simplex stopped midway may have looked infeasible to CBC: a stopped search says only
    // what its tree had proven before.
    const auto* visto = dynamic_cast<const vigia_do_cbc*>(cbc.getEventHandler());
    limite = std::max(limite, visto ? visto->anunciado : 0);
    if (parou(parar) || cbc.status() != 0) return false;
    limite = std::max(limite, vigia.piso(cbc.getBestPossibleObjValue()));
    const grafo_bits& g = md.g;
    if (!cbc.bestSolution()) {
        limite = teto + 1;
        return true;
    }
    solucao.assign(g.w, 0);
    for (int32_t v = 0; v < g.n; v++)
        if (cbc.bestSolution()[v] > 0.5) por(solucao.data(), v);
    limite = std::max(limite, contar(solucao.data(), g.w));
    return true;
}

}  // namespace

namespace {

resultado_dos_cortes rodadas(const bloco& b, const condicoes& pedido, int32_t teto, const parada* parar,
                             estatisticas& contagem, const std::function<void(int32_t)>& anunciar,
                             const regras& usar) {
    const grafo_bits& g = b.grafo;
    resultado_dos_cortes r;
    modelo md{g, conjunto(g.w, 0), {}, {}, {}, false, 0, usar, {}};
    for (int32_t v = 0; v < g.n; v++) por(md.livres.data(), v);
    if (usar.cortes_de_dois) md.pares = separadores_de_dois(g, maximo_de_pares, parar);
    montar(md, b, pedido);
    md.cortes = 0;
    parada_do_clp vigia(parar);
    md.base.getModelPtr()->passInEventHandler(&vigia);
    try {
        // One branch and cut, unless CBC took a disconnected set for its answer: then its cuts
        // join the rows and it starts again.
        while (!md.impossivel && !parou(parar)) {
            contagem.rodadas_de_cortes++;
            conjunto s;
            bool acabou = ramificar(md, teto, parar, anunciar, r.limite, s);
            contagem.linhas_de_corte += std::exchange(md.cortes, 0);
            if (md.impossivel) break;
            if (anunciar) anunciar(r.limite);
            if (!acabou || r.limite > teto) return r;
            std::vector<conjunto> lista = pedacos(g, s);
            if (lista.size() == 1) {
                r.exato = true;
                r.limite = contar(s.data(), g.w);
                r.parte = s;
                return r;
            }
            cortar(md, s, lista);
        }
    } catch (const CoinError&) {
        return r;
    }
    if (md.impossivel) r.limite = teto + 1;
    return r;
}

}  // namespace

extern "C" void dominante_provar_por_cortes(const bloco* b, const condicoes* pedido, int32_t teto, const parada* parar,
                                            estatisticas* contagem, const std::function<void(int32_t)>* anunciar,
                                            const regras* usar, resultado_dos_cortes* r) {
    *r = rodadas(*b, *pedido, teto, parar, *contagem, *anunciar, *usar);
}
