/*
 * Holds the single drawing state, built on the first call.
 */
#include "render/estado.h"

EstadoDibujo& dibujo() {
    static EstadoDibujo e;
    return e;
}
