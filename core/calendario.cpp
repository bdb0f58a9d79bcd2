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
