#pragma once
// A temporary program folder (for prefer.ini) with a fresh core and calculation state.
#include "calc/angulos.h"
#include "calc/ecuatorial.h"
#include "calc/estado.h"
#include "core/estado.h"
#include "core/registro.h"
#include "core/textos.h"
#include "tests/calc/fijo.h"
#include "tests/common/carpeta_prueba.h"

class ConCarta : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        calculo() = EstadoCalculo{};
        opciones_carta() = OpcionesCarta{};
        asigna(nucleo().reg_natal.TipoHora, "01");
    }
    EstadoCalculo& c() { return calculo(); }
    void sistema(const char* codigo) { ASSERT_TRUE(escribe_prefer("Casas", "sistema", codigo)); }

    // Puts the angles of a RAMC, obliquity and latitude into slot carta_actual, as the
    // chart-angles stage leaves them, with the Vertex.
    void angulos(double ramc_grados, double eps, double lat) {
        double ramc = ramc_grados * kGradRad;
        AngulosCarta a = angulos_de_ramc(ramc, eps, lat);
        auto& p = c().posiciones_carta[c().carta_actual];
        p[21] = a.mc;
        p[12] = a.ascendente;
        p[24] = a.punto_este;
        p[15] = mod360(a.mc + 180);
        p[18] = mod360(a.ascendente + 180);
        calcula_vertex(lat, ramc, eps);
    }
    std::array<double, 13> cuspides() const {
        std::array<double, 13> r{};
        const auto& p = calculo().posiciones_carta[calculo().carta_actual];
        for (int k = 1; k <= 12; ++k) r[k] = p[11 + k];
        return r;
    }
};
