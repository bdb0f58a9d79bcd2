#include "core/numeros.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

bool es_blanco(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Decimal digits and exponent of |x| rounded to prec significant digits.
// The decimal digits of |x| correctly rounded to prec significant digits, and the power
// of ten of the first one.
void digitos_exactos(double x, int prec, std::string& cifras, int& exponente) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, prec - 1);
    std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
    size_t e = s.find('e');
    int exp = 0;
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+'), s.data() + s.size(), exp);
    exponente = exp;
    cifras.clear();
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.') cifras += s[i];
}

void digitos(double x, int prec, std::string& cifras, int& exponente) {
    digitos_exactos(x, prec, cifras, exponente);
    while (cifras.size() > 1 && cifras.back() == '0') cifras.pop_back();
}

// Powers of ten that a double holds exactly.
constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

std::string texto_general(double x, int prec) {
    if (x == 0 || std::isnan(x)) return "0";
    std::string cifras;
    int exp10 = 0;
    digitos(x, prec, cifras, exp10);
    std::string r = x < 0 ? "-" : "";
    if (exp10 >= prec || exp10 < -4) {
        r += cifras.substr(0, 1);
        if (cifras.size() > 1) r += "." + cifras.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
        return r + e;
    }
    if (exp10 < 0) return r + "." + std::string(static_cast<size_t>(-exp10 - 1), '0') + cifras;
    size_t enteros = static_cast<size_t>(exp10) + 1;
    if (cifras.size() <= enteros) return r + cifras + std::string(enteros - cifras.size(), '0');
    return r + cifras.substr(0, enteros) + "." + cifras.substr(enteros);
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
        char base = static_cast<char>(std::toupper(static_cast<unsigned char>(t[i + 1])));
        if (base == 'H' || base == 'O') {
            i += 2;
            unsigned long long v = 0;
            int n = 0;
            for (; i < t.size(); ++i) {
                char c = static_cast<char>(std::toupper(static_cast<unsigned char>(t[i])));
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
    // The number is gathered without blanks into a buffer of its own; long numbers go
    // to the C library's reading.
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
    // of ten is one correctly rounded operation, the same value strtod gives.
    if (!exponente && significativas <= 15 && decimales <= 22 && largo.empty()) {
        double v = static_cast<double>(m) / kPotencias[decimales];
        return negativo ? -v : v;
    }
    std::string todo(buf, n);
    todo += largo;
    return std::strtod(todo.c_str(), nullptr);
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
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw std::overflow_error("overflow");
    return static_cast<int32_t>(r);
}

double Int(double x) { return std::floor(x); }
double Fix(double x) { return std::trunc(x); }

bool cabe_en_entero(double x) {
    double r = redondeo_par(x);
    return r >= kEnteroMin && r <= kEnteroMax;
}

namespace {
// x with d decimals, rounded half away from zero on its decimal value written with
// prec significant digits.
std::string fijo_con_cifras(double x, int d, int prec) {
    if (std::isnan(x) || std::isinf(x)) return "0";
    if (d < 0) d = 0;
    std::string cifras;
    int exp10 = 0;
    digitos_exactos(x, prec, cifras, exp10);
    // cifras holds 15 digits d0.d1d2... times 10^exp10; position of the point:
    long punto = exp10 + 1;   // digits before the point
    // digits to keep: punto + d
    long keep = punto + d;
    std::string entero_dec;   // all kept digits, without point
    if (keep <= 0) {
        bool sube = keep == 0 && cifras[0] >= '5';
        entero_dec = sube ? "1" : "0";
        // value is 10^-d when rounded up, else 0
        std::string r;
        if (sube) {
            std::string digs = std::string(static_cast<size_t>(d), '0');
            if (d == 0) r = "1";
            else { digs[static_cast<size_t>(d) - 1] = '1'; r = "0." + digs; }
        } else {
            r = d == 0 ? "0" : "0." + std::string(static_cast<size_t>(d), '0');
        }
        return (sube && x < 0 ? "-" : "") + r;
    }
    std::string todos = cifras;
    if (static_cast<long>(todos.size()) < keep) todos += std::string(static_cast<size_t>(keep) - todos.size(), '0');
    std::string guardados = todos.substr(0, static_cast<size_t>(keep));
    bool sube = static_cast<long>(todos.size()) > keep && todos[static_cast<size_t>(keep)] >= '5';
    if (sube) {
        long k = keep - 1;
        while (k >= 0) {
            if (guardados[static_cast<size_t>(k)] == '9') {
                guardados[static_cast<size_t>(k)] = '0';
                --k;
            } else {
                ++guardados[static_cast<size_t>(k)];
                break;
            }
        }
        if (k < 0) {
            guardados.insert(guardados.begin(), '1');
            ++punto;
        }
    }
    // leading zeros for values below 1
    std::string ent, dec;
    if (punto <= 0) {
        ent = "0";
        dec = std::string(static_cast<size_t>(-punto), '0') + guardados;
        dec = dec.substr(0, static_cast<size_t>(d));
    } else {
        ent = guardados.substr(0, static_cast<size_t>(punto));
        dec = guardados.substr(static_cast<size_t>(punto));
    }
    size_t nz = ent.find_first_not_of('0');
    ent = nz == std::string::npos ? "0" : ent.substr(nz);
    bool cero = ent == "0" && dec.find_first_not_of('0') == std::string::npos;
    std::string r = (x < 0 && !cero ? "-" : "") + ent;
    if (d > 0) r += "." + dec;
    return r;
}

}  // namespace

// The decimal value as written with 15 significant digits is rounded, as a person would.
std::string formato_fijo(double x, int d) { return fijo_con_cifras(x, d, 15); }
std::string formato_fijo_simple(float x, int d) { return fijo_con_cifras(static_cast<double>(x), d, 7); }

std::string formato_ceros(long long x, int ancho) {
    std::string d = std::to_string(x < 0 ? -x : x);
    if (static_cast<int>(d.size()) < ancho) d = std::string(static_cast<size_t>(ancho) - d.size(), '0') + d;
    return (x < 0 ? "-" : "") + d;
}
