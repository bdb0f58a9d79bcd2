#pragma once
// Profile-string access to .ini files: sections and keys are matched without regard
// to case or surrounding blanks, an absent file, section or key reads as the default,
// a write replaces the value in place or appends the key (creating section or file).
// Files are kept in memory and re-read only when they change on disk, so a hot loop
// may read settings freely.
#include <memory>
#include <string>
#include <string_view>

// The value of key in section of the file at ruta, or def when absent.
std::string perfil_lee(std::string_view seccion, std::string_view clave,
                       std::string_view def, const std::string& ruta);

// Sets key in section of the file at ruta. The file is rewritten through a temporary
// file and a rename; false when it cannot be written (the old file stays whole) or when
// the file exists but cannot be read (it is then left alone).
bool perfil_escribe(std::string_view seccion, std::string_view clave,
                    std::string_view valor, const std::string& ruta);

// Removes key from section; true when the file no longer holds it.
bool perfil_borra_clave(std::string_view seccion, std::string_view clave, const std::string& ruta);

// Forgets every cached file (tests that rewrite files within one clock tick use it).
void perfil_olvida();

// Many reads of one file with one look at the disk: the file as it is when the reading
// is made; each read gives what perfil_lee would have given then.
struct ArchivoIniPerfil;
class LecturaPerfil {
public:
    explicit LecturaPerfil(const std::string& ruta);
    ~LecturaPerfil();
    std::string lee(std::string_view seccion, std::string_view clave, std::string_view def) const;

private:
    std::shared_ptr<const ArchivoIniPerfil> archivo_;
};
