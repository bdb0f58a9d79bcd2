#include "platform/qt/escritorio.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QString>
#include <QTimer>

namespace {

// An opener that has neither failed nor ended by then is showing the file itself (the
// generic xdg-open runs the viewer and returns when it closes).
constexpr int kEsperaMs = 5000;

std::function<bool(const std::string&)>& abridor() {
    static std::function<bool(const std::string&)> f;
    return f;
}

struct OrdenAbridor {
    std::string programa;
    int espera_ms = 0;
};
OrdenAbridor& orden_abridor() {
    static OrdenAbridor o;
    return o;
}

}  // namespace

bool abre_con_escritorio(const std::string& direccion) {
    if (abridor()) return abridor()(direccion);
    const OrdenAbridor& o = orden_abridor();
    auto* p = new QProcess;
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->setProgram(QString::fromStdString(o.programa.empty() ? std::string("xdg-open") : o.programa));
    p->setArguments({QString::fromStdString(direccion)});
    p->start();
    if (!p->waitForStarted()) {   // no opener on this system
        delete p;
        return false;
    }
    const int espera = o.espera_ms > 0 ? o.espera_ms : kEsperaMs;
    if (QCoreApplication::instance()) {
        QEventLoop bucle;
        QObject::connect(p, &QProcess::finished, &bucle, &QEventLoop::quit);
        QTimer::singleShot(espera, &bucle, &QEventLoop::quit);
        // the windows repaint while the opener answers; what the user does waits for it
        if (p->state() != QProcess::NotRunning) bucle.exec(QEventLoop::ExcludeUserInputEvents);
    } else {
        p->waitForFinished(espera);
    }
    if (p->state() == QProcess::NotRunning) {
        const bool bien = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
        delete p;
        return bien;
    }
    // still running: it ends on its own, and its QProcess with it
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    return true;
}

void fija_abridor(std::function<bool(const std::string&)> f) { abridor() = std::move(f); }

void fija_orden_abridor(const std::string& programa, int espera_ms) {
    orden_abridor() = {programa, programa.empty() ? 0 : espera_ms};
}
