// Every body against the same theories worked out apart from the code: the series, the
// orbital elements, the lunar terms and Pluto's ellipse written out again from their
// published tables by tools/efemerides/genera_series.py, at instants from 1600 to 2400.
// The two computations follow the same formulas in double precision, so they agree far
// below any printed digit: a wrong or changed coefficient anywhere shows.
#include <cmath>

#include "calc/angulos.h"
#include "calc/luna.h"
#include "calc/planetas.h"
#include "calc/pluton.h"
#include "calc/sol.h"
#include "tests/calc/fijo.h"
#include "tests/calc/referencia_series.h"

namespace {

using Series = ConCalculo;

struct Valor {
    double longitud = 0, latitud = 0, helio = 0;
};

// Degrees. Well within the 1e-5 degrees a user could ever see, and small enough that a
// change of one unit in the last printed digit of any term of the series is caught.
constexpr double kTolerancia = 1e-8;

// Each body of one instant, in the order of the positions pass (the planets read the Sun).
std::array<Valor, 12> calcula(EstadoCalculo& c, double jd) {
    std::array<Valor, 12> v{};
    fija_juliano(c, jd);
    v[1].longitud = sol_aparente(c);
    v[1].helio = c.longitudes_helio[1];
    v[2].longitud = nodo_verdadero(c);
    v[3].longitud = luna(c);
    v[3].latitud = c.latitud_astro;
    elementos_planetas(c);
    for (int i = 1; i <= 7; ++i) {
        v[i + 3].longitud = posicion_planeta(c, i);
        v[i + 3].latitud = c.latitud_astro;
        v[i + 3].helio = c.longitud_heliocentrica;
    }
    v[11].longitud = pluton(c);
    v[11].latitud = c.latitud_astro;
    v[11].helio = c.longitudes_helio[11];
    return v;
}

TEST_F(Series, CadaCuerpoComoLasTablas) {
    for (bool directas : {false, true}) {
        double jd = -1;
        std::array<Valor, 12> v{};
        double peor = 0;
        for (const ValorSerie& r : kValoresSeries) {
            if (r.jd != jd) {
                jd = r.jd;
                c() = EstadoCalculo{};
                c().series_directas = directas;
                v = calcula(c(), jd);
            }
            const Valor& x = v[r.punto];
            const double dl = distancia_angular(x.longitud, r.longitud);
            EXPECT_LT(dl, kTolerancia) << "point " << r.punto << " JD " << r.jd << " " << x.longitud << " " << r.longitud;
            EXPECT_NEAR(x.latitud, r.latitud, kTolerancia) << "point " << r.punto << " JD " << r.jd;
            EXPECT_LT(distancia_angular(x.helio, r.helio), kTolerancia) << "point " << r.punto << " JD " << r.jd;
            peor = std::max({peor, dl, std::fabs(x.latitud - r.latitud), distancia_angular(x.helio, r.helio)});
        }
        RecordProperty(directas ? "peor_directas" : "peor", std::to_string(peor));
    }
}

}  // namespace
