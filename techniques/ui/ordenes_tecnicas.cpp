#include "techniques/ui/ordenes_tecnicas.h"

#include "core/ayudas.h"
#include "core/error_archivo.h"
#include "core/textos.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/escritorio.h"
#include "platform/reloj.h"
#include "techniques/familias.h"

void procesa_familias() {
    PeticionArchivo peticion;
    peticion.flags = 4;   // the read-only box hidden
    peticion.nombre = "*.ini";
    peticion.filtro = "*.ini";
    const auto ruta = elige_archivo(peticion);
    if (!ruta) return;

    const std::string l = quita_ampersand(texto_idioma("pantalla", "aptmporcen"));
    const int16_t p = porcentaje_familias(entrada_texto(l + " (1 <-> 200)", l, "100"));

    InformeEscrito escrito;
    std::string fallo;
    {
        CursorEspera espera;
        try {
            escrito = escribe_informe_familias(*ruta, p, ahora_local());
        } catch (const ErrorArchivo& e) {
            fallo = e.what();
        }
    }
    if (!fallo.empty()) {
        mensaje(fallo, "", caja::ok | caja::exclamacion);
        return;
    }
    if (!abre_con_escritorio(escrito.informe))
        mensaje(texto_idioma("Mensajes", "escrito_en") + "\n" + escrito.informe, "", caja::ok | caja::informacion);
}
