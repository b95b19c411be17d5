"""Searches that stop before their end: a deadline, Ctrl-C; and other threads running meanwhile."""

import os
import signal
import subprocess
import sys
import threading
import time

import networkx as nx

sys.path.insert(0, os.path.dirname(__file__))
import grafos  # noqa: E402
import dominante  # noqa: E402


def test_prazo_em_grafo_grande():
    G = grafos.geometrico(400, 0.09, 11)
    assert G.number_of_nodes() >= 350
    r = dominante.conjunto_dominante_conexo(G, tempo=2, nucleos=2)
    grafos.verificar(G, r)
    assert r.situacao in ("tempo", "otimo")
    grafos.verificar_historico(r)


def test_outra_thread_corre_durante_a_busca():
    # Were the GIL held by the search, this thread could not run again before the call returned.
    comecou, voltou = threading.Event(), []
    def buscar():
        comecou.set()
        dominante.conjunto_dominante_conexo(grafos.dificil(), tempo=3, nucleos=2)
        voltou.append(time.monotonic())
    t = threading.Thread(target=buscar)
    t.start()
    comecou.wait()
    time.sleep(0.5)
    aqui = time.monotonic()
    t.join()
    assert aqui < voltou[0]


def test_chamadas_simultaneas():
    # Calls from several threads at once, which the released GIL allows, each get their own answer.
    grafos_ = [nx.petersen_graph(), grafos.geometrico(80, 0.2, 7)]
    esperados = [dominante.conjunto_dominante_conexo(G, nucleos=2).conjunto for G in grafos_]
    achados = [[] for _ in range(4)]
    def buscar(i):
        for _ in range(5):
            achados[i].append(dominante.conjunto_dominante_conexo(grafos_[i % 2], nucleos=2).conjunto)
    threads = [threading.Thread(target=buscar, args=(i,)) for i in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert achados == [[esperados[i % 2]] * 5 for i in range(4)]


FILHO = """
import sys, time
sys.path.insert(0, sys.argv[1])
import grafos, dominante, networkx as nx
G = grafos.dificil()
print("comecou", flush=True)
try:
    dominante.conjunto_dominante_conexo(G, nucleos=2)
    print("terminou", flush=True)
except KeyboardInterrupt:
    print("KeyboardInterrupt", flush=True)
print(dominante.conjunto_dominante_conexo(nx.petersen_graph()).conjunto, flush=True)
"""


def test_ctrl_c_para_a_busca():
    filho = subprocess.Popen([sys.executable, "-c", FILHO, os.path.dirname(__file__)], stdout=subprocess.PIPE,
                             text=True)
    try:
        assert filho.stdout.readline() == "comecou\n"
        time.sleep(0.5)
        enviado = time.monotonic()
        filho.send_signal(signal.SIGINT)
        # A generous limit, that catches a search that does not stop.
        saida, _ = filho.communicate(timeout=30)
    finally:
        filho.kill()
    assert saida == "KeyboardInterrupt\n[0, 1, 2, 6]\n", f"{time.monotonic() - enviado:.1f} s after SIGINT"
    assert filho.returncode == 0
