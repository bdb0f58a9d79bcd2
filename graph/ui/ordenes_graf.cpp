#include "graph/ui/ordenes_graf.h"

#include <QPrinterInfo>
#include <QPushButton>

#include <cmath>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "graph/dibujo.h"
#include "graph/leyenda.h"
#include "graph/listas.h"
#include "graph/tablas.h"
#include "graph/ui/Comun.h"
#include "graph/ui/Graf.h"
#include "platform/archivos.h"
#include "platform/lienzo_margen.h"
#include "platform/qt/dialogo_comun.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/escritorio.h"
#include "platform/qt/lienzo_qt.h"
#include "platform/qt/servicios.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "platform/rutas.h"
#include "render/dibuja.h"
#include "render/estado.h"

namespace {

// The shared file dialog on a pattern ("*.tgm"), titled with the language file's
// [Pantalla] text of clave_titulo, in its save form for a file to write; nothing when the
// user cancelled or answered the pattern itself.
std::optional<std::string> elige(const std::string& patron, bool en_carpeta_programa, const char* clave_titulo,
                                 bool guardar = false) {
    PeticionArchivo p;
    p.flags = 4;
    p.titulo = texto_idioma("Pantalla", clave_titulo);
    p.nombre = patron;
    p.filtro = patron;
    if (en_carpeta_programa) p.carpeta = carpeta_programa();
    p.guardar = guardar;
    return elige_archivo(p);
}

// The page's frame stands this far inside the printable area, twips.
constexpr double kMargenPagina = 100;

void aviso(const std::string& texto, int icono) { mensaje(texto, "", caja::ok | icono); }

// color_forma for the time of one drawing, put back however it ends.
class ColorForma {
public:
    explicit ColorForma(Color c) : antes_(dibujo().color_forma) { dibujo().color_forma = c; }
    ~ColorForma() { dibujo().color_forma = antes_; }
    ColorForma(const ColorForma&) = delete;
    ColorForma& operator=(const ColorForma&) = delete;

private:
    Color antes_;
};

// The window's caption and settings as the drawing reads them, for a drawing that must
// leave the window as it is (the printed page).
class VistaCopia : public VistaGrafico {
public:
    explicit VistaCopia(const std::string& titulo) { titulo_ = titulo; }
};

}  // namespace

ServiciosGraf& servicios_graf() {
    static ServiciosGraf s;
    return s;
}

void registra_ordenes_graf() {
    auto& t = Graf::ordenes();
    const std::pair<const char*, void (*)(Graf&)> ordenes[] = {
        {"Cargar_Gmultiple", Cargar_Gmultiple},
        {"Mn_Guardar_multiple", Mn_Guardar_multiple_Click},
        {"Mn_Mezclar_grafico", Mn_Mezclar_grafico_Click},
        {"Mn_deshacer", Mn_deshacer_Click},
        {"carga_comentario", carga_comentario},
        {"Mn_Pon_comentario", Mn_Pon_comentario_Click},
        {"Mn_Ver_comentario", Mn_Ver_comentario_Click},
        {"mn_Imprimir", mn_Imprimir_Click},
        {"Mn_Info", Mn_Info_Click},
    };
    for (const auto& [nombre, f] : ordenes) t.emplace(nombre, f);
}

// ---------------------------------------------------------------- lists

void Cargar_Gmultiple(Graf& g) {
    EstadoNucleo& n = nucleo();
    const std::optional<std::string> respuesta = elige("*.tgm", true, "titulo_cargar_mul");
    if (!respuesta) {
        n.ruta_grafico = std::string(modo::cancelado);
        return;
    }
    const std::string nombre = con_extension(*respuesta, ".TGM");
    const ListaLeida lista = lee_lista_graficos(nombre);
    if (!lista.error.empty()) {
        // a list that cannot be used draws nothing and changes nothing
        aviso(lista.error, caja::critico);
        n.ruta_grafico = std::string(modo::cancelado);
        return;
    }
    if (!lista.faltan.empty()) {
        std::string t = texto_idioma("Mensajes", "No_Hay_Archivo");
        for (const std::string& f : lista.faltan) t += "\r\n" + ruta_en_texto(f);
        aviso(t, caja::exclamacion);
    }
    g.datos.lista_rutas = lista.rutas;
    n.ruta_grafico = std::string(modo::marca_lista) + nombre;
    g.dibuja_graficos(g.datos.zoom_activo, *g.lienzo_graf);
    if (habilita_cargar_multiple_tv()) habilita_cargar_multiple_tv()(false);
    g.Mn_Cargar_multiple->setEnabled(false);
}

void Mn_Guardar_multiple_Click(Graf& g) {
    const std::optional<std::string> respuesta = elige("*.tgm", false, "titulo_guarda_mul", true);
    if (!respuesta) return;
    const std::string nombre = resuelve_ruta(con_extension(*respuesta, ".TGM"));
    if (nombre.empty()) anota_fallo_escritura(CausaFallo::otra);
    if (nombre.empty() || !escribe_bytes_seguro(nombre, texto_lista_graficos(g.datos.lista_rutas)))
        aviso(mensaje_no_escrito(nombre.empty() ? *respuesta : nombre), caja::critico);
}

void Mn_Mezclar_grafico_Click(Graf& g) {
    const std::optional<std::string> respuesta = elige("*.tgr", false, "mezclar");
    if (!respuesta) return;
    const std::string nombre = con_extension(*respuesta, ".TGR");
    if (!existe_archivo(resuelve_ruta(nombre))) {
        aviso(texto_idioma("Mensajes", "No_Hay_Archivo") + " " + ruta_en_texto(nombre), caja::critico);
        return;
    }
    g.datos.lista_rutas.push_back(nombre);
    g.dibuja_graficos(g.datos.zoom_activo, *g.lienzo_graf);
}

void Mn_deshacer_Click(Graf& g) {
    std::vector<std::string>& l = g.datos.lista_rutas;
    if (l.size() <= 2) return;   // a set of one graph stays
    l.pop_back();
    g.Mn_Mezclar_grafico->setEnabled(true);
    // drawn at once in the full view, whether or not the window is the active one: the
    // dropped curves must not stay on it
    g.dibuja_graficos(false, *g.lienzo_graf);
}

// ---------------------------------------------------------------- comments

void carga_comentario(Graf& g) {
    g.datos.comentario_grafico = lee_comentario_grafico(graficos().grafico_actual).texto;
}

void Mn_Pon_comentario_Click(Graf& g) {
    (void)g;
    const std::string actual = graficos().grafico_actual;
    const std::optional<std::string> archivo = archivo_comentario(actual);
    if (!archivo) {
        aviso(texto_idioma("Mensajes", "Nofile"), caja::critico);
        return;
    }
    // asked first: a cancel keeps the comment there is
    const std::optional<std::string> respuesta = pide_texto(texto_idioma("Mensajes", "Poncoment"));
    if (!respuesta) return;
    if (!escribe_comentario(actual, recorta(*respuesta))) aviso(mensaje_no_escrito(resuelve_ruta(*archivo)), caja::critico);
}

void Mn_Ver_comentario_Click(Graf& g) {
    const ComentarioLeido c = lee_comentario_grafico(graficos().grafico_actual);
    g.datos.comentario_grafico = c.texto;
    if (!c.error.empty())
        aviso(c.error, caja::exclamacion);
    else if (!c.texto.empty())
        aviso(c.texto, 0);
    else
        aviso(texto_idioma("Mensajes", "Nofile"), caja::exclamacion);
}

// ---------------------------------------------------------------- printing and legend

std::string ruta_pdf_grafico(const Graf& g) {
    const std::vector<std::string>& l = g.datos.lista_rutas;
    std::string nombre = l.size() > 1 ? nombre_archivo(recorta(l[1])) : "grafico.tgr";
    const size_t punto = nombre.rfind('.');
    if (punto != std::string::npos && punto > 0) nombre.erase(punto);
    if (nombre.empty()) nombre = "grafico";
    return carpeta_programa() + "/" + nombre + ".pdf";
}

std::string dibuja_pagina_grafico(const Graf& g, lienzo& p) {
    // dark blue for the page; the window's own drawing, zoom view and caption stay
    const ColorForma azul(QBColor(1));
    p.Orientation(2);
    p.ForeColor(QBColor(1));
    // the frame inside the printable area, with a margin
    p.Line(kMargenPagina, kMargenPagina, p.ScaleWidth() - kMargenPagina, p.ScaleHeight() - kMargenPagina, std::nullopt,
           Caja::borde);
    p.Print("");
    DatosGraf copia = g.datos;
    VistaCopia vista(g.titulo());
    // the graphs inside the frame: the layout spans the lienzo's full width, which on a
    // printer is the sheet's, beyond what it can print
    LienzoMargen dentro(p, kMargenPagina, kMargenPagina, p.ScaleWidth() - 2 * kMargenPagina,
                        p.ScaleHeight() - 2 * kMargenPagina);
    dibuja_graficos(copia, vista, false, dentro);
    return vista.rechazo;
}

void mn_Imprimir_Click(Graf& g) {
    const ServiciosGraf& s = servicios_graf();
    const bool sistema = s.hay_impresora ? s.hay_impresora() : !QPrinterInfo::defaultPrinter().isNull();
    const std::string pdf = sistema ? std::string() : ruta_pdf_grafico(g);
    bool escrito = false;
    std::string rechazo;
    {
        // the page reaches its file only when complete: a failure leaves any earlier one
        LienzoImpresora p(pdf);
        rechazo = dibuja_pagina_grafico(g, p);
        p.EndDoc();
        escrito = p.pdf_escrito();
        p.Orientation(1);   // the next page printed is upright again
    }
    // a graph of the set that could not be drawn (gone, damaged) is named: the page holds
    // only the graphs before it
    if (!rechazo.empty()) aviso(rechazo, caja::critico);
    if (pdf.empty()) return;
    if (!escrito)
        aviso(mensaje_no_escrito(pdf), caja::exclamacion);
    else if (!abre_con_escritorio(pdf))
        aviso(texto_idioma_con("Mensajes", "listado_en", ruta_en_texto(pdf)), caja::informacion);
}

void Mn_Info_Click(Graf& g) {
    Comun& c = comun_compartido();
    c.setWindowTitle(idioma("Pantalla", "info"));
    // the help button as narrow as its caption allows, in the page's top right corner
    QPushButton* ayuda = c.ComAyuda;
    ayuda->resize(ayuda->fontMetrics().horizontalAdvance(ayuda->text()) + 16, ayuda->height());
    lienzo& l = c.superficie();
    const Color antes = l.ForeColor();
    const PaginaLeyenda p = compone_leyenda(g.datos.lista_rutas, l, ayuda->width() * 15.0, ayuda->height() * 15.0);
    c.tamano(p.ancho, p.alto);
    l.Cls();
    marco(l);
    dibuja_leyenda(p, l);
    l.ForeColor(antes);
    ayuda->move(static_cast<int>(p.boton_x / 15), static_cast<int>(p.boton_y / 15));
    // the graph window's deactivation empties modo_llamada: the page keeps its word itself
    c.palabra_ayuda("leyenda");
    c.show();
    c.raise();
}
