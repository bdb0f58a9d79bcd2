#pragma once
// How an aspect file scores at moments chosen by chance: for every person of a persons
// file, the transits at random moments of the period that begins at the birth, scored by
// the wave engine; the batch of the three accuracy folders of aspect files; and the world
// mean of transits among themselves at random moments of a period.
//
// The random-chart report tmp.rnd of the program folder holds each person's counted total
// lines of the engine followed by the person line "->,first name,surname,+mean,-mean";
// then 49 underscores, the aspect file, the highest and lowest positive and negative
// values met, the grand mean ("mean,-mean   Charts: persons x dates") and the period in
// years. The extremes also go to the aspect file's [Predic] valor_max_pos, valor_min_pos,
// valor_max_neg and valor_min_neg, and the closing lines to its end, replacing those of an
// earlier run. A person who cannot be run is named on a line beginning "! ".
//
// Every run draws its moments from the generator it is given, so a fixed seed gives the
// same report. The charts are values of the run's own: the current person and the main
// window's chart are left as they are.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "calc/estado.h"
#include "core/registro.h"
#include "research/corrida.h"

struct PedidoAleatorio {
    std::string aspectos;          // the aspect file, full path
    std::string personas;          // the persons file, full path
    long cuenta = 50;              // random moments per person
    double periodo_dias = 0;       // the period the moments fall in, from each birth
    std::string lugar_transito;    // the place of the transit charts (a place triple)
    OpcionesCarta opciones;
    bool lote = false;             // a run of a batch: the progress counts aspect files
    int16_t restantes = 0;         // in a batch, the aspect files still to do
    // The time left shown covers the whole batch: the aspect files run before this one, all
    // of them, and when the batch began (seconds of the day; below 0: when this run begins).
    int archivos_hechos = 0, archivos_total = 1;
    double inicio = -1;
};

struct ResultadoAleatorio {
    bool cargado = false;          // the aspect file holds aspect lines (else nothing is written)
    bool escrito = false;          // tmp.rnd was written
    int personas = 0;              // person lines written
    int fallidos = 0;              // persons named as failing
    bool detenido = false;         // the user stopped the run
    float max_pos = 0, min_pos = 0, max_neg = 0, min_neg = 0;
};

// One random-chart run into tmp.rnd. Writes [Predic] ncartas (records + 1) and the
// normalised [Puntos] factorb, factor and factipo of prefer.ini. When no person line is
// written the aspect file is left alone and tmp.rnd says there was nothing to count.
ResultadoAleatorio prediccion_lote(const PedidoAleatorio& p, std::mt19937_64& azar, const GanchosCorrida& g);

// Removes from an aspect file's text the closing lines earlier runs left at its end: from
// the first line of exactly 49 underscores after which no key ("=") or section ("[" at a
// line's start) follows. Linear in the text.
void quita_cierre_anterior(std::string& texto);

// The three folders of the batch under Aspect_Files and their report files.
struct CarpetaLote {
    const char* carpeta;
    const char* informe;
};
inline constexpr CarpetaLote kCarpetasLote[] = {
    {"TR-NA_Time_unknown", "time_unknown.rnd"},
    {"TR-NA_Time_may_vary_over_1_hour", "time_may_vary_over_1_hour.rnd"},
    {"TR-NA_Exact_birth_time", "exact_birth_time.rnd"},
};

// The aspect files (*.aps) of a folder, by name.
std::vector<std::string> archivos_aps(const std::string& carpeta);

// The batch: prediccion_lote for every aspect file of the three folders, each folder's
// reports joined into its report file of the program folder (written at the folder's
// end; a folder whose files wrote nothing leaves its report as it was).
struct ResultadoLote {
    int archivos = 0;              // aspect files run
    int fallidos = 0;              // persons or files named as failing
    bool detenido = false;
    std::vector<std::string> escritos;   // report files written
    std::string no_escrito;              // the message naming the last report not written, with its cause
};
ResultadoLote lote_aleatorio(PedidoAleatorio p, std::mt19937_64& azar, const GanchosCorrida& g);

// The world mean: transits among themselves at `cuenta` random moments of the period
// that starts at inicio_juliano, for the place given; tmp.rnd gets the counted lines, the
// world line "->,+mean,-mean", 49 underscores, the aspect file, an empty line and the
// grand mean "mean,-mean   Charts: count".
struct PedidoMundial {
    std::string aspectos;          // relative to the program folder, as [Aspectos] file
    long cuenta = 50;
    double inicio_juliano = 0, periodo_dias = 0;
    std::string lugar_transito;
    RegistroNatal persona;         // whose residence names the place in the listing's header
    OpcionesCarta opciones;
};
struct ResultadoMundial {
    bool cargado = false;
    bool escrito = false;
    int lineas = 0;                // lines counted; 0: there is no mean
    float positiva = 0, negativa = 0;
    bool detenido = false;
    std::string error;             // the engine's, when it abandoned the run
};
ResultadoMundial media_mundial(const PedidoMundial& p, std::mt19937_64& azar, const GanchosCorrida& g);
