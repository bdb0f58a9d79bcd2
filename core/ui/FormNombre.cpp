/*
 * Filters the persons of the current natal file by the typed text and passes the accepted one to
 * the natal data window, if that is loaded. Each change of the search text reads the file again
 * and refills the list, as does each showing or reactivation of the window. Accepting looks the
 * chosen text up in the unfiltered file order, because the other window selects by that position.
 */
#include "core/ui/FormNombre.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <vector>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/personas.h"
#include "core/registro.h"
#include "core/textos.h"
#include "core/ui/Entradat.h"
#include "platform/qt/controles.h"
#include "platform/qt/texto_qt.h"

namespace {
// The persons are read into a buffer of the picker's own: the person the natal data
// window shows (reg_natal) stays as it is until one is accepted.
std::vector<RegistroNatal> personas() { return lee_personas(ruta_archivo_natal(nucleo().archivo_natal)); }
}  // namespace

FormNombre::FormNombre(QWidget* owner) : QDialog(owner) {
    setObjectName("FormNombre");
    setModal(true);
    TexElegido = control<QLineEdit>(this, "TexElegido");
    ListaNombre = control<QListWidget>(this, "ListaNombre");
    ComAcep = nuevo_boton(this, "ComAcep");
    ComCancel = nuevo_boton(this, "ComCancel");

    auto* botones = new QHBoxLayout;
    botones->addWidget(ComAcep);
    botones->addWidget(ComCancel);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(TexElegido);
    todo->addWidget(ListaNombre);
    todo->addLayout(botones);
    resize(320, 360);

    connect(TexElegido, &QLineEdit::textChanged, this, [this] { busca_nombre(); });
    connect(ListaNombre, &QListWidget::itemDoubleClicked, this, [this] { ComAcep_Click(); });
    connect(ComAcep, &QPushButton::clicked, this, [this] { ComAcep_Click(); });
    connect(ComCancel, &QPushButton::clicked, this, [this] { ComCancel_Click(); });
    ListaNombre->installEventFilter(this);

    // Load: centred on the screen, captions.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->geometry();
        // Half of the spare room goes on each side: a window 320 wide on a screen 1920 wide that
        // starts at 0 gets x = 800.
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    pon_textos_nombre();
}

void FormNombre::pon_textos_nombre() {
    setWindowTitle(a_qstring(quita_ampersand(texto_idioma("Datos Natales", "Busca"))));
    ComAcep->setText(idioma("Datos Natales", "Acepta"));
    ComCancel->setText(idioma("Datos Natales", "Cancelar"));
}

// Matches the trimmed text anywhere in the entry, with both sides upper-cased so that case does
// not count. An empty search keeps everyone, since every string contains the empty one.
void FormNombre::lista_personas(const std::string& buscado) {
    ListaNombre->clear();
    const QString b = a_qstring(recorta(buscado)).toUpper();
    for (const RegistroNatal& r : personas()) {
        const QString t = a_qstring(texto_persona(r));
        if (t.toUpper().contains(b)) ListaNombre->addItem(t);
    }
}

void FormNombre::Form_Activate() {
    lista_personas("");
    TexElegido->setFocus();
}

void FormNombre::busca_nombre() { lista_personas(de_qstring(TexElegido->text())); }

void FormNombre::ComAcep_Click() {
    const QListWidgetItem* item = ListaNombre->currentItem();
    if (item && item->isSelected()) {
        const std::string elegido = de_qstring(item->text());
        const std::vector<RegistroNatal> v = personas();
        for (size_t i = 0; i < v.size(); ++i) {
            // The row number in a filtered list says nothing about the place in the file, so the
            // entry text is compared instead; of persons with the same text the first is taken.
            if (texto_persona(v[i]) != elegido) continue;
            nombre_elegido = elegido;
            if (Entradat* e = entradat_cargada()) {
                e->pon_ListIndex(static_cast<int>(i));
                e->ComboNombre->setEditText(a_qstring(nombre_elegido));
                e->ComboNombre_Click();
            }
            break;
        }
    }
    accept();
    // clear() would emit textChanged and make busca_nombre read the file and refill the list of a
    // window that has just been accepted.
    const QSignalBlocker sin_busqueda(TexElegido);
    TexElegido->clear();
}

void FormNombre::ComCancel_Click() {
    nombre_elegido.clear();
    {
        const QSignalBlocker sin_busqueda(TexElegido);
        TexElegido->clear();
    }
    // The base class is named because this class's reject() calls ComCancel_Click; a plain
    // reject() here would recurse without end.
    QDialog::reject();
}

void FormNombre::reject() { ComCancel_Click(); }

void FormNombre::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Set after the first show, so that changeEvent does not fill the list before then;
    // isVisible() covers the times the window is hidden later.
    mostrada_ = true;
    Form_Activate();
}

void FormNombre::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // Back in front (after a message box, say): the list is refilled with everyone.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && mostrada_ && isVisible()) Form_Activate();
}

bool FormNombre::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == ListaNombre && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            ComAcep_Click();
            // Returning true stops the key here; passed on, it could reach the dialog's own Enter
            // handling as well.
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            QDialog::reject();   // hidden, no choice
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}
