// The shared file dialog as a person uses it: paths come back in the file system's
// encoding, so a file whose name has accents opens, and a folder with accents is where
// the dialog starts.
#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <filesystem>
#include <fstream>

#include "platform/qt/dialogo_comun.h"
#include "tests/common/aplicacion_qt.h"
#include "tests/common/carpeta_prueba.h"

namespace {

using DialogoArchivo = ConCarpeta;

// Answers the next file dialog with a path (given as Qt text), after checking the
// folder it opened on.
void responde(const QString& elegido, QString& carpeta_vista) {
    QTimer::singleShot(0, [elegido, &carpeta_vista] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QFileDialog*>(w);
            if (!d || !d->isVisible()) continue;
            carpeta_vista = d->directory().absolutePath();
            d->selectFile(elegido);
            static_cast<QDialog*>(d)->accept();   // the dialog's own accept checks the name
            return;
        }
    });
}

TEST_F(DialogoArchivo, NombresConAcentosSeAbren) {
    aplicacion_qt();
    const std::string carpeta_acentos = carpeta->archivo("Familia Núñez");   // UTF-8, as on disk
    std::filesystem::create_directories(carpeta_acentos);
    const std::string archivo = carpeta_acentos + "/Josefa Peña.nat";
    std::ofstream(archivo) << "x";

    DialogoComun d;
    d.FileName = "*.nat";
    d.Filter = "*.nat";
    d.InitDir = carpeta_acentos;
    QString vista;
    responde(QString::fromUtf8(archivo.c_str()), vista);
    d.ShowOpen();
    EXPECT_EQ(vista.toStdString(), carpeta_acentos);
    EXPECT_EQ(d.FileName, archivo);
    EXPECT_TRUE(std::ifstream(d.FileName).good());
}

}  // namespace
