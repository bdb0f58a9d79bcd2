#pragma once
// The house stage of a chart: the choice among the 22 house systems and the systems
// themselves. Every routine writes cusps 1 to 12 (points 12 to 23) of slot carta_actual;
// angles are radians at these interfaces, the table holds degrees.
#include <cstdint>

#include "calc/estado.h"

// Chooses the system for the chart being computed (unknown birth time, chart kind, then
// the options' house system) and runs it. latitud, ramc, oblicuidad in radians.
void sistema_casas(EstadoCalculo& c, const OpcionesCarta& o, double latitud, double ramc, double oblicuidad);

// Runs the system of a code 1 to 22; any other code leaves the cusps as they are.
void ejecuta_sistema_casas(EstadoCalculo& c, int codigo, double latitud, double ramc, double oblicuidad);

// The system sistema_casas runs for these options: the code the chart kind or the
// options' house system chooses, or kCasasSolNatal for an unknown birth time.
constexpr int kCasasSolNatal = -1;
int sistema_elegido(const OpcionesCarta& o);
// The zero-Aries systems (16 to 19, 21, 22) turn the bodies of the slot, not only its cusps.
bool gira_los_cuerpos(int codigo);


// Declinations (slot carta_actual) of points 12 to 23 from their longitudes.
// oblicuidad in degrees.
void declinaciones_cuspides(EstadoCalculo& c, double oblicuidad);

// Quadrant systems. Where one has no answer (beyond the polar circles) the chart gets
// equal houses from the Ascendant instead, as the program's latitude guard chooses; Koch
// and Placidus do so at every latitude beyond 90 degrees minus the obliquity, for every RAMC.
void casas_campanus(EstadoCalculo& c, double latitud, double ramc, double oblicuidad);
void casas_koch(EstadoCalculo& c, double ramc, double latitud, double oblicuidad);
void casas_meridianas(EstadoCalculo& c, double ramc, double oblicuidad);
void casas_morinus(EstadoCalculo& c, double ramc, double oblicuidad);
void casas_placidus(EstadoCalculo& c, double latitud, double ramc, double oblicuidad);
void casas_porfirio(EstadoCalculo& c);
void casas_regiomontanus(EstadoCalculo& c, double ramc, double latitud, double oblicuidad);
void casas_topocentricas(EstadoCalculo& c, double ramc, double latitud, double oblicuidad);
void casas_alcabitus(EstadoCalculo& c, double latitud, double ramc, double oblicuidad);

// Equal systems: 30-degree steps from a point of the slot.
void casas_iguales(EstadoCalculo& c);        // 2: Ascendant
void casas_solares(EstadoCalculo& c);        // 10: Sun
void casas_avertex(EstadoCalculo& c);        // 13: Vertex + 180
void casas_nodo(EstadoCalculo& c);           // 14: North node
void casas_lunares(EstadoCalculo& c);        // 15: Moon
void casas_punto_este(EstadoCalculo& c);     // 20: East Point
void sin_casas(EstadoCalculo& c);            // 11: every cusp 0
void casas_sol_natal(EstadoCalculo& c);      // unknown birth time: from the natal Sun

// Zero-Aries systems: bodies 0 to 11 of the slot turned back by a natal point.
void casas_lunares_cero(EstadoCalculo& c);       // 16
void casas_nodo_cero(EstadoCalculo& c);          // 17
void casas_avertex_cero(EstadoCalculo& c);       // 18
void casas_iguales_cero(EstadoCalculo& c);       // 19
void casas_punto_este_cero(EstadoCalculo& c);    // 21
void casas_meridianas_cero(EstadoCalculo& c);    // 22
