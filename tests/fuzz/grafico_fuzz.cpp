// A graph file (.tgr, .tgx) as the graph window reads and draws it: refused with its
// message or drawn, in the graph and in the zoom view, on a recording target. The time
// axis never walks more moments than the file has records (and two), and never writes
// more labels than its width holds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/error_archivo.h"
#include "graph/dibujo.h"
#include "graph/eje.h"
#include "graph/tablas.h"
#include "platform/lienzo_registro.h"
#include "tests/fuzz/carpeta_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static const CarpetaFuzz carpeta;
    const std::string ruta = carpeta.escribe("g.tgr", reinterpret_cast<const char*>(datos), tam);

    DatosGraf g;
    g.lista_rutas = {"1]", ruta};
    float escala = 0;
    std::string nombre;
    std::vector<std::string> registros;
    try {
        registros = Graf_tablas(g, escala, nombre, ruta);
    } catch (const ErrorArchivo&) {
        return 0;   // refused with its message: nothing to draw
    }
    if (!(g.paso_grafico > 0 && g.lapso_grafico > 0)) std::abort();   // no refusal, no header

    // the axis alone, at the widths the window and a cramped target give
    for (const float paso_x : {1.0f, 300.0f}) {
        LienzoRegistro l(15000, 10000);
        const long long vistos = eje_tiempo(g, ruta, paso_x, registros, escala, false, l);
        if (vistos > static_cast<long long>(registros.size()) + 2) std::abort();
        const double eje = registros.empty() ? 0 : (static_cast<double>(registros.size()) - 1) * paso_x;
        size_t lineas = 0;
        for (const std::string& c : l.llamadas())
            if (c.rfind("Line", 0) == 0) ++lineas;
        if (static_cast<double>(lineas) > eje / 15 + 1) std::abort();
    }

    // the whole drawing, as the window and its zoom view make it
    for (const bool zoom : {false, true}) {
        DatosGraf d;
        d.lista_rutas = {"1]", ruta};
        VistaGrafico v;
        v.barra_ver = zoom;
        v.barra_val = 5;
        LienzoRegistro l(15000, 10000);
        archivo_grafico(d, v, zoom, ruta, l, 1, 255, 16711680);
    }
    return 0;
}
