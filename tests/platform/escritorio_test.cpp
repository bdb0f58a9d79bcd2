// Handing a file to the desktop: the opener's answer is awaited, so a file the desktop
// cannot show is told to the caller; an opener still running after the wait is showing it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCoreApplication>

#include <string>

#include "platform/qt/escritorio.h"
#include "tests/common/carpeta_prueba.h"

namespace {

class Escritorio : public ConCarpeta {
protected:
    void SetUp() override {
        static int argc = 1;
        static char nombre[] = "escritorio_tests";
        static char* argv[] = {nombre, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        ConCarpeta::SetUp();
    }
    void TearDown() override {
        fija_orden_abridor("");
        ConCarpeta::TearDown();
    }
    // A stand-in opener of the test folder: a shell script with the body given.
    std::string abridor(const std::string& nombre, const std::string& cuerpo) const {
        carpeta->escribe(nombre, "#!/bin/sh\n" + cuerpo + "\n");
        const std::string ruta = carpeta->archivo(nombre);
        ::chmod(ruta.c_str(), 0755);
        return ruta;
    }
};

TEST_F(Escritorio, LaRespuestaDelAbridorSeEspera) {
    const std::string archivo = carpeta->archivo("lista de prueba.txt");
    carpeta->escribe("lista de prueba.txt", "x");
    struct Caso {
        const char* que;
        std::string programa;
        bool abierto;
    };
    const Caso casos[] = {
        {"the opener shows it and ends", abridor("bien.sh", "printf '%s' \"$1\" > \"$0.arg\"; exit 0"), true},
        {"no program for the file", abridor("sin_visor.sh", "exit 3"), false},
        {"the action failed", abridor("fallo.sh", "exit 4"), false},
        {"killed", abridor("muerto.sh", "kill -9 $$"), false},
        {"no opener at all", carpeta->archivo("no_existe.sh"), false},
        {"still showing it after the wait", abridor("visor.sh", "sleep 3; exit 3"), true},
    };
    for (const Caso& c : casos) {
        fija_orden_abridor(c.programa, 500);
        EXPECT_EQ(abre_con_escritorio(archivo), c.abierto) << c.que;
    }
    // the opener is given the path as one argument, blanks and all
    EXPECT_EQ(carpeta->lee("bien.sh.arg"), archivo);
}

}  // namespace
