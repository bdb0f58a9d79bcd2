#pragma once
// A folder of its own for a harness that must hand its input over as a file, made once per
// process and removed with everything in it when the process ends.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/perfil.h"
#include "platform/rutas.h"

class CarpetaFuzz {
public:
    CarpetaFuzz() {
        std::string plantilla = (std::filesystem::temp_directory_path() / "vkfuzz-XXXXXX").string();
        if (::mkdtemp(plantilla.data())) ruta_ = plantilla;
        fija_carpeta_programa(ruta_);   // no language file: messages name their reason by key
    }
    ~CarpetaFuzz() {
        std::error_code ec;
        if (!ruta_.empty()) std::filesystem::remove_all(ruta_, ec);
    }
    // Writes the bytes as a file of the folder and returns its path; the settings reader
    // forgets what it held of an earlier input of the same name.
    std::string escribe(const std::string& nombre, const char* datos, size_t tam) const {
        const std::string r = ruta_ + "/" + nombre;
        std::ofstream(r, std::ios::binary | std::ios::trunc).write(datos, static_cast<std::streamsize>(tam));
        perfil_olvida();
        return r;
    }

private:
    std::string ruta_;
};
