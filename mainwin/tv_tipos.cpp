// Chart kinds, the harmonic and the display toggles of the main window.
#include <QAction>

#include <optional>

#include "calc/carta.h"
#include "calc/estado.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "mainwin/tv.h"
#include "platform/qt/dialogos.h"
#include "render/carta_persona.h"
#include "render/casas.h"
#include "render/estado.h"

namespace {

// The six kinds in the order the settings and the menu list them.
struct Tipo {
    bool OpcionesCarta::*bandera;
    QAction* tv::*item;
    const char* clave;   // [Uso]
};
constexpr Tipo kTipos[6] = {
    {&OpcionesCarta::modo_ecliptica, &tv::mn_ecliptica, "eclip"},
    {&OpcionesCarta::modo_ascension_recta, &tv::mn_Ascension_Recta, "aRecta"},
    {&OpcionesCarta::modo_ascension, &tv::mn_Ascension, "ascen"},
    {&OpcionesCarta::modo_horizonte, &tv::mn_horizont, "horiz"},
    {&OpcionesCarta::modo_meridiana, &tv::mn_meridiana, "merid"},
    {&OpcionesCarta::modo_helio, &tv::mn_helio, "helio"},
};
enum { kEcliptica, kRecta, kAscension, kHorizonte, kMeridiana, kHelio };

}  // namespace

void tv::quita_proyecciones() {
    OpcionesCarta& o = opciones;
    for (const Tipo& k : kTipos) {
        o.*k.bandera = false;
        (this->*k.item)->setChecked(false);
        escribe_prefer("Uso", k.clave, "0");
    }
}

void tv::pon_tipo(int tipo) {
    OpcionesCarta& o = opciones;
    quita_proyecciones();
    // The horizon kind is drawn on the prime vertical's frame, the meridian kind on the
    // horizon's; only the kind chosen is written to the settings.
    o.*kTipos[tipo].bandera = true;
    if (tipo == kHorizonte || tipo == kMeridiana) o.modo_ascension = o.modo_horizonte = true;
    (this->*kTipos[tipo].item)->setChecked(true);
    escribe_prefer("Uso", kTipos[tipo].clave, "1");

    if (tipo == kHelio) {
        casas_visibles = false;
        dibujo().nombre_sistema_casas = nombre_sistema(11, opciones);
    }
    if (tipo == kMeridiana) {
        // The relocation reads the East Point and sidereal time of the current record's
        // chart; the chart of the moment keeps its relocated record too.
        if (calcula_carta_persona(carta, opciones, true)) carta_meridiana(carta, nucleo().reg_natal);
        if (es_ahora) {
            dibuja_carta(true);
            pon_caption_tv();
            return;
        }
    }
    if (es_ahora)
        carta_ahora();
    else
        muestra_natal();
    pon_caption_tv();
}

void tv::mn_ecliptica_Click() { pon_tipo(kEcliptica); }
void tv::mn_Ascension_Recta_Click() { pon_tipo(kRecta); }
void tv::Mn_Ascension_Click() { pon_tipo(kAscension); }
void tv::mn_horizont_Click() { pon_tipo(kHorizonte); }
void tv::mn_helio_Click() { pon_tipo(kHelio); }

void tv::mn_meridiana_Click() {
    if (opciones.modo_meridiana) return;
    pon_tipo(kMeridiana);
}

void tv::Mn_armonico_Click() {
    // Cancel, an empty answer and anything outside 1 to 120 give the plain chart.
    const std::optional<std::string> respuesta =
        pide_texto(texto_idioma("Mensajes", "armonicfrase"), texto_idioma("Mensajes", "armonico"), "1");
    const double v = Val(respuesta.value_or(""));
    opciones.numero_armonico = v < 1 || v > 120 ? 1.0f : static_cast<float>(v);
    pon_caption_tv();
    Mn_Grafico_Natal_Click();
}

void tv::conmuta_uso(QAction* item, const char* clave) {
    const bool marcar = !item->isChecked();
    item->setChecked(marcar);
    escribe_prefer("Uso", clave, marcar ? "1" : "0");
}

void tv::Mn_Describe_Click() { conmuta_uso(Mn_Describe, "describe_simb"); }

void tv::mn_mc_zenith_Click() {
    conmuta_uso(mn_mc_zenith, "distzenith");
    dibuja_carta(true);
}

void tv::mn_Ver_Reparto_Click() {
    conmuta_uso(mn_Ver_Reparto, "vReparto");
    dibuja_carta(true);
}
