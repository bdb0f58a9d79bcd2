#pragma once
// Profile-string access to .ini files: sections and keys are matched without regard
// to case or surrounding blanks, an absent file, section or key reads as the default,
// a write replaces the value in place or appends the key (creating section or file).
// Files are kept in memory and re-read only when they change on disk, so a hot loop
// may read settings freely.
#include <cstddef>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

// The value of key in section of the file at ruta, or def when absent.
std::string perfil_lee(std::string_view seccion, std::string_view clave,
                       std::string_view def, const std::string& ruta);

// The same value with the line of the file that holds it (from 1), for readers that
// name the line of a value they refuse; nothing when absent.
struct ValorPerfil {
    std::string valor;
    size_t linea = 0;
};
std::optional<ValorPerfil> perfil_busca(std::string_view seccion, std::string_view clave, const std::string& ruta);

// Sets key in section of the file at ruta. The file is rewritten through a temporary
// file and a rename; false when it cannot be written (the old file stays whole) or when
// the file exists but cannot be read (it is then left alone).
bool perfil_escribe(std::string_view seccion, std::string_view clave,
                    std::string_view valor, const std::string& ruta);

// Removes key from section; true when the file no longer holds it.
bool perfil_borra_clave(std::string_view seccion, std::string_view clave, const std::string& ruta);

// Forgets every cached file (tests that rewrite files within one clock tick use it).
void perfil_olvida();

// An .ini text read as perfil_lee reads a file, for readers that name the line of a value
// in their messages: by section and key (both trimmed, in small letters) the value
// (trimmed) and the line (from 1) of the key's first occurrence. Lines are cut at "\n",
// a "\r" before it dropped.
struct ValorIni {
    std::string valor;
    int linea = 0;
};
using ClavesIni = std::unordered_map<std::string, ValorIni>;
using IndiceIni = std::unordered_map<std::string, ClavesIni>;
IndiceIni indice_ini(std::string_view texto);
// A section or key name as the index keeps it: trimmed, in small letters.
std::string nombre_ini(std::string_view nombre);

// Many reads of one file with one look at the disk: the file as it is when the reading
// is made; each read gives what perfil_lee would have given then.
struct ArchivoIniPerfil;
class LecturaPerfil {
public:
    explicit LecturaPerfil(const std::string& ruta);
    ~LecturaPerfil();
    std::string lee(std::string_view seccion, std::string_view clave, std::string_view def) const;
    // The same value without a copy: valid while this reading lives (def as given).
    std::string_view vista(std::string_view seccion, std::string_view clave, std::string_view def) const;

private:
    std::shared_ptr<const ArchivoIniPerfil> archivo_;
};
