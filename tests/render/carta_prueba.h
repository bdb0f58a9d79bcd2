#pragma once
// A temporary program folder with fresh calculation and drawing state, the chart palette
// and names of the shipped files, and a few persons whose charts the drawing tests use.
#include <gtest/gtest.h>

#include <string>

#include "calc/carta.h"
#include "calc/estado.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/registro.h"
#include "core/textos.h"
#include "render/aspectos_natales.h"
#include "render/estado.h"
#include "tests/common/carpeta_prueba.h"

struct Persona {
    const char *nombre, *anio, *mes, *dia, *hora, *minutos;
    const char *huso_hor, *huso_min;
    const char *lon_gra, *lon_min, *lon_ew;
    const char *lat_gra, *lat_min, *lat_ns;
    const char* lugar;
};

// An ordinary chart, with Saturn and Uranus near one another.
inline constexpr Persona kMadrid{"Maria Lopez", "1992", "04", "12", "11", "30", "-1", "00",
                                 "003", "42", "W", "40", "25", "N", "Madrid, Spain"};
// Seven bodies within 16 degrees of Aquarius: the spreading at work.
inline constexpr Persona kAcuario{"John Grey", "1962", "02", "05", "00", "10", "+0", "00",
                                  "000", "07", "W", "51", "30", "N", "London, United Kingdom"};

inline RegistroNatal registro_de(const Persona& p) {
    RegistroNatal r;
    const std::string nombre = p.nombre;
    asigna(r.Nombre, nombre.substr(0, nombre.find(' ')));
    asigna(r.Apellido, nombre.substr(nombre.find(' ') + 1));
    asigna(r.Anio, p.anio);
    asigna(r.Mes, p.mes);
    asigna(r.Dia, p.dia);
    asigna(r.Hora, p.hora);
    asigna(r.Minutos, p.minutos);
    asigna(r.Segundos, "00");
    asigna(r.TipoHora, "01");
    asigna(r.Zona, "");
    asigna(r.HusoHor, p.huso_hor);
    asigna(r.HusoMin, p.huso_min);
    asigna(r.LonGra, p.lon_gra);
    asigna(r.LonMin, p.lon_min);
    asigna(r.LonSeg, "00");
    asigna(r.LonEW, p.lon_ew);
    asigna(r.LatGra, p.lat_gra);
    asigna(r.LatMin, p.lat_min);
    asigna(r.LatSeg, "00");
    asigna(r.LatNS, p.lat_ns);
    asigna(r.Lugar, p.lugar);
    return r;
}

class ConCartaDibujo : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        calculo() = EstadoCalculo{};
        opciones_carta() = OpcionesCarta{};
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

    // Computes the person's chart into slot 0.
    static void carta(const Persona& p) {
        nucleo().reg_natal = registro_de(p);
        calculo().carta_actual = 0;
        calcula_carta(true);
    }
};
