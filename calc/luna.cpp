/*
 * Computes the Moon's longitude and latitude and, separately, the longitude of its true node, all
 * in degrees. luna builds mean arguments from the clocks in the state, corrects them, then sums
 * one table of sine terms for longitude and another for latitude. The longitude is returned, while
 * the latitude is left in latitud_astro, where the next body routine may replace it.
 * nodo_verdadero shares nothing with luna but siglos_1900, so either can run first once the clocks
 * are set.
 */
#include "calc/luna.h"

#include <cmath>
#include <cstdint>

#include "calc/angulos.h"
#include "calc/estado.h"
#include "calc/multiplos.h"

namespace {

// One periodic term: coefficient (degrees) times 1, E or E squared times the sine of the
// multiples of D, M, M', F.
struct TerminoLunar {
    // Signed multiples: the row {2, 0, -1, 0, 0, 1.27402} stands for 1.27402 sin(2D - M').
    int8_t d, m, mp, f;
    // Equals the absolute value of m in each row of both tables, and indexes factor, so it must
    // stay within 0 to 2.
    int8_t potencia_e;   // 0, 1 or 2
    double coef;
};

constexpr TerminoLunar terminos_longitud[] = {
    // D, M, M', F, E^n, coefficient
    {0, 0, 1, 0, 0, 6.28875},
    {2, 0, -1, 0, 0, 1.27402},
    {2, 0, 0, 0, 0, 0.658309},
    {0, 0, 2, 0, 0, 0.213616},
    {0, 1, 0, 0, 1, -0.185596},
    {0, 0, 0, 2, 0, -0.114336},
    {2, 0, -2, 0, 0, 0.058793},
    {2, -1, -1, 0, 1, 0.057212},
    {2, 0, 1, 0, 0, 0.05332},
    {2, -1, 0, 0, 1, 0.045874},
    {0, -1, 1, 0, 1, 0.041024},
    {1, 0, 0, 0, 0, -0.034718},
    {0, 1, 1, 0, 1, -0.030465},
    {2, 0, 0, -2, 0, 0.015326},
    {0, 0, 1, 2, 0, -0.012528},
    {0, 0, -1, 2, 0, -0.01098},
    {4, 0, -1, 0, 0, 0.010674},
    {0, 0, 3, 0, 0, 0.010034},
    {4, 0, -2, 0, 0, 0.008548},
    {2, 1, -1, 0, 1, -0.00791},
    {2, 1, 0, 0, 1, -0.006783},
    {-1, 0, 1, 0, 0, 0.005162},
    {1, 1, 0, 0, 1, 0.005},
    {2, -1, 1, 0, 1, 0.004049},
    {2, 0, 2, 0, 0, 0.003996},
    {4, 0, 0, 0, 0, 0.003862},
    {2, 0, -3, 0, 0, 0.003665},
    {0, -1, 2, 0, 1, 0.002695},
    {-2, 0, 1, -2, 0, 0.002602},
    {2, -1, -2, 0, 1, 0.002396},
    {1, 0, 1, 0, 0, -0.002349},
    {2, -2, 0, 0, 2, 0.002249},
    {0, 1, 2, 0, 1, -0.002125},
    {0, 2, 0, 0, 2, -0.002079},
    {2, -2, -1, 0, 2, 0.002059},
    {2, 0, 1, -2, 0, -0.001773},
    {2, 0, 0, 2, 0, -0.001595},
    {4, -1, -1, 0, 1, 0.00122},
    {0, 0, 2, 2, 0, -0.00111},
    {-3, 0, 1, 0, 0, 0.000892},
    {2, 1, 1, 0, 1, -0.000811},
    {4, -1, -2, 0, 1, 0.000761},
    {0, -2, 1, 0, 2, 0.000717},
    {-2, -2, 1, 0, 2, 0.000704},
    {2, 1, -2, 0, 1, 0.000693},
    {2, -1, 0, -2, 1, 0.000598},
    {4, 0, 1, 0, 0, 0.00055},
    {0, 0, 4, 0, 0, 0.000538},
    {4, -1, 0, 0, 1, 0.000521},
    {-1, 0, 2, 0, 0, 0.000486},
};

// Each row has an odd multiple of F, so the latitude changes sign when F advances by half a turn.
constexpr TerminoLunar terminos_latitud[] = {
    // D, M, M', F, E^n, coefficient
    {0, 0, 0, 1, 0, 5.12819},
    {0, 0, 1, 1, 0, 0.280606},
    {0, 0, 1, -1, 0, 0.277693},
    {2, 0, 0, -1, 0, 0.173238},
    {2, 0, -1, 1, 0, 0.055413},
    {2, 0, -1, -1, 0, 0.046272},
    {2, 0, 0, 1, 0, 0.032573},
    {0, 0, 2, 1, 0, 0.017198},
    {2, 0, 1, -1, 0, 0.009266999},
    {0, 0, 2, -1, 0, 0.008823},
    {2, -1, 0, -1, 1, 0.008247},
    {2, 0, -2, -1, 0, 0.004323},
    {2, 0, 1, 1, 0, 0.0042},
    {-2, -1, 0, 1, 1, 0.003372},
    {2, -1, -1, 1, 1, 0.002472},
    {2, -1, 0, 1, 1, 0.002222},
    {2, -1, -1, -1, 1, 0.002072},
    {0, -1, 1, 1, 1, 0.001877},
    {4, 0, -1, -1, 0, 0.001828},
    {0, 1, 0, 1, 1, -0.001803},
    {0, 0, 0, 3, 0, -0.00175},
    {0, -1, 1, -1, 1, 0.00157},
    {1, 0, 0, 1, 0, -0.001487},
    {0, 1, 1, 1, 1, -0.001481},
    {0, -1, -1, 1, 1, 0.001417},
    {0, -1, 0, 1, 1, 0.00135},
    {-1, 0, 0, 1, 0, 0.00133},
    {0, 0, 3, 1, 0, 0.001106},
    {4, 0, 0, -1, 0, 0.00102},
    {4, 0, -1, 1, 0, 0.000833},
    {0, 0, 1, -3, 0, 0.000781},
    {4, 0, -2, 1, 0, 0.00067},
    {2, 0, 0, -3, 0, 0.000606},
    {2, 0, 2, -1, 0, 0.000597},
    {2, -1, 1, -1, 1, 0.000492},
    {-2, 0, 2, -1, 0, 0.00045},
    {0, 0, 3, -1, 0, 0.000439},
    {2, 0, 2, 1, 0, 0.000423},
    {2, 0, -3, -1, 0, 0.000422},
    {2, 1, -1, 1, 1, -0.000367},
    {2, 1, 0, 1, 1, -0.000353},
    {4, 0, 0, 1, 0, 0.000331},
    {2, -1, 1, 1, 1, 0.000317},
    {2, -2, 0, -1, 2, 0.000306},
    {0, 0, 1, 3, 0, -0.000283},
};

// The row counts are fixed here so that a term lost or pasted twice while editing stops the build.
static_assert(std::size(terminos_longitud) == 50);
static_assert(std::size(terminos_latitud) == 45);

// Sum of coefficient x factor x sin(argument) over a table.
template <size_t N>
double suma(const TerminoLunar (&tabla)[N], const double (&factor)[3], const Multiplos& d, const Multiplos& m,
            const Multiplos& mp, const Multiplos& f) {
    double s = 0;
    for (const auto& x : tabla) {
        // Multiplying the four turns adds their angles, so g.s is the sine of the whole argument
        // without a sine call per term.
        Giro g = d.giro(x.d) * m.giro(x.m) * mp.giro(x.mp) * f.giro(x.f);
        s += x.coef * factor[x.potencia_e] * g.s;
    }
    return s;
}

// Same sum as suma, but takes the angles themselves in radians and calls the sine once per row; a
// change to one must be made in the other.
template <size_t N>
double suma_directa(const TerminoLunar (&tabla)[N], const double (&factor)[3], double d, double m, double mp,
                    double f) {
    double s = 0;
    for (const auto& x : tabla)
        s += x.coef * factor[x.potencia_e] * std::sin(x.d * d + x.m * m + x.mp * mp + x.f * f);
    return s;
}

}  // namespace

double luna(EstadoCalculo& c) {
    const double t = c.siglos_1900, t2 = t * t, dd = c.dias_1900;
    const double k = kGradRad;

    // Whole turns are dropped before scaling to degrees, which keeps precision for dates far from
    // the epoch. At dd = 0 and t = 0 only the constant, 270.434164, remains.
    double lp = 360 * frac(dd / 27.32158213) + 270.434164 - (0.001133 - 0.0000019 * t) * t2;
    double m = 360 * frac(dd / 365.2596407) + 358.475833 - (0.00015 + 0.0000033 * t) * t2;
    double mp = 360 * frac(dd / 27.55455094) + 296.104608 + (0.009192 + 0.0000144 * t) * t2;
    double d = 360 * frac(dd / 29.53058868) + 350.737486 - (0.001436 - 0.0000019 * t) * t2;
    double f = 360 * frac(dd / 27.21222039) + 11.250889 - (0.003211 + 0.0000003 * t) * t2;
    // The minus sign makes the node run backwards through the zodiac, one turn in about 6798 days.
    double om = -360 * frac(dd / 6798.363307) + 259.183275 + (0.002078 + 0.000022 * t) * t2;

    double a = 51.2 + 20.2 * t;
    double b = 0.003964 * std::sin((346.56 + (132.87 - 0.0091731 * t) * t) * k);
    double w = om + 275.05 - 2.3 * t;
    double sa = std::sin(a * k), som = std::sin(om * k), sw = std::sin(w * k);
    // Small periodic corrections in degrees. They must come before the sums, which take the
    // corrected arguments; om itself stays uncorrected for the latitude factor below.
    lp += 0.000233 * sa + b + 0.001964 * som;
    m -= 0.001778 * sa;
    mp += 0.000817 * sa + b + 0.002541 * som;
    d += 0.002011 * sa + b + 0.001964 * som;
    f += b - 0.024691 * som - 0.004328 * sw;

    // Scales the terms that contain M. At t = 1 it is 1 - 0.00250252 = 0.99749748, and its square,
    // for terms in 2M, is about 0.995.
    double e = 1 - (0.002495 + 0.00000752 * t) * t;
    const double factor[3] = {1, e, e * e};

    double lon, lat;
    if (c.series_directas) {
        lon = suma_directa(terminos_longitud, factor, d * k, m * k, mp * k, f * k);
        lat = suma_directa(terminos_latitud, factor, d * k, m * k, mp * k, f * k);
    } else {
        // The limits are the largest multiples found in either table: 4 D, 2 M, 4 M' and 3 F. A
        // new row beyond one of them needs that limit raised as well.
        Multiplos md(d * k, 4), mm(m * k, 2), mmp(mp * k, 4), mf(f * k, 3);
        lon = suma(terminos_longitud, factor, md, mm, mmp, mf);
        lat = suma(terminos_latitud, factor, md, mm, mmp, mf);
    }
    // The series gives only the departure from the mean longitude, so lp is added before reducing
    // to one turn.
    lon = dentro_de_vuelta(lon + lp, 360);

    // The factor stays within about 0.00054 of 1, so it changes the size of the latitude slightly
    // and never its sign.
    c.latitud_astro = lat * (1 - 0.0004664 * std::cos(om * k) - 0.0000754 * std::cos(w * k));
    return lon;
}

double nodo_verdadero(EstadoCalculo& c) {
    double t = c.siglos_1900, t2 = t * t;
    double lp = 973563 + 1732564379 * t - 4 * t2;
    double gp = 1012395 + 6189 * t;
    double om = 933060 - 6962911 * t + 7.5 * t2;
    double g = 1203586 + 14648523 * t - 37 * t2;
    double d = 1262655 + 1602961611 * t - 5 * t2;
    // The arguments come from differences of mean longitudes, divided by 3600 to give degrees.
    // They may span many turns or be negative, which the sines accept.
    double mp = (lp - g) / 3600;
    double m = (lp - d - gp) / 3600;
    double f = (lp - om) / 3600;
    double dg = d / 3600;
    const double k = kGradRad;
    double nodo = om - 5392 * std::sin((2 * dg - 2 * f) * k) - 541 * std::sin(m * k) - 442 * std::sin(2 * dg * k) +
                  423 * std::sin(2 * f * k) - 291 * std::sin((2 * mp - 2 * f) * k);
    return mod360(nodo / 3600);
}
