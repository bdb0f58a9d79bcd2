#include "platform/qt/texto_qt.h"

#include "platform/texto_1252.h"

QString a_qstring(std::string_view cp1252) {
    QString s;
    s.reserve(static_cast<qsizetype>(cp1252.size()));
    for (char ch : cp1252) s.append(QChar(unicode_de_1252(static_cast<unsigned char>(ch))));
    return s;
}

std::string de_qstring(const QString& texto) {
    std::string r;
    r.reserve(static_cast<size_t>(texto.size()));
    for (QChar c : texto) {
        char16_t u = c.unicode();
        // a byte that stands for itself (the empty codes of 0x80 to 0x9F among them)
        if (u < 0x80 || (u <= 0xFF && unicode_de_1252(static_cast<unsigned char>(u)) == u)) {
            r += static_cast<char>(u);
            continue;
        }
        char b = '?';
        for (int i = 0x80; i <= 0x9F; ++i)
            if (unicode_de_1252(static_cast<unsigned char>(i)) == u) b = static_cast<char>(i);
        r += b;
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
