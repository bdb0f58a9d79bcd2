#include "research/ui/vigia_corrida.h"

#include <QCoreApplication>

#include "core/ayudas.h"
#include "platform/qt/servicios.h"
#include "platform/qt/texto_qt.h"
#include "research/ui/ordenes_investigacion.h"

namespace {

// The caption and the progress window follow at most this often, so a run of thousands
// of steps a second spends its time on the steps.
constexpr auto kIntervalo = std::chrono::milliseconds(100);
constexpr int kEsperaVentana = 500;   // ms before the progress window shows

}  // namespace

VigiaCorrida::VigiaCorrida(const std::string& titulo)
    : ventana_(std::make_unique<QProgressDialog>(ventana_principal())) {
    QProgressDialog& v = *ventana_;
    v.setObjectName("progreso_investigacion");
    v.setWindowTitle(a_qstring(quita_ampersand(titulo)));
    v.setCancelButtonText(idioma("Datos Natales", "cancelar"));
    v.setWindowModality(Qt::ApplicationModal);
    v.setAutoClose(false);
    v.setAutoReset(false);
    v.setRange(0, 0);   // the time left is in the label
    v.setMinimumWidth(420);
    v.setMinimumDuration(kEsperaVentana);
}

VigiaCorrida::~VigiaCorrida() {
    ventana_->hide();
    if (servicios().pon_caption) servicios().pon_caption();
}

GanchosCorrida VigiaCorrida::ganchos() {
    GanchosCorrida g;
    g.pon_titulo = [this](const std::string& texto) { progreso(texto); };
    g.pon_caption = [] {
        if (servicios().pon_caption) servicios().pon_caption();
    };
    g.detenida = [this] { return detenida(); };
    return g;
}

void VigiaCorrida::progreso(const std::string& texto) {
    const auto ahora = std::chrono::steady_clock::now();
    if (ahora - ultimo_ < kIntervalo) return;
    ultimo_ = ahora;
    if (servicios().pon_titulo) servicios().pon_titulo(texto);
    ventana_->setLabelText(a_qstring(texto));
    if (const auto& al = opciones_investigacion_ui().al_progreso) al(*ventana_);
    // the progress window, once up, is the only one that takes clicks
    QCoreApplication::processEvents(ventana_->isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}
