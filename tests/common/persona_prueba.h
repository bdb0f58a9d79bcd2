#pragma once
// Made-up persons for the tests, and their records as the natal data window stores them.
#include <string>

#include "core/registro.h"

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

// Born in Madrid at a known time (time kind exact, zone -2 of summer time).
inline constexpr Persona kAna{"Ana Prueba", "1980", "05", "17", "14", "30", "-02", "00",
                              "003", "41", "W", "40", "24", "N", "Madrid,Spain"};

// The record of a person with an exact birth time.
inline RegistroNatal registro_exacto(const Persona& p) {
    RegistroNatal r = registro_de(p);
    asigna(r.TipoHora, "03");
    asigna(r.Sexo, "F");
    return r;
}
