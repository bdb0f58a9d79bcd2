#include "platform/rutas.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/texto1252.h"

namespace {

std::string& carpeta() {
    static std::string c;
    return c;
}

}  // namespace

bool iguales_sin_caso(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (minuscula_ascii(a[i]) != minuscula_ascii(b[i])) return false;
    return true;
}

namespace {

bool existe(const std::string& ruta) {
    struct stat st {};
    return ::lstat(ruta.c_str(), &st) == 0;
}

// Every entry of dir other than nombre itself whose name equals it without regard to case.
std::vector<std::string> otras_entradas(const std::string& dir, const std::string& nombre) {
    std::vector<std::string> r;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return r;
    while (dirent* e = ::readdir(d))
        if (nombre != e->d_name && iguales_sin_caso(e->d_name, nombre)) r.emplace_back(e->d_name);
    ::closedir(d);
    return r;
}

std::string une(const std::string& actual, const std::string& nombre) {
    if (actual.empty()) return nombre;
    if (actual == "/") return actual + nombre;
    return actual + "/" + nombre;
}

// The entry of dir whose name equals nombre without regard to case, or nombre itself.
std::string entrada(const std::string& dir, const std::string& nombre) {
    if (existe(une(dir, nombre))) return nombre;
    const std::vector<std::string> otras = otras_entradas(dir, nombre);
    return otras.empty() ? nombre : otras.front();
}

// The path comps[i..] under the existing actual, when some choice among names that differ
// only in case leads to an existing file: a name may exist in two cases and only one of
// them hold the rest. The spelling given is tried first.
bool busca_existente(const std::string& actual, const std::vector<std::string>& comps, size_t i,
                     std::string& r) {
    if (i == comps.size()) {
        r = actual;
        return true;
    }
    const std::string& comp = comps[i];
    const std::string base = actual.empty() ? "." : actual;
    std::string exacta = une(actual, comp);
    if (existe(exacta) && busca_existente(exacta, comps, i + 1, r)) return true;
    if (comp == "." || comp == "..") return false;
    for (const std::string& otra : otras_entradas(base, comp)) {
        std::string siguiente = une(actual, otra);
        if (busca_existente(siguiente, comps, i + 1, r)) return true;
    }
    return false;
}

}  // namespace

std::string carpeta_ejecutable() {
    std::vector<char> buf(4096);
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return ".";
    std::string exe(buf.data(), static_cast<size_t>(n));
    size_t barra = exe.rfind('/');
    return barra == std::string::npos ? "." : (barra == 0 ? "/" : exe.substr(0, barra));
}

const std::string& carpeta_programa() {
    if (carpeta().empty()) carpeta() = carpeta_ejecutable();
    return carpeta();
}

void fija_carpeta_programa(std::string c) {
    while (c.size() > 1 && c.back() == '/') c.pop_back();
    carpeta() = std::move(c);
}

std::string resuelve_ruta(std::string_view ruta) {
    std::string p(ruta);
    for (char& c : p)
        if (c == '\\') c = '/';
    // collapse doubled separators that joining "folder" + "\name" can leave
    std::string limpia;
    for (char c : p)
        if (!(c == '/' && !limpia.empty() && limpia.back() == '/')) limpia += c;
    if (limpia.empty() || existe(limpia)) return limpia;

    bool absoluta = limpia[0] == '/';
    std::vector<std::string> comps;
    for (size_t j = absoluta ? 1 : 0; j <= limpia.size();) {
        size_t fin = limpia.find('/', j);
        if (fin == std::string::npos) fin = limpia.size();
        if (fin > j) comps.push_back(limpia.substr(j, fin - j));
        j = fin + 1;
    }
    std::string hallada;
    if (busca_existente(absoluta ? "/" : "", comps, 0, hallada)) {
        if (limpia.back() == '/' && hallada.back() != '/') hallada += '/';
        return hallada;
    }

    // nothing leads to an existing file: the components that exist take their spelling
    // on disk, the rest stay as given
    std::string actual = absoluta ? "/" : "";
    bool sigue = true;   // while the components so far exist on disk
    for (const std::string& comp : comps) {
        const bool busca = sigue && comp != "." && comp != "..";
        actual = une(actual, busca ? entrada(actual.empty() ? "." : actual, comp) : comp);
        if (sigue && !existe(actual)) sigue = false;
    }
    if (!limpia.empty() && limpia.back() == '/' && actual.back() != '/') actual += '/';
    return actual;
}

std::string ruta_programa(std::string_view rel) {
    while (!rel.empty() && (rel.front() == '\\' || rel.front() == '/')) rel.remove_prefix(1);
    return resuelve_ruta(carpeta_programa() + "/" + std::string(rel));
}

bool es_ruta_completa(std::string_view nombre) {
    return nombre.find(':') != std::string_view::npos || (!nombre.empty() && nombre.front() == '/');
}

std::string ruta_nombrada(std::string_view nombre) {
    return es_ruta_completa(nombre) ? resuelve_ruta(nombre) : ruta_programa(nombre);
}
