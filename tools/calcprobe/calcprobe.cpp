// calcprobe: prints what the calculation core computes, six decimals a number.
//   calcprobe jd Y M D H MI S       dia_juliano dias_1900 siglos_1900
//   calcprobe bodies JD             index longitude latitude [heliocentric], bodies 1 to 11
//   calcprobe angles JD LON LAT     ramc obliquity MC ASC EP VX (degrees; LON positive west)
//   calcprobe houses RAMC LAT EPS CODE
//                                   the twelve cusps of house system CODE (degrees in); the
//                                   systems that start from a body see every body at 0
//   calcprobe chart FILE N [CODE]   record N of persons file FILE through calcula_carta:
//                                   "point longitude declination" for points 0 to 36, the
//                                   speeds of bodies 1 to 11, then the place triple
//   calcprobe transits FOLDER PERSONS N SET DD MM YYYY DAYS
//   calcprobe degree FOLDER PERSONS N
//   calcprobe primary FOLDER PERSONS N placidus|regio lat|nolat
//                                   the listing the menu command writes (transit list with
//                                   the prognosis settings given, one-degree directions,
//                                   primary directions by pole, with or without latitude)
//                                   for record N of PERSONS, written in the program folder
//                                   FOLDER through the same code; prints the file's path.
//                                   The chart is the person's as the main window shows it;
//                                   the settings are stored in FOLDER's prefer.ini as the
//                                   set-up window stores them.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/angulos.h"
#include "calc/carta.h"
#include "calc/casas.h"
#include "calc/ecuatorial.h"
#include "calc/estado.h"
#include "calc/luna.h"
#include "calc/planetas.h"
#include "calc/pluton.h"
#include "calc/sol.h"
#include "core/atlas.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/registro.h"
#include "core/textos.h"
#include "platform/reloj.h"
#include "platform/rutas.h"
#include "render/carta_persona.h"
#include "techniques/direcciones.h"
#include "techniques/listado_fechado.h"
#include "techniques/primarias.h"
#include "techniques/prognosis.h"
#include "techniques/transitos.h"

namespace {

std::string f6(double x) { return formato_fijo(x, 6); }

void linea(const std::vector<double>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? " " : "") + f6(v[i]);
    std::puts(s.c_str());
}

int uso() {
    std::fputs("usage: calcprobe jd Y M D H MI S\n"
               "       calcprobe bodies JD\n"
               "       calcprobe angles JD LON LAT\n"
               "       calcprobe houses RAMC LAT EPS CODE\n"
               "       calcprobe chart FILE N [CODE]\n"
               "       calcprobe transits FOLDER PERSONS N SET DD MM YYYY DAYS\n"
               "       calcprobe degree FOLDER PERSONS N\n"
               "       calcprobe primary FOLDER PERSONS N placidus|regio lat|nolat\n",
               stderr);
    return 2;
}

int jd(const std::vector<double>& a) {
    EstadoCalculo c;
    fecha_a_juliano(c, a[0], a[1], a[2], a[3], a[4], a[5]);
    linea({c.dia_juliano, c.dias_1900, c.siglos_1900});
    return 0;
}

int cuerpos(double dia) {
    EstadoCalculo c;
    fija_juliano(c, dia);
    auto fila = [&](int n, double lon, double lat) {
        std::printf("%d %s %s\n", n, f6(mod360(lon)).c_str(), f6(lat).c_str());
    };
    fila(1, sol_aparente(c), 0);
    double nodo = nodo_verdadero(c);
    double luna_lon = luna(c);
    fila(2, nodo, 0);
    fila(3, luna_lon, c.latitud_astro);
    elementos_planetas(c);
    for (int i = 1; i <= 7; ++i) {
        double lon = posicion_planeta(c, i) + c.nutacion_longitud;
        std::printf("%d %s %s %s\n", i + 3, f6(mod360(lon)).c_str(), f6(c.latitud_astro).c_str(),
                    f6(c.longitud_heliocentrica).c_str());
    }
    double p = pluton(c);
    fila(11, p, c.latitud_astro);
    return 0;
}

int angulos(double dia, double lon, double lat) {
    EstadoCalculo c;
    fija_juliano(c, dia);
    double hora = (dia - 0.5 - std::floor(dia - 0.5)) * 24;   // universal time of that day
    double ramc = 0, eps = 0;
    angulos_carta(c, OpcionesCarta{}, hora, lon, lat, ramc, eps);
    calcula_vertex(c, lat, ramc, eps);
    const auto& p = c.posiciones_carta[c.carta_actual];
    linea({ramc * kRadGrad, eps, p[21], p[12], p[24], p[25]});
    return 0;
}

int casas(double ramc_grados, double lat, double eps, double codigo) {
    if (codigo != std::floor(codigo) || codigo < 1 || codigo > 22) {
        std::fputs("calcprobe: the house-system code is a whole number from 1 to 22\n", stderr);
        return 2;
    }
    EstadoCalculo c;
    double ramc = ramc_grados * kGradRad;
    AngulosCarta a = angulos_de_ramc(ramc, eps, lat);
    auto& p = c.posiciones_carta[0];
    p[21] = a.mc;
    p[12] = a.ascendente;
    p[24] = a.punto_este;
    p[15] = mod360(a.mc + 180);
    p[18] = mod360(a.ascendente + 180);
    calcula_vertex(c, lat, ramc, eps);
    ejecuta_sistema_casas(c, static_cast<int>(codigo), lat * kGradRad, ramc, eps * kGradRad);
    linea(std::vector<double>(p.begin() + 12, p.begin() + 24));
    return 0;
}

int carta(const std::string& archivo, double n, const std::vector<double>& codigo) {
    RegistroNatal r;
    if (n != std::floor(n) || n < 1 || n > 32767 || !lee_registro(archivo, static_cast<int>(n), r)) {
        std::fprintf(stderr, "calcprobe: no record %s in %s\n", Str_sin_blanco(n).c_str(), archivo.c_str());
        return 1;
    }
    // the ecliptic kind, with the house system asked for or else the settings'
    OpcionesCarta o;
    if (!codigo.empty()) {
        if (codigo[0] != std::floor(codigo[0]) || codigo[0] < 1 || codigo[0] > 22) {
            std::fputs("calcprobe: the house-system code is a whole number from 1 to 22\n", stderr);
            return 2;
        }
        o.sistema_casas = static_cast<int16_t>(codigo[0]);
    } else {
        o.sistema_casas = codigo_sistema_prefer();
    }
    EstadoCalculo c;
    const std::string lugar = calcula_carta(c, r, o, true);
    for (int q = 0; q < kPuntos; ++q)
        std::printf("%d %s %s\n", q, f6(c.posiciones_carta[0][q]).c_str(), f6(c.declinaciones[0][q]).c_str());
    linea(std::vector<double>(c.velocidades.begin() + 1, c.velocidades.end()));
    std::puts(lugar.c_str());
    return 0;
}

// The program folder and the person of the listing commands: record n of the persons file
// (a name of the folder, or a full path) becomes the current person.
bool prepara_persona(const std::string& carpeta, const std::string& personas, double n) {
    fija_carpeta_programa(carpeta);
    carga_tablas_nombres();
    RegistroNatal& r = nucleo().reg_natal;
    if (n != std::floor(n) || n < 1 || n > 32767 || !lee_registro(ruta_archivo_natal(personas), static_cast<int>(n), r)) {
        std::fprintf(stderr, "calcprobe: no record %s in %s\n", Str_sin_blanco(n).c_str(), personas.c_str());
        return false;
    }
    return true;
}

int escrito(const Listado& l) {
    switch (l.estado) {
        case EstadoListado::escrito: std::puts(l.ruta.c_str()); return 0;
        case EstadoListado::vacio: std::puts(texto_idioma("Mensajes", "sintransitos").c_str()); return 0;
        case EstadoListado::fallo_periodo: std::fputs("calcprobe: the period does not fit\n", stderr); return 2;
        case EstadoListado::fallo_mes: std::fputs("calcprobe: the month is not 1 to 12\n", stderr); return 2;
        case EstadoListado::no_escrito: std::fprintf(stderr, "calcprobe: %s cannot be written\n", l.ruta.c_str()); return 1;
    }
    return 1;
}

// The chart the main window shows for the current person: the ecliptic kind with the
// house system of the settings.
EstadoCalculo carta_mostrada() {
    EstadoCalculo c;
    calcula_carta_persona(c, OpcionesCarta{}, true);
    return c;
}

int transitos(char** a) {
    if (!prepara_persona(a[2], a[3], Val(a[4]))) return 1;
    const std::string conjunto = a[5];
    if (conjunto.size() != 1 || conjunto[0] < 'A' || conjunto[0] > 'E') {
        std::fputs("calcprobe: the set is a letter from A to E\n", stderr);
        return 2;
    }
    guarda_prognosis({a[9], a[6], a[7], a[8], conjunto[0]});
    const std::optional<LugarAtlas> residencia = lugar_en_atlas(lee_prefer("Predic", "reside"));
    return escrito(lista_transitos(carta_mostrada().posiciones_carta[0], nucleo().reg_natal, residencia, ahora_local()));
}

int un_grado(char** a) {
    if (!prepara_persona(a[2], a[3], Val(a[4]))) return 1;
    return escrito(lista_un_grado(carta_mostrada(), nucleo().reg_natal, ahora_local()));
}

int primarias(char** a) {
    const std::string polo = a[5], latitud = a[6];
    if ((polo != "placidus" && polo != "regio") || (latitud != "lat" && latitud != "nolat")) return uso();
    if (!prepara_persona(a[2], a[3], Val(a[4]))) return 1;
    return escrito(lista_primarias(nucleo().reg_natal, latitud == "lat", polo == "placidus", ahora_local()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return uso();
    std::string orden = argv[1];
    std::vector<double> a;
    for (int i = 2; i < argc; ++i) a.push_back(Val(argv[i]));
    if (orden == "jd" && a.size() == 6) return jd(a);
    if (orden == "bodies" && a.size() == 1) return cuerpos(a[0]);
    if (orden == "angles" && a.size() == 3) return angulos(a[0], a[1], a[2]);
    if (orden == "houses" && a.size() == 4) return casas(a[0], a[1], a[2], a[3]);
    if (orden == "transits" && argc == 10) return transitos(argv);
    if (orden == "degree" && argc == 5) return un_grado(argv);
    if (orden == "primary" && argc == 7) return primarias(argv);
    if (orden == "chart" && (argc == 4 || argc == 5))
        return carta(argv[2], a[1], std::vector<double>(a.begin() + 2, a.end()));
    return uso();
}
