#!/usr/bin/env python3
"""Writes a DIMACS graph with its vertices renumbered by a seeded random permutation, so that a
benchmark can show its times do not depend on the file's numbering. IN may be DIMACS or the
adjacency matrix format (n, then the upper triangle row by row), and so may OUT, when its name
ends in .txt (as the benchmark's measuring program reads); seed 0 keeps the numbering.
    python3 bench/relabel.py IN OUT [SEED]"""
import random
import sys


def ler(linhas):
    if any(l.startswith("p") for l in linhas):
        n = int(next(l for l in linhas if l.startswith("p")).split()[2])
        pares = [l.split()[1:3] for l in linhas if l.startswith("e")]
        return n, [(int(a) - 1, int(b) - 1) for a, b in pares]
    numeros = " ".join(linhas).split()
    n, k, arestas = int(numeros[0]), 1, []
    for i in range(n):
        for j in range(i + 1, n):
            if numeros[k] == "1":
                arestas.append((i, j))
            k += 1
    return n, arestas


def matriz(n, arestas):
    linhas = [["0"] * (n - 1 - i) for i in range(n)]
    for a, b in arestas:
        i, j = min(a, b) - 1, max(a, b) - 1
        linhas[i][j - i - 1] = "1"
    return "%d\n" % n + "".join(" ".join(l) + "\n" for l in linhas[:-1])


def main():
    entrada, saida = sys.argv[1], sys.argv[2]
    semente = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    with open(entrada) as f:
        n, arestas = ler(f.read().split("\n"))
    novo = list(range(1, n + 1))
    if semente:
        random.Random(semente).shuffle(novo)
    arestas = [(novo[a], novo[b]) for a, b in arestas]
    if semente:
        random.Random(semente + 1).shuffle(arestas)
    with open(saida, "w") as f:
        if saida.endswith(".txt"):
            f.write(matriz(n, arestas))
            return
        f.write("p edge %d %d\n" % (n, len(arestas)))
        f.write("".join("e %d %d\n" % ab for ab in arestas))


main()
