"""The first smallest connected dominating set of a graph, by the dominante library.

    >>> import networkx as nx, dominante
    >>> r = dominante.conjunto_dominante_conexo(nx.petersen_graph())
    >>> r.conjunto, r.otimo
    ([0, 1, 2, 6], True)
"""

# The graph's labels become the numbers 0 .. n-1 in the order of G.nodes, which breaks ties as the
# program's own numbers do; the extension _dominante runs the search on those numbers.

import dataclasses
import numbers

from . import _dominante

__all__ = ["conjunto_dominante_conexo", "Resultado"]


@dataclasses.dataclass(frozen=True)
class Resultado:
    """What a search found: the set, its size, a proven lower bound and how the search ended.

    conjunto: the members' labels, in the order of G.nodes.
    otimo: the set is the first smallest one (the command-line program's answer).
    situacao: "otimo", or why the search stopped first: "tempo", "trabalho", "interrompido",
        "memoria".
    estatisticas: the search's counters by name.
    historico: (segundos, tamanho, limite_inferior) each time the size fell or the bound rose.
    """

    conjunto: list
    tamanho: int
    limite_inferior: int
    otimo: bool
    situacao: str
    segundos: float = dataclasses.field(repr=False)
    estatisticas: dict = dataclasses.field(repr=False)
    historico: list = dataclasses.field(repr=False)


def _inteiro(nome, valor, minimo, maximo):
    if isinstance(valor, bool) or not isinstance(valor, numbers.Integral):
        raise TypeError(f"{nome} must be an integer, not {type(valor).__name__}")
    if not minimo <= valor <= maximo:
        raise ValueError(f"{nome} must be from {minimo} to {maximo}, not {valor}")
    return int(valor)


def _opcional(nome, valor, minimo, maximo):
    return 0 if valor is None else _inteiro(nome, valor, minimo, maximo)


def _tempo(valor):
    if valor is None:
        return 0.0
    if isinstance(valor, bool) or not isinstance(valor, numbers.Real):
        raise TypeError(f"tempo must be a number of seconds or None, not {type(valor).__name__}")
    if not 0 < valor <= 1e9:
        raise ValueError(f"tempo must be above 0 and up to 1e9 seconds (None: no deadline), not {valor}")
    return float(valor)


def _numerar(G):
    """The list of nodes and the edges as pairs of their positions in it."""
    if not hasattr(G, "nodes") or not hasattr(G, "edges"):
        raise TypeError(f"the graph must have 'nodes' and 'edges' (as a networkx graph does), "
                        f"not {type(G).__name__}")
    if getattr(G, "is_directed", lambda: False)():
        raise TypeError("the graph must be undirected (e.g. G.to_undirected())")
    nos = list(G.nodes)
    posicao = {}
    for i, v in enumerate(nos):
        if posicao.setdefault(v, i) != i:
            raise ValueError(f"node {v!r} appears twice in the graph's nodes")
    arestas = []
    for e in G.edges:
        try:
            u, v, *_ = e
        except (TypeError, ValueError):
            raise TypeError(f"each edge must be a pair of nodes, not {e!r}") from None
        for x in (u, v):
            if x not in posicao:
                raise ValueError(f"the edge {e!r} has an end, {x!r}, that is not among the graph's nodes")
        if u != v:
            arestas.append((posicao[u], posicao[v]))
    return nos, arestas


def conjunto_dominante_conexo(G, tempo=None, nucleos=None, memoria=None, semente=1, trabalho=None):
    """The first smallest connected dominating set of G, or the best one found in time.

    G: a networkx graph, or anything with 'nodes' and 'edges' (pairs of nodes); the order of
        G.nodes breaks ties; self-loops are ignored.
    tempo: seconds for the whole call (None: no deadline).
    nucleos: threads (None: one per usable core); the answer of a complete search is the same
        for any number.
    memoria: MiB the search may take (None: a share of what is available).
    semente: the heuristic's seed.
    trabalho: a work budget (None: none); a budgeted search repeats exactly with nucleos=1.

    Returns a Resultado. Raises ValueError for a disconnected graph, MemoryError when memory runs
    out before any set, KeyboardInterrupt on Ctrl-C (which stops the search at once).
    """
    tempo = _tempo(tempo)
    nucleos = _opcional("nucleos", nucleos, 1, 1024)
    memoria = _opcional("memoria", memoria, 1, 2**40)
    semente = _inteiro("semente", semente, 0, 2**64 - 1)
    trabalho = _opcional("trabalho", trabalho, 1, 2**64 - 1)
    nos, arestas = _numerar(G)
    if len(nos) > 2**31 - 1:
        raise ValueError(f"the graph has {len(nos)} nodes; at most {2**31 - 1} are allowed")
    r = _dominante.resolver(len(nos), arestas, tempo, nucleos, memoria, semente, trabalho)
    r["conjunto"] = [nos[i] for i in r["conjunto"]]
    return Resultado(**r)
