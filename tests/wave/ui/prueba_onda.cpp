/*
 * Puts the wave windows under a test's control by replacing the clock, sound player, dialogs and
 * atlas with functions that record each request and answer from the fixture's fields. The shared
 * state is reset before those functions are installed, because each reset would wipe them. Most of
 * them capture the fixture, so TearDown has to take them out before the object dies. A test sets
 * its answers, opens a window and then reads what was recorded.
 */
#include "tests/wave/ui/prueba_onda.h"

#include <QApplication>
#include <QCoreApplication>

#include <ctime>

#include "calc/estado.h"
#include "core/atlas.h"
#include "core/estado.h"
#include "core/personas.h"
#include "core/registro.h"
#include "core/ui/Entradat.h"
#include "graph/ui/Graf.h"
#include "mainwin/conexiones.h"
#include "mainwin/tv.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/sonido.h"
#include "platform/reloj.h"
#include "tests/common/aplicacion_qt.h"
#include "wave/estado.h"
#include "wave/ui/EntraFuturo.h"
#include "wave/ui/ordenes_onda.h"

namespace {
// 5 March 2024, 21:05:00 on the desktop's clock.
std::time_t momento_fijo() {
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 stand for March 2024.
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 21;
    t.tm_min = 5;
    // A negative value makes mktime work out whether summer time applies, so the local hour stays
    // 21:05 in any time zone.
    t.tm_isdst = -1;
    return std::mktime(&t);
}
}  // namespace

void PruebaOnda::SetUp() {
    // Qt needs its application object before the first widget is created.
    aplicacion_qt();
    ConCarpeta::SetUp();
    onda() = EstadoOnda{};
    opciones_onda_ui() = OpcionesOndaUi{};
    fija_reloj([] { return momento_fijo(); });
    fija_reproductor([this](const std::string& archivo, bool) {
        sonidos.push_back(archivo);
        return true;
    });
    ganchos_dialogos() = GanchosDialogos{};
    ganchos_dialogos().mensaje = [this](const std::string& t, const std::string& titulo, int b) {
        mensajes.push_back({t, titulo, b});
        return caja::r_ok;
    };
    ganchos_dialogos().entrada_cancelable = [this](const std::string& t, const std::string& titulo,
                                                   const std::string& defecto) -> std::optional<std::string> {
        entradas.push_back({t, titulo, defecto});
        // The question is already recorded here, so a test can check it even when no answer is
        // left.
        if (respuestas.empty()) return std::nullopt;
        auto r = respuestas.front();
        respuestas.erase(respuestas.begin());
        return r;
    };
    // Goes through the cancelable hook so both kinds of box share one queue and one record; a
    // cancel comes back as an empty string.
    ganchos_dialogos().entrada = [this](const std::string& t, const std::string& titulo, const std::string& d) {
        auto r = ganchos_dialogos().entrada_cancelable(t, titulo, d);
        return r ? *r : std::string();
    };
    servicios_atlas() = ServiciosAtlas{};
    servicios_atlas().muestra_ventana = [this] {
        ++atlas_mostrados;
        nucleo().modo_llamada = respuesta_atlas;
    };
    servicios_atlas().mensaje = [this](const std::string& t, int b) { mensajes.push_back({t, "", b}); };
    opciones_onda_ui().muestra_modal = [this](QDialog& d) {
        if (auto* w = qobject_cast<EntraFuturo*>(&d)) {
            // show() returns at once where exec() would wait for a user, so the callback acts on
            // the visible window and the result is read afterwards.
            w->show();
            if (en_ventana) en_ventana(*w);
            return w->result();
        }
        if (d.objectName() == "FormAtlas") {
            ++atlas_mostrados;
            if (en_atlas) {
                d.show();
                en_atlas(d);
                return d.result();
            }
            nucleo().modo_llamada = respuesta_atlas;
            return 1;
        }
        // Fails the test but still returns 0, the value of QDialog::Rejected, so the calling code
        // carries on instead of waiting.
        ADD_FAILURE() << "unexpected window " << d.objectName().toStdString();
        return 0;
    };
    tv& principal = ventana_tv();
    // the hooks the main window set when it was created, after the reset above
    conecta_servicios();
    principal.Toma_Preferencias();   // the settings of this test's folder
    principal.CommonDialog = DialogoComun{};
    // dialogo is looked up at each call, so a test may set it after SetUp; unset, it answers as
    // cancelled.
    principal.CommonDialog.respuesta = [this](const DialogoComun& d) { return dialogo ? dialogo(d) : std::string(); };
    principal.Mn_Ayuda_SN->setChecked(false);
    nucleo().lugar_residencia = "Madrid,Spain";
    persona(1, 3);
}

void PruebaOnda::TearDown() {
    limpia_ventanas();
    opciones_onda_ui() = OpcionesOndaUi{};
    ganchos_dialogos() = GanchosDialogos{};
    servicios_atlas() = ServiciosAtlas{};
    ventana_tv().CommonDialog = DialogoComun{};
    fija_reloj({});
    fija_reproductor({});
    onda() = EstadoOnda{};
    ConCarpeta::TearDown();
}

std::vector<Graf*> PruebaOnda::ventanas_grafico() {
    std::vector<Graf*> v;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<Graf*>(w); g && g->isVisible()) v.push_back(g);
    return v;
}

void PruebaOnda::limpia_ventanas() {
    if (EntraFuturo* w = entra_futuro_cargada()) w->descarga();
    if (Entradat* e = entradat_cargada()) e->descarga();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<Graf*>(w)) g->close();
    if (Graf* g = graf_compartido_si_existe()) {
        g->close();
        g->deleteLater();
    }
    // Deferred deletions normally wait for the event loop; sending them here keeps windows from
    // reaching the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void PruebaOnda::persona(int n, int precision) {
    RegistroNatal r;
    // A failed assertion leaves only this function, and the previous person stays current.
    ASSERT_TRUE(lee_registro(ruta_archivo_natal("natal.nat"), n, r));
    asigna(r.TipoHora, "0" + std::to_string(precision));
    nucleo().reg_natal = r;
}

std::string PruebaOnda::ruta(const std::string& rel) const { return carpeta->archivo(rel); }
