/*
 * Two accessors each return one shared object, built on first call.
 */
#include "calc/estado.h"

EstadoCalculo& calculo() {
    static EstadoCalculo e;
    return e;
}

OpcionesCarta& opciones_carta() {
    static OpcionesCarta o;
    return o;
}
