#include <gtest/gtest.h>

#include <algorithm>

#include "core/nombres.h"
#include "graph/eje.h"
#include "graph/tablas.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/graph/grafico_prueba.h"

namespace {

constexpr double W = 15120;

std::vector<std::string> registros(int anio, int mes, int dia, double hora, double paso, int n) {
    std::vector<std::string> r;
    for (int k = 0; k < n; ++k) {
        auto [fecha, h] = momento_prueba(anio, mes, dia, hora, paso, k);
        r.push_back(registro_tiempo(linea_total(fecha, h, 1, 1)));
    }
    return r;
}

class Eje : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        carga_tablas_nombres();
    }
    // Draws the axis of a graph of n steps from the start, as the window would.
    LienzoRegistro dibuja(int anio, int mes, int dia, double hora, double paso, int n, bool zoom = false) {
        g.paso_grafico = static_cast<float>(paso);
        g.lapso_grafico = static_cast<float>(paso * n);   // the period plus one step
        regs = registros(anio, mes, dia, hora, paso, n);
        if (zoom && regs.size() > 22) regs.resize(22);
        const double fs = W / 1500;
        const float paso_x = static_cast<float>(zoom ? (W - 140 * fs) / 21 : (W - 1 - 140 * fs) / regs.size());
        LienzoRegistro l(15000, 10000);
        l.FontName("Courier");
        l.FontSize(9);
        l.olvida();
        eje_tiempo(g, "g.tgr", paso_x, regs, 5000, zoom, l);
        EXPECT_EQ(l.FontName(), "Courier");
        EXPECT_EQ(l.FontSize(), 9);
        return l;
    }
    DatosGraf g;
    std::vector<std::string> regs;
};

std::vector<Trazo> verticales(const LienzoRegistro& l) {
    std::vector<Trazo> r;
    for (const Trazo& t : trazos(l))
        if (t.x1 == t.x2 && t.color == QBColor(14)) r.push_back(t);
    return r;
}

bool hay(const std::vector<std::string>& v, const std::string& t) { return std::find(v.begin(), v.end(), t) != v.end(); }

TEST_F(Eje, DiezAniosSoloAnios) {
    LienzoRegistro l = dibuja(2020, 1, 1, 0, 30.4375, 121);
    const auto t = impresos(l);
    for (const char* a : {"2020", "2021", "2025", "2029", "2030"}) EXPECT_TRUE(hay(t, a)) << a;
    for (const char* m : {"Jan", "Feb", "Jul", "Dec"}) EXPECT_FALSE(hay(t, m)) << m;
    EXPECT_EQ(t.size(), verticales(l).size());   // a line at every change of year
    const auto v = verticales(l);
    ASSERT_GE(v.size(), 2u);
    EXPECT_NEAR(v[0].x1, 70 * W / 1600, 1e-9);
    EXPECT_NEAR(v[0].y1, 10000 / 1.07 - 10120 / 1.41, 1e-6);
    EXPECT_NEAR(v[0].y2, 10000 / 1.07, 1e-6);
}

TEST_F(Eje, PrimerAnioCercaDelSiguienteSeOmite) {
    LienzoRegistro l = dibuja(2020, 12, 31, 0, 30.4375, 121);
    const auto t = impresos(l);
    EXPECT_FALSE(hay(t, "2020"));
    EXPECT_TRUE(hay(t, "2021"));
    EXPECT_EQ(verticales(l).size(), t.size() + 1);   // its line is drawn all the same
}

// Centuries of yearly steps: many more year changes than the axis has room for. However
// few the stride leaves, no year label runs into the one before it.
TEST_F(Eje, SiglosSinAniosEncimados) {
    for (const int anios : {150, 400, 1000}) {
        LienzoRegistro l = dibuja(1900, 1, 1, 0, 365.25, anios + 1);
        const std::vector<CajaTexto> c = cajas_impresas(l);
        ASSERT_GE(c.size(), 5u) << anios;
        for (size_t i = 1; i < c.size(); ++i)
            EXPECT_FALSE(c[i].toca(c[i - 1])) << anios << ": " << c[i - 1].texto << " " << c[i].texto;
    }
}

TEST_F(Eje, UnAnioMesesEnAzul) {
    LienzoRegistro l = dibuja(2026, 1, 1, 0, 1, 366);
    const auto t = impresos(l);
    const std::vector<std::string> meses = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (const auto& m : meses) EXPECT_TRUE(hay(t, m)) << m;
    EXPECT_TRUE(hay(t, "2026"));
    EXPECT_FALSE(hay(t, "15"));   // no day labels
    const auto nombres_mes = std::count_if(t.begin(), t.end(), [&](const std::string& x) { return hay(meses, x); });
    EXPECT_EQ(verticales(l).size(), static_cast<size_t>(nombres_mes));   // a line at every month
    // month names are written in blue, the rest in black
    const std::string s = l.texto();
    const size_t feb = s.find("Print \"Feb\"");
    EXPECT_EQ(s.rfind("ForeColor = ", feb), s.rfind("ForeColor = 8388608", feb));
    EXPECT_EQ(l.ForeColor(), QBColor(0));
}

TEST_F(Eje, UnaSemanaDiasYEnZoomHoras) {
    LienzoRegistro l = dibuja(2026, 3, 1, 0, 1.0 / 24, 7 * 24 + 1);
    auto t = impresos(l);
    for (const char* x : {"2026", "Mar", "01", "02", "05", "08"}) EXPECT_TRUE(hay(t, x)) << x;
    EXPECT_FALSE(hay(t, "09"));
    EXPECT_EQ(verticales(l).size(), 8u);   // one line at each day, none at the year and month
    for (const auto& s : t) EXPECT_EQ(s.find(':'), std::string::npos) << s;

    // the zoom view of the same graph: hours too, and a line at every record
    LienzoRegistro z = dibuja(2026, 3, 1, 0, 1.0 / 24, 7 * 24 + 1, true);
    t = impresos(z);
    EXPECT_TRUE(hay(t, " 00:00"));
    EXPECT_TRUE(hay(t, " 05:00"));
    EXPECT_TRUE(hay(t, "Mar"));
    EXPECT_GE(verticales(z).size(), 22u * 2);   // day and hour lines at every record
}

TEST_F(Eje, DosHorasEnHorasYMinutos) {
    LienzoRegistro l = dibuja(2026, 3, 1, 7.5, 0.5 / 24, 5);
    const auto t = impresos(l);
    EXPECT_TRUE(hay(t, "07:30"));
    EXPECT_FALSE(hay(t, "07:50"));
    EXPECT_TRUE(hay(t, "2026"));
    EXPECT_TRUE(hay(t, "Mar"));
    EXPECT_TRUE(hay(t, "01"));
}

TEST_F(Eje, UnSoloRegistroNoDibujaEje) {
    LienzoRegistro l = dibuja(2026, 3, 1, 0, 1, 1);
    EXPECT_TRUE(impresos(l).empty());
    EXPECT_TRUE(trazos(l).empty());
}

TEST_F(Eje, PasoCeroTermina) {
    g.paso_grafico = 0;
    g.lapso_grafico = 0;
    regs = registros(2026, 3, 1, 0, 1, 40);
    LienzoRegistro l(15000, 10000);
    eje_tiempo(g, "g.tgr", 300, regs, 5000, false, l);   // a single candidate: no axis
    EXPECT_TRUE(impresos(l).empty());
}

// A header that does not match its records (a step of a second over a year of daily
// records, a step finer than anything) or a target whose font is too small to measure
// never makes the axis walk more moments than the records give, nor write more labels
// or lines than the axis has pixels.
TEST_F(Eje, CabecerasQueNoCasanConSusRegistrosQuedanAcotadas) {
    struct Caso {
        double paso, lapso;      // header, days
        double paso_registros;   // of the records, days
        int n;
        double ancho_lienzo;     // twips
        float paso_x;
    };
    const Caso casos[] = {
        {1.0 / 86400, 365, 1, 10, 15000, 1000},          // an eleven-line file that took 48 s
        {1.0 / 86400, 3652500, 30, 10, 15000, 1000},
        {1e-30, 2, 1.0 / 24, 48, 15000, 300},
        {1.0 / 86400, 2.5, 1.0 / 1440, 3000, 15000, 4},   // minutes on a short axis
        {1, 100, 1, 1000, 16, 0.5f},                      // a font of no width: days half a twip apart
        {1.0 / 24, 2, 1.0 / 24, 2000, 16, 0.2f},
    };
    for (const Caso& c : casos) {
        g.paso_grafico = static_cast<float>(c.paso);
        g.lapso_grafico = static_cast<float>(c.lapso);
        regs = registros(2020, 1, 1, 0, c.paso_registros, c.n);
        LienzoRegistro l(c.ancho_lienzo, 10000);
        const long long vistos = eje_tiempo(g, "g.tgr", c.paso_x, regs, 5000, false, l);
        EXPECT_LE(vistos, c.n + 2) << c.paso << " " << c.lapso;
        const double eje = (c.n - 1) * static_cast<double>(c.paso_x);
        const size_t caben = static_cast<size_t>(eje / 15) + 1;   // one a pixel at most
        EXPECT_LE(impresos(l).size(), 4 * caben) << c.paso << " " << c.lapso;   // four rows
        EXPECT_LE(verticales(l).size(), caben) << c.paso << " " << c.lapso;
    }
}

TEST(HoraMinutos, CentesimasAMinutos) {
    struct Caso { const char* texto; const char* hm; };
    const Caso casos[] = {{" 07:50", "07:30"}, {"07:00", "07:00"}, {" 23:99 ", "23:59"}, {"12:25", "12:15"}};
    for (const auto& c : casos) EXPECT_EQ(hora_minutos(c.texto), c.hm) << c.texto;
}

TEST(ModoEje, PorDiasDelLapso) {
    struct Caso { float lapso; int modo; };
    const Caso casos[] = {{3653, 1}, {2922, 1}, {2921.9f, 2}, {185, 2}, {184.9f, 3}, {7, 3}, {3, 3}, {2.99f, 4}, {0.1f, 4}};
    for (const auto& c : casos) EXPECT_EQ(modo_eje(c.lapso), c.modo) << c.lapso;
}

}  // namespace
