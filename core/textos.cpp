/*
 * Reads and writes keys of .ini files on disk, and edits .ini text held in memory. The disk
 * readers share the same length limits and the clean-up of quita_nulos; they differ in how the
 * path is found, and LectorIni keeps one loaded file for many reads. Disk writes go through
 * escribe_y_avisa, which tells a failure to the function kept in aviso_escritura. The in-memory
 * pair, lee_clave_texto and pon_clave_texto, finds a section with busca_cabecera and bounds it
 * with fin_seccion, so both agree on where a key belongs.
 */
#include "core/textos.h"

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "platform/perfil.h"
#include "platform/rutas.h"

namespace {

constexpr size_t kSeccion = 25;
constexpr size_t kClave = 120;
constexpr size_t kRespuesta = 2047;

std::optional<ValorConLinea> busca_limitado(std::string_view seccion, std::string_view clave, const std::string& ruta) {
    auto v = perfil_busca(seccion.substr(0, std::min(seccion.size(), kSeccion)),
                          clave.substr(0, std::min(clave.size(), kClave)), ruta);
    if (!v) return std::nullopt;
    // Cut before quita_nulos, so a NUL or trailing blanks are looked for within the first 2047
    // bytes.
    if (v->valor.size() > kRespuesta) v->valor.resize(kRespuesta);
    return ValorConLinea{quita_nulos(v->valor), v->linea};
}

// A value read with the platform's limits on the names and the answer.
template <class Lee>
std::string limitado(std::string_view seccion, std::string_view clave, Lee&& lee) {
    const auto r = lee(seccion.substr(0, std::min(seccion.size(), kSeccion)), clave.substr(0, std::min(clave.size(), kClave)));
    return quita_nulos(std::string_view(r).substr(0, std::min(r.size(), kRespuesta)));
}

std::string lee_limitado(std::string_view seccion, std::string_view clave, const std::string& ruta) {
    return limitado(seccion, clave, [&](std::string_view s, std::string_view c) { return perfil_lee(s, c, "", ruta); });
}

}  // namespace

LectorIni::LectorIni(std::string_view archivo) : perfil_(resuelve_ruta(archivo)) {}
// The int is not used: it tells this constructor, which takes a finished path, from the one that
// resolves a file name.
LectorIni::LectorIni(const std::string& ruta, int) : perfil_(ruta) {}
LectorIni LectorIni::idioma() { return LectorIni(ruta_programa(nucleo().archivo_idioma), 0); }

std::string LectorIni::lee(std::string_view seccion, std::string_view clave) const {
    return limitado(seccion, clave, [&](std::string_view s, std::string_view c) { return perfil_.vista(s, c, ""); });
}

std::string texto_idioma(std::string_view seccion, std::string_view clave) {
    return lee_limitado(seccion, clave, ruta_programa(nucleo().archivo_idioma));
}

std::string texto_idioma_con(std::string_view seccion, std::string_view clave, std::string_view valor) {
    std::string t = texto_idioma(seccion, clave);
    const std::size_t p = t.find("%1");
    // One replacement, not a loop: a "%1" inside valor itself stays as it is.
    if (p != std::string::npos) t.replace(p, 2, valor);
    return t;
}

std::string lee_ini(std::string_view seccion, std::string_view clave, std::string_view archivo) {
    return lee_limitado(seccion, clave, resuelve_ruta(archivo));
}

std::optional<ValorConLinea> lee_ini_linea(std::string_view seccion, std::string_view clave, std::string_view archivo) {
    return busca_limitado(seccion, clave, resuelve_ruta(archivo));
}

std::function<void(const std::string& mensaje)>& aviso_escritura() {
    // Returned by reference so that the program can assign its own function; escribe_y_avisa tests
    // it for being empty before the call.
    static std::function<void(const std::string&)> f;
    return f;
}

namespace {
bool escribe_y_avisa(std::string_view seccion, std::string_view clave, std::string_view valor, const std::string& ruta) {
    if (perfil_escribe(seccion, clave, valor, ruta)) return true;
    if (aviso_escritura()) aviso_escritura()(mensaje_no_escrito(ruta));
    return false;
}
}  // namespace

bool escribe_ini(std::string_view seccion, std::string_view clave, std::string_view valor,
                 std::string_view archivo) {
    return escribe_y_avisa(seccion, clave, valor, resuelve_ruta(archivo));
}

std::string ruta_prefer() { return ruta_programa("prefer.ini"); }

std::string lee_prefer(std::string_view seccion, std::string_view clave) {
    return lee_limitado(seccion, clave, ruta_prefer());
}

bool escribe_prefer(std::string_view seccion, std::string_view clave, std::string_view valor) {
    return escribe_y_avisa(seccion, clave, valor, ruta_prefer());
}

int entero_prefer(std::string_view seccion, std::string_view clave) {
    const double v = Val(lee_prefer(seccion, clave));
    // The range is tested before CInt, so a number too large for 16 bits is never handed to the
    // conversion.
    return cabe_en_entero(v) ? CInt(v) : 0;
}

std::string quita_nulos(std::string_view t) {
    size_t nul = t.find('\0');
    // Blanks before a NUL are kept: "Ana " followed by a NUL gives "Ana ", while "Ana " without
    // one gives "Ana". Callers that want neither must trim the result as well.
    if (nul != std::string_view::npos) return std::string(t.substr(0, nul));
    size_t fin = t.size();
    while (fin > 0 && t[fin - 1] == ' ') --fin;
    return std::string(t.substr(0, fin));
}

bool empieza_linea(std::string_view texto, size_t pos) {
    while (pos > 0 && (texto[pos - 1] == ' ' || texto[pos - 1] == '\t')) --pos;
    return pos == 0 || texto[pos - 1] == '\n';
}

size_t fin_seccion(std::string_view texto, size_t desde) {
    // Looks at what follows each line end from desde on, so the line desde stands in is not
    // tested. In "[A]\r\nx=1\r\n[B]" with desde 3, the line of x is passed over and the result is
    // 10, the place of "[B]".
    for (size_t lf = texto.find('\n', desde); lf != std::string_view::npos; lf = texto.find('\n', lf + 1)) {
        const size_t c = texto.find_first_not_of(" \t", lf + 1);
        if (c == std::string_view::npos || texto[c] != '[') continue;
        // a header is closed on its own line, as the settings reader takes it
        const size_t fin = texto.find('\n', c);
        if (texto.substr(c, fin == std::string_view::npos ? fin : fin - c).find(']') != std::string_view::npos)
            return lf + 1;
    }
    return texto.size();
}

namespace {
// Where the header line of a section begins its name ("[" ...), npos when none does.
size_t busca_cabecera(std::string_view texto, std::string_view seccion) {
    if (seccion.empty()) return std::string_view::npos;
    // A match in the middle of a line, such as a value that quotes "[A]", is passed over and the
    // search goes on one character later.
    size_t s = texto.find(seccion);
    while (s != std::string_view::npos && !empieza_linea(texto, s)) s = texto.find(seccion, s + 1);
    return s;
}
}  // namespace

std::string lee_clave_texto(std::string_view seccion, std::string_view clave, std::string_view texto) {
    size_t s = busca_cabecera(texto, seccion);
    if (s == std::string_view::npos) return "";
    // the header itself is skipped: start searching at the end of its name
    size_t inicio = s + seccion.size();
    size_t fin = fin_seccion(texto, inicio);
    // The leading line end and the "=" make the match exact: looking for "B" finds neither "AB="
    // nor "BC=". A key with blanks before it is not found.
    std::string buscada = "\n" + std::string(clave) + "=";
    // the header's own line end is searched too, so the first key of the section is found
    size_t k = texto.find(buscada, inicio);
    // A match at or past fin belongs to a later section and counts as absent.
    if (k == std::string_view::npos || k >= fin) return "";
    size_t valor = texto.find('=', k) + 1;
    size_t cr = texto.find('\r', valor);
    size_t lf = texto.find('\n', valor);
    // npos is the largest value, so the minimum picks whichever line end comes first, and stays
    // npos when the value runs to the end of the text.
    size_t corte = std::min(cr, lf);
    if (corte == std::string_view::npos) corte = texto.size();
    return std::string(texto.substr(valor, corte - valor));
}

void pon_clave_texto(std::string_view valor, std::string& seccion, std::string_view clave, std::string& texto) {
    if (seccion.find('[') == std::string::npos) {
        size_t a = seccion.find_first_not_of(' ');
        size_t b = seccion.find_last_not_of(' ');
        // Changes the caller's string as well, so later calls with it skip this step. Blanks
        // around the name go first: " A " becomes "[A]".
        seccion = "[" + (a == std::string::npos ? std::string() : seccion.substr(a, b - a + 1)) + "]";
    }
    size_t s = busca_cabecera(texto, seccion);
    std::string linea = std::string(clave) + "=" + std::string(valor);
    if (s == std::string::npos) {
        // a header counts only at the start of a line: never glued to a last line without its end
        if (!texto.empty() && texto.back() != '\n') texto += "\r\n";
        texto += seccion + "\r\n" + linea + "\r\n";
        return;
    }
    size_t inicio = s + seccion.size();
    size_t fin = fin_seccion(texto, inicio);
    bool ultima = fin == texto.size();
    size_t k = texto.find("\n" + std::string(clave) + "=", inicio);
    if (k != std::string::npos && k < fin) {
        size_t v = texto.find('=', k) + 1;
        size_t cr = texto.find('\r', v);
        size_t lf = texto.find('\n', v);
        size_t corte = std::min(cr, lf);
        if (corte == std::string::npos) corte = texto.size();
        // Just the value is replaced; the line end after it stays, and so does the rest of the
        // section.
        texto.replace(v, corte - v, valor);
        return;
    }
    if (!ultima) {
        // fin is the start of the next header's line, so the new key becomes the last line of its
        // own section.
        texto.insert(fin, linea + "\r\n");
        texto += "\r\n";
        return;
    }
    // the last section: make sure the new line starts on a line of its own
    if (!texto.empty() && texto.back() != '\n') texto += "\r\n";
    texto += linea + "\r\n";
}
