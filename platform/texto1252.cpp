#include "platform/texto1252.h"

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
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || (u >= 0x80 && u <= 0x9F && kAltos[u - 0x80] == 0))
        return static_cast<unsigned char>(u);
    for (int i = 0; i < 32; ++i)
        if (kAltos[i] == u) return static_cast<unsigned char>(0x80 + i);
    return 0;
}

std::string utf8_de_1252(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    for (const char ch : texto) {
        const char32_t u = unicode_1252(static_cast<unsigned char>(ch));
        if (u < 0x80) {
            r += static_cast<char>(u);
        } else if (u < 0x800) {
            r += static_cast<char>(0xC0 | (u >> 6));
            r += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            r += static_cast<char>(0xE0 | (u >> 12));
            r += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return r;
}

// Letters: a-z, and the accented range 0xE0-0xFE less 0xF7 pair with 0xC0-0xDE less 0xD7;
// s, oe and z caron (0x9A, 0x9C, 0x9E) with 0x8A, 0x8C, 0x8E; y diaeresis (0xFF) with 0x9F.
char mayuscula_1252(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char>(c - 32);
    if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<char>(c - 16);
    if (c == 0xFF) return static_cast<char>(0x9F);
    return ch;
}

char minuscula_1252(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char>(c + 32);
    if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<char>(c + 16);
    if (c == 0x9F) return static_cast<char>(0xFF);
    return ch;
}
