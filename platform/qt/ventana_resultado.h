#pragma once
// A result window that other parts of the program size, draw into and show: the positions
// window and the bar graphs take a new one from servicios().nueva_ventana_resultado (the
// graph part's shared result window makes them). Sizes are twips.
#include <QDialog>

class QLabel;
class QPushButton;
class lienzo;

class VentanaResultado : public QDialog {
public:
    using QDialog::QDialog;
    // The drawing surface: the whole inner area, Width and Height the window's outer size.
    virtual lienzo& superficie() = 0;
    // The outer size and place of the window.
    virtual void tamano(double ancho, double alto) = 0;
    virtual void posicion(double izquierda, double arriba) = 0;

    QLabel* Image1 = nullptr;         // a picture (the person's photo), hidden until used
    QPushButton* ComAyuda = nullptr;  // the help button
};
