#pragma once
// The splash window, shown at start and as the About box: the start picture with the
// program's version. It closes itself on a click on the picture or a key.
#include <QWidget>

class VentanaLienzo;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    frmSplash();   // creates the window and runs its load

    VentanaLienzo* Picture1;   // the start picture

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Form_Load();
};

// The program's version: major, minor and revision joined by ".".
std::string version_programa();

// The start picture, drawn on any lienzo of the splash's size (7200 x 4500 twips).
class lienzo;
void dibuja_inicio(lienzo& l);
