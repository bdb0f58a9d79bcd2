#include "core/atlas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "core/ayudas.h"
#include "core/calendario.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/registro.h"
#include "core/textos.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/core/atlas_casos_iana.h"

namespace {

double jd(int y, int m, int d, int h, int mi) { return dias_desde_1900(y, m, d, h, mi, 0) + 2415020.0; }

// A fresh program folder and look-up services that record what a person would see.
class Atlas : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        servicios_atlas() = ServiciosAtlas{};
        servicios_atlas().mensaje = [this](const std::string& t, int b) { mensajes.push_back({t, b}); };
    }
    void TearDown() override {
        servicios_atlas() = ServiciosAtlas{};
        ConCarpeta::TearDown();
    }
    struct Mensaje {
        std::string texto;
        int botones;
    };
    std::vector<Mensaje> mensajes;

    struct Resultado {
        bool hallado;
        std::string zona_nombre;
        float lon, lat, zona;
    };
    Resultado busca(const std::string& lugar, int y = 2000, int m = 1, int d = 1, int h = 12, int mi = 0) {
        Resultado r{false, "previo", -1, -1, -1};
        r.hallado = busca_lugar(y, m, d, h, mi, lugar, r.zona_nombre, r.lon, r.lat, r.zona);
        return r;
    }
    static void pon_longitud(const char* grados, const char* minutos, const char* ew) {
        RegistroNatal& r = nucleo().reg_natal;
        asigna(r.LonGra, grados);
        asigna(r.LonMin, minutos);
        asigna(r.LonEW, ew);
    }
};

// ---------------------------------------------------------------- the shipped atlas against IANA

TEST_F(Atlas, OffsetsAgreeWithTheIanaDatabase) {
    for (const CasoIana& c : kCasosIana) {
        std::string lugar = std::string(c.lugar) + "," + c.pais;
        Resultado r = busca(lugar, c.anio, c.mes, c.dia, c.hora, c.minuto);
        std::string donde = lugar + " " + std::to_string(c.anio) + "-" + std::to_string(c.mes) + "-" +
                            std::to_string(c.dia) + " " + std::to_string(c.hora) + ":" + std::to_string(c.minuto) +
                            " " + c.regla + " " + c.nota;
        ASSERT_TRUE(r.hallado) << donde;
        EXPECT_NEAR(r.zona, c.zona, 1e-4) << donde;
        EXPECT_EQ(r.zona_nombre, "") << donde;
    }
    EXPECT_TRUE(mensajes.empty());
}

// Where local mean time gave way to a capital's mean time that kept LMT's offset (Paris
// Mean Time from 1891, Moscow's from 1880 ...), the legal clock of every place of the zone
// was the capital's: a birth there must not get the place's own mean time. Before that
// change the place's own mean time still holds. Offsets from the IANA database (zdump -v).
TEST_F(Atlas, ACapitalsMeanTimeIsTheClockOfTheWholeZone) {
    struct Caso {
        const char* lugar;
        int anio;
        double zona;            // hours, universal time minus local time
        const char* zona_nombre;
    };
    const Caso casos[] = {
        {"Bastia,FR", 1900, -561 / 3600.0, ""},            // Paris Mean Time, not Bastia's 0:37:48
        {"Bastia,FR", 1885, -9.45 / 15, "LMT"},            // before 1891: Bastia's own
        {"Emmen,NL", 1900, -1172 / 3600.0, ""},            // Amsterdam Mean Time
        {"Cork,IE", 1900, 1521 / 3600.0, ""},              // Dublin Mean Time
        {"Syktyvkar,RU", 1910, -9017 / 3600.0, ""},        // Moscow Mean Time
        {"Timisoara,RO", 1930, -6264 / 3600.0, ""},        // Bucharest Mean Time
        {"Banda Aceh,ID", 1920, -25632 / 3600.0, ""},      // Batavia Mean Time
    };
    for (const Caso& c : casos) {
        std::string zona_nombre = "previo";
        float lon = -1, lat = -1, zona = -1;
        // the look-up the natal data window makes
        ASSERT_TRUE(consulta_atlas(c.anio, 6, 1, 12, 0, c.lugar, zona_nombre, lon, lat, zona)) << c.lugar;
        EXPECT_NEAR(zona, c.zona, 1e-4) << c.lugar << " " << c.anio;
        EXPECT_EQ(zona_nombre, c.zona_nombre) << c.lugar << " " << c.anio;
    }
    EXPECT_TRUE(mensajes.empty());
}

// The local clock of a place at an instant of universal time, the changes of its history
// read in universal time. Every IANA case (but the clock times a change skipped), turned
// into its instant, gives back its own clock time and offset; around the changes of 2024 in Madrid the hour the clocks skip is
// never shown and the repeated hour is shown once on each clock.
TEST_F(Atlas, LocalTimeOfAnInstantFromTheZoneHistory) {
    auto instante = [](int y, int mo, int d, int h, int mi) {
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        return timegm(&tm);
    };
    for (const CasoIana& c : kCasosIana) {
        // a clock time the clocks skipped is no instant's
        if (std::string_view(c.nota).rfind("skipped", 0) == 0) continue;
        const std::string lugar = std::string(c.lugar) + "," + c.pais;
        const std::time_t t = instante(c.anio, c.mes, c.dia, c.hora, c.minuto) + std::lround(c.zona * 3600);
        MomentoLocal m{};
        std::string zona_nombre = "previo";
        float lon = -1, lat = -1, zona = -1;
        ASSERT_TRUE(hora_local_en(t, lugar, m, zona_nombre, lon, lat, zona)) << lugar;
        const std::string donde = lugar + " " + std::to_string(c.anio) + "-" + std::to_string(c.mes) + "-" +
                                  std::to_string(c.dia) + " " + std::to_string(c.hora) + ":" +
                                  std::to_string(c.minuto) + " " + c.nota;
        EXPECT_NEAR(zona, c.zona, 1e-4) << donde;
        EXPECT_EQ(zona_nombre, "") << donde;
        EXPECT_EQ(std::vector<int>({m.anio, m.mes, m.dia, m.hora, m.minuto}),
                  std::vector<int>({c.anio, c.mes, c.dia, c.hora, c.minuto}))
            << donde;
    }
    struct Caso {
        int dia, hora, minuto;        // universal time, 2024 March (31) or October (27)
        int local_hora, local_minuto;
        float zona;
    };
    const Caso casos[] = {
        {31, 0, 59, 1, 59, -1}, {31, 1, 0, 3, 0, -2},  {31, 1, 30, 3, 30, -2},
        {27, 0, 30, 2, 30, -2}, {27, 0, 59, 2, 59, -2}, {27, 1, 0, 2, 0, -1}, {27, 1, 30, 2, 30, -1},
    };
    for (const Caso& k : casos) {
        const int mes = k.dia == 31 ? 3 : 10;
        MomentoLocal m{};
        std::string zona_nombre;
        float lon = 0, lat = 0, zona = 0;
        ASSERT_TRUE(hora_local_en(instante(2024, mes, k.dia, k.hora, k.minuto) + 17, "Madrid,Spain", m, zona_nombre,
                                  lon, lat, zona));
        EXPECT_FLOAT_EQ(zona, k.zona) << mes << " " << k.hora << ":" << k.minuto;
        EXPECT_EQ(m.dia, k.dia);
        EXPECT_EQ(m.hora, k.local_hora) << mes << " " << k.hora << ":" << k.minuto;
        EXPECT_EQ(m.minuto, k.local_minuto);
        EXPECT_EQ(m.segundo, 17);
        EXPECT_NEAR(lat, 40.4 * 60, 1);
    }
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(Atlas, PlacesOfEveryContinentWithTheirCoordinates) {
    struct Caso {
        const char* lugar;
        double lat, lon_oeste;   // degrees
    };
    const Caso casos[] = {
        {"Madrid,Spain", 40.4, 3.683},           {"Madrid,ES/Spain", 40.4, 3.683},
        {"madrid,spain", 40.4, 3.683},           {"M\xE1laga,Spain", 36.717, 4.417},
        {"MALAGA,ES", 36.717, 4.417},            {"S\xE3o Paulo,Brazil", -23.533, 46.617},
        {"Sao Paulo,BR/Brazil", -23.533, 46.617}, {"Mumbai,India", 18.975, -72.826},
        {"Khartoum,Sudan", 15.588, -32.534},     {"Sydney,Australia", -33.883, -151.217},
        {"New York,United States", 40.714, 74.006}, {"Cairo,Egypt", 30.05, -31.25},
        {"Tokyo,JP", 35.685, -139.751},          {"Buenos Aires,Argentina", -34.6, 58.673},
    };
    for (const Caso& c : casos) {
        Resultado r = busca(c.lugar);
        ASSERT_TRUE(r.hallado) << c.lugar;
        EXPECT_NEAR(r.lat / 60, c.lat, 0.05) << c.lugar;
        EXPECT_NEAR(r.lon / 60, c.lon_oeste, 0.05) << c.lugar;
    }
    EXPECT_TRUE(mensajes.empty());
}

// ---------------------------------------------------------------- the Part's rules on a small atlas

class AtlasPropio : public Atlas {
protected:
    void SetUp() override {
        Atlas::SetUp();
        carpeta->escribe("paises.txt", "ES/Spain\r\nFR/France\r\nIO/British Indian Ocean Territory\r\nIN/India\r\n");
        carpeta->escribe("atlas.ini",
                         "[ES]\r\nM\xC1LAGA=Andaluc\xED" "a,36.71667,-4.41667,1,tres\r\n"
                         "Villa=Centro,40.41667,-3.7,1,tres\r\n"
                         "Este=Centro,40,2.5,1,tres\r\n"
                         "Corta=Centro,40,-3.7,1\r\n"
                         "[IN]\r\nDelhi=Delhi,28.6,77.2,5.5,dos\r\n");
        carpeta->escribe("HORA.ini",
                         "[tres]\r\n0=01 Jan 1800,00:00,-001444\r\n1=01 Jan 1901,00:00,+000000\r\n"
                         "2=16 Apr 1918,23:00,+010000\r\n3=06 Oct 1918,00:00,+000000\r\n"
                         "[dos]\r\n0=01 Jan 1850,00:00,+051000\r\n1=01 Jan 1900,00:00,-003000\r\n"
                         "[uno]\r\n0=01 Jan 1880,00:00,+005000\r\n");
    }
};

TEST_F(AtlasPropio, FindsCitiesWithAndWithoutAccentsAndByCountryCode) {
    struct Caso {
        const char* lugar;
        double lat;
    };
    const Caso casos[] = {
        {"M\xE1laga,ES", 36.71667},        // as the atlas writes it: first try
        {"Vill\xE1,ES", 40.41667},         // typed with an accent the key lacks: second try
        {"villa,ES/Spain", 40.41667},      // "code/name" is looked up by the code
        {"Villa,spain", 40.41667},         // a name: through paises.txt
        {"Delhi,India", 28.6},             // "India" is not British Indian Ocean Territory
    };
    for (const Caso& c : casos) {
        Resultado r = busca(c.lugar);
        EXPECT_TRUE(r.hallado) << c.lugar;
        EXPECT_NEAR(r.lat, c.lat * 60, 1e-2) << c.lugar;
    }
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(AtlasPropio, OffsetAtTheDateWithTheChangeTakenAtItsOwnMinute) {
    struct Caso {
        int y, m, d, h, mi;
        float zona;
        const char* nombre;
    };
    const Caso casos[] = {
        {1918, 4, 16, 22, 59, 0, ""},     // the minute before the change
        {1918, 4, 16, 23, 0, -1, ""},     // exactly at the change: the new offset
        {1918, 10, 5, 23, 59, -1, ""},
        {1918, 10, 6, 0, 0, 0, ""},
        {1950, 6, 1, 12, 0, 0, ""},       // after the last entry: the last offset
        {2099, 1, 1, 0, 0, 0, ""},
    };
    for (const Caso& c : casos) {
        Resultado r = busca("Villa,ES", c.y, c.m, c.d, c.h, c.mi);
        EXPECT_TRUE(r.hallado);
        EXPECT_FLOAT_EQ(r.zona, c.zona) << c.y << "-" << c.m << "-" << c.d << " " << c.h << ":" << c.mi;
        EXPECT_EQ(r.zona_nombre, c.nombre);
    }
}

TEST_F(AtlasPropio, LocalMeanTimeComesFromThePlacesOwnLongitude) {
    // the person on screen lives elsewhere: her longitude must not decide the place's time
    pon_longitud("074", "00", "W");
    Resultado r = busca("Villa,ES", 1890, 6, 1, 12, 0);
    EXPECT_TRUE(r.hallado);
    EXPECT_NEAR(r.zona, 3.7 / 15, 1e-4);
    EXPECT_EQ(r.zona_nombre, "LMT");
    EXPECT_EQ(quita_nulos(campo(nucleo().reg_natal.Zona)), "LMT");
    Resultado e = busca("Este,ES", 1890, 6, 1, 12, 0);
    EXPECT_NEAR(e.zona, -2.5 / 15, 1e-4);
    EXPECT_FLOAT_EQ(e.lon, -150);   // 2.5 degrees east, in minutes of arc west positive
    EXPECT_EQ(e.zona_nombre, "LMT");
}

TEST_F(AtlasPropio, ZonaHorariaReadsTheHistory) {
    struct Caso {
        double J;
        const char* regla;
        float zona;
        const char* regla_despues;
    };
    pon_longitud("003", "42", "W");
    const Caso casos[] = {
        {jd(1890, 1, 1, 0, 0), "tres", 0.24667f, "LMT"},    // between entries 0 and 1
        {jd(1700, 1, 1, 0, 0), "tres", 0, "tres"},          // before entry 0
        {jd(1901, 1, 1, 0, 0), "TRES", 0, "TRES"},          // any case of the rule
        {jd(1920, 1, 1, 0, 0), "dos", 0.5f, "dos"},         // minus 0 hours 30 minutes
        {jd(1920, 1, 1, 0, 0), "uno", 0.24667f, "LMT"},     // one entry: local mean time after it
        {jd(1920, 1, 1, 0, 0), "falta", 0, "falta"},        // a rule the file lacks
        {jd(1918, 5, 1, 0, 0), "tres\nresto", -1, "tres"},  // cut at the line feed
    };
    for (const Caso& c : casos) {
        std::string regla = c.regla;
        EXPECT_NEAR(zona_horaria(c.J, regla), c.zona, 1e-4) << c.regla;
        EXPECT_EQ(regla, c.regla_despues);
    }
    EXPECT_FLOAT_EQ(zona_horaria(jd(1918, 5, 1, 0, 0), "tres"), -1);
    pon_longitud("003", "42", "E");
    std::string regla = "tres";
    EXPECT_NEAR(zona_horaria(jd(1890, 1, 1, 0, 0), regla), -0.24667f, 1e-4);
}

TEST_F(AtlasPropio, AFullHistoryKeepsItsLastOffsetAfterItsEnd) {
    std::string hora = "[larga]\r\n0=01 Jan 1800,00:00,+000000\r\n";
    for (int i = 1; i <= 300; ++i)
        hora += std::to_string(i) + "=01 Jan " + std::to_string(1700 + i) + ",00:00," +
                (i % 2 ? "+020000" : "+030000") + "\r\n";
    carpeta->escribe("HORA.ini", hora);
    std::string regla = "larga";
    EXPECT_FLOAT_EQ(zona_horaria(jd(2050, 6, 1, 0, 0), regla), -3);
    EXPECT_FLOAT_EQ(zona_horaria(jd(1999, 6, 1, 0, 0), regla), -2);
    EXPECT_FLOAT_EQ(zona_horaria(jd(1998, 6, 1, 0, 0), regla), -3);
}

TEST_F(Atlas, ZonaEnUniversalEsLaDelInstanteAunqueElRelojSeRepita) {
    // Madrid, 2024: clocks go forward at 01:00 universal time on 31 March (02:00 becomes
    // 03:00) and back at 01:00 on 27 October (03:00 becomes 02:00). The offset of an
    // instant is the one in force then, also through the hour the clock skips or repeats.
    const std::optional<LugarAtlas> madrid = lugar_en_atlas("Madrid,Spain");
    ASSERT_TRUE(madrid.has_value());
    EXPECT_NEAR(madrid->latitud, 40.4 * 60, 1e-2);
    EXPECT_NEAR(madrid->longitud, 3.68333 * 60, 1e-2);   // west positive: Madrid is east
    const HistoriaZona h = historia_zona(madrid->regla, madrid->longitud);
    struct Caso {
        int y, m, d, h, mi;
        float zona;
    };
    const Caso casos[] = {
        {2024, 3, 31, 0, 59, -1}, {2024, 3, 31, 1, 0, -2},    {2024, 3, 31, 1, 30, -2},
        {2024, 10, 27, 0, 30, -2}, {2024, 10, 27, 0, 59, -2}, {2024, 10, 27, 1, 0, -1},
        {2024, 10, 27, 1, 30, -1}, {2024, 7, 1, 12, 0, -2},   {1930, 7, 1, 12, 0, 0},
    };
    for (const Caso& c : casos)
        EXPECT_FLOAT_EQ(zona_en_universal(h, jd(c.y, c.m, c.d, c.h, c.mi)), c.zona)
            << c.y << "-" << c.m << "-" << c.d << " " << c.h << ":" << c.mi << " UT";
    // Away from a change, the local clock of an instant gets the same offset back.
    for (double u = jd(2023, 1, 1, 0, 0); u < jd(2025, 1, 1, 0, 0); u += 0.37) {
        const float z = zona_en_universal(h, u);
        EXPECT_FLOAT_EQ(zona_en_local(h, u - z / 24.0), z) << u;
    }
    // without a window, a message or a guess
    bool ventana = false;
    servicios_atlas().muestra_ventana = [&] { ventana = true; };
    EXPECT_FALSE(lugar_en_atlas("Nowhere,Spain").has_value());
    EXPECT_FALSE(lugar_en_atlas("").has_value());
    EXPECT_FALSE(ventana);
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(AtlasPropio, ZonaEnLocalComoZonaHoraria) {
    pon_longitud("003", "42", "W");
    for (const char* regla : {"tres", "dos", "uno", "falta"}) {
        const HistoriaZona h = historia_zona(regla, 3.7f * 60);
        for (double J : {jd(1700, 1, 1, 0, 0), jd(1890, 1, 1, 0, 0), jd(1918, 4, 16, 23, 0), jd(1918, 5, 1, 0, 0),
                         jd(1920, 1, 1, 0, 0)}) {
            std::string r = regla;
            EXPECT_FLOAT_EQ(zona_en_local(h, J), zona_horaria(J, r)) << regla << " " << J;
        }
    }
}

TEST_F(AtlasPropio, FechaCambioHora) {
    EXPECT_EQ(fecha_cambio_hora("01 Jan 1901,00:00,+010000"), " 2415385.5, 3600");
    EXPECT_EQ(fecha_cambio_hora("01 jan 1901,12:00,-003000"), " 2415386,-1800");
    EXPECT_EQ(fecha_cambio_hora("31 DEC 1899,12:00,+051030"), " 2415020, 18630");
    EXPECT_TRUE(mensajes.empty());
    // a month that is not English: the message, and January
    EXPECT_EQ(fecha_cambio_hora("01 Ene 1901,00:00,+000000"), " 2415385.5, 0");
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, "No sabes ingl\xE9s");
    EXPECT_EQ(mensajes[0].botones, aviso::solo_ok);
}

TEST_F(AtlasPropio, AValueWithoutRuleKeepsTheCallersOffset) {
    Resultado r = busca("Corta,ES", 1950);
    EXPECT_TRUE(r.hallado);
    EXPECT_FLOAT_EQ(r.zona, -1);            // what the caller gave
    EXPECT_EQ(r.zona_nombre, "previo");
    EXPECT_FLOAT_EQ(r.lat, 2400);
    EXPECT_FLOAT_EQ(r.lon, 222);
}

// ---------------------------------------------------------------- a place the atlas lacks

TEST_F(AtlasPropio, AnUnknownPlaceAsksTheAtlasWindow) {
    nucleo().lugar_atlas = "antes";
    std::string visto;
    servicios_atlas().muestra_ventana = [&] {
        visto = nucleo().lugar_atlas;
        nucleo().modo_llamada = "VILLA=CENTRO,40.41667,-3.7,1,TRES, Villa, Centro,  40N25,  3W42, 1, TRES,ES/Spain";
    };
    Resultado r = busca("Nada,ES/Spain", 1950);
    EXPECT_TRUE(r.hallado);
    EXPECT_EQ(visto, "Nada,ES/Spain");
    EXPECT_EQ(nucleo().lugar_atlas, "antes");
    EXPECT_NEAR(r.lat, 40.41667 * 60, 1e-2);
    EXPECT_NEAR(r.lon, 3.7 * 60, 1e-2);
    EXPECT_FLOAT_EQ(r.zona, 0);
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(AtlasPropio, NoAnswerFromTheWindowIsNoPlace) {
    // the window closed without OK or Cancel: an earlier place triple must not be read as a place
    for (bool con_ventana : {true, false}) {
        mensajes.clear();
        nucleo().modo_llamada = " 3.7, 40.4, 1";
        if (con_ventana) servicios_atlas().muestra_ventana = [] {};
        else servicios_atlas().muestra_ventana = nullptr;
        Resultado r = busca("Nada,ES");
        EXPECT_FALSE(r.hallado);
        EXPECT_EQ(r.zona_nombre, "previo");
        EXPECT_FLOAT_EQ(r.lat, -1);
        EXPECT_FLOAT_EQ(r.lon, -1);
        EXPECT_FLOAT_EQ(r.zona, -1);
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_EQ(mensajes[0].texto, texto_idioma("Mensajes", "Nolugar") + " NADA");
        EXPECT_EQ(mensajes[0].botones, aviso::critico);
    }
}

TEST_F(AtlasPropio, NoLocalTimeForAPlaceNotFound) {
    for (const char* lugar : {"Nada,ES", ""}) {
        mensajes.clear();
        MomentoLocal m{1, 2, 3, 4, 5, 6};
        std::string zona_nombre = "previo";
        float lon = -1, lat = -1, zona = -1;
        EXPECT_FALSE(hora_local_en(1718454321, lugar, m, zona_nombre, lon, lat, zona)) << lugar;
        EXPECT_EQ(m.hora, 4);
        EXPECT_FLOAT_EQ(zona, -1);
        EXPECT_EQ(mensajes.size(), *lugar ? 1u : 0u);
    }
}

TEST_F(AtlasPropio, AnEmptyPlaceChangesNothing) {
    bool ventana = false;
    servicios_atlas().muestra_ventana = [&] { ventana = true; };
    Resultado r = busca("");
    EXPECT_FALSE(r.hallado);
    EXPECT_EQ(r.zona_nombre, "previo");
    EXPECT_FALSE(ventana);
    EXPECT_TRUE(mensajes.empty());
}

// ---------------------------------------------------------------- countries and storing

TEST_F(Atlas, CodigoPaisWhateverTheCase) {
    struct Caso {
        const char* pais;
        const char* codigo;
    };
    const Caso casos[] = {
        {"Spain", "ES"},  {"SPAIN", "ES"}, {"spain", "ES"},  {"ES", "ES"},      {"ES/Spain", "ES"},
        {"India", "IN"},  {"Sudan", "SD"}, {"Guinea", "GN"}, {"Samoa", "WS"},   {"Niger", "NE"},
        {"Kingdom", "GB"}, {"Nowhere", "Nowhere"}, {"", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(codigo_pais(c.pais), c.codigo) << c.pais;
}

// A country list with line feeds alone, blanks around a line and other capitals: a name
// is one whole line or either side of its "/", else found inside a line; the code is the
// line's first two characters.
TEST_F(AtlasPropio, CodigoPaisReadsTheLinesAsTheyStand) {
    carpeta->escribe("paises.txt", "  de/Alemania  \nBR/Brasil\r\n\nAT/\xC1ustria\nX\r/Equis\nNL/Netherlands\n");
    struct Caso {
        const char* pais;
        const char* codigo;
    };
    const Caso casos[] = {
        {"ALEMANIA", "  "}, {"  de/alemania", "  "}, {"brasil", "BR"}, {"\xE1USTRIA", "AT"},
        {"equis", "X\r"},   {"nether", "NL"},         {"RASI", "BR"},   {"Nada", "Nada"},
    };
    for (int vez = 0; vez < 2; ++vez)   // read, then from memory
        for (const Caso& c : casos) EXPECT_EQ(codigo_pais(c.pais), c.codigo) << c.pais;
    // a list changed on disk is read again
    ASSERT_TRUE(graba_archivo(carpeta->archivo("paises.txt"), std::string("BZ/Brasil\r\nNA/Nada\r\n")));
    EXPECT_EQ(codigo_pais("brasil"), "BZ");
    EXPECT_EQ(codigo_pais("Nada"), "NA");
}

TEST_F(Atlas, GuardaAtlasReplacesOrAddsAndWritesTheFileWhole) {
    carpeta->escribe("a.ini", "[ES]\r\nUno=a,1,2,1,r\r\n[FR]\r\nDos=b,1,2,1,r\r\n");
    const std::string ruta = carpeta->archivo("a.ini");
    ASSERT_TRUE(guarda_atlas("[ES]", "Uno", "x,3,4,1,r", ruta));
    ASSERT_TRUE(guarda_atlas("[FR]", "Tres", "c,5,6,1,r", ruta));
    ASSERT_TRUE(guarda_atlas("[PT]", "Cuatro", "d,7,8,0,r", ruta));
    EXPECT_EQ(carpeta->lee("a.ini"),
              "[ES]\r\nUno=x,3,4,1,r\r\n[FR]\r\nDos=b,1,2,1,r\r\nTres=c,5,6,1,r\r\n[PT]\r\nCuatro=d,7,8,0,r\r\n");
    // The look-up ignores case, so a place stored again under other capitals (as the
    // window's list shows "Saint-denis" for "Saint-Denis") is the same place: its value
    // is replaced, not shadowed by the old line the look-up would still find first.
    ASSERT_TRUE(guarda_atlas("[FR]", "TRES", "e,9,9,1,r", ruta));
    ASSERT_TRUE(guarda_atlas("[FR]", "uno", "f,8,8,1,r", ruta));   // Uno of [ES] is another place
    EXPECT_EQ(carpeta->lee("a.ini"), "[ES]\r\nUno=x,3,4,1,r\r\n[FR]\r\nDos=b,1,2,1,r\r\nTres=e,9,9,1,r\r\nuno=f,8,8,1,r\r\n"
                                     "[PT]\r\nCuatro=d,7,8,0,r\r\n\r\n");
}

// ---------------------------------------------------------------- the atlas window's logic

TEST(AtlasVentana, CoordinateTexts) {
    struct Caso {
        double valor;
        char pos, neg;
        const char* texto;
    };
    const Caso casos[] = {
        {40.41667, 'N', 'S', " 40N25"}, {-3.7, 'E', 'W', " 3W42"}, {0.5, 'E', 'W', " 0E30"},
        {-0.5, 'E', 'W', " 0W30"},      {0, 'N', 'S', " 0N0"},     {0, 'E', 'W', " 0E0"},
        {-33.875, 'N', 'S', " 33S52"},  // 52.5 minutes: halves to even
        // within half a minute of the next degree: never 60 minutes
        {38.9999, 'N', 'S', " 39N0"},   {-3.995, 'E', 'W', " 4W0"},   {179.9999, 'E', 'W', " 180E0"},
        {-0.9999, 'N', 'S', " 1S0"},    {38.9916, 'N', 'S', " 38N59"},
    };
    for (const Caso& c : casos) EXPECT_EQ(texto_coordenada(c.valor, c.pos, c.neg), c.texto) << c.valor;
}

TEST(AtlasVentana, DisplayLineAndAnswer) {
    const std::string cruda = "SAN JUAN=LA RIOJA,40.41667,-3.7,1,EUROPE/MADRID";
    const std::string mostrada = linea_mostrada(cruda);
    EXPECT_EQ(mostrada, "San Juan, La Rioja,  40N25,  3W42, 1, EUROPE/MADRID");
    RespuestaAtlas r = lee_respuesta_atlas(respuesta_atlas(cruda, mostrada, "ES/Spain"));
    ASSERT_EQ(r.campos.size(), 12u);
    EXPECT_EQ(r.campos[1], "40.41667");
    EXPECT_EQ(r.campos[4], "EUROPE/MADRID");
    EXPECT_EQ(r.lugar(), "San Juan");
    EXPECT_EQ(r.pais(), "ES/Spain");
}

TEST_F(Atlas, EnklavaLinea) {
    EXPECT_EQ(enklava_linea("Villa, Region, 40N25, 3W42, 1, SPAIN"), "Region, 40.41667,-3.7,1,spain");
    EXPECT_EQ(enklava_linea("Sur, R, 33S52, 151E13, 10, AUSTRALIA/SYDNEY"), "R,-33.86666, 151.2167,10,australia/sydney");
    EXPECT_TRUE(mensajes.empty());
    EXPECT_EQ(enklava_linea("Villa, Region, 40X25, 3W42, 1, SPAIN"), "");
    EXPECT_EQ(enklava_linea("Villa, Region, 40N25, 3Q42, 1, SPAIN"), "");
    ASSERT_EQ(mensajes.size(), 2u);
    EXPECT_EQ(mensajes[0].texto, "No ha escrito bien la latitud");
    EXPECT_EQ(mensajes[1].texto, "No ha escrito bien la longitud");
    EXPECT_EQ(mensajes[0].botones, aviso::critico);
}

TEST(AtlasVentana, CountrySelectionAndSection) {
    const std::vector<std::string> lineas = {"AD/Andorra", "ES/Spain", "FR/France", "GB/United Kingdom"};
    EXPECT_EQ(indice_pais(lineas, pais_de_lugar_atlas("Madrid,ES/Spain")), 1);
    EXPECT_EQ(indice_pais(lineas, pais_de_lugar_atlas("Madrid, es/spain ")), 1);
    EXPECT_EQ(indice_pais(lineas, pais_de_lugar_atlas("FR/France")), 2);
    EXPECT_EQ(indice_pais(lineas, pais_de_lugar_atlas("ES")), 0);          // the nearest before it
    EXPECT_EQ(indice_pais(lineas, pais_de_lugar_atlas("")), -1);
    EXPECT_EQ(cabecera_pais("Madrid,ES/Spain"), "[ES]");
    EXPECT_EQ(cabecera_pais(",Espa\xF1" "a"), "[ESPANA]");
    const std::string atlas = "[ES]\r\nA=R,1,2,1,X\r\n\r\nB=S,3,4,1,Y\r\n[FR]\r\nC=T,5,6,1,Z\r\n";
    EXPECT_EQ(lineas_de_seccion(atlas, "[ES]"), (std::vector<std::string>{"A=R,1,2,1,X", "B=S,3,4,1,Y"}));
    EXPECT_EQ(lineas_de_seccion(atlas, "[FR]"), (std::vector<std::string>{"C=T,5,6,1,Z"}));
    EXPECT_TRUE(lineas_de_seccion(atlas, "[PT]").empty());
}

TEST_F(Atlas, ShippedCountryListIsInTheOrderTheWindowNeeds) {
    std::vector<std::string> lineas = lee_paises();
    ASSERT_GT(lineas.size(), 240u);
    for (size_t i = 1; i < lineas.size(); ++i) EXPECT_LT(mayusculas(lineas[i - 1]), mayusculas(lineas[i]));
    for (const std::string& l : lineas) {
        EXPECT_EQ(l[2], '/') << l;
        EXPECT_EQ(l.find(','), std::string::npos) << l;
        // every country line selects itself
        EXPECT_EQ(lineas[static_cast<size_t>(indice_pais(lineas, l))], l);
    }
}


// ---------------------------------------------------------------- damaged atlas and zone histories

// A place whose coordinates are no numbers or lie off the globe, or whose zone history
// gives an offset no clock has had, is refused by every look-up with a message naming
// the file and its line; nothing is computed from it.
TEST_F(AtlasPropio, DamagedEntriesAreRefusedNamingFileAndLine) {
    carpeta->escribe("atlas.ini",
                     "[ES]\r\nBien=Centro,40,-3.7,1,tres\r\n"
                     "Inf=Centro,inf,-3.7,1,tres\r\n"
                     "Nan=Centro,40,nan,1,tres\r\n"
                     "Norte=Centro,91,-3.7,1,tres\r\n"
                     "Oeste=Centro,40,-180.5,1,tres\r\n"
                     "Letras=Centro,abc,-3.7,1,tres\r\n"
                     "Vacia=Centro,,,1,tres\r\n"
                     "Lejos=Centro,40,-3.7,1,lejos\r\n"
                     "Cerca=Centro,40,-3.7,1,cerca\r\n"
                     "Rota=Centro,40,-3.7,1,rota\r\n");
    carpeta->escribe("HORA.ini",
                     "[tres]\r\n0=01 Jan 1800,00:00,-001444\r\n1=01 Jan 1901,00:00,+000000\r\n"
                     "[lejos]\r\n0=01 Jan 1800,00:00,+000000\r\n1=01 Jan 1901,00:00,+000000\r\n"
                     "2=01 Jan 1950,00:00,-150000\r\n"
                     "[cerca]\r\n0=01 Jan 1800,00:00,+000000\r\n1=01 Jan 1901,00:00,+140000\r\n"
                     "[rota]\r\n0=01 Jan 1800,00:00,+000000\r\n1=01 Jan 1901,00:00,+01xx00\r\n");
    struct Caso {
        const char* lugar;
        const char* archivo;   // the file the message names; nullptr: the place is found
        int linea;
    };
    const Caso casos[] = {
        {"Bien,ES", nullptr, 0},      {"Inf,ES", "atlas.ini", 3},    {"Nan,ES", "atlas.ini", 4},
        {"Norte,ES", "atlas.ini", 5}, {"Oeste,ES", "atlas.ini", 6},  {"Letras,ES", "atlas.ini", 7},
        {"Vacia,ES", "atlas.ini", 8}, {"Lejos,ES", "HORA.ini", 7},   {"Cerca,ES", nullptr, 0},
        {"Rota,ES", "HORA.ini", 13},
    };
    for (const Caso& c : casos) {
        mensajes.clear();
        Resultado r = busca(c.lugar, 1960);
        EXPECT_EQ(r.hallado, c.archivo == nullptr) << c.lugar;
        const std::optional<LugarAtlas> l = lugar_en_atlas(c.lugar);
        EXPECT_EQ(l.has_value(), c.archivo == nullptr) << c.lugar;
        if (!c.archivo) {
            EXPECT_TRUE(mensajes.empty()) << c.lugar;
            continue;
        }
        // nothing taken from the entry
        EXPECT_FLOAT_EQ(r.zona, -1) << c.lugar;
        ASSERT_EQ(mensajes.size(), 2u) << c.lugar;   // the look-up and lugar_en_atlas
        const std::string donde = carpeta->archivo(c.archivo) + ", line " + std::to_string(c.linea) + ":";
        EXPECT_NE(mensajes[0].texto.find(donde), std::string::npos) << c.lugar << "\n" << mensajes[0].texto;
        EXPECT_EQ(mensajes[0].botones, aviso::critico);
    }
    // the zone history alone: its message, no changes to compute from
    mensajes.clear();
    const HistoriaZona h = historia_zona("lejos", 0);
    EXPECT_TRUE(h.cambios.empty());
    EXPECT_NE(h.fallo.find(carpeta->archivo("HORA.ini") + ", line 7:"), std::string::npos) << h.fallo;
    std::string regla = "lejos";
    EXPECT_FLOAT_EQ(zona_horaria(jd(1960, 1, 1, 0, 0), regla), kZonaFallida);
}

TEST(AtlasVentana, OffsetsOfAZoneHistoryWithinFourteenHours) {
    struct Caso {
        const char* entrada;
        bool inicio_lmt;
        bool valida;
    };
    const Caso casos[] = {
        {"01 Jan 1901,00:00,+140000", false, true},  {"01 Jan 1901,00:00,-140000", false, true},
        {"01 Jan 1901,00:00,+140001", false, false}, {"01 Jan 1901,00:00,-150000", false, false},
        {"01 Jan 1901,00:00,+990000", false, false}, {"01 Jan 1901,00:00,+016000", false, false},
        {"01 Jan 1901,00:00,+010060", false, false}, {"01 Jan 1901,00:00,", false, false},
        {"01 Jan 1901,00:00,+ab0000", false, false}, {"01 Jan 1901,00:00,+0530", false, true},
        // the start of local mean time: its offset is never used, the place's longitude is
        {"01 Jan 1800,00:00,-153000", true, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(lee_cambio_hora_comprobado(c.entrada, c.inicio_lmt).has_value(), c.valida) << c.entrada;
}

// ---------------------------------------------------------------- the histories read once

// The sections and entries of HORA.ini as a search of the text finds them: a header after
// blanks, in other letters, twice (the first counts), with a "]" inside the rule's name,
// or inside a value (no header); keys written with a leading zero, a blank or beyond 300
// are no entries, and an entry written twice counts once.
TEST_F(AtlasPropio, HistoriesAreFoundAsTheTextHoldsThem) {
    carpeta->escribe("HORA.ini",
                     "; histories\r\n"
                     "  [Blanco] ; a header after blanks\r\n0=01 Jan 1800,00:00,+000000\r\n"
                     "1=01 Jan 1900,00:00,+010000\r\n"
                     "[DOBLE]\r\n0=01 Jan 1800,00:00,+000000\r\n1=01 Jan 1900,00:00,+020000\r\n"
                     "[doble]\r\n0=01 Jan 1800,00:00,+000000\r\n1=01 Jan 1900,00:00,+090000\r\n"
                     "[a]b]\r\n0=01 Jan 1800,00:00,+000000\r\n1=01 Jan 1900,00:00,+030000\r\n"
                     "[claves]0=01 Jan 1700,00:00,+000000\r\n"
                     "0=01 Jan 1800,00:00,+000000\r\n01=01 Jan 1850,00:00,+050000\r\n"
                     " 1=01 Jan 1860,00:00,+060000\r\n1 =01 Jan 1870,00:00,+070000\r\n"
                     "1=01 Jan 1900,00:00,+040000\r\n1=01 Jan 1901,00:00,+080000\r\n"
                     "2=01 Jan 1950,00:00,-010000\r\n301=01 Jan 2000,00:00,+100000\r\n"
                     "[valor]\r\n0=01 Jan 1800,00:00,+000000,[blanco]\r\n1=01 Jan 1900,00:00,+110000\r\n");
    struct Caso {
        const char* regla;
        int anio;
        float zona;
    };
    const Caso casos[] = {
        {"blanco", 1950, -1}, {"Doble", 1950, -2},  {"a]b", 1950, -3}, {"claves", 1880, 0.24667f},
        {"claves", 1920, -4}, {"claves", 2020, 1}, {"valor", 1950, -11}, {"sin", 1950, 0},
    };
    pon_longitud("003", "42", "W");
    for (int vez = 0; vez < 2; ++vez)   // read, then from memory
        for (const Caso& c : casos) {
            std::string regla = c.regla;
            EXPECT_NEAR(zona_horaria(jd(c.anio, 6, 1, 0, 0), regla), c.zona, 1e-4) << c.regla << " " << c.anio;
        }
    EXPECT_EQ(historia_zona("claves", 0).cambios.size(), 3u);
    EXPECT_TRUE(mensajes.empty());
}

// The index of a large file: a line longer than the pieces the file is read in, thousands
// of headers (the first of each name counts, whatever its capitals, accented ones too), and
// the last header with no line end.
TEST_F(AtlasPropio, ALargeFileIsIndexedWhateverItsLines) {
    std::string hora = "; " + std::string(200 * 1024, 'x') + " [falso]\r\n";
    auto regla = [](const std::string& nombre, int horas) {
        return "[" + nombre + "]\r\n0=01 Jan 1800,00:00,+000000\r\n1=01 Jan 1900,00:00,+0" + std::to_string(horas) +
               "0000\r\n";
    };
    for (int i = 0; i < 3000; ++i) {
        hora += regla("r" + std::to_string(i), i % 10);
        // a header met again before the index has grown: it must never be found
        if (i == 9) hora += regla("R5", 8);
    }
    hora += regla("Z\xFCrich", 1) + regla("Z\xDCRICH", 2) + regla("R17", 9) + "; " + std::string(100 * 1024, 'y') + "\n";
    hora += regla("\xE9t\xE9", 3) + "[ultima]";
    carpeta->escribe("HORA.ini", hora);
    struct Caso {
        const char* regla;
        float zona;
    };
    const Caso casos[] = {
        {"r0", 0},          {"r5", -5},         {"R17", -7},        {"r2999", -9},      {"z\xFCrich", -1},
        {"Z\xDCRICH", -1}, {"\xC9T\xC9", -3}, {"falso", 0},       {"ultima", 0},
    };
    for (const Caso& c : casos) {
        std::string r = c.regla;
        EXPECT_FLOAT_EQ(zona_horaria(jd(1950, 6, 1, 0, 0), r), c.zona) << c.regla;
    }
    // every header is still found once the index has grown past it
    for (int i = 0; i < 3000; ++i) {
        std::string r = "r" + std::to_string(i);
        ASSERT_FLOAT_EQ(zona_horaria(jd(1950, 6, 1, 0, 0), r), static_cast<float>(-(i % 10))) << r;
    }
    EXPECT_TRUE(mensajes.empty());
}

// A history is read once, but a look-up shows what a reading of it shows, every time.
TEST_F(AtlasPropio, EveryLookUpShowsTheMessagesOfItsHistory) {
    carpeta->escribe("HORA.ini", "[mes]\r\n0=01 Jan 1800,00:00,+000000\r\n1=01 Foo 1900,00:00,+010000\r\n"
                                 "[rota]\r\n0=01 Jan 1800,00:00,+000000\r\n1=01 Xyz 1901,00:00,+01xx00\r\n");
    for (int vez = 1; vez <= 3; ++vez) {
        std::string regla = "mes";
        EXPECT_FLOAT_EQ(zona_horaria(jd(1950, 1, 1, 0, 0), regla), -1);   // taken as January
        EXPECT_EQ(mensajes.size(), static_cast<size_t>(vez));
        EXPECT_EQ(mensajes.back().texto, "No sabes ingl\xE9s");
    }
    mensajes.clear();
    for (int vez = 1; vez <= 2; ++vez) {
        std::string regla = "rota";
        EXPECT_FLOAT_EQ(zona_horaria(jd(1950, 1, 1, 0, 0), regla), kZonaFallida);
        ASSERT_EQ(mensajes.size(), static_cast<size_t>(vez));
        EXPECT_NE(mensajes.back().texto.find(carpeta->archivo("HORA.ini") + ", line 6:"), std::string::npos)
            << mensajes.back().texto;
    }
}

// HORA.ini and atlas.ini are read again once they change on disk: replaced (another
// file), or rewritten in place to the same size with a later time.
TEST_F(AtlasPropio, AChangedFileIsReadAgain) {
    std::string regla = "tres";
    EXPECT_FLOAT_EQ(zona_horaria(jd(1918, 5, 1, 0, 0), regla), -1);
    EXPECT_NEAR(busca("Villa,ES").lat, 40.41667 * 60, 1e-2);
    std::string hora = carpeta->lee("HORA.ini");
    hora.replace(hora.find("+010000"), 7, "+020000");
    ASSERT_TRUE(graba_archivo(carpeta->archivo("HORA.ini"), hora));
    EXPECT_FLOAT_EQ(zona_horaria(jd(1918, 5, 1, 0, 0), "tres"), -2);

    // the same size, in place: only the time of the change tells
    const auto antes = std::filesystem::last_write_time(carpeta->archivo("atlas.ini"));
    std::string atlas = carpeta->lee("atlas.ini");
    atlas.replace(atlas.find("40.41667"), 8, "41.41667");
    carpeta->escribe("atlas.ini", atlas);
    std::filesystem::last_write_time(carpeta->archivo("atlas.ini"), antes + std::chrono::seconds(2));
    EXPECT_NEAR(busca("Villa,ES").lat, 41.41667 * 60, 1e-2);
    hora.replace(hora.find("+020000"), 7, "+030000");
    carpeta->escribe("HORA.ini", hora);
    std::filesystem::last_write_time(carpeta->archivo("HORA.ini"), antes + std::chrono::seconds(4));
    EXPECT_FLOAT_EQ(zona_horaria(jd(1918, 5, 1, 0, 0), "tres"), -3);
}

// Look-ups from several threads at once, while the files are forgotten and read again,
// give what one thread gives.
TEST_F(Atlas, LookUpsFromManyThreadsAgree) {
    const char* reglas[] = {"Europe/Madrid", "Asia/Tokyo", "America/New_York", "Australia/Lord_Howe", "Asia/Kolkata"};
    const char* lugares[] = {"Madrid,Spain", "Tokyo,Japan", "London,United Kingdom", "Kolkata,India"};
    std::vector<float> esperadas;
    for (const char* r : reglas)
        for (int anio = 1900; anio <= 2030; anio += 5) esperadas.push_back(zona_en_local(historia_zona(r, 0), jd(anio, 7, 1, 12, 0)));
    for (const char* l : lugares) esperadas.push_back(lugar_en_atlas(l)->latitud);
    std::vector<std::vector<float>> halladas(8);
    std::vector<std::thread> hilos;
    for (auto& h : halladas)
        hilos.emplace_back([&h, &reglas, &lugares] {
            for (int vuelta = 0; vuelta < 20; ++vuelta) {
                h.clear();
                for (const char* r : reglas)
                    for (int anio = 1900; anio <= 2030; anio += 5) h.push_back(zona_en_local(historia_zona(r, 0), jd(anio, 7, 1, 12, 0)));
                for (const char* l : lugares) {
                    const std::optional<LugarAtlas> p = lugar_en_atlas(l);
                    h.push_back(p ? p->latitud : -1000);
                }
            }
        });
    for (int i = 0; i < 50; ++i) {
        olvida_atlas();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (std::thread& h : hilos) h.join();
    for (const auto& h : halladas) EXPECT_EQ(h, esperadas);
    EXPECT_TRUE(mensajes.empty());
}

// A "[" inside a value is no section header: the places after it stay in their country.
TEST_F(AtlasPropio, ABracketInsideAValueHidesNoLaterPlace) {
    carpeta->escribe("atlas.ini",
                     "[ES]\r\nAntes=Centro [viejo],40,-3.7,1,tres\r\nDespues=Centro,41,-3.7,1,tres\r\n"
                     "Ultima=Centro,42,-3.7,1,t[res\r\n"
                     "[FR]\r\nParis=IDF,48.85,2.35,1,tres\r\n");
    struct Caso {
        const char* lugar;
        double lat;
    };
    for (const Caso& c : {Caso{"Antes,ES", 40}, Caso{"Despues,ES", 41}, Caso{"Paris,FR", 48.85}}) {
        Resultado r = busca(c.lugar, 1950);
        EXPECT_TRUE(r.hallado) << c.lugar;
        EXPECT_NEAR(r.lat, c.lat * 60, 1e-2) << c.lugar;
    }
    const std::string atlas = mayusculas(carpeta->lee("atlas.ini"));
    EXPECT_EQ(lineas_de_seccion(atlas, "[ES]").size(), 3u);
    EXPECT_EQ(lineas_de_seccion(atlas, "[FR]").size(), 1u);
    EXPECT_TRUE(lineas_de_seccion(atlas, "[VIEJO]").empty());
}

// The window's list leaves out a line it cannot show, and says which.
TEST(AtlasVentana, LinesOffTheGlobeAreLeftOutOfTheList) {
    const std::string atlas = "[ES]\r\nA=R,40,-3,1,X\r\nB=R,INF,-3,1,X\r\nC=R,40,-400,1,X\r\nD=R,41,-3,1,X\r\n";
    std::vector<std::string> rechazos;
    EXPECT_EQ(lineas_de_seccion(atlas, "[ES]", &rechazos), (std::vector<std::string>{"A=R,40,-3,1,X", "D=R,41,-3,1,X"}));
    ASSERT_EQ(rechazos.size(), 2u);
    EXPECT_NE(rechazos[0].find("atlas.ini, line 3: B=R,INF"), std::string::npos) << rechazos[0];
    EXPECT_NE(rechazos[1].find("atlas.ini, line 4: C=R,40,-400"), std::string::npos) << rechazos[1];
}

}  // namespace
