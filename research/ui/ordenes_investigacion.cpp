/*
 * Asks for a score series, has the calendar and grade list written from it under a wait cursor,
 * and then opens both, with a message box only when the writing or an opening fails.
 */
#include "research/ui/ordenes_investigacion.h"

#include "core/error_archivo.h"
#include "core/estado.h"
#include "core/textos.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/escritorio.h"
#include "platform/texto1252.h"
#include "research/calendario_jugador.h"

void calendario_jugador() {
    PeticionArchivo peticion;
    peticion.flags = 4;   // the read-only box hidden
    peticion.titulo = texto_idioma("Pantalla", "titulo_jugador");
    peticion.nombre = "*.tgx";
    peticion.filtro = "*.tgx";
    const auto ruta = elige_archivo(peticion);
    if (!ruta) return;

    CalendarioEscrito escrito;
    std::string fallo;
    {
        CursorEspera espera;
        try {
            escrito = escribe_calendario(*ruta, nucleo().nombres_meses);
        } catch (const ErrorArchivo& e) {
            // Kept for after the block, so the wait cursor is gone when the box appears.
            fallo = e.what();
        }
    }
    if (!fallo.empty()) {
        mensaje(fallo, "", caja::ok | caja::exclamacion);
        return;
    }
    // the calendar in the browser, the grade list in the text viewer
    std::string sin_abrir;
    // A failed opening does not stop the loop, so the message names just the files that did not
    // open.
    for (const std::string& archivo : {escrito.htm, escrito.tgg})
        if (!abre_con_escritorio(archivo)) sin_abrir += "\n" + ruta_en_texto(archivo);
    if (!sin_abrir.empty()) mensaje(texto_idioma("Mensajes", "escrito_en") + sin_abrir, "", caja::ok | caja::informacion);
}
