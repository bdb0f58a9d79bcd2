// Figures of the techniques:
//   the whole great-circle export of one chart (geometry, six texts, a new folder and its
//   files; the target is under 100 ms), the texts alone, the zenith chart and the parans
//   of one day;
//   BM_ListaTransitosAnio: the transit list of a whole year with every body (set D), the
//   residence's local time: the exact instants, the orb brackets and the listing's text;
//   target 0.5 s;
//   BM_DireccionesPrimarias: the primary directions of the chart (Placidus and
//   Regiomontanus, with latitude) up to 100 degrees of arc; target 0.2 s.
// The dated listings print the fastest of five repetitions against their targets.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/carta.h"
#include "calc/estado.h"
#include "core/atlas.h"
#include "core/estado.h"
#include "core/nacimiento.h"
#include "core/nombres.h"
#include "core/registro.h"
#include "platform/perfil.h"
#include "platform/rutas.h"
#include "render/aspectos_natales.h"
#include "techniques/cenit.h"
#include "techniques/exporta_mapa.h"
#include "techniques/parans.h"
#include "techniques/primarias.h"
#include "techniques/transitos.h"
#include "tests/common/persona_prueba.h"

namespace {

// A copy of the shipped program folder, one person and her chart.
struct Carpeta {
    // The export benchmark writes its folders below this path too, so removing it at the end takes
    // them away with the copy.
    std::string ruta;
    RegistroNatal r;
    EstadoCalculo c;
    Carpeta() {
        // mkdtemp writes the unique name over the six X, so it needs a writable buffer and not a
        // literal.
        std::string plantilla = (std::filesystem::temp_directory_path() / "vkbench-XXXXXX").string();
        ruta = ::mkdtemp(plantilla.data());
        std::filesystem::copy(VK_DATA_DIR_FUENTE, ruta, std::filesystem::copy_options::recursive);
        // Set before the loads that follow, so that whatever they look up through the program
        // folder leads to the copy.
        fija_carpeta_programa(ruta);
        carga_tablas_nombres();
        carga_archivo_asp_natal();
        asigna(r.Nombre, "Maria");
        asigna(r.Apellido, "Lopez");
        asigna(r.Anio, "1992");
        asigna(r.Mes, "04");
        asigna(r.Dia, "12");
        asigna(r.Hora, "11");
        asigna(r.Minutos, "30");
        asigna(r.Segundos, "00");
        asigna(r.TipoHora, "03");
        asigna(r.HusoHor, "-1");
        asigna(r.HusoMin, "00");
        asigna(r.LonGra, "003");
        asigna(r.LonMin, "42");
        asigna(r.LonSeg, "00");
        asigna(r.LonEW, "W");
        asigna(r.LatGra, "40");
        asigna(r.LatMin, "25");
        asigna(r.LatSeg, "00");
        asigna(r.LatNS, "N");
        OpcionesCarta o;
        o.sistema_casas = 6;
        calcula_carta(c, r, o, true);
    }
    // The error_code overload reports a failed removal instead of throwing, which in a destructor
    // would end the program.
    ~Carpeta() {
        std::error_code ec;
        std::filesystem::remove_all(ruta, ec);
    }
};

// Built at the first call and kept until exit, so the copy and the chart are made once however
// often the library calls a benchmark. Callers fetch it ahead of their timed loop, which leaves
// the set-up out of the figures.
Carpeta& carpeta() {
    static Carpeta c;
    return c;
}

void BM_ExportacionCompleta(benchmark::State& st) {
    Carpeta& k = carpeta();
    MomentoLocal m{2024, 3, 5, 9, 7, 0};
    for (auto _ : st) {
        const ResultadoMapa x = exporta_mapa(k.c, k.r, "Placidus", m, k.ruta);
        if (!x.escrito) st.SkipWithError("the export failed");
        ++m.minuto;   // a folder of its own each time
        // Keeps the minute within 0 to 59: the pass after 9:59 is 10:00.
        if (m.minuto == 60) {
            m.minuto = 0;
            ++m.hora;
        }
    }
}
BENCHMARK(BM_ExportacionCompleta)->Unit(benchmark::kMillisecond);

void BM_TextosDeLaExportacion(benchmark::State& st) {
    Carpeta& k = carpeta();
    for (auto _ : st) {
        // Each pass works on its own copy, so nothing done to it can reach the chart the other
        // benchmarks share. The copying is inside the timed loop and counts in the figure.
        EstadoCalculo copia = k.c;
        const GeometriaMapa g = geometria_mapa(copia, k.r);
        // The sizes are added up only so that all six texts are built and used; the matrix
        // function gives two of them.
        std::size_t n = texto_great_circles(g).size() + texto_planets_points(g, "Placidus").size() +
                        texto_five_great_circles(g).size() + texto_matriz_distancias(g, false).size() +
                        texto_matriz_distancias(g, true).size() + texto_lista_distancias(g).size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_TextosDeLaExportacion)->Unit(benchmark::kMillisecond);

void BM_CartaZenith(benchmark::State& st) {
    Carpeta& k = carpeta();
    for (auto _ : st) benchmark::DoNotOptimize(calcula_zenith(k.r, nucleo().archivo_asp_natal));
}
BENCHMARK(BM_CartaZenith)->Unit(benchmark::kMillisecond);

void BM_ParansDeUnDia(benchmark::State& st) {
    Carpeta& k = carpeta();
    // The date and place repeat the person's record as plain numbers: 3 degrees 42 minutes is 3 +
    // 42/60 = 3.7, with west taken as positive, and 40 degrees 25 minutes is rounded to 40.4.
    for (auto _ : st) benchmark::DoNotOptimize(calcula_parans(k.c.posiciones_carta[0], 1992, 4, 12, 3.7, 40.4));
}
BENCHMARK(BM_ParansDeUnDia)->Unit(benchmark::kMillisecond);

}  // namespace

namespace fs = std::filesystem;

namespace {

// Needs at least one value, because on an empty vector it would dereference the end. The library
// passes one value per repetition.
double minimo(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// A program folder of its own (the atlas and the language file), the person current.
struct CarpetaListados {
    fs::path d = fs::temp_directory_path() / "vk_techniques_bench";
    CarpetaListados() {
        // The path is the same in every run, and a recursive copy without an overwrite option
        // fails on files that already exist, so leftovers go first.
        fs::remove_all(d);
        fs::copy(VK_DATA_DIR_FUENTE, d, fs::copy_options::recursive);
        fija_carpeta_programa(d.string());
        perfil_olvida();
        nucleo().reg_natal = registro_exacto(kAna);
        carga_tablas_nombres();
    }
    ~CarpetaListados() { fs::remove_all(d); }
};

void BM_ListaTransitosAnio(benchmark::State& estado) {
    // Made anew each time the library calls this function, for its trial runs and its repetitions,
    // but outside the timed loop. It also sets the current person, which the chart below reads.
    CarpetaListados carpeta;
    EstadoCalculo c;
    calcula_carta(c, nucleo().reg_natal, OpcionesCarta{}, true);
    const std::optional<LugarAtlas> madrid = lugar_en_atlas("Madrid,Spain");
    const HistoriaZona zona = historia_zona(madrid->regla, madrid->longitud);
    const NombresListado nombres = nombres_listado();
    PeriodoTransitos p;
    p.conjunto = 'D';
    // 2026 is not a leap year, so 365 days from 1 January cover it whole.
    p.periodo = 365;
    p.anio = 2026;
    p.mes = 1;
    p.dia = 1;
    size_t lineas = 0;
    for (auto _ : estado) {
        const std::vector<EventoTransito> ev = busca_transitos(c.posiciones_carta[0], p, zona);
        const std::string texto = texto_transitos(ev, c.posiciones_carta[0], zona, nombres);
        benchmark::DoNotOptimize(texto.data());
        // The counter called "lines" is the number of events found, not of line breaks in the
        // text.
        lineas = ev.size();
    }
    estado.counters["lines"] = static_cast<double>(lineas);
}
// The name "min" must stay the same as the one Resumen looks for, or the run drops out of the
// closing table.
BENCHMARK(BM_ListaTransitosAnio)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", minimo)
    ->ReportAggregatesOnly(true);

void BM_DireccionesPrimarias(benchmark::State& estado) {
    const DatosNacimiento d = datos_nacimiento(registro_exacto(kAna));
    EstadoCalculo c;
    double ramc = 0, eps = 0;
    carta_primarias(c, d, ramc, eps);
    // The argument picks the house system: 1 is Placidus, 0 Regiomontanus. It becomes part of the
    // run's name, where main looks for "/1".
    const bool placidus = estado.range(0) == 1;
    size_t n = 0;
    for (auto _ : estado) {
        const Primarias p = calcula_direcciones(c, d.latitud, ramc, eps, true, placidus);
        benchmark::DoNotOptimize(p.direcciones.data());
        n = p.direcciones.size();
    }
    estado.counters["directions"] = static_cast<double>(n);
}
BENCHMARK(BM_DireccionesPrimarias)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", minimo)
    ->ReportAggregatesOnly(true);

// The fastest repetition of each run, in milliseconds.
class Resumen : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Only runs with a "min" statistic are kept, so the benchmarks without repetitions never
        // get in. The adjusted time is in the run's own unit: 42 ms is divided by 1e3 to give
        // 0.042 s, then multiplied by 1e3 to give 42 again, and a run in microseconds would come
        // out in milliseconds too.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min")
                cifras.push_back({r.run_name.str(), r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3});
    }
    std::vector<std::pair<std::string, double>> cifras;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Resumen r;
    // The figures are complete only once this call returns, so the table is printed after it.
    benchmark::RunSpecifiedBenchmarks(&r);
    std::printf("\n");
    for (const auto& [nombre, ms] : r.cifras) {
        // Two benchmarks register "min", so a name without "Transitos" is a primary directions
        // run, with 200 ms as its target.
        const bool transitos = nombre.find("Transitos") != std::string::npos;
        const double objetivo = transitos ? 500 : 200;
        std::printf("%-52s %8.1f ms  (target %g ms%s)\n",
                    transitos ? "transit list, one year, every body"
                              : (nombre.find("/1") != std::string::npos ? "primary directions, Placidus"
                                                                         : "primary directions, Regiomontanus"),
                    ms, objetivo, ms <= objetivo ? "" : ", MISSED");
    }
    benchmark::Shutdown();
    // A missed target shows only in the printed line; the exit code stays 0.
    return 0;
}
