#pragma once
// For the tests of commands that choose a file in the shared open-file dialog and hand
// their result to the desktop: the dialog answers `elegido` and records what it was asked,
// the desktop records what it was handed and answers `escritorio`.
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/dialogos.h"
#include "platform/qt/escritorio.h"

struct GanchosComando {
    std::optional<std::string> elegido;
    bool escritorio = true;
    std::vector<PeticionArchivo> peticiones;
    std::vector<std::string> abiertos;

    void pon() {
        fija_abridor([this](const std::string& d) {
            abiertos.push_back(d);
            return escritorio;
        });
        dialogo_archivo() = [this](const PeticionArchivo& p) -> std::optional<std::string> {
            peticiones.push_back(p);
            return elegido;
        };
    }
    void quita() {
        fija_abridor({});
        dialogo_archivo() = nullptr;
    }
};
