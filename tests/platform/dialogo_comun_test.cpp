// The shared file dialog as a person uses it: paths come back in the file system's
// encoding, so a file whose name has accents opens, and a folder with accents is where
// the dialog starts; a filter of several patterns lists the files of each.
#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QListView>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <set>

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

// The names the open dialog lists (greyed ones left out) once it has read its folder,
// waiting until `esperados` are among them or a few seconds have passed.
std::set<std::string> listados(QFileDialog& d, const std::set<std::string>& esperados) {
    auto* vista = d.findChild<QListView*>("listView");
    std::set<std::string> nombres;
    if (!vista) return nombres;
    auto lee = [&] {
        nombres.clear();
        const QAbstractItemModel* m = vista->model();
        const QModelIndex raiz = vista->rootIndex();
        for (int r = 0; r < m->rowCount(raiz); ++r) {
            const QModelIndex i = m->index(r, 0, raiz);
            if (m->flags(i) & Qt::ItemIsEnabled) nombres.insert(m->data(i).toString().toStdString());
        }
    };
    QElapsedTimer reloj;
    reloj.start();
    for (;;) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        lee();
        bool todos = true;
        for (const std::string& e : esperados) todos = todos && nombres.count(e);
        if (todos || reloj.elapsed() > 5000) break;
    }
    // a moment more for anything the filter should have left out
    for (QElapsedTimer otro; !otro.isValid() || otro.elapsed() < 200;) {
        if (!otro.isValid()) otro.start();
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    lee();
    return nombres;
}

TEST_F(DialogoArchivo, CadaPatronDeUnFiltroLista) {
    aplicacion_qt();
    const std::string dir = carpeta->archivo("listas");
    std::filesystem::create_directories(dir);
    for (const char* n : {"semana.tgx", "madrid.inv", "nota.txt", "semana.tgr"}) std::ofstream(dir + "/" + n) << "x";
    struct Caso {
        std::string filtro;
        std::set<std::string> listados;
    };
    const Caso casos[] = {
        {"*.tgx;*.inv", {"semana.tgx", "madrid.inv"}},
        {"*.tgx ; *.inv;", {"semana.tgx", "madrid.inv"}},
        {"Graph data|*.tgx;*.inv|Text|*.txt", {"semana.tgx", "madrid.inv"}},   // the first pair is shown
        {"*.tgr", {"semana.tgr"}},
    };
    for (const Caso& c : casos) {
        DialogoComun d;
        d.FileName = "*.tgx";
        d.Filter = c.filtro;
        d.InitDir = dir;
        std::set<std::string> vistos;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* f = qobject_cast<QFileDialog*>(w);
                if (!f || !f->isVisible()) continue;
                vistos = listados(*f, c.listados);
                f->reject();
                return;
            }
        });
        d.ShowOpen();
        EXPECT_EQ(vistos, c.listados) << c.filtro;
        EXPECT_EQ(d.FileName, "*.tgx");   // cancelled: the preset stays
    }
    // the filters as the dialog's list of kinds shows them
    EXPECT_EQ(filtros_qt("*.tgx;*.inv").join("|").toStdString(), "*.tgx *.inv");
    EXPECT_EQ(filtros_qt("Graph data|*.tgx;*.inv|Text|*.txt").join("|").toStdString(),
              "Graph data (*.tgx *.inv)|Text (*.txt)");
}

}  // namespace
