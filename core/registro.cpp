/*
 * Keeps persons as equal-sized records in a flat file and turns a record into bytes, a title or a
 * zone. Nothing but the record number, counted from 1, locates a record: record 3 begins at byte 2
 * * 590 = 1180. lee_registro and escribe_registro both take their bounds from cuenta_registros
 * before they open the file.
 */
#include "core/registro.h"

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include "core/ayudas.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/rutas.h"

RegistroNatal::RegistroNatal() { std::memset(this, 0, sizeof *this); }

float huso_registro(const RegistroNatal& r) {
    const std::string horas = campo(r.HusoHor);
    const float z = static_cast<float>(std::fabs(Val(horas)) + Val(campo(r.HusoMin)) / 60.0);
    // The sign comes from the text, because "-0" with 30 minutes has no negative number to carry
    // it: the result is -0.5.
    return horas.find('-') != std::string::npos ? -z : z;
}

std::string titulo_persona(const RegistroNatal& r) {
    return recorta(quita_nulos(campo(r.Nombre))) + " " + recorta(quita_nulos(campo(r.Apellido)));
}

std::string bytes_registro(const RegistroNatal& r) {
    return std::string(reinterpret_cast<const char*>(&r), kTamRegistro);
}

RegistroNatal registro_de_bytes(std::string_view b) {
    RegistroNatal r;
    std::memcpy(&r, b.data(), std::min(b.size(), kTamRegistro));
    return r;
}

std::string ruta_archivo_natal(std::string_view archivo_natal) { return ruta_nombrada(archivo_natal); }

int cuenta_registros(const std::string& ruta) {
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    // Whole division leaves a cut last record out: 1200 bytes count as 2.
    const long long n = static_cast<long long>(st.st_size) / static_cast<long long>(kTamRegistro);
    return n > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(n);
}

bool lee_registro(const std::string& ruta, int n, RegistroNatal& r) {
    if (n < 1 || n > cuenta_registros(ruta)) return false;
    std::ifstream f(ruta, std::ios::binary);
    if (!f) return false;
    f.seekg(static_cast<std::streamoff>(n - 1) * static_cast<std::streamoff>(kTamRegistro));
    char buf[kTamRegistro];
    if (!f.read(buf, kTamRegistro)) return false;
    std::memcpy(&r, buf, kTamRegistro);
    return true;
}

bool escribe_registro(const std::string& ruta, int n, const RegistroNatal& r) {
    int cuenta = cuenta_registros(ruta);
    // Number cuenta + 1 appends; a higher one would leave a gap of records nobody wrote.
    if (n < 1 || n > cuenta + 1) return false;
    std::fstream f(ruta, std::ios::binary | std::ios::in | std::ios::out);
    if (!f) {
        // This mode neither creates nor empties a file. The second open does both, so it is
        // refused once records have been counted.
        if (cuenta != 0) return false;
        f.open(ruta, std::ios::binary | std::ios::out);   // a new persons file
        if (!f) return false;
    }
    f.seekp(static_cast<std::streamoff>(n - 1) * static_cast<std::streamoff>(kTamRegistro));
    f.write(reinterpret_cast<const char*>(&r), kTamRegistro);
    f.flush();
    return static_cast<bool>(f);
}

std::string ruta_foto(std::string_view foto) {
    const std::string f = recorta(quita_nulos(foto));
    if (f.empty() || f == "." || f == ".." || f.find_first_of("/\\:") != std::string::npos) return {};
    return ruta_programa(f);
}
