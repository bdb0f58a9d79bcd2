// The zenith chart, the parans list and the great-circle export started from the main
// window's menus: each works on charts of its own, whatever kind and harmonic the main
// window shows, and the main window's chart is the same afterwards (kind, house system,
// harmonic, positions and angles, the settings, the picture), also when a command stops.
#include <QAction>
#include <QApplication>
#include <QTest>

#include <filesystem>
#include <set>

#include "core/atlas.h"
#include "core/textos.h"
#include "core/ui/FormAtlas.h"
#include "platform/qt/escritorio.h"
#include "platform/qt/ventana_lienzo.h"
#include "render/estado.h"
#include "techniques/cenit.h"
#include "techniques/ui/FormZenith.h"
#include "tests/mainwin/ventana_prueba.h"

namespace {

// What the main window shows and keeps.
struct Foto {
    OpcionesCarta opciones;
    EstadoCalculo carta;
    std::string sistema, coordenadas, uso, casas;
    QImage imagen;
};

Foto foto(tv& t) {
    Foto f;
    f.opciones = t.opciones;
    f.carta = t.carta;
    f.sistema = dibujo().nombre_sistema_casas;
    f.coordenadas = dibujo().nombre_coordenadas;
    for (const char* k : {"eclip", "aRecta", "ascen", "horiz", "merid", "helio"}) f.uso += lee_prefer("Uso", k);
    f.casas = lee_prefer("Casas", "sistema");
    f.imagen = t.lienzo_carta->imagen().copy();
    return f;
}

void igual(const Foto& a, const Foto& b, const std::string& que) {
    const OpcionesCarta &x = a.opciones, &y = b.opciones;
    EXPECT_EQ(x.modo_ecliptica, y.modo_ecliptica) << que;
    EXPECT_EQ(x.modo_ascension_recta, y.modo_ascension_recta) << que;
    EXPECT_EQ(x.modo_ascension, y.modo_ascension) << que;
    EXPECT_EQ(x.modo_horizonte, y.modo_horizonte) << que;
    EXPECT_EQ(x.modo_meridiana, y.modo_meridiana) << que;
    EXPECT_EQ(x.modo_helio, y.modo_helio) << que;
    EXPECT_EQ(x.numero_armonico, y.numero_armonico) << que;
    EXPECT_EQ(x.sistema_casas, y.sistema_casas) << que;
    EXPECT_EQ(a.carta.posiciones_carta, b.carta.posiciones_carta) << que;
    EXPECT_EQ(a.carta.declinaciones, b.carta.declinaciones) << que;
    EXPECT_EQ(a.carta.ascensiones_rectas, b.carta.ascensiones_rectas) << que;
    EXPECT_EQ(a.carta.planetas_carta, b.carta.planetas_carta) << que;
    EXPECT_EQ(a.carta.fondo_cielo, b.carta.fondo_cielo) << que;
    EXPECT_EQ(a.carta.hora_universal, b.carta.hora_universal) << que;
    EXPECT_EQ(a.carta.dia_juliano, b.carta.dia_juliano) << que;
    EXPECT_EQ(a.sistema, b.sistema) << que;
    EXPECT_EQ(a.coordenadas, b.coordenadas) << que;
    EXPECT_EQ(a.uso, b.uso) << que;
    EXPECT_EQ(a.casas, b.casas) << que;
    EXPECT_TRUE(a.imagen == b.imagen) << que;
}

class Cielo : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        // the look-up's messages as the program shows them; the atlas window, when offered,
        // is cancelled
        conecta_atlas();
        servicios_atlas().muestra_ventana = [] { nucleo().modo_llamada.clear(); };
        fija_abridor([this](const std::string& r) {
            abiertos.push_back(r);
            return true;
        });
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FormZenith") delete w;
        servicios_zenith().hay_impresora = nullptr;
        servicios_atlas() = ServiciosAtlas{};
        fija_abridor(nullptr);
        VentanaPrueba::TearDown();
    }
    tv& abre() {
        tv& t = crea();
        t.resize(700, 600);
        t.show();
        QTest::qWait(50);
        return t;
    }
    // The main window in a chart kind (a menu item) and with a harmonic.
    void pon(tv& t, const char* tipo, float armonico) {
        t.item(tipo)->trigger();
        t.opciones.numero_armonico = armonico;
        t.Mn_Grafico_Natal_Click();
    }
    static FormZenith* ultima_zenith() {
        FormZenith* z = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<FormZenith*>(w)) z = f;
        return z;
    }
    std::vector<std::string> abiertos;
};

TEST_F(Cielo, ElZenitNoCambiaLaCartaPrincipalYNoDependeDeLoQueMuestra) {
    tv& t = abre();
    // the zenith chart of the person as the ecliptic kind without harmonic gives it
    const CartaZenith esperada = calcula_zenith(nucleo().reg_natal, nucleo().archivo_asp_natal);
    for (const char* tipo : {"mn_ecliptica", "mn_Ascension_Recta", "mn_Ascension", "mn_horizont", "mn_meridiana",
                             "mn_helio"}) {
        for (float armonico : {1.0f, 2.0f}) {
            pon(t, tipo, armonico);
            const Foto antes = foto(t);
            ASSERT_TRUE(t.ejecuta("mn_zenith"));
            FormZenith* z = ultima_zenith();
            ASSERT_NE(z, nullptr);
            EXPECT_FALSE(z->dibujado_bn);
            for (int p = 1; p <= 32; ++p) {
                if (p == 19) continue;
                EXPECT_NEAR(z->carta.distancia[p], esperada.distancia[p], 1e-9) << tipo << " " << armonico << " " << p;
            }
            for (int p : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 18, 21, 31, 32})
                EXPECT_NEAR(z->carta.direccion[p], esperada.direccion[p], 1e-9) << tipo << " " << armonico << " " << p;
            igual(antes, foto(t), std::string(tipo) + " " + std::to_string(armonico));
            delete z;
        }
        if (std::string(tipo) == "mn_meridiana") t.mn_ecliptica->trigger();   // back from the moved place
    }
}

TEST_F(Cielo, ParansConSuArchivoYLaCartaPrincipalIgual) {
    tv& t = abre();
    pon(t, "mn_horizont", 3);
    escribe_prefer("Predic", "reside", "Madrid,Spain");
    const Foto antes = foto(t);
    ASSERT_TRUE(t.ejecuta("Mn_Parans"));
    EXPECT_EQ(abiertos, std::vector<std::string>{carpeta->archivo("parans.txt")});
    EXPECT_NE(carpeta->lee("parans.txt").find(" conj. "), std::string::npos);
    igual(antes, foto(t), "parans");

    // a residence the atlas does not know: its message, no list, the chart as it was
    abiertos.clear();
    escribe_prefer("Predic", "reside", "Nowhere Town,Atlantis");
    std::filesystem::remove(carpeta->archivo("parans.txt"));
    const Foto antes2 = foto(t);
    ASSERT_TRUE(t.ejecuta("Mn_Parans"));
    EXPECT_TRUE(abiertos.empty());
    EXPECT_FALSE(std::filesystem::exists(carpeta->archivo("parans.txt")));
    ASSERT_FALSE(mensajes.empty());
    EXPECT_EQ(mensajes.back().texto.rfind(texto_idioma("Mensajes", "Nolugar"), 0), 0u);
    igual(antes2, foto(t), "parans without a residence");
}

TEST_F(Cielo, ExportaLaCartaMostradaSinCambiarla) {
    tv& t = abre();
    const Foto antes = foto(t);
    ASSERT_TRUE(t.ejecuta("mn_google_earth"));
    ASSERT_EQ(abiertos.size(), 1u);
    const std::filesystem::path carpeta_hecha(abiertos[0]);
    EXPECT_EQ(carpeta_hecha.parent_path(), std::filesystem::path(carpeta->ruta()));
    int archivos = 0;
    for (const auto& e : std::filesystem::directory_iterator(carpeta_hecha)) archivos += e.is_regular_file();
    EXPECT_EQ(archivos, 6);
    igual(antes, foto(t), "export");

    // the desktop cannot open it: a message says where it is
    auto carpetas = [&] {
        std::set<std::string> nombres;
        for (const auto& e : std::filesystem::directory_iterator(carpeta->ruta()))
            if (e.is_directory()) nombres.insert(e.path().filename().string());
        return nombres;
    };
    const std::set<std::string> ya = carpetas();
    fija_abridor([](const std::string&) { return false; });
    ASSERT_TRUE(t.ejecuta("mn_google_earth"));
    ASSERT_FALSE(mensajes.empty());
    EXPECT_NE(mensajes.back().texto.find(texto_idioma("Mensajes", "carpeta_exporta")), std::string::npos);
    // the second folder is named by its own minute (a "_2" within the same one): the message
    // names whichever was made
    std::vector<std::string> otras;
    for (const std::string& n : carpetas())
        if (!ya.count(n)) otras.push_back(n);
    ASSERT_EQ(otras.size(), 1u);
    EXPECT_NE(mensajes.back().texto.find(otras[0]), std::string::npos);
}

}  // namespace
