// Velkaris start-up.
#include <QApplication>

#include "mainwin/arranque.h"

// The QApplication must exist before Main() can create any widget.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Main();
    return app.exec();
}
