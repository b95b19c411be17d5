// The search's switches, limits and counters, each declared once in a table below: the structs,
// their sums, the command line's --NOME=VALOR options, --estatisticas and the benchmark's columns
// are all made from these tables, so that a new entry is one line. Every switch keeps the answer
// exact: off, a bound cuts nothing and a rule forces nothing, so the tests run the search with
// each one off against the plain search, and the benchmark measures what each one is worth.
// Every limit keeps it exact too, at any value in its range: limits trade time and memory only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "memory_quota.h"
#include "run_control.h"
#include "stop_token.h"

// The structural limit behind maior_saco: a bag's codes and states are sized for it at compile
// time, so the run-time limit can only go below it.
constexpr int32_t maior_saco_possivel = 16;
// The same for ultimos_membros, whose exact test keeps its sets in arrays of this size.
constexpr int32_t ultimos_membros_possiveis = 4;

// Each bound and rule of the search, on by default: X(name, what it does).
#define DOMINANTE_REGRAS(X)                                                                        \
    X(cobertura, "the coverage bound: shares of the undominated vertices")                        \
    X(subida_das_parcelas, "shares raised by dual ascent where there is room")                    \
    X(parcelas_mantidas, "after ruling out a vertex, the shares brought up to date")              \
    X(descarte_por_parcelas, "vertices whose joining alone would pass the cap ruled out")         \
    X(ultimos, "the largest-covers and exact tests of the last members")                          \
    X(distancia, "the distance bound: rings of vertices around the part")                         \
    X(forcados, "a pending vertex's only possible dominator must join")                           \
    X(passes, "the limited-discrepancy passes before the complete one")                           \
    X(decomposicao, "narrow blocks solved over their tree decomposition")                         \
    X(sacos_ligados, "of equally narrow decompositions, the one of most edges inside its bags")  \
    X(limites_inteiros, "blocks bounded and solved by implicit hitting sets (CBC) where the search is slow") \
    X(cortes_de_dois, "rows for the two-vertex cuts, met before any maximum flow in the hitting sets")   \
    X(janelas, "rows for windows of chains of vertices of degree 2")                \
    X(lados, "spanning-tree bound rows for the small sides of two-vertex cuts, from their least parts")

// The search's tuning limits: X(name, type, default, least, most, what it trades).
#define DOMINANTE_LIMITES(X)                                                                       \
    /* The branch and bound settles small blocks far faster than building a decomposition and  */ \
    /* its tables would (about 11 us on a 13-vertex graph, and the tables up to 200x slower on */ \
    /* small narrow blocks); a block that needs more goes to its decomposition if it is narrow. */ \
    X(nos_antes_da_arvore, uint64_t, 10000, 0, UINT64_MAX,                                        \
      "nodes of branch and bound a block gets before it is decomposed (0: narrow blocks go to "   \
      "their tables at once)")                                                                     \
    /* A bag's states grow about as 4^size, so past this the tables outgrow the search. */       \
    X(maior_saco, int32_t, 16, 1, maior_saco_possivel,                                                              \
      "the largest bag for which a block is solved over its tree decomposition")                  \
    /* A node's bounds go over the whole block, an entry's work over one bag: measured, a node */ \
    /* costs about as much as this many entries on blocks of 70 to 700 vertices.               */ \
    X(vertices_por_entrada, int32_t, 20, 1, INT32_MAX,                                             \
      "in a race, the tables get the branch and bound's nodes times the block's vertices over "   \
      "this many entries")                                                                         \
    /* There the tables win (grids of 7 to 10 rows, power grids, unit-disk graphs of average   */ \
    /* degree 10); past it they lose to the branch and bound on some blocks (a 12x12 grid,     */ \
    /* bags of 13: 28 s against 5 s).                                                          */ \
    X(saco_sem_corrida, int32_t, 12, 0, maior_saco_possivel,                                                        \
      "a block whose bags all have this many vertices or fewer goes to its tables without a "     \
      "race")                                                                                      \
    /* The rebuild asks a large block many questions, and even the first one is a search over  */ \
    /* the whole block for every node, where the tables rebuild a short path (a 3x1000 grid:   */ \
    /* 1.3 s against 0.1 s).                                                                   */ \
    X(vertices_para_tabelas, int32_t, 200, 1, INT32_MAX,                                           \
      "a block this large goes to its tables before any branch and bound if its bags are "        \
      "narrow")                                                                                    \
    X(crescimento, uint64_t, 4, 2, 1024,                                                           \
      "in a race, each side's allowance is this many times its last one")                         \
    /* About 32 bytes an entry, and a little more while a node is built. */                       \
    X(maximo_de_entradas, uint64_t, UINT64_C(1) << 24, 1, UINT64_MAX,                              \
      "the entries one block's tables may hold; past it the block goes to branch and bound")      \
    /* Cheap where the fractional bound is loose; its cost grows as (candidates)^members. */      \
    X(ultimos_membros, int32_t, 4, 0, ultimos_membros_possiveis,                                                           \
      "with this many members or fewer still to choose, the exact test of the last members runs") \
    /* More find small parts earlier; each costs a pass over the easy part of the tree again. */  \
    X(passes_limitados, int32_t, 3, 0, 64,                                                         \
      "passes that rule out at most 0, 1, ... vertices down every branch before the complete "    \
      "one")                                                                                       \
    /* Fresh shares after a vertex is ruled out cost as much as a node: they are computed while */ \
    /* the first of them have not all been made, or while one in so many cuts, and otherwise  */ \
    /* one chance in a sample, to notice when cutting becomes common again.                   */ \
    X(recalculos_de_prova, uint64_t, 64, 0, UINT64_MAX,                                            \
      "fresh shares always computed after ruling out a vertex, before judging whether they pay")  \
    X(um_corte_em, uint64_t, 8, 1, UINT64_MAX,                                                     \
      "fresh shares go on being computed while one in this many of them cuts")                    \
    X(amostra_de_recalculo, uint64_t, 16, 1, UINT64_MAX,                                           \
      "otherwise, fresh shares are computed one chance in this many")                             \
    /* Below that, handing a subtree to another thread costs more than exploring it. */           \
    X(nos_antes_de_doar, uint64_t, 256, 0, UINT64_MAX,                                             \
      "nodes a piece of a shared search explores before it gives work away (0: at every chance)") \
    /* Copies cost less than logging each change on small blocks; on large ones they take    */ \
    /* depth times block size (300 MB on a block of 6789 vertices).                           */ \
    X(copias_das_parcelas, uint64_t, UINT64_C(4) << 20, 0, UINT64_MAX,                            \
      "bytes that a block's copies of its shares, one per depth, could take at most before the "  \
      "branch and bound logs their changes instead")                                              \
    /* Moves cost microseconds on graphs of hundreds of vertices, and a part of the smallest    */ \
    /* size known leaves a block's first proof only its refutation of one less, which is what   */ \
    /* costs the same under any numbering, where finding that part first does not (a random  */ \
    /* graph of 120 vertices: 150 000 nodes under four numberings, 220 000 to 1.7 million).  */ \
    X(passos_da_heuristica, uint64_t, 1000, 0, UINT64_MAX,                                         \
      "without a deadline, moves of the heuristic's local search whose set the first proofs of "  \
      "blocks not settled by their first nodes try to beat by one (0: none)")                    \
    /* Smaller blocks are settled or bounded by their proofs. */                                  \
    X(menor_bloco_para_arvores, int32_t, 32, 0, INT32_MAX,                                         \
      "with a deadline, blocks this large have their spanning-tree bound computed ahead of "      \
      "their proof, on a thread of their own")                                                     \
    /* Each round of the hitting sets is an integer program of its own, a second or more on a */ \
    /* block of 70 vertices that the branch and bound settles in 30000 nodes (0.05 s); even    */ \
    /* after 10^6 nodes they lost (lms v100_d5: 92 s against 2.4 s), so by default they only   */ \
    /* bound the blocks beside a deadline's proofs.                                             */ \
    X(nos_antes_dos_cortes, uint64_t, UINT64_MAX, 0, UINT64_MAX,                                   \
      "nodes of branch and bound a block's question gets before the hitting sets answer it "      \
      "(the largest value: never)")                                                              \
    /* Off by default: CBC 2.10 was seen to crash in its branching on some questions with     */ \
    /* vertices fixed in and out (chain graphs), which the rebuild's questions are; each node */ \
    /* searched first on its own is searched again when the race starts.                       */ \
    X(nos_antes_da_corrida, uint64_t, UINT64_MAX, 0, UINT64_MAX,                                 \
      "with two or more threads, nodes of branch and bound a question gets on one thread before " \
      "CBC's branch and cut may race it (the largest value: never)")                             \
    /* CBC refutes in seconds some questions that cost the branch and bound millions of nodes */ \
    /* (lms v120_d5 relabelled), and loses to it on most, where its thread is a worker less.  */ \
    X(espera_da_corrida, int32_t, 1000, 0, INT32_MAX,                                              \
      "milliseconds the shared branch and bound has a question to itself before CBC races it")

// What the search did, summed over all its questions: X(name, how two counts combine, meaning).
#define DOMINANTE_CONTADORES(X)                                                                    \
    X(perguntas, soma, "questions asked of the blocks")                                           \
    X(nos_da_busca, soma, "nodes of branch and bound")                                            \
    X(nos_da_reconstrucao, soma, "of those, the nodes of the rebuild's questions")                \
    X(entradas, soma, "entries of the decomposition's tables")                                    \
    X(maior_saco_usado, maximo, "the largest bag of any block's decomposition")                   \
    X(provadas_sem_busca, soma, "with a deadline: blocks whose known part a bound proved smallest") \
    X(cortes_por_cobertura, soma, "nodes cut by the coverage bound")                              \
    X(cortes_por_ultimos, soma, "nodes cut by the tests of the last members")                     \
    X(cortes_por_distancia, soma, "nodes cut by the distance bound")                              \
    X(cortes_por_descarte, soma, "nodes cut after ruling out vertices by their shares")           \
    X(cortes_por_parcelas_mantidas, soma, "nodes cut by shares kept up to date")                  \
    X(recalculos, soma, "fresh shares computed after ruling out a vertex")                        \
    X(cortes_por_recalculo, soma, "nodes cut by those fresh shares")                              \
    X(rodadas_de_cortes, soma, "branch and cut searches of the hitting sets")                      \
    X(linhas_de_corte, soma, "vertex cuts added to the hitting sets")                              \
    X(provadas_por_cortes, soma, "questions answered by the hitting sets")

struct regras {
#define DOMINANTE_CAMPO(nome, explicacao) bool nome = true;
    DOMINANTE_REGRAS(DOMINANTE_CAMPO)
#undef DOMINANTE_CAMPO
};

struct limites {
#define DOMINANTE_CAMPO(nome, tipo, padrao, minimo, maximo, explicacao) tipo nome = padrao;
    DOMINANTE_LIMITES(DOMINANTE_CAMPO)
#undef DOMINANTE_CAMPO
};

struct estatisticas {
#define DOMINANTE_CAMPO(nome, juncao, explicacao) uint64_t nome = 0;
    DOMINANTE_CONTADORES(DOMINANTE_CAMPO)
#undef DOMINANTE_CAMPO
};

struct opcoes_busca {
    regras usar;
    limites ajuste;
    // With a deadline: the best set known (whose size is each block's first cap), and where the
    // search tells how far it has come. None without one.
    andamento* relato = nullptr;
    // The run's stop (the deadline, an interrupt, the memory), with or without a deadline: the
    // search then ends at once with what it has. Null: it never stops early.
    const parada* parar = nullptr;
    // What the tables and the branch and bound's stacks may take, all blocks and threads
    // together; null: no limit but the machine's.
    cota_de_memoria* memoria = nullptr;
    int32_t nucleos = 1;  // threads that share the search; the answer is the same for any number
    uint64_t semente = 1;   // the heuristic's seed
    uint64_t trabalho = 0;  // the run's work budget (nodes, table entries, moves); 0: none
};

inline void somar(estatisticas& total, const estatisticas& parte) {
#define DOMINANTE_SOMA(nome, juncao, explicacao) total.nome = juncao(total.nome, parte.nome);
    auto soma = [](uint64_t a, uint64_t b) { return a + b; };
    auto maximo = [](uint64_t a, uint64_t b) { return a > b ? a : b; };
    DOMINANTE_CONTADORES(DOMINANTE_SOMA)
#undef DOMINANTE_SOMA
}

// Sets the switch or limit called 'nome' (as on the command line: words joined by '-') to
// 'valor', a switch as 0 or 1, a limit as a decimal integer within its range. False, with a
// message in 'erro', when there is no such entry or the value is not one of its values.
bool ajustar(opcoes_busca& opcoes, const std::string& nome, const std::string& valor, std::string& erro);

// The names of every switch and limit on the command line, in the tables' order.
std::vector<std::string> nomes_dos_ajustes();

// The usage lines of every switch and limit, with its default, for --help.
std::string uso_dos_ajustes();

// One line "name value" per counter, for --estatisticas and the benchmark.
void escrever_estatisticas(FILE* saida, const estatisticas& e);
