#include "wave/ui/listado.h"

#include <cmath>
#include <fstream>
#include <vector>

#include "core/ayudas.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "render/tabla_posiciones.h"

namespace {

// A line longer than this is a damaged file: the rest of it is skipped.
constexpr size_t kLineaMaxima = 1 << 20;

// The next line of the stream without its line end (CR LF or LF); false at the end.
bool lee_linea(std::istream& in, std::string& linea) {
    linea.clear();
    std::streambuf* b = in.rdbuf();
    bool algo = false;
    for (;;) {
        const int c = b->sbumpc();
        if (c == std::char_traits<char>::eof()) break;
        algo = true;
        if (c == '\n') break;
        if (linea.size() < kLineaMaxima) linea.push_back(static_cast<char>(c));
    }
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    return algo;
}

std::string campo(const std::vector<std::string>& c, size_t k) { return k < c.size() ? c[k] : std::string(); }

std::string sin_blancos_delante(std::string_view t) {
    size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    return std::string(t.substr(i));
}

// A longitude field as degrees, sign and minutes; a value no chart gives (a damaged
// file) is shown as it stands.
std::string longitud(const std::string& f) {
    const double v = Val(f);
    if (!(v >= 0 && v < 360)) return f;
    return texto_longitud(v);
}

std::string grados(std::string f) { return formato_numero(f); }

// An orb written as degrees and minutes, without its sign.
std::string orbe(double valor) {
    const std::string t = grados(Str(std::fabs(valor)));
    return t.empty() ? t : t.substr(1);
}

// A graph line of a parallel or contra-parallel: named so, or whatever the aspect file
// calls it, with the aspect code (field 11) -1 or -2 where other aspects have their angle.
bool es_paralelo_grafico(const std::vector<std::string>& c) {
    return c.size() <= 10 || mayusculas(c[10]).find("PARAL") != std::string::npos ||
           (c.size() > 11 && Val(c[11]) < 0);
}

std::string linea_grafico(const std::string& linea, const std::vector<std::string>& c, const TextosListado& t) {
    const std::string hora = texto_hora_listado(c[0]);
    const std::string zona = texto_zona_listado(c[0]);
    if (es_paralelo_grafico(c)) {
        if (linea.find('%') != std::string::npos) return linea;
        if (c.size() <= 10) return {};
        return hora + " " + zona + " " + campo(c, 1) + " (" + grados(campo(c, 19)) + ") " + c[10] + " (0) " + " " +
               campo(c, 17) + " (" + grados(campo(c, 18)) + "); " + t.laborbe + ":" + orbe(Val(campo(c, 2))) +
               "; " + campo(c, 20) + "," + campo(c, 21);
    }
    return hora + " " + zona + " " + campo(c, 1) + " (" + longitud(campo(c, 19)) + ") " + c[10] + " (" +
           sin_blancos_delante(campo(c, 11)) + ")" + " " + campo(c, 17) + " (" + longitud(campo(c, 18)) + "); " +
           t.laborbe + ":" + orbe(Val(campo(c, 11)) - Val(campo(c, 2))) + "; " + campo(c, 20) + ", " + campo(c, 21);
}

// A report line of a parallel or contra-parallel: its aspect code (field 11) is -1 or -2,
// where the other aspects carry their angle. The report writes positions without a sign,
// so a sign alone does not tell a declination; it still does in reports that carry one.
bool es_paralelo_informe(const std::vector<std::string>& c) {
    return Val(c[11]) < 0 || c[19].find_first_of("+-") != std::string::npos;
}

std::string linea_informe(const std::string& linea, const std::vector<std::string>& c) {
    if (c.size() < 20) return linea;
    // declinations as degrees and minutes, and the distance between them as the orb
    const std::string cuerpo = texto_hora_listado(c[0]) + " " + texto_zona_listado(c[0]) + " " + c[1] + " ";
    if (es_paralelo_informe(c))
        return cuerpo + grados(c[19]) + c[10] + " (" + orbe(Val(c[2])) + ")" + " " + c[17] + " " + grados(c[18]);
    return cuerpo + longitud(c[19]) + c[10] + " (" + sin_blancos_delante(c[11]) + ")" + " " + c[17] + " " +
           longitud(c[18]);
}

}  // namespace

TextosListado textos_listado() {
    return {texto_idioma("Pantalla", "nombrefile"), texto_idioma("Pantalla", "para"),
            texto_idioma("Pantalla", "Laborbe")};
}

std::string ruta_listado(std::string_view ruta) {
    const std::string sin = quita_extension(ruta);
    const std::string extension = minusculas(ruta.substr(sin.size()));
    if (extension == ".tgx" || extension == ".tgr" || extension == ".inv") return sin + ".txt";
    return std::string(ruta) + ".txt";
}

bool es_informe(std::string_view ruta) { return mayusculas(ruta).find(".INV") != std::string::npos; }

std::string texto_hora_listado(std::string_view clave) {
    std::string s(clave);
    if (s.size() >= 13 && s.compare(11, 2, "24") == 0) s.replace(11, 2, "00");
    double minutos = std::nearbyint(Val(s.size() > 14 ? std::string_view(s).substr(14) : std::string_view()) * 0.6);
    if (!(std::fabs(minutos) < 1e9)) minutos = 0;   // no time a graph writes
    return s.substr(0, 13) + ":" + formato_ceros(static_cast<long long>(minutos), 2);
}

std::string texto_zona_listado(std::string_view clave) {
    const size_t a = clave.find('[');
    if (a == std::string_view::npos) return {};
    const size_t b = clave.find(']', a);
    if (b == std::string_view::npos) return {};
    return std::string(clave.substr(a, b - a + 1));
}

std::string cabecera_listado(std::string_view primera, bool informe, const TextosListado& t) {
    if (informe) return std::string(primera);
    const std::vector<std::string> c = parte(primera);
    return t.nombrefile + " " + campo(c, 5) + "\r\n" + t.para + " " + campo(c, 3) + " " + campo(c, 4);
}

std::optional<std::string> linea_listado(std::string_view linea, bool informe, const TextosListado& t) {
    const std::vector<std::string> c = parte(linea);
    if (c.size() < 2) return std::string();
    if (c.size() <= 4) return texto_hora_listado(c[0]) + c[1] + campo(c, 2);
    const std::string l(linea);
    if (informe) return linea_informe(l, c);
    std::string r = linea_grafico(l, c, t);
    if (r.empty()) return std::nullopt;   // a detail line too short to tell anything
    return r;
}

std::string listado(std::string_view contenido, bool informe, const TextosListado& t) {
    std::vector<std::string> lineas = parte(contenido, '\n');
    for (std::string& l : lineas)
        if (!l.empty() && l.back() == '\r') l.pop_back();
    if (!lineas.empty() && lineas.back().empty()) lineas.pop_back();   // the last line end
    if (lineas.empty()) return {};
    std::string salida = cabecera_listado(lineas[0], informe, t) + "\r\n\r\n";
    for (size_t i = 1; i < lineas.size(); ++i)
        if (const auto l = linea_listado(lineas[i], informe, t)) salida += *l + "\r\n";
    return salida;
}

bool Presenta_archivo(const std::string& ruta) {
    // a listing not written for want of its source leaves no cause of an earlier write
    std::ifstream entrada;
    if (existe_archivo(ruta)) entrada.open(ruta, std::ios::binary);
    if (!entrada.is_open()) {
        anota_fallo_escritura(CausaFallo::otra);
        return false;
    }
    const bool informe = es_informe(ruta);
    const TextosListado t = textos_listado();
    ArchivoSeguro salida;
    // the graph file stays as its format holds; its listing is for people to read
    if (!salida.abre(ruta_listado(ruta), false, Codificacion::utf8)) return false;
    std::string linea;
    if (lee_linea(entrada, linea)) salida.escribe(cabecera_listado(linea, informe, t) + "\r\n\r\n");
    while (lee_linea(entrada, linea))
        if (const auto l = linea_listado(linea, informe, t)) salida.escribe(*l + "\r\n");
    if (entrada.bad()) {
        salida.descarta();
        anota_fallo_escritura(CausaFallo::otra);
        return false;
    }
    return salida.cierra();
}
