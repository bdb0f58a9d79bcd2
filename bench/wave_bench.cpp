// The transit wave of one year at one-hour steps for a person with known birth time,
// with the shipped 1_Year-100.aps: the time loop, the graph file and horas.txt, and the
// finishing of the graph file as the program does it in advanced mode.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "calc/carta.h"
#include "calc/estado.h"
#include "core/atlas.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/registro.h"
#include "core/textos.h"
#include "platform/perfil.h"
#include "platform/rutas.h"
#include "wave/aspectos_onda.h"
#include "wave/estado.h"
#include "wave/ondula.h"
#include "tests/common/persona_prueba.h"
#include "wave/periodo.h"
#include "wave/ui/ajustes_onda.h"

namespace fs = std::filesystem;

namespace {

// A program folder of its own, with one made-up person born at a known time.
std::string prepara_carpeta() {
    fs::path d = fs::temp_directory_path() / "vk_wave_bench";
    fs::remove_all(d);
    fs::copy(VK_DATA_DIR_FUENTE, d, fs::copy_options::recursive);
    fija_carpeta_programa(d.string());
    perfil_olvida();
    RegistroNatal r = registro_exacto(kAna);
    escribe_registro(ruta_archivo_natal("bench.nat"), 1, r);
    nucleo().reg_natal = r;
    carga_tablas_nombres();
    escribe_prefer("Aspectos", "file", "Aspect_Files\\TR-NA_Exact_birth_time\\1_Year-100.aps");
    escribe_prefer("Predic", "random", "0");
    nucleo().lugar_residencia = "Madrid,Spain";
    return d.string();
}

void ejecuta(EstadoOnda& o) {
    o.opcion_tra_nat = true;
    o.lugar_transito = " 221, 2424,-1";
    fija_periodo(o, 2026, 1, 1, 0, 0, -1, 365.25, 1.0 / 24, false);
    nucleo().ruta_grafico = ruta_programa("bench.tgr");
    int16_t cual = 0;
    carga_aspectos(o, ruta_nombrada(lee_prefer("Aspectos", "file")), cual);
    EstadoCalculo natal;
    OpcionesCarta opciones;
    opciones.sistema_casas = codigo_sistema_prefer();
    nucleo().modo_llamada = calcula_carta(natal, nucleo().reg_natal, opciones, true);
    const AjustesOnda a = lee_ajustes_onda(o, opciones, 1);
    ondula_transitos(o, a, natal, 1, 0);
    depura_grafico(nucleo().ruta_grafico, true);
}

void BM_GraficoDeUnAnio(benchmark::State& estado) {
    std::string carpeta = prepara_carpeta();
    EstadoOnda& o = onda();
    o.medir_tiempos = true;
    double efem = 0, coin = 0, escr = 0;
    long pasos = 0, vueltas = 0;
    for (auto _ : estado) {
        ejecuta(o);
        efem += o.tiempo_efemerides;
        coin += o.tiempo_coincidencias;
        escr += o.tiempo_escritura;
        pasos += o.pasos;
        ++vueltas;
    }
    estado.counters["steps"] = static_cast<double>(o.pasos);
    estado.counters["steps/s"] = benchmark::Counter(static_cast<double>(pasos), benchmark::Counter::kIsRate);
    std::printf("\none-year graph, hourly steps: %ld steps\n", o.pasos);
    std::printf("  per step: ephemeris %.2f us, matching and scoring %.2f us, writing %.2f us\n",
                efem / static_cast<double>(pasos) * 1e6, coin / static_cast<double>(pasos) * 1e6,
                escr / static_cast<double>(pasos) * 1e6);
    fs::remove_all(carpeta);
}
BENCHMARK(BM_GraficoDeUnAnio)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    rusage uso {};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("largest memory in use: %.1f MB\n", static_cast<double>(uso.ru_maxrss) / 1024.0);
    std::printf("target: a one-year hourly graph in at most 250 ms and 50 MB\n");
    return 0;
}
