#pragma once
// The state of one chart calculation: clocks, position tables and the scratch values the
// body routines hand to one another. A chart is a value: every routine receives the state
// it reads and fills, so two charts computed side by side never touch one another. Tables
// indexed from 1 keep their element 0.
#include <array>
#include <cstdint>

constexpr int kPuntos = 37;   // chart points 0 to 36

// Mean orbital elements of one planet for the current clocks.
struct ElementosOrbitales {
    double longitud_media = 0;      // degrees, [0, 360]
    double movimiento_diario = 0;   // degrees per day
    double perihelio = 0;           // longitude of the perihelion, degrees
    double excentricidad = 0;
    double inclinacion = 0;         // degrees
    double nodo = 0;                // longitude of the ascending node, degrees
    double semieje = 0;             // AU
};

// The sums of the outer planets' series, kept for the clocks they were made for:
// they depend on T alone, so the light-time pass and the four planets share one
// evaluation. Index = planet 4 to 7; the fields follow series::Sumas.
struct SumasSerie {
    double dL = 0, B = 0, de = 0, da = 0, db = 0, lon = 0, rad = 0;
};
struct CacheSeriesExteriores {
    bool valida = false;
    double siglos = 0;
    bool directas = false;
    std::array<SumasSerie, 8> sumas{};
};

struct EstadoCalculo {
    // time scale
    double dia_juliano = 0;
    double dias_1900 = 0;
    double siglos_1900 = 0;
    double ramc = 0;               // radians
    double oblicuidad_media = 0;   // degrees
    double hora_universal = 0;     // hours
    double fondo_cielo = 0;        // IC of the last chart angles, degrees

    int16_t carta_actual = 0;      // slot the next calculation writes: 0 natal, 1 second chart

    // position tables, degrees
    std::array<std::array<double, kPuntos>, 2> posiciones_carta{};
    std::array<std::array<double, kPuntos>, 2> declinaciones{};
    std::array<double, kPuntos> ascensiones_rectas{};
    std::array<double, kPuntos> latitudes{};
    std::array<double, 12> velocidades{};             // bodies 1 to 11, degrees per day
    std::array<double, 14> longitudes_helio{};        // 1 Earth, 4 to 10 planets, 11 Pluto
    std::array<double, kPuntos> longitudes_eclipticas{};
    std::array<double, 12> planetas_carta{};          // bodies 1 to 11 of the slot

    double latitud_astro = 0;      // latitude of the body just computed, degrees

    // scratch values of the Sun, the planets and Kepler's equation
    double anomalia_media = 0;         // radians
    double excentricidad_orbita = 0;
    double anomalia_verdadera = 0;     // radians, (-pi, pi)
    double anomalia_excentrica = 0;    // radians
    double anomalia_reducida = 0;      // Kepler's mean anomaly reduced to [0, 2 pi)
    double residuo_kepler = 0;         // last residual of the iteration
    double correccion_longitud = 0;    // degrees
    double correccion_radio = 0;       // AU
    double longitud_verdadera_sol = 0; // radians
    double distancia_sol = 0;          // AU
    double anomalia_media_sol = 0;     // radians
    double radio_vector_sol = 0;       // AU
    double longitud_tierra = 0;        // radians
    double nutacion_longitud = 0;      // degrees
    double nutacion_oblicuidad = 0;    // degrees

    std::array<ElementosOrbitales, 8> elementos_orbitales{};   // record i - 1 is planet i
    double longitud_heliocentrica = 0;                         // degrees

    double diferencia_diaria = 0;  // the Sun's one-day motion of the last full pass
    double desfase_casas = 0;      // offset added to the cusps; always 0

    // The natal chart's node, Moon and Ascendant as the sky gave them, kept when slot 0
    // reaches its houses: the zero-Aries systems turn slot 0 itself, and later charts
    // of slot 1 are turned by these.
    struct ReferenciasNatales {
        bool hay_cuerpos = false;      // node and Moon kept
        bool hay_ascendente = false;
        double nodo = 0, luna = 0, ascendente = 0;
    } referencias_natales;

    // When true the perturbation series are summed term by term with a sine or cosine
    // each, the way they are written; the normal road builds multiples of the base
    // arguments once. Tests and benchmarks compare the two.
    bool series_directas = false;
    CacheSeriesExteriores cache_series;
};

// How a chart is cast: the kind and harmonic chosen in the main window, the house system and
// whether the person's birth time is unknown. Read by the calculation, never stored in it.
struct OpcionesCarta {
    bool modo_ecliptica = true;
    bool modo_ascension_recta = false;
    bool modo_ascension = false;     // prime vertical; the horizon and meridian kinds set it too
    bool modo_horizonte = false;
    bool modo_meridiana = false;
    bool modo_helio = false;
    float numero_armonico = 1;       // 1 = radix
    bool meridianas_cero = false;    // the menu entry of house system 22 is ticked
    int16_t sistema_casas = 0;       // house-system code 1 to 22; any other leaves the cusps
    bool hora_desconocida = false;   // the person's birth time is unknown: houses from the natal Sun
};
