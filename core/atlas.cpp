#include "core/atlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include <unistd.h>

#include "core/ayudas.h"
#include "core/calendario.h"
#include "core/error_archivo.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/registro.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/reloj.h"
#include "platform/rutas.h"
#include "platform/tabla_hash.h"

ServiciosAtlas& servicios_atlas() {
    static ServiciosAtlas s;
    return s;
}

namespace {

// The messages a look-up shows, with where they go for now (a history read once keeps
// them, to show them again at every look-up of it, as a fresh reading would).
void avisa(const std::string& texto, int botones) {
    if (servicios_atlas().mensaje) servicios_atlas().mensaje(texto, botones);
}
struct Aviso {
    std::string texto;
    int botones = 0;
};

// What reading a rule's history of HORA.ini gives: its changes in order, the messages its
// entries raised, and the damaged entry that ended it (its line; the history is then
// refused).
struct HistoriaLeida {
    std::vector<CambioHora> cambios;
    std::vector<Aviso> avisos;
    bool danada = false;
    size_t linea = 0;
    std::string entrada;   // "key=value" of the damaged entry
};

// A section of a file of the atlas as read: its text, from the end of its header to the
// next header line, and where that text begins in the file.
struct Bloque {
    std::string texto;
    size_t desde = 0;
};

constexpr size_t kPieza = 32 * 1024;   // the piece a file is indexed by

// The section headers of a file: the lines whose first thing but blanks is "[" with a "]"
// after it, in file order, and the first of those lines for each header, found by the
// header upper-cased from its "[" to the first "]" of its line. Made in one pass over the
// file from its start, taken only as far as a look-up needs: to the line after its
// header's, or to the end for a header the file lacks. Once made, a look-up costs the same
// wherever its header stands.
class IndiceCabeceras {
public:
    struct Cabecera {
        size_t inicio = 0, corchete = 0;   // where the line and its "[" begin
        uint32_t nombre = 0, largo = 0;    // the header upper-cased, in nombres_
        uint32_t huella = 0;
    };
    std::vector<Cabecera> lineas;   // a section ends where the next of these lines begins

    // The first line of a header (upper-case, as the index keeps it), with the line after
    // it or the file's end known: the file is read on as far as it takes. npos when the
    // file lacks the header.
    size_t busca(const ArchivoAbierto& archivo, std::string_view cabecera) {
        uint32_t h = kSemillaFnv;
        for (const char ch : cabecera) h = fnv_mas(h, static_cast<unsigned char>(ch));
        size_t i = hallada(cabecera, h);
        if (!completo_ && (i == std::string_view::npos || i + 1 == lineas.size())) {
            explora(archivo, [&] {
                i = hallada(cabecera, h);
                return i != std::string_view::npos && i + 1 < lineas.size();
            });
            i = hallada(cabecera, h);
        }
        return i;
    }

private:
    std::string_view nombre(size_t i) const {
        return std::string_view(nombres_).substr(lineas[i].nombre, lineas[i].largo);
    }
    size_t hallada(std::string_view cabecera, uint32_t h) const {
        const uint32_t i = tabla_.busca(h, [&](uint32_t k) { return lineas[k].huella == h && nombre(k) == cabecera; });
        return i == TablaHash::kNinguna ? std::string_view::npos : i;
    }
    // Takes the header line whose "[" is at corchete of the file, the line at inicio;
    // texto is its header, from the "[" to the first "]".
    void anade(size_t inicio, size_t corchete, std::string_view texto) {
        const size_t desde = nombres_.size();
        nombres_.resize(desde + texto.size());
        char* p = nombres_.data() + desde;
        uint32_t h = kSemillaFnv;
        for (const char ch : texto) {
            const char m = mayuscula_1252(ch);
            *p++ = m;
            h = fnv_mas(h, static_cast<unsigned char>(m));
        }
        lineas.push_back({inicio, corchete, static_cast<uint32_t>(desde), static_cast<uint32_t>(texto.size()), h});
        // the first of duplicate headers is the section: a later one is listed, where it
        // ends the section before it, but never found
        if (hallada(nombre(lineas.size() - 1), h) == std::string_view::npos)
            tabla_.inserta(h, static_cast<uint32_t>(lineas.size() - 1), [&](uint32_t k) { return lineas[k].huella; });
    }
    // Reads the file on from where the index stops, in pieces of whole lines (a longer line
    // is read whole), until basta() answers true after a piece or the file ends. Only a "["
    // that begins a line but for blanks can begin a header, so the search jumps from one "["
    // to the next and on to the end of its line; only headers are folded.
    template <class Basta>
    void explora(const ArchivoAbierto& archivo, Basta&& basta) {
        // whole lines from position explorado_ of the file on; not zero-filled, only what is
        // read is looked at (and kept under the size the allocator maps afresh for each call)
        size_t capacidad = 2 * kPieza;
        std::unique_ptr<char[]> texto(new char[capacidad]);
        size_t lleno = 0;
        while (!completo_) {
            if (capacidad - lleno < kPieza) {
                std::unique_ptr<char[]> mayor(new char[2 * capacidad]);
                std::memcpy(mayor.get(), texto.get(), lleno);
                texto = std::move(mayor);
                capacidad *= 2;
            }
            const long leidos = archivo.lee(explorado_ + lleno, texto.get() + lleno, kPieza);
            completo_ = leidos <= 0;
            // a file that cannot be read on has the headers of its whole lines read so far
            if (leidos < 0) return;
            lleno += static_cast<size_t>(leidos);
            const char* const t = texto.get();
            const void* ultimo = lleno == 0 ? nullptr : ::memrchr(t, '\n', lleno);
            const size_t entero = completo_ ? lleno
                                  : ultimo  ? static_cast<size_t>(static_cast<const char*>(ultimo) - t) + 1
                                            : 0;
            for (size_t c = 0; c < entero;) {
                const void* corchete = std::memchr(t + c, '[', entero - c);
                if (!corchete) break;
                c = static_cast<size_t>(static_cast<const char*>(corchete) - t);
                // the line's end: the whole lines end with one, or at the end of the file
                const void* lf = std::memchr(t + c, '\n', entero - c);
                const size_t fin_linea = lf ? static_cast<size_t>(static_cast<const char*>(lf) - t) : entero;
                // the first thing on its line but blanks
                size_t k = c;
                while (k > 0 && (t[k - 1] == ' ' || t[k - 1] == '\t')) --k;
                if (k == 0 || t[k - 1] == '\n') {
                    const std::string_view resto(t + c, fin_linea - c);
                    const size_t cierre = resto.find(']');
                    if (cierre != std::string_view::npos)
                        anade(explorado_ + k, explorado_ + c, resto.substr(0, cierre + 1));
                }
                // no other "[" of this line begins one
                c = fin_linea + 1;
            }
            std::memmove(texto.get(), t + entero, lleno - entero);
            lleno -= entero;
            explorado_ += entero;
            if (basta()) return;
        }
    }

    std::string nombres_;            // every header upper-cased, one after another
    TablaHash tabla_;                // the first line of each header, by huella
    size_t explorado_ = 0;           // where the lines not yet looked at begin
    bool completo_ = false;          // every line looked at
};

// A file of the atlas (atlas.ini, HORA.ini, paises.txt) as it is on disk: kept open, with
// the index of its section headers made as far as the sections asked for need it, and the
// sections and zone histories read from it so far. It is read again when the
// file on disk changes (its size, time of last change or identity), and never changed
// once opened but for what is read from it under its lock: a look-up holds it while it
// works, whichever thread looks up or reads the file anew.
struct ArchivoAtlas {
    ArchivoAbierto archivo;
    FirmaArchivo firma;

    mutable std::mutex m;
    mutable IndiceCabeceras indice;
    mutable std::unordered_map<size_t, std::shared_ptr<const Bloque>> bloques;   // by header
    mutable std::shared_ptr<const std::string> entero;   // the whole text, when a search needs it
    // the histories of the rules looked up, by header
    mutable std::unordered_map<std::string, std::shared_ptr<const HistoriaLeida>> historias;
    // the file's lines (paises.txt) as read, cut once when first asked for
    mutable std::vector<std::string> lineas;
    mutable bool cortada = false;
    // the codes of the countries looked up (paises.txt), by the name upper-cased and
    // trimmed; nothing for a name the file lacks
    mutable std::unordered_map<std::string, std::optional<std::string>> codigos;
};

constexpr size_t kArchivosGuardados = 16;
constexpr size_t kCodigosGuardados = 1024;

// Every file read, by path. The one piece of state the look-ups share between calls: it
// only saves reading a file again, and its lock makes it safe from any thread.
struct CacheAtlas {
    std::mutex m;
    std::unordered_map<std::string, std::shared_ptr<const ArchivoAtlas>> archivos;
};
CacheAtlas& cache_atlas() {
    static CacheAtlas c;
    return c;
}

}  // namespace

void olvida_atlas() {
    CacheAtlas& c = cache_atlas();
    std::lock_guard<std::mutex> l(c.m);
    c.archivos.clear();
}

namespace {

// The file as it is on disk now (no text when it cannot be read), opened once while it
// stays so.
std::shared_ptr<const ArchivoAtlas> archivo_guardado(const std::string& ruta) {
    const FirmaArchivo firma = firma_archivo(ruta);
    CacheAtlas& c = cache_atlas();
    {
        std::lock_guard<std::mutex> l(c.m);
        const auto en = c.archivos.find(ruta);
        if (en != c.archivos.end() && en->second->firma == firma) return en->second;
    }
    auto nuevo = std::make_shared<ArchivoAtlas>();
    nuevo->firma = firma;
    if (firma.existe && nuevo->archivo.abre(ruta)) {
        // the file as opened, should it have been replaced since it was looked at
        nuevo->firma = nuevo->archivo.firma();
    }
    std::lock_guard<std::mutex> l(c.m);
    // the files of program folders left behind (tests make many) are not kept for ever
    if (c.archivos.size() >= kArchivosGuardados && !c.archivos.count(ruta)) c.archivos.clear();
    c.archivos[ruta] = nuevo;
    return nuevo;
}

// The whole text of the file, read once when first asked for ("" when it cannot be read).
std::shared_ptr<const std::string> texto_entero(const ArchivoAtlas& a) {
    std::lock_guard<std::mutex> l(a.m);
    if (!a.entero) {
        auto t = std::make_shared<std::string>();
        if (!a.archivo.lee(0, static_cast<size_t>(std::max(0LL, a.firma.tam)), *t)) t->clear();
        a.entero = std::move(t);
    }
    return a.entero;
}


// Where buscada (upper-case) first stands in the upper-cased texto from desde on: the
// position find gives on mayusculas(texto). Upper-casing changes letters only, so a first
// character that is no letter is found as it is.
size_t busca_mayusculas(std::string_view texto, std::string_view buscada, size_t desde = 0) {
    if (buscada.empty()) return desde <= texto.size() ? desde : std::string_view::npos;
    const char primera = buscada[0];
    const bool exacta = mayuscula(primera) == primera && minuscula(primera) == primera;
    for (size_t i = desde; i + buscada.size() <= texto.size(); ++i) {
        if (exacta) {
            i = texto.find(primera, i);
            if (i == std::string_view::npos || i + buscada.size() > texto.size()) return std::string_view::npos;
        } else if (mayuscula(texto[i]) != primera) {
            continue;
        }
        size_t k = 1;
        while (k < buscada.size() && mayuscula(texto[i + k]) == buscada[k]) ++k;
        if (k == buscada.size()) return i;
    }
    return std::string_view::npos;
}

// Where a section header (upper-case, with brackets) begins a line of the text, as found
// in the upper-cased text; a header's text inside a value is no header.
size_t busca_cabecera(std::string_view texto, std::string_view cabecera) {
    if (cabecera.empty()) return std::string_view::npos;
    size_t s = busca_mayusculas(texto, cabecera);
    while (s != std::string_view::npos && !empieza_linea(texto, s)) s = busca_mayusculas(texto, cabecera, s + 1);
    return s;
}

// The line (from 1) on which position pos of a text lies.
size_t linea_en(std::string_view texto, size_t pos) {
    return 1 + static_cast<size_t>(std::count(texto.begin(), texto.begin() + static_cast<std::ptrdiff_t>(std::min(pos, texto.size())), '\n'));
}

// A key's value as the upper-cased text holds it, and where its line begins in its file
// (npos when the section lacks the key, or for the atlas window's answer).
struct ValorHallado {
    std::string valor;
    size_t pos = std::string_view::npos;
};

// The line (from 1) on which position pos of the file lies, for a message.
size_t linea_del_archivo(const ArchivoAtlas& a, size_t pos) { return linea_en(*texto_entero(a), pos); }

constexpr int kUltimaEntrada = 300;
// Julian days of local clock times from whole minutes: anything closer than this is
// the same minute (the two counts may round differently in the last bits).
constexpr double kMismoMinuto = 1e-6;

void reloj_arena(bool si) {
    if (servicios_atlas().reloj_arena) servicios_atlas().reloj_arena(si);
}

// Characters from position desde (1-based) as the platform's Mid takes them.
std::string medio(std::string_view t, size_t desde, size_t cuantos) {
    if (desde < 1 || desde > t.size()) return "";
    return std::string(t.substr(desde - 1, cuantos));
}

std::string pieza(const std::vector<std::string>& c, size_t i) { return i < c.size() ? c[i] : ""; }

double dia_juliano_local(double anio, double mes, double dia, double hora, double minuto) {
    return dias_desde_1900(anio, mes, dia, hora, minuto, 0) + 2415020.0;
}

// The block of one section of an .ini text: from the end of its header to the next line
// that begins with "[". The header is looked for as in the upper-cased text.
std::string_view bloque_seccion(std::string_view texto, std::string_view cabecera) {
    size_t s = busca_cabecera(texto, cabecera);
    if (s == std::string_view::npos) return {};
    size_t inicio = s + cabecera.size();
    return texto.substr(inicio, fin_seccion(texto, inicio) - inicio);
}

// The value of a key in a section (keys start a line, no blank before "="), as the
// upper-cased text holds it, and its line.
ValorHallado valor_en_bloque(const Bloque& bloque, std::string_view clave) {
    const std::string_view b = bloque.texto;
    std::string buscada = "\n" + std::string(clave) + "=";
    size_t k = busca_mayusculas(b, buscada);
    if (k == std::string_view::npos) return {};
    size_t v = k + buscada.size();
    size_t fin = b.find_first_of("\r\n", v);
    if (fin == std::string_view::npos) fin = b.size();
    return {mayusculas(b.substr(v, fin - v)), bloque.desde + k + 1};
}

// The section under a header (bloque_seccion) of a file of the atlas, read once: found
// through the file's index, or for a header with another "]" than its last, in its text.
// Empty when the file lacks it.
std::shared_ptr<const Bloque> bloque_de(const ArchivoAtlas& a, std::string_view cabecera) {
    if (cabecera.size() < 2 || cabecera.front() != '[' || cabecera.find(']') != cabecera.size() - 1 ||
        cabecera.find('\n') != std::string_view::npos) {
        const std::shared_ptr<const std::string> t = texto_entero(a);
        const std::string_view b = bloque_seccion(*t, cabecera);
        if (b.empty()) return std::make_shared<const Bloque>();
        const size_t desde = static_cast<size_t>(b.data() - t->data());
        return std::make_shared<const Bloque>(Bloque{std::string(b), desde});
    }
    std::lock_guard<std::mutex> l(a.m);
    const size_t i = a.indice.busca(a.archivo, cabecera);
    const std::vector<IndiceCabeceras::Cabecera>& lineas = a.indice.lineas;
    if (i == std::string_view::npos) return std::make_shared<const Bloque>();
    std::shared_ptr<const Bloque>& b = a.bloques[i];
    if (!b) {
        const size_t desde = lineas[i].corchete + cabecera.size();
        const size_t hasta = i + 1 < lineas.size() ? lineas[i + 1].inicio : static_cast<size_t>(a.firma.tam);
        Bloque nuevo;
        nuevo.desde = desde;
        if (hasta > desde) a.archivo.lee(desde, hasta - desde, nuevo.texto);
        b = std::make_shared<const Bloque>(std::move(nuevo));
    }
    return b;
}

// lee_clave_texto on the upper-cased text: the value of key clave of section seccion
// (both upper-case), upper-cased, and its line.
ValorHallado clave_en_mayusculas(std::string_view seccion, std::string_view clave, const ArchivoAtlas& a) {
    return valor_en_bloque(*bloque_de(a, seccion), clave);
}

// Local mean time from reg_natal's longitude (degrees and minutes, "E" east), hours
// west positive.
float lmt_de_reg_natal() {
    const RegistroNatal& r = nucleo().reg_natal;
    double h = (Val(quita_nulos(campo(r.LonMin))) / 60 + Val(quita_nulos(campo(r.LonGra)))) / 15;
    if (quita_nulos(campo(r.LonEW)) == "E") h = -h;
    return static_cast<float>(h);
}

std::optional<CambioHora> cambio_comprobado(std::string_view entrada, bool inicio_lmt, std::vector<Aviso>* avisos);

// Where the value of each key "0" to "300" of a section block begins: the first line of
// the block that starts with the key, written as digits without a leading zero, and "="
// (as a search for line feed, key and "=" finds it); npos for a key the block lacks.
std::array<size_t, kUltimaEntrada + 1> claves_de_entradas(std::string_view bloque) {
    std::array<size_t, kUltimaEntrada + 1> r;
    r.fill(std::string_view::npos);
    for (size_t lf = bloque.find('\n'); lf != std::string_view::npos; lf = bloque.find('\n', lf + 1)) {
        size_t k = lf + 1;
        int n = 0, cifras = 0;
        while (k < bloque.size() && bloque[k] >= '0' && bloque[k] <= '9' && cifras < 4) {
            n = n * 10 + (bloque[k] - '0');
            ++cifras;
            ++k;
        }
        const bool cero_delante = cifras > 1 && bloque[lf + 1] == '0';
        if (cifras == 0 || cero_delante || n > kUltimaEntrada || k >= bloque.size() || bloque[k] != '=') continue;
        if (r[static_cast<size_t>(n)] == std::string_view::npos) r[static_cast<size_t>(n)] = k + 1;
    }
    return r;
}

// A rule's history as HORA.ini holds it under the header cabecera, read in one pass over
// its block: entries 0, 1, ... up to the first one missing or equal to the one before it;
// an entry whose offset cannot be read ends it as damaged (no offset is taken from it).
HistoriaLeida lee_historia(const ArchivoAtlas& a, std::string_view cabecera) {
    HistoriaLeida h;
    const std::shared_ptr<const Bloque> leido = bloque_de(a, cabecera);
    const std::string_view bloque = leido->texto;
    const std::array<size_t, kUltimaEntrada + 1> valores = claves_de_entradas(bloque);
    // each entry's value upper-cased, into one of two texts taken in turn: the one before
    // it stays for the comparison
    std::string valor, anterior;
    size_t entradas = 0;
    while (entradas < valores.size() && valores[entradas] != std::string_view::npos) ++entradas;
    h.cambios.reserve(entradas);
    for (int i = 0; i <= kUltimaEntrada; ++i) {
        const size_t v = valores[static_cast<size_t>(i)];
        if (v == std::string_view::npos) break;
        std::string_view linea = bloque.substr(v, bloque.find('\n', v) - v);
        linea = linea.substr(0, linea.find('\r'));
        valor.assign(linea);
        for (char& ch : valor) ch = mayuscula_1252(ch);
        if (valor.empty() || (i > 0 && valor == anterior)) break;
        const std::optional<CambioHora> c = cambio_comprobado(valor, i == 0, &h.avisos);
        if (!c) {
            const size_t linea = bloque.rfind('\n', v) + 1;   // where the key begins
            h.danada = true;
            h.linea = linea_del_archivo(a, leido->desde + linea);
            h.entrada = std::to_string(i) + "=" + valor;
            break;
        }
        h.cambios.push_back(*c);
        std::swap(valor, anterior);
    }
    return h;
}

// The history of a rule (cut at a line feed first) as HORA.ini holds it now, read once
// while the file stays the same.
std::shared_ptr<const HistoriaLeida> historia_guardada(std::string& regla, std::string& ruta) {
    const size_t lf = regla.find('\n');
    if (lf != std::string::npos) regla.erase(lf);
    ruta = ruta_programa("HORA.ini");
    const std::shared_ptr<const ArchivoAtlas> a = archivo_guardado(ruta);
    const std::string cabecera = "[" + mayusculas(regla) + "]";
    {
        std::lock_guard<std::mutex> l(a->m);
        const auto en = a->historias.find(cabecera);
        if (en != a->historias.end()) return en->second;
    }
    // read outside the lock, which the reading of the section takes; a thread that read it
    // meanwhile read the same
    auto leida = std::make_shared<const HistoriaLeida>(lee_historia(*a, cabecera));
    std::lock_guard<std::mutex> l(a->m);
    return a->historias.try_emplace(cabecera, std::move(leida)).first->second;
}

// The changes of a rule of HORA.ini, in order, up to the first entry missing or equal to
// the one before it (the rule cut at a line feed first), with the messages its entries
// raise. An entry whose offset cannot be read throws ErrorArchivo naming HORA.ini and its
// line: no offset is taken from it.
std::shared_ptr<const HistoriaLeida> cambios_regla(std::string& regla) {
    std::string ruta;
    std::shared_ptr<const HistoriaLeida> h = historia_guardada(regla, ruta);
    for (const Aviso& v : h->avisos) avisa(v.texto, v.botones);
    if (h->danada) throw ErrorArchivo(ruta, h->linea, "hora_cambio", h->entrada, false);
    return h;
}

float horas_de(const CambioHora& c) { return static_cast<float>(-static_cast<double>(c.segundos) / 3600.0); }

// A history's changes and the local mean time before its entry 1, as the counts read them.
struct VistaHistoria {
    const std::vector<CambioHora>& cambios;
    float lmt;
};
VistaHistoria vista(const HistoriaZona& h) { return {h.cambios, h.lmt}; }

// The offset that the count n of entries not after the moment gives: 0 before entry 0,
// local mean time before entry 1, else the last entry's.
enum class Tramo { antes, lmt, entrada };
Tramo tramo(size_t n) { return n == 0 ? Tramo::antes : n == 1 ? Tramo::lmt : Tramo::entrada; }

float zona_de_tramo(const VistaHistoria& h, size_t n) {
    switch (tramo(n)) {
        case Tramo::antes: return 0;
        case Tramo::lmt: return h.lmt;
        case Tramo::entrada: break;
    }
    return horas_de(h.cambios[n - 1]);
}

// How many entries are not after a Julian day of local clock time. (Going on while the
// moment is not after the previous entry, as once done, took every later entry for a
// birth at the very minute of a change.)
size_t cuenta_en_local(const VistaHistoria& h, double J) {
    size_t n = 0;
    while (n < h.cambios.size() && h.cambios[n].dia_juliano <= J + kMismoMinuto) ++n;
    return n;
}

// The same for an instant of universal time. An entry's time is on the clock that reads
// later at the change, so in universal time the change falls the larger of the offsets on
// either side of it earlier.
size_t cuenta_en_universal(const VistaHistoria& h, double U) {
    // local minus universal time, seconds, before the entry being looked at
    double antes = -static_cast<double>(h.lmt) * 3600;
    size_t n = 0;
    for (; n < h.cambios.size(); ++n) {
        const CambioHora& c = h.cambios[n];
        const double despues = n == 0 ? antes : static_cast<double>(c.segundos);
        if (c.dia_juliano - std::max(antes, despues) / 86400 > U + kMismoMinuto) break;
        antes = despues;
    }
    return n;
}

// J is a Julian day of local clock time, or of universal time when `universal`. Before
// entry 1 the rule becomes "LMT" and reg_natal's zone name says so. A damaged history
// throws ErrorArchivo (cambios_regla).
float zona_horaria_con(double J, std::string& regla, const float* longitud_oeste, bool universal = false) {
    const std::shared_ptr<const HistoriaLeida> leida = cambios_regla(regla);
    const VistaHistoria h{leida->cambios,
                          longitud_oeste ? static_cast<float>(*longitud_oeste / 60.0 / 15.0) : lmt_de_reg_natal()};
    const size_t n = universal ? cuenta_en_universal(h, J) : cuenta_en_local(h, J);
    if (tramo(n) == Tramo::lmt) {
        asigna(nucleo().reg_natal.Zona, "LMT");
        regla = "LMT";
    }
    return zona_de_tramo(h, n);
}

// The same for the public callers: a damaged history gives its message and kZonaFallida.
float zona_o_fallo(double J, std::string& regla, const float* longitud_oeste) {
    try {
        return zona_horaria_con(J, regla, longitud_oeste);
    } catch (const ErrorArchivo& e) {
        avisa(e.what(), aviso::critico);
        return kZonaFallida;
    }
}

// The value of a place in the atlas (empty when it lacks it) and the key it was looked
// for under last.
ValorHallado valor_en_atlas(std::string_view lugar, std::string& clave) {
    size_t coma = lugar.find(',');
    std::string ciudad = mayusculas(recorta(lugar.substr(0, coma)));
    std::string pais = coma == std::string_view::npos ? "" : mayusculas(recorta(lugar.substr(coma + 1)));

    const std::shared_ptr<const ArchivoAtlas> guardado = archivo_guardado(ruta_programa("atlas.ini"));
    const ArchivoAtlas& atlas = *guardado;
    if (pais.find('/') != std::string::npos) pais = pais.substr(0, 2);
    pais = quita_acentos(pais);

    clave = ciudad;
    ValorHallado valor = clave_en_mayusculas("[" + pais + "]", clave, atlas);
    if (valor.valor.empty()) {
        clave = quita_acentos(ciudad);
        valor = clave_en_mayusculas("[" + pais + "]", clave, atlas);
    }
    if (valor.valor.empty()) valor = clave_en_mayusculas("[" + codigo_pais(pais) + "]", clave, atlas);
    return valor;
}

// A place's value as the look-up takes it: coordinates in minutes of arc (north and west
// positive) and the rule, when the value names one.
struct PlazaAtlas {
    float longitud = 0, latitud = 0;
    std::optional<std::string> regla;
};

// Reads an atlas value found at position pos of atlas.ini (npos: an answer of the atlas
// window). Coordinates that are no numbers or lie off the globe throw ErrorArchivo naming
// atlas.ini and the line.
PlazaAtlas lee_valor_atlas(const std::string& valor, size_t pos) {
    std::vector<std::string> f = parte(valor);
    const std::optional<CoordenadasAtlas> c = coordenadas_atlas(pieza(f, 1), pieza(f, 2));
    if (!c) {
        const std::string ruta = ruta_programa("atlas.ini");
        const size_t linea = pos == std::string_view::npos ? 0 : linea_del_archivo(*archivo_guardado(ruta), pos);
        throw ErrorArchivo(ruta, linea, "atlas_coordenada", valor, false);
    }
    PlazaAtlas p;
    p.latitud = static_cast<float>(c->latitud * 60);
    p.longitud = static_cast<float>(c->longitud * 60 * -1);
    if (f.size() > 4) p.regla = f[4];
    return p;
}

}  // namespace

namespace {

// lee_cambio_hora with its message kept in avisos when given (else shown).
CambioHora cambio_de(std::string_view entrada, std::vector<Aviso>* avisos) {
    std::vector<std::string> f = parte(entrada);
    std::string f0 = pieza(f, 0), f1 = pieza(f, 1), f2 = pieza(f, 2);
    static const std::string kMeses = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    std::string letras = mayusculas(medio(f0, 4, 3));
    size_t pos = letras.size() == 3 ? kMeses.find(letras) : std::string::npos;
    while (pos != std::string::npos && pos % 3 != 0) pos = kMeses.find(letras, pos + 1);
    int mes = 1;
    if (pos == std::string::npos) {
        const char* texto = "No sabes ingl\xE9s";
        if (avisos)
            avisos->push_back({texto, aviso::solo_ok});
        else
            avisa(texto, aviso::solo_ok);
    }
    else
        mes = static_cast<int>(pos / 3) + 1;

    CambioHora c;
    c.dia_juliano = dia_juliano_local(Val(medio(f0, 8, 4)), mes, Val(medio(f0, 1, 2)),
                                      Val(medio(f1, 1, 2)), Val(medio(f1, 4, 2)));
    double h = Val(medio(f2, 1, 3));
    double m = Val(medio(f2, 4, 2));
    double s = Val(medio(f2, 6, 2));
    double signo = medio(f2, 1, 1) == "-" ? -1 : 1;
    c.segundos = static_cast<long>(signo * (std::fabs(h) * 3600 + m * 60 + s));
    return c;
}

// An entry written exactly as the shipped histories write it, "DD Mon YYYY,hh:mm,+hhmmss",
// with an English month and minutes and seconds up to 59: what cambio_de gives it, read
// without cutting it up. Nothing for any other entry (cambio_de then reads it).
std::optional<CambioHora> cambio_exacto(std::string_view e) {
    // the form "99 AAA 9999,99:99,+999999": its digits, its signs, and a month for the letters
    static constexpr size_t kLargo = 25;
    static constexpr size_t kCifras[] = {0, 1, 7, 8, 9, 10, 12, 13, 15, 16, 19, 20, 21, 22, 23, 24};
    if (e.size() != kLargo) return std::nullopt;
    for (const size_t i : kCifras)
        if (e[i] < '0' || e[i] > '9') return std::nullopt;
    if (e[2] != ' ' || e[6] != ' ' || e[11] != ',' || e[14] != ':' || e[17] != ',' || (e[18] != '+' && e[18] != '-'))
        return std::nullopt;
    auto cifras = [&e](size_t desde, size_t n) {
        int v = 0;
        for (size_t i = desde; i < desde + n; ++i) v = v * 10 + (e[i] - '0');
        return v;
    };
    static constexpr std::string_view kMeses = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    const char letras[3] = {mayuscula(e[3]), mayuscula(e[4]), mayuscula(e[5])};
    size_t pos = 0;
    while (pos < kMeses.size() && std::memcmp(kMeses.data() + pos, letras, 3) != 0) pos += 3;
    const int m = cifras(21, 2), sg = cifras(23, 2);
    if (pos == kMeses.size() || m > 59 || sg > 59) return std::nullopt;
    CambioHora c;
    c.dia_juliano = dia_juliano_local(cifras(7, 4), static_cast<double>(pos / 3 + 1), cifras(0, 2), cifras(12, 2),
                                      cifras(15, 2));
    const double signo = e[18] == '-' ? -1 : 1;
    c.segundos = static_cast<long>(signo * (cifras(19, 2) * 3600.0 + m * 60.0 + sg));
    return c;
}

std::optional<CambioHora> cambio_comprobado(std::string_view entrada, bool inicio_lmt, std::vector<Aviso>* avisos) {
    if (std::optional<CambioHora> c = cambio_exacto(entrada)) {
        if (!inicio_lmt && std::labs(c->segundos) > kZonaMaxima * 3600) return std::nullopt;
        return c;
    }
    const std::vector<std::string> f = parte(entrada);
    const std::string f2 = recorta(pieza(f, 2));
    // hours: a sign and two digits; minutes and seconds, when written, 0 to 59
    if (!tiene_numero(medio(f2, 1, 3))) return std::nullopt;
    for (size_t desde : {4, 6}) {
        const std::string t = medio(f2, desde, 2);
        if (t.empty()) continue;
        if (!tiene_numero(t) || Val(t) < 0 || Val(t) > 59) return std::nullopt;
    }
    const CambioHora c = cambio_de(entrada, avisos);
    if (!inicio_lmt && std::labs(c.segundos) > kZonaMaxima * 3600) return std::nullopt;
    return c;
}

}  // namespace

CambioHora lee_cambio_hora(std::string_view entrada) { return cambio_de(entrada, nullptr); }

std::optional<CambioHora> lee_cambio_hora_comprobado(std::string_view entrada, bool inicio_lmt) {
    return cambio_comprobado(entrada, inicio_lmt, nullptr);
}

std::string fecha_cambio_hora(std::string_view entrada) {
    CambioHora c = lee_cambio_hora(entrada);
    return Str(c.dia_juliano) + "," + Str(static_cast<double>(c.segundos));
}

std::optional<CoordenadasAtlas> coordenadas_atlas(std::string_view latitud, std::string_view longitud) {
    if (!tiene_numero(latitud) || !tiene_numero(longitud)) return std::nullopt;
    const CoordenadasAtlas c{Val(latitud), Val(longitud)};
    // NaN fails both tests
    if (!(std::fabs(c.latitud) <= 90) || !(std::fabs(c.longitud) <= 180)) return std::nullopt;
    return c;
}

float zona_horaria(double J, std::string& regla) { return zona_o_fallo(J, regla, nullptr); }

HistoriaZona historia_zona(std::string_view regla, float longitud_oeste) {
    std::string r(regla);
    HistoriaZona h;
    try {
        h.cambios = cambios_regla(r)->cambios;
    } catch (const ErrorArchivo& e) {
        h.fallo = e.what();
        avisa(h.fallo, aviso::critico);
    }
    h.lmt = static_cast<float>(longitud_oeste / 60.0 / 15.0);
    return h;
}

float zona_en_local(const HistoriaZona& h, double J) { return zona_de_tramo(vista(h), cuenta_en_local(vista(h), J)); }

float zona_en_universal(const HistoriaZona& h, double U) {
    return zona_de_tramo(vista(h), cuenta_en_universal(vista(h), U));
}

std::optional<LugarAtlas> lugar_en_atlas(std::string_view lugar) {
    if (lugar.empty()) return std::nullopt;
    std::string clave;
    const ValorHallado valor = valor_en_atlas(lugar, clave);
    if (valor.valor.empty()) return std::nullopt;
    try {
        const PlazaAtlas p = lee_valor_atlas(valor.valor, valor.pos);
        LugarAtlas l;
        l.longitud = p.longitud;
        l.latitud = p.latitud;
        if (p.regla) {
            l.regla = *p.regla;
            std::string r = l.regla;
            cambios_regla(r);   // a place whose zone history is damaged is no place to use
        }
        return l;
    } catch (const ErrorArchivo& e) {
        avisa(e.what(), aviso::critico);
        return std::nullopt;
    }
}

float zona_horaria(double J, std::string& regla, float longitud_oeste) {
    return zona_o_fallo(J, regla, &longitud_oeste);
}

float zona_horaria(double J, std::string_view regla) {
    std::string r(regla);
    return zona_o_fallo(J, r, nullptr);
}

bool busca_lugar(int anio, int mes, int dia, int hora, int minuto, std::string_view lugar,
                 std::string& zona_nombre, float& longitud, float& latitud, float& zona) {
    return consulta_atlas(anio, mes, dia, hora, minuto, lugar, zona_nombre, longitud, latitud, zona);
}

namespace {

// The atlas value of a place ("region,latitude,longitude,offset,rule"), with the atlas window
// offered when the atlas lacks it; empty (after the "Nolugar" message) when nothing was
// found. The position is npos for the window's answer.
ValorHallado valor_atlas(std::string_view lugar) {
    std::string clave;
    ValorHallado valor = valor_en_atlas(lugar, clave);
    if (valor.valor.empty()) {
        EstadoNucleo& n = nucleo();
        std::string guardado = n.lugar_atlas;
        n.lugar_atlas = std::string(lugar);
        reloj_arena(false);
        // only what the window answers counts: a value left by someone else is no place
        n.modo_llamada.clear();
        if (servicios_atlas().muestra_ventana) servicios_atlas().muestra_ventana();
        valor = {n.modo_llamada, std::string_view::npos};
        n.lugar_atlas = guardado;
        if (valor.valor.empty()) {
            avisa(texto_idioma("Mensajes", "Nolugar") + " " + clave, aviso::critico);
            return {};
        }
        reloj_arena(true);
    }
    return valor;
}

// A place looked up as the look-ups share it: found (perhaps through the window), its
// value read and its zone history read; nothing after the message of the damaged entry
// or of a place not found. The zone is computed by zona for the rule, when there is one.
struct LugarConZona {
    PlazaAtlas plaza;
    float zona = 0;
    std::string regla;   // "LMT" when local mean time applied
};
template <class Zona>
std::optional<LugarConZona> lugar_con_zona(std::string_view lugar, Zona&& zona) {
    reloj_arena(true);
    const ValorHallado valor = valor_atlas(lugar);
    if (valor.valor.empty()) return std::nullopt;
    try {
        LugarConZona r;
        r.plaza = lee_valor_atlas(valor.valor, valor.pos);
        if (r.plaza.regla) {
            r.regla = *r.plaza.regla;
            r.zona = zona(r.regla, r.plaza.longitud);
        }
        reloj_arena(false);
        return r;
    } catch (const ErrorArchivo& e) {
        reloj_arena(false);
        avisa(e.what(), aviso::critico);
        return std::nullopt;
    }
}

// What a look-up hands its caller: the place's coordinates, and its zone when the place
// names a zone history.
void pon_lugar(const LugarConZona& l, std::string& zona_nombre, float& longitud, float& latitud, float& zona) {
    longitud = l.plaza.longitud;
    latitud = l.plaza.latitud;
    if (l.plaza.regla) {
        zona = l.zona;
        zona_nombre = l.regla == "LMT" ? "LMT" : "";
    }
}

}  // namespace

bool consulta_atlas(int anio, int mes, int dia, int hora, int minuto, std::string_view lugar,
                    std::string& zona_nombre, float& longitud, float& latitud, float& zona) {
    if (lugar.empty()) return false;
    const double J = dia_juliano_local(anio, mes, dia, hora, minuto);
    const std::optional<LugarConZona> l = lugar_con_zona(lugar, [&](std::string& regla, float lon) {
        return zona_horaria_con(J, regla, &lon);
    });
    if (!l) return false;
    pon_lugar(*l, zona_nombre, longitud, latitud, zona);
    return zona != kZonaFallida;
}

bool hora_local_en(std::time_t instante, std::string_view lugar, MomentoLocal& local, std::string& zona_nombre,
                   float& longitud, float& latitud, float& zona) {
    if (lugar.empty()) return false;
    // The changes are read in universal time: a local time skipped or repeated by a
    // change of the clocks then has one answer.
    const MomentoLocal u = universal_de(instante);
    const std::optional<LugarConZona> l = lugar_con_zona(lugar, [&](std::string& regla, float lon) {
        return zona_horaria_con(dia_juliano_local(u.anio, u.mes, u.dia, u.hora, u.minuto), regla, &lon, true);
    });
    if (!l) return false;
    pon_lugar(*l, zona_nombre, longitud, latitud, zona);
    local = universal_de(instante - std::lround(static_cast<double>(zona) * 3600));
    return true;
}

bool guarda_atlas(std::string_view seccion, std::string_view clave, std::string_view valor,
                  std::string_view archivo) {
    const std::string ruta = resuelve_ruta(archivo);
    std::optional<std::string> leido = lee_bytes(ruta);
    if (!leido && ::access(ruta.c_str(), F_OK) == 0) {
        // an atlas that is there but cannot be read is never replaced by a file of this one place
        anota_fallo_escritura(CausaFallo::ilegible);
        return false;
    }
    std::string texto = leido ? std::move(*leido) : std::string();
    std::string s(seccion);
    std::string k(clave);
    // The look-up ignores case: a key of the section spelt with other capitals is this
    // place, and keeps its spelling so that its line is replaced rather than shadowed.
    const std::string cabecera = s.find('[') == std::string::npos ? "[" + recorta(s) + "]" : s;
    const std::string_view bloque = bloque_seccion(texto, cabecera);
    const std::string buscada = "\n" + mayusculas(k) + "=";
    const size_t en = mayusculas(bloque).find(buscada);
    if (en != std::string::npos) k = std::string(bloque.substr(en + 1, k.size()));
    pon_clave_texto(valor, s, k, texto);
    return graba_archivo(archivo, texto);
}

namespace {

// The lines of paises.txt as read now, cut once while the file stays the same.
struct LineasPaises {
    std::shared_ptr<const ArchivoAtlas> archivo;
    const std::vector<std::string>& lineas() const { return archivo->lineas; }
};
LineasPaises lineas_paises() {
    LineasPaises r{archivo_guardado(ruta_programa("paises.txt"))};
    const ArchivoAtlas& a = *r.archivo;
    const std::shared_ptr<const std::string> texto = texto_entero(a);
    std::lock_guard<std::mutex> l(a.m);
    if (a.cortada) return r;
    a.cortada = true;
    for (std::string& linea : parte(*texto, '\n')) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        a.lineas.push_back(std::move(linea));
    }
    // the line end of the last line leaves no line of its own
    if (!a.lineas.empty() && a.lineas.back().empty()) a.lineas.pop_back();
    return r;
}

// Whether a text read upper-cased is the upper-case text buscada.
bool igual_en_mayusculas(std::string_view texto, std::string_view buscada) {
    if (texto.size() != buscada.size()) return false;
    for (size_t i = 0; i < texto.size(); ++i)
        if (mayuscula_1252(texto[i]) != buscada[i]) return false;
    return true;
}

// The first line of a text, as lineas_paises cuts it, that ve takes; nothing when none.
template <class Ve>
std::optional<std::string_view> linea_que(std::string_view texto, Ve&& ve) {
    for (size_t i = 0; i < texto.size();) {
        size_t fin = texto.find('\n', i);
        if (fin == std::string_view::npos) fin = texto.size();
        std::string_view linea = texto.substr(i, fin - i);
        if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
        if (ve(linea)) return linea;
        i = fin + 1;
    }
    return std::nullopt;
}

}  // namespace

std::string codigo_pais(std::string_view pais) {
    std::string buscado = mayusculas(recorta(pais));
    if (buscado.empty()) return "";
    const std::shared_ptr<const ArchivoAtlas> a = archivo_guardado(ruta_programa("paises.txt"));
    {
        std::lock_guard<std::mutex> l(a->m);
        const auto en = a->codigos.find(buscado);
        if (en != a->codigos.end()) return en->second ? *en->second : std::string(pais);
    }
    // the lines read where they lie, upper-cased only as they are compared
    const std::shared_ptr<const std::string> texto = texto_entero(*a);
    std::optional<std::string_view> en = linea_que(*texto, [&buscado](std::string_view linea) {
        const size_t desde = linea.find_first_not_of(' ');
        if (desde == std::string_view::npos) return false;
        const std::string_view u = linea.substr(desde, linea.find_last_not_of(' ') - desde + 1);
        const size_t barra = u.find('/');
        return igual_en_mayusculas(u, buscado) ||
               (barra != std::string_view::npos &&
                (igual_en_mayusculas(u.substr(0, barra), buscado) || igual_en_mayusculas(u.substr(barra + 1), buscado)));
    });
    if (!en)
        en = linea_que(*texto, [&buscado](std::string_view linea) {
            return busca_mayusculas(linea, buscado) != std::string_view::npos;
        });
    std::optional<std::string> codigo;
    if (en) codigo = std::string(en->substr(0, 2));
    std::lock_guard<std::mutex> l(a->m);
    // names typed by hand are few; a list of thousands of others is not kept whole
    if (a->codigos.size() >= kCodigosGuardados) a->codigos.clear();
    a->codigos.emplace(std::move(buscado), codigo);
    return codigo ? *codigo : std::string(pais);
}

// ---------------------------------------------------------------- the atlas window's logic

std::vector<std::string> lee_paises() { return lineas_paises().lineas(); }

std::string pais_de_lugar_atlas(std::string_view lugar_atlas) {
    std::vector<std::string> p = parte(lugar_atlas);
    return p.size() == 2 ? recorta(p[1]) : std::string(lugar_atlas);
}

int indice_pais(const std::vector<std::string>& lineas, std::string_view pais) {
    std::string u = mayusculas(pais);
    int elegido = -1;
    for (size_t i = 0; i < lineas.size(); ++i)
        if (mayusculas(lineas[i]) <= u) elegido = static_cast<int>(i);
    return elegido;
}

std::string cabecera_de_linea_pais(std::string_view linea_pais) {
    std::string pais = mayusculas(recorta(linea_pais));
    if (pais.find('/') != std::string::npos) pais = pais.substr(0, 2);
    return "[" + quita_acentos(pais) + "]";
}

std::string cabecera_pais(std::string_view lugar_atlas) {
    std::vector<std::string> p = parte(lugar_atlas);
    return cabecera_de_linea_pais(pieza(p, 1));
}

std::vector<std::string> lineas_de_seccion(std::string_view atlas, std::string_view cabecera,
                                           std::vector<std::string>* rechazos) {
    std::vector<std::string> r;
    std::string_view bloque = bloque_seccion(atlas, cabecera);
    // the section's first line is the rest of the header's own line
    size_t linea = bloque.empty() ? 0 : linea_en(atlas, static_cast<size_t>(bloque.data() - atlas.data()));
    for (std::string& l : parte(bloque, '\n')) {
        const size_t esta = linea++;
        if (!l.empty() && l.back() == '\r') l.pop_back();
        // the block holds no header: a "[" here belongs to a place's value
        if (l.empty() || l.find('=') == std::string::npos || l[0] == ';') continue;
        const std::vector<std::string> f = parte(l);
        if (!coordenadas_atlas(pieza(f, 1), pieza(f, 2))) {
            if (rechazos)
                rechazos->push_back(ErrorArchivo(ruta_programa("atlas.ini"), esta, "atlas_coordenada", l, false).what());
            continue;
        }
        r.push_back(l);
    }
    return r;
}

std::string texto_coordenada(double valor, char positiva, char negativa) {
    double grados = std::fabs(Fix(valor));
    int minutos = CInt(std::fabs(valor - Fix(valor)) * 60);
    // a fraction within half a minute of the next degree rounds to 60: that is the next degree
    if (minutos == 60) {
        grados += 1;
        minutos = 0;
    }
    return Str(grados) + (valor < 0 ? negativa : positiva) + std::to_string(minutos);
}

std::string linea_mostrada(std::string_view linea_cruda) {
    size_t igual = linea_cruda.find('=');
    std::string nombre(linea_cruda.substr(0, igual));
    std::string_view resto = igual == std::string_view::npos ? std::string_view() : linea_cruda.substr(igual + 1);
    std::string region = recorta(resto.substr(0, resto.find(',')));
    std::vector<std::string> f = parte(linea_cruda);
    return mayusculas_iniciales(nombre) + ", " + mayusculas_iniciales(region) + ", " +
           texto_coordenada(Val(pieza(f, 1)), 'N', 'S') + ", " + texto_coordenada(Val(pieza(f, 2)), 'E', 'W') +
           ", " + recorta(pieza(f, 3)) + ", " + recorta(pieza(f, 4));
}

namespace {
// "40N25" read back with the two hemisphere letters; false without either letter.
bool lee_coordenada(std::string_view t, char positiva, char negativa, float& valor) {
    size_t p = t.find(positiva);
    double signo = 1;
    if (p == std::string_view::npos) {
        p = t.find(negativa);
        signo = -1;
    }
    if (p == std::string_view::npos) return false;
    double grados = Val(t.substr(0, p));
    double minutos = Val(t.substr(p + 1));
    valor = static_cast<float>((minutos / 60 + grados) * signo);
    return true;
}
}  // namespace

std::string enklava_linea(std::string_view linea) {
    std::vector<std::string> p = parte(linea);
    float lat = 0, lon = 0;
    // a place off the globe would be stored and then refused at every look-up
    if (!lee_coordenada(recorta(pieza(p, 2)), 'N', 'S', lat) || !(std::fabs(lat) <= 90)) {
        avisa("No ha escrito bien la latitud", aviso::critico);
        return "";
    }
    if (!lee_coordenada(recorta(pieza(p, 3)), 'E', 'W', lon) || !(std::fabs(lon) <= 180)) {
        avisa("No ha escrito bien la longitud", aviso::critico);
        return "";
    }
    return recorta(pieza(p, 1)) + "," + Str(lat) + "," + Str(lon) + "," + recorta(pieza(p, 4)) + "," +
           minusculas(recorta(pieza(p, 5)));
}

bool hora_tiene_regla(std::string_view regla) {
    if (regla.empty()) return false;
    std::string r(regla), ruta;
    const std::shared_ptr<const HistoriaLeida> h = historia_guardada(r, ruta);
    // a damaged history is there: the look-up names its damage
    return h->danada || !h->cambios.empty();
}

std::string respuesta_atlas(std::string_view linea_cruda, std::string_view texto_lugar,
                            std::string_view texto_pais) {
    return mayusculas(linea_cruda) + ", " + std::string(texto_lugar) + "," + std::string(texto_pais);
}
