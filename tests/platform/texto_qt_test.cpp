// Windows-1252 texts at the Qt boundary, and the hooks of the message and input boxes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <string>

#include "platform/qt/dialogos.h"
#include "platform/qt/texto_qt.h"
#include "platform/texto1252.h"
#include "tests/common/aplicacion_qt.h"

namespace {

TEST(TextoQt, EveryByteGoesToQtAndBack) {
    // all but the two that mark the UTF-8 letters of a path
    std::string todos;
    for (int b = 1; b < 256; ++b)
        if (b != kInicioUtf8 && b != kFinUtf8) todos += static_cast<char>(b);
    EXPECT_EQ(de_qstring(a_qstring(todos)), todos);
}

// A path is shown as the filesystem names it, with "/" for a backslash: the letters Windows-1252
// writes become its bytes, the others (Cyrillic, Greek) pass in UTF-8, and a name taken
// from a Windows-1252 file (bytes that are no UTF-8) stays as it is.
TEST(TextoQt, UnaRutaSeMuestraComoLaNombraElSistema) {
    struct Caso {
        const char* ruta;
        std::string texto;   // in the program's texts
        const char* visto;   // on the screen, UTF-8
    };
    const Caso casos[] = {
        {"/home/José/Año Ñandú/x.tgr", "/home/Jos\xE9/A\xF1o \xD1" "and\xFA/x.tgr", "/home/José/Año Ñandú/x.tgr"},
        {"bin\\Aspect_Files\\x.aps", "bin/Aspect_Files/x.aps", "bin/Aspect_Files/x.aps"},
        {"/tmp/Москва/α.tgr", "/tmp/\x0EМосква\x0F/\x0Eα\x0F.tgr", "/tmp/Москва/α.tgr"},
        {"/tmp/Año Москва", "/tmp/A\xF1o \x0EМосква\x0F", "/tmp/Año Москва"},
        {"/tmp/Jos\xE9.tgr", "/tmp/Jos\xE9.tgr", "/tmp/José.tgr"},
        {"/tmp/€œ", "/tmp/\x80\x9C", "/tmp/€œ"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(ruta_en_texto(c.ruta), c.texto) << c.visto;
        const QString visto = QString::fromUtf8(c.visto);
        EXPECT_EQ(a_qstring(ruta_en_texto(c.ruta)), visto);
        EXPECT_EQ(a_qstring("[" + ruta_en_texto(c.ruta) + "] \xF1"), "[" + visto + "] " + QChar(0xF1));
    }
    // the UTF-8 of such a text (a file's name, a file for people) is the path again
    EXPECT_EQ(utf8_de_1252(ruta_en_texto("/tmp/Año Москва")), "/tmp/Año Москва");
}

TEST(TextoQt, TheHighControlRangeHoldsWindows1252Letters) {
    struct Caso {
        const char* bytes;
        char16_t unicode;
    };
    const Caso casos[] = {{"\x80", 0x20AC}, {"\x8A", 0x0160}, {"\x93", 0x201C}, {"\x9F", 0x0178},
                          {"\xE9", 0x00E9}, {"\xD1", 0x00D1}, {"\x81", 0x0081}};
    for (const Caso& c : casos) {
        QString q = a_qstring(c.bytes);
        ASSERT_EQ(q.size(), 1);
        EXPECT_EQ(q[0].unicode(), c.unicode) << static_cast<int>(static_cast<unsigned char>(c.bytes[0]));
    }
    EXPECT_EQ(de_qstring(QString::fromUtf8("\xC5\x81\xC3\xB3" "d\xC5\xBA")), "?\xF3" "d?");   // Łódź
}

TEST(Dialogos, HooksAnswerInsteadOfAPerson) {
    std::string visto;
    ganchos_dialogos().mensaje = [&](const std::string& t, const std::string& titulo, int b) {
        visto = t + "|" + titulo + "|" + std::to_string(b);
        return caja::r_no;
    };
    ganchos_dialogos().entrada = [](const std::string&, const std::string&, const std::string& d) { return d + "!"; };
    EXPECT_EQ(mensaje("\xBFSeguro?", "T\xEDtulo", caja::si_no + caja::pregunta), caja::r_no);
    EXPECT_EQ(visto, "\xBFSeguro?|T\xEDtulo|36");
    EXPECT_EQ(entrada_texto("Nombre", "", "Ana"), "Ana!");
    ganchos_dialogos() = GanchosDialogos{};
}

// A message holds names of persons and files: a "<" or "&lt;" in them is shown as typed,
// never read as markup (which would also run the lines of the message together).
TEST(Dialogos, ElMensajeSeMuestraComoTextoLlano) {
    aplicacion_qt();
    QString mostrado;
    Qt::TextFormat formato = Qt::RichText;
    QTimer::singleShot(0, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja) return;
        if (auto* etiqueta = caja->findChild<QLabel*>("qt_msgbox_label")) {
            mostrado = etiqueta->text();
            formato = etiqueta->textFormat();
        }
        caja->done(QMessageBox::Ok);
    });
    mensaje("No se pudo guardar <b>Ana</b> &lt;Mar\xED" "a&gt;.pdf\nOtra l\xEDnea");
    EXPECT_EQ(mostrado, a_qstring("No se pudo guardar <b>Ana</b> &lt;Mar\xED" "a&gt;.pdf\nOtra l\xEDnea"));
    EXPECT_EQ(formato, Qt::PlainText);
}

}  // namespace
