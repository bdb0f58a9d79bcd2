/*
 * Opens a separate window for each scored table, draws its factor totals as bars on a canvas
 * filling it, and leaves it to delete itself when closed.
 */
#include "aspectarian/ui/FormGraficoBarras.h"

#include "aspectarian/barras.h"
#include "aspectarian/ui/FormAspectario.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "platform/qt/controles.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"

FormGraficoBarras::FormGraficoBarras() : QWidget(nullptr) {
    setObjectName("FormGraficoBarras");
    setAttribute(Qt::WA_DeleteOnClose);
    superficie = control<VentanaLienzo>(this, "lienzo_barras", true);
}

void grafico_barra(const std::string& titulo, const std::array<double, 8>& totales) {
    auto* w = new FormGraficoBarras();
    w->setWindowTitle(a_qstring(titulo));
    w->resize(pixeles(9000), pixeles(7500));
    w->superficie->setGeometry(w->rect());
    w->superficie->Cls();
    nucleo().modo_llamada = std::string(modo::ver_dibujo);
    w->show();
    // Drawn after show(), since the frame that counts in the canvas's Width and Height is not
    // known earlier.
    dibuja_barras_factores(totales, *w->superficie);
}
