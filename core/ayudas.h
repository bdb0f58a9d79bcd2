#pragma once
// Small text, file and number helpers shared by the whole program.
#include <string>
#include <string_view>
#include <vector>

void intercambia(double& a, double& b);

bool existe_archivo(std::string_view ruta);              // a normal file
std::string nombre_archivo(std::string_view ruta);       // the part after the last separator
std::string ruta_relativa(std::string_view ruta);        // the path less the program folder
std::string lee_archivo(std::string_view ruta);          // the whole file; "" when unreadable
// Replaces (or creates) the file by the text; false when it cannot be written, the
// old file then stays whole.
bool graba_archivo(std::string_view ruta, std::string_view texto);

std::string quita_ampersand(std::string_view t);
std::string quita_blancos(std::string_view t);
std::string quita_acentos(std::string_view t);           // Windows-1252 text
std::string mayusculas_iniciales(std::string_view t);
std::string recorta(std::string_view t);                 // blanks trimmed at both ends
std::string mayusculas(std::string_view t);              // Windows-1252 upper case
std::string minusculas(std::string_view t);
// A text fit to be part of a file name: "/", "\" (a folder separator wherever the
// program resolves its paths) and control characters are taken out.
std::string limpia_nombre_archivo(std::string_view texto);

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

// Fields of a comma-separated text.
std::vector<std::string> parte(std::string_view t, char sep = ',');
// Field k (from 0) of a comma-separated text, without copying; "" when there is none.
std::string_view campo_n(std::string_view t, int k, char sep = ',');
// Whether the text has at least minimo fields (stops counting there).
bool tiene_campos(std::string_view t, int minimo, char sep = ',');
