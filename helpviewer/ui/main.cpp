// VKHelp: shows one help page. Its command line is one text "page, width, height"
// (sizes in twips); arguments split by blanks are joined back into that text.
#include <QApplication>
#include <QStringList>

#include "helpviewer/ui/Form1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("VKHelp");
    QStringList partes;
    for (int i = 1; i < argc; ++i) partes << QString::fromLocal8Bit(argv[i]);
    Form1 ventana(partes.join(' ').toStdString());
    ventana.Form_Activate();
    return app.exec();
}
