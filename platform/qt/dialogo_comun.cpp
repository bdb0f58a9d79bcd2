/*
 * Runs the modal file and colour choosers, or the functions set to answer in their place, and
 * brings the choice back as paths or a colour number. ShowOpen and ShowSave meet in
 * muestra_archivo, which works on the object's own fields, so callers fill these before the call
 * and read them after it. elige_rutas takes its whole request as an argument instead and checks
 * the answer against it, whether a dialog or dialogo_rutas gave it. Both hand their filters to Qt
 * through filtros_qt.
 */
#include "platform/qt/dialogo_comun.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/archivos.h"
#include "platform/qt/texto_qt.h"
#include "platform/rutas.h"

namespace {

// Parts of a text between separators, empty ones included.
std::vector<std::string> partes(const std::string& texto, char separador) {
    std::vector<std::string> p;
    // "a;;b" gives "a", "" and "b", and an empty text gives one empty part, so the result has at
    // least one element.
    for (size_t i = 0;;) {
        const size_t fin = texto.find(separador, i);
        p.push_back(texto.substr(i, fin == std::string::npos ? std::string::npos : fin - i));
        if (fin == std::string::npos) return p;
        i = fin + 1;
    }
}

// "*.tgx;*.inv" as Qt lists patterns: separated by blanks.
std::string patrones_qt(const std::string& patrones) {
    std::string r;
    for (std::string p : partes(patrones, ';')) {
        // For a part of blanks only, the first erase empties it; the second then finds npos, whose
        // + 1 wraps to 0, and erases nothing.
        p.erase(0, p.find_first_not_of(' '));
        p.erase(p.find_last_not_of(' ') + 1);
        if (p.empty()) continue;
        if (!r.empty()) r += ' ';
        r += p;
    }
    return r;
}

// Works on the text alone: "/a/b" gives "/a", "/b" gives "/" and "b" gives ".". Two spellings of
// one folder therefore compare as different.
std::string carpeta_de(const std::string& ruta) {
    const size_t barra = ruta.rfind('/');
    return barra == std::string::npos ? "." : barra == 0 ? "/" : ruta.substr(0, barra);
}

}  // namespace

QStringList filtros_qt(const std::string& filtro) {
    QStringList filtros;
    const std::vector<std::string> p = partes(filtro, '|');
    if (p.size() < 2) {
        filtros << a_qstring(patrones_qt(filtro));
        return filtros;
    }
    // "Trees|*.tgx;*.inv" becomes "Trees (*.tgx *.inv)". The step of two with i + 1 in range
    // leaves out a last description that has no pattern.
    for (size_t i = 0; i + 1 < p.size(); i += 2) filtros << a_qstring(p[i] + " (" + patrones_qt(p[i + 1]) + ")");
    return filtros;
}

void DialogoComun::ShowOpen() { muestra_archivo(Forma::abrir); }
void DialogoComun::ShowSave() { muestra_archivo(Forma::guardar); }

void DialogoComun::ShowColor() {
    forma = Forma::color;
    bool elegido = false;
    if (respuesta) {
        const std::string r = respuesta(*this);
        if (!r.empty()) {
            Color = std::strtol(r.c_str(), nullptr, 10);
            elegido = true;
        }
    } else {
        // Red sits in the low byte: 33023 is 0x0080FF, so red 255, green 128, blue 0. Bits above
        // the 24 are masked away.
        const QColor inicial(static_cast<int>(Color & 0xFF), static_cast<int>((Color >> 8) & 0xFF),
                             static_cast<int>((Color >> 16) & 0xFF));
        const QColor c = QColorDialog::getColor(inicial, QApplication::activeWindow());
        // getColor reports a cancel as an invalid colour.
        if (c.isValid()) {
            Color = static_cast<long>(c.red()) | (static_cast<long>(c.green()) << 8) |
                    (static_cast<long>(c.blue()) << 16);
            elegido = true;
        }
    }
    if (!elegido && CancelError) throw DialogoCancelado();
}

// FileName is written only at the end, after a choice, so the preset survives a cancel. With
// CancelError off, the unchanged name is the caller's one sign of it.
void DialogoComun::muestra_archivo(Forma f) {
    forma = f;
    std::string elegido;
    if (respuesta) {
        elegido = respuesta(*this);
    } else {
        const QStringList filtros = filtros_qt(Filter);
        // paths are in the file system's encoding; titles and filters are the program's texts
        QFileDialog d(QApplication::activeWindow(), a_qstring(DialogTitle),
                      QFile::decodeName((InitDir.empty() ? carpeta_programa() : resuelve_ruta(InitDir)).c_str()));
        d.setAcceptMode(f == Forma::guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::AnyFile);   // a new name may be typed
        d.setNameFilters(filtros);
        // A FileName with "*" in it is a pattern, not a file that could be preselected.
        if (FileName.find('*') == std::string::npos) d.selectFile(QFile::decodeName(FileName.c_str()));
        if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
            elegido = QFile::encodeName(d.selectedFiles().front()).toStdString();
    }
    if (elegido.empty()) {
        if (CancelError) throw DialogoCancelado();
        return;
    }
    FileName = elegido;
}

std::function<std::vector<std::string>(const PeticionRutas&)>& dialogo_rutas() {
    static std::function<std::vector<std::string>(const PeticionRutas&)> f;
    return f;
}

std::vector<std::string> elige_rutas(const PeticionRutas& p) {
    using Forma = PeticionRutas::Forma;
    std::vector<std::string> r;
    if (dialogo_rutas()) {
        r = dialogo_rutas()(p);
    } else {
        std::error_code ec;
        // With the error_code form a current folder that cannot be read gives an empty path
        // instead of an exception.
        const std::string inicial = p.inicial.empty() ? std::filesystem::current_path(ec).string() : p.inicial;
        QFileDialog d(p.dueno ? p.dueno : QApplication::activeWindow(), a_qstring(p.titulo),
                      QFile::decodeName(inicial.c_str()));
        switch (p.forma) {
            case Forma::abrir:
                d.setAcceptMode(QFileDialog::AcceptOpen);
                d.setFileMode(p.varios ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
                d.setNameFilters(filtros_qt(p.filtro));
                break;
            case Forma::guardar:
                d.setAcceptMode(QFileDialog::AcceptSave);
                d.setFileMode(QFileDialog::AnyFile);
                d.setNameFilters(filtros_qt(p.filtro));
                break;
            case Forma::carpeta:
                d.setAcceptMode(QFileDialog::AcceptOpen);
                d.setFileMode(QFileDialog::Directory);
                d.setOption(QFileDialog::ShowDirsOnly);
                break;
        }
        if (d.exec() == QDialog::Accepted)
            for (const QString& f : d.selectedFiles()) r.push_back(QFile::encodeName(f).toStdString());
    }
    // One path suits each form; several suit only an open request with varios set.
    bool cumple = !r.empty() && (r.size() == 1 || (p.forma == Forma::abrir && p.varios));
    for (const std::string& ruta : r) {
        if (!cumple) break;
        switch (p.forma) {
            // Each path is held against the first one's folder, so a single file passes that half
            // of the test by itself.
            case Forma::abrir: cumple = existe_normal(ruta) && carpeta_de(ruta) == carpeta_de(r.front()); break;
            // The file to save need not exist yet, but its folder must, and the name may not be
            // that of a folder.
            case Forma::guardar: cumple = existe_carpeta(carpeta_de(ruta)) && !existe_carpeta(ruta); break;
            case Forma::carpeta: cumple = existe_carpeta(ruta); break;
        }
    }
    // All or nothing: one path that fails drops the whole answer, and the caller sees the same
    // empty list as after a cancel.
    if (!cumple) r.clear();
    return r;
}
