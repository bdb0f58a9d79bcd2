// The graph window's list files (.tgm) and comment files (.tcm).
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "graph/listas.h"
#include "tests/common/carpeta_prueba.h"

namespace {

// Supplies graph files with one line of filler: the list functions tested here accept a path whose
// file exists, whatever that file holds.
class Listas : public ConCarpeta {
protected:
    std::string grafico(const std::string& nombre) {
        carpeta->escribe(nombre, "x\r\n");
        return carpeta->archivo(nombre);
    }
};

TEST_F(Listas, EscritaYLeidaDeNuevo) {
    // Both files must exist before the list is read, or their paths would land in faltan instead
    // of rutas.
    const std::string a = grafico("a.tgr"), b = grafico("b.tgr");
    // a set opened from a path and mixed with another: the marker, two paths, an empty line
    const std::string texto = texto_lista_graficos({"[1]", a, b});
    // The closing empty line is added by the writer; the three elements passed in hold none.
    EXPECT_EQ(texto, "[1]\r\n" + a + "\r\n" + b + "\r\n\r\n");
    carpeta->escribe("l.tgm", texto);
    const ListaLeida l = lee_lista_graficos(carpeta->archivo("l.tgm"));
    EXPECT_EQ(l.error, "");
    // Reading turns the marker into an empty first element and the closing line into an empty last
    // one, so the graphs start at index 1.
    EXPECT_EQ(l.rutas, (std::vector<std::string>{"", a, b, ""}));
    EXPECT_TRUE(l.faltan.empty());
    // that set written again starts with an empty line; empty elements are left out
    EXPECT_EQ(texto_lista_graficos(l.rutas), "\r\n" + a + "\r\n" + b + "\r\n\r\n");
    // A lone empty element gives one line break, not a leading and a closing one.
    EXPECT_EQ(texto_lista_graficos({""}), "\r\n");
    // LF-only lines read too
    carpeta->escribe("lf.tgm", "[1]\n" + a + "\n");
    // Here no empty line follows the path, yet the result ends in one empty element just as above.
    EXPECT_EQ(lee_lista_graficos(carpeta->archivo("lf.tgm")).rutas, (std::vector<std::string>{"", a, ""}));
}

TEST_F(Listas, UnGraficoQueFaltaSeNombraYLosDemasSeCargan) {
    const std::string a = grafico("a.tgr");
    // The missing graph stands before the present one, so this also shows that reading goes on
    // after a gap.
    carpeta->escribe("l.tgm", "[1]\r\n" + carpeta->archivo("gone.tgr") + "\r\n" + a + "\r\n\r\n");
    const ListaLeida l = lee_lista_graficos(carpeta->archivo("l.tgm"));
    EXPECT_EQ(l.error, "");
    // A missing path leaves no hole: the next graph moves up to index 1, and error stays empty
    // because the list itself was readable.
    EXPECT_EQ(l.rutas, (std::vector<std::string>{"", a, ""}));
    EXPECT_EQ(l.faltan, (std::vector<std::string>{carpeta->archivo("gone.tgr")}));
}

TEST_F(Listas, ArchivosQueNoSonUnaLista) {
    const std::string a = grafico("a.tgr");
    struct Caso {
        const char* que;
        std::string bytes;
        const char* motivo;
    };
    const Caso casos[] = {
        {"empty", "", "no graph"},
        {"marker only", "[1]\r\n\r\n", "no graph"},
        {"binary", std::string("[1]\r\n") + a + std::string("\0\x01\x02", 3) + "\r\n", "line 2"},
        {"huge", std::string(kMaxListaGraficos + 1, 'a'), "too large"},
        {"a path too long", "[1]\r\n" + std::string(kMaxRuta + 1, 'a') + "\r\n", "line 2"},
    };
    for (const Caso& c : casos) {
        carpeta->escribe("m.tgm", c.bytes);
        const std::string antes = carpeta->lee("m.tgm");
        const ListaLeida l = lee_lista_graficos(carpeta->archivo("m.tgm"));
        // The message must name the file as well as the reason, and no path may be handed over
        // from a refused list.
        EXPECT_NE(l.error.find("m.tgm"), std::string::npos) << c.que << ": " << l.error;
        EXPECT_NE(l.error.find(c.motivo), std::string::npos) << c.que << ": " << l.error;
        EXPECT_TRUE(l.rutas.empty()) << c.que;
        EXPECT_EQ(carpeta->lee("m.tgm"), antes) << c.que;
    }
    // A list file that does not exist is an error too, unlike a missing graph inside a list.
    EXPECT_NE(lee_lista_graficos(carpeta->archivo("no.tgm")).error, "");
}

TEST(NombreLista, ConExtension) {
    struct Caso { const char* respuesta; const char* nombre; };
    const Caso casos[] = {
        {"lista", "lista.TGM"},
        {" lista ", "lista.TGM"},
        {"lista.txt", "lista.txt"},
        {"/home/u/v1.2/lista", "/home/u/v1.2/lista.TGM"},   // a "." of a folder does not count
        {"/home/u/lista.tgm", "/home/u/lista.tgm"},
    };
    // Blanks around the answer are trimmed, and an extension already there is kept in its own case
    // and kind.
    for (const Caso& c : casos) EXPECT_EQ(con_extension(c.respuesta, ".TGM"), c.nombre) << c.respuesta;
}

TEST_F(Listas, ComentarioEscritoVistoYQuitado) {
    const std::string g = grafico("ana.tgr");
    // Having no comment file counts as an empty comment.
    EXPECT_EQ(lee_comentario_grafico(g).texto, "");
    ASSERT_TRUE(escribe_comentario(g, "a good week"));
    // The line end is added on writing and taken off on reading, so the text comes back as it was
    // given.
    EXPECT_EQ(carpeta->lee("ana.tcm"), "a good week\r\n");
    EXPECT_EQ(lee_comentario_grafico(g).texto, "a good week");
    // an empty comment removes the file
    ASSERT_TRUE(escribe_comentario(g, ""));
    EXPECT_FALSE(std::filesystem::exists(carpeta->archivo("ana.tcm")));
    EXPECT_TRUE(escribe_comentario(g, ""));   // nothing there: nothing to do
    // a path without ".tgr" has no comment file
    EXPECT_FALSE(escribe_comentario(carpeta->archivo("ana.txt"), "x"));
}

TEST_F(Listas, ComentariosQueNoSePuedenLeer) {
    const std::string g = grafico("ana.tgr");
    // One text is a character over the limit; the other holds a zero byte, and its length of 7
    // keeps the bytes after that zero.
    for (const std::string& bytes : {std::string(kMaxComentario + 1, 'x'), std::string("ab\0cd\r\n", 7)}) {
        carpeta->escribe("ana.tcm", bytes);
        const ComentarioLeido c = lee_comentario_grafico(g);
        EXPECT_EQ(c.texto, "");
        EXPECT_NE(c.error.find("ana.tcm"), std::string::npos) << c.error;
        EXPECT_EQ(carpeta->lee("ana.tcm"), bytes);   // nothing changes on disk
    }
}

}  // namespace
