// The extension under the Python package dominante: the library's search on a graph of vertices
// 0 .. n-1, run with the GIL released, with Python's signals (Ctrl-C) turned into the library's
// stop request. The package's __init__.py turns the caller's graph and arguments into these.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <future>

#include <dominante/dominante.hpp>

namespace py = pybind11;

namespace {

// The search's own threads block SIGINT and SIGTERM, so that the signals reach Python's thread
// and never interrupt a call of the library's.
std::future<dominante::resultado> comecar(const dominante::grafo& g, const dominante::opcoes& o) {
    sigset_t sinais, antes;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinais, &antes);
    std::future<dominante::resultado> busca;
    try {
        busca = std::async(std::launch::async, [&g, &o] { return dominante::conjunto_dominante_conexo(g, o); });
    } catch (...) {
        pthread_sigmask(SIG_SETMASK, &antes, nullptr);
        throw;
    }
    pthread_sigmask(SIG_SETMASK, &antes, nullptr);
    return busca;
}

// Waits for the search on its own thread, looking at Python's signals every 50 ms; an exception
// from a signal's handler (KeyboardInterrupt) stops the search, and is raised once it returns.
dominante::resultado buscar(const dominante::grafo& g, dominante::opcoes o) {
    std::atomic<bool> parar{false};
    o.parar = &parar;
    bool sinal = false;
    std::future<dominante::resultado> busca;
    {
        py::gil_scoped_release livre;
        busca = comecar(g, o);
        while (busca.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            if (sinal) continue;
            py::gil_scoped_acquire preso;
            if (PyErr_CheckSignals() != 0) {
                sinal = true;
                parar = true;
            }
        }
    }
    if (sinal) {
        try {
            busca.get();
        } catch (...) {
            // The signal's exception is the one the caller sees.
        }
        throw py::error_already_set();
    }
    return busca.get();
}

py::dict para_python(const dominante::resultado& r) {
    py::dict estatisticas;
    for (const auto& [nome, valor] : r.estatisticas) estatisticas[py::str(nome)] = valor;
    py::list historico;
    for (const auto& m : r.historico) historico.append(py::make_tuple(m.segundos, m.tamanho, m.limite_inferior));
    py::dict d;
    d["conjunto"] = r.conjunto;
    d["tamanho"] = r.tamanho;
    d["limite_inferior"] = r.limite_inferior;
    d["otimo"] = r.otimo;
    d["situacao"] = dominante::nome_da_situacao(r.fim);
    d["segundos"] = r.segundos;
    d["estatisticas"] = estatisticas;
    d["historico"] = historico;
    return d;
}

// The arguments come checked by __init__.py; 0 stands for "none" as in the library's options.
py::dict resolver(int32_t n, std::vector<std::pair<int32_t, int32_t>> arestas, double tempo, int32_t nucleos,
                  uint64_t memoria, uint64_t semente, uint64_t trabalho) {
    dominante::grafo g;
    g.n = n;
    g.arestas = std::move(arestas);
    dominante::opcoes o;
    o.tempo = tempo;
    o.nucleos = nucleos;
    o.memoria = memoria;
    o.semente = semente;
    o.trabalho = trabalho;
    return para_python(buscar(g, o));
}

}  // namespace

PYBIND11_MODULE(_dominante, m) {
    m.doc() = "The search of the dominante library, on vertices 0 .. n-1; use the package dominante.";
    m.def("resolver", &resolver, py::arg("n"), py::arg("arestas"), py::arg("tempo"), py::arg("nucleos"),
          py::arg("memoria"), py::arg("semente"), py::arg("trabalho"));
}
