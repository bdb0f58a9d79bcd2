// The probe's command lines and output, as reviewers and benchmarks use them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "aspectarian/barras.h"
#include "aspectarian/puntuacion.h"
#include "calc/angulos.h"
#include "calc/carta.h"
#include "calc/ecuatorial.h"
#include "calc/estado.h"
#include "calc/luna.h"
#include "calc/planetas.h"
#include "calc/pluton.h"
#include "calc/sol.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/nacimiento.h"
#include "core/nombres.h"
#include "core/registro.h"
#include "platform/perfil.h"
#include "platform/rutas.h"
#include "research/investigacion.h"
#include "research/lista_investigacion.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/persona_prueba.h"

namespace {

// Runs the probe of the build's program folder and returns its output lines.
std::vector<std::string> sonda(const std::string& args, int* codigo = nullptr) {
    // The program path is quoted for the shell, but args is spliced in as it stands, so callers
    // quote their own paths. Standard error is dropped, so the returned lines are standard output
    // alone.
    std::string cmd = std::string("'") + VK_CARPETA_SONDA + "/calcprobe' " + args + " 2>/dev/null";
    FILE* f = ::popen(cmd.c_str(), "r");
    std::vector<std::string> lineas;
    // On this return codigo keeps the caller's value. Tests that first expect success start it at
    // -1 and those that first expect failure at 0, so a probe that could not be started fails
    // either kind.
    if (!f) return lineas;
    char buf[4096];
    std::string todo;
    while (size_t n = std::fread(buf, 1, sizeof buf, f)) todo.append(buf, n);
    // Comes after the pipe is read to its end: closing it earlier could stop a probe that is still
    // writing.
    int st = ::pclose(f);
    if (codigo) *codigo = WEXITSTATUS(st);
    std::istringstream in(todo);
    // A closing newline adds no empty element, so the size of the vector is the number of lines
    // printed, and no output gives an empty vector.
    for (std::string l; std::getline(in, l);) lineas.push_back(l);
    return lineas;
}

// What one run of the probe gave: its exit status, standard output and standard error.
struct Corrida {
    // An exit status lies between 0 and 255, so -1 can only mean that the probe was not started.
    int codigo = -1;
    std::string salida, errores;
};

// The pipe carries one stream only, so standard error goes through a file in carpeta, which must
// exist and be writable. Both texts are kept byte for byte, not split into lines.
Corrida corre_sonda(const std::string& args, const std::string& carpeta) {
    const std::string errores = carpeta + "/errores.txt";
    const std::string cmd = std::string("'") + VK_CARPETA_SONDA + "/calcprobe' " + args + " 2>'" + errores + "'";
    Corrida c;
    FILE* f = ::popen(cmd.c_str(), "r");
    if (!f) return c;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, f)) c.salida.append(buf, n);
    // The probe has to end before its error file is read, or the text could be incomplete.
    c.codigo = WEXITSTATUS(::pclose(f));
    std::ifstream e(errores, std::ios::binary);
    c.errores.assign(std::istreambuf_iterator<char>(e), {});
    // Removed so that a listing of the folder before and after a run differs only by what the
    // probe itself wrote.
    std::filesystem::remove(errores);
    return c;
}

// Reading stops at the first token that is not a number, so a malformed line shows up as a vector
// that is too short.
std::vector<double> numeros(const std::string& l) {
    std::istringstream in(l);
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
}

// "0.500000" and "-3.700000" match; ".5", "12.5" and "1e-07" do not.
const std::regex seis_decimales(R"(^-?\d+\.\d{6}$)");

// The first desde tokens are skipped, for lines that open with a whole-number index. The check is
// on the text, since the parsed number no longer tells how many decimals were printed.
void todos_con_seis_decimales(const std::string& l, size_t desde = 0) {
    std::istringstream in(l);
    std::string t;
    for (size_t i = 0; in >> t; ++i)
        if (i >= desde) {
            EXPECT_TRUE(std::regex_match(t, seis_decimales)) << t << " in " << l;
        }
}

TEST(Calcprobe, Jd) {
    auto l = sonda("jd 2000 1 1 12 0 0");
    ASSERT_EQ(l.size(), 1u);
    // Noon of 1 January 2000 is Julian day 2451545. The second number is the days since 2415020,
    // and the third the same span in centuries of 36525 days, here exactly one.
    EXPECT_EQ(l[0], "2451545.000000 36525.000000 1.000000");
    l = sonda("jd 1582 10 4 0 0 0");
    ASSERT_EQ(l.size(), 1u);
    // 4 October 1582 is the last day of the Julian calendar. Read as a Gregorian date it would
    // come out ten days lower, at 2299149.5.
    EXPECT_EQ(numeros(l[0])[0], 2299159.5);
    todos_con_seis_decimales(l[0]);
}

TEST(Calcprobe, Cuerpos) {
    auto l = sonda("bodies 2451545.0");
    ASSERT_EQ(l.size(), 11u);
    EstadoCalculo c;
    fija_juliano(c, 2451545.0);
    double sol_l = sol_aparente(c);
    double nodo = nodo_verdadero(c);
    double luna_l = luna(c);
    // Copied at once, because the planet and Pluto calls below leave their own latitudes in the
    // same field.
    double luna_b = c.latitud_astro;
    for (int i = 1; i <= 11; ++i) {
        auto v = numeros(l[i - 1]);
        ASSERT_EQ(v.size(), i >= 4 && i <= 10 ? 4u : 3u) << l[i - 1];
        EXPECT_EQ(v[0], i);
        EXPECT_GE(v[1], 0);
        EXPECT_LT(v[1], 360);
        todos_con_seis_decimales(l[i - 1], 1);
    }
    // Half a unit of the sixth decimal is the most that rounding for print can move a value, so
    // this asks for the library's own result.
    EXPECT_NEAR(numeros(l[0])[1], sol_l, 5e-7);
    EXPECT_NEAR(numeros(l[1])[1], nodo, 5e-7);
    EXPECT_NEAR(numeros(l[2])[1], luna_l, 5e-7);
    EXPECT_NEAR(numeros(l[2])[2], luna_b, 5e-7);
    elementos_planetas(c);
    for (int i = 1; i <= 7; ++i) {
        // The planet's longitude gets the nutation added here, and mod360 brings a sum past 360
        // back into the circle. Pluto's value below is compared just as pluton returns it.
        double lon = mod360(posicion_planeta(c, i) + c.nutacion_longitud);
        // Planet 1 follows the Sun, the node and the Moon, so it is body 4 and sits at l[3].
        auto v = numeros(l[i + 2]);
        EXPECT_NEAR(v[1], lon, 5e-7) << i;
        EXPECT_NEAR(v[2], c.latitud_astro, 5e-7) << i;
        EXPECT_NEAR(v[3], c.longitud_heliocentrica, 5e-7) << i;
    }
    double p = pluton(c);
    EXPECT_NEAR(numeros(l[10])[1], p, 5e-7);
    EXPECT_NEAR(numeros(l[10])[2], c.latitud_astro, 5e-7);
}

TEST(Calcprobe, Angulos) {
    auto l = sonda("angles 2448724.5 3.7 40.4166667");
    ASSERT_EQ(l.size(), 1u);
    auto v = numeros(l[0]);
    ASSERT_EQ(v.size(), 6u);
    todos_con_seis_decimales(l[0]);
    EstadoCalculo c;
    fija_juliano(c, 2448724.5);
    double ramc, eps;
    // The Julian day ends in .5, which is midnight, hence hour 0. Longitude counts west as
    // positive. The call fills ramc and eps, which calcula_vertex then needs.
    angulos_carta(c, OpcionesCarta{}, 0, 3.7, 40.4166667, ramc, eps);
    calcula_vertex(c, 40.4166667, ramc, eps);
    const auto& p = c.posiciones_carta[0];
    // ramc comes back in radians and is printed in degrees, while eps is in degrees already. Slots
    // 12 to 23 hold cusps 1 to 12, so 21 is the Midheaven and 12 the Ascendant.
    const double esperado[6] = {ramc * kRadGrad, eps, p[21], p[12], p[24], p[25]};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(v[i], esperado[i], 5e-7) << i;
}

TEST(Calcprobe, Casas) {
    auto l = sonda("houses 100 40 23.44 6");
    ASSERT_EQ(l.size(), 1u);
    auto v = numeros(l[0]);
    ASSERT_EQ(v.size(), 12u);
    todos_con_seis_decimales(l[0]);
    EXPECT_NEAR(v[0], 187.99, 0.005);
    EXPECT_NEAR(v[1], 214.76, 0.005);
    EXPECT_NEAR(v[2], 245.57, 0.005);
    // The tenth cusp can be checked by hand: tan 100 / cos 23.44 is about -6.18, whose angle in
    // the second quadrant is 99.19.
    EXPECT_NEAR(v[9], 99.19, 0.005);
    // the meridian system starts at the East Point, 90 at RAMC 0
    l = sonda("houses 0 40 23.44 4");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(numeros(l[0])[0], 90);
    // beyond the polar circle Placidus gives way to equal houses
    l = sonda("houses 90 70 23.44 6");
    ASSERT_EQ(l.size(), 1u);
    v = numeros(l[0]);
    // Latitude 70 is past 90 - 23.44 = 66.56. mod360 keeps the step at 30 where the cusps pass
    // 360, as from 350 to 20, and the tolerance covers the rounding of two printed values.
    for (size_t k = 1; k < 12; ++k) EXPECT_NEAR(mod360(v[k] - v[k - 1]), 30, 2e-6) << l[0];
    int codigo = 0;
    sonda("houses 100 40 23.44 23", &codigo);
    EXPECT_NE(codigo, 0);
}

TEST(Calcprobe, Carta) {
    CarpetaPrueba carpeta;
    RegistroNatal r;
    asigna(r.Nombre, "Uno");
    const std::string ruta = carpeta.archivo("personas.nat");
    ASSERT_TRUE(escribe_registro(ruta, 1, r));
    // A fixed-width field and its text. The copy below reads v[0] to v[n - 1], so a text may be at
    // most one character shorter than its field: "-1" in three places ends in a blank.
    struct Campo {
        char* f;
        size_t n;
        const char* v;
    };
    for (auto [f, n, v] : {Campo{r.Anio, 4, "1992"}, Campo{r.Mes, 2, "04"}, Campo{r.Dia, 2, "12"},
                           Campo{r.Hora, 2, "11"}, Campo{r.Minutos, 2, "30"}, Campo{r.Segundos, 2, "00"},
                           Campo{r.TipoHora, 2, "01"}, Campo{r.HusoHor, 3, "-1"}, Campo{r.HusoMin, 2, "00"},
                           Campo{r.LonGra, 4, "0003"}, Campo{r.LonMin, 2, "42"}, Campo{r.LonSeg, 2, "00"},
                           Campo{r.LonEW, 1, "W"}, Campo{r.LatGra, 3, "040"}, Campo{r.LatMin, 2, "25"},
                           Campo{r.LatSeg, 2, "00"}, Campo{r.LatNS, 1, "N"}})
        for (size_t i = 0; i < n; ++i) f[i] = v[i] ? v[i] : ' ';
    ASSERT_TRUE(escribe_registro(ruta, 2, r));

    auto l = sonda("chart '" + ruta + "' 2 8");
    // 37 points, then one line of velocities and one with the place.
    ASSERT_EQ(l.size(), 39u);
    EstadoCalculo c;
    OpcionesCarta o;
    o.sistema_casas = 8;
    const std::string lugar = calcula_carta(c, r, o, true);
    for (int q = 0; q < 37; ++q) {
        auto v = numeros(l[static_cast<size_t>(q)]);
        ASSERT_EQ(v.size(), 3u) << l[static_cast<size_t>(q)];
        todos_con_seis_decimales(l[static_cast<size_t>(q)], 1);
        EXPECT_EQ(v[0], q);
        EXPECT_NEAR(v[1], c.posiciones_carta[0][q], 5e-7) << q;
        EXPECT_NEAR(v[2], c.declinaciones[0][q], 5e-7) << q;
    }
    // This line has no index in front, and its first number belongs to velocidades[1].
    auto vel = numeros(l[37]);
    ASSERT_EQ(vel.size(), 11u);
    todos_con_seis_decimales(l[37]);
    for (int i = 1; i <= 11; ++i) EXPECT_NEAR(vel[static_cast<size_t>(i - 1)], c.velocidades[i], 5e-7) << i;
    // 3 degrees 42 minutes west is 3.7 and 40 degrees 25 minutes north is 40.41667. The literal
    // also catches a change that alters the probe and calcula_carta alike.
    EXPECT_EQ(l[38], " 3.7, 40.41667,-1");
    EXPECT_EQ(l[38], lugar);

    // without a code the setting of the program folder decides; record 1 is empty: no
    // chart is cast from it
    EXPECT_EQ(sonda("chart '" + ruta + "' 2").size(), 39u);
    int codigo = 0;
    EXPECT_TRUE(sonda("chart '" + ruta + "' 1", &codigo).empty());
    EXPECT_NE(codigo, 0);
    // The file holds two records, so 3 lies past its end.
    EXPECT_TRUE(sonda("chart '" + ruta + "' 3", &codigo).empty());
    EXPECT_NE(codigo, 0);
    sonda("chart '" + carpeta.archivo("no.nat") + "' 1", &codigo);
    EXPECT_NE(codigo, 0);
}

// ---------------------------------------------------------------- the batches

// A folder with a list of two events (one at a place the atlas lacks) and three persons.
struct CarpetaLotes {
    CarpetaPrueba c;
    CarpetaLotes() {
        c.escribe("invest/dia.aps", c.lee("Aspect_Files/TR-NA_Exact_birth_time/1_Day-100.aps"));
        // The order matters: the compatibility test takes record 2 as its base and expects Ana,
        // record 1, on the first line.
        c.escribe("tres.nat", bytes_registro(registro_exacto(kAna)) + bytes_registro(registro_exacto(kMadrid)) +
                                  bytes_registro(registro_exacto(kAcuario)));
        c.escribe("lista.dat", "[trans]\r\nnat_tra=1\r\n#,tres.nat,grey,\r\n"
                               "2020,3,14,9,30,Madrid,Spain,dia.aps,Wedding\r\n"
                               "2021,7,1,18,0,Nowhere,Atlantis,dia.aps,Move\r\n#F\r\n");
    }
};

// Binary mode keeps every CR LF, so comparisons are byte for byte. A file that cannot be opened
// reads as empty text.
std::string lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

TEST(Calcprobe, ResearchWritesTheReportTheCommandWrites) {
    CarpetaLotes d;
    int codigo = -1;
    const auto l = sonda("research '" + d.c.ruta() + "' '" + d.c.archivo("lista") + "'", &codigo);
    ASSERT_EQ(codigo, 0);
    ASSERT_EQ(l.size(), 1u);
    // named after the minute of the start, in the invest folder; the list's name had its ".dat" added
    EXPECT_TRUE(std::regex_match(l[0], std::regex(d.c.ruta() + R"(/invest/\d{8}\.inv)"))) << l[0];
    const std::string hecho = lee(l[0]);
    EXPECT_NE(hecho.find(",Wedding, +"), std::string::npos);
    EXPECT_NE(hecho.find("! "), std::string::npos);   // the place the atlas lacks
    EXPECT_EQ(perfil_lee("Predic", "random", "", d.c.archivo("prefer.ini")), "0");

    // the same list run in this process writes the same bytes
    fija_carpeta_programa(d.c.ruta());
    carga_tablas_nombres();
    const ListaInvestigacion lista = lee_lista_investigacion(d.c.archivo("lista.dat"));
    // Written under another name so that the probe's report stays in place. Default chart options
    // must give what the probe used, or the bytes differ.
    ASSERT_TRUE(corre_investigacion(lista, d.c.archivo("aqui.inv"), OpcionesCarta{}, {}).escrito);
    EXPECT_EQ(hecho, lee(d.c.archivo("aqui.inv")));

    EXPECT_TRUE(sonda("research '" + d.c.ruta() + "' '" + d.c.archivo("no.dat") + "'", &codigo).empty());
    // A missing list exits with 1, while the malformed numbers in the random test exit with 2.
    EXPECT_EQ(codigo, 1);
}

TEST(Calcprobe, RandomGivesTheSameBytesForTheSameSeed) {
    CarpetaLotes d;
    // the set-up window's presets (not the clock) and the residence Tokyo: the place's zone is fixed
    const std::string prefer = d.c.archivo("prefer.ini");
    perfil_escribe("Predic", "horact", "0", prefer);
    perfil_escribe("Predic", "reside", "Tokyo,Japan", prefer);
    perfil_escribe("Aspectos", "file", "Aspect_Files\\TR-NA_Exact_birth_time\\1_Year-100.aps", prefer);
    const std::string orden = "random '" + d.c.ruta() + "' tres.nat 25 ";
    int codigo = -1;
    const auto l = sonda(orden + "42", &codigo);
    ASSERT_EQ(codigo, 0);
    ASSERT_EQ(l, std::vector<std::string>{d.c.archivo("tmp.rnd")});
    // Kept now, because each run writes the same tmp.rnd and the next one replaces it.
    const std::string primero = lee(l[0]);
    // 25 dates a person, the aspect file's period of one year
    size_t lineas = 0, personas = 0;
    std::istringstream in(primero);
    for (std::string x; std::getline(in, x) && x.rfind("___", 0) != 0;) {
        // A "->," line closes a person's group, so the dates counted since the last one are
        // checked here and the count starts again.
        if (x.rfind("->,", 0) == 0) {
            EXPECT_EQ(lineas, 25u) << x;
            lineas = 0;
            ++personas;
        } else {
            ++lineas;
        }
    }
    // Without this the loop would pass on a file with no "->," line, as its check would never run.
    EXPECT_EQ(personas, 3u);
    EXPECT_NE(primero.find("Charts: 3 x 25\r\n1 "), std::string::npos) << primero;
    EXPECT_NE(lee(prefer).find("nrandom= 24\r\n"), std::string::npos);

    sonda(orden + "42", &codigo);
    EXPECT_EQ(lee(l[0]), primero);
    // A different seed must change the file, which shows that the seed is really used.
    sonda(orden + "43", &codigo);
    EXPECT_NE(lee(l[0]), primero);

    // The first three spoil the number of dates, the last two the seed.
    for (const char* malo : {"0 1", "1000001 1", "x 1", "5 -1", "5 y"}) {
        EXPECT_TRUE(sonda("random '" + d.c.ruta() + "' tres.nat " + malo, &codigo).empty()) << malo;
        EXPECT_EQ(codigo, 2) << malo;
    }
}

TEST(Calcprobe, CompatibilityPrintsWhatTheWindowsShow) {
    CarpetaLotes d;
    int codigo = -1;
    const auto l = sonda("compatibility '" + d.c.ruta() + "' tres.nat 2", &codigo);
    ASSERT_EQ(codigo, 0);

    // Other tests in this process may have set another folder, so the folder and the profile are
    // renewed before the tables are loaded.
    fija_carpeta_programa(d.c.ruta());
    perfil_olvida();
    carga_tablas_nombres();
    std::vector<std::string> esperadas;
    corre_compatibilidad(kBarrasSinastria, d.c.archivo("tres.nat"), 2, OpcionesCarta{}, true, nullptr,
                         [&](const ResultadoPareja& r) {
                             // Inside the lambda a failed ASSERT leaves only this callback. The
                             // pair is then missing from esperadas, and the size check below stops
                             // the test.
                             ASSERT_TRUE(r.valores);
                             const TextosBarras t = textos_barras(*r.valores, FormaBarras::compatibilidad);
                             esperadas.push_back(std::to_string(r.registro) + "\t" + r.titulo + "\t" + t.positivo +
                                                 "\t" + t.negativo);
                         });
    // Three persons with one as the base make two pairs.
    ASSERT_EQ(esperadas.size(), 2u);
    EXPECT_EQ(l, esperadas);
    EXPECT_TRUE(std::regex_match(l[0], std::regex("1\tAna Prueba\t \\d+%\t \\d+%"))) << l[0];

    EXPECT_TRUE(sonda("compatibility '" + d.c.ruta() + "' tres.nat 4", &codigo).empty());
    EXPECT_EQ(codigo, 1);
}

// The damaged records the fuzzers keep (a year of 1e8 or 1e99, a zone or a longitude out
// of range, an impossible hour) cast no chart and write no file under any command: the
// probe names the record as waverun and the program do and exits non-zero. The sound
// records of the same files still run.
TEST(Calcprobe, RegistrosDanadosDelCorpusSeRechazan) {
    CarpetaPrueba carpeta;
    // every record of the corpora of persons: a byte choosing the chart options before
    // the records of "registros", the persons file as it stands in "personas"
    std::string personas;
    for (const auto& [dir, salto] : {std::pair{"registros", 1}, std::pair{"personas", 0}})
        for (const auto& e : std::filesystem::directory_iterator(std::string(VK_FUZZ_CORPUS_DIR) + "/" + dir)) {
            std::ifstream f(e.path(), std::ios::binary);
            const std::string bytes(std::istreambuf_iterator<char>(f), {});
            for (size_t k = static_cast<size_t>(salto); k + sizeof(RegistroNatal) <= bytes.size(); k += sizeof(RegistroNatal))
                personas += bytes.substr(k, sizeof(RegistroNatal));
        }
    carpeta.escribe("corpus.nat", personas);
    const std::string ruta = carpeta.archivo("corpus.nat");
    // Only whole records were appended, so the division is exact. Records are numbered from 1.
    const int registros = static_cast<int>(personas.size() / sizeof(RegistroNatal));
    // ordenes and resto run in parallel: resto[i] holds the arguments that follow the record
    // number of ordenes[i], so a new command needs an entry in both.
    const std::string ordenes[] = {"zenith", "parans", "export", "aspectarian", "transits", "degree", "primary"};
    const std::string resto[] = {"", "", "", "", " D 1 1 2026 30", "", " placidus lat"};
    int danados = 0, sanos = 0;
    for (int n = 1; n <= registros; ++n) {
        RegistroNatal r;
        ASSERT_TRUE(lee_registro(ruta, n, r));
        // An empty text means a sound record; otherwise it goes into the expected notice.
        const std::string malo = campo_danado(r);
        const std::string numero = std::to_string(n);
        if (malo.empty()) {
            ++sanos;
            EXPECT_EQ(corre_sonda("chart '" + ruta + "' " + numero, carpeta.ruta()).codigo, 0) << n;
            continue;
        }
        ++danados;
        // The whole of standard error is compared with this, so any further message fails too.
        const std::string aviso = "calcprobe: " + aviso_registro_danado(ruta, n, r, malo) + "\n";
        // Taken once corpus.nat is in place, so a later difference comes from a command that wrote
        // or removed something.
        const std::set<std::string> antes = archivos_de(carpeta.ruta());
        const Corrida c = corre_sonda("chart '" + ruta + "' " + numero, carpeta.ruta());
        EXPECT_NE(c.codigo, 0) << n;
        EXPECT_EQ(c.salida, "") << n;
        EXPECT_EQ(c.errores, aviso) << n;
        for (size_t i = 0; i < std::size(ordenes); ++i) {
            const Corrida o =
                corre_sonda(ordenes[i] + " '" + carpeta.ruta() + "' corpus.nat " + numero + resto[i], carpeta.ruta());
            EXPECT_NE(o.codigo, 0) << ordenes[i] << " " << n;
            EXPECT_EQ(o.salida, "") << ordenes[i] << " " << n;
            EXPECT_EQ(o.errores, aviso) << ordenes[i] << " " << n;
        }
        EXPECT_EQ(archivos_de(carpeta.ruta()), antes) << n;   // no listing, parans.txt or export folder
    }
    // These floors keep the test from passing on a corpus that gives no records or only one kind.
    EXPECT_GE(danados, 3);
    EXPECT_GE(sanos, 1);
}

TEST(Calcprobe, OrdenDesconocidaEsUnError) {
    int codigo = 0;
    auto l = sonda("nada 1 2", &codigo);
    EXPECT_TRUE(l.empty());
    EXPECT_NE(codigo, 0);
    // A known command with too few arguments, two of the six that the first test gives, must fail
    // as well.
    sonda("jd 2000 1", &codigo);
    EXPECT_NE(codigo, 0);
}

}  // namespace
