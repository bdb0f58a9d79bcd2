/*
 * Converts between Windows-1252 text and QString, and looks up interface texts through the
 * function held in fuente_idioma. With no function set, idioma gives an empty QString; otherwise
 * the answer goes through a_qstring.
 */
#include "platform/qt/texto_qt.h"

#include <QList>

#include <algorithm>
#include <vector>

#include "platform/texto1252.h"

QString a_qstring(std::string_view cp1252) {
    QString s;
    s.reserve(static_cast<qsizetype>(cp1252.size()));
    for (size_t i = 0; i < cp1252.size(); ++i) {
        const char ch = cp1252[i];
        if (ch == kInicioUtf8) {
            // letters of a path that Windows-1252 cannot write, in the path's own UTF-8
            size_t fin = cp1252.find(kFinUtf8, i + 1);
            if (fin == std::string_view::npos) fin = cp1252.size();
            s.append(QString::fromUtf8(cp1252.data() + i + 1, static_cast<qsizetype>(fin - i - 1)));
            // fin is on the closing mark, or at the end when there is none; the loop's ++i steps
            // past it.
            i = fin;
        } else if (ch != kFinUtf8) {
            s.append(QChar(static_cast<char16_t>(unicode_1252(static_cast<unsigned char>(ch)))));
        }
    }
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

std::string sin_byte_1252(const QString& texto) {
    std::string r;
    std::vector<char32_t> vistos;
    // toUcs4 joins surrogate pairs, so such a character is listed under its one code point.
    for (const char32_t u : texto.toUcs4()) {
        if (u == 0 || byte_1252(u) != 0 || std::find(vistos.begin(), vistos.end(), u) != vistos.end()) continue;
        vistos.push_back(u);
        r += (r.empty() ? "" : " ") + de_qstring(QString("U+%1").arg(static_cast<uint>(u), 4, 16, QChar('0')).toUpper());
    }
    return r;
}
