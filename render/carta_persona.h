#pragma once
// The chart of the current person as the windows cast it.
#include "calc/estado.h"

// The chart of the current person (reg_natal) into slot carta_actual of c, under the chart
// options with the house system of the settings (prefer.ini [Casas] sistema); leaves the
// place triple in modo_llamada, where the windows that follow a chart read it. False, and
// c and modo_llamada untouched, when the person's birth data are out of range
// (campo_danado): nothing is cast from them; aviso_persona_actual gives the message.
bool calcula_carta_persona(EstadoCalculo& c, const OpcionesCarta& o, bool completa);
