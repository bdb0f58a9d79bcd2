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
//   calcprobe research FOLDER LIST  runs the research list LIST (a path) with FOLDER as the
//                                   program folder, as the main window's command runs it
//                                   once its dialog has chosen the list (the ecliptic kind,
//                                   harmonic 1); prints the report's path
//   calcprobe random FOLDER PERSONS COUNT SEED
//                                   the set-up window's "Random natal charts" over persons
//                                   file PERSONS with the aspect file of FOLDER's prefer.ini,
//                                   COUNT random dates a person drawn from a generator seeded
//                                   with SEED; the period, step and place are those the
//                                   window loads (the aspect file's period, the residence
//                                   at the start: now, or with [Predic] horact "0" the
//                                   presets); prints the path of tmp.rnd
//   calcprobe compatibility FOLDER PERSONS N
//                                   the compatibility run of record N against every other
//                                   record of PERSONS: one line per partner, TAB between
//                                   the record number, the window's caption and the two
//                                   values it writes (both empty when it shows none);
//                                   skipped records go to the error output
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "aspectarian/listados.h"
#include "aspectarian/puntos.h"
#include "aspectarian/puntuacion.h"
#include "aspectarian/barras.h"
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
#include "core/error_archivo.h"
#include "core/estado.h"
#include "core/nacimiento.h"
#include "core/modo_llamada.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/registro.h"
#include "core/textos.h"
#include "platform/reloj.h"
#include "platform/rutas.h"
#include "research/aleatorio.h"
#include "research/investigacion.h"
#include "research/lista_investigacion.h"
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
#include "wave/aspectos_onda.h"
#include "wave/estado.h"
#include "wave/periodo.h"
#include "wave/ui/ajustes_onda.h"
#include "wave/ui/futuro.h"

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
               "       calcprobe primary FOLDER PERSONS N placidus|regio lat|nolat\n"
               "       calcprobe research FOLDER LIST\n"
               "       calcprobe random FOLDER PERSONS COUNT SEED\n"
               "       calcprobe compatibility FOLDER PERSONS N\n",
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

// The program folder as the program sets itself up for the batches.
void prepara_carpeta(const std::string& carpeta) {
    fija_carpeta_programa(carpeta);
    carga_tablas_nombres();
    carga_archivo_asp_natal();
    nucleo().lugar_residencia = lee_prefer("Predic", "reside");
    servicios_atlas().mensaje = [](const std::string& texto, int) { std::fprintf(stderr, "%s\n", texto.c_str()); };
}

int investigacion(const std::string& carpeta, const std::string& elegida) {
    prepara_carpeta(carpeta);
    ListaInvestigacion lista;
    try {
        lista = lee_lista_investigacion(nombre_lista(elegida));
    } catch (const ErrorArchivo& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const std::string invest = carpeta_invest();
    if (invest.empty()) {
        std::fprintf(stderr, "%s\n", mensaje_no_escrito(ruta_programa("invest")).c_str());
        return 1;
    }
    const MomentoLocal m = ahora_local();
    const std::string informe = invest + "/" + nombre_informe(m.mes, m.dia, m.hora, m.minuto);
    if (!corre_investigacion(lista, informe, OpcionesCarta{}, {}).escrito) {
        std::fprintf(stderr, "%s\n", mensaje_no_escrito(informe).c_str());
        return 1;
    }
    escribe_prefer("Predic", "random", "0");
    std::puts(informe.c_str());
    return 0;
}

// The period and place the set-up window loads from the settings, as its acceptance in
// mode 1 leaves them in the wave state; false (and a message) when the atlas lacks the place.
bool periodo_de_ventana(EstadoOnda& o, const std::string& aps) {
    std::string anio, mes, dia, hora;
    if (lee_prefer("Predic", "horact") != "0") {
        const MomentoLocal m = ahora_local();
        anio = std::to_string(m.anio);
        mes = std::to_string(m.mes);
        dia = std::to_string(m.dia);
        hora = std::to_string(m.hora) + ":" + formato_ceros(m.minuto, 2);
    } else {
        anio = lee_prefer("Predic", "anio");
        mes = lee_prefer("Predic", "mes");
        dia = lee_prefer("Predic", "dia");
        hora = lee_prefer("Predic", "hora");
    }
    const HoraInicio h = lee_hora_inicio(normaliza_hora(hora));
    auto unidad = [&](const char* clave, double menos) {
        const double u = Val(lee_ini("Predic", clave, aps)) - menos;
        return u >= 0 && u <= 4 ? static_cast<int>(std::nearbyint(u)) : -1;
    };
    const double salto = dias_de_salto(Val(lee_ini("Predic", "salto", aps)), unidad("tsalto", 1)).value_or(o.salto_dias);
    const double periodo =
        dias_de_periodo(Val(lee_ini("Predic", "periodo", aps)), unidad("tiempo", 0)).value_or(o.periodo_dias);
    const std::vector<std::string> reside = parte(nucleo().lugar_residencia);
    const std::string lugar = (reside.empty() ? std::string() : reside[0]) + "," + (reside.size() > 1 ? reside[1] : "");
    std::string zona_nombre;
    float lon = 0, lat = 0, zona = 0;
    if (!busca_lugar(CInt(Val(anio)), CInt(Val(mes)), CInt(Val(dia)), CInt(h.hora), CInt(h.minutos), lugar, zona_nombre,
                     lon, lat, zona)) {
        std::fprintf(stderr, "calcprobe: %s is not in the atlas\n", lugar.c_str());
        return false;
    }
    o.lugar_transito = triple_lugar(lon, lat, zona);
    fija_periodo(o, Val(anio), Val(mes), Val(dia), static_cast<int>(h.hora), static_cast<int>(h.centesimas), zona,
                 periodo, salto, lee_prefer("Predic", "centrar_fecha") != "0");
    // the acceptance stores the switches its boxes loaded from the aspect file
    auto caja = [](int v) { return Str(std::abs(v) != 0 ? 1.0 : 0.0); };
    escribe_prefer("Puntos", "factorb", caja(dame_factorb(aps)));
    escribe_prefer("Puntos", "factor", caja(dame_factor(aps)));
    escribe_prefer("Puntos", "factipo", caja(dame_factipo(aps)));
    escribe_prefer("Puntos", "numformula", lee_ini("Puntos", "numformula", aps) == "2" ? "2" : "0");
    return true;
}

int aleatorio(const std::string& carpeta, const std::string& personas, const char* cuenta, const char* semilla) {
    prepara_carpeta(carpeta);
    const std::optional<long> n = lee_cuenta_aleatoria(cuenta);
    const double s = Val(semilla);
    if (!n || !tiene_numero(semilla) || s < 0 || s != std::floor(s) || s > 1.8e19) {
        std::fputs("calcprobe: COUNT is a whole number from 1 to 1000000 and SEED a whole number from 0\n", stderr);
        return 2;
    }
    EstadoOnda& o = onda();
    PedidoAleatorio p;
    p.aspectos = ruta_nombrada(lee_prefer("Aspectos", "file"));
    if (!periodo_de_ventana(o, p.aspectos)) return 1;
    p.personas = ruta_archivo_natal(personas);
    if (!existe_archivo(p.personas)) {
        std::fprintf(stderr, "calcprobe: no persons file %s\n", p.personas.c_str());
        return 1;
    }
    escribe_cuenta_aleatoria(*n);
    p.cuenta = *n;
    p.periodo_dias = o.periodo_dias;
    p.lugar_transito = o.lugar_transito;
    std::mt19937_64 azar(static_cast<uint64_t>(s));
    const ResultadoAleatorio r = prediccion_lote(p, azar, {});
    if (!r.cargado) {
        std::fprintf(stderr, "calcprobe: the aspect file %s holds no aspect line\n", p.aspectos.c_str());
        return 1;
    }
    if (!r.escrito) {
        std::fprintf(stderr, "%s\n", mensaje_no_escrito(ruta_programa("tmp.rnd")).c_str());
        return 1;
    }
    std::puts(ruta_programa("tmp.rnd").c_str());
    return 0;
}

int compatibilidad(const std::string& carpeta, const std::string& personas, const char* n) {
    prepara_carpeta(carpeta);
    const double k = Val(n);
    if (!tiene_numero(n) || k != std::floor(k) || k < 1 || k > 32767) {
        std::fprintf(stderr, "calcprobe: no record %s in %s\n", n, personas.c_str());
        return 1;
    }
    const std::string ruta = ruta_archivo_natal(personas);
    const bool porcentaje = lee_prefer("Predic", "porcentaje") != "0";
    CorridaCompatibilidad c;
    try {
        c = corre_compatibilidad(kBarrasSinastria, ruta, static_cast<int>(k), OpcionesCarta{}, porcentaje, nullptr,
                                 [](const ResultadoPareja& r) {
                                     TextosBarras t;
                                     if (r.valores) t = textos_barras(*r.valores, FormaBarras::compatibilidad);
                                     std::printf("%d\t%s\t%s\t%s\n", r.registro, r.titulo.c_str(), t.positivo.c_str(),
                                                 t.negativo.c_str());
                                 });
    } catch (const ErrorArchivo& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    if (!c.hecha) {
        std::fprintf(stderr, "calcprobe: record %s of %s cannot be cast\n", n, ruta.c_str());
        return 1;
    }
    for (const std::string& d : c.danados) std::fprintf(stderr, "calcprobe: skipped %s\n", d.c_str());
    return 0;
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
    if (orden == "research" && argc == 4) return investigacion(argv[2], argv[3]);
    if (orden == "random" && argc == 6) return aleatorio(argv[2], argv[3], argv[4], argv[5]);
    if (orden == "compatibility" && argc == 5) return compatibilidad(argv[2], argv[3], argv[4]);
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
