#include "mainwin/arranque.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>

#include "core/textos.h"
#include "core/ui/FormAtlas.h"
#include "core/ui/FormDonar.h"
#include "mainwin/datos_carta.h"
#include "mainwin/frmSplash.h"
#include "mainwin/tv.h"
#include "platform/qt/ajuste.h"
#include "platform/qt/menus.h"
#include "platform/qt/texto_qt.h"

OpcionesArranque& opciones_arranque() {
    static OpcionesArranque o;
    return o;
}

void Main() {
    const OpcionesArranque& o = opciones_arranque();
    // every window's texts come from the language file
    fuente_idioma() = [](std::string_view seccion, std::string_view clave) { return texto_idioma(seccion, clave); };
    conecta_atlas();   // the place look-up may show the atlas window and messages
    encaja_ventanas_al_mostrar();   // windows laid out from twips fit the screen they open on
    menus_legibles_siempre();       // menu bars stay readable on the colours of a chart window
    QPointer<frmSplash> splash = new frmSplash();
    splash->show();

    // Let the splash paint and answer a click or a key while the time runs.
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() <= o.segundos_espera * 1000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }

    tv& principal = ventana_tv();
    principal.opciones.numero_armonico = 1.0f;
    principal.show();
    if (splash) splash->close();

    principal.ayuda_si_marcada("\\English\\help.htm", 11135, 5500);

    // a setting beyond the 16-bit whole numbers reads 0: the program starts all the same
    if (entero_prefer("Uso", "donar") == 1) {
        auto* donar = new FormDonar(&principal);
        if (o.muestra_modal)
            o.muestra_modal(*donar);
        else
            donar->exec();
    }
}
