#pragma once
// The shared result window: a general window other features size, draw into and show.
// The positions window, the bar graphs and the compatibility run create fresh ones; the
// legend page and the aspect-colour editor use the program's one shared instance
// (comun_compartido). The window itself is a drawing target (its whole inner area,
// Width/Height being the window's); Pic is a picture box callers may size and draw into.
//
// The window's own code: on activation it hides its help button when the caller left
// "#VD" in nucleo().modo_llamada (and empties it), else shows it; the help button opens
// the page of the caller's mode word once; the aspect-colour frame lists the aspects of
// the language file and changes their colours; closing hides the photo and the labels.
// A caller whose window another window's deactivation would rob of its mode word (the
// legend page, shown from a graph window) gives the word to the window itself.
//
// The aspect-colour editor keeps the user's colours in prefer.ini (see entrada_aspecto in
// render/aspectos_natales.h); the language file is only read.
#include <QDialog>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/lienzo.h"
#include "platform/qt/ventana_resultado.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class VentanaLienzo;

class Comun : public VentanaResultado {
    Q_OBJECT
public:
    // A new window, hidden, owned by owner (a window of its own on top of it).
    explicit Comun(QWidget* owner = nullptr);
    ~Comun() override;

    // The window's drawing surface (objectName "lienzo_comun"): its inner area, with
    // Width and Height the outer size of the window.
    lienzo& superficie() override;
    VentanaLienzo* lienzo_comun;

    // Controls (objectNames as named).
    VentanaLienzo* Pic;                 // picture box, hidden until a caller sizes and shows it
    // Image1 (the person's photo; setScaledContents is "stretch") and ComAyuda (the help
    // page of the caller's mode word) are the result window's.
    std::array<QLabel*, 7> LabParche{}; // "LabParche_0" ... "LabParche_6"
    std::array<QLabel*, 8> LabPach{};   // "LabPach_0" ... "LabPach_7"
    QGroupBox* Frm_color_asp;           // the aspect-colour editor, hidden unless asked for
    QListWidget* ListAspectos;          // "name,angle" per aspect
    QLabel* LabColor;                   // the selected aspect's colour
    QPushButton* ComNuevo;              // change that colour
    QPushButton* ComAceptar;            // close the editor

    // Events and commands.
    void Form_Activate();
    void ComAyuda_Click();
    void ListAspectos_Click();
    void ComNuevo_Click();
    void ComAceptar_Click();
    // Fills the aspect-colour editor from the language file (the list is emptied first).
    void rellena_colores();
    // The mode word of what this window shows, for this showing: the help button is shown,
    // enabled, and opens that word's page whatever other windows leave in or take from
    // modo_llamada meanwhile. An empty word hands the button back to the caller's word.
    void palabra_ayuda(const std::string& palabra);

    // Sizes in twips, as callers set them: the outer size and place of the window.
    void tamano(double ancho, double alto) override;
    void posicion(double izquierda, double arriba) override;

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void termina();
    bool terminado_ = false;
    std::string palabra_;   // the window's own mode word; empty: the caller's
};

// The program's shared result window, created hidden on first use; closing it releases
// it, so the next use creates a new one.
Comun& comun_compartido();
Comun* comun_compartido_si_existe();

// The aspect colours (the main window's Mn_Color_asp): the shared window at 5050 by 3135
// twips with its colour frame, "#VD" as the mode word, shown modally over owner.
void abre_colores_aspecto(QWidget* owner);

// The help page (under the program folder) of a mode word of the bar graphs ("pareja",
// "amigos", "natal", "trans", "mund") or of the legend page ("leyenda"), compared exactly;
// "" for any other word.
std::string pagina_ayuda_comun(const std::string& modo);

// What the window uses of the main window. The main window sets them at start; tests
// answer here instead of a person.
struct ServiciosComun {
    // Starts the help viewer on a page of the program folder (the main window's
    // presenta_ayuda); nothing is shown while unset.
    std::function<void(const std::string& pagina, int& ancho, int& alto)> presenta_ayuda;
    // The colour dialog, opened on the given colour; nothing when cancelled. Unset: the
    // platform's colour dialog.
    std::function<std::optional<Color>(Color inicial)> elige_color;
    // How the window is shown modally; exec() when unset.
    std::function<int(QDialog&)> muestra_modal;
};
ServiciosComun& servicios_comun();
