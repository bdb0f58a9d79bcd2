// What the dated listings share and the one-degree directions: the date sort across
// months, years and the turn of a century, the listing's file name whatever the person
// is called, the aspect test of the one-degree directions and their listing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calc/angulos.h"
#include "calc/carta.h"
#include "core/ayudas.h"
#include "core/calendario.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/registro.h"
#include "platform/rutas.h"
#include "techniques/direcciones.h"
#include "techniques/listado_fechado.h"
#include "tests/common/carpeta_prueba.h"

namespace {

class Listados : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        carga_tablas_nombres();
    }
};

TEST_F(Listados, OrdenaListadoPorFechaAlCambiarDeMesAnioYSiglo) {
    const std::string desordenado =
        "\r\n"
        "01-01-2000 Sun Conj. Moon\r\n"
        "31-12-1999 Mars Trig. Sun\r\n"
        "15-02-1999 Venus Sext. Mars\r\n"
        "14-03-1999 Moon Cuad. Venus\r\n"
        "01-01-2000 Sun Opos. Mars\r\n"     // same date: after the first, as found
        "02-01-2100 Pluto Conj. MC\r\n"
        "30-12-1899 Saturn Trig. Moon\r\n"
        "28-02-1999 Venus Cuad. Moon\r\n"
        "no date on this line\r\n"
        "01-01-2000 Sun Trig. Venus\r\n";
    carpeta->escribe("1D_prueba.txt", desordenado);
    carpeta->escribe("grado.tmp", "old");
    ASSERT_TRUE(ordena_listado(carpeta->archivo("1D_prueba.txt"), " [Arc]  1"));
    EXPECT_EQ(carpeta->lee("1D_prueba.txt"),
              " [Arc]  1\r\n"
              " 30-12-1899 Saturn Trig. Moon\r\n"
              " 15-02-1999 Venus Sext. Mars\r\n"
              " 28-02-1999 Venus Cuad. Moon\r\n"
              " 14-03-1999 Moon Cuad. Venus\r\n"
              " 31-12-1999 Mars Trig. Sun\r\n"
              " 01-01-2000 Sun Conj. Moon\r\n"
              " 01-01-2000 Sun Opos. Mars\r\n"
              " 01-01-2000 Sun Trig. Venus\r\n"
              " 02-01-2100 Pluto Conj. MC\r\n");
    EXPECT_FALSE(std::filesystem::exists(carpeta->archivo("grado.tmp")));
    // a file named grado.tmp gets no title; one that cannot be read is left alone
    carpeta->escribe("grado.tmp", "02-01-2001 b\r\n01-01-2001 a\r\n");
    ASSERT_TRUE(ordena_listado(carpeta->archivo("grado.tmp"), " [Arc]  1"));
    EXPECT_EQ(carpeta->lee("grado.tmp"), " 01-01-2001 a\r\n 02-01-2001 b\r\n");
    EXPECT_FALSE(ordena_listado(carpeta->archivo("no_hay.txt"), "t"));
}

TEST_F(Listados, ElNombreDelListadoQuedaEnLaCarpetaDelPrograma) {
    struct Caso {
        const char *nombre, *apellido, *archivo;
    };
    const Caso casos[] = {
        {"Ana", "Prueba", "TR-A_2025-3-4_9-7_Ana_Prueba.txt"},
        {"A/B", "..\\..\\x", "TR-A_2025-3-4_9-7_AB_....x.txt"},
        {"  Ana  ", "", "TR-A_2025-3-4_9-7_Ana_.txt"},
        {"Jos\xE9", "G\xF3mez", "TR-A_2025-3-4_9-7_Jos\xC3\xA9_G\xC3\xB3mez.txt"},   // UTF-8 on disk
        {"Tab\tla", "/", "TR-A_2025-3-4_9-7_Tabla_.txt"},
    };
    for (const Caso& c : casos) {
        RegistroNatal r;
        asigna(r.Nombre, c.nombre);
        asigna(r.Apellido, c.apellido);
        const std::string ruta = ruta_listado("TR-A_", MomentoLocal{2025, 3, 4, 9, 7, 0}, r);
        EXPECT_EQ(ruta, carpeta->archivo(c.archivo)) << c.nombre;
        EXPECT_EQ(std::filesystem::path(ruta).parent_path(), std::filesystem::path(carpeta->ruta()));
        ASSERT_TRUE(escribe_listado(ruta, "x"));
        EXPECT_EQ(carpeta->lee(c.archivo), "x");
    }
}

TEST_F(Listados, FechaDelListado) {
    EXPECT_EQ(fecha_listado(2451545.0), "01-01-2000");
    EXPECT_EQ(fecha_listado(2299159.5), "04-10-1582");   // Julian calendar before the switch
    EXPECT_EQ(fecha_listado(2299172.0), "26-10-1582");
    EXPECT_EQ(fecha_listado(1757582.5), "01-01-0100");
}

TEST(AspectoGrado, TablaDeCasos) {
    struct Caso {
        double natal, avanzado;
        const char* nombre;
        int angulo;
        double separacion;
    };
    const Caso casos[] = {
        {10, 10.2, "Conj.", 0, 0.2},
        {10, 9.8, "Conj.,[v]", 0, 0.2},          // behind: counted the other way
        {10, 189.6, "Opos.", 180, 179.6},
        {10, 190.4, "Opos.,[v]", 180, 179.6},
        {10, 130.49, "Trig.", 120, 120.49},
        {10, 130.5, "", -3, 120.5},               // exactly half a degree: no aspect
        {10, 99.6, "Cuad.", 90, 89.6},
        {10, 280, "Cuad.,[v]", 90, 90},
        {350, 50, "Sext.", 60, 60},               // across 0 Aries
        {50, 350, "Sext.,[v]", 60, 60},
        {10, 40, "", -3, 30},                     // the semi-sextile is not among them
        {10, 160, "", -3, 150},
    };
    for (const Caso& c : casos) {
        int16_t angulo = 0;
        double s = 0;
        EXPECT_EQ(aspecto_grado(c.natal, c.avanzado, angulo, s), c.nombre) << c.natal << " " << c.avanzado;
        EXPECT_EQ(angulo, c.angulo);
        EXPECT_NEAR(s, c.separacion, 1e-9);
    }
}

TEST_F(Listados, DireccionesDeUnGrado) {
    // Sun at 10, Moon at 45.3, the cusps of equal houses from an Ascendant at 100.
    std::array<double, kPuntos> natal{};
    for (double& x : natal) x = 300;
    natal[1] = 10;
    natal[3] = 45.3;
    for (int k = 0; k < 12; ++k) natal[12 + k] = mod360(100 + 30 * k);
    const double inicio = 2451545.0;   // 1 January 2000, noon
    const std::string texto = lineas_un_grado(natal, inicio, nombres_listado());
    // the Sun, behind the Moon, reaches it after 35.3 years; the Moon, ahead, the Sun's
    // trine after 84.7
    const std::string conj = fecha_listado(inicio + 35.3 * 365.25) + " Sun Conj.,[v] Moon";
    const std::string trig = fecha_listado(inicio + 84.7 * 365.25) + " Moon Trig. Sun";
    EXPECT_NE(texto.find("\r\n" + conj + "\r\n"), std::string::npos) << conj;
    EXPECT_NE(texto.find("\r\n" + trig + "\r\n"), std::string::npos) << trig;
    EXPECT_NE(texto.find(fecha_listado(inicio + 54.7 * 365.25) + " Moon Cuad. Sun"), std::string::npos);
    EXPECT_NE(texto.find(fecha_listado(inicio + 95.3 * 365.25) + " Sun Sext. Moon"), std::string::npos);
    // a cusp against a body and a body against a cusp, never two cusps
    EXPECT_NE(texto.find(fecha_listado(inicio + 90 * 365.25) + " Ascendant Opos. Sun"), std::string::npos);
    EXPECT_NE(texto.find(fecha_listado(inicio + 90 * 365.25) + " Sun Conj. Ascendant"), std::string::npos);
    EXPECT_EQ(texto.find("Ascendant Conj. 2nd house"), std::string::npos);
    // nothing at year 0: the natal aspects are no directions
    EXPECT_EQ(texto.find(fecha_listado(inicio) + " "), std::string::npos);

    RegistroNatal r;
    asigna(r.Nombre, "Ana");
    asigna(r.Apellido, "Prueba");
    EstadoCalculo c;
    c.posiciones_carta[0] = natal;
    c.dia_juliano = inicio;
    const Listado l = lista_un_grado(c, r, MomentoLocal{2025, 1, 2, 3, 4, 0});
    ASSERT_EQ(l.estado, EstadoListado::escrito);
    const std::string archivo = carpeta->lee("1D_2025-1-2_3-4_Ana_Prueba.txt");
    EXPECT_EQ(archivo.substr(0, 11), " [Arc]  1\r\n");
    EXPECT_NE(archivo.find(" " + conj + "\r\n"), std::string::npos);
}

}  // namespace
