#include "helpviewer/linea_ayuda.h"

#include <gtest/gtest.h>

struct CasoLinea {
    const char* linea;
    const char* pagina;
    const char* titulo;
    int ancho, alto;
};

// The caption is cut after ".htm" whatever its case; sizes read with the program's number
// rule (blanks skipped, halves to even); what cannot size a window gives 7000.
constexpr CasoLinea casos[] = {
    {"/vk/English/help.htm, 9000, 12500", "/vk/English/help.htm", "/vk/English/help.htm", 9000, 12500},
    {"/vk/English/help.htm,11135,13750", "/vk/English/help.htm", "/vk/English/help.htm", 11135, 13750},
    {"/vk\\english\\Read_this.html, 21135, 23775", "/vk\\english\\Read_this.html",
     "/vk\\english\\Read_this.htm", 21135, 23775},
    {"/vk/English/Help-Atlas.HTM, 1, 2", "/vk/English/Help-Atlas.HTM", "/vk/English/Help-Atlas.HTM", 1, 2},
    {"readme.txt, 9000, 9000", "readme.txt", "rea", 9000, 9000},
    {"x.htm, 7000.5, 7002.5", "x.htm", "x.htm", 7000, 7002},
    {"x.htm, 9 000, 1E4", "x.htm", "x.htm", 9000, 10000},
    {"x.htm, letters, 5000", "x.htm", "x.htm", 7000, 5000},
    {"x.htm", "x.htm", "x.htm", 7000, 7000},
    {"x.htm, 9000", "x.htm", "x.htm", 9000, 7000},
    {"x.htm, 9000, 9000, 1234", "x.htm", "x.htm", 9000, 9000},
    {"x.htm, 40000, -5", "x.htm", "x.htm", 7000, 7000},
    {"x.htm, 0, 32767", "x.htm", "x.htm", 7000, 32767},
    {"x.htm, 32767.5, 32766.5", "x.htm", "x.htm", 7000, 32766},
    {"x.htm,,", "x.htm", "x.htm", 7000, 7000},
    {"  /vk/a b.htm  , 9000, 9000", "/vk/a b.htm", "  /vk/a b.htm", 9000, 9000},
    // a comma in the path cuts the page there; the rest is read as the width
    {"/vk/a,b/help.htm, 9000, 8000", "/vk/a", "/vk/a,b/help.htm", 7000, 9000},
    {"9, 9000, 9000", "9", "9, ", 9000, 9000},
    {"\xC3\xA9\xC3\xA8\xC3\xA0\xC3\xBC, 9000, 9000", "\xC3\xA9\xC3\xA8\xC3\xA0\xC3\xBC",
     "\xC3\xA9\xC3\xA8\xC3\xA0", 9000, 9000},
};

TEST(LineaAyuda, CamposDeLaLinea) {
    for (const auto& c : casos) {
        LineaAyuda l = lee_linea_ayuda(c.linea, "/vk");
        EXPECT_EQ(l.pagina, c.pagina) << c.linea;
        EXPECT_EQ(l.titulo, c.titulo) << c.linea;
        EXPECT_EQ(l.ancho, c.ancho) << c.linea;
        EXPECT_EQ(l.alto, c.alto) << c.linea;
    }
}

TEST(LineaAyuda, SinLineaLaPaginaDeInicio) {
    for (const char* linea : {"", "   ", " \t "}) {
        LineaAyuda l = lee_linea_ayuda(linea, "/opt/vk");
        EXPECT_EQ(l.pagina, "/opt/vk/English/help.htm") << '"' << linea << '"';
        EXPECT_EQ(l.titulo, "/opt/vk/English/help.htm");
        EXPECT_EQ(l.ancho, 7000);
        EXPECT_EQ(l.alto, 7000);
    }
    // an empty page field also gives the start page, with the sizes given
    LineaAyuda l = lee_linea_ayuda(" , 9000, 8000", "/opt/vk");
    EXPECT_EQ(l.pagina, "/opt/vk/English/help.htm");
    EXPECT_EQ(l.titulo, "/opt/vk/English/help.htm");
    EXPECT_EQ(l.ancho, 9000);
    EXPECT_EQ(l.alto, 8000);
}

// Another program may pass anything: a line of any length or bytes gives a bounded page
// and caption, never a crash.
TEST(LineaAyuda, LineasLargasOExtranas) {
    const std::string larga = "/vk/English/" + std::string(100000, 'a') + ".htm, 9000, 9000";
    LineaAyuda l = lee_linea_ayuda(larga, "/vk");
    EXPECT_LE(l.pagina.size(), kLineaMaxima);
    EXPECT_LE(l.titulo.size(), static_cast<size_t>(kTituloMaximo) * 4);
    EXPECT_EQ(l.ancho, kTamanoDefecto);   // the sizes lie beyond what is read
    // control characters never reach the caption; bytes that are no UTF-8 are kept as they are
    l = lee_linea_ayuda("/vk/Eng\tlish/a\nb\x01\x7F\xFF\xC3.htm, 9000, 8000", "/vk");
    EXPECT_EQ(l.titulo, "/vk/Eng lish/a b  \xFF\xC3.htm");
    EXPECT_EQ(l.ancho, 9000);
    EXPECT_EQ(l.alto, 8000);
    l = lee_linea_ayuda(std::string(5000, ','), "/vk");
    EXPECT_EQ(l.pagina, "/vk/English/help.htm");
}

TEST(LineaAyuda, DentroDeCarpeta) {
    struct Caso {
        const char* ruta;
        bool dentro;
    };
    const Caso casos[] = {
        {"/vk/English/help.htm", true},       {"/vk/English/sub/x.htm", true},
        {"/vk/English/./help.htm", true},     {"/vk/English/../natal.nat", false},
        {"/vk/English/../../etc/passwd", false}, {"/vk/English2/x.htm", false},
        {"/vk/English", false},               {"/etc/passwd", false},
        {"", false},                          {"/vk/English/a/../../English/b.htm", true},
    };
    for (const Caso& c : casos) EXPECT_EQ(dentro_de_carpeta(c.ruta, "/vk/English"), c.dentro) << c.ruta;
    EXPECT_TRUE(dentro_de_carpeta("/vk/English/x.htm", "/vk/English/"));
}
