#pragma once
// Fixture of the research tests: a persons file of three made-up persons (prueba.nat), two
// aspect files in the invest folder (dia.aps with its mean levels, sub/mes.aps without)
// and an events list of the three persons with five events (eventos.dat), in a fresh copy
// of the program folder.
#include <string>
#include <vector>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/registro.h"
#include "core/textos.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/persona_prueba.h"

namespace investigacion_prueba {

// The list's five events, in order, as the list gives them.
struct EventoPrueba {
    int persona;   // record of prueba.nat, from 1
    int anio, mes, dia, hora, minuto;
    const char *lugar, *aspectos, *etiqueta;
};
inline const std::vector<EventoPrueba>& eventos() {
    static const std::vector<EventoPrueba> e = {
        {1, 2020, 3, 14, 9, 30, "Madrid,Spain", "dia.aps", "Wedding"},
        {1, 2021, 7, 1, 18, 0, "London,United Kingdom", "sub/mes.aps", "Move"},
        {2, 2019, 1, 5, 12, 0, "Madrid,Spain", "dia.aps", "Job"},
        {2, 2022, 11, 20, 7, 45, "Madrid,Spain", "dia.aps", " dia.aps "},   // eight fields: the file is the label
        {3, 2018, 6, 30, 23, 15, "London,United Kingdom", "sub/mes.aps", "Trip"},
    };
    return e;
}

inline const char* kLista =
    "[trans]\r\n"
    "nat_tra=1\r\n"
    "Three persons, five events\r\n"
    "#,prueba.nat,prueba,ana\r\n"
    "2020,3,14,9,30,Madrid,Spain,dia.aps,Wedding\r\n"
    "   * the move abroad\r\n"
    "2021,7,1,18,0,London,United Kingdom,sub/mes.aps,Move\r\n"
    "#F\r\n"
    "\r\n"
    "#,prueba.nat,lopez,\r\n"
    "2019,1,5,12,0,Madrid,Spain,dia.aps,Job\r\n"
    "2022,11,20,7,45,Madrid,Spain, dia.aps \r\n"
    "#F\r\n"
    "#, prueba.nat ,GREY,john\r\n"
    "2018,6,30,23,15,London,United Kingdom,sub/mes.aps,Trip\r\n"
    "#F\r\n";

inline std::vector<RegistroNatal> personas() {
    return {registro_exacto(kAna), registro_exacto(kMadrid), registro_exacto(kAcuario)};
}

// The shipped aspect file 1_Day-100.aps without its mean levels.
inline std::string sin_medias(std::string aps) {
    for (const char* clave : {"mediap=", "median="}) {
        const size_t en = aps.find(clave);
        if (en == std::string::npos) continue;
        aps.erase(en, aps.find('\n', en) + 1 - en);
    }
    return aps;
}

// Writes the persons file, the aspect files and the list into the folder.
inline void prepara(const CarpetaPrueba& c) {
    std::string nat;
    for (const RegistroNatal& r : personas()) nat += bytes_registro(r);
    c.escribe("prueba.nat", nat);
    const std::string dia = c.lee("Aspect_Files/TR-NA_Exact_birth_time/1_Day-100.aps");
    c.escribe("invest/dia.aps", dia);
    c.escribe("invest/sub/mes.aps", sin_medias(c.lee("Aspect_Files/TR-NA_Exact_birth_time/1_Month-100.aps")));
    c.escribe("eventos.dat", kLista);
}

// The lines of a text without their line ends.
inline std::vector<std::string> lineas(const std::string& t) {
    std::vector<std::string> r;
    for (std::string_view l : lineas_texto(t)) r.emplace_back(l);
    return r;
}

}  // namespace investigacion_prueba
