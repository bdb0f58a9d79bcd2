// The great-circle export: the geometry against first principles computed here (every track
// point 90 degrees from its pole, culmination longitudes from right ascension and the
// Greenwich sidereal time, distances by the haversine formula), the layouts and literal
// values of the six files, the folder, and golden files for a fixture chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "calc/angulos.h"
#include "calc/carta.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "render/cabecera.h"
#include "techniques/exporta_mapa.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/fallo_disco.h"
#include "tests/common/persona_prueba.h"
#include "tests/common/procesos_prueba.h"

namespace {

constexpr double kGrad = 3.14159265358979323846 / 180;

double haversine(double lat_a, double lon_a, double lat_b, double lon_b) {
    const double s1 = std::sin((lat_b - lat_a) * kGrad / 2), s2 = std::sin((lon_b - lon_a) * kGrad / 2);
    const double h = s1 * s1 + std::cos(lat_a * kGrad) * std::cos(lat_b * kGrad) * s2 * s2;
    return 2 * std::asin(std::min(1.0, std::sqrt(h))) / kGrad;
}

double gmst(double jd) {
    const double t = (jd - 2451545.0) / 36525;
    return 280.46061837 + 360.98564736629 * (jd - 2451545.0) + 0.000387933 * t * t - t * t * t / 38710000;
}

std::vector<std::string> lineas(const std::string& t) {
    std::vector<std::string> v;
    std::size_t i = 0;
    while (i <= t.size()) {
        const std::size_t j = t.find("\r\n", i);
        if (j == std::string::npos) {
            v.push_back(t.substr(i));
            break;
        }
        v.push_back(t.substr(i, j - i));
        i = j + 2;
    }
    return v;
}

// A record of the fixture person moved to another place.
RegistroNatal en(const char* lon_gra, const char* lon_ew, const char* lat_gra, const char* lat_ns) {
    RegistroNatal r = registro_de(kMadrid);
    asigna(r.LonGra, lon_gra);
    asigna(r.LonMin, "00");
    asigna(r.LonEW, lon_ew);
    asigna(r.LatGra, lat_gra);
    asigna(r.LatMin, "00");
    asigna(r.LatNS, lat_ns);
    return r;
}

class Mapa : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        carga_tablas_nombres();
        r = registro_de(kMadrid);
        carta_de(r);
    }
    void carta_de(RegistroNatal& registro) {
        OpcionesCarta o;
        o.sistema_casas = 6;
        c = EstadoCalculo{};
        calcula_carta(c, registro, o, true);
    }
    GeometriaMapa geometria() {
        EstadoCalculo copia = c;
        return geometria_mapa(copia, r);
    }
    RegistroNatal r;
    EstadoCalculo c;
};

TEST(Pasa180, EjemplosDeLaTabla) {
    struct Caso {
        double x;
        float y;
    };
    const Caso casos[] = {{180, 180}, {-180, -180}, {190, -170}, {-200, 160}, {400, 40}, {600, 240}, {0, 0}, {-90.5, -90.5}};
    for (const Caso& k : casos) EXPECT_EQ(pasa180(k.x), k.y) << k.x;
}

TEST_F(Mapa, CadaPuntoDeUnCirculoA90GradosDeSuPolo) {
    // the fixture, a birth on the equator, one at the north pole and one far south
    const RegistroNatal lugares[] = {r, en("078", "W", "00", "N"), en("000", "E", "90", "N"), en("147", "E", "43", "S")};
    for (RegistroNatal lugar : lugares) {
        r = lugar;
        carta_de(r);
        const GeometriaMapa g = geometria();
        struct Polo {
            const char* circulo;
            double lat, lon;
        };
        const Polo polos[] = {{"horizon", g.lat0, g.lon0},
                              {"ecliptic", g.lat_ep, g.lon_ep},
                              {"prime vertical", g.lat_pv, g.lon0},
                              {"equator", 90, g.lon_ep - 90}};
        for (const Polo& p : polos) {
            for (int t = 0; t <= 360; t += 5) {
                const LugarMapa q = punto_gran_circulo(p.lat, p.lon, t);
                ASSERT_TRUE(std::isfinite(q.lat) && std::isfinite(q.lon)) << p.circulo << " " << t;
                EXPECT_NEAR(haversine(p.lat, p.lon, q.lat, q.lon), 90, 1e-6) << p.circulo << " " << t << " at " << g.lat0;
            }
        }
        // the five tracks as written: within the five decimals of the file
        const std::vector<std::string> v = lineas(texto_five_great_circles(g));
        int seccion = -1;
        for (const std::string& l : v) {
            if (l.rfind("type,", 0) == 0) {
                ++seccion;
                continue;
            }
            if (l.empty()) continue;
            const double lat = Val(std::string(campo_n(l, 3))), lon = Val(std::string(campo_n(l, 4)));
            const double plat[5] = {g.lat0, g.lat_ep, g.lat_pv, 0, 90};
            const double plon[5] = {g.lon0, g.lon_ep, g.lon0, g.lon_pm, 0};
            EXPECT_NEAR(haversine(plat[seccion], plon[seccion], lat, lon), 90, 2e-5) << seccion << ": " << l.substr(0, 60);
        }
        EXPECT_EQ(seccion, 4);
        EXPECT_EQ(texto_five_great_circles(g).find("nan"), std::string::npos);
    }
}

TEST_F(Mapa, LongitudDeCulminacionDesdeAscensionRectaYTiempoSidereo) {
    EstadoCalculo copia = c;
    const GeometriaMapa g = geometria_mapa(copia, r);
    const double gst = gmst(c.dia_juliano);
    for (int p : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 18, 21, 24, 25, 26, 27, 30, 31, 32}) {
        const double esperada = std::remainder(copia.ascensiones_rectas[p] - gst, 360.0);
        EXPECT_LT(std::fabs(std::remainder(g.lon[p] - esperada, 360.0)), 0.001) << p;
        EXPECT_EQ(g.lat[p], copia.declinaciones[0][p]) << p;
    }
    // the MC culminates over the birth place, the IC over its antipodal meridian
    EXPECT_NEAR(g.lon[21], g.lon0, 1e-4);
    EXPECT_NEAR(std::fabs(std::remainder(g.lon[15] - g.lon0, 360.0)), 180, 1e-4);
    // West Point and Anti-vertex opposite the East Point and the Vertex
    EXPECT_EQ(copia.declinaciones[0][26], -copia.declinaciones[0][24]);
    EXPECT_EQ(copia.posiciones_carta[0][27], mod360(copia.posiciones_carta[0][25] + 180));
}

TEST_F(Mapa, DistanciasComoLasDaElHaversine) {
    const GeometriaMapa g = geometria();
    constexpr int puntos[23] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 18, 21, 24, 25, 26, 27, 28, 29, 31, 32};
    auto lon = [&](int p) { return p == 29 ? g.lon0 + 180 : g.lon[p]; };
    auto lat = [&](int p) { return p == 29 ? -g.lat0 : g.lat[p]; };
    const std::vector<std::string> dd = lineas(texto_matriz_distancias(g, true));
    const std::vector<std::string> dm = lineas(texto_matriz_distancias(g, false));
    ASSERT_EQ(dd.size(), 25u);   // the header, 23 rows and the empty end the writing adds
    for (int i = 0; i < 23; ++i) {
        for (int j = i + 1; j < 23; ++j) {
            const std::string celda(campo_n(dd[static_cast<std::size_t>(i + 1)], j + 1));
            const double d = haversine(lat(puntos[i]), lon(puntos[i]), lat(puntos[j]), lon(puntos[j]));
            EXPECT_NEAR(Val(celda), d, 0.0051) << puntos[i] << "-" << puntos[j];
            EXPECT_EQ(std::string(campo_n(dm[static_cast<std::size_t>(i + 1)], j + 1)),
                      grados_texto(distancia_mapa(g, puntos[i], puntos[j])));
        }
    }
    // the five opposite pairs read 180 exactly
    for (auto [a, b] : {std::pair{12, 18}, {15, 21}, {24, 26}, {25, 27}, {28, 29}}) {
        EXPECT_EQ(distancia_mapa(g, a, b), 180);
        EXPECT_EQ(distancia_mapa(g, b, a), 180);
    }
    EXPECT_EQ(distancia_mapa(g, 1, 1), 0);
}

TEST_F(Mapa, DisposicionDeLasMatricesYDeLaLista) {
    const GeometriaMapa g = geometria();
    const std::string m = texto_matriz_distancias(g, true);
    const std::vector<std::string> v = lineas(m);
    EXPECT_EQ(v[0], ",SU,NN,MO,ME,VE,MA,JU,SA,UR,NE,PL,AS,IC,DS,MC,EP,VX,WP,AV,ZE,ZA,EZ,EN,");
    EXPECT_EQ(v[1].substr(0, 4), "SU,,");
    EXPECT_EQ(v[2].substr(0, 7), "NN,,NN,");
    EXPECT_EQ(v[23], "EN" + std::string(23, ',') + "EN,EN");
    for (int i = 1; i <= 23; ++i) EXPECT_EQ(std::count(v[i].begin(), v[i].end(), ','), 24) << v[i];
    EXPECT_TRUE(v[24].empty());
    EXPECT_NE(v[20].find(",180.00,"), std::string::npos);   // ZE to ZA
    EXPECT_NE(lineas(texto_matriz_distancias(g, false))[20].find(",180\xB0" "00',"), std::string::npos);

    const std::vector<std::string> lista = lineas(texto_lista_distancias(g));
    ASSERT_EQ(lista.size(), 212u);   // 210 pairs, the file's own empty line and the writing's
    EXPECT_TRUE(lista[210].empty() && lista[211].empty());
    EXPECT_EQ(lista[0].substr(0, 6), "SU-NN ");
    EXPECT_EQ(lista[209].substr(0, 6), "ZE-ZA ");
    EXPECT_EQ(lista[209], "ZE-ZA 180\xB0" "00' 180.00");
    const std::regex forma(R"(^[A-Z]{2}-[A-Z]{2} \d+\xB0\d\d' \d+\.\d\d$)");
    for (int i = 0; i < 210; ++i) EXPECT_TRUE(std::regex_match(lista[i], forma)) << lista[i];
}

TEST_F(Mapa, LosCincoCirculos) {
    const GeometriaMapa g = geometria();
    const std::vector<std::string> v = lineas(texto_five_great_circles(g));
    ASSERT_EQ(v.size(), 5u * 146 + 2);
    const char* nombres[5] = {"Horizon", "Ecliptic", "Prime Vertical", "Local Meridian", "Equator"};
    for (int s = 0; s < 5; ++s) {
        const std::size_t base = static_cast<std::size_t>(s) * 146;
        EXPECT_EQ(v[base], "type,name,Color,latitude,longitude,label_scale,label_color,icon_scale,symbol,folder,description,width,color");
        int t = 0, w = 0;
        for (std::size_t i = base + 1; i < base + 146; ++i) (v[i][0] == 'T' ? t : w) += 1;
        EXPECT_EQ(t, 73) << nombres[s];
        EXPECT_EQ(w, 72) << nombres[s];
        const std::string& primera = v[base + 1];
        EXPECT_EQ(std::string(campo_n(primera, 1)), nombres[s]);
        EXPECT_EQ(std::count(primera.begin(), primera.end(), ','), s == 4 ? 13 : 12) << nombres[s];
        // the last track row closes the circle at scale 0
        const std::string& ultima = v[base + 73];
        EXPECT_EQ(std::string(campo_n(ultima, 5)), "0") << ultima;
    }
    // the ecliptic's waypoints run from bearing 5 to 360, north and south at the solstices
    EXPECT_EQ(v[146 + 74], "W,25,white," + std::string(campo_n(v[146 + 2], 3)) + "," + std::string(campo_n(v[146 + 2], 4)) +
                               ",1.5,white,1.5,circle,Ecliptic Degrees, 25\xB0 Gemini");
    EXPECT_NE(v[146 + 145].find("0\xB0 Cancer: A planet near this point on the ecliptic will be as far north as it can get."),
              std::string::npos);
    EXPECT_NE(v[146 + 74 + 35].find("0\xB0 Capricorn: A planet near this point on the ecliptic will be as far south"),
              std::string::npos);
    EXPECT_EQ(std::string(campo_n(v[146 + 73], 2)), "pink");
    // the horizon's waypoint at bearing 10, the pole of the prime vertical at 180
    EXPECT_EQ(std::string(campo_n(v[74 + 2], 10)), " 170E of PPV  Az = 10(20\xB0Gemini)");
    EXPECT_EQ(std::string(campo_n(v[74 + 36], 10)), "Pole of the Prime Vertical (0\xB0 Capricorn)");
    // the prime vertical's houses, the meridian's latitudes, the equator's labels
    EXPECT_EQ(std::string(campo_n(v[292 + 74 + 1], 10)), " 5\xB0 House 10 of the Prime Vertical Chart");
    EXPECT_EQ(std::string(campo_n(v[438 + 1], 3)), "-90");
    EXPECT_EQ(std::string(campo_n(v[438 + 37], 3)), " 90");
    EXPECT_EQ(std::string(campo_n(v[584 + 74], 1)), "Ar");
    EXPECT_EQ(std::string(campo_n(v[584 + 74 + 6], 1)), "Pi");
    EXPECT_EQ(std::string(campo_n(v[584 + 74 + 6], 10)), " 0\xB0 Pi");
    EXPECT_EQ(std::string(campo_n(v[584 + 1], 11)), "2");
}

TEST_F(Mapa, AntipodaYPolosSegunElLugar) {
    struct Caso {
        const char *lon, *ew;
        const char *za_puntos;   // ZA's longitude in the points file
        double za_distancias;    // and in the distance files
        const char* pm;          // the prime meridian pole
    };
    const Caso casos[] = {
        {"010", "E", "190.00000", -170, "-80.00000"},
        {"010", "W", "170.00000", 170, "80.00000"},
        {"000", "E", "180.00000", 180, "-90.00000"},
        {"179", "E", "359.00000", -1, "89.00000"},
    };
    for (const Caso& k : casos) {
        r = en(k.lon, k.ew, "40", "N");
        carta_de(r);
        const GeometriaMapa g = geometria();
        const std::vector<std::string> puntos = lineas(texto_planets_points(g, "Placidus"));
        const std::string za = puntos[21];
        EXPECT_EQ(za.substr(0, 3), "ZA,");
        EXPECT_EQ(std::string(campo_n(za, 3)), k.za_puntos) << k.lon << k.ew;
        EXPECT_EQ(std::string(campo_n(puntos.back().empty() ? puntos[puntos.size() - 3] : puntos.back(), 3)), k.pm);
        // the distance from ZE to ZA is 180, and ZA's place in the distances is the folded one
        EXPECT_EQ(distancia_mapa(g, 28, 29), 180);
        EXPECT_NEAR(distancia_mapa(g, 29, 21), haversine(-g.lat0, k.za_distancias, g.lat[21], g.lon[21]), 1e-6);
    }
}

TEST_F(Mapa, PolosYPuntos) {
    const GeometriaMapa g = geometria();
    const std::vector<std::string> c = lineas(texto_great_circles(g));
    ASSERT_EQ(c.size(), 14u);   // 12 lines, the file's own empty line and the writing's
    EXPECT_EQ(c[1], "90.0,0.0,Equator,yellow, 10001.9635km,1,3,2,yellow,2,,Great Circle Poles, pEq - Pole of the Equator");
    EXPECT_EQ(c[3].substr(0, 4), "0.0,");
    for (int i = 6; i <= 11; ++i) {
        EXPECT_EQ(std::count(c[i].begin(), c[i].end(), ','), 12) << c[i];
        EXPECT_EQ(std::string(campo_n(c[i], 11)), texto_idioma("Nombres", "Folder0"));
        EXPECT_EQ(std::string(campo_n(c[i], 12)), texto_idioma("Nombres", "Polo" + std::to_string(i - 5)));
        EXPECT_FALSE(texto_idioma("Nombres", "Polo" + std::to_string(i - 5)).empty());
    }
    const std::vector<std::string> p = lineas(texto_planets_points(g, "Placidus"));
    ASSERT_EQ(p.size(), 30u);
    for (int i = 1; i <= 27; ++i) EXPECT_EQ(std::count(p[i].begin(), p[i].end(), ','), 9) << p[i];
    EXPECT_EQ(p[1].substr(0, 14), "SU,darkOrange,");
    EXPECT_NE(p[12].find(",Placidus Important Points,Ascendant: "), std::string::npos) << p[12];
    EXPECT_NE(p[19].find(",Important Points, Anti-vertex: "), std::string::npos) << p[19];
    EXPECT_EQ(p[20].back(), ' ');   // ZE: its name and a blank
    EXPECT_EQ(p[25].substr(0, 3), "PE,");
    EXPECT_EQ(p[27].substr(0, 14), "PM,orange,0.0,");
}

TEST_F(Mapa, PosicionesSinSesentaMinutos) {
    GeometriaMapa g = geometria();
    g.posicion[1] = 29.99999;    // the minutes carry into the next sign
    g.posicion[3] = 0;           // 0 degrees of a sign
    g.posicion[4] = 359.99999;
    g.posicion[5] = 125.1166667; // 5 degrees 7 minutes of Leo
    const std::vector<std::string> p = lineas(texto_planets_points(g, "Placidus"));
    EXPECT_EQ(p[1].substr(p[1].rfind(',') + 1), "Sun: 00Ta00");
    EXPECT_EQ(p[3].substr(p[3].rfind(',') + 1), "Moon: 00Ar00");
    EXPECT_EQ(p[4].substr(p[4].rfind(',') + 1), "Mercury: 00Ar00");
    EXPECT_EQ(p[5].substr(p[5].rfind(',') + 1), "Venus: 05Le07");
}

TEST_F(Mapa, CarpetaNombresYSegundaExportacion) {
    const MomentoLocal m{2024, 3, 5, 9, 7, 30};
    EXPECT_EQ(nombre_carpeta_mapa(r, m), "Maria_Lopez_2024_3_5_9_7");
    RegistroNatal raro = r;
    asigna(raro.Nombre, " ../J\xE9r/me\\ ");
    asigna(raro.Apellido, "..");
    EXPECT_EQ(nombre_carpeta_mapa(raro, m), "..J\xC3\xA9rme_.._2024_3_5_9_7");

    const EstadoCalculo antes = c;
    std::vector<std::string> hechas;
    for (int i = 0; i < 3; ++i) {
        const ResultadoMapa x = exporta_mapa(c, r, "Placidus", m, carpeta->ruta());
        ASSERT_TRUE(x.escrito) << x.fallido;
        hechas.push_back(x.carpeta);
    }
    const std::string base = carpeta->archivo("Maria_Lopez_2024_3_5_9_7");
    EXPECT_EQ(hechas, (std::vector<std::string>{base, base + "_2", base + "_3"}));
    // the chart it was given is as it was
    EXPECT_EQ(c.posiciones_carta, antes.posiciones_carta);
    EXPECT_EQ(c.ascensiones_rectas, antes.ascensiones_rectas);
    EXPECT_EQ(c.declinaciones, antes.declinaciones);

    // a name a file name cannot hold still gives a folder inside the program folder
    const ResultadoMapa x = exporta_mapa(c, raro, "Placidus", m, carpeta->ruta());
    ASSERT_TRUE(x.escrito) << x.fallido;
    EXPECT_EQ(std::filesystem::path(x.carpeta).parent_path(), std::filesystem::path(carpeta->ruta()));
    EXPECT_TRUE(std::filesystem::exists(x.carpeta + "/great_circles_..J\xC3\xA9rme_...txt"));
}

TEST_F(Mapa, CarpetaQueNoSePuedeHacer) {
    // the base folder is a file: nothing can be made inside it
    carpeta->escribe("no_carpeta", "x");
    const ResultadoMapa x = exporta_mapa(c, r, "Placidus", {2024, 3, 5, 9, 7, 0}, carpeta->archivo("no_carpeta"));
    EXPECT_FALSE(x.escrito);
    EXPECT_TRUE(x.carpeta.empty());
    EXPECT_NE(x.fallido.find("Maria_Lopez_2024_3_5_9_7"), std::string::npos);
}

// The names in the test folder that belong to an export of the fixture person.
std::vector<std::string> exportaciones(const std::string& carpeta) {
    std::vector<std::string> v;
    for (const auto& e : std::filesystem::directory_iterator(carpeta))
        if (e.path().filename().string().starts_with("Maria_Lopez")) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

// A full disk at any of the six files, or at the last rename of one, leaves no folder
// (temporary or final) and names the file and the cause; the retry then gets the plain name.
TEST_F(Mapa, DiscoLlenoNoDejaCarpeta) {
    const MomentoLocal m{2024, 3, 5, 9, 7, 0};
    const std::string base = carpeta->archivo("Maria_Lopez_2024_3_5_9_7");
    struct Caso {
        const char* archivo;
        PasoArchivo paso;
    };
    const Caso casos[] = {
        {"great_circles_Maria_Lopez.txt", PasoArchivo::escribe},
        {"Five_great_circles_Maria_Lopez.txt", PasoArchivo::escribe},
        {"Distances_DD_Maria_Lopez.txt", PasoArchivo::escribe},
        {"Planetary_distances_Maria_Lopez.txt", PasoArchivo::escribe},
        {"Planetary_distances_Maria_Lopez.txt", PasoArchivo::renombra},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.archivo);
        ResultadoMapa x;
        {
            const FalloDisco lleno(k.archivo, k.paso, ENOSPC);
            x = exporta_mapa(c, r, "Placidus", m, carpeta->ruta());
        }
        EXPECT_FALSE(x.escrito);
        EXPECT_TRUE(x.carpeta.empty());
        EXPECT_EQ(x.fallido, base + "/" + k.archivo);
        EXPECT_EQ(ultima_causa_fallo(), CausaFallo::lleno);
        const std::string aviso = mensaje_no_escrito(x.fallido);
        EXPECT_NE(aviso.find(k.archivo), std::string::npos) << aviso;
        EXPECT_NE(aviso.find(texto_idioma("Mensajes", "causa_lleno")), std::string::npos) << aviso;
        EXPECT_EQ(exportaciones(carpeta->ruta()), std::vector<std::string>{});
    }
    const ResultadoMapa x = exporta_mapa(c, r, "Placidus", m, carpeta->ruta());
    ASSERT_TRUE(x.escrito) << x.fallido;
    EXPECT_EQ(x.carpeta, base);
    EXPECT_EQ(exportaciones(carpeta->ruta()), std::vector<std::string>{"Maria_Lopez_2024_3_5_9_7"});
}

// The temporary folder a killed export left (its process gone) is removed by the next
// export; one of a process still running is not.
TEST_F(Mapa, CarpetaTemporalDeUnProcesoMuertoSeQuita) {
    const std::string muerta =
        carpeta->archivo("Maria_Lopez_2024_3_5_9_6." + std::to_string(pid_terminado()) + "-0.vktmp");
    const std::string viva = carpeta->archivo("Maria_Lopez_2024_3_5_9_6." + std::to_string(::getpid()) + "-999.vktmp");
    for (const std::string& t : {muerta, viva}) {
        std::filesystem::create_directory(t);
        std::ofstream(t + "/great_circles_Maria_Lopez.txt") << "half";
    }
    const ResultadoMapa x = exporta_mapa(c, r, "Placidus", {2024, 3, 5, 9, 7, 0}, carpeta->ruta());
    ASSERT_TRUE(x.escrito) << x.fallido;
    EXPECT_FALSE(std::filesystem::exists(muerta));
    EXPECT_TRUE(std::filesystem::exists(viva + "/great_circles_Maria_Lopez.txt"));
}

// The six files of the fixture chart, as stored under golden/. With VK_ACTUALIZA_GOLDEN set
// in the environment the files are written there instead (then read them before committing).
TEST_F(Mapa, ArchivosDeReferencia) {
    const ResultadoMapa x = exporta_mapa(c, r, "Placidus", {2024, 3, 5, 9, 7, 0}, carpeta->ruta());
    ASSERT_TRUE(x.escrito);
    const bool actualiza = std::getenv("VK_ACTUALIZA_GOLDEN") != nullptr;
    int vistos = 0;
    for (const auto& e : std::filesystem::directory_iterator(x.carpeta)) {
        ++vistos;
        const std::string nombre = e.path().filename().string();
        const std::string hecho = lee_archivo(e.path().string());
        const std::string ruta = std::string(VK_GOLDEN_DIR) + "/" + nombre;
        if (actualiza) {
            std::ofstream(ruta, std::ios::binary) << hecho;
            continue;
        }
        const std::string guardado = lee_archivo(ruta);
        ASSERT_FALSE(guardado.empty()) << ruta;
        EXPECT_EQ(hecho, guardado) << nombre;
    }
    EXPECT_EQ(vistos, 6);
}

}  // namespace
