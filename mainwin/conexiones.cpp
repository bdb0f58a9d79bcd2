#include "mainwin/conexiones.h"

#include <optional>
#include <string>

#include "graph/ui/Comun.h"
#include "mainwin/tv.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/ventana_lienzo.h"
#include "render/ui/PrCarta.h"
#include "render/ui/Tv2.h"
#include "render/ui/posiciones.h"
#include "research/ui/ordenes_investigacion.h"
#include "techniques/ui/ordenes_tecnicas.h"
#include "wave/ui/ordenes_onda.h"

void conecta_ordenes(tv&) {
    auto& tabla = tv::ordenes();
    auto pon = [&tabla](const std::string& nombre, tv::Orden f) { tabla.emplace(nombre, std::move(f)); };

    // The wave driver, the period menus and the wave commands.
    for (const auto& [nombre, f] : ordenes_onda()) pon(nombre, [f = f](tv&) { f(); });
    OpcionesOndaUi& onda_ui = opciones_onda_ui();
    if (!onda_ui.pon_activada)
        onda_ui.pon_activada = [](bool si) {
            if (tv* t = ventana_tv_si_existe()) {
                t->activada = si;
                t->calculando_grafico = !si;
            }
        };
    conecta_onda_ui();

    // The positions window, chart printing and the detached chart.
    pon("ver_posiciones", [](tv& t) { ver_posiciones(&t); });
    pon("imprime_carta", [](tv& t) { imprime_carta(&t); });
    pon("mn_independizar", [](tv& t) { mn_independizar_Click(t, *t.lienzo_carta, [&t] { t.carta_ahora(); }); });

    // The shared result window: the aspect colours, and the help viewer and colour dialog
    // it uses of the main window.
    pon("Mn_Color_asp", [](tv& t) { abre_colores_aspecto(&t); });
    ServiciosComun& comun = servicios_comun();
    if (!comun.presenta_ayuda)
        comun.presenta_ayuda = [](const std::string& pagina, int& ancho, int& alto) {
            if (tv* t = ventana_tv_si_existe()) t->presenta_ayuda(pagina, ancho, alto);
        };
    if (!comun.elige_color)
        comun.elige_color = [](Color inicial) -> std::optional<Color> {
            tv* t = ventana_tv_si_existe();
            if (!t) return std::nullopt;
            DialogoComun& d = t->CommonDialog;
            // a cancel is told apart by the dialog's cancel error, for this call only: the
            // dialog's later users do not expect it
            const bool cancel_error = d.CancelError;
            d.CancelError = true;
            d.Color = static_cast<long>(inicial);
            std::optional<Color> elegido;
            try {
                d.ShowColor();
                elegido = static_cast<Color>(d.Color) & 0xFFFFFF;
            } catch (const DialogoCancelado&) {
            }
            d.CancelError = cancel_error;
            return elegido;
        };

    // The families report and the gamblers' calendar, which choose their file in the
    // shared file dialog.
    pon("mn_procesa_familias", [](tv&) { procesa_familias(); });
    pon("Mn_Jugar", [](tv&) { calendario_jugador(); });
    if (!dialogo_archivo())
        dialogo_archivo() = [](const PeticionArchivo& p) -> std::optional<std::string> {
            tv* t = ventana_tv_si_existe();
            if (!t) return std::nullopt;
            DialogoComun& d = t->CommonDialog;
            d.Flags = p.flags;
            d.DialogTitle = p.titulo;
            d.FileName = p.nombre;
            d.Filter = p.filtro;
            try {
                d.ShowOpen();
            } catch (const DialogoCancelado&) {
                return std::nullopt;
            }
            return d.FileName;
        };
}
