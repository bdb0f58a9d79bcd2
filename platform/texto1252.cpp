/*
 * Converts between Windows-1252 bytes, Unicode and UTF-8, and carries paths inside Windows-1252
 * text. ruta_en_texto decodes a UTF-8 path through lee_utf8, writes what byte_1252 can express as
 * single bytes and leaves the other letters in UTF-8 between kInicioUtf8 and kFinUtf8.
 * utf8_de_1252 goes the other way, copying those marked runs unchanged and encoding the remaining
 * bytes by way of unicode_1252.
 */
#include "platform/texto1252.h"

#include <utility>

namespace {
// Unicode of the bytes 0x80 to 0x9F; 0 where Windows-1252 defines nothing.
constexpr char32_t kAltos[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};
}  // namespace

char32_t unicode_1252(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F && kAltos[b - 0x80] != 0) return kAltos[b - 0x80];
    return b;
}

unsigned char byte_1252(char32_t u) {
    // Codes the table leaves empty map to themselves, as in unicode_1252, so U+0081 goes to byte
    // 0x81 and back.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || (u >= 0x80 && u <= 0x9F && kAltos[u - 0x80] == 0))
        return static_cast<unsigned char>(u);
    for (int i = 0; i < 32; ++i)
        if (kAltos[i] == u) return static_cast<unsigned char>(0x80 + i);
    // 0 is also the byte of U+0000, so a caller must test u == 0 to tell the two apart.
    return 0;
}

std::string utf8_de_1252(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    for (size_t i = 0; i < texto.size(); ++i) {
        const char ch = texto[i];
        if (ch == kInicioUtf8) {
            // a path's letters that Windows-1252 cannot write, already in UTF-8
            size_t fin = texto.find(kFinUtf8, i + 1);
            if (fin == std::string_view::npos) fin = texto.size();
            r.append(texto.substr(i + 1, fin - i - 1));
            i = fin;
            continue;
        }
        if (ch == kFinUtf8) continue;
        const char32_t u = unicode_1252(static_cast<unsigned char>(ch));
        if (u < 0x80) {
            r += static_cast<char>(u);
        } else if (u < 0x800) {
            r += static_cast<char>(0xC0 | (u >> 6));
            r += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            // Three bytes are enough, as the largest value in the table is U+2122: byte 0x80 is
            // U+20AC and becomes E2 82 AC.
            r += static_cast<char>(0xE0 | (u >> 12));
            r += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return r;
}

namespace {
// The code point of the UTF-8 sequence at t[i] and its length; length 0 when the bytes
// there are no well-formed sequence (overlong, a surrogate, cut short).
std::pair<char32_t, size_t> lee_utf8(std::string_view t, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(t[k]); };
    const unsigned char c = b(i);
    size_t n = 0;
    char32_t u = 0, minimo = 0;
    if (c < 0x80) return {c, 1};
    if (c >= 0xC2 && c <= 0xDF) { n = 2; u = c & 0x1F; minimo = 0x80; }
    else if (c >= 0xE0 && c <= 0xEF) { n = 3; u = c & 0x0F; minimo = 0x800; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 4; u = c & 0x07; minimo = 0x10000; }
    else return {0, 0};
    if (i + n > t.size()) return {0, 0};
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return {0, 0};
        u = (u << 6) | (b(i + k) & 0x3F);
    }
    // minimo turns away overlong forms: E0 80 80 passes the checks above but decodes to 0, under
    // 0x800.
    if (u < minimo || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return {0, 0};
    return {u, n};
}
}  // namespace

std::string ruta_en_texto(std::string_view ruta) {
    std::string r;
    r.reserve(ruta.size());
    bool en_utf8 = false;
    for (size_t i = 0; i < ruta.size();) {
        const auto [u, n] = lee_utf8(ruta, i);
        // A byte that starts no well-formed sequence is taken as a single Windows-1252 byte, and
        // decoding resumes at the next one.
        const unsigned char b = n == 0 ? static_cast<unsigned char>(ruta[i]) : byte_1252(u);
        if (n == 0 || b != 0 || u == 0) {
            if (en_utf8) r += kFinUtf8;
            en_utf8 = false;
            const char c = static_cast<char>(b);
            // A mark found in the path itself becomes "?", so it cannot be taken for the start or
            // end of a run.
            r += c == '\\' ? '/' : (c == kInicioUtf8 || c == kFinUtf8) ? '?' : c;
            i += n == 0 ? 1 : n;
        } else {
            if (!en_utf8) r += kInicioUtf8;
            en_utf8 = true;
            r.append(ruta.substr(i, n));
            i += n;
        }
    }
    if (en_utf8) r += kFinUtf8;
    return r;
}
