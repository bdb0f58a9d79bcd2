// The atlas window: countries and places listed, a place chosen or stored, the answer
// left in modo_llamada, and the window offered by the place look-up.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <functional>

#include "core/atlas.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/textos.h"
#include "core/ui/FormAtlas.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/texto_qt.h"
#include "tests/common/aplicacion_qt.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/fallo_disco.h"

namespace {

class VentanaAtlas : public ConCarpeta {
protected:
    void SetUp() override {
        aplicacion_qt();
        ConCarpeta::SetUp();
        conecta_atlas();
        ganchos_dialogos().mensaje = [this](const std::string& t, const std::string& titulo, int b) {
            mensajes.push_back(t);
            titulos.push_back(titulo);
            botones.push_back(b);
            return caja::r_ok;
        };
    }
    void TearDown() override {
        ganchos_dialogos() = GanchosDialogos{};
        servicios_atlas() = ServiciosAtlas{};
        ConCarpeta::TearDown();
    }
    // Chooses the place whose display line starts with the text, as a click in the list.
    static void elige(FormAtlas& f, const QString& comienzo) {
        for (int i = 0; i < f.Combo1->count(); ++i)
            if (f.Combo1->itemText(i).startsWith(comienzo)) {
                f.Combo1->setCurrentIndex(i);
                emit f.Combo1->activated(i);
                return;
            }
        FAIL() << "no place " << comienzo.toStdString();
    }
    std::vector<std::string> mensajes, titulos;
    std::vector<int> botones;
};

TEST_F(VentanaAtlas, OpensOnTheCountryAndListsItsPlaces) {
    nucleo().lugar_atlas = "Madrid,ES/Spain";
    FormAtlas f;
    EXPECT_EQ(f.windowTitle(), "Madrid");
    EXPECT_EQ(f.ComboPaises->currentText(), "ES/Spain");
    EXPECT_GT(f.ComboPaises->count(), 240);
    EXPECT_GT(f.Combo1->count(), 50);
    EXPECT_EQ(f.List2->count(), f.Combo1->count());
    EXPECT_TRUE(f.List2->isHidden());
    EXPECT_EQ(f.ComOk->text(), a_qstring(texto_idioma("Pantalla", "acepta_lugar")));
    EXPECT_EQ(f.ComCancelar->text(), "Cancel");
    EXPECT_EQ(f.LabPais->text(), "Country");
    // the list shows place, region, 40N25-style coordinates, zone and rule
    int i = f.Combo1->findText("Madrid, Spain,  40N24,  3W41, 1, EUROPE/MADRID");
    ASSERT_GE(i, 0);
    EXPECT_EQ(f.List2->item(f.Combo1->itemData(i).toInt())->text(), "MADRID=SPAIN,40.4,-3.68333,1,EUROPE/MADRID");
    for (const char* nombre : {"ComboPaises", "Combo1", "List2", "LabInfo", "LabDescrib", "LabPais", "LabLugar",
                               "ComOk", "ComGuardar", "ComCancelar", "ComAyuda"})
        EXPECT_NE(f.findChild<QWidget*>(nombre), nullptr) << nombre;
}

TEST_F(VentanaAtlas, ChoosingAPlaceThenOkAnswersAndCloses) {
    nucleo().lugar_atlas = "Madrid,ES/Spain";
    FormAtlas f;
    nucleo().modo_llamada = "no_estado";
    f.ComOk->click();   // nothing chosen yet: nothing happens
    EXPECT_EQ(nucleo().modo_llamada, "no_estado");
    EXPECT_EQ(f.result(), 0);
    elige(f, "Madrid, ");
    f.ComOk->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    RespuestaAtlas r = lee_respuesta_atlas(nucleo().modo_llamada);
    ASSERT_EQ(r.campos.size(), 12u);
    EXPECT_EQ(r.campos[1], "40.4");
    EXPECT_EQ(r.campos[4], "EUROPE/MADRID");
    EXPECT_EQ(r.lugar(), "Madrid");
    EXPECT_EQ(r.pais(), "ES/Spain");
}

TEST_F(VentanaAtlas, ChoosingACountryListsItsPlaces) {
    nucleo().lugar_atlas = "Madrid,ES/Spain";
    FormAtlas f;
    int fr = f.ComboPaises->findText("FR/France");
    f.ComboPaises->setCurrentIndex(fr);
    emit f.ComboPaises->activated(fr);
    EXPECT_EQ(nucleo().lugar_atlas, ",FR/France");
    EXPECT_GE(f.Combo1->findText("Paris, ", Qt::MatchStartsWith), 0);
    EXPECT_LT(f.Combo1->findText("Madrid, ", Qt::MatchStartsWith), 0);
}

// A place whose coordinates are no numbers or lie off the globe is left out of the list,
// with a message naming atlas.ini and its line; the window opens with the others.
TEST_F(VentanaAtlas, APlaceOffTheGlobeIsLeftOutAndNamed) {
    carpeta->escribe("atlas.ini", "[ES]\r\nBien=Centro,40,-3.7,1,tres\r\nInf=Centro,inf,-3.7,1,tres\r\n"
                                  "Lejos=Centro,40,1E300,1,tres\r\nOtra=Centro [x],41,-3.7,1,tres\r\n");
    nucleo().lugar_atlas = "Bien,ES/Spain";
    FormAtlas f;
    EXPECT_EQ(f.Combo1->count(), 2);
    EXPECT_GE(f.Combo1->findText("Bien, ", Qt::MatchStartsWith), 0);
    EXPECT_GE(f.Combo1->findText("Otra, ", Qt::MatchStartsWith), 0);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].find(carpeta->archivo("atlas.ini") + ", line 3: INF=CENTRO,INF"), std::string::npos)
        << mensajes[0];
}

TEST_F(VentanaAtlas, StoringATypedPlaceWritesItAndKeepsTheWindowOpen) {
    nucleo().lugar_atlas = "Villa,ES/Spain";
    FormAtlas f;
    const int antes = f.Combo1->count();
    f.Combo1->setEditText("Villa, Region, 40N25, 3W42, 1, Europe/Madrid");
    f.ComGuardar->click();
    EXPECT_NE(carpeta->lee("atlas.ini").find("\r\nVilla=Region, 40.41667,-3.7,1,europe/madrid\r\n"), std::string::npos);
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(f.Combo1->count(), antes);   // the list is not refilled
    EXPECT_TRUE(mensajes.empty());
    RespuestaAtlas r = lee_respuesta_atlas(nucleo().modo_llamada);
    EXPECT_EQ(r.lugar(), "Villa");
    EXPECT_EQ(r.pais(), "ES/Spain");
    // the stored place is found by the look-up with its rule's history
    std::string nombre;
    float lon = 0, lat = 0, zona = 0;
    EXPECT_TRUE(busca_lugar(2020, 7, 1, 12, 0, "Villa,Spain", nombre, lon, lat, zona));
    EXPECT_NEAR(lat, 40.41667 * 60, 0.01);
    EXPECT_FLOAT_EQ(zona, -2);

    // blanks around the typed name are not part of it: the look-up, which trims the
    // place, finds it
    f.Combo1->setEditText(" Otra , Region, 41N0, 4W0, 1, Europe/Madrid");
    f.ComGuardar->click();
    EXPECT_NE(carpeta->lee("atlas.ini").find("\r\nOtra=Region, 41,-4,1,europe/madrid\r\n"), std::string::npos);
    servicios_atlas().muestra_ventana = [] {};   // not found would offer the window
    EXPECT_TRUE(busca_lugar(2020, 7, 1, 12, 0, "Otra,Spain", nombre, lon, lat, zona));
    EXPECT_NEAR(lat, 41 * 60, 0.01);
    EXPECT_EQ(lee_respuesta_atlas(nucleo().modo_llamada).campos[0], "OTRA=REGION");
}

// The atlas became unreadable after the window read it: storing a place must not make a
// new atlas of that one place; the user is told which file and why.
TEST_F(VentanaAtlas, AnUnreadableAtlasIsKeptAndTheUserTold) {
    nucleo().lugar_atlas = "Villa,ES/Spain";
    FormAtlas f;
    const std::string antes = carpeta->lee("atlas.ini");
    f.Combo1->setEditText("Villa, Region, 40N25, 3W42, 1, Europe/Madrid");
    {
        const FalloDisco ilegible("atlas.ini", PasoArchivo::lee, EIO);
        f.ComGuardar->click();
    }
    EXPECT_EQ(carpeta->lee("atlas.ini"), antes);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0], texto_idioma_con("Mensajes", "no_escrito", carpeta->archivo("atlas.ini")) + " " +
                               texto_idioma("Mensajes", "causa_ilegible"));
}

TEST_F(VentanaAtlas, AMistypedLatitudeStoresNothing) {
    nucleo().lugar_atlas = "Villa,ES/Spain";
    FormAtlas f;
    const std::string antes = carpeta->lee("atlas.ini");
    f.Combo1->setEditText("Villa, Region, 40X25, 3W42, 1, Europe/Madrid");
    f.ComGuardar->click();
    EXPECT_EQ(carpeta->lee("atlas.ini"), antes);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0], "No ha escrito bien la latitud");
    EXPECT_EQ(titulos[0], de_qstring(f.windowTitle()));   // the window's, not the program's
    EXPECT_EQ(botones[0], caja::critico);
}

// A typed place with letters Windows-1252 has no byte for would reach atlas.ini as "?zmit":
// they are named and nothing is stored.
TEST_F(VentanaAtlas, LettersTheAtlasCannotHoldAreNamedAndNothingIsStored) {
    nucleo().lugar_atlas = "Izmit,TR/Turkey";
    FormAtlas f;
    const std::string antes = carpeta->lee("atlas.ini");
    struct Caso { const char* linea; const char* nombrados; };
    const Caso casos[] = {
        {"İzmit, Kocaeli, 40N46, 29E55, 3, Europe/Istanbul", "U+0130"},
        {"Izmit, Kocaeli şehir, 40N46, 29E55, 3, Europe/Istanbul", "U+015F"},
    };
    for (const Caso& c : casos) {
        mensajes.clear();
        f.Combo1->setEditText(QString::fromUtf8(c.linea));
        f.ComGuardar->click();
        EXPECT_EQ(carpeta->lee("atlas.ini"), antes) << c.nombrados;
        ASSERT_EQ(mensajes.size(), 1u) << c.nombrados;
        EXPECT_EQ(mensajes[0], texto_idioma_con("Mensajes", "no_1252_atlas", c.nombrados));
        EXPECT_NE(mensajes[0].find(std::string("atlas cannot store; please write them with Latin letters: ") + c.nombrados),
                  std::string::npos);
        EXPECT_EQ(titulos[0], de_qstring(f.windowTitle()));
        EXPECT_EQ(botones[0], caja::critico);
    }
    // accented letters of Windows-1252 are stored as typed
    mensajes.clear();
    f.Combo1->setEditText(QString::fromUtf8("Gölcük, Kocaeli, 40N43, 29E49, 3, Europe/Istanbul"));
    f.ComGuardar->click();
    EXPECT_TRUE(mensajes.empty());
    EXPECT_NE(carpeta->lee("atlas.ini").find("\r\nG\xF6lc\xFCk=Kocaeli"), std::string::npos);
}

// A typed place whose rule HORA.ini has no history for (a slip, or none typed) would get
// the offset 0 at every look-up: it is refused, the rule named, and nothing is stored.
TEST_F(VentanaAtlas, APlaceWhoseRuleHoraLacksIsRefused) {
    nucleo().lugar_atlas = "Aldea,ES/Spain";
    FormAtlas f;
    struct Caso {
        const char* linea;
        const char* regla;     // named in the message; nullptr: stored
    };
    const Caso casos[] = {
        {"Aldea, Castilla, 40N25, 3W42, 1, europe/madird", "europe/madird"},
        {"Aldea, Castilla, 40N25, 3W42, 1", ""},
        {"Aldea, Castilla, 40N25, 3W42, 1, ", ""},
        {"Aldea, Castilla, 40N25, 3W42, 1, EUROPE/MADRID", nullptr},
    };
    for (const Caso& c : casos) {
        mensajes.clear();
        titulos.clear();
        botones.clear();
        const std::string antes = carpeta->lee("atlas.ini");
        f.Combo1->setEditText(QString::fromUtf8(c.linea));
        f.ComGuardar->click();
        if (!c.regla) {
            EXPECT_TRUE(mensajes.empty()) << c.linea;
            EXPECT_NE(carpeta->lee("atlas.ini").find("\r\nAldea=Castilla, 40.41667,-3.7,1,europe/madrid\r\n"),
                      std::string::npos);
            continue;
        }
        EXPECT_EQ(carpeta->lee("atlas.ini"), antes) << c.linea;
        ASSERT_EQ(mensajes.size(), 1u) << c.linea;
        EXPECT_EQ(mensajes[0], texto_idioma_con("Mensajes", "regla_sin_hora", c.regla));
        EXPECT_NE(mensajes[0].find(std::string("HORA.ini holds no time-zone history named \"") + c.regla + "\""),
                  std::string::npos)
            << mensajes[0];
        EXPECT_EQ(titulos[0], de_qstring(f.windowTitle()));
        EXPECT_EQ(botones[0], caja::critico);
    }
}

TEST_F(VentanaAtlas, WithOnlyACountryThePlaceIsStoredUnderThatCountry) {
    nucleo().lugar_atlas = "PT/Portugal";   // as the natal window's atlas menu hands it
    FormAtlas f;
    EXPECT_EQ(f.ComboPaises->currentText(), "PT/Portugal");
    EXPECT_EQ(f.Combo1->count(), 0);
    f.Combo1->setEditText("Aldeia, Norte, 41N10, 8W36, 0, Europe/Lisbon");
    f.ComGuardar->click();
    const std::string atlas = carpeta->lee("atlas.ini");
    size_t seccion = atlas.find("[PT]");
    size_t lugar = atlas.find("\r\nAldeia=Norte, 41.16667,-8.6,0,europe/lisbon\r\n");
    ASSERT_NE(lugar, std::string::npos);
    EXPECT_LT(seccion, lugar);
    EXPECT_EQ(atlas.find("[]"), std::string::npos);
}

// Cancel, the close box and Escape all answer nothing, whatever an earlier use left.
TEST_F(VentanaAtlas, CancelAnswersNothing) {
    const std::pair<const char*, std::function<void(FormAtlas&)>> cierres[] = {
        {"Cancel", [](FormAtlas& f) { f.ComCancelar->click(); }},
        {"close box", [](FormAtlas& f) { f.close(); }},
        {"Escape", [](FormAtlas& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
    };
    for (const auto& [que, cierra] : cierres) {
        nucleo().lugar_atlas = "Madrid,ES/Spain";
        FormAtlas f;
        f.show();
        nucleo().modo_llamada = "SEVILLE=ANDALUSIA, 37.38,-5.98,1,europe/madrid, Seville, Andalusia, 37N23, 5W59, 1, "
                                "europe/madrid,ES/Spain";
        cierra(f);
        EXPECT_EQ(nucleo().modo_llamada, "") << que;
        EXPECT_EQ(f.result(), QDialog::Rejected) << que;
        EXPECT_FALSE(f.isVisible()) << que;
    }
}

TEST_F(VentanaAtlas, TheLookUpOffersTheWindowForAPlaceTheAtlasLacks) {
    nucleo().lugar_atlas = "antes";
    QString titulo;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<FormAtlas*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        titulo = f->windowTitle();
        elige(*f, "Seville, ");
        f->ComOk->click();
    });
    std::string nombre = "x";
    float lon = 0, lat = 0, zona = 0;
    EXPECT_TRUE(busca_lugar(1950, 1, 1, 12, 0, "Sevila,ES/Spain", nombre, lon, lat, zona));
    EXPECT_EQ(titulo, "Sevila");
    EXPECT_NEAR(lat / 60, 37.39, 0.01);
    EXPECT_NEAR(lon / 60, 5.99, 0.01);
    EXPECT_FLOAT_EQ(zona, -1);
    EXPECT_EQ(nombre, "");
    EXPECT_EQ(nucleo().lugar_atlas, "antes");
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(VentanaAtlas, TheLookUpReportsAPlaceNobodyChose) {
    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<FormAtlas*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->ComCancelar->click();
    });
    std::string nombre;
    float lon = 0, lat = 0, zona = 0;
    EXPECT_FALSE(busca_lugar(1950, 1, 1, 12, 0, "Nada,ES", nombre, lon, lat, zona));
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0], texto_idioma("Mensajes", "Nolugar") + " NADA");
    EXPECT_EQ(botones[0], caja::critico);
}

}  // namespace
