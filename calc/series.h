#pragma once
// The perturbation series of Mercury to Neptune, kept as tables of terms, one term a row,
// and the two ways of summing them: term by term with a sine or cosine each, or from the
// multiples of each base argument built once.
#include <array>
#include <cstdint>
#include <span>

#include "calc/estado.h"
#include "calc/multiplos.h"

namespace series {

// The angles the terms are built from. M1 to M7: mean anomalies of the planets; MS: the
// Sun's; AV: Venus's long-period argument 4.1406 + 2.6227 T; P, Q, S, G: the slow
// arguments of the outer planets, of which V, W, H, zeta, eta, theta and psi are whole
// combinations.
enum Base : uint8_t { bM1, bM2, bM3, bM4, bM5, bM6, bM7, bMS, bAV, bP, bQ, bS, bG, kBases };

// A whole-number combination of base angles plus a constant phase (radians).
struct Arg {
    int8_t k[kBases]{};
    double fase = 0;
};
constexpr Arg arg(Base b) {
    Arg a;
    a.k[b] = 1;
    return a;
}
constexpr Arg operator*(int n, Arg a) {
    for (auto& k : a.k) k = static_cast<int8_t>(k * n);
    a.fase *= n;
    return a;
}
constexpr Arg operator+(Arg a, const Arg& b) {
    for (int i = 0; i < kBases; ++i) a.k[i] = static_cast<int8_t>(a.k[i] + b.k[i]);
    a.fase += b.fase;
    return a;
}
constexpr Arg operator-(const Arg& a, const Arg& b) { return a + (-1) * b; }
constexpr Arg operator+(Arg a, double f) {
    a.fase += f;
    return a;
}
constexpr Arg operator-(Arg a, double f) {
    a.fase -= f;
    return a;
}

enum class Fn : uint8_t { uno, sen, cos };
struct Factor {
    Fn fn = Fn::uno;
    Arg arg{};
};
constexpr Factor Sen(Arg a) { return {Fn::sen, a}; }
constexpr Factor Cos(Arg a) { return {Fn::cos, a}; }

// c0 + c1 nu + c2 nu^2 (nu = T / 5 + 0.1; only the outer planets have c1 and c2).
struct Coef {
    double c0, c1 = 0, c2 = 0;
};

// One term: coefficient x factor x factor (a product of two functions, not the function
// of a sum); a missing factor is 1.
struct Termino {
    Coef coef;
    Factor f1{}, f2{};
};

// The series of one planet, in the units they are summed in (see posicion_planeta):
// dL and B degrees, de units of 1e-7, da units of 1e-6 AU (Uranus: AU), db degrees,
// lon degrees, rad AU (Uranus and Neptune: units of 1e-6 AU). An empty span is 0.
struct SeriePlaneta {
    std::span<const Termino> dL, B, de, da, db, lon, rad;
};
const SeriePlaneta& serie_planeta(int planeta);   // 1 Mercury .. 7 Neptune

// The values of the base angles (radians) and nu.
struct Argumentos {
    double x[kBases]{};
    double nu = 0;
};
// The arguments that depend on T = siglos_1900 alone: AV, P, Q, S, G and nu. M1 to M7
// and MS are the caller's.
void argumentos_de_tiempo(double siglos, Argumentos& a);

using Sumas = SumasSerie;   // the seven sums of one planet, as summed

// Every term with a sine or cosine of its own argument.
Sumas suma_directa(int planeta, const Argumentos& a);
// The same from the multiples of the base angles, each distinct argument evaluated once.
Sumas suma_rapida(int planeta, const Argumentos& a);
// The highest multiple of each base the planet's series use.
const std::array<int, kBases>& hasta(int planeta);
// The same sums from multiples the caller built (each base at least up to hasta(planeta)),
// as suma_rapida builds them from the base angles, and nu.
Sumas suma_rapida(int planeta, const Multiplos* const (&m)[kBases], double nu);
// The four outer planets at once (they share P, Q, S and G); sumas[4] to sumas[7].
void suma_rapida_exteriores(const Argumentos& a, Sumas (&sumas)[8]);

}  // namespace series
