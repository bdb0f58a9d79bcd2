/*
 * Casts the current person's chart: a damaged birth record stops it first, then the settings'
 * house system replaces the one in a copy of the options.
 */
#include "render/carta_persona.h"

#include "calc/carta.h"
#include "core/estado.h"
#include "core/nacimiento.h"
#include "core/nombres.h"

bool calcula_carta_persona(EstadoCalculo& c, const OpcionesCarta& o, bool completa) {
    EstadoNucleo& n = nucleo();
    if (!campo_danado(n.reg_natal).empty()) return false;
    OpcionesCarta con_sistema = o;
    con_sistema.sistema_casas = codigo_sistema_prefer();
    n.modo_llamada = calcula_carta(c, n.reg_natal, con_sistema, completa);
    return true;
}
