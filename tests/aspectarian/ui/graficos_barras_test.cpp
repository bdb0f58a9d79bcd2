// The aspect-score bar graphs and the compatibility run offscreen, on fixture persons born
// at one place: each command's bars equal the engine's totals for the same moment as the
// probe waverun computes them, in their own result windows with the help page's mode
// word; a cancelled partner choice runs nothing and changes nothing; the compatibility
// run opens one window per partner, can be stopped, skips and names a damaged record, and
// leaves the current person as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QProcess>
#include <QPushButton>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "aspectarian/ui/graficos_barras.h"
#include "aspectarian/ui/servicios_aspectario.h"
#include "core/ayudas.h"
#include "core/calendario.h"
#include "core/nacimiento.h"
#include "core/modo_llamada.h"
#include "graph/ui/Comun.h"
#include "wave/estado.h"
#include "platform/qt/ajuste.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/fuentes.h"
#include "platform/qt/servicios.h"
#include "platform/qt/ventana_lienzo.h"
#include "platform/perfil.h"
#include "platform/reloj.h"
#include "platform/rutas.h"
#include "tests/common/aplicacion_qt.h"
#include "tests/common/zona_equipo.h"
#include "tests/render/carta_prueba.h"

namespace {

// Three persons born in Madrid, at Ana's place, with birth times in whole quarter hours.
RegistroNatal en_madrid(const char* nombre, const char* anio, const char* mes, const char* dia, const char* hora,
                        const char* minutos, const char* huso) {
    Persona p = kAna;
    p.nombre = nombre;
    p.anio = anio;
    p.mes = mes;
    p.dia = dia;
    p.hora = hora;
    p.minutos = minutos;
    p.huso_hor = huso;
    return registro_exacto(p);
}

class Barras : public ConCartaDibujo {
protected:
    void SetUp() override {
        aplicacion_qt();
        ConCartaDibujo::SetUp();
        ASSERT_TRUE(registra_fuente("Voduzarezo.ttf"));
        personas = {registro_exacto(kAna), en_madrid("Bea Ensayo", "1975", "11", "02", "08", "15", "-01"),
                    en_madrid("Carl Modelo", "1990", "01", "20", "16", "45", "-01")};
        escribe_personas();
        escribe_prefer("Nombres", "ultimo", " 1");
        escribe_prefer("Nombres", "penultimo", " 1");
        carta(kAna);   // the main window's chart
        nucleo().reg_natal = personas[0];
        servicios().nueva_ventana_resultado = [this](QWidget* d) -> VentanaResultado* {
            auto* c = new Comun(d);
            ventanas.push_back(c);
            return c;
        };
        ServiciosAspectario& s = servicios_aspectario();
        s = ServiciosAspectario{};
        s.carta_actual = [] { return carta_prueba(); };
        s.opciones_carta = [] { return opciones_prueba(); };
        s.elige_pareja = [this] {
            if (pareja == 0) return false;
            nucleo().reg_natal = personas[static_cast<std::size_t>(pareja - 1)];
            escribe_prefer("Nombres", "ultimo", Str(static_cast<double>(pareja)));
            return true;
        };
        ganchos_dialogos() = GanchosDialogos{};
        ganchos_dialogos().mensaje = [this](const std::string& t, const std::string&, int) {
            mensajes.push_back(t);
            return caja::r_ok;
        };
    }
    void TearDown() override {
        for (Comun* c : ventanas) delete c;
        servicios().nueva_ventana_resultado = nullptr;
        servicios_aspectario() = ServiciosAspectario{};
        ganchos_dialogos() = GanchosDialogos{};
        fija_reloj({});
        ConCartaDibujo::TearDown();
    }
    void escribe_personas() {
        std::string b;
        for (const RegistroNatal& r : personas) b += bytes_registro(r);
        carpeta->escribe("natal.nat", b);
    }

    // The engine's first total of a moment through the probe waverun: person `registro` at
    // its birth place, the local date and time given there, the aspect file, the mode.
    TotalMomento waverun(int registro, const std::string& fecha, const std::string& hora, const std::string& aps,
                         int modo, bool lugar_natal) {
        QStringList a = {"--folder", QString::fromStdString(carpeta->ruta()), "--persons", "natal.nat",
                         "--record", QString::number(registro), "--aps", QString::fromStdString(aps),
                         "--start", QString::fromStdString(fecha), "--hour", QString::fromStdString(hora),
                         "--days", "0", "--step-hours", "0.000024", "--mode", QString::number(modo),
                         "--out", "sonda.tgr"};
        if (lugar_natal) a << "--birth-place";
        QProcess p;
        p.start(QString::fromStdString(std::string(VK_CARPETA_PROGRAMAS) + "/waverun"), a);
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        perfil_olvida();   // the probe wrote prefer.ini
        const std::optional<TotalMomento> t = lee_total_grafico(carpeta->archivo("sonda.tgx"));
        EXPECT_TRUE(t);
        return t.value_or(TotalMomento{});
    }
    // The bar values the engine's total gives with the aspect file's means.
    static ValoresBarras esperados(const TotalMomento& t, const std::string& aps) {
        return valores_barras(t, lee_prefer("Predic", "porcentaje") != "0", Val(lee_ini("Predic", "mediap", aps)),
                              Val(lee_ini("Predic", "median", aps)));
    }
    // A partner's birth moment as local time of Ana's zone (two hours ahead of universal time).
    static std::pair<std::string, std::string> hora_de_ana(const RegistroNatal& r) {
        const DatosNacimiento d = datos_nacimiento(r);
        const double ut = d.hora + d.zona, local = ut + 2;
        const FechaCivil f = fecha_civil(dias_desde_1900(d.anio, d.mes, d.dia, local, 0, 0) + 2415020);
        const int minutos = static_cast<int>(std::lround((local - std::floor(local)) * 60));
        char fecha[16], hora[8];
        std::snprintf(fecha, sizeof fecha, "%02lld-%02lld-%04lld", f.dia, f.mes, f.anio);
        std::snprintf(hora, sizeof hora, "%02d:%02d", static_cast<int>(std::floor(local)) % 24, minutos);
        return {fecha, hora};
    }
    static void iguales(const std::optional<ValoresBarras>& v, const ValoresBarras& e, const char* que) {
        ASSERT_TRUE(v) << que;
        EXPECT_NEAR(v->positivo, e.positivo, 1e-3 * (1 + e.positivo)) << que;
        EXPECT_NEAR(v->negativo, e.negativo, 1e-3 * (1 + e.negativo)) << que;
        EXPECT_EQ(v->sufijo, e.sufijo) << que;
    }

    std::vector<RegistroNatal> personas;
    std::vector<Comun*> ventanas;
    std::vector<std::string> mensajes;
    int pareja = 2;
};

TEST_F(Barras, NatalTransitosYMundialIgualesAlMotor) {
    // the clock at 10:30 on 2024-03-07 in Madrid (09:30 universal time), the residence
    fija_reloj([] { return std::time_t{1709803800}; });
    const char* fecha = "07-03-2024";
    const char* hora = "10:30";
    struct Caso {
        int16_t tipo;
        const char* aps;
        int modo;
        const char* palabra;
    };
    const Caso casos[] = {
        {kBarrasNatal, "Aspect_Files/Bar_Graphs/natal.aps", 1, "natal"},
        {kBarrasTransitos, "Aspect_Files/Bar_Graphs/tr-natal.aps", 1, "trans"},
        {kBarrasMundial, "Aspect_Files/Bar_Graphs/mundane.aps", 2, "mund"},
    };
    const std::string archivo = lee_prefer("Aspectos", "file");
    for (const Caso& c : casos) {
        const std::optional<ValoresBarras> v = grafico_barras(c.tipo);
        EXPECT_EQ(nucleo().modo_llamada, c.palabra);
        EXPECT_EQ(lee_prefer("Aspectos", "file"), archivo) << "the aspect file of the settings is put back";
        const TotalMomento t = c.tipo == kBarrasNatal ? waverun(1, "17-05-1980", "14:30", c.aps, c.modo, true)
                                                       : waverun(1, fecha, hora, c.aps, c.modo, false);
        escribe_prefer("Aspectos", "file", archivo);
        iguales(v, esperados(t, carpeta->archivo(c.aps)), c.palabra);
        EXPECT_GT(v->positivo + v->negativo, 0) << c.palabra;
    }
    ASSERT_EQ(ventanas.size(), 3u);
    EXPECT_EQ(ventanas[0]->windowTitle(), ". Ana");
    EXPECT_EQ(ventanas[1]->windowTitle(), " [10:30:00]. Ana");
    EXPECT_EQ(ventanas[2]->windowTitle(), " [10:30:00]");
    for (Comun* w : ventanas) {
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->ComAyuda->isVisible());
        EXPECT_EQ(w->width(), 2500 / 15);
    }
    // each kind stands 1000 twips further up and left
    EXPECT_NEAR(ventanas[0]->x() - ventanas[2]->x(), 2000 / 15, 1);
    ventanas[0]->lienzo_comun->imagen().save(QString::fromStdString(std::string(VK_RENDERS_DIR) + "/barras_natal.png"));
    EXPECT_TRUE(mensajes.empty());
    EXPECT_EQ(bytes_registro(nucleo().reg_natal), bytes_registro(personas[0]));
}

// The transits and the mundane sky of the moment are cast for the clock's instant, read on
// the residence's clock (Madrid) as the chart of the moment reads it, whatever zone the
// desktop runs on; the hour Madrid's clocks repeat in autumn is cast for each of its two
// instants, with the offset each had.
TEST_F(Barras, ElMomentoEsElInstanteEnElRelojDeLaResidencia) {
    struct Caso {
        std::time_t instante;
        const char* hora;   // Madrid's clock
        double huso;        // hours, universal time minus local time
    };
    const Caso casos[] = {
        {1709803800, "[10:30:00]", -1},   // 2024-03-07 09:30 universal time
        {1761438600, "[02:30:00]", -2},   // 2025-10-26 00:30: the first 02:30, summer time
        {1761442200, "[02:30:00]", -1},   // 01:30: the second 02:30, winter time
    };
    nucleo().lugar_residencia = lee_prefer("Predic", "reside");   // as the main window's settings load
    for (const char* tz : {"Europe/Madrid", "UTC", "Asia/Tokyo"}) {
        ZonaDelEquipo zona(tz);
        for (const Caso& c : casos) {
            fija_reloj([&c] { return c.instante; });
            for (const int16_t tipo : {kBarrasTransitos, kBarrasMundial}) {
                const std::string que = std::string(tz) + " " + std::to_string(c.instante) + " " + std::to_string(tipo);
                ASSERT_TRUE(grafico_barras(tipo)) << que;
                // the engine's start, a Julian day counted from midnight
                EXPECT_NEAR(onda().inicio_juliano, static_cast<double>(c.instante) / 86400 + 2440588.0, 1e-6) << que;
                EXPECT_EQ(lee_triple(onda().lugar_transito).zona, c.huso) << que;
                EXPECT_NE(ventanas.back()->windowTitle().toStdString().find(c.hora), std::string::npos) << que;
            }
        }
    }
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(Barras, SinastriaYAmistadConLaParejaElegida) {
    const auto [fecha, hora] = hora_de_ana(personas[1]);
    for (const int16_t tipo : {kBarrasSinastria, kBarrasAmistad}) {
        nucleo().modo_llamada = "antes";
        const std::optional<ValoresBarras> v = grafico_barras(tipo);
        EXPECT_EQ(nucleo().modo_llamada, tipo == kBarrasSinastria ? "pareja" : "amigos");
        // the current person again, the partner as the one before
        EXPECT_EQ(lee_prefer("Nombres", "ultimo"), "1");
        EXPECT_EQ(lee_prefer("Nombres", "penultimo"), "2");
        EXPECT_EQ(bytes_registro(nucleo().reg_natal), bytes_registro(personas[0]));
        const std::string aps = datos_tipo_barras(tipo).aspectos;
        const TotalMomento t = waverun(1, fecha, hora, aps, 1, true);
        iguales(v, esperados(t, ruta_programa(aps)), aps.c_str());
    }
    ASSERT_EQ(ventanas.size(), 2u);
    EXPECT_EQ(ventanas[0]->windowTitle(), "Bea Ensayo");
}

TEST_F(Barras, UnaEleccionCanceladaNoCorreNada) {
    pareja = 0;
    nucleo().modo_llamada = " 3.5,40.4,-1";
    const std::string prefer = carpeta->lee("prefer.ini");
    EXPECT_FALSE(grafico_barras(kBarrasSinastria));
    EXPECT_TRUE(ventanas.empty());
    EXPECT_EQ(nucleo().modo_llamada, " 3.5,40.4,-1");
    EXPECT_EQ(carpeta->lee("prefer.ini"), prefer);
    EXPECT_FALSE(std::filesystem::exists(carpeta->archivo("tmp.tgx")));
}

TEST_F(Barras, UnaParejaConDatosDanadosNoSePuntua) {
    asigna(personas[1].Dia, "31");   // 31 February
    asigna(personas[1].Mes, "02");
    escribe_personas();
    EXPECT_FALSE(grafico_barras(kBarrasSinastria));
    EXPECT_TRUE(ventanas.empty());
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].find("natal.nat, record 2 (Ensayo, Bea): Day"), std::string::npos) << mensajes[0];
    EXPECT_EQ(lee_prefer("Nombres", "ultimo"), "1");
}

// A persons file of more records than a 16-bit number counts: a current person past record
// 32767 is scored against the partner chosen as the same person at record 2 is, and stays
// the current person.
TEST_F(Barras, PersonaActualTrasElRegistro32767) {
    escribe_prefer("Nombres", "ultimo", " 2");
    pareja = 3;
    const std::optional<ValoresBarras> bea = grafico_barras(kBarrasSinastria);
    ASSERT_TRUE(bea);
    const RegistroNatal b = personas[1];
    personas.resize(32770, personas[0]);
    personas.back() = b;
    escribe_personas();
    escribe_prefer("Nombres", "ultimo", " 32770");
    iguales(grafico_barras(kBarrasSinastria), *bea, "record 32770");
    EXPECT_TRUE(mensajes.empty());
    EXPECT_EQ(lee_prefer("Nombres", "ultimo"), "32770");
    EXPECT_EQ(lee_prefer("Nombres", "penultimo"), "3");
}

TEST_F(Barras, CompatibilidadConCadaPersonaDelArchivo) {
    escribe_prefer("Nombres", "ultimo", " 2");
    const std::string archivo = lee_prefer("Aspectos", "file");
    const std::vector<ResultadoPareja> r = sinastria_archivo(kBarrasSinastria);
    ASSERT_EQ(r.size(), 2u);
    ASSERT_EQ(ventanas.size(), 2u);
    EXPECT_EQ(ventanas[0]->windowTitle(), "Ana Prueba");
    EXPECT_EQ(ventanas[1]->windowTitle(), "Carl Modelo");
    // each partner's window steps down and right from the one before, or starts again at the
    // top left of the screen where it would leave it; none lies on another
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint paso = ventanas[0]->pos() + QPoint(kPasoCascada, kPasoCascada);
    EXPECT_TRUE(ventanas[1]->pos() == paso || ventanas[1]->pos() == area.topLeft());
    EXPECT_NE(ventanas[1]->pos(), ventanas[0]->pos());
    EXPECT_EQ(lee_prefer("Nombres", "ultimo"), "2");
    EXPECT_EQ(lee_prefer("Aspectos", "file"), archivo);
    EXPECT_TRUE(mensajes.empty());
    // Bea (record 2) against each partner's birth moment at their common place
    for (const ResultadoPareja& p : r) {
        const RegistroNatal& otro = personas[static_cast<std::size_t>(p.registro - 1)];
        const DatosNacimiento d = datos_nacimiento(otro);
        const double local = d.hora + d.zona + 1;   // Bea's zone: one hour ahead of universal time
        const FechaCivil f = fecha_civil(dias_desde_1900(d.anio, d.mes, d.dia, local, 0, 0) + 2415020);
        char fecha[16], hora[8];
        std::snprintf(fecha, sizeof fecha, "%02lld-%02lld-%04lld", f.dia, f.mes, f.anio);
        std::snprintf(hora, sizeof hora, "%02d:%02d", static_cast<int>(std::floor(local)) % 24,
                      static_cast<int>(std::lround((local - std::floor(local)) * 60)));
        const TotalMomento t = waverun(2, fecha, hora, "synastry.aps", 1, true);
        iguales(p.valores, esperados(t, ruta_programa("synastry.aps")), p.titulo.c_str());
    }
    ventanas[0]->lienzo_comun->imagen().save(QString::fromStdString(std::string(VK_RENDERS_DIR) + "/compatibilidad.png"));
}

// The partners' graphs stay in memory; the last one is left in tmp.tgx and horas.txt as a
// moment of its own leaves them, and a scratch file that cannot be written is told.
TEST_F(Barras, CompatibilidadDejaElUltimoGraficoEnTmpTgx) {
    escribe_prefer("Nombres", "ultimo", " 1");
    ASSERT_EQ(sinastria_archivo(kBarrasSinastria).size(), 2u);
    EXPECT_TRUE(mensajes.empty());
    const std::string tgx = carpeta->lee("tmp.tgx"), horas = carpeta->lee("horas.txt");
    // the last partner, Carl, alone
    PedidoBarras p;
    p.aspectos = aspectos_compatibilidad(kBarrasSinastria);
    p.opciones = opciones_prueba();
    p.opciones.sistema_casas = codigo_sistema_prefer();
    ASSERT_TRUE(carta_registro(p.primera, 0, personas[0], p.opciones));
    p.segunda = personas[2];
    p.usa_registro = true;
    p.interruptores_numericos = true;
    p.inicio_juliano = inicio_nacimiento(personas[2]);
    const DatosNacimiento d = datos_nacimiento(personas[2]);
    p.lugar_transito = triple_lugar(d.longitud * 60.0f, d.latitud * 60.0f, d.zona);
    std::filesystem::remove(carpeta->archivo("tmp.tgx"));
    ASSERT_TRUE(puntua_barras(p).total);
    EXPECT_EQ(tgx, carpeta->lee("tmp.tgx"));
    EXPECT_EQ(horas, carpeta->lee("horas.txt"));
    EXPECT_NE(tgx.find("Carl"), std::string::npos);

    std::filesystem::permissions(carpeta->archivo("tmp.tgx"), std::filesystem::perms::owner_read);
    const std::vector<ResultadoPareja> r = sinastria_archivo(kBarrasSinastria);
    EXPECT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[1].valores);   // the values do not depend on the scratch file
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].find(carpeta->archivo("tmp.tgx")), std::string::npos) << mensajes[0];
    EXPECT_EQ(tgx, carpeta->lee("tmp.tgx"));
}

TEST_F(Barras, CompatibilidadQueSeDetieneYRegistrosDanados) {
    RegistroNatal danado = personas[1];
    asigna(danado.Mes, "13");
    personas.insert(personas.begin() + 1, danado);
    escribe_personas();   // Ana, damaged, Bea, Carl
    std::vector<std::pair<int, int>> avances;
    servicios_aspectario().progreso = [&](int hechas, int total) {
        avances.emplace_back(hechas, total);
        return true;
    };
    const std::vector<ResultadoPareja> r = sinastria_archivo(kBarrasAmistad);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].registro, 3);
    EXPECT_EQ(r[1].registro, 4);
    EXPECT_EQ(avances, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}}));
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].find("2 (Ensayo, Bea: Month)"), std::string::npos) << mensajes[0];

    // stopped before the second partner
    mensajes.clear();
    for (Comun* c : ventanas) delete c;
    ventanas.clear();
    servicios_aspectario().progreso = [](int hechas, int) { return hechas < 3; };
    EXPECT_EQ(sinastria_archivo(kBarrasSinastria).size(), 1u);
    EXPECT_EQ(ventanas.size(), 1u);
    EXPECT_EQ(lee_prefer("Nombres", "ultimo"), "1");
}

}  // namespace
