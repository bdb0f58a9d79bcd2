/*
 * Pins down the 590-byte natal record, from single fields to the file that holds many of them.
 * ejemplo() fills a record through asigna(), and bytes_registro() turns it into the byte image
 * that the layout and file tests compare. The file tests number records from 1, over a path that
 * ruta_archivo_natal() resolves against the fixture's folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/registro.h"
#include "platform/rutas.h"
#include "tests/common/carpeta_prueba.h"

namespace {

RegistroNatal ejemplo(const char* nombre) {
    RegistroNatal r;
    asigna(r.Nombre, nombre);
    asigna(r.Apellido, "P\xE9rez");
    asigna(r.Sexo, "F");
    asigna(r.Anio, "-044");
    asigna(r.Mes, "03");
    asigna(r.Dia, "15");
    asigna(r.Hora, "24");
    asigna(r.HusoHor, "-0");
    asigna(r.LonGra, "003 ");
    asigna(r.Lugar, "Madrid,Spain");
    asigna(r.Foto, "Vk.jpg");
    return r;   // Reside and the reserved fields stay NUL
}

class Registros : public ConCarpeta {};

// Minutes take the sign of the hours: -05 and 45 give -(5 + 45/60) = -5.75. With "-0" the sign has
// to come from the text, as a whole number zero would lose it and give +0.5.
TEST(Registro, HusoDeLasHorasYLosMinutos) {
    struct Caso { const char* horas; const char* minutos; float huso; };
    const Caso casos[] = {
        {"01", "00", 1.0f}, {"-05", "45", -5.75f}, {"-0", "30", -0.5f},   // the sign lives in the hours
        {" 3", "30", 3.5f},
    };
    for (const Caso& c : casos) {
        RegistroNatal r;
        asigna(r.HusoHor, c.horas);
        asigna(r.HusoMin, c.minutos);
        EXPECT_EQ(huso_registro(r), c.huso) << c.horas << ":" << c.minutos;
    }
    EXPECT_EQ(huso_registro(RegistroNatal{}), 0.0f);   // fields never assigned
}

// The offsets follow from the field widths: Nombre fills bytes 0 to 24, Apellido starts at 25 and
// Sexo at 50. Changing a width moves the fields after it, and files already written would no
// longer read.
TEST(Registro, CamposEnSuSitio) {
    RegistroNatal r = ejemplo("Ana");
    std::string b = bytes_registro(r);
    ASSERT_EQ(b.size(), 590u);
    EXPECT_EQ(b.substr(0, 25), "Ana" + std::string(22, ' '));
    EXPECT_EQ(b.substr(25, 6), "P\xE9rez ");
    EXPECT_EQ(b.substr(50, 1), "F");
    EXPECT_EQ(b.substr(51, 4), "-044");
    EXPECT_EQ(b.substr(59, 2), "24");
    EXPECT_EQ(b.substr(72, 3), "-0 ");
    EXPECT_EQ(b.substr(77, 4), "003 ");
    EXPECT_EQ(b.substr(94, 12), "Madrid,Spain");
    EXPECT_EQ(b.substr(315, 50), std::string(50, '\0'));   // Reside never assigned
    EXPECT_EQ(b.substr(540, 6), "Vk.jpg");
    asigna(r.Nombre, std::string(40, 'x'));                  // too long: cut at the width
    // The 15 characters over the width must not spill into Apellido, which comes next.
    EXPECT_EQ(campo(r.Nombre), std::string(25, 'x'));
    EXPECT_EQ(campo(r.Apellido).substr(0, 5), "P\xE9rez");
}

// An existing number overwrites and the next free one appends; with two records stored, 4 would
// skip 3 and is refused.
TEST_F(Registros, EscritoYLeidoEsIdentico) {
    std::string ruta = ruta_archivo_natal("prueba.nat");
    EXPECT_EQ(cuenta_registros(ruta), 0);
    ASSERT_TRUE(escribe_registro(ruta, 1, ejemplo("Ana")));
    ASSERT_TRUE(escribe_registro(ruta, 2, ejemplo("Luis")));
    EXPECT_FALSE(escribe_registro(ruta, 4, ejemplo("Hueco")));   // no gaps
    ASSERT_TRUE(escribe_registro(ruta, 1, ejemplo("Eva")));       // in place
    EXPECT_EQ(cuenta_registros(ruta), 2);
    RegistroNatal leido;
    ASSERT_TRUE(lee_registro(ruta, 2, leido));
    EXPECT_EQ(bytes_registro(leido), bytes_registro(ejemplo("Luis")));
    ASSERT_TRUE(lee_registro(ruta, 1, leido));
    EXPECT_EQ(bytes_registro(leido), bytes_registro(ejemplo("Eva")));
    EXPECT_FALSE(lee_registro(ruta, 3, leido));
    EXPECT_FALSE(lee_registro(ruta, 0, leido));
}

// 590 + 300 = 890 bytes, so one whole record counts and the second can't be read.
TEST_F(Registros, ArchivoTruncadoSoloCuentaRegistrosEnteros) {
    std::string b = bytes_registro(ejemplo("Ana")) + bytes_registro(ejemplo("Luis")).substr(0, 300);
    carpeta->escribe("corto.nat", b);
    std::string ruta = ruta_archivo_natal("corto.nat");
    EXPECT_EQ(cuenta_registros(ruta), 1);
    RegistroNatal r;
    EXPECT_TRUE(lee_registro(ruta, 1, r));
    EXPECT_FALSE(lee_registro(ruta, 2, r));
    EXPECT_EQ(std::filesystem::file_size(ruta), b.size());   // a read never truncates
    EXPECT_EQ(registro_de_bytes("abc").Nombre[3], '\0');
}

TEST_F(Registros, RutaDelArchivoDePersonas) {
    EXPECT_EQ(ruta_archivo_natal("natal.nat"), carpeta->ruta() + "/natal.nat");
    EXPECT_EQ(ruta_archivo_natal("C:\\otra\\gente.nat"), "C:/otra/gente.nat");
}

// A photo is a file of the program folder, whatever the record holds.
TEST_F(Registros, LaFotoSoloDentroDeLaCarpetaDelPrograma) {
    struct Caso { std::string foto; std::string ruta; };
    // Outer blanks and trailing NULs are dropped, and a separator, a drive, "." or ".." alone
    // gives an empty path. The explicit length 9 keeps both NULs in the string.
    const Caso casos[] = {
        {"Vk.jpg", ruta_programa("Vk.jpg")},
        {"  ann.jpg  ", carpeta->ruta() + "/ann.jpg"},
        {std::string("ann.jpg\0\0", 9), carpeta->ruta() + "/ann.jpg"},
        {"..ann.jpg", carpeta->ruta() + "/..ann.jpg"},
        {"../../etc/passwd", ""}, {"/etc/passwd", ""}, {"fotos/ann.jpg", ""}, {"..\\..\\x.jpg", ""},
        {"C:\\x.jpg", ""},       {"..", ""},          {".", ""},              {"", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(ruta_foto(c.foto), c.ruta) << c.foto;
}

}  // namespace
