"""The package on graphs of several kinds and labels, against networkx's checks and the program."""

import itertools
import os
import sys
import types

import networkx as nx
import pytest

sys.path.insert(0, os.path.dirname(__file__))
import grafos  # noqa: E402
import dominante  # noqa: E402


def fora_de_ordem():
    """A path whose nodes' order is not their sorted order."""
    G = nx.Graph()
    G.add_nodes_from([7, 3, 9, 1, 5, 0])
    nx.add_path(G, [0, 1, 3, 5, 7, 9])
    return G


GRAFOS = {
    "caminho": nx.path_graph(5),
    "ciclo": nx.cycle_graph(9),
    "grade": nx.grid_2d_graph(4, 5),
    "geometrico": grafos.geometrico(60, 0.25, 3),
    "textos": nx.relabel_nodes(nx.cycle_graph(7), {i: "abcdefg"[i] for i in range(7)}),
    "tuplas": nx.relabel_nodes(nx.ladder_graph(5), lambda v: (v % 5, v // 5)),
    "fora_de_ordem": fora_de_ordem(),
    "estrela": nx.star_graph(6),
    "completo": nx.complete_graph(6),
    "um": nx.empty_graph(["so"]),
}


def menor_tamanho(G):
    """The smallest size, by trying every set: for small graphs only."""
    nos = list(G.nodes)
    for k in range(1, len(nos) + 1):
        for c in itertools.combinations(nos, k):
            if nx.is_dominating_set(G, c) and nx.is_connected(G.subgraph(c)):
                return k


@pytest.mark.parametrize("nome", GRAFOS)
def test_o_conjunto_domina_e_e_conexo(nome):
    G = GRAFOS[nome]
    r = dominante.conjunto_dominante_conexo(G, nucleos=2)
    grafos.verificar(G, r)
    assert r.otimo and r.situacao == "otimo"
    if G.number_of_nodes() <= 20:
        assert r.tamanho == menor_tamanho(G)


def test_petersen():
    r = dominante.conjunto_dominante_conexo(nx.petersen_graph())
    assert (r.conjunto, r.tamanho, r.limite_inferior, r.otimo, r.situacao) == ([0, 1, 2, 6], 4, 4, True, "otimo")
    assert "conjunto=[0, 1, 2, 6]" in repr(r) and "otimo=True" in repr(r)
    assert r.estatisticas and all(isinstance(k, str) and isinstance(v, int) for k, v in r.estatisticas.items())
    grafos.verificar_historico(r)


def test_os_rotulos_seguem_os_nos():
    G = nx.petersen_graph()
    nomes = {v: f"v{v}" for v in G}
    r = dominante.conjunto_dominante_conexo(nx.relabel_nodes(G, nomes))
    assert r.conjunto == ["v0", "v1", "v2", "v6"]


def test_a_ordem_dos_nos_desempata():
    # C6 has many smallest sets; which one comes first follows the order of G.nodes.
    G = nx.Graph()
    G.add_nodes_from([3, 0, 5, 1, 4, 2])
    nx.add_cycle(G, range(6))
    numerado = nx.convert_node_labels_to_integers(G)
    r, s = (dominante.conjunto_dominante_conexo(H, nucleos=2) for H in (G, numerado))
    nos = list(G.nodes)
    assert r.conjunto == [nos[i] for i in s.conjunto]
    assert r.conjunto != dominante.conjunto_dominante_conexo(nx.cycle_graph(6)).conjunto


PROGRAMA = {
    "petersen": nx.petersen_graph(),
    "geometrico": grafos.geometrico(80, 0.2, 7),
    "ciclo_salteado": nx.Graph([(3 * u % 10, 3 * v % 10) for u, v in nx.cycle_graph(10).edges]),
    "gnp": grafos.maior_pedaco(nx.gnp_random_graph(40, 0.12, seed=5)),
    "escada": nx.relabel_nodes(nx.ladder_graph(8), str),
}


@pytest.mark.parametrize("nome", PROGRAMA)
def test_igual_ao_programa(nome, tmp_path):
    G = PROGRAMA[nome]
    assert dominante.conjunto_dominante_conexo(G, nucleos=2).conjunto == grafos.programa(G, tmp_path)


def test_lacos_nao_contam():
    G = nx.path_graph(6)
    G.add_edges_from([(0, 0), (3, 3)])
    assert dominante.conjunto_dominante_conexo(G).conjunto == [1, 2, 3, 4]


def test_multigrafo_e_objeto_qualquer():
    M = nx.MultiGraph([(0, 1), (0, 1), (1, 2)])
    assert dominante.conjunto_dominante_conexo(M).conjunto == [1]
    simples = types.SimpleNamespace(nodes=["x", "y", "z"], edges=[("x", "y"), ["y", "z"]])
    assert dominante.conjunto_dominante_conexo(simples).conjunto == ["y"]


def test_grafo_vazio():
    r = dominante.conjunto_dominante_conexo(nx.Graph())
    assert (r.conjunto, r.tamanho, r.limite_inferior, r.otimo, r.situacao) == ([], 0, 0, True, "otimo")


@pytest.mark.parametrize("G", [
    nx.empty_graph(2),
    nx.disjoint_union(nx.path_graph(3), nx.cycle_graph(4)),
    types.SimpleNamespace(nodes=[0, 1], edges=[(0, 2)]),
    types.SimpleNamespace(nodes=[0, 1, 0], edges=[(0, 1)]),
], ids=["dois_soltos", "dois_pedacos", "aresta_para_fora", "no_repetido"])
def test_grafos_recusados(G):
    with pytest.raises(ValueError):
        dominante.conjunto_dominante_conexo(G)


@pytest.mark.parametrize("argumentos, erro", [
    (dict(G=42), TypeError),
    (dict(G=nx.DiGraph([(0, 1)])), TypeError),
    (dict(G=types.SimpleNamespace(nodes=[0, 1], edges=[0])), TypeError),
    (dict(tempo="1"), TypeError),
    (dict(tempo=0), ValueError),
    (dict(tempo=-1.5), ValueError),
    (dict(tempo=float("nan")), ValueError),
    (dict(tempo=float("inf")), ValueError),
    (dict(tempo=2e9), ValueError),
    (dict(nucleos=0), ValueError),
    (dict(nucleos=2000), ValueError),
    (dict(nucleos=1.5), TypeError),
    (dict(nucleos=True), TypeError),
    (dict(memoria=0), ValueError),
    (dict(memoria="1G"), TypeError),
    (dict(memoria=2**40 + 1), ValueError),
    (dict(semente=-1), ValueError),
    (dict(semente=2**64), ValueError),
    (dict(semente=None), TypeError),
    (dict(trabalho=0), ValueError),
    (dict(trabalho=2.0), TypeError),
])
def test_argumentos_errados(argumentos, erro):
    argumentos = {"G": nx.path_graph(4), **argumentos}
    with pytest.raises(erro) as e:
        dominante.conjunto_dominante_conexo(**argumentos)
    nome = next(k for k in argumentos if k != "G") if len(argumentos) > 1 else None
    assert nome is None or nome in str(e.value)


def test_argumentos_aceitos():
    r = dominante.conjunto_dominante_conexo(nx.petersen_graph(), tempo=30, nucleos=1, memoria=256, semente=7,
                                            trabalho=10**12)
    assert r.conjunto == [0, 1, 2, 6]
