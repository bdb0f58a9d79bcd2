/*
 * Collects the graph text and the hour text of successive wave runs and leaves on disk those of
 * the last run accepted. Before a run prepara installs two sinks, into strings or into draft
 * files; acepta then keeps what they gathered, and cierra writes or renames it at the end. A run
 * not accepted is dropped by the next prepara or by cierra. The line cutter can sit behind the
 * graph sink, so a caller sees lines while the text is still arriving.
 */
#include "wave/borradores.h"

#include <utility>

// disco: the two files of one run, beside their targets until the batch ends.
struct BorradoresLote::Archivos {
    ArchivoSeguro grafico, horas;
};

BorradoresLote::BorradoresLote(std::string ruta_grafico, std::string ruta_horas, Modo modo)
    : ruta_grafico_(std::move(ruta_grafico)), ruta_horas_(std::move(ruta_horas)), modo_(modo) {}

// Defined here because unique_ptr needs the complete Archivos to delete it.
BorradoresLote::~BorradoresLote() = default;

void BorradoresLote::prepara(AjustesOnda& a, std::function<void(std::string_view)> lineas) {
    std::function<void(std::string_view)> grafico, horas;
    if (modo_ == Modo::memoria) {
        grafico_.clear();
        horas_.clear();
        grafico = [this](std::string_view t) { grafico_ += t; };
        horas = [this](std::string_view t) { horas_ += t; };
    } else {
        // a run that did not end well leaves nothing
        actual_ = std::make_unique<Archivos>();
        actual_->grafico.abre(ruta_grafico_, false);
        actual_->horas.abre(ruta_horas_, false);
        // The sinks keep a plain pointer: it survives the move in acepta, but not cierra.
        Archivos* f = actual_.get();
        grafico = [f](std::string_view t) { f->grafico.escribe(t); };
        horas = [f](std::string_view t) { f->horas.escribe(t); };
    }
    if (lineas) {
        // Shared, so that copies of the sink continue one unfinished line.
        auto corta = std::make_shared<CortaLineas>(std::move(lineas));
        a.al_grafico = [grafico, corta](std::string_view t) {
            grafico(t);
            (*corta)(t);
        };
    } else {
        a.al_grafico = std::move(grafico);
    }
    a.al_horas = std::move(horas);
}

void BorradoresLote::acepta() {
    hay_bueno_ = true;
    if (modo_ == Modo::memoria) {
        // Copied, not moved: grafico() still serves this run's text.
        grafico_bueno_ = grafico_;
        horas_bueno_ = horas_;
    } else {
        bueno_ = std::move(actual_);
    }
}

bool BorradoresLote::cierra() {
    // Drops the drafts of a run not accepted.
    actual_.reset();
    if (!hay_bueno_) return true;
    hay_bueno_ = false;
    if (modo_ == Modo::memoria) {
        ArchivoSeguro horas, grafico;
        // A failure with the hours does not change the result; the graph file decides it.
        if (horas.abre(ruta_horas_, false)) {
            horas.escribe(horas_bueno_);
            horas.cierra_borrador();
        }
        if (!grafico.abre(ruta_grafico_, false)) return false;
        grafico.escribe(grafico_bueno_);
        return grafico.cierra_borrador();
    }
    const std::unique_ptr<Archivos> f = std::move(bueno_);
    f->horas.cierra_borrador();
    return f->grafico.cierra_borrador();
}

void CortaLineas::operator()(std::string_view pieza) {
    size_t i = 0;
    while (i < pieza.size()) {
        const size_t fin = pieza.find('\n', i);
        if (fin == std::string_view::npos) {
            resto_.append(pieza.substr(i));
            return;
        }
        std::string_view l = pieza.substr(i, fin - i);
        // "ab" and then "c\n" give "abc"; l then views resto_, which is cleared after the call.
        if (!resto_.empty()) {
            resto_.append(l);
            l = resto_;
        }
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        linea_(l);
        resto_.clear();
        i = fin + 1;
    }
}

void CortaLineas::termina() {
    if (resto_.empty()) return;
    std::string_view l = resto_;
    if (l.back() == '\r') l.remove_suffix(1);
    linea_(l);
    resto_.clear();
}
