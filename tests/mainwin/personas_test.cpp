// Charts stored as persons from the main window: the chart shown saved through the natal
// data window, the box helpers, the combined charts, "<<", the natal aspect file and the
// accent-free atlas. The persons files are checked byte by byte.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cerrno>
#include <cmath>
#include <ctime>
#include <filesystem>

#include "calc/estado.h"
#include "core/ayudas.h"
#include "core/numeros.h"
#include "core/personas.h"
#include "core/registro.h"
#include "core/textos.h"
#include "mainwin/datos_carta.h"
#include "platform/qt/texto_qt.h"
#include "platform/reloj.h"
#include "tests/common/fallo_disco.h"
#include "tests/mainwin/ventana_prueba.h"

namespace {

// A person as the natal data window stores it. Hour on the 24-hour clock, "24" for an
// unknown time; longitude west positive, latitude north positive, in degrees and minutes.
struct Datos {
    const char* nombre;   // "Surname, First name"
    const char* hora;
    const char* minutos;
    int tipo_hora;        // 0 unknown ... 3 exact
    int lon_gra, lon_min;
    char ew;
    int lat_gra, lat_min;
    char ns;
    const char* anio = "1990";
    const char* mes = "2";
    const char* dia = "17";
    const char* huso_hor = "0";
    const char* huso_min = "0";
};

RegistroNatal persona(const Datos& d) {
    CamposNatales c;
    c.nombre = d.nombre;
    c.masculino = true;
    c.anio = d.anio;
    c.mes = d.mes;
    c.dia = d.dia;
    const int h = static_cast<int>(Val(d.hora));
    c.hora = std::to_string(h == 0 ? 12 : h > 12 ? h - 12 : h);
    c.ampm = h >= 12 ? "PM" : "AM";
    c.minutos = d.minutos;
    c.segundos = "7";
    c.tipo_hora = d.tipo_hora;
    c.zona = "GMT";
    c.huso_hor = d.huso_hor;
    c.huso_min = d.huso_min;
    c.lon_gra = std::to_string(d.lon_gra);
    c.lon_min = std::to_string(d.lon_min);
    c.lon_seg = "0";
    c.lon_ew = std::string(1, d.ew);
    c.lat_gra = std::to_string(d.lat_gra);
    c.lat_min = std::to_string(d.lat_min);
    c.lat_seg = "0";
    c.lat_ns = std::string(1, d.ns);
    c.lugar = "Dublin";
    c.pais = "IE/Ireland";
    RegistroNatal r;
    llena_registro(c, "", r);
    asigna(r.Hora, d.hora);   // "24" stays as the file holds it
    return r;
}

std::string bytes_de(const std::vector<RegistroNatal>& v) {
    std::string b;
    for (const RegistroNatal& r : v) b += bytes_registro(r);
    return b;
}

std::string apellido(const RegistroNatal& r) { return nombre_limpio(campo(r.Apellido)); }

class Personas : public VentanaPrueba {
protected:
    void TearDown() override {
        fija_reloj(nullptr);
        VentanaPrueba::TearDown();
    }
    void escribe(const std::string& archivo, const std::vector<RegistroNatal>& v) {
        carpeta->escribe(archivo, bytes_de(v));
    }
    std::vector<RegistroNatal> lee(const std::string& archivo) const { return lee_personas(carpeta->archivo(archivo)); }
    // The window shown with the current person's chart.
    tv& abre() {
        tv& t = crea();
        t.resize(700, 600);
        t.show();
        QTest::qWait(30);
        return t;
    }
    // The persons file the user picks in the file dialog ("" cancels it).
    void elige_archivo(tv& t, const std::string& archivo) {
        t.CommonDialog.respuesta = [this, archivo](const DialogoComun&) {
            return archivo.empty() ? std::string() : carpeta->archivo(archivo);
        };
    }
};

// ---------------------------------------------------------------- saving the chart as a person

TEST_F(Personas, ElRegistroGuardadoByteAByte) {
    struct Caso { Datos d; const char* hora_guardada; const char* tipo_guardado; };
    const Caso casos[] = {
        {{"Ames, Lia", "12", "30", 3, 6, 15, 'W', 53, 20, 'N'}, "12", "03"},   // 12 PM
        {{"Ames, Lia", "00", "15", 3, 6, 15, 'W', 53, 20, 'N'}, "00", "03"},   // 12 AM
        {{"Ames, Lia", "18", "05", 2, 3, 42, 'E', 33, 30, 'S', "1975", "11", "3", "-5", "45"}, "18", "02"},
        {{"Ames, Lia", "09", "59", 1, 179, 59, 'E', 89, 59, 'N'}, "09", "01"},
        // the record's mark of an unknown birth time stays unknown
        {{"Ames, Lia", "24", "00", 0, 6, 15, 'W', 53, 20, 'N'}, "24", "00"},
        {{"Ames, Lia", "24", "00", 1, 6, 15, 'W', 53, 20, 'N'}, "24", "00"},
    };
    for (const Caso& c : casos) {
        const RegistroNatal fuente = persona(c.d);
        escribe("natal.nat", {fuente});
        escribe("otros.nat", {});
        escribe_prefer("Nombres", "ultimo", "1");
        escribe_prefer("Aspectos", "file_nat", "natal.nat");
        tv& t = abre();
        elige_archivo(t, "otros.nat");
        en_natal = [](Entradat& e) {
            e.ComGuardar_Click();
            e.ComCancelar_Click();
        };
        t.mn_Guardar_carta->trigger();
        const std::vector<RegistroNatal> guardadas = lee("otros.nat");
        ASSERT_EQ(guardadas.size(), 1u) << c.d.hora;
        RegistroNatal esperado = fuente;
        asigna(esperado.Hora, c.hora_guardada);
        asigna(esperado.TipoHora, c.tipo_guardado);
        if (c.d.tipo_hora == 0 || std::string(c.d.hora) == "24") {
            asigna(esperado.Minutos, "00");   // an unknown time has no minutes
            asigna(esperado.Segundos, "00");
        }
        EXPECT_EQ(bytes_registro(guardadas[0]), bytes_registro(esperado)) << c.d.hora << " " << c.d.tipo_hora;
        EXPECT_EQ(campo(guardadas[0].Hora), c.hora_guardada);
        EXPECT_EQ(lee("natal.nat").size(), 1u);   // the current file is untouched
        ventana.reset();
    }
}

TEST_F(Personas, LaCartaDelMomentoSeGuardaConSuHora) {
    escribe_prefer("Predic", "reside", "Kathmandu,Nepal");
    // the last person's time was unknown: the moment's is not
    escribe("natal.nat", {persona({"Ames, Lia", "24", "00", 0, 6, 15, 'W', 53, 20, 'N'})});
    escribe_prefer("Nombres", "ultimo", "1");
    // Kathmandu's clock, five hours and three quarters ahead of universal time
    auto en_katmandu = [](std::time_t t) { return universal_de(t + 5 * 3600 + 45 * 60); };
    std::time_t instante = 1718454321;
    while (en_katmandu(instante).hora != 15 || en_katmandu(instante).minuto != 40) instante += 60;
    fija_reloj([&] { return instante; });
    const MomentoLocal m = en_katmandu(instante);
    tv& t = abre();
    t.Mn_ahora->trigger();
    elige_archivo(t, "");   // the file dialog cancelled: the current file receives it
    std::string nombre_propuesto;
    en_natal = [&](Entradat& e) {
        nombre_propuesto = de_qstring(e.ComboNombre->currentText());
        e.ComboNombre->setEditText("Moment, Test");
        e.ComGuardar_Click();
        e.ComCancelar_Click();
    };
    t.Command10->click();
    EXPECT_EQ(nombre_propuesto, ", " + texto_idioma("Pantalla", "Carta_ahora"));
    const std::vector<RegistroNatal> v = lee("natal.nat");
    ASSERT_EQ(v.size(), 2u);
    const RegistroNatal& r = apellido(v[0]) == "Moment" ? v[0] : v[1];
    EXPECT_EQ(apellido(r), "Moment");
    EXPECT_EQ(campo(r.Hora), "15");
    EXPECT_EQ(campo(r.Minutos), "40");
    EXPECT_EQ(campo(r.Segundos), formato_ceros(m.segundo, 2));
    EXPECT_EQ(campo(r.TipoHora), "03");
    EXPECT_EQ(campo(r.Anio), std::to_string(m.anio));
    EXPECT_EQ(campo(r.Mes), formato_ceros(m.mes, 2));
    EXPECT_EQ(campo(r.Dia), formato_ceros(m.dia, 2));
    EXPECT_EQ(campo(r.HusoHor), "-05");
    EXPECT_EQ(campo(r.HusoMin), "45");
    EXPECT_EQ(campo(r.LonGra), "085 ");
    EXPECT_EQ(campo(r.LonEW), "E");
    EXPECT_EQ(campo(r.LonMin), "19");
    EXPECT_EQ(campo(r.LonSeg), "00");
    EXPECT_EQ(campo(r.LatGra), "27 ");
    EXPECT_EQ(campo(r.LatNS), "N");
    EXPECT_EQ(campo(r.LatMin), "43");
    EXPECT_EQ(campo(r.LatSeg), "00");
    EXPECT_EQ(nombre_limpio(campo(r.Lugar)), "Kathmandu,Nepal");
    EXPECT_EQ(nucleo().modo_llamada, " ");
}

TEST_F(Personas, ElUltimoSigueALaMismaPersona) {
    const RegistroNatal b = persona({"Brennan, Oisin", "23", "05", 3, 6, 15, 'W', 53, 20, 'N'});
    const RegistroNatal d = persona({"Dunne, Aoife", "10", "00", 3, 6, 15, 'W', 53, 20, 'N'});
    struct Caso { const char* nombre; const char* archivo; bool guarda; int ultimo_tras; };
    const Caso casos[] = {
        {"Abbott, Ann", "", true, 3},               // sorts before Dunne in the same file: Dunne moves on
        {"Zorn, Zia", "", true, 2},                 // sorts after: Dunne stays
        {"Abbott, Ann", "otros.nat", true, 2},      // another file: nothing moves here
        {"Abbott, Ann", "", false, 2},              // cancelled: nothing stored
    };
    for (const Caso& c : casos) {
        escribe("natal.nat", {b, d});
        escribe("otros.nat", {d});
        escribe_prefer("Nombres", "ultimo", "2");
        escribe_prefer("Aspectos", "file_nat", "natal.nat");
        tv& t = abre();
        elige_archivo(t, c.archivo);
        en_natal = [&](Entradat& e) {
            e.ComboNombre->setEditText(c.nombre);
            if (c.guarda) e.ComGuardar_Click();
            e.ComCancelar_Click();
        };
        t.mn_Guardar_carta->trigger();
        const int ultimo = static_cast<int>(Val(lee_prefer("Nombres", "ultimo")));
        EXPECT_EQ(ultimo, c.ultimo_tras) << c.nombre << " " << c.archivo;
        const std::vector<RegistroNatal> v = lee("natal.nat");
        ASSERT_GE(static_cast<int>(v.size()), ultimo);
        EXPECT_EQ(apellido(v[ultimo - 1]), "Dunne") << c.nombre << " " << c.archivo;
        EXPECT_EQ(v.size(), c.guarda && !*c.archivo ? 3u : 2u);
        EXPECT_EQ(lee_prefer("Aspectos", "file_nat"), "natal.nat");
        EXPECT_EQ(nucleo().archivo_natal, "natal.nat");
        ventana.reset();
    }
}

TEST_F(Personas, SinUltimoSeEscribeUno) {
    escribe("natal.nat", {persona({"Dunne, Aoife", "10", "00", 3, 6, 15, 'W', 53, 20, 'N'})});
    escribe_prefer("Nombres", "ultimo", "");
    tv& t = abre();
    elige_archivo(t, "");
    en_natal = [](Entradat& e) { e.ComCancelar_Click(); };
    t.mn_Guardar_carta->trigger();
    EXPECT_EQ(lee_prefer("Nombres", "ultimo"), "1");
    EXPECT_NE(carpeta->lee("prefer.ini").find("ultimo= 1\r\n"), std::string::npos);
    EXPECT_EQ(modales, std::vector<std::string>{"Entradat"});
}

// ---------------------------------------------------------------- box helpers

TEST_F(Personas, AyudantesDeLasCajas) {
    tv& t = crea();
    t.latiencaja(-33.5);
    t.longiencaja(-3.7);
    Entradat& e = entradat();
    EXPECT_EQ(de_qstring(e.LatGra->text()), " 33");
    EXPECT_EQ(de_qstring(e.LatNS->text()), "S");
    EXPECT_EQ(de_qstring(e.LatMin->text()), " 30");
    EXPECT_EQ(de_qstring(e.LonGra->text()), " 3");
    EXPECT_EQ(de_qstring(e.LonEW->text()), "E");
    EXPECT_EQ(de_qstring(e.LonMin->text()), " 42");
    t.latiencaja(8.999);
    EXPECT_EQ(de_qstring(e.LatGra->text()), " 8");
    EXPECT_EQ(de_qstring(e.LatMin->text()), " 59");
    EXPECT_EQ(de_qstring(e.LatNS->text()), "N");

    std::time_t instante = 1718454321;
    while (local_de(instante).hora != 15) instante += 600;
    fija_reloj([&] { return instante; });
    const MomentoLocal m = local_de(instante);
    asigna(nucleo().reg_natal.Segundos, "42");
    struct Caso { double zona; const char *hor, *min; };
    for (const Caso& c : {Caso{-5.5, "-5", " 30"}, Caso{-5.75, "-5", " 45"}, Caso{-0.5, "-0", " 30"}, Caso{3, " 3", " 0"}}) {
        t.todoencaja(c.zona);
        EXPECT_EQ(de_qstring(e.HusoHor->text()), c.hor) << c.zona;
        EXPECT_EQ(de_qstring(e.HusoMin->text()), c.min) << c.zona;
    }
    EXPECT_EQ(de_qstring(e.Anio->text()), std::to_string(m.anio));
    EXPECT_EQ(de_qstring(e.Hora->text()), " 3");
    EXPECT_EQ(de_qstring(e.ComboAMPM->currentText()), "PM");
    EXPECT_EQ(de_qstring(e.Minutos->text()), Str(static_cast<double>(m.minuto)));
    EXPECT_EQ(de_qstring(e.Segundos->text()), " 42");
}

// ---------------------------------------------------------------- combined charts

class Combinadas : public Personas {
protected:
    // Two persons born at the same instant 30 degrees apart across the date line: the
    // chart with the planets of one and the houses of the other lies at the other's
    // longitude.
    const RegistroNatal farr = persona({"Farr, Ana", "12", "00", 3, 170, 0, 'W', 20, 0, 'N', "2000", "6", "1"});
    const RegistroNatal gale = persona({"Gale, Ben", "12", "00", 3, 160, 0, 'E', 40, 30, 'S', "2000", "6", "1"});

    void SetUp() override {
        Personas::SetUp();
        escribe("natal.nat", {farr, gale});
        escribe_prefer("Aspectos", "file_nat", "natal.nat");
        escribe_prefer("Aspectos", "pre_file_nat", "otros.nat");
    }
    // The natal data window: the user picks a person and leaves.
    void elige_persona(int indice) {
        en_natal = [indice](Entradat& e) {
            e.pon_ListIndex(indice);
            e.ComboNombre_Click();
            e.ComSalir_Click();
        };
    }
    // The stored combined chart, found by its surname.
    RegistroNatal combinada(const std::string& apellido_) const {
        for (const RegistroNatal& r : lee("natal.nat"))
            if (apellido(r) == apellido_) return r;
        ADD_FAILURE() << "no " << apellido_;
        return {};
    }
};

TEST_F(Combinadas, PlanetasNatalesCasasDeOtraPersona) {
    escribe_prefer("Nombres", "ultimo", "1");   // Farr on the screen
    tv& t = abre();
    ventana_tv().carta.ramc = 4.0;   // whatever the last calculation left is not used
    elige_persona(1);        // Gale's houses
    respuesta = caja::r_si;
    t.mn_casassinastria_planetasnatales->trigger();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].texto.find("Ana Farr planets,Ben Gale houses - "), std::string::npos);
    EXPECT_EQ(mensajes[0].botones, caja::si_no + caja::pregunta);
    const RegistroNatal r = combinada("Ana Farr planets");
    EXPECT_EQ(nombre_limpio(campo(r.Nombre)), "Ben Gale houses -");
    // Farr's moment, Gale's place
    EXPECT_EQ(campo(r.Anio), "2000");
    EXPECT_EQ(campo(r.Hora), "12");
    EXPECT_EQ(campo(r.LonGra), "160 ");
    EXPECT_EQ(campo(r.LonEW), "E");
    EXPECT_EQ(campo(r.LonMin), "00");
    EXPECT_EQ(campo(r.LatGra), "40 ");
    EXPECT_EQ(campo(r.LatMin), "30");
    EXPECT_EQ(campo(r.LatNS), "S");
    // the stored chart is current; "<<" goes to Gale, in this file
    EXPECT_EQ(apellido(nucleo().reg_natal), "Ana Farr planets");
    EXPECT_FALSE(t.es_ahora);
    const int gale_n = busca_persona(carpeta->archivo("natal.nat"), gale);
    EXPECT_EQ(Val(lee_prefer("Nombres", "penultimo")), gale_n);
    t.mn_penultimo->trigger();
    EXPECT_EQ(apellido(nucleo().reg_natal), "Gale");
}

TEST_F(Combinadas, PlanetasDeOtraPersonaCasasNatales) {
    escribe_prefer("Nombres", "ultimo", "2");   // Gale on the screen
    tv& t = abre();
    t.Mn_ahora->trigger();   // the chart of the moment shown: the natal side is still Gale
    elige_persona(0);         // Farr's planets
    respuesta = caja::r_si;
    t.mn_casasnatales_planetassinastria->trigger();
    const RegistroNatal r = combinada("Ana Farr planets");
    EXPECT_EQ(nombre_limpio(campo(r.Nombre)), "Ben Gale houses -");
    EXPECT_EQ(campo(r.LonGra), "160 ");
    EXPECT_EQ(campo(r.LonEW), "E");
    EXPECT_EQ(campo(r.LonMin), "00");
    EXPECT_EQ(campo(r.LatGra), "40 ");
    EXPECT_EQ(campo(r.LatNS), "S");
    EXPECT_EQ(campo(r.Dia), "01");
    EXPECT_FALSE(t.es_ahora);
    EXPECT_FALSE(t.Command7->isHidden());
}

TEST_F(Combinadas, LaLongitudSePliegaEnMasMenos180) {
    // Gale's planets with Farr's houses: 160 E (-160) + 30 degrees of RAMC = 170 W
    // (170); Farr's planets with Gale's houses go past 180 and come back as 160 E.
    const double rf = ramc_de(farr), rg = ramc_de(gale);
    const double bruta = longitud_registro(farr) + (rf - rg) * 57.29577951308238;
    ASSERT_GT(std::fabs(bruta), 180) << "the case must need the fold";
    EXPECT_NEAR(pliega_longitud(bruta), -160, 1e-6);
    escribe_prefer("Nombres", "ultimo", "2");
    tv& t = abre();
    elige_persona(0);
    respuesta = caja::r_si;
    t.mn_casassinastria_planetasnatales->trigger();
    const RegistroNatal r = combinada("Ben Gale planets");
    EXPECT_EQ(campo(r.LonGra), "170 ");
    EXPECT_EQ(campo(r.LonEW), "W");
    EXPECT_EQ(campo(r.LatGra), "20 ");
    EXPECT_EQ(campo(r.LatNS), "N");
}

TEST_F(Combinadas, CancelarOContestarNoNoGuardaNada) {
    escribe_prefer("Nombres", "ultimo", "1");
    for (int vez = 0; vez < 5; ++vez) {
        tv& t = abre();
        const std::string antes = carpeta->lee("natal.nat");
        const RegistroNatal en_pantalla = nucleo().reg_natal;
        const std::string ultimo = lee_prefer("Nombres", "ultimo"), penultimo = lee_prefer("Nombres", "penultimo");
        if (vez == 0) {
            en_natal = [](Entradat& e) { e.ComCancelar_Click(); };   // no second person
        } else if (vez >= 3) {
            // a second person looked at, then the window closed or left by its menu
            en_natal = [vez](Entradat& e) {
                e.pon_ListIndex(1);
                e.ComboNombre_Click();
                if (vez == 3) e.close();
                else e.mn_salir_Click();
            };
            respuesta = caja::r_si;
        } else {
            elige_persona(1);
            respuesta = caja::r_no;                                  // the question refused
        }
        if (vez != 2)
            t.mn_casasnatales_planetassinastria->trigger();
        else
            t.mn_casasahora_planetasnatales->trigger();
        EXPECT_EQ(carpeta->lee("natal.nat"), antes) << vez;
        EXPECT_EQ(bytes_registro(nucleo().reg_natal), bytes_registro(en_pantalla)) << vez;
        EXPECT_FALSE(t.es_ahora) << vez;
        EXPECT_EQ(lee_prefer("Nombres", "ultimo"), ultimo) << vez;   // the person of before stays current
        EXPECT_EQ(lee_prefer("Nombres", "penultimo"), penultimo) << vez;
        EXPECT_EQ(entradat_cargada(), nullptr);
        ventana.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The combined chart accepted but not written: nothing is stored, and the person, the
// settings and the view of before come back, as when the question is refused.
TEST_F(Combinadas, UnaCombinadaNoEscritaDejaLoDeAntes) {
    escribe_prefer("Nombres", "ultimo", "1");   // Farr on the screen
    tv& t = abre();
    const std::string antes = carpeta->lee("natal.nat");
    const RegistroNatal en_pantalla = nucleo().reg_natal;
    const std::string penultimo = lee_prefer("Nombres", "penultimo");
    elige_persona(1);   // Gale, whom the window's load then reads again
    respuesta = caja::r_si;
    {
        const FalloDisco lleno("natal.nat", PasoArchivo::abre, ENOSPC);
        t.mn_casasnatales_planetassinastria->trigger();
    }
    EXPECT_EQ(carpeta->lee("natal.nat"), antes);
    EXPECT_EQ(bytes_registro(nucleo().reg_natal), bytes_registro(en_pantalla));
    EXPECT_EQ(lee_prefer("Nombres", "ultimo"), "1");
    EXPECT_EQ(lee_prefer("Nombres", "penultimo"), penultimo);
    EXPECT_FALSE(t.es_ahora);
    EXPECT_EQ(entradat_cargada(), nullptr);
}

TEST_F(Combinadas, CasasOPlanetasDelMomento) {
    escribe_prefer("Predic", "reside", "Kathmandu,Nepal");
    const std::time_t instante = 1718454321;
    fija_reloj([&] { return instante; });
    escribe_prefer("Nombres", "ultimo", "1");
    tv& t = abre();
    t.carta_ahora();
    const RegistroNatal momento = nucleo().reg_natal;
    t.Mn_Grafico_Natal->trigger();
    respuesta = caja::r_si;

    // Farr's planets, the houses of now: the stored chart has Farr's moment and the RAMC
    // and latitude of now
    t.mn_casasahora_planetasnatales->trigger();
    const RegistroNatal a = combinada("transiting houses");
    EXPECT_EQ(nombre_limpio(campo(a.Nombre)), "Ana planets -");
    EXPECT_EQ(campo(a.Anio), "2000");
    EXPECT_EQ(campo(a.Hora), "12");
    EXPECT_EQ(campo(a.LatGra), "27 ");
    EXPECT_EQ(campo(a.LatMin), "43");
    EXPECT_NEAR(std::remainder(ramc_de(a) - ramc_de(momento), 2 * M_PI), 0, 1e-5);

    // the planets of now, Farr's houses: the moment's date, time and zone, Farr's RAMC
    escribe_prefer("Nombres", "ultimo", std::to_string(busca_persona(carpeta->archivo("natal.nat"), farr)));
    t.Mn_Grafico_Natal->trigger();
    ASSERT_EQ(apellido(nucleo().reg_natal), "Farr");
    t.mn_casasnatales_planetasahora->trigger();
    const RegistroNatal b = combinada("transiting planets");
    EXPECT_EQ(nombre_limpio(campo(b.Nombre)), "Ana houses -");
    const MomentoLocal m = universal_de(instante + 5 * 3600 + 45 * 60);   // Kathmandu's clock
    EXPECT_EQ(campo(b.Anio), std::to_string(m.anio));
    EXPECT_EQ(campo(b.Hora), formato_ceros(m.hora, 2));
    EXPECT_EQ(campo(b.Minutos), formato_ceros(m.minuto, 2));
    EXPECT_EQ(campo(b.Segundos), formato_ceros(m.segundo, 2));   // the moment's own seconds
    EXPECT_EQ(campo(b.TipoHora), "03");
    EXPECT_EQ(campo(b.HusoHor), "-05");
    EXPECT_EQ(campo(b.HusoMin), "45");
    EXPECT_EQ(campo(b.LatGra), "20 ");
    EXPECT_EQ(campo(b.LatNS), "N");
    EXPECT_NEAR(std::remainder(ramc_de(b) - ramc_de(farr), 2 * M_PI), 0, 1e-5);
    EXPECT_FALSE(t.es_ahora);
}

// ---------------------------------------------------------------- person and file commands

TEST_F(Personas, AtrasDosVecesVuelveAlPrincipio) {
    escribe("otros.nat", {persona({"Xu, Li", "10", "00", 3, 6, 15, 'W', 53, 20, 'N'}),
                          persona({"Yates, Bo", "10", "00", 3, 6, 15, 'W', 53, 20, 'N'}),
                          persona({"Zane, Al", "10", "00", 3, 6, 15, 'W', 53, 20, 'N'})});
    RegistroNatal quinto;
    ASSERT_TRUE(lee_registro(carpeta->archivo("natal.nat"), 5, quinto));
    escribe_prefer("Nombres", "ultimo", "5");
    escribe_prefer("Nombres", "penultimo", "2");
    escribe_prefer("Aspectos", "file_nat", "natal.nat");
    escribe_prefer("Aspectos", "pre_file_nat", "otros.nat");
    tv& t = abre();
    ASSERT_EQ(apellido(nucleo().reg_natal), apellido(quinto));
    t.mn_penultimo->trigger();
    EXPECT_EQ(lee_prefer("Nombres", "ultimo"), "2");
    EXPECT_NE(carpeta->lee("prefer.ini").find("penultimo= 5\r\n"), std::string::npos);
    EXPECT_EQ(lee_prefer("Aspectos", "file_nat"), "otros.nat");
    EXPECT_EQ(lee_prefer("Aspectos", "pre_file_nat"), "natal.nat");
    EXPECT_EQ(apellido(nucleo().reg_natal), "Yates");
    t.mn_penultimo->trigger();
    EXPECT_EQ(lee_prefer("Nombres", "ultimo"), "5");
    EXPECT_EQ(lee_prefer("Aspectos", "file_nat"), "natal.nat");
    EXPECT_EQ(apellido(nucleo().reg_natal), apellido(quinto));
    EXPECT_EQ(entradat_cargada(), nullptr);
}

TEST_F(Personas, AtrasSinClaves) {
    escribe_prefer("Nombres", "ultimo", "");
    escribe_prefer("Nombres", "penultimo", "");
    escribe_prefer("Aspectos", "pre_file_nat", "");
    tv& t = abre();
    t.mn_penultimo->trigger();
    EXPECT_EQ(lee_prefer("Aspectos", "file_nat"), "natal.nat");   // the window's load takes the default
    EXPECT_EQ(apellido(nucleo().reg_natal), apellido(lee("natal.nat")[0]));
}

// A person chosen in the natal data window while the chart of the moment is shown becomes
// the chart shown: the menu's mark and the button follow, a chart kind redraws the person
// and saving proposes the person, not the moment.
TEST_F(Combinadas, UnaPersonaElegidaSustituyeALaCartaDelMomento) {
    for (const bool meridiana : {false, true}) {
        escribe_prefer("Nombres", "ultimo", "1");
        tv& t = abre();
        if (meridiana) t.mn_meridiana->trigger();
        t.Mn_ahora->trigger();
        ASSERT_TRUE(t.es_ahora);
        elige_persona(1);   // Gale
        t.Command9->click();
        EXPECT_FALSE(t.es_ahora) << meridiana;
        EXPECT_TRUE(t.Mn_Grafico_Natal->isChecked()) << meridiana;
        EXPECT_FALSE(t.Mn_ahora->isChecked()) << meridiana;
        EXPECT_TRUE(t.Command2->isHidden()) << meridiana;
        EXPECT_FALSE(t.Command7->isHidden()) << meridiana;
        EXPECT_EQ(apellido(nucleo().reg_natal), "Gale") << meridiana;
        t.mn_horizont->trigger();
        EXPECT_FALSE(t.es_ahora) << meridiana;
        EXPECT_EQ(apellido(nucleo().reg_natal), "Gale") << meridiana;
        ventana.reset();
    }
}

TEST_F(Personas, ArchivoDeAspectosNatales) {
    carpeta->escribe("mios.nas", carpeta->lee("natal.nas"));
    tv& t = crea();
    const std::string antes = nucleo().archivo_asp_natal;
    std::vector<std::string> pedidos;
    std::string respuesta_archivo;
    t.CommonDialog.respuesta = [&](const DialogoComun& d) {
        pedidos.push_back(d.Filter + "|" + d.FileName + "|" + std::to_string(d.Flags) + "|" + d.DialogTitle);
        return respuesta_archivo;
    };
    // the pattern unchanged, a cancel, a file that cannot be read: nothing changes
    for (const std::string& r : {std::string("*.nas"), std::string(), carpeta->archivo("missing.nas")}) {
        respuesta_archivo = r;
        t.Mn_Archivo_Aspectos->trigger();
        EXPECT_EQ(nucleo().archivo_asp_natal, antes);
        EXPECT_EQ(lee_prefer("Aspectos", "fileasp"), "");
    }
    EXPECT_EQ(pedidos.front(), "*.nas|*.nas|4|Choose a natal aspect file");
    EXPECT_EQ(t.CommonDialog.DialogTitle, "");   // the next chooser brings its own
    respuesta_archivo = carpeta->archivo("mios.nas");
    t.Mn_Archivo_Aspectos->trigger();
    EXPECT_EQ(nucleo().archivo_asp_natal, carpeta->archivo("mios.nas"));
    EXPECT_EQ(lee_prefer("Aspectos", "fileasp"), carpeta->archivo("mios.nas"));
    const std::string titulo = de_qstring(t.windowTitle());
    EXPECT_EQ(titulo.substr(titulo.size() - 11), " - mios.nas");
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(Personas, AtlasSinAcentos) {
    // Windows-1252: a capital A with acute, N with tilde, o with umlaut, and leading blanks
    carpeta->escribe("atlas.ini", "[ES]\r\n  \xC1vila=Spain,40.65,4.7,1,Europe/Madrid\r\n"
                                  "La Coru\xF1" "a=Spain,43.37,8.4,1\r\n\xD1u\xF1oa K\xF6ln  \nlast");
    tv& t = crea();
    t.Mn_conv_atlas->trigger();
    EXPECT_EQ(carpeta->lee("atlas_jap.ini"),
              "[ES]\r\nAvila=Spain,40.65,4.7,1,Europe/Madrid\r\nLa Coruna=Spain,43.37,8.4,1\r\nNunoa Koln\r\nlast\r\n");
    EXPECT_TRUE(mensajes.empty());
    // without an atlas the user is told, and the copy stays as it was
    std::filesystem::remove(carpeta->archivo("atlas.ini"));
    t.Mn_conv_atlas->trigger();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].botones, caja::critico);
    EXPECT_NE(carpeta->lee("atlas_jap.ini").find("Nunoa Koln"), std::string::npos);
}

// A copy the disk refuses is told with the file and why, and the old copy stays.
TEST_F(Personas, AtlasSinAcentosNoEscrito) {
    carpeta->escribe("atlas.ini", "[ES]\r\n\xC1vila=Spain,40.65,4.7,1\r\n");
    carpeta->escribe("atlas_jap.ini", "old");
    tv& t = crea();
    struct Caso { PasoArchivo paso; int error; const char* causa; };
    for (const Caso& k : {Caso{PasoArchivo::escribe, ENOSPC, "causa_lleno"}, Caso{PasoArchivo::abre, EROFS, "causa_solo_lectura"},
                          Caso{PasoArchivo::renombra, EIO, "causa_otra"}}) {
        mensajes.clear();
        {
            const FalloDisco fallo("atlas_jap.ini", k.paso, k.error);
            t.Mn_conv_atlas->trigger();
        }
        ASSERT_EQ(mensajes.size(), 1u) << k.causa;
        EXPECT_EQ(mensajes[0].botones, caja::critico);
        EXPECT_NE(mensajes[0].texto.find(carpeta->archivo("atlas_jap.ini")), std::string::npos) << mensajes[0].texto;
        EXPECT_NE(mensajes[0].texto.find(texto_idioma("Mensajes", k.causa)), std::string::npos) << mensajes[0].texto;
        EXPECT_EQ(carpeta->lee("atlas_jap.ini"), "old");
    }
}

}  // namespace
