// Windows-1252 texts at the Qt boundary, and the hooks of the message and input boxes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <string>

#include "platform/qt/dialogos.h"
#include "platform/qt/texto_qt.h"
#include "tests/common/aplicacion_qt.h"

namespace {

TEST(TextoQt, EveryByteGoesToQtAndBack) {
    std::string todos;
    for (int b = 1; b < 256; ++b) todos += static_cast<char>(b);
    EXPECT_EQ(de_qstring(a_qstring(todos)), todos);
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
