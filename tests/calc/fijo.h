#pragma once
// A fresh calculation state (and chart options) for each test.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/estado.h"

class ConCalculo : public ::testing::Test {
protected:
    void SetUp() override {
        calculo() = EstadoCalculo{};
        opciones_carta() = OpcionesCarta{};
    }
    EstadoCalculo& c() { return calculo(); }
};

// Angular distance of two angles in degrees, in [0, 180].
inline double distancia_angular(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}
