// The aspect listings of fixture charts: the scored table's lines, its totals row equal to
// the sums of its columns, the text listing's fields, the names and titles of each mode
// (a table never taking a listing's name), and the probe calcprobe writing the same table
// as the window's code.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "aspectarian/listados.h"
#include "aspectarian/puntuacion.h"
#include "calc/angulos.h"
#include "core/ayudas.h"
#include "core/personas.h"
#include "core/registro.h"
#include "core/salida.h"
#include "platform/reloj.h"
#include "tests/render/carta_prueba.h"

namespace {

// Splits on CRLF only, so a bare LF stays inside its line. A final CRLF adds no element: "a\r\n"
// gives one line, and "a\r\n\r\n" gives "a" and an empty one. The tests below count lines by this
// rule, so an empty last element means the text ends with a blank line.
std::vector<std::string> lineas(const std::string& texto) {
    std::vector<std::string> r;
    std::size_t i = 0;
    while (i < texto.size()) {
        const std::size_t f = texto.find("\r\n", i);
        if (f == std::string::npos) {
            r.push_back(texto.substr(i));
            break;
        }
        r.push_back(texto.substr(i, f - i));
        i = f + 2;
    }
    return r;
}

// Binary mode keeps the CRLF pairs and the single-byte accents as they are on disk, which the
// byte-for-byte comparisons need. A file that cannot be opened reads as an empty string.
std::string lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Each test takes its header data from datos() and its point tables from tablas(); both work on
// the shared nucleo(), so the texts and names come from one set-up.
class Listados : public ConCartaDibujo {
protected:
    void SetUp() override {
        ConCartaDibujo::SetUp();
        // a families file of the test: the conjunction, the trine and the square families
        carpeta->escribe("Familias.ini",
                         "[fam1]\r\n1=Conjunction,0,8\r\n2=Conjunction,360,8\r\n[fam3]\r\n1=Trine,120,6\r\n2=Trine,240,6\r\n"
                         "[fam4]\r\n1=Square,90,6\r\n2=Square,270,6\r\n[Grupos]\r\nSU=Light\r\nMO=Light\r\n");
    }
    // The moment is fixed at 2024-3-7 9:05 so that the file names expected below are constant. A
    // test that compares with a program run now has to replace d.ahora.
    DatosListado datos(int16_t modo) {
        DatosListado d;
        d.modo = modo;
        d.nombre = "Maria";
        d.apellido = "Lopez";
        d.pareja = "John Grey";
        d.coordenadas = "Ecliptic";
        d.residencia = "Madrid,Spain";
        d.ahora = MomentoLocal{2024, 3, 7, 9, 5, 0};
        d.signos = nucleo().nombres_signos;
        d.abrev = nucleo().abrev_signos;
        d.texto_orbe = "Orb";
        d.texto_fuerza = "Strength";
        d.texto_distancia = "Distance";
        d.texto_aspecto = "Aspect";
        return d;
    }
    // Maria in slot 0; John (the partner, or a moment) in slot 1.
    TablasAspectario tablas() {
        nucleo().reg_natal = registro_de(kMadrid);
        // carta_prueba() hands out one shared state. It is reset here so that nothing from an
        // earlier chart remains in either slot.
        carta_prueba() = EstadoCalculo{};
        carta_registro(carta_prueba(), 0, registro_de(kMadrid), opciones_prueba());
        carta_registro(carta_prueba(), 1, registro_de(kAcuario), opciones_prueba());
        TablasAspectario t;
        ordena_nombres(nucleo().nombres_puntos, "Ecliptic zenith", "Ecliptic nadir", t);
        // Each call fills only the slot it is given and leaves the other alone, so both are needed
        // for the modes that compare two charts.
        ordena_longitudes(carta_prueba(), 1, t);
        ordena_longitudes(carta_prueba(), 0, t);
        return t;
    }
};

TEST_F(Listados, NombresYTitulosDeCadaModo) {
    struct Caso {
        int16_t modo;
        const char* listado;
        const char* tabla;
        const char* titulo;
    };
    // The month and day are written without padding, the minute with two digits. The time is 9_05
    // in the file name and 9:05 in the title. The natal title stops after its last separator,
    // while its file name goes on with the date; the pair's names carry no date.
    const Caso casos[] = {
        {kModoNatal, "Maria_Lopez - Ecliptic - 2024-3-7.txt", "Maria_Lopez - Ecliptic - 2024-3-7 - scores.txt",
         "Maria_Lopez - Ecliptic - "},
        {kModoAhora, "Maria_Lopez_2024-3-7_9_05 - Ecliptic.txt", "Maria_Lopez_2024-3-7_9_05 - Ecliptic - scores.txt",
         "Maria Lopez 2024-3-7 9:05 Madrid,Spain - Ecliptic"},
        {kModoPareja, "John Grey - Ecliptic - Maria Lopez.txt", "John Grey - Ecliptic - Maria Lopez - scores.txt",
         "John Grey - Ecliptic - Maria Lopez"},
    };
    for (const Caso& c : casos) {
        const DatosListado d = datos(c.modo);
        // The flag asks for the scored table's name. It changes the file name only: the title has
        // to be the same for both values.
        EXPECT_EQ(nombre_listado(d, false).archivo, c.listado);
        EXPECT_EQ(nombre_listado(d, true).archivo, c.tabla);
        EXPECT_EQ(nombre_listado(d, false).titulo, c.titulo);
        EXPECT_EQ(nombre_listado(d, true).titulo, c.titulo);
    }
    // a name with folder separators cannot leave the folder
    DatosListado d = datos(kModoPareja);
    // The partner's name is free text that ends up in a file name, so its slashes must not survive
    // there.
    d.pareja = "../../etc/x";
    EXPECT_EQ(nombre_listado(d, true).archivo.find('/'), std::string::npos);
}

TEST_F(Listados, LaTablaNatalYSuFilaDeTotales) {
    const TablasAspectario t = tablas();
    ContextoAspectos x(nucleo().archivo_asp_natal);
    const FamiliasArmonicas f = lee_familias(abre_archivo_datos(carpeta->archivo("Familias.ini")));
    const PuntosFactores p = lee_puntos(abre_archivo_datos(dame_ini_puntos(1)));
    const TablaPuntuada tabla = texto_tabla(x, t, datos(kModoNatal), f, p);
    const std::vector<std::string> l = lineas(tabla.texto);
    // An assertion rather than an expectation: the indexes below, l.size() - 2 among them, rely on
    // there being enough lines.
    ASSERT_GT(l.size(), 20u);
    EXPECT_EQ(l[0], "Maria_Lopez - Ecliptic - ");
    EXPECT_EQ(l[1], "Natal, Position, Aspect, Natal, Position, Orb, Strength, Distance, Exact, Orb, Fam, Group, "
                    "Interpr,F1,F2,F3,F5,F7,F11,PA,AP");
    // the whole text ends with the totals row and an empty line
    EXPECT_EQ(l.back(), "");
    const std::vector<std::string> totales = parte(l[l.size() - 2]);
    // One field more than the 21 columns. The row has thirteen empty fields, the eight sums at 13
    // to 20, and a closing comma that parte() turns into an empty field 21.
    ASSERT_EQ(totales.size(), 22u);
    EXPECT_EQ(totales[21], "");
    std::array<double, 8> sumas{};
    int trinos = 0;
    // Starts after the title and the column names and stops before the totals row and the blank
    // line, so only aspect rows are summed.
    for (std::size_t k = 2; k + 2 < l.size(); ++k) {
        const std::vector<std::string> c = parte(l[k]);
        ASSERT_EQ(c.size(), 21u) << l[k];
        EXPECT_EQ(c[12].substr(0, 2), "na");
        // The sums are made from the printed cells, already rounded to two decimals, not from the
        // exact points.
        for (std::size_t f8 = 0; f8 < 8; ++f8) sumas[f8] += Val(c[13 + f8]);
        if (c[2] == "H3-Trine") {
            ++trinos;
            EXPECT_EQ(c[10], "3") << l[k];
            EXPECT_GT(Val(c[15]), 0) << "a trine feeds F3: " << l[k];
        }
        if (c[0] == "Sun") {
            EXPECT_EQ(c[11], "Light");
        }
        const double fuerza = Val(c[6]);
        EXPECT_GT(fuerza, 0) << l[k];
        EXPECT_LE(fuerza, 100) << l[k];
    }
    // Without this the checks inside the trine branch could pass by never running.
    EXPECT_GT(trinos, 0);
    for (std::size_t k = 0; k < 8; ++k) {
        // The printed totals must match the printed columns to the last digit, so a reader adding
        // up a column gets the same figure. The numeric totals are given a tolerance of 0.05
        // instead.
        EXPECT_EQ(totales[13 + k], numero_texto(sumas[k], 2)) << k;
        EXPECT_NEAR(tabla.totales[k], sumas[k], 0.05) << k;
    }
}

TEST_F(Listados, LosArchivosDeDatosSeLeenUnaVezPorTabla) {
    // the table takes the files as read before it: once read, the files are not needed
    const TablasAspectario t = tablas();
    carpeta->escribe("Puntos-NA.ini", "[puntos]\r\nnaSu-naMo,H3=10,10,10,10,10,10,10,10\r\n");
    const FamiliasArmonicas f = lee_familias(abre_archivo_datos(carpeta->archivo("Familias.ini")));
    const PuntosFactores p = lee_puntos(abre_archivo_datos(dame_ini_puntos(1)));
    // Both files go after they are parsed and before the table is made. Code that opened them
    // again for a row would find nothing, and the points expected below would be lost.
    std::filesystem::remove(carpeta->archivo("Puntos-NA.ini"));
    std::filesystem::remove(carpeta->archivo("Familias.ini"));
    ContextoAspectos x(nucleo().archivo_asp_natal);
    TablasAspectario trino = t;
    // Index 1 is the Sun and 3 the Moon; mod360 keeps the result within the circle. Taken one way
    // round the distance is 120 and the other way 240, and the fixture's third family lists both.
    trino.lon_puntos[0][3] = mod360(trino.lon_puntos[0][1] + 120);   // the Sun and the Moon in trine
    const std::string texto = texto_tabla(x, trino, datos(kModoNatal), f, p).texto;
    // An exact trine has full strength, so the 10 points of each factor are not reduced: 10 x 100
    // / 100 = 10.00. The 3 before the group is the family.
    EXPECT_NE(texto.find(",3,Light,naSu-naMo,10.00,10.00,10.00,10.00,10.00,10.00,10.00,10.00"), std::string::npos);
}

TEST_F(Listados, UnaTablaSinAspectos) {
    const TablasAspectario t = tablas();
    // The aspect file does not exist, which gives a context without aspects instead of a failure.
    ContextoAspectos x(carpeta->archivo("no_hay.nas"));
    const TablaPuntuada tabla = texto_tabla(x, t, datos(kModoPareja), FamiliasArmonicas{}, PuntosFactores{});
    const std::vector<std::string> l = lineas(tabla.texto);
    // Title, column names, totals and the closing blank line: the totals row is written, with
    // zeros, even when no aspect comes before it.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[1].substr(0, 9), "Sinastry,");
    EXPECT_EQ(l[2], ",,,,,,,,,,,,,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,");
}

TEST_F(Listados, ElListadoDelMomento) {
    const TablasAspectario t = tablas();
    ContextoAspectos x(nucleo().archivo_asp_natal);
    const std::vector<std::string> l = lineas(texto_listado(x, t, datos(kModoAhora)));
    EXPECT_EQ(l[0], "Maria Lopez 2024-3-7 9:05 Madrid,Spain - Ecliptic");
    ASSERT_GT(l.size(), 10u);
    int declinaciones = 0;
    for (std::size_t k = 1; k + 1 < l.size(); ++k) {
        const std::vector<std::string> c = parte(l[k]);
        ASSERT_EQ(c.size(), 13u) << l[k];
        EXPECT_EQ(c[0].substr(0, 3), "tr-");
        EXPECT_EQ(c[3].substr(0, 3), "na-");
        EXPECT_EQ(c[1].front(), '(');
        EXPECT_EQ(c[5].substr(0, 5), "Orb: ");
        EXPECT_EQ(c[10].substr(0, 8), "Aspect: ");
        // Parallels and contra-parallels are measured by declination and have no angle of
        // longitude, so their field is a plain 0.
        if (c[2] == "PA" || c[2] == "AP") {
            ++declinaciones;
            EXPECT_EQ(c[10], "Aspect: 0");
        } else {
            // the plain angle of the aspect list
            EXPECT_EQ(c[10].find('\xB0'), std::string::npos) << l[k];
        }
    }
    // Proves that the branch for declinations ran at least once.
    EXPECT_GT(declinaciones, 0);
}

TEST_F(Listados, SeEscribenEnLaCarpetaDelPrograma) {
    const TablasAspectario t = tablas();
    ContextoAspectos x(nucleo().archivo_asp_natal);
    const DatosListado d = datos(kModoNatal);
    const ListadoEscrito tabla = escribe_tabla_modo(x, t, d, carpeta->ruta());
    const ListadoEscrito texto = escribe_texto_modo(x, t, d, carpeta->ruta());
    // Each path is optional and is dereferenced below, so both must be present before going on.
    ASSERT_TRUE(tabla.ruta && texto.ruta);
    EXPECT_EQ(*tabla.ruta, carpeta->archivo("Maria_Lopez - Ecliptic - 2024-3-7 - scores.txt"));
    EXPECT_EQ(*texto.ruta, carpeta->archivo("Maria_Lopez - Ecliptic - 2024-3-7.txt"));
    EXPECT_NE(lee(*tabla.ruta), lee(*texto.ruta));
    // a folder where the file would go: nothing written, nothing claimed
    carpeta->escribe("Maria_Lopez - Ecliptic - 2024-3-8.txt/x", "x");
    DatosListado otro = d;
    // Only the day changes, which makes the listing's name equal to that of the folder just
    // created. The write then fails, and the empty path is how the caller learns of it.
    otro.ahora.dia = 8;
    EXPECT_FALSE(escribe_texto_modo(x, t, otro, carpeta->ruta()).ruta);
}

// Whether a text is well-formed UTF-8 (no lone byte of a single-byte code page).
bool utf8_valido(const std::string& t) {
    for (std::size_t i = 0; i < t.size();) {
        const auto b = static_cast<unsigned char>(t[i]);
        // The high bits of the lead byte give the length of the sequence: 0xC3 >> 5 is 6, so two
        // bytes. A continuation byte in the lead position matches no case and gives 0.
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // Tested before the loop below, so that a sequence cut off by the end of the text is
        // refused without reading past it.
        if (n == 0 || i + n > t.size()) return false;
        // Continuation bytes begin with the bits 10. This catches a code page 1252 accent: 0xED
        // announces three bytes, but the "a" after it, 0x61, gives 1 when shifted and not 2.
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(t[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

// A listing is for people to read: an accented name and the degree signs arrive in UTF-8.
// The persons file the program reads back keeps its single-byte code page.
TEST_F(Listados, UnListadoSeLeeEnUtf8YElArchivoDePersonasSigueEn1252) {
    const TablasAspectario t = tablas();
    ContextoAspectos x(nucleo().archivo_asp_natal);
    DatosListado d = datos(kModoNatal);
    // The literal is split because a hexadecimal escape takes every hex digit that follows:
    // unsplit, the "a" would become part of the escape.
    d.nombre = "Mar\xED" "a";
    d.apellido = "L\xF3pez";
    for (const bool tabla : {false, true}) {
        const ListadoEscrito l = tabla ? escribe_tabla_modo(x, t, d, carpeta->ruta()) : escribe_texto_modo(x, t, d, carpeta->ruta());
        ASSERT_TRUE(l.ruta) << tabla;
        const std::string hecho = lee(*l.ruta);
        EXPECT_TRUE(utf8_valido(hecho)) << tabla;
        EXPECT_NE(hecho.find("Mar\xC3\xAD" "a"), std::string::npos) << tabla;
        EXPECT_NE(hecho.find("\xC2\xB0"), std::string::npos) << tabla;   // the degree sign
        // nothing but the encoding differs from the listing's own text
        if (!tabla) {
            EXPECT_EQ(hecho, utf8_de_1252(texto_listado(x, t, d)));
        }
    }

    RegistroNatal r = registro_de(kMadrid);
    asigna(r.Apellido, "Mu\xF1oz");
    ASSERT_TRUE(guarda_persona(carpeta->archivo("acentos.nat"), 1, r));
    const std::string personas = lee(carpeta->archivo("acentos.nat"));
    // The file with one person is exactly the bytes of the record, with no header and no
    // conversion.
    EXPECT_EQ(personas, bytes_registro(r));
    EXPECT_NE(personas.find("Mu\xF1oz"), std::string::npos);
}

#ifdef VK_CARPETA_PROGRAMAS
// Built only when the folder of the programs is defined, since it runs the real executable.
TEST_F(Listados, LaSondaEscribeLaMismaTabla) {
    // The order matters: the probe numbers persons from 1, so its argument "2" is Maria,
    // personas[1] here, and the optional "1" is John as the partner.
    std::vector<RegistroNatal> personas = {registro_de(kAcuario), registro_de(kMadrid)};
    std::string bytes;
    for (const RegistroNatal& r : personas) bytes += bytes_registro(r);
    carpeta->escribe("prueba.nat", bytes);
    const QString sonda = QString::fromStdString(std::string(VK_CARPETA_PROGRAMAS) + "/calcprobe");
    for (const bool pareja : {false, true}) {
        QProcess p;
        QStringList args = {"aspectarian", QString::fromStdString(carpeta->ruta()), "prueba.nat", "2"};
        if (pareja) args << "1";
        p.start(sonda, args);
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // The probe prints the path of the file it wrote; trimmed() removes the line end, which
        // would otherwise become part of the path.
        const std::string ruta = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().toStdString();
        ASSERT_TRUE(std::filesystem::exists(ruta)) << ruta;

        // the same table through the window's code: Maria in slot 0, John in slot 1
        nucleo().reg_natal = personas[1];
        TablasAspectario t;
        ordena_nombres(nucleo().nombres_puntos, texto_idioma("Nombres", "Casa20"), texto_idioma("Nombres", "Casa21"), t);
        EstadoCalculo c;
        carta_registro(c, 0, personas[1], OpcionesCarta{});
        carta_registro(c, 1, personas[0], OpcionesCarta{});
        // Slot 1 goes into the tables only for a pair; the natal table compares slot 0 with
        // itself.
        if (pareja) ordena_longitudes(c, 1, t);
        ordena_longitudes(c, 0, t);
        DatosListado d = datos(pareja ? kModoPareja : kModoNatal);
        d.coordenadas = texto_idioma("Pantalla", "Ecliptica");
        // The natal file name carries the current date, so the fixed moment from datos() would not
        // match the name the probe chose.
        d.ahora = ahora_local();
        ContextoAspectos x(nucleo().archivo_asp_natal);
        const TablaPuntuada tabla =
            texto_tabla(x, t, d, lee_familias(abre_archivo_datos(carpeta->archivo("Familias.ini"))),
                        lee_puntos(abre_archivo_datos(dame_ini_puntos(d.modo))));
        EXPECT_EQ(lee(ruta), utf8_de_1252(tabla.texto));   // the same table, written for people in UTF-8
        EXPECT_EQ(std::filesystem::path(ruta).filename().string(), nombre_en_sistema(nombre_listado(d, true).archivo));
    }
    QProcess p;
    p.start(sonda, {"aspectarian", QString::fromStdString(carpeta->ruta()), "prueba.nat", "3"});
    ASSERT_TRUE(p.waitForFinished(60000));
    // The file holds two persons, so number 3 does not exist; the probe must end by itself with
    // exit code 1.
    EXPECT_EQ(p.exitCode(), 1);
}
#endif

}  // namespace
