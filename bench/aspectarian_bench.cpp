// The aspectarian's natal scored table of one person, made, written and handed to the
// desktop's viewer as the window's button does it (target: under 50 ms); and the
// compatibility run of one person against a persons file of 500 (target: under 2 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "aspectarian/listados.h"
#include "aspectarian/puntos.h"
#include "aspectarian/puntuacion.h"
#include "calc/estado.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/registro.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/perfil.h"
#include "platform/qt/escritorio.h"
#include "platform/rutas.h"
#include "render/aspectos_natales.h"
#include "tests/common/persona_prueba.h"

namespace fs = std::filesystem;

namespace {

// A program folder of its own with a persons file of `cuantas` made-up persons born in
// Madrid over the twentieth century.
void prepara_carpeta(const char* nombre, int cuantas) {
    const fs::path d = fs::temp_directory_path() / nombre;
    fs::remove_all(d);
    fs::copy(VK_DATA_DIR_FUENTE, d, fs::copy_options::recursive);
    fija_carpeta_programa(d.string());
    perfil_olvida();
    nucleo() = EstadoNucleo{};
    carga_tablas_nombres();
    carga_archivo_asp_natal();
    std::mt19937 azar(7);
    std::string bytes;
    for (int k = 0; k < cuantas; ++k) {
        RegistroNatal r = registro_exacto(kAna);
        asigna(r.Anio, std::to_string(1920 + static_cast<int>(azar() % 90)));
        asigna(r.Mes, formato_ceros(1 + static_cast<int>(azar() % 12), 2));
        asigna(r.Dia, formato_ceros(1 + static_cast<int>(azar() % 28), 2));
        asigna(r.Hora, formato_ceros(static_cast<int>(azar() % 24), 2));
        bytes += bytes_registro(r);
    }
    escribe_bytes_seguro(ruta_programa("bench.nat"), bytes);
    fija_abridor([](const std::string&) { return true; });
}

void BM_TablaNatal(benchmark::State& st) {
    prepara_carpeta("vk_aspectario_bench", 1);
    RegistroNatal r = registro_exacto(kAna);
    EstadoCalculo c;
    carta_registro(c, 0, r, OpcionesCarta{});
    DatosListado d;
    d.nombre = "Ana";
    d.apellido = "Prueba";
    d.coordenadas = "Ecliptic";
    d.signos = nucleo().nombres_signos;
    d.abrev = nucleo().abrev_signos;
    for (auto _ : st) {
        TablasAspectario t;
        ordena_nombres(nucleo().nombres_puntos, texto_idioma("Nombres", "Casa20"), texto_idioma("Nombres", "Casa21"), t);
        ordena_longitudes(c, 0, t);
        ContextoAspectos x(nucleo().archivo_asp_natal, 100);
        const ListadoEscrito e = escribe_tabla_modo(x, t, d, carpeta_programa());
        if (!e.ruta || !abre_con_escritorio(*e.ruta)) st.SkipWithError("the table was not written");
    }
}
BENCHMARK(BM_TablaNatal)->Unit(benchmark::kMillisecond);

void BM_Compatibilidad500(benchmark::State& st) {
    prepara_carpeta("vk_compatibilidad_bench", 500);
    for (auto _ : st) {
        int resultados = 0;
        const CorridaCompatibilidad c = corre_compatibilidad(
            kBarrasSinastria, ruta_programa("bench.nat"), 1, OpcionesCarta{}, true, {},
            [&](const ResultadoPareja&) { ++resultados; });
        if (resultados != 499) st.SkipWithError("not every partner was scored");
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_Compatibilidad500)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
