#pragma once
// The number rules of the program's files and boxes. Each rule lives here once.
#include <cstdint>
#include <string>
#include <string_view>

// Numeric value of a text: blanks, tabs and line feeds are skipped anywhere in the
// leading number; an optional sign, digits with one decimal point and an optional
// exponent (E or D); &H and &O introduce hexadecimal and octal numbers. Reading stops
// at the first other character; nothing readable gives 0.
double Val(std::string_view texto);
// Whether Val finds a number at the start of the text (a digit, after the blanks, the sign
// and the point it allows), so that a reader can tell "0" from a text that is no number.
bool tiene_numero(std::string_view texto);

// Number to text: one blank before a number that is not negative, no "0" before the
// point below 1, exponent form for very large or small magnitudes; 15 significant
// digits for double, 7 for single. A value that is not finite gives kTextoNoFinito
// (platform/archivos.h) in place of digits, here and in every number text below, so no
// file is written with it.
std::string Str(double x);
std::string Str(float x);
// The same without the blank before non-negative numbers.
std::string Str_sin_blanco(double x);
std::string Str_sin_blanco(float x);

// Whole numbers: round to the nearest, halves to the even one. Out of range throws
// std::overflow_error.
int16_t CInt(double x);
int32_t CLng(double x);
// Largest whole number not above x, and x cut towards zero.
double Int(double x);
double Fix(double x);
// The 16-bit range.
constexpr int kEnteroMin = -32768;
constexpr int kEnteroMax = 32767;
bool cabe_en_entero(double x);
// The 32-bit range of CLng.
constexpr double kLargoMin = -2147483648.0;
constexpr double kLargoMax = 2147483647.0;
bool cabe_en_largo(double x);

// x with d decimals (d >= 0), rounded half away from zero on its decimal value,
// "." as separator, a "0" before the point, no grouping, "-" for negative values.
std::string formato_fijo(double x, int decimales);
// The same for a single-precision value, rounded from its 7 significant digits: the
// number text of Str(x) read back and formatted with d decimals.
std::string formato_fijo_simple(float x, int decimales);
// The same texts appended to s, for writers that fill one buffer: formato_fijo,
// formato_fijo_simple and Str.
void anade_fijo(std::string& s, double x, int decimales);
void anade_fijo_simple(std::string& s, float x, int decimales);
void anade_Str(std::string& s, double x);
void anade_Str(std::string& s, float x);
// The quick road of formato_fijo and formato_fijo_simple, for writers that build a line
// in place: the text written into out (room for kFijoRapido characters) and its length,
// with in entero its digits read as one whole number (the text without sign and point);
// or 0, nothing written, where that road does not decide the text (x 0, not finite or
// 10^d |x| from 1e14 up, d beyond 0 to 8, or x within a hair of a rounding half): the
// formato_ routines give it then.
constexpr int kFijoRapido = 48;
int fijo_rapido(char* out, double x, int decimales, unsigned long long& entero);
int fijo_rapido_simple(char* out, float x, int decimales, unsigned long long& entero);
// The digits of v, at least minimo of them (zeros in front), written so that they end just
// before fin; where they begin. For writers that fill a line from its end.
char* cifras_antes(char* fin, unsigned long long v, int minimo);
// The long road of all these texts, which the quick ones must match byte for byte: x
// with d decimals rounded from its decimal value written with `cifras` significant digits
// (15 for formato_fijo, 7 for formato_fijo_simple), digit by digit.
std::string formato_fijo_por_cifras(double x, int decimales, int cifras);
// x as a whole number zero-padded to at least ancho digits ("0850"), sign first.
std::string formato_ceros(long long x, int ancho);
