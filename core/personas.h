#pragma once
// The persons file as the natal data window works on it: storing one person, sorting
// the file by surname, deleting persons by name; the texts and formats the window shows
// and stores; and the entry rules of its boxes. Plain code: the window (core/ui/Entradat)
// only moves texts between its controls and these functions.
//
// Every change of a persons file is written to a temporary file that is then renamed
// over it: a failed write leaves the old file whole.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/registro.h"

// ---------------------------------------------------------------- reading and writing

// The whole records of a persons file, in file order (a trailing part record is left
// out; a missing file has none).
std::vector<RegistroNatal> lee_personas(const std::string& ruta);

// Writes record n (from 1; count + 1 appends) into the file. False, and the file as it
// was, when n is out of range or the file cannot be written.
bool guarda_persona(const std::string& ruta, int n, const RegistroNatal& r);

// Whether the persons file can be used: it exists and can be read, or it can be created
// (an empty file is then made, as opening a persons file does).
bool abre_archivo_personas(const std::string& ruta);

// ---------------------------------------------------------------- names

// A name field as a person reads it: cut at the first NUL, trailing blanks removed,
// then trimmed.
std::string nombre_limpio(std::string_view campo);

// The text the person list and the picker show for a record: "Surname, First name"
// ('Lee, ' for an empty first name).
std::string texto_persona(const RegistroNatal& r);

// The name box as it is stored: without a comma, its first blank becomes one
// ('Smith John' gives 'Smith,John'); with neither, ", " is appended ('Smith, ').
std::string normaliza_nombre(std::string_view caja);

// Surname (trimmed first piece) and first name (trimmed second piece) of the name box
// split at commas, each cut at its field width as a stored record holds it.
void separa_nombre(std::string_view caja, std::string& apellido, std::string& nombre);

// Whether the record's names equal the two given, exactly (case counts).
bool mismo_nombre(const RegistroNatal& r, std::string_view apellido, std::string_view nombre);

// ---------------------------------------------------------------- storing a person

// The texts of the window's boxes that make a record.
struct CamposNatales {
    std::string nombre;        // name box: "Surname, First name"
    bool masculino = false;
    std::string anio, mes, dia;
    std::string hora;          // 1 to 12
    std::string ampm;          // "AM" or "PM"
    std::string minutos, segundos;
    int tipo_hora = -1;        // entry of the time-kind list; 0 = time unknown
    std::string zona;
    std::string huso_hor, huso_min;   // universal time minus local time
    std::string lon_gra, lon_min, lon_seg, lon_ew;
    std::string lat_gra, lat_min, lat_seg, lat_ns;
    std::string lugar, pais;
};

// Why the boxes cannot be stored: no name, a month below 1, a day below 1.
enum class FalloCampos { ninguno, nombre, mes, dia, hora, minutos, nombre_largo, lugar_largo };
FalloCampos revisa_campos(const CamposNatales& c);
// What must also hold before a record is written, so that nothing is stored otherwise
// than typed: with a known time, an hour box holding a whole hour 0 to 12 and a minutes
// box a whole minute 0 to 59 (a box its rule emptied would be stored as hour or minute
// 0); surname and first name each within their field; place, comma and country within
// the place field (cut, the country would be lost).
FalloCampos revisa_guardado(const CamposNatales& c);

// A whole number of a box with at least `ancho` digits, the sign first: 5 gives "05",
// -5 "-05". Fractions round half away from zero.
std::string texto_cifras(std::string_view caja, int ancho);
// The year: its absolute value in four digits, the first replaced by "-" when negative
// (1975, "0850", "-044").
std::string texto_anio(std::string_view caja);
// The zone-offset hours: as texto_cifras with two digits, and "-0" for a negative offset
// of less than one hour (a box reading "-0" or "-0 ").
std::string texto_huso(std::string_view caja);
// The stored 24-hour hour: "24" when the time is unknown; with "PM" hour 12 stays 12 and
// others add 12; otherwise hour 12 is "00" (and the hour box then shows "0").
std::string hora_24(std::string_view hora, std::string_view ampm, bool desconocida, bool* hora_a_cero = nullptr);

// Fills the fields the window owns from the boxes; the photo is foto (trimmed) or, when
// that is empty, the record's own when it has one, else "Vk.jpg". Every other field
// (Reside, the reserved ones) is left as the record holds it.
void llena_registro(const CamposNatales& c, std::string_view foto, RegistroNatal& r);

// ---------------------------------------------------------------- sorting and deleting

// Sorts the records by surname: accents folded, compared character by character by
// their codes (capitals before small letters), equal surnames in their former order.
void ordena_personas(std::vector<RegistroNatal>& personas);
// The same order as the positions (from 0) of the records it takes them from.
std::vector<size_t> orden_personas(const std::vector<RegistroNatal>& personas);

// Sorts the persons file in place. Returns the position (from 0) in the sorted file of
// the first record whose names equal, byte for byte, those of reg_natal; -1 when none
// does. reg_natal then holds that record (or the last one). When the sorted file cannot
// be written, *escrito is false and the position is that in the file as it stays.
// *numeros receives, for each record number n of before (from 1), its number now, at
// numeros[n - 1].
int ordena_cartas(const std::string& ruta, bool* escrito = nullptr, std::vector<int>* numeros = nullptr);

// Removes every record whose names are the given ones. Returns the record numbers
// removed (from 1, in file order); the file is rewritten only when there are some, and
// *escrito tells whether that worked (the old file then stays whole when not).
// reg_natal ends holding the last record of the file as it was read.
std::vector<int> borra_personas(const std::string& ruta, std::string_view apellido,
                                std::string_view nombre, bool* escrito = nullptr);

// The current person's record number after the records `quitados` were removed: the same
// person when it stays, else the one before it (1 at least); unchanged when none was.
int ultimo_tras_borrar(int ultimo, const std::vector<int>& quitados);

// A record number kept in prefer.ini [Nombres] under clave (ultimo, penultimo): the whole
// number nearest its value, 0 when absent or unreadable. A persons file may hold more
// records than a 16-bit number counts.
int registro_prefer(std::string_view clave);
// prefer.ini [Nombres] ultimo as a record number: 1 when absent, 0 or unreadable.
int ultimo_nombre();

// After the persons file `ruta` was renumbered (sorted, or persons deleted), prefer.ini
// [Nombres] ultimo and penultimo are set to the numbers their persons have now, so the
// current and the previous person stay who they were: nuevo(n) is the new number of
// record n. Each is changed only when it names a record of this file (ultimo that of
// [Aspectos] file_nat, penultimo that of pre_file_nat, "natal.nat" when empty);
// one of 0 or absent names nobody and stays so.
void renumera_ultimos(const std::string& ruta, const std::function<int(int)>& nuevo);

// ---------------------------------------------------------------- entry rules of the boxes

enum class CajaNatal {
    anio, mes, dia, hora, minutos, segundos, huso_hor, huso_min,
    lon_gra, lon_min, lon_seg, lat_gra, lat_min, lat_seg, lat_ns, lon_ew
};

// Whether the box may keep this text: its numeric value within the box's range
// (the day by the month and year boxes), or for lat_ns and lon_ew the exact capitals.
bool valor_aceptado(CajaNatal caja, std::string_view texto, std::string_view mes = {},
                    std::string_view anio = {});
// The days of the month the boxes give: 31, 30, 28 or 29 (year divisible by 4), 0 for a
// month value other than 1 to 12.
int dias_del_mes(std::string_view mes, std::string_view anio);
// Whether an edit of the box marks the window changed (every box but the hour).
bool marca_cambio(CajaNatal caja);

// ---------------------------------------------------------------- the place look-up

// Whole degrees, minutes and seconds of an angle given in minutes of arc (its absolute
// value, rounded to the second).
struct GradosMinutos { long grados = 0; int minutos = 0, segundos = 0; };
GradosMinutos grados_minutos(float minutos_arco);

// The local instant the look-up asks the atlas for, from the boxes: the hour on the
// 24-hour clock (12 when the time is unknown), minutes and seconds; the minute it falls
// in. Year, month and day are the nearest whole numbers of their boxes.
struct InstanteLocal {
    int anio = 0, mes = 0, dia = 0, hora = 0, minuto = 0;
    bool operator==(const InstanteLocal&) const = default;
};
InstanteLocal instante_busqueda(const CamposNatales& c);

// The zone boxes of an offset in hours (universal time minus local time): the hours box
// the whole part as Str writes it (" 5", "-1"), or "-0" for a negative offset of less
// than an hour; the minutes box the nearest whole minutes of the rest (" 30").
void texto_zona(float zona, std::string& horas, std::string& minutos);

// ---------------------------------------------------------------- the drop-down list

// Lines the person list drops down with: its normal 8 when it holds 8 entries or fewer,
// else as many as fit between the combo's bottom and the limit (all in twips), never
// more than there are entries.
int lineas_lista(int entradas, double limite, double arriba, double alto, int alto_linea_px);
