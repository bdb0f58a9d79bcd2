#pragma once
// A temporary program folder (for prefer.ini) with a fresh person, and a chart and chart
// options of the test's own.
#include "calc/angulos.h"
#include "calc/carta.h"
#include "calc/ecuatorial.h"
#include "calc/estado.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/registro.h"
#include "core/textos.h"
#include "tests/calc/fijo.h"
#include "tests/common/carpeta_prueba.h"

class ConCarta : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        asigna(nucleo().reg_natal.TipoHora, "01");
    }
    EstadoCalculo& c() { return estado_; }
    const EstadoCalculo& c() const { return estado_; }
    OpcionesCarta& o() { return opciones_; }
    // The house system chosen as the main window does: the setting, and the options of the
    // charts cast from now on.
    void sistema(const char* codigo) {
        ASSERT_TRUE(escribe_prefer("Casas", "sistema", codigo));
        opciones_.sistema_casas = codigo_sistema_prefer();
    }

    // The chart of reg_natal as the windows cast it: the options with the house system of
    // prefer.ini; the place triple goes to modo_llamada.
    void calcula_registro(bool completa) {
        OpcionesCarta con_sistema = opciones_;
        con_sistema.sistema_casas = codigo_sistema_prefer();
        nucleo().modo_llamada = calcula_carta(estado_, nucleo().reg_natal, con_sistema, completa);
    }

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
        calcula_vertex(c(), lat, ramc, eps);
    }
    std::array<double, 13> cuspides() const {
        std::array<double, 13> r{};
        const auto& p = c().posiciones_carta[c().carta_actual];
        for (int k = 1; k <= 12; ++k) r[k] = p[11 + k];
        return r;
    }

private:
    EstadoCalculo estado_;
    OpcionesCarta opciones_;
};
