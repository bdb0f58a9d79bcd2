/*
 * Decodes Windows-1252 and writes it out as UTF-8: each byte becomes a code point first, and the
 * size of that code point decides how many bytes it takes.
 */
#include "platform/texto_1252.h"

namespace {
// Unicode of the bytes 0x80 to 0x9F; 0 where Windows-1252 defines nothing.
constexpr char16_t kAltos[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};
}  // namespace

char16_t unicode_de_1252(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F && kAltos[b - 0x80] != 0) return kAltos[b - 0x80];
    return b;
}

std::string utf8_de_1252(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    for (char ch : texto) {
        const char16_t u = unicode_de_1252(static_cast<unsigned char>(ch));
        if (u < 0x80) {
            r += static_cast<char>(u);
        } else if (u < 0x800) {
            // Two bytes carry the upper five and the lower six bits: 0xE9 gives 0xC3 0xA9.
            r += static_cast<char>(0xC0 | (u >> 6));
            r += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            // 0x20AC, from the byte 0x80, becomes 0xE2 0x82 0xAC.
            r += static_cast<char>(0xE0 | (u >> 12));
            r += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return r;
}
