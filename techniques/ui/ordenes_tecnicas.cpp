#include "techniques/ui/ordenes_tecnicas.h"

#include <QApplication>
#include <QString>

#include <optional>
#include <string>

#include "core/atlas.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/textos.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/escritorio.h"
#include "platform/qt/texto_qt.h"
#include "platform/reloj.h"
#include "techniques/direcciones.h"
#include "techniques/listado_fechado.h"
#include "techniques/primarias.h"
#include "techniques/transitos.h"
#include "techniques/ui/EntraPrognosis.h"

namespace {

// The hourglass while a listing is computed and written.
class RelojArena {
public:
    RelojArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojArena() { QApplication::restoreOverrideCursor(); }
    RelojArena(const RelojArena&) = delete;
    RelojArena& operator=(const RelojArena&) = delete;
};

int muestra_modal(QDialog& d) {
    if (opciones_tecnicas_ui().muestra_modal) return opciones_tecnicas_ui().muestra_modal(d);
    return d.exec();
}

// A path (the system's encoding) as the message boxes write texts.
std::string ruta_en_texto(const std::string& ruta) { return de_qstring(QString::fromStdString(ruta)); }

// What became of a listing, told the user: the file opened in the text viewer, or why
// there is none.
void presenta(const Listado& l) {
    switch (l.estado) {
        case EstadoListado::escrito:
            if (!abre_con_escritorio(l.ruta))
                mensaje(texto_idioma("Mensajes", "listado_en") + "\n" + ruta_en_texto(l.ruta), {},
                        caja::ok | caja::informacion);
            return;
        case EstadoListado::vacio: mensaje(texto_idioma("Mensajes", "sintransitos")); return;
        case EstadoListado::fallo_periodo:
            mensaje(texto_idioma("Mensajes", "periodo_transitos"), {}, caja::ok | caja::critico);
            return;
        case EstadoListado::fallo_mes: mensaje(texto_idioma("Mensajes", "Mes"), {}, caja::ok | caja::critico); return;
        case EstadoListado::no_escrito:
            mensaje(texto_idioma("Mensajes", "no_guarda_carta") + "\n" + ruta_en_texto(l.ruta), {},
                    caja::ok | caja::critico);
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
    if (n.modo_llamada != modo::prognosis) return;
    quita_modo();

    // The residence's zone history, looked up once: the list takes each event's offset
    // from it at the event's own instant, and never opens the atlas window.
    const std::string reside = lee_prefer("Predic", "reside");
    const std::optional<LugarAtlas> residencia = lugar_en_atlas(reside);
    if (!residencia && !reside.empty())
        mensaje(texto_idioma("Mensajes", "Nolugar") + " " + reside, {}, caja::ok | caja::critico);

    Listado l;
    {
        RelojArena reloj;
        l = lista_transitos(carta.posiciones_carta[0], n.reg_natal, residencia, ahora_local());
    }
    presenta(l);
}

void mn_grado_Click(const EstadoCalculo& carta) {
    Listado l;
    {
        RelojArena reloj;
        l = lista_un_grado(carta, nucleo().reg_natal, ahora_local());
    }
    presenta(l);
}

void direcciones_primarias(bool con_latitud, bool placidus) {
    Listado l;
    {
        RelojArena reloj;
        l = lista_primarias(nucleo().reg_natal, con_latitud, placidus, ahora_local());
    }
    presenta(l);
}
