#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/ayudas.h"
#include "core/calendario.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/perfil.h"
#include "platform/reloj.h"
#include "platform/rutas.h"
#include "research/aleatorio.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/research/investigacion_prueba.h"

namespace fs = std::filesystem;
using namespace investigacion_prueba;

namespace {

constexpr const char* kAps = "Aspect_Files/prueba/azar.aps";
const std::string kRaya(49, '_');

class Aleatorio : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        carga_tablas_nombres();
        prepara(*carpeta);
        carpeta->escribe(kAps, carpeta->lee("invest/dia.aps"));
        opciones.sistema_casas = codigo_sistema_prefer();
        nucleo().reg_natal = registro_exacto(kAcuario);
    }
    PedidoAleatorio pedido(long cuenta = 7) const {
        PedidoAleatorio p;
        p.aspectos = carpeta->archivo(kAps);
        p.personas = carpeta->archivo("prueba.nat");
        p.cuenta = cuenta;
        p.periodo_dias = 3652.5;   // ten years from each birth
        p.lugar_transito = triple_lugar(221.0f, 2424.0f, -1.0f);
        p.opciones = opciones;
        return p;
    }
    ResultadoAleatorio corre(uint64_t semilla, const PedidoAleatorio& p, const GanchosCorrida& g = {}) {
        std::mt19937_64 azar(semilla);
        return prediccion_lote(p, azar, g);
    }
    std::vector<std::string> rnd() const { return lineas(carpeta->lee("tmp.rnd")); }
    // The batch's aspect folders emptied, for a test to fill; the test aspect file's text.
    std::string vacia_carpetas_lote() const {
        std::string aps = carpeta->lee(kAps);
        for (const CarpetaLote& c : kCarpetasLote) fs::remove_all(carpeta->archivo(std::string("Aspect_Files/") + c.carpeta));
        return aps;
    }
    OpcionesCarta opciones;
};

// Days since 1900 of a total line's local date and time ("DD-MM-YYYY HH.ff").
double momento_de(const std::string& l) {
    return dias_desde_1900(Val(l.substr(6, 4)), Val(l.substr(3, 2)), Val(l.substr(0, 2)), Val(l.substr(11, 5)), 0, 0);
}

// The same seed gives the same report; every person gets exactly the dates asked for,
// within the period that begins at the birth; the person means, the extremes and the
// grand mean are those of the counted lines.
TEST_F(Aleatorio, MismaSemillaMismoInforme) {
    const ResultadoAleatorio r = corre(7, pedido());
    ASSERT_TRUE(r.escrito);
    EXPECT_EQ(r.personas, 3);
    const std::string primero = carpeta->lee("tmp.rnd");
    corre(7, pedido());
    EXPECT_EQ(carpeta->lee("tmp.rnd"), primero);
    corre(8, pedido());
    EXPECT_NE(carpeta->lee("tmp.rnd"), primero);
    corre(7, pedido());
    EXPECT_EQ(carpeta->lee("tmp.rnd"), primero);

    const std::vector<std::string> l = rnd();
    const std::vector<RegistroNatal> ps = personas();
    size_t i = 0;
    float gp = 0, gn = 0, maxp = 0, minp = 999999, maxn = 0, minn = 999999;
    auto extremos = [&](float p, float q) {
        maxp = std::max(maxp, p), minp = std::min(minp, p), maxn = std::max(maxn, q), minn = std::min(minn, q);
    };
    for (const RegistroNatal& p : ps) {
        const double nacimiento = dias_desde_1900(Val(campo(p.Anio)), Val(campo(p.Mes)), Val(campo(p.Dia)),
                                                  Val(campo(p.Hora)) + Val(campo(p.Minutos)) / 60, 0, 0);
        float sp = 0, sn = 0;
        for (int k = 0; k < 7; ++k, ++i) {
            ASSERT_LT(i, l.size());
            const std::vector<std::string> f = parte(l[i]);
            ASSERT_EQ(f.size(), 5u) << l[i];
            const double m = momento_de(l[i]);
            EXPECT_GE(m, nacimiento - 0.01) << l[i];
            EXPECT_LE(m, nacimiento + 3652.5 + 0.01) << l[i];
            const float a = static_cast<float>(std::fabs(Val(f[1]))), b = static_cast<float>(std::fabs(Val(f[2])));
            sp += a;
            sn += b;
            extremos(a, b);
        }
        ASSERT_LT(i, l.size());
        EXPECT_EQ(l[i++], "->," + quita_nulos(campo(p.Nombre)) + "," + quita_nulos(campo(p.Apellido)) + ",+" +
                              Str(sp / 7) + ",-" + Str(sn / 7));
        extremos(sp / 7, sn / 7);
        gp += sp / 7;
        gn += sn / 7;
    }
    const std::vector<std::string> cierre = {
        kRaya,
        "Aspect_Files/prueba/azar.aps",
        "Highest/lowest positive values: " + Str(maxp) + ", " + Str(minp),
        "Highest/lowest negative values: " + Str(maxn) + ", " + Str(minn),
        Str_sin_blanco(gp / 3) + ",-" + Str(gn / 3) + "   " + texto_idioma("Mensajes", "cartas") + " 3 x 7",
        "10 " + texto_idioma("Datos Natales", "tiempo4"),
    };
    EXPECT_EQ(std::vector<std::string>(l.begin() + static_cast<long>(i), l.end()), cierre);
    EXPECT_EQ(lee_prefer("Predic", "ncartas"), "4");
    // the main window's person is not touched
    EXPECT_EQ(quita_nulos(campo(nucleo().reg_natal.Apellido)), "Grey");
}

// As many dates per person as asked for, from one on.
TEST_F(Aleatorio, TantasFechasComoSePiden) {
    for (long cuenta : {1L, 2L, 3L, 12L}) {
        const ResultadoAleatorio r = corre(9, pedido(cuenta));
        ASSERT_EQ(r.personas, 3) << cuenta;
        const std::vector<std::string> l = rnd();
        std::vector<long> por_persona;
        long n = 0;
        for (const std::string& x : l) {
            if (x.rfind("->,", 0) == 0) {
                por_persona.push_back(n);
                n = 0;
            } else if (x.size() > 2 && x[2] == '-') {
                ++n;
            }
        }
        EXPECT_EQ(por_persona, (std::vector<long>{cuenta, cuenta, cuenta})) << cuenta;
        EXPECT_NE(l.at(l.size() - 2).find(" 3 x " + std::to_string(cuenta)), std::string::npos) << l.at(l.size() - 2);
    }
}

// A birth time not given (hour "24") starts the period at the midnight that ends the
// birth date.
TEST_F(Aleatorio, HoraDesconocidaDesdeLaMedianocheSiguiente) {
    RegistroNatal r = registro_exacto(kAna);   // 17 May 1980, zone -2
    asigna(r.Hora, "24");
    asigna(r.Minutos, "00");
    asigna(r.TipoHora, "00");
    carpeta->escribe("sin_hora.nat", bytes_registro(r));
    PedidoAleatorio p = pedido(20);
    p.personas = carpeta->archivo("sin_hora.nat");
    p.periodo_dias = 0.5;
    p.lugar_transito = triple_lugar(221.0f, 2424.0f, -2.0f);   // local dates on the birth's clock
    ASSERT_EQ(corre(6, p).personas, 1);
    const std::vector<std::string> l = rnd();
    for (size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(l.at(i).substr(0, 10), "18-05-1980") << l[i];
        EXPECT_LE(Val(l[i].substr(11, 5)), 12.0) << l[i];
    }
}

// The aspect file gets its four extremes and one closing block, replaced by each run and
// by nothing else; the file is otherwise as it was.
TEST_F(Aleatorio, ExtremosUnaVezEnElArchivo) {
    const std::string original = carpeta->lee(kAps);
    // what earlier runs of the program left at its end
    carpeta->escribe(kAps, original + kRaya + "\r\nHighest/lowest positive values: 1, 2\r\n" + kRaya +
                               "\r\nHighest/lowest positive values: 3, 4\r\n10 years\r\n");
    corre(1, pedido(3));
    const ResultadoAleatorio r = corre(2, pedido(4));
    perfil_olvida();
    const std::string aps = carpeta->lee(kAps);
    size_t rayas = 0;
    for (const std::string& l : lineas(aps)) rayas += l == kRaya;
    EXPECT_EQ(rayas, 1u);
    EXPECT_EQ(lee_ini("Predic", "valor_max_pos", carpeta->archivo(kAps)), Str_sin_blanco(r.max_pos));
    EXPECT_EQ(lee_ini("Predic", "valor_min_pos", carpeta->archivo(kAps)), Str_sin_blanco(r.min_pos));
    EXPECT_EQ(lee_ini("Predic", "valor_max_neg", carpeta->archivo(kAps)), Str_sin_blanco(r.max_neg));
    EXPECT_EQ(lee_ini("Predic", "valor_min_neg", carpeta->archivo(kAps)), Str_sin_blanco(r.min_neg));
    // the closing block is the report's, without the aspect file's line
    const std::vector<std::string> informe = rnd();
    const auto desde = std::find(informe.begin(), informe.end(), kRaya);
    ASSERT_NE(desde, informe.end());
    std::vector<std::string> esperado = {kRaya};
    esperado.insert(esperado.end(), desde + 2, informe.end());
    const std::vector<std::string> todo = lineas(aps);
    EXPECT_EQ(std::vector<std::string>(todo.end() - static_cast<long>(esperado.size()), todo.end()), esperado);
    // every other line is the file's own: the keys added to [Predic], nothing else
    std::vector<std::string> resto(todo.begin(), todo.end() - static_cast<long>(esperado.size()));
    resto.erase(std::remove_if(resto.begin(), resto.end(), [](const std::string& l) { return l.rfind("valor_", 0) == 0; }),
                resto.end());
    EXPECT_EQ(resto, lineas(original));
    // no file left beside it
    EXPECT_EQ(archivos_de(carpeta->archivo("Aspect_Files/prueba")), std::set<std::string>{"azar.aps"});
}

// The closing lines of earlier runs are cut from the first separator line (exactly 49
// underscores alone on a line) after which no key or section follows.
TEST(CierreAnterior, DesdeElPrimerSeparadorSinClavesDetras) {
    const std::string R = kRaya;
    struct Caso {
        std::string texto, queda;
    };
    const Caso casos[] = {
        {"", ""},
        {"[A]\r\nk=1\r\n", "[A]\r\nk=1\r\n"},
        {"[A]\r\nk=1\r\n" + R + "\r\nHighest: 1, 2\r\n", "[A]\r\nk=1\r\n"},
        {"k=1\r\n" + R + "\r\nx\r\n" + R + "\r\ny\r\n", "k=1\r\n"},              // two runs' blocks
        {"k=1\r\n" + R + "\r\nx\r\nj=2\r\n", "k=1\r\n" + R + "\r\nx\r\nj=2\r\n"},   // a key after it
        {"k=1\r\n" + R + "\r\nx\r\n[B]\r\n", "k=1\r\n" + R + "\r\nx\r\n[B]\r\n"},   // a section after it
        {"k=1\r\n" + R + "\r\nj=2\r\n" + R + "\r\ny\r\n", "k=1\r\n" + R + "\r\nj=2\r\n"},
        {"k=1\r\n" + R + "_\r\nx\r\n", "k=1\r\n" + R + "_\r\nx\r\n"},           // 50 underscores
        {"k=1\r\n" + R + "x\r\n", "k=1\r\n" + R + "x\r\n"},                         // more on its line
        {"k=1\r\n " + R + "\r\n", "k=1\r\n " + R + "\r\n"},                         // not at a line's start
        {R + "\r\nx", ""},
        {"k=1\r\n" + R, "k=1\r\n"},                                                 // no line end
        {"k=1\n" + R + "\nx\n", "k=1\n"},                                             // LF line ends
        {"k=1\r\n" + R + "\r\nsee [B]\r\n", "k=1\r\n"},                             // "[" inside a line
        {"k=1\r\n" + R + "\r\n" + R + "\r\n", "k=1\r\n"},
    };
    for (const Caso& c : casos) {
        std::string t = c.texto;
        quita_cierre_anterior(t);
        EXPECT_EQ(t, c.queda) << c.texto;
    }
}

// No line to count (a persons file without persons): no mean is made up, the aspect file is
// left as it was, and the report says why.
TEST_F(Aleatorio, SinLineasNoTocaElArchivo) {
    carpeta->escribe("vacio.nat", "");
    const std::string antes = carpeta->lee(kAps);
    PedidoAleatorio p = pedido();
    p.personas = carpeta->archivo("vacio.nat");
    const ResultadoAleatorio r = corre(1, p);
    EXPECT_TRUE(r.escrito);
    EXPECT_EQ(r.personas, 0);
    EXPECT_EQ(carpeta->lee(kAps), antes);
    EXPECT_EQ(rnd(), (std::vector<std::string>{kRaya, "Aspect_Files/prueba/azar.aps",
                                                linea_fallo("sin_lineas", "Aspect_Files/prueba/azar.aps")}));
    EXPECT_EQ(lee_prefer("Predic", "ncartas"), "1");

    // an aspect file without aspect lines writes nothing at all
    carpeta->escribe("Aspect_Files/prueba/vacio.aps", "[Aspectos]\r\n0=\r\n");
    std::remove(carpeta->archivo("tmp.rnd").c_str());
    p = pedido();
    p.aspectos = carpeta->archivo("Aspect_Files/prueba/vacio.aps");
    const ResultadoAleatorio v = corre(1, p);
    EXPECT_FALSE(v.cargado);
    EXPECT_FALSE(fs::exists(carpeta->archivo("tmp.rnd")));
}

// A person whose record cannot be used is named; the others are run; the switches of
// the settings are stored as 1 or 0; the progress counts the persons still to come.
TEST_F(Aleatorio, PersonaDanadaYProgreso) {
    RegistroNatal danado = registro_exacto(kMadrid);
    asigna(danado.Nombre, "Rota");
    asigna(danado.Hora, "xx");
    std::string nat = carpeta->lee("prueba.nat");
    carpeta->escribe("prueba.nat", nat.substr(0, kTamRegistro) + bytes_registro(danado) + nat.substr(kTamRegistro));
    escribe_prefer("Puntos", "factorb", " 1");
    escribe_prefer("Puntos", "factor", "2");
    escribe_prefer("Puntos", "factipo", "");
    std::set<std::string> cuentas;
    GanchosCorrida g;
    g.pon_titulo = [&](const std::string& t) {
        const size_t a = t.find("]  [");
        cuentas.insert(a == std::string::npos ? "" : t.substr(a + 3, t.find(']', a + 3) - a - 2));
    };
    const ResultadoAleatorio r = corre(3, pedido(5), g);
    EXPECT_EQ(r.personas, 3);
    EXPECT_EQ(r.fallidos, 1);
    EXPECT_EQ(cuentas, (std::set<std::string>{"[4]", "[2]", "[1]"}));
    const std::vector<std::string> l = rnd();
    EXPECT_EQ(l[5].rfind("->,Ana,Prueba,+", 0), 0u) << l[5];
    EXPECT_EQ(l[6], linea_fallo("inv_registro", "2 Rota Lopez: Hora"));
    EXPECT_EQ(lee_prefer("Puntos", "factorb"), "1");
    EXPECT_EQ(lee_prefer("Puntos", "factor"), "0");
    EXPECT_EQ(lee_prefer("Puntos", "factipo"), "0");
}

// Stopped after the first person: the report holds that person and says so; the aspect
// file, not measured, stays as it was.
TEST_F(Aleatorio, DetenidaNoTocaElArchivo) {
    const std::string antes = carpeta->lee(kAps);
    // asked before each person and at each of its 4 steps: the 6th time is before the second
    int preguntas = 0;
    GanchosCorrida g;
    g.detenida = [&] { return ++preguntas >= 6; };
    const PedidoAleatorio p = pedido(4);
    std::mt19937_64 azar(5);
    const ResultadoAleatorio r = prediccion_lote(p, azar, g);
    EXPECT_TRUE(r.detenido);
    EXPECT_EQ(r.personas, 1);
    EXPECT_EQ(carpeta->lee(kAps), antes);
    const std::vector<std::string> l = rnd();
    ASSERT_GE(l.size(), 6u);
    EXPECT_EQ(l[4].rfind("->,Ana,Prueba,+", 0), 0u);
    EXPECT_EQ(l[5], linea_fallo("detenido", ""));
}

// The batch over three small folders: one report per folder, in the order of the runs,
// a file without aspect lines named in its folder's report; the same seed, the same
// reports; no scratch report left.
TEST_F(Aleatorio, LoteDeTresCarpetas) {
    const std::string aps = vacia_carpetas_lote();
    carpeta->escribe("Aspect_Files/TR-NA_Time_unknown/b.aps", aps);
    carpeta->escribe("Aspect_Files/TR-NA_Time_unknown/a.aps", aps);
    carpeta->escribe("Aspect_Files/TR-NA_Time_may_vary_over_1_hour/c.APS", aps);
    carpeta->escribe("Aspect_Files/TR-NA_Time_may_vary_over_1_hour/notas.txt", "not an aspect file");
    carpeta->escribe("Aspect_Files/TR-NA_Exact_birth_time/vacio.aps", "[Aspectos]\r\n0=\r\n");
    std::vector<std::string> cuentas;
    GanchosCorrida g;
    g.pon_titulo = [&](const std::string& t) {
        const size_t a = t.find("]  [");
        const std::string c = a == std::string::npos ? "" : t.substr(a + 3, t.find(']', a + 3) - a - 2);
        if (cuentas.empty() || cuentas.back() != c) cuentas.push_back(c);
    };
    PedidoAleatorio p = pedido(3);
    std::mt19937_64 azar(11);
    const ResultadoLote r = lote_aleatorio(p, azar, g);
    EXPECT_EQ(r.archivos, 4);
    EXPECT_FALSE(r.detenido);
    EXPECT_EQ(r.escritos, (std::vector<std::string>{carpeta->archivo("time_unknown.rnd"),
                                                    carpeta->archivo("time_may_vary_over_1_hour.rnd"),
                                                    carpeta->archivo("exact_birth_time.rnd")}));
    EXPECT_EQ(cuentas, (std::vector<std::string>{"[3]", "[2]", "[1]"}));   // then none for the last file

    // each report: the random-chart report of each of its files, by name
    auto informes = [](const std::string& t) {
        std::vector<std::string> archivos;
        const std::vector<std::string> l = lineas(t);
        for (size_t i = 0; i + 1 < l.size(); ++i)
            if (l[i] == kRaya) archivos.push_back(l[i + 1]);
        return archivos;
    };
    const std::string desconocida = carpeta->lee("time_unknown.rnd");
    EXPECT_EQ(informes(desconocida), (std::vector<std::string>{"Aspect_Files/TR-NA_Time_unknown/a.aps",
                                                               "Aspect_Files/TR-NA_Time_unknown/b.aps"}));
    EXPECT_EQ(informes(carpeta->lee("time_may_vary_over_1_hour.rnd")),
              std::vector<std::string>{"Aspect_Files/TR-NA_Time_may_vary_over_1_hour/c.APS"});
    EXPECT_EQ(lineas(carpeta->lee("exact_birth_time.rnd")),
              std::vector<std::string>{linea_fallo("inv_sin_aspectos", carpeta->archivo("Aspect_Files/TR-NA_Exact_birth_time/vacio.aps"))});
    // tmp.rnd holds the last report run
    EXPECT_NE(carpeta->lee("time_may_vary_over_1_hour.rnd").find(carpeta->lee("tmp.rnd")), std::string::npos);
    EXPECT_FALSE(fs::exists(carpeta->archivo("tmp2.rnd")));

    std::mt19937_64 otra(11);
    lote_aleatorio(p, otra, {});
    EXPECT_EQ(carpeta->lee("time_unknown.rnd"), desconocida);
}

// A batch stopped in its second folder: the first folder's report is new, the second's
// from an earlier batch stays as it was (the stop measured its folder only in part), and
// what the stopped folder did is kept in tmp2.rnd with the stop said; the third folder's
// report is not touched.
TEST_F(Aleatorio, LoteDetenidoGuardaLosInformesAnteriores) {
    const std::string aps = vacia_carpetas_lote();
    carpeta->escribe("Aspect_Files/TR-NA_Time_unknown/a.aps", aps);
    carpeta->escribe("Aspect_Files/TR-NA_Time_may_vary_over_1_hour/b.aps", aps);
    carpeta->escribe("Aspect_Files/TR-NA_Time_may_vary_over_1_hour/c.aps", aps);
    carpeta->escribe("Aspect_Files/TR-NA_Exact_birth_time/d.aps", aps);
    const std::string antes_2 = "earlier batch, second folder\r\n", antes_3 = "earlier batch, third folder\r\n";
    carpeta->escribe("time_may_vary_over_1_hour.rnd", antes_2);
    carpeta->escribe("exact_birth_time.rnd", antes_3);

    // asked once before each file and three times for each of its three persons: the
    // 25th time falls in the second file of the second folder
    int preguntas = 0;
    GanchosCorrida g;
    g.detenida = [&] { return ++preguntas >= 25; };
    PedidoAleatorio p = pedido(2);
    std::mt19937_64 azar(3);
    const ResultadoLote r = lote_aleatorio(p, azar, g);
    ASSERT_TRUE(r.detenido);
    EXPECT_EQ(r.escritos, (std::vector<std::string>{carpeta->archivo("time_unknown.rnd"), carpeta->archivo("tmp2.rnd")}));
    EXPECT_NE(carpeta->lee("time_unknown.rnd").find("Aspect_Files/TR-NA_Time_unknown/a.aps"), std::string::npos);
    EXPECT_EQ(carpeta->lee("time_may_vary_over_1_hour.rnd"), antes_2);
    EXPECT_EQ(carpeta->lee("exact_birth_time.rnd"), antes_3);
    const std::string partes = carpeta->lee("tmp2.rnd");
    EXPECT_NE(partes.find("Aspect_Files/TR-NA_Time_may_vary_over_1_hour/b.aps"), std::string::npos);
    EXPECT_EQ(lineas(partes).back(), linea_fallo("detenido", ""));
}

// The time left in the caption covers the whole batch, not the run of one person and one
// aspect file: with the batch begun 1000 seconds ago, minutes are left until its last
// step, fewer from caption to caption.
TEST_F(Aleatorio, ElTiempoQueQuedaEsElDelLoteEntero) {
    const std::string aps = vacia_carpetas_lote();
    carpeta->escribe("Aspect_Files/TR-NA_Time_unknown/a.aps", aps);
    carpeta->escribe("Aspect_Files/TR-NA_Time_may_vary_over_1_hour/b.aps", aps);
    carpeta->escribe("Aspect_Files/TR-NA_Exact_birth_time/c.aps", aps);
    std::vector<double> quedan;   // seconds, as each caption shows them
    GanchosCorrida g;
    g.pon_titulo = [&](const std::string& t) {
        const size_t a = t.find('[');
        const std::string reloj = t.substr(a + 1, t.find(']', a) - a - 1);   // " h:mm:ss"
        const size_t p1 = reloj.find(':'), p2 = reloj.rfind(':');
        quedan.push_back(Val(reloj.substr(0, p1)) * 3600 + Val(reloj.substr(p1 + 1, 2)) * 60 + Val(reloj.substr(p2 + 1)));
    };
    PedidoAleatorio p = pedido(3);
    p.inicio = std::fmod(segundos_del_dia() - 1000 + 86400, 86400);   // also just after midnight
    std::mt19937_64 azar(11);
    const auto t0 = std::chrono::steady_clock::now();
    lote_aleatorio(p, azar, g);
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ASSERT_GE(quedan.size(), 3u);
    // nine parts (three aspect files by three persons): after the first at most 1/9 is done,
    // 8000 seconds or more are left
    EXPECT_GE(quedan.front(), 8000 - 1);
    // An estimate of one part alone would start again near 8000/9 at each part's first
    // caption and jump by hundreds of seconds; a stall of a loaded machine between two
    // captions may raise the whole batch's estimate by at most 9 times the time it took.
    const double holgura = 1 + 9 * std::ceil(real);
    for (size_t i = 0; i + 1 < quedan.size(); ++i) {
        EXPECT_GT(quedan[i], 60) << i;
        EXPECT_LE(quedan[i + 1], quedan[i] + holgura) << i;
    }
    EXPECT_EQ(quedan.back(), 0);   // the last step of the last part
}

// The world mean: the same seed gives the same report; the world line and the grand mean
// carry the means of the counted lines, as many as asked for.
TEST_F(Aleatorio, MediaMundial) {
    PedidoMundial p;
    p.aspectos = "Aspect_Files\\Mundane\\1_Day-100-Mundane.aps";
    p.cuenta = 6;
    p.inicio_juliano = dias_desde_1900(2026, 1, 1, 0, 0, 0) + 2415020.5;
    p.periodo_dias = 365;
    p.lugar_transito = triple_lugar(221.0f, 2424.0f, -1.0f);
    p.persona = nucleo().reg_natal;
    asigna(p.persona.Reside, "Madrid,Spain");
    p.opciones = opciones;
    std::mt19937_64 azar(4);
    const ResultadoMundial r = media_mundial(p, azar, {});
    ASSERT_TRUE(r.escrito);
    EXPECT_EQ(r.lineas, 6);
    const std::string primero = carpeta->lee("tmp.rnd");
    std::mt19937_64 igual(4);
    media_mundial(p, igual, {});
    EXPECT_EQ(carpeta->lee("tmp.rnd"), primero);

    const std::vector<std::string> l = rnd();
    ASSERT_EQ(l.size(), 6u + 5);
    float sp = 0, sn = 0;
    for (size_t i = 0; i < 6; ++i) {
        const std::vector<std::string> f = parte(l[i]);
        sp += static_cast<float>(std::fabs(Val(f[1])));
        sn += static_cast<float>(std::fabs(Val(f[2])));
        EXPECT_GE(momento_de(l[i]), dias_desde_1900(2026, 1, 1, 0, 0, 0) - 0.1);
        EXPECT_LE(momento_de(l[i]), dias_desde_1900(2026, 1, 1, 0, 0, 0) + 365.1);
    }
    EXPECT_FLOAT_EQ(r.positiva, sp / 6);
    EXPECT_FLOAT_EQ(r.negativa, sn / 6);
    EXPECT_EQ(l[6], "->,+" + Str(r.positiva) + ",-" + Str(r.negativa));
    EXPECT_EQ(l[7], kRaya);
    EXPECT_EQ(l[8], p.aspectos);
    EXPECT_EQ(l[9], "");
    EXPECT_EQ(l[10], Str(r.positiva) + ",-" + Str(r.negativa) + "   " + texto_idioma("Mensajes", "cartas") + " 6");
    EXPECT_EQ(lee_prefer("Predic", "ncartas"), "6");
    // the graph header names the place of the residence given
    EXPECT_NE(carpeta->lee("tmp.tgx").find("Madrid/Spain"), std::string::npos);

    // stopped before any line: no mean, and the report says there is none
    GanchosCorrida g;
    g.detenida = [] { return true; };
    const ResultadoMundial d = media_mundial(p, azar, g);
    EXPECT_TRUE(d.detenido);
    EXPECT_EQ(d.lineas, 0);
    const std::vector<std::string> ld = rnd();
    ASSERT_FALSE(ld.empty());
    EXPECT_EQ(ld.back(), linea_fallo("sin_lineas", p.aspectos));
}

}  // namespace
