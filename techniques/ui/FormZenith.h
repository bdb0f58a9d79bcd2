#pragma once
// The zenith window: one zenith chart (techniques/cenit.h) in a window of its own, a new one
// for every chart; any number can be open beside the main window. Its menu bar offers
// leave (mn_salir), the chart again in the other colour scheme in a further window
// (mn_fondo, offered in the light-on-dark scheme) and printing (mn_Imprimir, offered in the
// black-on-white scheme).
//
// Printing draws the chart again, black on white, straight onto the printer's page,
// landscape, as large as the page allows; without a printer the page is a PDF file in the
// program folder named after the person, opened on the desktop.
#include <QMainWindow>

#include <functional>
#include <string>

#include "core/registro.h"
#include "techniques/cenit.h"

class QAction;
class VentanaLienzo;

class FormZenith : public QMainWindow {
    Q_OBJECT
public:
    explicit FormZenith(QWidget* owner = nullptr);

    VentanaLienzo* lienzo_zenith;   // the drawing (objectName "lienzo_zenith")
    QAction* mn_salir;
    QAction* mn_fondo;
    QAction* mn_Imprimir;

    // The flag mn_fondo turns and hands to cartaZenith; false when the window is made.
    bool fondo_bn = false;

    // The chart drawn here, its person and scheme, and the size of the surface it was laid
    // out for (inner and outer, twips), which the printed page keeps.
    CartaZenith carta;
    RegistroNatal registro;
    bool dibujado_bn = false;
    double ancho = 0, alto = 0, ancho_ext = 0, alto_ext = 0;

    void mn_salir_Click();
    void mn_fondo_Click();
    // Prints the chart; false when the page could not be made (a message says so).
    bool mn_Imprimir_Click();
};

// The zenith chart of the person the main window shows, in a new window drawn in the scheme
// asked (fondo_bn: black on white, printable), shown beside the main window. Returns it;
// nothing, after the message naming its line, when the natal aspect file is damaged.
FormZenith* cartaZenith(bool fondo_bn);

// What the window needs of the program, and what tests answer.
struct ServiciosZenith {
    // The person the main window shows, with the birth place as entered (not moved by the
    // meridian chart kind); unset: the current person as it stands.
    std::function<RegistroNatal()> persona;
    // Whether a system printer is set up; unset: asks the system.
    std::function<bool()> hay_impresora;
};
ServiciosZenith& servicios_zenith();

// Where the page goes when no printer is set up: "Zenith_" and the person's first name and
// surname, ".pdf", in the program folder; a path in the system's encoding.
std::string ruta_pdf_zenith(const RegistroNatal& r);
