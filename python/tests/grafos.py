"""Graphs and checks shared by the package's tests."""

import os
import re
import subprocess

import networkx as nx


def maior_pedaco(G):
    """The largest piece of G, numbered 0 .. in the order of its nodes."""
    return nx.convert_node_labels_to_integers(G.subgraph(max(nx.connected_components(G), key=len)))


def geometrico(n, raio, semente):
    return maior_pedaco(nx.random_geometric_graph(n, raio, seed=semente))


def dificil():
    """A sparse random graph whose exact search takes minutes (README: Limits)."""
    return maior_pedaco(nx.gnp_random_graph(150, 0.05, seed=1))


def verificar(G, r):
    """The result is a connected dominating set of G, told the way the package promises."""
    assert nx.is_dominating_set(G, r.conjunto)
    assert nx.is_connected(G.subgraph(r.conjunto))
    assert r.tamanho == len(r.conjunto) == len(set(r.conjunto))
    posicao = {v: i for i, v in enumerate(G.nodes)}
    assert [posicao[v] for v in r.conjunto] == sorted(posicao[v] for v in r.conjunto)
    assert 0 < r.limite_inferior <= r.tamanho
    assert r.otimo == (r.situacao == "otimo")
    if r.otimo:
        assert r.limite_inferior == r.tamanho


def verificar_historico(r):
    """The moments go forward in time, the size down and the bound up, to the result's own."""
    segundos, tamanhos, limites = zip(*r.historico)
    assert all(isinstance(s, float) for s in segundos) and list(segundos) == sorted(segundos)
    tamanhos = [t for t in tamanhos if t > 0]
    assert tamanhos == sorted(tamanhos, reverse=True) and list(limites) == sorted(limites)
    assert r.historico[-1][1:] == (r.tamanho, r.limite_inferior)


def programa(G, pasta):
    """The command-line program's set for G, numbered by the order of G.nodes, in G's labels."""
    nos = list(G.nodes)
    n = len(nos)
    linhas = [str(n)]
    for r in range(n - 1):
        linhas.append(" ".join("1" if G.has_edge(nos[r], nos[c]) else "0" for c in range(r + 1, n)))
    arquivo = os.path.join(pasta, "grafo.txt")
    with open(arquivo, "w") as f:
        f.write("\n".join(linhas) + "\n")
    saida = subprocess.run([os.environ["DOMINANTE_EXE"], "-j", "2", arquivo], capture_output=True,
                           text=True, check=True, timeout=600).stdout
    return [nos[int(v)] for v in re.search(r"Conjunto Dominante = \[ (.*)\]", saida).group(1).split()]
