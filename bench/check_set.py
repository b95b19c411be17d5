#!/usr/bin/env python3
"""Checks that dominante's report on a DIMACS file is a connected dominating set, and prints its
size: the benchmarks of a million vertices check their answers with it.
    python3 bench/check_set.py GRAPH.dimacs REPORT.txt"""
import sys


def ler_dimacs(nome):
    vizinhos = []
    with open(nome) as f:
        for linha in f:
            partes = linha.split()
            if not partes:
                continue
            if partes[0] == "p":
                vizinhos = [[] for _ in range(int(partes[2]))]
            elif partes[0] == "e":
                a, b = int(partes[1]) - 1, int(partes[2]) - 1
                vizinhos[a].append(b)
                vizinhos[b].append(a)
    return vizinhos


def ler_conjunto(nome):
    texto = open(nome).read()
    dentro = texto[texto.index("[") + 1:texto.index("]")]
    return [int(x) - 1 for x in dentro.split()]


def main():
    vizinhos = ler_dimacs(sys.argv[1])
    membros = ler_conjunto(sys.argv[2])
    n = len(vizinhos)
    membro = [False] * n
    for v in membros:
        membro[v] = True
    dominado = membro[:]
    for v in membros:
        for u in vizinhos[v]:
            dominado[u] = True
    if not all(dominado):
        sys.exit("not dominating: %d vertices left" % dominado.count(False))
    visto = {membros[0]}
    fila = [membros[0]]
    while fila:
        v = fila.pop()
        for u in vizinhos[v]:
            if membro[u] and u not in visto:
                visto.add(u)
                fila.append(u)
    if len(visto) != len(membros):
        sys.exit("not connected: %d of %d members reached" % (len(visto), len(membros)))
    print(len(membros))


main()
