// The transit wave at hourly steps for a person with a known birth time and the shipped
// 1_Year-100.aps, as the program runs it in advanced mode: the aspect file, the natal
// chart, the settings, the time loop with the finished graph file, its full copy and
// horas.txt. Prints, for a one-year and a ten-year run: the wall time (median, least and
// most of the repetitions), steps per second, microseconds per step (wall, and the CPU
// time of all threads split into bodies, matching, text and writing), the threads used
// and the peak memory of the process that ran it; then the wall time of a one-day
// waverun from its start to its exit.
//
//   wave_bench [REPETITIONS]      (default 7)
//
// Each repetition runs in a process of its own, so its peak memory is its own; the files
// of the previous repetition are removed before it, outside the time measured.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "calc/carta.h"
#include "calc/estado.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/registro.h"
#include "core/textos.h"
#include "platform/perfil.h"
#include "platform/rutas.h"
#include "tests/common/persona_prueba.h"
#include "wave/aspectos_onda.h"
#include "wave/estado.h"
#include "wave/ondula.h"
#include "wave/periodo.h"
#include "wave/ui/ajustes_onda.h"

namespace fs = std::filesystem;

namespace {

// A program folder of its own, with one made-up person born at a known time.
std::string prepara_carpeta() {
    fs::path d = fs::temp_directory_path() / ("vk_wave_bench_" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::copy(VK_DATA_DIR_FUENTE, d, fs::copy_options::recursive);
    fija_carpeta_programa(d.string());
    perfil_olvida();
    RegistroNatal r = registro_exacto(kAna);
    escribe_registro(ruta_archivo_natal("bench.nat"), 1, r);
    escribe_prefer("Aspectos", "file", "Aspect_Files\\TR-NA_Exact_birth_time\\1_Year-100.aps");
    escribe_prefer("Predic", "random", "0");
    escribe_prefer("Predic", "reside", "Madrid,Spain");
    return d.string();
}

// What one run reports to the process that started it.
struct Medida {
    double segundos = 0;   // wall, from loading the aspect file to the files written
    long pasos = 0;
    int hilos = 0;
    double efemerides = 0, coincidencias = 0, texto = 0, escritura = 0;   // CPU seconds, all threads
    double memoria_mb = 0;                                                // peak resident set
    bool bien = false;
};

// One run as the program makes it: the settings read once, then the loop on a copy of the
// natal chart.
Medida corre(double dias, int hilos, bool mide_partes) {
    EstadoNucleo& n = nucleo();
    EstadoOnda& o = onda();
    n.reg_natal = registro_exacto(kAna);
    carga_tablas_nombres();
    n.lugar_residencia = lee_prefer("Predic", "reside");
    o.opcion_tra_nat = true;
    o.lugar_transito = " 221, 2424,-1";   // Madrid in minutes of arc, zone -1
    o.medir_tiempos = mide_partes;
    fija_periodo(o, 2026, 1, 1, 0, 0, -1, dias, 1.0 / 24, false);
    n.ruta_grafico = ruta_programa("bench.tgr");
    for (const char* f : {"bench.tgr", "bench.tgx", "horas.txt"}) fs::remove(ruta_programa(f));

    Medida m;
    const auto t0 = std::chrono::steady_clock::now();
    int16_t cual = 0;
    carga_aspectos(o, ruta_nombrada(lee_prefer("Aspectos", "file")), cual);
    EstadoCalculo natal;
    OpcionesCarta opciones;
    opciones.sistema_casas = codigo_sistema_prefer();
    n.modo_llamada = calcula_carta(natal, n.reg_natal, opciones, true);
    AjustesOnda a = lee_ajustes_onda(o, opciones, 1);
    a.depura = true;
    a.copia_tgx = true;
    a.hilos = hilos;
    m.bien = ondula_transitos(o, a, natal, 1, 0);
    m.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    m.pasos = o.pasos;
    m.hilos = o.hilos_usados;
    m.efemerides = o.tiempo_efemerides;
    m.coincidencias = o.tiempo_coincidencias;
    m.texto = o.tiempo_texto;
    m.escritura = o.tiempo_escritura;
    return m;
}

// The run in a process of its own.
Medida corre_aparte(double dias, int hilos, bool mide_partes) {
    int tubo[2];
    if (::pipe(tubo) != 0) return {};
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::close(tubo[0]);
        const Medida m = corre(dias, hilos, mide_partes);
        const ssize_t w = ::write(tubo[1], &m, sizeof m);
        ::_exit(w == static_cast<ssize_t>(sizeof m) ? 0 : 1);
    }
    ::close(tubo[1]);
    Medida m;
    const bool leida = ::read(tubo[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
    ::close(tubo[0]);
    int estado = 0;
    rusage uso{};
    ::wait4(hijo, &estado, 0, &uso);
    if (!leida) return {};
    m.memoria_mb = static_cast<double>(uso.ru_maxrss) / 1024.0;
    return m;
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void informa(const char* nombre, double dias, int hilos, int repeticiones, double meta_segundos, double meta_mb) {
    std::vector<double> segundos, memoria;
    Medida ultima;
    for (int r = 0; r < repeticiones; ++r) {
        ultima = corre_aparte(dias, hilos, false);
        if (!ultima.bien) {
            std::printf("%s: the run failed\n", nombre);
            return;
        }
        segundos.push_back(ultima.segundos);
        memoria.push_back(ultima.memoria_mb);
    }
    // the split costs a few clock readings a step: a run of its own
    const Medida partes = corre_aparte(dias, hilos, true);
    const double s = mediana(segundos), pasos = static_cast<double>(ultima.pasos);
    const double us = 1e6 / pasos;
    std::printf("\n%s, hourly steps, %ld steps, %d thread%s (%d runs)\n", nombre, ultima.pasos, ultima.hilos,
                ultima.hilos == 1 ? "" : "s", repeticiones);
    std::printf("  wall time        %.3f s median (least %.3f, most %.3f)\n", s,
                *std::min_element(segundos.begin(), segundos.end()), *std::max_element(segundos.begin(), segundos.end()));
    std::printf("  steps per second %.0f\n", pasos / s);
    std::printf("  per step         %.2f us of wall time\n", s * us);
    std::printf("  CPU per step     bodies %.2f us, matching %.2f us, text %.2f us, writing %.2f us (all threads)\n",
                partes.efemerides * us, partes.coincidencias * us, partes.texto * us, partes.escritura * us);
    std::printf("  peak memory      %.1f MB median (most %.1f)\n", mediana(memoria),
                *std::max_element(memoria.begin(), memoria.end()));
    if (meta_segundos > 0)
        std::printf("  goal             at most %.2f s%s and %.0f MB: %s\n", meta_segundos,
                    dias < 400 ? " and 5 us a step" : "", meta_mb,
                    s <= meta_segundos && (dias > 400 || s * us <= 5) && mediana(memoria) <= meta_mb ? "met" : "NOT met");
}

// waverun from its start to its exit, one day at hourly steps.
void informa_waverun(const std::string& carpeta, const std::string& programas, int repeticiones) {
    const std::string orden = programas + "/waverun --folder " + carpeta +
                              " --persons bench.nat --record 1 --aps 'Aspect_Files\\TR-NA_Exact_birth_time\\1_Day-100.aps'"
                              " --start 01-01-2026 --hour 00:00 --days 1 --step-hours 1 --out dia.tgr >/dev/null";
    std::vector<double> segundos;
    for (int r = 0; r <= repeticiones; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        if (std::system(orden.c_str()) != 0) {
            std::printf("\nwaverun failed: %s\n", orden.c_str());
            return;
        }
        if (r > 0) segundos.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    // the shell that starts it is timed too: its own start is measured alone
    std::vector<double> shell;
    for (int r = 0; r < repeticiones; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        if (std::system("true") != 0) break;
        shell.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    const double s = mediana(segundos) - mediana(shell);
    std::printf("\nwaverun, one day at hourly steps, start to exit: %.1f ms median (%d runs; a shell's start, %.1f ms, "
                "taken off)\n  goal at most 30 ms: %s\n",
                s * 1e3, repeticiones, mediana(shell) * 1e3, s <= 0.030 ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
    const int repeticiones = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string carpeta = prepara_carpeta();
    const std::string programas = fs::canonical("/proc/self/exe").parent_path().string();
    double carga[3] = {};
    if (::getloadavg(carga, 3) > 0)
        std::printf("machine: %u processors, load average %.2f %.2f %.2f (1, 5, 15 minutes)\n",
                    std::thread::hardware_concurrency(), carga[0], carga[1], carga[2]);
    informa("one year", 365, 0, repeticiones, 0.10, 20);
    informa("one year on one thread", 365, 1, repeticiones, 0, 0);
    informa("ten years", 3652, 0, std::max(3, repeticiones / 2), 1.0, 20);
    informa("ten years on one thread", 3652, 1, 3, 0, 0);
    informa_waverun(carpeta, programas, repeticiones * 3);
    if (::getloadavg(carga, 3) > 0) std::printf("\nload average at the end %.2f %.2f %.2f\n", carga[0], carga[1], carga[2]);
    fs::remove_all(carpeta);
    return 0;
}
