#pragma once
// The program's shared services as every window reaches them: the main window, the help
// viewer, the shared file and colour dialog, modal windows, its caption and items, and
// the graph windows. The main window sets them up when it is created; a window of any
// part calls them without knowing it. An unset service does nothing (or answers nothing);
// tests set the ones they watch.
#include <functional>
#include <string>

class DialogoComun;
class VentanaResultado;
class QAction;
class QDialog;
class QMenu;
class QWidget;

struct ServiciosVentanas {
    // The main window, owner and anchor of the other windows; nullptr before it exists.
    std::function<QWidget*()> principal;
    // The help viewer: a page under the program folder ("\English\help.htm") at a size in
    // twips, always or only when the main window's help option is ticked.
    std::function<void(const std::string& pagina, int ancho, int alto)> presenta_ayuda;
    std::function<void(const std::string& pagina, int ancho, int alto)> ayuda_si_marcada;
    // The shared file and colour dialog.
    std::function<DialogoComun&()> dialogo_comun;
    // The main window's caption: a text of the moment, or its own caption again.
    std::function<void(const std::string& texto)> pon_titulo;
    std::function<void()> pon_caption;
    // The main window reads its settings again (check marks, names, colours, caption).
    std::function<void()> toma_preferencias;
    // An item of the main window's menus or buttons by its objectName, or the submenu of an
    // item; nullptr when there is none.
    std::function<QAction*(const std::string& nombre)> item;
    std::function<QMenu*(const std::string& nombre)> menu;
    // A new graph window on a graph file (or "[1]," and a list of them).
    std::function<void(const std::string& ruta)> abre_grafico;
    // The shared graph window asks for a list of graphs and shows them.
    std::function<void()> abre_lista_graficos;
    // A new result window (hidden) owned by dueno, for the caller to size, draw into and show.
    std::function<VentanaResultado*(QWidget* dueno)> nueva_ventana_resultado;
    // The atlas window over its owner, shown by the caller's way of showing modal windows
    // (exec() when empty); its answer is left in modo_llamada.
    std::function<void(QWidget* dueno, const std::function<int(QDialog&)>& muestra)> muestra_atlas;
};
ServiciosVentanas& servicios();

// The services above, each a no-op when unset.
QWidget* ventana_principal();
void presenta_ayuda(const std::string& pagina, int ancho = 11135, int alto = 3510);
void ayuda_si_marcada(const std::string& pagina, int ancho = 11135, int alto = 3510);
// The shared dialog; before the main window has set it, one of the program's own.
DialogoComun& dialogo_comun();
