#pragma once
// The chart driver: the chart of the current person record into slot carta_actual.

// Reads nucleo().reg_natal (date, local time, zone, place), computes the chart angles and
// Vertex and, when completa, the positions pass; copies bodies 1 to 11 of the slot into
// planetas_carta and leaves "longitude,latitude,zone" in nucleo().modo_llamada.
void calcula_carta(bool completa);

// Relocates reg_natal for the meridian chart kind: the place where the natal East Point
// culminates, at latitude 0 degrees 01' north. Needs the chart of that record computed
// just before.
void carta_meridiana();
