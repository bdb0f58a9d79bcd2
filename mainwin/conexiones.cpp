#include "mainwin/conexiones.h"

#include "mainwin/tv.h"
#include "platform/qt/ventana_lienzo.h"
#include "render/ui/PrCarta.h"
#include "render/ui/Tv2.h"
#include "render/ui/posiciones.h"
#include "wave/ui/ordenes_onda.h"

void conecta_ordenes(tv&) {
    auto& tabla = tv::ordenes();
    auto pon = [&tabla](const std::string& nombre, tv::Orden f) { tabla.emplace(nombre, std::move(f)); };

    // The wave driver, the period menus and the wave commands.
    for (const auto& [nombre, f] : ordenes_onda()) pon(nombre, [f = f](tv&) { f(); });
    OpcionesOndaUi& onda_ui = opciones_onda_ui();
    if (!onda_ui.pon_activada)
        onda_ui.pon_activada = [](bool si) {
            if (tv* t = ventana_tv_si_existe()) t->activada = si;
        };
    conecta_onda_ui();

    // The positions window, chart printing and the detached chart.
    pon("ver_posiciones", [](tv& t) { ver_posiciones(&t); });
    pon("imprime_carta", [](tv& t) { imprime_carta(&t); });
    pon("mn_independizar", [](tv& t) { mn_independizar_Click(t, *t.lienzo_carta, [&t] { t.carta_ahora(); }); });
}
