#pragma once
// The research list: a text file a user writes, naming persons of persons files and, for
// each, dated events with a place and an aspect file. Read defensively: a line that cannot
// be used is kept with the reason, which the run names in its report, and the rest of the
// list still runs.
//
//   [trans]
//   nat_tra=1                    2: transits to transits; anything else: to the natal chart
//   #,natal.nat,Abernathy,Clara  a person: persons file, parts of surname and first name
//   2020,3,14,9,30,Madrid,Spain,events.aps,Wedding     an event: year, month, day, hour,
//   * a comment                  minute, place, country, aspect file (in the invest folder),
//   #F                           label (the last field); #F ends the person's block
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Why a line cannot be run: the key of the reason in the language file's [Mensajes] and
// what was found. Empty motivo: nothing wrong.
struct FalloLinea {
    std::string motivo;
    std::string detalle;
    explicit operator bool() const { return !motivo.empty(); }
};

struct EventoInvestigacion {
    size_t linea = 0;                 // from 1
    double leidos = 0;                // bytes of the list read up to this line (progress)
    int anio = 0, mes = 0, dia = 0, hora = 0, minuto = 0;
    std::string texto_anio;           // field 0 trimmed, as the start date carries it
    std::string lugar;                // place "," country (fields 5 and 6)
    std::string aspectos;             // field 7 trimmed: a file of the invest folder
    std::string etiqueta;             // the last field
    FalloLinea fallo;
};

struct PersonaInvestigacion {
    size_t linea = 0;
    std::string archivo;              // persons file, relative to the program folder
    std::string apellido, nombre;     // parts, trimmed; empty matches every record
    std::vector<EventoInvestigacion> eventos;
    FalloLinea fallo;                 // the person line itself cannot be used
    size_t linea_sin_fin = 0;         // a person line that came before this block's end line
};

struct ListaInvestigacion {
    std::string ruta;
    int16_t modo = 1;                 // 1 transits to the natal chart, 2 transits to transits
    double longitud = 0;              // bytes
    std::vector<PersonaInvestigacion> personas;
};

// The largest list read, in bytes.
inline constexpr size_t kMaxListaInvestigacion = 16u << 20;

// Reads the list at ruta. Throws ErrorArchivo when the file cannot be read or is too
// large to be a list; every other fault stays with its line.
ListaInvestigacion lee_lista_investigacion(const std::string& ruta);

// The name of a list the user typed: with no "." in its file name, ".dat" is added.
std::string nombre_lista(std::string_view nombre);
