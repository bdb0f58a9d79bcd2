#pragma once
// The main window's commands of the aspectarian and the bar graphs, by the objectName of
// the menu item they serve: Mn_Aspectario, Mn_Grafico_natnat, Mn_Grafico_tranat,
// Mn_Grafico_tratra, Mn_Compatibilidad, Mn_Amistad (the buttons Command_barra_0 to _4 run
// these five) and Mn_sinastria_archivo.
#include <functional>
#include <string>
#include <utility>
#include <vector>

const std::vector<std::pair<std::string, std::function<void()>>>& ordenes_aspectario();
