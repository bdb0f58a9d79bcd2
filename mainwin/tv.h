#pragma once
// The main chart window tv: the chart of the current person (or of the moment) on the
// whole window, the menu tree with every command of the program, and the bar of
// picture buttons along its right edge. One instance for the life of the program
// (ventana_tv()); closing it ends the program.
//
// The window's parts live in files of their own:
//   tv.cpp             load, activation, resize, close, exit, the button bar, the command table
//   tv_menus.cpp       the menu tree and its captions
//   tv_preferencias.cpp  the settings load (Toma_Preferencias), the caption, easy and advanced mode
//   tv_ayuda.cpp       the help viewer and the help commands
//   tv_ordenes.cpp     the button and small menu commands
//   tv_cartas.cpp      natal chart and chart of the moment
//   tv_casas.cpp       the house-system commands and their helpers
//   tv_tipos.cpp       chart kinds, harmonic and the display toggles
//   tv_color.cpp       the chart colour mode
//   tv_describe.cpp    names and descriptions under the mouse
//   tv_personas.cpp    saving the chart as a person, person and file commands
//   tv_combinadas.cpp  the combined charts stored as persons
//   cajas_natales.cpp  filling the natal data window's boxes from a record
//   datos_carta.cpp    the plain rules these use (no Qt)
//   iconos.cpp         the pictures of the buttons
//
// THE COMMAND TABLE. Every menu item and button runs its command by its objectName
// through tv::ejecuta(name):
//   1. a handler registered in tv::ordenes() under that name runs, if there is one;
//   2. else the window's own handler of that name, if it has one;
//   3. else nothing happens.
// Features of other parts of the program register their handlers at start-up, before
// the user can click:
//     tv::ordenes()["mn_semana"] = [](tv& t) { ... };
// and need no change to the menus. Names are the objectNames of the items and buttons
// (UTF-8: "mn_año", "mn_año_m"); opening a menu runs the name of its submenu item
// ("Mn_Archivo"). Buttons that the window forwards run the name of their menu item:
// Command2 "Mn_Grafico_Natal", Command7 "Mn_ahora", Command10 "mn_Guardar_carta",
// Command4 "Mn_Grafico_Futuro", Command_barra_0 to _4 "Mn_Grafico_natnat",
// "Mn_Grafico_tranat", "Mn_Grafico_tratra", "Mn_Compatibilidad", "Mn_Amistad"; Command8
// and Command1 run their own names. A few slots are procedures the window calls on
// behalf of other windows: "ver_posiciones" (positions window; Command3 and
// Mn_Posiciones set modo_posiciones around it), "imprime_carta" (print preview; Command6
// and MnImprime_carta) and "rellena_natal" (the easy-mode person panel, after Command9).
// A registered handler may replace one of the window's own ones.
#include <QMainWindow>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "calc/estado.h"
#include "core/registro.h"
#include "platform/qt/dialogo_comun.h"

class QAction;
class QDialog;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class VentanaLienzo;

class tv : public QMainWindow {
    Q_OBJECT
public:
    // Creates the window and runs its load (hidden). The first window created becomes the
    // program's (ventana_tv()).
    tv();
    ~tv() override;

    // ---------------------------------------------------------------- commands
    using Orden = std::function<void(tv&)>;
    static std::map<std::string, Orden>& ordenes();
    // Runs the command of that name (see above); false when nothing ran.
    bool ejecuta(const std::string& nombre);

    // ---------------------------------------------------------------- state
    // The program's current chart, the one the window draws (its mouse-over and redraws
    // read it), and the chart options the window's menus choose. Every other window and
    // feature computes a chart of its own.
    EstadoCalculo carta;
    OpcionesCarta opciones;
    // The window has been activated once (and no wave graph is being computed): resizes
    // redraw the chart and the mouse-over descriptions work. The wave driver sets it false
    // while it runs and true at its end; the next activation then shows the last person.
    bool activada = false;
    // A wave graph is being computed (the wave driver's hook sets it with activada): an
    // activation meanwhile (the set-up window closing) leaves the chart to the driver's end.
    bool calculando_grafico = false;
    bool casas_visibles = true;   // the chart on the screen has houses
    bool es_ahora = false;        // the chart of the present moment is shown
    bool modo_color = false;      // the chart colour-definition mode is on
    std::string texto_color;      // its hint over the background ([Datos Natales] Color1)

    // ---------------------------------------------------------------- controls
    // The drawing surface (objectName "lienzo_tv"): the whole window below the menus; its
    // Width and Height are the whole window's. The buttons and the label lie on it.
    VentanaLienzo* lienzo_carta = nullptr;
    QFrame* Frame1 = nullptr;     // the strip behind the buttons
    QPushButton* Command8 = nullptr;   // tall: the easy period menu
    QPushButton* Command9 = nullptr;   // natal data
    QPushButton* Command4 = nullptr;   // wave graph, every period asked
    QPushButton* Command1 = nullptr;   // chart colours
    QPushButton* Command3 = nullptr;   // positions
    QPushButton* Command2 = nullptr;   // natal chart (shares its slot with Command7)
    QPushButton* Command7 = nullptr;   // chart of the moment
    std::array<QPushButton*, 5> Command_barra{};   // objectNames "Command_barra_0" to "_4"
    QPushButton* Command10 = nullptr;  // save the chart as a person
    QPushButton* Command6 = nullptr;   // print the chart
    QPushButton* Command5 = nullptr;   // start help page
    QLabel* LabDefColor = nullptr;     // names and descriptions under the mouse
    DialogoComun CommonDialog;

    // ---------------------------------------------------------------- menus
    // Every item is a QAction whose objectName is its name; an item with items below it is
    // its submenu's action (menu(name) gives the submenu). Separators have names too.
    QAction* mn_penultimo = nullptr;
    QAction* Mn_Archivo = nullptr;
    QAction* Mn_Guardar_Grafico = nullptr;
    QAction* Mn_Entra_Datos = nullptr;
    QAction* mn_Guardar_carta = nullptr;
    QAction* Mn_Temas = nullptr;
    QAction* Mn_conv_atlas = nullptr;
    QAction* Mnray = nullptr;
    QAction* Mn_cargar_grafico = nullptr;
    QAction* Mn_Cargar_multiple = nullptr;
    QAction* Mn_Datos_Grafico = nullptr;
    QAction* Mn_sinastria_archivo = nullptr;
    QAction* MnRaya = nullptr;
    QAction* Mn_calcula_media = nullptr;
    QAction* Mn_Media_mundial = nullptr;
    QAction* Mn_investigar = nullptr;
    QAction* Mn_Compilar = nullptr;
    QAction* Mn_Parans = nullptr;
    QAction* Mn_Jugar = nullptr;
    QAction* mn_google_earth = nullptr;
    QAction* mn_procesa_familias = nullptr;
    QAction* Mn00000 = nullptr;
    QAction* MnImprime_carta = nullptr;
    QAction* mn_salir = nullptr;
    QAction* Mn_Grafico_Futuro = nullptr;
    QAction* Mn_grafacil_futuro = nullptr;
    QAction* Mn_sel_periodo = nullptr;
    QAction* Mn000 = nullptr;
    QAction* Mn_Vg_Personal = nullptr;
    QAction* mn_2h = nullptr;
    QAction* mn_6h = nullptr;
    QAction* mn_hoy = nullptr;
    QAction* Mn_3d = nullptr;
    QAction* mn_semana = nullptr;
    QAction* mn_semanad = nullptr;
    QAction* mn_mes = nullptr;
    QAction* mn_6mes = nullptr;
    QAction* mn_anio = nullptr;        // objectName "mn_año"
    QAction* Mn_Vg_Mundial = nullptr;
    QAction* mn_2h_m = nullptr;
    QAction* mn_6h_m = nullptr;
    QAction* mn_hoy_m = nullptr;
    QAction* Mn_3d_m = nullptr;
    QAction* mn_semana_m = nullptr;
    QAction* mn_semana_md = nullptr;
    QAction* mn_mes_m = nullptr;
    QAction* mn_anio_m = nullptr;      // objectName "mn_año_m"
    QAction* mn_tipo_carta = nullptr;
    QAction* mn_ecliptica = nullptr;
    QAction* mn_Ascension_Recta = nullptr;
    QAction* mn_Ascension = nullptr;
    QAction* mn_horizont = nullptr;
    QAction* mn_meridiana = nullptr;
    QAction* Mn_lineacoor = nullptr;
    QAction* mn_helio = nullptr;
    QAction* mn_zenith = nullptr;
    QAction* mn_Ver = nullptr;         // disabled until a person's chart has been shown
    QAction* mn_independizar = nullptr;
    QAction* Mn_Grafico_Natal = nullptr;
    QAction* Mn_ahora = nullptr;
    QAction* mn_mc_zenith = nullptr;
    QAction* Mn_Posiciones = nullptr;
    QAction* Mn_Aspectario = nullptr;
    QAction* mn_Ver_Reparto = nullptr;
    QAction* Mn_lista_transitos = nullptr;
    QAction* Mn_DPrimarias = nullptr;
    QAction* Mn_Placidus_NO = nullptr;
    QAction* Mn_Placidus_SI = nullptr;
    QAction* Mn_regio_NO = nullptr;
    QAction* Mn_Regio_SI = nullptr;
    QAction* mn_grado = nullptr;
    QAction* Mn_armonico = nullptr;
    QAction* mn_planet_casas = nullptr;
    QAction* mn_casasnatales_planetasahora = nullptr;
    QAction* mn_casasahora_planetasnatales = nullptr;
    QAction* mn_casasnatales_planetassinastria = nullptr;
    QAction* mn_casassinastria_planetasnatales = nullptr;
    QAction* MnNada = nullptr;
    QAction* Mn_Puntuacion = nullptr;
    QAction* Mn_Grafico_natnat = nullptr;
    QAction* Mn_Grafico_tranat = nullptr;
    QAction* Mn_Grafico_tratra = nullptr;
    QAction* Mn_Compatibilidad = nullptr;
    QAction* Mn_Amistad = nullptr;
    QAction* Mn_lista_tran = nullptr;
    QAction* Mnada = nullptr;
    QAction* mn_Imprimir = nullptr;
    QAction* Mn_Preferencias = nullptr;
    QAction* Mn_Describe = nullptr;
    QAction* Mn_Ayuda_SN = nullptr;    // help pages open by themselves when checked
    QAction* Mn_porcentaje = nullptr;
    QAction* Mn_Calcula_detalle = nullptr;
    QAction* mn_uso = nullptr;
    QAction* Mn_uso_facil = nullptr;
    QAction* Mn_uso_avanzado = nullptr;
    QAction* Mn_residencia = nullptr;
    QAction* Mn_Aspectos = nullptr;
    QAction* Mn_asp_natales = nullptr;
    QAction* Mn_asp_ondas = nullptr;
    QAction* Mn_Sistema_Casas = nullptr;
    QAction* mn_Alcabitus = nullptr;
    QAction* Mn_Campanus = nullptr;
    QAction* Mn_Iguales = nullptr;
    QAction* Mn_iguales_cero = nullptr;
    QAction* Mn_Koch = nullptr;
    QAction* Mn_Meridianas = nullptr;
    QAction* Mn_Meridianas_cero = nullptr;
    QAction* Mn_Morinus = nullptr;
    QAction* Mn_Placidus = nullptr;
    QAction* Mn_Porfirio = nullptr;
    QAction* Mn_Regiomontanus = nullptr;
    QAction* Mn_Topocentricas = nullptr;
    QAction* Mn_Punto_este = nullptr;
    QAction* Mn_Punto_este_cero = nullptr;
    QAction* Mn_Solares = nullptr;
    QAction* Mn_lunares = nullptr;
    QAction* Mn_lunares_cero = nullptr;
    QAction* mn_nodolunares = nullptr;
    QAction* Mn_Nodo_Lunares_cero = nullptr;
    QAction* Mn_aVertex = nullptr;
    QAction* Mn_aVertex_cero = nullptr;
    QAction* mn_Nocasas = nullptr;
    QAction* Mn_Colores = nullptr;
    QAction* Mn_Color_Carta = nullptr;
    QAction* Mn_Color_asp = nullptr;
    QAction* Mn_color_graf = nullptr;
    QAction* Mn_Archivo_Aspectos = nullptr;
    QAction* Mn_Help = nullptr;
    QAction* Mn_manual = nullptr;
    QAction* mn_glosario = nullptr;
    QAction* mn_ay0 = nullptr;
    QAction* mn_acerca = nullptr;
    QAction* mn_lee_esto = nullptr;

    // Any item by its name; nullptr when there is none.
    QAction* item(const std::string& nombre) const;
    // The submenu of an item that has items below it (e.g. "Mn_grafacil_futuro" for the
    // easy period pop-up); nullptr otherwise.
    QMenu* menu(const std::string& nombre) const;
    // The item of house system 1 to 22 (SistemaCasas); nullptr for other codes.
    QAction* item_sistema(int codigo) const;
    // The names of the items in menu order (separators included).
    static std::vector<std::string> nombres_items();

    // ---------------------------------------------------------------- events
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_Unload();
    // Lays out the button bar at the right edge and sets the buttons' tool tips.
    void coloca_botones();
    // Exit command: asks, then restores the house system last chosen and ends the program.
    void mn_salir_Click();

    // ---------------------------------------------------------------- settings, caption, modes
    // Captions, check marks, name tables, colours, easy or advanced mode, the window caption
    // and the button bar, from prefer.ini and the language file.
    void Toma_Preferencias();
    // The window caption: program, menu hint, chart kind, harmonic, natal aspect file.
    void pon_caption_tv();
    void Pon_facil();
    void Pon_avanzado();
    void Mn_uso_facil_Click();
    void Mn_uso_avanzado_Click();

    // ---------------------------------------------------------------- help
    // Starts the help viewer with "page,width,height", the page being the program folder
    // joined with pagina ("\English\help.htm") and the height the one given times 2.5.
    // Returns at once; the caller's values are not changed. A viewer that cannot be started
    // is reported in a message box.
    void presenta_ayuda(const std::string& pagina, int ancho, int alto);
    // The same when the help option (Mn_Ayuda_SN) is ticked, else nothing: the pages that
    // open by themselves.
    void ayuda_si_marcada(const std::string& pagina, int ancho = 11135, int alto = 3510);
    void Command5_Click();
    void mn_glosario_Click();
    void Mn_manual_Click();
    void mn_lee_esto_Click();
    void Mn_Ayuda_SN_Click();
    void mn_acerca_Click();

    // ---------------------------------------------------------------- buttons and small commands
    void Command3_Click();     // also Mn_Posiciones
    void Command6_Click();     // also MnImprime_carta
    void Command9_Click();     // also Mn_Entra_Datos
    void Mn_asp_natales_Click();
    void Mn_Archivo_Click();   // opening the File menu (also the Preferences menu)
    void mn_Ver_Click();       // opening the View menu
    void mn_Imprimir_Click();
    // Leaves the colour-definition mode and puts the description label away.
    void quita_defcolor();

    // ---------------------------------------------------------------- charts
    // Clears the window and draws the current chart (computed first when recalcula).
    void dibuja_carta(bool recalcula = false);
    // Reopens the last person of the persons file through the natal data window.
    void Presenta_ultimo();
    // The person the natal data window accepted (reg_natal) becomes the chart shown:
    // computed and drawn, or relocated again in the meridian kind.
    void persona_elegida();
    // Which chart is shown (es_ahora): the View menu's check mark and the button that
    // switches to the other follow it.
    void pon_carta_mostrada(bool ahora);
    void Mn_Grafico_Natal_Click();
    void Mn_ahora_Click();
    // The chart of the present moment at the residence place becomes the current chart
    // (reg_natal, drawn); reg_ahora keeps the moment and its place.
    void carta_ahora();
    // The person of the chart shown with the birth place as entered: reg_natal, or in the
    // meridian chart kind (which moves reg_natal's place) the current person read again from
    // the persons file, or the moment at its own place.
    RegistroNatal persona_mostrada() const;

    // ---------------------------------------------------------------- house systems
    // The command of house system 1 to 22 (the items of Mn_Sistema_Casas): stores the
    // code in [Casas] sistema, moves the check mark, names the system, runs the polar
    // guard for quadrant systems and draws the chart once.
    void sistema_casas_Click(int codigo);
    void Mn_Iguales_Click();   // equal houses (code 2)
    void quita_marcas_casas();
    // Above 65 degrees of latitude (lat_grados) the quadrant house systems fail: says so
    // and changes to equal houses, drawn. True when it changed them.
    bool comprueba_colapso();
    // Runs the command of the house system last chosen (sistema_actual) again.
    void activa_sistema();

    // ---------------------------------------------------------------- chart kinds and toggles
    // Each kind clears the others, sets its flags, check mark and [Uso] key, and draws the
    // chart of the moment or the natal chart, whichever is shown.
    void mn_ecliptica_Click();
    void mn_Ascension_Recta_Click();
    void Mn_Ascension_Click();
    void mn_horizont_Click();
    void mn_meridiana_Click();   // relocates the current record; does nothing when already on
    void mn_helio_Click();
    // Asks for the harmonic (1 to 120, else 1) and shows the natal chart with it.
    void Mn_armonico_Click();
    void Mn_Describe_Click();
    void mn_mc_zenith_Click();
    void mn_Ver_Reparto_Click();

    // ---------------------------------------------------------------- colour mode and descriptions
    void Mn_Color_Carta_Click();   // enters the colour mode
    void Command1_Click();         // enters it, or leaves it when it is on
    // A click on the chart (twips): in colour mode the colour of the element under it.
    void Form_MouseDown(double x, double y);
    // The mouse over the chart (twips): the element's name (and description) beside it.
    void Form_MouseMove(double x, double y);
    // The hit test at (x, y): names the sign, body or house cusp there in LabDefColor and
    // gives its class (sign 1 to 12, cusp 13, else 0) and body (1 to 11, else 0). Changes
    // nothing with a zero-Aries house system, or with descriptions and colour mode off.
    void apunto(double x, double y, int16_t& clase, int16_t& cuerpo);
    // Shows LabDefColor beside the point (x, y), above it near the bottom of the window.
    void Posiciona_Label(double x, double y);

    // ---------------------------------------------------------------- charts stored as persons
    // Hands the chart shown (the moment, or the current person) to the natal data window
    // for the user to store in a persons file of their choice; afterwards the persons file
    // and the current person ([Nombres] ultimo, following that person if the file was
    // re-sorted) are those of before.
    void mn_Guardar_carta_Click();
    // Numbers into the natal data window's boxes (loading it when needed): a latitude
    // (north positive) or a longitude (west positive) in decimal degrees as degrees, the
    // letter and whole minutes; todoencaja the present date and time and a zone offset
    // (universal time minus local time, hours).
    void latiencaja(double latitud);
    void longiencaja(double longitud);
    void todoencaja(double zona);
    // The combined charts: the planets of one moment with the houses of another chart,
    // stored as a new person once the user agrees (tv_combinadas.cpp).
    void mn_casasahora_planetasnatales_Click();
    void mn_casasnatales_planetasahora_Click();
    void mn_casasnatales_planetassinastria_Click();
    void mn_casassinastria_planetasnatales_Click();
    // "<<": the previous person and persons file become current again, and back.
    void mn_penultimo_Click();
    // Chooses the natal aspect file (.nas) and draws the chart with it.
    void Mn_Archivo_Aspectos_Click();
    // Writes atlas_jap.ini, the atlas without accents.
    void Mn_conv_atlas_Click();

    // Times the chart was shown again after a change of size (a burst of resizes counts once).
    int redibujos_por_tamano() const { return redibujos_tamano_; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void crea_lienzo();
    void crea_botones();
    void crea_menus();
    void pon_captions();
    void registra_propias();
    void conecta_espejos();
    void aplica_minimo();
    void redibuja_por_tamano();
    void muestra_natal();
    void quita_proyecciones();
    void pon_tipo(int tipo);   // 0 ecliptic ... 5 heliocentric (tv_tipos.cpp)
    void conmuta_uso(QAction* item, const char* clave);
    void pon_texto_label(const std::string& texto);
    int dentro(int izquierda) const;

    // The window's own handlers by name (step 2 of ejecuta).
    std::map<std::string, std::function<void()>> propias_;
    std::map<std::string, QAction*> items_;
    std::map<std::string, QMenu*> menus_;
    QTimer temporizador_tamano_;
    int redibujos_tamano_ = 0;
    bool activado_una_vez_ = false;
    // The last mouse position the move handler saw (none at first), twips.
    bool hay_raton_ = false;
    double raton_x_ = 0, raton_y_ = 0;
};

// The main window, created and loaded on first use.
tv& ventana_tv();
// The main window when it exists, else nullptr.
tv* ventana_tv_si_existe();

// What tests change: how the program ends (the window's close box and the exit command),
// how other programs are started (the help viewer; arguments in UTF-8, never through a
// shell; true when it started), and how modal windows are shown (exec() by default).
struct OpcionesTv {
    std::function<void()> termina;
    std::function<bool(const std::string& programa, const std::vector<std::string>& argumentos)> lanza;
    std::function<int(QDialog&)> muestra_modal;
};
OpcionesTv& opciones_tv();
