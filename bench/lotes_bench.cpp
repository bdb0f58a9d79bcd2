// The batches and the zone look-up, side by side with the targets they are held to:
//   - the zone look-up of a place with a long history (Madrid, 289 changes) and a short
//     one (Tokyo, 10), and of rules at the start and at the end of HORA.ini;
//   - the research over a list of 200 events at Madrid, the same 200 at Tokyo, and 400 at
//     Madrid: Madrid at most 1.15 x Tokyo, 400 at most 2.2 x 200, wall time at most
//     1.3 x CPU time;
//   - the compatibility over 1,000 persons born in Madrid, 1,000 born in Tokyo, and 2,000
//     born in Madrid, held to the same three;
//   - random charts: 300,000 dates for one person in at most 100 MB peak memory (a
//     process of its own);
//   - a one-day waverun from its start to its exit at most 1.5 x a bare start of
//     calcprobe jd (paired runs, each a process of its own).
//
//   lotes_bench [--benchmark_filter=...]     the figures, then the targets met or not
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "aspectarian/puntuacion.h"
#include "core/atlas.h"
#include "core/ayudas.h"
#include "core/calendario.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/registro.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/perfil.h"
#include "platform/rutas.h"
#include "research/aleatorio.h"
#include "research/investigacion.h"
#include "research/lista_investigacion.h"
#include "tests/common/persona_prueba.h"

namespace fs = std::filesystem;

namespace {

// A program folder of its own, copied from the shipped one.
std::string carpeta(const std::string& nombre) {
    const fs::path d = fs::temp_directory_path() / (nombre + "_" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::copy(VK_DATA_DIR_FUENTE, d, fs::copy_options::recursive);
    fija_carpeta_programa(d.string());
    perfil_olvida();
    olvida_atlas();
    nucleo() = EstadoNucleo{};
    carga_tablas_nombres();
    return d.string();
}

// The same, removed when the case ends.
struct Carpeta {
    explicit Carpeta(const std::string& nombre) : ruta(carpeta(nombre)) {}
    ~Carpeta() { fs::remove_all(ruta); }
    Carpeta(const Carpeta&) = delete;
    Carpeta& operator=(const Carpeta&) = delete;
    std::string ruta;
};

struct Lugar {
    const char* lugar;
    Persona persona;   // born there, with the place's zone in the record
};
const Lugar kMadrid{"Madrid,Spain", kAna};
const Lugar kTokio{"Tokyo,Japan", {"Ken Prueba", "1980", "05", "17", "14", "30", "-09", "00", "139", "45", "E", "35",
                                   "41", "N", "Tokyo,Japan"}};

// `cuantas` persons born at the place over the twentieth century.
std::string personas(const Lugar& l, int cuantas) {
    std::mt19937 azar(7);
    std::string bytes;
    for (int k = 0; k < cuantas; ++k) {
        RegistroNatal r = registro_exacto(l.persona);
        asigna(r.Apellido, "Prueba" + std::to_string(k));
        asigna(r.Anio, std::to_string(1920 + static_cast<int>(azar() % 90)));
        asigna(r.Mes, formato_ceros(1 + static_cast<int>(azar() % 12), 2));
        asigna(r.Dia, formato_ceros(1 + static_cast<int>(azar() % 28), 2));
        asigna(r.Hora, formato_ceros(static_cast<int>(azar() % 24), 2));
        bytes += bytes_registro(r);
    }
    return bytes;
}

OpcionesCarta opciones() {
    OpcionesCarta o;
    o.sistema_casas = codigo_sistema_prefer();
    return o;
}

// ---------------------------------------------------------------- the zone look-up

void BM_ZonaHoraria(benchmark::State& st, const char* regla) {
    const Carpeta c("vk_lotes_zona");
    const double dias[] = {2415020.5, 2430000.5, 2444000.5, 2451545.0, 2460000.5, 2470000.5};
    zona_horaria(dias[0], regla);   // the file read and indexed once
    size_t k = 0;
    for (auto _ : st) benchmark::DoNotOptimize(zona_horaria(dias[k++ % 6], regla));
}
BENCHMARK_CAPTURE(BM_ZonaHoraria, madrid, "Europe/Madrid");
BENCHMARK_CAPTURE(BM_ZonaHoraria, tokyo, "Asia/Tokyo");
BENCHMARK_CAPTURE(BM_ZonaHoraria, abidjan_first_in_file, "Africa/Abidjan");
BENCHMARK_CAPTURE(BM_ZonaHoraria, apia_last_in_file, "Pacific/Apia");

void BM_BuscaLugar(benchmark::State& st, const char* lugar) {
    const Carpeta c("vk_lotes_lugar");
    std::string zona_nombre;
    float lon = 0, lat = 0, zona = 0;
    int anio = 1900;
    for (auto _ : st) {
        benchmark::DoNotOptimize(busca_lugar(anio, 6, 1, 12, 0, lugar, zona_nombre, lon, lat, zona));
        anio = anio == 2030 ? 1900 : anio + 1;
    }
}
BENCHMARK_CAPTURE(BM_BuscaLugar, madrid, "Madrid,Spain");
BENCHMARK_CAPTURE(BM_BuscaLugar, tokyo, "Tokyo,Japan");

// The first look-up of a fresh process: HORA.ini and atlas.ini read and indexed.
void BM_PrimeraBusqueda(benchmark::State& st) {
    const Carpeta c("vk_lotes_primera");
    std::string zona_nombre;
    float lon = 0, lat = 0, zona = 0;
    for (auto _ : st) {
        olvida_atlas();
        benchmark::DoNotOptimize(busca_lugar(1980, 6, 1, 12, 0, "Madrid,Spain", zona_nombre, lon, lat, zona));
    }
}
BENCHMARK(BM_PrimeraBusqueda)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- research

void BM_Investigacion(benchmark::State& st, const Lugar& l, int eventos) {
    const Carpeta c("vk_lotes_investigacion");
    fs::copy_file(ruta_programa("Aspect_Files/TR-NA_Exact_birth_time/1_Day-100.aps"), ruta_programa("invest/dia.aps"),
                  fs::copy_options::overwrite_existing);
    escribe_bytes_seguro(ruta_programa("lote.nat"), personas(l, 10));
    std::string lista = "[trans]\r\nnat_tra=1\r\n";
    for (int p = 0; p < 10; ++p) {
        lista += "#,lote.nat,Prueba" + std::to_string(p) + ",\r\n";
        for (int e = 0; e < eventos / 10; ++e)
            lista += std::to_string(1900 + (p * 37 + e * 11) % 130) + "," + std::to_string(1 + e % 12) + "," +
                     std::to_string(1 + e % 28) + "," + std::to_string(e % 24) + ",15," + l.lugar + ",dia.aps,event " +
                     std::to_string(e) + "\r\n";
        lista += "#F\r\n";
    }
    escribe_bytes_seguro(ruta_programa("lote.dat"), lista);
    const ListaInvestigacion li = lee_lista_investigacion(ruta_programa("lote.dat"));
    int puntuados = 0;
    for (auto _ : st) puntuados = corre_investigacion(li, ruta_programa("invest/lote.inv"), opciones(), {}).puntuados;
    st.counters["events"] = puntuados;
}
// Every batch case: wall and CPU time of the process, several runs of each, the median kept.
void como_lote(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(2)->Repetitions(5);
    b->ReportAggregatesOnly(true);
}
BENCHMARK_CAPTURE(BM_Investigacion, madrid_200, kMadrid, 200)->Apply(como_lote);
BENCHMARK_CAPTURE(BM_Investigacion, tokyo_200, kTokio, 200)->Apply(como_lote);
BENCHMARK_CAPTURE(BM_Investigacion, madrid_400, kMadrid, 400)->Apply(como_lote);

// ---------------------------------------------------------------- compatibility

void BM_Compatibilidad(benchmark::State& st, const Lugar& l, int cuantas) {
    const Carpeta c("vk_lotes_compatibilidad");
    escribe_bytes_seguro(ruta_programa("lote.nat"), personas(l, cuantas));
    int puntuadas = 0;
    for (auto _ : st)
        puntuadas = corre_compatibilidad(kBarrasSinastria, ruta_programa("lote.nat"), 1, opciones(), true, nullptr, nullptr)
                        .puntuadas;
    st.counters["partners"] = puntuadas;
}
BENCHMARK_CAPTURE(BM_Compatibilidad, madrid_1000, kMadrid, 1000)->Apply(como_lote);
BENCHMARK_CAPTURE(BM_Compatibilidad, tokyo_1000, kTokio, 1000)->Apply(como_lote);
BENCHMARK_CAPTURE(BM_Compatibilidad, madrid_2000, kMadrid, 2000)->Apply(como_lote);

// ---------------------------------------------------------------- what the targets read

// The medians of each case's repetitions, by the case's name.
struct Figura {
    double real = 0, cpu = 0;   // milliseconds an iteration
};
class Recoge : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                figuras[r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args)] =
                    Figura{r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Figura> figuras;
};

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// A program of the program folder run to its end: wall seconds and CPU seconds (user and
// system) of the process, and its peak memory in MB.
struct Proceso {
    double wall = 0, cpu = 0, mb = 0;
    bool bien = false;
};
Proceso corre_programa(const std::vector<std::string>& argumentos) {
    std::vector<char*> a;
    for (const std::string& s : argumentos) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    std::fflush(stdout);   // what waits to be printed is printed once, not by the child too
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        std::freopen("/dev/null", "w", stdout);
        ::execv(a[0], a.data());
        ::_exit(127);
    }
    int estado = 0;
    rusage uso{};
    ::wait4(hijo, &estado, 0, &uso);
    Proceso p;
    p.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    p.cpu = static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
            static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
    p.mb = static_cast<double>(uso.ru_maxrss) / 1024.0;
    p.bien = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    return p;
}

// Random charts of one person over `fechas` dates in a process of its own: its peak memory.
Proceso aleatorio_aparte(long fechas) {
    std::fflush(stdout);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        carpeta("vk_lotes_azar");
        escribe_bytes_seguro(ruta_programa("una.nat"), bytes_registro(registro_exacto(kAna)));
        PedidoAleatorio p;
        p.aspectos = ruta_programa("Aspect_Files/TR-NA_Exact_birth_time/1_Year-100.aps");
        p.personas = ruta_programa("una.nat");
        p.cuenta = fechas;
        p.periodo_dias = 365.25 * 30;
        p.lugar_transito = triple_lugar(221.0f, 2424.0f, -1.0f);
        p.opciones = opciones();
        std::mt19937_64 azar(1);
        const ResultadoAleatorio r = prediccion_lote(p, azar, {});
        fs::remove_all(fs::path(carpeta_programa()));
        ::_exit(r.personas == 1 ? 0 : 1);
    }
    int estado = 0;
    rusage uso{};
    ::wait4(hijo, &estado, 0, &uso);
    Proceso p;
    p.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    p.mb = static_cast<double>(uso.ru_maxrss) / 1024.0;
    p.bien = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    return p;
}

const char* veredicto(bool bien) { return bien ? "met" : "NOT met"; }

}  // namespace

// The three targets of a batch: the long history against the short, twice the work
// against once, and wall time against CPU time.
void objetivos_lote(const std::map<std::string, Figura>& f, const char* nombre, const std::string& largo,
                    const std::string& corto, const std::string& doble) {
    if (!f.count(largo) || !f.count(corto) || !f.count(doble)) return;
    const Figura& l = f.at(largo);
    const Figura& c = f.at(corto);
    const Figura& d = f.at(doble);
    std::printf("\n%s (medians; ms)\n", nombre);
    std::printf("  %-34s wall %9.1f  CPU %9.1f  wall/CPU %.2f\n", largo.c_str(), l.real, l.cpu, l.real / l.cpu);
    std::printf("  %-34s wall %9.1f  CPU %9.1f  wall/CPU %.2f\n", corto.c_str(), c.real, c.cpu, c.real / c.cpu);
    std::printf("  %-34s wall %9.1f  CPU %9.1f  wall/CPU %.2f\n", doble.c_str(), d.real, d.cpu, d.real / d.cpu);
    const double a = l.cpu / c.cpu, b = d.cpu / l.cpu;
    const double w = std::max({l.real / l.cpu, c.real / c.cpu, d.real / d.cpu});
    std::printf("  long history / short, CPU  %.2f (at most 1.15: %s)\n", a, veredicto(a <= 1.15));
    std::printf("  twice the work / once, CPU %.2f (at most 2.2: %s)\n", b, veredicto(b <= 2.2));
    std::printf("  wall / CPU, the largest    %.2f (at most 1.3: %s)\n", w, veredicto(w <= 1.3));
}

int main(int argc, char** argv) {
    double carga[3] = {};
    if (::getloadavg(carga, 3) > 0)
        std::printf("machine: %u processors, load average %.2f %.2f %.2f\n", std::thread::hardware_concurrency(),
                    carga[0], carga[1], carga[2]);
    benchmark::Initialize(&argc, argv);
    Recoge recoge;
    benchmark::RunSpecifiedBenchmarks(&recoge);
    objetivos_lote(recoge.figuras, "research over a list", "BM_Investigacion/madrid_200", "BM_Investigacion/tokyo_200",
                   "BM_Investigacion/madrid_400");
    objetivos_lote(recoge.figuras, "compatibility over a persons file", "BM_Compatibilidad/madrid_1000",
                   "BM_Compatibilidad/tokyo_1000", "BM_Compatibilidad/madrid_2000");

    // random charts of one person, 300,000 dates
    const Proceso azar = aleatorio_aparte(300000);
    std::printf("\nrandom charts, 300,000 dates of one person: %.1f s, peak memory %.1f MB (at most 100 MB: %s)\n",
                azar.wall, azar.mb, veredicto(azar.bien && azar.mb <= 100));

    // a one-day waverun against a bare start of calcprobe jd, in pairs
    const std::string programas = fs::canonical("/proc/self/exe").parent_path().string();
    const std::string prueba = carpeta("vk_lotes_waverun");
    escribe_bytes_seguro(ruta_programa("bench.nat"), bytes_registro(registro_exacto(kAna)));
    escribe_prefer("Predic", "reside", "Madrid,Spain");
    const std::vector<std::string> waverun = {programas + "/waverun", "--folder", prueba, "--persons", "bench.nat",
                                              "--record", "1", "--aps",
                                              "Aspect_Files\\TR-NA_Exact_birth_time\\1_Day-100.aps", "--start",
                                              "01-01-2026", "--hour", "00:00", "--days", "1", "--step-hours", "1",
                                              "--out", "dia.tgr"};
    const std::vector<std::string> jd = {programas + "/calcprobe", "jd", "2000", "1", "1", "12", "0", "0"};
    corre_programa(waverun);
    corre_programa(jd);
    std::vector<double> w_wall, w_cpu, j_wall, j_cpu, r_wall, r_cpu;
    bool bien = true;
    for (int k = 0; k < 40; ++k) {
        const Proceso a = corre_programa(waverun), b = corre_programa(jd);
        bien = bien && a.bien && b.bien;
        w_wall.push_back(a.wall);
        w_cpu.push_back(a.cpu);
        j_wall.push_back(b.wall);
        j_cpu.push_back(b.cpu);
        r_wall.push_back(a.wall / b.wall);
        if (b.cpu > 0) r_cpu.push_back(a.cpu / b.cpu);
    }
    std::printf("\none-day waverun, start to exit (40 pairs, medians)\n");
    std::printf("  waverun       wall %.1f ms  CPU %.1f ms\n", mediana(w_wall) * 1e3, mediana(w_cpu) * 1e3);
    std::printf("  calcprobe jd  wall %.1f ms  CPU %.1f ms\n", mediana(j_wall) * 1e3, mediana(j_cpu) * 1e3);
    std::printf("  waverun / calcprobe jd, pair by pair: wall %.2f, CPU %.2f (at most 1.5: %s)\n", mediana(r_wall),
                mediana(r_cpu), veredicto(bien && mediana(r_wall) <= 1.5));
    fs::remove_all(prueba);
    if (::getloadavg(carga, 3) > 0) std::printf("\nload average at the end %.2f %.2f %.2f\n", carga[0], carga[1], carga[2]);
    return 0;
}
