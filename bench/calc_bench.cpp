// Cost of the calculation core's hot paths. After the usual table it prints one line
// per figure with its target: the fastest of five repetitions (load from other work on a
// shared machine only ever adds time), with the median beside it.
//   BM_PasoCuerpos: one pass over the eleven bodies (Sun with nutation, node, Moon,
//   Mercury to Neptune with light time, Pluto) at a new instant each time; target 10 us.
//   BM_PasoCuerposDirecto: the same with every series term summed by its own sine or
//   cosine, the reference the normal road is held against.
//   BM_PasoOnda: one step of a transit wave into slot 1: clocks, chart angles, Vertex and
//   posiciones_momento (bodies and houses, the house system read from prefer.ini of the
//   program folder); target 15 us.
//   BM_CalculaCarta: a full calcula_carta of a person record (two ephemeris passes for the
//   speeds, houses, derived points); target 40 us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "calc/angulos.h"
#include "calc/carta.h"
#include "calc/ecuatorial.h"
#include "calc/estado.h"
#include "calc/posiciones.h"
#include "core/estado.h"
#include "core/registro.h"
#include "calc/luna.h"
#include "calc/planetas.h"
#include "calc/pluton.h"
#include "calc/sol.h"
#include "tests/common/carta_prueba.h"

namespace {

// The fastest of the repetitions.
double minimo(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

struct Cuerpos {
    double lon[12], lat[12], helio[12];
};

Cuerpos paso_cuerpos(double jd) {
    Cuerpos r{};
    EstadoCalculo& c = carta_prueba();
    fija_juliano(carta_prueba(), jd);
    r.lon[1] = sol_aparente(carta_prueba());
    r.lon[2] = nodo_verdadero(carta_prueba());
    r.lon[3] = luna(carta_prueba());
    r.lat[3] = c.latitud_astro;
    elementos_planetas(carta_prueba());
    double lon[8], lat[8], helio[8];
    posiciones_planetas(carta_prueba(), lon, lat, helio);   // Mercury to Neptune as the positions pass takes them
    for (int i = 1; i <= 7; ++i) {
        r.lon[i + 3] = lon[i];
        r.lat[i + 3] = lat[i];
        r.helio[i + 3] = helio[i];
    }
    r.lon[11] = pluton(carta_prueba());
    r.lat[11] = c.latitud_astro;
    return r;
}

double diferencia(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360 - d);
}

// Largest difference between the two ways of summing over many instants, degrees.
double desviacion_maxima() {
    double peor = 0;
    for (double jd = 2268932.5; jd < 2634166.5; jd += 97.13) {
        carta_prueba() = EstadoCalculo{};
        Cuerpos a = paso_cuerpos(jd);
        carta_prueba() = EstadoCalculo{};
        carta_prueba().series_directas = true;
        Cuerpos b = paso_cuerpos(jd);
        for (int i = 1; i <= 11; ++i)
            peor = std::max({peor, diferencia(a.lon[i], b.lon[i]), diferencia(a.lat[i], b.lat[i]),
                             diferencia(a.helio[i], b.helio[i])});
    }
    return peor;
}

void pasada(benchmark::State& state, bool directas) {
    carta_prueba() = EstadoCalculo{};
    carta_prueba().series_directas = directas;
    double jd = 2451545.0;
    for (auto _ : state) {
        Cuerpos r = paso_cuerpos(jd);
        benchmark::DoNotOptimize(r);
        jd += 0.0104166;   // a quarter of an hour: every step is a new instant
    }
}

void BM_PasoCuerpos(benchmark::State& state) { pasada(state, false); }
BENCHMARK(BM_PasoCuerpos)->Repetitions(5)->ComputeStatistics("min", minimo)->ReportAggregatesOnly(true);

void BM_PasoCuerposDirecto(benchmark::State& state) { pasada(state, true); }
BENCHMARK(BM_PasoCuerposDirecto);

void BM_PasoOnda(benchmark::State& state) {
    carta_prueba() = EstadoCalculo{};
    EstadoCalculo& c = carta_prueba();
    c.carta_actual = 1;
    const double longitud = 3.7, latitud = 40.4166667;
    double jd = 2460000.5;
    for (auto _ : state) {
        fija_juliano(carta_prueba(), jd);
        double hora = (jd - 0.5 - std::floor(jd - 0.5)) * 24;
        double ramc, eps;
        angulos_carta(carta_prueba(), opciones_prueba(), hora, longitud, latitud, ramc, eps);
        calcula_vertex(carta_prueba(), latitud, ramc, eps);
        posiciones_momento(carta_prueba(), opciones_prueba(), latitud, ramc, eps, 1);
        benchmark::DoNotOptimize(c.posiciones_carta[1]);
        jd += 0.0104166;
    }
}
BENCHMARK(BM_PasoOnda)->Repetitions(5)->ComputeStatistics("min", minimo)->ReportAggregatesOnly(true);

void BM_CalculaCarta(benchmark::State& state) {
    carta_prueba() = EstadoCalculo{};
    RegistroNatal& r = nucleo().reg_natal;
    r = RegistroNatal{};
    asigna(r.Anio, "1992");
    asigna(r.Mes, "04");
    asigna(r.Dia, "12");
    asigna(r.Hora, "11");
    asigna(r.Minutos, "30");
    asigna(r.Segundos, "00");
    asigna(r.TipoHora, "01");
    asigna(r.HusoHor, "-1");
    asigna(r.HusoMin, "00");
    asigna(r.LonGra, "0003");
    asigna(r.LonMin, "42");
    asigna(r.LonEW, "W");
    asigna(r.LatGra, "040");
    asigna(r.LatMin, "25");
    asigna(r.LatNS, "N");
    for (auto _ : state) {
        calcula_carta(carta_prueba(), r, opciones_prueba(), true);
        benchmark::DoNotOptimize(carta_prueba().posiciones_carta[0]);
    }
}
BENCHMARK(BM_CalculaCarta)->Repetitions(5)->ComputeStatistics("min", minimo)->ReportAggregatesOnly(true);

// Keeps the real time per iteration of each run in microseconds: the fastest and the
// median of the repetitions.
class Resumen : public benchmark::ConsoleReporter {
public:
    Resumen() : ConsoleReporter(::isatty(1) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            double t = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e6;
            const std::string& n = r.run_name.function_name;
            if (r.run_type == Run::RT_Iteration) {
                auto it = minimo.find(n);
                minimo[n] = it == minimo.end() ? t : std::min(it->second, t);
                if (r.repetitions <= 1) mediana[n] = t;
            } else if (r.aggregate_name == "median") {
                mediana[n] = t;
            } else if (r.aggregate_name == "min") {
                minimo[n] = t;
            }
        }
    }
    std::map<std::string, double> minimo, mediana;
};

void cifra(const Resumen& r, const char* nombre, const char* que, double objetivo_us) {
    auto it = r.minimo.find(nombre);
    if (it == r.minimo.end()) return;
    std::printf("%-52s %8.2f us  (median %.2f; target %g us%s)\n", que, it->second, r.mediana.at(nombre),
                objetivo_us, it->second <= objetivo_us ? "" : ", MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Resumen r;
    benchmark::RunSpecifiedBenchmarks(&r);
    std::printf("\n");
    cifra(r, "BM_PasoCuerpos", "one pass over the eleven bodies", 10);
    if (r.minimo.count("BM_PasoCuerposDirecto"))
        std::printf("%-52s %8.2f us\n", "the same, every term with its own sine or cosine",
                    r.minimo.at("BM_PasoCuerposDirecto"));
    std::printf("%-52s %8.1e deg (limit 1e-09)\n", "largest difference between the two", desviacion_maxima());
    cifra(r, "BM_PasoOnda", "one wave step (clocks, angles, bodies and houses)", 15);
    cifra(r, "BM_CalculaCarta", "a full calcula_carta", 40);
    benchmark::Shutdown();
    return 0;
}
