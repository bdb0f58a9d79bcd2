#include "core/numeros.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/archivos.h"   // kTextoNoFinito
#include "platform/texto1252.h"

namespace {

bool es_blanco(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The decimal digits of |x| correctly rounded to prec significant digits, trailing zeros
// dropped (at least one digit kept), and the power of ten of the first digit.
// 10 to the power e, for the spacing of decimals.
double kPotenciasNeg(int e) { return std::pow(10.0, e); }

struct Cifras {
    char d[40];
    int n = 0;     // digits in d
    int exp = 0;   // power of ten of d[0]
};

void lee_cientifico(const char* p, const char* fin, Cifras& c) {
    c.n = 0;
    for (; p < fin && *p != 'e'; ++p)
        if (*p != '.') c.d[c.n++] = *p;
    int e = 0;
    if (p < fin) std::from_chars(p + 1 + (p[1] == '+'), fin, e);
    c.exp = e;
    while (c.n > 1 && c.d[c.n - 1] == '0') --c.n;
}

// 10^k for k = 0 to 27: exact in long double (5^27 needs 63 bits).
long double potencia_larga(int k) {
    static const auto tabla = [] {
        std::array<long double, 28> t{};
        t[0] = 1.0L;
        for (int i = 1; i < 28; ++i) t[static_cast<size_t>(i)] = t[static_cast<size_t>(i) - 1] * 10.0L;
        return t;
    }();
    return tabla[static_cast<size_t>(k)];
}

// The prec-digit rounding of x from its digits scaled into a whole number in extended
// precision: one exact scaling and one rounding of 2^-64, so the first prec digits are
// certain unless the scaled value lies within 10^-4 of a half. False in that case (and
// out of range): the caller takes the exact road.
bool cifras_rapidas(double x, int prec, Cifras& c) {
    if (!(x >= 1e-13 && x < 1e14)) return false;
    int e = static_cast<int>(std::floor(std::log10(x)));
    int k = prec - 1 - e;
    if (k < 0 || k > 27) return false;
    long double m = static_cast<long double>(x) * potencia_larga(k);
    long double tope = potencia_larga(prec);
    if (m >= tope) {   // log10 came out one low
        ++e;
        --k;
        if (k < 0) return false;
        m = static_cast<long double>(x) * potencia_larga(k);
    } else if (m < tope / 10) {
        --e;
        ++k;
        if (k > 27) return false;
        m = static_cast<long double>(x) * potencia_larga(k);
    }
    long double entero = std::floor(m);
    long double resto = m - entero;
    if (std::fabs(resto - 0.5L) < 1e-4L) return false;
    unsigned long long r = static_cast<unsigned long long>(entero) + (resto > 0.5L ? 1 : 0);
    if (static_cast<long double>(r) >= tope) {   // rounding carried into a new digit
        r /= 10;
        ++e;
    }
    char* fin = std::to_chars(c.d, c.d + sizeof c.d, r).ptr;
    c.n = static_cast<int>(fin - c.d);
    c.exp = e;
    while (c.n > 1 && c.d[c.n - 1] == '0') --c.n;
    return true;
}

Cifras cifras_de(double x, int prec) {
    Cifras c;
    char buf[64];
    x = std::fabs(x);
    if (cifras_rapidas(x, prec, c)) return c;
    // The shortest text that reads back as x is the cheaper road: when it has no more
    // than prec digits it is also x rounded to prec digits, as long as the spacing of the
    // binary values there is no wider than that of prec-digit decimals (always so for a
    // double and 15 digits; for a single and 7 digits all but the top of a decade).
    if (prec == 15) {
        auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
        lee_cientifico(buf, r.ptr, c);
        if (c.n <= prec) return c;
    } else if (prec == 7) {
        float f = static_cast<float>(x);
        if (static_cast<double>(f) == x && f > 0) {
            auto r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::scientific);
            lee_cientifico(buf, r.ptr, c);
            double ulp = static_cast<double>(std::nextafter(f, INFINITY)) - x;
            if (c.n <= prec && ulp <= kPotenciasNeg(c.exp - 6)) return c;
        }
    }
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, prec - 1);
    lee_cientifico(buf, r.ptr, c);
    return c;
}

// Powers of ten that a double holds exactly.
constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The number text of x with prec significant digits, appended to s.
void anade_general(std::string& s, double x, int prec) {
    if (x == 0) {
        s += '0';
        return;
    }
    if (!std::isfinite(x)) {
        s += kTextoNoFinito;   // no writer lets it into a file
        return;
    }
    char out[64];
    // whole numbers that fit the precision are their plain digits
    if (std::fabs(x) < 1e6 && x == std::trunc(x)) {
        s.append(out, static_cast<size_t>(std::to_chars(out, out + sizeof out, static_cast<long>(x)).ptr - out));
        return;
    }
    Cifras c = cifras_de(x, prec);
    int k = 0;
    if (x < 0) out[k++] = '-';
    if (c.exp >= prec || c.exp < -4) {
        out[k++] = c.d[0];
        if (c.n > 1) {
            out[k++] = '.';
            for (int i = 1; i < c.n; ++i) out[k++] = c.d[i];
        }
        int e = std::abs(c.exp);
        out[k++] = 'E';
        out[k++] = c.exp < 0 ? '-' : '+';
        if (e >= 100) out[k++] = static_cast<char>('0' + e / 100);
        out[k++] = static_cast<char>('0' + e / 10 % 10);
        out[k++] = static_cast<char>('0' + e % 10);
    } else if (c.exp < 0) {
        out[k++] = '.';
        for (int i = 0; i < -c.exp - 1; ++i) out[k++] = '0';
        for (int i = 0; i < c.n; ++i) out[k++] = c.d[i];
    } else {
        int enteros = c.exp + 1;
        for (int i = 0; i < enteros; ++i) out[k++] = i < c.n ? c.d[i] : '0';
        if (c.n > enteros) {
            out[k++] = '.';
            for (int i = enteros; i < c.n; ++i) out[k++] = c.d[i];
        }
    }
    s.append(out, static_cast<size_t>(k));
}

std::string texto_general(double x, int prec) {
    std::string s;
    anade_general(s, x, prec);
    return s;
}

// Whether a number text (digits with at most one point, then perhaps "e", a sign and
// digits) that a double cannot hold lies above the double's range rather than below it:
// the power of ten of its first significant digit is above 0.
bool sobre_el_rango(std::string_view t) {
    long long enteras = 0, ceros = 0;   // digits before the point; zeros after it before a digit
    bool punto = false, significativa = false;
    size_t i = 0;
    for (; i < t.size() && t[i] != 'e'; ++i) {
        if (t[i] == '.') {
            punto = true;
        } else if (significativa || t[i] != '0') {
            significativa = true;
            if (!punto) ++enteras;
        } else if (punto) {
            ++ceros;
        }
    }
    long long e = 0;
    bool negativo = false;
    if (i < t.size()) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativo = t[i++] == '-';
        for (; i < t.size(); ++i) e = std::min(e * 10 + (t[i] - '0'), 1000000000LL);
    }
    const long long potencia = (enteras > 0 ? enteras - 1 : -(ceros + 1)) + (negativo ? -e : e);
    return potencia > 0;
}

double redondeo_par(double x) {
    double f = std::floor(x);
    double d = x - f;
    if (d > 0.5) return f + 1;
    if (d < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

}  // namespace

double Val(std::string_view t) {
    size_t i = 0;
    auto salta = [&] {
        while (i < t.size() && es_blanco(t[i])) ++i;
    };
    salta();
    if (i + 1 < t.size() && t[i] == '&') {
        const char base = mayuscula_ascii(t[i + 1]);
        if (base == 'H' || base == 'O') {
            i += 2;
            unsigned long long v = 0;
            int n = 0;
            for (; i < t.size(); ++i) {
                const char c = mayuscula_ascii(t[i]);
                int d = -1;
                if (c >= '0' && c <= '9') d = c - '0';
                else if (base == 'H' && c >= 'A' && c <= 'F') d = c - 'A' + 10;
                if (d < 0 || (base == 'O' && d > 7)) break;
                v = v * (base == 'H' ? 16 : 8) + static_cast<unsigned>(d);
                ++n;
            }
            // up to 16 bits they are Integers, up to 32 bits Longs: the top bit is the sign
            if (v <= 0xFFFF && (base == 'H' ? n <= 4 : n <= 6)) return static_cast<int16_t>(v);
            return static_cast<int32_t>(static_cast<uint32_t>(v));
        }
    }
    // A plain decimal (sign, digits and a point, ended by anything that cannot go on
    // with a number) is read here at once; the rest takes the general road below.
    {
        size_t j = i;
        bool negativo = false;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) negativo = t[j++] == '-';
        std::uint64_t m = 0;
        int significativas = 0, decimales = 0;
        bool punto = false, cifra = false;
        for (; j < t.size(); ++j) {
            const char c = t[j];
            if (c >= '0' && c <= '9') {
                cifra = true;
                if (m == 0 && c == '0') {
                    if (punto) ++decimales;
                    continue;
                }
                if (++significativas > 15) break;
                m = m * 10 + static_cast<std::uint64_t>(c - '0');
                if (punto) ++decimales;
            } else if (c == '.' && !punto) {
                punto = true;
            } else {
                break;
            }
        }
        const bool sigue = j < t.size() && (es_blanco(t[j]) || t[j] == 'E' || t[j] == 'e' || t[j] == 'D' ||
                                           t[j] == 'd' || (t[j] >= '0' && t[j] <= '9'));
        if (cifra && !sigue && decimales <= 22) {
            double v = static_cast<double>(m) / kPotencias[decimales];
            return negativo ? -v : v;
        }
    }
    // The number is gathered without blanks into a buffer of its own; long numbers and
    // exponents take the exact reading of the standard library, which follows no locale
    // (the C library's strtod would stop at the "." under a German desktop).
    char buf[128];
    size_t n = 0;
    std::string largo;
    auto pon = [&](char c) {
        if (n < sizeof buf - 1) buf[n++] = c;
        else largo += c;
    };
    bool negativo = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negativo = t[i] == '-';
        pon(t[i++]);
    }
    salta();
    bool punto = false, cifra = false, exponente = false;
    // the digits as a whole number, while they fit: a fast and exact road for plain decimals
    std::uint64_t m = 0;
    int significativas = 0, decimales = 0;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (es_blanco(c)) continue;
        if (c >= '0' && c <= '9') {
            pon(c);
            cifra = true;
            if (m == 0 && c == '0') {
                if (punto) ++decimales;
                continue;
            }
            ++significativas;
            if (significativas <= 15) {
                m = m * 10 + static_cast<std::uint64_t>(c - '0');
                if (punto) ++decimales;
            }
        } else if (c == '.' && !punto) {
            pon(c);
            punto = true;
        } else {
            break;
        }
    }
    if (!cifra) return 0;
    // exponent: E or D, optional sign, digits
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        size_t j = i + 1;
        char exp[32];
        size_t ne = 0;
        exp[ne++] = 'e';
        while (j < t.size() && es_blanco(t[j])) ++j;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) exp[ne++] = t[j++];
        bool hay = false;
        for (; j < t.size(); ++j) {
            if (es_blanco(t[j])) continue;
            if (t[j] < '0' || t[j] > '9') break;
            if (ne < sizeof exp - 1) exp[ne++] = t[j];
            hay = true;
        }
        if (hay) {
            exponente = true;
            for (size_t k = 0; k < ne; ++k) pon(exp[k]);
        }
    }
    // Up to 15 digits without exponent: the digits as a whole number divided by a power
    // of ten is one correctly rounded operation, the same value the exact reading gives.
    if (!exponente && significativas <= 15 && decimales <= 22 && largo.empty()) {
        double v = static_cast<double>(m) / kPotencias[decimales];
        return negativo ? -v : v;
    }
    std::string todo(buf, n);
    todo += largo;
    std::string_view numero = todo;
    if (numero.front() == '+') numero.remove_prefix(1);
    double v = 0;
    if (std::from_chars(numero.data(), numero.data() + numero.size(), v).ec == std::errc::result_out_of_range) {
        // beyond a double: infinite above its range, zero below it
        if (numero.front() == '-') numero.remove_prefix(1);
        v = sobre_el_rango(numero) ? HUGE_VAL : 0.0;
        if (negativo) v = -v;
    }
    return v;
}

bool tiene_numero(std::string_view t) {
    size_t i = 0;
    while (i < t.size() && es_blanco(t[i])) ++i;
    if (i + 2 < t.size() && t[i] == '&') {
        const char base = mayuscula_ascii(t[i + 1]);
        const char c = mayuscula_ascii(t[i + 2]);
        if (base == 'H') return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        if (base == 'O') return c >= '0' && c <= '7';
    }
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool punto = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (es_blanco(c)) continue;
        if (c >= '0' && c <= '9') return true;
        if (c != '.' || punto) return false;
        punto = true;
    }
    return false;
}

std::string Str_sin_blanco(double x) { return texto_general(x, 15); }
std::string Str_sin_blanco(float x) { return texto_general(static_cast<double>(x), 7); }
std::string Str(double x) { return (x >= 0 || std::isnan(x) ? " " : "") + Str_sin_blanco(x); }
std::string Str(float x) { return (x >= 0 || std::isnan(x) ? " " : "") + Str_sin_blanco(x); }

int16_t CInt(double x) {
    double r = redondeo_par(x);
    if (!(r >= kEnteroMin && r <= kEnteroMax)) throw std::overflow_error("overflow");
    return static_cast<int16_t>(r);
}

int32_t CLng(double x) {
    double r = redondeo_par(x);
    if (!(r >= kLargoMin && r <= kLargoMax)) throw std::overflow_error("overflow");
    return static_cast<int32_t>(r);
}

double Int(double x) { return std::floor(x); }
double Fix(double x) { return std::trunc(x); }

bool cabe_en_entero(double x) {
    double r = redondeo_par(x);
    return r >= kEnteroMin && r <= kEnteroMax;
}

bool cabe_en_largo(double x) {
    double r = redondeo_par(x);
    return r >= kLargoMin && r <= kLargoMax;
}

namespace {
// For a single-precision value v (above 0) and d decimals up to 8: how near to a half
// the scaled value v 10^d may lie and still round as its 7-digit decimal value does. That
// value lies within half a unit of its 7th digit of v, 0.5 10^(E - 6) for the power E of
// v's first digit, which is 0.5 10^(E - 6 + d) once scaled. E is taken from below only
// where v lies a hair under a power of ten (then one too high: a wider margin). v 10^d is
// exact in a double (24 bits times at most 27).
double margen_simple(double v, int d) {
    static const auto potencias = [] {
        std::array<double, 130> t{};   // 10^(k - 60)
        for (int k = 0; k < 130; ++k) t[static_cast<size_t>(k)] = std::pow(10.0, k - 60);
        return t;
    }();
    int e = 0;   // the largest power with 10^e (1 - 1e-14) <= v, from 10^-46 to 10^39
    while (e < 39 && potencias[static_cast<size_t>(e + 61)] * (1 - 1e-14) <= v) ++e;
    while (e > -46 && potencias[static_cast<size_t>(e + 60)] * (1 - 1e-14) > v) --e;
    return 0.5 * potencias[static_cast<size_t>(e - 6 + d + 60)] * 1.001;
}

// "00" to "99", the two digits of each number below 100.
constexpr auto kDosCifras = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        t[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return t;
}();
constexpr unsigned long long kPotenciasEnteras[] = {1ull,
                                                    10ull,
                                                    100ull,
                                                    1000ull,
                                                    10000ull,
                                                    100000ull,
                                                    1000000ull,
                                                    10000000ull,
                                                    100000000ull,
                                                    1000000000ull,
                                                    10000000000ull,
                                                    100000000000ull,
                                                    1000000000000ull,
                                                    10000000000000ull,
                                                    100000000000000ull,
                                                    1000000000000000ull,
                                                    10000000000000000ull,
                                                    100000000000000000ull,
                                                    1000000000000000000ull,
                                                    10000000000000000000ull};

// r (below 10^19) with its last d digits (0 to 8) after a point, a "0" before the point
// below 1, "-" first when negativo, into out; its length.
int escribe_fijo(char* out, unsigned long long r, int d, bool negativo) {
    const unsigned long long escala = kPotenciasEnteras[d];
    const unsigned long long entera = r / escala;
    int cifras_enteras = 1;
    while (cifras_enteras < 19 && entera >= kPotenciasEnteras[cifras_enteras]) ++cifras_enteras;
    const int n = (negativo ? 1 : 0) + cifras_enteras + (d > 0 ? d + 1 : 0);
    char* p = out + n;
    if (d > 0) {
        p = cifras_antes(p, r % escala, d);
        *--p = '.';
    }
    p = cifras_antes(p, entera, 1);
    if (negativo) *--p = '-';
    return n;
}

// The quick road of the fixed-decimal texts (see fijo_rapido in the header) for prec
// significant digits.
int fijo_rapido_con_cifras(char* out, double x, int d, int prec, unsigned long long& entero) {
    // Far from a half, rounding x itself and rounding its prec-digit decimal value agree:
    // the two differ by less than 10^-prec of x, so round the scaled value directly.
    if (d < 0 || d > 8 || x == 0 || !std::isfinite(x)) return 0;
    const double y = std::fabs(x) * kPotencias[d];
    if (!(y < 1e14)) return 0;
    // the whole part of a value from 0 up to 1e14, which a 64-bit integer holds
    const auto parte_entera = static_cast<unsigned long long>(y);
    const double resto = y - static_cast<double>(parte_entera);
    const double margen = prec == 15 ? y * 1e-14 + 1e-12 : margen_simple(std::fabs(x), d);
    if (!(std::fabs(resto - 0.5) > margen)) return 0;
    const unsigned long long r = parte_entera + (resto > 0.5 ? 1 : 0);
    entero = r;
    return escribe_fijo(out, r, d, x < 0 && r != 0);
}

// The long road: x with d decimals (0 to 30), rounded half away from zero on its decimal
// value written with prec significant digits, digit by digit, appended to s.
void anade_fijo_por_cifras(std::string& s, double x, int d, int prec) {
    if (!std::isfinite(x)) {
        s += kTextoNoFinito;   // no writer lets it into a file
        return;
    }
    if (x == 0) {
        s += '0';
        if (d > 0) {
            s += '.';
            s.append(static_cast<size_t>(d), '0');
        }
        return;
    }
    Cifras c = cifras_de(x, prec);
    // the digits as a number with the point after position `punto`
    int punto = c.exp + 1;
    int guarda = punto + d;   // digits kept
    // kept digits, with room for a carry in front (a double's integer part alone can
    // run to 309 digits)
    std::string dig(static_cast<size_t>(std::max(guarda, 0)) + 1, '0');
    int n = 0;
    bool sube = false;
    if (guarda < 0) {
        n = 0;
    } else {
        for (int i = 0; i < guarda; ++i) dig[n++] = i < c.n ? c.d[i] : '0';
        sube = guarda < c.n && c.d[guarda] >= '5';
    }
    if (sube) {
        int k = n - 1;
        while (k >= 0 && dig[k] == '9') dig[k--] = '0';
        if (k >= 0) {
            ++dig[k];
        } else {
            for (int i = n; i > 0; --i) dig[i] = dig[i - 1];
            dig[0] = '1';
            ++n;
            ++punto;
        }
    }
    // the integer part and the decimals; below 1 the kept digits follow leading zeros
    std::string out(static_cast<size_t>(std::max(n, 1) + d + 2), '0');
    int k = 0;
    bool cero = true;
    for (int i = 0; i < n; ++i)
        if (dig[i] != '0') cero = false;
    if (x < 0 && !cero) out[k++] = '-';
    int ent = punto > 0 ? punto : 0;   // integer digits among dig
    if (ent == 0) {
        out[k++] = '0';
    } else {
        int i = 0;
        while (i < ent - 1 && dig[i] == '0') ++i;   // no leading zeros
        for (; i < ent; ++i) out[k++] = dig[i];
    }
    if (d > 0) {
        out[k++] = '.';
        // decimal position j (1-based) holds dig[ent + j - 1] when punto >= 0, else zeros first
        for (int j = 1; j <= d; ++j) {
            int idx = punto + j - 1;   // index in dig of the j-th decimal
            out[k++] = idx >= 0 && idx < n ? dig[idx] : '0';
        }
    }
    s.append(out, 0, static_cast<size_t>(k));
}

// x with d decimals as the long road writes it, by the quick road where that decides.
void anade_fijo_con_cifras(std::string& s, double x, int d, int prec) {
    d = std::clamp(d, 0, 30);
    char out[kFijoRapido];
    unsigned long long entero = 0;
    const int k = fijo_rapido_con_cifras(out, x, d, prec, entero);
    if (k > 0)
        s.append(out, static_cast<size_t>(k));
    else
        anade_fijo_por_cifras(s, x, d, prec);
}

std::string fijo_con_cifras(double x, int d, int prec) {
    std::string s;
    anade_fijo_con_cifras(s, x, d, prec);
    return s;
}
}  // namespace

char* cifras_antes(char* fin, unsigned long long v, int minimo) {
    char* const tope = fin - minimo;
    while (v >= 100) {
        fin -= 2;
        std::memcpy(fin, &kDosCifras[static_cast<size_t>(2 * (v % 100))], 2);
        v /= 100;
    }
    if (v >= 10) {
        fin -= 2;
        std::memcpy(fin, &kDosCifras[static_cast<size_t>(2 * v)], 2);
    } else {
        *--fin = static_cast<char>('0' + v);
    }
    while (fin > tope) *--fin = '0';
    return fin;
}

// The decimal value as written with 15 significant digits is rounded, as a person would.
std::string formato_fijo(double x, int d) { return fijo_con_cifras(x, d, 15); }
std::string formato_fijo_simple(float x, int d) { return fijo_con_cifras(static_cast<double>(x), d, 7); }
void anade_fijo(std::string& s, double x, int d) { anade_fijo_con_cifras(s, x, d, 15); }
void anade_fijo_simple(std::string& s, float x, int d) { anade_fijo_con_cifras(s, static_cast<double>(x), d, 7); }
std::string formato_fijo_por_cifras(double x, int d, int cifras) {
    std::string s;
    anade_fijo_por_cifras(s, x, std::clamp(d, 0, 30), cifras);
    return s;
}
int fijo_rapido(char* out, double x, int d, unsigned long long& entero) {
    return fijo_rapido_con_cifras(out, x, d, 15, entero);
}
int fijo_rapido_simple(char* out, float x, int d, unsigned long long& entero) {
    return fijo_rapido_con_cifras(out, static_cast<double>(x), d, 7, entero);
}
void anade_Str(std::string& s, double x) {
    if (x >= 0 || std::isnan(x)) s += ' ';
    anade_general(s, x, 15);
}
void anade_Str(std::string& s, float x) {
    if (x >= 0 || std::isnan(x)) s += ' ';
    anade_general(s, static_cast<double>(x), 7);
}

std::string formato_ceros(long long x, int ancho) {
    std::string d = std::to_string(x < 0 ? -x : x);
    if (static_cast<int>(d.size()) < ancho) d = std::string(static_cast<size_t>(ancho) - d.size(), '0') + d;
    return (x < 0 ? "-" : "") + d;
}
