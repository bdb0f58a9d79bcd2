/*
 * Fills the 21 points of a chart slot from the engine's position and declination tables, then
 * tests pairs of them for longitude and declination aspects. recorre_pares drives a run: for each
 * pair it restores the first two list keys, runs Calcula_aspecto_Def2 and then
 * Calcula_aspecto_Declin, and passes the hits to the callback. Both tests take their orbs from one
 * ContextoAspectos, which caches what it reads and carries the orb applied in orbe_usado. The
 * slots must be filled by ordena_longitudes before a run, and the list is shared state that the
 * declination test rewrites on every pair.
 */
#include "aspectarian/puntos.h"

#include <algorithm>
#include <cmath>

#include "calc/angulos.h"
#include "core/ayudas.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "render/aspectos_natales.h"

namespace {

constexpr int kMaxLineas = 500;

// The chart point each aspectarian point is read from; 0 for the points made here.
constexpr int kFuente[22] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 21, 15, 24, 0, 25, 0, 0, 0};

int signo(double x) { return (x > 0) - (x < 0); }

}  // namespace

std::string codigo_aspectario(int punto) {
    if (punto < 1 || punto > kPuntosAspectario) return "";
    // Point p starts at character 2(p - 1): point 3 reads offset 4, "MO". The range check above
    // keeps the offset inside the 42 characters.
    return std::string(kCodigosAspectario.substr(static_cast<std::size_t>(2 * (punto - 1)), 2));
}

void ordena_longitudes(const EstadoCalculo& c, int16_t s, TablasAspectario& t) {
    const std::size_t k = static_cast<std::size_t>(s & 1);
    const auto& pos = c.posiciones_carta[k];
    const auto& dec = c.declinaciones[k];
    auto& lon = t.lon_puntos[k];
    auto& de = t.dec_puntos[k];
    for (int p = 1; p <= kPuntosAspectario; ++p) {
        // Points with source 0 are derived after the loop, from entries 12, 16 and 18 that it
        // fills, so the loop must come first.
        if (kFuente[p] == 0) continue;
        lon[static_cast<std::size_t>(p)] = pos[static_cast<std::size_t>(kFuente[p])];
        de[static_cast<std::size_t>(p)] = dec[static_cast<std::size_t>(kFuente[p])];
    }
    lon[13] = mod360(lon[12] + 180);   // DS
    // DS and EZ take their declinations from the chart's own table, while WP, AV and EN negate
    // that of their opposite point.
    de[13] = dec[18];
    lon[17] = mod360(lon[16] + 180);   // WP
    de[17] = -de[16];
    lon[19] = mod360(lon[18] + 180);   // AV
    de[19] = -de[18];
    // EZ must be set before EN, which is built from it: with AS at 30 the difference -60 wraps to
    // 300, and EN lands at 120.
    lon[20] = mod360(lon[12] - 90);    // EZ
    de[20] = dec[31];
    lon[21] = mod360(lon[20] + 180);   // EN
    de[21] = -de[20];
}

void ordena_nombres(const std::array<std::string, 31>& nombres_puntos, std::string_view nombre_ez,
                    std::string_view nombre_en, TablasAspectario& t) {
    // AS, DS, MC, IC, EP, WP, VX, AV by their chart points
    constexpr int kPunto[9] = {12, 18, 21, 15, 24, 26, 25, 27, 0};
    for (int k = 1; k <= 11; ++k) t.nombres_aspectario[static_cast<std::size_t>(k)] = nombres_puntos[static_cast<std::size_t>(k)];
    // Points 12 to 19 have other numbers in the language table, so kPunto translates them: k = 14
    // uses its entry 2, chart point 21.
    for (int k = 12; k <= 19; ++k)
        t.nombres_aspectario[static_cast<std::size_t>(k)] = nombres_puntos[static_cast<std::size_t>(kPunto[k - 12])];
    t.nombres_aspectario[20] = std::string(nombre_ez);
    t.nombres_aspectario[21] = std::string(nombre_en);
}

// The error is read through the member archivo, because the parameter has been moved from by then.
// This relies on archivo being declared before error in the struct.
ContextoAspectos::ContextoAspectos(std::string archivo_asp_natal, double pct)
    : archivo(std::move(archivo_asp_natal)), porcentaje(pct), error(lee_orbes_natales(archivo).error) {}

bool ContextoAspectos::existe() const { return existe_archivo(archivo); }

std::vector<std::string> ContextoAspectos::lista_aspectos() const {
    if (!error.empty()) return {""};
    std::string unidos;
    for (const std::string& linea : lineas_aspecto_natal(archivo)) {
        unidos += std::string(campo_n(linea, 1));
        // The comma after the last field is what gives the list its closing empty element.
        unidos += ',';
    }
    return parte(unidos);
}

float ContextoAspectos::orbe(int punto, const std::string& clave) {
    if (punto < 1 || punto > kPuntosAspectario || !error.empty()) return 0;
    auto it = orbes_.find(clave);
    if (it == orbes_.end()) {
        // The first use of a key reads all 21 points, so later pairs need only a map lookup. The
        // row holds unscaled orbs and the percentage is applied on return, so changing porcentaje
        // does not make the cache stale.
        std::array<double, 22> o{};
        for (int p = 1; p <= kPuntosAspectario; ++p) {
            const double v = Val(lee_ini(codigo_aspectario(p), clave, archivo));
            // an orb that is no finite number is no orb
            o[static_cast<std::size_t>(p)] = std::isfinite(v) ? v : 0;
        }
        it = orbes_.emplace(clave, o).first;
    }
    return static_cast<float>(it->second[static_cast<std::size_t>(punto)] * porcentaje / 100);
}

// The reference returned stays valid while the cache grows, since an unordered_map does not move
// its elements when it rehashes.
const ContextoAspectos::Entrada& ContextoAspectos::entrada(float angulo) {
    const std::string clave = Str_sin_blanco(angulo);
    auto it = entradas_.find(clave);
    if (it != entradas_.end()) return it->second;
    const std::vector<std::string> campos = parte(entrada_aspecto(clave));
    Entrada e;
    // A shorter entry is cached too, with an empty name and colour 0, so it is looked up only
    // once.
    if (campos.size() >= 3) {
        e.nombre = campos[0];
        const double c = Val(campos[2]);
        e.color = std::isfinite(c) ? static_cast<float>(c) : 0;
    }
    return entradas_.emplace(clave, std::move(e)).first->second;
}

float ContextoAspectos::color_declinacion(const std::string& clave) {
    auto it = colores_.find(clave);
    if (it != colores_.end()) return it->second;
    const double c = Val(lee_ini("color", clave, archivo));
    return colores_.emplace(clave, std::isfinite(c) ? static_cast<float>(c) : 0).first->second;
}

// Undoes what the declination test of the previous pair left in the list. Both 0 and 360 are
// needed because distances are not folded: longitudes 1 and 359 give 2, near 0, while 359 and 1
// give 358, near 360.
void prepara_lista(std::vector<std::string>& lista) {
    if (!lista.empty() && lista[0] == "PA") lista[0] = "0";
    if (lista.size() > 1 && lista[1] == "AP") lista[1] = "360";
}

double Calcula_aspecto_Def2(ContextoAspectos& x, int16_t p, int16_t q, double L1, double L2,
                            const std::vector<std::string>& lista, double& distancia, float& color,
                            std::string& nombre) {
    // The list order decides between overlapping orbs, since the first match ends the search. With
    // L1 = 10 and L2 = 250 the difference -240 becomes 120; orbs of 8 and 4 average 6, so the
    // angle 120 passes as 114 < 120 < 126.
    for (const std::string& k : lista) {
        const float o1 = x.orbe(p, k);
        const float o2 = x.orbe(q, k);
        if (!(o1 > 0 && o2 > 0)) continue;
        const float orbe = (o1 + o2) / 2;
        // Stored before the angle is tested, so after a return of -1 it can hold the orb of a key
        // that did not match. Read it only after a hit.
        x.orbe_usado = orbe;
        double d = L1 - L2;
        if (d < 0) d += 360;
        const float a = static_cast<float>(Val(k));
        if (d - orbe < a && a < d + orbe) {
            const ContextoAspectos::Entrada& e = x.entrada(a);
            nombre = e.nombre;
            color = e.color;
            distancia = d;
            return a;
        }
    }
    return -1;
}

float Calcula_aspecto_Declin(ContextoAspectos& x, int16_t p, int16_t q, double D1, double D2,
                             std::vector<std::string>& lista, double& diferencia, float& color, std::string& marca) {
    // A list built from a missing or empty file has one element: the two keys still have
    // their places.
    if (lista.size() < 2) lista.resize(2);
    lista[0] = "PA";
    lista[1] = "AP";
    // Each declination aspect is judged by its own orbs: the parallel's never accept a
    // contra-parallel.
    const bool mismo = signo(D1) == signo(D2);
    // A declination of exactly 0 has a sign of its own: it counts as parallel only with another 0,
    // and against 5 north it is judged by "AP".
    const std::string& k = mismo ? lista[0] : lista[1];
    const float o1 = x.orbe(p, k);
    const float o2 = x.orbe(q, k);
    if (!(o1 > 0 && o2 > 0)) return -1;
    const float orbe = (o1 + o2) / 2;
    x.orbe_usado = orbe;
    // Comparing magnitudes serves both keys: 20 and -19.5 differ by 0.5, a contra-parallel when
    // the mean orb is 1. The difference is handed out before the orb test, so a miss can change it
    // too.
    const double d = std::fabs(D1) - std::fabs(D2);
    diferencia = d;
    if (!(-orbe < d && d < orbe)) return -1;
    color = x.color_declinacion(k);
    marca = mismo ? "P" : "A";
    return 0;
}

std::string dime_armonico(std::string& nombre) {
    nombre = recorta(nombre);
    if (nombre == "H2") return "2";
    const std::size_t guion = nombre.find('-');
    // A "-" at index 0 needs its own case, because guion - 1 would wrap to a huge length and
    // return the rest of the name.
    if (guion != std::string::npos) return guion == 0 ? "" : nombre.substr(1, guion - 1);
    const std::size_t mayor = nombre.find('>');
    const std::size_t menor = nombre.find('<');
    std::size_t marca = std::string::npos;
    if (mayor != std::string::npos) marca = mayor;
    if (menor != std::string::npos && (marca == std::string::npos || menor > marca)) marca = menor;
    if (marca == std::string::npos || marca == 0) return "";
    return nombre.substr(1, marca - 1);
}

void recorre_pares(ContextoAspectos& x, const TablasAspectario& t, int16_t modo, std::vector<std::string>& lista,
                   const std::function<void(const AspectoHallado&)>& hallado) {
    const bool natal = modo == kModoNatal;
    const auto& lon1 = t.lon_puntos[natal ? 0 : 1];
    const auto& dec1 = t.dec_puntos[natal ? 0 : 1];
    const auto& lon2 = t.lon_puntos[0];
    const auto& dec2 = t.dec_puntos[0];
    // Within one chart each pair is visited once, 210 in all. Between two charts i and j belong to
    // different slots, so all 441 combinations are visited, including a point with its own
    // counterpart.
    for (int16_t i = 1; i <= (natal ? kPuntosAspectario - 1 : kPuntosAspectario); ++i) {
        for (int16_t j = natal ? static_cast<int16_t>(i + 1) : int16_t{1}; j <= kPuntosAspectario; ++j) {
            const std::size_t a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
            prepara_lista(lista);
            AspectoHallado h;
            h.i = i;
            h.j = j;
            const double exacto = Calcula_aspecto_Def2(x, i, j, lon1[a], lon2[b], lista, h.distancia, h.color, h.nombre);
            if (exacto > -1 && exacto <= 360) {
                h.exacto = exacto;
                // Copied right away, because the declination test below overwrites orbe_usado.
                h.orbe = x.orbe_usado;
                hallado(h);
            }
            // A second record keeps the longitude result out of this one; a pair can report both
            // kinds of aspect.
            AspectoHallado d;
            d.i = i;
            d.j = j;
            d.declinacion = true;
            if (Calcula_aspecto_Declin(x, i, j, dec1[a], dec2[b], lista, d.distancia, d.color, d.marca) > -1) {
                d.nombre = d.marca == "P" ? "PA" : "AP";
                d.orbe = x.orbe_usado;
                hallado(d);
            }
        }
    }
}
