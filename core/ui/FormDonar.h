#pragma once
// The donation reminder: a picture with two click areas, one that opens the donation
// page in the desktop's browser and one that closes the window. A click acts on the
// position of the last mouse move over the window.
#include <QDialog>

class VentanaLienzo;

// Which area a position (window coordinates, twips) falls in; bounds are outside.
enum class ZonaDonar { ninguna, donar, cerrar };
ZonaDonar zona_donar(double x, double y);

class FormDonar : public QDialog {
    Q_OBJECT
public:
    explicit FormDonar(QWidget* owner = nullptr);

    VentanaLienzo* Picture1;   // the donation picture, the whole window

    void Form_MouseMove(double x, double y);
    void Form_Click();

private:
    double x_ = -1, y_ = -1;   // last mouse position, twips
};

// The donation page's address (prefer.ini [Uso] donar_pagina).
std::string pagina_donar();
