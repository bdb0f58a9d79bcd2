// Names and descriptions under the mouse and the chart colour mode of the main window.
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <functional>
#include <optional>

#include "calc/angulos.h"
#include "calc/carta.h"
#include "calc/estado.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "render/carta_persona.h"
#include "render/rueda.h"
#include "tests/mainwin/ventana_prueba.h"

namespace {

struct Punto {
    double x, y;
};

class Describe : public VentanaPrueba {
protected:
    // The window shown with the first person's chart, descriptions on.
    tv& abre(bool describe = true) {
        escribe_prefer("Uso", "describe_simb", describe ? "1" : "0");
        tv& t = crea();
        t.resize(760, 640);
        t.show();
        QTest::qWait(50);
        EXPECT_TRUE(t.activada);
        return t;
    }
    // Where the hit test looks for a longitude on a ring (a fraction of the side the wheel
    // takes its size from), around the wheel's centre as the drawing places it.
    static Punto punto(const tv& t, double longitud, double divisor) {
        const DisposicionPrincipal d = disposicion_principal(*t.lienzo_carta);
        const EstadoCalculo& c = ventana_tv().carta;
        const double giro = mod360(630 - c.posiciones_carta[c.carta_actual][12]);
        const double a = (longitud + giro) * 0.017453292519943295;
        const double r = d.lado / divisor;
        return {d.rueda_x + r * std::sin(a), d.rueda_y + r * std::cos(a)};
    }
    static Punto signo(const tv& t, int n) { return punto(t, 15.0 + 30 * (n - 1), 2.45); }
    static Punto cuerpo(const tv& t, int p) { return punto(t, ventana_tv().carta.planetas_carta[p], 3.1); }
    static Punto cuspide(const tv& t, int c) {
        return punto(t, ventana_tv().carta.posiciones_carta[ventana_tv().carta.carta_actual][11 + c], 4.1);
    }
    // The mouse goes there (twips on the chart), as the canvas reports it.
    static void mueve(tv& t, Punto p) { emit t.lienzo_carta->raton_movido(p.x, p.y); }
    static void pulsa(tv& t, Punto p) { emit t.lienzo_carta->raton_pulsado(p.x, p.y, Qt::LeftButton); }
    static std::string etiqueta(const tv& t) { return de_qstring(t.LabDefColor->text()); }
    // A name and its description as the label shows them: "#" is a new line.
    static std::string con_descripcion(const std::string& nombre, const std::string& clave) {
        std::string d = texto_idioma("Nombres", clave);
        for (char& c : d)
            if (c == '#') c = '\n';
        return nombre + d;
    }
};

TEST_F(Describe, SobreUnPlanetaSuNombreYDescripcion) {
    tv& t = abre();
    for (int p : {1, 3, 6, 11}) {
        const Punto q = cuerpo(t, p);
        mueve(t, q);
        EXPECT_FALSE(t.LabDefColor->isHidden()) << p;
        EXPECT_EQ(etiqueta(t), con_descripcion(nucleo().nombres_puntos[p], "Plsigni" + std::to_string(p))) << p;
        EXPECT_NE(etiqueta(t).find('\n'), std::string::npos);   // the description on its own line
        // beside the body: 100 twips right, 150 up
        EXPECT_EQ(t.LabDefColor->x(), std::lround((q.x + 100) / 15)) << p;
        EXPECT_EQ(t.LabDefColor->y(), std::lround((q.y - 150) / 15)) << p;
    }
    // away from everything the label goes
    mueve(t, {300, 300});
    EXPECT_TRUE(t.LabDefColor->isHidden());
}

TEST_F(Describe, SignosCuspidesYSusTextos) {
    tv& t = abre();
    for (int n = 1; n <= 12; ++n) {
        EXPECT_FALSE(texto_idioma("Nombres", "Sgsigni" + std::to_string(n)).empty()) << n;
        EXPECT_FALSE(texto_idioma("Nombres", "Cssigni" + std::to_string(n)).empty()) << n;
        mueve(t, signo(t, n));
        EXPECT_EQ(etiqueta(t), con_descripcion(nucleo().nombres_signos[n], "Sgsigni" + std::to_string(n))) << n;
    }
    for (int p = 1; p <= 11; ++p) EXPECT_FALSE(texto_idioma("Nombres", "Plsigni" + std::to_string(p)).empty()) << p;
    int16_t clase = 0, cuerpo_ = 0;
    const Punto q = cuspide(t, 10);
    t.apunto(q.x, q.y, clase, cuerpo_);
    EXPECT_EQ(clase, 13);
    EXPECT_EQ(cuerpo_, 0);
    EXPECT_EQ(etiqueta(t), con_descripcion(texto_idioma("Nombres", "Casa10"), "Cssigni10"));
}

TEST_F(Describe, AlcanceDeLosSignos) {
    tv& t = abre();
    const Punto s = signo(t, 4);
    struct Caso { double dx, dy; bool nombra; };
    const Caso casos[] = {{299, 0, true}, {-299, 299, true}, {300, 0, false}, {0, -300, false}, {299.9, 0, true}};
    for (const Caso& c : casos) {
        int16_t clase = 77, cuerpo_ = 77;
        t.apunto(s.x + c.dx, s.y + c.dy, clase, cuerpo_);
        EXPECT_EQ(clase, c.nombra ? 4 : 0) << c.dx << "," << c.dy;
        EXPECT_EQ(cuerpo_, 0);
    }
}

TEST_F(Describe, SinDescripcionesNadaCambia) {
    tv& t = abre(false);
    t.LabDefColor->setText("before");
    mueve(t, cuerpo(t, 1));
    EXPECT_TRUE(t.LabDefColor->isHidden());
    EXPECT_EQ(etiqueta(t), "before");
    int16_t clase = 77, cuerpo_ = 77;
    const Punto q = cuerpo(t, 1);
    t.apunto(q.x, q.y, clase, cuerpo_);
    EXPECT_EQ(clase, 77);   // not even the results are set
    EXPECT_EQ(cuerpo_, 77);
    // switched on, without a redraw, the same point names the Sun
    t.Mn_Describe->trigger();
    EXPECT_EQ(lee_prefer("Uso", "describe_simb"), "1");
    mueve(t, {q.x + 1, q.y});
    EXPECT_FALSE(t.LabDefColor->isHidden());
    EXPECT_EQ(etiqueta(t).substr(0, nucleo().nombres_puntos[1].size()), nucleo().nombres_puntos[1]);
}

TEST_F(Describe, ConUnSistemaCeroNadaSeDescribe) {
    tv& t = abre();
    t.Mn_lunares_cero->trigger();
    for (bool color : {false, true}) {
        if (color) t.Command1->click();
        int16_t clase = 77, cuerpo_ = 77;
        const Punto q = signo(t, 2);
        t.apunto(q.x, q.y, clase, cuerpo_);
        EXPECT_EQ(clase, 77) << color;
        EXPECT_EQ(cuerpo_, 77) << color;
    }
    // a click in colour mode then colours the background
    int elegidos = 0;
    t.CommonDialog.respuesta = [&](const DialogoComun&) { ++elegidos; return std::string("255"); };
    respuesta = caja::r_si;
    pulsa(t, signo(t, 2));
    EXPECT_EQ(elegidos, 1);
    EXPECT_EQ(lee_prefer("Color", "fondo"), "255");
    t.Mn_Punto_este->trigger();   // 20 is no zero-Aries system
    int16_t clase = 0, cuerpo_ = 0;
    const Punto q = signo(t, 2);
    t.apunto(q.x, q.y, clase, cuerpo_);
    EXPECT_EQ(clase, 2);
}

TEST_F(Describe, CuspidesSoloConCasasVisibles) {
    tv& t = abre();
    const int16_t con_casas = [&] {
        int16_t k = 0, p = 0;
        const Punto q = cuspide(t, 7);
        t.apunto(q.x, q.y, k, p);
        return k;
    }();
    EXPECT_EQ(con_casas, 13);
    for (QAction* a : {t.mn_Nocasas, t.mn_helio}) {
        t.Mn_Placidus->trigger();
        a->trigger();
        int16_t k = 0, p = 0;
        const Punto q = cuspide(t, 7);
        t.apunto(q.x, q.y, k, p);
        EXPECT_EQ(k, 0) << a->objectName().toStdString();
        EXPECT_TRUE(t.LabDefColor->isHidden());
    }
    // after the heliocentric kind the ecliptic draws houses, but names no cusp until a
    // house system is chosen
    t.mn_ecliptica->trigger();
    int16_t k = 0, p = 0;
    Punto q = cuspide(t, 7);
    t.apunto(q.x, q.y, k, p);
    EXPECT_EQ(k, 0);
    t.Mn_Placidus->trigger();
    q = cuspide(t, 7);
    t.apunto(q.x, q.y, k, p);
    EXPECT_EQ(k, 13);
}

TEST_F(Describe, EnLaCartaHeliocentricaSoloLosCuerposDibujados) {
    tv& t = abre();
    t.mn_helio->trigger();
    // the node and the Moon are the Earth again and are not drawn: the Earth's glyph, drawn
    // for body 1, is named and coloured as body 1
    const Punto q = cuerpo(t, 1);
    int16_t k = 77, p = 77;
    t.apunto(q.x, q.y, k, p);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(p, 1);
    EXPECT_EQ(etiqueta(t), con_descripcion(nucleo().nombres_puntos[1], "Plsigni1"));
    // the other bodies are named as before
    const Punto marte = cuerpo(t, 6);
    t.apunto(marte.x, marte.y, k, p);
    EXPECT_EQ(p, 6);
}

TEST_F(Describe, EnUnArmonicoNoSeNombranCuspides) {
    // A harmonic chart is drawn without houses: where a cusp would be, nothing is named.
    ganchos_dialogos().entrada_cancelable = [](const std::string&, const std::string&,
                                               const std::string&) -> std::optional<std::string> { return "3"; };
    tv& t = abre();
    t.Mn_armonico->trigger();
    ASSERT_EQ(ventana_tv().opciones.numero_armonico, 3.0f);
    for (int c : {4, 7, 10}) {
        const Punto q = cuspide(t, c);
        int16_t k = 0, p = 0;
        t.apunto(q.x, q.y, k, p);
        EXPECT_NE(k, 13) << c;
    }
    // back to the radix the cusps are named again
    ganchos_dialogos().entrada_cancelable = [](const std::string&, const std::string&,
                                               const std::string&) -> std::optional<std::string> { return "1"; };
    t.Mn_armonico->trigger();
    const Punto q = cuspide(t, 7);
    int16_t k = 0, p = 0;
    t.apunto(q.x, q.y, k, p);
    EXPECT_EQ(k, 13);
}

TEST_F(Describe, LaRuedaDibujadaEsLaQueSeDescribeEnCadaTipoDeCarta) {
    // The signs are looked for where the wheel drew them, whatever the chart kind or
    // harmonic; and entering colour mode redraws the same wheel.
    tv& t = abre();
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
    };
    const Caso casos[] = {
        {"ecliptic", [&] { t.mn_ecliptica->trigger(); }},
        {"harmonic 3", [&] { ventana_tv().opciones.numero_armonico = 3; t.mn_ecliptica->trigger(); }},
        {"prime vertical", [&] { ventana_tv().opciones.numero_armonico = 1; t.mn_Ascension->trigger(); }},
        {"horizon", [&] { t.mn_horizont->trigger(); }},
        {"right ascension", [&] { t.mn_Ascension_Recta->trigger(); }},
        {"heliocentric", [&] { t.mn_helio->trigger(); }},
    };
    for (const Caso& c : casos) {
        if (t.modo_color) t.quita_defcolor();
        c.prepara();
        // the Ascendant the wheel was turned by: that of the chart computed for it
        EstadoCalculo otra = ventana_tv().carta;
        calcula_carta_persona(otra, ventana_tv().opciones, true);
        const double ascendente = otra.posiciones_carta[0][12];
        const DisposicionPrincipal d = disposicion_principal(*t.lienzo_carta);
        for (int n = 1; n <= 12; ++n) {
            const double a = (15.0 + 30 * (n - 1) + mod360(630 - ascendente)) * 0.017453292519943295;
            const double r = d.lado / 2.45;
            int16_t k = 0, p = 0;
            t.apunto(d.rueda_x + r * std::sin(a), d.rueda_y + r * std::cos(a), k, p);
            EXPECT_EQ(k, n) << c.nombre;
        }
        const QImage antes = t.lienzo_carta->imagen().copy();
        t.Mn_Color_Carta->trigger();
        EXPECT_TRUE(t.lienzo_carta->imagen() == antes) << c.nombre;
    }
}

TEST_F(Describe, ElUltimoExaminadoDecide) {
    tv& t = abre();
    // two cusps at the same place: the later one is named
    auto& casas = ventana_tv().carta.posiciones_carta[ventana_tv().carta.carta_actual];
    casas[11 + 3] = casas[11 + 2];
    const Punto q = cuspide(t, 2);
    int16_t k = 0, p = 0;
    t.apunto(q.x, q.y, k, p);
    EXPECT_EQ(k, 13);
    EXPECT_EQ(etiqueta(t).substr(0, texto_idioma("Nombres", "Casa3").size()), texto_idioma("Nombres", "Casa3"));
}

TEST_F(Describe, CercaDelBordeInferiorLaEtiquetaSube) {
    tv& t = abre();
    // the sign lowest on the wheel
    int abajo = 1;
    for (int n = 2; n <= 12; ++n)
        if (signo(t, n).y > signo(t, abajo).y) abajo = n;
    const Punto q = signo(t, abajo);
    mueve(t, q);
    ASSERT_FALSE(t.LabDefColor->isHidden());
    const double h = t.LabDefColor->height() * 15.0;
    const double alto = t.lienzo_carta->Height();
    ASSERT_GT(q.y - 150 + h, alto - h) << "the test needs a point near the bottom";
    EXPECT_EQ(t.LabDefColor->y(), std::lround((q.y - h) / 15));   // its bottom at the point
    // higher up the label stands 150 twips above the point
    const Punto arriba = signo(t, abajo > 6 ? abajo - 6 : abajo + 6);
    mueve(t, arriba);
    EXPECT_EQ(t.LabDefColor->y(), std::lround((arriba.y - 150) / 15));
}

TEST_F(Describe, ElRatonSoloCuentaTrasLaActivacion) {
    tv& t = abre();
    t.activada = false;   // a wave graph is being computed
    const Punto q = cuerpo(t, 1);
    mueve(t, q);
    EXPECT_TRUE(t.LabDefColor->isHidden());
    t.activada = true;
    mueve(t, q);   // the same position again is no move
    EXPECT_TRUE(t.LabDefColor->isHidden());
    mueve(t, {q.x + 1, q.y});
    EXPECT_FALSE(t.LabDefColor->isHidden());
}

// ---------------------------------------------------------------- colour mode

TEST_F(Describe, ElModoColorYSuBoton) {
    tv& t = abre();
    t.Command1->click();
    EXPECT_TRUE(t.modo_color);
    EXPECT_FALSE(t.LabDefColor->isHidden());
    EXPECT_FALSE(t.LabDefColor->wordWrap());
    // in colour mode the label names without describing, and shows the hint over nothing
    mueve(t, cuerpo(t, 3));
    EXPECT_EQ(etiqueta(t), nucleo().nombres_puntos[3]);
    mueve(t, {400, 5000});
    EXPECT_FALSE(t.LabDefColor->isHidden());
    EXPECT_EQ(etiqueta(t), t.texto_color);
    EXPECT_FALSE(t.texto_color.empty());
    EXPECT_EQ(t.LabDefColor->x(), std::lround(500 / 15.0));
    EXPECT_EQ(t.LabDefColor->y(), std::lround(4850 / 15.0));
    t.Command1->click();
    EXPECT_FALSE(t.modo_color);
    EXPECT_TRUE(t.LabDefColor->isHidden());
    EXPECT_TRUE(t.LabDefColor->wordWrap());
    t.Mn_Color_Carta->trigger();
    EXPECT_TRUE(t.modo_color);
}

TEST_F(Describe, UnClicEnModoColorGuardaElColorDelElemento) {
    tv& t = abre();
    struct Caso { std::function<Punto(const tv&)> donde; const char* clave; };
    const Caso casos[] = {
        {[](const tv& v) { return signo(v, 5); }, "Signo5"},
        {[](const tv& v) { return signo(v, 12); }, "Signo12"},
        {[](const tv& v) { return cuerpo(v, 6); }, "Planeta6"},
        {[](const tv& v) { return cuerpo(v, 11); }, "Planeta11"},
        {[](const tv& v) { return cuspide(v, 4); }, "forma"},
        {[](const tv&) { return Punto{400, 5000}; }, "fondo"},
    };
    long color = 1000;
    t.CommonDialog.respuesta = [&](const DialogoComun&) { return std::to_string(color); };
    respuesta = caja::r_si;   // another colour: the mode stays on
    t.Command1->click();
    for (const Caso& c : casos) {
        color += 77;
        mensajes.clear();
        pulsa(t, c.donde(t));
        // written as Str writes it, with its leading blank
        EXPECT_NE(carpeta->lee("prefer.ini").find(std::string(c.clave) + "=" + Str(static_cast<double>(color)) + "\r\n"),
                  std::string::npos)
            << c.clave;
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_EQ(mensajes[0].texto, texto_idioma("Pantalla", "mascolor"));
        EXPECT_EQ(mensajes[0].titulo, "Velkaris");
        EXPECT_EQ(mensajes[0].botones, caja::si_no + caja::pregunta);
        EXPECT_TRUE(t.modo_color) << c.clave;
    }
    // the drawing took the colours
    EXPECT_EQ(dibujo().colores_signo[4], 1077u);
    EXPECT_EQ(dibujo().colores_planeta[5], 1231u);
    EXPECT_EQ(dibujo().color_forma, 1385u);
    EXPECT_EQ(dibujo().color_fondo, 1462u);
    EXPECT_FALSE(t.CommonDialog.CancelError);   // the shared dialog is left as found
    // No ends the mode
    respuesta = caja::r_no;
    pulsa(t, signo(t, 1));
    EXPECT_FALSE(t.modo_color);
    EXPECT_TRUE(t.LabDefColor->isHidden());
}

TEST_F(Describe, ElNuevoColorSeVeEnLaRueda) {
    tv& t = abre();
    const Color verde = rgb(1, 200, 100);
    t.CommonDialog.respuesta = [&](const DialogoComun&) { return std::to_string(verde); };
    respuesta = caja::r_no;
    t.Command1->click();
    const Punto s = signo(t, 9);
    pulsa(t, s);
    // the sign's glyph, drawn near the point the hit test uses, is in the new colour
    const QImage& img = t.lienzo_carta->imagen();
    const QColor buscado(1, 200, 100);
    int hallados = 0;
    const int cx = static_cast<int>(s.x / 15), cy = static_cast<int>(s.y / 15);
    for (int y = cy - 25; y <= cy + 25; ++y)
        for (int x = cx - 25; x <= cx + 25; ++x)
            if (img.valid(x, y) && img.pixelColor(x, y) == buscado) ++hallados;
    EXPECT_GT(hallados, 5);
}

TEST_F(Describe, UnClicSinModoColorOCanceladoNoGuarda) {
    tv& t = abre();
    const std::string antes = lee_prefer("Color", "Signo5");
    int pedidos = 0;
    t.CommonDialog.respuesta = [&](const DialogoComun&) { ++pedidos; return std::string(); };
    pulsa(t, signo(t, 5));   // not in colour mode
    EXPECT_EQ(pedidos, 0);
    t.Command1->click();
    pulsa(t, signo(t, 5));   // the picker cancelled
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(lee_prefer("Color", "Signo5"), antes);
    EXPECT_FALSE(t.modo_color);
    EXPECT_TRUE(t.LabDefColor->isHidden());
    EXPECT_TRUE(mensajes.empty());
}

}  // namespace
