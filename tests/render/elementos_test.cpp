// The element and modality balance on the recording target.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/perfil.h"
#include "render/elementos.h"
#include "tests/render/carta_prueba.h"
#include "tests/render/repaso.h"

namespace {

class Elementos : public ConCartaDibujo {
protected:
    static void todos_en(double longitud) {
        for (int p = 1; p <= 13; ++p) carta_prueba().posiciones_carta[0][p] = longitud;
    }
    // The coloured bar at the column (x in twips), its top and bottom.
    static LineaDibujada barra(const Repaso& r, Color c, double x) {
        for (const auto& l : r.lineas)
            if (l.color == c && std::fabs(l.x1 - x) < 1e-3) return l;
        ADD_FAILURE() << "no bar of colour " << c << " at " << x;
        return {};
    }
};

TEST_F(Elementos, TodoEnUnSignoDeFuego) {
    todos_en(10);   // Aries: fire and cardinal
    LienzoRegistro l(12000, 9000, 12000, 9000);   // u = 10
    float x = 30, y = 600;
    bool forma = false;
    tabla_elementos(carta_prueba(), x, y, forma, l);
    const Repaso r = repasa(l);
    const double u = 10;
    const LineaDibujada fuego = barra(r, QBColor(12), u * 30 + 20 * u);
    EXPECT_DOUBLE_EQ(fuego.y1, u * 600 + 110 * u);
    EXPECT_DOUBLE_EQ(fuego.y1 - fuego.y2, 156 * u);   // 46 u above the frame's top
    EXPECT_EQ(fuego.ancho, 12);                       // 1.2 u pixels
    const LineaDibujada sombra = barra(r, QBColor(8), u * 30 + 15 * u);
    EXPECT_DOUBLE_EQ(sombra.y1 - sombra.y2, 156 * u);
    // the other elements have bars of no length
    const LineaDibujada tierra = barra(r, QBColor(10), u * 30 + 57 * u);
    EXPECT_EQ(tierra.y1, tierra.y2);
    // modalities from x lowered by 3 u
    EXPECT_FLOAT_EQ(x, 0);
    const LineaDibujada cardinal = barra(r, QBColor(12), u * 0 + 1010 * u);
    EXPECT_DOUBLE_EQ(cardinal.y1 - cardinal.y2, 130 * u);
    // two frames, titles cut to three characters
    int cajas = 0;
    for (const auto& e : r.lineas) cajas += e.caja;
    EXPECT_EQ(cajas, 2);
    for (const char* t : {"Fir", "Ear", "Air", "Wat", "Car", "Fix", "Mut"}) EXPECT_EQ(r.con_texto(t).size(), 1u) << t;
    EXPECT_EQ(l.DrawWidth(), 1);
}

TEST_F(Elementos, LasCuentasSumanTrece) {
    carta(kMadrid);
    const Reparto r = cuenta_reparto(carta_prueba());
    int e = 0, m = 0;
    for (auto n : r.elementos) e += n;
    for (auto n : r.modalidades) m += n;
    EXPECT_EQ(e, 13);
    EXPECT_EQ(m, 13);
    // a longitude outside the circle counts nowhere
    carta_prueba().posiciones_carta[0][5] = 360;
    const Reparto s = cuenta_reparto(carta_prueba());
    e = 0;
    for (auto n : s.elementos) e += n;
    EXPECT_EQ(e, 12);
}

TEST_F(Elementos, VentanaPrincipalSinMarcosYUnidadMenor) {
    todos_en(100);   // Cancer: water and cardinal
    LienzoRegistro l(12000, 9000, 12000, 8400);
    dibujo().lienzo_tv = &l;
    float x = 10, y = 600;
    bool forma = true;
    tabla_elementos(carta_prueba(), x, y, forma, l);
    const Repaso r = repasa(l);
    int cajas = 0;
    for (const auto& e : r.lineas) cajas += e.caja;
    EXPECT_EQ(cajas, 0);
    // u = (8400 / 1200 + 1.2 x 10) / 2 x 0.975
    const float u = (8400.0f / 1200 + 1.2f * 10) / 2 * 0.975f;
    const LineaDibujada agua = barra(r, QBColor(9), u * 10 + 131 * u);
    EXPECT_NEAR(agua.y1 - agua.y2, 13 * 12 * u, 1e-3);
    dibujo().lienzo_tv = nullptr;
}

TEST_F(Elementos, TitulosCortadosOVacios) {
    carpeta->escribe("velkac_en.ini", "[Nombres]\r\nFue=Fuego\r\nTie=Ti\r\nAir=\r\n");
    perfil_olvida();
    todos_en(10);
    LienzoRegistro l(12000, 9000);
    float x = 30, y = 600;
    bool forma = false;
    tabla_elementos(carta_prueba(), x, y, forma, l);
    const Repaso r = repasa(l);
    EXPECT_EQ(r.con_texto("Fue").size(), 1u);
    EXPECT_EQ(r.con_texto("Ti").size(), 1u);
    EXPECT_EQ(r.con_texto("").size(), 5u);   // Air, Agu and the three modalities
}

}  // namespace
