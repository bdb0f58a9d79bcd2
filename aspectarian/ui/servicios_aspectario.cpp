/*
 * Supplies the chart, options, current person and partner through one shared set of callbacks; an
 * unset chart or options callback falls back to the core's natal record or default options. Both
 * person look-ups pass their record through the same damage check before returning it. The partner
 * choice lets its callback overwrite the shared natal record, then copies the result and restores
 * the earlier one.
 */
#include "aspectarian/ui/servicios_aspectario.h"

#include "aspectarian/puntuacion.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/nacimiento.h"
#include "core/numeros.h"
#include "core/personas.h"
#include "core/textos.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/texto_qt.h"

ServiciosAspectario& servicios_aspectario() {
    static ServiciosAspectario s;
    return s;
}

EstadoCalculo carta_principal() {
    if (servicios_aspectario().carta_actual) return servicios_aspectario().carta_actual();
    EstadoCalculo c;
    carta_registro(c, 0, nucleo().reg_natal, opciones_principales());
    return c;
}

OpcionesCarta opciones_principales() {
    return servicios_aspectario().opciones_carta ? servicios_aspectario().opciones_carta() : OpcionesCarta{};
}

std::optional<RegistroNatal> persona_actual(int& numero) {
    const std::string ruta = ruta_archivo_natal(nucleo().archivo_natal);
    const double v = Val(lee_prefer("Nombres", "ultimo"));
    const int cuenta = cuenta_registros(ruta);
    RegistroNatal r;
    // The range is tested before the file is read: with 10 records, 0 and 11 are refused. A failed
    // read ends in the same message.
    if (!(v >= 1 && v <= cuenta) || !lee_registro(ruta, CLng(v), r)) {
        std::string t = texto_idioma("Mensajes", "registro_fuera");
        if (const std::size_t p = t.find("%1"); p != std::string::npos) t.replace(p, 2, recorta(Str(v)));
        mensaje(t + " " + ruta_en_texto(ruta), "", caja::exclamacion);
        return std::nullopt;
    }
    // Set before the damage check, so the caller's number changes even when a damaged record
    // yields nothing.
    numero = CLng(v);
    if (!registro_util(r, numero)) return std::nullopt;
    return r;
}

bool registro_util(const RegistroNatal& r, int numero) {
    const std::string motivo = campo_danado(r);
    if (motivo.empty()) return true;
    mensaje(aviso_registro_danado(ruta_archivo_natal(nucleo().archivo_natal), numero, r, motivo), "",
            caja::exclamacion);
    return false;
}

std::optional<RegistroNatal> elige_pareja_para(int actual) {
    EstadoNucleo& n = nucleo();
    const RegistroNatal antes = n.reg_natal;
    const std::string archivo = n.archivo_natal, file_nat = lee_prefer("Aspectos", "file_nat");
    const bool elegida = servicios_aspectario().elige_pareja && servicios_aspectario().elige_pareja();
    const RegistroNatal pareja = n.reg_natal;
    // Must be read after the callback and before ultimo is rewritten below: with person 3 current
    // and 7 chosen, penultimo ends as 7 and ultimo as 3.
    const std::string r2 = Str(Val(lee_prefer("Nombres", "ultimo")));
    n.reg_natal = antes;
    if (n.archivo_natal != archivo) {
        n.archivo_natal = archivo;
        escribe_prefer("Aspectos", "file_nat", file_nat);
    }
    if (!elegida) return std::nullopt;
    if (!registro_util(pareja, registro_prefer("ultimo"))) {
        escribe_prefer("Nombres", "ultimo", Str(static_cast<double>(actual)));
        return std::nullopt;
    }
    escribe_prefer("Nombres", "penultimo", r2);
    escribe_prefer("Nombres", "ultimo", Str(static_cast<double>(actual)));
    return pareja;
}
