// The transit list: its exact instants against a direct search with the program's own
// ephemeris, each aspect once, the aspect points, stations, the residence's local days and
// clock changes, dates before the calendar reform, the sets of bodies, and a small list
// of a fixture person held line by line against its expected file.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "calc/angulos.h"
#include "calc/carta.h"
#include "calc/estado.h"
#include "calc/posiciones.h"
#include "core/atlas.h"
#include "core/ayudas.h"
#include "core/calendario.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/textos.h"
#include "platform/rutas.h"
#include "techniques/prognosis.h"
#include "techniques/transitos.h"
#include "tests/common/carpeta_prueba.h"

namespace {

using Natal = std::array<double, kPuntos>;

double envuelve(double x) { return std::remainder(x, 360.0); }

// ---------------------------------------------------------------- the direct search

// The eleven bodies at an instant of universal time through the positions pass, the date
// given as the program reads dates.
std::array<double, 12> cuerpos_en(double jd) {
    EstadoCalculo c;
    const FechaDia f = fecha_de_juliano(jd);
    const double hora = (jd + 0.5 - std::floor(jd + 0.5)) * 24;
    posiciones_fecha(c, OpcionesCarta{}, static_cast<double>(f.anio), f.mes, f.dia, hora, 0, 0, 23.44, 1);
    std::array<double, 12> r{};
    for (int b = 1; b <= 11; ++b) r[b] = c.posiciones_carta[1][b];
    return r;
}

struct Esperado {
    int cuerpo, natal, angulo;
    double punto;
    double minuto;   // the minute (a Julian day) holding the instant: the body is on one side
                     // of the point at its start and on the other a minute later
};

// Every passage of the bodies through the aspect points of the natal points in
// [desde, hasta): an hourly scan of the positions pass, then a search over whole minutes.
std::vector<Esperado> busqueda_directa(const Natal& natal, const std::vector<int>& cuerpos,
                                       const std::vector<int>& natales, double desde, double hasta) {
    const double minuto = 1.0 / 1440;
    std::vector<double> horas;
    std::vector<std::array<double, 12>> pos;
    for (double t = desde - 1.0 / 24; t <= hasta + 1.0 / 24; t += 1.0 / 24) {
        horas.push_back(t);
        pos.push_back(cuerpos_en(t));
    }
    std::vector<Esperado> r;
    for (int b : cuerpos)
        for (int q : natales)
            for (int angulo : {0, 180, 120, 90, 60, 30, 150})
                for (int lado : {1, -1}) {
                    if (lado == -1 && (angulo == 0 || angulo == 180)) continue;
                    const double punto = mod360(natal[q] + lado * angulo);
                    for (size_t i = 0; i + 1 < horas.size(); ++i) {
                        const double f0 = envuelve(pos[i][b] - punto), f1 = envuelve(pos[i + 1][b] - punto);
                        if ((f0 < 0) == (f1 < 0) || std::fabs(f1 - f0) > 90) continue;
                        int lo = 0, hi = 60;
                        while (hi - lo > 1) {
                            const int m = (lo + hi) / 2;
                            const double f = envuelve(cuerpos_en(horas[i] + m * minuto)[b] - punto);
                            ((f < 0) == (f0 < 0) ? lo : hi) = m;
                        }
                        const double t = horas[i] + lo * minuto;
                        if (t + minuto <= desde || t >= hasta) continue;
                        r.push_back({b, q, angulo, punto, t});
                    }
                }
    return r;
}

// ---------------------------------------------------------------- fixtures

class Transitos : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        carga_tablas_nombres();
        // the first person of the shipped persons file
        ASSERT_TRUE(lee_registro(ruta_programa("natal.nat"), 1, nucleo().reg_natal));
        EstadoCalculo c;
        OpcionesCarta o;
        o.sistema_casas = 6;
        calcula_carta(c, nucleo().reg_natal, o, true);
        natal = c.posiciones_carta[0];
    }
    Natal natal{};
    static PeriodoTransitos periodo(char conjunto, int dias, double anio, double mes, double dia) {
        return {conjunto, dias, anio, mes, dia};
    }
    static HistoriaZona zona_de(const char* lugar) {
        const std::optional<LugarAtlas> l = lugar_en_atlas(lugar);
        EXPECT_TRUE(l.has_value()) << lugar;
        return l ? historia_zona(l->regla, l->longitud) : HistoriaZona{};
    }
};

// The local clock time of an event as the listing prints it, read back from its line.
std::string hora_de(const std::string& linea) { return linea.substr(11, 5); }
std::string fecha_de(const std::string& linea) { return linea.substr(0, 10); }

// ---------------------------------------------------------------- tests

TEST_F(Transitos, LaLongitudDeCadaCuerpoEsLaDelPasoDePosiciones) {
    EstadoCalculo c;
    for (double jd : {2451545.0, 2460310.5, 2460400.731, 2415020.25, 2299150.5}) {
        const std::array<double, 12> pos = cuerpos_en(jd);
        for (int b : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11})
            EXPECT_NEAR(envuelve(longitud_transito(c, b, jd) - pos[b]), 0, 1e-9) << jd << " body " << b;
    }
}

TEST_F(Transitos, CadaAspectoExactoUnaVezEnSuMinutoComoLaBusquedaDirecta) {
    // Every body over a whole year in universal time: the list holds exactly the passages
    // that a minute-by-minute search finds, each once, within the minute, at its point.
    const PeriodoTransitos p = periodo('D', 365, 2024, 1, 1);
    const HistoriaZona ut;
    const std::vector<EventoTransito> lista = busca_transitos(natal, p, ut);
    const IntervaloUniversal iv = periodo_universal(p, ut);
    const std::vector<Esperado> esperados =
        busqueda_directa(natal, cuerpos_transito('D', 365), natales_transito(365), iv.desde, iv.hasta);
    ASSERT_GT(esperados.size(), 2000u);
    EXPECT_EQ(lista.size(), esperados.size());

    std::vector<bool> usado(lista.size(), false);
    int lunas = 0;
    for (const Esperado& e : esperados) {
        int hallado = -1;
        for (size_t i = 0; i < lista.size(); ++i) {
            const EventoTransito& ev = lista[i];
            if (usado[i] || ev.cuerpo != e.cuerpo || ev.natal != e.natal || ev.angulo != e.angulo ||
                std::fabs(envuelve(ev.punto - e.punto)) > 1e-9)
                continue;
            // the listed minute: its own, or a neighbour when exactness falls on the edge
            if (std::fabs(ev.instante - e.minuto) > 2.0 / 1440) continue;
            hallado = static_cast<int>(i);
            break;
        }
        ASSERT_GE(hallado, 0) << "missing: body " << e.cuerpo << " " << e.angulo << " natal " << e.natal << " at JD "
                              << e.minuto;
        usado[hallado] = true;
        const EventoTransito& ev = lista[hallado];
        const std::string linea = linea_transito(ev, natal, ut, nombres_listado());
        // the date and minute printed, read back, hold the minute of the direct search
        const double leido = dias_desde_1900(std::stod(linea.substr(0, 4)), std::stod(linea.substr(5, 2)),
                                             std::stod(linea.substr(8, 2)), std::stod(linea.substr(11, 2)),
                                             std::stod(linea.substr(14, 2)), 0) +
                             2415020;
        EXPECT_NEAR(leido, e.minuto, 1.01 / 1440) << linea;
        // the body stands at the aspect point printed
        EXPECT_LT(std::fabs(envuelve(cuerpos_en(ev.instante)[ev.cuerpo] - ev.punto)), 1e-4) << linea;
        if (ev.cuerpo == 3) ++lunas;
    }
    EXPECT_GT(lunas, 1500);   // the Moon's passages are all there
    // sorted by local time
    for (size_t i = 1; i < lista.size(); ++i) EXPECT_LE(lista[i - 1].instante, lista[i].instante + 1.0 / 1440);
}

TEST_F(Transitos, ElPuntoDelAspectoCercaDeCeroAries) {
    // A natal point a quarter degree into Aries: every aspect point lies at its own angle
    // from it, across 0 degrees too.
    Natal n = natal;
    n[1] = 0.25;
    const std::vector<EventoTransito> lista = busca_transitos(n, periodo('D', 60, 2024, 3, 1), HistoriaZona{});
    int vistos = 0;
    for (const EventoTransito& e : lista) {
        if (e.natal != 1) continue;
        ++vistos;
        const double s = std::fabs(envuelve(e.punto - n[1]));
        EXPECT_NEAR(s, e.angulo, 1e-9) << e.cuerpo << " " << e.angulo;
        const std::string linea = linea_transito(e, n, HistoriaZona{}, nombres_listado());
        EXPECT_NE(linea.find("naSun [00Aries15]"), std::string::npos) << linea;
    }
    EXPECT_GT(vistos, 20);
    // the Sun's conjunction in March: the point is 0 Aries 15', not a point across the circle
    bool conj = false;
    for (const EventoTransito& e : lista)
        if (e.cuerpo == 1 && e.natal == 1 && e.angulo == 0) {
            conj = true;
            EXPECT_NE(linea_transito(e, n, HistoriaZona{}, nombres_listado()).find("trSun [00Aries15] 0 naSun"),
                      std::string::npos);
        }
    EXPECT_TRUE(conj);
}

TEST_F(Transitos, LasEstacionesDanCadaPasoYNingunoQueNoLlegue) {
    // Mercury's station of April 2024: find where it turns, then put natal points inside
    // its loop (three passes), just short of where it turns (none) and outside (one).
    EstadoCalculo c;
    double giro_t = 0, giro = 0;
    for (double t = 2460390.5; t < 2460430.5; t += 1.0 / 24) {
        const double v = envuelve(longitud_transito(c, 4, t + 1.0 / 24) - longitud_transito(c, 4, t));
        if (v < 0) {
            giro_t = t;
            giro = longitud_transito(c, 4, t);
            break;
        }
    }
    ASSERT_GT(giro_t, 0);
    auto pasos = [&](double punto, int dias) {
        Natal n{};
        for (double& x : n) x = mod360(punto + 200);   // every other point well away
        n[1] = punto;
        int k = 0;
        for (const EventoTransito& e : busca_transitos(n, periodo('C', dias, 2024, 3, 15), HistoriaZona{}))
            if (e.cuerpo == 4 && e.natal == 1 && e.angulo == 0) ++k;
        return k;
    };
    EXPECT_EQ(pasos(mod360(giro - 3), 90), 3);     // forward, back after the station, forward again
    EXPECT_EQ(pasos(mod360(giro + 0.02), 25), 0);  // it turns short of the point: no event
    EXPECT_EQ(pasos(mod360(giro + 0.02), 90), 1);  // reached once, after the loop
}

TEST_F(Transitos, LaHoraLocalEsLaDeLaZonaEnSuPropioInstante) {
    // Madrid's clocks go forward on 31 March 2024 at 01:00 universal time. The Moon is
    // made exact at 00:30 and at 01:30 universal time: 01:30 winter time, 03:30 summer time.
    const HistoriaZona madrid = zona_de("Madrid,Spain");
    EstadoCalculo c;
    const double medianoche = dias_desde_1900(2024, 3, 31, 0, 0, 0) + 2415020;
    for (const auto& [ut, local] : {std::pair{0.5, "01:30"}, std::pair{1.5, "03:30"}}) {
        Natal n{};
        for (double& x : n) x = 0;
        n[1] = mod360(longitud_transito(c, 3, medianoche + ut / 24));
        n[3] = n[4] = n[5] = n[6] = n[7] = n[8] = n[9] = n[10] = n[11] = n[12] = n[21] = mod360(n[1] + 7);
        bool visto = false;
        for (const EventoTransito& e : busca_transitos(n, periodo('E', 0, 2024, 3, 31), madrid)) {
            if (e.natal != 1 || e.angulo != 0) continue;
            const std::string linea = linea_transito(e, n, madrid, nombres_listado());
            EXPECT_EQ(fecha_de(linea), "2024.03.31") << linea;
            EXPECT_EQ(hora_de(linea), local) << linea;
            visto = true;
        }
        EXPECT_TRUE(visto) << local;
    }
}

TEST_F(Transitos, ElPeriodoCorreEnDiasLocalesDeLaResidencia) {
    // Tokyo is nine hours east: its 1 June starts at 15:00 universal time on 31 May. A
    // Moon passage at 02:00 there belongs to the start day; one at 23:30 of the day before
    // does not.
    const HistoriaZona tokio = zona_de("Tokyo,Japan");
    EstadoCalculo c;
    const double inicio = dias_desde_1900(2024, 6, 1, 0, 0, 0) + 2415020 - 9.0 / 24;   // local midnight
    Natal n{};
    n[1] = mod360(longitud_transito(c, 3, inicio + 2.0 / 24));
    n[3] = mod360(longitud_transito(c, 3, inicio - 0.5 / 24));
    for (int q : {4, 5, 6, 7, 8, 9, 10, 11, 12, 21}) n[q] = mod360(n[1] + 100);
    const std::vector<EventoTransito> lista = busca_transitos(n, periodo('E', 0, 2024, 6, 1), tokio);
    bool temprano = false;
    for (const EventoTransito& e : lista) {
        const std::string linea = linea_transito(e, n, tokio, nombres_listado());
        EXPECT_EQ(fecha_de(linea), "2024.06.01") << linea;   // the start day only
        if (e.natal == 1 && e.angulo == 0) {
            temprano = true;
            EXPECT_EQ(hora_de(linea), "02:00") << linea;
        }
        EXPECT_FALSE(e.natal == 3 && e.angulo == 0) << linea;
    }
    EXPECT_TRUE(temprano);
}

TEST_F(Transitos, AntesDeLaReformaLaFechaEsLaDeSusPosiciones) {
    // In 1500 the program reads dates in the Julian calendar: each listed date and time,
    // read back as the program reads dates, is the instant of exactness.
    const std::vector<EventoTransito> lista = busca_transitos(natal, periodo('C', 30, 1500, 3, 1), HistoriaZona{});
    ASSERT_FALSE(lista.empty());
    for (const EventoTransito& e : lista) {
        const std::string l = linea_transito(e, natal, HistoriaZona{}, nombres_listado());
        const double leido = dias_desde_1900(std::stod(l.substr(0, 4)), std::stod(l.substr(5, 2)),
                                             std::stod(l.substr(8, 2)), std::stod(l.substr(11, 2)),
                                             std::stod(l.substr(14, 2)), 0) +
                             2415020;
        EXPECT_NEAR(leido, e.instante, 1.0 / 1440) << l;
        EXPECT_EQ(l.substr(0, 7), std::string("1500.03")) << l;
    }
}

TEST_F(Transitos, ConjuntosYPeriodos) {
    struct Caso {
        char conjunto;
        int dias;
        std::vector<int> cuerpos, natales;
    };
    const std::vector<int> todos_natales = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21};
    const Caso casos[] = {
        {'A', 10, {1, 3, 4, 5, 6, 7, 8, 9, 10, 11}, todos_natales},
        {'B', 10, {7, 8, 9, 10, 11}, todos_natales},
        {'C', 10, {1, 4, 5, 6, 7, 8, 9, 10, 11}, todos_natales},
        {'D', 10, {1, 3, 4, 5, 6, 7, 8, 9, 10, 11}, todos_natales},
        {'E', 10, {3}, todos_natales},
        {0, 10, {}, todos_natales},
        {'D', 999, {7, 8, 9, 10, 11}, {11, 12, 21}},
        {'E', 1200, {}, {11, 12, 21}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(cuerpos_transito(c.conjunto, c.dias), c.cuerpos) << c.conjunto << c.dias;
        EXPECT_EQ(natales_transito(c.dias), c.natales) << c.dias;
    }
    EXPECT_FLOAT_EQ(orbe_transito(3, 'D'), 12.9f);
    EXPECT_FLOAT_EQ(orbe_transito(6, 'D'), 2.0f);
    EXPECT_FLOAT_EQ(orbe_transito(6, 'A'), 1.0f);
    EXPECT_FLOAT_EQ(orbe_transito(8, 'C'), 1.0f);

    // period 0: the start day alone; a negative one: nothing
    for (const EventoTransito& e : busca_transitos(natal, periodo('E', 0, 2024, 2, 10), HistoriaZona{}))
        EXPECT_EQ(fecha_de(linea_transito(e, natal, HistoriaZona{}, nombres_listado())), "2024.02.10");
    EXPECT_TRUE(busca_transitos(natal, periodo('D', -1, 2024, 2, 10), HistoriaZona{}).empty());
    EXPECT_TRUE(busca_transitos(natal, periodo('E', 1000, 2024, 2, 10), HistoriaZona{}).empty());
    // set A keeps what a body does while it moves less than half a degree a day
    EstadoCalculo c;
    const std::vector<EventoTransito> lentos = busca_transitos(natal, periodo('A', 120, 2024, 3, 1), HistoriaZona{});
    ASSERT_FALSE(lentos.empty());
    for (const EventoTransito& e : lentos) {
        EXPECT_LT(std::fabs(envuelve(longitud_transito(c, e.cuerpo, e.instante + 1) -
                                     longitud_transito(c, e.cuerpo, e.instante))),
                  0.5);
        EXPECT_NE(e.cuerpo, 1);   // the Sun and the Moon are never that slow
        EXPECT_NE(e.cuerpo, 3);
    }
}

TEST_F(Transitos, LaLunaLlevaSuVentanaDeUnGradoYLosDemasSusDiasEnOrbe) {
    const HistoriaZona ut;
    for (const EventoTransito& e : busca_transitos(natal, periodo('D', 20, 2024, 5, 1), ut)) {
        EstadoCalculo c;
        const std::string l = linea_transito(e, natal, ut, nombres_listado());
        if (e.cuerpo == 3) {
            EXPECT_NEAR(envuelve(longitud_transito(c, 3, e.desde) - e.punto), -1, 1e-6) << l;
            EXPECT_NEAR(envuelve(longitud_transito(c, 3, e.hasta) - e.punto), 1, 1e-6) << l;
            EXPECT_NE(l.find(":"), l.rfind(":")) << l;   // "(hh:mm>hh:mm)"
        } else {
            const double orbe = orbe_transito(e.cuerpo, 'D');
            EXPECT_NEAR(std::fabs(envuelve(longitud_transito(c, e.cuerpo, e.desde) - e.punto)), orbe, 1e-3) << l;
            EXPECT_NEAR(std::fabs(envuelve(longitud_transito(c, e.cuerpo, e.hasta) - e.punto)), orbe, 1e-3) << l;
            EXPECT_LT(e.desde, e.instante);
            EXPECT_GT(e.hasta, e.instante);
        }
    }
}

TEST_F(Transitos, ListaDeUnaPersonaComoSuArchivoEsperado) {
    // Jupiter to Pluto over 120 days from 1 January 2024, local time in Madrid.
    const std::string esperado = [] {
        std::ifstream f(std::string(VK_DATOS_PRUEBA) + "/transitos_jupiter_pluton.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }();
    ASSERT_FALSE(esperado.empty());
    const HistoriaZona madrid = zona_de("Madrid,Spain");
    const std::string texto =
        texto_transitos(busca_transitos(natal, periodo('B', 120, 2024, 1, 1), madrid), natal, madrid, nombres_listado());
    auto lineas = [](const std::string& t) { return parte(t, '\n'); };
    const std::vector<std::string> a = lineas(texto), b = lineas(esperado);
    ASSERT_EQ(a.size(), b.size()) << texto;
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "line " << i;
}

TEST_F(Transitos, LaOrdenEscribeElListadoDeLosAjustesGuardados) {
    guarda_prognosis({"40", "1", "2", "2024", 'B'});
    const Listado l = lista_transitos(natal, nucleo().reg_natal, lugar_en_atlas("Madrid,Spain"),
                                      MomentoLocal{2025, 3, 4, 9, 7, 0});
    ASSERT_EQ(l.estado, EstadoListado::escrito);
    EXPECT_EQ(l.ruta, carpeta->archivo("TR-B_2025-3-4_9-7_Clara_Abernathy.txt"));
    const std::string t = carpeta->lee("TR-B_2025-3-4_9-7_Clara_Abernathy.txt");
    EXPECT_EQ(t.substr(0, 2), "\r\n");
    EXPECT_EQ(t.substr(2, 8), "2024.02.");

    // no event: nothing written; settings that give no run
    guarda_prognosis({"0", "1", "2", "2024", 0});
    EXPECT_EQ(lista_transitos(natal, nucleo().reg_natal, std::nullopt, MomentoLocal{2025, 3, 4, 9, 8, 0}).estado,
              EstadoListado::vacio);
    guarda_prognosis({"40000", "1", "2", "2024", 'D'});
    EXPECT_EQ(lista_transitos(natal, nucleo().reg_natal, std::nullopt, MomentoLocal{2025, 3, 4, 9, 8, 0}).estado,
              EstadoListado::fallo_periodo);
    guarda_prognosis({"10", "1", "13", "2024", 'D'});
    EXPECT_EQ(lista_transitos(natal, nucleo().reg_natal, std::nullopt, MomentoLocal{2025, 3, 4, 9, 8, 0}).estado,
              EstadoListado::fallo_mes);
}

}  // namespace
