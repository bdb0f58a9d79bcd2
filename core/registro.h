#pragma once
// One person's birth data: 32 fixed-width fields of single-byte (Windows-1252) text,
// 590 bytes, stored back to back in the persons file.
#include <cstddef>
#include <string>
#include <string_view>

struct RegistroNatal {
    char Nombre[25];
    char Apellido[25];
    char Sexo[1];
    char Anio[4];
    char Mes[2];
    char Dia[2];
    char Hora[2];       // "24": birth time unknown
    char Minutos[2];
    char Segundos[2];
    char TipoHora[2];
    char Zona[5];
    char HusoHor[3];    // universal time minus local time, signed
    char HusoMin[2];
    char LonGra[4];
    char LonEW[1];
    char LonMin[2];
    char LonSeg[2];
    char LatGra[3];
    char LatNS[1];
    char LatMin[2];
    char LatSeg[2];
    char Lugar[126];    // place and country joined by a comma
    char Reserva1[30];
    char Reserva2[25];
    char Reserva3[30];
    char Reserva4[10];
    char Reside[50];
    char Reserva5[5];
    char Reserva6[10];
    char Reserva7[30];
    char Reserva8[130];
    char Foto[50];

    RegistroNatal();   // every field NUL, as never assigned
};
static_assert(sizeof(RegistroNatal) == 590, "the persons file holds 590-byte records");
constexpr std::size_t kTamRegistro = 590;

// The text of a field as stored (NULs and blanks included).
template <std::size_t N>
std::string campo(const char (&f)[N]) { return std::string(f, N); }

// Assigns a field: shorter values are blank-padded, longer ones cut.
template <std::size_t N>
void asigna(char (&f)[N], std::string_view v) {
    for (std::size_t i = 0; i < N; ++i) f[i] = i < v.size() ? v[i] : ' ';
}

// The record's zone in hours, universal time minus local time: |HusoHor| + HusoMin / 60,
// negative when HusoHor holds a "-". Single precision, as the chart and the wave loop
// take it.
float huso_registro(const RegistroNatal& r);

// The person's name as titles show it: first name and surname, each cut at its first NUL
// and trimmed, joined by a blank.
std::string titulo_persona(const RegistroNatal& r);

// The 590 bytes of a record and back.
std::string bytes_registro(const RegistroNatal& r);
RegistroNatal registro_de_bytes(std::string_view bytes);   // shorter input leaves NULs

// The persons file: full path of a name (a name with ":" is taken as it is),
// the count of whole records (every one, however many: nothing past a 16-bit count may
// be left out), and record n (from 1) read and written in place.
std::string ruta_archivo_natal(std::string_view archivo_natal);
int cuenta_registros(const std::string& ruta);
bool lee_registro(const std::string& ruta, int n, RegistroNatal& r);
bool escribe_registro(const std::string& ruta, int n, const RegistroNatal& r);

// The file of a record's photo: a plain file name (its Foto field, trimmed) of the program
// folder. "" when the name is empty or names a folder too ("../x.jpg", "/etc/x", "C:\x.jpg"):
// a persons file from elsewhere must not make the program open files outside its folder.
std::string ruta_foto(std::string_view foto);
