#include "platform/perfil.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

#include "platform/archivos.h"
#include "platform/tabla_hash.h"
#include "platform/texto1252.h"

namespace {
constexpr uint32_t kNinguna = TablaHash::kNinguna;

// A stretch of a file's text: where it begins and how long it is.
struct Tramo {
    uint32_t inicio = 0, largo = 0;
};

// A section at its first header: its name (trimmed, as written) and the header's line.
struct SeccionIni {
    Tramo nombre;
    uint32_t hash = 0;
    uint32_t cabecera = 0;
};

// A key of a section at its first line: its name (trimmed, as written), the line, and
// where its value begins (just after the "=").
struct ClaveIni {
    Tramo nombre;
    uint32_t hash = 0;
    uint32_t seccion = 0;
    uint32_t linea = 0;
    uint32_t valor = 0;
};

}  // namespace

// One .ini file held as its text and its lines, with an index of sections and keys that
// points into the text: names are compared in place, folded as they are compared.
struct ArchivoIniPerfil {
    std::string texto;
    std::vector<Tramo> lineas;         // in texto, without line ends
    bool crlf = true;                  // line end to use when writing
    bool final_con_salto = true;       // whether the last line had a line end
    FirmaArchivo firma;                // of the file as read or written
    bool ilegible = false;             // exists but could not be read: never written over
    std::vector<SeccionIni> secciones;   // each name once, in file order
    std::vector<ClaveIni> claves;        // each key of a section once, in file order
    TablaHash tabla_secciones, tabla_claves;

    std::string_view linea(size_t i) const { return std::string_view(texto).substr(lineas[i].inicio, lineas[i].largo); }
    std::string_view tramo(Tramo t) const { return std::string_view(texto).substr(t.inicio, t.largo); }
};

namespace {
using ArchivoIni = ArchivoIniPerfil;

inline std::string_view recorta(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

// A section or key name as names are compared: trimmed, in small letters (Windows-1252).
std::string plegado(std::string_view s) {
    std::string r(recorta(s));
    for (char& c : r) c = minuscula_1252(c);
    return r;
}

// Two names (trimmed) equal in small letters.
bool iguales_plegados(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && minuscula_1252(a[i]) != minuscula_1252(b[i])) return false;
    return true;
}

// The hash of a name in small letters; a key's starts from its section's number.
uint32_t hash_plegado(std::string_view s, uint32_t h = kSemillaFnv) {
    for (char c : s) h = fnv_mas(h, static_cast<unsigned char>(minuscula_1252(c)));
    return h;
}
uint32_t semilla_clave(uint32_t seccion) { return kSemillaFnv ^ (seccion * 0x9E3779B1u); }

uint32_t busca_seccion(const ArchivoIni& a, std::string_view nombre, uint32_t hash) {
    return a.tabla_secciones.busca(hash, [&](uint32_t k) {
        const SeccionIni& s = a.secciones[k];
        return s.hash == hash && iguales_plegados(a.tramo(s.nombre), nombre);
    });
}

uint32_t busca_clave(const ArchivoIni& a, uint32_t seccion, std::string_view nombre, uint32_t hash) {
    return a.tabla_claves.busca(hash, [&](uint32_t k) {
        const ClaveIni& c = a.claves[k];
        return c.hash == hash && c.seccion == seccion && iguales_plegados(a.tramo(c.nombre), nombre);
    });
}

// Only a "[" after blanks can begin a header: most lines, keys, are told apart at once.
inline bool puede_ser_cabecera(std::string_view linea) {
    return !linea.empty() && (linea[0] == '[' || linea[0] == ' ' || linea[0] == '\t');
}

// The section name of a header line (trimmed, a view into the line), or false when the
// line is no header.
bool es_cabecera(std::string_view linea, std::string_view& nombre) {
    if (!puede_ser_cabecera(linea)) return false;
    std::string_view t = recorta(linea);
    if (t.size() < 2 || t.front() != '[') return false;
    size_t cierre = t.find(']');
    if (cierre == std::string_view::npos) return false;
    nombre = recorta(t.substr(1, cierre - 1));
    return true;
}

Tramo tramo_en(const ArchivoIni& a, std::string_view parte) {
    return {static_cast<uint32_t>(parte.data() - a.texto.data()), static_cast<uint32_t>(parte.size())};
}

void indexa(ArchivoIni& a) {
    a.secciones.clear();
    a.claves.clear();
    a.tabla_secciones.vacia();
    // nearly every line is a key: room for all of them from the start
    a.tabla_claves.vacia(a.lineas.size());
    a.claves.reserve(a.lineas.size());
    uint32_t seccion = kNinguna;
    for (uint32_t i = 0; i < a.lineas.size(); ++i) {
        const std::string_view l = a.linea(i);
        std::string_view nombre;
        if (es_cabecera(l, nombre)) {
            const uint32_t hash = hash_plegado(nombre);
            seccion = busca_seccion(a, nombre, hash);
            if (seccion == kNinguna) {
                // the first header of a name is where keys are added to it
                seccion = static_cast<uint32_t>(a.secciones.size());
                a.secciones.push_back({tramo_en(a, nombre), hash, i});
                a.tabla_secciones.inserta(hash, seccion, [&](uint32_t k) { return a.secciones[k].hash; });
            }
            continue;
        }
        if (seccion == kNinguna) continue;
        const size_t igual = l.find('=');
        if (igual == std::string_view::npos) continue;
        const std::string_view clave = recorta(l.substr(0, igual));
        if (clave.empty() || clave[0] == ';') continue;
        // the first occurrence of a key is the one that is read
        const uint32_t hash = hash_plegado(clave, semilla_clave(seccion));
        if (busca_clave(a, seccion, clave, hash) != kNinguna) continue;
        a.claves.push_back({tramo_en(a, clave), hash, seccion, i, a.lineas[i].inicio + static_cast<uint32_t>(igual) + 1});
        a.tabla_claves.inserta(hash, static_cast<uint32_t>(a.claves.size() - 1),
                               [&](uint32_t k) { return a.claves[k].hash; });
    }
}

// Cuts a.texto into lines at "\n", a "\r" before it dropped.
void parte_lineas(ArchivoIni& a) {
    const std::string_view bytes = a.texto;
    a.lineas.clear();
    a.lineas.reserve(bytes.size() / 32 + 1);
    a.crlf = bytes.find("\r\n") != std::string_view::npos || bytes.find('\n') == std::string_view::npos;
    size_t inicio = 0;
    while (inicio < bytes.size()) {
        size_t fin = bytes.find('\n', inicio);
        if (fin == std::string_view::npos) {
            a.lineas.push_back({static_cast<uint32_t>(inicio), static_cast<uint32_t>(bytes.size() - inicio)});
            a.final_con_salto = false;
            return;
        }
        size_t corte = (fin > inicio && bytes[fin - 1] == '\r') ? fin - 1 : fin;
        a.lineas.push_back({static_cast<uint32_t>(inicio), static_cast<uint32_t>(corte - inicio)});
        inicio = fin + 1;
    }
    a.final_con_salto = true;
}

// A text taken whole as the file's: false when it is too long for the index's positions.
bool toma_texto(ArchivoIni& a, std::string texto) {
    if (texto.size() >= kNinguna) return false;
    a.texto = std::move(texto);
    parte_lineas(a);
    indexa(a);
    return true;
}

// The files read, each shared with the readings (LecturaPerfil) made of it: a file
// read again or written while one of them holds it becomes a new one.
std::map<std::string, std::shared_ptr<ArchivoIni>>& cache() {
    static std::map<std::string, std::shared_ptr<ArchivoIni>> c;
    return c;
}

// The file at ruta, re-read when its signature changed since the last look.
std::shared_ptr<ArchivoIni>& entrada(const std::string& ruta) {
    std::shared_ptr<ArchivoIni>& a = cache()[ruta];
    const FirmaArchivo f = firma_archivo(ruta);
    if (a && f == a->firma && !a->ilegible && (f.existe || a->lineas.empty())) return a;
    a = std::make_shared<ArchivoIni>();
    if (f.existe) {
        auto bytes = lee_bytes(ruta);
        a->ilegible = !bytes || !toma_texto(*a, std::move(*bytes));
    }
    a->firma = f;
    return a;
}

const ClaveIni* busca(const ArchivoIni& a, std::string_view seccion, std::string_view clave) {
    seccion = recorta(seccion);
    const uint32_t s = busca_seccion(a, seccion, hash_plegado(seccion));
    if (s == kNinguna) return nullptr;
    clave = recorta(clave);
    const uint32_t k = busca_clave(a, s, clave, hash_plegado(clave, semilla_clave(s)));
    return k == kNinguna ? nullptr : &a.claves[k];
}

// The value of a key: its line after the "=", trimmed.
std::string_view valor_de(const ArchivoIni& a, const ClaveIni& c) {
    const Tramo l = a.lineas[c.linea];
    return recorta(std::string_view(a.texto).substr(c.valor, l.inicio + l.largo - c.valor));
}

std::string_view valor(const ArchivoIni& a, std::string_view seccion, std::string_view clave, std::string_view def) {
    const ClaveIni* c = busca(a, seccion, clave);
    return c ? valor_de(a, *c) : def;
}

// Writes the file's lines with lines desde to desde + quitadas replaced by puestas, and
// takes what was written as the file; false when it cannot be written.
bool reescribe(const std::string& ruta, const ArchivoIni& a, size_t desde, size_t quitadas,
               std::initializer_list<std::string_view> puestas, bool final_con_salto) {
    auto nuevo = std::make_shared<ArchivoIni>();
    nuevo->crlf = a.crlf;
    nuevo->final_con_salto = final_con_salto;
    const std::string_view salto = a.crlf ? "\r\n" : "\n";
    std::string& bytes = nuevo->texto;
    bytes.reserve(a.texto.size() + 64);
    const auto pon = [&](std::string_view l) {
        if (!nuevo->lineas.empty()) bytes += salto;
        nuevo->lineas.push_back({static_cast<uint32_t>(bytes.size()), static_cast<uint32_t>(l.size())});
        bytes += l;
    };
    for (size_t i = 0; i < desde; ++i) pon(a.linea(i));
    for (std::string_view l : puestas) pon(l);
    for (size_t i = desde + quitadas; i < a.lineas.size(); ++i) pon(a.linea(i));
    if (!nuevo->lineas.empty() && final_con_salto) bytes += salto;
    if (bytes.size() >= kNinguna || !escribe_bytes_seguro(ruta, bytes)) {
        cache().erase(ruta);   // re-read what is really on disk next time
        return false;
    }
    nuevo->firma = firma_archivo(ruta);
    indexa(*nuevo);
    cache()[ruta] = std::move(nuevo);
    return true;
}

}  // namespace

std::optional<ValorPerfil> perfil_busca(std::string_view seccion, std::string_view clave, const std::string& ruta) {
    const std::shared_ptr<ArchivoIni> a = entrada(ruta);
    const ClaveIni* c = busca(*a, seccion, clave);
    if (!c) return std::nullopt;
    return ValorPerfil{std::string(valor_de(*a, *c)), c->linea + size_t{1}};
}

std::string perfil_lee(std::string_view seccion, std::string_view clave, std::string_view def,
                       const std::string& ruta) {
    return std::string(valor(*entrada(ruta), seccion, clave, def));
}

LecturaPerfil::LecturaPerfil(const std::string& ruta) : archivo_(entrada(ruta)) {}
LecturaPerfil::~LecturaPerfil() = default;

std::string LecturaPerfil::lee(std::string_view seccion, std::string_view clave, std::string_view def) const {
    return std::string(valor(*archivo_, seccion, clave, def));
}

std::string_view LecturaPerfil::vista(std::string_view seccion, std::string_view clave, std::string_view def) const {
    return valor(*archivo_, seccion, clave, def);
}

bool perfil_escribe(std::string_view seccion, std::string_view clave, std::string_view valor,
                    const std::string& ruta) {
    const std::shared_ptr<ArchivoIni> archivo = entrada(ruta);
    const ArchivoIni& a = *archivo;
    if (a.ilegible) {   // writing would replace every other key with this one
        anota_fallo_escritura(CausaFallo::ilegible);
        return false;
    }
    const std::string nueva = std::string(recorta(clave)) + "=" + std::string(valor);
    const std::string_view sec = recorta(seccion);
    const uint32_t s = busca_seccion(a, sec, hash_plegado(sec));
    if (s == kNinguna) {
        const std::string cabecera = "[" + std::string(sec) + "]";
        return reescribe(ruta, a, a.lineas.size(), 0, {cabecera, nueva}, true);
    }
    const std::string_view key = recorta(clave);
    const uint32_t k = busca_clave(a, s, key, hash_plegado(key, semilla_clave(s)));
    if (k != kNinguna) {
        const size_t n = a.claves[k].linea;
        const std::string_view l = a.linea(n);
        const std::string actual = std::string(l.substr(0, l.find('=') + 1)) + std::string(valor);
        if (actual == l) return true;   // nothing changes: leave the file alone
        return reescribe(ruta, a, n, 1, {actual}, a.final_con_salto);
    }
    // append after the last non-blank line of the section
    const size_t cabecera = a.secciones[s].cabecera;
    size_t i = cabecera + 1, ultima = cabecera;
    std::string_view nombre;
    for (; i < a.lineas.size() && !es_cabecera(a.linea(i), nombre); ++i)
        if (!recorta(a.linea(i)).empty()) ultima = i;
    const bool final_con_salto = a.final_con_salto || ultima + 1 == a.lineas.size();
    return reescribe(ruta, a, ultima + 1, 0, {nueva}, final_con_salto);
}

bool perfil_borra_clave(std::string_view seccion, std::string_view clave, const std::string& ruta) {
    const std::shared_ptr<ArchivoIni> archivo = entrada(ruta);
    const ArchivoIni& a = *archivo;
    if (a.ilegible) {
        anota_fallo_escritura(CausaFallo::ilegible);
        return false;
    }
    const ClaveIni* c = busca(a, seccion, clave);
    if (!c) return true;
    return reescribe(ruta, a, c->linea, 1, {}, a.final_con_salto);
}

void perfil_olvida() { cache().clear(); }

IndiceIni indice_ini(std::string_view texto) {
    ArchivoIni a;
    IndiceIni r;
    if (!toma_texto(a, std::string(texto))) return r;
    std::vector<ClavesIni*> por_seccion;
    por_seccion.reserve(a.secciones.size());
    for (const SeccionIni& s : a.secciones) por_seccion.push_back(&r[plegado(a.tramo(s.nombre))]);
    for (const ClaveIni& c : a.claves)
        (*por_seccion[c.seccion])[plegado(a.tramo(c.nombre))] = {std::string(valor_de(a, c)), static_cast<int>(c.linea + 1)};
    return r;
}

std::string nombre_ini(std::string_view nombre) { return plegado(nombre); }
