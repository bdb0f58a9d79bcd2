/*
 * Gives each test its own copy of the data folder under the system's temporary directory and
 * points the program at it. The fixture builds the copy in SetUp and deletes it in TearDown, so
 * what a test writes there goes with it.
 */
#include "tests/common/carpeta_prueba.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/estado.h"
#include "platform/perfil.h"
#include "platform/rutas.h"

namespace fs = std::filesystem;

CarpetaPrueba::CarpetaPrueba(const std::string& nombre) {
    std::string plantilla = (fs::temp_directory_path() / "vkprueba-XXXXXX").string();
    // mkdtemp replaces the X's in place and returns a pointer into the same buffer, so the path is
    // copied into base_ while the buffer lives.
    char* d = ::mkdtemp(plantilla.data());
    if (!d) throw std::runtime_error("no temporary folder");
    base_ = d;
    ruta_ = nombre.empty() ? base_ : base_ + "/" + nombre;
    fs::copy(VK_DATA_DIR_FUENTE, ruta_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fija_carpeta_programa(ruta_);
    perfil_olvida();
}

CarpetaPrueba::~CarpetaPrueba() {
    // With an error code, a failed removal does not throw out of the destructor, which would end
    // the test program.
    std::error_code ec;
    fs::remove_all(base_, ec);
    perfil_olvida();
}

void CarpetaPrueba::escribe(const std::string& rel, const std::string& bytes) const {
    fs::path p = fs::path(ruta_) / rel;
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// A file that cannot be opened reads as an empty string, just like an empty one.
std::string CarpetaPrueba::lee(const std::string& rel) const {
    std::ifstream f(fs::path(ruta_) / rel, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

std::set<std::string> archivos_de(const std::string& carpeta) {
    std::set<std::string> r;
    for (const auto& f : fs::directory_iterator(carpeta)) r.insert(f.path().filename().string());
    return r;
}

void ConCarpeta::SetUp() {
    nucleo() = EstadoNucleo{};
    carpeta = new CarpetaPrueba(nombre_carpeta);
}

void ConCarpeta::TearDown() {
    // If SetUp threw while copying, the pointer is still null and the delete does nothing.
    delete carpeta;
    carpeta = nullptr;
}
