// Cost of opening a graph. The graph is one year at hourly steps (8,769 steps), written
// in the form a period run leaves: the header, one total line and an empty line per
// step, a line without matches for every tenth step. After the usual table it prints
// one line per figure with its target.
//   BM_LeeGrafico: Graf_tablas alone (the file read into records and totals).
//   BM_AbreYDibuja: the graph read and drawn with grid, curves, time axis, footer and
//   frame on an offscreen image the size of a graph window on a 1920 x 1080 screen;
//   target 100 ms.
//   BM_VistaAmpliada: the same in the zoom view (22 records).
//   BM_VentanaGraf: a graph window created on the file, shown offscreen until drawn,
//   and closed.
//   BM_GraficoHostil/k: small graph files whose header does not match their records
//   (a step of a second over a year of daily records, a step finer than anything, hours
//   over a whole span, a scale that throws the curves far off, totals beyond any float),
//   each opened and drawn as above; target 100 ms for any of them.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

#include "core/ayudas.h"
#include "core/calendario.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "graph/dibujo.h"
#include "graph/tablas.h"
#include "graph/ui/Graf.h"
#include "platform/archivos.h"
#include "platform/perfil.h"
#include "platform/qt/lienzo_qt.h"
#include "platform/rutas.h"
#include "wave/grafico.h"

namespace {

constexpr int kPasos = 8769;

// A program folder of its own with the files the drawing reads, and the graph in it.
struct Carpeta {
    std::string ruta;
    std::string grafico;
    Carpeta() {
        std::string plantilla = (std::filesystem::temp_directory_path() / "vkbench-XXXXXX").string();
        ruta = ::mkdtemp(plantilla.data());
        fija_carpeta_programa(ruta);
        escribe_bytes_seguro(ruta + "/prefer.ini", "[Predic]\r\nporcentaje=0\r\n[Ondas]\r\ncolorp1=32768\r\ncolorn1=255\r\n");
        escribe_bytes_seguro(ruta + "/velkac_en.ini",
                             "[Nombres]\r\nMes1=January\r\nMes2=February\r\nMes3=March\r\nMes4=April\r\nMes5=May\r\n"
                             "Mes6=June\r\nMes7=July\r\nMes8=August\r\nMes9=September\r\nMes10=October\r\n"
                             "Mes11=November\r\nMes12=December\r\n");
        std::filesystem::create_directories(ruta + "/Aspect_Files");
        escribe_bytes_seguro(ruta + "/Aspect_Files/year.aps",
                             "[Predic]\r\ngraduar=5000\r\nmediap=900\r\nmedian=700\r\ncolorp1=32768\r\ncolorn1=255\r\n");
        grafico = ruta + "/year.tgr";
        escribe_bytes_seguro(grafico, texto_grafico());
        carga_tablas_nombres();
    }
    ~Carpeta() {
        std::error_code ec;
        std::filesystem::remove_all(ruta, ec);
    }
    static std::string texto_grafico() {
        const double paso = 1.0 / 24;
        std::string t = Str(static_cast<float>(paso)) + "," + Str(kPasos * paso) +
                        ",5000,Ana,Ruiz,Aspect_Files\\year.aps, Madrid,Spain, Placidus,\r\n";
        const double jd0 = dias_desde_1900(2026, 1, 1, 0, 0, 0) + 2415020.0;
        for (int k = 0; k < kPasos; ++k) {
            const double jd = jd0 + k * paso;
            double h = (jd + 0.5 - std::floor(jd + 0.5)) * 24;
            const std::string clave = juliano_a_fecha(jd) + hora_texto(h, ".");
            if (k % 10 == 9) {
                t += clave + " [-1.0],+0,-0 \r\n";
                continue;
            }
            const float p = static_cast<float>(1500 + 1200 * std::sin(k / 37.0) + 300 * std::sin(k / 5.0));
            const float n = static_cast<float>(1000 + 800 * std::cos(k / 53.0) + 200 * std::sin(k / 3.0));
            t += clave + ", +" + Str(p) + ", -" + Str(n) + ", +" + numero_texto(p / 9, 2) + "%, -" +
                 numero_texto(n / 7, 2) + "%\r\n\r\n";
        }
        return t;
    }
};

Carpeta& carpeta() {
    static Carpeta c;
    return c;
}

void BM_LeeGrafico(benchmark::State& st) {
    const std::string& ruta = carpeta().grafico;
    for (auto _ : st) {
        DatosGraf g;
        g.lista_rutas = {"1]", ruta};
        float escala = 0;
        std::string nombre;
        auto r = Graf_tablas(g, escala, nombre, ruta);
        benchmark::DoNotOptimize(r.data());
    }
}
BENCHMARK(BM_LeeGrafico)->Unit(benchmark::kMillisecond);

void dibuja(benchmark::State& st, bool zoom) {
    const std::string& ruta = carpeta().grafico;
    LienzoImagen im(1670, 635);
    size_t registros = 0;
    for (auto _ : st) {
        DatosGraf g;
        VistaGrafico v;
        v.barra_ver = zoom;
        v.barra_val = 4000;
        g.lista_rutas = {ruta};
        dibuja_graficos(g, v, zoom, im);
        benchmark::DoNotOptimize(im.imagen().constBits());
        registros = g.registros_fecha.size();
    }
    if (registros != kPasos) st.SkipWithError("the graph was not read whole");
}

void BM_AbreYDibuja(benchmark::State& st) { dibuja(st, false); }
BENCHMARK(BM_AbreYDibuja)->Unit(benchmark::kMillisecond);

void BM_VistaAmpliada(benchmark::State& st) { dibuja(st, true); }
BENCHMARK(BM_VistaAmpliada)->Unit(benchmark::kMillisecond);

void BM_VentanaGraf(benchmark::State& st) {
    const std::string& ruta = carpeta().grafico;
    for (auto _ : st) {
        Graf* g = abre_graf(ruta);
        QApplication::processEvents();
        benchmark::DoNotOptimize(g->datos.registros_fecha.size());
        g->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_VentanaGraf)->Unit(benchmark::kMillisecond);

// Graph files of a few lines whose headers would make the time axis walk far past their
// records or write more labels than fit.
const char* const kCabecerasHostiles[] = {
    "1.157407E-05,365,5000",        // a step of one second over a year: the eleven-line file
    "1.157407E-05,3652500,5000",    // the same over ten thousand years
    "1E-30,2.5,5000",               // a step no clock measures, over hours
    "0.0006944444,2.9,5000",        // minutes over nearly three days, hour labels
    "1,10,1E-30",                   // a scale that puts the curves far off the picture
    "1,10,-5000",
};

void BM_GraficoHostil(benchmark::State& st) {
    const std::string ruta = carpeta().ruta + "/hostil" + std::to_string(st.range(0)) + ".tgr";
    std::string t = std::string(kCabecerasHostiles[st.range(0)]) + ",Ana,Ruiz,Aspect_Files\\year.aps, Madrid,Spain, Placidus,\r\n";
    const double jd0 = dias_desde_1900(2026, 1, 1, 0, 0, 0) + 2415020.0;
    for (int k = 0; k < 10; ++k) {
        double h = 12;
        t += juliano_a_fecha(jd0 + k) + hora_texto(h, ".") + (k % 2 ? ", + 1E300, - 1E38, +10.00%, -5.00%\r\n" : ", + 1000, - 500, +10.00%, -5.00%\r\n");
    }
    escribe_bytes_seguro(ruta, t);
    LienzoImagen im(1670, 635);
    for (auto _ : st) {
        DatosGraf g;
        VistaGrafico v;
        g.lista_rutas = {ruta};
        dibuja_graficos(g, v, false, im);
        benchmark::DoNotOptimize(im.imagen().constBits());
    }
}
BENCHMARK(BM_GraficoHostil)->DenseRange(0, static_cast<int>(std::size(kCabecerasHostiles)) - 1)->Unit(benchmark::kMillisecond);

// Keeps the real time per iteration of each run, in milliseconds.
class Resumen : public benchmark::ConsoleReporter {
public:
    Resumen() : ConsoleReporter(::isatty(1) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                ms[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3;
    }
    std::map<std::string, double> ms;
};

void cifra(const Resumen& r, const char* nombre, const char* que, double objetivo_ms) {
    auto it = r.ms.find(nombre);
    if (it == r.ms.end()) return;
    if (objetivo_ms > 0)
        std::printf("%-58s %8.2f ms  (target %g ms%s)\n", que, it->second, objetivo_ms,
                    it->second <= objetivo_ms ? "" : ", MISSED");
    else
        std::printf("%-58s %8.2f ms\n", que, it->second);
}

}  // namespace

int main(int argc, char** argv) {
    // drawing needs a GUI application; no display is used
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int qargc = 1;
    static char nombre[] = "graph_bench";
    static char* qargv[] = {nombre, nullptr};
    static QApplication* app = new QApplication(qargc, qargv);
    (void)app;
    benchmark::Initialize(&argc, argv);
    Resumen r;
    benchmark::RunSpecifiedBenchmarks(&r);
    std::printf("\n");
    cifra(r, "BM_LeeGrafico", "reading a one-year hourly graph (8,769 steps)", 0);
    cifra(r, "BM_AbreYDibuja", "opening and drawing it on an offscreen image", 100);
    cifra(r, "BM_VistaAmpliada", "the same in the zoom view", 0);
    cifra(r, "BM_VentanaGraf", "a graph window opened on it, drawn and closed", 0);
    for (int k = 0; k < static_cast<int>(std::size(kCabecerasHostiles)); ++k) {
        const std::string nombre = "BM_GraficoHostil/" + std::to_string(k);
        const std::string que = std::string("an eleven-line graph headed ") + kCabecerasHostiles[k];
        cifra(r, nombre.c_str(), que.c_str(), 100);
    }
    benchmark::Shutdown();
    return 0;
}
