#pragma once
// Drawing one graph file and the set of graphs of a window, with the window's caption,
// zoom view and footer. The window is reached through VistaGrafico, so the same drawing
// runs on the graph window, on the printer and, in tests, on an image or a recording.
#include <optional>
#include <string>

#include "graph/estado.h"
#include "platform/lienzo.h"

// What the drawing asks of its window. The defaults stand for a window without
// controls and keep the values they are given, so a drawing can be checked alone.
class VistaGrafico {
public:
    virtual ~VistaGrafico() = default;
    virtual void puntero_ocupado(bool ocupado) { (void)ocupado; }
    // The zoom command: enabled for graphs of 32 records or more.
    virtual void habilita_zoom(bool si) { zoom_habilitado = si; }
    // The mix command: disabled from a set of three graphs on.
    virtual void habilita_mezclar(bool si) { mezclar_habilitado = si; }
    // The scroll bar of the zoom view: visible while the zoom view is on; its value is
    // the first record shown.
    virtual bool barra_visible() const { return barra_ver; }
    virtual int barra_maximo() const { return barra_max; }
    virtual void barra_maximo(int m) { barra_max = m; }
    virtual int barra_valor() const { return barra_val; }
    virtual void barra_cambios(int registros) { barra_cambio = registros; }
    // Places the scroll bar after a set is drawn.
    virtual void coloca_barra() {}
    virtual std::string titulo() const { return titulo_; }
    virtual void titulo(const std::string& t) { titulo_ = t; }
    // Loads the comment of graficos().grafico_actual into the window.
    virtual void carga_comentario() {}
    // A graph file that cannot be drawn: the message naming the file and the line.
    virtual void rechaza(const std::string& mensaje) { rechazo = mensaje; }

    std::string rechazo;   // the last refusal
    bool zoom_habilitado = true, mezclar_habilitado = true, barra_ver = false;
    int barra_max = 0, barra_val = 0, barra_cambio = 0;
    std::string titulo_ = "Form1";   // the caption before the first drawing
};

// The short line printed at the bottom right of every printed graph page.
inline constexpr const char* texto_pie_impresion = "Velkaris - transit wave graph";

// Draws one graph file on the target: grid, curves, time axis and footer. numero 1
// clears a window target first (the graphs after it are drawn over it); the wave
// engine's writer passes 0. Each graph spans its own records. A file Graf_tablas refuses
// is handed to the view's rechaza and not drawn: false then.
bool archivo_grafico(DatosGraf& g, VistaGrafico& v, bool zoom, const std::string& ruta, lienzo& l, int numero,
                     Color color_pos, Color color_neg);

// Draws every graph of lista_rutas, each with its caption and colours, then the frame. A
// missing file or one that cannot be drawn ends the set.
void dibuja_graficos(DatosGraf& g, VistaGrafico& v, bool zoom, lienzo& l);

// Adds a person's name to the footer, once.
void adecua_pie(DatosGraf& g, const std::string& nombre);

// Header field 5 of a graph file: the aspect file it was made with.
std::string lee_archivo_aspectos(const std::string& ruta);

// The comment file of a graph path: the path up to its file name's ".tgr" (any case)
// with ".tcm" in its place, without a list marker in front; nothing for a path whose
// file name has no ".tgr".
std::optional<std::string> archivo_comentario(const std::string& ruta);

// The first line of the graph's comment file, "" when there is none; a line naming a
// file (":\") is cut to that file name.
std::string lee_comentario(const std::string& ruta);
