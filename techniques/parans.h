#pragma once
// The parans list: the moments of the birth date (universal time, 0 to 24 hours) at which
// the Ascendant, the Descendant, the MC or the IC of the residence place passes the
// ecliptic longitude of a natal point, with the degree the other axis holds then (the MC
// for the Ascendant and Descendant, the Ascendant for the MC and IC). Written to
// parans.txt in the program folder, one line a passage:
//   "As conj. " name "  Mc ->  " MC text        "Ds conj. " name "  Mc ->  " MC text
//   "Mc conj. " name "  As ->  " Asc text       "IC conj. " name "  As ->  " Asc text
// an angle text being degrees, the sign's name and minutes ("12Leo05"). Lines come by point
// (the Sun, the node, the Moon to Pluto, the natal Ascendant, the natal MC), within a point
// by quarter hour, and within a quarter hour in the order As, Ds, Mc, IC.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/estado.h"
#include "core/registro.h"

// The four axes of the residence place.
enum class EjeParan { ascendente = 0, descendente = 1, medio_cielo = 2, fondo_cielo = 3 };

struct Paran {
    int16_t punto = 0;      // 1 to 12 or 21
    EjeParan eje = EjeParan::ascendente;
    double hora = 0;        // universal time of the passage on the birth date, hours
    double otro = 0;        // longitude of the other axis at that moment
};

// The ascendant and MC of a place (longitude west positive, latitude north positive) at an
// hour of universal time of a date, with the right ascension of its meridian (radians) and
// the obliquity (degrees) they were computed with.
struct EjesLugar {
    double ascendente, medio_cielo;
    double ramc = 0, oblicuidad = 0;
};
EjesLugar ejes_en(double anio, double mes, double dia, double hora, double longitud_oeste, double latitud);

// The passages of the natal points (longitudes by point number; 1 to 11 the bodies, 12 the
// Ascendant, 21 the MC) on the date at the place. The day is searched in quarter hours; a
// passage is the angle moving across the point, also from 359 to 0 degrees, and its moment
// is found to the second. It is listed only where the point then really crosses the
// horizon (Ascendant, Descendant: its altitude changes sign) or the meridian (MC: its hour
// angle passes 0, IC: 180): beyond the polar circle the Ascendant jumps half a turn, which
// passes no point, and moves backwards for part of the day, which does. The Ascendant is not tested against
// point 12, nor the MC against point 21.
std::vector<Paran> calcula_parans(const std::array<double, kPuntos>& natal, double anio, double mes, double dia,
                                  double longitud_oeste, double latitud);

// Whether a latitude lies beyond the polar circle on the date (90 degrees less the
// obliquity): there the Ascendant jumps and moves backwards.
bool mas_alla_del_circulo_polar(double anio, double mes, double dia, double latitud);

// The lines of parans.txt, each ended by CR LF, with the point and sign names of the
// language file (nucleo().nombres_puntos and nombres_signos).
std::string texto_parans(const std::vector<Paran>& parans);

// An angle as degrees, the sign's name and minutes, rounded to the whole minute ("00Gemini00"
// for 59.99999).
std::string texto_angulo_paran(double longitud);

// The command: the residence (prefer.ini [Predic] reside) looked up in the atlas for the
// present moment, the place left in modo_llamada, the natal chart of the record (ecliptic,
// no harmonic) listed into parans.txt of the program folder, replacing it. For a residence
// beyond the polar circle the list begins with a title line saying so ([Mensajes]
// parans_polar); elsewhere it has none.
enum class ResultadoParans {
    escrito,       // parans.txt written
    sin_lugar,     // the atlas does not know the residence (its message was shown): nothing written
    no_escrito,    // the file could not be written; an older one stays whole
};
ResultadoParans lista_parans(const RegistroNatal& r, std::string& ruta);
