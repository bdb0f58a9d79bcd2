#include "mainwin/conexiones.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QMenu>

#include <functional>
#include <optional>
#include <string>

#include "aspectarian/ui/ordenes_aspectario.h"
#include "aspectarian/ui/servicios_aspectario.h"
#include "core/estado.h"
#include "core/nacimiento.h"
#include "core/textos.h"
#include "core/ui/Entradat.h"
#include "core/ui/FormAtlas.h"
#include "graph/ui/Asiste.h"
#include "graph/ui/Comun.h"
#include "graph/ui/Graf.h"
#include "graph/ui/MezclaGraf.h"
#include "graph/ui/ordenes_graf.h"
#include "mainwin/datos_carta.h"
#include "mainwin/tv.h"
#include "platform/qt/dialogo_comun.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/servicios.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "platform/reloj.h"
#include "render/estado.h"
#include "render/ui/PrCarta.h"
#include "render/ui/Tv2.h"
#include "render/ui/posiciones.h"
#include "research/ui/ordenes_investigacion.h"
#include "techniques/ui/FormZenith.h"
#include "techniques/ui/exporta_mapa_ui.h"
#include "techniques/ui/ordenes_tecnicas.h"
#include "techniques/ui/parans_ui.h"
#include "wave/estado.h"
#include "wave/ui/EntraFuturo.h"
#include "wave/ui/Facil.h"
#include "wave/ui/datos_grafico.h"
#include "wave/ui/ordenes_onda.h"

void conecta_servicios() {
    // What every window reaches of the main window, looked up when used: the window may
    // be created after these and replaced by tests.
    ServiciosVentanas& s = servicios();
    aviso_escritura() = [](const std::string& texto) { avisa_al_volver(texto); };
    s.principal = []() -> QWidget* { return ventana_tv_si_existe(); };
    s.presenta_ayuda = [](const std::string& pagina, int ancho, int alto) {
        if (tv* t = ventana_tv_si_existe()) t->presenta_ayuda(pagina, ancho, alto);
    };
    s.ayuda_si_marcada = [](const std::string& pagina, int ancho, int alto) {
        if (tv* t = ventana_tv_si_existe()) t->ayuda_si_marcada(pagina, ancho, alto);
    };
    s.dialogo_comun = []() -> DialogoComun& { return ventana_tv().CommonDialog; };
    s.pon_titulo = [](const std::string& texto) {
        if (tv* t = ventana_tv_si_existe()) t->setWindowTitle(a_qstring(texto));
    };
    s.pon_caption = [] {
        if (tv* t = ventana_tv_si_existe()) t->pon_caption_tv();
    };
    s.toma_preferencias = [] {
        if (tv* t = ventana_tv_si_existe()) t->Toma_Preferencias();
    };
    s.item = [](const std::string& nombre) -> QAction* {
        tv* t = ventana_tv_si_existe();
        return t ? t->item(nombre) : nullptr;
    };
    s.menu = [](const std::string& nombre) -> QMenu* {
        tv* t = ventana_tv_si_existe();
        return t ? t->menu(nombre) : nullptr;
    };
    s.abre_grafico = [](const std::string& ruta) { abre_graf(ruta, ventana_tv_si_existe()); };
    s.nueva_ventana_resultado = [](QWidget* dueno) -> VentanaResultado* { return new Comun(dueno); };
    s.abre_lista_graficos = [] { abre_lista_graficos(); };
    s.muestra_atlas = [](QWidget* dueno, const std::function<int(QDialog&)>& muestra) {
        FormAtlas f(dueno);
        if (muestra)
            muestra(f);
        else
            f.exec();
    };

    // The natal data window: the chart of the moment, the polar guard and the chosen
    // person are the main window's.
    OpcionesEntradat& e = opciones_entradat();
    e.carta_ahora = [] {
        if (tv* t = ventana_tv_si_existe()) t->carta_ahora();
    };
    e.comprueba_colapso = [] {
        if (tv* t = ventana_tv_si_existe()) t->comprueba_colapso();
    };
    e.persona_elegida = [] {
        if (tv* t = ventana_tv_si_existe()) t->persona_elegida();
    };

    // The wave commands: the chart shown and its options, the redraw after a run, the
    // natal data window's precision, and the graph window the engine's writer draws into.
    OpcionesOndaUi& onda_ui = opciones_onda_ui();
    if (!onda_ui.pon_activada)
        onda_ui.pon_activada = [](bool si) {
            if (tv* t = ventana_tv_si_existe()) {
                t->activada = si;
                t->calculando_grafico = !si;
            }
        };
    onda_ui.carta_actual = [] {
        tv* t = ventana_tv_si_existe();
        return t ? t->carta : EstadoCalculo{};
    };
    onda_ui.opciones_carta = [] {
        tv* t = ventana_tv_si_existe();
        return t ? t->opciones : OpcionesCarta{};
    };
    onda_ui.redibuja_carta = [] {
        if (tv* t = ventana_tv_si_existe()) t->dibuja_carta(true);
    };
    onda_ui.precision_en_ventana = []() -> std::optional<int> {
        if (const Entradat* w = entradat_cargada()) return w->ComboHora->currentIndex();
        return std::nullopt;
    };
    onda_ui.conecta_grafico = [] { conecta_grafico_onda(); };
    // the graph colours and mix window, modal over the main window
    onda_ui.mezcla_graficos = [] {
        MezclaGraf m(ventana_tv_si_existe());
        if (servicios_graf().muestra_modal)
            servicios_graf().muestra_modal(m);
        else
            m.exec();
    };

    // The zenith window: the person the main window shows.
    servicios_zenith().persona = []() -> RegistroNatal {
        if (tv* t = ventana_tv_si_existe()) return t->persona_mostrada();
        return nucleo().reg_natal;
    };

    // The aspectarian and the bar graphs: the chart shown and its options, a partner chosen
    // in the natal data window without the main window drawing that person, and the record
    // of the moment at the residence.
    ServiciosAspectario& asp = servicios_aspectario();
    asp.carta_actual = [] {
        tv* t = ventana_tv_si_existe();
        return t ? t->carta : EstadoCalculo{};
    };
    asp.opciones_carta = [] {
        tv* t = ventana_tv_si_existe();
        return t ? t->opciones : OpcionesCarta{};
    };
    if (!asp.elige_pareja)
        asp.elige_pareja = [] {
            OpcionesEntradat& e = opciones_entradat();
            // the partner is chosen, not shown: the main window keeps its chart
            std::function<void()> elegida = std::move(e.persona_elegida);
            e.persona_elegida = nullptr;
            const bool aceptada = muestra_entradat();
            e.persona_elegida = std::move(elegida);
            return aceptada;
        };
    asp.registro_ahora = [](RegistroNatal& r) {
        float lon = 0, lat = 0, zona = 0;
        MomentoLocal m{};
        return registro_momento(ahora_unix(), lee_prefer("Predic", "reside"), r, lon, lat, zona, m);
    };

    // The aspect-file wizard, over the set-up window whose switches it matches (or their
    // presets in prefer.ini when that window is not loaded).
    onda_ui.asistente = []() -> std::string {
        InterruptoresAsiste s;
        EntraFuturo* w = entra_futuro_cargada();
        if (w) {
            s = {w->ChecFactorb->isChecked(), w->ChecFactor->isChecked(), w->ChecTipoAsp->isChecked(),
                 w->ChecFormula->isChecked()};
        } else {
            s = {lee_prefer("Puntos", "factorb") == "1", lee_prefer("Puntos", "factor") == "1",
                 lee_prefer("Puntos", "factipo") == "1", lee_prefer("Puntos", "numformula") == "2"};
        }
        Asiste a(w ? static_cast<QWidget*>(w) : ventana_tv_si_existe(), s, precision_hora());
        if (opciones_onda_ui().muestra_modal)
            opciones_onda_ui().muestra_modal(a);
        else
            a.exec();
        return a.elegido();
    };

    // The easy-mode window: the natal data window and the person it picks.
    OpcionesFacil& f = opciones_facil();
    f.muestra_natal = [] { muestra_entradat(); };
    f.persona_elegida = [] {
        if (tv* t = ventana_tv_si_existe()) t->persona_elegida();
    };

    // The research charts are cast with the main window's chart options.
    opciones_investigacion_ui().opciones_carta = [] {
        tv* t = ventana_tv_si_existe();
        return t ? t->opciones : OpcionesCarta{};
    };

    // The shared result window: the help viewer and the colour dialog of the main window.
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
}

namespace {

// What the research commands use of the wave set-up window.
VentanaPeriodo periodo_de(EntraFuturo& w) {
    VentanaPeriodo v;
    v.acepta = [&w](uint8_t modo) {
        onda().lugar_transito.clear();   // only this acceptance may leave a place
        w.aceptar(modo);
        return modo != 250 && !onda().lugar_transito.empty();
    };
    v.elige_transitos = [&w] { w.OpTraTra->setChecked(true); };
    v.lugar = [&w] { return de_qstring(w.Lugar->text()) + "," + de_qstring(w.ComboPais->currentText()); };
    return v;
}

// A command that casts charts of the current person runs only when that person's birth
// data are within range; otherwise the user is told which record is at fault.
tv::Orden con_persona_sana(tv::Orden f) {
    return [f = std::move(f)](tv& t) {
        if (const std::string aviso = aviso_persona_actual(); !aviso.empty()) {
            mensaje(aviso, "", caja::exclamacion);
            return;
        }
        f(t);
    };
}

}  // namespace

void conecta_ordenes(tv&) {
    auto& tabla = tv::ordenes();
    auto pon = [&tabla](const std::string& nombre, tv::Orden f) { tabla.emplace(nombre, std::move(f)); };

    // The wave driver, the period menus and the wave commands.
    for (const auto& [nombre, f] : ordenes_onda()) pon(nombre, [f = f](tv&) { f(); });
    conecta_onda_ui();

    // The positions window, chart printing and the detached chart, each on a chart of its
    // own made from the one shown.
    pon("ver_posiciones", con_persona_sana([](tv& t) { ver_posiciones(&t, t.carta, t.opciones); }));
    pon("imprime_carta", con_persona_sana([](tv& t) { imprime_carta(&t, t.carta, t.opciones); }));
    pon("mn_independizar", con_persona_sana([](tv& t) {
            mn_independizar_Click(t, *t.lienzo_carta, t.carta, t.opciones, [&t] { t.carta_ahora(); });
        }));

    // The families report and the gamblers' calendar.
    pon("mn_procesa_familias", [](tv&) { procesa_familias(); });
    pon("Mn_Jugar", [](tv&) { calendario_jugador(); });

    // The graph window's own commands: lists, comments, mixing, printing, the legend.
    registra_ordenes_graf();
    // The aspectarian, the aspect-score bar graphs and the compatibility run.
    for (const auto& [nombre, f] : ordenes_aspectario()) pon(nombre, [f = f](tv&) { f(); });
    // The research batches; the world mean uses the wave set-up window without showing it.
    pon("Mn_investigar", [](tv&) { investiga(); });
    pon("Mn_Media_mundial", [](tv&) {
        const bool cargada = entra_futuro_cargada() != nullptr;
        EntraFuturo& w = entra_futuro();
        calcula_media_mundial(periodo_de(w));
        if (!cargada) w.descarga();
    });
    auto& periodo = EntraFuturo::ordenes();
    periodo["Mn_investigar"] = [](EntraFuturo& w) { Mn_investigar_periodo_Click(periodo_de(w)); };
    periodo["mn_rnd_natal"] = [](EntraFuturo& w) { mn_rnd_natal_Click(periodo_de(w)); };
    periodo["Mn_Lote"] = [](EntraFuturo& w) { Mn_Lote_Click(periodo_de(w)); };
    periodo["Mn_Media_mundial"] = [](EntraFuturo& w) { calcula_media_mundial(periodo_de(w)); };

    // The aspect colours in the shared result window.
    pon("Mn_Color_asp", [](tv& t) { abre_colores_aspecto(&t); });

    // The zenith chart, the parans list and the great-circle export, each on charts of
    // their own: the main window's chart and kind stay as they are.
    pon("mn_zenith", con_persona_sana([](tv&) { cartaZenith(false); }));
    pon("Mn_Parans", con_persona_sana([](tv& t) { Mn_Parans_Click(t.persona_mostrada()); }));
    pon("mn_google_earth", con_persona_sana([](tv& t) {
            mn_google_earth_Click(t.carta, nucleo().reg_natal, dibujo().nombre_sistema_casas);
        }));

    // The easy-mode window, and its person panel after the main window's data entry.
    pon("Mn_Temas", [](tv&) {
        Facil& f = facil();
        f.show();
        f.raise();
        f.activateWindow();
    });
    pon("rellena_natal", [](tv&) { facil().rellena_natal(); });

    // The graph window's data listing and aspect-file description.
    Graf::ordenes()["Mn_Datos_Grafico"] = [](Graf& g) { datos_grafico(g.datos.lista_rutas); };
    Graf::ordenes()["Mn_describe_archivo"] = [](Graf& g) { describe_grafico(g.datos.lista_rutas); };
    // The dated listings: the transit list and the one-degree directions of the chart
    // shown, the primary directions of the current person.
    pon("Mn_lista_transitos", con_persona_sana([](tv& t) { Mn_lista_transitos_Click(&t, t.carta); }));
    pon("mn_grado", con_persona_sana([](tv& t) { mn_grado_Click(t.carta); }));
    pon("Mn_Placidus_NO", con_persona_sana([](tv&) { direcciones_primarias(false, true); }));
    pon("Mn_Placidus_SI", con_persona_sana([](tv&) { direcciones_primarias(true, true); }));
    pon("Mn_regio_NO", con_persona_sana([](tv&) { direcciones_primarias(false, false); }));
    pon("Mn_Regio_SI", con_persona_sana([](tv&) { direcciones_primarias(true, false); }));
}
