// Velkaris start-up.
#include <QApplication>

#include "core/ui/arranque.h"

// The QApplication must exist before Main(), as Qt requires for any widget.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Main();
    return app.exec();
}
