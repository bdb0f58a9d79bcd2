#include <gtest/gtest.h>

#include <cstdio>

#include "calc/estado.h"
#include "core/error_archivo.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/rutas.h"
#include "tests/common/carpeta_prueba.h"
#include "wave/aspectos_onda.h"
#include "wave/estado.h"

namespace {

// Triples: selector 1 is harmonious, 2 tense, 3 a void combination.
const std::string kTriples = ",1,0,a,0,1,b,0,0,d";

class AspectosOnda : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        onda() = EstadoOnda{};
        carta = EstadoCalculo{};
    }
    void usa(const std::string& contenido) {
        carpeta->escribe("Aspect_Files/prueba.aps", contenido);
        escribe_prefer("Aspectos", "file", "Aspect_Files\\prueba.aps");
        int16_t cual = 0;
        carga_aspectos(onda(), ruta_nombrada(lee_prefer("Aspectos", "file")), cual);
        ultima = cual;
    }
    int ultima = -2;
    EstadoCalculo carta;   // the declinations the matcher reads
};

TEST_F(AspectosOnda, LaListaTerminaEnLaPrimeraClaveVacia) {
    usa("[Aspectos]\r\n0=Conj,0,8,1" + kTriples + "\r\n1=Opp,180,8,1" + kTriples + "\r\n2=Tri,120,6,1" + kTriples +
        "\r\n3=\r\n4=Sq,90,6,1" + kTriples + "\r\n[MO]\r\nSU=1,1,1,1,1\r\n[puntos]\r\nfactorb=1\r\n");
    EXPECT_EQ(ultima, 2);
    EXPECT_EQ(onda().lineas.size(), 3u);
    EXPECT_EQ(onda().celdas_pares[3][1], "1,1,1,1,1");   // section MO, key SU
    EXPECT_EQ(onda().celdas_pares[1][3], "");
    EXPECT_EQ(dame_factorb(carpeta->archivo("Aspect_Files/prueba.aps")), -1);
    EXPECT_EQ(dame_factor(carpeta->archivo("Aspect_Files/prueba.aps")), 0);
    EXPECT_EQ(dame_factipo(carpeta->archivo("no_existe.aps")), 0);
}

TEST_F(AspectosOnda, QuinientasLineasComoMaximo) {
    std::string t = "[Aspectos]\r\n";
    for (int k = 0; k <= 500; ++k) t += std::to_string(k) + "=A" + std::to_string(k) + ",0,1,1" + kTriples + "\r\n";
    usa(t);
    EXPECT_EQ(ultima, 499);
    usa("[Aspectos]\r\n0=\r\n");
    EXPECT_EQ(ultima, -1);
    // a text without aspect lines, an empty file and a missing one load as no aspects
    for (const char* texto : {"no aspects here\r\n\tDESCRIP=x\r\n", ""}) {
        usa(texto);
        EXPECT_EQ(ultima, -1);
    }
    int16_t cual = 3;
    carga_aspectos(onda(), carpeta->archivo("no_existe.aps"), cual);
    EXPECT_EQ(cual, -1);
}

// An aspect file chosen outside the program folder is named by its full path and read
// from there.
TEST_F(AspectosOnda, ArchivoFueraDeLaCarpetaDelPrograma) {
    const std::string fuera = carpeta_programa() + "_fuera.aps";
    ASSERT_TRUE(escribe_bytes_seguro(fuera, "[Aspectos]\r\n0=Conj,0,8,1" + kTriples + "\r\n1=\r\n[MO]\r\nSU=1,1,1,1,1\r\n"));
    escribe_prefer("Aspectos", "file", fuera);
    int16_t cual = -2;
    carga_aspectos(onda(), ruta_nombrada(lee_prefer("Aspectos", "file")), cual);
    std::remove(fuera.c_str());
    EXPECT_EQ(cual, 0);
    EXPECT_EQ(onda().celdas_pares[3][1], "1,1,1,1,1");
}

// A value out of range refuses the whole file, naming it and the line; the file loaded
// before stays loaded. (An angle of 40000 aborted the program; a switch of 1E10 read as
// an integer it cannot be.)
TEST_F(AspectosOnda, ValorFueraDeRangoRechazaElArchivo) {
    struct Caso {
        std::string texto;
        size_t linea;
        const char* motivo;
    };
    const std::string buena = "0=Conj,0,8,1" + kTriples + "\r\n";
    const Caso casos[] = {
        {"[Aspectos]\r\n" + buena + "1=Big,40000,8,1" + kTriples + "\r\n", 3, "aps_angulo"},
        {"[Aspectos]\r\n" + buena + "1=Neg,-3,1,1" + kTriples + "\r\n", 3, "aps_angulo"},
        {"[Aspectos]\r\n1=x\r\n0=Tri,120,-1,1" + kTriples + "\r\n", 3, "aps_orbe"},
        {"[Aspectos]\r\n" + buena + "1=Wide,90,9E99,1" + kTriples + "\r\n", 3, "aps_orbe"},
        {"[Aspectos]\r\n" + buena + "[MO]\r\n\r\nSU=1,1,1,1,1E10\r\n", 5, "aps_selector"},
        {"[Aspectos]\r\n" + buena + "[SU]\r\nMO=1,1,1,1,-40000\r\n", 4, "aps_selector"},
        {"[Puntos]\r\nfactorb=1\r\nfactor=1E10\r\n[Aspectos]\r\n" + buena, 3, "aps_interruptor"},
        {"[Aspectos]\r\n" + buena + "[puntos]\r\nfactipo=-99999\r\n", 4, "aps_interruptor"},
        // no aspect file at all: a picture, and an aspect file saved as UTF-16 (each would score 0 everywhere)
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 2, "aps_binario"},
        {std::string("[\0A\0s\0p\0]\0\r\0\n\0", 16), 1, "aps_binario"},
    };
    const std::string ruta = carpeta->archivo("Aspect_Files/prueba.aps");
    for (const Caso& c : casos) {
        usa("[Aspectos]\r\n" + buena + "1=Sq,90,6,1" + kTriples + "\r\n[MO]\r\nSU=1,1,1,1,1\r\n");
        ASSERT_EQ(ultima, 1);
        carpeta->escribe("Aspect_Files/prueba.aps", c.texto);
        int16_t cual = 7;
        try {
            carga_aspectos(onda(), ruta, cual);
            ADD_FAILURE() << "accepted: " << c.texto;
        } catch (const ErrorArchivo& e) {
            EXPECT_EQ(e.archivo, ruta);
            EXPECT_EQ(e.linea, c.linea) << c.texto;
            EXPECT_EQ(e.motivo, c.motivo) << c.texto;
            EXPECT_NE(std::string(e.what()).find(", line " + std::to_string(c.linea)), std::string::npos) << e.what();
        }
        EXPECT_EQ(cual, 7);
        EXPECT_EQ(onda().ultima_linea, 1);   // the file before, whole
        EXPECT_EQ(onda().celdas_pares[3][1], "1,1,1,1,1");
    }
    // the switch reader never makes an integer of a value out of range
    carpeta->escribe("Aspect_Files/prueba.aps", "[Puntos]\r\nfactor=1E10\r\nfactipo=-9E99\r\n");
    EXPECT_EQ(dame_factor(ruta), 0);
    EXPECT_EQ(dame_factipo(ruta), 0);
}

// The edges of each range are accepted: angles 0 to 360 and -1, -2 of declination, orbs 0
// to 360, selectors and switches of 16 bits.
TEST_F(AspectosOnda, BordesDeLosRangos) {
    usa("[Puntos]\r\nfactor=32767\r\nfactorb=-1\r\n[Aspectos]\r\n0=A,0,0,1" + kTriples + "\r\n1=B,360,360,1" +
        kTriples + "\r\n2=C,-2,1,1" + kTriples + "\r\n3=D,-1,1,1" + kTriples +
        "\r\n[MO]\r\nSU=1,1,1,1,25\r\nME=1,1,1,1,-32767\r\nVE=1,1,1,1\r\n");
    EXPECT_EQ(ultima, 3);
    EXPECT_EQ(onda().celdas[3][1].selector, 25);
    EXPECT_EQ(dame_factor(carpeta->archivo("Aspect_Files/prueba.aps")), -32767);
}

TEST(TextoPuntuacion, SelectorYLineaCorta) {
    const std::string l = "Conj,0,8,1,1,0,a,0,1,b";
    EXPECT_EQ(texto_puntuacion(l, 1), "Conj,0,8,1,1,0,a");
    EXPECT_EQ(texto_puntuacion(l, 2), "Conj,0,8,1,0,1,b");
    EXPECT_EQ(texto_puntuacion(l, 3), "");    // line too short
    EXPECT_EQ(texto_puntuacion(l, 26), "");
    EXPECT_EQ(texto_puntuacion(l, 0), "");
    EXPECT_TRUE(comodin_tipo("a", "a"));
    EXPECT_TRUE(comodin_tipo("c", "b"));
    EXPECT_FALSE(comodin_tipo("a", "b"));
}

TEST_F(AspectosOnda, CoincidenciaEnLongitud) {
    usa("[Aspectos]\r\n0=Conj,0,8,1" + kTriples + "\r\n1=Conj2,360,8,1" + kTriples + "\r\n2=Sq,90,6,2" + kTriples +
        "\r\n3=Sq2,90,6,2" + kTriples + "\r\n"
        "[MO]\r\nSU=1,2,3,4,1\r\nME=1,1,1,1,2\r\nVE=1,1,1,1,3\r\nMA=1,1,1,1,26\r\n");
    struct Caso { double desde, hasta; int clave; int codigo; const char* linea; };
    const Caso casos[] = {
        {10, 17.9, 1, 0, "Conj"},       // inside the orb
        {10, 18, 1, -3, ""},            // exactly angle + orb: no
        {10, 10, 1, 0, "Conj"},
        {10, 5, 1, 360, "Conj2"},       // 5 degrees behind: distance 355 fits only 360
        {0, 90, 4, 90, "Sq"},           // two lines fit: the lower key wins
        {0, 84, 4, -3, ""},
        {0, 90, 5, -3, ""},             // void combination 0,0,d
        {0, 90, 6, -3, ""},             // selector outside 1 to 25
        {0, 90, 7, -3, ""},             // no cell
    };
    for (const auto& c : casos) {
        int16_t codigo = 99;
        double d = 0;
        std::string t = busca_aspecto_longitud(onda(), c.desde, c.hasta, c.clave, 3, codigo, d);
        EXPECT_EQ(codigo, c.codigo) << c.desde << " " << c.hasta << " " << c.clave;
        EXPECT_EQ(t.find(c.linea) != std::string::npos, true) << t;
        if (c.codigo != -3) EXPECT_EQ(t.empty(), false);
        else EXPECT_EQ(t, "");
    }
    int16_t codigo = 0;
    double d = 0;
    EXPECT_EQ(busca_aspecto_longitud(onda(), 10, 13, 1, 3, codigo, d), " 3, 1, 1,2,3,4,1, Conj,0,8,1,1,0,a");
    EXPECT_DOUBLE_EQ(d, 3);
    EXPECT_EQ(busca_aspecto_longitud(onda(), 0, 90, 4, 3, codigo, d), " 3, 4, 1,1,1,1,2, Sq,90,6,2,0,1,b");
}

TEST_F(AspectosOnda, CoincidenciaEnDeclinacion) {
    usa("[Aspectos]\r\n0=Par,-1,1,1" + kTriples + "\r\n1=Par2,-1,1,1" + kTriples + "\r\n2=Contra,-2,1,1" + kTriples +
        "\r\n3=Conj,0,8,1" + kTriples + "\r\n[MO]\r\nSU=1,1,1,1,1\r\n");
    struct Caso { double d0, d1; int codigo; double distancia; const char* linea; };
    const Caso casos[] = {
        {10.2, -10.0, -2, 0.2, "Contra"},
        {10.2, 10.0, -1, 0.2, "Par2"},    // the last fitting line wins
        {10.2, 11.5, -3, 0, ""},
        {0.0, 0.5, -2, 0.5, "Contra"},    // the sign of 0 equals only another 0
        {0.0, 0.0, -1, 0, "Par2"},
    };
    for (const auto& c : casos) {
        carta.declinaciones[0][1] = c.d0;   // natal Sun
        carta.declinaciones[1][3] = c.d1;   // transiting Moon
        int16_t codigo = 0;
        double d = -1;
        std::string t = busca_aspecto_declinacion(onda(), carta, 100, 50, 1, 3, codigo, d);
        EXPECT_EQ(codigo, c.codigo) << c.d0 << " " << c.d1;
        if (c.codigo != -3) {
            EXPECT_NEAR(d, c.distancia, 1e-12);
            EXPECT_NE(t.find(c.linea), std::string::npos) << t;
            EXPECT_EQ(t.substr(0, 8), " 3, 1,  ");
        } else {
            EXPECT_EQ(t, "");
        }
    }
}

}  // namespace
