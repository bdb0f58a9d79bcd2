#pragma once
// A temporary copy of the shipped program folder for one test, removed afterwards.
// Tests never touch data/ itself.
#include <gtest/gtest.h>

#include <set>
#include <string>

class CarpetaPrueba {
public:
    // Copies data/ into a fresh folder and makes it the program folder; a name given is the
    // program folder's own name (inside a fresh temporary folder).
    explicit CarpetaPrueba(const std::string& nombre = {});
    ~CarpetaPrueba();
    const std::string& ruta() const { return ruta_; }
    std::string archivo(const std::string& rel) const { return ruta_ + "/" + rel; }
    // Writes a file of the folder (bytes as given).
    void escribe(const std::string& rel, const std::string& bytes) const;
    std::string lee(const std::string& rel) const;

private:
    std::string base_;   // what the test removes
    std::string ruta_;
};

// The names of the entries of a folder, to tell what a command wrote there.
std::set<std::string> archivos_de(const std::string& carpeta);

// A gtest fixture holding a CarpetaPrueba and a fresh core state.
class ConCarpeta : public ::testing::Test {
protected:
    void SetUp() override;
    CarpetaPrueba* carpeta = nullptr;
    std::string nombre_carpeta;   // the program folder's name, when a test sets it before SetUp
    void TearDown() override;
};
