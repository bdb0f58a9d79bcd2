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
//   calcprobe zenith FOLDER PERSONS N
//                                   the zenith chart of record N of persons file PERSONS
//                                   (relative to program folder FOLDER): "code direction
//                                   distance" for the ten bodies, nearest to the zenith
//                                   first, then "mean M", "ZE P" and "ZA P"
//   calcprobe parans FOLDER PERSONS N
//                                   writes FOLDER/parans.txt for that record at the residence
//                                   of FOLDER/prefer.ini and prints its path
//   calcprobe export FOLDER PERSONS N
//                                   writes the six great-circle files for that record's chart
//                                   into a new folder of FOLDER and prints the folder's path
//   calcprobe aspectarian FOLDER PERSONS N [M]
//                                   writes into the program folder FOLDER the aspectarian's
//                                   scored table of record N of persons file PERSONS (natal
//                                   mode), or with M the couple table of N and partner M,
//                                   as the window's button writes it (ecliptic chart kind,
//                                   the house system of FOLDER's settings, orbs at 100 %);
//                                   prints the table's path; messages about the data files
//                                   go to the error output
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

#include "aspectarian/listados.h"
#include "aspectarian/puntos.h"
#include "aspectarian/puntuacion.h"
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
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/nacimiento.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/registro.h"
#include "core/textos.h"
#include "platform/reloj.h"
#include "platform/rutas.h"
#include "render/aspectos_natales.h"
#include "techniques/cenit.h"
#include "techniques/exporta_mapa.h"
#include "techniques/parans.h"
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
               "       calcprobe zenith FOLDER PERSONS N\n"
               "       calcprobe parans FOLDER PERSONS N\n"
               "       calcprobe export FOLDER PERSONS N\n"
               "       calcprobe aspectarian FOLDER PERSONS N [M]\n"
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

// A record of the persons file by its number as typed; false, and a message, when there
// is none or when its birth data are out of their ranges: nothing is cast from such a
// record, as the program and waverun refuse it.
bool registro_numero(const std::string& archivo, const char* texto, RegistroNatal& r) {
    const double n = Val(texto);
    if (!(n == std::floor(n) && n >= 1 && n <= 32767 && lee_registro(archivo, static_cast<int>(n), r))) {
        std::fprintf(stderr, "calcprobe: no record %s in %s\n", texto, archivo.c_str());
        return false;
    }
    if (const std::string malo = campo_danado(r); !malo.empty()) {
        std::fprintf(stderr, "calcprobe: %s\n", aviso_registro_danado(archivo, static_cast<int>(n), r, malo).c_str());
        return false;
    }
    return true;
}

int carta(const std::string& archivo, const char* n, const std::vector<double>& codigo) {
    RegistroNatal r;
    if (!registro_numero(archivo, n, r)) return 1;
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

// The program folder FOLDER as the program sets itself up, and record N of its persons
// file PERSONS (a name relative to FOLDER, or a full path).
bool prepara(const std::string& carpeta, const std::string& personas, const char* n, RegistroNatal& r) {
    fija_carpeta_programa(carpeta);
    carga_tablas_nombres();
    carga_archivo_asp_natal();
    // the atlas's messages, which the program shows in a box
    servicios_atlas().mensaje = [](const std::string& texto, int) { std::fprintf(stderr, "%s\n", texto.c_str()); };
    if (!registro_numero(ruta_archivo_natal(personas), n, r)) return false;
    nucleo().reg_natal = r;
    return true;
}

int zenith(const RegistroNatal& r) {
    const CartaZenith z = calcula_zenith(r, nucleo().archivo_asp_natal);
    for (int i = 1; i <= 10; ++i) {
        const auto p = static_cast<std::size_t>(z.lista[static_cast<std::size_t>(i)]);
        const int k = p == 1 ? 1 : static_cast<int>(p) - 1;
        std::printf("%s %s %s\n", codigo_tabla_zenith(k).c_str(), f6(z.direccion[p]).c_str(), f6(z.distancia[p]).c_str());
    }
    std::printf("mean %s\nZE %s\nZA %s\n", f6(z.media).c_str(), f6(z.ze).c_str(), f6(z.za).c_str());
    return 0;
}

int parans(const RegistroNatal& r) {
    std::string ruta;
    switch (lista_parans(r, ruta)) {
        case ResultadoParans::escrito: std::puts(ruta.c_str()); return 0;
        case ResultadoParans::sin_lugar: std::fputs("calcprobe: the residence is not in the atlas\n", stderr); return 1;
        case ResultadoParans::no_escrito: std::fprintf(stderr, "calcprobe: %s cannot be written\n", ruta.c_str()); return 1;
    }
    return 1;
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

int exporta(RegistroNatal& r) {
    // the chart the program shows at start: the ecliptic kind with the settings' house system
    OpcionesCarta o;
    o.sistema_casas = codigo_sistema_prefer();
    EstadoCalculo c;
    calcula_carta(c, r, o, true);
    const ResultadoMapa m = exporta_mapa(c, r, nombre_casas(o.sistema_casas), ahora_local(), carpeta_programa());
    if (!m.escrito) {
        std::fprintf(stderr, "calcprobe: %s cannot be written\n", m.fallido.c_str());
        return 1;
    }
    std::puts(m.carpeta.c_str());
    return 0;
}

int aspectario(const std::string& carpeta, const std::string& personas, const char* n, const char* m) {
    fija_carpeta_programa(carpeta);
    EstadoNucleo& nu = nucleo();
    carga_tablas_nombres();
    carga_archivo_asp_natal();
    const std::string archivo = ruta_archivo_natal(personas);
    RegistroNatal persona, pareja;
    if (!registro_numero(archivo, n, persona) || (m && !registro_numero(archivo, m, pareja))) return 1;

    // the window's tables: the person in slot 0, the partner in slot 1
    const OpcionesCarta o;
    EstadoCalculo c;
    carta_registro(c, 0, persona, o);
    if (m) carta_registro(c, 1, pareja, o);
    TablasAspectario t;
    ordena_nombres(nu.nombres_puntos, texto_idioma("Nombres", "Casa20"), texto_idioma("Nombres", "Casa21"), t);
    if (m) ordena_longitudes(c, 1, t);
    ordena_longitudes(c, 0, t);

    DatosListado d;
    d.modo = m ? kModoPareja : kModoNatal;
    d.nombre = recorta(quita_nulos(campo(persona.Nombre)));
    d.apellido = recorta(quita_nulos(campo(persona.Apellido)));
    if (m) d.pareja = titulo_persona(pareja);
    d.coordenadas = texto_idioma("Pantalla", "Ecliptica");
    d.residencia = lee_prefer("Predic", "reside");
    d.ahora = ahora_local();
    d.signos = nu.nombres_signos;
    d.abrev = nu.abrev_signos;
    ContextoAspectos x(nu.archivo_asp_natal, 100);
    if (!x.existe()) std::fprintf(stderr, "calcprobe: no natal aspect file %s\n", x.archivo.c_str());
    const ListadoEscrito e = escribe_tabla_modo(x, t, d, carpeta_programa());
    for (const std::string& a : e.avisos) std::fprintf(stderr, "%s\n", a.c_str());
    if (!e.ruta) {
        std::fprintf(stderr, "calcprobe: the table cannot be written in %s\n", carpeta_programa().c_str());
        return 1;
    }
    std::puts(e.ruta->c_str());
    return 0;
}

// The chart the main window shows for the current person: the ecliptic kind with the
// house system of the settings.
EstadoCalculo carta_mostrada() {
    EstadoCalculo c;
    calcula_carta_persona(c, OpcionesCarta{}, true);
    return c;
}

int transitos(char** a) {
    RegistroNatal r;
    if (!prepara(a[2], a[3], a[4], r)) return 1;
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
    RegistroNatal r;
    if (!prepara(a[2], a[3], a[4], r)) return 1;
    return escrito(lista_un_grado(carta_mostrada(), nucleo().reg_natal, ahora_local()));
}

int primarias(char** a) {
    const std::string polo = a[5], latitud = a[6];
    if ((polo != "placidus" && polo != "regio") || (latitud != "lat" && latitud != "nolat")) return uso();
    RegistroNatal r;
    if (!prepara(a[2], a[3], a[4], r)) return 1;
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
    if (orden == "aspectarian" && (argc == 5 || argc == 6)) return aspectario(argv[2], argv[3], argv[4], argc == 6 ? argv[5] : nullptr);
    if (orden == "transits" && argc == 10) return transitos(argv);
    if (orden == "degree" && argc == 5) return un_grado(argv);
    if (orden == "primary" && argc == 7) return primarias(argv);
    if (orden == "chart" && (argc == 4 || argc == 5))
        return carta(argv[2], argv[3], std::vector<double>(a.begin() + 2, a.end()));
    if ((orden == "zenith" || orden == "parans" || orden == "export") && argc == 5) {
        RegistroNatal r;
        if (!prepara(argv[2], argv[3], argv[4], r)) return 1;
        if (orden == "zenith") return zenith(r);
        if (orden == "parans") return parans(r);
        return exporta(r);
    }
    return uso();
}
