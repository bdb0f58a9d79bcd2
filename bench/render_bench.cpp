// Figures of the chart drawing: the aspect lines of one chart with the orbs read once per
// drawing against reading the aspect file for every pair and aspect, and the whole chart
// of the main window drawn on an offscreen image.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "calc/carta.h"
#include "calc/estado.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/registro.h"
#include "core/textos.h"
#include "platform/lienzo_registro.h"
#include "platform/qt/fuentes.h"
#include "platform/qt/lienzo_qt.h"
#include "platform/rutas.h"
#include "render/aspectos_natales.h"
#include "render/carta_persona.h"
#include "render/estado.h"
#include "render/rueda.h"
#include "tests/common/carta_prueba.h"

namespace {

// A copy of the shipped program folder and one person's chart computed in it.
struct Carpeta {
    std::string ruta;
    Carpeta() {
        std::string plantilla = (std::filesystem::temp_directory_path() / "vkbench-XXXXXX").string();
        ruta = ::mkdtemp(plantilla.data());
        std::filesystem::copy(VK_DATA_DIR_FUENTE, ruta, std::filesystem::copy_options::recursive);
        fija_carpeta_programa(ruta);
        carga_tablas_nombres();
        carga_archivo_asp_natal();
        EstadoDibujo& d = dibujo();
        auto color = [](const std::string& k) { return static_cast<Color>(CLng(Val(lee_prefer("Color", k)))); };
        for (int n = 1; n <= 12; ++n) d.colores_signo[n - 1] = color("Signo" + std::to_string(n));
        for (int p = 1; p <= 11; ++p) d.colores_planeta[p - 1] = color("Planeta" + std::to_string(p));
        d.sistema_marcado = 6;
        RegistroNatal& r = nucleo().reg_natal;
        asigna(r.Nombre, "Maria");
        asigna(r.Anio, "1992");
        asigna(r.Mes, "04");
        asigna(r.Dia, "12");
        asigna(r.Hora, "11");
        asigna(r.Minutos, "30");
        asigna(r.Segundos, "00");
        asigna(r.TipoHora, "01");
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
        asigna(r.Lugar, "Madrid, Spain");
        calcula_carta_persona(carta_prueba(), opciones_prueba(), true);
        registra_fuente("Voduzarezo.ttf");
    }
    ~Carpeta() {
        std::error_code ec;
        std::filesystem::remove_all(ruta, ec);
    }
};

Carpeta& carpeta() {
    static Carpeta c;
    return c;
}

// The aspect tests of one wheel (165 pairs) with the orbs read once.
void BM_AspectosOrbesLeidosUnaVez(benchmark::State& st) {
    carpeta();
    const auto& p = carta_prueba().posiciones_carta[0];
    for (auto _ : st) {
        const OrbesNatales o = lee_orbes_natales(nucleo().archivo_asp_natal);
        int n = 0;
        for (int16_t i = 1; i <= 11; ++i)
            for (int16_t j = static_cast<int16_t>(i + 1); j <= 21; ++j) {
                double s = 0;
                Color c = 0;
                n += aspecto_natal(i, j, p[i], p[j], o, s, c) > 0;
            }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_AspectosOrbesLeidosUnaVez)->Unit(benchmark::kMicrosecond);

// The same tests reading two orbs from the file for every pair and aspect.
void BM_AspectosOrbesLeidosPorPar(benchmark::State& st) {
    carpeta();
    const auto& p = carta_prueba().posiciones_carta[0];
    const std::string& archivo = nucleo().archivo_asp_natal;
    for (auto _ : st) {
        std::vector<std::string> claves;
        for (const std::string& l : lineas_aspecto_natal(archivo)) {
            std::string k;
            if (clave_aspecto(l, k)) claves.push_back(k);
        }
        int n = 0;
        for (int i = 1; i <= 11; ++i)
            for (int j = i + 1; j <= 21; ++j)
                for (const std::string& k : claves) {
                    const double oi = Val(lee_ini(codigo_punto_natal(i), k, archivo));
                    const double oj = Val(lee_ini(codigo_punto_natal(j), k, archivo));
                    if (!(oi > 0 && oj > 0)) continue;
                    double s = std::fabs(p[i] - p[j]);
                    if (s > 180) s = 360 - s;
                    if (std::fabs(s - Val(k)) < (oi + oj) / 2) {
                        ++n;
                        break;
                    }
                }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_AspectosOrbesLeidosPorPar)->Unit(benchmark::kMicrosecond);

// The main window's whole chart (header, wheel, aspects, columns, balance) on an image.
void BM_CartaEnImagen(benchmark::State& st) {
    carpeta();
    LienzoImagen l(1050, 760);
    dibujo().lienzo_tv = &l;
    for (auto _ : st) dibuja_carta(carta_prueba(), opciones_prueba(), true, static_cast<float>(l.ScaleWidth() / 2), static_cast<float>(l.ScaleHeight() / 2), l);
    dibujo().lienzo_tv = nullptr;
}
BENCHMARK(BM_CartaEnImagen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // drawing needs a GUI application; no display is used
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int qargc = 1;
    static char nombre[] = "render_bench";
    static char* qargv[] = {nombre, nullptr};
    static QApplication* app = new QApplication(qargc, qargv);
    (void)app;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
