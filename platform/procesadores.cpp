/*
 * Counts the processors in the calling thread's affinity mask, or the hardware's threads when the
 * mask cannot be read.
 */
#include "platform/procesadores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

int procesadores_propios() {
    cpu_set_t permitidos;
    CPU_ZERO(&permitidos);
    if (::sched_getaffinity(0, sizeof permitidos, &permitidos) == 0) return std::max(1, CPU_COUNT(&permitidos));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}
