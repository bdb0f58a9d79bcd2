/*
 * Turns a house-system code into its name and records in the shared drawing state the system that
 * es_sistema_cero later answers from.
 */
#include "render/casas.h"

#include "calc/estado.h"
#include "core/nombres.h"
#include "render/estado.h"

std::string nombre_sistema(int16_t codigo, const OpcionesCarta& o) {
    // An unknown code returns before the state is touched.
    if (codigo < 1 || codigo > 22) return "";
    EstadoDibujo& d = dibujo();
    d.casas_cuadrantes = codigo == 1 || (codigo >= 3 && codigo <= 9) || codigo == 12;
    if (!o.modo_ascension && !o.modo_ascension_recta && !o.modo_helio) d.sistema_actual = codigo;
    return nombre_casas(codigo);
}

bool es_sistema_cero() {
    const int16_t s = dibujo().sistema_actual;
    return (s >= 16 && s <= 19) || s == 21 || s == 22;
}
