// The main window's menu tree, captions and check marks after load, the window caption,
// easy and advanced mode, and the command table.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <filesystem>

#include "core/nombres.h"
#include "core/textos.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "platform/texto1252.h"
#include "tests/mainwin/ventana_prueba.h"

namespace {

// A language file whose every text names its section and key ("PA:temas"), so a caption
// shows where it was looked up. Keys are written as the Overview spells them, which is
// not always the case the menu looks them up in.
std::string idioma_prueba() {
    // One language-file section: nombre goes between the brackets, claves become its keys, and
    // prefijo marks every value, so two sections that use the same key still give different
    // captions.
    struct Seccion { const char* nombre; const char* prefijo; std::vector<std::string> claves; };
    // Adding a key here can break a test that relies on its absence: Mn_Parans is expected to have
    // an empty caption because [Pantalla] has no parans entry in this list.
    const std::vector<Seccion> secciones = {
        {"Datos Natales", "DN", {"Archivo", "Entrar", "GuardaCarta", "GoogleEarth", "Ver", "Posiciones", "OpTransitos",
                                 "Preferencias", "Aspectos", "Colores", "Salir", "Color1", "Color2"}},
        {"Pantalla", "PA", {"temas", "cargar_mul", "Media", "media_mundial", "invest", "profamilias", "Imprimir",
                            "Imprimecarta", "Velkagraf", "Sel_tiempo", "personal", "2horas", "6horas", "hoy", "3dias",
                            "semana", "detalle", "mes", "6mes", "anio", "mundial", "tipoCarta", "ecliptica", "arecta",
                            "ascension", "horizont", "meridiana", "carta_helio", "zenith", "indep", "imprimeahora",
                            "mcdistze", "aspectario", "vReparto", "DPrimarias", "PlacidusNO", "PlacidusSI", "RegioNO",
                            "RegioSI", "unGrado", "planetascasas", "cnpa", "capn", "cnps", "cspn", "describe_simbol",
                            "Ayuda_SN", "porcentaje", "residen", "De_carta", "De_grafica", "fileasp", "Ayuda",
                            "manual", "glosario", "menu"}},
        {"Grafico", "GR", {"Guardar", "Cargar", "Datos", "datos_carta", "puntuacion", "grafnatnat", "graftranat",
                           "graftratra", "grafsinnat", "grafamistad", "compatarchivo", "mezclar"}},
        {"Nombres", "NO", {"Carta", "Uso", "Facil", "Avanzado"}},
        {"Mensajes", "ME", {"armonico", "acercade0", "leeEsto"}},
        {"Casas", "CA", {"Sistema", "Campanus", "Iguales", "Koch", "Meridianas", "Morinus", "Placidus", "Porfirio",
                         "Regiomontanus", "Topocentricas", "Solares", "Nocasas", "Alcabitus", "avertex", "nodolunares",
                         "lunares", "lunaresCero", "nodolunaresCero", "avertexCero", "IgualesCero", "puntoeste",
                         "puntoesteCero", "MeridianasCero"}},
    };
    std::string t;
    // Each section becomes a header line followed by one line per key, ended by CR LF as in an ini
    // file. The entry Koch of Casas, with prefix CA, comes out as "[Casas]" and then
    // "Koch=CA:Koch".
    for (const Seccion& s : secciones) {
        t += std::string("[") + s.nombre + "]\r\n";
        for (const std::string& k : s.claves) t += k + "=" + s.prefijo + ":" + k + "\r\n";
    }
    // Access keys, a tool tip's "&" and the program's name.
    t += "[Nombres]\r\nColor_carta=NO:Color_&carta\r\n[Datos Natales]\r\nPrograma=VK\r\n";
    // The text now holds [Nombres] and [Datos Natales] twice. The caption test expects the VK of
    // the second [Datos Natales] block, so these tests depend on a lookup that goes on past the
    // first block of that name.
    return t;
}

// Fixture whose windows load with the traceable captions of idioma_prueba. A test stores its
// settings first and then calls crea(), because the marks, names and colours are read from the
// files while the window loads.
class Menus : public VentanaPrueba {
protected:
    // The base set-up has to come first, since carpeta is used right after it. The language file
    // is replaced here, before a test body can create a window, so the first load already sees the
    // marked texts.
    void SetUp() override {
        VentanaPrueba::SetUp();
        carpeta->escribe("velkac_en.ini", idioma_prueba());
    }
    // The text is taken as the action holds it, without stripping anything, so an access-key "&"
    // in a caption would count in a comparison.
    static std::string texto(const QAction* a) { return de_qstring(a->text()); }
};

// Compares each item's caption with the section prefix and key it should have been looked up by,
// so a caption taken from the wrong section fails even where the words would look alike. Two items
// may share a key, as both wave menus do with PA:Velkagraf, and MnImprime_carta joins two lookups
// with a blank.
TEST_F(Menus, CadaItemTomaSuCaptionDeSuSeccionYClave) {
    // The residence has to be stored before the window loads, because the load puts it in brackets
    // after the caption: PA:residen becomes "PA:residen [Madrid,Spain]".
    escribe_prefer("Predic", "reside", "Madrid,Spain");
    tv& t = crea();
    // item is the action's object name in UTF-8, which is why the names with an n-tilde are spelt
    // with the bytes C3 B1; caption is the full expected text.
    struct Caso { const char* item; const char* caption; };
    const Caso casos[] = {
        {"mn_penultimo", "<<"},
        {"Mn_Archivo", "DN:Archivo"}, {"Mn_Guardar_Grafico", "GR:Guardar"}, {"Mn_Entra_Datos", "DN:Entrar"},
        {"mn_Guardar_carta", "DN:GuardaCarta"}, {"Mn_Temas", "PA:temas"}, {"Mn_cargar_grafico", "GR:Cargar"},
        {"Mn_Cargar_multiple", "PA:cargar_mul"}, {"Mn_Datos_Grafico", "GR:Datos"},
        {"Mn_sinastria_archivo", "GR:compatarchivo"}, {"Mn_calcula_media", "PA:Media"},
        {"Mn_Media_mundial", "PA:media_mundial"}, {"Mn_investigar", "PA:invest"},
        {"mn_google_earth", "DN:GoogleEarth"}, {"mn_procesa_familias", "PA:profamilias"},
        {"MnImprime_carta", "PA:Imprimir PA:Imprimecarta"}, {"mn_salir", "DN:Salir"},
        {"Mn_Grafico_Futuro", "PA:Velkagraf"}, {"Mn_grafacil_futuro", "PA:Velkagraf"},
        {"Mn_sel_periodo", "PA:Sel_tiempo"}, {"Mn_Vg_Personal", "PA:personal"},
        {"mn_2h", "PA:2horas"}, {"mn_6h", "PA:6horas"}, {"mn_hoy", "PA:hoy"}, {"Mn_3d", "PA:3dias"},
        {"mn_semana", "PA:semana"}, {"mn_semanad", "PA:detalle"}, {"mn_mes", "PA:mes"}, {"mn_6mes", "PA:6mes"},
        {"mn_a\xC3\xB1o", "PA:anio"}, {"Mn_Vg_Mundial", "PA:mundial"}, {"mn_2h_m", "PA:2horas"},
        {"mn_6h_m", "PA:6horas"}, {"mn_hoy_m", "PA:hoy"}, {"Mn_3d_m", "PA:3dias"}, {"mn_semana_m", "PA:semana"},
        {"mn_semana_md", "PA:detalle"}, {"mn_mes_m", "PA:mes"}, {"mn_a\xC3\xB1o_m", "PA:anio"},
        {"mn_tipo_carta", "PA:tipoCarta"}, {"mn_ecliptica", "PA:ecliptica"}, {"mn_Ascension_Recta", "PA:arecta"},
        {"mn_Ascension", "PA:ascension"}, {"mn_horizont", "PA:horizont"}, {"mn_meridiana", "PA:meridiana"},
        {"mn_helio", "PA:carta_helio"}, {"mn_zenith", "PA:zenith"}, {"mn_Ver", "DN:Ver"},
        {"mn_independizar", "PA:indep"}, {"Mn_Grafico_Natal", "NO:Carta"}, {"Mn_ahora", "PA:imprimeahora"},
        {"mn_mc_zenith", "PA:mcdistze"}, {"Mn_Posiciones", "GR:datos_carta"}, {"Mn_Aspectario", "PA:aspectario"},
        {"mn_Ver_Reparto", "PA:vReparto"}, {"Mn_lista_transitos", "DN:OpTransitos"},
        {"Mn_DPrimarias", "PA:DPrimarias"}, {"Mn_Placidus_NO", "PA:PlacidusNO"}, {"Mn_Placidus_SI", "PA:PlacidusSI"},
        {"Mn_regio_NO", "PA:RegioNO"}, {"Mn_Regio_SI", "PA:RegioSI"}, {"mn_grado", "PA:unGrado"},
        {"Mn_armonico", "ME:armonico"}, {"mn_planet_casas", "PA:planetascasas"},
        {"mn_casasnatales_planetasahora", "PA:cnpa"}, {"mn_casasahora_planetasnatales", "PA:capn"},
        {"mn_casasnatales_planetassinastria", "PA:cnps"}, {"mn_casassinastria_planetasnatales", "PA:cspn"},
        {"Mn_Puntuacion", "GR:puntuacion"}, {"Mn_Grafico_natnat", "GR:grafnatnat"},
        {"Mn_Grafico_tranat", "GR:graftranat"}, {"Mn_Grafico_tratra", "GR:graftratra"},
        {"Mn_Compatibilidad", "GR:grafsinnat"}, {"Mn_Amistad", "GR:grafamistad"},
        {"Mn_Preferencias", "DN:Preferencias"}, {"Mn_Describe", "PA:describe_simbol"},
        {"Mn_Ayuda_SN", "PA:Ayuda_SN"}, {"Mn_porcentaje", "PA:porcentaje"}, {"mn_uso", "NO:Uso"},
        {"Mn_uso_facil", "NO:Facil"}, {"Mn_uso_avanzado", "NO:Avanzado"},
        {"Mn_residencia", "PA:residen [Madrid,Spain]"}, {"Mn_Aspectos", "DN:Aspectos"},
        {"Mn_asp_natales", "PA:De_carta"}, {"Mn_asp_ondas", "PA:De_grafica"}, {"Mn_Sistema_Casas", "CA:Sistema"},
        {"mn_Alcabitus", "CA:Alcabitus"}, {"Mn_Campanus", "CA:Campanus"}, {"Mn_Iguales", "CA:Iguales"},
        {"Mn_iguales_cero", "CA:IgualesCero"}, {"Mn_Koch", "CA:Koch"}, {"Mn_Meridianas", "CA:Meridianas"},
        {"Mn_Meridianas_cero", "CA:MeridianasCero"}, {"Mn_Morinus", "CA:Morinus"}, {"Mn_Placidus", "CA:Placidus"},
        {"Mn_Porfirio", "CA:Porfirio"}, {"Mn_Regiomontanus", "CA:Regiomontanus"},
        {"Mn_Topocentricas", "CA:Topocentricas"}, {"Mn_Punto_este", "CA:puntoeste"},
        {"Mn_Punto_este_cero", "CA:puntoesteCero"}, {"Mn_Solares", "CA:Solares"}, {"Mn_lunares", "CA:lunares"},
        {"Mn_lunares_cero", "CA:lunaresCero"}, {"mn_nodolunares", "CA:nodolunares"},
        {"Mn_Nodo_Lunares_cero", "CA:nodolunaresCero"}, {"Mn_aVertex", "CA:avertex"},
        {"Mn_aVertex_cero", "CA:avertexCero"}, {"mn_Nocasas", "CA:Nocasas"}, {"Mn_Colores", "DN:Colores"},
        {"Mn_Color_Carta", "NO:Carta"}, {"Mn_Color_asp", "DN:Aspectos"}, {"Mn_color_graf", "GR:mezclar"},
        {"Mn_Archivo_Aspectos", "PA:fileasp"}, {"Mn_Help", "PA:Ayuda"}, {"Mn_manual", "PA:manual"},
        {"mn_glosario", "PA:glosario"}, {"mn_acerca", "ME:acercade0"}, {"mn_lee_esto", "ME:leeEsto"},
    };
    for (const Caso& c : casos) {
        // fromUtf8 decodes the two-byte n-tilde of names such as mn_a\xC3\xB1o. The ASSERT below
        // ends the test on a misspelt name before the null pointer would be dereferenced.
        const QAction* a = t.findChild<QAction*>(QString::fromUtf8(c.item));
        ASSERT_NE(a, nullptr) << c.item;
        EXPECT_EQ(texto(a), c.caption) << c.item;
    }
    // Items without a caption of their own keep a placeholder, never shown.
    for (const char* oculto : {"Mn_Compilar", "Mn_lista_tran", "mn_Imprimir", "Mn_Calcula_detalle"})
        EXPECT_FALSE(t.findChild<QAction*>(oculto)->isVisible()) << oculto;
}

// Pins the order and nesting of the menus by object name. The lists include separators and hidden
// items, because QWidget::actions() returns every action added, so moving, adding or removing any
// of them means changing the expected lists too.
TEST_F(Menus, ElArbolTieneElOrdenYLosSubmenusDeLaVentana) {
    tv& t = crea();
    // The menu bar, left to right (hidden items included).
    std::vector<std::string> barra;
    for (const QAction* a : t.menuBar()->actions()) barra.push_back(a->objectName().toStdString());
    const std::vector<std::string> esperada = {"mn_penultimo", "Mn_Archivo", "Mn_Grafico_Futuro", "Mn_grafacil_futuro",
                                               "mn_tipo_carta", "mn_Ver", "mn_Imprimir", "Mn_Preferencias",
                                               "Mn_Archivo_Aspectos", "Mn_Help", "mn_lee_esto"};
    EXPECT_EQ(barra, esperada);
    // A submenu shows up twice in this table: as an item in its parent's list and as the menu of a
    // case of its own. Mn_Puntuacion, for example, is listed under mn_Ver and then opened to check
    // its six items.
    struct Caso { const char* menu; std::vector<std::string> items; };
    const Caso casos[] = {
        {"Mn_Archivo", {"Mn_Guardar_Grafico", "Mn_Entra_Datos", "mn_Guardar_carta", "Mn_Temas", "Mn_conv_atlas",
                        "Mnray", "Mn_cargar_grafico", "Mn_Cargar_multiple", "Mn_Datos_Grafico", "Mn_sinastria_archivo",
                        "MnRaya", "Mn_calcula_media", "Mn_Media_mundial", "Mn_investigar", "Mn_Compilar", "Mn_Parans",
                        "Mn_Jugar", "mn_google_earth", "mn_procesa_familias", "Mn00000", "MnImprime_carta", "mn_salir"}},
        {"Mn_grafacil_futuro", {"Mn_sel_periodo", "Mn000", "Mn_Vg_Personal", "Mn_Vg_Mundial"}},
        {"Mn_Vg_Personal", {"mn_2h", "mn_6h", "mn_hoy", "Mn_3d", "mn_semana", "mn_semanad", "mn_mes", "mn_6mes",
                            "mn_a\xC3\xB1o"}},
        {"Mn_Vg_Mundial", {"mn_2h_m", "mn_6h_m", "mn_hoy_m", "Mn_3d_m", "mn_semana_m", "mn_semana_md", "mn_mes_m",
                           "mn_a\xC3\xB1o_m"}},
        {"mn_tipo_carta", {"mn_ecliptica", "mn_Ascension_Recta", "mn_Ascension", "mn_horizont", "mn_meridiana",
                           "Mn_lineacoor", "mn_helio", "mn_zenith"}},
        {"mn_Ver", {"mn_independizar", "Mn_Grafico_Natal", "Mn_ahora", "mn_mc_zenith", "Mn_Posiciones",
                    "Mn_Aspectario", "mn_Ver_Reparto", "Mn_lista_transitos", "Mn_DPrimarias", "mn_grado",
                    "Mn_armonico", "mn_planet_casas", "MnNada", "Mn_Puntuacion", "Mnada"}},
        {"Mn_Puntuacion", {"Mn_Grafico_natnat", "Mn_Grafico_tranat", "Mn_Grafico_tratra", "Mn_Compatibilidad",
                           "Mn_Amistad", "Mn_lista_tran"}},
        {"Mn_Preferencias", {"Mn_Describe", "Mn_Ayuda_SN", "Mn_porcentaje", "Mn_Calcula_detalle", "mn_uso",
                             "Mn_residencia", "Mn_Aspectos", "Mn_Sistema_Casas", "Mn_Colores"}},
        {"Mn_Sistema_Casas", {"mn_Alcabitus", "Mn_Campanus", "Mn_Iguales", "Mn_iguales_cero", "Mn_Koch",
                              "Mn_Meridianas", "Mn_Meridianas_cero", "Mn_Morinus", "Mn_Placidus", "Mn_Porfirio",
                              "Mn_Regiomontanus", "Mn_Topocentricas", "Mn_Punto_este", "Mn_Punto_este_cero",
                              "Mn_Solares", "Mn_lunares", "Mn_lunares_cero", "mn_nodolunares", "Mn_Nodo_Lunares_cero",
                              "Mn_aVertex", "Mn_aVertex_cero", "mn_Nocasas"}},
        {"Mn_Help", {"Mn_manual", "mn_glosario", "mn_ay0", "mn_acerca"}},
    };
    for (const Caso& c : casos) {
        // menu() is asked with the same object name that the submenu's action carries in its
        // parent, so one spelling serves both lookups.
        const QMenu* m = t.menu(c.menu);
        ASSERT_NE(m, nullptr) << c.menu;
        std::vector<std::string> items;
        for (const QAction* a : m->actions()) items.push_back(a->objectName().toStdString());
        EXPECT_EQ(items, c.items) << c.menu;
    }
    EXPECT_FALSE(t.Mn_sel_periodo->isEnabled());   // a heading
    EXPECT_TRUE(t.MnRaya->isSeparator());
}

// A key that the language file lacks must leave a blank item, not remove or hide it; otherwise the
// positions checked in the tree test would depend on the translation.
TEST_F(Menus, UnaClaveQueFaltaDejaElCaptionVacioYElItemEnSuSitio) {
    tv& t = crea();   // the fixture has no [Pantalla] parans
    EXPECT_EQ(texto(t.Mn_Parans), "");
    EXPECT_TRUE(t.menu("Mn_Archivo")->actions().contains(t.Mn_Parans));
    EXPECT_TRUE(t.Mn_Parans->isVisible());
}

TEST_F(Menus, LaResidenciaNuevaSeVeAlRecargarLasPreferencias) {
    escribe_prefer("Predic", "reside", "Madrid,Spain");
    tv& t = crea();
    escribe_prefer("Predic", "reside", "Lyon,France");
    // Storing the setting does not touch the open window: the caption still shows the value read
    // at load. Toma_Preferencias then rebuilds it and also refreshes the copy in nucleo().
    EXPECT_EQ(texto(t.Mn_residencia), "PA:residen [Madrid,Spain]");
    t.Toma_Preferencias();
    EXPECT_EQ(texto(t.Mn_residencia), "PA:residen [Lyon,France]");
    EXPECT_EQ(nucleo().lugar_residencia, "Lyon,France");
}

// ---------------------------------------------------------------- check marks and settings

struct Marca { const char* seccion; const char* clave; const char* valor; const char* item; bool marcada; };

// Each row stores one setting, loads a fresh window and looks at one item. A new window per row
// matters because some marks are set by a load but not cleared by a later one, so a reused window
// could carry a mark over from the row before.
TEST_F(Menus, MarcasDeLasPreferenciasTrasLaCarga) {
    const Marca casos[] = {
        {"Uso", "vReparto", "1", "mn_Ver_Reparto", true},
        {"Uso", "vReparto", "0", "mn_Ver_Reparto", false},    // never checked: only 1 acts
        {"Uso", "distzenith", "1", "mn_mc_zenith", true},
        {"Uso", "distzenith", "0", "mn_mc_zenith", false},
        {"Uso", "distzenith", "2", "mn_mc_zenith", false},
        {"Predic", "porcentaje", "2", "Mn_porcentaje", true},   // any number but 0
        {"Predic", "porcentaje", "0", "Mn_porcentaje", false},
        {"Predic", "detalle", "3", "Mn_Calcula_detalle", true},
        {"Predic", "detalle", "0", "Mn_Calcula_detalle", false},
        {"Uso", "describe_simb", "1", "Mn_Describe", true},
        {"Uso", "describe_simb", "0", "Mn_Describe", false},
        {"Uso", "ayuda_sn", "1", "Mn_Ayuda_SN", true},
        {"Uso", "ayuda_sn", "2", "Mn_Ayuda_SN", false},        // only 1 checks
        {"Uso", "aRecta", "0", "mn_ecliptica", true},
        {"Uso", "aRecta", "0", "mn_Ascension_Recta", false},
        {"Uso", "aRecta", "1", "mn_Ascension_Recta", true},
        {"Uso", "aRecta", "", "mn_Ascension_Recta", true},     // absent: right ascension
        {"Casas", "sistema", "6", "Mn_Placidus", true},
        {"Casas", "sistema", "22", "Mn_Meridianas_cero", true},
        {"Casas", "sistema", "11", "mn_Nocasas", true},
    };
    for (const Marca& c : casos) {
        // The settings file is not emptied between rows, so a value lasts until a later row writes
        // the same key. This does not disturb the result, as each row looks at an item governed by
        // the key it has just written.
        escribe_prefer(c.seccion, c.clave, c.valor);
        tv& t = crea();
        EXPECT_EQ(t.findChild<QAction*>(c.item)->isChecked(), c.marcada) << c.clave << "=" << c.valor;
        ventana.reset();
    }
}

// Contrasts two settings on reload. A vReparto of 0 leaves the existing mark alone, while a
// distzenith of 0 takes the mark off.
TEST_F(Menus, SoloUnoMarcaLaDistribucionYNadieLaQuita) {
    escribe_prefer("Uso", "vReparto", "1");
    tv& t = crea();
    ASSERT_TRUE(t.mn_Ver_Reparto->isChecked());
    escribe_prefer("Uso", "vReparto", "0");
    t.Toma_Preferencias();
    EXPECT_TRUE(t.mn_Ver_Reparto->isChecked());
    escribe_prefer("Uso", "distzenith", "0");
    // The mark is put on by hand so that the reload has something to clear; without this line the
    // check would pass even if Toma_Preferencias ignored the setting.
    t.mn_mc_zenith->setChecked(true);
    t.Toma_Preferencias();
    EXPECT_FALSE(t.mn_mc_zenith->isChecked());
}

// House system codes run from 1 to 22. Anything else, here 0, 23, an empty value or a text, marks
// no item and leaves the name empty but the houses visible; code 11 is a valid mark that turns the
// houses off.
TEST_F(Menus, SistemaDeCasasGuardado) {
    // marcado is the code whose item should be checked, with 0 for none; nombre and visibles are
    // what the drawing state and the window should hold after the load.
    struct Caso { const char* valor; int marcado; const char* nombre; bool visibles; };
    const Caso casos[] = {
        {"6", 6, "CA:Placidus", true}, {"16", 16, "CA:lunaresCero", true}, {"11", 11, "CA:Nocasas", false},
        {"0", 0, "", true}, {"23", 0, "", true}, {"", 0, "", true}, {"x", 0, "", true},
    };
    for (const Caso& c : casos) {
        escribe_prefer("Casas", "sistema", c.valor);
        // dibujo() outlives the window, so it is reset before each load. Otherwise the row "0",
        // which follows "11", could still find the name CA:Nocasas left by the previous window.
        dibujo() = EstadoDibujo{};
        tv& t = crea();
        int marcados = 0;
        // Adds up the marks over all the codes instead of testing one item, so a second item left
        // checked is caught as well as a missing one.
        for (int codigo = 1; codigo <= 22; ++codigo) marcados += t.item_sistema(codigo)->isChecked();
        EXPECT_EQ(marcados, c.marcado ? 1 : 0) << c.valor;
        // 0 means no system and is outside the codes 1 to 22, so no item is asked for.
        if (c.marcado) {
            EXPECT_TRUE(t.item_sistema(c.marcado)->isChecked()) << c.valor;
        }
        // the drawing reads the mark and the name through its own state
        EXPECT_EQ(dibujo().sistema_marcado, c.marcado) << c.valor;
        EXPECT_EQ(dibujo().nombre_sistema_casas, c.nombre) << c.valor;
        EXPECT_EQ(t.casas_visibles, c.visibles) << c.valor;
        ventana.reset();
    }
}

// The value "1" alone selects easy mode; any other one, an empty value included, gives advanced.
// The load also normalises the stored setting: "7" is written back as "2", and so is an absent
// choice.
TEST_F(Menus, ModoFacilOAvanzadoSegunLaPreferencia) {
    struct Caso { const char* valor; bool facil; };
    const Caso casos[] = {{"1", true}, {"2", false}, {"0", false}, {"7", false}, {"", false}};
    for (const Caso& c : casos) {
        escribe_prefer("Uso", "facil1avanza2", c.valor);
        tv& t = crea();
        EXPECT_EQ(t.Mn_uso_facil->isChecked(), c.facil) << c.valor;
        EXPECT_EQ(t.Mn_uso_avanzado->isChecked(), !c.facil) << c.valor;
        EXPECT_EQ(t.Mn_grafacil_futuro->isVisible(), c.facil) << c.valor;
        // the load writes the mode back
        EXPECT_EQ(lee_prefer("Uso", "facil1avanza2"), c.facil ? "1" : "2") << c.valor;
        ventana.reset();
    }
}

TEST_F(Menus, FacilYAvanzadoCambianCincoItemsYLosDosGraficos) {
    tv& t = crea();
    // These five are disabled in easy mode and enabled in advanced mode, but stay in the menus.
    // The two wave menus are exchanged through their visibility instead.
    const std::vector<QAction*> expertos = {t.Mn_Datos_Grafico, t.Mn_color_graf, t.Mn_Aspectos, t.Mn_Sistema_Casas,
                                            t.Mn_Color_asp};
    t.Pon_facil();
    EXPECT_EQ(lee_prefer("Uso", "facil1avanza2"), "1");
    for (QAction* a : expertos) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(t.Mn_Grafico_Futuro->isVisible());
    EXPECT_TRUE(t.Mn_grafacil_futuro->isVisible());
    EXPECT_TRUE(t.Mn_uso_facil->isChecked());
    EXPECT_FALSE(t.Mn_uso_avanzado->isChecked());

    // A marker text that no lookup could give, so the checks below can tell whether a mode change
    // rewrote the caption: Pon_avanzado must leave it, and Pon_facil must restore it from the
    // language file.
    t.Mn_uso_avanzado->setText("changed");
    t.Pon_avanzado();
    EXPECT_EQ(lee_prefer("Uso", "facil1avanza2"), "2");
    for (QAction* a : expertos) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(t.Mn_Grafico_Futuro->isVisible());
    EXPECT_FALSE(t.Mn_grafacil_futuro->isVisible());
    EXPECT_TRUE(t.Mn_uso_avanzado->isChecked());
    EXPECT_FALSE(t.Mn_uso_facil->isChecked());
    EXPECT_EQ(texto(t.Mn_uso_avanzado), "changed");   // advanced mode sets no caption
    t.Pon_facil();
    EXPECT_EQ(texto(t.Mn_uso_avanzado), "NO:Avanzado");   // easy mode sets both again
}

// Changing mode shows and hides menus, so the same list is checked after each of the two calls to
// make sure neither brings a hidden item back.
TEST_F(Menus, LosItemsOcultosNoAparecenEnNingunModo) {
    tv& t = crea();
    const char* ocultos[] = {"Mn_Guardar_Grafico", "Mnray", "Mn_Media_mundial", "Mn_Compilar",
                             "Mn_lista_tran", "Mnada", "mn_Imprimir", "Mn_Calcula_detalle", "mn_uso", "Mn_asp_ondas"};
    for (bool facil : {true, false}) {
        facil ? t.Pon_facil() : t.Pon_avanzado();
        for (const char* n : ocultos) EXPECT_FALSE(t.findChild<QAction*>(n)->isVisible()) << n << " " << facil;
    }
    // hidden at every activation, although not in the window's definition
    EXPECT_TRUE(t.Mn_conv_atlas->isVisible());
    // Activation is called directly, without showing the window. The check just before it proves
    // that Mn_conv_atlas is hidden by this step and not by the load.
    t.Form_Activate();
    EXPECT_FALSE(t.Mn_conv_atlas->isVisible());
    EXPECT_FALSE(t.Mn_Jugar->isVisible());
}

// Follows numbered keys into their arrays. Names keep the number of the key, so Signo12 is at
// index 12, while colours are stored from zero, so the colour Signo12 is at index 11. House names
// share the array of the points, shifted by 11: Casa1 lands at 12 and Casa19 at 30.
TEST_F(Menus, NombresYColoresDeLasPreferencias) {
    carpeta->escribe("velkac_en.ini",
                     "[Nombres]\r\nSig1=Ar\r\nSigno12=Pi\r\nMes3=Mar\r\nPlaneta11=Plu\r\nCasa1=Asc\r\nCasa19=SN\r\n"
                     "[Datos Natales]\r\nColor1=Click to colour\r\nColor2=Bg\r\n");
    escribe_prefer("Color", "fondo", "255");
    escribe_prefer("Color", "forma", "abc");
    // A leading blank and a fraction are both accepted: the value is read as 65280.
    escribe_prefer("Color", "Signo12", " 65280.4");
    escribe_prefer("Color", "Planeta1", "1e40");   // beyond 32 bits: black, no failure
    // An empty aspect file setting makes the load fall back to natal.nas in the data folder, as
    // checked below.
    escribe_prefer("Aspectos", "fileasp", "");
    tv& t = crea();
    const EstadoNucleo& n = nucleo();
    EXPECT_EQ(n.abrev_signos[1], "Ar");
    EXPECT_EQ(n.nombres_signos[12], "Pi");
    EXPECT_EQ(n.nombres_meses[3], "Mar");
    EXPECT_EQ(n.nombres_puntos[11], "Plu");
    EXPECT_EQ(n.nombres_puntos[12], "Asc");
    EXPECT_EQ(n.nombres_puntos[30], "SN");
    // Index 0 is not a sign: it holds the text of Color2, so a loop over the sign names has to
    // start at 1.
    EXPECT_EQ(n.nombres_signos[0], "Bg");
    EXPECT_EQ(t.texto_color, "Click to colour");
    EXPECT_EQ(n.archivo_asp_natal, carpeta->archivo("natal.nas"));
    const EstadoDibujo& d = dibujo();
    EXPECT_EQ(d.color_fondo, 255u);   // red
    // The canvas must take the same two colours as the drawing state, since the load sets them in
    // both places.
    EXPECT_EQ(t.lienzo_carta->BackColor(), 255u);
    EXPECT_EQ(d.color_forma, 0u);     // "abc": black
    EXPECT_EQ(t.lienzo_carta->ForeColor(), 0u);
    EXPECT_EQ(d.colores_signo[11], 65280u);
    EXPECT_EQ(d.colores_planeta[0], 0u);
    EXPECT_FALSE(ventana_tv().opciones.modo_meridiana);
}

// On a file system that tells capitals apart, a fixed spelling of the name would make a second
// settings file. The test renames the file, lets the window read and write it, and then checks
// that one file is left and that it holds the new values.
TEST_F(Menus, PreferIniEsUnSoloArchivoSeaCualSeaSuCaso) {
    // the settings file spelt in capitals, as one Part names it
    std::filesystem::rename(carpeta->archivo("prefer.ini"), carpeta->archivo("PREFER.INI"));
    escribe_ini("Color", "fondo", "255", carpeta->archivo("PREFER.INI"));
    escribe_ini("Uso", "ayuda_sn", "1", carpeta->archivo("PREFER.INI"));
    escribe_ini("Uso", "facil1avanza2", "1", carpeta->archivo("PREFER.INI"));
    tv& t = crea();
    EXPECT_EQ(dibujo().color_fondo, 255u);
    EXPECT_TRUE(t.Mn_Ayuda_SN->isChecked());
    t.Pon_avanzado();   // writes through whichever spelling the file has
    // Ayuda_SN was loaded as 1, so this click turns it off and has to store 0.
    t.Mn_Ayuda_SN_Click();
    // Counts the files in the folder whose name is prefer.ini in any case. Names are lowered
    // letter by letter before comparing, and each match adds one.
    int archivos = 0;
    for (const auto& e : std::filesystem::directory_iterator(carpeta->ruta())) {
        std::string nombre = e.path().filename().string();
        for (char& ch : nombre) ch = minuscula_ascii(ch);
        archivos += nombre == "prefer.ini";
    }
    EXPECT_EQ(archivos, 1);
    // Reading back through the capital spelling proves that both writes reached the renamed file:
    // the mode went from 1 to 2 and the help setting from 1 to 0.
    EXPECT_EQ(lee_ini("Uso", "facil1avanza2", carpeta->archivo("PREFER.INI")), "2");
    EXPECT_EQ(lee_ini("Uso", "ayuda_sn", carpeta->archivo("PREFER.INI")), "0");
}

// ---------------------------------------------------------------- the window caption

TEST_F(Menus, ElCaptionNombraProgramaMenuTipoArmonicoYArchivoDeAspectos) {
    tv& t = crea();
    // marcados holds pointers to members, so a row can name the items to check without tying
    // itself to one window. armonico is set before the call and armonico_despues is expected after
    // it: a harmonic of 0 is corrected to 1, while 2.5 and 120 are kept.
    struct Caso {
        std::vector<QAction* tv::*> marcados;
        float armonico;
        const char* archivo;
        const char* caption;
        float armonico_despues;
    };
    // Where several kinds are marked, the rows fix which one is named: the heliocentric kind and
    // right ascension both win over the meridian, the meridian over the horizon, and the horizon
    // over the prime vertical. With no mark the ecliptic is named. Of the aspect file the part
    // after the last slash or backslash is shown, so "C:\\a\\b\\otro.nas" gives otro.nas.
    const Caso casos[] = {
        {{}, 1, "/x/natal.nas", "VK  {PA:menu}   PA:ecliptica -  ME:armonico  1 - natal.nas", 1},
        {{&tv::mn_ecliptica}, 0, "natal.nas", "VK  {PA:menu}   PA:ecliptica -  ME:armonico  1 - natal.nas", 1},
        {{&tv::mn_Ascension_Recta}, 2.5f, "C:\\a\\b\\otro.nas", "VK  {PA:menu}   PA:arecta -  ME:armonico  2.5 - otro.nas",
         2.5f},
        {{&tv::mn_Ascension}, 120, "n.nas", "VK  {PA:menu}   PA:ascension -  ME:armonico  120 - n.nas", 120},
        // the horizon kind also carries the prime vertical's mark: it is named horizon
        {{&tv::mn_Ascension, &tv::mn_horizont}, 1, "n.nas", "VK  {PA:menu}   PA:horizont -  ME:armonico  1 - n.nas", 1},
        // the meridian kind is named meridian whatever else is marked, but right ascension
        {{&tv::mn_Ascension, &tv::mn_horizont, &tv::mn_meridiana}, 1, "n.nas",
         "VK  {PA:menu}   PA:meridiana -  ME:armonico  1 - n.nas", 1},
        {{&tv::mn_meridiana, &tv::mn_Ascension_Recta}, 1, "n.nas", "VK  {PA:menu}   PA:arecta -  ME:armonico  1 - n.nas",
         1},
        {{&tv::mn_helio}, 1, "n.nas", "VK  {PA:menu}   PA:carta_helio -  ME:armonico  1 - n.nas", 1},
        {{&tv::mn_helio, &tv::mn_meridiana}, 1, "n.nas", "VK  {PA:menu}   PA:carta_helio -  ME:armonico  1 - n.nas", 1},
    };
    for (const Caso& c : casos) {
        // All six marks are cleared first, because the load and the previous row leave some on,
        // and a leftover one could win over the mark under test. setChecked does not emit
        // triggered, so no menu command runs here.
        for (QAction* tv::*k : {&tv::mn_ecliptica, &tv::mn_Ascension_Recta, &tv::mn_Ascension, &tv::mn_horizont,
                                &tv::mn_meridiana, &tv::mn_helio})
            (t.*k)->setChecked(false);
        for (QAction* tv::*k : c.marcados) (t.*k)->setChecked(true);
        // pon_caption_tv takes no arguments: it reads the harmonic, the aspect file and the marks
        // from shared state, so all of them have to be in place before the call.
        ventana_tv().opciones.numero_armonico = c.armonico;
        nucleo().archivo_asp_natal = c.archivo;
        t.pon_caption_tv();
        EXPECT_EQ(de_qstring(t.windowTitle()), c.caption);
        EXPECT_EQ(ventana_tv().opciones.numero_armonico, c.armonico_despues);
        const std::string caption = c.caption;   // the kind's name stands between "}   " and " -  "
        // The 4 skips the brace and its three blanks. In the first row the brace is at 12, so the
        // name starts at 16; " -  " is found at 28, and the 12 characters between them are
        // PA:ecliptica.
        const size_t desde = caption.find("}   ") + 4;
        EXPECT_EQ(dibujo().nombre_coordenadas, caption.substr(desde, caption.find(" -  ") - desde));
    }
}

// ---------------------------------------------------------------- the command table

TEST_F(Menus, UnaOrdenRegistradaCorreAlPulsarSuItem) {
    // Goes through the three states of the command table: a name given a command, a name whose
    // existing command is replaced, and a name with no entry.
    tv& t = crea();
    registra("Mn_Parans");
    t.Mn_Parans->trigger();
    EXPECT_EQ(ejecutadas, std::vector<std::string>{"Mn_Parans"});
    // a registered command takes the place of the window's own
    registra("mn_salir");
    t.mn_salir->trigger();
    // No message may appear here: the registered command has to run instead of the window's own
    // one, not in addition to it.
    EXPECT_TRUE(mensajes.empty());
    EXPECT_EQ(ejecutadas.back(), "mn_salir");
    // nothing registered: nothing happens
    tv::ordenes().erase("mn_zenith");
    // With no entry for the name, ejecuta reports false, and triggering the item has no effect
    // either: the count stays at the two commands recorded above.
    EXPECT_FALSE(t.ejecuta("mn_zenith"));
    t.mn_zenith->trigger();
    EXPECT_EQ(ejecutadas.size(), 2u);
}

// Qt flips a checkable action by itself on each trigger. The window must undo that, so that the
// mark changes just when the command sets it; otherwise a command that is cancelled or fails would
// leave a wrong mark.
TEST_F(Menus, LaMarcaEsDeLaOrdenNoDelClic) {
    escribe_prefer("Predic", "detalle", "0");
    tv& t = crea();
    ASSERT_FALSE(t.Mn_Calcula_detalle->isChecked());
    t.Mn_Calcula_detalle->trigger();   // its command does nothing: the mark stays off
    EXPECT_FALSE(t.Mn_Calcula_detalle->isChecked());
    // Replaces the command with one that sets the mark on every run. The second trigger below
    // would turn the mark off if Qt's own flip were left standing.
    tv::ordenes()["Mn_Calcula_detalle"] = [](tv& v) { v.Mn_Calcula_detalle->setChecked(true); };
    t.Mn_Calcula_detalle->trigger();
    EXPECT_TRUE(t.Mn_Calcula_detalle->isChecked());
    t.Mn_Calcula_detalle->trigger();   // the command sets it again: it stays on
    EXPECT_TRUE(t.Mn_Calcula_detalle->isChecked());
}

TEST_F(Menus, LosBotonesQueReenvianCorrenLaOrdenDeSuItem) {
    tv& t = crea();
    // boton is a pointer to member, nombre the key of the button in the command table, and item
    // the menu command that the click should end in.
    struct Caso { QPushButton* tv::*boton; const char* nombre; const char* item; };
    const Caso casos[] = {
        {&tv::Command2, "Command2", "Mn_Grafico_Natal"},   {&tv::Command7, "Command7", "Mn_ahora"},
        {&tv::Command10, "Command10", "mn_Guardar_carta"}, {&tv::Command4, "Command4", "Mn_Grafico_Futuro"},
    };
    for (const Caso& c : casos) {
        tv::ordenes().erase(c.nombre);   // the button's own forwarding, not a command of its own name
        // The target is replaced by a command that merely records its name, so the real one does
        // not run, and clearing ejecutadas lets the comparison demand exactly one call.
        registra(c.item);
        ejecutadas.clear();
        (t.*c.boton)->click();
        EXPECT_EQ(ejecutadas, std::vector<std::string>{c.item}) << c.nombre;
    }
    // The order matters: position i is the command that Command_barra[i] must forward to, from the
    // natal graph at 0 to friendship at 4.
    const char* barras[] = {"Mn_Grafico_natnat", "Mn_Grafico_tranat", "Mn_Grafico_tratra", "Mn_Compatibilidad",
                            "Mn_Amistad"};
    for (int i = 0; i < 5; ++i) {
        registra(barras[i]);
        ejecutadas.clear();
        t.Command_barra[i]->click();
        EXPECT_EQ(ejecutadas, std::vector<std::string>{barras[i]}) << i;
        EXPECT_EQ(t.Command_barra[i]->objectName().toStdString(), "Command_barra_" + std::to_string(i));
    }
}

// Checks that the names are present without running anything. The table also holds entries that
// are not menu items, such as Command8 and ver_posiciones, under plain names, so a misspelt key
// would otherwise show up just as a click that does nothing.
TEST_F(Menus, LasOrdenesDeLasOndasEstanEnLaTabla) {
    crea();
    for (const char* n : {"mn_hoy", "mn_semana_md", "mn_a\xC3\xB1o", "Mn_Grafico_Futuro", "Command8", "Mn_residencia",
                          "Mn_porcentaje", "ver_posiciones", "imprime_carta", "mn_independizar"})
        EXPECT_TRUE(tv::ordenes().count(n)) << n;
}

}  // namespace
