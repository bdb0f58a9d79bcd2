#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "calc/carta.h"
#include "core/atlas.h"
#include "core/ayudas.h"
#include "core/calendario.h"
#include "core/error_archivo.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/perfil.h"
#include "platform/rutas.h"
#include "research/investigacion.h"
#include "research/lista_investigacion.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/research/investigacion_prueba.h"
#include "wave/aspectos_onda.h"
#include "wave/ondula.h"
#include "wave/ui/ajustes_onda.h"

namespace fs = std::filesystem;
using namespace investigacion_prueba;

namespace {

class Investigacion : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        carga_tablas_nombres();
        prepara(*carpeta);
        opciones.sistema_casas = codigo_sistema_prefer();
        nucleo().reg_natal = registro_exacto(kAcuario);
        nucleo().modo_llamada = "antes";
    }

    // The list run into a report of the test folder.
    ResultadoInvestigacion corre(const std::string& lista = "eventos.dat", GanchosCorrida g = {}) {
        const ListaInvestigacion l = lee_lista_investigacion(carpeta->archivo(lista));
        return corre_investigacion(l, carpeta->archivo("invest/informe.inv"), opciones, g);
    }
    std::vector<std::string> informe() const { return lineas(carpeta->lee("invest/informe.inv")); }

    // The engine's listing of an event computed the way a wave graph is: the person as the
    // current one, the aspect file and the place in the settings, the settings read by the
    // wave's own reader.
    std::vector<std::string> listado_motor(const EventoPrueba& e) {
        const RegistroNatal antes = nucleo().reg_natal;
        const std::string aps_antes = lee_prefer("Aspectos", "file");
        RegistroNatal persona = personas()[static_cast<size_t>(e.persona - 1)];
        EstadoCalculo natal;
        calcula_carta(natal, persona, opciones, true);
        std::string zona_nombre;
        float lon = 0, lat = 0, zona = 0;
        EXPECT_TRUE(busca_lugar(e.anio, e.mes, e.dia, e.hora, e.minuto, e.lugar, zona_nombre, lon, lat, zona));
        EstadoOnda o;
        int16_t ultima = -1;
        carga_aspectos(o, ruta_programa(std::string("invest/") + e.aspectos), ultima);
        o.periodo_dias = 0;
        o.salto_dias = 0.000001;
        o.inicio_juliano = dias_desde_1900(e.anio, e.mes, e.dia, e.hora + e.minuto / 60.0 + zona, 0, 0) + 2415020.5;
        o.lugar_transito = triple_lugar(lon, lat, zona);
        std::string archivo = std::string("invest\\") + e.aspectos;
        for (char& c : archivo)
            if (c == '/') c = '\\';
        nucleo().reg_natal = persona;
        escribe_prefer("Aspectos", "file", archivo);
        escribe_prefer("Predic", "reside", e.lugar);
        nucleo().ruta_grafico = carpeta->archivo("esperado.tgx");
        const AjustesOnda a = lee_ajustes_onda(o, opciones, 1);
        EstadoCalculo c = natal;
        EXPECT_TRUE(ondula_transitos(o, a, c, 1, 0));
        nucleo().reg_natal = antes;
        escribe_prefer("Aspectos", "file", aps_antes);
        return lineas(carpeta->lee("esperado.tgx"));
    }

    OpcionesCarta opciones;
};

// A mean level of the aspect file as the report divides by it.
float nivel(const std::string& aps, const char* clave) {
    const float v = static_cast<float>(Val(lee_ini("Predic", clave, ruta_programa(std::string("invest/") + aps))));
    return v == 0 ? 1.0f : v;
}

// The report of the five events equals, line by line, the engine's listing of each event
// computed on its own as a wave graph is, with the percentages, the summary lines and the
// means of the closing block computed here from the engine's totals.
TEST_F(Investigacion, InformeIgualAlMotor) {
    const std::string aps_antes = lee_prefer("Aspectos", "file");
    const ResultadoInvestigacion r = corre();
    // the program's own person, aspect file and messages are as they were
    EXPECT_EQ(lee_prefer("Aspectos", "file"), aps_antes);
    EXPECT_EQ(quita_nulos(campo(nucleo().reg_natal.Apellido)), "Grey");
    EXPECT_EQ(nucleo().modo_llamada, "antes");
    ASSERT_TRUE(r.escrito);
    EXPECT_EQ(r.puntuados, 5);
    EXPECT_EQ(r.fallidos, 0);
    const std::vector<std::string> inf = informe();

    size_t i = 0;
    float s1 = 0, s2 = 0, s3 = 0, s4 = 0, n = 0;
    std::vector<std::string> resumenes;
    for (size_t k = 0; k < eventos().size(); ++k) {
        const EventoPrueba& e = eventos()[k];
        SCOPED_TRACE(e.etiqueta);
        const std::vector<std::string> motor = listado_motor(e);
        ASSERT_GE(motor.size(), 3u);
        // the header becomes the summary line
        const std::vector<std::string> cab = parte(motor[0]);
        const std::string resumen = Str(static_cast<double>(k + 1)) + "," + cab[3] + "," + cab[4] + "," +
                                    motor[0].substr(motor[0].rfind('\\') + 1) + "," + e.etiqueta;
        ASSERT_LT(i, inf.size());
        EXPECT_EQ(inf[i++], resumen);
        std::string totales;
        for (size_t m = 1; m < motor.size(); ++m, ++i) {
            ASSERT_LT(i, inf.size());
            const std::string& l = motor[m];
            const std::string& ri = inf[i];
            if (l.empty()) {
                EXPECT_EQ(ri, "");
                continue;
            }
            std::vector<std::string> f = parte(l);
            if (f.size() > 16) {
                // every field kept, the two positions as 000.000, a comma after the last
                std::vector<std::string> g = parte(ri);
                ASSERT_EQ(g.size(), f.size() + 1) << ri;
                EXPECT_EQ(g.back(), "");
                for (size_t c = 0; c < f.size(); ++c) {
                    if (c == 18 || c == 19) {
                        EXPECT_TRUE(std::regex_match(g[c], std::regex("-?\\d{3,}\\.\\d{3}"))) << g[c];
                        EXPECT_NEAR(Val(g[c]), Val(f[c]), 0.0005) << ri;
                    } else {
                        EXPECT_EQ(g[c], f[c]) << c;
                    }
                }
                continue;
            }
            // a total line: the percentages of the aspect file's mean levels appended
            const float pos = static_cast<float>(Val(f[1])), neg = static_cast<float>(std::fabs(Val(f[2])));
            EXPECT_EQ(ri, l + ", +" + (pos > 0 ? Str(pos / nivel(e.aspectos, "mediap") * 100.0f) : "0") + ", -" +
                              (neg != 0 ? Str(neg / nivel(e.aspectos, "median") * 100.0f) : "0") + ",%");
            s1 += static_cast<float>(Val(f[1]));
            s2 += static_cast<float>(std::fabs(Val(f[2])));
            s3 += static_cast<float>(Val(f[3]));
            s4 += static_cast<float>(std::fabs(Val(f[4])));
            n += 1;
            const std::vector<std::string> g = parte(ri);
            totales += "," + g[1] + "," + g[2] + "," + g[3] + "%," + g[4] + "%";
        }
        resumenes.push_back(resumen + totales);
    }
    // the closing block: 67 underscores, the list, the summaries, the three means
    ASSERT_EQ(inf.size(), i + 2 + resumenes.size() + 3);
    EXPECT_EQ(inf[i++], std::string(67, '_'));
    EXPECT_EQ(inf[i++], carpeta->archivo("eventos.dat"));
    for (const std::string& s : resumenes) EXPECT_EQ(inf[i++], s);
    ASSERT_GT(n, 0);
    EXPECT_EQ(inf[i++], texto_idioma("Nombres", "punmed") + " +" + Str(s1 / n) + " -" + Str(s2 / n));
    EXPECT_EQ(inf[i++], texto_idioma("Nombres", "puntot") + " +" + Str(s1) + " -" + Str(s2));
    EXPECT_EQ(inf[i++], texto_idioma("Nombres", "pormed") + " +" + Str(s3 / n) + "%  -" + Str(s4 / n) + "%");
}

}  // namespace
