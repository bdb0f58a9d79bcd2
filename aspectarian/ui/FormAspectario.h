#pragma once
// The aspectarian window: a grid of the 21 aspectarian points with the aspects found
// between them, in one of three chart modes (the natal chart against itself, the moment
// against the natal chart, a couple), the orb percentage, printing the grid, the text
// listing and the scored table with its factor bar graph. One window at a time, without an
// owner; the main window's menu item Mn_Aspectario shows it or brings it to the front.
//
// The window computes its charts as values of its own: the natal mode draws a copy of the
// main window's chart; the other modes cast the current person (prefer.ini [Nombres]
// ultimo of the persons file) into slot 0 and the moment or the partner into slot 1.
#include <QWidget>

#include <array>
#include <optional>
#include <string>

#include "aspectarian/puntos.h"
#include "calc/estado.h"
#include "core/registro.h"

class QLabel;
class QLineEdit;
class QPushButton;
class VentanaLienzo;
class lienzo;

class FormAspectario : public QWidget {
    Q_OBJECT
public:
    FormAspectario();
    ~FormAspectario() override;

    // The drawing surface (objectName "lienzo_aspectario"): the whole window.
    VentanaLienzo* superficie;
    QPushButton* ComNatales;
    QPushButton* ComAhora;
    QPushButton* ComPareja;
    QPushButton* ComImprimir;
    QPushButton* ComPorcen;
    QLineEdit* TxPorcen;
    QLabel* LabPorcen;
    QPushButton* ComListado;
    QPushButton* ComV4;
    QPushButton* ComSalir;

    // The window's state.
    int16_t modo_carta = kModoNatal;
    bool cambia_orbe = false;
    std::string nombre_persona;   // the current person's first name (field as stored)
    std::string nombre_pareja;    // the partner's first name and surname
    std::string texto_aspecto, texto_fuerza, texto_distancia, texto_orbe;
    TablasAspectario tablas;
    EstadoCalculo carta;          // slot 0 the current chart, slot 1 the moment or the partner

    // Buttons.
    void ComNatales_Click();
    void ComAhora_Click();
    void ComPareja_Click();
    void ComImprimir_Click();
    void ComPorcen_Click();
    void ComListado_Click();
    void ComV4_Click();
    void ComSalir_Click();

    // The mode runs on a lienzo: the grid at (x0, y0) with the aspects and titles of the
    // mode. False when nothing was drawn (no person, no partner chosen, no place).
    bool aspectos_natales(float x0, float y0, lienzo& l);
    bool aspectos_ahora(float x0, float y0, lienzo& l);
    bool aspectos_pareja(float x0, float y0, lienzo& l);

    // The orb percentage the tests use: the box's number from 1 to 200. Other text puts
    // the last good value back into the box, says so, and that value is used.
    double porcentaje_orbe();

    // The listings of the current mode (also what the buttons run).
    void listado_natales();
    void listado_ahora();
    void listadoNa_v4();
    void listadoTr_v4();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool corre_modo(float x0, float y0, lienzo& l);
    // Clears the window and runs the mode there.
    void dibuja_modo();
    bool carga_persona_en_cero(RegistroNatal& persona);
    void escribe_listado_modo(bool tabla);
    std::string ultimo_bueno_ = "100";
    bool hay_segunda_ = false;    // slot 1 holds the moment or partner of a finished run
    RegistroNatal persona_;       // the record of slot 0 in the last run
};

// The window when it is open, else nullptr; and the main window's command: shows it, or
// brings it to the front when open.
FormAspectario* form_aspectario_si_existe();
void Mn_Aspectario_Click();

// A new factor bar graph window (FormGraficoBarras) for the totals of a scored table.
void grafico_barra(const std::string& titulo, const std::array<double, 8>& totales);
