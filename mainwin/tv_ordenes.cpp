// The button and small menu commands of the main window that show another window or
// forward to a command of their own.
#include <QAction>
#include <QLabel>

#include "core/ui/Entradat.h"
#include "mainwin/tv.h"
#include "render/estado.h"
#include "render/ui/DefAspNat.h"

namespace {

int muestra_modal(QDialog& d) {
    if (opciones_tv().muestra_modal) return opciones_tv().muestra_modal(d);
    return d.exec();
}

}  // namespace

void tv::Command3_Click() {
    // The positions window draws its columns as an ecliptic, geocentric chart meanwhile.
    dibujo().modo_posiciones = true;
    ejecuta("ver_posiciones");
    dibujo().modo_posiciones = false;
}

void tv::Command6_Click() { ejecuta("imprime_carta"); }

void tv::Command9_Click() {
    muestra_entradat();
    // The easy-mode window's person panel follows, whether a person was chosen or not.
    ejecuta("rellena_natal");
}

void tv::Mn_asp_natales_Click() {
    DefAspNat d(this);
    muestra_modal(d);
}

void tv::Mn_Archivo_Click() { quita_defcolor(); }

void tv::mn_Ver_Click() { quita_defcolor(); }

void tv::mn_Imprimir_Click() { modo_color = false; }

void tv::quita_defcolor() {
    modo_color = false;
    LabDefColor->hide();
    LabDefColor->setWordWrap(true);
}
