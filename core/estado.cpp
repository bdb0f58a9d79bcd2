/*
 * Holds the program's shared state in one object, built on the first call.
 */
#include "core/estado.h"

EstadoNucleo& nucleo() {
    static EstadoNucleo e;
    return e;
}
