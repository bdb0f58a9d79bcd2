#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "calc/carta.h"
#include "calc/casas.h"
#include "calc/posiciones.h"
#include "tests/calc/fijo_carta.h"

namespace {

struct Datos {
    const char *anio, *mes, *dia, *hora, *minutos, *segundos;
    const char *huso_hor, *huso_min;
    const char *lon_gra, *lon_min, *lon_seg, *lon_ew;
    const char *lat_gra, *lat_min, *lat_seg, *lat_ns;
    const char* tipo_hora = "01";
};

RegistroNatal registro(const Datos& d) {
    RegistroNatal r;
    asigna(r.Nombre, "Prueba");
    asigna(r.Anio, d.anio);
    asigna(r.Mes, d.mes);
    asigna(r.Dia, d.dia);
    asigna(r.Hora, d.hora);
    asigna(r.Minutos, d.minutos);
    asigna(r.Segundos, d.segundos);
    asigna(r.TipoHora, d.tipo_hora);
    asigna(r.HusoHor, d.huso_hor);
    asigna(r.HusoMin, d.huso_min);
    asigna(r.LonGra, d.lon_gra);
    asigna(r.LonMin, d.lon_min);
    asigna(r.LonSeg, d.lon_seg);
    asigna(r.LonEW, d.lon_ew);
    asigna(r.LatGra, d.lat_gra);
    asigna(r.LatMin, d.lat_min);
    asigna(r.LatSeg, d.lat_seg);
    asigna(r.LatNS, d.lat_ns);
    asigna(r.Lugar, "Madrid, Spain");
    return r;
}

const Datos madrid{"1992", "04", "12", "11", "30", "00", "-1", "00", "0003", "42", "00", "W", "040", "25", "00", "N"};

class Carta : public ConCarta {
protected:
    void SetUp() override {
        ConCarta::SetUp();
        sistema("6");
    }
    void calcula(const Datos& d, bool completa = true) {
        nucleo().reg_natal = registro(d);
        calcula_registro(completa);
    }
};

TEST_F(Carta, LugarEnModoLlamada) {
    struct Caso {
        Datos d;
        const char* modo;
    };
    Datos con_segundos = madrid;
    con_segundos.lon_seg = "36";
    con_segundos.lat_seg = "18";
    Datos este_sur = madrid;
    este_sur.lon_ew = "E";
    este_sur.lat_ns = "S";
    este_sur.huso_hor = "+2";
    Datos media_hora = madrid;
    media_hora.huso_hor = "-0";
    media_hora.huso_min = "30";
    const Caso casos[] = {
        {madrid, " 3.7, 40.41667,-1"},
        {con_segundos, " 3.71, 40.42167,-1"},   // the seconds of arc count
        {este_sur, "-3.7,-40.41667, 2"},
        {media_hora, " 3.7, 40.41667,-.5"},
    };
    for (const auto& k : casos) {
        calcula(k.d);
        EXPECT_EQ(nucleo().modo_llamada, k.modo);
    }
}

TEST_F(Carta, HoraUniversalDeLaHoraLocal) {
    struct Caso {
        const char* que;
        Datos d;
        double y, m, dia, ut;   // the instant the clocks must hold
    };
    Datos sin_hora = madrid;
    sin_hora.hora = "24";
    sin_hora.minutos = "30";
    Datos tarde = madrid;
    tarde.hora = "23";
    tarde.minutos = "30";
    tarde.huso_hor = "2";
    Datos media = madrid;
    media.huso_hor = "-0";
    media.huso_min = "30";
    const Caso casos[] = {
        {"11:30 at zone -1", madrid, 1992, 4, 12, 10.5},
        {"no birth hour: noon local time", sin_hora, 1992, 4, 12, 11},
        {"23:30 at zone 2: next day 1:30", tarde, 1992, 4, 13, 1.5},
        {"zone -0 h 30 min", media, 1992, 4, 12, 11},
    };
    for (const auto& k : casos) {
        calcula(k.d);
        double jd = c().dia_juliano;
        double hora = c().hora_universal;
        c() = EstadoCalculo{};
        fecha_a_juliano(c(), k.y, k.m, k.dia, k.ut, 0, 0);
        EXPECT_NEAR(jd, c().dia_juliano, 1e-9) << k.que;
        // the hour is not brought into 0 to 24
        EXPECT_NEAR(hora, k.que[0] == '2' ? 25.5 : k.ut, 1e-9) << k.que;
    }
}

TEST_F(Carta, IgualQueElCaminoDirecto) {
    calcula(madrid);
    const auto por_registro = c().posiciones_carta[0];
    const std::string lugar = quita_nulos(campo(nucleo().reg_natal.Lugar));
    EXPECT_EQ(lugar, "Madrid, Spain");
    for (int i = 1; i <= 11; ++i) EXPECT_EQ(c().planetas_carta[i], por_registro[i]);
    c() = EstadoCalculo{};
    fecha_a_juliano(c(), 1992, 4, 12, 10.5, 0, 0);
    double ramc, eps;
    double lon = static_cast<float>(3 + 42 / 60.0), lat = static_cast<float>(40 + 25 / 60.0);
    angulos_carta(c(), o(), 10.5, lon, lat, ramc, eps);
    calcula_vertex(c(), lat, ramc, eps);
    posiciones_fecha(c(), o(), 1992, 4, 12, 10.5, lat, ramc, eps, 0);
    for (int q = 0; q < kPuntos; ++q) EXPECT_DOUBLE_EQ(c().posiciones_carta[0][q], por_registro[q]) << q;
}

TEST_F(Carta, SoloAngulosRepiteLosCuerpos) {
    calcula(madrid);
    const auto antes = c().planetas_carta;
    const double asc = c().posiciones_carta[0][12];
    Datos otro = madrid;
    otro.dia = "20";
    otro.lat_gra = "050";
    calcula(otro, false);
    EXPECT_EQ(c().planetas_carta, antes);
    EXPECT_NE(c().posiciones_carta[0][12], asc);
}

TEST_F(Carta, ClaseHorizonte) {
    calcula(madrid);
    const double asc_real = c().posiciones_carta[0][12];
    o().modo_horizonte = true;
    calcula(madrid);
    const auto& p = c().posiciones_carta[0];
    EXPECT_NEAR(p[33], asc_real, 1e-9);
    EXPECT_NEAR(p[34], mod360(asc_real + 180), 1e-9);
    EXPECT_NEAR(p[35], mod360(asc_real + 270), 1e-9);
    EXPECT_NEAR(p[36], mod360(asc_real + 90), 1e-9);
    // the rest is the chart of the latitude less 90 degrees (in Campanus houses, whose
    // cusp 1 lies a millionth of a degree off the Ascendant)
    double lat = static_cast<float>(40 + 25 / 60.0);
    EXPECT_NEAR(distancia_angular(p[12], angulos_de_ramc(c().ramc, c().oblicuidad_media, lat - 90).ascendente), 0,
                2e-5);
    EXPECT_NEAR(distancia_angular(p[24], angulos_de_ramc(c().ramc, c().oblicuidad_media, lat - 90).punto_este), 0,
                1e-9);
    // the text keeps the real latitude
    EXPECT_EQ(nucleo().modo_llamada, " 3.7, 40.41667,-1");
}

TEST_F(Carta, HoraDesconocidaCasasDesdeElSolNatal) {
    Datos d = madrid;
    d.tipo_hora = "00";
    calcula(d);
    const auto& p = c().posiciones_carta[0];
    for (int k = 1; k <= 12; ++k) EXPECT_NEAR(p[11 + k], mod360(p[1] + 30 * (k - 1)), 1e-9) << k;
}

TEST_F(Carta, CeroAriesGiraLosTransitosPorElNatal) {
    Datos transito = madrid;
    transito.anio = "2024";
    transito.mes = "10";
    for (const char* codigo : {"16", "17", "19"}) {
        c() = EstadoCalculo{};
        // the sky: natal and transits without turning
        sistema("2");
        calcula(madrid);
        const auto natal = c().posiciones_carta[0];
        c().carta_actual = 1;
        calcula(transito);
        const auto tr = c().posiciones_carta[1];
        // with the zero-Aries system: natal first, then the transits
        sistema(codigo);
        c().carta_actual = 0;
        calcula(madrid);
        c().carta_actual = 1;
        calcula(transito);
        int punto = std::string(codigo) == "16" ? 3 : std::string(codigo) == "17" ? 2 : 12;
        for (int i = 1; i <= 11; ++i)
            EXPECT_NEAR(distancia_angular(c().posiciones_carta[1][i], tr[i] - natal[punto]), 0, 1e-9)
                << codigo << " " << i;
        // and recomputing the natal chart does not change the reference either
        c().carta_actual = 0;
        calcula(madrid);
        c().carta_actual = 1;
        calcula(transito);
        EXPECT_NEAR(distancia_angular(c().posiciones_carta[1][1], tr[1] - natal[punto]), 0, 1e-9) << codigo;
    }
}

TEST_F(Carta, EntradasMalasSinNaN) {
    struct Caso {
        const char* que;
        Datos d;
    };
    Datos letras = madrid;
    letras.anio = "19x2";
    letras.hora = "ab";
    letras.lat_gra = "N4";
    Datos mes13 = madrid;
    mes13.mes = "13";
    const Caso casos[] = {
        {"letters", letras},
        {"month 13", mes13},
        {"latitude 95", {"1992", "04", "12", "11", "30", "00", "-1", "00", "0003", "42", "00", "W", "095", "00", "00", "N"}},
        {"latitude 90 S", {"1992", "04", "12", "11", "30", "00", "-1", "00", "0003", "42", "00", "W", "090", "00", "00", "S"}},
        {"latitude 180", {"1992", "04", "12", "11", "30", "00", "-1", "00", "0003", "42", "00", "W", "180", "00", "00", "N"}},
        {"longitude 999", {"1992", "04", "12", "11", "30", "00", "-1", "00", "0999", "99", "99", "E", "040", "00", "00", "N"}},
        {"empty", {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}},
    };
    auto finito = [](const auto& t) {
        for (double v : t)
            if (!std::isfinite(v)) return false;
        return true;
    };
    for (const char* s : {"6", "3", "1", "9", "12", "19"}) {
        sistema(s);
        for (const auto& k : casos) {
            c() = EstadoCalculo{};
            calcula(k.d);
            const auto& e = c();
            EXPECT_TRUE(finito(e.posiciones_carta[0]) && finito(e.declinaciones[0]) && finito(e.ascensiones_rectas) &&
                        finito(e.latitudes) && finito(e.velocidades) && finito(e.longitudes_helio))
                << k.que << " system " << s;
        }
    }
    // month 13 is read as January of the next year
    calcula(mes13);
    double jd = c().dia_juliano;
    Datos enero = madrid;
    enero.anio = "1993";
    enero.mes = "01";
    calcula(enero);
    EXPECT_NEAR(jd, c().dia_juliano, 1e-9);
}

TEST_F(Carta, CartaMeridianaEscribeElLugar) {
    struct Caso {
        double x;   // the east longitude where the natal East Point culminates
        const char *gra, *min;
    };
    for (const Caso& k : {Caso{86.5, "86", "30"}, Caso{10.125, "10", "07"}, Caso{200.999, "200", "59"}}) {
        c() = EstadoCalculo{};
        nucleo().reg_natal = registro(madrid);   // 3 42 W
        // with siglos 0 and hour 0 the sidereal time is 99.69098334 degrees less the longitude
        c().siglos_1900 = 0;
        c().hora_universal = 0;
        const double lambda = -(3 + 42 / 60.0);
        // (a hair above the value, which the sidereal time's round trip through radians
        // would otherwise leave just under a whole minute)
        c().ascensiones_rectas[24] = k.x + 1e-9 + mod360(99.69098334 - lambda) + lambda;
        carta_meridiana(c(), nucleo().reg_natal);
        const RegistroNatal& r = nucleo().reg_natal;
        EXPECT_EQ(quita_nulos(campo(r.LonGra)), k.gra) << k.x;
        EXPECT_EQ(quita_nulos(campo(r.LonMin)), k.min) << k.x;
        EXPECT_EQ(campo(r.LonEW), "E");
        EXPECT_EQ(campo(r.LatGra), "00 ");
        EXPECT_EQ(campo(r.LatMin), "01");
        EXPECT_EQ(campo(r.LatNS), "N");
        EXPECT_EQ(quita_nulos(campo(r.Lugar)), "East Point");
        EXPECT_EQ(campo(r.LonSeg), "00");
    }
}

TEST_F(Carta, CartaMeridianaPoneElPuntoEsteEnElMedioCielo) {
    // Births east and west of Greenwich, at hours where the East Point's right ascension
    // lies below and above the sidereal time: the relocated place always puts the natal
    // East Point on the meridian.
    Datos temprano = madrid;   // 3 42 W, East Point culminating where x first comes out negative
    temprano.hora = "06";
    Datos berlin = madrid;   // 13 24 E
    berlin.lon_gra = "013";
    berlin.lon_min = "24";
    berlin.lon_ew = "E";
    Datos berlin_noche = berlin;
    berlin_noche.hora = "23";
    Datos oeste = madrid;   // 100 W: the East Point culminates at 10 W
    oeste.lon_gra = "100";
    oeste.hora = "00";
    Datos lejano = madrid;   // 170 E
    lejano.lon_gra = "170";
    lejano.lon_ew = "E";
    lejano.hora = "18";
    for (const Datos& d : {madrid, temprano, berlin, berlin_noche, oeste, lejano}) {
        calcula(d);
        const double ep = c().posiciones_carta[0][24];
        carta_meridiana(c(), nucleo().reg_natal);
        calcula_registro(true);
        // the minutes of arc are cut: within one minute of right ascension
        EXPECT_LT(distancia_angular(c().posiciones_carta[0][21], ep), 1.1 / 60)
            << d.lon_gra << d.lon_ew << " " << d.hora << "h: " << campo(nucleo().reg_natal.LonGra)
            << campo(nucleo().reg_natal.LonMin) << campo(nucleo().reg_natal.LonEW);
        EXPECT_EQ(quita_nulos(campo(nucleo().reg_natal.Lugar)), "East Point");
    }
}

TEST_F(Carta, CuspidesPorClaseDeCarta) {
    // the meridian kind computes like the horizon kind and relocates the record
    o().modo_ascension = o().modo_horizonte = o().modo_meridiana = true;
    calcula(madrid);
    const auto& p = c().posiciones_carta[0];
    EXPECT_NEAR(p[21], 270, 1e-6);   // the meridian on the zenith of the prime vertical
    EXPECT_NEAR(p[15], 90, 1e-6);
    for (int q = 0; q < kPuntos; ++q) EXPECT_TRUE(std::isfinite(p[q])) << q;
}

// A chart is a value: a partner's chart computed beside the natal one changes nothing of
// it, and each is what it would be alone, whatever the order and the slot each fills.
TEST(CartasDeLado, DosCartasNoSeTocan) {
    const Datos berlin{"1975", "11", "02", "06", "15", "00", "-1", "00", "0013", "24", "00", "E", "052", "31", "00", "N"};
    RegistroNatal natal_r = registro(madrid), pareja_r = registro(berlin);
    OpcionesCarta o;
    o.sistema_casas = 6;

    EstadoCalculo sola_natal, sola_pareja;
    calcula_carta(sola_natal, natal_r, o, true);
    calcula_carta(sola_pareja, pareja_r, o, true);
    ASSERT_NE(sola_natal.posiciones_carta[0], sola_pareja.posiciones_carta[0]);

    EstadoCalculo natal, pareja;
    calcula_carta(natal, natal_r, o, true);
    const EstadoCalculo antes = natal;
    pareja.carta_actual = 1;   // the partner in the second slot of her own value
    calcula_carta(pareja, pareja_r, o, true);
    calcula_carta(natal, natal_r, o, true);   // and the natal one again after it

    EXPECT_EQ(natal.posiciones_carta, antes.posiciones_carta);
    EXPECT_EQ(natal.declinaciones, antes.declinaciones);
    EXPECT_EQ(natal.velocidades, antes.velocidades);
    EXPECT_EQ(natal.dia_juliano, antes.dia_juliano);
    EXPECT_EQ(natal.posiciones_carta[0], sola_natal.posiciones_carta[0]);
    EXPECT_EQ(pareja.posiciones_carta[1], sola_pareja.posiciones_carta[0]);
    EXPECT_EQ(pareja.velocidades, sola_pareja.velocidades);
}

}  // namespace

namespace {

// Whether the chart of the birth data is cast within a minute; a thread of its own, so a
// calculation that loops without bound fails the test rather than hanging the suite.
bool termina_a_tiempo(const DatosNacimiento& d, const OpcionesCarta& o) {
    auto hecho = std::make_shared<std::promise<void>>();
    std::future<void> f = hecho->get_future();
    std::thread([d, o, hecho] {
        EstadoCalculo c;
        calcula_carta(c, d, o, true);
        hecho->set_value();
    }).detach();
    return f.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
}

}  // namespace

// A damaged record's year or zone (a year of 1E8 hung the program at start-up) reaches
// no series or iteration that loops without bound, whatever the house system.
TEST(CartaSinFin, AnioOZonaFueraDeToda) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Caso {
        double anio;
        float zona;
    };
    const Caso casos[] = {{1e8, 0}, {-1e8, 0}, {1e15, 0}, {9e99, 0}, {inf, 0}, {-inf, 0}, {nan, 0},
                          {1992, 1e30f}, {1992, -std::numeric_limits<float>::infinity()}};
    for (const Caso& k : casos)
        for (const int16_t sistema : {int16_t{1}, int16_t{6}, int16_t{12}, int16_t{22}}) {
            DatosNacimiento d;
            d.anio = k.anio;
            d.mes = 4;
            d.dia = 12;
            d.hora = 11.5;
            d.zona = k.zona;
            d.longitud = 3.7f;
            d.latitud = 40.4f;
            OpcionesCarta o;
            o.sistema_casas = sistema;
            ASSERT_TRUE(termina_a_tiempo(d, o)) << "year " << k.anio << ", zone " << k.zona << ", system " << sistema;
        }
}
