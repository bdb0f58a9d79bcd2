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

namespace {

TEST(FormateaInv, PosicionesYComaFinal) {
    // 23 fields as the engine writes a detail line; fields 18 and 19 are the positions
    auto detalle = [](const std::string& p18, const std::string& p19) {
        return "14-03-2020 09.50[-1.0],Sun,209.89,1,2,0.6667,1,0.6667,1,3,Quincunx,210,1.5,0.4,0,0.4,b,North Node," + p18 +
               "," + p19 + ",+0.00,-77.12,0.93";
    };
    struct Caso { std::string linea, esperada; };
    const Caso casos[] = {
        {detalle("12.5", ".25"), detalle("012.500", "000.250") + ","},
        {detalle("-21.79", "+22.78"), detalle("-021.790", "022.780") + ","},
        {detalle("359.9996", "1234.5"), detalle("360.000", "1234.500") + ","},
        {detalle("0.0005", "-0.0005"), detalle("000.001", "-000.001") + ","},   // halves away from zero
        // lines of 16 fields or fewer are copied as they are
        {"14-03-2020 09.50, + 135.33, - 480.01, +21.33%, -49.12%", "14-03-2020 09.50, + 135.33, - 480.01, +21.33%, -49.12%"},
        {"", ""},
        // seventeen or eighteen fields: what is there is rebuilt
        {"0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,"},
        {"0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,7.5", "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,007.500,"},
    };
    for (const Caso& c : casos) EXPECT_EQ(formatea_inv(c.linea), c.esperada) << c.linea;
}

TEST(NombresInvestigacion, InformeYLista) {
    EXPECT_EQ(nombre_informe(12, 14, 9, 5), "12140905.inv");
    EXPECT_EQ(nombre_informe(1, 2, 0, 0), "01020000.inv");
    EXPECT_EQ(nombre_lista("lista"), "lista.dat");
    EXPECT_EQ(nombre_lista(" /home/a.b/lista "), "/home/a.b/lista.dat");   // a "." of a folder is not the name's
    EXPECT_EQ(nombre_lista("/home/ab/lista.txt"), "/home/ab/lista.txt");
}

// The run's reports go to the program folder's invest folder, made when missing.
TEST_F(Investigacion, CarpetaInvestSeCrea) {
    fs::remove_all(carpeta->archivo("invest"));
    EXPECT_EQ(carpeta_invest(), carpeta->archivo("invest"));
    EXPECT_TRUE(fs::is_directory(carpeta->archivo("invest")));
}

// How every kind of line is read: the settings section's mode, persons and their blocks,
// events, comments, end lines and the faults each line keeps.
TEST_F(Investigacion, LecturaDeLaLista) {
    struct CasoModo { const char* ajuste; int16_t modo; };
    const CasoModo modos[] = {{"[trans]\r\nnat_tra=2\r\n", 2}, {"[TRANS]\r\nNAT_TRA= 2\r\n", 2}, {"[trans]\r\nnat_tra=1\r\n", 1},
                              {"[trans]\r\nnat_tra=3\r\n", 1}, {"[trans]\r\nnat_tra=\r\n", 1}, {"", 1}};
    for (const CasoModo& c : modos) {
        carpeta->escribe("modo.dat", std::string(c.ajuste) + "#,prueba.nat,,\r\n#F\r\n");
        perfil_olvida();
        EXPECT_EQ(lee_lista_investigacion(carpeta->archivo("modo.dat")).modo, c.modo) << c.ajuste;
    }

    carpeta->escribe("l.dat",
                     "notes before any person\n"                          // 1
                     "2020,3,14,9,30,Madrid,Spain,dia.aps,outside\n"      // 2: outside a block
                     "#,prueba.nat, Prueba , Ana \n"                      // 3
                     "2020,3,14,9,30,Madrid,Spain,dia.aps,A,B\n"          // 4: label is the last field
                     "  \n"                                               // 5: blank
                     "2020,13,14,9,30,Madrid,Spain,dia.aps,month\n"       // 6
                     "2021,2,29,9,30,Madrid,Spain,dia.aps,day\n"          // 7
                     "2020,2,29,9,30,Madrid,Spain,dia.aps,leap\n"         // 8
                     "2020,3,14,24,0,Madrid,Spain,dia.aps,hour\n"         // 9
                     "2020,3,14,9,60,Madrid,Spain,dia.aps,minute\n"       // 10
                     "20x0,3,14,9,30,Madrid,Spain,dia.aps,year\n"         // 11
                     "2020,3,14,9.5,30,Madrid,Spain,dia.aps,half\n"       // 12
                     "2020,3,14,9,30,Madrid,Spain\n"                      // 13: seven fields
                     "2020,3,14,9,30,,Spain,dia.aps,no place\n"           // 14
                     "2020,3,14,9,30,Madrid,Spain,  ,no file\n"           // 15
                     "#,prueba.nat,lopez,\n"                              // 16: a new person before #F
                     " * comment #F inside\n"                             // 17: holds #F: ends the block
                     "2019,1,5,12,0,Madrid,Spain,dia.aps,after\n"         // 18: outside again
                     "#,prueba.nat\n"                                     // 19: too few fields
                     "2019,1,5,12,0,Madrid,Spain,dia.aps,skipped\n"       // 20
                     "#\n");                                              // 21
    const ListaInvestigacion l = lee_lista_investigacion(carpeta->archivo("l.dat"));
    ASSERT_EQ(l.personas.size(), 4u);
    const PersonaInvestigacion& a = l.personas[0];
    EXPECT_EQ(a.linea, 3u);
    EXPECT_EQ(a.archivo, "prueba.nat");
    EXPECT_EQ(a.apellido, "Prueba");
    EXPECT_EQ(a.nombre, "Ana");
    EXPECT_EQ(a.linea_sin_fin, 16u);
    struct CasoEvento { size_t linea; const char* motivo; const char* etiqueta; };
    const CasoEvento esperados[] = {
        {4, "", "B"},           {6, "inv_fecha", "month"}, {7, "inv_fecha", "day"},    {8, "", "leap"},
        {9, "inv_hora", "hour"}, {10, "inv_hora", "minute"}, {11, "inv_fecha", "year"}, {12, "inv_hora", "half"},
        {13, "inv_campos", ""}, {14, "inv_campos", "no place"}, {15, "inv_campos", "no file"},
    };
    ASSERT_EQ(a.eventos.size(), std::size(esperados));
    for (size_t k = 0; k < a.eventos.size(); ++k) {
        const EventoInvestigacion& e = a.eventos[k];
        EXPECT_EQ(e.linea, esperados[k].linea);
        EXPECT_EQ(e.fallo.motivo, esperados[k].motivo) << e.linea;
        if (!e.fallo) {
            EXPECT_EQ(e.etiqueta, esperados[k].etiqueta);
        }
    }
    const EventoInvestigacion& e = a.eventos[0];
    EXPECT_EQ(e.anio, 2020);
    EXPECT_EQ(e.mes, 3);
    EXPECT_EQ(e.dia, 14);
    EXPECT_EQ(e.hora, 9);
    EXPECT_EQ(e.minuto, 30);
    EXPECT_EQ(e.lugar, "Madrid,Spain");
    EXPECT_EQ(e.aspectos, "dia.aps");
    // bytes read up to and with the line: from 1, each line and two for its end
    double leidos = 1;
    for (const std::string& linea : lineas(carpeta->lee("l.dat"))) {
        leidos += static_cast<double>(linea.size()) + 2;
        if (linea.find(",A,B") != std::string::npos) break;
    }
    EXPECT_EQ(e.leidos, leidos);

    EXPECT_EQ(l.personas[1].linea, 16u);
    EXPECT_FALSE(l.personas[1].fallo);
    EXPECT_TRUE(l.personas[1].eventos.empty());
    EXPECT_EQ(l.personas[2].fallo.motivo, "inv_persona");
    EXPECT_EQ(l.personas[3].fallo.motivo, "inv_persona");
    EXPECT_EQ(l.personas[3].linea, 21u);
}

TEST_F(Investigacion, ListaQueNoSeLee) {
    EXPECT_THROW(lee_lista_investigacion(carpeta->archivo("no_existe.dat")), ErrorArchivo);
    carpeta->escribe("grande.dat", std::string(kMaxListaInvestigacion + 1, 'x'));
    try {
        lee_lista_investigacion(carpeta->archivo("grande.dat"));
        ADD_FAILURE() << "a list too large is read";
    } catch (const ErrorArchivo& e) {
        EXPECT_EQ(e.motivo, "inv_grande");
        EXPECT_EQ(e.archivo, carpeta->archivo("grande.dat"));
    }
}

// Every person or event that cannot be run is named in the report on a line of its own,
// where it stands in the list, and the rest is scored; the program's person, aspect file,
// messages and atlas window are left alone.
TEST_F(Investigacion, FallosNombradosYLaCorridaSigue) {
    RegistroNatal danado = registro_exacto(kMadrid);
    asigna(danado.Apellido, "Roto");
    asigna(danado.Mes, "13");
    carpeta->escribe("prueba.nat", carpeta->lee("prueba.nat") + bytes_registro(danado));
    carpeta->escribe("invest/vacio.aps", "[Aspectos]\r\n0=\r\n[Predic]\r\nmediap=1\r\n");
    carpeta->escribe("fuera.aps", carpeta->lee("invest/dia.aps"));
    carpeta->escribe("fallos.dat",
                     "#,prueba.nat,prueba,ana\r\n"                                        // 1
                     "2020,3,14,9,30,Madrid,Spain,../fuera.aps,Outside\r\n"               // 2
                     "2020,3,14,9,30,Madrid,Spain," + carpeta->archivo("fuera.aps") + ",Absolute\r\n"   // 3
                     "2020,3,14,9,30,Madrid,Spain,sub\\..\\..\\fuera.aps,Climbing\r\n"    // 4
                     "2020,3,14,9,30,Madrid,Spain,nada.aps,Missing\r\n"                   // 5
                     "2020,3,14,9,30,Madrid,Spain,vacio.aps,Empty\r\n"                    // 6
                     "2020,3,14,9,30,Nowhere at all,Spain,dia.aps,Lost\r\n"               // 7
                     "2020,13,14,9,30,Madrid,Spain,dia.aps,Month\r\n"                     // 8
                     "2020,3,14,9,30,Madrid,Spain,DIA.APS,Good\r\n"                       // 9
                     "#F\r\n"                                                             // 10
                     "#,prueba.nat,nobody,\r\n"                                           // 11
                     "2020,3,14,9,30,Madrid,Spain,dia.aps,Nobody's\r\n"                   // 12
                     "#F\r\n"                                                             // 13
                     "#,../prueba.nat,,\r\n"                                              // 14
                     "#F\r\n"                                                             // 15
                     "#,otro.nat,,\r\n"                                                   // 16
                     "#F\r\n"                                                             // 17
                     "#,prueba.nat,roto,\r\n"                                             // 18
                     "2020,3,14,9,30,Madrid,Spain,dia.aps,Broken\r\n"                     // 19
                     "#F\r\n");
    int ventanas = 0;
    servicios_atlas().muestra_ventana = [&] { ++ventanas; };
    std::vector<std::string> avisos;
    servicios_atlas().mensaje = [&](const std::string& t, int) { avisos.push_back(t); };
    const std::string aps_antes = lee_prefer("Aspectos", "file");
    const std::string zona_antes = campo(nucleo().reg_natal.Zona);

    const ResultadoInvestigacion r = corre("fallos.dat");
    EXPECT_TRUE(r.escrito);
    EXPECT_EQ(r.puntuados, 1);
    EXPECT_FALSE(r.detenido);
    EXPECT_EQ(ventanas, 0);
    EXPECT_TRUE(avisos.empty());
    EXPECT_EQ(lee_prefer("Aspectos", "file"), aps_antes);
    EXPECT_EQ(quita_nulos(campo(nucleo().reg_natal.Apellido)), "Grey");
    EXPECT_EQ(campo(nucleo().reg_natal.Zona), zona_antes);
    EXPECT_EQ(nucleo().modo_llamada, "antes");

    auto fallo = [](const char* motivo, int linea, const std::string& detalle) {
        return linea_fallo(motivo, "fallos.dat line " + std::to_string(linea) + ": " + detalle);
    };
    const std::vector<std::string> esperados = {
        fallo("inv_ruta", 2, "../fuera.aps"),
        fallo("inv_ruta", 3, carpeta->archivo("fuera.aps")),
        fallo("inv_ruta", 4, "sub\\..\\..\\fuera.aps"),
        fallo("inv_sin_aspectos", 5, carpeta->archivo("invest/nada.aps")),
        fallo("inv_sin_aspectos", 6, carpeta->archivo("invest/vacio.aps")),
        fallo("inv_sin_lugar", 7, "Nowhere at all,Spain"),
        fallo("inv_fecha", 8, "2020,13,14"),
        fallo("inv_sin_persona", 11, "prueba.nat nobody "),
        fallo("inv_ruta", 14, "../prueba.nat"),
        fallo("No_Hay_Archivo", 16, carpeta->archivo("otro.nat")),
        fallo("inv_registro", 18, "Maria Roto: Mes"),
    };
    std::vector<std::string> nombrados;
    const std::vector<std::string> inf = informe();
    for (const std::string& l : inf)
        if (l.rfind("! ", 0) == 0) nombrados.push_back(l);
    EXPECT_EQ(nombrados, esperados);
    EXPECT_EQ(r.fallidos, static_cast<int>(esperados.size()));
    // the event that could run: between the failures, and alone in the closing block
    const auto bueno = std::find_if(inf.begin(), inf.end(), [](const std::string& l) { return l.rfind(" 1,Ana,Prueba,", 0) == 0; });
    ASSERT_NE(bueno, inf.end());
    EXPECT_EQ(*(bueno - 1), esperados[6]);
    ASSERT_GE(inf.size(), 6u);
    EXPECT_EQ(inf[inf.size() - 5], carpeta->archivo("fallos.dat"));
    EXPECT_EQ(inf[inf.size() - 4].rfind(" 1,Ana,Prueba,DIA.APS,", 0), 0u) << inf[inf.size() - 4];
    // no naming line counts as a score: the means are those of the one event
    EXPECT_EQ(inf[inf.size() - 2].rfind(texto_idioma("Nombres", "puntot") + " +", 0), 0u);
}

// The sample list shipped in the invest folder runs whole on the shipped persons file.
TEST_F(Investigacion, ListaDeMuestra) {
    const ResultadoInvestigacion r = corre("invest/sample.dat");
    EXPECT_TRUE(r.escrito);
    EXPECT_EQ(r.puntuados, 3);
    EXPECT_EQ(r.fallidos, 0);
    const std::vector<std::string> inf = informe();
    EXPECT_EQ(inf.at(inf.size() - 3).rfind(texto_idioma("Nombres", "punmed") + " +", 0), 0u);
}

// nat_tra=2: the event's transits among themselves, the graph's mundane header in the
// summary line (the title and the person's place).
TEST_F(Investigacion, TransitosEntreSi) {
    carpeta->escribe("mundial.dat", "[trans]\r\nnat_tra=2\r\n#,prueba.nat,prueba,\r\n"
                                    "2020,3,14,9,30,Madrid,Spain,dia.aps,Wedding\r\n#F\r\n");
    const ResultadoInvestigacion r = corre("mundial.dat");
    ASSERT_EQ(r.puntuados, 1);
    const std::vector<std::string> inf = informe();
    EXPECT_EQ(inf.at(0).rfind(" 1," + texto_idioma("Pantalla", "posmundial") + ",Madrid/Spain,dia.aps", 0), 0u) << inf[0];
    // a transit-to-transit pair names two transiting points: never the same one twice
    for (const std::string& l : inf) {
        const std::vector<std::string> f = parte(l);
        if (f.size() > 17) {
            EXPECT_NE(f[3], f[4]) << l;
        }
    }
}

// Nothing could be scored: no closing block, one empty line in its place.
TEST_F(Investigacion, SinNadaPuntuadoNoHayMedias) {
    carpeta->escribe("nada.dat", "#,prueba.nat,nobody,\r\n2020,3,14,9,30,Madrid,Spain,dia.aps,x\r\n#F\r\n");
    const ResultadoInvestigacion r = corre("nada.dat");
    EXPECT_TRUE(r.escrito);
    EXPECT_EQ(r.puntuados, 0);
    const std::vector<std::string> inf = informe();
    ASSERT_EQ(inf.size(), 2u);
    EXPECT_EQ(inf[0].rfind("! ", 0), 0u);
    EXPECT_EQ(inf[1], "");
}

// A stop asked for while an event is copied ends the run after that event: the report
// holds it, says the run was stopped and closes with its means.
TEST_F(Investigacion, DetenidaTrasElPrimerEvento) {
    bool parar = false;
    GanchosCorrida g;
    int titulos = 0;
    g.pon_titulo = [&](const std::string& t) {
        ++titulos;
        EXPECT_EQ(t.rfind("Velkaris   [", 0), 0u) << t;
        parar = true;
    };
    g.detenida = [&] { return parar; };
    int captions = 0;
    g.pon_caption = [&] { ++captions; };
    const ResultadoInvestigacion r = corre("eventos.dat", g);
    EXPECT_TRUE(r.detenido);
    EXPECT_EQ(r.puntuados, 1);
    EXPECT_GT(titulos, 0);
    EXPECT_GE(captions, 1);
    const std::vector<std::string> inf = informe();
    size_t resumenes = 0;
    for (const std::string& l : inf) resumenes += l.rfind(" 1,Ana", 0) == 0 || l.rfind(" 2,", 0) == 0;
    EXPECT_EQ(resumenes, 2u);   // the event's own line and its line in the closing block
    EXPECT_NE(std::find(inf.begin(), inf.end(), linea_fallo("detenido", "")), inf.end());
}

}  // namespace
