/*
 * Keeps the time scale of a calculation and supplies its angle arithmetic. One of the two date
 * setters runs first, since sidereal time and obliquity read the instant only from the century
 * count kept in EstadoCalculo. The remaining functions hold no state.
 */
#include "calc/angulos.h"

#include <cmath>

#include "calc/estado.h"
#include "core/calendario.h"
#include "core/numeros.h"

double fecha_a_juliano(EstadoCalculo& c, double anio, double mes, double dia, double hora, double minuto, double segundo) {
    double dias = dias_desde_1900(anio, mes, dia, hora, minuto, segundo);
    c.dias_1900 = dias;
    c.dia_juliano = dias + 2415020;
    c.siglos_1900 = dias / 36525;
    return dias - 364.5;
}

void fija_juliano(EstadoCalculo& c, double jd) {
    c.dia_juliano = jd;
    c.dias_1900 = jd - 2415020;
    c.siglos_1900 = c.dias_1900 / 36525;
}

double tiempo_sidereo(EstadoCalculo& c, double hora, double longitud) {
    double t = c.siglos_1900;
    double theta0 = 6.646065556 + 2400.051262 * t + 2.5806e-5 * t * t;
    // Hours become degrees at 15 per hour, then west longitude is taken off: 12 h with theta0 at
    // 6.646 gives 279.69, and 276.69 at 3 degrees west.
    double lst = mod360((hora + theta0) * 15 - longitud);
    c.ramc = lst * 0.0174532925199433;
    return c.ramc;
}

double oblicuidad(EstadoCalculo& c) {
    double t = c.siglos_1900;
    c.oblicuidad_media = 23.45229444 - ((-0.00181 * t + 0.0059) * t + 46.845) * t / 3600;
    return c.oblicuidad_media;
}

double mod360(double x) { return x - 360 * std::floor(x / 360); }

double dentro_de_vuelta(double x, double vuelta) {
    // The negated test sends NaN here too, and fmod makes NaN of an infinity, which ends both
    // loops at once; an infinity left alone would never leave them.
    if (!(std::fabs(x) <= 64 * vuelta)) x = std::fmod(x, vuelta);
    while (x < 0) x += vuelta;
    while (x > vuelta) x -= vuelta;
    return x;
}

double envuelve180(double x) {
    x = std::fmod(x, 360.0);
    if (x <= -180) x += 360;
    if (x > 180) x -= 360;
    return x;
}

double normaliza360(double x) {
    double r = x - 360 * std::floor(x / 360);
    return r < 0 ? r + 360 : r;
}

double mod2pi(double x) { return x - kDosPi * std::floor(x / kDosPi); }

double rad_a_grados(double x) { return x * 57.2957795130823; }

double grados_a_rad(double x) { return x * 0.0174532925199433; }

double calc::asin(double x) { return std::atan(x / std::sqrt(1 - x * x)); }

// The added millionth keeps the root above zero: x = 1 gives atan(1000), about 89.94 degrees.
double asin_seguro(double x) { return std::atan(x / (std::sqrt(1.000001 - x * x) + 9.999999e-21)); }

double calc::acos(double x) { return kPi / 2 - std::atan(x / std::sqrt(1 - x * x)); }

double acos_var(double x) {
    // Only numbers within a few units of the 15th digit of -1, 0 or 1 can print as those
    // texts; the text is looked at only for them.
    if (x == 0) return 2 * std::atan(1.0);
    if (std::fabs(std::fabs(x) - 1) < 1e-13) {
        std::string t = Str_sin_blanco(x);
        if (t == "-1") return 4 * std::atan(1.0);
        if (t == "1") return 0;
    }
    return std::atan(-x / std::sqrt(-x * x + 1)) + 2 * std::atan(1.0);
}

double latitud_cero(double& latitud) {
    latitud = 0;
    return 0;
}

double cuadrante(double y, double x) {
    if (x == 0) {
        if (y > 0) return kPi / 2;
        if (y < 0) return 3 * kPi / 2;
        return 0;
    }
    if (y == 0) return x < 0 ? kPi : 0;
    double t = std::atan(y / x);
    // The arc tangent cannot tell opposite quadrants apart. For (1, -1) it gives -45 degrees, this
    // step 135, and the next, for negative y, 315.
    if (t < 0) t += kPi;
    if (y < 0) t += kPi;
    return t;
}
