// The detached chart window, offscreen, from a stand-in of the main window: which person
// it draws, its picture file name, the main window's buttons, the caption texts, and the
// BMP file it saves.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/ayudas.h"
#include "core/personas.h"
#include "core/textos.h"
#include "core/registro.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/fuentes.h"
#include "platform/qt/lienzo_qt.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "render/rueda.h"
#include "render/ui/Tv2.h"
#include "tests/common/aplicacion_qt.h"
#include "tests/common/fallo_disco.h"
#include "tests/render/carta_prueba.h"

namespace {

// What the detach command reads of the main window: its caption, its surface and the
// natal-chart and chart-of-the-moment buttons.
class FalsaTv : public QWidget {
public:
    FalsaTv() {
        resize(900, 640);
        superficie = new VentanaLienzo(this, true);
        superficie->setGeometry(rect());
        superficie->BackColor(dibujo().color_fondo);
        superficie->ForeColor(dibujo().color_forma);
        Command2 = new QPushButton("natal", this);
        Command2->setObjectName("Command2");
        Command7 = new QPushButton("now", this);
        Command7->setObjectName("Command7");
        Command7->hide();
        setWindowTitle("Velkaris  {Menu}  Ecliptic -  Harmonic  1 - natal.nas");
        show();
    }
    VentanaLienzo* superficie;
    QPushButton* Command2;
    QPushButton* Command7;
};

class Independiza : public ConCartaDibujo {
protected:
    void SetUp() override {
        aplicacion_qt();
        ConCartaDibujo::SetUp();
        ASSERT_TRUE(registra_fuente("Voduzarezo.ttf"));
        std::filesystem::create_directories(VK_RENDERS_DIR);
        dibujo().nombre_coordenadas = "Ecliptic";
        dibujo().nombre_sistema_casas = "Placidus";
        escribe_prefer("Nombres", "ultimo", "2");
        nucleo().reg_natal = registro_de(kMadrid);
        ganchos_dialogos() = GanchosDialogos{};
        ganchos_dialogos().mensaje = [this](const std::string& t, const std::string&, int) {
            mensajes.push_back(t);
            return caja::r_ok;
        };
        tv = std::make_unique<FalsaTv>();
    }
    void TearDown() override {
        tv.reset();   // its detached windows go with it
        ganchos_dialogos() = GanchosDialogos{};
        ConCartaDibujo::TearDown();
    }

    Tv2* independiza(std::function<void()> ahora = {}) {
        return mn_independizar_Click(*tv, *tv->superficie, carta_prueba(), opciones_prueba(), ahora);
    }

    std::unique_ptr<FalsaTv> tv;
    std::vector<std::string> mensajes;
};

int pixeles(const QImage& im, Color c) {
    const QRgb buscado = qRgb(rojo_de(c), verde_de(c), azul_de(c)) & 0xFFFFFF;
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if ((im.pixel(x, y) & 0xFFFFFF) == buscado) ++n;
    return n;
}

std::string nombre(const RegistroNatal& r) { return quita_nulos(campo(r.Nombre)); }

TEST_F(Independiza, CartaNatalEnVentanaPropiaYGuardadaComoBmp) {
    Tv2* w = independiza();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // the last person of the persons file, read again
    EXPECT_EQ(nombre(nucleo().reg_natal), "Tom\xe1s");
    EXPECT_EQ(lee_prefer("Predic", "nrandom"), "1");
    // named after the person, the chart kind and the house system, in the BMP folder
    const std::string ruta = carpeta->ruta() + "/BMP/Tom\xc3\xa1s_\xc3\x81vila_Ecliptic_Placidus.bmp";
    EXPECT_EQ(w->TxDat->text().toStdString(), ruta);
    // the main window offers the chart of the moment instead of the natal one
    EXPECT_FALSE(tv->Command2->isVisible());
    EXPECT_TRUE(tv->Command7->isVisible());
    EXPECT_EQ(w->windowTitle(), "  Ecliptic -  Harmonic  1 - natal.nas");
    // sizes from the main window: picture 0.75 by 0.9 of it
    EXPECT_EQ(w->Pic->width(), static_cast<int>(tv->frameGeometry().width() * 0.75));
    EXPECT_EQ(w->Pic->height(), static_cast<int>(tv->frameGeometry().height() * 0.9));

    const QImage dibujada = w->Pic->imagen().copy();
    for (int p : {1, 3, 6, 11}) EXPECT_GT(pixeles(dibujada, dibujo().colores_planeta[p - 1]), 0) << p;
    // the caption texts at the top right: ink there
    int tinta = 0;
    for (int y = 0; y < dibujada.height() / 12; ++y)
        for (int x = dibujada.width() * 3 / 4; x < dibujada.width(); ++x)
            if (qGray(dibujada.pixel(x, y)) < 128) ++tinta;
    EXPECT_GT(tinta, 40);

    ASSERT_FALSE(std::filesystem::exists(carpeta->archivo("BMP")));
    EXPECT_TRUE(w->mn_guardar_Click());
    ASSERT_TRUE(std::filesystem::exists(ruta));
    EXPECT_EQ(carpeta->lee("BMP/Tom\xc3\xa1s_\xc3\x81vila_Ecliptic_Placidus.bmp").substr(0, 2), "BM");
    const QImage guardada(QString::fromStdString(ruta));
    ASSERT_FALSE(guardada.isNull());
    EXPECT_EQ(guardada.size(), dibujada.size());
    EXPECT_EQ(guardada.convertToFormat(QImage::Format_RGB32), dibujada.convertToFormat(QImage::Format_RGB32));
    guardada.save(QString::fromStdString(std::string(VK_RENDERS_DIR) + "/carta_independiente.png"));
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(Independiza, DosVentanasCadaUnaConSuArchivo) {
    Tv2* a = independiza();
    escribe_prefer("Nombres", "ultimo", "3");
    Tv2* b = independiza();
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_NE(a->TxDat->text(), b->TxDat->text());
    EXPECT_TRUE(b->TxDat->text().endsWith("/BMP/Oisin_Brennan_Ecliptic_Placidus.bmp"));
}

TEST_F(Independiza, CartaMeridianaDibujaElRegistroEnMemoria) {
    OpcionesCarta& o = opciones_prueba();
    o.modo_ecliptica = false;
    o.modo_ascension = o.modo_horizonte = o.modo_meridiana = true;
    independiza();
    EXPECT_EQ(nombre(nucleo().reg_natal), "Maria");
}

TEST_F(Independiza, LaVentanaPrincipalConservaLaCartaDibujada) {
    // The detached window draws, and its longitude columns compute again, a chart of its
    // own: the main window's chart, which its mouse-over and its redraws read, is the
    // one it drew, in every chart kind.
    const std::function<void(OpcionesCarta&)> tipos[] = {
        [](OpcionesCarta& o) { o.numero_armonico = 2; },
        [](OpcionesCarta& o) {
            o.modo_ecliptica = false;
            o.modo_ascension_recta = true;
        },
        [](OpcionesCarta& o) {
            o.modo_ecliptica = false;
            o.modo_ascension = true;
        },
    };
    for (const auto& tipo : tipos) {
        opciones_prueba() = OpcionesCarta{};
        tipo(opciones_prueba());
        RegistroNatal r;
        ASSERT_TRUE(lee_registro(ruta_archivo_natal(nucleo().archivo_natal), 2, r));
        nucleo().reg_natal = r;
        LienzoImagen otra(600, 430);
        dibuja_carta(carta_prueba(), opciones_prueba(), true, static_cast<float>(otra.ScaleWidth() / 2), static_cast<float>(otra.ScaleHeight() / 2),
                     otra);
        const EstadoCalculo esperada = carta_prueba();

        independiza();
        const EstadoCalculo& c = carta_prueba();
        for (int p = 1; p <= 25; ++p)
            EXPECT_DOUBLE_EQ(c.posiciones_carta[0][p], esperada.posiciones_carta[0][p]) << p;
        for (int p = 1; p <= 11; ++p) EXPECT_DOUBLE_EQ(c.planetas_carta[p], esperada.planetas_carta[p]) << p;
    }
}

TEST_F(Independiza, CartaDelMomentoConFechaYHora) {
    dibujo().ahora_marcado = true;
    int llamadas = 0;
    Tv2* w = independiza([&] {
        ++llamadas;
        nucleo().reg_natal = registro_de(kAcuario);   // the moment, as the main window makes it
    });
    EXPECT_EQ(llamadas, 1);
    // named by the moment's date and time, not by the person read from the file before
    EXPECT_TRUE(w->TxDat->text().endsWith("/BMP/Ecliptic_1962_02_05_00_10.bmp")) << w->TxDat->text().toStdString();
}

TEST_F(Independiza, UnDiscoLlenoDejaLaImagenAnteriorYLoDice) {
    Tv2* w = independiza();
    const std::string ruta = w->TxDat->text().toStdString();
    ASSERT_TRUE(w->mn_guardar_Click());
    const std::string antes = lee_archivo(ruta);
    {
        const FalloDisco lleno(ruta, PasoArchivo::escribe, ENOSPC);
        EXPECT_FALSE(w->mn_guardar_Click());
    }
    EXPECT_EQ(lee_archivo(ruta), antes);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].find(texto_idioma("Mensajes", "causa_lleno")), std::string::npos) << mensajes[0];
}

TEST_F(Independiza, ArchivoQueNoSePuedeEscribir) {
    Tv2* w = independiza();
    w->TxDat->setText(QString::fromStdString(carpeta->ruta() + "/no/such/folder/x.bmp"));
    EXPECT_FALSE(w->mn_guardar_Click());
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].find("x.bmp"), std::string::npos);
}

}  // namespace
