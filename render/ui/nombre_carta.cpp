/*
 * Builds a chart's file name from the shared record and the names held in dibujo(), so both must
 * already describe the chart being named.
 */
#include "render/ui/nombre_carta.h"

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/textos.h"
#include "platform/texto_1252.h"
#include "render/estado.h"

std::string nombre_en_sistema(std::string_view texto) { return utf8_de_1252(texto); }

std::string nombre_archivo_carta(bool es_ahora) {
    const RegistroNatal& r = nucleo().reg_natal;
    // Nulls go before trimming, so blanks that stood in front of them are at the end and can be
    // trimmed.
    auto parte_de = [](std::string_view t) { return limpia_nombre_archivo(recorta(quita_nulos(t))); };
    const std::string coordenadas = parte_de(dibujo().nombre_coordenadas);
    if (es_ahora)
        return coordenadas + "_" + parte_de(campo(r.Anio)) + "_" + parte_de(campo(r.Mes)) + "_" +
               parte_de(campo(r.Dia)) + "_" + parte_de(campo(r.Hora)) + "_" + parte_de(campo(r.Minutos));
    return parte_de(campo(r.Nombre)) + "_" + parte_de(campo(r.Apellido)) + "_" + coordenadas + "_" +
           parte_de(dibujo().nombre_sistema_casas);
}
