#!/usr/bin/python3
"""How fast the best set and the proven bound close in: dominante --saida=json under a deadline on
a few graphs, its 'historico' drawn as two step curves per graph (size above, bound below).

    /usr/bin/python3 bench/history.py DOMINANTE OUT.png [--tempo 60] [--nucleos J] GRAPH...

Each GRAPH is a file in one of the program's formats (by its extension), or grade:RxC for the grid
of R rows and C columns numbered row by row; the picture has one panel per graph, with time on a
logarithmic axis, since most of the closing happens in the first seconds.
"""
import argparse
import json
import os
import subprocess
import tempfile

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def grade(linhas, colunas, pasta):
    """The grid as an edge list in 'pasta'; its vertices numbered from 0 along its rows."""
    caminho = os.path.join(pasta, f"grade_{linhas}x{colunas}.edges")
    with open(caminho, "w") as saida:
        saida.write(f"{linhas * colunas}\n")
        for v in range(linhas * colunas):
            if (v + 1) % colunas:
                saida.write(f"{v} {v + 1}\n")
            if v + colunas < linhas * colunas:
                saida.write(f"{v} {v + colunas}\n")
    return caminho


def correr(programa, grafo, tempo, nucleos):
    comando = [programa, "--saida=json", "-t", str(tempo), "--sem-progresso", grafo]
    if nucleos:
        comando[1:1] = ["-j", str(nucleos)]
    feito = subprocess.run(comando, capture_output=True, text=True)
    if feito.returncode not in (0, 3):
        raise SystemExit(f"{grafo}: status {feito.returncode}: {feito.stdout}{feito.stderr}")
    return json.loads(feito.stdout)


def degraus(pontos, fim):
    """The step curve of (seconds, value) pairs, held until 'fim'; zero values (no set yet) left out."""
    xs, ys = [], []
    for segundos, valor in pontos:
        if valor <= 0:
            continue
        xs.append(max(segundos, 1e-3))
        ys.append(valor)
    if xs:
        xs.append(max(fim, xs[-1]))
        ys.append(ys[-1])
    return xs, ys


def desenhar(paineis, saida, tempo):
    colunas = min(3, len(paineis))
    linhas = (len(paineis) + colunas - 1) // colunas
    figura, eixos = plt.subplots(linhas, colunas, figsize=(4.4 * colunas, 3.3 * linhas), squeeze=False)
    for eixo in eixos.flat[len(paineis):]:
        eixo.set_visible(False)
    for eixo, (nome, resultado) in zip(eixos.flat, paineis):
        historico = resultado["historico"]
        fim = max(resultado["segundos"], 1e-3)
        xs, ys = degraus([(s, k) for s, k, _ in historico], fim)
        eixo.step(xs, ys, where="post", label="best set K")
        xs, ys = degraus([(s, l) for s, _, l in historico], fim)
        eixo.step(xs, ys, where="post", label="proven bound L")
        eixo.set_xscale("log")
        eixo.set_xlim(1e-3, tempo)
        # The first bounds of a large graph are far below; what matters is where the two meet.
        perto = min(resultado["limite_inferior"], resultado["tamanho"])
        eixo.set_ylim(bottom=max(0, perto - 0.15 * resultado["tamanho"] - 1))
        eixo.set_title(f"{nome} ({resultado['vertices']} vertices)", fontsize=9)
        eixo.set_xlabel("seconds")
        eixo.set_ylabel("vertices")
        eixo.grid(True, which="both", alpha=0.3)
    eixos[0][0].legend(fontsize=8)
    figura.tight_layout()
    figura.savefig(saida, dpi=110)


def main():
    partes = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    partes.add_argument("programa")
    partes.add_argument("saida")
    partes.add_argument("grafos", nargs="+")
    partes.add_argument("--tempo", type=float, default=60)
    partes.add_argument("--nucleos", type=int, default=0)
    args = partes.parse_args()
    paineis = []
    pasta = tempfile.mkdtemp()
    for grafo in args.grafos:
        if grafo.startswith("grade:"):
            linhas, colunas = map(int, grafo[len("grade:"):].split("x"))
            grafo = grade(linhas, colunas, pasta)
        resultado = correr(args.programa, grafo, args.tempo, args.nucleos)
        nome = os.path.splitext(os.path.basename(grafo))[0]
        print(f"{nome}: K {resultado['tamanho']} L {resultado['limite_inferior']} {resultado['situacao']}")
        paineis.append((nome, resultado))
    desenhar(paineis, args.saida, args.tempo)
    # The runs beside the picture, so that it can be read as numbers too.
    with open(os.path.splitext(args.saida)[0] + ".json", "w") as saida:
        json.dump({nome: r["historico"] for nome, r in paineis}, saida)


if __name__ == "__main__":
    main()
