// The house-system commands of the main window and the helpers other windows call.
#include <QAction>

#include <string>

#include "calc/estado.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "mainwin/tv.h"
#include "platform/qt/dialogos.h"
#include "render/casas.h"
#include "render/estado.h"

namespace {

// Systems whose cusps come from the quadrants of the sky; they fail near the poles.
bool es_cuadrante(int codigo) { return codigo == 1 || (codigo >= 3 && codigo <= 9) || codigo == 12; }

}  // namespace

void tv::quita_marcas_casas() {
    for (int c = 1; c <= 22; ++c) item_sistema(c)->setChecked(false);
}

void tv::sistema_casas_Click(int codigo) {
    QAction* item = item_sistema(codigo);
    if (!item) return;
    casas_visibles = codigo != 11;
    // The calculation reads the system from prefer.ini at every chart.
    escribe_prefer("Casas", "sistema", std::to_string(codigo));
    quita_marcas_casas();
    item->setChecked(true);
    dibujo().nombre_sistema_casas = nombre_sistema(static_cast<int16_t>(codigo), opciones);
    // When the guard changes to equal houses it has drawn them: one drawing is enough.
    if (es_cuadrante(codigo) && comprueba_colapso()) return;
    if (codigo == 22) {
        // The meridian cusps from 0 Aries are drawn in the ecliptic kind; the right
        // ascension kind runs first as the system's own set-up.
        mn_Ascension_Recta_Click();
        mn_ecliptica_Click();
        opciones.modo_ascension_recta = false;
        return;
    }
    dibuja_carta(true);
}

void tv::Mn_Iguales_Click() { sistema_casas_Click(2); }

bool tv::comprueba_colapso() {
    if (!(Val(nucleo().lat_grados) > 65 && dibujo().casas_cuadrantes)) return false;
    mensaje(texto_idioma("Pantalla", "colapsa"), "", caja::ok);
    Mn_Iguales_Click();
    return true;
}

void tv::activa_sistema() {
    if (QAction* a = item_sistema(dibujo().sistema_actual)) ejecuta(a->objectName().toStdString());
}
