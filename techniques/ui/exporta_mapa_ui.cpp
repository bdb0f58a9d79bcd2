/*
 * Runs the map export under a wait cursor, then opens the resulting folder on the desktop, or
 * shows a message when writing or opening failed.
 */
#include "techniques/ui/exporta_mapa_ui.h"

#include <QApplication>
#include <QString>

#include "core/ayudas.h"
#include "core/textos.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/escritorio.h"
#include "platform/qt/texto_qt.h"
#include "platform/reloj.h"
#include "platform/rutas.h"
#include "techniques/exporta_mapa.h"

void mn_google_earth_Click(const EstadoCalculo& carta, const RegistroNatal& persona,
                           const std::string& nombre_sistema_casas) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ResultadoMapa r = exporta_mapa(carta, persona, nombre_sistema_casas, ahora_local(), carpeta_programa());
    QApplication::restoreOverrideCursor();
    // The override cursor covers the whole application, so it is restored before this point;
    // otherwise the hourglass would stay over the message box while it waits for an answer.
    if (!r.escrito) {
        mensaje(mensaje_no_escrito(r.fallido), "", caja::exclamacion);
        return;
    }
    if (!abre_con_escritorio(r.carpeta))
        mensaje(texto_idioma("Mensajes", "carpeta_exporta") + " " + ruta_en_texto(r.carpeta), "",
                caja::informacion);
}
