/*
 * Carries the transit list's settings between prefer.ini and the run: the window's texts are
 * stored as typed, read back the same way, and turned into checked numbers only when a run is
 * about to start.
 */
#include "techniques/prognosis.h"

#include <cmath>

#include "core/numeros.h"
#include "core/textos.h"

void guarda_prognosis(const AjustesPrognosis& a) {
    escribe_prefer("Predic", "prgperiodo", a.periodo);
    escribe_prefer("Predic", "prgdia", a.dia);
    escribe_prefer("Predic", "prgmes", a.mes);
    escribe_prefer("Predic", "prgano", a.anio);
    for (int i = 0; i < 5; ++i) escribe_prefer("Predic", kClavesConjunto[i], a.conjunto == 'A' + i ? "S" : "N");
}

AjustesPrognosis lee_prognosis() {
    AjustesPrognosis a;
    a.periodo = lee_prefer("Predic", "prgperiodo");
    a.dia = lee_prefer("Predic", "prgdia");
    a.mes = lee_prefer("Predic", "prgmes");
    a.anio = lee_prefer("Predic", "prgano");
    for (int i = 0; i < 5; ++i)
        if (lee_prefer("Predic", kClavesConjunto[i]) == "S") a.conjunto = static_cast<char>('A' + i);
    return a;
}

FalloPrognosis lee_periodo_transitos(const AjustesPrognosis& a, PeriodoTransitos& p) {
    const double periodo = Val(a.periodo);
    // Tested before CInt so that an oversized period is refused, not converted; p is still
    // untouched here.
    if (!cabe_en_entero(periodo)) return FalloPrognosis::periodo;
    p.periodo = CInt(periodo);
    // whole days: the period runs from the start day's local midnight
    p.dia = std::floor(Val(a.dia));
    p.mes = Val(a.mes);
    p.anio = std::floor(Val(a.anio));
    // The month must be whole: 2.5 is refused, whereas a day of 3.7 was cut to 3 above.
    if (p.mes < 1 || p.mes > 12 || p.mes != std::floor(p.mes)) return FalloPrognosis::mes;
    p.conjunto = a.conjunto;
    return FalloPrognosis::ninguno;
}
