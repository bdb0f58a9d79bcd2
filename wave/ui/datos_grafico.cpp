/*
 * Goes from a graph in a set to a readable listing on the desktop. datos_grafico settles which
 * graph is meant and hands the fuller file beside it to muestra_listado, which has the listing
 * written and only then calls lista_grafico to open it. A missing file or a failed write stops the
 * chain with a message; an unusable choice stops it silently.
 */
#include "wave/ui/datos_grafico.h"

#include <QApplication>
#include <QCursor>

#include <cmath>

#include "core/ayudas.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/escritorio.h"
#include "platform/rutas.h"
#include "wave/ui/listado.h"

namespace {

// The busy pointer while a listing is written or handed over.
class Ocupado {
public:
    Ocupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ocupado() { QApplication::restoreOverrideCursor(); }
    Ocupado(const Ocupado&) = delete;
    Ocupado& operator=(const Ocupado&) = delete;
};

void no_hay(const std::string& ruta) {
    mensaje(texto_idioma("Mensajes", "No_Hay_Archivo") + " " + ruta_en_texto(ruta), "", caja::ok | caja::critico);
}

}  // namespace

void lista_grafico(const std::string& ruta) {
    const std::string listado = ruta_listado(ruta);
    bool abierto;
    {
        // The inner block restores the pointer before the message box below can open, so the box
        // is not shown under a wait cursor.
        Ocupado o;
        abierto = abre_con_escritorio(listado);
    }
    if (!abierto) mensaje(texto_idioma_con("Mensajes", "listado_en", ruta_en_texto(listado)), "", caja::ok | caja::informacion);
}

void muestra_listado(const std::string& ruta) {
    if (!existe_archivo(ruta)) {
        no_hay(ruta);
        return;
    }
    bool escrito;
    {
        Ocupado o;
        escrito = Presenta_archivo(ruta);
    }
    if (!escrito) {
        mensaje(mensaje_no_escrito(ruta_listado(ruta)), "", caja::ok | caja::critico);
        return;
    }
    lista_grafico(ruta);
}

void datos_grafico(const std::vector<std::string>& lista_rutas) {
    if (lista_rutas.size() < 2) return;
    size_t elegido = 1;
    if (lista_rutas.size() > 2) {
        std::string opciones;
        // Empty entries are left out, but the numbers shown stay the indices of lista_rutas, so a
        // gap shifts no choice.
        for (size_t i = 1; i < lista_rutas.size(); ++i)
            if (!lista_rutas[i].empty())
                opciones += std::to_string(i) + " " + ruta_en_texto(nombre_archivo(lista_rutas[i])) + "\r\n";
        const std::string respuesta = entrada_texto(opciones, texto_idioma("Pantalla", "tecnum"), "1");
        if (respuesta.empty()) return;
        const double n = std::nearbyint(Val(respuesta));
        // a number outside the set chooses nothing
        if (!(n >= 1 && n < static_cast<double>(lista_rutas.size()))) return;
        elegido = static_cast<size_t>(n);
    }
    const std::string grafico = resuelve_ruta(recorta(lista_rutas[elegido]));
    if (grafico.empty()) return;
    if (!existe_archivo(grafico)) {
        no_hay(grafico);
        return;
    }
    // Changing the last letter turns name.tgr into name.tgx, which may be missing though the graph
    // exists, so muestra_listado checks again.
    muestra_listado(grafico.substr(0, grafico.size() - 1) + "x");
}
