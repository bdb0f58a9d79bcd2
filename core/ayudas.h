#pragma once
// Small text, file and number helpers shared by the whole program.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/salida.h"        // limpia_nombre_archivo
#include "platform/texto1252.h"  // unicode_1252, utf8_de_1252

void intercambia(double& a, double& b);

bool existe_archivo(std::string_view ruta);              // a normal file
std::string nombre_archivo(std::string_view ruta);       // the part after the last separator
std::string ruta_relativa(std::string_view ruta);        // the path less the program folder
// The path without the extension of its file name (from the name's last "." on); a "." in
// a folder name, or one that only starts the name, stays.
std::string quita_extension(std::string_view ruta);
std::string lee_archivo(std::string_view ruta);          // the whole file; "" when unreadable
// Replaces (or creates) the file by the text; false when it cannot be written, the
// old file then stays whole.
bool graba_archivo(std::string_view ruta, std::string_view texto);
// The message for a file that could not be written: its path and why, from the cause the
// failed write left (a full disk, a read-only file, a file that exists but cannot be read).
std::string mensaje_no_escrito(std::string_view ruta);

std::string quita_ampersand(std::string_view t);
std::string quita_blancos(std::string_view t);
std::string quita_acentos(std::string_view t);           // Windows-1252 text
std::string mayusculas_iniciales(std::string_view t);
std::string recorta(std::string_view t);                 // blanks trimmed at both ends
std::string mayusculas(std::string_view t);              // Windows-1252 upper case
inline char mayuscula(char c) { return mayuscula_1252(c); }   // one character, as mayusculas
inline char minuscula(char c) { return minuscula_1252(c); }   // one character, as minusculas
// The text with every "#" turned into a carriage return and a line feed (the line
// breaks of the language file's longer texts).
std::string formatx(std::string_view texto);
std::string minusculas(std::string_view t);
// A byte no line of a text file holds: NUL and the control characters but tab (the line
// ends are not in the line).
inline bool es_control(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

// A record field as part of a file name: cut at its first NUL (or its trailing blanks),
// blanks trimmed at both ends, then cleaned with limpia_nombre_archivo (core/salida.h).
std::string campo_nombre_archivo(std::string_view campo);

// DD-MM-YYYY of a Julian day (Gregorian calendar).
std::string juliano_a_fecha(double dia_juliano);
// The same date as numbers, for callers that compute with it.
struct FechaCivil { long long dia, mes, anio; };
FechaCivil fecha_civil(double dia_juliano);
// Degrees and minutes: 12.0875 gives 12°05' (Windows-1252 degree sign).
std::string grados_texto(double x);
// x with d decimals, "." as separator, no grouping.
std::string numero_texto(double x, int decimales);
// The value of a numeric text with two decimals.
std::string dos_decimales(std::string_view texto);

// Whether the distribution table is drawn with the chart.
bool ver_reparto();

// The lines of a text without their line ends (CR LF or LF): a last line without a line
// end counts, the empty piece after a final line end does not.
std::vector<std::string_view> lineas_texto(std::string_view t);

// Fields of a comma-separated text.
std::vector<std::string> parte(std::string_view t, char sep = ',');
// The first fields of a comma-separated text as views into it, without copying: at most
// destino.size() of them; returns how many were stored.
size_t parte_en(std::string_view t, std::span<std::string_view> destino, char sep = ',');
// Field k (from 0) of a comma-separated text, without copying; "" when there is none.
std::string_view campo_n(std::string_view t, int k, char sep = ',');
// Whether the text has at least minimo fields (stops counting there).
bool tiene_campos(std::string_view t, int minimo, char sep = ',');
