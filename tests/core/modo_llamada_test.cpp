/*
 * Checks how the atlas's comma-separated reply is split into fields and how a place triple with
 * its trailing marks is written and read back.
 */
#include <gtest/gtest.h>

#include "core/modo_llamada.h"

namespace {

TEST(ModoLlamada, RespuestaDelAtlasEnDoceCampos) {
    auto r = lee_respuesta_atlas(
        "MADRID,40.4,-3.68,-1,EUROPE/MADRID, Madrid, Madrid, 40N24, 3W41, -1, S, Spain");
    ASSERT_EQ(r.campos.size(), 12u);
    EXPECT_EQ(r.lugar(), "Madrid");
    EXPECT_EQ(r.pais(), "Spain");
    EXPECT_FALSE(lee_respuesta_atlas("no_estado").hay_lugar());
}

TEST(ModoLlamada, TripleDeLugarYMarcas) {
    EXPECT_EQ(triple_lugar(3.5, -40.25, -1.0), " 3.5,-40.25,-1");
    // Reading stops after the third number, so marks such as COMPARA may follow the triple.
    auto t = lee_triple(" 3.5,-40.25,-1, COMPARA,CANCELNAT");
    EXPECT_DOUBLE_EQ(t.lon, 3.5);
    EXPECT_DOUBLE_EQ(t.lat, -40.25);
    EXPECT_DOUBLE_EQ(t.zona, -1);
    EXPECT_TRUE(contiene(" 3.5,-40.25,-1, COMPARA,CANCELNAT", modo::cancelnat));
    EXPECT_EQ(tema_de_modo("#P,tm_05_semana.aps"), "05");
    EXPECT_EQ(tema_de_modo("#P"), "");
}

}  // namespace
