// The files of whole wave runs held byte for byte against the ones recorded: the graph
// file, its full copy and horas.txt of transit and mundane runs over a week, a year and ten
// years, in easy and advanced form, and of a few runs that reach every point, switch and
// house-system road the loop has. A faster loop must leave every byte where it was.
//
// Every run is made twice, on one thread and on one per processor (at least two), with the
// same files.
//
// The records are SHA-256 sums (tests/wave/huellas/*.txt) with a few small files kept
// whole, so a difference can be shown line by line. After a change that is meant to move
// numbers (a correction of the ephemeris or the houses), record them again with
//
//   VK_REGENERA_HUELLAS=1 ctest --test-dir build -R HuellasOnda
//
// and commit what it writes under tests/wave/huellas/.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QByteArray>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/ayudas.h"
#include "core/registro.h"
#include "core/textos.h"
#include "platform/perfil.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/orden.h"
#include "tests/common/persona_prueba.h"
#include "tests/wave/aps_todos.h"

namespace fs = std::filesystem;

namespace {

// Born on the equator: the Vertex of its transits has no value and keeps what it had.
inline constexpr Persona kEcuador{"Eva Cero", "1975", "09", "23", "06", "15", "+05", "00",
                                  "078", "30", "W", "00", "00", "N", "Quito,Ecuador"};

struct Caso {
    const char* nombre;
    const Persona* persona;
    const char* tipo_hora;   // the record's birth-time kind; nullptr: exact ("03")
    const char* aps;         // aspect file; "" the file of every point below
    const char* inicio;      // DD-MM-YYYY and HH:MM
    const char* hora;
    double dias, horas_paso;
    int modo;
    bool lugar_natal = false;
    bool facil = false;      // easy mode: no .tgx
    const char* sistema = "";   // prefer.ini [Casas] sistema; "" as shipped
    const char* reside = "";    // prefer.ini [Predic] reside; "" as shipped (Madrid)
    const char* factor = "0", *factorb = "1", *factipo = "0";   // prefer.ini [Puntos]
    const char* formula = "0", *numformula = "0";               // the every-point file's [puntos]
    bool entero = false;     // keep the files whole, not only their sums
};

// A mundane run takes the residence as it is today: a place without summer time keeps
// its files the same all year.
constexpr const char* kTokio = "Tokyo,Japan";
constexpr const char* kExacta = "Aspect_Files\\TR-NA_Exact_birth_time\\";
constexpr const char* kDesconocida = "Aspect_Files\\TR-NA_Time_unknown\\";
constexpr const char* kMundial = "Aspect_Files\\Mundane\\";

std::string ruta_aps(const char* carpeta, const char* archivo) { return std::string(carpeta) + archivo; }

const Caso kSemanas[] = {
    {"semana_ana_1", &kAna, nullptr, "1_Week-100.aps", "01-03-2026", "09:30", 7, 1, 1, false, false, "", "", "0",
     "1", "0", "0", "0", true},
    {"semana_ana_1_facil", &kAna, nullptr, "1_Week-100.aps", "01-03-2026", "09:30", 7, 1, 1, false, true},
    {"semana_madrid_1", &kMadrid, "01", "1_Week-100.aps", "14-10-2025", "18:00", 7, 1, 1},
    {"semana_acuario_1_natal", &kAcuario, "01", "1_Week-100+MO.aps", "28-02-2026", "23:00", 7, 1, 1, true},
    {"semana_ana_2", &kAna, nullptr, "1_Week-100-Mundane.aps", "01-03-2026", "09:30", 7, 1, 2, false, false, "",
     kTokio},
    {"semana_madrid_2_facil", &kMadrid, "01", "1_Week-100-Mundane+MO.aps", "20-06-2026", "00:00", 7, 1, 2, false,
     true, "", kTokio},
};

const Caso kAnios[] = {
    {"anio_ana_1", &kAna, nullptr, "1_Year-100.aps", "01-01-2026", "00:00", 365, 1, 1},
    {"anio_ana_1_facil", &kAna, nullptr, "1_Year-100.aps", "01-01-2026", "00:00", 365, 1, 1, false, true},
    {"anio_madrid_1", &kMadrid, "01", "1_Year-100.aps", "15-07-2025", "12:00", 365, 1, 1},
    {"anio_acuario_1", &kAcuario, "01", "1_Year-100.aps", "01-01-2026", "00:00", 365, 1, 1},
    {"anio_ana_2", &kAna, nullptr, "1_Year-100-Mundane.aps", "01-01-2026", "00:00", 365, 1, 2, false, false, "",
     kTokio},
};

const Caso kDecenios[] = {
    {"diez_ana_1", &kAna, nullptr, "1_Year-100.aps", "01-01-2026", "00:00", 3652, 1, 1},
    {"diez_ana_2", &kAna, nullptr, "1_Year-100-Mundane.aps", "01-01-2026", "00:00", 3652, 1, 2, false, false, "",
     kTokio},
    {"diez_acuario_1_facil", &kAcuario, "01", "1_Year-100.aps", "01-01-2020", "06:00", 3652, 1, 1, false, true},
};

// Every point of both charts, the scoring switches and formulas, house systems that turn
// or lean on the natal chart, an unknown birth time, the equator, a zone with a half hour
// and a run of three steps.
const Caso kEspeciales[] = {
    {"todos_1", &kAna, nullptr, "", "01-03-2026", "00:00", 1, 0.25, 1, false, false, "", "", "0", "1", "0", "0", "0",
     true},
    {"todos_2", &kAna, nullptr, "", "01-03-2026", "00:00", 1, 0.25, 2, false, false, "", kTokio},
    {"todos_1_fases", &kAna, nullptr, "", "01-03-2026", "00:00", 1, 0.5, 1, false, false, "", "", "1", "1", "0"},
    {"todos_1_tipos", &kAna, nullptr, "", "01-03-2026", "00:00", 1, 0.5, 1, false, false, "", "", "1", "1", "1"},
    {"todos_2_tipos", &kAna, nullptr, "", "01-03-2026", "00:00", 1, 0.5, 2, false, false, "", kTokio, "1", "1", "1"},
    {"todos_1_sin_cercania", &kAna, nullptr, "", "01-03-2026", "00:00", 1, 0.5, 1, false, false, "", "", "0", "0"},
    {"todos_1_formula1", &kAna, nullptr, "", "01-03-2026", "00:00", 1, 0.5, 1, false, false, "", "", "0", "1", "0",
     "3", "1"},
    {"todos_1_formula2", &kAna, nullptr, "", "01-03-2026", "00:00", 1, 0.5, 1, false, false, "", "", "0", "1", "0",
     "3", "2"},
    {"todos_1_formula3", &kAna, nullptr, "", "01-03-2026", "00:00", 1, 0.5, 1, false, false, "", "", "0", "1", "0",
     "0.5", "3"},
    {"todos_1_koch", &kMadrid, "01", "", "01-03-2026", "00:00", 1, 0.5, 1, false, false, "3"},
    {"todos_1_iguales", &kMadrid, "01", "", "01-03-2026", "00:00", 1, 0.5, 1, false, false, "2"},
    {"todos_1_solares", &kAna, nullptr, "", "01-03-2026", "00:00", 1, 0.5, 1, false, false, "10"},
    {"todos_1_lunares_cero", &kAna, nullptr, "", "01-03-2026", "00:00", 1, 0.5, 1, false, false, "16"},
    {"todos_2_lunares_cero", &kAna, nullptr, "", "01-03-2026", "00:00", 1, 0.5, 2, false, false, "16", kTokio},
    {"todos_2_avertex_cero", &kAna, nullptr, "", "01-03-2026", "00:00", 1, 0.5, 2, false, false, "18", kTokio},
    {"todos_1_meridianas_cero", &kAna, nullptr, "", "01-03-2026", "00:00", 1, 0.5, 1, false, false, "22"},
    {"todos_1_desconocida", &kAcuario, "00", "", "01-03-2026", "00:00", 1, 0.5, 1},
    {"todos_2_desconocida", &kAcuario, "00", "", "01-03-2026", "00:00", 1, 0.5, 2, false, false, "", kTokio},
    {"todos_1_ecuador", &kEcuador, nullptr, "", "01-03-2026", "00:00", 1, 0.5, 1, true},
    {"todos_1_media_hora", &kAna, nullptr, "", "01-03-2026", "00:00", 1, 0.5, 1, false, false, "",
     "New Delhi,India"},
    {"tres_pasos", &kAna, nullptr, "1_Day-100.aps", "01-03-2026", "12:00", 1, 0, 1},
    {"dos_horas_ana_1", &kAna, nullptr, "2_Hours-100.aps", "01-03-2026", "12:00", 2.0 / 24, 1.0 / 12, 1},
};

std::string sha256(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

std::string lee(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void escribe(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// The first line where two texts part, to show what moved.
std::string primera_diferencia(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string la, lb;
    for (int n = 1;; ++n) {
        bool ha = static_cast<bool>(std::getline(x, la)), hb = static_cast<bool>(std::getline(y, lb));
        if (!ha && !hb) return "";
        if (!ha || !hb || la != lb)
            return "line " + std::to_string(n) + ":\n  recorded: " + (hb ? lb : "(none)") + "\n  now:      " +
                   (ha ? la : "(none)");
    }
}

// The options after the fixed ones of a run, for both thread counts to share.
std::string orden_de(const Caso& c, const std::string& carpeta) {
    std::string aps;
    if (!*c.aps) aps = "Aspect_Files\\todos.aps";
    else if (c.modo == 2) aps = ruta_aps(kMundial, c.aps);
    else aps = ruta_aps(c.tipo_hora ? kDesconocida : kExacta, c.aps);
    std::ostringstream o;
    o.precision(17);
    o << VK_CARPETA_PROGRAMAS << "/waverun --folder " << carpeta << " --persons huellas.nat --record 1 --aps '" << aps
      << "' --start " << c.inicio << " --hour " << c.hora << " --days " << c.dias << " --step-hours "
      << c.horas_paso << " --mode " << c.modo << (c.lugar_natal ? " --birth-place" : "")
      << (c.facil ? " --easy" : "") << " --out huella.tgr";
    return o.str();
}

// The files a run leaves, by their names in the records.
std::map<std::string, std::string> corre(const Caso& c, CarpetaPrueba& carpeta, const std::string& extra = "") {
    RegistroNatal r = registro_exacto(*c.persona);
    if (c.tipo_hora) asigna(r.TipoHora, c.tipo_hora);
    EXPECT_TRUE(escribe_registro(carpeta.archivo("huellas.nat"), 1, r));
    if (*c.sistema) escribe_prefer("Casas", "sistema", c.sistema);
    if (*c.reside) escribe_prefer("Predic", "reside", c.reside);
    escribe_prefer("Puntos", "factor", c.factor);
    escribe_prefer("Puntos", "factorb", c.factorb);
    escribe_prefer("Puntos", "factipo", c.factipo);
    if (!*c.aps) carpeta.escribe("Aspect_Files/todos.aps", aps_todos(c.formula, c.numformula));
    for (const char* f : {"huella.tgr", "huella.tgx", "horas.txt"}) fs::remove(carpeta.archivo(f));

    const std::string salida = ejecuta(extra + orden_de(c, carpeta.ruta()) + " 2>&1");
    EXPECT_EQ(salida.rfind("steps ", 0), 0u) << c.nombre << ": " << salida;
    std::map<std::string, std::string> archivos;
    archivos["tgr"] = lee(carpeta.archivo("huella.tgr"));
    archivos["horas"] = lee(carpeta.archivo("horas.txt"));
    if (c.facil) EXPECT_FALSE(fs::exists(carpeta.archivo("huella.tgx"))) << c.nombre << ": easy mode wrote a .tgx";
    else archivos["tgx"] = lee(carpeta.archivo("huella.tgx"));
    return archivos;
}

// The threads asked for a run on every processor: the run's own choice would keep a
// short run, or any run on a busy machine, on one thread.
std::string todos_los_hilos() {
    return "VK_HILOS_ONDA=" + std::to_string(std::max(2u, std::thread::hardware_concurrency())) + " ";
}

class HuellasOnda : public ConCarpeta {
protected:
    // Runs every case of a group and holds its files against the group's record, or
    // writes the record when VK_REGENERA_HUELLAS is set.
    template <size_t N>
    void comprueba(const char* grupo, const Caso (&casos)[N]) {
        const fs::path dir = VK_DIR_HUELLAS;
        const fs::path registro = dir / (std::string(grupo) + ".txt");
        const bool regenera = std::getenv("VK_REGENERA_HUELLAS") != nullptr;
        std::map<std::string, std::string> grabadas;   // "case file" -> "bytes sha256"
        if (!regenera) {
            std::istringstream in(lee(registro));
            std::string caso, archivo, bytes, suma;
            while (in >> caso >> archivo >> bytes >> suma) grabadas[caso + " " + archivo] = bytes + " " + suma;
            ASSERT_FALSE(grabadas.empty()) << "no record in " << registro;
        }
        std::string nuevo;
        for (const Caso& c : casos) {
            // each case starts from the shipped settings; it runs on one thread and on one
            // per processor (a long run in pieces), which must give the same files
            const std::string prefer = carpeta->lee("prefer.ini");
            const auto archivos = corre(c, *carpeta, todos_los_hilos());
            const auto en_un_hilo = corre(c, *carpeta, "VK_HILOS_ONDA=1 ");
            carpeta->escribe("prefer.ini", prefer);
            perfil_olvida();
            for (const auto& [clave, bytes] : archivos) {
                const auto uno = en_un_hilo.find(clave);
                EXPECT_TRUE(uno != en_un_hilo.end() && uno->second == bytes)
                    << c.nombre << " " << clave << ": one thread and all threads differ"
                    << (uno != en_un_hilo.end() ? "\n" + primera_diferencia(bytes, uno->second) : "");
                const std::string nombre = std::string(c.nombre) + " " + clave;
                const std::string huella = std::to_string(bytes.size()) + " " + sha256(bytes);
                // the graph file and the hours kept whole; the full copy is too large for that
                const bool guarda = c.entero && clave != "tgx";
                const fs::path entero = dir / (std::string(c.nombre) + "." + clave);
                if (regenera) {
                    nuevo += nombre + " " + huella + "\n";
                    if (guarda) escribe(entero, bytes);
                    continue;
                }
                EXPECT_EQ(huella, grabadas[nombre])
                    << nombre << (guarda ? "\n" + primera_diferencia(bytes, lee(entero)) : "");
            }
        }
        if (regenera) escribe(registro, nuevo);
    }
};

TEST_F(HuellasOnda, Semanas) { comprueba("semanas", kSemanas); }
TEST_F(HuellasOnda, Anios) { comprueba("anios", kAnios); }
TEST_F(HuellasOnda, DiezAnios) { comprueba("decenios", kDecenios); }
TEST_F(HuellasOnda, TodosLosPuntosYCaminos) { comprueba("especiales", kEspeciales); }

}  // namespace
