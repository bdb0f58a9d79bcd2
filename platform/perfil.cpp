#include "platform/perfil.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/archivos.h"
#include "platform/texto1252.h"

// One .ini file held as its lines, with an index of sections and keys.
struct ArchivoIniPerfil {
    std::vector<std::string> lineas;   // without line ends
    bool crlf = true;                  // line end to use when writing
    bool final_con_salto = true;       // whether the last line had a line end
    FirmaArchivo firma;                // of the file as read or written
    bool ilegible = false;             // exists but could not be read: never written over
    // index: folded section -> (folded key -> line)
    std::unordered_map<std::string, std::unordered_map<std::string, size_t>> indice;
    std::unordered_map<std::string, size_t> cabeceras;   // folded section -> header line
};

namespace {
using ArchivoIni = ArchivoIniPerfil;

std::string_view recorta(std::string_view s) {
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

// The section name of a header line, or false when the line is no header.
bool es_cabecera(std::string_view linea, std::string& nombre) {
    std::string_view t = recorta(linea);
    if (t.size() < 2 || t.front() != '[') return false;
    size_t cierre = t.find(']');
    if (cierre == std::string_view::npos) return false;
    nombre = plegado(t.substr(1, cierre - 1));
    return true;
}

void indexa(ArchivoIni& a) {
    a.indice.clear();
    a.cabeceras.clear();
    std::string seccion;
    bool en_seccion = false;
    for (size_t i = 0; i < a.lineas.size(); ++i) {
        std::string nombre;
        if (es_cabecera(a.lineas[i], nombre)) {
            seccion = nombre;
            en_seccion = true;
            a.cabeceras.try_emplace(seccion, i);
            a.indice[seccion];
            continue;
        }
        if (!en_seccion) continue;
        const std::string& l = a.lineas[i];
        size_t igual = l.find('=');
        if (igual == std::string::npos) continue;
        std::string clave = plegado(std::string_view(l).substr(0, igual));
        if (clave.empty() || clave[0] == ';') continue;
        // the first occurrence of a key is the one that is read
        a.indice[seccion].try_emplace(clave, i);
    }
}

void parte_lineas(const std::string& bytes, ArchivoIni& a) {
    a.lineas.clear();
    a.crlf = bytes.find("\r\n") != std::string::npos || bytes.find('\n') == std::string::npos;
    size_t inicio = 0;
    while (inicio < bytes.size()) {
        size_t fin = bytes.find('\n', inicio);
        if (fin == std::string::npos) {
            a.lineas.push_back(bytes.substr(inicio));
            a.final_con_salto = false;
            return;
        }
        size_t corte = (fin > inicio && bytes[fin - 1] == '\r') ? fin - 1 : fin;
        a.lineas.push_back(bytes.substr(inicio, corte - inicio));
        inicio = fin + 1;
    }
    a.final_con_salto = true;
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
        if (auto bytes = lee_bytes(ruta)) parte_lineas(*bytes, *a);
        else a->ilegible = true;
    }
    a->firma = f;
    indexa(*a);
    return a;
}

// The file to change: a copy of its own when a reading holds it.
ArchivoIni& archivo(const std::string& ruta) {
    std::shared_ptr<ArchivoIni>& a = entrada(ruta);
    if (a.use_count() > 1) a = std::make_shared<ArchivoIni>(*a);
    return *a;
}

std::string valor(const ArchivoIni& a, std::string_view seccion, std::string_view clave, std::string_view def) {
    auto s = a.indice.find(plegado(seccion));
    if (s == a.indice.end()) return std::string(def);
    auto k = s->second.find(plegado(clave));
    if (k == s->second.end()) return std::string(def);
    const std::string& l = a.lineas[k->second];
    return std::string(recorta(std::string_view(l).substr(l.find('=') + 1)));
}

bool guarda(const std::string& ruta, ArchivoIni& a) {
    std::string salto = a.crlf ? "\r\n" : "\n";
    std::string bytes;
    for (size_t i = 0; i < a.lineas.size(); ++i) {
        bytes += a.lineas[i];
        if (i + 1 < a.lineas.size() || a.final_con_salto) bytes += salto;
    }
    bool ok = escribe_bytes_seguro(ruta, bytes);
    if (!ok) {
        cache().erase(ruta);   // re-read what is really on disk next time
        return false;
    }
    a.firma = firma_archivo(ruta);
    indexa(a);
    return true;
}

}  // namespace

std::optional<ValorPerfil> perfil_busca(std::string_view seccion, std::string_view clave, const std::string& ruta) {
    const ArchivoIni& a = *entrada(ruta);
    auto s = a.indice.find(plegado(seccion));
    if (s == a.indice.end()) return std::nullopt;
    auto k = s->second.find(plegado(clave));
    if (k == s->second.end()) return std::nullopt;
    const std::string& l = a.lineas[k->second];
    return ValorPerfil{std::string(recorta(std::string_view(l).substr(l.find('=') + 1))), k->second + 1};
}

std::string perfil_lee(std::string_view seccion, std::string_view clave, std::string_view def,
                       const std::string& ruta) {
    return valor(*entrada(ruta), seccion, clave, def);
}

LecturaPerfil::LecturaPerfil(const std::string& ruta) : archivo_(entrada(ruta)) {}
LecturaPerfil::~LecturaPerfil() = default;

std::string LecturaPerfil::lee(std::string_view seccion, std::string_view clave, std::string_view def) const {
    return valor(*archivo_, seccion, clave, def);
}

bool perfil_escribe(std::string_view seccion, std::string_view clave, std::string_view valor,
                    const std::string& ruta) {
    ArchivoIni& a = archivo(ruta);
    if (a.ilegible) {   // writing would replace every other key with this one
        anota_fallo_escritura(CausaFallo::ilegible);
        return false;
    }
    std::string sec = plegado(seccion), key = plegado(clave);
    std::string nueva = std::string(recorta(clave)) + "=" + std::string(valor);
    auto s = a.indice.find(sec);
    if (s == a.indice.end()) {
        a.lineas.push_back("[" + std::string(recorta(seccion)) + "]");
        a.lineas.push_back(nueva);
        a.final_con_salto = true;
        return guarda(ruta, a);
    }
    auto k = s->second.find(key);
    if (k != s->second.end()) {
        std::string& l = a.lineas[k->second];
        std::string actual = l.substr(0, l.find('=') + 1) + std::string(valor);
        if (actual == l) return true;   // nothing changes: leave the file alone
        l = actual;
        return guarda(ruta, a);
    }
    // append after the last non-blank line of the section
    size_t i = a.cabeceras[sec] + 1, ultima = a.cabeceras[sec];
    std::string nombre;
    for (; i < a.lineas.size() && !es_cabecera(a.lineas[i], nombre); ++i)
        if (!recorta(a.lineas[i]).empty()) ultima = i;
    a.lineas.insert(a.lineas.begin() + static_cast<long>(ultima + 1), nueva);
    if (ultima + 2 == a.lineas.size()) a.final_con_salto = true;
    return guarda(ruta, a);
}

bool perfil_borra_clave(std::string_view seccion, std::string_view clave, const std::string& ruta) {
    ArchivoIni& a = archivo(ruta);
    if (a.ilegible) {
        anota_fallo_escritura(CausaFallo::ilegible);
        return false;
    }
    auto s = a.indice.find(plegado(seccion));
    if (s == a.indice.end()) return true;
    auto k = s->second.find(plegado(clave));
    if (k == s->second.end()) return true;
    a.lineas.erase(a.lineas.begin() + static_cast<long>(k->second));
    return guarda(ruta, a);
}

void perfil_olvida() { cache().clear(); }

IndiceIni indice_ini(std::string_view texto) {
    ArchivoIni a;
    parte_lineas(std::string(texto), a);
    indexa(a);
    IndiceIni r;
    for (const auto& [seccion, claves] : a.indice) {
        ClavesIni& destino = r[seccion];
        for (const auto& [clave, linea] : claves) {
            const std::string& l = a.lineas[linea];
            destino[clave] = {std::string(recorta(std::string_view(l).substr(l.find('=') + 1))), static_cast<int>(linea + 1)};
        }
    }
    return r;
}

std::string nombre_ini(std::string_view nombre) { return plegado(nombre); }
