// Velkaris start-up.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel ventana("Velkaris: the main window is not built yet.");
    ventana.setWindowTitle("Velkaris");
    ventana.resize(600, 300);
    ventana.show();
    return app.exec();
}
