#pragma once
// The scratch files of a batch of wave runs, the graph file tmp.tgx and horas.txt: nothing
// outside reads them between the runs, so each run hands its text over (AjustesOnda's
// al_grafico and al_horas) and the files of the last run that ended well are written once,
// when the batch ends, without waiting for the disk.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/archivos.h"
#include "wave/estado.h"

class BorradoresLote {
public:
    // memoria: each run's text is kept for the caller (runs of a few steps). disco: it goes
    // as it comes to files beside the targets, the last good run's renamed over them at
    // the end (runs of any length). The paths are taken as given (resolved).
    enum class Modo { memoria, disco };
    BorradoresLote(std::string ruta_grafico, std::string ruta_horas, Modo modo);
    ~BorradoresLote();
    BorradoresLote(const BorradoresLote&) = delete;
    BorradoresLote& operator=(const BorradoresLote&) = delete;

    // Plugs the batch into the settings of its next run; `lineas`, when given, is also
    // handed the graph text as it comes, in whole lines.
    void prepara(AjustesOnda& a, std::function<void(std::string_view)> lineas = {});
    // The run just made ended well: its files are the ones the batch leaves (so far).
    void acepta();
    // The graph text of the run just made (memoria).
    const std::string& grafico() const { return grafico_; }
    // Writes the files of the last run that ended well, as scratch files (cierra_borrador);
    // nothing when none did. False when they could not be written.
    bool cierra();

private:
    struct Archivos;
    std::string ruta_grafico_, ruta_horas_;
    Modo modo_;
    std::string grafico_, horas_;                  // memoria: the run just made
    std::string grafico_bueno_, horas_bueno_;      // memoria: the last good run
    bool hay_bueno_ = false;
    std::unique_ptr<Archivos> actual_, bueno_;     // disco
};

// Cuts a text handed over in pieces into its lines as lineas_texto cuts the whole text
// (line ends LF or CR LF, a last line without one), and hands each to `linea`.
class CortaLineas {
public:
    explicit CortaLineas(std::function<void(std::string_view)> linea) : linea_(std::move(linea)) {}
    void operator()(std::string_view pieza);
    void termina();   // the last line, when the text did not end with a line end

private:
    std::function<void(std::string_view)> linea_;
    std::string resto_;
};
