#!/usr/bin/env python3
"""Writes a DIMACS graph with its vertices renumbered by a seeded random permutation, so that a
benchmark can show its times do not depend on the file's numbering.
    python3 bench/relabel.py IN.dimacs OUT.dimacs [SEED]"""
import random
import sys


def main():
    entrada, saida = sys.argv[1], sys.argv[2]
    semente = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    with open(entrada) as f:
        linhas = f.read().split("\n")
    cabecalho = next(l for l in linhas if l.startswith("p"))
    n = int(cabecalho.split()[2])
    novo = list(range(1, n + 1))
    random.Random(semente).shuffle(novo)
    arestas = []
    for l in linhas:
        if l.startswith("e"):
            _, a, b = l.split()
            arestas.append((novo[int(a) - 1], novo[int(b) - 1]))
    random.Random(semente + 1).shuffle(arestas)
    with open(saida, "w") as f:
        f.write(cabecalho + "\n")
        f.write("".join("e %d %d\n" % ab for ab in arestas))


main()
