/*
 * Keeps one table of window services for the whole program and forwards each call only when its
 * entry is set, since calling an empty std::function throws.
 */
#include "platform/qt/servicios.h"

#include "platform/qt/dialogo_comun.h"

ServiciosVentanas& servicios() {
    static ServiciosVentanas s;
    return s;
}

QWidget* ventana_principal() { return servicios().principal ? servicios().principal() : nullptr; }

void presenta_ayuda(const std::string& pagina, int ancho, int alto) {
    if (servicios().presenta_ayuda) servicios().presenta_ayuda(pagina, ancho, alto);
}

void ayuda_si_marcada(const std::string& pagina, int ancho, int alto) {
    if (servicios().ayuda_si_marcada) servicios().ayuda_si_marcada(pagina, ancho, alto);
}

DialogoComun& dialogo_comun() {
    if (servicios().dialogo_comun) return servicios().dialogo_comun();
    // Built at the first call that finds the service unset, then reused.
    static DialogoComun propio;
    return propio;
}
