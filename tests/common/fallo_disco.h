#pragma once
// A failing disk for one test: while it lives, the step of a read or write of the file
// (named by its path or by the end of its path) fails with the errno given.
#include <string>

#include "platform/archivos.h"

class FalloDisco {
public:
    FalloDisco(std::string archivo, PasoArchivo paso, int error) {
        fallo_archivos() = [archivo = std::move(archivo), paso, error](PasoArchivo p, const std::string& ruta) {
            const bool es = ruta.size() >= archivo.size() && ruta.compare(ruta.size() - archivo.size(), archivo.size(), archivo) == 0;
            return p == paso && es ? error : 0;
        };
    }
    ~FalloDisco() { fallo_archivos() = nullptr; }
    FalloDisco(const FalloDisco&) = delete;
    FalloDisco& operator=(const FalloDisco&) = delete;
};
