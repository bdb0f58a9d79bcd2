// The transit wave at hourly steps for a person with a known birth time and the shipped
// 1_Year-100.aps, as the program runs it in advanced mode: the aspect file, the natal
// chart, the settings, the time loop with the finished graph file, its full copy and
// horas.txt. Prints, for a one-year and a ten-year run: the wall time (median, least and
// most of the repetitions), steps per second, microseconds per step (wall, and the CPU
// time of all threads split into bodies, matching, text and writing), the threads used
// and the peak memory of the process that ran it; then the wall time of a one-day
// waverun from its start to its exit beside a bare start of calcprobe.
//
// Where the build found the distribution's high-precision ephemeris library and its
// files, each repetition is paired with a reference loop run just before it: the bodies
// and houses over the hourly steps of one year computed with that library. The ratio of
// each pair is printed (the ten-year runs against the one-year reference too), so the
// comparison holds while the machine's load drifts.
//
//   wave_bench [REPETITIONS] [--waverun]      (default 7; --waverun: that part alone)
//
// Each repetition runs in a process of its own, so its peak memory is its own; the files
// of the previous repetition are removed before it, outside the time measured.
#include <fcntl.h>
#include <spawn.h>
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
#include <utility>
#include <vector>

#include "bench/en_proceso.h"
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
#ifdef VK_REFERENCIA_EFEMERIDES
#include "bench/referencia_efemerides.h"
#endif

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

// Madrid, where the transits are cast: minutes of arc west and north, zone -1.
constexpr double kOeste = 221, kNorte = 2424;

// The period of a run from 2026 January 1, 00:00 local time, at hourly steps.
void fija_periodo_de(EstadoOnda& o, double dias) {
    o.opcion_tra_nat = true;
    o.lugar_transito = " 221, 2424,-1";
    fija_periodo(o, 2026, 1, 1, 0, 0, -1, dias, 1.0 / 24, false);
}

// One run as the program makes it: the settings read once, then the loop on a copy of the
// natal chart.
Medida corre(double dias, int hilos, bool mide_partes) {
    EstadoNucleo& n = nucleo();
    EstadoOnda& o = onda();
    n.reg_natal = registro_exacto(kAna);
    carga_tablas_nombres();
    n.lugar_residencia = lee_prefer("Predic", "reside");
    o.medir_tiempos = mide_partes;
    fija_periodo_de(o, dias);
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

// The reference loop over the first `pasos` steps of a one-year run, timed from its start
// (the ephemeris files opened) to its end.
Medida corre_referencia(long pasos) {
    Medida m;
#ifdef VK_REFERENCIA_EFEMERIDES
    EstadoOnda o;
    fija_periodo_de(o, 365);
    // the moments of the wave's steps, the first one step before the start, universal time
    const double inicio = o.inicio_juliano - 0.5 - 1.0 / 24;
    const auto t0 = std::chrono::steady_clock::now();
    const RecorridoReferencia r = recorre_referencia(inicio, pasos, 1.0 / 24, -kOeste / 60, kNorte / 60);
    m.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    m.pasos = pasos;
    m.hilos = 1;
    m.bien = r.bien && r.suma != 0;
#else
    (void)pasos;
#endif
    return m;
}

std::pair<double, double> extremos(const std::vector<double>& v) {
    return {*std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end())};
}

// What a configuration is held to: the wall time and memory of an older goal (0: none),
// and at most `razon` of the reference loop's time in the same pairs (0: none).
struct Metas {
    double segundos = 0, mb = 0, razon = 0;
};

// The runs of one configuration. With the reference built, each run follows a reference
// loop over the steps of one year, and the ratio of the pair is kept.
void informa(const char* nombre, double dias, int hilos, int repeticiones, const Metas& metas, long pasos_anio) {
    std::vector<double> segundos, memoria, referencia, razon;
    Medida ultima;
    for (int r = 0; r < repeticiones; ++r) {
        if (pasos_anio > 0) {
            const Medida ref = aparte([&] { return corre_referencia(pasos_anio); });
            if (!ref.bien) {
                std::printf("%s: the reference loop failed (its ephemeris files were not read)\n", nombre);
                return;
            }
            referencia.push_back(ref.segundos);
        }
        ultima = aparte([&] { return corre(dias, hilos, false); });
        if (!ultima.bien) {
            std::printf("%s: the run failed\n", nombre);
            return;
        }
        segundos.push_back(ultima.segundos);
        memoria.push_back(ultima.memoria_mb);
        if (pasos_anio > 0) razon.push_back(ultima.segundos / referencia.back());
    }
    // the split costs a few clock readings a step: a run of its own
    const Medida partes = aparte([&] { return corre(dias, hilos, true); });
    const double s = mediana(segundos), pasos = static_cast<double>(ultima.pasos);
    const double us = 1e6 / pasos;
    std::printf("\n%s, hourly steps, %ld steps, %d thread%s (%d runs)\n", nombre, ultima.pasos, ultima.hilos,
                ultima.hilos == 1 ? "" : "s", repeticiones);
    std::printf("  wall time        %.3f s median (least %.3f, most %.3f)\n", s, extremos(segundos).first,
                extremos(segundos).second);
    std::printf("  steps per second %.0f\n", pasos / s);
    std::printf("  per step         %.2f us of wall time\n", s * us);
    std::printf("  CPU per step     bodies %.2f us, matching %.2f us, text %.2f us, writing %.2f us (all threads)\n",
                partes.efemerides * us, partes.coincidencias * us, partes.texto * us, partes.escritura * us);
    std::printf("  peak memory      %.1f MB median (most %.1f)\n", mediana(memoria), extremos(memoria).second);
    if (metas.segundos > 0)
        std::printf("  goal             at most %.2f s%s and %.0f MB: %s\n", metas.segundos,
                    dias < 400 ? " and 5 us a step" : "", metas.mb,
                    s <= metas.segundos && (dias > 400 || s * us <= 5) && mediana(memoria) <= metas.mb ? "met"
                                                                                                     : "NOT met");
    if (!razon.empty()) {
        std::printf("  reference year   %.3f s median (least %.3f, most %.3f), one run just before each\n",
                    mediana(referencia), extremos(referencia).first, extremos(referencia).second);
        std::printf("  ratio            %.3f of the reference year, median of the pairs (least %.3f, most %.3f)\n",
                    mediana(razon), extremos(razon).first, extremos(razon).second);
        if (metas.razon > 0)
            std::printf("  goal             at most %.2f of the reference year: %s\n", metas.razon,
                        mediana(razon) <= metas.razon ? "met" : "NOT met");
    }
}

// A program started without a shell, its output thrown away; its wall time from the
// start to its exit, or -1 when it could not be started or failed.
double segundos_de(const std::vector<std::string>& orden) {
    std::vector<char*> argv;
    for (const std::string& a : orden) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t hijo = 0;
    const int e = ::posix_spawn(&hijo, argv[0], &acciones, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    if (e != 0) return -1;
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0 ? s : -1;
}

// waverun from its start to its exit, one day at hourly steps, each run paired with a
// bare start of calcprobe (the Julian day of one date) just before it; the ratio of each
// pair is kept, so the comparison holds while the machine's load drifts.
void informa_waverun(const std::string& carpeta, const std::string& programas, int repeticiones) {
    const std::vector<std::string> onda = {programas + "/waverun", "--folder", carpeta, "--persons", "bench.nat",
                                           "--record", "1", "--aps", "Aspect_Files\\TR-NA_Exact_birth_time\\1_Day-100.aps",
                                           "--start", "01-01-2026", "--hour", "00:00", "--days", "1",
                                           "--step-hours", "1", "--out", "dia.tgr"};
    const std::vector<std::string> sonda = {programas + "/calcprobe", "jd", "2026", "1", "1", "0", "0", "0"};
    std::vector<double> segundos, inicio, razon;
    for (int r = 0; r <= repeticiones; ++r) {
        const double a = segundos_de(sonda), b = segundos_de(onda);
        if (a < 0 || b < 0) {
            std::printf("\n%s failed\n", a < 0 ? "calcprobe jd" : "waverun");
            return;
        }
        if (r == 0) continue;   // the first pair brings the files into the cache
        inicio.push_back(a);
        segundos.push_back(b);
        razon.push_back(b / a);
    }
    std::printf("\nwaverun, one day at hourly steps, start to exit: %.1f ms median (least %.1f, most %.1f; %d runs)\n",
                mediana(segundos) * 1e3, extremos(segundos).first * 1e3, extremos(segundos).second * 1e3,
                repeticiones);
    std::printf("  bare start       calcprobe jd %.1f ms median (least %.1f, most %.1f), one just before each\n",
                mediana(inicio) * 1e3, extremos(inicio).first * 1e3, extremos(inicio).second * 1e3);
    std::printf("  ratio            %.2f of the bare start, median of the pairs (least %.2f, most %.2f)\n",
                mediana(razon), extremos(razon).first, extremos(razon).second);
    std::printf("  goal             at most 1.5 of the bare start: %s\n", mediana(razon) <= 1.5 ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
    int repeticiones = 7;
    bool solo_waverun = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--waverun")
            solo_waverun = true;
        else
            repeticiones = std::max(1, std::atoi(argv[i]));
    }
    const std::string carpeta = prepara_carpeta();
    const std::string programas = fs::canonical("/proc/self/exe").parent_path().string();
    double carga[3] = {};
    if (::getloadavg(carga, 3) > 0)
        std::printf("machine: %u processors, load average %.2f %.2f %.2f (1, 5, 15 minutes)\n",
                    std::thread::hardware_concurrency(), carga[0], carga[1], carga[2]);
    if (solo_waverun) {
        informa_waverun(carpeta, programas, repeticiones * 3);
        fs::remove_all(carpeta);
        return 0;
    }
#ifdef VK_REFERENCIA_EFEMERIDES
    // the reference: the bodies and houses over the steps of the one-year run
    const long pasos_anio = aparte([] { return corre(365, 1, false); }).pasos;
    std::printf("reference: the distribution's high-precision ephemeris library reading its files in %s; "
                "%ld hourly steps, bodies and Placidus houses\n",
                VK_REFERENCIA_EFEMERIDES, pasos_anio);
#else
    const long pasos_anio = 0;
    std::printf("reference: not built (no high-precision ephemeris library with its files): no ratios\n");
#endif
    // the run's own choice of threads, then one thread and one per processor as asked for
    const int todos = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
    informa("one year", 365, 0, repeticiones, {0.10, 20, 0.20}, pasos_anio);
    informa("one year on one thread", 365, 1, repeticiones, {}, pasos_anio);
    informa("one year on every processor", 365, todos, repeticiones, {}, pasos_anio);
    informa("ten years", 3652, 0, std::max(3, repeticiones / 2), {1.0, 20, 0.6}, pasos_anio);
    informa("ten years on one thread", 3652, 1, 3, {}, pasos_anio);
    informa("ten years on every processor", 3652, todos, 3, {}, pasos_anio);
    informa_waverun(carpeta, programas, repeticiones * 3);
    if (::getloadavg(carga, 3) > 0) std::printf("\nload average at the end %.2f %.2f %.2f\n", carga[0], carga[1], carga[2]);
    fs::remove_all(carpeta);
    return 0;
}
