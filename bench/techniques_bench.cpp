// Figures of the sky techniques: the whole great-circle export of one chart (geometry, six
// texts, a new folder and its files; the target is under 100 ms), the texts alone, the
// zenith chart and the parans of one day.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "calc/carta.h"
#include "calc/estado.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/registro.h"
#include "platform/rutas.h"
#include "render/aspectos_natales.h"
#include "techniques/cenit.h"
#include "techniques/exporta_mapa.h"
#include "techniques/parans.h"

namespace {

// A copy of the shipped program folder, one person and her chart.
struct Carpeta {
    std::string ruta;
    RegistroNatal r;
    EstadoCalculo c;
    Carpeta() {
        std::string plantilla = (std::filesystem::temp_directory_path() / "vkbench-XXXXXX").string();
        ruta = ::mkdtemp(plantilla.data());
        std::filesystem::copy(VK_DATA_DIR_FUENTE, ruta, std::filesystem::copy_options::recursive);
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
    ~Carpeta() {
        std::error_code ec;
        std::filesystem::remove_all(ruta, ec);
    }
};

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
        EstadoCalculo copia = k.c;
        const GeometriaMapa g = geometria_mapa(copia, k.r);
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
    for (auto _ : st) benchmark::DoNotOptimize(calcula_parans(k.c.posiciones_carta[0], 1992, 4, 12, 3.7, 40.4));
}
BENCHMARK(BM_ParansDeUnDia)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
