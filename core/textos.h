#pragma once
// The language file and the settings file.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/perfil.h"

// A text of the language file (archivo_idioma in the program folder) by section and
// key; "" when the file, section or key is missing. At most 2047 characters.
std::string texto_idioma(std::string_view seccion, std::string_view clave);
// The same text with its first "%1" replaced by valor (a text without one is as it stands).
std::string texto_idioma_con(std::string_view seccion, std::string_view clave, std::string_view valor);

// One value of an .ini file given by its path (program-folder paths in any case and
// with "\" are resolved); "" when absent. Same limits as texto_idioma.
std::string lee_ini(std::string_view seccion, std::string_view clave, std::string_view archivo);

// The same value with the line of the file that holds it (from 1), for readers that name
// the line of a value they refuse; nothing when the file, section or key is missing.
struct ValorConLinea {
    std::string valor;
    size_t linea = 0;
};
std::optional<ValorConLinea> lee_ini_linea(std::string_view seccion, std::string_view clave, std::string_view archivo);

// Many values of one .ini file with one look at the disk, each as lee_ini (or
// texto_idioma, for the language file) reads it at the moment the reader is made.
class LectorIni {
public:
    explicit LectorIni(std::string_view archivo);
    static LectorIni idioma();   // the language file
    std::string lee(std::string_view seccion, std::string_view clave) const;

private:
    explicit LectorIni(const std::string& ruta, int);
    LecturaPerfil perfil_;
};

// Writes one key of an .ini file at once; false when the file cannot be written, and the
// message naming the file and why goes to aviso_escritura().
bool escribe_ini(std::string_view seccion, std::string_view clave, std::string_view valor,
                 std::string_view archivo);

// The settings file and its readers and writers.
std::string ruta_prefer();
std::string lee_prefer(std::string_view seccion, std::string_view clave);
bool escribe_prefer(std::string_view seccion, std::string_view clave, std::string_view valor);
// A setting read as a whole number: its leading number rounded (halves to even); a text
// without a number, or one beyond 16 bits, reads 0.
int entero_prefer(std::string_view seccion, std::string_view clave);
// Where a failed settings write is told: the program shows it over the window the user
// acted in (the main window sets it up); unset, the caller's false is all there is.
std::function<void(const std::string& mensaje)>& aviso_escritura();

// The text up to its first NUL; without NUL, the text less its trailing blanks.
std::string quita_nulos(std::string_view texto);

// Section headers of an in-memory .ini text count only where a line begins (after blanks
// and tabs), as the settings reader takes them: a "[" inside a value neither starts nor
// ends a section. Whether only blanks and tabs stand before pos on its line:
bool empieza_linea(std::string_view texto, size_t pos);
// Where the section whose lines follow desde ends: the start of the next line whose first
// character other than blanks and tabs is "[" and which holds a "]", or the end of the text.
size_t fin_seccion(std::string_view texto, size_t desde);

// The value of key in the section (given with brackets) of an in-memory .ini text;
// "" when absent. Callers upper-case text and names first.
std::string lee_clave_texto(std::string_view seccion, std::string_view clave, std::string_view texto);

// Sets key to valor in seccion of the in-memory .ini text, adding key or section when
// missing. seccion may be given without brackets and comes back bracketed.
void pon_clave_texto(std::string_view valor, std::string& seccion, std::string_view clave,
                     std::string& texto);
