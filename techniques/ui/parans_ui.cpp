/*
 * Has the parans list written under a wait cursor, then opens it or reports the failure.
 */
#include "techniques/ui/parans_ui.h"

#include <QApplication>
#include <QString>

#include <string>

#include "core/ayudas.h"
#include "core/textos.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/escritorio.h"
#include "platform/qt/texto_qt.h"
#include "techniques/parans.h"

void Mn_Parans_Click(const RegistroNatal& persona) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string ruta;
    const ResultadoParans r = lista_parans(persona, ruta);
    QApplication::restoreOverrideCursor();
    // ruta starts empty and is filled by lista_parans, so both messages can name the file. A
    // result other than these two ends here without a further box.
    if (r == ResultadoParans::no_escrito)
        mensaje(mensaje_no_escrito(ruta), "", caja::exclamacion);
    else if (r == ResultadoParans::escrito && !abre_con_escritorio(ruta))
        mensaje(texto_idioma("Mensajes", "archivo_escrito") + " " + ruta_en_texto(ruta), "", caja::informacion);
}
