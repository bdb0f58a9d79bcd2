// The research batches: a list of 100 events (five persons of the shipped persons file,
// twenty events each, scored with the shipped one-day aspect file) into its report, a
// random-chart run of 1,000 dates for one person, and a random-chart run of 10 dates over
// an aspect file that ends with 64,000 separator lines of earlier runs' closing blocks.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "core/ayudas.h"
#include "core/estado.h"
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

// A program folder of its own with the list, its aspect file and a one-person file.
std::string prepara_carpeta() {
    fs::path d = fs::temp_directory_path() / "vk_research_bench";
    fs::remove_all(d);
    fs::copy(VK_DATA_DIR_FUENTE, d, fs::copy_options::recursive);
    fija_carpeta_programa(d.string());
    perfil_olvida();
    carga_tablas_nombres();
    fs::create_directories(d / "invest");
    fs::copy_file(d / "Aspect_Files/TR-NA_Exact_birth_time/1_Day-100.aps", d / "invest/dia.aps");
    std::string lista = "[trans]\r\nnat_tra=1\r\n";
    const char* lugares[] = {"Madrid,Spain", "London,United Kingdom", "Paris,France", "Rome,Italy"};
    for (int p = 1; p <= 5; ++p) {
        RegistroNatal r;
        lee_registro(ruta_archivo_natal("natal.nat"), p, r);
        lista += "#,natal.nat," + quita_nulos(campo(r.Apellido)) + ",\r\n";
        for (int e = 0; e < 20; ++e)
            lista += std::to_string(1990 + e) + "," + std::to_string(1 + e % 12) + "," + std::to_string(1 + e) + "," +
                     std::to_string(e % 24) + ",15," + lugares[e % 4] + ",dia.aps,event " + std::to_string(e) + "\r\n";
        lista += "#F\r\n";
    }
    graba_archivo(ruta_programa("bench.dat"), lista);
    escribe_registro(ruta_archivo_natal("una.nat"), 1, registro_exacto(kAna));
    return d.string();
}

OpcionesCarta opciones() {
    OpcionesCarta o;
    o.sistema_casas = codigo_sistema_prefer();
    return o;
}

void BM_CienEventos(benchmark::State& estado) {
    const std::string carpeta = prepara_carpeta();
    const ListaInvestigacion lista = lee_lista_investigacion(ruta_programa("bench.dat"));
    int puntuados = 0;
    for (auto _ : estado) {
        const ResultadoInvestigacion r = corre_investigacion(lista, ruta_programa("invest/bench.inv"), opciones(), {});
        puntuados = r.puntuados;
        std::remove(r.informe.c_str());   // a report is never replaced: the next run's takes the same name
    }
    estado.counters["events"] = puntuados;
    fs::remove_all(carpeta);
}
BENCHMARK(BM_CienEventos)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_MilFechasAlAzar(benchmark::State& estado) {
    const std::string carpeta = prepara_carpeta();
    PedidoAleatorio p;
    p.aspectos = ruta_programa("Aspect_Files/TR-NA_Exact_birth_time/1_Year-100.aps");
    p.personas = ruta_archivo_natal("una.nat");
    p.cuenta = 1000;
    p.periodo_dias = 365.25 * 30;
    p.lugar_transito = " 221, 2424,-1";
    p.opciones = opciones();
    std::mt19937_64 azar(1);
    int personas = 0;
    for (auto _ : estado) personas = prediccion_lote(p, azar, {}).personas;
    estado.counters["persons"] = personas;
    fs::remove_all(carpeta);
}
BENCHMARK(BM_MilFechasAlAzar)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The closing lines of earlier runs are cut from the aspect file before the new ones go
// to its end: 64,000 separator lines, each with a line of values, all replaced by one block.
void BM_SesentaYCuatroMilSeparadores(benchmark::State& estado) {
    const std::string carpeta = prepara_carpeta();
    const std::string aps = ruta_programa("Aspect_Files/TR-NA_Exact_birth_time/1_Year-100.aps");
    std::string texto = *lee_bytes(aps);
    for (int i = 0; i < 64000; ++i) texto += std::string(49, '_') + "\r\nHighest/lowest positive values: 1, 2\r\n";
    PedidoAleatorio p;
    p.aspectos = aps;
    p.personas = ruta_archivo_natal("una.nat");
    p.cuenta = 10;
    p.periodo_dias = 365.25 * 30;
    p.lugar_transito = " 221, 2424,-1";
    p.opciones = opciones();
    std::mt19937_64 azar(1);
    size_t despues = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        escribe_bytes_seguro(aps, texto);
        perfil_olvida();
        estado.ResumeTiming();
        prediccion_lote(p, azar, {});
        estado.PauseTiming();
        despues = lee_bytes(aps)->size();
        estado.ResumeTiming();
    }
    estado.counters["separators"] = 64000;
    estado.counters["bytes_before"] = static_cast<double>(texto.size());
    estado.counters["bytes_after"] = static_cast<double>(despues);
    fs::remove_all(carpeta);
}
BENCHMARK(BM_SesentaYCuatroMilSeparadores)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("targets: 100 events in under 1 s; 1,000 random dates for one person in under 1 s; "
                "a random-chart run over 64,000 separator lines in under 1 s\n");
    return 0;
}
