#include "platform/procesadores.h"

#include <sched.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>

int procesadores_propios() {
    cpu_set_t permitidos;
    CPU_ZERO(&permitidos);
    if (::sched_getaffinity(0, sizeof permitidos, &permitidos) == 0) return std::max(1, CPU_COUNT(&permitidos));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int procesadores_libres() {
    const int propios = procesadores_propios();
    // the fourth field of the load file counts the tasks running or ready to run now, this
    // one among them: "0.52 0.58 0.59 3/412 12345"
    std::ifstream carga("/proc/loadavg");
    std::string uno, cinco, quince, tareas;
    if (!(carga >> uno >> cinco >> quince >> tareas)) return propios;
    const size_t barra = tareas.find('/');
    if (barra == std::string::npos || barra == 0 || barra > 9) return propios;
    int listas = 0;
    for (size_t k = 0; k < barra; ++k) {
        if (tareas[k] < '0' || tareas[k] > '9') return propios;
        listas = listas * 10 + (tareas[k] - '0');
    }
    return std::clamp(propios - (listas - 1), 1, propios);
}
