#include "platform/qt/escritorio.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
std::function<bool(const std::string&)>& abridor() {
    static std::function<bool(const std::string&)> f;
    return f;
}
}  // namespace

bool abre_con_escritorio(const std::string& direccion) {
    if (abridor()) return abridor()(direccion);
    return QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(direccion)));
}

void fija_abridor(std::function<bool(const std::string&)> f) { abridor() = std::move(f); }
