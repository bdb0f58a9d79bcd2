// The shipped theme aspect files of the easy mode: one for every theme and period it
// offers, in each birth-time folder (themes 1 to 17) or the mundane folder (theme 18);
// each loads, scores some pair, is calibrated (mean step totals above 0), runs the kind
// of graph and the period its name says, and scores no natal cusp the birth-time accuracy
// of its folder cannot give.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ayudas.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/rutas.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/wave/temas_tabla.h"
#include "wave/aspectos_onda.h"
#include "wave/estado.h"

namespace {

// [Predic] periodo and tiempo (unit 0 minutes ... 4 years) of each period.
const std::map<std::string, std::pair<int, int>> kDuracion = {
    {"-2h", {2, 1}}, {"-6h", {6, 1}}, {"-1d", {1, 2}}, {"-3d", {3, 2}}, {"-1w", {7, 2}},
    {"-1w+MO", {7, 2}}, {"-1m", {1, 3}}, {"-6m", {6, 3}}, {"-1y", {1, 4}}, {"-3y", {3, 4}},
};

// The natal keys of every point section of an aspect file's text.
std::set<std::string> claves_natales(const std::string& texto) {
    const std::vector<std::string> codigos = parte(kCodigosAps);
    std::set<std::string> claves;
    bool en_punto = false;
    for (std::string linea : parte(texto, '\n')) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (!linea.empty() && linea[0] == '[') {
            const std::string s = linea.substr(1, linea.find(']') - 1);
            en_punto = std::find(codigos.begin() + 1, codigos.end(), s) != codigos.end();
        } else if (en_punto && linea.find('=') != std::string::npos) {
            claves.insert(linea.substr(0, linea.find('=')));
        }
    }
    return claves;
}

class ArchivosDeTema : public ConCarpeta {};

TEST_F(ArchivosDeTema, CadaTemaYPeriodoTieneSuArchivo) {
    const std::set<std::string> cuerpos = {"SU", "MO", "ME", "VE", "MA", "JU", "SA", "UR", "NE", "PL", "NO"};
    const std::set<std::string> angulos = {"AS", "IC", "DS", "MC"};
    int archivos = 0;
    for (const auto& [tema, periodos] : kPeriodosTema) {
        const std::vector<std::string> carpetas =
            tema == 18 ? std::vector<std::string>{"Aspect_Files\\Mundane\\"}
                       : std::vector<std::string>{carpeta_precision(0), carpeta_precision(2), carpeta_precision(3)};
        for (const std::string& p : periodos) {
            const std::string sufijo = kSufijoPeriodo.at(p);
            for (const std::string& c : carpetas) {
                const std::string nombre = c + "tm_" + formato_ceros(tema, 2) + sufijo + ".aps";
                SCOPED_TRACE(nombre);
                const std::string ruta = ruta_programa(nombre);
                const std::optional<std::string> texto = lee_bytes(ruta);
                ASSERT_TRUE(texto);
                ++archivos;
                EstadoOnda o;
                int16_t ultima = 0;
                carga_aspectos(o, ruta, ultima);
                EXPECT_GE(ultima, 0);
                EXPECT_GT(Val(lee_ini("Predic", "mediap", ruta)), 0);
                EXPECT_GT(Val(lee_ini("Predic", "median", ruta)), 0);
                EXPECT_GT(Val(lee_ini("Predic", "generico", ruta)), 0);
                EXPECT_EQ(lee_ini("Predic", "opcion", ruta), tema == 18 ? "2" : "1");
                EXPECT_EQ(Val(lee_ini("Predic", "periodo", ruta)), kDuracion.at(sufijo).first);
                EXPECT_EQ(Val(lee_ini("Predic", "tiempo", ruta)), kDuracion.at(sufijo).second);
                EXPECT_EQ(texto->rfind("DESCRIP=", 0), 0u);
                // what the natal side may hold by the accuracy of the birth time
                const std::set<std::string> claves = claves_natales(*texto);
                EXPECT_FALSE(claves.empty());
                const bool lento = sufijo == "-1m" || sufijo == "-6m" || sufijo == "-1y" || sufijo == "-3y";
                for (const std::string& k : claves) {
                    if (cuerpos.count(k) || tema == 18) continue;
                    if (c == carpeta_precision(3)) continue;
                    EXPECT_TRUE(c == carpeta_precision(2) && lento && angulos.count(k)) << k;
                }
            }
        }
    }
    EXPECT_EQ(archivos, 339 + 9);
}

TEST_F(ArchivosDeTema, LosTemasPuntuanSusPuntos) {
    // love scores Venus and Mars, and with an exact time the Descendant and the 5th cusp;
    // money the 2nd cusp; the mind Mercury; the home the IC
    struct Caso { const char* archivo; std::vector<std::string> claves; };
    const Caso casos[] = {
        {"Aspect_Files\\TR-NA_Exact_birth_time\\tm_01-1w.aps", {"VE", "MA", "DS", "05"}},
        {"Aspect_Files\\TR-NA_Time_unknown\\tm_01-1w.aps", {"VE", "MA", "MO"}},
        {"Aspect_Files\\TR-NA_Exact_birth_time\\tm_03-1m.aps", {"VE", "JU", "02"}},
        {"Aspect_Files\\TR-NA_Exact_birth_time\\tm_17-1d.aps", {"ME", "03"}},
        {"Aspect_Files\\TR-NA_Exact_birth_time\\tm_05-1d.aps", {"MO", "IC"}},
    };
    for (const Caso& c : casos) {
        const std::set<std::string> claves = claves_natales(*lee_bytes(ruta_programa(c.archivo)));
        for (const std::string& k : c.claves) EXPECT_TRUE(claves.count(k)) << c.archivo << " " << k;
    }
}

}  // namespace
