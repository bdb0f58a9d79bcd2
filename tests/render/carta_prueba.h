#pragma once
// A temporary program folder with fresh drawing state, the chart palette and names of the
// shipped files, a chart and chart options of the test's own, and a few persons whose
// charts the drawing tests use.
#include <gtest/gtest.h>

#include <string>

#include "calc/estado.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/registro.h"
#include "core/textos.h"
#include "render/aspectos_natales.h"
#include "render/carta_persona.h"
#include "render/estado.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/carta_prueba.h"
#include "tests/common/persona_prueba.h"

class ConCartaDibujo : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        carta_prueba() = EstadoCalculo{};
        opciones_prueba() = OpcionesCarta{};
        dibujo() = EstadoDibujo{};
        carga_tablas_nombres();
        carga_archivo_asp_natal();
        EstadoDibujo& d = dibujo();
        for (int n = 1; n <= 12; ++n) d.colores_signo[n - 1] = color("Signo" + std::to_string(n));
        for (int p = 1; p <= 11; ++p) d.colores_planeta[p - 1] = color("Planeta" + std::to_string(p));
        d.color_forma = color("forma");
        d.color_fondo = color("fondo");
        sistema(6);
    }

    static Color color(const std::string& clave) {
        return static_cast<Color>(CLng(Val(lee_prefer("Color", clave))));
    }

    // Chooses the house system as the main window's menu does: the setting and its mark.
    static void sistema(int16_t codigo) {
        escribe_prefer("Casas", "sistema", std::to_string(codigo));
        dibujo().sistema_marcado = codigo;
        dibujo().sistema_actual = codigo;
    }

    // Computes the person's chart into slot 0 of the test's chart, as the windows cast it.
    static void carta(const Persona& p) {
        nucleo().reg_natal = registro_de(p);
        carta_prueba().carta_actual = 0;
        calcula_carta_persona(carta_prueba(), opciones_prueba(), true);
    }
};
