#pragma once
// The graph file of a wave run and its writer.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archivos.h"
#include "wave/estado.h"

// Time text of an hour of the day: a blank, two hour digits, the separator, two digits
// of hundredths (" 14.50"). An hour of 24 or more loses 24 in the caller's variable.
std::string hora_texto(double& hora, std::string_view separador);

// "[" whole hours "." hundredths "]" of a zone: 1 gives "[ 1.0]", -5.5 gives "[-6.50]".
std::string texto_zona(float zona);

// The lines of the last run's scratch text as the writer walks them: an empty entry in
// front, then one entry per line (empty ones included). They view o.temporal.
std::vector<std::string_view> lee_temporal(const EstadoOnda& o);

// The last index of the run of lines that share the start line's key (its text up to
// and including the first comma).
int agrupa_lineas(const std::vector<std::string_view>& lista, int inicio);

// Writes the graph file a.ruta_grafico from the scratch lines of the last run
// (o.temporal), then opens the graph window (abre_ventana_grafico). False when the file
// cannot be written (the old one is then left whole).
bool escribe_grafico(const EstadoOnda& o, const AjustesOnda& a, double paso);

// The same writing step by step, as the time loop hands over each step's lines, so a
// long run never holds its whole scratch text. The file replaces the old one only when
// cerrar() succeeds.
class EscritorGrafico {
public:
    EscritorGrafico();
    ~EscritorGrafico();
    bool abre(const EstadoOnda& o, const AjustesOnda& a, const std::string& ruta, double paso);   // writes the header
    void paso(std::string_view lineas);                // one step's lines, CR LF ended
    bool cierra();                                     // then abre_ventana() may follow
    void descarta();
    long lineas() const { return lineas_; }
    const std::string& ruta() const { return ruta_; }

    struct Ajustes;   // switches and mean levels of the run, taken at abre()

private:
    std::unique_ptr<Ajustes> ajustes_;
    ArchivoSeguro archivo_;
    std::string ruta_, salida_;
    std::vector<std::string_view> lista_;
    long lineas_ = 0;
};

// Opens the graph window (the hook abre_grafico) on a file just written, when the run's
// settings ask for it (prefer.ini [Predic] random "0"), the run wrote more than one line
// and its period is above 0.
void abre_ventana_grafico(const EstadoOnda& o, const AjustesOnda& a, const std::string& ruta, long lineas);

// The header line of the graph file for a run of the given step.
std::string cabecera_grafico(const EstadoOnda& o, const AjustesOnda& a, float paso);
