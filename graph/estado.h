#pragma once
// State of the wave graph window. Each graph window keeps one DatosGraf for its life
// (several windows may be open at once); the few values shared by every window live in
// EstadoGraficos, one program-wide instance that tests may replace.
#include <array>
#include <string>
#include <vector>

#include "platform/lienzo.h"

// A label a time axis wrote: its box, twips.
struct RotuloEscrito {
    double x = 0, y = 0, ancho = 0, alto = 0;
};

struct DatosGraf {
    bool graf_cargado = false;             // loading finished and the window is active
    std::vector<std::string> lista_rutas;  // 0: list marker; 1 onward: graph files
    // Time records of the graph drawn last, one per total line: "YYYY,MM,DD,HH:MM".
    std::vector<std::string> registros_fecha;
    std::vector<std::string> registros_zoom;   // the 22 records of the zoom view
    // Totals of the graph drawn last, as the file writes them (" + 4.25", " - 2").
    std::vector<std::string> totales_pos, totales_neg;
    float paso_grafico = 0;    // step of the graph, days
    float lapso_grafico = 0;   // span of the graph, days
    float escala_grafico = 0;  // the score drawn at the top grid line
    float media_pos = 0;       // mean positive and negative step totals: the 100 % levels
    float media_neg = 0;
    bool zoom_activo = false;
    std::array<Color, 6> colores_pos{};   // curve colours of graphs 1 to 5 of a set
    std::array<Color, 6> colores_neg{};
    std::string pie_grafico;              // names of the persons drawn, for the footer
    // The printed footer's aspect files and comments of the set drawn, each once.
    std::vector<std::string> pie_aspectos, pie_comentarios;
    bool pie_pendiente = false;           // graphs of the set were drawn, their footer not yet
    // The labels the time axes of the set drawn so far wrote: a later graph's axis leaves
    // out a label that would lie on one of them.
    std::vector<RotuloEscrito> rotulos_eje;
    float escala_previa = 0;              // the scale last seen in a set of graphs
    std::string comentario_grafico;       // the comment of the current graph
};

struct EstadoGraficos {
    std::string grafico_actual;   // the graph whose comment the window shows
};

EstadoGraficos& graficos();
