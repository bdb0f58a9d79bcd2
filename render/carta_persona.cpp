#include "render/carta_persona.h"

#include "calc/carta.h"
#include "core/estado.h"
#include "core/nombres.h"

void calcula_carta_persona(EstadoCalculo& c, const OpcionesCarta& o, bool completa) {
    OpcionesCarta con_sistema = o;
    con_sistema.sistema_casas = codigo_sistema_prefer();
    EstadoNucleo& n = nucleo();
    n.modo_llamada = calcula_carta(c, n.reg_natal, con_sistema, completa);
}
