/*
 * Shared helpers for paths, files, Windows-1252 text, dates, angles and delimited fields. The
 * helpers that read, write or look for a file pass its path through resuelve_ruta first. Text is
 * changed byte by byte, one byte being one letter. lineas_texto, parte_en and campo_n hand back
 * views into the caller's text, which must outlive them, while parte returns copies.
 */
#include "core/ayudas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/numeros.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/rutas.h"

void intercambia(double& a, double& b) { std::swap(a, b); }

bool existe_archivo(std::string_view ruta) { return existe_normal(resuelve_ruta(ruta)); }

std::string nombre_archivo(std::string_view ruta) {
    // Both separators count, so a path written with either gives its file name; one that ends in a
    // separator gives "".
    size_t p = ruta.find_last_of("\\/");
    return std::string(p == std::string_view::npos ? ruta : ruta.substr(p + 1));
}

std::string ruta_relativa(std::string_view ruta) {
    if (ruta.empty()) return "";
    std::string r = resuelve_ruta(ruta);
    const std::string& c = carpeta_programa();
    // The character after the prefix must be "/", or a sibling folder would be cut too: with the
    // program in /a/prog, "/a/prog2/x" stays whole and "/a/prog/x" becomes "x".
    if (r.size() > c.size() && r.compare(0, c.size(), c) == 0 && r[c.size()] == '/')
        return r.substr(c.size() + 1);
    return r;   // outside the program folder: kept whole rather than cut blindly
}

std::string quita_extension(std::string_view ruta) {
    const size_t barra = ruta.find_last_of("\\/");
    const size_t nombre = barra == std::string_view::npos ? 0 : barra + 1;
    const size_t punto = ruta.rfind('.');
    // A dot at or before the start of the name is no extension: "a.b/c" has its dot at 1 and its
    // name at 4, and ".ini" has both at 0, so both come back unchanged.
    if (punto == std::string_view::npos || punto <= nombre) return std::string(ruta);
    return std::string(ruta.substr(0, punto));
}

std::string lee_archivo(std::string_view ruta) {
    auto b = lee_bytes(resuelve_ruta(ruta));
    // An unreadable file and an empty one both give "", so a caller that must tell them apart
    // needs another test.
    return b ? std::move(*b) : std::string();
}

bool graba_archivo(std::string_view ruta, std::string_view texto) {
    return escribe_bytes_seguro(resuelve_ruta(ruta), texto);
}

std::string mensaje_no_escrito(std::string_view ruta) {
    const char* causa = "causa_otra";
    // The cause is fetched here rather than passed in, so ask for the message right after the
    // failed write, before another one can replace it.
    switch (ultima_causa_fallo()) {
        case CausaFallo::lleno: causa = "causa_lleno"; break;
        case CausaFallo::solo_lectura: causa = "causa_solo_lectura"; break;
        case CausaFallo::ilegible: causa = "causa_ilegible"; break;
        case CausaFallo::no_finito: causa = "causa_no_finito"; break;
        case CausaFallo::ninguna:
        case CausaFallo::otra: break;
    }
    return texto_idioma_con("Mensajes", "no_escrito", ruta_en_texto(ruta)) + " " + texto_idioma("Mensajes", causa);
}

std::string quita_ampersand(std::string_view t) {
    std::string r;
    for (char c : t)
        if (c != '&') r += c;
    return r;
}

std::string quita_blancos(std::string_view t) {
    std::string r(t);
    r.erase(std::remove(r.begin(), r.end(), ' '), r.end());
    return r;
}

std::string recorta(std::string_view t) {
    // Only the space character is trimmed; tabs and line ends stay. A text of nothing but spaces
    // has no first position and returns before the subtraction below.
    size_t a = t.find_first_not_of(' ');
    if (a == std::string_view::npos) return "";
    size_t b = t.find_last_not_of(' ');
    return std::string(t.substr(a, b - a + 1));
}

// Replaces one Windows-1252 byte by one plain letter, so the length changes only through the final
// trim. Letters outside the table, such as a c with cedilla, pass unchanged.
std::string quita_acentos(std::string_view t) {
    std::string r;
    for (char ch : t) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case 0xE1: case 0xE4: case 0xE2: case 0xE0: r += 'a'; break;
            case 0xC1: case 0xC4: case 0xC2: case 0xC0: r += 'A'; break;
            case 0xE9: case 0xEB: case 0xEA: case 0xE8: r += 'e'; break;
            case 0xC9: case 0xCB: case 0xCA: case 0xC8: r += 'E'; break;
            case 0xED: case 0xEF: case 0xEE: case 0xEC: r += 'i'; break;
            case 0xCD: case 0xCF: case 0xCE: case 0xCC: r += 'I'; break;
            case 0xF3: case 0xF6: case 0xF4: case 0xF2: r += 'o'; break;
            case 0xD3: case 0xD6: case 0xD4: case 0xD2: r += 'O'; break;
            case 0xFA: case 0xFC: case 0xFB: case 0xF9: r += 'u'; break;
            case 0xDA: case 0xDC: case 0xDB: case 0xD9: r += 'U'; break;
            case 0xD1: r += 'N'; break;
            case 0xF1: r += 'n'; break;
            default: r += ch;
        }
    }
    return recorta(r);
}

std::string mayusculas(std::string_view t) {
    std::string r(t);
    for (char& c : r) c = mayuscula_1252(c);
    return r;
}

std::string minusculas(std::string_view t) {
    std::string r(t);
    for (char& c : r) c = minuscula_1252(c);
    return r;
}

std::string formatx(std::string_view texto) {
    std::string r;
    r.reserve(texto.size() + 8);
    for (char c : texto) {
        if (c == '#')
            r += "\r\n";
        else
            r += c;
    }
    return r;
}

std::string mayusculas_iniciales(std::string_view t) {
    std::string r(t);
    // Only a space starts a new word, and the rest is lowered: "ANA-MARIA lopez" becomes
    // "Ana-maria Lopez".
    for (size_t i = 0; i < r.size(); ++i) r[i] = (i == 0 || r[i - 1] == ' ') ? mayuscula_1252(r[i]) : minuscula_1252(r[i]);
    return r;
}

FechaCivil fecha_civil(double jd) {
    auto w = [](double v) { return static_cast<long long>(std::floor(v)); };
    // Julian days begin at noon, so the half day moves the change of date to midnight. For
    // 2451545.0, l starts at 2520114, n is 68 and i is 99, which ends as day 1, month 1, year
    // 2000. The value must be finite, since it is cast to an integer.
    long long l = w(jd + 0.5) + 68569;
    long long n = w(4.0 * static_cast<double>(l) / 146097.0);
    l = l - w((146097.0 * static_cast<double>(n) + 3) / 4);
    long long i = w(4000.0 * static_cast<double>(l + 1) / 1461001.0);
    l = l - w(1461.0 * static_cast<double>(i) / 4) + 31;
    long long j = w(80.0 * static_cast<double>(l) / 2447.0);
    long long dia = l - w(2447.0 * static_cast<double>(j) / 80);
    // j counts months from March as 1, so January and February come out as 11 and 12; l is then 1,
    // which takes 12 off the month and adds one to the year.
    l = w(static_cast<double>(j) / 11);
    long long mes = j + 2 - 12 * l;
    long long anio = 100 * (n - 49) + i + l;
    return {dia, mes, anio};
}

std::string juliano_a_fecha(double jd) {
    // Tested before fecha_civil, whose integer casts have no defined result for NaN or infinity.
    if (!std::isfinite(jd)) return std::string(kTextoNoFinito);
    const FechaCivil f = fecha_civil(jd);
    return formato_ceros(f.dia, 2) + "-" + formato_ceros(f.mes, 2) + "-" + std::to_string(f.anio);
}

std::string grados_texto(double x) {
    if (!std::isfinite(x)) return std::string(kTextoNoFinito);
    double m = (x - Fix(x)) * 60.0;
    // halves to the even neighbour, sign kept
    double am = std::fabs(m), f = std::floor(am), d = am - f;
    // An exact half goes to the even minute: 2.5 gives 2 and 3.5 gives 4.
    double r = d > 0.5 ? f + 1 : d < 0.5 ? f : (std::fmod(f, 2.0) == 0 ? f : f + 1);
    m = std::copysign(r, m);
    // Rounding can fill the degree, which must carry rather than print 60 minutes: 29.995 has 59.7
    // minutes, so x becomes 30.995 and the text shows 30 degrees 00. Past 360 the circle starts
    // again, so 359.995 shows 0 degrees 00.
    if (std::fabs(m) >= 60) {
        m = 0;
        x = x >= 0 ? x + 1 : x - 1;
        if (x > 0 && x > 360) x -= 360;
    }
    long long g = static_cast<long long>(Fix(x));
    std::string grados = std::to_string(g) + "\xB0";
    long long mm = static_cast<long long>(std::fabs(m));
    std::string minutos = (mm < 10 ? "0" : "") + std::to_string(mm) + "'";
    // A whole part of zero loses its sign as an integer, so -0.5 needs the minus put back by hand.
    if (g == 0 && x < 0) grados = "-" + grados;
    return grados + minutos;
}

std::string numero_texto(double x, int decimales) { return formato_fijo(x, decimales); }

std::string dos_decimales(std::string_view texto) { return formato_fijo(Val(texto), 2); }

// Anything but the exact text "1" counts as off.
bool ver_reparto() { return lee_prefer("Uso", "Vreparto") == "1"; }

std::vector<std::string_view> lineas_texto(std::string_view t) {
    std::vector<std::string_view> r;
    size_t i = 0;
    while (i < t.size()) {
        size_t fin = t.find('\n', i);
        if (fin == std::string_view::npos) fin = t.size();
        // The test fin > i keeps an empty line from looking at the byte before its own start.
        // "a\r\n\nb" gives "a", "" and "b".
        const size_t corte = fin > i && t[fin - 1] == '\r' ? fin - 1 : fin;
        r.push_back(t.substr(i, corte - i));
        i = fin + 1;
    }
    return r;
}

// The result holds at least one field, even for an empty text, so callers may read element 0.
// Empty fields are kept: "a,,b" gives three, and a trailing separator adds an empty last one.
std::vector<std::string> parte(std::string_view t, char sep) {
    std::vector<std::string> r;
    size_t i = 0;
    while (true) {
        size_t p = t.find(sep, i);
        if (p == std::string_view::npos) {
            r.emplace_back(t.substr(i));
            return r;
        }
        r.emplace_back(t.substr(i, p - i));
        i = p + 1;
    }
}

size_t parte_en(std::string_view t, std::span<std::string_view> destino, char sep) {
    size_t n = 0, i = 0;
    // When destino fills up, the rest of the text is dropped, not joined to the last field:
    // "a,b,c" into two slots gives "a" and "b". Slots past the returned count keep their old
    // contents.
    while (n < destino.size()) {
        const size_t p = t.find(sep, i);
        if (p == std::string_view::npos) {
            destino[n++] = t.substr(i);
            break;
        }
        destino[n++] = t.substr(i, p - i);
        i = p + 1;
    }
    return n;
}

std::string_view campo_n(std::string_view t, int k, char sep) {
    size_t i = 0;
    for (int n = 0; n < k; ++n) {
        size_t p = t.find(sep, i);
        // A missing field and an empty one look the same to the caller; tiene_campos tells them
        // apart.
        if (p == std::string_view::npos) return {};
        i = p + 1;
    }
    size_t p = t.find(sep, i);
    return t.substr(i, p == std::string_view::npos ? std::string_view::npos : p - i);
}

bool tiene_campos(std::string_view t, int minimo, char sep) {
    int n = 1;
    // n starts at 1 because a text without separators is already one field.
    for (size_t i = t.find(sep); i != std::string_view::npos && n < minimo; i = t.find(sep, i + 1)) ++n;
    return n >= minimo;
}

std::string campo_nombre_archivo(std::string_view campo) {
    // The cut at the NUL comes before the trim, because blanks standing before the NUL are at the
    // end only after it.
    return limpia_nombre_archivo(recorta(quita_nulos(campo)));
}
