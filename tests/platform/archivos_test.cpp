#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/archivos.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/procesos_prueba.h"

namespace {

// A folder of the test's own with one file, and the disk stand-in cleared afterwards.
class Escritura : public ConCarpeta {
protected:
    std::string ruta;
    void SetUp() override {
        ConCarpeta::SetUp();
        ruta = carpeta->archivo("datos.ini");
        carpeta->escribe("datos.ini", "antes\r\n");
    }
    void TearDown() override {
        fallo_archivos() = nullptr;
        ConCarpeta::TearDown();
    }
    // Temporary files left beside the target.
    int temporales() const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(carpeta->ruta()))
            if (e.path().filename().string().find(".vktmp") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(Escritura, UnArchivoDeSoloLecturaNoSeReemplaza) {
    // mode bits without any write permission: refused even for a user who owns the folder
    for (mode_t modo : {0444, 0400, 0555}) {
        ASSERT_EQ(::chmod(ruta.c_str(), modo), 0);
        EXPECT_FALSE(escribe_bytes_seguro(ruta, "nuevo")) << std::oct << modo;
        EXPECT_EQ(ultima_causa_fallo(), CausaFallo::solo_lectura) << std::oct << modo;
        struct stat st {};
        ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, modo);
        ASSERT_EQ(::chmod(ruta.c_str(), 0644), 0);
        EXPECT_EQ(carpeta->lee("datos.ini"), "antes\r\n") << std::oct << modo;
    }
    EXPECT_EQ(temporales(), 0);
    EXPECT_TRUE(escribe_bytes_seguro(ruta, "nuevo"));   // writable again: written
    EXPECT_EQ(carpeta->lee("datos.ini"), "nuevo");
}

// A file closed under another name takes that name and leaves the one it was opened on as
// it was; another name kept read-only is refused like any target, and neither changes.
TEST_F(Escritura, CerradoConOtroNombre) {
    const std::string otra = carpeta->archivo("otra.txt");
    ArchivoSeguro a;
    ASSERT_TRUE(a.abre(ruta));
    a.escribe("nuevo");
    EXPECT_TRUE(a.cierra_como(otra));
    EXPECT_EQ(carpeta->lee("otra.txt"), "nuevo");
    EXPECT_EQ(carpeta->lee("datos.ini"), "antes\r\n");

    ASSERT_EQ(::chmod(otra.c_str(), 0444), 0);
    ArchivoSeguro b;
    ASSERT_TRUE(b.abre(ruta));
    b.escribe("otra vez");
    EXPECT_FALSE(b.cierra_como(otra));
    EXPECT_EQ(ultima_causa_fallo(), CausaFallo::solo_lectura);
    ASSERT_EQ(::chmod(otra.c_str(), 0644), 0);
    EXPECT_EQ(carpeta->lee("otra.txt"), "nuevo");
    EXPECT_EQ(carpeta->lee("datos.ini"), "antes\r\n");
    EXPECT_EQ(temporales(), 0);
}

// Text for people to read reaches the file in UTF-8, whether handed over whole, in pieces
// or as one large block; a file the program reads back keeps its Windows-1252 bytes, and
// bytes already in UTF-8 are never converted twice.
TEST_F(Escritura, UnTextoParaLeerSeEscribeEnUtf8) {
    const std::string texto = "Mu\xF1oz 12\xB0" "30' \x80";
    const std::string utf8 = "Mu\xC3\xB1oz 12\xC2\xB0" "30' \xE2\x82\xAC";
    ASSERT_TRUE(escribe_bytes_seguro(ruta, texto));
    EXPECT_EQ(carpeta->lee("datos.ini"), texto);
    ASSERT_TRUE(escribe_bytes_seguro(ruta, texto, Codificacion::utf8));
    EXPECT_EQ(carpeta->lee("datos.ini"), utf8);

    ArchivoSeguro a;
    ASSERT_TRUE(a.abre(ruta, false, Codificacion::utf8));
    for (const char c : texto) a.escribe(std::string_view(&c, 1));
    a.escribe_tal_cual(utf8);
    const std::string grande(1u << 17, '\xB0');   // written past the buffer
    a.escribe(grande);
    ASSERT_TRUE(a.cierra());
    std::string esperado = utf8 + utf8;
    for (size_t i = 0; i < grande.size(); ++i) esperado += "\xC2\xB0";
    EXPECT_EQ(carpeta->lee("datos.ini"), esperado);

    // the next use of the same writer is in the format's own code page again
    ASSERT_TRUE(a.abre(ruta, false));
    a.escribe(texto);
    ASSERT_TRUE(a.cierra());
    EXPECT_EQ(carpeta->lee("datos.ini"), texto);
}

TEST_F(Escritura, UnEnlaceSeEscribeEnSuDestinoYSigueSiendoEnlace) {
    std::filesystem::create_directory(carpeta->archivo("sub"));
    carpeta->escribe("sub/real.ini", "viejo");
    struct Caso { const char* enlace; std::string apunta; };
    const Caso casos[] = {
        {"relativo.ini", "sub/real.ini"},
        {"absoluto.ini", carpeta->archivo("sub/real.ini")},
        {"cadena.ini", "relativo.ini"},   // a link to a link
    };
    int k = 0;
    for (const Caso& c : casos) {
        const std::string enlace = carpeta->archivo(c.enlace);
        ASSERT_EQ(::symlink(c.apunta.c_str(), enlace.c_str()), 0) << c.enlace;
        const std::string texto = "escrito " + std::to_string(++k);
        ASSERT_TRUE(escribe_bytes_seguro(enlace, texto)) << c.enlace;
        EXPECT_TRUE(std::filesystem::is_symlink(enlace)) << c.enlace;
        EXPECT_EQ(carpeta->lee("sub/real.ini"), texto) << c.enlace;
    }
    EXPECT_EQ(temporales(), 0);
    EXPECT_EQ(archivos_de(carpeta->archivo("sub")).size(), 1u);
}

TEST_F(Escritura, DosEscritoresDelMismoArchivoNoSeEstorban) {
    ArchivoSeguro a, b;
    ASSERT_TRUE(a.abre(ruta));
    ASSERT_TRUE(b.abre(ruta));
    a.escribe("primero");
    b.escribe("segundo");
    EXPECT_TRUE(a.cierra());
    EXPECT_EQ(carpeta->lee("datos.ini"), "primero");
    EXPECT_TRUE(b.cierra());   // the last to close wins
    EXPECT_EQ(carpeta->lee("datos.ini"), "segundo");
    EXPECT_EQ(temporales(), 0);
}

// A new file replaces nothing: a second one of the same name (two listings of one minute)
// takes the name with "_2" before its extension, a third "_3"; whatever holds a name, a
// link or a folder included, keeps it; a failure leaves no file and no temporary.
TEST_F(Escritura, UnArchivoNuevoNoReemplazaANadie) {
    struct Caso { const char* pedido; std::vector<std::string> quedan; };
    std::filesystem::create_directory(carpeta->archivo("lista.v1"));
    ASSERT_EQ(::symlink("datos.ini", carpeta->archivo("enlace.txt").c_str()), 0);
    const Caso casos[] = {
        {"lista.txt", {"lista.txt", "lista_2.txt", "lista_3.txt"}},
        {"datos.ini", {"datos_2.ini", "datos_3.ini", "datos_4.ini"}},
        {"enlace.txt", {"enlace_2.txt", "enlace_3.txt", "enlace_4.txt"}},
        {"lista.v1/sin_extension", {"lista.v1/sin_extension", "lista.v1/sin_extension_2", "lista.v1/sin_extension_3"}},
    };
    for (const Caso& c : casos) {
        for (size_t i = 0; i < c.quedan.size(); ++i) {
            ArchivoSeguro a;
            ASSERT_TRUE(a.abre_nuevo(carpeta->archivo(c.pedido), i == 0)) << c.pedido;
            a.escribe(c.quedan[i]);
            ASSERT_TRUE(a.cierra()) << c.pedido;
            EXPECT_EQ(a.ruta(), carpeta->archivo(c.quedan[i])) << c.pedido;
        }
        for (const std::string& q : c.quedan) EXPECT_EQ(carpeta->lee(q), q) << c.pedido;
    }
    EXPECT_EQ(carpeta->lee("datos.ini"), "antes\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(carpeta->archivo("enlace.txt")));
    EXPECT_EQ(temporales(), 0);

    // the disk fails at the rename: nothing is left
    fallo_archivos() = [](PasoArchivo p, const std::string&) { return p == PasoArchivo::renombra ? ENOSPC : 0; };
    ArchivoSeguro b;
    ASSERT_TRUE(b.abre_nuevo(carpeta->archivo("otra.txt")));
    b.escribe("x");
    EXPECT_FALSE(b.cierra());
    EXPECT_EQ(ultima_causa_fallo(), CausaFallo::lleno);
    EXPECT_FALSE(std::filesystem::exists(carpeta->archivo("otra.txt")));
    EXPECT_EQ(temporales(), 0);
}

// The free name of a folder, as the export makes its own: the first of base, base_2 ...
// that can be made.
TEST_F(Escritura, NombreLibreDeUnaCarpeta) {
    auto crea = [](const std::string& c) { return ::mkdir(c.c_str(), 0777) == 0 ? 0 : errno; };
    const std::string base = carpeta->archivo("Ana_2024_3_5_9_7");
    EXPECT_EQ(pon_con_nombre_libre(base, "", crea), base);
    EXPECT_EQ(pon_con_nombre_libre(base, "", crea), base + "_2");
    carpeta->escribe("Ana_2024_3_5_9_7_3", "a file holds this name");
    EXPECT_EQ(pon_con_nombre_libre(base, "", crea), base + "_4");
    // a failure other than a taken name stops at once; a thousand taken names end the search
    for (const int error : {EACCES, EEXIST}) {
        int intentos = 0;
        const std::string r = pon_con_nombre_libre(base, ".x", [&](const std::string&) {
            ++intentos;
            return error;
        });
        const int dicho = errno;
        EXPECT_EQ(r, "");
        EXPECT_EQ(dicho, error);
        EXPECT_EQ(intentos, error == EEXIST ? 1000 : 1);
    }
}

TEST_F(Escritura, UnFalloDelDiscoDejaElArchivoEnteroYDiceLaCausa) {
    struct Caso { PasoArchivo paso; int error; CausaFallo causa; };
    const Caso casos[] = {
        {PasoArchivo::abre, EACCES, CausaFallo::solo_lectura},
        {PasoArchivo::escribe, ENOSPC, CausaFallo::lleno},
        {PasoArchivo::escribe, EIO, CausaFallo::otra},
        {PasoArchivo::escribe, EDQUOT, CausaFallo::lleno},
        {PasoArchivo::sincroniza, EIO, CausaFallo::otra},
        {PasoArchivo::sincroniza, ENOSPC, CausaFallo::lleno},
        {PasoArchivo::renombra, EROFS, CausaFallo::solo_lectura},
    };
    const std::string grande(1 << 17, 'x');   // also the path that skips the buffer
    for (const Caso& c : casos) {
        for (const std::string* texto : {&grande, static_cast<const std::string*>(nullptr)}) {
            fallo_archivos() = [&](PasoArchivo p, const std::string& r) { return p == c.paso && r == ruta ? c.error : 0; };
            EXPECT_FALSE(escribe_bytes_seguro(ruta, texto ? *texto : "poco")) << static_cast<int>(c.paso) << " " << c.error;
            EXPECT_EQ(ultima_causa_fallo(), c.causa) << static_cast<int>(c.paso) << " " << c.error;
            EXPECT_EQ(carpeta->lee("datos.ini"), "antes\r\n");
            EXPECT_EQ(temporales(), 0);
        }
    }
    fallo_archivos() = nullptr;
    EXPECT_TRUE(escribe_bytes_seguro(ruta, "despues"));
    EXPECT_EQ(ultima_causa_fallo(), CausaFallo::ninguna);
}

TEST_F(Escritura, ElArchivoYLuegoSuCarpetaLleganAlDisco) {
    std::vector<std::pair<PasoArchivo, std::string>> pasos;
    fallo_archivos() = [&](PasoArchivo p, const std::string& r) {
        if (p != PasoArchivo::escribe) pasos.emplace_back(p, r);
        return 0;
    };
    ASSERT_TRUE(escribe_bytes_seguro(ruta, "nuevo"));
    const std::vector<std::pair<PasoArchivo, std::string>> esperados = {
        {PasoArchivo::abre, ruta},
        {PasoArchivo::sincroniza, ruta},
        {PasoArchivo::renombra, ruta},
        {PasoArchivo::sincroniza_carpeta, carpeta->ruta()},
    };
    EXPECT_EQ(pasos, esperados);
    // a file the program can compute again waits for no disk
    pasos.clear();
    ArchivoSeguro a;
    ASSERT_TRUE(a.abre(ruta, false));
    a.escribe("rapido");
    ASSERT_TRUE(a.cierra());
    const std::vector<std::pair<PasoArchivo, std::string>> sin_espera = {{PasoArchivo::abre, ruta},
                                                                         {PasoArchivo::renombra, ruta}};
    EXPECT_EQ(pasos, sin_espera);
}

// A scratch file: the new one takes the old one's place, through a link too, with no file
// left beside it; a write that fails leaves the old one.
TEST_F(Escritura, UnBorradorOcupaElLugarDelAnterior) {
    std::filesystem::create_directories(carpeta->archivo("sub"));
    carpeta->escribe("sub/real.txt", "viejo");
    ASSERT_EQ(::symlink("sub/real.txt", carpeta->archivo("enlace.txt").c_str()), 0);
    for (const std::string& destino : {ruta, carpeta->archivo("nuevo.txt"), carpeta->archivo("enlace.txt")}) {
        ArchivoSeguro a;
        ASSERT_TRUE(a.abre(destino, false)) << destino;
        a.escribe("borrador");
        ASSERT_TRUE(a.cierra_borrador()) << destino;
        EXPECT_EQ(lee_bytes(destino), "borrador") << destino;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(carpeta->archivo("enlace.txt")));
    EXPECT_EQ(carpeta->lee("sub/real.txt"), "borrador");
    EXPECT_EQ(temporales(), 0);

    fallo_archivos() = [&](PasoArchivo p, const std::string& r) { return p == PasoArchivo::escribe && r == ruta ? ENOSPC : 0; };
    ArchivoSeguro a;
    ASSERT_TRUE(a.abre(ruta, false));
    a.escribe("perdido");
    EXPECT_FALSE(a.cierra_borrador());
    EXPECT_EQ(lee_bytes(ruta), "borrador");
    EXPECT_EQ(temporales(), 0);
}

// A large file read again in stretches: what was opened, whatever happens to its name.
TEST_F(Escritura, UnArchivoAbiertoSeLeePorTrozos) {
    std::string texto;
    for (int i = 0; i < 5000; ++i) texto += std::to_string(i) + "\r\n";
    carpeta->escribe("grande.txt", texto);
    ArchivoAbierto a;
    ASSERT_TRUE(a.abre(carpeta->archivo("grande.txt")));
    EXPECT_EQ(a.firma(), firma_archivo(carpeta->archivo("grande.txt")));
    ASSERT_TRUE(escribe_bytes_seguro(carpeta->archivo("grande.txt"), "otro"));   // replaced under its name
    std::string trozo;
    ASSERT_TRUE(a.lee(10, 20, trozo));
    EXPECT_EQ(trozo, texto.substr(10, 20));
    ASSERT_TRUE(a.lee(texto.size() - 5, 100, trozo));
    EXPECT_EQ(trozo, texto.substr(texto.size() - 5));
    ASSERT_TRUE(a.lee(texto.size() + 10, 100, trozo));
    EXPECT_EQ(trozo, "");
    ArchivoAbierto falta;
    EXPECT_FALSE(falta.abre(carpeta->archivo("no.txt")));
    EXPECT_FALSE(falta.lee(0, 10, trozo));
    EXPECT_FALSE(falta.firma().existe);
}

// A write removes the temporaries of its file that a killed writer left (its process is
// gone); those of a live process, of another file, or of no such name stay.
TEST_F(Escritura, LosTemporalesDeUnProcesoTerminadoSeQuitan) {
    const ProcesoVivo vivo;
    ASSERT_GT(vivo.pid(), 0);
    const std::string muerto = std::to_string(pid_terminado());
    const std::string otro_vivo = std::to_string(vivo.pid()), propio = std::to_string(::getpid());
    struct Caso {
        std::string nombre;
        bool queda;
    };
    const Caso casos[] = {
        {"datos.ini." + muerto + "-0.vktmp", false},
        {"datos.ini." + muerto + "-17.vktmp", false},
        {"datos.ini." + otro_vivo + "-0.vktmp", true},   // a writer still at work
        {"datos.ini." + propio + "-999.vktmp", true},    // one of this process
        {"otro.ini." + muerto + "-0.vktmp", true},        // another file's
        {"datos.ini." + muerto + "-0.vktmp.txt", true},   // no temporary's name
        {"datos.ini." + muerto + ".vktmp", true},
        {"datos.ini.x" + muerto + "-0.vktmp", true},
        {"datos.ini.0-0.vktmp", true},
    };
    for (const Caso& c : casos) carpeta->escribe(c.nombre, std::string(100, 'x'));
    std::filesystem::create_directory(carpeta->archivo("datos.ini.1" + muerto + "-1.vktmp"));   // a folder
    ASSERT_TRUE(escribe_bytes_seguro(ruta, "nuevo"));
    EXPECT_EQ(carpeta->lee("datos.ini"), "nuevo");
    for (const Caso& c : casos) EXPECT_EQ(std::filesystem::exists(carpeta->archivo(c.nombre)), c.queda) << c.nombre;
    EXPECT_TRUE(std::filesystem::is_directory(carpeta->archivo("datos.ini.1" + muerto + "-1.vktmp")));
    // a new file that takes a free name clears what a killed writer of its name left too
    const std::string dejado = "datos.ini." + muerto + "-3.vktmp";
    carpeta->escribe(dejado, "x");
    ArchivoSeguro nuevo;
    ASSERT_TRUE(nuevo.abre_nuevo(ruta));
    EXPECT_FALSE(std::filesystem::exists(carpeta->archivo(dejado)));
    nuevo.escribe("otro");
    ASSERT_TRUE(nuevo.cierra());
    EXPECT_EQ(nuevo.ruta(), carpeta->archivo("datos_2.ini"));
}

// Temporary folders right inside a folder go when their process is gone, with what they
// hold; a live process's stay, and so does a folder of no temporary's name.
TEST_F(Escritura, LasCarpetasTemporalesDeUnProcesoTerminadoSeQuitan) {
    const ProcesoVivo vivo;
    const std::string muerto = std::to_string(pid_terminado());
    const std::string de_muerto = "Ana_Ruiz_2026_3_1_9_7." + muerto + "-0.vktmp";
    const std::string de_vivo = "Ana_Ruiz_2026_3_1_9_8." + std::to_string(vivo.pid()) + "-0.vktmp";
    for (const std::string& c : {de_muerto, de_vivo, std::string("Ana_Ruiz_2026_3_1_9_9")}) {
        std::filesystem::create_directory(carpeta->archivo(c));
        carpeta->escribe(c + "/great_circles_Ana_Ruiz.txt", "x");
    }
    carpeta->escribe("suelto." + muerto + "-0.vktmp", "x");   // a file: not a folder's business
    quita_carpetas_temporales_huerfanas(carpeta->ruta());
    EXPECT_FALSE(std::filesystem::exists(carpeta->archivo(de_muerto)));
    EXPECT_TRUE(std::filesystem::exists(carpeta->archivo(de_vivo + "/great_circles_Ana_Ruiz.txt")));
    EXPECT_TRUE(std::filesystem::exists(carpeta->archivo("Ana_Ruiz_2026_3_1_9_9/great_circles_Ana_Ruiz.txt")));
    EXPECT_TRUE(std::filesystem::exists(carpeta->archivo("suelto." + muerto + "-0.vktmp")));
}

// Two files closed together replace their targets both or neither, whatever step of
// either fails; the one that failed is named.
TEST_F(Escritura, DosArchivosJuntosAmbosONinguno) {
    carpeta->escribe("par.txt", "par antes");
    struct Caso {
        const char* archivo;
        PasoArchivo paso;
    };
    const Caso casos[] = {
        {"datos.ini", PasoArchivo::escribe}, {"datos.ini", PasoArchivo::sincroniza}, {"datos.ini", PasoArchivo::renombra},
        {"par.txt", PasoArchivo::escribe},   {"par.txt", PasoArchivo::sincroniza},   {"par.txt", PasoArchivo::renombra},
    };
    auto juntos = [&](const std::string& primero) {
        ArchivoSeguro a, b;
        EXPECT_TRUE(a.abre(primero));
        EXPECT_TRUE(b.abre(carpeta->archivo("par.txt")));
        a.escribe("nuevo a");
        b.escribe("nuevo b");
        return std::string(cierra_juntos(a, b) ? "" : "ok");
    };
    for (const Caso& c : casos) {
        const std::string donde = std::string(c.archivo) + " " + std::to_string(static_cast<int>(c.paso));
        fallo_archivos() = [&](PasoArchivo p, const std::string& r) {
            return p == c.paso && r == carpeta->archivo(c.archivo) ? ENOSPC : 0;
        };
        ArchivoSeguro a, b;
        ASSERT_TRUE(a.abre(ruta));
        ASSERT_TRUE(b.abre(carpeta->archivo("par.txt")));
        a.escribe("nuevo a");
        b.escribe("nuevo b");
        const ArchivoSeguro* fallo = cierra_juntos(a, b);
        ASSERT_NE(fallo, nullptr) << donde;
        EXPECT_EQ(fallo->ruta(), carpeta->archivo(c.archivo)) << donde;
        EXPECT_EQ(ultima_causa_fallo(), CausaFallo::lleno) << donde;
        EXPECT_EQ(carpeta->lee("datos.ini"), "antes\r\n") << donde;
        EXPECT_EQ(carpeta->lee("par.txt"), "par antes") << donde;
        EXPECT_EQ(temporales(), 0) << donde;
    }
    // a first file that was not there before is not left behind
    fallo_archivos() = [&](PasoArchivo p, const std::string& r) {
        return p == PasoArchivo::renombra && r == carpeta->archivo("par.txt") ? EIO : 0;
    };
    EXPECT_EQ(juntos(carpeta->archivo("nuevo.ini")), "");
    EXPECT_FALSE(std::filesystem::exists(carpeta->archivo("nuevo.ini")));
    EXPECT_EQ(temporales(), 0);
    fallo_archivos() = nullptr;
    EXPECT_EQ(juntos(ruta), "ok");
    EXPECT_EQ(carpeta->lee("datos.ini"), "nuevo a");
    EXPECT_EQ(carpeta->lee("par.txt"), "nuevo b");
    EXPECT_EQ(temporales(), 0);
}

// A text that holds the number text of a value that is not finite is never written, also
// when the mark is cut between writes; the file stays as it was and the failure says why.
// Pictures and documents are not read for it.
TEST_F(Escritura, UnTextoConUnNumeroNoFinitoNoSeEscribe) {
    const std::string marca(kTextoNoFinito);
    const std::vector<std::vector<std::string>> trozos = {
        {"Sun: " + marca + "\r\n"},
        {"x,", marca.substr(0, 1), marca.substr(1) + ",y\r\n"},
        {"x,", marca.substr(0, 3), marca.substr(3), ",y\r\n"},
        {marca.substr(0, 1), marca.substr(1, 1), marca.substr(2)},             // over three writes
        {std::string(1 << 17, 'a') + marca.substr(0, 2), marca.substr(2)},   // a large block, then the rest
        {"x", std::string(1 << 17, 'a') + marca + "b"},                       // inside a large block
    };
    for (const bool nuevo : {false, true})
        for (const auto& t : trozos) {
            ArchivoSeguro a;
            ASSERT_TRUE(nuevo ? a.abre_nuevo(ruta) : a.abre(ruta));
            for (const std::string& p : t) a.escribe(p);
            EXPECT_FALSE(a.cierra()) << t.size() << " " << nuevo;
            EXPECT_EQ(ultima_causa_fallo(), CausaFallo::no_finito);
            EXPECT_EQ(carpeta->lee("datos.ini"), "antes\r\n");
            EXPECT_FALSE(std::filesystem::exists(carpeta->archivo("datos_2.ini")));
            EXPECT_EQ(temporales(), 0);
        }
    EXPECT_FALSE(escribe_bytes_seguro(ruta, "a=" + marca + "\r\n"));
    EXPECT_EQ(ultima_causa_fallo(), CausaFallo::no_finito);
    EXPECT_FALSE(escribe_bytes_seguro(ruta, "\xB0=" + marca + "\r\n", Codificacion::utf8));   // a text for people too
    EXPECT_EQ(ultima_causa_fallo(), CausaFallo::no_finito);
    EXPECT_EQ(carpeta->lee("datos.ini"), "antes\r\n");
    // the bytes of the mark apart, or in a picture, are no number text
    EXPECT_TRUE(escribe_bytes_seguro(ruta, "\x7FNa\x7F" "aN NaN"));
    EXPECT_EQ(ultima_causa_fallo(), CausaFallo::ninguna);
    EXPECT_TRUE(escribe_bytes_seguro(ruta, "PNG" + marca, Codificacion::binario));
    EXPECT_EQ(carpeta->lee("datos.ini"), "PNG" + marca);
}

TEST_F(Escritura, UnaLecturaFallidaNoDaTexto) {
    fallo_archivos() = [&](PasoArchivo p, const std::string& r) { return p == PasoArchivo::lee && r == ruta ? EIO : 0; };
    EXPECT_FALSE(lee_bytes(ruta).has_value());
    fallo_archivos() = nullptr;
    EXPECT_EQ(lee_bytes(ruta), "antes\r\n");
}

}  // namespace
