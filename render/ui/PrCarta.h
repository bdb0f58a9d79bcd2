#pragma once
// Chart printing: the print command (the main window's MnImprime_carta and Command6 call
// imprime_carta) draws the chart, its positions table and its element balance in dark
// blue into the preview window PrCarta, with the page's header and footer line, and shows it
// modally; its print button draws the page again on the printer.
//
// The printer is the system's when one is set up (its paper, A4 when it names none); else
// the page goes to a PDF file in the program folder named after the chart (see
// nombre_archivo_carta), which is then opened with the desktop's viewer.
#include <QDialog>

#include <functional>
#include <string>

#include "calc/estado.h"
#include "platform/lienzo.h"

class QPushButton;
class VentanaLienzo;

class PrCarta : public QDialog {
    Q_OBJECT
public:
    explicit PrCarta(QWidget* owner = nullptr);
    ~PrCarta() override;

    VentanaLienzo* tv;          // the preview picture box (objectName "tv")
    EstadoCalculo carta;        // the chart previewed and printed, a copy of the one shown
    OpcionesCarta opciones;
    QPushButton* ComImprimir;   // print
    QPushButton* ComSalir;      // close

    void ComImprimir_Click();
    void ComSalir_Click();
};

// The one preview window, created hidden on first use (owned by owner when given);
// closing it releases it, so the next use creates a new one.
PrCarta& prcarta(QWidget* owner = nullptr);
PrCarta* prcarta_si_existe();

// The print command for the chart shown (carta, under the options o): the preview drawn on
// a copy of it, as far inside the sheet the preview stands for as the page lies inside an
// A4 sheet, then shown modally over owner. The drawing colour color_forma is dark blue
// while the preview is open and is put back when it closes.
void imprime_carta(QWidget* owner, const EstadoCalculo& carta, const OpcionesCarta& o);
// The preview's drawing on hoja, the sheet (the chart of reg_natal computed into c first):
// the wheel, the header and the footer where the page has them, so the preview writes the
// page's texts, and the table and balance.
void dibuja_previa_carta(EstadoCalculo& c, const OpcionesCarta& o, lienzo& hoja);

// The printed page of the current person's chart on a printer lienzo: wheel, positions
// table, element balance, header and footer (the chart of reg_natal computed into c
// first), laid out in the part of the printable area 5 mm inside its edges. The layout
// for Letter paper (carta_letter) places the table and balance a little higher. The caller
// ends the document.
void dibuja_pagina_carta(EstadoCalculo& c, const OpcionesCarta& o, lienzo& impresora, bool carta_letter);

// Where the page of the chart under the options o goes when no printer is set up: the
// chart's file name (without folder or extension, Windows-1252) with ".pdf", in the
// program folder; a path in the system's encoding.
std::string ruta_pdf_carta(const OpcionesCarta& o);

// What printing asks of the system; tests answer here.
struct OpcionesImpresion {
    // How the preview is shown modally; exec() when unset.
    std::function<int(QDialog&)> muestra_modal;
    // Whether a system printer is set up; unset: asks the system.
    std::function<bool()> hay_impresora;
};
OpcionesImpresion& opciones_impresion();
