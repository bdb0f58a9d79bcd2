// The easy-mode window: every theme offers its periods in order; the run button hands the
// theme's aspect file of the person's birth-time folder (the mundane folder for theme 18)
// and the period to the wave driver, by the entry's place in the list whatever its text;
// a missing theme file is named; one-week runs of theme files draw curves; the person
// panel shows the current person of the persons file in use, lets another be picked
// (who becomes the main window's person) and follows the main window's data entry.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <map>

#include "calc/estado.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/personas.h"
#include "core/registro.h"
#include "core/textos.h"
#include "core/ui/Entradat.h"
#include "graph/ui/Graf.h"
#include "mainwin/tv.h"
#include "platform/qt/controles.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "platform/rutas.h"
#include "render/carta_persona.h"
#include "render/dibuja.h"
#include "tests/common/lista_qt.h"
#include "tests/wave/temas_tabla.h"
#include "tests/wave/ui/prueba_onda.h"
#include "wave/ui/EntraFuturo.h"
#include "wave/ui/Facil.h"
#include "wave/ui/reglas_facil.h"

namespace fs = std::filesystem;

namespace {


const char* const kCarpetas[] = {"Aspect_Files\\TR-NA_Time_unknown\\", "Aspect_Files\\TR-NA_Time_unknown\\",
                                 "Aspect_Files\\TR-NA_Time_may_vary_over_1_hour\\",
                                 "Aspect_Files\\TR-NA_Exact_birth_time\\"};

std::string texto_periodo(const std::string& clave) { return quita_ampersand(texto_idioma("Pantalla", clave)); }

// A help text as the window shows it: its "#" marks as line breaks.
std::string ayuda_tema(int tema) {
    std::string t = formatx(texto_idioma("Temas", "hlp" + formato_ceros(tema, 2)));
    std::erase(t, '\r');
    return t;
}

// Whether any pixel of the area has that colour.
bool hay_color(const QImage& imagen, const QRect& area, QColor color) {
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (imagen.valid(x, y) && QColor(imagen.pixel(x, y)) == color) return true;
    return false;
}

std::vector<std::string> entradas_lista(const QComboBox* c) {
    std::vector<std::string> v;
    for (int i = 0; i < c->count(); ++i) v.push_back(de_qstring(c->itemText(i)));
    return v;
}

// A person record with the fields the panel shows.
RegistroNatal persona_de(const std::string& nombre, const std::string& apellido, const std::string& anio,
                         const std::string& mes, const std::string& dia) {
    RegistroNatal r;
    asigna(r.Nombre, nombre);
    asigna(r.Apellido, apellido);
    asigna(r.Sexo, "F");
    asigna(r.Anio, anio);
    asigna(r.Mes, mes);
    asigna(r.Dia, dia);
    asigna(r.Hora, "14");
    asigna(r.Minutos, "30");
    asigna(r.Segundos, "00");
    asigna(r.TipoHora, "03");
    asigna(r.Zona, "CET");
    asigna(r.HusoHor, "-01");
    asigna(r.HusoMin, "00");
    asigna(r.LonGra, "003 ");
    asigna(r.LonEW, "W");
    asigna(r.LonMin, "42");
    asigna(r.LonSeg, "00");
    asigna(r.LatGra, "40 ");
    asigna(r.LatNS, "N");
    asigna(r.LatMin, "25");
    asigna(r.LatSeg, "00");
    asigna(r.Lugar, "Madrid,Spain");
    return r;
}

class FacilPrueba : public PruebaOnda {
protected:
    void SetUp() override {
        PruebaOnda::SetUp();
        opciones_entradat().muestra_modal = [this](QDialog& d) {
            ++natales_mostradas;
            (void)d;
            return 0;
        };
        escribe_prefer("Aspectos", "file", "Aspect_Files\\Mundane\\3_Days-100-Mundane.aps");
    }
    void TearDown() override {
        if (Facil* f = facil_cargada()) delete f;
        opciones_entradat() = OpcionesEntradat{};
        PruebaOnda::TearDown();
    }
    // The window as the themes menu of the main window opens it.
    Facil& abre() {
        ventana_tv().Mn_Temas->trigger();
        Facil* f = facil_cargada();
        EXPECT_NE(f, nullptr);
        return *f;
    }
    static VentanaLienzo* tile(Facil& f, int indice) {
        return f.findChild<VentanaLienzo*>(QString("Pic_%1").arg(indice));
    }
    // Clicks the tile of theme n, chooses the period by its key and presses the run button.
    void corre(Facil& f, int tema, const std::string& periodo) {
        QTest::mouseClick(tile(f, tema - 1), Qt::LeftButton);
        const std::vector<std::string>& claves = kPeriodosTema.at(tema);
        const auto p = std::find(claves.begin(), claves.end(), periodo);
        ASSERT_NE(p, claves.end()) << tema << " " << periodo;
        f.findChild<QComboBox*>("Lista_Periodo")->setCurrentIndex(static_cast<int>(p - claves.begin()));
        f.findChild<QPushButton*>("ComAceptar")->click();
    }
    // What the set-up window was shown with; it is then cancelled, or accepted writing nombre.
    struct Pedido {
        bool mostrado = false;
        std::string archivo, modo, codigo;
    };
    Pedido pide(Facil& f, int tema, const std::string& periodo, const std::string& nombre = "") {
        Pedido p;
        en_ventana = [&](EntraFuturo& w) {
            p.mostrado = true;
            p.archivo = lee_prefer("Aspectos", "file");
            p.modo = nucleo().modo_llamada;
            p.codigo = nucleo().ruta_grafico;
            if (nombre.empty()) {
                w.ComCancelar->click();
                return;
            }
            dialogo = [this, nombre](const DialogoComun&) { return ruta(nombre); };
            w.ComAceptar->click();
        };
        corre(f, tema, periodo);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return p;
    }
    int natales_mostradas = 0;
};

// ---------------------------------------------------------------- plain rules

TEST(ReglasFacil, LaFotoCabeEnSuCuadro) {
    struct Caso { double ancho, alto, izquierda, arriba, w, h; };
    const Caso casos[] = {
        {4000, 3000, 135, 3270 + (2685 - 2685 * 0.75) / 2, 2685, 2685 * 0.75},    // landscape
        {3000, 4000, 135 + (2685 - 2685 * 0.75) / 2, 3270, 2685 * 0.75, 2685},    // upright
        {500, 500, 135, 3270, 2685, 2685},                                         // square
    };
    for (const Caso& c : casos) {
        const MarcoFoto m = marco_foto(c.ancho, c.alto);
        EXPECT_DOUBLE_EQ(m.izquierda, c.izquierda) << c.ancho << "x" << c.alto;
        EXPECT_DOUBLE_EQ(m.arriba, c.arriba) << c.ancho << "x" << c.alto;
        EXPECT_DOUBLE_EQ(m.ancho, c.w) << c.ancho << "x" << c.alto;
        EXPECT_DOUBLE_EQ(m.alto, c.h) << c.ancho << "x" << c.alto;
    }
    EXPECT_EQ(marco_foto(0, 10).ancho, 0);
}

TEST(ReglasFacil, RegistroQueMuestraElPanel) {
    struct Caso { const char* ultimo; int cuenta, registro; };
    const Caso casos[] = {{"7", 3, 1}, {"2", 3, 2}, {" 3", 3, 3}, {"", 3, 0}, {"0", 3, 0},   {"-2", 3, 0},
                          {"2.5", 3, 2}, {"1e9", 3, 1}, {"5", 0, 0}, {"x", 3, 0}};
    for (const Caso& c : casos) EXPECT_EQ(registro_panel(c.ultimo, c.cuenta), c.registro) << c.ultimo;
}

TEST(ReglasFacil, NombresDeUnaEntrada) {
    struct Caso { const char *entrada, *apellido, *nombre; };
    const Caso casos[] = {{"Smith, Ann", "Smith", "Ann"}, {"*Smith ,  Ann ", "Smith", "Ann"}, {"Lee, ", "Lee", ""},
                          {"Lee", "Lee", ""}};
    for (const Caso& c : casos) {
        std::string a, n;
        nombres_de_entrada(c.entrada, a, n);
        EXPECT_EQ(a, c.apellido) << c.entrada;
        EXPECT_EQ(n, c.nombre) << c.entrada;
    }
}

// ---------------------------------------------------------------- themes and periods

TEST_F(FacilPrueba, CadaTemaOfreceSusPeriodosEnOrden) {
    Facil& f = abre();
    EXPECT_TRUE(f.isVisible());
    auto* lista = f.findChild<QComboBox*>("Lista_Periodo");
    auto* ayuda = f.findChild<QPlainTextEdit*>("Text1");
    // before a theme: the nine general periods, and the run button only asks for a theme
    std::vector<std::string> generales;
    for (const char* c : {"2horas", "6horas", "hoy", "3dias", "semana", "detalle", "mes", "6mes", "anio"})
        generales.push_back(texto_periodo(c));
    EXPECT_EQ(entradas_lista(lista), generales);
    f.findChild<QPushButton*>("ComAceptar")->click();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, texto_idioma("Temas", "no_tm"));
    EXPECT_EQ(mensajes[0].botones, caja::ok | caja::informacion);

    for (const auto& [tema, claves] : kPeriodosTema) {
        QTest::mouseClick(tile(f, tema - 1), Qt::LeftButton);
        std::vector<std::string> esperadas;
        for (const std::string& c : claves) esperadas.push_back(texto_periodo(c));
        EXPECT_EQ(entradas_lista(lista), esperadas) << tema;
        EXPECT_EQ(lista->currentIndex(), 0) << tema;
        EXPECT_EQ(f.tema_elegido, tema);
        // the theme's own help text, its "#" marks as line breaks
        EXPECT_GT(ayuda_tema(tema).size(), 40u) << tema;
        EXPECT_EQ(de_qstring(ayuda->toPlainText()), ayuda_tema(tema)) << tema;
    }
    EXPECT_TRUE(entradas_lista(lista).back() == texto_periodo("anio"));
    EXPECT_EQ(mensajes.size(), 1u);
}

// A period named at length by a language file of one's own reads whole in the list, which
// stays clear of the theme tiles beside it, before a theme and after one is chosen.
TEST_F(FacilPrueba, UnPeriodoDeNombreLargoSeLeeEnteroSinTaparLosTemas) {
    std::string idioma = carpeta->lee("velkac_en.ini");
    const std::string de = "detalle=One week in &detail";
    const size_t k = idioma.find(de);
    ASSERT_NE(k, std::string::npos);
    idioma.replace(k, de.size(), "detalle=One week in &detail, hour by hour");
    carpeta->escribe("velkac_en.ini", idioma);
    Facil& f = abre();
    auto* lista = f.findChild<QComboBox*>("Lista_Periodo");
    ASSERT_EQ(entradas_lista(lista)[5], "One week in detail, hour by hour");
    for (int tema : {0, 7}) {
        if (tema) QTest::mouseClick(tile(f, tema - 1), Qt::LeftButton);
        EXPECT_LE(entrada_mas_ancha(*lista), ancho_campo_lista(*lista)) << tema;
        for (QWidget* o : f.findChildren<QWidget*>()) {
            if (o->parentWidget() == lista->parentWidget() && o != lista && !o->isHidden()) {
                EXPECT_FALSE(o->geometry().intersects(lista->geometry())) << o->objectName().toStdString();
            }
        }
    }
}

TEST_F(FacilPrueba, UnTemaSeNombraYSeResaltaAlPulsarlo) {
    Facil& f = abre();
    // every tile has its caption and sits on the grid
    for (int i = 0; i < kTemas; ++i) {
        VentanaLienzo* t = tile(f, i);
        ASSERT_NE(t, nullptr) << i;
        EXPECT_EQ(t->geometry(), en_pixeles(3360 + 1755 * 1.2 * (i % 3), 180 + 400 * (i / 3), 1755, 315)) << i;
        // the caption fits the tile in the face and size it is drawn with
        t->FontName("Book Antiqua");
        t->FontSize(10);
        t->FontBold(true);
        const std::string caption = texto_idioma("Temas", "tm" + formato_ceros(i + 1, 2));
        EXPECT_FALSE(caption.empty()) << i;
        EXPECT_LE(75 + t->TextWidth(caption), t->Width() - 60) << caption;
        EXPECT_LE(25 + t->TextHeight(caption), t->Height()) << caption;
    }
    // a press shows the help text; only a click chooses the theme
    QTest::mousePress(tile(f, 4), Qt::LeftButton);
    EXPECT_EQ(de_qstring(f.Text1->toPlainText()), ayuda_tema(5));
    EXPECT_EQ(f.tema_elegido, 0);
    QTest::mouseRelease(tile(f, 4), Qt::LeftButton, {}, QPoint(-5, -5));   // released outside
    EXPECT_EQ(f.tema_elegido, 0);
    // a click draws the yellow frame around its tile, and takes it from the last one
    // (the corner of the frame: 50 twips above and left of the tile, outside it)
    const QPoint esquina = en_pixeles(3360 - 50, 180 + 400 * 2 - 50, 0, 0).topLeft();
    const QRect cerca(esquina - QPoint(2, 2), QSize(4, 4));
    const QColor amarillo(QBColor(14) & 255, QBColor(14) >> 8 & 255, QBColor(14) >> 16 & 255);
    EXPECT_FALSE(hay_color(f.superficie->imagen(), cerca, amarillo));
    QTest::mouseClick(tile(f, 6), Qt::LeftButton);
    EXPECT_TRUE(hay_color(f.superficie->imagen(), cerca, amarillo));
    QTest::mouseClick(tile(f, 7), Qt::LeftButton);
    EXPECT_FALSE(hay_color(f.superficie->imagen(), cerca, amarillo));
    EXPECT_EQ(f.tema_elegido, 8);
}

TEST_F(FacilPrueba, ElTema7UnaSemanaCorreSuArchivoPorPrecision) {
    Facil& f = abre();
    for (int precision = 0; precision <= 3; ++precision) {
        persona(1, precision);
        const Pedido p = pide(f, 7, "semana");
        ASSERT_TRUE(p.mostrado) << precision;
        EXPECT_EQ(p.archivo, std::string(kCarpetas[precision]) + "tm_07-1w.aps") << precision;
        EXPECT_EQ(p.modo, "#P,tm_07-1w.aps");
        EXPECT_EQ(Val(p.codigo), 5);
        // cancelled: the settings as before
        EXPECT_EQ(lee_prefer("Aspectos", "file"), "Aspect_Files\\Mundane\\3_Days-100-Mundane.aps");
    }
    // run: the graph, with the theme for the graph window
    persona(1, 3);
    const Pedido p = pide(f, 7, "semana", "tema7.tgr");
    EXPECT_TRUE(fs::exists(ruta("tema7.tgr")));
    ASSERT_EQ(ventanas_grafico().size(), 1u);
    EXPECT_EQ(nucleo().modo_llamada, "07");
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(FacilPrueba, CodigosYArchivosDeLosPeriodos) {
    Facil& f = abre();
    persona(1, 2);
    struct Caso { int tema; const char* periodo; const char* archivo; int codigo; };
    const Caso casos[] = {
        {18, "semana", "Aspect_Files\\Mundane\\tm_18-1w.aps", 5},
        {18, "hoy", "Aspect_Files\\Mundane\\tm_18-1d.aps", 3},
        {13, "anio3", "Aspect_Files\\TR-NA_Time_may_vary_over_1_hour\\tm_13-3y.aps", 10},
        {1, "detalle", "Aspect_Files\\TR-NA_Time_may_vary_over_1_hour\\tm_01-1w+MO.aps", 6},
        {5, "6mes", "Aspect_Files\\TR-NA_Time_may_vary_over_1_hour\\tm_05-6m.aps", 9},
        {5, "anio", "Aspect_Files\\TR-NA_Time_may_vary_over_1_hour\\tm_05-1y.aps", 8},
        {9, "2horas", "Aspect_Files\\TR-NA_Time_may_vary_over_1_hour\\tm_09-2h.aps", 1},
    };
    for (const Caso& c : casos) {
        const Pedido p = pide(f, c.tema, c.periodo);
        ASSERT_TRUE(p.mostrado) << c.archivo;
        EXPECT_EQ(p.archivo, c.archivo);
        EXPECT_EQ(p.modo, (c.tema == 18 ? "#M," : "#P,") + nombre_archivo(c.archivo));
        EXPECT_EQ(Val(p.codigo), c.codigo) << c.archivo;
    }
    // the mundane theme's graph is named after it
    pide(f, 18, "hoy", "mundo.tgr");
    QCoreApplication::processEvents();
    const std::vector<Graf*> g = ventanas_grafico();
    ASSERT_EQ(g.size(), 1u);
    EXPECT_NE(g[0]->titulo().find(texto_idioma("Temas", "tm18")), std::string::npos) << g[0]->titulo();
}

TEST_F(FacilPrueba, ElPeriodoSaleDelLugarEnLaListaNoDeSuTexto) {
    // week and detailed week read alike, and the month has no text at all
    const std::string idioma = ruta_programa("velkac_en.ini");
    escribe_ini("Pantalla", "detalle", lee_ini("Pantalla", "semana", idioma), idioma);
    escribe_ini("Pantalla", "mes", "", idioma);
    Facil& f = abre();
    persona(1, 3);
    QTest::mouseClick(tile(f, 0), Qt::LeftButton);
    const std::vector<std::string> v = entradas_lista(f.Lista_Periodo);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[2], v[3]);
    EXPECT_EQ(v[4], "");
    struct Caso { const char* periodo; const char* archivo; int codigo; };
    for (const Caso& c : {Caso{"semana", "tm_01-1w.aps", 5}, Caso{"detalle", "tm_01-1w+MO.aps", 6},
                          Caso{"mes", "tm_01-1m.aps", 7}}) {
        const Pedido p = pide(f, 1, c.periodo);
        EXPECT_EQ(p.archivo, std::string(kCarpetas[3]) + c.archivo);
        EXPECT_EQ(Val(p.codigo), c.codigo);
    }
}

TEST_F(FacilPrueba, UnArchivoDeTemaQueFaltaSeNombra) {
    fs::remove(ruta_programa("Aspect_Files\\TR-NA_Exact_birth_time\\tm_07-1w.aps"));
    Facil& f = abre();
    persona(1, 3);
    const Pedido p = pide(f, 7, "semana", "falta.tgr");
    EXPECT_FALSE(p.mostrado);   // no set-up window for a file that is not there
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, texto_idioma("Mensajes", "No_Hay_Archivo") + " " +
                                     ruta_programa("Aspect_Files\\TR-NA_Exact_birth_time\\tm_07-1w.aps"));
    EXPECT_EQ(mensajes[0].botones, caja::ok | caja::critico);
    EXPECT_FALSE(fs::exists(ruta("falta.tgr")));
    EXPECT_TRUE(ventanas_grafico().empty());
    EXPECT_EQ(lee_prefer("Aspectos", "file"), "Aspect_Files\\Mundane\\3_Days-100-Mundane.aps");
    EXPECT_TRUE(ventana_tv().activada);
}

TEST_F(FacilPrueba, UnaSemanaDeTemaDibujaCurvas) {
    Facil& f = abre();
    struct Caso { int tema, precision; const char* periodo; };
    const Caso casos[] = {{1, 3, "semana"}, {3, 2, "semana"}, {5, 0, "semana"}, {8, 3, "detalle"},
                          {11, 1, "detalle"}, {12, 2, "semana"}, {16, 0, "semana"}, {17, 3, "semana"},
                          {18, 3, "semana"}};
    for (const Caso& c : casos) {
        persona(1, c.precision);
        const std::string nombre = "t" + std::to_string(c.tema) + ".tgr";
        pide(f, c.tema, c.periodo, nombre);
        std::vector<std::string> lineas = parte(carpeta->lee(nombre), '\n');
        double positivo = 0, negativo = 0;
        int pasos = 0;
        for (size_t i = 1; i < lineas.size(); ++i) {
            const std::vector<std::string> campos = parte(lineas[i]);
            if (campos.size() < 3) continue;
            ++pasos;
            positivo += std::fabs(Val(quita_blancos(campos[1])));
            negativo += std::fabs(Val(quita_blancos(campos[2])));
        }
        EXPECT_GT(pasos, 150) << nombre;   // a week of hourly steps
        EXPECT_GT(positivo, 0) << nombre;
        EXPECT_GT(negativo, 0) << nombre;
        limpia_ventanas();
    }
    EXPECT_TRUE(mensajes.empty());
}

// ---------------------------------------------------------------- the person panel

class PanelPrueba : public FacilPrueba {
protected:
    void SetUp() override {
        FacilPrueba::SetUp();
        const std::vector<RegistroNatal> v = {persona_de("Ann", "Smith", "1980", "03", "15"),
                                              persona_de("ann", "smith", "1975", "11", "02"),
                                              persona_de("Bob", "Jones", "1990", "13", "07")};
        std::string bytes;
        for (const RegistroNatal& r : v) bytes += bytes_registro(r);
        carpeta->escribe("otros.nat", bytes);
        escribe_prefer("Aspectos", "file_nat", "otros.nat");
        escribe_prefer("Nombres", "ultimo", "1");
    }
    static std::string datos(Facil& f) { return de_qstring(f.Text_Datos->toPlainText()); }
};

TEST_F(PanelPrueba, MuestraLaPersonaDelArchivoEnUso) {
    Facil& f = abre();
    EXPECT_EQ(de_qstring(f.windowTitle()), "Ann Smith");
    EXPECT_EQ(datos(f), "Ann Smith\n1980 " + texto_idioma("Nombres", "Mes3") +
                            " 15\n14:30 CET -01:00\nMadrid,Spain\n003W42 40N25");
    EXPECT_EQ(nombre_limpio(campo(nucleo().reg_natal.Nombre)), "Ann");
    // a month without a name shows its number
    escribe_prefer("Nombres", "ultimo", "3");
    f.rellena_natal();
    EXPECT_EQ(parte(datos(f), '\n')[1], "1990 13 07");
    // past the end: the first person; none (0, empty): the panel keeps what it showed
    escribe_prefer("Nombres", "ultimo", "7");
    f.rellena_natal();
    EXPECT_EQ(de_qstring(f.windowTitle()), "Ann Smith");
    escribe_prefer("Nombres", "ultimo", "2");
    f.rellena_natal();
    for (const char* u : {"0", ""}) {
        escribe_prefer("Nombres", "ultimo", u);
        f.rellena_natal();
        EXPECT_EQ(de_qstring(f.windowTitle()), "ann smith") << u;
    }
}

TEST_F(PanelPrueba, LaPersonaElegidaPasaALaVentanaPrincipal) {
    tv& principal = ventana_tv();
    Facil& f = abre();
    principal.pon_carta_mostrada(true);
    principal.mn_Ver->setEnabled(false);
    const double sol_antes = principal.carta.posiciones_carta[principal.carta.carta_actual][1];

    f.ComAuto->click();
    ASSERT_TRUE(f.List_person->isVisible());
    ASSERT_EQ(f.List_person->count(), 3);
    EXPECT_EQ(de_qstring(f.List_person->item(0)->text()), "Smith, Ann");
    // the second entry differs from the first in case only, which counts
    QListWidgetItem* segunda = f.List_person->item(1);
    QTest::mouseClick(f.List_person->viewport(), Qt::LeftButton, {},
                      f.List_person->visualItemRect(segunda).center());
    EXPECT_FALSE(f.List_person->isVisible());
    EXPECT_EQ(nombre_limpio(campo(nucleo().reg_natal.Apellido)), "smith");
    EXPECT_EQ(nombre_limpio(campo(nucleo().reg_natal.Anio)), "1975");
    EXPECT_EQ(lee_prefer("Nombres", "ultimo"), "2");
    EXPECT_EQ(lee_prefer("Aspectos", "file_nat"), "otros.nat");
    EXPECT_EQ(nucleo().archivo_natal, "otros.nat");
    EXPECT_EQ(de_qstring(f.windowTitle()), "ann smith");
    // the main window shows that person's natal chart, and its menu and button say so
    EXPECT_FALSE(principal.es_ahora);
    EXPECT_TRUE(principal.Mn_Grafico_Natal->isChecked());
    EXPECT_FALSE(principal.Mn_ahora->isChecked());
    EXPECT_TRUE(principal.Command2->isHidden());
    EXPECT_FALSE(principal.Command7->isHidden());
    EXPECT_TRUE(principal.mn_Ver->isEnabled());
    EstadoCalculo esperada;
    const int slot = principal.carta.carta_actual;
    esperada.carta_actual = slot;
    calcula_carta_persona(esperada, principal.opciones, true);
    EXPECT_DOUBLE_EQ(principal.carta.posiciones_carta[slot][1], esperada.posiciones_carta[slot][1]);
    EXPECT_NE(principal.carta.posiciones_carta[slot][1], sol_antes);
    // the list shows and hides with its button
    f.ComAuto->click();
    EXPECT_TRUE(f.List_person->isVisible());
    f.ComAuto->click();
    EXPECT_FALSE(f.List_person->isVisible());
}

// A person picked in the panel: the one shown before becomes the one "<<" goes back to,
// in the persons file it came from; picking the person already shown changes nothing.
TEST_F(PanelPrueba, AtrasVuelveALaPersonaDeAntesDeElegir) {
    tv& principal = ventana_tv();
    escribe_prefer("Nombres", "penultimo", "3");   // the one before the one before
    escribe_prefer("Aspectos", "pre_file_nat", "natal.nat");
    Facil& f = abre();
    auto elige = [&f](int fila) {
        f.ComAuto->click();
        QListWidgetItem* item = f.List_person->item(fila);
        QTest::mouseClick(f.List_person->viewport(), Qt::LeftButton, {}, f.List_person->visualItemRect(item).center());
    };
    elige(0);   // Ann Smith, already shown
    EXPECT_EQ(lee_prefer("Nombres", "penultimo"), "3");
    EXPECT_EQ(lee_prefer("Aspectos", "pre_file_nat"), "natal.nat");
    elige(2);   // Bob Jones
    EXPECT_EQ(nombre_limpio(campo(nucleo().reg_natal.Nombre)), "Bob");
    EXPECT_EQ(lee_prefer("Nombres", "penultimo"), "1");
    EXPECT_EQ(lee_prefer("Aspectos", "pre_file_nat"), "otros.nat");
    principal.mn_penultimo->trigger();
    EXPECT_EQ(nombre_limpio(campo(nucleo().reg_natal.Nombre)), "Ann");
    EXPECT_EQ(nombre_limpio(campo(nucleo().reg_natal.Anio)), "1980");
    EXPECT_EQ(lee_prefer("Aspectos", "file_nat"), "otros.nat");
    principal.mn_penultimo->trigger();
    EXPECT_EQ(nombre_limpio(campo(nucleo().reg_natal.Nombre)), "Bob");
}

TEST_F(PanelPrueba, UnNombreQueYaNoEstaConservaLaPersona) {
    Facil& f = abre();
    f.ComAuto->click();
    // the file loses Bob Jones while the list still shows him
    const std::string bytes = carpeta->lee("otros.nat");
    carpeta->escribe("otros.nat", bytes.substr(0, 2 * kTamRegistro));
    const RegistroNatal antes = nucleo().reg_natal;
    QListWidgetItem* bob = f.List_person->item(2);
    QTest::mouseClick(f.List_person->viewport(), Qt::LeftButton, {}, f.List_person->visualItemRect(bob).center());
    EXPECT_FALSE(f.List_person->isVisible());
    EXPECT_EQ(bytes_registro(nucleo().reg_natal), bytes_registro(antes));
    EXPECT_EQ(lee_prefer("Nombres", "ultimo"), "1");
    EXPECT_EQ(de_qstring(f.windowTitle()), "Ann Smith");
}

TEST_F(PanelPrueba, LaFotoSeAjustaASuCuadro) {
    QImage foto(400, 300, QImage::Format_RGB32);
    foto.fill(Qt::blue);
    ASSERT_TRUE(foto.save(QString::fromStdString(ruta("retrato.png"))));
    RegistroNatal r = persona_de("Ann", "Smith", "1980", "03", "15");
    asigna(r.Foto, "retrato.png");
    carpeta->escribe("otros.nat", bytes_registro(r));
    Facil& f = abre();
    ASSERT_FALSE(f.Image1->pixmap().isNull());
    const MarcoFoto m = marco_foto(400, 300);
    EXPECT_EQ(f.Image1->geometry(), en_pixeles(m.izquierda, m.arriba, m.ancho, m.alto));
    // without a photo of its own the program's picture; a photo that is not there: none
    asigna(r.Foto, "");
    carpeta->escribe("otros.nat", bytes_registro(r));
    f.rellena_natal();
    EXPECT_FALSE(f.Image1->pixmap().isNull());
    asigna(r.Foto, "falta.jpg");
    carpeta->escribe("otros.nat", bytes_registro(r));
    f.rellena_natal();
    EXPECT_TRUE(f.Image1->pixmap().isNull());
    // a name with a folder is never looked up, not even a picture that is there
    for (const std::string& otra : {ruta("retrato.png"), "../" + std::filesystem::path(carpeta->ruta()).filename().string() + "/retrato.png"}) {
        asigna(r.Foto, otra);
        carpeta->escribe("otros.nat", bytes_registro(r));
        f.rellena_natal();
        EXPECT_TRUE(f.Image1->pixmap().isNull()) << otra;
    }
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(PanelPrueba, LaEntradaDeDatosRefrescaElPanel) {
    // the main window's natal data button loads the window for its panel
    ASSERT_EQ(facil_cargada(), nullptr);
    escribe_prefer("Nombres", "ultimo", "2");
    ventana_tv().Command9->click();
    EXPECT_EQ(natales_mostradas, 1);
    ASSERT_NE(facil_cargada(), nullptr);
    EXPECT_FALSE(facil_cargada()->isVisible());
    EXPECT_EQ(de_qstring(facil_cargada()->windowTitle()), "ann smith");
    // and the panel's own button
    escribe_prefer("Nombres", "ultimo", "1");
    facil_cargada()->ComNat->click();
    EXPECT_EQ(natales_mostradas, 2);
    EXPECT_EQ(de_qstring(facil_cargada()->windowTitle()), "Ann Smith");
    // closing unloads the window; the next one starts without a theme
    Facil& f = abre();
    QTest::mouseClick(tile(f, 2), Qt::LeftButton);
    f.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(facil_cargada(), nullptr);
    EXPECT_EQ(abre().tema_elegido, 0);
}

}  // namespace
