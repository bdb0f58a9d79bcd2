/*
 * Builds the one shared state on the first call and returns it by reference.
 */
#include "graph/estado.h"

EstadoGraficos& graficos() {
    static EstadoGraficos e;
    return e;
}
