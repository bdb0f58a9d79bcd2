#pragma once
// What the dated listings of the techniques share (the transit list, the one-degree and
// the primary directions): the point and sign names they print, their dates, their file
// names in the program folder and the date sort ordena_listado.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/registro.h"
#include "platform/reloj.h"

// The names and words a listing prints, read once at the start of a run.
struct NombresListado {
    std::array<std::string, 31> puntos;   // 1 to 30 by chart point, as nombres_puntos
    std::array<std::string, 13> signos;   // 1 to 12
    std::string sin_direccion;            // before a point the primary directions cannot direct
    std::array<std::string, 4> metodos_primarias;   // by metodo_primarias: the menu's names
};
// The index of a primary-directions method in NombresListado::metodos_primarias.
inline int metodo_primarias(bool placidus, bool con_latitud) { return (con_latitud ? 2 : 0) + (placidus ? 0 : 1); }
// The names of the language file.
NombresListado nombres_listado();

// The day of a Julian day as the program reads a date back (fecha_de_juliano: Julian
// calendar before its switch), "dd-mm-yyyy".
std::string fecha_listado(double dia_juliano);

// The path in the program folder of a listing written at the moment `ahora` for a person:
// prefijo ("TR-A_", "1D_", "PR_"), year "-" month "-" day "_" hour "-" minute without
// leading zeros, "_", Nombre, "_", Apellido, ".txt". The names lose their blanks at both
// ends, what follows a NUL and what a file name cannot hold ("/", "\", control
// characters), and are written in the system's encoding: whatever the person is called,
// the file lies in the program folder itself.
std::string ruta_listado(std::string_view prefijo, const MomentoLocal& ahora, const RegistroNatal& r);

// The lines of a listing that contain "-", sorted by the date each begins with
// ("dd-mm-yyyy"), as text year, month, day; lines of the same date keep their order.
// Each comes back with a blank before it.
std::vector<std::string> ordena_lineas(const std::vector<std::string>& lineas);

// A listing's text (CR LF or LF lines) sorted by date (ordena_lineas) under its title: the
// title, then the sorted lines, each followed by CR LF; no title when con_titulo is false.
std::string listado_ordenado(std::string_view texto, std::string_view titulo, bool con_titulo = true);

// Deletes grado.tmp of the program folder, as every sorting of a listing does.
void quita_grado_tmp();

// Rewrites a listing file sorted by date (ordena_lineas) with the title as its first line
// (no title when the file's name contains "grado.tmp"), each line followed by CR LF;
// grado.tmp of the program folder is deleted first. False when the file cannot be read
// or written (a failed write leaves it as it was).
bool ordena_listado(const std::string& ruta, std::string_view titulo);

// What a listing command came to, and the listing's path.
enum class EstadoListado { escrito, vacio, fallo_periodo, fallo_mes, no_escrito };
struct Listado {
    EstadoListado estado = EstadoListado::vacio;
    std::string ruta;
};

// Writes a listing whole (a temporary file, then a rename); false when it cannot.
bool escribe_listado(const std::string& ruta, std::string_view texto);

// Writes a new listing whole, replacing nothing: at ruta or, when a file of that name
// exists (a listing made within the same minute), beside it with "_2", "_3" ... before
// ".txt". The listing's path as written; when it cannot be written, the path asked for.
Listado escribe_listado_nuevo(const std::string& ruta, std::string_view texto);
