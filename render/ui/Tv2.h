#pragma once
// The detached chart window: a copy of the current chart (wheel, header, the chart kind,
// harmonic and aspect-file texts, and the two longitude columns) in a window of its own,
// a new one for every detach command, whose picture can be saved as a BMP file in the
// program folder's BMP folder. The main window's detach command (mn_independizar) calls
// mn_independizar_Click.
#include <QMainWindow>

#include <functional>

#include "calc/estado.h"

class QAction;
class QLineEdit;
class VentanaLienzo;
class lienzo;

class Tv2 : public QMainWindow {
    Q_OBJECT
public:
    explicit Tv2(QWidget* owner = nullptr);

    VentanaLienzo* Pic;     // the chart's picture (objectName "Pic")
    QLineEdit* TxDat;       // full path of the picture file; the user may change it
    QAction* mn_guardar;    // save the picture
    QAction* mn_salir;      // close the window

    // Writes the picture as a BMP file under the path in TxDat, creating the program
    // folder's BMP folder first; says so in a message box when it cannot be written.
    // True when written.
    bool mn_guardar_Click();
    void mn_salir_Click();
};

// The detach command. ventana is the main window (owner of the new window, read for its
// caption and its buttons Command2 and Command7), superficie its drawing surface (inner
// and outer size, colours), carta_ahora its procedure that makes the chart of the present
// moment current, run when that chart is shown (dibujo().ahora_marcado) before the
// window is named. Unless the meridian chart kind is on, the current person is read again
// from the persons file first. Returns the new window, shown.
Tv2* mn_independizar_Click(QWidget& ventana, const lienzo& superficie, const EstadoCalculo& carta,
                           const OpcionesCarta& o, const std::function<void()>& carta_ahora);
