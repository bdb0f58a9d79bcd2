/*
 * Runs the technique commands from the user's input to the finished file. The listing commands
 * build a Listado inside a block that holds a CursorEspera and, once that block has closed, hand
 * it to presenta, which turns its state into an opened file or a message. The families command
 * follows the same order with its own messages. The person comes from the shared nucleo() record,
 * while the chart, where one is needed, is passed in.
 */
#include "techniques/ui/ordenes_tecnicas.h"

#include <QString>

#include <optional>
#include <string>

#include "core/atlas.h"
#include "core/ayudas.h"
#include "core/error_archivo.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/textos.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/escritorio.h"
#include "platform/qt/texto_qt.h"
#include "platform/reloj.h"
#include "platform/texto1252.h"
#include "techniques/direcciones.h"
#include "techniques/familias.h"
#include "techniques/listado_fechado.h"
#include "techniques/primarias.h"
#include "techniques/transitos.h"
#include "techniques/ui/EntraPrognosis.h"

namespace {

// The hook, when set, replaces exec(), so a test can fill in the window without an event loop
// waiting for a person.
int muestra_modal(QDialog& d) {
    if (opciones_tecnicas_ui().muestra_modal) return opciones_tecnicas_ui().muestra_modal(d);
    return d.exec();
}

// What became of a listing, told the user: the file opened in the text viewer, or why
// there is none.
void presenta(const Listado& l) {
    switch (l.estado) {
        case EstadoListado::escrito:
            if (!abre_con_escritorio(l.ruta))
                mensaje(texto_idioma_con("Mensajes", "listado_en", ruta_en_texto(l.ruta)), {},
                        caja::ok | caja::informacion);
            return;
        case EstadoListado::vacio: mensaje(texto_idioma("Mensajes", "sintransitos")); return;
        case EstadoListado::fallo_periodo:
            mensaje(texto_idioma("Mensajes", "periodo_transitos"), {}, caja::ok | caja::critico);
            return;
        case EstadoListado::fallo_mes: mensaje(texto_idioma("Mensajes", "Mes"), {}, caja::ok | caja::critico); return;
        case EstadoListado::no_escrito:
            mensaje(mensaje_no_escrito(l.ruta), {}, caja::ok | caja::critico);
            return;
    }
}

}  // namespace

OpcionesTecnicasUi& opciones_tecnicas_ui() {
    static OpcionesTecnicasUi o;
    return o;
}

void Mn_lista_transitos_Click(QWidget* dueno, const EstadoCalculo& carta) {
    EstadoNucleo& n = nucleo();
    {
        EntraPrognosis ventana(dueno);
        muestra_modal(ventana);
    }
    // The window's return value is ignored: its outcome is read from the shared modo_llamada, and
    // any value but prognosis ends the command with no listing.
    if (n.modo_llamada != modo::prognosis) return;
    quita_modo();

    // The residence's zone history, looked up once: the list takes each event's offset
    // from it at the event's own instant, and never opens the atlas window.
    const std::string reside = lee_prefer("Predic", "reside");
    const std::optional<LugarAtlas> residencia = lugar_en_atlas(reside);
    // An unknown residence is reported but does not stop the command: the list is still made, with
    // an empty residencia. A blank preference gives the same empty value without a message.
    if (!residencia && !reside.empty())
        mensaje(texto_idioma("Mensajes", "Nolugar") + " " + reside, {}, caja::ok | caja::critico);

    Listado l;
    {
        // The inner block ends this object's life before presenta runs, so no message box opens
        // while it is still in force.
        CursorEspera espera;
        l = lista_transitos(carta.posiciones_carta[0], n.reg_natal, residencia, ahora_local());
    }
    presenta(l);
}

void mn_grado_Click(const EstadoCalculo& carta) {
    Listado l;
    {
        CursorEspera espera;
        l = lista_un_grado(carta, nucleo().reg_natal, ahora_local());
    }
    presenta(l);
}

void direcciones_primarias(bool con_latitud, bool placidus) {
    Listado l;
    {
        CursorEspera espera;
        // No chart is passed in, only the birth record; the two flags between them select one of
        // four lists.
        l = lista_primarias(nucleo().reg_natal, con_latitud, placidus, ahora_local());
    }
    presenta(l);
}

void procesa_familias() {
    PeticionArchivo peticion;
    peticion.flags = 4;   // the read-only box hidden
    peticion.titulo = texto_idioma("Pantalla", "titulo_familias");
    peticion.nombre = "*.ini";
    // the families files first (the shipped one and its scaled copies), any settings file next
    peticion.filtro = texto_idioma("Pantalla", "filtro_familias") + "|Familias*.ini|" +
                      texto_idioma("Pantalla", "filtro_ini") + "|*.ini";
    const auto ruta = elige_archivo(peticion);
    // No file chosen: the command ends silently.
    if (!ruta) return;
    // a file that holds no families is refused before the percentage is asked
    try {
        // Called only for the exception it may throw; the result is dropped, and the report below
        // is given the path, not the parsed families.
        lee_familias(*ruta);
    } catch (const ErrorArchivo& e) {
        mensaje(e.what(), "", caja::ok | caja::exclamacion);
        return;
    }

    const std::string l = quita_ampersand(texto_idioma("pantalla", "aptmporcen"));
    const int16_t p = porcentaje_familias(entrada_texto(l + " (1 <-> 200)", l, "100"));

    InformeEscrito escrito;
    std::string fallo;
    {
        CursorEspera espera;
        try {
            escrito = escribe_informe_familias(*ruta, p, ahora_local());
        } catch (const ErrorArchivo& e) {
            // The text is kept rather than shown here, because the wait cursor object is still
            // alive; an empty fallo afterwards means the report was written.
            fallo = e.what();
        }
    }
    if (!fallo.empty()) {
        mensaje(fallo, "", caja::ok | caja::exclamacion);
        return;
    }
    if (!abre_con_escritorio(escrito.informe))
        mensaje(texto_idioma("Mensajes", "escrito_en") + "\n" + ruta_en_texto(escrito.informe), "",
                caja::ok | caja::informacion);
}
