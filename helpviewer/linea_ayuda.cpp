#include "helpviewer/linea_ayuda.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/numeros.h"
#include "platform/texto1252.h"

namespace {

bool es_blanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view sin_blancos(std::string_view t) {
    while (!t.empty() && es_blanco(t.front())) t.remove_prefix(1);
    while (!t.empty() && es_blanco(t.back())) t.remove_suffix(1);
    return t;
}

std::vector<std::string_view> campos(std::string_view linea) {
    std::vector<std::string_view> r;
    for (;;) {
        size_t coma = linea.find(',');
        r.push_back(linea.substr(0, coma));
        if (coma == std::string_view::npos) return r;
        linea.remove_prefix(coma + 1);
    }
}

// The first n characters of a UTF-8 text (a character never cut in two).
std::string primeros_caracteres(std::string_view t, int n) {
    size_t i = 0;
    for (int k = 0; k < n && i < t.size(); ++k) {
        ++i;
        while (i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) ++i;
    }
    return std::string(t.substr(0, i));
}

std::string titulo_de(std::string_view linea) {
    std::string mayus(linea);
    for (char& c : mayus) c = mayuscula_ascii(c);
    size_t p = mayus.find(".HTM");
    std::string t = p == std::string::npos ? primeros_caracteres(linea, 3)
                                           : primeros_caracteres(linea.substr(0, p + 4), kTituloMaximo);
    // a caption holds no line breaks, tabs or other control characters
    for (char& c : t)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return t;
}

// A window size in twips: the field's leading number rounded halves to even, when it is
// a positive 16-bit number; anything else would give a window that cannot be shown.
int16_t tamano(const std::vector<std::string_view>& f, size_t i) {
    if (i >= f.size()) return kTamanoDefecto;
    double v = Val(f[i]);
    if (!cabe_en_entero(v)) return kTamanoDefecto;
    int16_t n = CInt(v);
    return n > 0 ? n : kTamanoDefecto;
}

}  // namespace

std::string linea_defecto(const std::string& carpeta) {
    return carpeta + "/English/help.htm,7000,7000";
}

LineaAyuda lee_linea_ayuda(std::string_view linea, const std::string& carpeta) {
    std::string defecto = linea_defecto(carpeta);
    linea = linea.substr(0, kLineaMaxima);
    if (sin_blancos(linea).empty()) linea = defecto;

    LineaAyuda r;
    r.titulo = titulo_de(linea);
    std::vector<std::string_view> f = campos(linea);
    r.pagina = std::string(sin_blancos(f[0]));
    if (r.pagina.empty()) {
        r.pagina = campos(defecto)[0];
        r.titulo = r.pagina;
    }
    r.ancho = tamano(f, 1);
    r.alto = tamano(f, 2);
    return r;
}

bool dentro_de_carpeta(const std::string& ruta, const std::string& carpeta) {
    namespace fs = std::filesystem;
    if (ruta.empty() || carpeta.empty() || ruta.find('\0') != std::string::npos) return false;
    std::error_code e1, e2;
    const fs::path r = fs::weakly_canonical(fs::absolute(ruta, e1), e1);
    fs::path c = fs::weakly_canonical(fs::absolute(carpeta, e2), e2);
    if (e1 || e2) return false;
    if (!c.has_filename()) c = c.parent_path();   // the trailing "/" of a folder
    // component by component: "/vk/English2" is not inside "/vk/English"
    auto ir = r.begin();
    for (auto ic = c.begin(); ic != c.end(); ++ic, ++ir)
        if (ir == r.end() || *ir != *ic) return false;
    return ir != r.end() && !ir->empty();
}
