// The dated listings' hot paths, for one person born at a known time in Madrid:
//   BM_ListaTransitosAnio: the transit list of a whole year with every body (set D), the
//   residence's local time: the exact instants, the orb brackets and the listing's text;
//   target 0.5 s.
//   BM_DireccionesPrimarias: the primary directions of the chart (Placidus and
//   Regiomontanus, with latitude) up to 100 degrees of arc; target 0.2 s.
// Each prints the fastest of five repetitions against its target.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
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
#include "techniques/primarias.h"
#include "techniques/transitos.h"
#include "tests/common/persona_prueba.h"

namespace fs = std::filesystem;

namespace {

double minimo(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// A program folder of its own (the atlas and the language file), the person current.
struct Carpeta {
    fs::path d = fs::temp_directory_path() / "vk_techniques_bench";
    Carpeta() {
        fs::remove_all(d);
        fs::copy(VK_DATA_DIR_FUENTE, d, fs::copy_options::recursive);
        fija_carpeta_programa(d.string());
        perfil_olvida();
        nucleo().reg_natal = registro_exacto(kAna);
        carga_tablas_nombres();
    }
    ~Carpeta() { fs::remove_all(d); }
};

void BM_ListaTransitosAnio(benchmark::State& estado) {
    Carpeta carpeta;
    EstadoCalculo c;
    calcula_carta(c, nucleo().reg_natal, OpcionesCarta{}, true);
    const std::optional<LugarAtlas> madrid = lugar_en_atlas("Madrid,Spain");
    const HistoriaZona zona = historia_zona(madrid->regla, madrid->longitud);
    const NombresListado nombres = nombres_listado();
    PeriodoTransitos p;
    p.conjunto = 'D';
    p.periodo = 365;
    p.anio = 2026;
    p.mes = 1;
    p.dia = 1;
    size_t lineas = 0;
    for (auto _ : estado) {
        const std::vector<EventoTransito> ev = busca_transitos(c.posiciones_carta[0], p, zona);
        const std::string texto = texto_transitos(ev, c.posiciones_carta[0], zona, nombres);
        benchmark::DoNotOptimize(texto.data());
        lineas = ev.size();
    }
    estado.counters["lines"] = static_cast<double>(lineas);
}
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
    benchmark::RunSpecifiedBenchmarks(&r);
    std::printf("\n");
    for (const auto& [nombre, ms] : r.cifras) {
        const bool transitos = nombre.find("Transitos") != std::string::npos;
        const double objetivo = transitos ? 500 : 200;
        std::printf("%-52s %8.1f ms  (target %g ms%s)\n",
                    transitos ? "transit list, one year, every body"
                              : (nombre.find("/1") != std::string::npos ? "primary directions, Placidus"
                                                                         : "primary directions, Regiomontanus"),
                    ms, objetivo, ms <= objetivo ? "" : ", MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
