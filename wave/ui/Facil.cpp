#include "wave/ui/Facil.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/personas.h"
#include "core/registro.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/qt/ajuste.h"
#include "platform/qt/controles.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/servicios.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "platform/rutas.h"
#include "render/dibuja.h"
#include "wave/ui/ordenes_onda.h"
#include "wave/ui/reglas_facil.h"

namespace {

Facil*& instancia() {
    static Facil* f = nullptr;
    return f;
}

// The window's client area and the tiles, twips.
constexpr double kAnchoVentana = 9630, kAltoVentana = 6150;
constexpr double kTileIzquierda = 3360, kTileAncho = 1755, kTileAlto = 315;

// Tile i's place: rows of three, 400 twips apart from 180 down, columns 1.2 tile widths apart.
double tile_izquierda(int i) { return kTileIzquierda + kTileAncho * 1.2 * (i % 3); }
double tile_arriba(int i) { return (i / 3 + 1) * 400.0 - 220; }

const QColor kFondoTextos(253, 255, 255);

// The persons file in use.
std::string archivo_personas() {
    const std::string f = lee_prefer("Aspectos", "file_nat");
    return f.empty() ? std::string("natal.nat") : f;
}

QString texto_boton(std::string_view seccion, std::string_view clave) { return idioma(seccion, clave); }

// A control at its designed place; a button, label or list box grown where its text
// needs more room.
void coloca_en(QWidget* w, double izquierda, double arriba, double ancho, double alto, bool crece = true) {
    QRect r = en_pixeles(izquierda, arriba, ancho, alto);
    const QSize s = w->sizeHint();
    if (crece && s.isValid()) r.setSize(r.size().expandedTo(s));
    w->setGeometry(r);
}

void fondo_claro(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, kFondoTextos);
    p.setColor(QPalette::Text, Qt::black);
    w->setPalette(p);
}

}  // namespace

OpcionesFacil& opciones_facil() {
    static OpcionesFacil o;
    return o;
}

Facil& facil() {
    if (!instancia()) instancia() = new Facil();
    return *instancia();
}

Facil* facil_cargada() { return instancia(); }

Facil::Facil() : QWidget(nullptr, Qt::Window) {
    setObjectName("Facil");
    setAttribute(Qt::WA_DeleteOnClose, false);
    superficie = control<VentanaLienzo>(this, "lienzo_facil");
    QWidget* s = superficie;

    ComNat = nuevo_boton(s, "ComNat");
    ComAuto = nuevo_boton(s, "ComAuto");
    Text_Datos = control<QPlainTextEdit>(s, "Text_Datos");
    Text_Datos->setReadOnly(true);
    Text_Datos->setLineWrapMode(QPlainTextEdit::NoWrap);
    LabPeriodo = control<QLabel>(s, "LabPeriodo");
    QFont negrita = LabPeriodo->font();
    negrita.setBold(true);
    LabPeriodo->setFont(negrita);
    Lista_Periodo = nueva_lista(s, "Lista_Periodo", false);
    ComAceptar = nuevo_boton(s, "ComAceptar");
    Image1 = control<QLabel>(s, "Image1");
    Text1 = control<QPlainTextEdit>(s, "Text1");
    Text1->setReadOnly(true);
    List_person = control<QListWidget>(s, "List_person");
    List_person->hide();
    for (QWidget* w : {static_cast<QWidget*>(Text_Datos), static_cast<QWidget*>(Text1),
                       static_cast<QWidget*>(List_person)})
        fondo_claro(w);

    for (int i = 0; i < kTemas; ++i) {
        VentanaLienzo* t = control<VentanaLienzo>(s, ("Pic_" + std::to_string(i)).c_str());
        t->setGeometry(en_pixeles(tile_izquierda(i), tile_arriba(i), kTileAncho, kTileAlto));
        t->setCursor(Qt::PointingHandCursor);
        t->installEventFilter(this);
        Pic[static_cast<size_t>(i)] = t;
    }

    connect(ComNat, &QPushButton::clicked, this, &Facil::ComNat_Click);
    connect(ComAuto, &QPushButton::clicked, this, &Facil::ComAuto_Click);
    connect(ComAceptar, &QPushButton::clicked, this, &Facil::ComAceptar_Click);
    connect(List_person, &QListWidget::itemClicked, this, [this] { List_person_Click(); });
    connect(List_person, &QListWidget::itemActivated, this, [this] { List_person_Click(); });

    prepara_facil();
    coloca();
    // the window's own drawing area in its background colour, then the tiles on it
    superficie->BackColor(rgb(palette().color(QPalette::Window).red(), palette().color(QPalette::Window).green(),
                              palette().color(QPalette::Window).blue()));
    superficie->Cls();
    for (int i = 0; i < kTemas; ++i) dibuja_tile(i);
    rellena_natal();
}

Facil::~Facil() {
    if (instancia() == this) instancia() = nullptr;
}

// Places the controls as designed (grown where their texts need it), the window beside
// the main window and inside its screen.
void Facil::coloca() {
    coloca_en(ComNat, 180, 180, 1515, 330);
    coloca_en(ComAuto, 1710, 180, 1500, 330);
    coloca_en(Text_Datos, 180, 720, 2955, 1335, false);
    coloca_en(LabPeriodo, 195, 2130, 2715, 195);
    coloca_en(Lista_Periodo, 120, 2370, 2685, 315, false);   // fitted below, clear of the tiles
    coloca_en(ComAceptar, 135, 2835, 2670, 345);
    Image1->setGeometry(en_pixeles(135, 3270, 2685, 2685));
    Text1->setGeometry(en_pixeles(2910, 2865, 6570, 3150));
    List_person->setGeometry(en_pixeles(360, 540, 2835, 1530));
    // The buttons of the top row side by side, the list below the label.
    if (ComAuto->geometry().left() < ComNat->geometry().right() + 2)
        ComAuto->move(ComNat->geometry().right() + 2, ComAuto->y());
    if (Lista_Periodo->y() < LabPeriodo->geometry().bottom() + 2)
        Lista_Periodo->move(Lista_Periodo->x(), LabPeriodo->geometry().bottom() + 2);
    if (ComAceptar->y() < Lista_Periodo->geometry().bottom() + 4)
        ComAceptar->move(ComAceptar->x(), Lista_Periodo->geometry().bottom() + 4);
    ajusta_listas(*superficie);

    QRect todo = en_pixeles(0, 0, kAnchoVentana, kAltoVentana);
    for (QWidget* w : superficie->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        todo = todo.united(w->geometry().adjusted(0, 0, 4, 4));
    superficie->setGeometry(QRect(QPoint(0, 0), todo.size()));
    setFixedSize(todo.size());

    // 100 twips right of the main window's left edge and 795 below its top, on its screen.
    QPoint p(0, 0);
    QScreen* pantalla = QGuiApplication::primaryScreen();
    if (QWidget* tv = ventana_principal()) {
        p = tv->frameGeometry().topLeft() + QPoint(pixeles(100), pixeles(795));
        if (tv->screen()) pantalla = tv->screen();
    }
    if (pantalla) {
        const QRect a = pantalla->availableGeometry();
        p.setX(std::clamp(p.x(), a.left(), std::max(a.left(), a.right() - width())));
        p.setY(std::clamp(p.y(), a.top(), std::max(a.top(), a.bottom() - height())));
    }
    move(p);
}

void Facil::prepara_facil() {
    ComNat->setText(texto_boton("Datos Natales", "Entrar"));
    ComAuto->setText(texto_boton("Datos Natales", "selec"));
    ComAceptar->setText(texto_boton("Datos Natales", "Aceptgraf"));
    LabPeriodo->setText(a_qstring(quita_ampersand(texto_idioma("Temas", "periodo"))));
    Lista_Periodo->clear();
    for (int p : periodos_tema(0))
        Lista_Periodo->addItem(
            a_qstring(quita_ampersand(texto_idioma("Pantalla", kPeriodosFacil[static_cast<size_t>(p)].clave))));
    Lista_Periodo->setCurrentIndex(0);
    for (int n = 1; n <= kTemas; ++n)
        ayudas_temas[static_cast<size_t>(n)] = formatx(texto_idioma("Temas", "hlp" + numero_tema(n)));
}

void Facil::cierra_facil() { close(); }

// A tile: its background, the theme's caption in bold white and a raised border.
void Facil::dibuja_tile(int i) {
    lienzo& l = *Pic[static_cast<size_t>(i)];
    const double ancho = l.Width(), alto = l.Height();
    l.BackColor(rgb(46, 82, 140));
    l.Cls();
    // a soft shade from the top down
    for (double y = 0; y < alto; y += 15) {
        const double k = y / alto;
        l.Line(0, y, ancho, y, rgb(70 - static_cast<int>(40 * k), 110 - static_cast<int>(50 * k),
                                   170 - static_cast<int>(60 * k)));
    }
    l.FontBold(true);
    l.ForeColor(QBColor(15));
    escribe(75, 25, "Book Antiqua", 10, texto_idioma("Temas", "tm" + numero_tema(i + 1)), false, l);
    l.DrawWidth(2);
    l.Line(0, 0, ancho, 0, QBColor(15));
    l.Line(0, 0, 0, alto, QBColor(15));
    l.DrawWidth(4);
    l.Line(ancho, 0, ancho, alto, QBColor(8));
    l.Line(0, alto, ancho, alto, QBColor(8));
    l.DrawWidth(1);
}

bool Facil::eventFilter(QObject* o, QEvent* e) {
    const auto t = std::find(Pic.begin(), Pic.end(), o);
    if (t != Pic.end()) {
        const int i = static_cast<int>(t - Pic.begin());
        if (e->type() == QEvent::MouseButtonPress) {
            Pic_MouseDown(i);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            // a click is a release over the tile pressed
            const auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton && (*t)->rect().contains(m->position().toPoint())) Pic_Click(i);
        }
    }
    return QWidget::eventFilter(o, e);
}

void Facil::Pic_MouseDown(int indice) {
    if (indice < 0 || indice >= kTemas) return;
    VentanaLienzo* t = Pic[static_cast<size_t>(indice)];
    // the tile sinks for a moment under the finger
    const QPoint donde = t->pos();
    t->move(donde + QPoint(pixeles(10), pixeles(20)));
    t->repaint();
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() <= 150) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    t->move(donde);
    std::string ayuda = ayudas_temas[static_cast<size_t>(indice + 1)];
    std::erase(ayuda, '\r');   // the text box breaks lines at the line feeds
    Text1->setPlainText(a_qstring(ayuda));
}

void Facil::Pic_Click(int indice) {
    if (indice < 0 || indice >= kTemas) return;
    lienzo& l = *superficie;
    auto marco = [&](int i, Color c) {
        const double x = tile_izquierda(i), y = tile_arriba(i);
        l.Line(x - 50, y - 50, x + kTileAncho + 20, y + kTileAlto + 20, c, Caja::borde);
    };
    l.DrawWidth(2);
    for (int i = 0; i < kTemas; ++i) marco(i, l.BackColor());
    l.DrawWidth(1);
    marco(indice, QBColor(14));
    tema_elegido = indice + 1;
    Lista_Periodo->clear();
    for (int p : periodos_tema(tema_elegido))
        Lista_Periodo->addItem(
            a_qstring(quita_ampersand(texto_idioma("Pantalla", kPeriodosFacil[static_cast<size_t>(p)].clave))));
    Lista_Periodo->setCurrentIndex(0);
    ajusta_listas(*superficie);
}

void Facil::ComAceptar_Click() {
    if (tema_elegido == 0) {
        mensaje(texto_idioma("Temas", "no_tm"), "", caja::ok | caja::informacion);
        return;
    }
    // The entry's place in the theme's list gives the period, whatever its text says.
    const std::vector<int>& periodos = periodos_tema(tema_elegido);
    const int entrada = Lista_Periodo->currentIndex();
    if (entrada < 0 || entrada >= static_cast<int>(periodos.size())) return;
    const int periodo = periodos[static_cast<size_t>(entrada)];
    nucleo().modo_llamada = modo_tema(tema_elegido, periodo);
    Pedir_futuro(kPeriodosFacil[static_cast<size_t>(periodo)].codigo);
}

// ---------------------------------------------------------------- the person panel

void Facil::rellena_natal() {
    const std::string ruta = ruta_archivo_natal(archivo_personas());
    const int n = registro_panel(lee_prefer("Nombres", "ultimo"), cuenta_registros(ruta));
    if (n < 1) return;
    RegistroNatal r;
    if (!lee_registro(ruta, n, r)) return;
    nucleo().reg_natal = r;
    if (quita_nulos(campo(r.Anio)).empty()) return;

    setWindowTitle(a_qstring(titulo_persona(r)));
    std::string texto;
    for (const std::string& linea : datos_persona(r, nucleo().nombres_meses))
        texto += (texto.empty() ? "" : "\n") + linea;
    Text_Datos->setPlainText(a_qstring(texto));
    muestra_foto(recorta(quita_nulos(campo(r.Foto))));
}

// The record's photo, or the program's own picture when it names none, fitted into its
// square; a picture that cannot be read leaves the frame empty.
void Facil::muestra_foto(const std::string& foto) {
    Image1->setScaledContents(false);
    Image1->clear();
    const std::string ruta = foto.empty() ? ruta_programa("VK.jpg") : ruta_foto(foto);
    if (ruta.empty() || !existe_normal(ruta)) return;
    const QImage imagen(QString::fromStdString(ruta));
    if (imagen.isNull()) return;
    Image1->setPixmap(QPixmap::fromImage(imagen));
    const MarcoFoto m = marco_foto(imagen.width(), imagen.height());
    Image1->setGeometry(en_pixeles(m.izquierda, m.arriba, m.ancho, m.alto));
    Image1->setScaledContents(true);
}

void Facil::ComAuto_Click() {
    if (List_person->isVisible()) {
        List_person->hide();
        return;
    }
    List_person->clear();
    for (const RegistroNatal& r : lee_personas(ruta_archivo_natal(archivo_personas())))
        List_person->addItem(a_qstring(texto_persona(r)));
    List_person->show();
    List_person->raise();
    List_person->setFocus();
}

void Facil::List_person_Click() {
    const QListWidgetItem* item = List_person->currentItem();
    if (!item) return;
    std::string apellido, nombre;
    nombres_de_entrada(de_qstring(item->text()), apellido, nombre);
    // The persons file in use, which the list shows; a name no longer in it (the file
    // changed meanwhile) keeps the current person.
    const std::string archivo = archivo_personas();
    const std::vector<RegistroNatal> personas = lee_personas(ruta_archivo_natal(archivo));
    const auto p = std::find_if(personas.begin(), personas.end(),
                                [&](const RegistroNatal& r) { return mismo_nombre(r, apellido, nombre); });
    List_person->hide();
    if (p == personas.end()) return;

    EstadoNucleo& nu = nucleo();
    nu.archivo_natal = archivo;
    nu.reg_natal = *p;
    // The person shown until now becomes the one "<<" goes back to.
    const int elegido = static_cast<int>(p - personas.begin() + 1);
    const int antes = registro_prefer("ultimo");
    const std::string archivo_antes = lee_prefer("Aspectos", "file_nat");
    if (elegido != antes || archivo != archivo_antes) {
        escribe_prefer("Nombres", "penultimo", Str(static_cast<double>(antes)));
        escribe_prefer("Aspectos", "pre_file_nat", archivo_antes);
    }
    // the record number first: the main window names it when the person cannot be cast
    escribe_prefer("Nombres", "ultimo", Str(static_cast<double>(elegido)));
    escribe_prefer("Aspectos", "file_nat", archivo);
    if (opciones_facil().persona_elegida) opciones_facil().persona_elegida();
    rellena_natal();
}

void Facil::ComNat_Click() {
    if (opciones_facil().muestra_natal) opciones_facil().muestra_natal();
    rellena_natal();
}

void Facil::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    if (!e->isAccepted() || descargada_) return;
    descargada_ = true;
    // Unloaded: the next use loads a new window, with no theme chosen.
    if (instancia() == this) instancia() = nullptr;
    deleteLater();
}
