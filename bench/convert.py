#!/usr/bin/env python3
"""Writes a DIMACS graph in another of dominante's formats, for the million-vertex benchmark:
    python3 bench/convert.py IN.dimacs OUT FORMAT     (FORMAT: arestas, metis, mtx, graph6)
graph6 takes n^2 / 12 bytes and is meant for small graphs only."""
import sys


def ler(nome):
    n, arestas = 0, []
    with open(nome) as f:
        for linha in f:
            if linha.startswith("p"):
                n = int(linha.split()[2])
            elif linha.startswith("e"):
                _, a, b = linha.split()
                arestas.append((int(a) - 1, int(b) - 1))
    return n, arestas


def graph6(n, arestas):
    # n < 258048: the four-byte size; the upper triangle by columns, six bits a byte.
    saida = bytearray([126, 63 + (n >> 12 & 63), 63 + (n >> 6 & 63), 63 + (n & 63)])
    bits = bytearray((n * (n - 1) // 2 + 5) // 6 * 6)
    for a, b in arestas:
        i, j = min(a, b), max(a, b)
        bits[j * (j - 1) // 2 + i] = 1
    for k in range(0, len(bits), 6):
        v = 0
        for bit in bits[k:k + 6]:
            v = v << 1 | bit
        saida.append(63 + v)
    return bytes(saida) + b"\n"


def main():
    n, arestas = ler(sys.argv[1])
    formato = sys.argv[3]
    with open(sys.argv[2], "wb") as f:
        if formato == "arestas":
            f.write(("%d\n" % n + "".join("%d %d\n" % e for e in arestas)).encode())
        elif formato == "mtx":
            texto = "%%%%MatrixMarket matrix coordinate pattern symmetric\n%d %d %d\n" % (n, n, len(arestas))
            f.write((texto + "".join("%d %d\n" % (max(a, b) + 1, min(a, b) + 1) for a, b in arestas)).encode())
        elif formato == "metis":
            listas = [[] for _ in range(n)]
            for a, b in arestas:
                listas[a].append(b + 1)
                listas[b].append(a + 1)
            f.write(("%d %d\n" % (n, len(arestas)) + "".join(" ".join(map(str, l)) + "\n" for l in listas)).encode())
        elif formato == "graph6":
            f.write(graph6(n, arestas))
        else:
            sys.exit("unknown format " + formato)


main()
