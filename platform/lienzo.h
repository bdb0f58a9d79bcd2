#pragma once
// The drawing target of every chart, table and graph: a window, a picture box of a
// window, the printer, an image or a recording. Drawing code is written once against
// this interface and never touches a painter directly.
//
// Units: coordinates and sizes are twips (1/1440 inch), x to the right and y downward
// from the top-left corner of the drawing area; font sizes are points; line widths are
// pixels of the target (a window pixel is 15 twips). Colours are 24-bit numbers with red
// in the low byte, green in the middle byte and blue in the high byte, the form in which
// prefer.ini stores them.
//
// State (position, colour, font, line width and style) belongs to the target: every
// routine sets what it needs and the next one finds it as it was left. A new target has
// ForeColor black, BackColor white, DrawWidth 1, solid lines, the font "Arial" at 10
// points, not bold, transparent text, and the current position (0, 0).
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

using Color = std::uint32_t;

// A colour from its red, green and blue parts (0 to 255 each).
constexpr Color rgb(int rojo, int verde, int azul) {
    return static_cast<Color>(rojo & 255) | static_cast<Color>(verde & 255) << 8 |
           static_cast<Color>(azul & 255) << 16;
}
constexpr int rojo_de(Color c) { return static_cast<int>(c & 255); }
constexpr int verde_de(Color c) { return static_cast<int>(c >> 8 & 255); }
constexpr int azul_de(Color c) { return static_cast<int>(c >> 16 & 255); }

// The fixed 16-colour palette: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
// 6 brown, 7 light grey, 8 dark grey, 9 light blue, 10 light green, 11 light cyan,
// 12 light red, 13 light magenta, 14 light yellow, 15 bright white. The number is
// taken modulo 16 (n & 15), as the palette has no other entries.
Color QBColor(int n);

// Thrown by a target that cannot use a font face (the recording target can be told to
// refuse faces; the Qt targets substitute a face instead and never throw).
struct FuenteRechazada : std::runtime_error {
    explicit FuenteRechazada(const std::string& cara)
        : std::runtime_error("font face refused: " + cara) {}
};

// How a line is drawn. Dotted takes effect only at DrawWidth 1: wider lines are solid.
enum class EstiloLinea { solido = 0, punteado = 2 };

// Box flag of Line: the segment, the outline of the rectangle spanned by the two points,
// or that rectangle filled with the line's colour.
enum class Caja { no, borde, llena };

class lienzo {
public:
    virtual ~lienzo() = default;

    // --- Size (read only) ---
    // The inner drawing area, in twips.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    // The outer size: the window or picture box with its frame; for the printer the
    // paper (of which ScaleWidth/ScaleHeight are the printable part).
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    // True for the printer only; routines draw differently there.
    virtual bool es_impresora() const { return false; }

    // --- Drawing state ---
    // The current position: where Print writes and where Line without a first point
    // starts. Line, Circle, Print and Cls move it.
    double CurrentX() const { return x_; }
    double CurrentY() const { return y_; }
    void CurrentX(double x);
    void CurrentY(double y);
    // Colour of lines and texts drawn without an explicit colour.
    Color ForeColor() const { return fore_; }
    void ForeColor(Color c);
    // Colour that Cls fills the area with.
    Color BackColor() const { return back_; }
    void BackColor(Color c);
    // Width of lines and circle outlines in pixels of the target; below 1 throws
    // std::invalid_argument.
    int DrawWidth() const { return ancho_; }
    void DrawWidth(int pixeles);
    // Solid or dotted lines (0 and 2 as the settings spell them).
    EstiloLinea DrawStyle() const { return estilo_; }
    void DrawStyle(EstiloLinea e);

    // --- Font ---
    // The face: setting one the target cannot use throws FuenteRechazada and keeps
    // the former face. Faces are matched without regard to case.
    std::string FontName() const { return cara_; }
    void FontName(std::string_view cara);
    // Size in points; a size not above 0 or above 2160 throws std::invalid_argument.
    double FontSize() const { return puntos_; }
    void FontSize(double puntos);
    bool FontBold() const { return negrita_; }
    void FontBold(bool b);
    // Whether text leaves the background between its letters untouched. The Qt targets
    // always draw text that way; the switch is kept so callers can read it back.
    bool FontTransparent() const { return transparente_; }
    void FontTransparent(bool t);
    // Prepares the target for transparent text: prints one blank at the current position
    // without a line end (so the current position moves right by its width) and turns
    // FontTransparent on.
    void texto_transparente();

    // --- Operations ---
    // Clears the drawing area to BackColor and sets the current position to (0, 0).
    // The printer's page is never cleared: there only the position goes back.
    void Cls();
    // Shows what was drawn so far (a window repaints); nothing on other targets.
    void Refresh();
    // A line from (x1, y1) to (x2, y2) in colour c, or ForeColor when c is empty; with
    // a box flag the rectangle spanned by the two points. The end point (x2, y2) becomes
    // the current position.
    void Line(double x1, double y1, double x2, double y2, std::optional<Color> c = {},
              Caja caja = Caja::no);
    // The same from the current position: "Line -(x2, y2)".
    void LineHasta(double x2, double y2, std::optional<Color> c = {}, Caja caja = Caja::no);
    // A circle outline around (x, y) of radius r twips, in c or ForeColor. The centre
    // becomes the current position.
    void Circle(double x, double y, double r, std::optional<Color> c = {});
    // Writes the text in ForeColor with its top-left corner at the current position.
    // With salto (the default) the position then moves to the start of the next line:
    // CurrentX 0 and CurrentY down by TextHeight(texto). Without it, CurrentX moves
    // right by TextWidth(texto). Texts are Windows-1252 bytes.
    void Print(std::string_view texto, bool salto = true);
    // Width and height of the text in the current font, in twips. The height is that
    // of one line, the step Print moves down by.
    virtual double TextWidth(std::string_view texto) const = 0;
    virtual double TextHeight(std::string_view texto) const = 0;

    // --- The printer's page (nothing on other targets) ---
    // Ends the page and sends the document (nothing when nothing was drawn); drawing
    // afterwards starts a new document.
    virtual void EndDoc() {}
    // Ends the page and starts another.
    virtual void NewPage() {}
    // 1 portrait, 2 landscape; other targets are always 1.
    virtual int Orientation() const { return 1; }
    virtual void Orientation(int) {}

protected:
    // What each target does. The base class keeps the state, moves the current position
    // and calls these after the state holds the new values.
    virtual void al_cambiar_fuente(std::string_view cara) = 0;   // may throw FuenteRechazada
    virtual void al_cambiar_estado() {}      // colour, width, style, size or bold changed
    virtual void pinta_cls() = 0;
    virtual void pinta_refresh() {}
    virtual void pinta_linea(double x1, double y1, double x2, double y2, Color c, Caja caja) = 0;
    virtual void pinta_circulo(double x, double y, double r, Color c) = 0;
    virtual void pinta_texto(double x, double y, std::string_view texto) = 0;

    // A recording target sets registrando and receives each call as one line of text.
    virtual void anota(std::string_view) {}
    bool registrando = false;

private:
    double x_ = 0, y_ = 0;
    Color fore_ = 0;
    Color back_ = rgb(255, 255, 255);
    int ancho_ = 1;
    EstiloLinea estilo_ = EstiloLinea::solido;
    std::string cara_ = "Arial";
    double puntos_ = 10;
    bool negrita_ = false;
    bool transparente_ = true;
};
