// The families file and the points files on small fixtures: the family of an angle by
// whole degrees, the first family that holds it, a gap in the keys, families beyond the
// aspectarian's twenty, the groups, the aspect keys and the factor points scaled by the
// strength; values out of range left out and named with their file and line.
#include <gtest/gtest.h>

#include <string>

#include "aspectarian/familias.h"
#include "platform/rutas.h"
#include "tests/common/carpeta_prueba.h"

namespace {

constexpr const char* kFamilias =
    "; harmonic families\r\n"
    "[fam1]\r\n1=Conjunction,0,8\r\n2=Conjunction,360,8\r\n"
    "[fam2]\r\n1=Opposition,180,8\r\n"
    "[fam3]\r\n1=Trine,120,6\r\n2=Almost a turn,359.5,1\r\n4=never read,90,1\r\n"
    "[fam4]\r\n1=Trine again,120,6\r\n"
    "[fam5]\r\n1=out of range,720,1\r\n2=Quintile,72,2\r\n3=no angle\r\n4=Biquintile,144,2\r\n"
    "[fam21]\r\n1=beyond the twenty,150,1\r\n"
    "[Grupos]\r\nSU=Lights\r\nmo=Lights\r\nEN=\r\n";

constexpr const char* kPuntos =
    "[puntos]\r\n"
    "naSu-naMo,H3=10,0,5,0,0,0,0,0\r\n"
    "naSu-naMo,PA=0,0,0,0,0,0,4,0,99,98\r\n"
    "naSu-naMe,H2=1,2\r\n"
    "naSu-naVe,H1=1e400,3,0,0,0,0,0,0\r\n"
    "naSu-naMa,H4=\r\n";

class Datos : public ConCarpeta {};

TEST_F(Datos, FamiliaDeUnAnguloPorGradosEnteros) {
    const FamiliasArmonicas f = lee_familias(lee_archivo_datos(kFamilias, "Familias.ini"));
    struct Caso {
        double exacto;
        const char* familia;
        const char* que;
    };
    const Caso casos[] = {
        {0, "1", "the declination aspects report 0"},
        {0.99, "1", "whole degrees are compared"},
        {360, "1", ""},
        {359.9, "3", "359.9 belongs to an entry of 359.5, not to one of 360"},
        {180.5, "2", ""},
        {120.7, "3", "an angle in two families: the smaller number"},
        {90, "0", "key 4 follows a gap and is never read"},
        {72.4, "5", "the entries after one out of range are read"},
        {144, "5", "and after one without an angle"},
        {150, "0", "family 21 lies beyond the aspectarian's twenty"},
        {-0.5, "0", "whole degrees towards minus infinity"},
    };
    for (const Caso& c : casos) EXPECT_EQ(dame_familia(f, c.exacto), c.familia) << c.exacto << " " << c.que;
    // the two entries left out are named with the file and their line
    ASSERT_EQ(f.avisos.size(), 2u);
    EXPECT_NE(f.avisos[0].find("Familias.ini, line 14"), std::string::npos) << f.avisos[0];
    EXPECT_NE(f.avisos[1].find("Familias.ini, line 16"), std::string::npos) << f.avisos[1];
}

TEST_F(Datos, GruposDeLosPuntos) {
    const FamiliasArmonicas f = lee_familias(lee_archivo_datos(kFamilias, "Familias.ini"));
    EXPECT_EQ(dame_grupo(f, 1), "Lights");
    EXPECT_EQ(dame_grupo(f, 3), "Lights");   // keys without regard to case
    EXPECT_EQ(dame_grupo(f, 21), "0");       // empty
    EXPECT_EQ(dame_grupo(f, 2), "0");        // missing
    EXPECT_EQ(dame_grupo(f, 99), "0");
}

TEST_F(Datos, SinArchivosTodoCuentaCero) {
    const FamiliasArmonicas f = lee_familias(abre_archivo_datos(carpeta->archivo("no_hay.ini")));
    const PuntosFactores p = lee_puntos(abre_archivo_datos(carpeta->archivo("tampoco.ini")));
    EXPECT_EQ(dame_familia(f, 120), "0");
    EXPECT_EQ(dame_grupo(f, 1), "0");
    EXPECT_EQ(dame_puntos_v4(p, "naSu-naMo", "H3-Trine", 100), ",0,0,0,0,0,0,0,0");
    EXPECT_TRUE(f.avisos.empty());
}

TEST(ClaveAspecto, DelNombre) {
    struct Caso {
        const char* nombre;
        const char* clave;
    };
    const Caso casos[] = {
        {"H5-Quintile", "H5"}, {"H5-Quintile>", "H5"}, {"H8>", "H8"}, {"H16<", "H16"},
        {"Trine", "Trine"},    {"PA", "PA"},           {"", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(clave_aspecto_puntos(c.nombre), c.clave) << c.nombre;
}

TEST_F(Datos, PuntosDeUnAspectoPorSuFuerza) {
    const PuntosFactores p = lee_puntos(lee_archivo_datos(kPuntos, "Puntos-NA.ini"));
    struct Caso {
        const char* par;
        const char* aspecto;
        double fuerza;
        const char* puntos;
    };
    const Caso casos[] = {
        {"naSu-naMo", "H3-Trine", 80, ",8.00,0,4.00,0,0,0,0,0"},
        {"NASU-NAMO", "H3>", 100, ",10.00,0,5.00,0,0,0,0,0"},
        {"naSu-naMo", "PA", 50, ",0,0,0,0,0,0,2.00,0"},          // the fields past the eighth are ignored
        {"naSu-naMe", "H2-Opposition", 100, ",1.00,2.00,0,0,0,0,0,0"},   // missing fields are 0
        {"naSu-naVe", "H1-Conjunction", 100, ",0,3.00,0,0,0,0,0,0"},     // out of range: 0
        {"naSu-naMa", "H4-Square", 100, ",0,0,0,0,0,0,0,0"},             // an empty value
        {"naMo-naSu", "H3-Trine", 100, ",0,0,0,0,0,0,0,0"},              // no such key
    };
    for (const Caso& c : casos) EXPECT_EQ(dame_puntos_v4(p, c.par, c.aspecto, c.fuerza), c.puntos) << c.par << " " << c.aspecto;
    ASSERT_EQ(p.avisos.size(), 1u);
    EXPECT_NE(p.avisos[0].find("Puntos-NA.ini, line 5"), std::string::npos) << p.avisos[0];
}

TEST_F(Datos, ArchivoDePuntosDeCadaModo) {
    EXPECT_EQ(dame_ini_puntos(1), ruta_programa("Puntos-NA.ini"));
    EXPECT_EQ(dame_ini_puntos(2), ruta_programa("Puntos-TR.ini"));
    EXPECT_EQ(dame_ini_puntos(3), ruta_programa("Puntos-SI.ini"));
    EXPECT_EQ(dame_ini_puntos(0), "");
    EXPECT_EQ(dame_ini_puntos(4), "");
}

TEST_F(Datos, LosArchivosDePuntosQueSeEnvianCubrenCadaAspecto) {
    // every aspect the shipped language file names, every pair of each mode
    const char* claves[] = {"H1", "H2", "H3", "H4", "H5", "H6", "H8", "H12", "PA", "AP"};
    struct Modo {
        int modo;
        const char* prefijo;
        bool triangulo;
    };
    for (const Modo& m : {Modo{1, "na", true}, Modo{2, "tr", false}, Modo{3, "si", false}}) {
        const PuntosFactores p = lee_puntos(abre_archivo_datos(dame_ini_puntos(m.modo)));
        EXPECT_TRUE(p.avisos.empty());
        for (int i = 1; i <= 21; ++i)
            for (int j = m.triangulo ? i + 1 : 1; j <= 21; ++j)
                for (const char* c : claves) {
                    const std::string par = std::string(m.prefijo) + codigo_par(i) + "-na" + codigo_par(j);
                    EXPECT_TRUE(p.puntos.count(nombre_ini(par + "," + c))) << par << " " << c;
                }
    }
    // the Sun and the Moon in trine feed the factor of 3 only; the Ascendant and the
    // Descendant, always opposite, give nothing
    const PuntosFactores na = lee_puntos(abre_archivo_datos(dame_ini_puntos(1)));
    EXPECT_EQ(dame_puntos_v4(na, "naSu-naMo", "H3-Trine", 100), ",0,0,5.77,0,0,0,0,0");
    EXPECT_EQ(dame_puntos_v4(na, "naSu-naMo", "H6-Sextile", 100), ",0,2.04,2.04,0,0,0,0,0");
    EXPECT_EQ(dame_puntos_v4(na, "naAs-naDs", "H2-Opposition", 100), ",0,0,0,0,0,0,0,0");
}

TEST_F(Datos, UnArchivoDemasiadoGrandeSeLeeHastaElLimite) {
    std::string grande = "[puntos]\r\nnaSu-naMo,H3=1,1,1,1,1,1,1,1\r\n";
    grande.resize(kMaxArchivoDatos + 100, ' ');
    const PuntosFactores p = lee_puntos(lee_archivo_datos(grande, "Puntos-NA.ini"));
    EXPECT_EQ(p.puntos.size(), 1u);
    ASSERT_FALSE(p.avisos.empty());
    EXPECT_NE(p.avisos[0].find("Puntos-NA.ini"), std::string::npos);
}

}  // namespace
