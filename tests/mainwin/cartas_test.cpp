// The main window's house systems, chart kinds, harmonic and display toggles, the natal
// chart and the chart of the moment, driven through their menu items.
#include <QAction>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "calc/estado.h"
#include "core/atlas.h"
#include "core/ayudas.h"
#include "core/numeros.h"
#include "core/personas.h"
#include "core/registro.h"
#include "core/textos.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "platform/reloj.h"
#include "render/casas.h"
#include "render/ui/nombre_carta.h"
#include "tests/common/zona_equipo.h"
#include "tests/mainwin/ventana_prueba.h"
#include "wave/estado.h"

namespace {

// Counts the times the chart is drawn on the window: each drawing repaints the canvas at
// once.
class CuentaDibujos : public QObject {
public:
    int veces = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++veces;
        return false;
    }
};

class Cartas : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        onda() = EstadoOnda{};
    }
    void TearDown() override {
        fija_reloj(nullptr);
        VentanaPrueba::TearDown();
    }

    // The window shown and the first person drawn; the drawings are counted from here on.
    tv& abre() {
        tv& t = crea();
        t.resize(700, 600);
        t.show();
        QTest::qWait(50);
        t.lienzo_carta->installEventFilter(&dibujos);
        dibujos.veces = 0;
        return t;
    }
    // A chart computed anew leaves the Sun of its slot where the sky puts it.
    static void marca_sin_calcular() {
        ventana_tv().carta.posiciones_carta[ventana_tv().carta.carta_actual][1] = -999;
    }
    static bool calculada() { return ventana_tv().carta.posiciones_carta[ventana_tv().carta.carta_actual][1] != -999; }
    static std::string nombre_actual() { return nombre_limpio(campo(nucleo().reg_natal.Nombre)); }
    static std::string apellido_actual() { return nombre_limpio(campo(nucleo().reg_natal.Apellido)); }
    std::string apellido_de(int n) const {
        RegistroNatal r;
        EXPECT_TRUE(lee_registro(carpeta->archivo("natal.nat"), n, r));
        return nombre_limpio(campo(r.Apellido));
    }
    // The [Uso] keys of the six kinds that read "1".
    static std::vector<std::string> tipos_en_uno() {
        std::vector<std::string> v;
        for (const char* k : {"eclip", "aRecta", "ascen", "horiz", "merid", "helio"})
            if (lee_prefer("Uso", k) == "1") v.push_back(k);
        return v;
    }

    CuentaDibujos dibujos;
};

// ---------------------------------------------------------------- house systems

TEST_F(Cartas, CadaSistemaSeGuardaSeMarcaSeNombraYSeDibuja) {
    struct Caso { int codigo; const char* item; const char* clave; };
    const Caso casos[] = {
        {1, "Mn_Campanus", "Campanus"},           {2, "Mn_Iguales", "Iguales"},
        {3, "Mn_Koch", "Koch"},                   {4, "Mn_Meridianas", "Meridianas"},
        {5, "Mn_Morinus", "Morinus"},             {6, "Mn_Placidus", "Placidus"},
        {7, "Mn_Porfirio", "Porfirio"},           {8, "Mn_Regiomontanus", "Regiomontanus"},
        {9, "Mn_Topocentricas", "Topocentricas"}, {10, "Mn_Solares", "Solares"},
        {11, "mn_Nocasas", "Nocasas"},            {12, "mn_Alcabitus", "Alcabitus"},
        {13, "Mn_aVertex", "avertex"},            {14, "mn_nodolunares", "nodolunares"},
        {15, "Mn_lunares", "lunares"},            {16, "Mn_lunares_cero", "lunaresCero"},
        {17, "Mn_Nodo_Lunares_cero", "nodolunaresCero"}, {18, "Mn_aVertex_cero", "avertexCero"},
        {19, "Mn_iguales_cero", "IgualesCero"},   {20, "Mn_Punto_este", "puntoeste"},
        {21, "Mn_Punto_este_cero", "puntoesteCero"}, {22, "Mn_Meridianas_cero", "MeridianasCero"},
    };
    tv& t = abre();
    nucleo().lat_grados = "70";   // the guard only acts on quadrant systems, checked below
    for (const Caso& c : casos) {
        if (c.codigo == 1 || (c.codigo >= 3 && c.codigo <= 9) || c.codigo == 12) nucleo().lat_grados = "40";
        else nucleo().lat_grados = "70";
        marca_sin_calcular();
        dibujos.veces = 0;
        t.item(c.item)->trigger();
        EXPECT_EQ(lee_prefer("Casas", "sistema"), std::to_string(c.codigo)) << c.item;
        for (int k = 1; k <= 22; ++k) EXPECT_EQ(t.item_sistema(k)->isChecked(), k == c.codigo) << c.item << " " << k;
        EXPECT_EQ(dibujo().nombre_sistema_casas, quita_ampersand(texto_idioma("Casas", c.clave))) << c.item;
        EXPECT_FALSE(dibujo().nombre_sistema_casas.empty()) << c.item;
        EXPECT_EQ(dibujo().sistema_actual, c.codigo) << c.item;
        EXPECT_EQ(t.casas_visibles, c.codigo != 11) << c.item;
        EXPECT_TRUE(calculada()) << c.item;
        EXPECT_GE(dibujos.veces, 1) << c.item;
        EXPECT_TRUE(mensajes.empty()) << c.item;
    }
    // system 22 is drawn in the ecliptic kind, right ascension having run before it
    EXPECT_TRUE(ventana_tv().opciones.modo_ecliptica);
    EXPECT_FALSE(ventana_tv().opciones.modo_ascension_recta);
    EXPECT_EQ(lee_prefer("Uso", "aRecta"), "0");
    EXPECT_TRUE(ventana_tv().opciones.meridianas_cero);
    EXPECT_TRUE(es_sistema_cero());
    t.Mn_Punto_este->trigger();
    EXPECT_FALSE(es_sistema_cero());
    EXPECT_FALSE(ventana_tv().opciones.meridianas_cero);
}

TEST_F(Cartas, SobreLos65GradosLosCuadrantesPasanAIgualesDibujandoUnaVez) {
    tv& t = abre();
    struct Caso { const char* latitud; const char* item; bool colapsa; };
    const Caso casos[] = {
        {"65", "Mn_Placidus", false},   // 65 itself keeps the quadrant system
        {"66", "Mn_Placidus", true},     {"70", "Mn_Koch", true},       {"66", "mn_Alcabitus", true},
        {"70", "Mn_Iguales", false},    {"70", "Mn_Solares", false},   {"70", "Mn_lunares", false},
        {"70", "Mn_iguales_cero", false}, {"70", "mn_Nocasas", false}, {"abc", "Mn_Campanus", false},
    };
    for (const Caso& c : casos) {
        nucleo().lat_grados = "40";   // from a quadrant system at a normal latitude
        t.Mn_Topocentricas->trigger();
        mensajes.clear();
        nucleo().lat_grados = c.latitud;
        dibujos.veces = 0;
        t.item(c.item)->trigger();
        if (c.colapsa) {
            ASSERT_EQ(mensajes.size(), 1u) << c.item << " " << c.latitud;
            EXPECT_EQ(mensajes[0].texto, texto_idioma("Pantalla", "colapsa"));
            EXPECT_EQ(mensajes[0].botones, caja::ok);
            EXPECT_EQ(lee_prefer("Casas", "sistema"), "2");
            EXPECT_TRUE(t.Mn_Iguales->isChecked());
            EXPECT_FALSE(t.item(c.item)->isChecked());
            EXPECT_EQ(dibujo().nombre_sistema_casas, texto_idioma("Casas", "Iguales"));
        } else {
            EXPECT_TRUE(mensajes.empty()) << c.item << " " << c.latitud;
            EXPECT_TRUE(t.item(c.item)->isChecked()) << c.item;
        }
        EXPECT_EQ(dibujos.veces, 1) << c.item << " " << c.latitud;   // one drawing either way
    }
}

TEST_F(Cartas, LaCabeceraDeAscensionRectaNoCambiaElGuardaPolar) {
    // The right-ascension chart names house system 4 in its header; drawing it does not
    // make the solar houses chosen a quadrant system for the polar guard that the natal
    // data window runs before it stores a person.
    tv& t = abre();
    nucleo().lat_grados = "40";
    t.Mn_Solares->trigger();
    t.mn_Ascension_Recta->trigger();
    mensajes.clear();
    nucleo().lat_grados = "70";
    EXPECT_FALSE(t.comprueba_colapso());
    EXPECT_TRUE(mensajes.empty());
    EXPECT_EQ(lee_prefer("Casas", "sistema"), "10");
    EXPECT_TRUE(t.Mn_Solares->isChecked());
}

TEST_F(Cartas, ElSistemaElegidoVuelveConActivaSistema) {
    tv& t = crea();
    dibujo().sistema_actual = 0;
    escribe_prefer("Casas", "sistema", "9");
    t.activa_sistema();   // nothing chosen yet: nothing happens
    EXPECT_EQ(lee_prefer("Casas", "sistema"), "9");
    t.Mn_Koch->trigger();
    // a system chosen in the right-ascension kind is stored and drawn, but not remembered
    t.mn_Ascension_Recta->trigger();
    t.Mn_Morinus->trigger();
    EXPECT_EQ(lee_prefer("Casas", "sistema"), "5");
    EXPECT_EQ(dibujo().sistema_actual, 3);
    t.activa_sistema();
    EXPECT_EQ(lee_prefer("Casas", "sistema"), "3");
    EXPECT_TRUE(t.Mn_Koch->isChecked());
}

// ---------------------------------------------------------------- chart kinds

TEST_F(Cartas, CadaTipoDejaUnaClaveYSeNombraEnElTitulo) {
    struct Caso {
        QAction* tv::*item;
        const char* clave;
        bool ecl, recta, asc, hor, mer, helio;
        const char* nombre;   // [Pantalla] key of the kind's name
    };
    const Caso casos[] = {
        {&tv::mn_ecliptica, "eclip", true, false, false, false, false, false, "Ecliptica"},
        {&tv::mn_Ascension_Recta, "aRecta", false, true, false, false, false, false, "arecta"},
        {&tv::mn_Ascension, "ascen", false, false, true, false, false, false, "ascension"},
        {&tv::mn_horizont, "horiz", false, false, true, true, false, false, "horizont"},
        {&tv::mn_meridiana, "merid", false, false, true, true, true, false, "Meridiana"},
        {&tv::mn_helio, "helio", false, false, false, false, false, true, "carta_helio"},
        {&tv::mn_ecliptica, "eclip", true, false, false, false, false, false, "Ecliptica"},
    };
    tv& t = crea();
    QAction* kinds[] = {t.mn_ecliptica, t.mn_Ascension_Recta, t.mn_Ascension, t.mn_horizont, t.mn_meridiana, t.mn_helio};
    for (const Caso& c : casos) {
        (t.*c.item)->trigger();
        const OpcionesCarta& o = ventana_tv().opciones;
        EXPECT_EQ(tipos_en_uno(), std::vector<std::string>{c.clave}) << c.clave;
        EXPECT_EQ(o.modo_ecliptica, c.ecl) << c.clave;
        EXPECT_EQ(o.modo_ascension_recta, c.recta) << c.clave;
        EXPECT_EQ(o.modo_ascension, c.asc) << c.clave;
        EXPECT_EQ(o.modo_horizonte, c.hor) << c.clave;
        EXPECT_EQ(o.modo_meridiana, c.mer) << c.clave;
        EXPECT_EQ(o.modo_helio, c.helio) << c.clave;
        for (QAction* k : kinds) EXPECT_EQ(k->isChecked(), k == t.*c.item) << c.clave;
        const std::string nombre = texto_idioma("Pantalla", c.nombre);
        EXPECT_FALSE(nombre.empty());
        EXPECT_EQ(dibujo().nombre_coordenadas, nombre);
        EXPECT_NE(de_qstring(t.windowTitle()).find("   " + nombre + " -  "), std::string::npos) << c.clave;
    }
}

TEST_F(Cartas, HeliocentricaSinCasasHastaElegirSistema) {
    escribe_prefer("Casas", "sistema", "6");
    tv& t = crea();
    EXPECT_EQ(dibujo().sistema_actual, 6);
    t.mn_helio->trigger();
    EXPECT_FALSE(t.casas_visibles);
    EXPECT_EQ(dibujo().nombre_sistema_casas, texto_idioma("Casas", "Nocasas"));
    EXPECT_EQ(dibujo().sistema_actual, 6);   // the system chosen before is kept
    EXPECT_EQ(lee_prefer("Casas", "sistema"), "6");
    auto sistema_del_archivo = [&t] {
        const std::string n = nombre_archivo_carta(false, t.opciones);
        return n.substr(n.rfind('_') + 1);
    };
    EXPECT_EQ(sistema_del_archivo(), texto_idioma("Casas", "Nocasas"));
    t.mn_ecliptica->trigger();
    EXPECT_FALSE(t.casas_visibles);   // until a house system is chosen
    // the wheel has the Placidus cusps again, and the printed and saved files say so
    EXPECT_EQ(sistema_del_archivo(), texto_idioma("Casas", "Placidus"));
    t.Mn_Placidus->trigger();
    EXPECT_TRUE(t.casas_visibles);
}

TEST_F(Cartas, LaMeridianaReubicaUnaSolaVez) {
    escribe_prefer("Nombres", "ultimo", "3");
    tv& t = abre();
    const std::string apellido = apellido_actual();
    ASSERT_EQ(apellido, apellido_de(3));
    t.mn_meridiana->trigger();
    EXPECT_EQ(nombre_limpio(campo(nucleo().reg_natal.Lugar)), "East Point");
    EXPECT_EQ(campo(nucleo().reg_natal.LatGra), "00 ");
    EXPECT_EQ(apellido_actual(), apellido);
    // a second time changes nothing: no relocation of the relocated place, no drawing
    asigna(nucleo().reg_natal.Lugar, "marked");
    dibujos.veces = 0;
    t.mn_meridiana->trigger();
    EXPECT_EQ(nombre_limpio(campo(nucleo().reg_natal.Lugar)), "marked");
    EXPECT_EQ(dibujos.veces, 0);
    // the natal chart keeps the relocated record; another kind reads the person again
    t.Mn_Grafico_Natal->trigger();
    EXPECT_EQ(nombre_limpio(campo(nucleo().reg_natal.Lugar)), "marked");
    t.mn_ecliptica->trigger();
    RegistroNatal r;
    ASSERT_TRUE(lee_registro(carpeta->archivo("natal.nat"), 3, r));
    EXPECT_EQ(campo(nucleo().reg_natal.Lugar), campo(r.Lugar));
}

TEST_F(Cartas, UnTipoRedibujaLaCartaQueSeVe) {
    tv& t = abre();
    t.Mn_ahora->trigger();
    ASSERT_TRUE(t.es_ahora);
    nucleo().reg_natal = RegistroNatal{};
    t.mn_horizont->trigger();
    EXPECT_TRUE(t.es_ahora);
    EXPECT_EQ(nombre_actual(), texto_idioma("Pantalla", "Carta_ahora"));   // the moment again
    t.Mn_Grafico_Natal->trigger();
    nucleo().reg_natal = RegistroNatal{};
    t.mn_ecliptica->trigger();
    EXPECT_FALSE(t.es_ahora);
    EXPECT_EQ(apellido_actual(), apellido_de(1));
}

// ---------------------------------------------------------------- harmonic and toggles

TEST_F(Cartas, RespuestasDelArmonico) {
    struct Caso { std::optional<std::string> respuesta; float armonico; };
    const Caso casos[] = {
        {"120", 120}, {"121", 1}, {"0", 1}, {"2.5", 2.5f}, {"7x", 7}, {"", 1}, {std::nullopt, 1},
        {"1", 1},     {"-3", 1},  {"119.9", 119.9f},
    };
    std::vector<std::string> preguntas;
    std::optional<std::string> respuesta_armonico;
    ganchos_dialogos().entrada_cancelable = [&](const std::string& texto, const std::string& titulo,
                                                const std::string& defecto) -> std::optional<std::string> {
        preguntas.push_back(texto + "|" + titulo + "|" + defecto);
        return respuesta_armonico;
    };
    tv& t = abre();
    for (const Caso& c : casos) {
        respuesta_armonico = c.respuesta;
        ventana_tv().opciones.numero_armonico = 33;
        t.Mn_ahora->trigger();   // the natal chart follows, also from the chart of the moment
        marca_sin_calcular();
        t.Mn_armonico->trigger();
        EXPECT_EQ(ventana_tv().opciones.numero_armonico, c.armonico) << c.respuesta.value_or("(cancel)");
        EXPECT_FALSE(t.es_ahora);
        EXPECT_TRUE(t.Mn_Grafico_Natal->isChecked());
        EXPECT_FALSE(t.Mn_ahora->isChecked());
        EXPECT_TRUE(calculada());
        EXPECT_NE(de_qstring(t.windowTitle()).find(texto_idioma("Mensajes", "armonico") + " " + Str(c.armonico) + " - "),
                  std::string::npos)
            << de_qstring(t.windowTitle());
    }
    ASSERT_FALSE(preguntas.empty());
    EXPECT_EQ(preguntas[0],
              texto_idioma("Mensajes", "armonicfrase") + "|" + texto_idioma("Mensajes", "armonico") + "|1");
    EXPECT_FALSE(texto_idioma("Mensajes", "armonicfrase").empty());
}

TEST_F(Cartas, InterruptoresDeVisualizacion) {
    escribe_prefer("Uso", "describe_simb", "1");
    escribe_prefer("Uso", "distzenith", "0");
    escribe_prefer("Uso", "vReparto", "0");
    tv& t = abre();
    struct Caso { QAction* tv::*item; const char* clave; bool redibuja; };
    const Caso casos[] = {
        {&tv::Mn_Describe, "describe_simb", false},
        {&tv::mn_mc_zenith, "distzenith", true},
        {&tv::mn_Ver_Reparto, "vReparto", true},
    };
    for (const Caso& c : casos) {
        for (int vez = 0; vez < 2; ++vez) {
            const bool antes = (t.*c.item)->isChecked();
            dibujos.veces = 0;
            (t.*c.item)->trigger();
            EXPECT_EQ((t.*c.item)->isChecked(), !antes) << c.clave;
            EXPECT_EQ(lee_prefer("Uso", c.clave), antes ? "0" : "1") << c.clave;
            EXPECT_EQ(dibujos.veces, c.redibuja ? 1 : 0) << c.clave;
        }
    }
    EXPECT_FALSE(dibujo().mc_zenith_marcado);
    t.mn_mc_zenith->trigger();
    EXPECT_TRUE(dibujo().mc_zenith_marcado);   // what the wheel reads
}

// ---------------------------------------------------------------- natal chart and chart of the moment

TEST_F(Cartas, LaCartaDelMomentoUsaLaResidenciaYLaHora) {
    ZonaDelEquipo utc("UTC");   // a desktop on universal time: Nepal's clock is still Nepal's
    escribe_prefer("Predic", "reside", "Kathmandu,Nepal");
    const std::time_t instante = 1718454321;   // 2024-06-15 12:25:21 universal time
    fija_reloj([&] { return instante; });
    tv& t = abre();
    const MomentoLocal m = universal_de(instante + 5 * 3600 + 45 * 60);   // 18:10:21 in Kathmandu
    ASSERT_EQ(m.hora, 18);
    float lon = 0, lat = 0, zona = 0;
    std::string nombre_zona;
    ASSERT_TRUE(busca_lugar(m.anio, m.mes, m.dia, m.hora, m.minuto, "Kathmandu,Nepal", nombre_zona, lon, lat, zona));
    ASSERT_FLOAT_EQ(zona, -5.75f);   // Nepal: five hours and three quarters east

    asigna(nucleo().reg_natal.Sexo, "F");
    asigna(nucleo().reg_natal.TipoHora, "00");   // a person whose time was unknown
    marca_sin_calcular();
    t.Mn_ahora->trigger();
    const RegistroNatal& r = nucleo().reg_natal;
    EXPECT_TRUE(t.es_ahora);
    EXPECT_TRUE(calculada());
    EXPECT_EQ(nombre_limpio(campo(r.Nombre)), texto_idioma("Pantalla", "Carta_ahora"));
    EXPECT_EQ(campo(r.Apellido), std::string(25, ' '));
    EXPECT_EQ(nombre_limpio(campo(r.Dia)), std::to_string(m.dia));
    EXPECT_EQ(nombre_limpio(campo(r.Mes)), std::to_string(m.mes));
    EXPECT_EQ(campo(r.Anio), std::to_string(m.anio));
    EXPECT_EQ(nombre_limpio(campo(r.Hora)), std::to_string(m.hora));
    EXPECT_EQ(campo(r.Minutos), formato_ceros(m.minuto, 2));
    EXPECT_EQ(nombre_limpio(campo(r.Segundos)), std::to_string(m.segundo));
    EXPECT_EQ(campo(r.TipoHora), "03");   // the moment's time is known
    EXPECT_EQ(campo(r.Sexo), "F");        // not the moment's to change
    EXPECT_EQ(campo(r.HusoHor), "-05");
    EXPECT_EQ(campo(r.HusoMin), "45");    // the quarter hour keeps its sign
    EXPECT_EQ(campo(r.LonEW), "E");
    EXPECT_EQ(campo(r.LonGra), "085 ");   // four places, left-aligned
    EXPECT_EQ(campo(r.LonMin), "19");
    EXPECT_EQ(campo(r.LatNS), "N");
    EXPECT_EQ(campo(r.LatGra), "027");
    EXPECT_EQ(campo(r.LatMin), "43");
    EXPECT_EQ(nombre_limpio(campo(r.Lugar)), "Kathmandu,Nepal");
    EXPECT_EQ(nombre_limpio(campo(r.Zona)), "");
    EXPECT_EQ(onda().lugar_transito, Str(lon) + "," + Str(lat) + "," + Str(zona));
    // the calculation read the zone back whole: its place triple ends in the offset
    EXPECT_EQ(nucleo().modo_llamada.substr(nucleo().modo_llamada.rfind(',') + 1), Str(-5.75f));

    const RegistroNatal& a = nucleo().reg_ahora;
    EXPECT_EQ(nombre_limpio(campo(a.Nombre)), texto_idioma("Pantalla", "Carta_ahora"));
    EXPECT_EQ(nombre_limpio(campo(a.Hora)), std::to_string(m.hora));
    EXPECT_EQ(nombre_limpio(campo(a.Minutos)), std::to_string(m.minuto));
    EXPECT_EQ(campo(a.LonGra), campo(r.LonGra));
    EXPECT_EQ(campo(a.LatMin), campo(r.LatMin));
    EXPECT_EQ(campo(a.HusoHor), "-05");
    EXPECT_EQ(campo(a.HusoMin), "45");

    EXPECT_TRUE(t.Mn_ahora->isChecked());
    EXPECT_FALSE(t.Mn_Grafico_Natal->isChecked());
    EXPECT_TRUE(t.Mn_Grafico_Natal->isEnabled());
    EXPECT_FALSE(t.Command2->isHidden());
    EXPECT_TRUE(t.Command7->isHidden());

    // a later moment is another instant
    const std::string minutos = campo(a.Minutos);
    fija_reloj([&] { return instante + 125; });
    t.Mn_ahora->trigger();
    EXPECT_EQ(nombre_limpio(campo(a.Minutos)), std::to_string(universal_de(instante + 125 + 5 * 3600 + 45 * 60).minuto));
    EXPECT_NE(campo(a.Minutos), minutos);
}

// Madrid in summer and in winter, on desktops set to universal time and to Tokyo's zone:
// the chart is cast for the present instant and its clock reads Madrid's time.
TEST_F(Cartas, LaCartaDelMomentoNoDependeDeLaZonaDelEquipo) {
    escribe_prefer("Predic", "reside", "Madrid,Spain");
    tv& t = abre();
    struct Caso {
        std::time_t instante;
        int hora_universal, hora_madrid;
        const char* huso;
    };
    const Caso casos[] = {
        {1719828000, 10, 12, "-02"},   // 2024-07-01 10:00 universal time
        {1705312800, 10, 11, "-01"},   // 2024-01-15 10:00
        {1711848600, 1, 3, "-02"},     // 2024-03-31 01:30, just after the clocks went forward
    };
    for (const char* tz : {"UTC", "Asia/Tokyo", "America/New_York"}) {
        ZonaDelEquipo zona(tz);
        for (const Caso& c : casos) {
            fija_reloj([&] { return c.instante; });
            t.Mn_ahora->trigger();
            const RegistroNatal& r = nucleo().reg_natal;
            EXPECT_EQ(nombre_limpio(campo(r.Hora)), std::to_string(c.hora_madrid)) << tz << " " << c.instante;
            EXPECT_EQ(campo(r.HusoHor), c.huso) << tz << " " << c.instante;
            EXPECT_EQ(campo(r.HusoMin), "00");
            EXPECT_EQ(nombre_limpio(campo(nucleo().reg_ahora.Hora)), std::to_string(c.hora_madrid)) << tz;
            // the chart's own universal time is the instant's
            const double ut = c.hora_universal + (c.instante % 3600) / 3600.0;
            EXPECT_NEAR(t.carta.hora_universal, ut, 1.0 / 3600) << tz << " " << c.instante;
        }
    }
}

TEST_F(Cartas, UnaResidenciaQueNoEstaDejaElLugarAnterior) {
    tv& t = abre();
    const RegistroNatal antes = nucleo().reg_natal;
    escribe_prefer("Predic", "reside", "Nowhere,Atlantis");
    onda().lugar_transito = "kept";
    t.Mn_ahora->trigger();
    const RegistroNatal& r = nucleo().reg_natal;
    EXPECT_TRUE(t.es_ahora);
    EXPECT_EQ(nombre_limpio(campo(r.Nombre)), texto_idioma("Pantalla", "Carta_ahora"));
    EXPECT_EQ(campo(r.LonGra), campo(antes.LonGra));
    EXPECT_EQ(campo(r.HusoHor), campo(antes.HusoHor));
    EXPECT_EQ(campo(r.Lugar), campo(antes.Lugar));
    EXPECT_EQ(onda().lugar_transito, "kept");
}

TEST_F(Cartas, ElNumeroDelUltimoSeCompruebaContraElArchivo) {
    struct Caso { const char* ultimo; int registro; };
    const Caso casos[] = {{"3", 3}, {"5", 5}, {"0", 1}, {"", 1}, {"99", 1}, {"-4", 1}, {"x", 1}};
    tv& t = abre();
    for (const Caso& c : casos) {
        t.Mn_ahora->trigger();   // the chart shown before must not stay under the natal name
        escribe_prefer("Nombres", "ultimo", c.ultimo);
        t.Mn_Grafico_Natal->trigger();
        EXPECT_FALSE(t.es_ahora);
        EXPECT_EQ(apellido_actual(), apellido_de(c.registro)) << c.ultimo;
        EXPECT_EQ(lee_prefer("Predic", "nrandom"), "1");
        EXPECT_TRUE(t.Command2->isHidden());
        EXPECT_FALSE(t.Command7->isHidden());
    }
}

// The menu item of the chart shown carries the check mark from the start: the natal
// chart's when the last person is shown, the moment's when an empty persons file leaves the
// chart of the moment in its place; and it follows each change of chart.
TEST_F(Cartas, LaCartaMostradaLlevaLaMarcaDesdeElInicio) {
    {
        tv& t = abre();
        ASSERT_FALSE(t.es_ahora);
        EXPECT_TRUE(t.Mn_Grafico_Natal->isChecked());
        EXPECT_FALSE(t.Mn_ahora->isChecked());
        t.Mn_ahora->trigger();
        EXPECT_FALSE(t.Mn_Grafico_Natal->isChecked());
        EXPECT_TRUE(t.Mn_ahora->isChecked());
        t.Mn_Grafico_Natal->trigger();
        EXPECT_TRUE(t.Mn_Grafico_Natal->isChecked());
        EXPECT_FALSE(t.Mn_ahora->isChecked());
    }
    ventana.reset();
    carpeta->escribe("natal.nat", "");
    tv& t = crea();
    t.show();
    QTest::qWait(50);
    ASSERT_TRUE(t.es_ahora);
    EXPECT_FALSE(t.Mn_Grafico_Natal->isChecked());
    EXPECT_TRUE(t.Mn_ahora->isChecked());
}

TEST_F(Cartas, AlEmpezarUnUltimoFueraDelArchivoMuestraElPrimero) {
    escribe_prefer("Nombres", "ultimo", "40");
    tv& t = crea();
    t.show();
    EXPECT_EQ(apellido_actual(), apellido_de(1));
    EXPECT_EQ(Val(lee_prefer("Nombres", "ultimo")), 1);
    EXPECT_EQ(nucleo().ruta_grafico, "");
}

// A current person whose birth data are out of range (a year of 1E8 hung the program at
// start-up) is named, file, record and field, and nothing is cast from it: at start-up
// and at the natal-chart button.
TEST_F(Cartas, UnaPersonaFueraDeRangoSeNombraYNoSeCalcula) {
    const std::string archivo = carpeta->archivo("natal.nat");
    RegistroNatal r;
    ASSERT_TRUE(lee_registro(archivo, 2, r));
    asigna(r.Anio, "1E8");
    ASSERT_TRUE(escribe_registro(archivo, 2, r));
    escribe_prefer("Nombres", "ultimo", "2");
    tv& t = crea();
    t.show();
    auto nombrada = [&] {
        for (const Mensaje& m : mensajes)
            if (m.texto.find("natal.nat, record 2") != std::string::npos && m.texto.find(": Year") != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(nombrada());
    mensajes.clear();
    marca_sin_calcular();
    t.Mn_Grafico_Natal->trigger();
    EXPECT_TRUE(nombrada());
    EXPECT_FALSE(calculada());
}

}  // namespace
