#include "bench/referencia_efemerides.h"

#include <swephexp.h>

RecorridoReferencia recorre_referencia(double juliano_inicio, long pasos, double paso_dias, double longitud_este,
                                       double latitud) {
    // Files mode: the library reads the planets and the Moon from the files of this folder;
    // without them it falls back, unasked, on its analytical theory, which the flag it
    // returns tells.
    swe_set_ephe_path(VK_REFERENCIA_EFEMERIDES);
    static constexpr int kCuerpos[] = {SE_SUN,     SE_MOON,   SE_MERCURY, SE_VENUS, SE_MARS,     SE_JUPITER,
                                       SE_SATURN,  SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_TRUE_NODE};
    RecorridoReferencia r;
    r.bien = true;
    char error[AS_MAXCH];
    for (long n = 0; n < pasos; ++n) {
        const double jd = juliano_inicio + static_cast<double>(n) * paso_dias;
        double nutacion[6];   // true obliquity first
        if (swe_calc_ut(jd, SE_ECL_NUT, SEFLG_SWIEPH, nutacion, error) < 0) r.bien = false;
        for (const int cuerpo : kCuerpos) {
            double x[6];
            const int flag = swe_calc_ut(jd, cuerpo, SEFLG_SWIEPH, x, error);
            if (flag < 0 || !(flag & SEFLG_SWIEPH)) r.bien = false;
            // the declination, turned from the ecliptic as the wave turns its bodies
            double ecliptica[3] = {x[0], x[1], 1}, ecuatorial[3];
            swe_cotrans(ecliptica, ecuatorial, -nutacion[0]);
            r.suma += x[0] + x[1] + ecuatorial[1];
        }
        double cuspides[13], angulos[10];
        if (swe_houses_ex(jd, 0, latitud, longitud_este, 'P', cuspides, angulos) < 0) r.bien = false;
        for (int k = 1; k <= 12; ++k) r.suma += cuspides[k];
        r.suma += angulos[0] + angulos[1] + angulos[3];   // Ascendant, Midheaven, Vertex
    }
    swe_close();
    return r;
}
