/*
 * Pairs each menu item's name with the click handler it runs. The table is built once, on the
 * first call, and later calls return a reference to the same constant table.
 */
#include "aspectarian/ui/ordenes_aspectario.h"

#include "aspectarian/ui/FormAspectario.h"
#include "aspectarian/ui/graficos_barras.h"

const std::vector<std::pair<std::string, std::function<void()>>>& ordenes_aspectario() {
    static const std::vector<std::pair<std::string, std::function<void()>>> t = {
        {"Mn_Aspectario", Mn_Aspectario_Click},
        {"Mn_Grafico_natnat", Mn_Grafico_natnat_Click},
        {"Mn_Grafico_tranat", Mn_Grafico_tranat_Click},
        {"Mn_Grafico_tratra", Mn_Grafico_tratra_Click},
        {"Mn_Compatibilidad", Mn_Compatibilidad_Click},
        {"Mn_Amistad", Mn_Amistad_Click},
        {"Mn_sinastria_archivo", Mn_sinastria_archivo_Click},
    };
    return t;
}
