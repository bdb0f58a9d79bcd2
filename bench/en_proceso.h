#pragma once
// What the benchmarks that run their cases in processes of their own share: the run in a
// forked process, and the median of repeated figures.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <type_traits>
#include <vector>

// `corre` in a process forked from this one, so its peak memory and whatever it reads and
// keeps are its own: the value it returns comes back through a pipe, with the peak memory
// of that process (MB) in its `memoria_mb`. A value-initialised one when the process
// failed.
template <class Corre>
auto aparte(Corre&& corre) -> decltype(corre()) {
    using T = decltype(corre());
    static_assert(std::is_trivially_copyable_v<T>, "the value crosses a pipe as bytes");
    int tubo[2];
    if (::pipe(tubo) != 0) return T{};
    std::fflush(stdout);   // what waits to be printed is printed once, not by the child too
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::close(tubo[0]);
        const T v = corre();
        const ssize_t w = ::write(tubo[1], &v, sizeof v);
        ::_exit(w == static_cast<ssize_t>(sizeof v) ? 0 : 1);
    }
    ::close(tubo[1]);
    T v{};
    const bool leido = ::read(tubo[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v);
    ::close(tubo[0]);
    int estado = 0;
    rusage uso{};
    ::wait4(hijo, &estado, 0, &uso);
    if (!leido || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return T{};
    v.memoria_mb = static_cast<double>(uso.ru_maxrss) / 1024.0;
    return v;
}

inline double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}
