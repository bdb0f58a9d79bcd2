#include "platform/qt/texto_qt.h"

namespace {
// Unicode of the bytes 0x80 to 0x9F; 0 where Windows-1252 defines nothing.
constexpr char16_t kAltos[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};
}  // namespace

QString a_qstring(std::string_view cp1252) {
    QString s;
    s.reserve(static_cast<qsizetype>(cp1252.size()));
    for (char ch : cp1252) {
        auto b = static_cast<unsigned char>(ch);
        char16_t u = b;
        if (b >= 0x80 && b <= 0x9F && kAltos[b - 0x80] != 0) u = kAltos[b - 0x80];
        s.append(QChar(u));
    }
    return s;
}

std::string de_qstring(const QString& texto) {
    std::string r;
    r.reserve(static_cast<size_t>(texto.size()));
    for (QChar c : texto) {
        char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) ||
            (u >= 0x80 && u <= 0x9F && kAltos[u - 0x80] == 0)) {
            r += static_cast<char>(u);
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (kAltos[i] == u) b = static_cast<char>(0x80 + i);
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
