#pragma once
// The graph window: one graph file, or a set of up to five, drawn as positive and
// negative score curves over time, with scale steps, zoom and percentages.
//
// Opening: put the graph's path (or "[1]," and a list of paths) in
// nucleo().ruta_grafico and create a window (abre_graf does both and shows it); the
// window reads the value while it loads and draws at its first resize. Several windows
// may be open at once; graf_compartido() is the program's one shared window.
//
// Commands that belong to other parts of the program (comments, mixing, lists, the
// data listing, the description, printing, the legend page) are menu items of this
// window that call the handler registered under their name in Graf::ordenes(); an
// item whose name has no handler does nothing.
#include <QMainWindow>
#include <QPoint>

#include <functional>
#include <map>
#include <string>

#include "graph/dibujo.h"
#include "graph/estado.h"

class QAction;
class QMenu;
class QScrollBar;
class VentanaLienzo;

class Graf : public QMainWindow, private VistaGrafico {
    Q_OBJECT
public:
    // Loads the window (hidden): menus and captions, lista_rutas from ruta_grafico, the
    // colours of a set from prefer.ini [Ondas].
    explicit Graf(QWidget* owner = nullptr);
    ~Graf() override;

    // The handlers of the commands, by name. Names used by the menu: Mn_Pon_comentario,
    // Mn_Ver_comentario, Mn_Mezclar_grafico, Mn_deshacer, Mn_Guardar_multiple,
    // Mn_Info, Mn_describe_archivo, Mn_Datos_Grafico, mn_Imprimir; and the procedures
    // the window calls itself: Cargar_Gmultiple (load a list file and draw it; the
    // window's own Mn_Cargar_multiple and a redraw without graph path call it) and
    // carga_comentario (load the comment of graficos().grafico_actual into
    // datos.comentario_grafico; each drawing of a set calls it).
    using Orden = std::function<void(Graf&)>;
    static std::map<std::string, Orden>& ordenes();
    // Runs the handler of that name on this window; false when none is registered.
    bool ejecuta(const std::string& nombre);

    // The window's state (graph records, scale, list of graphs ...).
    DatosGraf datos;

    // Controls (objectNames as named).
    VentanaLienzo* lienzo_graf;   // the drawing surface; Width/Height are the window's
    QMenu* Mn_Archivo;
    QAction* Mn_Menu;
    QAction* Mn0000;
    QAction* Mn_Mas;
    QAction* Mn_Menos;
    QAction* Mn_zoom;
    QAction* mn_0;
    QAction* Mn_Pon_comentario;
    QAction* Mn_Ver_comentario;
    QAction* Mn00;
    QAction* Mn_Mezclar_grafico;
    QAction* Mn_deshacer;
    QAction* Mn_Guardar_multiple;
    QAction* Mn_Cargar_multiple;
    QAction* Mn_porcentaje;
    QAction* Mn000;
    QAction* Mn_Info;
    QAction* Mn_describe_archivo;
    QAction* Mn_Datos_Grafico;
    QAction* mn_Imprimir;
    QScrollBar* Hs_Tiempo;        // the zoom view's position, hidden outside it

    // Drawing (the target may be this window's lienzo_graf or the printer).
    void archivo_grafico(bool zoom, const std::string& ruta, lienzo& l, int numero, Color color_pos,
                         Color color_neg);
    void dibuja_graficos(bool zoom, lienzo& l);
    // Redraws the window on itself, or asks for a list file when there is no graph path.
    void resiza(bool zoom);
    // One step of the first graph's scale: 1 up the scale list, any other value down.
    void cambia_escala(int direccion);

    // The caption the last drawing wrote (Windows-1252).
    std::string titulo() const override { return titulo_; }

    // Events and menu commands.
    void Form_Activate();
    void Form_Deactivate();
    void Form_MouseDown(int boton, int shift, double x, double y);   // boton: 1 left, 2 right
    void Form_Resize();
    void Form_Unload();
    void Hs_Tiempo_Change();
    void Mn_Mas_Click();
    void Mn_Menos_Click();
    void Mn_zoom_Click();
    void Mn_porcentaje_Click();
    void Mn_Cargar_multiple_Click();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void popup_grafico(int boton);
    QAction* accion(const char* nombre, const std::string& caption);

    // VistaGrafico
    void puntero_ocupado(bool ocupado) override;
    void habilita_zoom(bool si) override;
    void habilita_mezclar(bool si) override;
    bool barra_visible() const override;
    int barra_maximo() const override;
    void barra_maximo(int m) override;
    int barra_valor() const override;
    void barra_cambios(int registros) override;
    void coloca_barra() override;
    void titulo(const std::string& t) override;
    void carga_comentario() override;
    void rechaza(const std::string& mensaje) override;

    std::string titulo_ = "Form1";
    std::string rechazo_visto_;   // a refusal is shown once, not at every redraw
    bool dibujando_ = false;   // the scroll bar's changes made by a drawing draw nothing
    bool descargado_ = false;
    bool colocada_ = false;    // placed in the cascade of graph windows when first shown
    QPoint raton_;             // where the mouse was last pressed, pixels of lienzo_graf
};

// A new graph window on ruta (a graph file, or "[1]," and a list), shown, owned by owner.
Graf* abre_graf(const std::string& ruta, QWidget* owner = nullptr);

// The load-list command: the shared graph window asks for a list of graphs and shows
// them; a cancel closes it again.
void abre_lista_graficos();

// The program's shared graph window, created (hidden) on first use; closing it
// releases it, so the next use creates a new one.
Graf& graf_compartido();
Graf* graf_compartido_si_existe();

// Hook through which the window enables or disables the main window's load-list
// command (Mn_Cargar_multiple); the main window sets it.
std::function<void(bool)>& habilita_cargar_multiple_tv();

// Lets the wave engine's graph-file writer draw a new graph into the shared window.
void conecta_grafico_onda();
