#pragma once
// A chart of its own and chart options for each test.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/estado.h"

class ConCalculo : public ::testing::Test {
protected:
    EstadoCalculo& c() { return estado_; }
    OpcionesCarta& o() { return opciones_; }

private:
    EstadoCalculo estado_;
    OpcionesCarta opciones_;
};

// Angular distance of two angles in degrees, in [0, 180].
inline double distancia_angular(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}
