#pragma once
// Number texts of the detail lines of a wave run.
#include <string>

// The distance as a detail line writes it: the first 7 characters of its number text
// (Str), trimmed, or, when that text has an exponent, the distance with five decimals.
std::string texto_distancia(double distancia);
// The same text appended to s; where the digits allow, without making the whole number
// text first.
void anade_distancia(std::string& s, double distancia);
