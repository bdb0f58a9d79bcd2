#pragma once
// The graph file of a wave run and its writer.
#include <functional>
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

// The switches and mean levels that make a step's total line, fixed for a run.
struct ReglasTotales {
    float mediap = 0, median = 0;
    bool factor = false, factipo = false;
};
ReglasTotales reglas_totales(const AjustesOnda& a);

// One step's lines as the time loop hands them over: every line carries the step's time
// key; a step without matches is its one line without matches. When sumas is set, P and N
// are what the writer would read back from fields 20 and 21 of the lines and add up.
struct PasoGrafico {
    std::string_view lineas;   // CR LF ended
    size_t ultima = 0;         // where the last line begins
    long cuenta = 0;           // lines
    bool coincidencias = false;
    bool sumas = false;
    float P = 0, N = 0;
};

// Appends the step to the graph file's text: its lines, then (a step with matches) its
// total line and an empty line.
void escribe_paso(const ReglasTotales& r, const PasoGrafico& p, std::string& salida);
// The same for a step whose lines the loop wrote at the end of salida itself (p.lineas
// views them there): the total line and the empty line are appended after them.
void cierra_paso(const ReglasTotales& r, const PasoGrafico& p, std::string& salida);

// The lines of a graph file's text that the finished file keeps (every line but the
// first shorter than 100 characters, hour "24" written "00"), appended to salida; with
// cabecera the first line of texto is the file's header, always kept as it stands.
void depura_texto(std::string_view texto, bool cabecera, std::string& salida);
// The same for one line (its line end, LF or CR LF, left out).
void depura_linea(std::string_view linea, bool cabecera, std::string& salida);

// The writing of a run's graph file as the time loop hands over its steps, so a long run
// never holds its whole text. With the run's depura the finished file is written at
// once (and with copia_tgx the full file beside it). The files replace the old ones only
// when cierra() succeeds. With the run's al_grafico no file is written: the text the
// graph file would get goes there (the finished text with depura, and no full copy).
class EscritorGrafico {
public:
    EscritorGrafico();
    ~EscritorGrafico();
    bool abre(const EstadoOnda& o, const AjustesOnda& a, const std::string& ruta, double paso);   // writes the header
    void paso(std::string_view lineas);                // one step's lines, CR LF ended
    // Steps already made into the file's text (escribe_paso), and their finished lines
    // (depura_texto) when the run asks for them; lineas is how many lines the loop gave.
    void bloque(std::string_view completo, std::string_view depurado, long lineas);
    bool depura() const { return depura_; }
    bool cierra();                                     // then abre_ventana() may follow
    void descarta();
    long lineas() const { return lineas_; }
    const std::string& ruta() const { return ruta_; }
    // The file that could not be written after abre() or cierra() failed (the cause is
    // noted for mensaje_no_escrito).
    const std::string& fallido() const { return fallido_; }

private:
    ReglasTotales reglas_;
    std::function<void(std::string_view)> destino_;
    ArchivoSeguro completo_, depurado_;
    bool depura_ = false, copia_ = false;
    std::string ruta_, fallido_, salida_, depurado_texto_;
    std::vector<std::string_view> lista_;
    long lineas_ = 0;
};

// horas.txt of a run as the time loop hands over its steps: a scratch file, written beside
// and put in place when closed without waiting for the disk (nothing reads it back), or
// with the run's al_horas handed over there.
class EscritorHoras {
public:
    void abre(const AjustesOnda& a);
    void escribe(std::string_view horas);
    void cierra();
    void descarta();

private:
    std::function<void(std::string_view)> destino_;
    ArchivoSeguro archivo_;
};

// Opens the graph window (the hook abre_grafico) on a file just written, when the run's
// settings ask for it (prefer.ini [Predic] random "0"), the run wrote more than one line
// and its period is above 0.
void abre_ventana_grafico(const EstadoOnda& o, const AjustesOnda& a, const std::string& ruta, long lineas);

// The header line of the graph file for a run of the given step.
std::string cabecera_grafico(const EstadoOnda& o, const AjustesOnda& a, float paso);
