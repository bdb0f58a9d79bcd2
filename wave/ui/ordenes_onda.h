#pragma once
// The wave commands of the main window: the driver of a transit-wave run
// (Pedir_futuro) with the period menus that call it, the mean of a graph file, opening
// one graph or a list of graphs, the graph colours, the percentage switch, the residence
// and the pop-up of the easy period menu.
//
// The main window wires its menu items and buttons to these functions by name through
// ordenes_onda(), and calls conecta_onda_ui() once when it loads. What they need of the
// main window they reach through the program's services (servicios().item, menu): the menus
// Mn_Archivo, mn_Ver, Mn_Preferencias, Mn_Grafico_Futuro and Mn_grafacil_futuro
// (disabled during a run), the check marks Mn_uso_avanzado and Mn_porcentaje,
// Mn_Ayuda_SN, and the menu Mn_grafacil_futuro that Command8 pops up; an item that does
// not exist is skipped.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/estado.h"

class QDialog;
class QMenu;

// What the main window and the windows of other parts plug in, and what tests answer.
struct OpcionesOndaUi {
    // Shows a modal window (the set-up window, the atlas window); exec() when unset.
    std::function<int(QDialog&)> muestra_modal;
    // Pops a menu up at the mouse and returns when it closes; exec() when unset.
    std::function<void(QMenu&)> muestra_menu;
    // Told when the run clears the main window's flag tv::activada and sets it again.
    std::function<void(bool)> pon_activada;
    // The graph colours and mix window, shown modally and owned by the main window.
    std::function<void()> mezcla_graficos;
    // The aspect-file wizard, shown modally: its selected entry (a path below the
    // program folder that begins with "\"), or "" when none is selected.
    std::function<std::string()> asistente;
    // The chart the main window shows, and its chart options: a run starts from a copy.
    std::function<EstadoCalculo()> carta_actual;
    std::function<OpcionesCarta()> opciones_carta;
    // The main window computes and draws the current person's chart again.
    std::function<void()> redibuja_carta;
    // The birth-time precision the natal data window's list shows, when it is loaded.
    std::function<std::optional<int>()> precision_en_ventana;
    // Connects the wave engine's graph hook to the shared graph window.
    std::function<void()> conecta_grafico;
};
OpcionesOndaUi& opciones_onda_ui();

// Connects the wave engine to the windows: progress in the main window's caption (with
// the windows repainted between steps), its normal caption at the end, error messages,
// and the graph-file writer's drawing into the shared graph window. Calling it again
// does no harm.
void conecta_onda_ui();

// The birth-time precision of the current person (0 to 3): the natal data window's list
// when it is loaded, else the record's own code, which that list shows.
int precision_hora();

// Runs a transit-wave graph: codigo 1 one day, 2 one week, 3 one month, 4 one year,
// 5 two hours, 6 three days, 7 six hours, 8 six months; 0 asks everything in the set-up
// window. modo_llamada holds "#P" (personal), "#M" (mundane) or the easy mode's "#P,file"
// or "#M,file". prefer.ini [Aspectos] file and [Predic] anio, mes, dia and hora are as
// before afterwards, whether the run was made or cancelled. A period whose aspect file is
// missing is named in a message and not run.
void Pedir_futuro(int16_t codigo);

// Shows the mean positive and negative totals of a graph file; cartas: a run over
// random charts. Nothing when no line counts.
void calcula_media(const std::string& ruta, bool cartas);

// Period menus: personal ("#P") and mundane ("#M").
void mn_hoy_Click();
void mn_hoy_m_Click();
void mn_semana_Click();
void mn_semana_m_Click();
void mn_mes_Click();
void mn_mes_m_Click();
void mn_anio_Click();      // the item mn_año
void mn_anio_m_Click();    // the item mn_año_m
void mn_2h_Click();
void mn_2h_m_Click();
void Mn_3d_Click();
void Mn_3d_m_Click();
void mn_6h_Click();
void mn_6h_m_Click();
void mn_6mes_Click();
void mn_semanad_Click();   // the week with the Moon
void mn_semana_md_Click();
// The wave graph with everything asked (also the button Command4); plays termina.wav.
void Mn_Grafico_Futuro_Click();

// The other wave commands.
void Mn_calcula_media_Click();
// A graph data file (.tgx) or research report (.inv) chosen in the shared dialog, listed
// and opened (datos_grafico.h).
void Mn_Datos_Grafico_Click();
void Mn_cargar_grafico_Click();
void Mn_Cargar_multiple_Click();
void Mn_color_graf_Click();
void Mezclar_Graficos();
// Switches the tick of Mn_porcentaje and prefer.ini [Predic] porcentaje. The handler sets
// the tick itself: wire the item so that Qt does not toggle it first.
void Mn_porcentaje_Click();
void Mn_residencia_Click();
void Command8_Click();

// The handlers above by the objectName of the main window's item or button they serve
// (names in UTF-8: "mn_año").
const std::vector<std::pair<std::string, std::function<void()>>>& ordenes_onda();
