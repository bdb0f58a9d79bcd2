/*
 * Runs the calendar command as a separate process through a shell and checks its exit status, its
 * printed text and the files it leaves. One test compares those files with what an in-process call
 * writes from an identical series. The other gives the command input it must refuse, and then no
 * argument at all.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "research/calendario_jugador.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/research/serie_prueba.h"

namespace {

struct Salida {
    std::string texto;
    // Stays -1 when the pipe cannot be opened; no real exit status is negative.
    int estado = -1;
};

// Runs the command with its standard error joined to its output.
Salida ejecuta(const std::string& argumentos) {
    Salida s;
    // A shell splits this line, so callers put paths in single quotes.
    std::FILE* p = ::popen((std::string(VK_CARPETA_PROGRAMAS) + "/calendario " + argumentos + " 2>&1").c_str(), "r");
    if (!p) return s;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) s.texto += buf;
    const int e = ::pclose(p);
    // pclose returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512.
    // Death by a signal gives -1.
    s.estado = WIFEXITED(e) ? WEXITSTATUS(e) : -1;
    return s;
}

class Calendario : public ConCarpeta {};

// The command writes what the menu command writes: the same code over the same shipped
// thresholds and month names.
TEST_F(Calendario, EscribeLoQueEscribeElMenu) {
    carpeta->escribe("uno/mes.tgx", serie_prueba::serie(28, 2, 2026, 33, 3, 16));
    carpeta->escribe("dos/mes.tgx", serie_prueba::serie(28, 2, 2026, 33, 3, 16));
    const Salida s = ejecuta("'" + carpeta->archivo("uno/mes.tgx") + "'");
    EXPECT_EQ(s.estado, 0) << s.texto;
    EXPECT_EQ(s.texto, carpeta->archivo("uno/mes.htm") + "\n" + carpeta->archivo("uno/mes.tgg") + "\n");

    // The month names must be loaded before they are passed to the in-process call.
    carga_tablas_nombres();
    escribe_calendario(carpeta->archivo("dos/mes.tgx"), nucleo().nombres_meses);
    EXPECT_EQ(carpeta->lee("uno/mes.htm"), carpeta->lee("dos/mes.htm"));
    EXPECT_EQ(carpeta->lee("uno/mes.tgg"), carpeta->lee("dos/mes.tgg"));
    EXPECT_NE(carpeta->lee("uno/mes.htm").find("March 2026"), std::string::npos);
}

TEST_F(Calendario, SerieQueNoSirve) {
    carpeta->escribe("s/mes.tgr", serie_prueba::serie(1, 3, 2026, 2, 3));
    const Salida s = ejecuta("'" + carpeta->archivo("s/mes.tgr") + "'");
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.texto.find(".tgx"), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find(carpeta->archivo("s/mes.tgr")), std::string::npos) << s.texto;
    EXPECT_FALSE(existe_archivo(carpeta->archivo("s/mes.htm")));

    carpeta->escribe("s/roto.tgx", std::string(serie_prueba::kCabecera) + "\r\n01-03-2026 08.00, +1, -2\r\n");
    const Salida r = ejecuta("'" + carpeta->archivo("s/roto.tgx") + "'");
    EXPECT_EQ(r.estado, 1);
    EXPECT_NE(r.texto.find("line 2"), std::string::npos) << r.texto;
    EXPECT_FALSE(existe_archivo(carpeta->archivo("s/roto.htm")));

    // A missing argument has its own status, apart from the 1 of an unusable file.
    EXPECT_EQ(ejecuta("").estado, 2);
}

}  // namespace
