/*
 * Turns the detail lines of wave steps into the text of the graph file, adding after the lines of
 * a step with matches a total line and an empty one. Steps arrive either as scratch text, which is
 * cut into lines and grouped by time key, or as a PasoGrafico whose sums may already be known;
 * both ways end in linea_total. The writer must be opened first, which emits the header, then fed,
 * then closed or discarded. It sends the full text, the shortened text or both to files, or hands
 * one of them to the caller's sink.
 */
#include "wave/grafico.h"

#include <cmath>
#include <string>

#include "core/ayudas.h"
#include "core/numeros.h"
#include "platform/archivos.h"
#include "platform/rutas.h"
#include "wave/estado.h"

namespace {
using Ajustes = ReglasTotales;

// The fields of one detail line that the totals use, read once.
struct Linea {
    double seccion = 0, clave = 0;   // fields 3 and 4: the pair's point indices
    double peso_pos = 0, peso_neg = 0;   // fields 6 and 8: phase weights of the pair cell
    double peso_aspecto = 0;         // field 13
    double pos = 0, neg = 0, c = 0;  // fields 20, 21 and 22
    std::string letra;               // field 16, trimmed
    // Walks the commas once and stops after field 22. Fields a short line lacks keep 0 or an empty
    // letter, and the test i <= size still lets an empty last field be read.
    explicit Linea(std::string_view l) {
        size_t i = 0;
        for (int k = 0; k <= 22 && i <= l.size(); ++k) {
            size_t fin = l.find(',', i);
            if (fin == std::string_view::npos) fin = l.size();
            std::string_view f = l.substr(i, fin - i);
            switch (k) {
                case 3: seccion = Val(f); break;
                case 4: clave = Val(f); break;
                case 6: peso_pos = Val(f); break;
                case 8: peso_neg = Val(f); break;
                case 13: peso_aspecto = Val(f); break;
                case 16: letra = recorta(f); break;
                case 20: pos = Val(f); break;
                case 21: neg = Val(f); break;
                case 22: c = Val(f); break;
                default: break;
            }
            i = fin + 1;
        }
    }
};

std::string hasta_corchete(const std::string& l) {
    size_t p = l.find(']');
    return p == std::string::npos ? l : l.substr(0, p + 1);
}

// Weighted sums without phases.
void suma_fases(const std::vector<Linea>& lineas, float P, float N, float& TP, float& TN) {
    // Positive and negative sides are gathered apart: sums of values, sums of weights, and how
    // many lines took part. A line may count on both sides.
    float SP = 0, WP = 0, SN = 0, WN = 0;
    int kP = 0, kN = 0;
    for (const Linea& l : lineas) {
        const std::string& t = l.letra;
        if (t != "a" && t != "b" && t != "c") continue;
        double pos = l.pos, neg = std::fabs(l.neg), c = l.c, w = l.peso_aspecto;
        if (!(pos > 0) && !(neg > 0)) continue;
        if (pos > 0) {
            SP += static_cast<float>(pos);
            WP += static_cast<float>(l.peso_pos * c * w);
            ++kP;
        }
        if (neg > 0) {
            SN += static_cast<float>(neg);
            WN += static_cast<float>(l.peso_neg * c * w);
            ++kN;
        }
    }
    // The product is added only when two or more lines share the side. With values 2 and 3 and
    // weights of 0.5 each, SP is 5 and WP is 1, so TP is P + 5; a single line leaves TP at P.
    TP = P + (kP > 1 ? SP * WP : 0.0f);
    TN = N + (kN > 1 ? WN * SN : 0.0f);
}

// Phase sums by natal point (field 4), then by transiting point (field 3).
void sumas_por_tipo(const std::vector<Linea>& lineas, float P, float N, float& TP, float& TN) {
    TP = 0;
    TN = 0;
    // The whole set of sums is made twice, grouping first by clave and then by seccion, so one
    // line can add to the totals in both rounds.
    for (int campo : {4, 3}) {
        auto punto = [campo](const Linea& l) { return campo == 4 ? l.clave : l.seccion; };
        for (int p = 1; p <= 26; ++p) {
            for (const char* fase : {"a", "b"}) {
                float Sa = 0, Sb = 0, Wa = 0, Ma = 0, Wb = 0, Mb = 0;
                int ka = 0, kb = 0, hay = 0;
                for (const Linea& l : lineas) {
                    if (punto(l) != p) continue;
                    const std::string& t = l.letra;
                    // A line of letter "c" takes part in both phases. Phase "a" feeds TP alone and
                    // phase "b" feeds TN alone.
                    if (t != fase && t != "c") continue;
                    ++hay;
                    double pos = l.pos, neg = std::fabs(l.neg);
                    if (fase[0] == 'a') Sa += static_cast<float>(pos);
                    else Sb += static_cast<float>(neg);
                    if (pos >= 0) {
                        float wa = static_cast<float>(l.peso_pos * l.c * l.peso_aspecto);
                        Wa += wa;
                        // The maximum starts at 0, so a negative weight never becomes the one
                        // taken out below.
                        if (wa > Ma) Ma = wa;
                        ++ka;
                    }
                    float wb = static_cast<float>(l.peso_neg * l.c * l.peso_aspecto);
                    Wb += wb;
                    if (wb > Mb) Mb = wb;
                    ++kb;
                }
                // The largest weight is left out, so a group counts by what its other lines add.
                // Values summing to 6 with weights 0.5, 0.3 and 0.2 give 6 * (1.0 - 0.5) = 3. A
                // group of one line adds nothing.
                if (fase[0] == 'a' && hay > 0 && ka >= 2) TP += Sa * (Wa - Ma);
                if (fase[0] == 'b' && hay > 0 && kb >= 2) TN += (Wb - Mb) * Sb;
            }
        }
    }
    TP += P;
    TN += N;
}

// A line as the graph file holds it: hour "24" is written 00 of the same date.
void anade_linea(std::string_view l, std::string& salida) {
    // The hour stands at positions 11 and 12, after a ten-character date and a blank; shorter
    // lines pass unchanged.
    if (l.size() >= 13 && l.substr(11, 2) == "24") {
        salida += l.substr(0, 11);
        salida += "00";
        salida += l.substr(13);
    } else {
        salida += l;
    }
    salida += "\r\n";
}

// The total line of a step whose last line (as written) is ultima, and the empty line
// after it. P and N are the sums of fields 20 and 21; the phase sums read the step's
// lines themselves.
void linea_total(std::string_view ultima_vista, float P, float N, const std::vector<Linea>& paso, const Ajustes& a,
                 std::string& salida) {
    // Copied before anything is appended: the view may point into salida itself, as when
    // cierra_paso calls, and growing salida could move its text.
    std::string ultima(ultima_vista);
    if (ultima.size() >= 13 && ultima.compare(11, 2, "24") == 0) ultima.replace(11, 2, "00");
    if (!a.factor) {
        // Zero divisors are replaced by tiny values so the percentages stay finite. With P = 2.5
        // and mediap = 50 the percentage is 250 / 50 = 5.
        float mp = a.mediap == 0 ? 1e-10f : a.mediap;
        float mn = a.median == 0 ? 0.000001f : a.median;
        // A zero N is replaced too, so the total line shows this tiny value and not 0.
        if (N == 0) N = 0.000001f;
        double pp = std::fabs(static_cast<double>(P) * 100) / mp;
        double pn = std::fabs(static_cast<double>(N) * 100) / mn;
        // The total line begins with the first 16 characters of the step's last line, its date and
        // time.
        salida.append(ultima, 0, 16);
        salida += ", +";
        anade_Str(salida, P);
        salida += ", -";
        anade_Str(salida, N);
        salida += ", +";
        anade_fijo(salida, pp, 2);
        salida += "%, -";
        anade_fijo(salida, pn, 2);
        salida += "%\r\n\r\n";
        return;
    }
    // With the phase sums on, the total carries no percentages, and its start runs through the
    // first "]" of the last line, or is the whole line if it has none.
    float TP = 0, TN = 0;
    if (!a.factipo) suma_fases(paso, P, N, TP, TN);
    else sumas_por_tipo(paso, P, N, TP, TN);
    salida += hasta_corchete(ultima);
    salida += ", +";
    anade_Str(salida, TP);
    salida += ", -";
    anade_Str(salida, TN);
    salida += "\r\n\r\n";
}

// One step: its lines, then its total line and an empty line.
void agrupa_aspecto(const std::vector<std::string_view>& lista, int ultimo, int cuenta, const Ajustes& a,
                    std::string& salida) {
    float P = 0, N = 0;
    std::vector<Linea> paso;
    // ultimo is the index of the step's last line, so the step covers the cuenta entries that end
    // there.
    for (int i = ultimo - cuenta + 1; i <= ultimo; ++i) {
        std::string_view l = lista[static_cast<size_t>(i)];
        anade_linea(l, salida);
        if (!tiene_campos(l, 17)) return;   // a step without matches is its own total line
        if (a.factor) {
            paso.emplace_back(l);
            P += static_cast<float>(paso.back().pos);
            N += static_cast<float>(std::fabs(paso.back().neg));
        } else {
            // Without phase sums two fields are enough. resto starts at the comma after field 20,
            // so its field 0 is empty and its field 1 is field 21 of the line; this needs campo_n
            // to return a view into l.
            std::string_view c20 = campo_n(l, 20);   // field 21 follows it
            std::string_view resto = l.substr(static_cast<size_t>(c20.data() - l.data()) + c20.size());
            P += static_cast<float>(Val(c20));
            N += static_cast<float>(std::fabs(Val(campo_n(resto, 1))));
        }
    }
    linea_total(lista[static_cast<size_t>(ultimo)], P, N, paso, a, salida);
}

}  // namespace

namespace {
// formato_ceros(x, 2) appended to t, without a text of its own for the usual 0 to 99.
void anade_dos_cifras(std::string& t, long x) {
    if (x >= 0 && x < 100) {
        t += static_cast<char>('0' + x / 10);
        t += static_cast<char>('0' + x % 10);
    } else {
        t += formato_ceros(x, 2);
    }
}
}  // namespace

// Changes the caller's hour as well as giving its text: a blank, two digits of the whole part, the
// separator and two digits of the fraction times 100. With ":" 13.5 gives " 13:50".
std::string hora_texto(double& hora, std::string_view sep) {
    // Takes off one day at most, so the hour must come in below 48.
    if (hora >= 24) hora -= 24;
    double entera = std::floor(hora);
    // Values a hair from a whole hour are moved just above it, so floor does not fall one hour
    // short: 13.999995 becomes 14.0000001 and is written as hour 14 with 00.
    if (hora - entera > 0.99999) hora = entera + 1.0000001;
    entera = std::floor(hora);
    if (hora - entera < 0.00001) hora = entera + 0.0000001;
    entera = std::floor(hora);
    long centesimas = CInt((hora - entera) * 100);
    long horas = static_cast<long>(entera);
    // Rounding can still reach 100: 23.997 gives 99.7, rounded to 100, and so hour 24 with 00.
    // anade_linea is what writes such an hour as 00.
    if (centesimas == 100) {
        // the next hour, still with two digits so the columns of the file hold
        centesimas = 0;
        ++horas;
    }
    std::string t;
    t.reserve(6 + sep.size());
    t += ' ';
    anade_dos_cifras(t, horas);
    t += sep;
    anade_dos_cifras(t, centesimas);
    return t;
}

std::string texto_zona(float zona) {
    float w = std::floor(zona);
    long h = CInt((zona - w) * 100.0f);
    return "[" + Str(w) + "." + std::to_string(h) + "]";
}

namespace {
// The lines of a scratch text after one empty entry, as the writer walks them.
void lineas_de(std::string_view t, std::vector<std::string_view>& lista) {
    // Real lines start at index 1, which is why the loops over this list begin there. The entries
    // are views into t, so t must outlive the list unchanged. A final line end adds no empty
    // entry.
    lista.assign(1, std::string_view());
    size_t i = 0;
    while (i < t.size()) {
        size_t fin = t.find('\n', i);
        if (fin == std::string_view::npos) fin = t.size();
        // The test fin > i keeps an empty line from looking at the character before its own start.
        size_t corte = fin > i && t[fin - 1] == '\r' ? fin - 1 : fin;
        lista.push_back(t.substr(i, corte - i));
        i = fin + 1;
    }
}
}  // namespace

// The views point into o.temporal and are void once that string changes.
std::vector<std::string_view> lee_temporal(const EstadoOnda& o) {
    std::vector<std::string_view> lista;
    lineas_de(o.temporal, lista);
    return lista;
}

// Returns the index of the last consecutive line sharing the time key of line inicio. Equal keys
// further on, after a different one, form another group.
int agrupa_lineas(const std::vector<std::string_view>& lista, int inicio) {
    std::string_view l = lista[static_cast<size_t>(inicio)];
    size_t coma = l.find(',');
    // The comma belongs to the key, so a key cannot match a longer one that merely begins with it.
    // An empty line would give an empty key, which every line matches; paso skips empty lines
    // before calling.
    std::string_view clave = coma == std::string_view::npos ? l : l.substr(0, coma + 1);
    int fin = inicio;
    while (fin + 1 < static_cast<int>(lista.size()) && lista[static_cast<size_t>(fin) + 1].substr(0, clave.size()) == clave)
        ++fin;
    return fin;
}

// The step, the period and graduar come first in both forms. The natal form then names the person
// and ends with the theme; the mundane form has title and place instead, and no theme.
std::string cabecera_grafico(const EstadoOnda& o, const AjustesOnda& a, float paso) {
    std::string c = Str(paso) + "," + Str(o.periodo_dias) + "," + a.graduar + ",";
    if (o.opcion_tra_nat)
        c += a.nombre + "," + a.apellido + "," + a.archivo + ", " + a.reside + ", " + a.sistema + "," + a.tema;
    else
        c += a.titulo_mundial + "," + a.lugar_mundial + "," + a.archivo + ", " + a.reside + ", " + a.sistema;
    return c;
}

// The values go by position, so their order must stay that of ReglasTotales.
ReglasTotales reglas_totales(const AjustesOnda& a) { return {a.mediap, a.median, a.factor, a.factipo}; }

namespace {

// The last line of a step, without its line end.
std::string_view ultima_linea(const PasoGrafico& p) {
    // p.ultima is the offset where the last line starts. The 2 taken off is its CR LF, so p.lineas
    // must end with one.
    return p.lineas.substr(p.ultima, p.lineas.size() - p.ultima - 2);
}

// Every line of a step begins with its time key, whose hour is at 11 and 12.
bool hora_24(const PasoGrafico& p) { return p.lineas.size() >= 13 && p.lineas.substr(11, 2) == "24"; }

// The total line of a step with matches, whose lines p.lineas do not lie in salida.
void total_del_paso(const ReglasTotales& r, const PasoGrafico& p, std::string& salida) {
    const std::string_view ultima = ultima_linea(p);
    // Sums already made by the caller are enough for the plain total; the phase sums need letters
    // and weights, so they take the path below.
    if (p.sumas && !r.factor) {
        linea_total(ultima, p.P, p.N, {}, r, salida);
        return;
    }
    // the totals read back from the lines, as from any scratch text
    float P = 0, N = 0;
    std::vector<Linea> paso;
    std::vector<std::string_view> lista;
    lineas_de(p.lineas, lista);
    for (size_t k = 1; k < lista.size(); ++k) {
        const std::string_view l = lista[k];
        if (r.factor) {
            paso.emplace_back(l);
            P += static_cast<float>(paso.back().pos);
            N += static_cast<float>(std::fabs(paso.back().neg));
        } else {
            std::string_view c20 = campo_n(l, 20);
            std::string_view resto = l.substr(static_cast<size_t>(c20.data() - l.data()) + c20.size());
            P += static_cast<float>(Val(c20));
            N += static_cast<float>(std::fabs(Val(campo_n(resto, 1))));
        }
    }
    linea_total(ultima, P, N, paso, r, salida);
}

}  // namespace

void escribe_paso(const ReglasTotales& r, const PasoGrafico& p, std::string& salida) {
    // Only a step at hour 24 needs its lines rewritten one by one; the others are appended as they
    // are, line ends included.
    if (hora_24(p)) {
        std::vector<std::string_view> lista;
        lineas_de(p.lineas, lista);
        for (size_t k = 1; k < lista.size(); ++k) anade_linea(lista[k], salida);
    } else {
        salida += p.lineas;
    }
    if (p.coincidencias) total_del_paso(r, p, salida);   // the line without matches is its own total
}

// For a step whose lines already stand at the end of salida: adds the total behind them, and
// rewrites them only when the hour is 24 or the total has to read them back.
void cierra_paso(const ReglasTotales& r, const PasoGrafico& p, std::string& salida) {
    // Whatever the total reads of the lines is taken from them before salida grows.
    if (hora_24(p) || (p.coincidencias && !(p.sumas && !r.factor))) {
        // The lines are copied out before they are cut from salida, since p.lineas may view that
        // very text; aparte then points to the copy while escribe_paso appends lines and total
        // again.
        const std::string lineas(p.lineas);
        salida.resize(salida.size() - lineas.size());
        PasoGrafico aparte = p;
        aparte.lineas = lineas;
        escribe_paso(r, aparte, salida);
        return;
    }
    // linea_total copies the last line before it writes
    if (p.coincidencias) linea_total(ultima_linea(p), p.P, p.N, {}, r, salida);
}

// The header line passes at any length. Other lines pass below 100 characters, counted without
// their line end, so empty lines stay and a line of exactly 100 is dropped.
void depura_linea(std::string_view l, bool cabecera, std::string& salida) {
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    if (cabecera) {
        salida += l;
        salida += "\r\n";
    } else if (l.size() < 100) {
        anade_linea(l, salida);
    }
}

// Each call must get whole lines: a line split over two calls would be measured and ended as two.
// Only the first line of t can be the header.
void depura_texto(std::string_view t, bool cabecera, std::string& salida) {
    size_t i = 0;
    while (i < t.size()) {
        size_t fin = t.find('\n', i);
        if (fin == std::string_view::npos) fin = t.size();
        depura_linea(t.substr(i, fin - i), cabecera, salida);
        cabecera = false;
        i = fin + 1;
    }
}

EscritorGrafico::EscritorGrafico() = default;
EscritorGrafico::~EscritorGrafico() = default;

bool EscritorGrafico::abre(const EstadoOnda& o, const AjustesOnda& a, const std::string& ruta, double paso) {
    reglas_ = reglas_totales(a);
    ruta_ = resuelve_ruta(ruta);
    lineas_ = 0;
    depura_ = a.depura;
    copia_ = a.depura && a.copia_tgx;
    // Set before anything is opened, so a failure below already has a path to report.
    fallido_ = ruta_.empty() ? ruta : ruta_;
    const std::string cabecera = cabecera_grafico(o, a, static_cast<float>(paso)) + "\r\n";
    destino_ = a.al_grafico;
    // With a sink no file is opened at all, and the header goes out at once, in the form the later
    // blocks will have.
    if (destino_) {
        depurado_texto_.clear();
        if (depura_) depura_texto(cabecera, true, depurado_texto_);
        destino_(depura_ ? std::string_view(depurado_texto_) : std::string_view(cabecera));
        return true;
    }
    // a graph file can always be computed again: no wait for the disk
    if (!depura_) {
        if (!completo_.abre(ruta_, false)) return false;
        completo_.escribe(cabecera);
        return true;
    }
    // An empty path stops here, before the copy's name is made by replacing the path's last
    // character with "x".
    if (ruta_.empty()) {
        anota_fallo_escritura(CausaFallo::otra);
        return false;
    }
    if (!depurado_.abre(ruta_, false)) return false;
    if (copia_ && !completo_.abre(ruta_.substr(0, ruta_.size() - 1) + "x", false)) {
        fallido_ = ruta_.substr(0, ruta_.size() - 1) + "x";
        // The shortened file is already open when its copy fails, so its draft is dropped and
        // neither is left half made.
        depurado_.descarta();
        return false;
    }
    completo_.escribe(cabecera);
    depurado_texto_.clear();
    depura_texto(cabecera, true, depurado_texto_);
    depurado_.escribe(depurado_texto_);
    return true;
}

void EscritorGrafico::paso(std::string_view texto) {
    // the lines of the text, then each run of lines sharing a time key with its total line
    std::vector<std::string_view>& lista = lista_;
    // The list views texto, and the three buffers are members, so repeated calls reuse their
    // memory. A step must come whole within one call, or each part would get its own total.
    lineas_de(texto, lista);
    salida_.clear();
    int k = 1;
    while (k < static_cast<int>(lista.size())) {
        if (lista[static_cast<size_t>(k)].empty()) {
            ++k;
            continue;
        }
        int fin = agrupa_lineas(lista, k);
        agrupa_aspecto(lista, fin, fin - k + 1, reglas_, salida_);
        // Counts the step's own lines, not the total line or the empty line added to them.
        lineas_ += fin - k + 1;
        k = fin + 1;
    }
    depurado_texto_.clear();
    if (depura_) depura_texto(salida_, false, depurado_texto_);
    // Passes 0 because the lines were counted above.
    bloque(salida_, depurado_texto_, 0);
}

// Takes text already finished in both forms, with the number of lines it stands for. A sink gets
// just one form; files get the full text, the shortened one, or both when the copy is wanted.
void EscritorGrafico::bloque(std::string_view completo, std::string_view depurado, long lineas) {
    lineas_ += lineas;
    if (destino_) {
        destino_(depura_ ? depurado : completo);
        return;
    }
    if (!depura_ || copia_) completo_.escribe(completo);
    if (depura_) depurado_.escribe(depurado);
}

bool EscritorGrafico::cierra() {
    if (destino_) return true;
    // the graph file and its full copy replace the old ones together, or neither does
    if (depura_ && copia_) {
        // Gives the file that failed, or null when both were replaced.
        const ArchivoSeguro* fallo = cierra_juntos(completo_, depurado_);
        if (fallo) fallido_ = fallo->ruta();
        return !fallo;
    }
    ArchivoSeguro& unico = depura_ ? depurado_ : completo_;
    if (unico.cierra()) return true;
    fallido_ = unico.ruta();
    return false;
}

void EscritorGrafico::descarta() {
    completo_.descarta();
    depurado_.descarta();
}

void EscritorHoras::abre(const AjustesOnda& a) {
    destino_ = a.al_horas;
    if (!destino_) archivo_.abre(resuelve_ruta(a.ruta_horas), false);
}

void EscritorHoras::escribe(std::string_view horas) {
    if (destino_)
        destino_(horas);
    else
        archivo_.escribe(horas);
}

// The hours close as a scratch file, unlike the graph file, which goes through cierra.
void EscritorHoras::cierra() {
    if (!destino_) archivo_.cierra_borrador();
}

void EscritorHoras::descarta() { archivo_.descarta(); }

void abre_ventana_grafico(const EstadoOnda& o, const AjustesOnda& a, const std::string& ruta, long lineas) {
    // The window needs the setting, at least two lines, a positive period and a hook. Written as
    // !(x > 0), the period test also turns away a NaN.
    if (!a.abre_ventana || lineas <= 1 || !(o.periodo_dias > 0) || !o.abre_grafico) return;
    o.abre_grafico(ruta, a.color_pos, a.color_neg);
}

// Writes a whole run from o.temporal as a single block. The window is opened after cierra
// succeeds, since it reads the finished file from its path.
bool escribe_grafico(const EstadoOnda& o, const AjustesOnda& a, double paso) {
    EscritorGrafico e;
    if (!e.abre(o, a, a.ruta_grafico, paso)) return false;
    e.paso(o.temporal);
    if (!e.cierra()) return false;
    abre_ventana_grafico(o, a, e.ruta(), e.lineas());
    return true;
}
