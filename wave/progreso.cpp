/*
 * Turns how far a run has got into a caption for the main window. avance_lote first widens the
 * run's own figures to the batch it belongs to, texto_progreso then stretches the time spent so
 * far in proportion to the work left, and titulo_progreso joins the two and hands the text to the
 * hook pon_titulo, or does nothing when no hook is set.
 */
#include "wave/progreso.h"

#include <algorithm>
#include <cmath>

#include "core/numeros.h"
#include "platform/reloj.h"

std::string texto_progreso(const AjustesOnda& a, float hecho, float total, float inicio, int16_t restantes,
                           float ahora) {
    float transcurrido = ahora - inicio;
    // the clock counts seconds of the day: a run that passed midnight has run into the next day
    if (transcurrido < 0) transcurrido += 86400.0f;
    // nothing done yet: no estimate rather than a division by zero
    float queda = hecho > 0 ? transcurrido * (total - hecho) / hecho : 0.0f;
    // More done than planned (hecho above total) would give a negative time.
    if (queda < 0) queda = 0;
    float horas = queda / 3600.0f;
    float h = std::floor(horas);
    float mm = (horas - h) * 60.0f;
    float m = std::floor(mm);
    float s = std::floor((mm - m) * 60.0f);
    std::string cuenta = restantes >= 1 ? " [" + Str_sin_blanco(static_cast<float>(restantes)) + "]" : "";
    return "Velkaris   [" + Str(h) + ":" + formato_ceros(static_cast<long long>(m), 2) + ":" +
           formato_ceros(static_cast<long long>(s), 2) + "] " + cuenta + "  " + a.texto_armonico + " " +
           Str(a.numero_armonico) + " - " + a.asp_natal;
}

Avance avance_lote(const EstadoOnda::TramoLote& tramo, float hecho, float total, float inicio) {
    if (tramo.total <= 0) return {hecho, total, inicio};
    // The clamp keeps a run from counting for more than its one part: 5 of 10 done, with 2 of 4
    // parts behind it, gives 2.5 of 4.
    const double propio = total > 0 ? std::clamp(static_cast<double>(hecho) / total, 0.0, 1.0) : 0.0;
    return {static_cast<float>(tramo.hechos + propio), static_cast<float>(tramo.total), tramo.inicio};
}

void titulo_progreso(const EstadoOnda& o, const AjustesOnda& a, float hecho, float total, float inicio,
                     int16_t restantes) {
    if (!o.pon_titulo) return;
    const Avance v = avance_lote(o.tramo, hecho, total, inicio);
    o.pon_titulo(texto_progreso(a, v.hecho, v.total, v.inicio, restantes, static_cast<float>(segundos_del_dia())));
}
