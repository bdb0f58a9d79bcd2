// The research over an events list and the readable listing of a graph or a report, as
// the main window's commands.
#include <fstream>

#include "core/ayudas.h"
#include "core/error_archivo.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/escritorio.h"
#include "platform/qt/servicios.h"
#include "platform/qt/sonido.h"
#include "platform/reloj.h"
#include "platform/rutas.h"
#include "research/investigacion.h"
#include "research/lista_investigacion.h"
#include "research/ui/comun_ui.h"
#include "research/ui/ordenes_investigacion.h"
#include "research/ui/vigia_corrida.h"

// The one instance is built on the first call and handed out by reference, so what the main window
// plugs in here is what later commands and the progress window read.
OpcionesInvestigacionUi& opciones_investigacion_ui() {
    static OpcionesInvestigacionUi o;
    return o;
}

std::optional<std::string> elige_de_patron(const char* patron, const char* clave_titulo, const std::string& carpeta) {
    PeticionArchivo p;
    p.flags = 4;   // the read-only box hidden
    p.titulo = texto_idioma("Pantalla", clave_titulo);
    p.nombre = patron;
    p.filtro = patron;
    p.carpeta = carpeta;
    return elige_archivo(p);
}

// The hook is asked on every call, so a run gets the options as they stand when it starts.
OpcionesCarta opciones_carta_principal() {
    const auto& f = opciones_investigacion_ui().opciones_carta;
    return f ? f() : OpcionesCarta{};
}

void muestra_resultado(const std::string& ruta) {
    if (!abre_con_escritorio(ruta)) mensaje(texto_idioma("Mensajes", "no_abre") + "\n" + ruta, "", caja::ok | caja::informacion);
}

void investiga() {
    ayuda_si_marcada("\\english\\Help-Main_File_Research.htm", 11135, 3510);
    // the lists live in invest/, where the sample list ships
    const std::string invest = ruta_programa("invest");
    // Without an invest folder the empty string leaves the dialog where it stands.
    const auto elegida = elige_de_patron("*.dat", "titulo_inv", existe_carpeta(invest) ? invest : std::string());
    if (!elegida) return;

    ListaInvestigacion lista;
    try {
        // A typed name without a dot gains its extension first: "marzo" is read as "marzo.dat".
        // Only a failure of the whole file lands in the catch; a bad line stays in the list with
        // its reason.
        lista = lee_lista_investigacion(nombre_lista(*elegida));
    } catch (const ErrorArchivo& e) {
        mensaje(e.what(), "", caja::ok | caja::critico);
        return;
    }
    const std::string carpeta = carpeta_invest();
    if (carpeta.empty()) {
        mensaje(mensaje_no_escrito(ruta_programa("invest")), "", caja::ok | caja::critico);
        return;
    }
    // Taken before the run, so the report is named after its start however long it lasts.
    const MomentoLocal m = ahora_local();
    const std::string informe = carpeta + "/" + nombre_informe(m.mes, m.dia, m.hora, m.minuto);
    ResultadoInvestigacion r;
    {
        // The hooks point into vigia, so the run must finish inside this block. Leaving it hides
        // the progress window and resets the caption before a message or the viewer opens.
        VigiaCorrida vigia(texto_idioma("Pantalla", "invest"));
        r = corre_investigacion(lista, informe, opciones_carta_principal(), vigia.ganchos());
    }
    if (!r.escrito) {
        mensaje(mensaje_no_escrito(informe), "", caja::ok | caja::critico);
        return;
    }
    muestra_resultado(r.informe);
    reproduce_sonido(ruta_programa("termina.wav"), true);
    // Reached only once a report is written; the earlier returns leave the setting as it was.
    escribe_prefer("Predic", "random", "0");
}

