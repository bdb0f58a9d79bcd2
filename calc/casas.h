#pragma once
// The house stage of a chart: the choice among the 22 house systems and the systems
// themselves. Every routine writes cusps 1 to 12 (points 12 to 23) of slot carta_actual;
// angles are radians at these interfaces, the table holds degrees.
#include <cstdint>

// Chooses the system for the chart being computed (unknown birth time, chart kind, then
// prefer.ini [Casas] sistema) and runs it. latitud, ramc, oblicuidad in radians.
void sistema_casas(double latitud, double ramc, double oblicuidad);

// Runs the system of a code 1 to 22; any other code leaves the cusps as they are.
void ejecuta_sistema_casas(int codigo, double latitud, double ramc, double oblicuidad);

// The code in prefer.ini [Casas] sistema; 0 when absent, not a number or out of range.
int16_t codigo_sistema_prefer();

// Declinations (slot carta_actual) of points 12 to 23 from their longitudes.
// oblicuidad in degrees.
void declinaciones_cuspides(double oblicuidad);

// Quadrant systems. Where one has no answer (beyond the polar circles) the chart gets
// equal houses from the Ascendant instead, as the program's latitude guard chooses.
void casas_campanus(double latitud, double ramc, double oblicuidad);
void casas_koch(double ramc, double latitud, double oblicuidad);
void casas_meridianas(double ramc, double oblicuidad);
void casas_morinus(double ramc, double oblicuidad);
void casas_placidus(double latitud, double ramc, double oblicuidad);
void casas_porfirio();
void casas_regiomontanus(double ramc, double latitud, double oblicuidad);
void casas_topocentricas(double ramc, double latitud, double oblicuidad);
void casas_alcabitus(double latitud, double ramc, double oblicuidad);

// Equal systems: 30-degree steps from a point of the slot.
void casas_iguales();        // 2: Ascendant
void casas_solares();        // 10: Sun
void casas_avertex();        // 13: Vertex + 180
void casas_nodo();           // 14: North node
void casas_lunares();        // 15: Moon
void casas_punto_este();     // 20: East Point
void sin_casas();            // 11: every cusp 0
void casas_sol_natal();      // unknown birth time: from the natal Sun

// Zero-Aries systems: bodies 0 to 11 of the slot turned back by a natal point.
void casas_lunares_cero();       // 16
void casas_nodo_cero();          // 17
void casas_avertex_cero();       // 18
void casas_iguales_cero();       // 19
void casas_punto_este_cero();    // 21
void casas_meridianas_cero();    // 22
