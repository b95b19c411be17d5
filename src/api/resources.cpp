// Reading the limits from /proc and the cgroup file system; a file that is missing or unreadable
// sets no limit. And how the memory that the search frees goes back to the system.
#include "resources.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The folder of the process's cgroup (version 2: the line "0::/path" of /proc/self/cgroup).
std::string pasta_do_cgroup() {
    std::ifstream arquivo("/proc/self/cgroup");
    for (std::string linha; std::getline(arquivo, linha);)
        if (linha.starts_with("0::")) return "/sys/fs/cgroup" + linha.substr(3);
    return "";
}

std::string primeira_linha(const std::string& caminho) {
    std::ifstream arquivo(caminho);
    std::string linha;
    std::getline(arquivo, linha);
    return linha;
}

// The quota of every cgroup from the process's up to the root, which all apply; 0 when none.
int32_t nucleos_da_cota() {
    std::string pasta = pasta_do_cgroup();
    int32_t menor = 0;
    for (; pasta.size() >= std::string("/sys/fs/cgroup").size(); pasta = pasta.substr(0, pasta.rfind('/'))) {
        std::istringstream linha(primeira_linha(pasta + "/cpu.max"));
        std::string cota;
        double periodo = 0;
        if (linha >> cota >> periodo && cota != "max" && periodo > 0) {
            int32_t n = std::max(1, static_cast<int32_t>(std::ceil(std::stod(cota) / periodo)));
            menor = menor ? std::min(menor, n) : n;
        }
        if (pasta == "/sys/fs/cgroup") break;
    }
    return menor;
}

uint64_t memoria_do_cgroup() {
    std::string pasta = pasta_do_cgroup();
    if (pasta.empty()) return 0;
    std::string maximo = primeira_linha(pasta + "/memory.max");
    std::string atual = primeira_linha(pasta + "/memory.current");
    if (maximo.empty() || maximo == "max" || atual.empty()) return 0;
    uint64_t teto = std::stoull(maximo), usado = std::stoull(atual);
    return teto > usado ? teto - usado : 1;
}

uint64_t memoria_livre() {
    std::ifstream arquivo("/proc/meminfo");
    for (std::string nome; arquivo >> nome;) {
        uint64_t kib = 0;
        arquivo >> kib;
        if (nome == "MemAvailable:") return kib * 1024;
        arquivo.ignore(256, '\n');
    }
    return 0;
}

}  // namespace

int32_t nucleos_disponiveis() {
    cpu_set_t mascara;
    int32_t n = sched_getaffinity(0, sizeof mascara, &mascara) == 0
                    ? CPU_COUNT(&mascara)
                    : static_cast<int32_t>(std::thread::hardware_concurrency());
    int32_t cota = 0;
    try {
        cota = nucleos_da_cota();
    } catch (const std::exception&) {  // a value stod cannot read sets no limit
    }
    if (cota > 0) n = std::min(n, cota);
    return std::max(n, 1);
}

uint64_t memoria_disponivel() {
    uint64_t livre = memoria_livre(), cgroup = 0;
    try {
        cgroup = memoria_do_cgroup();
    } catch (const std::exception&) {
    }
    if (livre == 0) return cgroup;
    return cgroup ? std::min(livre, cgroup) : livre;
}

void devolver_blocos_grandes() {
#ifdef __GLIBC__
    // Setting the threshold turns off its growth; blocks below it are reused inside the heaps.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
}
