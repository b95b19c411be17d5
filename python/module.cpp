// The extension under the Python package dominante: the library's search on a graph of vertices
// 0 .. n-1, run with the GIL released, with Python's signals (Ctrl-C) turned into the library's
// stop request. The package's __init__.py turns the caller's graph and arguments into these.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// The moments of the run as the library's threads report them, for the caller's thread to hand
// to Python's callable with the GIL held.
struct momentos_pendentes {
    std::mutex trava;
    std::deque<dominante::momento> fila;
};

// Hands the moments so far to 'chamar'; false, with Python's error set, when it raised.
bool entregar(momentos_pendentes& pendentes, const std::optional<py::function>& chamar) {
    std::deque<dominante::momento> agora;
    {
        std::lock_guard<std::mutex> guarda(pendentes.trava);
        agora.swap(pendentes.fila);
    }
    for (const dominante::momento& m : agora) {
        try {
            (*chamar)(m.segundos, m.tamanho, m.limite_inferior);
        } catch (py::error_already_set& e) {
            e.restore();
            return false;
        }
    }
    return true;
}

// Waits for the search on its own thread, every 50 ms looking at Python's signals and handing the
// new moments to 'ao_progredir'; an exception from a signal's handler (KeyboardInterrupt) or from
// the callable stops the search, and is raised once it returns.
dominante::resultado buscar(const dominante::grafo& g, dominante::opcoes o, const std::optional<py::function>& ao_progredir) {
    std::atomic<bool> parar{false};
    o.parar = &parar;
    momentos_pendentes pendentes;
    if (ao_progredir)
        o.ao_progredir = [&pendentes](const dominante::momento& m) {
            std::lock_guard<std::mutex> guarda(pendentes.trava);
            pendentes.fila.push_back(m);
        };
    bool falhou = false;
    std::future<dominante::resultado> busca;
    {
        py::gil_scoped_release livre;
        busca = comecar(g, o);
        bool pronta = false;
        while (!pronta) {
            pronta = busca.wait_for(std::chrono::milliseconds(50)) == std::future_status::ready;
            if (falhou) continue;
            py::gil_scoped_acquire preso;
            if (PyErr_CheckSignals() != 0 || (ao_progredir && !entregar(pendentes, ao_progredir))) {
                falhou = true;
                parar = true;
            }
        }
    }
    if (falhou) {
        try {
            busca.get();
        } catch (...) {
            // Python's exception is the one the caller sees.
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
                  uint64_t memoria, uint64_t semente, uint64_t trabalho,
                  std::vector<std::pair<std::string, std::string>> ajustes, std::optional<py::function> ao_progredir) {
    dominante::grafo g;
    g.n = n;
    g.arestas = std::move(arestas);
    dominante::opcoes o;
    o.tempo = tempo;
    o.nucleos = nucleos;
    o.memoria = memoria;
    o.semente = semente;
    o.trabalho = trabalho;
    o.ajustes = std::move(ajustes);
    return para_python(buscar(g, o, ao_progredir));
}

}  // namespace

PYBIND11_MODULE(_dominante, m) {
    m.doc() = "The search of the dominante library, on vertices 0 .. n-1; use the package dominante.";
    m.def("resolver", &resolver, py::arg("n"), py::arg("arestas"), py::arg("tempo"), py::arg("nucleos"),
          py::arg("memoria"), py::arg("semente"), py::arg("trabalho"), py::arg("ajustes"), py::arg("ao_progredir"));
}
