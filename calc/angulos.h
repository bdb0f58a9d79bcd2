#pragma once
// The time scale of every calculation and the small angle helpers of the core.
// Angles are degrees unless a name says radians.
#include <cmath>

#include "calc/estado.h"

// Sets dia_juliano, dias_1900 and siglos_1900 for a calendar date and time (universal
// time when a chart is cast) and returns dias_1900 - 364.5. Dates before 1582 October 26,
// 12:00 are Julian-calendar dates; the count is linear in day, hour, minute and second.
double fecha_a_juliano(EstadoCalculo& c, double anio, double mes, double dia, double hora, double minuto, double segundo);

// Sets the three clocks for a Julian day directly.
void fija_juliano(EstadoCalculo& c, double dia_juliano);

// Local sidereal time as the right ascension of the meridian, radians in [0, 2 pi); also
// kept in ramc. hora: universal time in hours; longitud: degrees, positive west. Reads
// siglos_1900, which must hold the instant (date and hour).
double tiempo_sidereo(EstadoCalculo& c, double hora, double longitud);

// Mean obliquity of the ecliptic for siglos_1900, degrees; also kept in oblicuidad_media.
double oblicuidad(EstadoCalculo& c);

// The part of x above the whole number below it, [0, 1).
inline double frac(double x) { return x - std::floor(x); }

double mod360(double x);          // [0, 360)
// x brought into [0, vuelta] as adding or taking away one turn at a time while it is
// below 0 or above vuelta does. A value more than 64 turns away (only a date far outside
// any ephemeris gives one) is first reduced at once, so the count of steps never depends
// on the input; NaN and the infinities give NaN.
double dentro_de_vuelta(double x, double vuelta);
double envuelve180(double x);     // (-180, 180]: the shorter way round
double normaliza360(double x);
double mod2pi(double x);          // radians
double rad_a_grados(double x);
double grados_a_rad(double x);
// The core's own arc sine and arc cosine, from the arc tangent (|x| < 1); their plain
// names belong to the C library, hence the namespace.
namespace calc {
double asin(double x);
double acos(double x);
}  // namespace calc
double asin_seguro(double x);     // finite at x = +-1
// Arc cosine with exact answers where the number's text is "-1", "0" or "1".
double acos_var(double x);
double latitud_cero(double& latitud);

// The angle of the point (x, y) in [0, 2 pi), from the arc tangent of y / x turned into
// the right quadrant. On the axes, where y / x has no value, the angle of the axis.
double cuadrante(double y, double x);

constexpr double kPi = 3.14159265358979;
constexpr double kDosPi = 6.28318530717958;
constexpr double kGradRad = 0.017453292519943278;   // degrees to radians
constexpr double kRadGrad = 57.29577951308238;      // radians to degrees
