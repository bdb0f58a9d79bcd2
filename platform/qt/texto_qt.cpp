#include "platform/qt/texto_qt.h"

#include "platform/texto1252.h"

QString a_qstring(std::string_view cp1252) {
    QString s;
    s.reserve(static_cast<qsizetype>(cp1252.size()));
    for (char ch : cp1252) s.append(QChar(static_cast<char16_t>(unicode_1252(static_cast<unsigned char>(ch)))));
    return s;
}

std::string de_qstring(const QString& texto) {
    std::string r;
    r.reserve(static_cast<size_t>(texto.size()));
    for (QChar c : texto) {
        const char32_t u = c.unicode();
        const unsigned char b = byte_1252(u);
        r += b != 0 || u == 0 ? static_cast<char>(b) : '?';
    }
    return r;
}

FuenteIdioma& fuente_idioma() {
    static FuenteIdioma f;
    return f;
}

QString idioma(std::string_view seccion, std::string_view clave) {
    const FuenteIdioma& f = fuente_idioma();
    return f ? a_qstring(f(seccion, clave)) : QString();
}
