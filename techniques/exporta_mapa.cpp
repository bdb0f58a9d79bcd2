/*
 * Turns a natal chart into six text files of earth coordinates and distances, so that its points
 * and the great circles of the sky can be placed on a map. geometria_mapa runs first and reduces
 * the chart to a GeometriaMapa, from which the text builders work. Four of the five circles are
 * walked by bearing around their pole with punto_gran_circulo, and both kinds of distance table
 * take their arcs from distancia_mapa. exporta_mapa drives the whole run, and the folder gets its
 * final name only after the last file has been closed.
 */
#include "techniques/exporta_mapa.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <vector>

#include <sys/stat.h>

#include "calc/angulos.h"
#include "core/ayudas.h"
#include "core/nacimiento.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "render/cabecera.h"
#include "render/dibuja.h"

namespace {

constexpr const char* kFin = "\r\n";

// A number with five decimals, "." as separator.
std::string n5(double x) { return numero_texto(x, 5); }
// A whole number with a blank before it when it is not negative (" 25", "-5").
std::string txt(int n) { return Str(static_cast<double>(n)); }

// Item k of a comma list.
std::string item(std::string_view lista, int k) { return std::string(campo_n(lista, k)); }

// This list, kNombres and kColores are indexed by chart point, counted from 0 with a filler for
// point 0, and must stay in step: item 12 is AS, Ascendant and DarkSalmon.
constexpr std::string_view kCodigos =
    "XX,SU,NN,MO,ME,VE,MA,JU,SA,UR,NE,PL,AS,II,III,IC,V,VI,DS,VIII,IX,MC,XI,XII,EP,VX,WP,AV,ZE,ZA,SN,EZ,EN";
// An entry can hold no comma of its own: item would split it there and shift the names of the
// later points.
constexpr std::string_view kNombres =
    "XX,Sun,North node,Moon,Mercury,Venus,Mars,Jupiter,Saturn,Uranus,Neptune,Pluto,Ascendant,II,III,"
    "Immun Coeli: Lower Heaven,V,VI,Descendant,VIII,IX,Medium Coeli: Midheaven,XI,XII,"
    "East Point,Vertex,West Point, Anti-vertex,"
    "Zenith: The point in the heavens directly above the place for which the chart was done.,"
    "Zenith-Antipode: The point exactly opposite (i.e. 'on the other side of the earth') the place for which the "
    "chart was done.,"
    "South node,Ecliptic Zenith: closest point on ecliptic to Zenith,"
    "Antipode of Ecliptic Zenith: furthest point from Zenith on ecliptic.";
constexpr std::string_view kColores =
    "Blue,darkOrange,lightBlue,DeepSkyBlue,Cyan,Pink,Red,Gold,BurlyWood,Aqua,AquaMarine,Violet,"
    "DarkSalmon,lightBlue,lightBlue,lightGreen,lightBlue,lightBlue,DarkSalmon,lightBlue,lightBlue,"
    "lightGreen,lightBlue,lightBlue,white,white,white,white,white,white,lightBlue,lightGreen,lightGreen";
// Indexed by sign number, 1 for Ar to 12 for Pi, hence the filler in front.
constexpr std::string_view kAbreviaturas = "Xx,Ar,Ta,Ge,Ca,Le,Vi,Li,Sc,Sg,Cp,Aq,Pi";

// The 24 points of the points file, in their order.
constexpr int kPuntosMapa[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 18, 21, 24, 25, 26, 27, 28, 29, 30, 31, 32};
// The 23 points of the distance matrices (the list leaves out the last two).
constexpr int kPuntosDistancia[23] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 18, 21, 24, 25, 26, 27, 28, 29, 31, 32};

bool es_angulo(int p) { return p == 12 || p == 15 || p == 18 || p == 21; }

// degrees, sign abbreviation and minutes: 05Le07
std::string texto_posicion(double longitud) {
    int16_t signo = 0;
    std::string grados, minutos;
    parte_longitud_minuto(longitud, signo, grados, minutos);
    return grados + item(kAbreviaturas, signo) + minutos;
}

// A row of the five-circles file: type, name, colour, latitude and longitude texts, scale,
// folder and description.
std::string fila(const char* tipo, const std::string& nombre, const std::string& color, const std::string& lat,
                 const std::string& lon, const std::string& escala, const std::string& carpeta,
                 const std::string& descripcion) {
    // One scale text fills both label_scale and icon_scale. Eleven of the header's thirteen
    // columns are written here; the opening row of a circle brings the last two, width and color,
    // inside its own texts, such as a description ending in ",2,grey". Descriptions therefore
    // cannot contain other commas.
    return std::string(tipo) + "," + nombre + "," + color + "," + lat + "," + lon + "," + escala + ",white," + escala +
           ",circle," + carpeta + "," + descripcion + kFin;
}

constexpr const char* kCabeceraCirculos =
    "type,name,Color,latitude,longitude,label_scale,label_color,icon_scale,symbol,folder,description,width,color";

std::string recortado(const std::string& t) { return recorta(t); }

}  // namespace

// Writes the derived points back into c, so the caller must pass a chart that may change. The
// declination of point 30 and both coordinates of points 31 and 32 are read as they stand, so c
// must already hold them.
GeometriaMapa geometria_mapa(EstadoCalculo& c, const RegistroNatal& r) {
    GeometriaMapa g;
    const LugarGeografico lugar = lugar_geografico(r);
    g.lon0 = lugar.longitud;
    g.lat0 = lugar.latitud;
    // The sidereal time is computed on a fresh state that holds only the century value, so nothing
    // written there reaches c.
    EstadoCalculo reloj;
    reloj.siglos_1900 = c.siglos_1900;
    g.s = tiempo_sidereo(reloj, c.hora_universal, g.lon0) * kRadGrad;
    // The pole of the meridian lies on the equator, 90 degrees of longitude from the birth place.
    // Choosing the side by sign keeps the result within half a turn: 10 gives -80, and -10 gives
    // 80.
    g.lon_pm = g.lon0 < 0 ? pasa180(g.lon0 + 90) : pasa180(g.lon0 - 90);
    // The pole of the prime vertical lies on the birth meridian, 90 degrees from the zenith: a
    // birth latitude of 40 gives -50.
    g.lat_pv = pasa180(g.lat0 - 90);
    // The north ecliptic pole has right ascension 270 and a declination of 90 less the obliquity,
    // so 23.44 gives 66.56. Its longitude follows from the same formula as that of the chart
    // points below.
    g.lat_ep = 90 - c.oblicuidad_media;
    g.lon_ep = pasa180(270 - g.s - g.lon0);

    auto& pos = c.posiciones_carta[0];
    auto& ra = c.ascensiones_rectas;
    auto& dec = c.declinaciones[0];
    for (int p : kPuntosMapa) {
        // Points 26 and 27 are the exact opposites of 24 and 25: half a turn in longitude and
        // right ascension, and the declination with its sign changed.
        if (p == 26 || p == 27) {
            const int q = p - 2;   // the East Point, the Vertex
            pos[p] = mod360(pos[q] + 180);
            ra[p] = mod360(ra[q] + 180);
            dec[p] = -dec[q];
        }
        if (p == 30) ra[30] = mod360(ra[2] + 180);
        // The zenith's declination equals the latitude of the birth place, and its antipode has
        // the negative of it. Both must be set before the latitude is copied from dec.
        if (p == 28) dec[28] = g.lat0;
        if (p == 29) dec[29] = -g.lat0;
        g.lat[p] = dec[p];
        // The zenith and its antipode are already places on the earth. The other points get the
        // longitude over which they culminate, from their right ascension and the sidereal angle.
        if (p == 28)
            g.lon[p] = g.lon0;
        else if (p == 29)
            g.lon[p] = mod360(g.lon0 + 180);
        else
            g.lon[p] = pasa180(ra[p] - g.s - g.lon0);
        // Points 28 and 29 get no zodiac position, here or after the loop, and
        // texto_planets_points prints none for them.
        if (p < 28) g.posicion[p] = pos[p];
    }
    // Positions derived from the node and the Ascendant. With the Ascendant at 100, point 31
    // stands at 10 and point 32 at 190, a quarter turn to either side of it.
    g.posicion[30] = mod360(pos[2] + 180);
    g.posicion[31] = mod360(pos[12] + 270);
    g.posicion[32] = mod360(pos[12] + 90);
    return g;
}

// Solves the spherical triangle for the point 90 degrees away from the centre in the given
// bearing, so running the bearing from 0 to 360 traces the great circle whose pole is the centre.
// From latitude 40, bearing 0 passes over the pole to latitude 50 on the opposite meridian, and
// bearing 180 reaches -50 on the same one. The longitude may leave the half-turn range, so callers
// pass it through pasa180.
LugarMapa punto_gran_circulo(double lat_centro, double lon_centro, double rumbo) {
    const double a = 90 * kGradRad, fc = lat_centro * kGradRad, t = rumbo * kGradRad;
    // At a centre on the equator (bearings 0 and 180) or at a pole the sine reaches 1 in
    // size; rounding may take it a hair beyond, where the arc sine has no value.
    const double q = std::clamp(std::sin(a) * std::cos(fc) * std::cos(t) + std::cos(a) * std::sin(fc), -1.0, 1.0);
    const double lat = std::asin(q) * kRadGrad;
    const double d = std::cos(fc) * std::cos(a) - std::sin(a) * std::sin(fc) * std::cos(t);
    const double y = std::sin(a) * std::sin(t);
    double lon;
    // atan covers only half a circle, so a negative d adds the other 180 degrees. With d at zero
    // the quotient does not exist, and the sign of y alone decides between 90 east and 90 west of
    // the centre.
    if (d == 0)
        lon = (y > 0 ? 90 : y < 0 ? -90 : 0) + lon_centro;
    else
        lon = std::atan(y / d) * kRadGrad + lon_centro + (d < 0 ? 180 : 0);
    return {lat, lon};
}

double distancia_mapa(const GeometriaMapa& g, int a, int b) {
    // Point 29 is derived here from the zenith instead of being read from g. A birth longitude of
    // 10 gives -170, the same meridian as the stored 190.
    auto lat = [&](int p) { return p == 29 ? -g.lat[28] : g.lat[p]; };
    auto lon = [&](int p) {
        if (p != 29) return g.lon[p];
        const double l = 180 - std::fabs(g.lon0);
        return g.lon0 > 0 ? -l : l;
    };
    // Pairs that are opposite by construction return exactly 180, free of rounding. Sorting the
    // two numbers first makes the test independent of the argument order.
    const std::pair<int, int> par = std::minmax(a, b);
    if (par == std::pair{12, 18} || par == std::pair{15, 21} || par == std::pair{24, 26} ||
        par == std::pair{25, 27} || par == std::pair{28, 29})
        return 180;
    const double fa = lat(a) * kGradRad, fb = lat(b) * kGradRad;
    // Spherical law of cosines. Rounding can push the value just past 1 for coinciding points,
    // where an arc cosine has no result, so it is clamped.
    const double x = std::clamp(
        std::cos(fa) * std::cos(fb) * std::cos((lon(a) - lon(b)) * kGradRad) + std::sin(fa) * std::sin(fb), -1.0, 1.0);
    double d = acos_var(x) * kRadGrad;
    if (d < 0) d += 180;
    // Leftover rounding between coinciding points is flattened to a plain 0.
    if (std::fabs(d) < 1e-05) d = 0;
    return d;
}

// Each row gives the pole of a circle and a circle_radius near 10000 km. That is a quarter of the
// earth's circumference, so a circle of this radius around the pole is a great circle.
std::string texto_great_circles(const GeometriaMapa& g) {
    std::string s = "latitude,longitude,name,color,circle_radius,opacity,width,label_scale,label_color,icon_scale,symbol,"
                    "folder,description";
    s += kFin;
    s += "90.0,0.0,Equator,yellow, 10001.9635km,1,3,2,yellow,2,,Great Circle Poles, pEq - Pole of the Equator";
    s += kFin;
    s += n5(g.lat0) + "," + n5(g.lon0) +
         ",horizon,grey,10017.22km,1,3,2,grey,2,circle,Great Circle Poles, pHo - Pole of the Horizon" + kFin;
    s += "0.0," + n5(g.lon_pm) +
         ",Mer-Pol,orange,10013.274km,1,3,2,orange,2,circle,Great Circle Poles, pMe - Pole of the Prime Meridian" + kFin;
    s += n5(g.lat_pv) + "," + n5(g.lon0) +
         ",PV,lightgreen,9969.723km,1,3,2,lightgreen,2,circle,Great Circle Poles, pPV - Pole of the Prime vertical" +
         kFin;
    s += n5(g.lat_ep) + "," + n5(g.lon_ep) +
         ",EC-Pole,pink,10017km,1,3,2,pink,2,circle,Great Circle Poles, pEC - Pole of the Ecliptic" + kFin;
    const std::string carpeta = texto_idioma("Nombres", "Folder0");
    // Six centres on the equator, 30 degrees apart from the longitude of the ecliptic pole. A
    // great circle around such a centre runs through both poles and covers two opposite meridians,
    // so six are enough for twelve meridians.
    for (int i = 1; i <= 6; ++i) {
        s += "0.0," + n5(pasa180((i - 1) * 30 + g.lon_ep)) + ",0\xB0,lightgrey,10018km,0.5,1,1,lightgrey,1.2,circle," +
             carpeta + "," + texto_idioma("Nombres", "Polo" + std::to_string(i)) + kFin;
    }
    return s + kFin;
}

std::string texto_planets_points(const GeometriaMapa& g, const std::string& nombre_sistema_casas) {
    std::string s = "name,Color,latitude,longitude,label_scale,label_color,icon_scale,symbol,folder,description";
    s += kFin;
    for (int p : kPuntosMapa) {
        const std::string color = item(kColores, p);
        const char* escala = p <= 11 ? (p == 2 ? "2" : "3") : es_angulo(p) ? "2.3" : "2";
        std::string carpeta = p <= 11 && p != 2 ? "Planets" : "Important Points";
        // The four angles depend on the house system, so their folder carries its name; this
        // replaces the folder chosen just above.
        if (es_angulo(p)) carpeta = nombre_sistema_casas + " Important Points";
        std::string descripcion = item(kNombres, p);
        descripcion += p == 28 || p == 29 ? " " : ": " + texto_posicion(g.posicion[p]);
        s += item(kCodigos, p) + "," + color + "," + n5(g.lat[p]) + "," + n5(g.lon[p]) + "," + escala + "," + color +
             ",1.5,circle," + carpeta + "," + descripcion + kFin;
    }
    s += "PE,pink," + n5(g.lat_ep) + "," + n5(g.lon_ep) + ",2,pink,2,circle,Important Points,Pole of the Ecliptic" + kFin;
    s += "PV,lightgreen," + n5(g.lat_pv) + "," + n5(g.lon0) +
         ",2,lightgreen,2,circle,Important Points,Pole of the Prime Vertical" + kFin;
    s += "PM,orange,0.0," + n5(g.lon_pm) + ",2,orange,2,circle,Important Points, Pole of the Prime Meridian" + kFin;
    return s + kFin;
}

namespace {

// One byte, the degree sign of code page 1252. Joined as a string of its own, it cannot absorb a
// following letter such as A or C, which a hex escape inside a literal would read as another
// digit.
constexpr const char* kGrado = "\xB0";

// Horizon: the great circle around the zenith. North is 0 Cancer, east 0 Aries, south 0
// Capricorn, west 0 Libra; the degrees count down 25 ... 5 between them.
std::string circulo_horizonte(const GeometriaMapa& g) {
    static constexpr std::string_view kCortos = "Ca,Ge,Ta,Ar,Pi,Aq,Cp,Sg,Sc,Li,Vi,Le";
    static constexpr std::string_view kLargos =
        "Cancer,Gemini,Taurus,Aries,Pisces,Aquarius,Capricorn,Sagittarius,Scorpio,Libra,Virgo,Leo";
    std::string s = std::string(kCabeceraCirculos) + kFin;
    // The first pass writes the T rows of the line, the second the W rows of the degree marks. The
    // line runs on to 360 to close the circle; the marks stop at 355, since 360 would repeat the
    // mark at 0.
    for (int pasada = 0; pasada < 2; ++pasada) {
        const bool traza = pasada == 0;
        int n = 0, k = 0;
        for (int t = 0; t <= (traza ? 360 : 355); t += 5) {
            const LugarMapa q = punto_gran_circulo(g.lat0, g.lon0, t);
            // A zero count marks the start of a sign and shows the sign's abbreviation instead of
            // a number.
            std::string nombre = n > 0 ? txt(n) : item(kCortos, k);
            std::string carpeta = traza ? "Horizon" : "Horizon Degrees", descripcion;
            if (traza && t == 0) {
                nombre = "Horizon";
                carpeta = "Great Circles";
                descripcion =
                    "The Horizon Coordinate System divides the sky into an upper hemisphere (where objects are visible)"
                    "and a lower hemisphere (where objects cannot be seen since the Earth obstructs vision). "
                    "The Zenith and Nadir are the poles of the horizon. The grey line you see here (the 'Horizon line') "
                    "is a great circle that divides the Earth into these two hemispheres. It is the horizon of the place "
                    "for which the Natal Chart has been calculated. The Ascendant (and Descendant) as well as the East and "
                    "West Points will always lie on the horizon. All the points on the Horizon circle are 90\xB0 from both the "
                    "Zenith and Nadir. Thus any planet that happens to be crossing your Horizon line at any point will be in "
                    "square to both your Zenith and your Nadir.,2,grey";
            }
            if (!traza) {
                if (t == 180) {
                    descripcion = std::string("Pole of the Prime Vertical (0") + kGrado + " Capricorn)";
                } else {
                    // Bearings are described from the south point: 90 becomes 90E and 270 becomes
                    // 90W.
                    const std::string rumbo = t < 180 ? txt(180 - t) + "E" : txt(t - 180) + "W";
                    descripcion = rumbo + " of PPV  Az =" + txt(t) + "(" + std::to_string(n) + kGrado +
                                  item(kLargos, k) + ")";
                }
            }
            // The closing point at 360 falls on the one at 0, so it gets scale 0 and shows no
            // second label or icon.
            s += fila(traza ? "T" : "W", nombre, "white", n5(q.lat), n5(pasa180(q.lon)), traza && t == 360 ? "0" : "1.5", carpeta,
                      descripcion);
            // Degrees fall as the bearing grows, so the sign changes right after its 0 is written:
            // bearing 0 is Ca, 5 is 25 of Ge, 30 is Ge itself and 90 is Ar, the east.
            n -= 5;
            if (n < 0) {
                n = 25;
                k = (k + 1) % 12;
            }
        }
    }
    return s;
}

// Ecliptic: the great circle around the ecliptic pole; bearing 0 is 0 Cancer, 180 is 0
// Capricorn, the signs at every 30 degrees.
std::string circulo_ecliptica(const GeometriaMapa& g) {
    static constexpr std::string_view kCortos = "Ge,Ta,Ar,Pi,Aq,Cp,Sg,Sc,Li,Vi,Le,Ca";
    static constexpr std::string_view kLargos =
        "Gemini,Taurus,Aries,Pisces,Aquarius,Capricorn,Sagittarius,Scorpio,Libra,Virgo,Leo,Cancer";
    std::string s = std::string(kCabeceraCirculos) + kFin;
    // The count starts at 25 because bearing 0 is handled apart, and the first numbered mark is
    // bearing 5, at 25 Gemini.
    int n = 25, k = 0;
    for (int t = 0; t <= 360; t += 5) {
        // The opening row names the circle and carries its description, width and colour. It stays
        // outside the degree count, so n and k are left untouched.
        if (t == 0) {
            const LugarMapa q = punto_gran_circulo(g.lat_ep, g.lon_ep, 360);
            s += "T,Ecliptic,white," + n5(q.lat) + "," + n5(pasa180(q.lon)) + ",0,white,1.5,circle,Great Circles," +
                 "The ecliptic is the apparent path of the Sun on the celestial sphere; it is the basis for the ecliptic "
                 "coordinate system. It also refers to the plane of this path: coplanar with the orbit of Earth around the "
                 "Sun (and hence the apparent orbit of the Sun around Earth).,2,pink" +
                 kFin;
            continue;
        }
        const LugarMapa q = punto_gran_circulo(g.lat_ep, g.lon_ep, t);
        std::string etiqueta;
        // Here 30 stands for 0 degrees of the sign, and k moves on only after the sign has been
        // written. Bearing 30 is thus Ge and bearing 360, the twelfth sign, is Ca, so k needs no
        // wrap.
        if (n == 30) {
            etiqueta = item(kCortos, k);
            ++k;
        } else {
            etiqueta = txt(n);
        }
        s += fila("T", recortado(etiqueta), t == 360 ? "pink" : "white", n5(q.lat), n5(pasa180(q.lon)), t == 360 ? "0" : "1.5",
                  "Ecliptic", "");
        n -= 5;
        if (n < 5) n = 30;
    }
    // The marks restart the count, and run from 5 to 360 rather than from 0 to 355: 0 Cancer is
    // written once, at the end.
    n = 25;
    k = 0;
    for (int t = 5; t <= 360; t += 5) {
        const LugarMapa q = punto_gran_circulo(g.lat_ep, g.lon_ep, t);
        const std::string etiqueta = n == 30 ? item(kCortos, k) : txt(n);
        std::string descripcion;
        if (n == 30) {
            descripcion = std::string("0") + kGrado + " " + item(kLargos, k);
            if (t == 360) descripcion += ": A planet near this point on the ecliptic will be as far north as it can get.";
            if (t == 180) descripcion += ": A planet near this point on the ecliptic will be as far south as it can get.";
            ++k;
        } else {
            descripcion = txt(n) + kGrado + " " + item(kLargos, k);
        }
        s += fila("W", recortado(etiqueta), "white", n5(q.lat), n5(pasa180(q.lon)), "1.5", "Ecliptic Degrees", descripcion);
        n -= 5;
        if (n < 5) n = 30;
    }
    return s;
}

// Prime vertical: the great circle through the zenith and the east and west points, read
// as the houses of the prime-vertical chart.
std::string circulo_primer_vertical(const GeometriaMapa& g) {
    static constexpr std::string_view kCortos = "Cp,Aq,Pi,Ar,Ta,Ge,Ca,Le,Vi,Li,Sc,Sg";
    static constexpr std::string_view kCasas = "10,11,12,1,2,3,4,5,6,7,8,9";
    std::string s = std::string(kCabeceraCirculos) + kFin;
    for (int pasada = 0; pasada < 2; ++pasada) {
        const bool traza = pasada == 0;
        int n = 0, k = 0;
        for (int t = 0; t <= (traza ? 360 : 355); t += 5) {
            // Bearing 0 from this pole is the zenith and 90 the east point, where houses 10 and 1
            // begin.
            const LugarMapa q = punto_gran_circulo(g.lat_pv, g.lon0, t);
            if (traza) {
                const bool primera = t == 0;
                s += fila("T", "Prime Vertical", "white", n5(q.lat), n5(pasa180(q.lon)), t == 360 ? "0" : "1.5",
                          primera ? "Great Circles" : "Prime Vertical",
                          primera ? "Prime Vertical - In astronomy and astrology: the prime vertical is the vertical circle "
                                    "that passes east and west through the Zenith and intersects the horizon in its east "
                                    "and west points.,2,SpringGreen"
                                  : "");
            } else {
                s += fila("W", n > 0 ? txt(n) : item(kCortos, k), "white", n5(q.lat), n5(pasa180(q.lon)), "1.5",
                          "Prime Vertical Degrees",
                          txt(n) + kGrado + " House " + item(kCasas, k) + " of the Prime Vertical Chart");
            }
            // Unlike on the horizon and the ecliptic, degrees rise with the bearing. Bearing 95
            // has n = 5 and k = 3, which reads as 5 degrees of house 1.
            n += 5;
            if (n > 25) {
                n = 0;
                k = (k + 1) % 12;
            }
        }
    }
    return s;
}

// Local meridian: the birth place's meridian and the one opposite it, latitude -90 to 90 and
// back.
std::string circulo_meridiano(const GeometriaMapa& g) {
    std::string s = std::string(kCabeceraCirculos) + kFin;
    for (int pasada = 0; pasada < 2; ++pasada) {
        const bool traza = pasada == 0;
        // n is the latitude itself, so this circle needs no spherical formula: it climbs from -90
        // to 90 at t = 180 and then falls back.
        int n = -90;
        for (int t = 0; t <= (traza ? 360 : 355); t += 5) {
            // The longitude switches at the north pole, where it makes no difference, and returns
            // to the birth meridian at 360 so that the line ends exactly where it began. At t =
            // 260 the point is at latitude 10 on the opposite meridian.
            const double lon = t < 180 || t == 360 ? g.lon0 : static_cast<double>(pasa180(g.lon0 + 180));
            const bool primera = traza && t == 0;
            s += fila(traza ? "T" : "W", primera ? "Local Meridian" : txt(std::abs(n)), "white", txt(n), n5(lon),
                      traza && t == 360 ? "0" : "1.5",
                      primera ? "Great Circles" : traza ? "Local Meridian" : "Local Meridian Degrees",
                      primera ? "The Local Meridian is a great circle on the celestial sphere passing through the "
                                "celestial poles and an observer's zenith. An observer's celestial meridian is not a "
                                "fixed reference on the celestial sphere but rather changes with the observer's location "
                                "on Earth. Planets transit an observer's local meridian (cross directly overhead in the "
                                "sky at that location) once every 24 hours.,2,orange"
                              : "");
            n += t < 180 ? 5 : -5;
        }
    }
    return s;
}

// Equator: bearing 0 under the vernal point, the right ascension counted along it.
std::string circulo_ecuador(const GeometriaMapa& g) {
    static constexpr std::string_view kCortos = "Pi,Aq,Cp,Sg,Sc,Li,Vi,Le,Ca,Ge,Ta,Ar";
    std::string s = std::string(kCabeceraCirculos) + kFin;
    for (int pasada = 0; pasada < 2; ++pasada) {
        const bool traza = pasada == 0;
        int n = 0, k = 0;
        for (int t = 0; t <= (traza ? 360 : 355); t += 5) {
            // The centre is the north pole, so its longitude only sets where the count begins.
            // Bearing 0 falls 90 degrees east of the ecliptic pole, at right ascension 0, and each
            // step moves 5 degrees west, so bearing 5 is 25 Pi.
            const LugarMapa q = punto_gran_circulo(90, g.lon_ep - 90, t);
            const std::string etiqueta =
                t == 0 ? std::string("0") + kGrado + " Ar" : txt(n) + kGrado + " " + item(kCortos, k);
            std::string nombre = t == 0 ? "Ar" : t % 30 == 0 ? item(kCortos, k) : txt(n);
            std::string carpeta = traza ? "Equator" : "Equator RA Degrees";
            std::string descripcion = traza ? "" : etiqueta;
            // The folder text brings the description along after its comma, so the last argument
            // fills the width and color columns instead.
            if (traza && t == 0) {
                nombre = "Equator";
                carpeta = "Great Circles,Equator: The Great Circle that divides the Earth in the northern and southern "
                          "hemisphere";
                descripcion = "2,yellow,";
            }
            s += fila(traza ? "T" : "W", nombre, "white", "0.0", n5(pasa180(q.lon)), traza && t == 360 ? "0" : "1.5", carpeta,
                      descripcion);
            n -= 5;
            if (n < 0) n = 25;
            // The sign changes only after its own 0 has been written. Bearing 0 is left out
            // because it belongs to Ar, while the list starts with the sign that follows it, Pi.
            if (t % 30 == 0 && t > 0) k = (k + 1) % 12;
        }
    }
    return s;
}

}  // namespace

std::string texto_five_great_circles(const GeometriaMapa& g) {
    return circulo_horizonte(g) + circulo_ecliptica(g) + circulo_primer_vertical(g) + circulo_meridiano(g) +
           circulo_ecuador(g) + kFin;
}

// Writes the upper triangle of a symmetric table, with the point codes on top and at both ends of
// each row. The cells hold decimal degrees or the text of grados_texto.
std::string texto_matriz_distancias(const GeometriaMapa& g, bool decimal) {
    std::string s = ",";
    for (int p : kPuntosDistancia) s += item(kCodigos, p) + ",";
    for (int i = 0; i < 23; ++i) {
        const int p = kPuntosDistancia[i];
        const std::string c = item(kCodigos, p);
        s += kFin;
        s += c;
        // Commas skip the cells left of the diagonal. Row i repeats its code in column i + 1,
        // under its own heading, and the distances follow from there; the first row leaves its
        // diagonal cell blank.
        if (i == 0)
            s += ",,";
        else
            s += std::string(static_cast<std::size_t>(i + 1), ',') + c + ",";
        for (int j = i + 1; j < 23; ++j) {
            const double d = distancia_mapa(g, p, kPuntosDistancia[j]);
            s += (decimal ? numero_texto(d, 2) : grados_texto(d)) + ",";
        }
        s += c;
    }
    return s + kFin;
}

std::string texto_lista_distancias(const GeometriaMapa& g) {
    std::string s;
    // Stopping at 21 drops points 31 and 32 and leaves 210 pairs, each written once.
    for (int i = 0; i < 21; ++i) {
        for (int j = i + 1; j < 21; ++j) {
            const double d = distancia_mapa(g, kPuntosDistancia[i], kPuntosDistancia[j]);
            s += item(kCodigos, kPuntosDistancia[i]) + "-" + item(kCodigos, kPuntosDistancia[j]) + " " + grados_texto(d) +
                 " " + numero_texto(d, 2) + kFin;
        }
    }
    return s + kFin;
}

std::string nombre_persona_archivo(const RegistroNatal& r) {
    return campo_nombre_archivo(campo(r.Nombre)) + "_" + campo_nombre_archivo(campo(r.Apellido));
}

std::string nombre_carpeta_mapa(const RegistroNatal& r, const MomentoLocal& m) {
    std::string s = nombre_persona_archivo(r);
    // The numbers are not padded with zeros: 9:05 ends the name in _9_5.
    for (int v : {m.anio, m.mes, m.dia, m.hora, m.minuto}) s += "_" + std::to_string(v);
    return utf8_de_1252(s);
}

ResultadoMapa exporta_mapa(const EstadoCalculo& carta, const RegistroNatal& r, const std::string& nombre_sistema_casas,
                           const MomentoLocal& ahora, const std::string& carpeta_base) {
    ResultadoMapa res;
    // The six files are written into a temporary folder that takes the folder's name only
    // when all are whole: a full disk or a kill leaves no half export, and a retry no
    // second folder. What a killed export left goes first.
    quita_carpetas_temporales_huerfanas(carpeta_base);
    const std::string base = carpeta_base + "/" + nombre_carpeta_mapa(r, ahora);
    const std::string temporal = nombre_temporal(base);
    // A folder that cannot be made ends the run before anything is written, and the result names
    // the final folder, not the temporary one.
    if (::mkdir(temporal.c_str(), 0777) != 0) {
        anota_fallo_escritura(errno);
        res.fallido = base;
        return res;
    }

    // geometria_mapa alters the chart it works on, so it gets a copy and the caller's chart stays
    // as it was.
    EstadoCalculo copia = carta;
    const GeometriaMapa g = geometria_mapa(copia, r);
    const std::string sufijo = utf8_de_1252(nombre_persona_archivo(r)) + ".txt";
    // File name prefixes with their builders. The lambdas capture nothing, so they convert to one
    // plain function pointer type; only the points file uses the house system name.
    const std::pair<std::string, std::string (*)(const GeometriaMapa&, const std::string&)> archivos[] = {
        {"great_circles_", [](const GeometriaMapa& x, const std::string&) { return texto_great_circles(x); }},
        {"planets_&_points_", [](const GeometriaMapa& x, const std::string& n) { return texto_planets_points(x, n); }},
        {"Five_great_circles_", [](const GeometriaMapa& x, const std::string&) { return texto_five_great_circles(x); }},
        {"Distances_DM_", [](const GeometriaMapa& x, const std::string&) { return texto_matriz_distancias(x, false); }},
        {"Distances_DD_", [](const GeometriaMapa& x, const std::string&) { return texto_matriz_distancias(x, true); }},
        {"Planetary_distances_", [](const GeometriaMapa& x, const std::string&) { return texto_lista_distancias(x); }},
    };
    for (const auto& [nombre, texto] : archivos) {
        // the program can make them again, so no wait for the disk
        ArchivoSeguro archivo;
        bool bien = archivo.abre(temporal + "/" + nombre + sufijo, false, Codificacion::utf8);   // for importers
        if (bien) {
            archivo.escribe(texto(g, nombre_sistema_casas));
            // The result of escribe is not looked at; a file counts as written only when cierra
            // reports success.
            bien = archivo.cierra();
        }
        if (!bien) {
            // the message names the file where the user looks for it
            res.fallido = base + "/" + nombre + sufijo;
            std::error_code ec;
            // The error_code form does not throw on a file system error, so a failed clean-up
            // still returns the result that names the unwritten file.
            std::filesystem::remove_all(temporal, ec);
            return res;
        }
    }
    // A second export within the same minute gets a folder of its own.
    res.carpeta = pon_con_nombre_libre(base, "", [&](const std::string& carpeta) {
        return renombra_sin_reemplazar(temporal, carpeta);
    });
    if (res.carpeta.empty()) {
        // errno has to be read before remove_all runs, which may change it. EEXIST only says that
        // a name was taken, so it is passed on as 0.
        anota_fallo_escritura(errno == EEXIST ? 0 : errno);
        res.fallido = base;
        std::error_code ec;
        std::filesystem::remove_all(temporal, ec);
        return res;
    }
    // Set only once the folder bears its final name; the failing paths return earlier with fallido
    // filled in.
    res.escrito = true;
    return res;
}
