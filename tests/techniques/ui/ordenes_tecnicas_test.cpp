/*
 * Runs the families report command from start to finish, with the file dialog, the percentage box,
 * the message box and the desktop opener replaced by recording hooks. A test sets elegido,
 * porcentaje or escritorio, calls procesa_familias or triggers the menu action, then compares what
 * the hooks gathered in peticiones, entradas, mensajes and abiertos with the files on disk. The
 * clock is fixed because the report's name is made from the current time, and informe() rebuilds
 * that name for comparison. The order checked throughout is: choose a file, validate it, ask the
 * percentage, write, open.
 */
#include <gtest/gtest.h>

#include <QAction>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ayudas.h"
#include "platform/texto1252.h"
#include "platform/reloj.h"
#include "techniques/ui/ordenes_tecnicas.h"
#include "tests/common/comando_prueba.h"
#include "tests/common/fallo_disco.h"
#include "tests/mainwin/ventana_prueba.h"

namespace fs = std::filesystem;

namespace {

// One call of the percentage box. The hook fills it by position, so the members must stay in the
// order prompt, title, preset value.
struct Entrada {
    std::string texto, titulo, defecto;
};

// The families report as a user drives it: the file dialog, the percentage box, the report
// opened on the desktop. Dialogs, boxes and the desktop answer through their hooks.
class ProcesaFamilias : public VentanaPrueba, protected GanchosComando {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        // The clock has to be fixed before momento is read on the next line. The instant is
        // absolute while the name uses local fields, so the expected name comes from momento and
        // the tests hold in any time zone.
        fija_reloj([] { return std::time_t{1704456420}; });   // 2024-01-05 12:07:00 UTC
        momento = ahora_local();
        // The lambda reads porcentaje when the box is asked, not here, so a test can still change
        // the answer after SetUp.
        ganchos_dialogos().entrada = [this](const std::string& t, const std::string& titulo, const std::string& d) {
            entradas.push_back({t, titulo, d});
            return porcentaje;
        };
        pon();
    }
    void TearDown() override {
        fija_reloj({});
        quita();
        VentanaPrueba::TearDown();
    }
    // The numbers carry no leading zeros: on a machine set to UTC the name is
    // Familias_2024_1_5_12_7.txt. The folder is fixed to mias, so a test that chooses a file
    // elsewhere can use only the name part, or the path in abiertos.
    std::string informe() const {
        return carpeta->archivo("mias/Familias_" + std::to_string(momento.anio) + "_" + std::to_string(momento.mes) +
                                "_" + std::to_string(momento.dia) + "_" + std::to_string(momento.hora) + "_" +
                                std::to_string(momento.minuto) + ".txt");
    }

    MomentoLocal momento{};
    // The typed text, as the box returns it. At 100 the command writes the report alone; 80 or 120
    // also gives a copy of the families file with that number in its name.
    std::string porcentaje = "100";
    std::vector<Entrada> entradas;
};

TEST_F(ProcesaFamilias, ElegidoAlOchentaPorCiento) {
    fs::create_directories(carpeta->archivo("mias"));
    // The command writes beside the chosen file, so a folder of its own lets a test list exactly
    // what was added.
    fs::copy_file(carpeta->archivo("Familias.ini"), carpeta->archivo("mias/Familias.ini"));
    elegido = carpeta->archivo("mias/Familias.ini");
    porcentaje = "80";
    procesa_familias();
    ASSERT_EQ(peticiones.size(), 1u);
    EXPECT_EQ(peticiones[0].flags, 4);
    // it says what it asks for and lists the families files first, any settings file next
    EXPECT_EQ(peticiones[0].titulo, "Choose a families file");
    EXPECT_EQ(peticiones[0].nombre, "*.ini");
    EXPECT_EQ(peticiones[0].filtro, "Families files|Familias*.ini|All settings files|*.ini");
    ASSERT_EQ(entradas.size(), 1u);
    // the language file's orb-percentage text, without its access-key mark
    EXPECT_EQ(entradas[0].texto, "Orb percentage (1 <-> 200)");
    EXPECT_EQ(entradas[0].titulo, "Orb percentage");
    EXPECT_EQ(entradas[0].defecto, "100");
    EXPECT_EQ(abiertos, std::vector<std::string>{informe()});
    EXPECT_TRUE(mensajes.empty());
    EXPECT_NE(lee_archivo(informe()).find(" 80%\r\n"), std::string::npos);
    // The copy keeps the angle and scales the width: 5.6 is what 80 % of a width of 7 gives.
    EXPECT_NE(lee_archivo(carpeta->archivo("mias/Familias_80.ini")).find("1=Trine,120,5.6\r\n"), std::string::npos);
}

TEST_F(ProcesaFamilias, SinEscritorioUnMensajeDiceDondeEsta) {
    fs::create_directories(carpeta->archivo("mias"));
    fs::copy_file(carpeta->archivo("Familias.ini"), carpeta->archivo("mias/Familias.ini"));
    elegido = carpeta->archivo("mias/Familias.ini");
    // The desktop now fails to open the report. The report must still be written, and its path
    // reaches the user in the one message.
    escritorio = false;
    procesa_familias();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, "The result was written to:\n" + informe());
    EXPECT_EQ(archivos_de(carpeta->archivo("mias")), (std::set<std::string>{"Familias.ini", nombre_archivo(informe())}))
        << "at 100 % no copy";
}

// A folder named in letters beyond ASCII is named in the message as the file system names it.
TEST_F(ProcesaFamilias, UnaCarpetaConAcentosSeNombraComoEs) {
    // Windows-1252 has the ü but no Cyrillic letters, so this name would not survive a pass
    // through that code page.
    const std::string mias = carpeta->archivo("Prüfung Семьи");
    fs::create_directories(mias);
    fs::copy_file(carpeta->archivo("Familias.ini"), mias + "/Familias.ini");
    elegido = mias + "/Familias.ini";
    escritorio = false;
    procesa_familias();
    ASSERT_EQ(mensajes.size(), 1u);
    // informe() points into mias, so only its file name is taken and joined to this folder.
    const std::string escrito = mias + "/" + nombre_archivo(informe());
    EXPECT_TRUE(fs::exists(escrito));
    EXPECT_EQ(mensajes[0].texto, "The result was written to:\n" + ruta_en_texto(escrito));
}

TEST_F(ProcesaFamilias, CanceladoNoHaceNada) {
    const auto antes = archivos_de(carpeta->ruta());
    // A cancel comes in two forms: no value at all, or the bare pattern the dialog was preset
    // with. Both must stop the command before the percentage box.
    for (std::optional<std::string> e : {std::optional<std::string>(), std::optional<std::string>("*.ini")}) {
        elegido = e;
        procesa_familias();
    }
    EXPECT_EQ(peticiones.size(), 2u);
    EXPECT_TRUE(entradas.empty());
    EXPECT_TRUE(mensajes.empty());
    EXPECT_TRUE(abiertos.empty());
    EXPECT_EQ(archivos_de(carpeta->ruta()), antes);
}

// A damaged families file, or a file of another kind, is refused with its message before
// the percentage is asked; nothing is written.
TEST_F(ProcesaFamilias, ArchivoDanadoLoNombraAntesDelPorcentaje) {
    carpeta->escribe("mias/Familias.ini", "[Fam1]\r\n1=Conjunction,0,8\r\n2=Square,ninety,6\r\n");
    fs::copy_file(carpeta->archivo("prefer.ini"), carpeta->archivo("mias/prefer.ini"));
    struct Caso {
        const char* archivo;
        std::string mensaje;
    };
    const Caso casos[] = {
        {"mias/Familias.ini", "The angle of a family entry must be a number from 0 to 360:\n" +
                                  carpeta->archivo("mias/Familias.ini") + ", line 3: ninety\nNothing was written."},
        {"mias/prefer.ini", "The file holds no family entry (sections [Fam1] to [Fam50] with keys 1=label,angle,width):\n" +
                                carpeta->archivo("mias/prefer.ini") + "\nNothing was written."},
    };
    for (const Caso& c : casos) {
        // Only mensajes is emptied between rounds, as each round adds one message; entradas and
        // abiertos must stay empty over both.
        mensajes.clear();
        elegido = carpeta->archivo(c.archivo);
        // At 80 a valid file would also give a Familias_80.ini, so the folder listing below proves
        // that neither output was begun.
        porcentaje = "80";
        procesa_familias();
        ASSERT_EQ(mensajes.size(), 1u) << c.archivo;
        EXPECT_EQ(mensajes[0].texto, c.mensaje);
        EXPECT_TRUE(entradas.empty()) << c.archivo;
        EXPECT_TRUE(abiertos.empty());
        EXPECT_EQ(archivos_de(carpeta->archivo("mias")), (std::set<std::string>{"Familias.ini", "prefer.ini"}));
    }
}

// A report the disk refuses reaches the user with the file and why; nothing is opened.
TEST_F(ProcesaFamilias, NoEscritoNombraArchivoYCausa) {
    carpeta->escribe("mias/Familias.ini", "[Fam1]\r\n1=Conjunction,0,8\r\n");
    elegido = carpeta->archivo("mias/Familias.ini");
    {
        // The failure covers writes to .txt names and ends with this block, so the checks after it
        // run on a working disk. ENOSPC is the cause that must appear as "The disk is full."
        const FalloDisco lleno(".txt", PasoArchivo::escribe, ENOSPC);
        procesa_familias();
    }
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].texto.find(informe()), std::string::npos) << mensajes[0].texto;
    EXPECT_NE(mensajes[0].texto.find("The disk is full."), std::string::npos) << mensajes[0].texto;
    EXPECT_TRUE(abiertos.empty());
    // The failed report leaves no partial file behind.
    EXPECT_EQ(archivos_de(carpeta->archivo("mias")), std::set<std::string>{"Familias.ini"});
}

// From the main window's menu: the shared file dialog, then the report.
TEST_F(ProcesaFamilias, DesdeElMenu) {
    dialogo_archivo() = nullptr;   // the main window plugs its own dialog in
    tv& t = crea();
    std::vector<std::string> filtros;
    t.CommonDialog.respuesta = [&](const DialogoComun& d) {
        // Filter, file name and flags are joined into one string, so a single comparison covers
        // the request and also shows that the dialog came up once.
        filtros.push_back(d.Filter + " " + d.FileName + " " + std::to_string(d.Flags));
        return carpeta->archivo("Familias.ini");
    };
    porcentaje = "120";
    t.mn_procesa_familias->trigger();
    EXPECT_EQ(filtros, std::vector<std::string>{"Families files|Familias*.ini|All settings files|*.ini *.ini 4"});
    ASSERT_EQ(abiertos.size(), 1u);
    EXPECT_TRUE(existe_archivo(abiertos[0]));
    EXPECT_TRUE(existe_archivo(carpeta->archivo("Familias_120.ini")));

    // cancelled: nothing more
    t.CommonDialog.respuesta = [](const DialogoComun&) { return std::string(); };
    // An empty path from the dialog is a cancel; both counts below stay at the 1 left by the first
    // run.
    t.mn_procesa_familias->trigger();
    EXPECT_EQ(abiertos.size(), 1u);
    EXPECT_EQ(entradas.size(), 1u);
}

}  // namespace
