/*
 * Checks the positions of planets 1 to 7 against reference values, against the geometry and
 * against a second way of computing the same thing. The chart state carries everything: prepara
 * fills in the instant, the Sun and the orbital elements, and posicion_planeta then returns a
 * longitude and leaves the latitude, heliocentric longitude and anomalies behind. Each call
 * overwrites those shared fields, so the tests copy them before asking for the next body. The
 * series tests work one level lower, comparing the sums themselves without a chart state.
 */
#include <cmath>

#include "calc/angulos.h"
#include "calc/luna.h"
#include "calc/planetas.h"
#include "calc/pluton.h"
#include "calc/series.h"
#include "calc/sol.h"
#include "tests/calc/fijo.h"

namespace {

using Planetas = ConCalculo;

// The order matters: the instant must be in the state before the Sun and the elements are computed
// for it, and all three before any planet is asked for.
void prepara(EstadoCalculo& c, double jd) {
    fija_juliano(c, jd);
    sol_aparente(c);
    elementos_planetas(c);
}

TEST_F(Planetas, LongitudesEnElSiglo1) {
    // T = 1 with the Sun of the same instant; known to one decimal
    const double esperadas[8] = {0, 271.9, 241.6, 328.0, 25.3, 40.4, 314.8, 303.2};
    for (bool directas : {false, true}) {
        c() = EstadoCalculo{};
        c().series_directas = directas;
        prepara(c(), 2451545.0);
        for (int i = 1; i <= 7; ++i) {
            double l = posicion_planeta(c(), i);
            EXPECT_NEAR(l, esperadas[i], 0.05) << i;
            // Planet i keeps its heliocentric longitude in slot i + 3, so Mars, planet 3, is in
            // slot 6.
            EXPECT_EQ(c().longitudes_helio[i + 3], c().longitud_heliocentrica) << i;
        }
    }
}

TEST_F(Planetas, HeliocentricaDeMarteCercaDe360) {
    prepara(c(), 2451545.0);
    posicion_planeta(c(), 3);
    // So near the wrap, an unreduced angle would show up as about -0.6 instead of 359.4.
    EXPECT_NEAR(c().longitud_heliocentrica, 359.4, 0.05);
    EXPECT_GE(c().longitud_heliocentrica, 0);
    EXPECT_LE(c().longitud_heliocentrica, 360);
}

TEST_F(Planetas, SegundoPasoCorrigeElTiempoDeLuz) {
    // Neptune: the light time of about 0.17 days moves the mean anomaly by about 0.001 degree
    prepara(c(), 2451545.0);
    // The elements are indexed from 0, so planet 7 is entry 6.
    const ElementosOrbitales e = c().elementos_orbitales[6];
    series::Argumentos a;
    series::argumentos_de_tiempo(c().siglos_1900, a);
    series::Sumas s = series::suma_directa(7, a);
    // The mean anomaly is the mean longitude less the perihelion, so its perturbation is dL less
    // the perihelion's share, B divided by the eccentricity.
    double dm = s.dL * kGradRad - kGradRad * s.B / e.excentricidad;
    posicion_planeta(c(), 7);
    double sin_luz = (e.longitud_media - e.perihelio) * kGradRad + dm;
    // Positive because light left the planet earlier, when its mean anomaly was smaller. Divided
    // by the daily motion it gives back the light time in days: 0.001 degree at roughly 0.006
    // degree a day is about 0.17.
    double corrimiento = (sin_luz - c().anomalia_media) * kRadGrad;
    double tau = corrimiento / e.movimiento_diario;
    EXPECT_NEAR(tau, 0.17, 0.01);
    EXPECT_NEAR(corrimiento, 0.001, 0.0002);
}

TEST_F(Planetas, NormalizaLongitudMedia) {
    struct Caso {
        double l, reducida;
    };
    // Whole negative turns end at 360 and not at 0: -720 gives 360 while 720 gives 0. Both ends of
    // the range can therefore occur.
    for (const Caso& k : {Caso{720, 0}, Caso{-720, 360}, Caso{-30, 330}, Caso{370, 10}, Caso{359, 359}}) {
        c().elementos_orbitales[7].longitud_media = k.l;
        normaliza_longitud_media(c(), 8);
        EXPECT_NEAR(c().elementos_orbitales[7].longitud_media, k.reducida, 1e-12) << k.l;
    }
}

// No term of planets 4 to 7 may hold a multiple of the bases bM1 to bMS in either factor. Their
// sums then stay the same when only those arguments change, and need not be formed again for the
// second pass.
TEST_F(Planetas, SeriesSinCambioEntrePasosDeLosExteriores) {
    for (int i = 4; i <= 7; ++i) {
        const auto& s = series::serie_planeta(i);
        for (auto tabla : {s.dL, s.B, s.de, s.da, s.db, s.lon, s.rad})
            for (const auto& t : tabla)
                for (const auto* f : {&t.f1, &t.f2})
                    for (int b = series::bM1; b <= series::bMS; ++b) EXPECT_EQ(f->arg.k[b], 0) << i;
    }
}

TEST_F(Planetas, SumaRapidaIgualALaDirecta) {
    // the multiples built from one sine and cosine agree with the term-by-term sums
    auto compara = [](const series::Sumas& d, const series::Sumas& r, int i, double t) {
        // Reads the seven sums as an array starting at dL, so Sumas must keep them as consecutive
        // doubles with dL first.
        const double* pd = &d.dL;
        const double* pr = &r.dL;
        // The tolerance grows with the size of the sum: one of 99 may differ by 1e-9, one near 0
        // by 1e-11.
        for (int q = 0; q < 7; ++q) EXPECT_NEAR(pd[q], pr[q], 1e-11 * (1 + std::fabs(pd[q]))) << i << " " << t;
    };
    for (double t = -30; t <= 30; t += 0.37) {
        series::Argumentos a;
        // Arbitrary angles stand in for the mean anomalies. fmod keeps the sign of its operand, so
        // negative angles are tried too.
        for (int b = series::bM1; b <= series::bMS; ++b) a.x[b] = std::fmod(t * 1234.5 + b * 0.7, 6.3);
        series::argumentos_de_tiempo(t, a);
        series::Sumas exteriores[8];
        series::suma_rapida_exteriores(a, exteriores);
        for (int i = 1; i <= 7; ++i) {
            series::Sumas d = series::suma_directa(i, a);
            compara(d, series::suma_rapida(i, a), i, t);
            if (i >= 4) compara(d, exteriores[i], i, t);
        }
    }
}

TEST_F(Planetas, MultiplosCompartidosDanLasMismasSumas) {
    // the planets of one call share multiples built up to the highest any of them needs:
    // each planet's sums from those are exactly the sums from its own
    for (double t = -30; t <= 30; t += 0.37) {
        series::Argumentos a;
        for (int b = series::bM1; b <= series::bMS; ++b) a.x[b] = std::fmod(t * 1234.5 + b * 0.7, 6.3);
        series::argumentos_de_tiempo(t, a);
        Multiplos m[series::kBases];
        const Multiplos* pm[series::kBases];
        for (int b = 0; b < series::kBases; ++b) {
            // Built up to kMax whatever the planet needs. The exact comparison below holds only if
            // a higher limit leaves the lower multiples unchanged to the last bit.
            m[b].calcula(a.x[b], Multiplos::kMax);
            pm[b] = &m[b];
        }
        for (int i = 1; i <= 7; ++i) {
            const series::Sumas propias = series::suma_rapida(i, a), compartidas = series::suma_rapida(i, pm, a.nu);
            const double* p = &propias.dL;
            const double* q = &compartidas.dL;
            for (int k = 0; k < 7; ++k) EXPECT_EQ(p[k], q[k]) << i << " " << t << " " << k;
        }
    }
}

TEST_F(Planetas, PosicionesRapidasDentroDe1e9DeLasDirectas) {
    double peor = 0;
    for (double jd = 1500000; jd < 2800000; jd += 4321.7) {
        // Indexed by mode (0 fast, 1 direct), body (1 to 7 the planets, 8 the Moon) and quantity
        // (longitude, latitude, heliocentric longitude).
        double v[2][11][3];
        for (int modo = 0; modo < 2; ++modo) {
            c() = EstadoCalculo{};
            c().series_directas = modo == 1;
            prepara(c(), jd);
            for (int i = 1; i <= 7; ++i) {
                v[modo][i][0] = posicion_planeta(c(), i);
                v[modo][i][1] = c().latitud_astro;
                v[modo][i][2] = c().longitud_heliocentrica;
            }
            v[modo][8][0] = luna(c());
            v[modo][8][1] = c().latitud_astro;
            // The Moon has no heliocentric value here; equal zeros keep the comparison loop
            // uniform.
            v[modo][8][2] = 0;
        }
        // The angular distance keeps a pair such as 359.9999999999 and 0 from counting as a whole
        // turn.
        for (int i = 1; i <= 8; ++i)
            for (int q = 0; q < 3; ++q) peor = std::max(peor, distancia_angular(v[0][i][q], v[1][i][q]));
    }
    EXPECT_LT(peor, 1e-9);
}

TEST_F(Planetas, JuntosIgualQueUnoAUno) {
    for (bool directas : {false, true}) {
        for (double jd = 2000000; jd < 2700000; jd += 12345.6) {
            c() = EstadoCalculo{};
            c().series_directas = directas;
            prepara(c(), jd);
            double lon[8], lat[8], helio[8];
            for (int i = 1; i <= 7; ++i) {
                lon[i] = posicion_planeta(c(), i);
                lat[i] = c().latitud_astro;
                helio[i] = c().longitud_heliocentrica;
            }
            // A copy and not a reference, because c() is reset on the next line.
            const EstadoCalculo uno = c();
            c() = EstadoCalculo{};
            c().series_directas = directas;
            prepara(c(), jd);
            double jl[8], jb[8], jh[8];
            posiciones_planetas(c(), jl, jb, jh);
            for (int i = 1; i <= 7; ++i) {
                // Exact equality: the joint call must do the same arithmetic as the single ones,
                // not merely come close.
                EXPECT_EQ(jl[i], lon[i]) << jd << " " << i;
                EXPECT_EQ(jb[i], lat[i]) << jd << " " << i;
                EXPECT_EQ(jh[i], helio[i]) << jd << " " << i;
            }
            // and the shared values are left as one call after another leaves them
            const EstadoCalculo& j = c();
            // These fields hold the last planet's values, so the joint call has to finish with
            // planet 7.
            EXPECT_EQ(j.longitudes_helio, uno.longitudes_helio);
            EXPECT_EQ(j.latitud_astro, uno.latitud_astro);
            EXPECT_EQ(j.longitud_heliocentrica, uno.longitud_heliocentrica);
            EXPECT_EQ(j.anomalia_media, uno.anomalia_media);
            EXPECT_EQ(j.excentricidad_orbita, uno.excentricidad_orbita);
            EXPECT_EQ(j.anomalia_verdadera, uno.anomalia_verdadera);
            EXPECT_EQ(j.anomalia_excentrica, uno.anomalia_excentrica);
            EXPECT_EQ(j.anomalia_reducida, uno.anomalia_reducida);
            EXPECT_EQ(j.residuo_kepler, uno.residuo_kepler);
            EXPECT_EQ(j.correccion_longitud, uno.correccion_longitud);
            EXPECT_EQ(j.correccion_radio, uno.correccion_radio);
        }
    }
}

TEST_F(Planetas, LatitudEnConjuncionYOposicionSinNaN) {
    struct Caso {
        const char* que;
        double r, beta, R, delta;
    };
    const Caso casos[] = {
        {"Jupiter at opposition", 5.2, 0.02, 0.99, 0},
        {"Jupiter at conjunction", 5.2, -0.02, 1.01, kPi},
        {"Venus at inferior conjunction", 0.72, 0.05, 1.0, 0},
        {"Mercury at superior conjunction", 0.39, -0.1, 0.98, kPi},
    };
    // Heliocentric longitude l = delta with the Earth at longitude 0: the direction seen
    // from the Earth less l, as the geometry gives it.
    auto lambda_menos_l = [](double r, double cb, double R, double d) {
        // With the Earth at (R, 0), the planet's position in the ecliptic plane less the Earth's
        // gives the direction seen, and taking away d leaves its angle from the heliocentric
        // longitude.
        return std::atan2(r * cb * std::sin(d), r * cb * std::cos(d) - R) - d;
    };
    for (const auto& k : casos) {
        double cb = std::cos(k.beta), s = std::sin(k.beta);
        // The heliocentric longitude is set to 1 radian, and the geocentric one is that plus the
        // difference just worked out.
        double en = latitud_geocentrica(k.r, cb, s, 1.0 + lambda_menos_l(k.r, cb, k.R, k.delta), 1.0, k.R, k.delta);
        ASSERT_TRUE(std::isfinite(en)) << k.que;
        // On the line through Sun and Earth the latitude is the height over the distance in the
        // plane. For Jupiter at opposition that is 0.104 / 4.209, about 1.415 degrees.
        double esperada = std::atan(k.r * s / std::fabs(k.r * cb * std::cos(k.delta) - k.R)) * kRadGrad;
        EXPECT_NEAR(en, esperada, 1e-9) << k.que;
        // and it is the limit from either side of the exact alignment
        for (double eps : {1e-7, -1e-7, 2e-6, -2e-6}) {
            double d = k.delta + eps;
            double cerca = latitud_geocentrica(k.r, cb, s, 1.0 + lambda_menos_l(k.r, cb, k.R, d), 1.0, k.R, d);
            EXPECT_NEAR(en, cerca, 1e-5) << k.que;
        }
    }
    // the exact alignment itself: 0 / 0 in the plain quotient
    EXPECT_TRUE(std::isfinite(latitud_geocentrica(5.2, 1, 0.01, 1.0, 1.0, 1.0, 0)));
    // A planet inside the Earth's orbit at delta 0 is seen towards the Sun, opposite its
    // heliocentric direction: atan2(0, 0.72 - 1) is pi.
    EXPECT_TRUE(std::isfinite(latitud_geocentrica(0.72, 1, 0.01, 1.0 + M_PI, 1.0, 1.0, 0)));
}

TEST_F(Planetas, SinNaNEnUnBarridoLargo) {
    for (double jd = 2200000; jd < 2600000; jd += 97.3) {
        prepara(c(), jd);
        for (int i = 1; i <= 7; ++i) {
            double l = posicion_planeta(c(), i);
            // Stops at the first value that is not finite, before the range checks use it.
            ASSERT_TRUE(std::isfinite(l) && std::isfinite(c().latitud_astro)) << jd << " " << i;
            EXPECT_GE(l, 0);
            EXPECT_LE(l, 360);
            EXPECT_LT(std::fabs(c().latitud_astro), i <= 2 ? 9.0 : 8.0) << jd << " " << i;
        }
    }
}

}  // namespace
