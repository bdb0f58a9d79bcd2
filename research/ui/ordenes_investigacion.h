#pragma once
// The research commands of the main window and of the wave set-up window. The main window
// registers them in its command table, and in the set-up window's, by the names of their
// menu items; they reach the shared file dialog, the boxes and the desktop through
// platform/qt, and the set-up window through what the main window hands them.
#include <QProgressDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "calc/estado.h"

// What the main window plugs in, and what tests answer.
struct OpcionesInvestigacionUi {
    // The chart options of the main window (kind, harmonic) the research charts are cast with.
    std::function<OpcionesCarta()> opciones_carta;
    // The seed of the random dates of a run; the clock's when unset (tests fix it).
    std::optional<uint64_t> semilla;
    // Told at every update of a run's progress window (tests press its Cancel there).
    std::function<void(QProgressDialog&)> al_progreso;
};
OpcionesInvestigacionUi& opciones_investigacion_ui();

// What the research commands use of the wave set-up window, handed over by the main window.
struct VentanaPeriodo {
    // EntraFuturo::aceptar in that mode: true when it took the fields and found the place
    // (the period values are then in onda()); a refusal has shown its own message.
    std::function<bool(uint8_t modo)> acepta;
    std::function<void()> elige_transitos;   // selects the option transits to transits
    std::function<std::string()> lugar;      // the place box, ",", the country box
};

// Mn_Jugar: the gamblers' calendar. The user chooses a score series (*.tgx); the calendar
// (.htm) and the grade list (.tgg) are written beside it and opened on the desktop (the
// calendar in the browser, the grade list in the text viewer), or a message says where
// they are. A file that cannot be used gives a message naming it (and its line) and
// nothing is written.
void calendario_jugador();

// Mn_investigar of the main window: the user chooses a research list (*.dat); its report
// goes to the invest folder (named after the month, day, hour and minute of the start),
// is opened in the text viewer and the end sound plays. A list that cannot be read gives
// a message naming it.
void investiga();

// mn_rnd_natal of the set-up window: the random-chart run for a persons file, an aspect
// file and a count of random dates the user chooses, over the window's period and place;
// its report tmp.rnd is opened in the text viewer.
void mn_rnd_natal_Click(const VentanaPeriodo& v);

// Mn_Lote of the set-up window: the random-chart run of every aspect file of the three
// accuracy folders, one report per folder in the program folder; a message says where.
void Mn_Lote_Click(const VentanaPeriodo& v);

// Mn_investigar of the set-up window: its graph computed at random dates of its period
// (the wave driver then shows the mean); [Predic] random stays as it was when the window
// is not accepted.
void Mn_investigar_periodo_Click(const VentanaPeriodo& v);

// Mn_Media_mundial of the main window and of the set-up window: the mean scores of
// transits among themselves at random dates of the window's period and place, written to
// tmp.rnd and shown in a message.
void calcula_media_mundial(const VentanaPeriodo& v);
