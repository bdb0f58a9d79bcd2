/*
 * Draws the aspect grid on whichever canvas it is given, the window or a printed page, and writes
 * the matching listings. A button sets modo_carta and starts a run through corre_modo: the run
 * fills carta, sorts it into tablas, and only then clears the canvas and draws grid, aspects and
 * titles. The listings reuse carta, tablas and persona_ left by the last run, except in natal
 * mode, where they copy the main chart afresh. In the other modes hay_segunda_ tells whether slot
 * 1 holds anything to list. A static pointer keeps the single open window reachable.
 */
#include "aspectarian/ui/FormAspectario.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPrinterInfo>
#include <QPushButton>

#include <regex>

#include "aspectarian/cuadro.h"
#include "aspectarian/familias.h"
#include "aspectarian/listados.h"
#include "aspectarian/puntuacion.h"
#include "aspectarian/ui/FormGraficoBarras.h"
#include "aspectarian/ui/servicios_aspectario.h"
#include "calc/carta.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/registro.h"
#include "core/salida.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/qt/controles.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/escritorio.h"
#include "platform/qt/lienzo_qt.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "platform/reloj.h"
#include "platform/rutas.h"
#include "render/aspectos_natales.h"
#include "render/estado.h"

namespace {

// Returned by reference so that the constructor can set the pointer and closing can clear it. It
// owns nothing: WA_DeleteOnClose makes the window delete itself.
FormAspectario*& instancia() {
    static FormAspectario* w = nullptr;
    return w;
}

// Grid origins of the window and the printer, twips.
constexpr float kX0Ventana = 4800, kY0Ventana = 425;
constexpr float kY0Impresora = 630;

// On paper the grid stands in the middle of the printable area across: its labels and cells
// reach from half a cell to 23 cells right of its origin.
float x0_impresora(const lienzo& l) { return static_cast<float>((l.ScaleWidth() - 23.5 * medidas_cuadro(l).w) / 2); }
// How many messages about a data file one table shows.
constexpr std::size_t kAvisosMostrados = 10;

std::string sin_blancos(std::string_view campo_registro) { return recorta(quita_nulos(campo_registro)); }

std::string mensaje_con(std::string_view clave, const std::string& valor) {
    return texto_idioma_con("Mensajes", clave, valor);
}

// A path in the system's encoding as a message shows it.
std::string ruta_mostrada(const std::string& ruta) { return de_qstring(QString::fromStdString(ruta)); }

ColoresCuadro colores_cuadro() {
    ColoresCuadro c;
    c.texto = dibujo().color_forma;
    c.planetas = dibujo().colores_planeta;
    return c;
}

// The natal aspect file of the runs; a missing one is said once per run.
ContextoAspectos contexto(double porcentaje) {
    // The file name is looked up only while it is empty; later runs reuse it. After either message
    // the context is still returned, so the caller goes on to draw the grid and its titles.
    if (nucleo().archivo_asp_natal.empty()) carga_archivo_asp_natal();
    ContextoAspectos x(nucleo().archivo_asp_natal, porcentaje);
    if (!x.existe())
        mensaje(texto_idioma("Mensajes", "No_Hay_Archivo") + " " + ruta_mostrada(x.archivo), "", caja::exclamacion);
    else if (!x.error.empty())
        mensaje(x.error, "", caja::exclamacion);   // damaged: no aspect is drawn from it
    return x;
}

// Opens a listing in the desktop's text viewer, or says where it is.
void abre_listado(const std::string& ruta) {
    if (!abre_con_escritorio(ruta)) mensaje(mensaje_con("listado_en", ruta_mostrada(ruta)), "", caja::informacion);
}

}  // namespace

FormAspectario* form_aspectario_si_existe() { return instancia(); }

// Controls, colours and texts are set up before the first drawing, because a run reads TxPorcen
// and draws on superficie. As modo_carta starts as natal, a new window opens on the natal grid.
FormAspectario::FormAspectario() : QWidget(nullptr) {
    setObjectName("FormAspectario");
    setAttribute(Qt::WA_DeleteOnClose);
    instancia() = this;

    superficie = control<VentanaLienzo>(this, "lienzo_aspectario", true);
    // The buttons share one column, so only the top edge varies. The caption comes from the
    // "Pantalla" texts unless another section is given, as for ComSalir.
    auto boton = [this](const char* nombre, double arriba, const char* clave, const char* seccion = "Pantalla") {
        QPushButton* b = nuevo_boton(this, nombre);
        b->setGeometry(en_pixeles(495, arriba, 2655, 585));
        b->setText(idioma(seccion, clave));
        return b;
    };
    ComNatales = boton("ComNatales", 510, "aptmnatal");
    ComAhora = boton("ComAhora", 1350, "aptmahora");
    ComPareja = boton("ComPareja", 2130, "aptmpar");
    ComImprimir = boton("ComImprimir", 2985, "aptmprint");
    ComPorcen = boton("ComPorcen", 3840, "aptmporcen");
    ComListado = boton("ComListado", 4590, "listadoasp");
    ComV4 = boton("ComV4", 5385, "listadoGrafico");
    ComSalir = boton("ComSalir", 6255, "Salir", "Datos Natales");
    TxPorcen = control<QLineEdit>(this, "TxPorcen");
    TxPorcen->setGeometry(en_pixeles(3315, 3990, 465, 315));
    // Matches the starting value of ultimo_bueno_, so a bad first entry is put back to what the
    // box showed at opening.
    TxPorcen->setText("100");
    LabPorcen = control<QLabel>(this, "LabPorcen");
    LabPorcen->setGeometry(en_pixeles(3855, 4035, 345, 285));
    LabPorcen->setText("%");

    // the main window's colours
    superficie->ForeColor(dibujo().color_forma);
    superficie->BackColor(dibujo().color_fondo);
    QPalette p = LabPorcen->palette();
    p.setColor(QPalette::Window, color_qt(dibujo().color_fondo));
    p.setColor(QPalette::WindowText, color_qt(dibujo().color_forma));
    // A label does not paint its own background by default; without this the Window colour set
    // above would not show.
    LabPorcen->setAutoFillBackground(true);
    LabPorcen->setPalette(p);

    setWindowTitle(a_qstring(quita_ampersand(texto_idioma("Pantalla", "aspectario"))));
    texto_aspecto = texto_idioma("Datos Natales", "Aspecto");
    texto_fuerza = texto_idioma("Datos Natales", "fuerza");
    texto_distancia = texto_idioma("Datos Natales", "distancia");
    texto_orbe = texto_idioma("Datos Natales", "laborbe");
    resize(pixeles(18000), pixeles(10500));
    // Taken after resize(), so rect() is the new size. The canvas covers the whole window and has
    // to be lowered, or it would lie over controls created after it.
    superficie->setGeometry(rect());
    superficie->lower();

    connect(ComNatales, &QPushButton::clicked, this, [this] { ComNatales_Click(); });
    connect(ComAhora, &QPushButton::clicked, this, [this] { ComAhora_Click(); });
    connect(ComPareja, &QPushButton::clicked, this, [this] { ComPareja_Click(); });
    connect(ComImprimir, &QPushButton::clicked, this, [this] { ComImprimir_Click(); });
    connect(ComPorcen, &QPushButton::clicked, this, [this] { ComPorcen_Click(); });
    connect(ComListado, &QPushButton::clicked, this, [this] { ComListado_Click(); });
    connect(ComV4, &QPushButton::clicked, this, [this] { ComV4_Click(); });
    connect(ComSalir, &QPushButton::clicked, this, [this] { ComSalir_Click(); });

    dibuja_modo();
}

FormAspectario::~FormAspectario() {
    // The comparison matters: deletion after a close is deferred, and by then a new window may
    // have registered itself. Its pointer must not be cleared by the old one.
    if (instancia() == this) instancia() = nullptr;
}

void FormAspectario::closeEvent(QCloseEvent* e) {
    // Cleared at once rather than in the destructor alone, so that a menu command arriving before
    // the deferred deletion builds a new window instead of showing the one about to go.
    if (instancia() == this) instancia() = nullptr;
    QWidget::closeEvent(e);
}

// ---------------------------------------------------------------- the orb percentage

double FormAspectario::porcentaje_orbe() {
    // Takes plain decimals such as "95", "95.", "+95" or ".5"; a minus sign, a decimal comma or an
    // exponent fails. Blanks around the number are trimmed before the match.
    static const std::regex numero(R"(^\+?(\d+\.?\d*|\.\d+)$)");
    const std::string t = recorta(de_qstring(TxPorcen->text()));
    if (std::regex_match(t, numero)) {
        const double v = Val(t);
        // The form alone is not enough: ".5" matches the pattern but lies below 1. With 120
        // accepted earlier, an entry of 250 puts "120" back in the box, shows the message and
        // returns 120.
        if (v >= 1 && v <= 200) {
            ultimo_bueno_ = t;
            return v;
        }
    }
    TxPorcen->setText(a_qstring(ultimo_bueno_));
    mensaje(mensaje_con("porcentaje_orbe", ultimo_bueno_), de_qstring(windowTitle()), caja::exclamacion);
    return Val(ultimo_bueno_);
}

// ---------------------------------------------------------------- the persons

bool FormAspectario::carga_persona_en_cero(RegistroNatal& persona) {
    // Empties the whole of carta, slot 1 included, before casting slot 0. Callers must therefore
    // cast slot 1 afterwards, or save it first and put it back.
    carta = EstadoCalculo{};
    persona_ = persona;
    return carta_registro(carta, 0, persona, opciones_principales());
}

// ---------------------------------------------------------------- the mode runs

bool FormAspectario::aspectos_natales(float x0, float y0, lienzo& l) {
    const double porcentaje = porcentaje_orbe();
    carta = carta_principal();
    persona_ = nucleo().reg_natal;
    // Only slot 0 is sorted, since this mode compares the chart with itself.
    ordena_longitudes(carta, 0, tablas);
    ContextoAspectos x = contexto(porcentaje);
    l.Cls();
    dibuja_cuadro(x0, y0, colores_cuadro(), l);
    dibuja_aspectos(x, tablas, kModoNatal, x0, y0, l);
    const RegistroNatal& r = persona_;
    dibuja_titulos(kModoNatal, sin_blancos(campo(r.Nombre)) + " " + sin_blancos(campo(r.Apellido)), "", x0, y0,
                   dibujo().color_forma, l);
    return true;
}

bool FormAspectario::aspectos_ahora(float x0, float y0, lienzo& l) {
    const double porcentaje = porcentaje_orbe();
    int numero = 0;
    std::optional<RegistroNatal> persona = persona_actual(numero);
    if (!persona) return false;
    // The service works on a copy of the person's record, so the record cast into slot 0 stays
    // untouched. Without a service, or when it reports failure, the run ends before the canvas is
    // cleared.
    RegistroNatal momento = *persona;
    if (!servicios_aspectario().registro_ahora || !servicios_aspectario().registro_ahora(momento)) return false;
    if (!carga_persona_en_cero(*persona)) return false;
    carta_registro(carta, 1, momento, opciones_principales());
    hay_segunda_ = true;
    ordena_longitudes(carta, 1, tablas);
    ordena_longitudes(carta, 0, tablas);
    ContextoAspectos x = contexto(porcentaje);
    l.Cls();
    dibuja_cuadro(x0, y0, colores_cuadro(), l);
    dibuja_aspectos(x, tablas, kModoAhora, x0, y0, l);
    dibuja_titulos(kModoAhora, texto_idioma("Pantalla", "trado"), texto_idioma("Pantalla", "trante"), x0, y0,
                   dibujo().color_forma, l);
    return true;
}

bool FormAspectario::aspectos_pareja(float x0, float y0, lienzo& l) {
    const double porcentaje = porcentaje_orbe();
    int r1 = 0;
    std::optional<RegistroNatal> persona = persona_actual(r1);
    if (!persona) return false;
    // A partner is asked for only when drawing on the window and not merely changing the orbs.
    // Printing passes another canvas, and ComPorcen_Click raises cambia_orbe; both take the other
    // branch.
    if (&l == static_cast<lienzo*>(superficie) && !cambia_orbe) {
        nombre_persona = campo(persona->Nombre);
        const std::optional<RegistroNatal> pareja = elige_pareja_para(r1);
        if (!pareja) return false;   // nothing drawn: the window keeps its drawing
        nombre_pareja = sin_blancos(campo(pareja->Nombre)) + " " + sin_blancos(campo(pareja->Apellido));
        if (!carga_persona_en_cero(*persona)) return false;
        carta_registro(carta, 1, *pareja, opciones_principales());
        hay_segunda_ = true;
    } else {
        // a printout or a change of orbs keeps the partner of the last couple run
        if (!hay_segunda_) return false;
        // Copied out because carga_persona_en_cero resets both slots. The current person is cast
        // anew, while the partner's positions and declinations return unchanged.
        const auto segunda = carta.posiciones_carta[1];
        const auto declinaciones = carta.declinaciones[1];
        if (!carga_persona_en_cero(*persona)) return false;
        carta.posiciones_carta[1] = segunda;
        carta.declinaciones[1] = declinaciones;
    }
    ordena_longitudes(carta, 1, tablas);
    ordena_longitudes(carta, 0, tablas);
    ContextoAspectos x = contexto(porcentaje);
    l.Cls();
    dibuja_cuadro(x0, y0, colores_cuadro(), l);
    dibuja_aspectos(x, tablas, kModoPareja, x0, y0, l);
    dibuja_titulos(kModoPareja, recorta(nombre_persona) + " " + sin_blancos(campo(persona->Apellido)),
                   recorta(nombre_pareja), x0, y0, dibujo().color_forma, l);
    return true;
}

bool FormAspectario::corre_modo(float x0, float y0, lienzo& l) {
    // The names are refreshed before every run, since the modes themselves sort only longitudes
    // into tablas.
    ordena_nombres(nucleo().nombres_puntos, texto_idioma("Nombres", "Casa20"), texto_idioma("Nombres", "Casa21"), tablas);
    switch (modo_carta) {
        case kModoAhora: return aspectos_ahora(x0, y0, l);
        case kModoPareja: return aspectos_pareja(x0, y0, l);
        default: return aspectos_natales(x0, y0, l);
    }
}

// The result can be ignored: a run that returns false does so before Cls(), so the earlier drawing
// stays.
void FormAspectario::dibuja_modo() { corre_modo(kX0Ventana, kY0Ventana, *superficie); }

// ---------------------------------------------------------------- buttons

void FormAspectario::ComNatales_Click() {
    modo_carta = kModoNatal;
    dibuja_modo();
}

void FormAspectario::ComAhora_Click() {
    modo_carta = kModoAhora;
    dibuja_modo();
}

void FormAspectario::ComPareja_Click() {
    // a couple drawn before stays until another partner is chosen
    if (modo_carta != kModoPareja) hay_segunda_ = false;
    // Set after the test above, which needs the mode of the previous run. Coming from another
    // mode, a cancelled choice leaves hay_segunda_ false, and printing or listing a couple then
    // does nothing.
    modo_carta = kModoPareja;
    dibuja_modo();
}

void FormAspectario::ComPorcen_Click() {
    // Raised only for this one run, so that a couple keeps its partner; the next click on
    // ComPareja asks again.
    cambia_orbe = true;
    dibuja_modo();
    cambia_orbe = false;
}

void FormAspectario::ComImprimir_Click() {
    const ServiciosAspectario& s = servicios_aspectario();
    // The service, when set, decides whether there is a printer; otherwise the system's default
    // printer does. With a printer, pdf stays empty and no file is opened at the end.
    const bool sistema = s.hay_impresora ? s.hay_impresora() : !QPrinterInfo::defaultPrinter().isNull();
    std::string pdf;
    if (!sistema) {
        DatosListado d;
        d.modo = modo_carta;
        d.nombre = sin_blancos(campo(persona_.Nombre));
        d.apellido = sin_blancos(campo(persona_.Apellido));
        d.pareja = nombre_pareja;
        d.coordenadas = dibujo().nombre_coordenadas;
        d.ahora = ahora_local();
        std::string nombre = nombre_listado(d, false).archivo;
        // Replaces the last four characters, so the listing's name must end in a dot and three
        // letters: "a.txt" would become "a - grid.pdf".
        nombre = nombre.substr(0, nombre.size() - 4) + " - grid.pdf";
        pdf = carpeta_programa() + "/" + nombre_en_sistema(nombre);
    }
    setCursor(Qt::WaitCursor);
    bool dibujado = false, escrito = false;
    {
        // the page reaches its file only when complete: a failure leaves any earlier one
        LienzoImpresora impresora(pdf);
        // The same run as on the window, with a centred origin. For a width of 12000 and cells of
        // 400, x0 is (12000 - 9400) / 2 = 1300; the grid then reaches from 1500 to 10500, leaving
        // 1500 on both sides.
        dibujado = corre_modo(x0_impresora(impresora), kY0Impresora, impresora);
        // Ends the document even when nothing was drawn, and comes before pdf_escrito() is asked
        // for the outcome.
        impresora.EndDoc();
        escrito = impresora.pdf_escrito();
    }
    unsetCursor();
    if (pdf.empty() || !dibujado) return;
    if (escrito)
        abre_listado(pdf);
    else
        mensaje(mensaje_no_escrito(ruta_mostrada(pdf)), "", caja::exclamacion);
}

void FormAspectario::ComListado_Click() {
    if (modo_carta == kModoNatal)
        listado_natales();
    else
        listado_ahora();
}

void FormAspectario::ComV4_Click() {
    if (modo_carta == kModoNatal)
        listadoNa_v4();
    else
        listadoTr_v4();
}

void FormAspectario::ComSalir_Click() { close(); }

// ---------------------------------------------------------------- listings

void FormAspectario::listado_natales() { escribe_listado_modo(false); }
void FormAspectario::listado_ahora() { escribe_listado_modo(false); }
void FormAspectario::listadoNa_v4() { escribe_listado_modo(true); }
void FormAspectario::listadoTr_v4() { escribe_listado_modo(true); }

// Gathers names, texts and the local time into one DatosListado, writes the text or the table to
// the program folder and opens it. The bar graph follows only a table that was written.
void FormAspectario::escribe_listado_modo(bool tabla) {
    const EstadoNucleo& n = nucleo();
    if (modo_carta == kModoNatal) {
        // the natal listings follow the chart the main window shows now
        carta = carta_principal();
        persona_ = n.reg_natal;
        ordena_longitudes(carta, 0, tablas);
    } else if (!hay_segunda_) {
        return;   // no moment or partner has been drawn
    }
    ordena_nombres(n.nombres_puntos, texto_idioma("Nombres", "Casa20"), texto_idioma("Nombres", "Casa21"), tablas);
    DatosListado d;
    d.modo = modo_carta;
    d.nombre = sin_blancos(campo(persona_.Nombre));
    d.apellido = sin_blancos(campo(persona_.Apellido));
    d.pareja = recorta(nombre_pareja);
    d.coordenadas = dibujo().nombre_coordenadas;
    // Falls back on the stored preference while no residence has been set in the running program.
    d.residencia = n.lugar_residencia.empty() ? lee_prefer("Predic", "reside") : n.lugar_residencia;
    d.ahora = ahora_local();
    d.signos = n.nombres_signos;
    d.abrev = n.abrev_signos;
    d.texto_orbe = texto_orbe;
    d.texto_fuerza = texto_fuerza;
    d.texto_distancia = texto_distancia;
    d.texto_aspecto = texto_aspecto;
    // Only the table depends on this file of points; an empty answer ends the command before the
    // percentage box is read.
    if (tabla && dame_ini_puntos(modo_carta).empty()) return;
    // The percentage is read now, not taken from the drawing, so a number typed since then counts
    // in the listing although the grid still shows the old orbs.
    ContextoAspectos x = contexto(porcentaje_orbe());
    const ListadoEscrito e = tabla ? escribe_tabla_modo(x, tablas, d, carpeta_programa())
                                   : escribe_texto_modo(x, tablas, d, carpeta_programa());
    std::string avisos;
    // Stops at kAvisosMostrados: of 14 messages the first 10 are shown. They appear even when the
    // listing itself could not be written.
    for (std::size_t k = 0; k < e.avisos.size() && k < kAvisosMostrados; ++k) avisos += e.avisos[k] + "\n";
    if (!avisos.empty()) mensaje(avisos, "", caja::exclamacion);
    if (!e.ruta) {
        mensaje(mensaje_no_escrito(ruta_mostrada(carpeta_programa() + "/" + nombre_en_sistema(e.nombre.archivo))), "",
                caja::exclamacion);
        return;
    }
    abre_listado(*e.ruta);
    if (tabla) grafico_barra(e.nombre.titulo, e.totales);
}

// ---------------------------------------------------------------- the main window's command

void Mn_Aspectario_Click() {
    FormAspectario* w = instancia();
    // The result of new needs no owner: the constructor registers the window, and closing deletes
    // it.
    if (!w) w = new FormAspectario();
    w->show();
    w->raise();
    w->activateWindow();
}
