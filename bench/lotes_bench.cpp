// The batches and the zone look-up, side by side with the targets they are held to:
//   - the zone look-up of a place with a long history (Madrid, 289 changes) and a short
//     one (Tokyo, 10), and of rules at the start and at the end of HORA.ini;
//   - the research over a list of 200 events at Madrid, the same 200 at Tokyo, and 400 at
//     Madrid: Madrid at most 1.15 x Tokyo, 400 at most 2.2 x 200 (CPU time), wall time at
//     most 1.3 x CPU time;
//   - the compatibility over 1,000 persons born in Madrid, 1,000 born in Tokyo, and 2,000
//     born in Madrid, held to the same three;
//   - random charts: 300,000 dates for one person in at most 100 MB peak memory (a
//     process of its own);
//   - a one-day waverun from its start to its exit at most 1.5 x a bare start of
//     calcprobe jd (wall time).
//
// Each ratio comes from runs in pairs: the two cases it compares run in turns, each run in
// a process of its own, the first of each pair alternating so that neither always follows
// the other; the ratio of each pair is kept, and the median of the pairs, with the least
// and the most, is held to the limit, so the comparison holds while the machine's load
// drifts. Wall time against CPU time is the median of each case's runs.
//
//   lotes_bench [PAIRS] [--benchmark_filter=...]   (default 21 pairs a ratio, 40 for waverun;
//                                                    the filter picks the zone look-ups)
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
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "aspectarian/puntuacion.h"
#include "bench/en_proceso.h"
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

// The program folder `d` taken up afresh: nothing kept from an earlier one.
void usa_carpeta(const std::string& d) {
    fija_carpeta_programa(d);
    perfil_olvida();
    olvida_atlas();
    nucleo() = EstadoNucleo{};
    carga_tablas_nombres();
}

// A program folder of its own, copied from the shipped one.
std::string carpeta(const std::string& nombre) {
    const fs::path d = fs::temp_directory_path() / (nombre + "_" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::copy(VK_DATA_DIR_FUENTE, d, fs::copy_options::recursive);
    usa_carpeta(d.string());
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
const Lugar kLugarMadrid{"Madrid,Spain", kAna};
const Lugar kLugarTokio{"Tokyo,Japan", {"Ken Prueba", "1980", "05", "17", "14", "30", "-09", "00", "139", "45", "E", "35",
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

// ---------------------------------------------------------------- runs in processes of their own

// One run: its wall and CPU seconds (CPU of the whole process, every thread) and the peak
// memory of the process that ran it.
struct Medida {
    double wall = 0, cpu = 0, memoria_mb = 0;
    bool bien = false;   // it ran to its end and did all its work
};

double segundos_cpu() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A program run to its end, its output thrown away: the wall time from its start to its
// exit and the CPU time of the process (user and system).
Medida corre_programa(const std::vector<std::string>& argumentos) {
    std::vector<char*> a;
    for (const std::string& s : argumentos) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    std::fflush(stdout);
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
    Medida m;
    m.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    m.cpu = static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
            static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
    m.memoria_mb = static_cast<double>(uso.ru_maxrss) / 1024.0;
    m.bien = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    return m;
}

// `lote` run twice in a process of its own that takes up `carpeta` afresh, the second run
// timed: what a run reads once and keeps (the zone and aspect files, held while they stay
// unchanged) and the process's first touches of its memory would otherwise add the same
// time to each case and draw every ratio toward 1. `prepara` runs before the clock starts.
template <class Prepara, class Lote>
Medida lote_aparte(const std::string& carpeta, Prepara&& prepara, Lote&& lote) {
    return aparte([&] {
        usa_carpeta(carpeta);
        auto entrada = prepara();
        Medida m;
        if (!lote(entrada)) return m;
        const double cpu0 = segundos_cpu();
        const auto t0 = std::chrono::steady_clock::now();
        m.bien = lote(entrada);
        m.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        m.cpu = segundos_cpu() - cpu0;
        return m;
    });
}

// ---------------------------------------------------------------- in pairs

// A case: what it is called and one run of it.
struct Caso {
    std::string nombre;
    std::function<Medida()> corre;
};

// The runs of two cases in pairs, a's run and b's run side by side.
using Pares = std::vector<std::pair<Medida, Medida>>;

// `veces` pairs of a and b, each run on its own; the first of a pair alternates (a then b,
// then b then a) so that neither always follows the other and each pair sees the same
// load. A pair before them, not kept, brings the files into the cache. Empty when a run
// failed.
Pares en_pares(const Caso& a, const Caso& b, int veces) {
    Pares pares;
    for (int k = -1; k < veces; ++k) {
        std::pair<Medida, Medida> p;
        if (k % 2 == 0) {
            p.first = a.corre();
            p.second = b.corre();
        } else {
            p.second = b.corre();
            p.first = a.corre();
        }
        if (!p.first.bien || !p.second.bien) {
            std::printf("\n%s failed\n", (!p.first.bien ? a : b).nombre.c_str());
            return {};
        }
        if (k >= 0) pares.push_back(p);
    }
    return pares;
}

// The ratio of each pair, a's over b's, of wall time or of CPU time.
std::vector<double> razones(const Pares& pares, double Medida::*de) {
    std::vector<double> r;
    for (const auto& [a, b] : pares)
        if (b.*de > 0) r.push_back(a.*de / b.*de);
    return r;
}

const char* veredicto(bool bien) { return bien ? "met" : "NOT met"; }

// A ratio held to its limit by the median of its values, printed with the least and the most.
void meta(const std::string& que, const std::vector<double>& r, double limite) {
    if (r.empty()) return;
    std::printf("  %-46s %.2f median of %zu (least %.2f, most %.2f; at most %.2f: %s)\n", que.c_str(), mediana(r),
                r.size(), *std::min_element(r.begin(), r.end()), *std::max_element(r.begin(), r.end()), limite,
                veredicto(mediana(r) <= limite));
}

// ---------------------------------------------------------------- research and compatibility

// The research list of `eventos` events at the place, over 10 persons of `personas_nat`
// born there.
std::string lista_investigacion(const Lugar& l, int eventos, const std::string& personas_nat) {
    std::string lista = "[trans]\r\nnat_tra=1\r\n";
    for (int p = 0; p < 10; ++p) {
        lista += "#," + personas_nat + ",Prueba" + std::to_string(p) + ",\r\n";
        for (int e = 0; e < eventos / 10; ++e)
            lista += std::to_string(1900 + (p * 37 + e * 11) % 130) + "," + std::to_string(1 + e % 12) + "," +
                     std::to_string(1 + e % 28) + "," + std::to_string(e % 24) + ",15," + l.lugar + ",dia.aps,event " +
                     std::to_string(e) + "\r\n";
        lista += "#F\r\n";
    }
    return lista;
}

// The research over `eventos` events at the place, its list and persons written into
// `carpeta` (named for the case) beforehand.
Caso investigacion(const std::string& carpeta, const char* nombre, const Lugar& l, int eventos) {
    const std::string nat = std::string(nombre) + ".nat", dat = std::string(nombre) + ".dat";
    escribe_bytes_seguro(ruta_programa(nat), personas(l, 10));
    escribe_bytes_seguro(ruta_programa(dat), lista_investigacion(l, eventos, nat));
    return {nombre, [=] {
                return lote_aparte(
                    carpeta, [&] { return lee_lista_investigacion(ruta_programa(dat)); },
                    [&](const ListaInvestigacion& li) {
                        const ResultadoInvestigacion r =
                            corre_investigacion(li, ruta_programa("invest/lote.inv"), opciones(), {});
                        // the next run writes under the same name, not beside a pile of earlier ones
                        fs::remove(r.informe);
                        return r.escrito && r.puntuados == eventos && r.fallidos == 0;
                    });
            }};
}

// The compatibility of the first of `cuantas` persons born at the place with the others.
Caso compatibilidad(const std::string& carpeta, const char* nombre, const Lugar& l, int cuantas) {
    const std::string nat = std::string(nombre) + ".nat";
    escribe_bytes_seguro(ruta_programa(nat), personas(l, cuantas));
    return {nombre, [=] {
                return lote_aparte(
                    carpeta, [&] { return ruta_programa(nat); },
                    [&](const std::string& ruta) {
                        return corre_compatibilidad(kBarrasSinastria, ruta, 1, opciones(), true, nullptr, nullptr)
                                   .puntuadas == cuantas - 1;
                    });
            }};
}

// The medians of wall and CPU time of the a (or b) runs of the pairs, in ms.
std::pair<double, double> medianas(const Pares& pares, Medida std::pair<Medida, Medida>::*cual) {
    std::vector<double> wall, cpu;
    for (const auto& p : pares) {
        wall.push_back((p.*cual).wall * 1e3);
        cpu.push_back((p.*cual).cpu * 1e3);
    }
    return {mediana(wall), mediana(cpu)};
}

// A ratio's pairs: the median wall and CPU time of each side, then the ratio of wall or of
// CPU time pair by pair held to its limit.
void meta_pares(const std::string& que, const Pares& pares, double Medida::*de, double limite) {
    const auto a = medianas(pares, &std::pair<Medida, Medida>::first);
    const auto b = medianas(pares, &std::pair<Medida, Medida>::second);
    std::printf("  %-46s CPU %.1f / %.1f ms, wall %.1f / %.1f ms\n", (que + ", medians").c_str(), a.second, b.second,
                a.first, b.first);
    meta(que + (de == &Medida::cpu ? ", CPU" : ", wall") + " pair by pair", razones(pares, de), limite);
}

// The three targets of a batch, each ratio from pairs of its own: the long history against
// the short and twice the work against once (CPU time), and wall time against CPU time,
// the median of each case's runs, the largest held to the limit.
void objetivos_lote(const char* nombre, const Caso& largo, const Caso& corto, const Caso& doble, int veces) {
    const Pares historia = en_pares(largo, corto, veces);
    const Pares trabajo = historia.empty() ? Pares{} : en_pares(doble, largo, veces);
    if (trabajo.empty()) return;
    std::printf("\n%s (%d pairs a ratio, each run in a process of its own)\n", nombre, veces);
    meta_pares(largo.nombre + " / " + corto.nombre, historia, &Medida::cpu, 1.15);
    meta_pares(doble.nombre + " / " + largo.nombre, trabajo, &Medida::cpu, 2.2);
    // wall against CPU, every run of each case
    std::vector<std::pair<const Caso*, std::vector<double>>> casos = {{&largo, {}}, {&corto, {}}, {&doble, {}}};
    for (const auto& [a, b] : historia) {
        casos[0].second.push_back(a.wall / a.cpu);
        casos[1].second.push_back(b.wall / b.cpu);
    }
    for (const auto& [a, b] : trabajo) {
        casos[2].second.push_back(a.wall / a.cpu);
        casos[0].second.push_back(b.wall / b.cpu);
    }
    const auto peor = std::max_element(casos.begin(), casos.end(), [](const auto& x, const auto& y) {
        return mediana(x.second) < mediana(y.second);
    });
    std::printf("  %-46s", "wall / CPU, medians of the runs");
    for (const auto& [caso, r] : casos) std::printf(" %s %.2f", caso->nombre.c_str(), mediana(r));
    std::printf("\n");
    meta("wall / CPU of the highest, " + peor->first->nombre, peor->second, 1.3);
}

// Random charts of one person over `fechas` dates in a process of its own.
Medida aleatorio_aparte(long fechas) {
    return aparte([&] {
        const auto t0 = std::chrono::steady_clock::now();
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
        Medida m;
        m.bien = prediccion_lote(p, azar, {}).personas == 1;
        fs::remove_all(fs::path(carpeta_programa()));
        m.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        return m;
    });
}

}  // namespace

int main(int argc, char** argv) {
    double carga[3] = {};
    if (::getloadavg(carga, 3) > 0)
        std::printf("machine: %u processors, load average %.2f %.2f %.2f (1, 5, 15 minutes)\n",
                    std::thread::hardware_concurrency(), carga[0], carga[1], carga[2]);
    benchmark::Initialize(&argc, argv);
    int veces = 21;
    for (int i = 1; i < argc; ++i) veces = std::max(1, std::atoi(argv[i]));
    benchmark::RunSpecifiedBenchmarks();

    // research and compatibility: their inputs written once into one folder, each run
    // taking it up afresh
    {
        const Carpeta c("vk_lotes_lotes");
        fs::copy_file(ruta_programa("Aspect_Files/TR-NA_Exact_birth_time/1_Day-100.aps"),
                      ruta_programa("invest/dia.aps"), fs::copy_options::overwrite_existing);
        objetivos_lote("research over a list", investigacion(c.ruta, "Madrid 200", kLugarMadrid, 200),
                       investigacion(c.ruta, "Tokyo 200", kLugarTokio, 200),
                       investigacion(c.ruta, "Madrid 400", kLugarMadrid, 400), veces);
        objetivos_lote("compatibility over a persons file", compatibilidad(c.ruta, "Madrid 1000", kLugarMadrid, 1000),
                       compatibilidad(c.ruta, "Tokyo 1000", kLugarTokio, 1000),
                       compatibilidad(c.ruta, "Madrid 2000", kLugarMadrid, 2000), veces);
    }

    // random charts of one person, 300,000 dates
    const Medida azar = aleatorio_aparte(300000);
    std::printf("\nrandom charts, 300,000 dates of one person: %.1f s, peak memory %.1f MB (at most 100 MB: %s)\n",
                azar.wall, azar.memoria_mb, veredicto(azar.bien && azar.memoria_mb <= 100));

    // a one-day waverun against a bare start of calcprobe jd
    const std::string programas = fs::canonical("/proc/self/exe").parent_path().string();
    const Carpeta prueba("vk_lotes_waverun");
    escribe_bytes_seguro(ruta_programa("bench.nat"), bytes_registro(registro_exacto(kAna)));
    escribe_prefer("Predic", "reside", "Madrid,Spain");
    const std::vector<std::string> waverun = {programas + "/waverun", "--folder", prueba.ruta, "--persons", "bench.nat",
                                              "--record", "1", "--aps",
                                              "Aspect_Files\\TR-NA_Exact_birth_time\\1_Day-100.aps", "--start",
                                              "01-01-2026", "--hour", "00:00", "--days", "1", "--step-hours", "1",
                                              "--out", "dia.tgr"};
    const std::vector<std::string> jd = {programas + "/calcprobe", "jd", "2000", "1", "1", "12", "0", "0"};
    const int veces_waverun = std::max(40, veces);
    const Pares p = en_pares({"waverun", [&] { return corre_programa(waverun); }},
                             {"calcprobe jd", [&] { return corre_programa(jd); }}, veces_waverun);
    if (!p.empty()) {
        std::printf("\none-day waverun, start to exit (%d pairs, each run a process of its own)\n", veces_waverun);
        meta_pares("waverun / calcprobe jd", p, &Medida::wall, 1.5);
        std::printf("  %-46s %.2f\n", "waverun / calcprobe jd, CPU pair by pair", mediana(razones(p, &Medida::cpu)));
    }
    if (::getloadavg(carga, 3) > 0) std::printf("\nload average at the end %.2f %.2f %.2f\n", carga[0], carga[1], carga[2]);
    return 0;
}
