/*
 * Runs depura_grafico on a small graph file in the fixture's folder and checks what is left on
 * disk. SetUp writes the same three-line g.tgr before each test and keeps its text for comparison.
 * One test lets the call succeed; the other makes a chosen open, write or rename fail and expects
 * false with the folder unchanged.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "tests/common/carpeta_prueba.h"
#include "tests/common/fallo_disco.h"
#include "wave/periodo.h"

namespace {

class Depurado : public ConCarpeta {
protected:
    // 17 characters of date and time plus 110 nines give a 127-character line, which must be
    // dropped while the short "+,1,2" line stays.
    const std::string larga = "01-03-2026,10:00," + std::string(110, '9');
    std::string original;
    void SetUp() override {
        ConCarpeta::SetUp();
        original = " 1, 10, 5000 ,A,B,x.aps\r\n01-03-2026,10:00,+,1,2\r\n" + larga + "\r\n";
        carpeta->escribe("g.tgr", original);
    }
};

TEST_F(Depurado, ElGraficoQuedaDepuradoYLaCopiaEntera) {
    ASSERT_TRUE(depura_grafico(carpeta->archivo("g.tgr"), true));
    EXPECT_EQ(carpeta->lee("g.tgx"), original);
    const std::string depurado = carpeta->lee("g.tgr");
    EXPECT_NE(depurado.find("+,1,2"), std::string::npos);
    EXPECT_EQ(depurado.find(larga), std::string::npos);
}

// Whatever step fails, the graph file is there as it was.
TEST_F(Depurado, UnFalloNuncaDejaSinArchivoDeGrafico) {
    struct Caso { const char* archivo; PasoArchivo paso; bool copia; };
    const Caso casos[] = {
        {"g.tgr", PasoArchivo::abre, true},    {"g.tgr", PasoArchivo::escribe, true},
        {"g.tgr", PasoArchivo::renombra, true}, {"g.tgx", PasoArchivo::abre, true},
        {"g.tgx", PasoArchivo::escribe, true},  {"g.tgx", PasoArchivo::renombra, true},
        {"g.tgr", PasoArchivo::escribe, false},
    };
    // The cases share one folder, so each has to leave it as SetUp did, or the next starts from
    // another state.
    for (const Caso& c : casos) {
        const std::string donde = std::string(c.archivo) + " " + std::to_string(static_cast<int>(c.paso));
        {
            // The inner block destroys the fault object before the checks below look at the
            // folder.
            const FalloDisco lleno(c.archivo, c.paso, ENOSPC);
            EXPECT_FALSE(depura_grafico(carpeta->archivo("g.tgr"), c.copia)) << donde;
        }
        ASSERT_TRUE(std::filesystem::exists(carpeta->archivo("g.tgr"))) << donde;
        EXPECT_EQ(carpeta->lee("g.tgr"), original) << donde;
        // the copy goes in with the graph file or not at all
        EXPECT_FALSE(std::filesystem::exists(carpeta->archivo("g.tgx"))) << donde;
        for (const auto& e : std::filesystem::directory_iterator(carpeta->ruta()))
            EXPECT_EQ(e.path().filename().string().find(".vktmp"), std::string::npos) << donde;
    }
}

}  // namespace
