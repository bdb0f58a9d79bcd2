#include "aspectarian/ui/graficos_barras.h"

#include <QAction>
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "aspectarian/barras.h"
#include "aspectarian/puntuacion.h"
#include "aspectarian/ui/servicios_aspectario.h"
#include "core/atlas.h"
#include "core/ayudas.h"
#include "core/error_archivo.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/nacimiento.h"
#include "core/numeros.h"
#include "core/personas.h"
#include "core/textos.h"
#include "platform/lienzo.h"
#include "platform/qt/ajuste.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/servicios.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_resultado.h"
#include "platform/reloj.h"

namespace {

// The size of a result window, twips.
constexpr double kLado = 2500;

// The hourglass while a command runs, the normal pointer again however it ends.
class RelojArena {
public:
    RelojArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojArena() { QApplication::restoreOverrideCursor(); }
    RelojArena(const RelojArena&) = delete;
    RelojArena& operator=(const RelojArena&) = delete;
};

// The caption of a menu item of the main window without its "&"; "" when there is none.
std::string caption_menu(const char* nombre) {
    const QAction* a = servicios().item ? servicios().item(nombre) : nullptr;
    return a ? quita_ampersand(de_qstring(a->text())) : std::string();
}

// The place of a record as the engine takes a place (minutes of arc, zone).
std::string lugar_registro(const RegistroNatal& r) {
    const DatosNacimiento d = datos_nacimiento(r);
    return triple_lugar(d.longitud * 60.0f, d.latitud * 60.0f, d.zona);
}

std::string dos(int x) { return formato_ceros(x, 2); }

// A new result window of the main window, sized and titled, with the bars drawn.
VentanaResultado* ventana_barras(const std::string& titulo, const std::optional<ValoresBarras>& valores,
                                 FormaBarras forma) {
    if (!servicios().nueva_ventana_resultado) return nullptr;
    QWidget* principal = ventana_principal();
    VentanaResultado* w = servicios().nueva_ventana_resultado(principal);
    if (!w) return nullptr;
    w->setWindowTitle(a_qstring(titulo));
    w->tamano(kLado, kLado);
    lienzo& l = w->superficie();
    l.Cls();
    dibuja_barras_puntuacion(valores, forma, l);
    return w;
}

// The window's place: from the main window's lower right corner, further up and to the
// left by `paso` twips; over the main window's area when it has one, else the screen's.
void coloca(VentanaResultado& w, double paso, double factor) {
    const QWidget* principal = ventana_principal();
    const QRect g = principal ? principal->frameGeometry() : QRect(0, 0, 800, 600);
    const double W = w.frameGeometry().width() * 15.0, H = w.frameGeometry().height() * 15.0;
    const double izquierda = (g.width() * 15.0 - W) * factor - paso, arriba = (g.height() * 15.0 - H) * factor - paso;
    w.posicion(g.x() * 15.0 + izquierda, g.y() * 15.0 + arriba);
}

// The compatibility run opens a window a partner: each steps from the last one still open.
Cascada& cascada_compatibilidad() {
    static Cascada c;
    return c;
}

bool porcentajes() { return lee_prefer("Predic", "porcentaje") != "0"; }

}  // namespace

std::optional<ValoresBarras> grafico_barras(int16_t tipo) {
    const DatosTipoBarras& t = datos_tipo_barras(tipo);
    EstadoNucleo& n = nucleo();
    const std::string modo_antes = n.modo_llamada;
    PedidoBarras p;
    p.aspectos = t.aspectos;
    p.modo_motor = t.modo_motor;
    p.opciones = opciones_principales();
    std::string titulo = caption_menu(t.menu);

    if (tipo == kBarrasSinastria || tipo == kBarrasAmistad) {
        ayuda_si_marcada(t.ayuda_eleccion);
        int r1 = 0;
        const std::optional<RegistroNatal> persona = persona_actual(r1);
        if (!persona) return std::nullopt;
        n.modo_llamada += modo::compara;
        const std::optional<RegistroNatal> pareja = elige_pareja_para(r1);
        // a cancelled choice runs nothing and leaves the mode text as it was
        n.modo_llamada = modo_antes;
        if (!pareja) return std::nullopt;
        if (!carta_registro(p.primera, 0, *persona, p.opciones)) return std::nullopt;
        p.segunda = *pareja;
        p.usa_registro = true;
        p.inicio_juliano = inicio_nacimiento(*pareja);
        p.lugar_transito = lugar_registro(*pareja);
        titulo = titulo_persona(*pareja);
    } else if (tipo == kBarrasNatal) {
        // the chart shown scored against its own birth moment, cast with the record's zone
        p.primera = carta_principal();
        p.primera.carta_actual = 0;
        p.segunda = n.reg_natal;
        p.usa_registro = true;
        p.inicio_juliano = inicio_nacimiento(n.reg_natal);
        p.lugar_transito = lugar_registro(n.reg_natal);
        titulo += ". " + quita_nulos(campo(n.reg_natal.Nombre));
    } else {
        // The present instant on the residence's clock, as the chart of the moment takes it: a
        // desktop on another zone, or the second pass of an hour the clocks repeat, would
        // otherwise be read as another instant. Without a residence there is no place to cast
        // the moment for (the look-up said so).
        MomentoLocal m{};
        std::string zona_nombre;
        float lon = 0, lat = 0, zona = 0;
        if (!hora_local_en(ahora_unix(), lee_prefer("Predic", "reside"), m, zona_nombre, lon, lat, zona))
            return std::nullopt;
        const std::string hora = dos(m.hora) + ":" + dos(m.minuto) + ":" + dos(m.segundo);
        p.primera = carta_principal();
        p.primera.carta_actual = 0;
        p.segunda = n.reg_natal;
        p.lugar_transito = triple_lugar(lon, lat, zona);
        p.inicio_juliano = inicio_local(m.anio, m.mes, m.dia, m.hora + m.minuto / 60.0, zona);
        titulo += " [" + hora + "]";
        if (tipo == kBarrasTransitos) titulo += ". " + quita_nulos(campo(n.reg_natal.Nombre));
    }

    PuntuacionBarras b;
    try {
        RelojArena reloj;
        b = puntua_barras(p);
    } catch (const ErrorArchivo& e) {   // the aspect file is damaged: nothing is scored
        mensaje(e.what(), "", caja::exclamacion);
        return std::nullopt;
    }
    std::optional<ValoresBarras> valores;
    if (b.total) valores = valores_barras(*b.total, porcentajes(), b.mediap, b.median);
    VentanaResultado* w = ventana_barras(titulo, valores, FormaBarras::grafico);
    if (!w) return valores;
    coloca(*w, 1000.0 * tipo, 1);
    if (w->ComAyuda) {
        // as narrow as its caption allows: beside the top of the taller bar, not over it
        QPushButton* b = w->ComAyuda;
        b->resize(b->fontMetrics().horizontalAdvance(b->text()) + 16, b->height());
        b->move(w->width() - (b->width() + 5), 5);
        b->show();
    }
    w->show();
    n.modo_llamada = t.palabra;
    return valores;
}

std::vector<ResultadoPareja> sinastria_archivo(int16_t tipo) {
    EstadoNucleo& n = nucleo();
    int r1 = 0;
    std::vector<ResultadoPareja> mostrados;
    if (!persona_actual(r1)) return mostrados;
    const std::string ruta = ruta_archivo_natal(n.archivo_natal);
    const std::string modo_antes = n.modo_llamada;

    std::unique_ptr<QProgressDialog> progreso;
    std::function<bool(int, int)> sigue = servicios_aspectario().progreso;
    if (!sigue) {
        progreso = std::make_unique<QProgressDialog>(ventana_principal());
        progreso->setObjectName("progreso_compatibilidad");
        progreso->setWindowTitle(a_qstring(quita_ampersand(caption_menu("Mn_sinastria_archivo"))));
        progreso->setCancelButtonText(a_qstring(texto_idioma("Datos Natales", "cancelar")));
        progreso->setWindowModality(Qt::ApplicationModal);
        progreso->setMinimumDuration(500);
        sigue = [&progreso](int hechas, int total) {
            progreso->setMaximum(total);
            progreso->setValue(hechas);
            QCoreApplication::processEvents();
            return !progreso->wasCanceled();
        };
    }
    const bool porcentaje = porcentajes();
    CorridaCompatibilidad c;
    try {
        RelojArena reloj;
        c = corre_compatibilidad(tipo, ruta, r1, opciones_principales(), porcentaje, sigue, [&mostrados](const ResultadoPareja& r) {
            mostrados.push_back(r);
            VentanaResultado* w = ventana_barras(r.titulo, r.valores, FormaBarras::compatibilidad);
            if (!w) return;
            coloca(*w, 0, 1.05);
            cascada_compatibilidad().coloca(*w);
            if (w->ComAyuda) w->ComAyuda->hide();
            w->show();
        });
    } catch (const ErrorArchivo& e) {   // the aspect file is damaged: nothing is scored
        progreso.reset();
        n.modo_llamada = modo_antes;
        mensaje(e.what(), "", caja::exclamacion);
        return mostrados;
    }
    progreso.reset();
    n.modo_llamada = modo_antes;
    if (!c.hecha) {
        mensaje(texto_idioma("Mensajes", "registro_danado_actual"), "", caja::exclamacion);
        return mostrados;
    }
    if (!c.danados.empty()) {
        std::string lista;
        for (const std::string& d : c.danados) lista += "\n" + d;
        mensaje(texto_idioma("Mensajes", "registros_danados") + "\n" + ruta_en_texto(ruta) + lista, "", caja::exclamacion);
    }
    if (!c.no_escrito.empty()) mensaje(c.no_escrito, "", caja::exclamacion);
    return mostrados;
}

void Mn_Grafico_natnat_Click() { grafico_barras(kBarrasNatal); }
void Mn_Grafico_tranat_Click() { grafico_barras(kBarrasTransitos); }
void Mn_Grafico_tratra_Click() { grafico_barras(kBarrasMundial); }
void Mn_Compatibilidad_Click() { grafico_barras(kBarrasSinastria); }
void Mn_Amistad_Click() { grafico_barras(kBarrasAmistad); }
void Mn_sinastria_archivo_Click() { sinastria_archivo(kBarrasSinastria); }
