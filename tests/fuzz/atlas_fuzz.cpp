// The atlas (atlas.ini) and the zone histories (HORA.ini): the input up to its first NUL
// is the atlas, the rest the histories. Every place of every section is looked up, listed
// as the atlas window lists it, and its history read; a place that is found has its
// coordinates on the globe and an offset within 14 hours.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/ayudas.h"
#include "core/atlas.h"
#include "core/calendario.h"
#include "tests/fuzz/carpeta_fuzz.h"

namespace {

// The header and the first keys of every section of the text, as a look-up names them.
std::vector<std::pair<std::string, std::string>> lugares(const std::string& texto) {
    std::vector<std::pair<std::string, std::string>> r;
    std::string seccion;
    size_t i = 0;
    while (i < texto.size() && r.size() < 40) {
        size_t fin = texto.find('\n', i);
        if (fin == std::string::npos) fin = texto.size();
        std::string l = texto.substr(i, fin - i);
        i = fin + 1;
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty() && l[0] == '[') {
            seccion = l.substr(0, l.find(']') + 1);
            continue;
        }
        const size_t igual = l.find('=');
        if (igual != std::string::npos && !seccion.empty()) r.emplace_back(seccion, l.substr(0, igual));
    }
    return r;
}

bool en_el_globo(float lon, float lat) { return std::fabs(lat) <= 90 * 60 + 1 && std::fabs(lon) <= 180 * 60 + 1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static const CarpetaFuzz carpeta;
    servicios_atlas().mensaje = [](const std::string&, int) {};
    servicios_atlas().muestra_ventana = nullptr;
    const std::string todo(reinterpret_cast<const char*>(datos), tam);
    const size_t nul = todo.find('\0');
    const std::string atlas = todo.substr(0, nul);
    const std::string hora = nul == std::string::npos ? std::string() : todo.substr(nul + 1);
    carpeta.escribe("atlas.ini", atlas.data(), atlas.size());
    carpeta.escribe("HORA.ini", hora.data(), hora.size());
    olvida_atlas();

    const std::string mayus = mayusculas(atlas);
    for (const auto& [seccion, clave] : lugares(atlas)) {
        const std::string pais = seccion.size() > 2 ? seccion.substr(1, seccion.size() - 2) : std::string();
        const std::string lugar = clave + "," + pais;
        std::string zona_nombre;
        float lon = 0, lat = 0, zona = 0;
        if (busca_lugar(1960, 6, 1, 12, 0, lugar, zona_nombre, lon, lat, zona)) {
            if (!en_el_globo(lon, lat) || !(std::fabs(zona) <= 14)) std::abort();
        }
        if (const auto l = lugar_en_atlas(lugar)) {
            if (!en_el_globo(l->longitud, l->latitud)) std::abort();
            const HistoriaZona h = historia_zona(l->regla, l->longitud);
            for (double J : {2299161.0, 2415021.0, 2440000.0, 2460000.0}) {
                const float a = zona_en_local(h, J), b = zona_en_universal(h, J);
                if (!(std::fabs(a) <= 14) || !(std::fabs(b) <= 14)) std::abort();
            }
        }
        // the atlas window's list of the country
        for (const std::string& linea : lineas_de_seccion(mayus, mayusculas(seccion))) linea_mostrada(linea);
    }
    // the histories by their own names
    for (const auto& [seccion, clave] : lugares(hora)) {
        (void)clave;
        if (seccion.size() < 3) continue;
        const HistoriaZona h = historia_zona(seccion.substr(1, seccion.size() - 2), 600);
        if (!h.fallo.empty() && !h.cambios.empty()) std::abort();
        for (const CambioHora& c : h.cambios) (void)c;
        zona_en_local(h, 2440000.5);
    }
    return 0;
}
