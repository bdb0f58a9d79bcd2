/*
 * Holds the one wave state, built on the first call.
 */
#include "wave/estado.h"

EstadoOnda& onda() {
    static EstadoOnda e;
    return e;
}
