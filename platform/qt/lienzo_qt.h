#pragma once
// The Qt drawing targets: an image (PNG and BMP files), the printer (or a PDF file when
// no printer is set up) and, in ventana_lienzo.h, a window canvas. They share the
// painting of LienzoPintor: twips are turned into pixels of the device (a window or
// image pixel is 15 twips, a printer pixel 1440 / resolution), DrawWidth is in those
// pixels, lines and circles are drawn without smoothing and texts with it. A window's
// picture on a screen scaled by 2 has two pixels of its own each way to such a pixel, and
// everything is drawn on its own pixels.
// Wide lines end square up to 4 pixels (the same extent as round ends, and drawn far
// faster) and round above. A circle whose outline leaves no room for its inside is
// drawn as the disc that outline covers.
// Font faces are never refused: a face the system lacks is drawn in the face Qt
// substitutes, and FontName still reads back the name that was set.
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <memory>
#include <string>

#include "platform/lienzo.h"

class LienzoPintor : public lienzo {
public:
    double TextWidth(std::string_view texto) const override;
    double TextHeight(std::string_view texto) const override;

    // The lienzo's current font as a Qt font (size in points).
    QFont fuente_qt() const;

protected:
    // The device drawn on, and whether a painter may be opened on it now.
    virtual QPaintDevice* dispositivo() const = 0;
    // Twips per device pixel.
    double twips_por_pixel() const;
    // The painter, opened on first use; suelta_pintor ends it.
    QPainter& pintor();
    void suelta_pintor();
    bool pintando() const { return pintor_ && pintor_->isActive(); }
    // Called before and after something is drawn (a window fits its picture to its size
    // first and schedules a repaint after).
    virtual void antes_de_pintar() {}
    virtual void dibujado() {}
    // Called when the painter has opened on the device.
    virtual void al_abrir_pintor(QPainter&) {}

    void al_cambiar_fuente(std::string_view) override {}
    void pinta_linea(double x1, double y1, double x2, double y2, Color c, Caja caja) override;
    void pinta_circulo(double x, double y, double r, Color c) override;
    void pinta_texto(double x, double y, std::string_view texto) override;
    // Fills the whole device with BackColor.
    void rellena_fondo();

private:
    // The pen of a line or outline in colour c with the current width and style; built
    // again only when one of them changed.
    const QPen& pluma(Color c);
    // The pixels whose centres lie within radio pixels of centro, in colour c.
    void pinta_disco(QPainter& p, QPointF centro, double radio, Color c);
    std::unique_ptr<QPainter> pintor_;
    QPen pluma_;
    Color pluma_color_ = 0;
    int pluma_ancho_ = 0;   // 0: pluma_ not built yet
    EstiloLinea pluma_estilo_ = EstiloLinea::solido;
};

QColor color_qt(Color c);

// Writes the picture to ruta in the format given (by the extension of ruta when none, BMP
// without one) through a temporary file renamed only when complete; false when anything
// failed (platform/archivos.h tells why), the old file then stays whole.
bool guarda_imagen(const QImage& imagen, const std::string& ruta, const char* formato = nullptr);

// An image of a fixed size in pixels; Width and ScaleWidth are both its size in twips.
class LienzoImagen : public LienzoPintor {
public:
    LienzoImagen(int ancho_pixeles, int alto_pixeles);
    ~LienzoImagen() override;

    double ScaleWidth() const override { return imagen_.width() * 15.0; }
    double ScaleHeight() const override { return imagen_.height() * 15.0; }
    double Width() const override { return ScaleWidth(); }
    double Height() const override { return ScaleHeight(); }

    // The picture as drawn so far.
    const QImage& imagen();
    // Writes the picture; the format follows the extension (".png", ".bmp").
    // False when the file cannot be written.
    bool guarda(const std::string& ruta);

protected:
    QPaintDevice* dispositivo() const override { return &imagen_; }
    void pinta_cls() override { rellena_fondo(); }

private:
    mutable QImage imagen_;
};

// The printer. With no printer set up on the system it writes a PDF file instead. The
// page is A4 unless the printer says otherwise; Width/Height are the paper and
// ScaleWidth/ScaleHeight the printable area, whose top-left corner is (0, 0).
// The document starts with the first drawing and ends with EndDoc (or when the object
// goes away). Cls clears nothing.
// The margin of the printable area, mm on every side at least: a printer that cannot print
// as near the edge keeps its own larger one, and the PDF written when there is no printer
// has exactly this.
inline constexpr double kMargenPdfMm = 10;

class LienzoImpresora : public LienzoPintor {
public:
    // ruta_pdf: write that PDF file whatever printers there are; empty: the system's
    // default printer, or the PDF file "impresion.pdf" in the program folder when none.
    explicit LienzoImpresora(std::string ruta_pdf = {});
    ~LienzoImpresora() override;

    double ScaleWidth() const override;
    double ScaleHeight() const override;
    double Width() const override;
    double Height() const override;
    bool es_impresora() const override { return true; }

    void EndDoc() override;
    void NewPage() override;
    int Orientation() const override;
    void Orientation(int o) override;

    // The PDF file written when there is no printer ("" when printing to a printer).
    const std::string& ruta_pdf() const { return ruta_pdf_; }
    // Whether the last document ended (EndDoc) reached its PDF file whole; when not, the
    // cause is noted (platform/archivos.h) and an older file of the name stays as it was.
    bool pdf_escrito() const { return pdf_escrito_; }
    QPrinter& impresora() { return *impresora_; }

protected:
    QPaintDevice* dispositivo() const override { return impresora_.get(); }
    void pinta_cls() override {}
    void al_abrir_pintor(QPainter& p) override;

private:
    void publica_pdf();
    std::unique_ptr<QPrinter> impresora_;
    std::string ruta_pdf_;
    std::string temporal_;   // where the PDF engine writes the document
    bool pdf_escrito_ = false;
};

// The program's printer, created on first use.
LienzoImpresora& Printer();
