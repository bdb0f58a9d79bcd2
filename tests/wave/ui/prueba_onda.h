#pragma once
// Fixture of the wave window tests: a fresh program folder, the current person, the
// residence, a fixed clock, and every modal window, message box, input box, file and
// colour dialog and sound answered or recorded by the test.
#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/common/carpeta_prueba.h"

class EntraFuturo;
class DialogoComun;
class Graf;

class PruebaOnda : public ConCarpeta {
protected:
    struct Mensaje {
        std::string texto, titulo;
        int botones;
    };
    struct Entrada {
        std::string texto, titulo, defecto;
    };

    void SetUp() override;
    void TearDown() override;

    // The graph windows on the screen.
    static std::vector<Graf*> ventanas_grafico();
    // Closes what a test left open and lets Qt delete it.
    static void limpia_ventanas();
    // The current person: record n of the shipped persons file with the birth-time
    // precision given (0 to 3).
    void persona(int n, int precision);
    // A graph file of the test folder.
    std::string ruta(const std::string& rel) const;

    // What the user does in the set-up window while it is shown (nothing: it stays open).
    std::function<void(EntraFuturo&)> en_ventana;
    // The atlas window's answer, left in modo_llamada ("" = closed without a choice).
    std::string respuesta_atlas;
    // When set, what the user does in the atlas window itself, shown in place of that answer.
    std::function<void(QDialog&)> en_atlas;
    // Answers of the main window's shared dialog: the path chosen (colour: its number),
    // "" = cancelled.
    std::function<std::string(const DialogoComun&)> dialogo;
    // Answers of input boxes, in order; nothing left = Cancel.
    std::vector<std::optional<std::string>> respuestas;

    std::vector<Mensaje> mensajes;
    std::vector<Entrada> entradas;
    std::vector<std::string> sonidos;
    int atlas_mostrados = 0;
};
