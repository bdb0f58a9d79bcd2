/*
 * Shows messages and asks the user for texts and files, turning first to the replacement functions
 * in ganchos_dialogos and dialogo_archivo and opening a Qt dialog when none is set. Notices from
 * avisa_al_volver wait in a list until the event loop runs, then go through mensaje, which takes a
 * missing title from the innermost TituloAvisos. elige_archivo borrows the shared DialogoComun for
 * its question. The static state has no lock and belongs to the window thread; avisa_al_volver
 * moves calls from other threads there.
 */
#include "platform/qt/dialogos.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <utility>
#include <vector>

#include "platform/qt/dialogo_comun.h"
#include "platform/qt/servicios.h"
#include "platform/qt/texto_qt.h"

GanchosDialogos& ganchos_dialogos() {
    static GanchosDialogos g;
    return g;
}

namespace {
QString titulo_de(std::string_view titulo) {
    return a_qstring(titulo.empty() ? kTituloPrograma : titulo);
}

// The titles of the TituloAvisos alive, innermost last (window thread only).
std::vector<std::string>& titulos_avisos() {
    static std::vector<std::string> t;
    return t;
}
}  // namespace

TituloAvisos::TituloAvisos(std::string titulo) { titulos_avisos().push_back(std::move(titulo)); }
// Removes the last title, whichever object put it there, so these objects must die in the reverse
// order of their making, as local variables do.
TituloAvisos::~TituloAvisos() { titulos_avisos().pop_back(); }

void avisa_al_volver(const std::string& texto, int botones) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    // a write failed in a worker thread is told by the window thread
    if (QThread::currentThread() != app->thread()) {
        // The text is captured by copy because the worker goes on without waiting for the queued
        // call.
        QMetaObject::invokeMethod(app, [texto, botones] { avisa_al_volver(texto, botones); }, Qt::QueuedConnection);
        return;
    }
    static std::vector<std::pair<std::string, int>> pendientes;
    // Only the text is compared: a repeat is dropped even if its botones differ. A, B and A again
    // before the loop runs give two boxes, A and B.
    for (const auto& p : pendientes)
        if (p.first == texto) return;
    pendientes.emplace_back(texto, botones);
    // The first notice has already started the timer, and the later ones are shown by the same
    // shot.
    if (pendientes.size() > 1) return;
    QTimer::singleShot(0, [] {
        // The list is emptied before any box opens. A box runs its own event loop, where new
        // notices may arrive; they find the list empty and start a timer of their own, and the
        // loop below is not disturbed.
        const auto lista = std::exchange(pendientes, {});
        for (const auto& [t, b] : lista) mensaje(t, "", b);
    });
}

int mensaje(std::string_view texto, std::string_view titulo, int botones) {
    // Queued notices come without a title, so they get the one in force when they are shown, not
    // when they were given.
    if (titulo.empty() && !titulos_avisos().empty()) titulo = titulos_avisos().back();
    if (ganchos_dialogos().mensaje)
        return ganchos_dialogos().mensaje(std::string(texto), std::string(titulo), botones);

    // This variable does not hide the caja of caja::critico, since a name before :: is looked up
    // only among namespaces and types.
    QMessageBox caja(QApplication::activeWindow());
    caja.setWindowTitle(titulo_de(titulo));
    // texts carry names of persons and files: shown as written, never as markup
    caja.setTextFormat(Qt::PlainText);
    caja.setText(a_qstring(texto));
    // botones packs two choices: 0x34 splits into 0x30 for the icon here and 4 for the set of
    // buttons below.
    switch (botones & 0x70) {
        case caja::critico: caja.setIcon(QMessageBox::Critical); break;
        case caja::pregunta: caja.setIcon(QMessageBox::Question); break;
        case caja::exclamacion: caja.setIcon(QMessageBox::Warning); break;
        case caja::informacion: caja.setIcon(QMessageBox::Information); break;
        default: break;
    }
    using B = QMessageBox::StandardButton;
    // The order within each set matters: its first button is the default one and also the last
    // resort for the result.
    std::vector<std::pair<B, int>> juego;
    switch (botones & 0x07) {
        case caja::ok_cancelar: juego = {{B::Ok, caja::r_ok}, {B::Cancel, caja::r_cancelar}}; break;
        case caja::abortar_reintentar_ignorar:
            juego = {{B::Abort, caja::r_abortar}, {B::Retry, caja::r_reintentar}, {B::Ignore, caja::r_ignorar}};
            break;
        case caja::si_no_cancelar:
            juego = {{B::Yes, caja::r_si}, {B::No, caja::r_no}, {B::Cancel, caja::r_cancelar}};
            break;
        case caja::si_no: juego = {{B::Yes, caja::r_si}, {B::No, caja::r_no}}; break;
        case caja::reintentar_cancelar: juego = {{B::Retry, caja::r_reintentar}, {B::Cancel, caja::r_cancelar}}; break;
        default: juego = {{B::Ok, caja::r_ok}}; break;
    }
    QMessageBox::StandardButtons todos;
    for (auto& [b, r] : juego) todos |= b;
    caja.setStandardButtons(todos);
    caja.setDefaultButton(juego.front().first);
    int pulsado = caja.exec();
    for (auto& [b, r] : juego)
        if (pulsado == b) return r;
    // A result that matches no button counts as cancel where the set has one, otherwise as its
    // first button.
    for (auto& [b, r] : juego)
        if (r == caja::r_cancelar) return r;
    return juego.front().second;
}

std::string entrada_texto(std::string_view texto, std::string_view titulo, std::string_view defecto) {
    if (ganchos_dialogos().entrada)
        return ganchos_dialogos().entrada(std::string(texto), std::string(titulo), std::string(defecto));
    bool ok = false;
    QString r = QInputDialog::getText(QApplication::activeWindow(), titulo_de(titulo), a_qstring(texto),
                                      QLineEdit::Normal, a_qstring(defecto), &ok);
    // A cancel and an empty text both come back as ""; pide_texto tells them apart.
    return ok ? de_qstring(r) : std::string();
}

std::optional<std::string> pide_texto(std::string_view texto, std::string_view titulo, std::string_view defecto) {
    const GanchosDialogos& g = ganchos_dialogos();
    if (g.entrada_cancelable) return g.entrada_cancelable(std::string(texto), std::string(titulo), std::string(defecto));
    // This function has no way to answer with a cancel, so an empty string from it counts as an
    // empty text entered.
    if (g.entrada) return g.entrada(std::string(texto), std::string(titulo), std::string(defecto));
    bool ok = false;
    QString r = QInputDialog::getText(QApplication::activeWindow(), titulo_de(titulo), a_qstring(texto),
                                      QLineEdit::Normal, a_qstring(defecto), &ok);
    if (!ok) return std::nullopt;
    return de_qstring(r);
}

namespace {
// The shared file dialog in its open or save form.
std::optional<std::string> elige_con_dialogo_comun(const PeticionArchivo& p) {
    DialogoComun& d = dialogo_comun();
    const TituloDialogo titulo(d, p.titulo);
    // Only InitDir is put back afterwards, on a choice and on a cancel alike; Flags, FileName and
    // Filter keep this request's values or the chosen path.
    const std::string carpeta = d.InitDir;
    d.Flags = p.flags;
    d.FileName = p.nombre;
    d.Filter = p.filtro;
    if (!p.carpeta.empty()) d.InitDir = p.carpeta;
    std::optional<std::string> r;
    try {
        if (p.guardar)
            d.ShowSave();
        else
            d.ShowOpen();
        r = d.FileName;
    } catch (const DialogoCancelado&) {
    }
    d.InitDir = carpeta;
    return r;
}
}  // namespace

std::function<std::optional<std::string>(const PeticionArchivo&)>& dialogo_archivo() {
    static std::function<std::optional<std::string>(const PeticionArchivo&)> f;
    return f;
}

std::optional<std::string> elige_archivo(const PeticionArchivo& p) {
    auto r = dialogo_archivo() ? dialogo_archivo()(p) : elige_con_dialogo_comun(p);
    // With CancelError off, a cancel leaves FileName at the preset, so getting the preset back
    // means no choice: for nombre "x.tgx", "x.tgx" gives nullopt and "/d/x.tgx" is returned.
    if (!r || r->empty() || *r == p.nombre) return std::nullopt;
    return r;
}

// Qt stacks override cursors, so these objects may nest, and the wait cursor stays until the
// outermost one is gone.
CursorEspera::CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
CursorEspera::~CursorEspera() { QApplication::restoreOverrideCursor(); }
