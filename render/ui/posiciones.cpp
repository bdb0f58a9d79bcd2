#include "render/ui/posiciones.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <string>
#include <utility>

#include "calc/estado.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/registro.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/qt/servicios.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/ventana_resultado.h"
#include "platform/qt/ventana_lienzo.h"
#include "platform/rutas.h"
#include "render/cabecera.h"
#include "render/dibuja.h"
#include "render/estado.h"
#include "render/tabla_posiciones.h"

namespace {

// The points whose places the projected chart kinds exchange with their ecliptic ones.
constexpr int kUltimoPuntoEcliptico = 26;

// Where the table stands (twips) and how far its boxes reach right and down, in units of
// the window's width / 1200; the photo's largest height (twips); the room kept beside them.
constexpr double kTablaX = 1400, kTablaY = 400;
constexpr double kTablaDerecha = 1070, kTablaAbajo = 387;
constexpr double kFotoAlta = 1900;
constexpr double kHolgura = 150;

void intercambia_eclipticas(EstadoCalculo& c) {
    for (int p = 0; p <= kUltimoPuntoEcliptico; ++p) std::swap(c.posiciones_carta[0][p], c.longitudes_eclipticas[p]);
}

// The part of the screen the window stands on that windows may take (without the
// desktop's panels), in twips: the window grows to nearly all of it.
QSizeF pantalla(const QWidget& w) {
    const QScreen* s = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    if (!s) return {};
    return QSizeF(s->availableGeometry().width() * 15.0, s->availableGeometry().height() * 15.0);
}

// modo_posiciones for the time of one drawing, put back however it ends.
class ModoPosiciones {
public:
    ModoPosiciones() : antes_(dibujo().modo_posiciones) { dibujo().modo_posiciones = true; }
    ~ModoPosiciones() { dibujo().modo_posiciones = antes_; }
    ModoPosiciones(const ModoPosiciones&) = delete;
    ModoPosiciones& operator=(const ModoPosiciones&) = delete;

private:
    bool antes_;
};

}  // namespace

RectanguloTwips paso_posiciones(int k, double pantalla_ancho, double pantalla_alto) {
    RectanguloTwips r;
    r.ancho = k * 0.096 * pantalla_ancho;
    r.alto = k * 0.096 * pantalla_alto;
    r.izquierda = (pantalla_ancho - r.ancho) / 2;
    r.arriba = (pantalla_alto - r.alto) / 2;
    return r;
}

RectanguloTwips cabe_contenido(const RectanguloTwips& paso, double pantalla_ancho, double pantalla_alto,
                               double foto_alta) {
    RectanguloTwips r = paso;
    // the table's right edge, kTablaX + kTablaDerecha * ancho / 1200, within the window
    const double ancho_minimo = (kTablaX + kHolgura) / (1 - kTablaDerecha / 1200);
    r.ancho = std::min(pantalla_ancho, std::max(r.ancho, ancho_minimo));
    // the photo's top, alto / 1.37 - its half height, below the table's bottom
    const double alto_minimo =
        1.37 * (kTablaY + kTablaAbajo * r.ancho / 1200 + kHolgura + std::max(foto_alta, kFotoAlta) / 2);
    r.alto = std::min(pantalla_alto, std::max(r.alto, alto_minimo));
    r.izquierda = (pantalla_ancho - r.ancho) / 2;
    r.arriba = (pantalla_alto - r.alto) / 2;
    return r;
}

TamanoTwips tamano_foto(double ancho_natural, double alto_natural) {
    if (!(ancho_natural > 0 && alto_natural > 0)) return {};
    if (ancho_natural > alto_natural) return {3800, 3800 * alto_natural / ancho_natural};
    return {1900 * ancho_natural / alto_natural, 1900};
}

void muestra_foto(int16_t& k, VentanaResultado& W) {
    const RegistroNatal& r = nucleo().reg_natal;
    const std::string caption = quita_nulos(campo(r.Nombre)) + " " + quita_nulos(campo(r.Apellido));
    W.setWindowTitle(a_qstring(caption));
    const std::string foto = recorta(caption).empty() ? std::string() : recorta(quita_nulos(campo(r.Foto)));

    // the photo, read before the window is sized: a wide one stands taller than a high one
    const std::string ruta = foto.empty() ? std::string() : ruta_foto(foto);
    const bool hay_foto = !ruta.empty() && existe_normal(ruta);
    const QImage imagen = hay_foto ? QImage(QString::fromStdString(ruta)) : QImage();
    const TamanoTwips t = tamano_foto(imagen.width(), imagen.height());

    const QSizeF p = pantalla(W);
    RectanguloTwips g = paso_posiciones(k, p.width(), p.height());
    if (k == 6) g = cabe_contenido(g, p.width(), p.height(), t.alto);
    W.tamano(g.ancho, g.alto);
    W.posicion(g.izquierda, g.arriba);

    // the main window's colours
    lienzo& l = W.superficie();
    const EstadoDibujo& d = dibujo();
    l.ForeColor(d.lienzo_tv ? d.lienzo_tv->ForeColor() : d.color_forma);
    l.BackColor(d.lienzo_tv ? d.lienzo_tv->BackColor() : d.color_fondo);

    // A record without a photo, or a photo that is not there, leaves image and frame alone.
    if (!hay_foto) return;
    QLabel* im = W.Image1;
    im->setScaledContents(false);
    im->clear();
    if (imagen.isNull()) {
        // a file that is no readable picture: the window is completed without it
        im->hide();
    } else {
        im->setPixmap(QPixmap::fromImage(imagen));
        im->show();
        im->setScaledContents(true);
        const double arriba = l.Height() / 1.37 - t.alto / 2;
        const double izquierda = l.Width() / 2 - t.ancho / 2;
        im->setGeometry(static_cast<int>(izquierda / 15), static_cast<int>(arriba / 15),
                        static_cast<int>(t.ancho / 15), static_cast<int>(t.alto / 15));
        im->repaint();
    }
    marco(l);
}

VentanaResultado* ver_posiciones(QWidget* owner, const EstadoCalculo& carta, const OpcionesCarta& o) {
    ModoPosiciones modo;
    // The table computes charts of its own, on a copy of the chart shown.
    EstadoCalculo c = carta;

    nucleo().modo_llamada = std::string(modo::ver_dibujo);
    if (o.modo_ascension_recta) c.posiciones_carta[0] = c.posiciones_carta[1];

    VentanaResultado* W = servicios().nueva_ventana_resultado ? servicios().nueva_ventana_resultado(owner) : nullptr;
    if (!W) return nullptr;
    lienzo& l = W->superficie();
    for (int16_t k = 0; k <= 6; ++k) {
        l.Cls();
        muestra_foto(k, *W);
        if (k == 6) {
            if (o.modo_ascension) intercambia_eclipticas(c);
            float x = kTablaX, y = kTablaY;
            tabla_posiciones(c, o, x, y, l);
            cabecera_carta(o, 2500, 420, l);
            if (o.modo_ascension || o.modo_ascension_recta) intercambia_eclipticas(c);
        }
        W->show();
        W->repaint();
    }

    QPushButton* ayuda = W->ComAyuda;
    ayuda->show();
    ayuda->move(static_cast<int>((l.ScaleWidth() - (ayuda->width() * 15.0 + 150)) / 15),
                static_cast<int>((l.ScaleHeight() - (ayuda->height() * 15.0 + 150)) / 15));

    return W;
}
