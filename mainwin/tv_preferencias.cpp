// The main window's settings load, its caption, and easy and advanced mode.
#include <QAction>

#include <limits>

#include "calc/estado.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "mainwin/datos_carta.h"
#include "mainwin/tv.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_lienzo.h"
#include "render/aspectos_natales.h"
#include "render/casas.h"
#include "render/estado.h"

namespace {

// A chart colour of [Color]: the leading number rounded to 32 bits (0, black, when absent
// or beyond 32 bits).
Color color_prefer(const std::string& clave) {
    const double v = Val(lee_prefer("Color", clave));
    if (!(v >= std::numeric_limits<int32_t>::min() - 0.5 && v < std::numeric_limits<int32_t>::max() + 0.5)) return 0;
    return static_cast<Color>(CLng(v));
}

}  // namespace

void tv::Toma_Preferencias() {
    EstadoNucleo& n = nucleo();
    EstadoDibujo& d = dibujo();
    n.lugar_residencia = lee_prefer("Predic", "reside");
    pon_captions();

    // Only 1 sets this mark; other values leave it as it is.
    if (entero_prefer("Uso", "vReparto") == 1) mn_Ver_Reparto->setChecked(true);

    carga_archivo_asp_natal();   // [Aspectos] fileasp, else natal.nas of the program folder

    mn_mc_zenith->setChecked(entero_prefer("Uso", "distzenith") == 1);

    // The saved house system: its item carries the mark (none for codes outside 1 to 22;
    // the marks of other items are not cleared here).
    const int sistema = entero_prefer("Casas", "sistema");
    if (QAction* a = item_sistema(sistema)) a->setChecked(true);
    d.nombre_sistema_casas = nombre_sistema(static_cast<int16_t>(sistema), opciones);

    if (entero_prefer("Uso", "facil1avanza2") == 1) {
        Mn_uso_facil->setChecked(true);
        Pon_facil();
    } else {
        Mn_uso_avanzado->setChecked(true);
        Pon_avanzado();
    }

    carga_tablas_nombres();   // signs, their abbreviations, months, points; nombres_signos(0)

    Mn_porcentaje->setChecked(entero_prefer("Predic", "porcentaje") != 0);
    Mn_Calcula_detalle->setChecked(entero_prefer("Predic", "detalle") != 0);
    Mn_Describe->setChecked(entero_prefer("Uso", "describe_simb") == 1);
    Mn_Ayuda_SN->setChecked(entero_prefer("Uso", "ayuda_sn") == 1);

    texto_color = texto_idioma("Datos Natales", "Color1");

    // The chart palette; the window's own colours are the background and the ink.
    d.color_fondo = color_prefer("fondo");
    lienzo_carta->BackColor(d.color_fondo);
    d.color_forma = color_prefer("forma");
    lienzo_carta->ForeColor(d.color_forma);
    for (int s = 1; s <= 12; ++s) d.colores_signo[s - 1] = color_prefer("Signo" + std::to_string(s));
    for (int p = 1; p <= 11; ++p) d.colores_planeta[p - 1] = color_prefer("Planeta" + std::to_string(p));

    coloca_botones();
    opciones.modo_meridiana = false;
}

void tv::pon_caption_tv() {
    const std::string menu = texto_idioma("Pantalla", "menu");
    const std::string armonico = texto_idioma("Mensajes", "armonico");
    OpcionesCarta& o = opciones;
    if (o.numero_armonico == 0) o.numero_armonico = 1;

    // The kind is named from the menu's check marks, first match wins.
    const char* clave = "Ecliptica";
    if (mn_Ascension->isChecked() && !mn_horizont->isChecked() && !mn_meridiana->isChecked())
        clave = "ascension";
    else if (mn_Ascension_Recta->isChecked())
        clave = "arecta";
    else if (mn_horizont->isChecked() && !mn_meridiana->isChecked())
        clave = "horizont";
    else if (mn_helio->isChecked())
        clave = "carta_helio";
    else if (mn_meridiana->isChecked())
        clave = "Meridiana";
    EstadoDibujo& d = dibujo();
    d.nombre_coordenadas = texto_idioma("Pantalla", clave);

    const std::string caption = texto_idioma("Datos Natales", "Programa") + "  {" + menu + "}  " + " " +
                                d.nombre_coordenadas + " -  " + armonico + " " + Str(o.numero_armonico) + " - " +
                                nombre_archivo(nucleo().archivo_asp_natal);
    setWindowTitle(a_qstring(caption));
}

void tv::Pon_facil() {
    escribe_prefer("Uso", "facil1avanza2", "1");
    Mn_uso_avanzado->setChecked(false);
    Mn_uso_facil->setChecked(true);
    Mn_Datos_Grafico->setEnabled(false);
    Mn_color_graf->setEnabled(false);
    Mn_Grafico_Futuro->setVisible(false);
    Mn_grafacil_futuro->setVisible(true);
    Mn_Aspectos->setEnabled(false);
    Mn_Sistema_Casas->setEnabled(false);
    Mn_Color_asp->setEnabled(false);
    pon_caption_tv();
    Mn_uso_facil->setText(idioma("Nombres", "Facil"));
    Mn_uso_avanzado->setText(idioma("Nombres", "Avanzado"));
}

void tv::Pon_avanzado() {
    escribe_prefer("Uso", "facil1avanza2", "2");
    Mn_uso_facil->setChecked(false);
    Mn_uso_avanzado->setChecked(true);
    Mn_Datos_Grafico->setEnabled(true);
    Mn_color_graf->setEnabled(true);
    Mn_Grafico_Futuro->setVisible(true);
    Mn_grafacil_futuro->setVisible(false);
    Mn_Aspectos->setEnabled(true);
    Mn_Sistema_Casas->setEnabled(true);
    Mn_Color_asp->setEnabled(true);
    pon_caption_tv();
}

void tv::Mn_uso_facil_Click() { Pon_facil(); }
void tv::Mn_uso_avanzado_Click() { Pon_avanzado(); }
