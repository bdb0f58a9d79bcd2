#include "render/ui/nombre_carta.h"

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/textos.h"
#include "render/cabecera.h"
#include "render/estado.h"

std::string nombre_archivo_carta(bool es_ahora, const OpcionesCarta& o) {
    const RegistroNatal& r = nucleo().reg_natal;
    const std::string coordenadas = campo_nombre_archivo(dibujo().nombre_coordenadas);
    if (es_ahora)
        return coordenadas + "_" + campo_nombre_archivo(campo(r.Anio)) + "_" + campo_nombre_archivo(campo(r.Mes)) +
               "_" + campo_nombre_archivo(campo(r.Dia)) + "_" + campo_nombre_archivo(campo(r.Hora)) + "_" +
               campo_nombre_archivo(campo(r.Minutos));
    return campo_nombre_archivo(campo(r.Nombre)) + "_" + campo_nombre_archivo(campo(r.Apellido)) + "_" + coordenadas +
           "_" + campo_nombre_archivo(texto_sistema(o));
}
