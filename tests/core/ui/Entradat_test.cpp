// The natal data window and the person picker, driven by their controls' names: a person
// entered, looked up in the atlas, saved into the sorted file, found by part of the name
// and deleted, with the bytes of the persons file checked after each step; showing,
// leaving, cancelling, the persons-file and photo commands, the field rules.
#include <gtest/gtest.h>


#include <cerrno>
#include <optional>
#include <regex>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "calc/carta.h"
#include "calc/estado.h"
#include "core/atlas.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/numeros.h"
#include "core/personas.h"
#include "core/registro.h"
#include "core/textos.h"
#include "core/ayudas.h"
#include "core/ui/Entradat.h"
#include "core/ui/FormAtlas.h"
#include "core/ui/FormNombre.h"
#include "mainwin/conexiones.h"
#include "mainwin/tv.h"
#include "render/carta_persona.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/texto_qt.h"
#include "tests/common/aplicacion_qt.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/fallo_disco.h"
#include "tests/common/lista_qt.h"

namespace {

struct Mensaje {
    std::string texto, titulo;
    int botones;
};

// A person as the window stores it: Dublin, 17 February 1990, 11:05 PM, exact time.
CamposNatales campos_de(const std::string& nombre) {
    CamposNatales c;
    c.nombre = nombre;
    c.masculino = true;
    c.anio = "1990";
    c.mes = "2";
    c.dia = "17";
    c.hora = "11";
    c.ampm = "PM";
    c.minutos = "5";
    c.segundos = "0";
    c.tipo_hora = 3;
    c.huso_hor = "0";
    c.huso_min = "0";
    c.lon_gra = "6";
    c.lon_min = "14";
    c.lon_seg = "56";
    c.lon_ew = "W";
    c.lat_gra = "53";
    c.lat_min = "19";
    c.lat_seg = "59";
    c.lat_ns = "N";
    c.lugar = "Dublin";
    c.pais = "IE/Ireland";
    return c;
}

RegistroNatal persona(const std::string& nombre, const std::string& anio = "1990") {
    CamposNatales c = campos_de(nombre);
    c.anio = anio;
    RegistroNatal r;
    llena_registro(c, "", r);
    return r;
}

std::string bytes_de(const std::vector<RegistroNatal>& v) {
    std::string b;
    for (const auto& r : v) b += bytes_registro(r);
    return b;
}

std::string relleno(const std::string& t, size_t ancho, char c = ' ') { return t + std::string(ancho - t.size(), c); }

class VentanaNatal : public ConCarpeta {
protected:
    void SetUp() override {
        aplicacion_qt();
        ConCarpeta::SetUp();
        ganchos_dialogos().mensaje = [this](const std::string& t, const std::string& titulo, int b) {
            mensajes.push_back({t, titulo, b});
            return respuesta;
        };
        servicios_atlas() = ServiciosAtlas{};
        servicios_atlas().muestra_ventana = [this] {
            ++ventanas_atlas;
            if (en_atlas) en_atlas();
        };
        servicios_atlas().mensaje = [this](const std::string& t, int b) { mensajes.push_back({t, "", b}); };
        opciones_entradat().muestra_modal = [this](QDialog& d) {
            if (!modal) {
                ADD_FAILURE() << "unexpected window " << d.objectName().toStdString();
                return 0;
            }
            return modal(d);
        };
        // the main window, the chart the window's chosen person becomes, is the program's
        ventana_tv().carta = EstadoCalculo{};
        ventana_tv().opciones = OpcionesCarta{};
        conecta_servicios();
        ventana_tv().CommonDialog = DialogoComun{};
        ventana_tv().mn_Ver->setEnabled(false);
        ventana_tv().es_ahora = false;
    }
    void TearDown() override {
        if (Entradat* e = entradat_cargada()) e->descarga();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ganchos_dialogos() = GanchosDialogos{};
        servicios_atlas() = ServiciosAtlas{};
        opciones_entradat() = OpcionesEntradat{};
        ventana_tv().CommonDialog = DialogoComun{};
        ConCarpeta::TearDown();
    }
    void escribe(const std::vector<RegistroNatal>& v) { carpeta->escribe("natal.nat", bytes_de(v)); }
    std::string archivo() const { return carpeta->lee("natal.nat"); }
    // The user types into the name box.
    static void teclea_nombre(Entradat& e, const QString& t) {
        e.ComboNombre->lineEdit()->clear();
        QTest::keyClicks(e.ComboNombre->lineEdit(), t);
    }
    // The user picks entry i of the person list.
    static void elige(Entradat& e, int i) {
        e.ComboNombre->setCurrentIndex(i);
        emit e.ComboNombre->activated(i);
    }
    static void elige_tipo_hora(Entradat& e, int i) {
        e.ComboHora->setCurrentIndex(i);
        emit e.ComboHora->activated(i);
    }
    static void pon_fecha(Entradat& e, const char* anio, const char* mes, const char* dia, const char* hora,
                          const char* ampm, const char* minutos, const char* segundos) {
        e.Anio->setText(anio);
        e.Mes->setText(mes);
        e.Dia->setText(dia);
        elige_tipo_hora(e, 3);
        e.Hora->setText(hora);
        e.ComboAMPM->setCurrentText(ampm);
        e.Minutos->setText(minutos);
        e.Segundos->setText(segundos);
    }
    // A key of [Nombres] as the settings file holds it (the reader trims the blank).
    std::string clave_prefer(const std::string& clave) const {
        const std::string t = carpeta->lee("prefer.ini");
        const size_t p = t.find("\n" + clave + "=");
        if (p == std::string::npos) return "?";
        const size_t a = p + clave.size() + 2;
        return t.substr(a, t.find_first_of("\r\n", a) - a);
    }
    int cuenta_mensajes(const std::string& clave) const {
        const std::string t = texto_idioma("Mensajes", clave);
        int n = 0;
        for (const Mensaje& m : mensajes) n += m.texto == t;
        return n;
    }

    std::vector<Mensaje> mensajes;
    int respuesta = caja::r_ok;
    int ventanas_atlas = 0;
    std::function<void()> en_atlas;
    std::function<int(QDialog&)> modal;
};

const RegistroNatal kBrennan = persona("Brennan, Oisin");
const RegistroNatal kSorensen = persona("Sorensen, Ingrid", "1958");

// ---------------------------------------------------------------- the whole road

TEST_F(VentanaNatal, EnterLookUpSaveFindAndDeleteAPerson) {
    escribe({kBrennan, kSorensen});
    escribe_prefer("Nombres", "ultimo", "2");
    Entradat& e = entradat();
    ASSERT_EQ(e.ComboNombre->count(), 2);
    EXPECT_EQ(e.ComboNombre->itemText(0), "Brennan, Oisin");
    EXPECT_EQ(e.ListIndex(), 1);   // the last person is shown
    EXPECT_EQ(e.ComboNombre->currentText(), "Sorensen, Ingrid");
    EXPECT_EQ(e.Anio->text(), "1958");

    // a new person, typed surname first without a comma
    teclea_nombre(e, "Ngata Mere");
    EXPECT_EQ(e.ListIndex(), -1);
    e.OpFemenino->setChecked(true);
    pon_fecha(e, "2001", "12", "3", "10", "PM", "15", "30");
    e.ComboPais->setEditText("new zealand");
    e.Lugar->setText("Wellington");
    e.Lugar_GotFocus();
    EXPECT_EQ(e.ComboPais->currentText(), "NZ/New Zealand");
    e.Lugar_LostFocus();
    EXPECT_EQ(ventanas_atlas, 0);
    EXPECT_EQ(e.LatGra->text(), " 41");
    EXPECT_EQ(e.LatMin->text(), "18");
    EXPECT_EQ(e.LatSeg->text(), "0");
    EXPECT_EQ(e.LatNS->text(), "S");
    EXPECT_EQ(e.LonGra->text(), " 174");
    EXPECT_EQ(e.LonMin->text(), "47");
    EXPECT_EQ(e.LonEW->text(), "E");
    EXPECT_EQ(e.HusoHor->text(), "-13");   // New Zealand summer time is kept
    EXPECT_EQ(e.HusoMin->text(), " 0");
    EXPECT_EQ(archivo(), bytes_de({kBrennan, kSorensen}));   // looking up writes nothing

    // save: stored, the file sorted, the person selected again
    e.ComGuardar->click();
    const std::string ngata = relleno("Mere", 25) + relleno("Ngata", 25) + "F" "2001" "12" "03" "22" "15" "30" "03" +
                              "     " "-13" "00" "174 " "E" "47" "00" "41 " "S" "18" "00" +
                              relleno("Wellington,NZ/New Zealand", 126) + std::string(320, '\0') + relleno("Vk.jpg", 50);
    ASSERT_EQ(ngata.size(), 590u);
    EXPECT_EQ(archivo(), bytes_de({kBrennan}) + ngata + bytes_de({kSorensen}));
    ASSERT_EQ(e.ComboNombre->count(), 3);
    EXPECT_EQ(e.ComboNombre->itemText(1), "Ngata, Mere");
    EXPECT_EQ(e.ListIndex(), 1);
    EXPECT_EQ(e.ComboNombre->currentText(), "Ngata, Mere");
    EXPECT_EQ(e.Hora->text(), " 10");
    EXPECT_EQ(e.ComboAMPM->currentText(), "PM");
    EXPECT_EQ(e.windowTitle(), "Birth data [natal.nat]");
    EXPECT_TRUE(mensajes.empty());

    // find her by part of the name while another person is shown
    elige(e, 0);
    EXPECT_EQ(e.ComboNombre->currentText(), "Brennan, Oisin");
    e.Anio->setText("1991");   // an edit the choice discards
    modal = [](QDialog& d) {
        auto& f = dynamic_cast<FormNombre&>(d);
        f.Form_Activate();
        EXPECT_EQ(f.ListaNombre->count(), 3);
        QTest::keyClicks(f.TexElegido, "ngat");
        EXPECT_EQ(f.ListaNombre->count(), 1);
        f.ListaNombre->setCurrentRow(0);
        f.ComAcep->click();
        EXPECT_EQ(f.nombre_elegido, "Ngata, Mere");
        return f.result();
    };
    e.Mn_nombre->trigger();
    EXPECT_EQ(e.ListIndex(), 1);
    EXPECT_EQ(e.ComboNombre->currentText(), "Ngata, Mere");
    EXPECT_EQ(e.Anio->text(), "2001");
    EXPECT_FALSE(nucleo().datos_cambiados);

    // delete her, after the question
    respuesta = caja::r_si;
    e.ComBorrar->click();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, texto_idioma("Mensajes", "Borrar"));
    EXPECT_EQ(mensajes[0].titulo, "Delete");
    EXPECT_EQ(mensajes[0].botones, caja::si_no + caja::exclamacion);
    EXPECT_EQ(archivo(), bytes_de({kBrennan, kSorensen}));
    EXPECT_EQ(e.ComboNombre->count(), 2);
    // the current person, Sorensen, was moved to 3 by the save and back to 2 now; the
    // previous one, Brennan, stayed first
    EXPECT_EQ(clave_prefer("ultimo"), " 2");
    EXPECT_EQ(clave_prefer("penultimo"), "1");
}

// ---------------------------------------------------------------- storing

TEST_F(VentanaNatal, SavingOverwritesTheSameNamesOnlyAndKeepsTheirOwnFields) {
    RegistroNatal smith = persona("Smith, Ann");
    asigna(smith.Reside, "Oslo,Norway");
    asigna(smith.Foto, "ann.jpg");
    escribe({kBrennan, smith});
    escribe_prefer("Nombres", "ultimo", "2");
    Entradat& e = entradat();
    e.Anio->setText("1991");
    e.ComGuardar->click();
    std::vector<RegistroNatal> v = lee_personas(carpeta->archivo("natal.nat"));
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(campo(v[1].Anio), "1991");
    EXPECT_EQ(nombre_limpio(campo(v[1].Reside)), "Oslo,Norway");   // kept
    EXPECT_EQ(nombre_limpio(campo(v[1].Foto)), "ann.jpg");         // its own photo

    // other names, lower case: a new person, with nothing of Ann's
    teclea_nombre(e, "smith, ann");
    e.ComGuardar->click();
    v = lee_personas(carpeta->archivo("natal.nat"));
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(texto_persona(v[2]), "smith, ann");   // small letters after capitals
    EXPECT_EQ(campo(v[2].Reside), std::string(50, '\0'));
    EXPECT_EQ(nombre_limpio(campo(v[2].Foto)), "Vk.jpg");
    EXPECT_EQ(e.ListIndex(), 2);
}

TEST_F(VentanaNatal, NameChecksAndTheTwelveHourClock) {
    escribe({kBrennan});
    Entradat& e = entradat();
    struct Caso { const char* nombre; const char* mes; const char* dia; const char* clave; };
    const Caso casos[] = {{"", "2", "17", "Nombre"}, {"Lee, Ann", "", "17", "Mes"}, {"Lee, Ann", "2", "", "Dia"}};
    for (const Caso& c : casos) {
        mensajes.clear();
        teclea_nombre(e, c.nombre);
        e.Mes->setText(c.mes);
        e.Dia->setText(c.dia);
        e.ComGuardar->click();
        ASSERT_EQ(mensajes.size(), 1u) << c.clave;
        EXPECT_EQ(mensajes[0].texto, texto_idioma("Mensajes", c.clave));
        // a refusal of what was typed, named by the window: no "unexpected error"
        EXPECT_EQ(mensajes[0].titulo, de_qstring(e.windowTitle()));
        EXPECT_NE(mensajes[0].titulo, texto_idioma("Mensajes", "GenError"));
        EXPECT_EQ(mensajes[0].botones, caja::critico);
        EXPECT_EQ(archivo(), bytes_de({kBrennan}));
    }
    // "Smith" alone: surname only; hour 12 AM is midnight and the hour box shows 0 on the way
    mensajes.clear();
    teclea_nombre(e, "Smith");
    pon_fecha(e, "-44", "3", "15", "12", "AM", "0", "0");
    bool guardar = false;
    e.Guarda_Natal(guardar);
    EXPECT_TRUE(guardar);
    EXPECT_EQ(e.ComboNombre->currentText(), "Smith, ");
    EXPECT_EQ(e.Hora->text(), "0");
    EXPECT_EQ(campo(nucleo().reg_natal.Hora), "00");
    EXPECT_EQ(campo(nucleo().reg_natal.Anio), "-044");
    EXPECT_EQ(archivo(), bytes_de({kBrennan}));   // checked, not written
    e.ComGuardar->click();
    std::vector<RegistroNatal> v = lee_personas(carpeta->archivo("natal.nat"));
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(texto_persona(v[1]), "Smith, ");
    EXPECT_EQ(campo(v[1].Hora), "00");
}

TEST_F(VentanaNatal, AnUnknownTimeIsStoredAsUnknownWhateverTheAmPmBox) {
    escribe({kBrennan});
    Entradat& e = entradat();
    for (const char* ampm : {"PM", "AM"}) {
        elige(e, 0);
        elige_tipo_hora(e, 0);
        EXPECT_FALSE(e.Hora->isEnabled());
        EXPECT_EQ(e.Hora->text(), "");
        EXPECT_EQ(e.Minutos->text(), "00");
        e.ComboAMPM->setCurrentText(ampm);
        e.ComGuardar->click();
        RegistroNatal r;
        ASSERT_TRUE(lee_registro(carpeta->archivo("natal.nat"), 1, r));
        EXPECT_EQ(campo(r.Hora), "24") << ampm;
        EXPECT_EQ(campo(r.TipoHora), "00");
        EXPECT_EQ(campo(r.Minutos), "00");
        // shown again: unknown, empty and disabled hour, PM
        EXPECT_EQ(e.ComboHora->currentIndex(), 0);
        EXPECT_EQ(e.Hora->text(), "");
        EXPECT_EQ(e.ComboAMPM->currentText(), "PM");
    }
    elige_tipo_hora(e, 2);
    EXPECT_TRUE(e.Hora->isEnabled());
}

TEST_F(VentanaNatal, ANegativeZoneOfLessThanAnHourKeepsItsSignWhenSavedAgain) {
    CamposNatales c = campos_de("Visser, Anna");
    c.zona = "LMT";
    c.huso_hor = "-0";
    c.huso_min = "20";
    RegistroNatal r;
    llena_registro(c, "", r);
    escribe({r});
    Entradat& e = entradat();
    EXPECT_EQ(e.HusoHor->text(), "-0 ");
    e.ComGuardar->click();
    EXPECT_EQ(archivo(), bytes_registro(r));
}

TEST_F(VentanaNatal, AFailedWriteKeepsTheFileAndSaysSo) {
    escribe({kBrennan});
    Entradat& e = entradat();
    const FalloDisco lleno("natal.nat", PasoArchivo::abre, ENOSPC);
    e.Anio->setText("1999");
    e.ComGuardar->click();
    EXPECT_EQ(archivo(), bytes_de({kBrennan}));
    // the message names the file and the full disk
    const std::string lleno_texto = texto_idioma_con("Mensajes", "no_escrito", ruta_archivo_natal("natal.nat")) +
                                    " " + texto_idioma("Mensajes", "causa_lleno");
    auto cuenta_lleno = [&] {
        int k = 0;
        for (const Mensaje& m : mensajes) k += m.texto == lleno_texto;
        return k;
    };
    EXPECT_EQ(cuenta_lleno(), 1);
    respuesta = caja::r_si;
    e.ComBorrar->click();
    EXPECT_EQ(archivo(), bytes_de({kBrennan}));
    EXPECT_EQ(cuenta_lleno(), 2);
    EXPECT_EQ(clave_prefer("penultimo"), "1");   // untouched
}

TEST_F(VentanaNatal, ASaveThatFailsKeepsTheEditsMarkedUnsaved) {
    escribe({kBrennan});
    Entradat& e = entradat();
    e.show();
    std::optional<FalloDisco> lleno;
    lleno.emplace("natal.nat", PasoArchivo::abre, ENOSPC);   // no write
    const std::function<void()> fallos[] = {
        [&] { e.Mes->clear(); },                                          // refused by the checks
        [&] { e.Mes->setText("3"); },                                     // not written
    };
    for (const auto& falla : fallos) {
        nucleo().datos_cambiados = false;
        e.Anio->setText(e.Anio->text() == "1999" ? "1998" : "1999");   // an edit
        falla();
        for (const bool boton : {true, false}) {
            if (boton) e.ComGuardar->click();
            else e.mn_guardar->trigger();
            EXPECT_TRUE(nucleo().datos_cambiados) << boton;
        }
        EXPECT_EQ(archivo(), bytes_de({kBrennan}));
        // so leaving asks before the typed data is lost
        mensajes.clear();
        respuesta = caja::r_no;
        e.ComSalir->click();
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_EQ(mensajes[0].texto, texto_idioma("Pantalla", "salir_sin"));
        EXPECT_EQ(entradat_cargada(), &e);
    }
    // a save that works leaves nothing to ask about
    lleno.reset();
    e.ComGuardar->click();
    EXPECT_FALSE(nucleo().datos_cambiados);
    EXPECT_EQ(campo(lee_personas(carpeta->archivo("natal.nat"))[0].Anio), "1998");
}

TEST_F(VentanaNatal, ASaveRefusedOrNotWrittenLeavesTheListAndTheCurrentPersonsAsTheyWere) {
    escribe({kBrennan, kSorensen});
    escribe_prefer("Nombres", "ultimo", "1");
    escribe_prefer("Nombres", "penultimo", "2");
    Entradat& e = entradat();
    const std::string ultimo = clave_prefer("ultimo"), penultimo = clave_prefer("penultimo");
    std::optional<FalloDisco> lleno;
    struct Caso { const char* que; std::function<void()> falla; };
    const Caso casos[] = {
        {"name outside 1252", [&] { e.ComboNombre->setEditText(QString::fromUtf8("Ngata, Мере")); }},
        {"place outside 1252", [&] { e.Lugar->setText(QString::fromUtf8("Москва")); }},
        {"surname too long", [&] { e.ComboNombre->setEditText(a_qstring(std::string(26, 's') + ", Ann")); }},
        {"place too long", [&] { e.Lugar->setText(a_qstring(std::string(116, 'p'))); }},
        {"impossible hour", [&] { e.Hora->setText("13"); }},
        {"impossible minute", [&] { e.Minutos->setText("75"); }},
        {"no day", [&] { e.Dia->clear(); }},
        {"no month", [&] { e.Mes->clear(); }},
        {"no name", [&] { e.ComboNombre->setEditText(""); }},
        {"new person not written", [&] { lleno.emplace("natal.nat", PasoArchivo::abre, ENOSPC); }},
        {"known person not written",
         [&] {
             e.ComboNombre->setEditText("Sorensen, Ingrid");
             e.Anio->setText("1957");
             lleno.emplace("natal.nat", PasoArchivo::abre, ENOSPC);
         }},
    };
    for (const Caso& c : casos) {
        elige(e, 1);
        teclea_nombre(e, "Ngata, Mere");
        const int antes = nucleo().registro_actual;
        const std::string persona_antes = bytes_registro(nucleo().reg_natal);
        c.falla();
        mensajes.clear();
        e.ComGuardar->click();
        lleno.reset();
        ASSERT_EQ(mensajes.size(), 1u) << c.que;
        EXPECT_EQ(mensajes[0].botones, caja::critico) << c.que;
        EXPECT_EQ(archivo(), bytes_de({kBrennan, kSorensen})) << c.que;
        ASSERT_EQ(e.ComboNombre->count(), 2) << c.que;
        EXPECT_EQ(e.ComboNombre->itemText(0), "Brennan, Oisin") << c.que;
        EXPECT_EQ(e.ComboNombre->itemText(1), "Sorensen, Ingrid") << c.que;
        EXPECT_EQ(nucleo().registro_actual, antes) << c.que;
        EXPECT_EQ(bytes_registro(nucleo().reg_natal), persona_antes) << c.que;   // not the unstored data
        EXPECT_EQ(clave_prefer("ultimo"), ultimo) << c.que;
        EXPECT_EQ(clave_prefer("penultimo"), penultimo) << c.que;
    }
    // the last entry of the list is a person of the file: leaving with it makes her current
    elige(e, e.ComboNombre->count() - 1);
    respuesta = caja::r_si;
    e.ComSalir->click();
    EXPECT_EQ(entradat_cargada(), nullptr);
    EXPECT_EQ(clave_prefer("ultimo"), " 2");
    EXPECT_EQ(bytes_registro(nucleo().reg_natal), bytes_registro(kSorensen));
}

TEST_F(VentanaNatal, DeletingEveryRecordOfANameWithoutAskingFromTheMenu) {
    escribe({kBrennan, persona("Lee, Ann", "1950"), persona("Lee, Ann", "1960"), kSorensen});
    escribe_prefer("Nombres", "ultimo", "4");
    Entradat& e = entradat();
    elige(e, 1);
    nucleo().datos_cambiados = true;
    e.Mn_Borrar->trigger();
    EXPECT_TRUE(mensajes.empty());
    EXPECT_FALSE(nucleo().datos_cambiados);
    EXPECT_EQ(archivo(), bytes_de({kBrennan, kSorensen}));
    EXPECT_EQ(clave_prefer("ultimo"), " 2");   // still Sorensen
    // a name found nowhere changes nothing
    teclea_nombre(e, "Nobody, Here");
    e.Mn_Borrar->trigger();
    EXPECT_EQ(archivo(), bytes_de({kBrennan, kSorensen}));
    EXPECT_EQ(clave_prefer("ultimo"), " 2");
    // the delete button asks; No keeps the person
    elige(e, 0);
    respuesta = caja::r_no;
    e.ComBorrar->click();
    EXPECT_EQ(archivo(), bytes_de({kBrennan, kSorensen}));
}

// ---------------------------------------------------------------- showing

TEST_F(VentanaNatal, RecordsShownInTheBoxes) {
    struct Caso { const char* hora; const char* tipo; const char* caja_hora; const char* ampm; bool activa; };
    const Caso casos[] = {
        {"15", "03", " 3", "PM", true}, {"00", "03", "12", "AM", true}, {"12", "02", "12", "PM", true},
        {"07", "01", "07", "AM", true}, {"24", "00", "", "PM", false},
    };
    std::vector<RegistroNatal> v;
    for (const Caso& c : casos) {
        RegistroNatal r = persona("Lee, Ann");
        asigna(r.Hora, c.hora);
        asigna(r.TipoHora, c.tipo);
        v.push_back(r);
    }
    escribe(v);
    Entradat& e = entradat();
    for (size_t i = 0; i < std::size(casos); ++i) {
        elige(e, static_cast<int>(i));
        EXPECT_EQ(e.Hora->text(), casos[i].caja_hora) << casos[i].hora;
        EXPECT_EQ(e.ComboAMPM->currentText(), casos[i].ampm) << casos[i].hora;
        EXPECT_EQ(e.Hora->isEnabled(), casos[i].activa) << casos[i].hora;
        EXPECT_EQ(e.ComboHora->currentIndex(), Val(casos[i].tipo) == 0 ? 0 : static_cast<int>(Val(casos[i].tipo)));
        EXPECT_EQ(nucleo().registro_actual, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(e.Minutos->text(), "00");
    EXPECT_EQ(e.OpMasculino->isChecked(), true);
    EXPECT_EQ(e.LonGra->text(), "006 ");   // as stored
    EXPECT_EQ(e.AmPm->text(), "00");
}

TEST_F(VentanaNatal, PlaceAndCountryFromTheRecord) {
    RegistroNatal paris = persona("Lee, Ann");
    std::memset(paris.Lugar, 0, sizeof paris.Lugar);
    std::memcpy(paris.Lugar, "Paris,France   ", 15);   // blanks, then NULs
    RegistroNatal sin_coma = persona("Moss, Kay");
    asigna(sin_coma.Lugar, "Somewhere");
    RegistroNatal sin_nombre = persona("Lee, Bo");
    std::memset(sin_nombre.Nombre, 0, sizeof sin_nombre.Nombre);
    escribe({paris, sin_coma, sin_nombre});
    escribe_prefer("Nombres", "ultimo", "1");
    Entradat& e = entradat();
    EXPECT_EQ(e.Lugar->text(), "Paris");
    EXPECT_EQ(e.ComboPais->currentText(), "France");
    elige(e, 1);
    EXPECT_EQ(e.Lugar->text(), "Paris");   // no comma: both boxes as they were
    EXPECT_EQ(e.ComboPais->currentText(), "France");
    EXPECT_EQ(e.ComboNombre->itemText(2), "Lee, ");
}

TEST_F(VentanaNatal, LayoutCaptionsAndNames) {
    escribe({kBrennan});
    Entradat& e = entradat();
    for (const char* nombre :
         {"ComboNombre", "Frame1", "OpMasculino", "OpFemenino", "Año", "Mes", "Dia", "Hora", "Minutos", "Segundos",
          "ComboAMPM", "ComboHora", "ComboPais", "Lugar", "ComGuardar", "ComCancelar", "ComSalir", "ComBorrar",
          "ComAyuda", "Zona", "HusoHor", "HusoMin", "LonGra", "LonMin", "LonSeg", "LonEW", "LatGra", "LatMin",
          "LatSeg", "LatNS", "AmPm", "Label1", "LabPais", "Label21"})
        EXPECT_NE(e.findChild<QWidget*>(QString::fromUtf8(nombre)), nullptr) << nombre;
    for (const char* nombre : {"Mn_Natal", "Mn_foto", "mn_salir", "Mn_nombre", "Mn_Atlas", "MnAyuda", "mn_guardar",
                               "Mn_Borrar"})
        EXPECT_NE(e.findChild<QAction*>(nombre), nullptr) << nombre;
    EXPECT_EQ(e.ComGuardar->text(), "&Save");
    EXPECT_EQ(e.ComSalir->text(), "&Accept");
    EXPECT_EQ(e.ComCancelar->text(), "Cancel");
    EXPECT_EQ(e.Label1->text(), "Surname, First name");
    EXPECT_EQ(e.OpFemenino->text(), "Female");
    EXPECT_EQ(e.Label15->text(), QString::fromUtf8("°"));
    EXPECT_EQ(e.Mn_Atlas->text(), "A&tlas");
    EXPECT_EQ(e.Hora->toolTip(), "(1-12)");
    ASSERT_EQ(e.ComboHora->count(), 4);
    EXPECT_EQ(e.ComboHora->itemText(0), "Birth time unknown");
    EXPECT_EQ(e.ComboAMPM->itemText(1), "PM");
    EXPECT_TRUE(e.AmPm->isHidden());
    EXPECT_FALSE(e.mn_guardar->shortcut().isEmpty());
    // positions in twips of a 6780 x 3690 client area, 15 twips a pixel
    const int y0 = e.height() - 246;
    EXPECT_EQ(e.width(), 452);
    EXPECT_EQ(e.ComGuardar->geometry(), QRect(7, y0 + 117, 439, 22));
    EXPECT_EQ(e.ComboNombre->geometry(), QRect(109, y0 + 5, 220, 21));
    EXPECT_EQ(e.Lugar->geometry(), QRect(286, y0 + 92, 161, 19));
    EXPECT_EQ(e.ComboNombre->maxVisibleItems(), 8);
}

// Every caption whole in its box, as this desktop's fonts draw it, no two captions
// touching, and the boxes of a person with a negative zone showing their first and last
// letters (the minus sign of the zone above all).
TEST_F(VentanaNatal, EveryCaptionWholeAndTheZonesSignInView) {
    CamposNatales c = campos_de("Oyelaran-Whitcombe, Maximiliana");
    c.huso_hor = "-10";
    c.huso_min = "30";
    c.zona = "LMT";
    RegistroNatal r;
    llena_registro(c, "", r);
    escribe({r});
    Entradat& e = entradat();
    e.show();
    QTest::qWait(50);
    std::filesystem::create_directories(VK_RENDERS_DIR);
    e.grab().save(QString::fromStdString(std::string(VK_RENDERS_DIR) + "/datos_natales.png"));

    std::vector<QLabel*> etiquetas;
    for (QLabel* l : e.findChildren<QLabel*>())
        if (!l->isHidden() && !l->text().isEmpty()) etiquetas.push_back(l);
    ASSERT_GE(etiquetas.size(), 20u);
    for (QLabel* l : etiquetas) {
        EXPECT_LE(l->sizeHint().width(), l->width()) << l->objectName().toStdString() << " '"
                                                     << l->text().toStdString() << "'";
        EXPECT_GE(l->font().pointSizeF(), 6);
        for (QLabel* m : etiquetas) {
            if (l == m) continue;
            EXPECT_FALSE(l->geometry().intersects(m->geometry()))
                << l->objectName().toStdString() << " " << m->objectName().toStdString();
        }
    }
    // every time kind whole in its list's field, the list on no other control
    ASSERT_EQ(e.ComboHora->count(), 4);
    EXPECT_LE(entrada_mas_ancha(*e.ComboHora), ancho_campo_lista(*e.ComboHora));
    for (QWidget* w : e.findChildren<QWidget*>()) {
        if (w->parentWidget() == &e && w != e.ComboHora && !w->isHidden()) {
            EXPECT_FALSE(w->geometry().intersects(e.ComboHora->geometry())) << w->objectName().toStdString();
        }
    }
    EXPECT_EQ(e.HusoHor->text(), "-10");
    for (QLineEdit* caja : {e.Zona, e.HusoHor, e.HusoMin, e.Anio, e.LonGra, e.LatGra}) {
        const QString t = caja->text().trimmed();
        const int medio = caja->height() / 2;
        // the letter at the box's left edge is the first, the one at its right edge past the last
        EXPECT_EQ(caja->cursorPositionAt(QPoint(caja->contentsRect().left() + 3, medio)), 0)
            << caja->objectName().toStdString() << " '" << caja->text().toStdString() << "'";
        EXPECT_GE(caja->cursorPositionAt(QPoint(caja->contentsRect().right() - 3, medio)), t.size())
            << caja->objectName().toStdString() << " '" << caja->text().toStdString() << "'";
    }
}

TEST_F(VentanaNatal, ALongListDropsDownTallerButNotPastItsEntries) {
    std::vector<RegistroNatal> v;
    for (int i = 0; i < 20; ++i) v.push_back(persona("P" + std::to_string(100 + i) + ", X"));
    escribe(v);
    EXPECT_EQ(entradat().ComboNombre->maxVisibleItems(), 20);
    entradat().descarga();
    v.resize(60, persona("Z, Y"));
    escribe(v);
    EXPECT_EQ(entradat().ComboNombre->maxVisibleItems(), 35);
}

// ---------------------------------------------------------------- leaving

TEST_F(VentanaNatal, LeavingMakesTheChosenPersonCurrent) {
    escribe({kBrennan, kSorensen});
    escribe_prefer("Aspectos", "file_nat", "");
    Entradat& e = entradat();
    EXPECT_EQ(lee_prefer("Aspectos", "file_nat"), "natal.nat");
    elige(e, 1);
    e.show();
    e.Anio->setText("1959");   // an unsaved edit
    EXPECT_TRUE(nucleo().datos_cambiados);
    respuesta = caja::r_no;
    e.ComSalir->click();
    EXPECT_EQ(entradat_cargada(), &e);   // No: the window stays
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes.back().texto, texto_idioma("Pantalla", "salir_sin"));
    EXPECT_EQ(mensajes.back().botones, caja::si_no);
    respuesta = caja::r_si;
    e.ComSalir->click();
    EXPECT_EQ(entradat_cargada(), nullptr);
    EXPECT_EQ(clave_prefer("ultimo"), " 2");
    EXPECT_EQ(nucleo().lat_grados, "53");
    EXPECT_EQ(bytes_registro(nucleo().reg_natal), bytes_registro(kSorensen));
    // the chart of Dublin was computed: the chart driver leaves its place
    const TripleLugar t = lee_triple(nucleo().modo_llamada);
    EXPECT_NEAR(t.lon, 6 + 14 / 60.0 + 56 / 3600.0, 1e-5);
    EXPECT_NEAR(t.lat, 53 + 19 / 60.0 + 59 / 3600.0, 1e-5);
    EXPECT_NE(ventana_tv().carta.posiciones_carta[0][1], 0.0);
    EXPECT_TRUE(ventana_tv().mn_Ver->isEnabled());
    EXPECT_EQ(archivo(), bytes_de({kBrennan, kSorensen}));   // leaving saves nothing
}

TEST_F(VentanaNatal, LeavingInTheMeridianKindRelocatesThePerson) {
    escribe({kBrennan, kSorensen});
    Entradat& e = entradat();
    ventana_tv().opciones.modo_ascension = ventana_tv().opciones.modo_horizonte = ventana_tv().opciones.modo_meridiana = true;
    ventana_tv().opciones.modo_ecliptica = false;
    elige(e, 1);
    e.MeVoy();
    EXPECT_EQ(entradat_cargada(), nullptr);
    EXPECT_EQ(clave_prefer("ultimo"), " 2");
    EXPECT_TRUE(ventana_tv().opciones.modo_meridiana);
    EXPECT_EQ(lee_prefer("Uso", "merid"), "1");
    // the person of ultimo, moved to where its East Point culminates
    EXPECT_EQ(nombre_limpio(campo(nucleo().reg_natal.Apellido)), "Sorensen");
    EXPECT_EQ(quita_nulos(campo(nucleo().reg_natal.Lugar)), "East Point");
}

TEST_F(VentanaNatal, StoringAChartAsAPersonRefillsTheListWithoutAChoice) {
    escribe({kBrennan, kSorensen});
    Entradat& e = entradat();
    nucleo().modo_llamada = "savechart";
    nucleo().registro_actual = 1;
    EXPECT_FALSE(e.llena_nombres());
    EXPECT_EQ(e.ComboNombre->count(), 2);
    EXPECT_EQ(e.ListIndex(), -1);
    carpeta->escribe("natal.nat", "");
    EXPECT_TRUE(e.llena_nombres());   // an empty file
    EXPECT_EQ(e.ComboNombre->count(), 0);
}

TEST_F(VentanaNatal, LeavingWithoutAPersonChangesNothing) {
    escribe({kBrennan});
    escribe_prefer("Nombres", "ultimo", "1");
    Entradat& e = entradat();
    teclea_nombre(e, "Someone New");
    nucleo().modo_llamada = "x";
    e.MeVoy();
    EXPECT_EQ(entradat_cargada(), nullptr);
    EXPECT_EQ(nucleo().modo_llamada, "x");
    EXPECT_FALSE(ventana_tv().mn_Ver->isEnabled());
}

TEST_F(VentanaNatal, TheLastPersonReloadedWithoutShowingTheWindow) {
    escribe({kBrennan, kSorensen});
    escribe_prefer("Nombres", "ultimo", "2");
    nucleo().ruta_grafico = "ULT";
    entradat();
    EXPECT_EQ(entradat_cargada(), nullptr);
    EXPECT_EQ(bytes_registro(nucleo().reg_natal), bytes_registro(kSorensen));
    EXPECT_TRUE(ventana_tv().mn_Ver->isEnabled());
    EXPECT_NE(ventana_tv().carta.posiciones_carta[0][1], 0.0);
}

// Loaded with "ULT" but no record to take: the window leaves during its load, and the
// person and chart of before stay, not the last one the list was filled from.
TEST_F(VentanaNatal, LeftDuringTheLoadWithoutAPersonThePersonAndChartOfBeforeStay) {
    escribe({kBrennan, kSorensen});
    for (const char* ultimo : {"7", "-5"}) {
        escribe_prefer("Nombres", "ultimo", ultimo);
        nucleo().reg_natal = kBrennan;
        calcula_carta_persona(ventana_tv().carta, ventana_tv().opciones, true);
        const double sol = ventana_tv().carta.posiciones_carta[0][1];
        nucleo().ruta_grafico = "ULT";
        EXPECT_FALSE(muestra_entradat()) << ultimo;
        nucleo().ruta_grafico.clear();
        EXPECT_EQ(entradat_cargada(), nullptr);
        EXPECT_EQ(bytes_registro(nucleo().reg_natal), bytes_registro(kBrennan)) << ultimo;
        EXPECT_EQ(ventana_tv().carta.posiciones_carta[0][1], sol) << ultimo;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(VentanaNatal, CancelAndTheFileMenuClose) {
    escribe({kBrennan});
    nucleo().modo_llamada = "x, COMPARA";
    entradat().ComCancelar->click();
    EXPECT_EQ(entradat_cargada(), nullptr);
    EXPECT_EQ(nucleo().modo_llamada, "x, COMPARA,CANCELNAT");
    nucleo().modo_llamada = "y";
    entradat().mn_salir->trigger();
    EXPECT_EQ(entradat_cargada(), nullptr);
    EXPECT_EQ(nucleo().modo_llamada, "y");
}

TEST_F(VentanaNatal, TheLoadFallsBackToTheDefaultFileOnceAndEnds) {
    escribe({kBrennan});
    escribe_prefer("Aspectos", "file_nat", "no/such/folder.nat");
    escribe_prefer("Nombres", "ultimo", "-5");
    Entradat& e = entradat();
    EXPECT_EQ(nucleo().archivo_natal, "natal.nat");
    EXPECT_EQ(e.ComboNombre->count(), 1);
    EXPECT_EQ(e.ListIndex(), -1);   // no record -5
    e.descarga();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // the default file cannot be used either: an empty list and the chart of the moment
    std::filesystem::remove(carpeta->archivo("natal.nat"));
    std::filesystem::create_directory(carpeta->archivo("natal.nat"));
    Entradat& otra = entradat();
    EXPECT_EQ(otra.ComboNombre->count(), 0);
    EXPECT_TRUE(ventana_tv().es_ahora);
}

TEST_F(VentanaNatal, ShownModallyUntilItLeaves) {
    escribe({kBrennan, kSorensen});
    escribe_prefer("Nombres", "ultimo", "1");
    modal = [](QDialog& d) { return d.exec(); };
    QTimer::singleShot(0, [] {
        Entradat* e = entradat_cargada();
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->isVisible());
        elige(*e, 1);
        e->ComSalir->click();
    });
    muestra_entradat();
    EXPECT_EQ(entradat_cargada(), nullptr);
    EXPECT_EQ(clave_prefer("ultimo"), " 2");
    EXPECT_EQ(bytes_registro(nucleo().reg_natal), bytes_registro(kSorensen));
}

TEST_F(VentanaNatal, LeftWithoutChoosingThePersonAndChartOfBeforeStay) {
    escribe({kBrennan, kSorensen});
    escribe_prefer("Nombres", "ultimo", "1");
    const std::function<void(Entradat&)> salidas[] = {
        [](Entradat& e) { e.ComCancelar->click(); },
        [](Entradat& e) { e.mn_salir->trigger(); },
        [](Entradat& e) { e.close(); },
    };
    for (const bool guarda : {false, true}) {
        for (const auto& sal : salidas) {
            nucleo().reg_natal = kBrennan;
            calcula_carta_persona(ventana_tv().carta, ventana_tv().opciones, true);
            const double sol = ventana_tv().carta.posiciones_carta[0][1];
            nucleo().modo_llamada.clear();
            modal = [&](QDialog& d) {
                auto& e = static_cast<Entradat&>(d);
                elige(e, 1);   // Sorensen shown
                if (guarda) {
                    e.Anio->setText("1957");
                    e.ComGuardar->click();   // and saved, with her chart computed
                }
                sal(e);
                return 0;
            };
            muestra_entradat();
            EXPECT_EQ(entradat_cargada(), nullptr);
            EXPECT_EQ(bytes_registro(nucleo().reg_natal), bytes_registro(kBrennan)) << guarda;
            EXPECT_EQ(ventana_tv().carta.posiciones_carta[0][1], sol) << guarda;
            EXPECT_EQ(clave_prefer("ultimo"), " 1");
        }
    }
    // accepted: she is current
    modal = [](QDialog& d) {
        auto& e = static_cast<Entradat&>(d);
        elige(e, 1);
        e.ComSalir->click();
        return 0;
    };
    muestra_entradat();
    EXPECT_EQ(texto_persona(nucleo().reg_natal), "Sorensen, Ingrid");
    EXPECT_EQ(clave_prefer("ultimo"), " 2");
}

TEST_F(VentanaNatal, APlaceLookedUpButNotSavedNeverReachesTheChartOrTheCurrentPerson) {
    // Sorensen picked, Madrid looked up over her Dublin: the boxes (and the look-up's
    // working record) hold a person the file does not. However the window is left, the
    // main window gets either her as stored or the person and chart of before.
    escribe({kBrennan, kSorensen});
    escribe_prefer("Nombres", "ultimo", "1");
    nucleo().reg_natal = kSorensen;
    EstadoCalculo suya;
    calcula_carta_persona(suya, ventana_tv().opciones, true);
    struct Caso { const char* como; const char* boton; bool acepta; };
    const Caso casos[] = {
        {"leave, answering yes to leaving unsaved", "ComSalir", true},
        {"cancel", "ComCancelar", false},
        {"the file menu's exit", "mn_salir", false},
        {"the frame", nullptr, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        escribe_prefer("Nombres", "ultimo", "1");
        nucleo().reg_natal = kBrennan;
        calcula_carta_persona(ventana_tv().carta, ventana_tv().opciones, true);
        const double sol_antes = ventana_tv().carta.posiciones_carta[0][1];
        nucleo().modo_llamada.clear();
        mensajes.clear();
        respuesta = caja::r_si;
        bool buscado = false;
        modal = [&](QDialog& d) {
            auto& e = static_cast<Entradat&>(d);
            elige(e, 1);
            d.show();
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            d.findChild<QComboBox*>("ComboPais")->setEditText("spain");
            auto* lugar = d.findChild<QLineEdit*>("Lugar");
            lugar->setText("Madrid");
            lugar->setFocus();
            d.findChild<QLineEdit*>("Zona")->setFocus();   // leaving the place box looks it up
            buscado = d.findChild<QLineEdit*>("LatGra")->text() == " 40";
            if (!c.boton)
                d.close();
            else if (QAction* a = d.findChild<QAction*>(c.boton))
                a->trigger();
            else
                d.findChild<QPushButton*>(c.boton)->click();
            return 0;
        };
        EXPECT_EQ(muestra_entradat(), c.acepta);
        EXPECT_TRUE(buscado);
        EXPECT_EQ(entradat_cargada(), nullptr);
        EXPECT_EQ(archivo(), bytes_de({kBrennan, kSorensen}));   // nothing was saved
        if (c.acepta) {
            ASSERT_EQ(mensajes.size(), 1u);   // asked whether to leave without saving
            EXPECT_EQ(mensajes[0].texto, texto_idioma("Pantalla", "salir_sin"));
            EXPECT_EQ(clave_prefer("ultimo"), " 2");
            EXPECT_EQ(bytes_registro(nucleo().reg_natal), bytes_registro(kSorensen));
            // her chart is that of Dublin, as stored, not of Madrid
            const TripleLugar t = lee_triple(nucleo().modo_llamada);
            EXPECT_NEAR(t.lat, 53 + 19 / 60.0 + 59 / 3600.0, 1e-5);
            EXPECT_EQ(ventana_tv().carta.posiciones_carta, suya.posiciones_carta);
        } else {
            EXPECT_EQ(clave_prefer("ultimo"), " 1");
            EXPECT_EQ(bytes_registro(nucleo().reg_natal), bytes_registro(kBrennan));
            EXPECT_EQ(ventana_tv().carta.posiciones_carta[0][1], sol_antes);
        }
    }
}

TEST_F(VentanaNatal, FocusMovesRunTheCountryCheckAndThePlaceLookUp) {
    escribe({kBrennan});
    Entradat& e = entradat();
    e.show();
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    e.ComboPais->setEditText("spain");
    e.Lugar->setText("Madrid");
    e.Anio->setFocus();
    e.Lugar->setFocus();   // arriving: the country is checked
    EXPECT_EQ(e.ComboPais->currentText(), "ES/Spain");
    e.HusoHor->clear();
    e.Zona->setFocus();    // leaving: the place is looked up
    EXPECT_EQ(e.HusoHor->text(), "-1");   // Brennan's date, 17 February 1990: Madrid's winter time
    EXPECT_EQ(e.LatGra->text(), " 40");
    EXPECT_EQ(ventanas_atlas, 0);
    // arriving in the zone box selects its first three characters
    e.Zona->setText("CETX");
    e.HusoHor->setFocus();
    QTest::keyClick(&e, Qt::Key_Backtab);
    EXPECT_TRUE(e.Zona->hasFocus());
    EXPECT_EQ(e.Zona->selectedText(), "CET");
}

// ---------------------------------------------------------------- the place

TEST_F(VentanaNatal, ThePlaceLookUpUsesTheAfternoonHour) {
    escribe({kBrennan});
    Entradat& e = entradat();
    e.ComboPais->setEditText("ES/Spain");
    e.Lugar->setText("Madrid");
    struct Caso { const char* hora; const char* ampm; const char* huso; };
    // 29 March 2020: clocks went forward at 2 in the morning
    for (const Caso& c : {Caso{"1", "AM", "-1"}, Caso{"1", "PM", "-2"}, Caso{"12", "AM", "-1"}}) {
        pon_fecha(e, "2020", "3", "29", c.hora, c.ampm, "30", "0");
        e.HusoHor->clear();
        e.Lugar_GotFocus();
        e.Lugar_LostFocus();
        EXPECT_EQ(e.HusoHor->text(), c.huso) << c.hora << c.ampm;
    }
    EXPECT_EQ(e.LatGra->text(), " 40");
    EXPECT_EQ(e.LatMin->text(), "24");
    EXPECT_EQ(e.LonGra->text(), " 3");
    EXPECT_EQ(e.LonMin->text(), "41");
    EXPECT_EQ(e.LonEW->text(), "W");
    EXPECT_TRUE(mensajes.empty());
}

// A place or country typed with letters the file has no byte for is named as the save names
// it and not looked up: the atlas never sees (nor is asked for) "?stanbul".
TEST_F(VentanaNatal, APlaceWithLettersTheFileCannotHoldIsNamedNotLookedUp) {
    escribe({kBrennan});
    Entradat& e = entradat();
    struct Caso { QString lugar, pais; const char* nombrados; };
    const Caso casos[] = {
        {QString::fromUtf8("İstanbul"), QString::fromUtf8("TR/Türkiye"), "U+0130"},
        {QString::fromUtf8("Москва"), "RU/Russia", "U+041C U+043E U+0441 U+043A U+0432 U+0430"},
        {"Istanbul", QString::fromUtf8("Türkiye şehir"), "U+015F"},
    };
    for (const Caso& c : casos) {
        mensajes.clear();
        ventanas_atlas = 0;
        teclea_nombre(e, "Lee, Ann");
        e.ComboPais->setEditText(c.pais);
        e.Lugar->setText(c.lugar);
        nucleo().revisar_lugar = true;
        e.Lugar_LostFocus();
        EXPECT_EQ(ventanas_atlas, 0) << c.nombrados;
        ASSERT_EQ(mensajes.size(), 1u) << c.nombrados;
        EXPECT_EQ(mensajes[0].texto, texto_idioma_con("Mensajes", "no_1252", c.nombrados));
        EXPECT_EQ(e.Lugar->text(), c.lugar);
        EXPECT_EQ(archivo(), bytes_de({kBrennan}));
    }
    // the same place in letters the file holds is found
    mensajes.clear();
    e.ComboPais->setEditText(QString::fromUtf8("TR/Türkiye"));
    e.Lugar->setText("Istanbul");
    nucleo().revisar_lugar = true;
    e.Lugar_LostFocus();
    EXPECT_EQ(ventanas_atlas, 0);
    EXPECT_TRUE(mensajes.empty());
    EXPECT_EQ(e.LatGra->text(), " 41");
}

TEST_F(VentanaNatal, AnUnknownPlaceAndAnEmptyNameAreReportedOnce) {
    escribe({kBrennan});
    Entradat& e = entradat();
    teclea_nombre(e, "");
    e.ComboPais->setEditText("ES/Spain");
    e.Lugar->setText("Nowhereville");
    e.Lugar_GotFocus();
    e.Lugar_LostFocus();
    EXPECT_EQ(cuenta_mensajes("Nombre"), 1);
    EXPECT_EQ(ventanas_atlas, 1);
    ASSERT_EQ(mensajes.size(), 3u);
    EXPECT_NE(mensajes[1].texto.find(texto_idioma("Mensajes", "Nolugar")), std::string::npos);
    EXPECT_EQ(cuenta_mensajes("lugar_borrado"), 1);   // Dublin's coordinates are gone

    // the same place found through the atlas window: looked up once more with its answer
    mensajes.clear();
    ventanas_atlas = 0;
    teclea_nombre(e, "Lee, Ann");
    en_atlas = [] {
        nucleo().modo_llamada = "MADRID=SPAIN,40.4,-3.68333,1,EUROPE/MADRID, Madrid, Spain,  40N24,  3W41, 1, "
                                "EUROPE/MADRID,ES/Spain";
    };
    e.Lugar_LostFocus();
    EXPECT_EQ(ventanas_atlas, 1);
    EXPECT_EQ(e.Lugar->text(), "Madrid");
    EXPECT_EQ(e.LatGra->text(), " 40");
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(VentanaNatal, CountryCheckOnEnteringThePlace) {
    escribe({kBrennan});
    Entradat& e = entradat();
    nucleo().lugar_atlas = "Paris";   // left by an earlier look-up
    e.Lugar->setText("Lyon");
    e.ComboPais->setEditText("spain");
    e.Lugar_GotFocus();
    EXPECT_EQ(e.ComboPais->currentText(), "ES/Spain");
    EXPECT_EQ(e.Lugar->text(), "Lyon");   // what the user typed stays
    EXPECT_TRUE(nucleo().revisar_lugar);
    EXPECT_TRUE(mensajes.empty());

    e.ComboPais->setEditText("Atlantis");
    e.Lugar_GotFocus();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, texto_idioma("Mensajes", "nopais"));
    EXPECT_EQ(mensajes[0].titulo, de_qstring(e.windowTitle()));
    EXPECT_EQ(mensajes[0].botones, caja::exclamacion);
    EXPECT_FALSE(nucleo().revisar_lugar);
    e.Lugar_LostFocus();   // disarmed: no look-up
    EXPECT_EQ(ventanas_atlas, 0);
    EXPECT_EQ(mensajes.size(), 1u);

    e.ComboPais->setEditText("IE/Ireland");   // put right: armed again
    e.Lugar_GotFocus();
    EXPECT_TRUE(nucleo().revisar_lugar);
}

TEST_F(VentanaNatal, WithoutTheListOfCountriesTheWindowStillWorks) {
    escribe({kBrennan});
    std::filesystem::remove(carpeta->archivo("paises.txt"));
    Entradat& e = entradat();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, "PAISES.TXT");
    EXPECT_EQ(mensajes[0].botones, caja::critico);
    EXPECT_EQ(e.ComboPais->count(), 0);
    e.ComboPais->setEditText("IE/Ireland");
    e.Lugar_GotFocus();   // nothing to check against: accepted
    EXPECT_TRUE(nucleo().revisar_lugar);
    EXPECT_EQ(mensajes.size(), 1u);
}

TEST_F(VentanaNatal, TheAtlasCommandFillsPlaceCountryAndCoordinates) {
    escribe({kBrennan});
    Entradat& e = entradat();
    pon_fecha(e, "1975", "7", "1", "6", "PM", "0", "0");
    e.ComboPais->setEditText("ES/Spain");
    e.Lugar->setText("somewhere");
    modal = [](QDialog& d) {
        auto& f = dynamic_cast<FormAtlas&>(d);
        // opened on the country alone: its places come when the country is chosen
        EXPECT_EQ(f.ComboPaises->currentText(), "ES/Spain");
        emit f.ComboPaises->activated(f.ComboPaises->currentIndex());
        const int i = f.Combo1->findText("Madrid, ", Qt::MatchStartsWith);
        f.Combo1->setCurrentIndex(i);
        emit f.Combo1->activated(i);
        f.ComOk->click();
        return f.result();
    };
    e.Mn_Atlas->trigger();
    EXPECT_EQ(e.Lugar->text(), "Madrid");
    EXPECT_EQ(e.ComboPais->currentText(), "ES/Spain");
    EXPECT_EQ(e.LatGra->text(), " 40");
    EXPECT_EQ(e.HusoHor->text(), "-2");   // summer time in 1975 Spain
    EXPECT_EQ(ventanas_atlas, 0);

    // cancelled: the place stays
    modal = [](QDialog& d) {
        dynamic_cast<FormAtlas&>(d).ComCancelar->click();
        return 0;
    };
    e.Mn_Atlas->trigger();
    EXPECT_EQ(e.Lugar->text(), "Madrid");
    EXPECT_TRUE(mensajes.empty());
}

// ---------------------------------------------------------------- files and photos

TEST_F(VentanaNatal, ChoosingAnotherPersonsFile) {
    escribe({kBrennan});
    std::filesystem::create_directory(carpeta->archivo("a.b"));
    carpeta->escribe("a.b/people.nat", bytes_de({kSorensen, kBrennan}));
    Entradat& e = entradat();
    DialogoComun& d = ventana_tv().CommonDialog;
    std::string pedido;
    d.respuesta = [&](const DialogoComun& dc) {
        pedido = dc.FileName + "|" + dc.Filter + "|" + std::to_string(dc.Flags) + "|" + dc.DialogTitle;
        return carpeta->archivo("a.b/people");   // typed without its extension
    };
    e.Mn_Natal->trigger();
    EXPECT_EQ(pedido, "*.nat|*.nat|4|Choose a persons file");
    EXPECT_EQ(nucleo().archivo_natal, "a.b/people.nat");
    EXPECT_EQ(e.windowTitle(), "Birth data [a.b/people.nat]");
    EXPECT_EQ(lee_prefer("Aspectos", "file_nat"), "a.b/people.nat");
    ASSERT_EQ(e.ComboNombre->count(), 2);
    EXPECT_EQ(e.ComboNombre->itemText(0), "Sorensen, Ingrid");

    d.respuesta = [](const DialogoComun&) { return std::string(); };   // cancelled
    e.fileNatal();
    EXPECT_EQ(nucleo().archivo_natal, "a.b/people.nat");
    d.CancelError = true;   // another feature wants cancels reported
    e.fileNatal();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, "Cancel was selected.");
    EXPECT_EQ(mensajes[0].titulo, texto_idioma("Mensajes", "No_Hay_Archivo"));
    EXPECT_EQ(nucleo().archivo_natal, "a.b/people.nat");

    d.CancelError = false;
    d.respuesta = [&](const DialogoComun&) { return carpeta->archivo("other.txt"); };
    e.fileNatal();
    EXPECT_EQ(nucleo().archivo_natal, "other.nat");
    EXPECT_EQ(e.ComboNombre->count(), 0);
}

TEST_F(VentanaNatal, ThePhotoCommandStoresTheFileNameAndSaves) {
    escribe({kBrennan, kSorensen});
    escribe_prefer("Nombres", "ultimo", "1");
    Entradat& e = entradat();
    DialogoComun& d = ventana_tv().CommonDialog;
    d.respuesta = [](const DialogoComun& dc) {
        EXPECT_EQ(dc.Filter, "*.jpg");
        EXPECT_EQ(dc.DialogTitle, "Choose the person's photo (a JPEG file)");
        return std::string("/home/someone/pictures/oisin.jpg");
    };
    e.Mn_foto->trigger();
    std::vector<RegistroNatal> v = lee_personas(carpeta->archivo("natal.nat"));
    EXPECT_EQ(nombre_limpio(campo(v[0].Foto)), "oisin.jpg");
    // a cancelled dialog keeps the photo and still saves
    d.respuesta = [](const DialogoComun&) { return std::string(); };
    e.Anio->setText("1992");
    e.Mn_foto->trigger();
    v = lee_personas(carpeta->archivo("natal.nat"));
    EXPECT_EQ(campo(v[0].Anio), "1992");
    EXPECT_EQ(nombre_limpio(campo(v[0].Foto)), "oisin.jpg");
    // another person saved next keeps her own photo
    elige(e, 1);
    e.ComGuardar->click();
    v = lee_personas(carpeta->archivo("natal.nat"));
    EXPECT_EQ(nombre_limpio(campo(v[1].Foto)), "Vk.jpg");
}

// ---------------------------------------------------------------- field rules

TEST_F(VentanaNatal, BoxesKeepOnlyValuesInRange) {
    escribe({kBrennan});
    Entradat& e = entradat();
    e.show();
    nucleo().datos_cambiados = false;
    e.Hora->setText("13");
    EXPECT_EQ(e.Hora->text(), "");
    e.Hora->setText("12");
    EXPECT_FALSE(nucleo().datos_cambiados);   // the hour alone marks nothing
    e.HusoHor->setText("-13");
    EXPECT_EQ(e.HusoHor->text(), "-13");
    e.HusoHor->setText("13");
    EXPECT_EQ(e.HusoHor->text(), "");
    EXPECT_TRUE(nucleo().datos_cambiados);
    e.Mes->setText("4");
    e.Dia->setText("31");
    EXPECT_EQ(e.Dia->text(), "");
    e.Mes->setText("1");
    e.Dia->setText("31");
    e.Mes->setText("4");
    EXPECT_EQ(e.Dia->text(), "31");   // checked only when the day changes

    // typed letters become capitals; pasted ones are not typed
    e.LatNS->clear();
    QTest::keyClick(e.LatNS, Qt::Key_N, Qt::NoModifier);
    EXPECT_EQ(e.LatNS->text(), "N");
    e.LatNS->setText("n");
    EXPECT_EQ(e.LatNS->text(), "");
    e.Zona->clear();
    QTest::keyClicks(e.Zona, "cet");
    EXPECT_EQ(e.Zona->text(), "CET");
}

// ---------------------------------------------------------------- the shipped persons

TEST_F(VentanaNatal, TheShippedPersonsAreSortedAndSaveUnchanged) {
    const std::string enviado = archivo();
    ASSERT_EQ(enviado.size() % 590, 0u);
    ASSERT_GE(enviado.size() / 590, 3u);
    std::vector<RegistroNatal> v = lee_personas(carpeta->archivo("natal.nat"));
    ordena_personas(v);
    EXPECT_EQ(bytes_de(v), enviado);
    escribe_prefer("Nombres", "ultimo", "1");
    Entradat& e = entradat();
    for (int i = 0; i < e.ComboNombre->count(); ++i) {
        elige(e, i);
        e.ComGuardar->click();
        EXPECT_EQ(archivo(), enviado) << e.ComboNombre->itemText(i).toStdString();
    }
    EXPECT_TRUE(mensajes.empty());
    // every one of them is a place of the atlas at the time stored
    for (int i = 0; i < e.ComboNombre->count(); ++i) {
        elige(e, i);
        const QString huso = e.HusoHor->text(), grados = e.LatGra->text();
        e.Lugar_GotFocus();
        e.Lugar_LostFocus();
        EXPECT_EQ(Val(de_qstring(e.HusoHor->text())), Val(de_qstring(huso))) << i;
        EXPECT_EQ(Val(de_qstring(e.LatGra->text())), Val(de_qstring(grados))) << i;
    }
    EXPECT_EQ(ventanas_atlas, 0);
    EXPECT_TRUE(mensajes.empty());
}

// ---------------------------------------------------------------- the picker

TEST_F(VentanaNatal, ThePickerFindsByAnyPartOfTheName) {
    escribe({persona("Hannover, Carl"), persona("Lee, Ann", "1950"), persona("Lee, Ann", "1960"),
             persona("Moss, Kay")});
    escribe_prefer("Nombres", "ultimo", "4");
    Entradat& e = entradat();
    const RegistroNatal mostrado = nucleo().reg_natal;
    FormNombre f(&e);
    EXPECT_EQ(f.windowTitle(), "Find person");
    EXPECT_EQ(f.ComAcep->text(), "&Accept");
    f.Form_Activate();
    EXPECT_EQ(f.ListaNombre->count(), 4);
    struct Caso { const char* buscado; int n; };
    for (const Caso& c : {Caso{"lee", 2}, Caso{"e, a", 2}, Caso{"ANN", 3}, Caso{"  moss ", 1}, Caso{"x", 0}}) {
        f.TexElegido->setText(c.buscado);
        EXPECT_EQ(f.ListaNombre->count(), c.n) << c.buscado;
    }
    // reading the file for the list leaves the person shown alone
    EXPECT_EQ(bytes_registro(nucleo().reg_natal), bytes_registro(mostrado));
    // accepting with nothing selected just closes
    f.TexElegido->setText("lee");
    f.ComAcep->click();
    EXPECT_EQ(e.ListIndex(), 3);
    // either of two equal names selects the first of them
    f.TexElegido->setText("lee");
    f.ListaNombre->setCurrentRow(1);
    QTest::keyClick(f.ListaNombre, Qt::Key_Return);
    EXPECT_EQ(e.ListIndex(), 1);
    EXPECT_EQ(e.Anio->text(), "1950");
    EXPECT_EQ(f.TexElegido->text(), "");
    // cancel: no choice
    f.ComCancel->click();
    EXPECT_EQ(f.nombre_elegido, "");
    EXPECT_EQ(e.ListIndex(), 1);
}

// ---------------------------------------------------------------- nothing stored but what was typed

TEST_F(VentanaNatal, CharactersThePersonsFileCannotHoldAreRefusedAndNamed) {
    escribe({kBrennan});
    Entradat& e = entradat();
    struct Caso { QString nombre, lugar; const char* nombrados; };
    const Caso casos[] = {
        {QString::fromUtf8("Иванов, Пётр"), "Dublin", "U+0418 U+0432 U+0430 U+043D U+043E U+041F U+0451 U+0442 U+0440"},
        // a second one was stored as "??????, ????" too, over the first
        {QString::fromUtf8("Петров, Иван"), "Dublin", "U+041F U+0435 U+0442 U+0440 U+043E U+0432 U+0418 U+0430 U+043D"},
        {"Lee, Ann", QString::fromUtf8("Москва"), "U+041C U+043E U+0441 U+043A U+0432 U+0430"},
        {QString::fromUtf8("Lee, Ann \U0001F600"), "Dublin", "U+1F600"},
    };
    for (const Caso& c : casos) {
        mensajes.clear();
        e.ComboNombre->setEditText(c.nombre);
        pon_fecha(e, "1990", "2", "17", "11", "PM", "5", "0");
        e.Lugar->setText(c.lugar);
        e.ComGuardar->click();
        ASSERT_EQ(mensajes.size(), 1u) << c.nombrados;
        EXPECT_EQ(mensajes[0].texto, texto_idioma_con("Mensajes", "no_1252", c.nombrados));
        EXPECT_EQ(mensajes[0].botones, caja::critico);
        EXPECT_EQ(archivo(), bytes_de({kBrennan}));
    }
    // the letters of Windows-1252 are stored as typed
    mensajes.clear();
    e.ComboNombre->setEditText(QString::fromUtf8("Núñez, Željko"));
    e.Lugar->setText(QString::fromUtf8("Málaga"));
    e.ComGuardar->click();
    EXPECT_TRUE(mensajes.empty());
    const std::vector<RegistroNatal> v = lee_personas(carpeta->archivo("natal.nat"));
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(texto_persona(v[1]), "N\xFA\xF1" "ez, \x8E" "eljko");
    EXPECT_EQ(nombre_limpio(campo(v[1].Lugar)), "M\xE1laga,IE/Ireland");
}

TEST_F(VentanaNatal, EveryBoxHoldsNoMoreThanItsFieldAndNothingIsCutWhenStored) {
    escribe({kBrennan});
    Entradat& e = entradat();
    // typed past its field, a box keeps what the record can hold
    struct Caja { QLineEdit* caja; int largo; };
    const Caja cajas[] = {{e.Zona, 5}, {e.Lugar, 125}, {e.ComboPais->lineEdit(), 125}, {e.ComboNombre->lineEdit(), 52}};
    for (const Caja& c : cajas) {
        c.caja->clear();
        QTest::keyClicks(c.caja, QString(200, 'K'));
        EXPECT_EQ(c.caja->text().size(), c.largo) << c.caja->objectName().toStdString();
    }
    e.Zona->setText("CET");
    // what the boxes hold together, or a name piece, may still be too long: refused, never cut
    struct Caso { std::string nombre, lugar, pais, clave, cifra; };
    const Caso casos[] = {
        {"Brennan, Oisin", std::string(116, 'p'), "IE/Ireland", "lugar_largo", "126"},
        {std::string(26, 's') + ", Ann", "Dublin", "IE/Ireland", "nombre_largo", "25"},
        {"Lee, " + std::string(26, 'n'), "Dublin", "IE/Ireland", "nombre_largo", "25"},
    };
    for (const Caso& c : casos) {
        mensajes.clear();
        e.ComboNombre->setEditText(a_qstring(c.nombre));
        e.Lugar->setText(a_qstring(c.lugar));
        e.ComboPais->setEditText(a_qstring(c.pais));
        e.ComGuardar->click();
        ASSERT_EQ(mensajes.size(), 1u) << c.clave;
        EXPECT_EQ(mensajes[0].texto, texto_idioma_con("Mensajes", c.clave, c.cifra));
        EXPECT_EQ(archivo(), bytes_de({kBrennan}));
    }
    // at the very width: stored whole, the country kept
    mensajes.clear();
    e.ComboNombre->setEditText(a_qstring(std::string(25, 's') + ", " + std::string(25, 'n')));
    e.Lugar->setText(a_qstring(std::string(115, 'p')));
    e.ComGuardar->click();
    EXPECT_TRUE(mensajes.empty());
    const std::vector<RegistroNatal> v = lee_personas(carpeta->archivo("natal.nat"));
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(campo(v[1].Lugar), std::string(115, 'p') + ",IE/Ireland");
    EXPECT_EQ(campo(v[1].Apellido), std::string(25, 's'));
    EXPECT_EQ(campo(v[1].Zona), "CET  ");
}

TEST_F(VentanaNatal, AnImpossibleHourOrMinuteIsRefusedNeverStoredAsAnother) {
    escribe({kBrennan});
    Entradat& e = entradat();
    struct Caso { const char* hora; const char* minutos; const char* clave; };
    // typed as a user types: the box's rule empties "25" and "60" on the last key
    const Caso casos[] = {{"25", "30", "hora_natal"}, {"", "30", "hora_natal"}, {"13", "30", "hora_natal"},
                          {"7", "60", "minutos_natal"}, {"7", "", "minutos_natal"}, {"7", "99", "minutos_natal"}};
    for (const Caso& c : casos) {
        mensajes.clear();
        elige(e, 0);
        e.Hora->clear();
        QTest::keyClicks(e.Hora, c.hora);
        e.Minutos->clear();
        QTest::keyClicks(e.Minutos, c.minutos);
        e.ComGuardar->click();
        ASSERT_EQ(mensajes.size(), 1u) << c.hora << ":" << c.minutos;
        EXPECT_EQ(mensajes[0].texto, texto_idioma("Mensajes", c.clave));   // as a missing day
        EXPECT_EQ(mensajes[0].titulo, de_qstring(e.windowTitle()));
        EXPECT_EQ(mensajes[0].botones, caja::critico);
        EXPECT_EQ(archivo(), bytes_de({kBrennan}));
    }
    // an unknown time needs neither; hour 12 AM stays midnight
    mensajes.clear();
    elige(e, 0);
    elige_tipo_hora(e, 0);
    e.ComGuardar->click();
    EXPECT_TRUE(mensajes.empty());
    RegistroNatal r;
    ASSERT_TRUE(lee_registro(carpeta->archivo("natal.nat"), 1, r));
    EXPECT_EQ(campo(r.Hora), "24");
}

// Each range a text states ("<what> from A to B" or "<what> A to B", blanks as in a
// wrapped line) is the one the box takes: both ends stay, one beyond either end is emptied.
void rango_como_la_caja(const std::string& texto, const std::string& que, CajaNatal caja) {
    const std::string plano = std::regex_replace(texto, std::regex(R"(\s+)"), " ");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(plano, m, std::regex(que + R"( (?:from )?(-?\d+) to (-?\d+))"))) << que;
    const double a = std::stod(m[1].str()), b = std::stod(m[2].str());
    EXPECT_TRUE(valor_aceptado(caja, Str(a))) << que << " " << a;
    EXPECT_TRUE(valor_aceptado(caja, Str(b))) << que << " " << b;
    EXPECT_FALSE(valor_aceptado(caja, Str(a - 1))) << que << " " << a - 1;
    EXPECT_FALSE(valor_aceptado(caja, Str(b + 1))) << que << " " << b + 1;
}

// The hour message and the help page say what the boxes and the save take.
TEST_F(VentanaNatal, TheHourMessageAndTheHelpPageStateTheRangesTheBoxesTake) {
    const std::string hora = texto_idioma("Mensajes", "hora_natal");
    rango_como_la_caja(hora, "hour", CajaNatal::hora);
    // the save takes the same whole hours
    std::smatch m;
    ASSERT_TRUE(std::regex_search(hora, m, std::regex(R"(from (\d+) to (\d+))")));
    const int a = std::stoi(m[1].str()), b = std::stoi(m[2].str());
    for (const int h : {a - 1, a, b, b + 1}) {
        CamposNatales c = campos_de("Lee, Ann");
        c.hora = std::to_string(h);
        EXPECT_EQ(revisa_guardado(c) == FalloCampos::hora, h < a || h > b) << h;
    }

    const std::string ayuda = carpeta->lee("English/Help-Natal_data.htm");
    struct Caso { const char* que; CajaNatal caja; };
    const Caso casos[] = {
        {"hour", CajaNatal::hora},           {"month", CajaNatal::mes},
        {"seconds", CajaNatal::segundos},    {"offset hours", CajaNatal::huso_hor},
        {"longitude", CajaNatal::lon_gra},   {"latitude", CajaNatal::lat_gra},
    };
    for (const Caso& c : casos) rango_como_la_caja(ayuda, c.que, c.caja);
}

// A place the atlas does not know is refused in boxes named by the window it was typed in.
TEST_F(VentanaNatal, TheAtlasRefusalsOfATypedPlaceCarryTheWindowsTitle) {
    escribe({kBrennan});
    Entradat& e = entradat();
    conecta_atlas();   // the atlas's messages as the program shows them
    servicios_atlas().muestra_ventana = [] {};
    teclea_nombre(e, "Lee, Ann");
    e.ComboPais->setEditText("ES/Spain");
    e.Lugar->setText("Nowhereville");
    e.Lugar_GotFocus();
    e.Lugar_LostFocus();
    ASSERT_EQ(mensajes.size(), 2u);
    EXPECT_NE(mensajes[0].texto.find(texto_idioma("Mensajes", "Nolugar")), std::string::npos);
    EXPECT_EQ(mensajes[1].texto, texto_idioma("Mensajes", "lugar_borrado"));
    for (const Mensaje& m : mensajes) EXPECT_EQ(m.titulo, de_qstring(e.windowTitle())) << m.texto;
    // outside the window's check a box without a title is the program's again
    mensajes.clear();
    mensaje("x");
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].titulo, "");
}

TEST_F(VentanaNatal, ADateChangedAfterTheLookUpFindsTheZoneAgainBeforeSaving) {
    escribe({kBrennan});
    Entradat& e = entradat();
    e.ComboPais->setEditText("ES/Spain");
    e.Lugar->setText("Madrid");
    pon_fecha(e, "1990", "7", "17", "11", "PM", "5", "0");
    e.Lugar_GotFocus();
    e.Lugar_LostFocus();
    EXPECT_EQ(e.HusoHor->text(), "-2");   // summer time
    e.Mes->setText("2");                  // a February birth after all
    e.ComGuardar->click();
    RegistroNatal r;
    ASSERT_TRUE(lee_registro(carpeta->archivo("natal.nat"), 1, r));
    EXPECT_EQ(campo(r.Mes), "02");
    EXPECT_EQ(campo(r.HusoHor), "-01");
    EXPECT_TRUE(mensajes.empty());

    // a zone typed over the one found is the user's own
    pon_fecha(e, "1990", "7", "17", "11", "PM", "5", "0");
    e.Lugar_GotFocus();
    e.Lugar_LostFocus();
    EXPECT_EQ(e.HusoHor->text(), "-2");
    e.HusoHor->clear();
    QTest::keyClicks(e.HusoHor, "-3");
    e.Mes->setText("2");
    e.ComGuardar->click();
    ASSERT_TRUE(lee_registro(carpeta->archivo("natal.nat"), 1, r));
    EXPECT_EQ(campo(r.HusoHor), "-03");
}

// The zone box follows the date and time as the user types them, showing the zone Save will
// store; a date still being typed changes nothing, and a zone typed over the one found stays.
TEST_F(VentanaNatal, TheZoneBoxFollowsTheDateAndTimeAsTheyAreTyped) {
    escribe({kBrennan});
    Entradat& e = entradat();
    e.ComboPais->setEditText("DE/Germany");
    e.Lugar->setText("Berlin");
    pon_fecha(e, "1990", "7", "17", "11", "PM", "5", "0");
    e.Lugar_GotFocus();
    e.Lugar_LostFocus();
    ASSERT_EQ(e.HusoHor->text(), "-2");   // summer time
    auto teclea = [](QLineEdit* caja, const char* t) {
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_Backspace);
        QTest::keyClicks(caja, t);
    };
    struct Caso {
        QLineEdit* caja;
        const char* texto;
        const char* huso;
    };
    const Caso casos[] = {
        {e.Mes, "1", "-1"},     // January: winter time at once, before any save
        {e.Mes, "9", "-2"},
        {e.Mes, "", "-2"},      // a month being retyped is no moment yet
        {e.Mes, "10", "-1"},    // 17 October 1990: summer time had ended on 30 September
        {e.Mes, "9", "-2"},
        {e.Anio, "1970", "-1"}, // no summer time in 1970
        {e.Anio, "1980", "-2"},
    };
    for (const Caso& c : casos) {
        teclea(c.caja, c.texto);
        EXPECT_EQ(e.HusoHor->text(), c.huso) << c.caja->objectName().toStdString() << " " << c.texto;
    }
    e.ComGuardar->click();
    RegistroNatal r;
    ASSERT_TRUE(lee_registro(carpeta->archivo("natal.nat"), 1, r));
    EXPECT_EQ(campo(r.HusoHor), "-02");   // what the box showed

    // an offset the user typed over the found one stays, as Save keeps it
    teclea(e.HusoHor, "-3");
    teclea(e.Mes, "1");
    EXPECT_EQ(e.HusoHor->text(), "-3");
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(VentanaNatal, APlaceTheAtlasLacksClearsTheCoordinatesOfThePlaceBefore) {
    // a village typed by hand with its coordinates, not in the atlas
    CamposNatales c = campos_de("Walsh, Nora");
    c.lugar = "Ballyfin";
    RegistroNatal walsh;
    llena_registro(c, "", walsh);
    escribe({kBrennan, walsh});
    escribe_prefer("Nombres", "ultimo", "2");
    Entradat& e = entradat();
    ASSERT_EQ(e.Lugar->text(), "Ballyfin");
    // passing through its own place keeps the coordinates it has
    e.Lugar_GotFocus();
    e.Lugar_LostFocus();
    EXPECT_EQ(e.LatGra->text(), "53 ");
    EXPECT_EQ(cuenta_mensajes("lugar_borrado"), 0);

    // another place the atlas lacks: the coordinates and zone of Ballyfin go, and it says so
    mensajes.clear();
    e.Lugar->setText("Nowhereville");
    e.Lugar_GotFocus();
    e.Lugar_LostFocus();
    EXPECT_EQ(ventanas_atlas, 2);
    for (QLineEdit* caja : {e.LatGra, e.LatMin, e.LatSeg, e.LatNS, e.LonGra, e.LonMin, e.LonSeg, e.LonEW, e.Zona,
                            e.HusoHor, e.HusoMin})
        EXPECT_EQ(caja->text(), "") << caja->objectName().toStdString();
    EXPECT_EQ(cuenta_mensajes("lugar_borrado"), 1);
    // coordinates typed for it then are its own
    QTest::keyClicks(e.LatGra, "52");
    e.Lugar_GotFocus();
    e.Lugar_LostFocus();
    EXPECT_EQ(e.LatGra->text(), "52");
    EXPECT_EQ(cuenta_mensajes("lugar_borrado"), 1);
}

TEST_F(VentanaNatal, TheCurrentAndPreviousPersonFollowThemThroughSavesAndDeletions) {
    escribe({kBrennan, kSorensen});
    escribe_prefer("Nombres", "ultimo", "2");      // Sorensen
    escribe_prefer("Nombres", "penultimo", "1");   // Brennan
    Entradat& e = entradat();
    teclea_nombre(e, "Abbot, Ann");   // sorted before both
    e.ComGuardar->click();
    std::vector<RegistroNatal> v = lee_personas(carpeta->archivo("natal.nat"));
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(texto_persona(v[0]), "Abbot, Ann");
    EXPECT_EQ(clave_prefer("ultimo"), " 3");
    EXPECT_EQ(clave_prefer("penultimo"), " 2");

    // deleting Abbot moves both back
    teclea_nombre(e, "Abbot, Ann");
    respuesta = caja::r_si;
    e.ComBorrar->click();
    EXPECT_EQ(archivo(), bytes_de({kBrennan, kSorensen}));
    EXPECT_EQ(clave_prefer("ultimo"), " 2");
    EXPECT_EQ(clave_prefer("penultimo"), " 1");

    // the previous person of another persons file is not this file's
    escribe_prefer("Aspectos", "pre_file_nat", "otros.nat");
    escribe_prefer("Nombres", "penultimo", "2");
    teclea_nombre(e, "Abbot, Ann");
    e.ComGuardar->click();
    EXPECT_EQ(clave_prefer("ultimo"), " 3");
    EXPECT_EQ(clave_prefer("penultimo"), "2");
    // and the window shows who "<<" and the chart button will: Sorensen stays current
    RegistroNatal r;
    ASSERT_TRUE(lee_registro(carpeta->archivo("natal.nat"), 3, r));
    EXPECT_EQ(bytes_registro(r), bytes_registro(kSorensen));
}

}  // namespace
