// The scratch files of a batch of runs: each run's text handed over by the engine, the
// files of the last run that ended well written once at the end, and the lines of a text
// handed over in pieces.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ayudas.h"
#include "tests/common/carpeta_prueba.h"
#include "wave/borradores.h"

namespace {

// The lines CortaLineas hands over for a text cut at the given places.
std::vector<std::string> cortadas(std::string_view texto, const std::vector<size_t>& cortes) {
    std::vector<std::string> r;
    CortaLineas c([&r](std::string_view l) { r.emplace_back(l); });
    size_t desde = 0;
    for (size_t k : cortes) {
        c(texto.substr(desde, k - desde));
        desde = k;
    }
    c(texto.substr(desde));
    c.termina();
    return r;
}

TEST(CortaLineas, TheLinesOfTheWholeTextWhereverItIsCut) {
    const char* textos[] = {"a\r\nbb\r\n\r\nccc\r\n", "a\nb\r\nc", "", "\r\n", "x\r", "uno\r\r\ndos\n\n", "sin fin"};
    for (const std::string t : textos) {
        std::vector<std::string> enteras;
        for (std::string_view l : lineas_texto(t)) enteras.emplace_back(l);
        // every single cut, and the text cut at every byte
        for (size_t k = 0; k <= t.size(); ++k) EXPECT_EQ(cortadas(t, {k}), enteras) << "[" << t << "] at " << k;
        std::vector<size_t> todos;
        for (size_t k = 1; k < t.size(); ++k) todos.push_back(k);
        EXPECT_EQ(cortadas(t, todos), enteras) << "[" << t << "] byte by byte";
    }
}

// Three runs: two end well, the third fails halfway. The batch leaves the second run's
// files, and nothing of the third; before any run ended well, the old files stay.
TEST(BorradoresLote, TheLastRunThatEndedWellLeavesItsFiles) {
    for (const BorradoresLote::Modo modo : {BorradoresLote::Modo::memoria, BorradoresLote::Modo::disco}) {
        CarpetaPrueba c;
        c.escribe("tmp.tgx", "old graph");
        c.escribe("horas.txt", "old hours");
        BorradoresLote b(c.archivo("tmp.tgx"), c.archivo("horas.txt"), modo);
        std::vector<std::string> vistas;
        auto corre = [&](const std::string& nombre, bool bien) {
            AjustesOnda a;
            b.prepara(a, [&vistas](std::string_view l) { vistas.emplace_back(l); });
            a.al_grafico("header " + nombre + "\r\n");
            a.al_horas("1.5\r\n");
            a.al_grafico("step " + nombre + "\r\n");
            if (!bien) return;
            a.al_horas("2.5\r\n");
            b.acepta();
            if (modo == BorradoresLote::Modo::memoria) {
                EXPECT_EQ(b.grafico(), "header " + nombre + "\r\nstep " + nombre + "\r\n");
            }
        };
        EXPECT_TRUE(b.cierra());   // nothing ended well: nothing written
        EXPECT_EQ(c.lee("tmp.tgx"), "old graph");
        corre("uno", true);
        corre("dos", true);
        corre("tres", false);
        EXPECT_EQ(c.lee("tmp.tgx"), "old graph");   // not before the end
        EXPECT_TRUE(b.cierra());
        EXPECT_EQ(c.lee("tmp.tgx"), "header dos\r\nstep dos\r\n");
        EXPECT_EQ(c.lee("horas.txt"), "1.5\r\n2.5\r\n");
        EXPECT_EQ(vistas, (std::vector<std::string>{"header uno", "step uno", "header dos", "step dos", "header tres",
                                                    "step tres"}));
        // no file of a run is left beside the targets
        EXPECT_EQ(archivos_de(c.ruta()).count("tmp.tgx"), 1u);
        for (const std::string& f : archivos_de(c.ruta())) {
            EXPECT_EQ(f.find(".vktmp"), std::string::npos) << f;
        }
    }
}

// Files that cannot be replaced stay as they were, and the batch says so.
TEST(BorradoresLote, AReadOnlyScratchFileIsTold) {
    for (const BorradoresLote::Modo modo : {BorradoresLote::Modo::memoria, BorradoresLote::Modo::disco}) {
        CarpetaPrueba c;
        c.escribe("tmp.tgx", "old graph");
        std::filesystem::permissions(c.archivo("tmp.tgx"), std::filesystem::perms::owner_read);
        BorradoresLote b(c.archivo("tmp.tgx"), c.archivo("horas.txt"), modo);
        AjustesOnda a;
        b.prepara(a);
        a.al_grafico("new\r\n");
        a.al_horas("1\r\n");
        b.acepta();
        EXPECT_FALSE(b.cierra());
        EXPECT_EQ(c.lee("tmp.tgx"), "old graph");
        for (const std::string& f : archivos_de(c.ruta())) {
            EXPECT_EQ(f.find(".vktmp"), std::string::npos) << f;
        }
    }
}

}  // namespace
