/*
 * Loads font files into Qt's application font database and looks faces up there, so register a
 * file before asking for its face.
 */
#include "platform/qt/fuentes.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <map>
#include <string>

#include "platform/rutas.h"

bool registra_fuente(std::string_view archivo) {
    // Qt registers a file once per call; remember the answer per resolved file.
    static std::map<std::string, bool> hechas;
    const std::string ruta = ruta_programa(archivo);
    auto it = hechas.find(ruta);
    if (it != hechas.end()) return it->second;
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(ruta));
    // Failures (id -1, or no family) are remembered too, so a file that appears later is not
    // retried.
    return hechas[ruta] = id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty();
}

bool fuente_disponible(std::string_view cara) {
    // The size is passed because a string_view need not end in a null.
    const QString buscada = QString::fromUtf8(cara.data(), static_cast<qsizetype>(cara.size()));
    for (const QString& f : QFontDatabase::families())
        if (f.compare(buscada, Qt::CaseInsensitive) == 0) return true;
    return false;
}
