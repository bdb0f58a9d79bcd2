// The viewer's window driven in this process.
#include "helpviewer/ui/Form1.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLocalServer>
#include <QScreen>
#include <QTest>
#include <QTextCursor>
#include <QUuid>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/rutas.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/helpviewer/aplicacion.h"

namespace {

// A private name for the viewers of one test, so tests never meet a real viewer.
QString nombre_prueba() { return "VKHelp-prueba-" + QUuid::createUuid().toString(QUuid::Id128); }

class VisorPrueba : public ConCarpeta {
protected:
    void SetUp() override {
        aplicacion();
        ConCarpeta::SetUp();
        carpeta->escribe("English/a.htm",
                         "<html><body><h1>Page A</h1><p>Go to <a href=\"b.htm\">page B</a>.</p>"
                         "<p><a href=\"https://example.org/x\">web</a></p></body></html>");
        carpeta->escribe("English/b.htm",
                         "<html><body><h1>Page B</h1><p>Back to <a href=\"A.HTM\">page A</a>.</p>"
                         "</body></html>");
        instancia = nombre_prueba();
    }
    void TearDown() override {
        visores.clear();
        QLocalServer::removeServer(instancia);
        ConCarpeta::TearDown();
    }

    Form1* abre(const std::string& linea) {
        visores.push_back(std::make_unique<Form1>(linea, instancia));
        Form1* f = visores.back().get();
        f->abre_externo = [this](const QUrl& u) { externos.push_back(u); };
        f->Form_Activate();
        return f;
    }
    std::string ruta(const std::string& rel) const { return carpeta->archivo(rel); }
    static QString mostrada(Form1* f) { return f->Web->source().toLocalFile(); }

    // Clicks the link whose text is texto, as a user would.
    static void pulsa_enlace(Form1* f, const QString& texto) {
        QTextCursor c = f->Web->document()->find(texto);
        ASSERT_FALSE(c.isNull()) << texto.toStdString();
        c.setPosition(c.selectionStart() + 1);
        QPoint p = f->Web->cursorRect(c).center();
        QTest::mouseClick(f->Web->viewport(), Qt::LeftButton, {}, p);
    }

    QString instancia;
    std::vector<std::unique_ptr<Form1>> visores;
    std::vector<QUrl> externos;
};

TEST_F(VisorPrueba, AbreLaPaginaAlTamanoPedido) {
    std::string a = ruta("English/a.htm");
    Form1* f = abre(a + ", 6000, 3000");
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle().toStdString(), a);
    EXPECT_EQ(f->pagina.toStdString(), a);
    EXPECT_EQ(mostrada(f).toStdString(), a);
    EXPECT_TRUE(f->Web->toPlainText().contains("Page A"));
    // 15 twips to the pixel, at 250,5100 twips
    EXPECT_EQ(f->frameGeometry().size(), QSize(400, 200));
    EXPECT_EQ(f->frameGeometry().topLeft(), QPoint(17, 340));
    // the view under the buttons, filling the inner area; the buttons share its width
    int w = f->width(), h = f->height();
    EXPECT_EQ(f->Web->geometry(), QRect(4, 19, w - 4, h - 19));
    EXPECT_EQ(f->Com_atras->geometry(), QRect(4, 1, (w - 4) / 2, 18));
    EXPECT_EQ(f->Com_adelante->geometry().left(), f->Com_atras->geometry().right() + 1);
    EXPECT_EQ(f->Com_adelante->geometry().right(), w - 1);
    EXPECT_EQ(f->Com_atras->text(), "<<");
    EXPECT_EQ(f->Com_adelante->text(), ">>");
}

// A size and place the screen cannot hold: the window fits the screen it opens on, as
// large as it allows, the page shown and the buttons over the view as ever.
TEST_F(VisorPrueba, MasGrandeQueLaPantallaCabeEnElla) {
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    const int twips_alto = (pantalla.height() + 400) * 15;   // taller than the screen
    const int twips_ancho = (pantalla.width() + 100) * 15;   // and wider
    Form1* f = abre(ruta("English/a.htm") + "," + std::to_string(twips_ancho) + "," + std::to_string(twips_alto));
    EXPECT_TRUE(pantalla.contains(f->frameGeometry())) << f->frameGeometry().x() << "," << f->frameGeometry().y()
                                                       << " " << f->frameGeometry().width() << "x"
                                                       << f->frameGeometry().height();
    EXPECT_EQ(f->frameGeometry().height(), pantalla.height());
    EXPECT_EQ(f->frameGeometry().width(), pantalla.width());
    EXPECT_TRUE(f->Web->toPlainText().contains("Page A"));
    EXPECT_EQ(f->Web->geometry().bottom(), f->height() - 1);
    // a height that fits below the fixed place but not there: moved up, whole
    Form1* g = abre(ruta("English/a.htm") + ", 6000," + std::to_string(pantalla.height() * 15 - 3000));
    EXPECT_TRUE(pantalla.contains(g->frameGeometry()));
    EXPECT_EQ(g->frameGeometry().height(), pantalla.height() - 200);
    EXPECT_EQ(g->frameGeometry().left(), 17);
}

TEST_F(VisorPrueba, PaginaRelativaBajoLaCarpetaDelPrograma) {
    // the main program spells the folder in either case and with "\"
    for (std::string linea : {"english\\A.HTM, 9000, 9000", "English/a.htm, 9000, 9000",
                              "\\ENGLISH\\a.htm,9000,9000"}) {
        Form1* f = abre(linea);
        EXPECT_EQ(mostrada(f).toStdString(), ruta("English/a.htm")) << linea;
        EXPECT_TRUE(f->Web->toPlainText().contains("Page A")) << linea;
    }
}

TEST_F(VisorPrueba, SinLineaLaPaginaDeInicio) {
    Form1* f = abre("");
    EXPECT_EQ(mostrada(f).toStdString(), ruta("English/help.htm"));
    EXPECT_EQ(f->windowTitle().toStdString(), carpeta_programa() + "/English/help.htm");
    EXPECT_EQ(f->frameGeometry().size(), QSize(467, 467));
    EXPECT_TRUE(f->Web->toPlainText().contains("Velkaris Help"));
}

TEST_F(VisorPrueba, LineasCortasOMalasDanLosValoresPorDefecto) {
    struct Caso { std::string linea; QSize tamano; };
    std::vector<Caso> casos = {
        {ruta("English/b.htm"), {467, 467}},
        {ruta("English/b.htm") + ", 9000", {600, 467}},
        {ruta("English/b.htm") + ", abc, 99999", {467, 467}},
        {ruta("English/b.htm") + ", -9000, 0", {467, 467}},
    };
    for (const auto& c : casos) {
        Form1* f = abre(c.linea);
        EXPECT_TRUE(f->isVisible()) << c.linea;
        EXPECT_EQ(f->frameGeometry().size(), c.tamano) << c.linea;
        EXPECT_TRUE(f->Web->toPlainText().contains("Page B")) << c.linea;
    }
}

// Whatever another program passes, only pages of the help folder are shown: a path that
// leads elsewhere (also through a link) or an address gives the start page, and nothing
// is handed to the desktop.
TEST_F(VisorPrueba, SoloPaginasDeLaCarpetaDeAyuda) {
    carpeta->escribe("secreto.htm", "<html><body>Secret</body></html>");
    std::filesystem::create_symlink(ruta("secreto.htm"), ruta("English/enlace.htm"));
    const std::vector<std::string> lineas = {
        "/etc/passwd, 9000, 9000",
        ruta("secreto.htm") + ", 9000, 9000",
        ruta("English/../secreto.htm") + ", 9000, 9000",
        "English\\..\\secreto.htm, 9000, 9000",
        ruta("English/enlace.htm") + ", 9000, 9000",
        "file://" + ruta("secreto.htm") + ", 9000, 9000",
        "https://example.org/x.htm, 9000, 9000",
        "smb://host/x.htm, 9000, 9000",
        "/vk/" + std::string(20000, 'a') + ".htm, 9000, 9000",
        "\x01\x02\xFF\xFE, 9000, 9000",
    };
    for (const std::string& linea : lineas) {
        Form1* f = abre(linea);
        const std::string caso = linea.substr(0, 60);
        EXPECT_TRUE(f->isVisible()) << caso;
        EXPECT_EQ(mostrada(f).toStdString(), ruta("English/help.htm")) << caso;
        EXPECT_FALSE(f->Web->toPlainText().contains("Secret")) << caso;
        EXPECT_LE(f->windowTitle().size(), kTituloMaximo) << caso;
    }
    EXPECT_TRUE(externos.empty());
    // a page's own link that leads out of the program folder reads nothing there
    carpeta->escribe("English/fuera.htm", "<html><body><img src=\"../../../../../../etc/passwd\"></body></html>");
    Form1* f = abre(ruta("English/fuera.htm") + ", 9000, 9000");
    EXPECT_FALSE(f->Web->loadResource(QTextDocument::ImageResource, QUrl("../../../../../../etc/hostname")).isValid());
    EXPECT_FALSE(
        f->Web->loadResource(QTextDocument::HtmlResource, QUrl::fromLocalFile(QString::fromStdString(ruta("secreto.htm")))).toString().contains("Secret"));
}

TEST_F(VisorPrueba, PaginaQueFaltaLoDice) {
    Form1* f = abre(ruta("English/no_such_page.htm") + ", 9000, 9000");
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Web->toPlainText().contains("cannot be found"));
    EXPECT_TRUE(f->Web->toPlainText().contains("no_such_page.htm"));
}

TEST_F(VisorPrueba, AtrasYAdelanteEntreDosPaginas) {
    std::string a = ruta("English/a.htm"), b = ruta("English/b.htm");
    Form1* f = abre(a + ", 9000, 9000");
    // nothing to go back or forward to yet: the page stays
    QTest::mouseClick(f->Com_atras, Qt::LeftButton);
    QTest::mouseClick(f->Com_adelante, Qt::LeftButton);
    EXPECT_EQ(mostrada(f).toStdString(), a);

    pulsa_enlace(f, "page B");
    EXPECT_EQ(mostrada(f).toStdString(), b);
    EXPECT_TRUE(f->Web->toPlainText().contains("Page B"));

    QTest::mouseClick(f->Com_atras, Qt::LeftButton);
    EXPECT_EQ(mostrada(f).toStdString(), a);
    EXPECT_TRUE(f->Web->toPlainText().contains("Page A"));

    QTest::mouseClick(f->Com_adelante, Qt::LeftButton);
    EXPECT_EQ(mostrada(f).toStdString(), b);
    EXPECT_TRUE(f->Web->toPlainText().contains("Page B"));

    // a link written in another case still finds its page
    pulsa_enlace(f, "page A");
    EXPECT_TRUE(f->Web->toPlainText().contains("Page A"));
    EXPECT_TRUE(externos.empty());
}

TEST_F(VisorPrueba, EnlaceALaWebVaAlNavegadorDelEscritorio) {
    std::string a = ruta("English/a.htm");
    Form1* f = abre(a + ", 9000, 9000");
    pulsa_enlace(f, "web");
    ASSERT_EQ(externos.size(), 1u);
    EXPECT_EQ(externos[0], QUrl("https://example.org/x"));
    EXPECT_EQ(mostrada(f).toStdString(), a);
}

TEST_F(VisorPrueba, RedimensionarConservaLaPagina) {
    std::string b = ruta("English/b.htm");
    Form1* f = abre(ruta("English/a.htm") + ", 9000, 9000");
    pulsa_enlace(f, "page B");
    ASSERT_EQ(mostrada(f).toStdString(), b);

    f->resize(801, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(mostrada(f).toStdString(), b);
    EXPECT_TRUE(f->Web->toPlainText().contains("Page B"));
    ASSERT_EQ(f->size(), QSize(801, 500));
    EXPECT_EQ(f->Web->geometry(), QRect(4, 19, 797, 481));
    // back: half the view's width from its left; forward: the rest to the window's edge
    EXPECT_EQ(f->Com_atras->geometry(), QRect(4, 1, 398, 18));
    EXPECT_EQ(f->Com_adelante->geometry(), QRect(402, 1, 399, 18));
    // the history survives the resize
    QTest::mouseClick(f->Com_atras, Qt::LeftButton);
    EXPECT_TRUE(f->Web->toPlainText().contains("Page A"));
}

TEST_F(VisorPrueba, UnSegundoVisorCierraElPrimero) {
    Form1* primero = abre(ruta("English/a.htm") + ", 9000, 9000");
    ASSERT_TRUE(primero->atiende());
    Form1* segundo = abre(ruta("English/b.htm") + ", 9000, 9000");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !primero->isVisible() && segundo->atiende(); }, 5000));
    EXPECT_FALSE(primero->isVisible());
    EXPECT_TRUE(segundo->isVisible());
    EXPECT_TRUE(segundo->Web->toPlainText().contains("Page B"));

    // and a third closes the second, never itself
    Form1* tercero = abre(ruta("English/a.htm") + ", 9000, 9000");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !segundo->isVisible() && tercero->atiende(); }, 5000));
    QTest::qWait(200);
    EXPECT_TRUE(tercero->isVisible());
    EXPECT_TRUE(tercero->atiende());
}

TEST_F(VisorPrueba, SinVisorPrevioNoSeCierraASiMismo) {
    Form1* f = abre(ruta("English/a.htm") + ", 9000, 9000");
    EXPECT_TRUE(f->atiende());
    QTest::qWait(200);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(VisorPrueba, UnVisorPrevioQueNoContestaNoLoBloquea) {
    // an earlier copy that hangs: it accepts the request and never lets its name go
    QLocalServer colgado;
    ASSERT_TRUE(colgado.listen(instancia));
    Form1* f = abre(ruta("English/a.htm") + ", 9000, 9000");
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->atiende(); }, 8000));
    EXPECT_TRUE(f->isVisible());
    // and a later viewer reaches this one, not the hung copy
    Form1* otro = abre(ruta("English/b.htm") + ", 9000, 9000");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f->isVisible() && otro->atiende(); }, 8000));
}

TEST_F(VisorPrueba, UnaPeticionAjenaNoCierraElVisor) {
    Form1* f = abre(ruta("English/a.htm") + ", 9000, 9000");
    ASSERT_TRUE(f->atiende());
    QLocalSocket s;
    s.connectToServer(instancia);
    ASSERT_TRUE(s.waitForConnected(1000));
    s.write("something else\n");
    s.flush();
    QTest::qWait(200);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->atiende());
}

}  // namespace
