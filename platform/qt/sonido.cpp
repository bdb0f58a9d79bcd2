#include "platform/qt/sonido.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "platform/rutas.h"

namespace {

std::function<bool(const std::string&, bool)>& reproductor() {
    static std::function<bool(const std::string&, bool)> r;
    return r;
}

// The longest a caller waits for the end of a sound: a stuck audio device must not hold
// the program.
constexpr int kEsperaMaxima = 5000;   // ms

}  // namespace

void fija_reproductor(std::function<bool(const std::string&, bool)> r) { reproductor() = std::move(r); }

bool reproduce_sonido(const std::string& archivo, bool espera) {
    if (reproductor()) return reproductor()(archivo, espera);
    // a program without a desktop (offscreen tests, a console) plays nothing
    const QString plataforma = QGuiApplication::platformName();
    if (plataforma.isEmpty() || plataforma == "offscreen" || plataforma == "minimal") return false;
    const std::string ruta = resuelve_ruta(archivo);
    if (ruta.empty()) return false;
    // each player takes the file as its one argument; aplay is asked to be quiet
    struct Reproductor {
        const char* programa;
        QStringList opciones;
    };
    const Reproductor conocidos[] = {{"paplay", {}}, {"pw-play", {}}, {"aplay", {"-q"}}};
    for (const Reproductor& r : conocidos) {
        const QString programa = QStandardPaths::findExecutable(r.programa);
        if (programa.isEmpty()) continue;
        QStringList args = r.opciones;
        args << QString::fromStdString(ruta);
        if (!espera) return QProcess::startDetached(programa, args);
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(programa, args);
        if (!p.waitForStarted(kEsperaMaxima)) continue;
        if (!p.waitForFinished(kEsperaMaxima)) {
            p.kill();
            p.waitForFinished(1000);
            return false;
        }
        // a player without its sound server gives up at once: the next one may do
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return true;
    }
    return false;
}
