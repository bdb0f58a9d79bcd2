/*
 * Runs a modal dialog whose two pages share one window, one hidden while the other shows, and
 * separately describes the aspect file of a set's first graph. Ticks on page 1 go into
 * puntos_marcados, which ComAceptar_Click turns into the point list that busca_archivos searches
 * with. The files found stay in archivos_hallados in the order of the rows of Lista2, so a row
 * number is also the index of its file. A double click copies that entry to elegido_ and accepts
 * the dialog, after which the caller reads it through elegido().
 */
#include "graph/ui/Asiste.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <fstream>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/textos.h"
#include "platform/qt/controles.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/servicios.h"
#include "platform/qt/texto_qt.h"
#include "platform/rutas.h"

namespace {

// The window's sizes, twips: page 1, and page 2 as its multiple.
constexpr double kAncho = 4335, kAlto = 4050;
// Page 2 comes to 4335 x 1.75 = 7586.25 by 4050 x 1.3 = 5265 twips.
constexpr double kFactorAncho = 1.75, kFactorAlto = 1.3;
// The most of a graph file read for its header line.
constexpr size_t kCabeceraMaxima = 1 << 16;

}  // namespace

Asiste::Asiste(QWidget* owner, const InterruptoresAsiste& interruptores, int hora)
    : QDialog(owner), interruptores_(interruptores), hora_(hora) {
    setObjectName("Asiste");
    setModal(true);
    barra_menus = new QMenuBar(this);
    Mn_atras = barra_menus->addAction(QString());
    Mn_atras->setObjectName("Mn_atras");

    pagina1_ = new QWidget(this);
    Label1 = control<QLabel>(pagina1_, "Label1");
    Label1->setWordWrap(true);
    List1 = control<QListWidget>(pagina1_, "List1");
    ComAceptar = nuevo_boton(pagina1_, "ComAceptar");
    ComAyuda = nuevo_boton(pagina1_, "ComAyuda");
    ComAyuda->setText("?");
    ComCancel = nuevo_boton(pagina1_, "ComCancel");
    auto* v1 = new QVBoxLayout(pagina1_);
    v1->addWidget(Label1);
    v1->addWidget(List1, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(ComAceptar);
    botones->addWidget(ComAyuda);
    botones->addStretch(1);
    botones->addWidget(ComCancel);
    v1->addLayout(botones);

    // This page has no layout of its own: busca_archivos places its two controls and gives it a
    // minimum size.
    pagina2_ = new QWidget(this);
    Lista2 = control<QListWidget>(pagina2_, "Lista2");
    Text1 = control<QPlainTextEdit>(pagina2_, "Text1");
    Text1->setReadOnly(true);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setMenuBar(barra_menus);
    v->addWidget(pagina1_);
    v->addWidget(pagina2_);

    setWindowTitle(idioma("Pantalla", "elige_ar_aps"));
    Label1->setText(idioma("Pantalla", "elige_pl"));
    ComAceptar->setText(idioma("Pantalla", "Acep_asiste"));
    ComCancel->setText(idioma("Datos Natales", "Cancelar"));
    Mn_atras->setText(idioma("Pantalla", "atras"));

    connect(ComAceptar, &QPushButton::clicked, this, &Asiste::ComAceptar_Click);
    connect(ComAyuda, &QPushButton::clicked, this, &Asiste::ComAyuda_Click);
    connect(ComCancel, &QPushButton::clicked, this, &Asiste::ComCancel_Click);
    connect(Mn_atras, &QAction::triggered, this, &Asiste::Mn_atras_Click);
    connect(List1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // Rows count from 0 and points from 1, so row 0 is point 1 and element 0 of the array
        // stays unused. An item outside the list has row -1, which gives 0 and is ignored.
        const int k = List1->row(item) + 1;
        if (k >= 1 && k <= 26) puntos_marcados[static_cast<size_t>(k)] = item->checkState() == Qt::Checked;
    });
    // Follows the current row, so the arrow keys change the description as a click does. Clearing
    // the list can also fire it, with row -1.
    connect(Lista2, &QListWidget::currentRowChanged, this, [this](int) { Lista2_Click(); });
    connect(Lista2, &QListWidget::itemDoubleClicked, this, [this] { Lista2_DblClick(); });
    // Comes last because it uses both pages, the menu action and the lists made above.
    asisten();
}

void Asiste::asisten() {
    pagina2_->hide();
    Mn_atras->setVisible(false);
    Lista2->clear();
    pagina1_->show();
    // The points are added only the first time, so the ticks are still there when the user comes
    // back from page 2.
    if (List1->count() == 0) {
        const EstadoNucleo& n = nucleo();
        for (int k = 1; k <= 26; ++k) {
            auto* item = new QListWidgetItem(a_qstring(n.nombres_puntos[static_cast<size_t>(k)]));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            List1->addItem(item);
        }
    }
    resize(QSize(pixeles(kAncho), pixeles(kAlto)).expandedTo(minimumSizeHint()));
}

void Asiste::ComAceptar_Click() {
    const std::string lista = lista_puntos(puntos_marcados);
    // An empty list leaves the wizard on page 1 without a search.
    if (!lista.empty()) busca_archivos(lista, hora_);
}

void Asiste::busca_archivos(const std::string& lista, int hora) {
    // Override cursors stack in Qt, so this call needs its matching restoreOverrideCursor at the
    // end of the method.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    archivos_hallados = archivos_asistente(lista, hora, interruptores_);
    pagina1_->hide();
    // page 2: the file list over the upper half, the description below it
    const double ancho = kAncho * kFactorAncho, alto = kAlto * kFactorAlto;
    // With alto 5265 this is 5265 / 2 x 0.9 - 200 = 2169.25 twips.
    const double alto_lista = alto / 2 * 0.9 - 200;
    Lista2->setGeometry(en_pixeles(50, 50, ancho - 200, alto_lista));
    Text1->setGeometry(en_pixeles(50, 50 + alto_lista + 25, ancho - 200, alto_lista * 1.55));
    // The description ends at about 5607 twips, below the 5265 of alto, so the page's size is
    // taken from the corner of Text1. Without this minimum the window's size hint would not count
    // the two controls, and the text would be cut off.
    const QSize contenido(Text1->geometry().right() + pixeles(150), Text1->geometry().bottom() + pixeles(50));
    pagina2_->setMinimumSize(contenido);
    pagina2_->show();
    Mn_atras->setVisible(true);
    Lista2->clear();
    // Rows must keep the order of archivos_hallados; sorting the list widget would make a click
    // pick another file.
    for (const std::string& a : archivos_hallados) Lista2->addItem(a_qstring(ruta_en_texto(a)));
    Text1->clear();
    resize(sizeHint().expandedTo(QSize(pixeles(ancho), pixeles(alto))));
    QApplication::restoreOverrideCursor();
}

void Asiste::Lista2_Click() {
    // the list shows each path with "/"; the file is the one found, in the form stored
    const int fila = Lista2->currentRow();
    // Row -1 means no selection, as after the list is cleared.
    if (fila < 0 || fila >= static_cast<int>(archivos_hallados.size())) return;
    // The stored path begins with its own separator, so none is put between it and the program
    // folder.
    Text1->setPlainText(a_qstring(describe_archivo(carpeta_programa() + archivos_hallados[static_cast<size_t>(fila)])));
}

void Asiste::Lista2_DblClick() {
    const int fila = Lista2->currentRow();
    if (fila < 0 || fila >= static_cast<int>(archivos_hallados.size())) return;
    // Stored before accept(), so the choice is in place when the caller gets control back.
    elegido_ = archivos_hallados[static_cast<size_t>(fila)];
    accept();
}

void Asiste::Mn_atras_Click() { asisten(); }

// The close box does not pass through here, but elegido_ is empty then as well, since it is filled
// only just before accept().
void Asiste::ComCancel_Click() {
    elegido_.clear();
    reject();
}

void Asiste::ComAyuda_Click() { presenta_ayuda("\\english\\Help-VG_aspect_File_Wizard.htm", 11135, 3510); }

void describe_grafico(const std::vector<std::string>& lista_rutas) {
    // Element 0 is the marker, so a set needs two elements to have a first graph.
    if (lista_rutas.size() < 2) return;
    std::ifstream f(resuelve_ruta(recorta(lista_rutas[1])), std::ios::binary);
    if (!f) return;
    // the header line; a header longer than this is no graph file's
    std::string cabecera(kCabeceraMaxima, '\0');
    f.read(cabecera.data(), static_cast<std::streamsize>(cabecera.size()));
    // A file shorter than the buffer ends the read early; gcount() gives the bytes that arrived,
    // and the zero filling after them is dropped.
    cabecera.resize(static_cast<size_t>(f.gcount()));
    cabecera = cabecera.substr(0, cabecera.find_first_of("\r\n"));
    std::string nombre(campo_n(cabecera, 5));
    // A name that is not a full path is taken from the program folder.
    if (!es_ruta_completa(nombre)) nombre = carpeta_programa() + "/" + nombre;
    const std::string texto = describe_archivo(nombre);
    mensaje(ruta_en_texto(nombre) + "\r\n\r\n" + texto + "\r\n", "", caja::ok);
}
