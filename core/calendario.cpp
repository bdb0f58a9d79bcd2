#include "core/calendario.h"

#include <cmath>

double dias_desde_1900(double y, double m, double d, double h, double mi, double s) {
    auto Int = [](double v) { return std::floor(v); };
    double yy = y < 0 ? y + 1 : y;
    double n = 365 * yy + d + 31 * (m - 1);
    double n2;
    if (m < 3)
        n2 = n + Int((yy - 1) / 4 - Int(Int((yy - 1) / 100 + 1) * 3 / 4));
    else
        n2 = n - Int(0.4 * m + 2.3) + Int(yy / 4) - Int((Int(yy / 100) + 1) * 3 / 4);
    double dias = n2 - 693960 - 365 + ((s / 60 + mi) / 60 + h) / 24 + 364.5;
    // before the reform the Gregorian count is turned into the Julian calendar's
    if (dias < -115848) {
        double x = 12 * (yy + 4800) + m - 3;
        dias -= Int(x / 4800) - Int(x / 1200) + 38;
    }
    return dias;
}

FechaDia fecha_de_juliano(double jd) {
    // The calendar date of a Julian day (the almanacs' algorithm), with the calendar
    // switch where dias_desde_1900 has it rather than at 1582 October 15.
    const double z = std::floor(jd + 0.5);
    double a = z;
    if (jd >= 2299172.0) {
        const double alfa = std::floor((z - 1867216.25) / 36524.25);
        a = z + 1 + alfa - std::floor(alfa / 4);
    }
    const double b = a + 1524;
    const double c = std::floor((b - 122.1) / 365.25);
    const double d = std::floor(365.25 * c);
    const double e = std::floor((b - d) / 30.6001);
    FechaDia f;
    f.dia = static_cast<int>(b - d - std::floor(30.6001 * e));
    f.mes = static_cast<int>(e < 14 ? e - 1 : e - 13);
    f.anio = static_cast<long long>(f.mes > 2 ? c - 4716 : c - 4715);
    if (f.anio <= 0) f.anio -= 1;   // read back, -1 is the astronomical year 0
    return f;
}
