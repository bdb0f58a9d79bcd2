#!/usr/bin/env python3
"""Makes the wave aspect files the period graphs load (data/Aspect_Files/...), the theme
files of the easy mode (tm_NN-PERIOD.aps) and data/simbolic.aps, then measures each
file's mean step totals over random dates with the engine itself (waverun), so that
100 % means an ordinary day for that graph.

    python3 tools/aspectos/genera_aps.py BUILD/bin/waverun [PATTERN] [--jobs N]
    python3 tools/aspectos/genera_aps.py BUILD/bin/waverun barras

PATTERN (a shell pattern over the paths below data/, e.g. "*/tm_*") makes only the files
it matches; the others stay as they are. With "barras" it makes only the aspect files of
the aspect-score bar graphs (see BARRAS below), leaving the period files as they are.

Run by hand when the design below changes; the build does not run it. The files are
Windows-1252 .ini texts with CR LF line ends.

The design, in short:
- The usual aspects, each in both directions where the angle is not 180 (the engine
  measures transit minus natal, so a conjunction approaching from behind is near 360),
  and the parallel and contra-parallel of declination.
- Each aspect line carries four scoring triples: 1 when a benefic takes part
  (harmonious aspects score fully, tense ones mildly), 2 when a malefic transits (tense
  aspects score fully, harmonious ones less), 3 for the luminaries, Mercury, the node and
  the angles (in between), 4 a void combination ("0,0,d") left for authors.
- Each pair cell weighs the pair by the transiting point (slow planets weigh more) and by
  the natal point (luminaries and angles weigh more) and picks the triple.
- Transiting points suit the period: the Moon and the transiting angles for hours and a
  day, the fast planets for days and weeks, the slow planets for months and years.
- Natal points suit the birth-time accuracy: no natal cusps when the time is unknown,
  the Ascendant and MC only for the slow graphs when it may vary over an hour, the four
  angles when it is exact.
- A theme file scores the natal points of its theme (love: Venus, Mars, the Moon, the
  Sun, the Ascendant, the Descendant and the fifth cusp ...), each with the theme's
  weight, and weighs the transiting points its theme stresses more; the transiting
  points are those of the period. The intermediate cusps count only with an exact birth
  time, the angles as above. Theme 18 is the mundane graph of each period.
"""
import concurrent.futures
import fnmatch
import os
import random
import shutil
import subprocess
import sys
import tempfile

RAIZ = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATOS = os.path.join(RAIZ, "data")
CODIGOS = "XX,SU,NO,MO,ME,VE,MA,JU,SA,UR,NE,PL,AS,02,03,IC,05,06,DS,08,09,MC,11,12,EP,VX,PF".split(",")
SU, NO, MO, ME, VE, MA, JU, SA, UR, NE, PL = range(1, 12)
AS, C2, C3, IC, C5, C6, DS, C8, C9, MC, C11, C12 = range(12, 24)
ANGULOS = {AS, IC, DS, MC}
ESCALAS = [500, 1000, 2000, 3000, 5000, 7000, 10000, 20000, 40000]

BENEFICOS = {VE, JU}
MALEFICOS = {MA, SA, UR, NE, PL}

# weight of a transiting point, and of a natal point
PESO_TRANSITO = {SU: 2.0, NO: 1.5, MO: 1.0, ME: 1.0, VE: 1.2, MA: 1.8, JU: 2.5, SA: 3.0, UR: 3.0,
                 NE: 2.5, PL: 3.5, AS: 1.0, MC: 1.0}
PESO_NATAL = {SU: 3.0, MO: 3.0, ME: 1.5, VE: 1.5, MA: 1.5, JU: 1.5, SA: 1.5, UR: 1.0, NE: 1.0,
              PL: 1.0, NO: 1.0, AS: 3.0, MC: 3.0, IC: 1.5, DS: 1.5}

# name, angle, aspect weight, triples for selectors 1 (benefic), 2 (malefic), 3 (other)
ASPECTOS = [
    ("Conjunction", 0, 1.0, [(1.0, 0, "a"), (0, 1.0, "b"), (0.6, 0.4, "c")]),
    ("Conjunction", 360, 1.0, [(1.0, 0, "a"), (0, 1.0, "b"), (0.6, 0.4, "c")]),
    ("Opposition", 180, 1.0, [(0.3, 0.5, "c"), (0, 1.0, "b"), (0.1, 0.7, "c")]),
    ("Trine", 120, 0.8, [(1.0, 0, "a"), (0.8, 0, "a"), (0.8, 0, "a")]),
    ("Trine", 240, 0.8, [(1.0, 0, "a"), (0.8, 0, "a"), (0.8, 0, "a")]),
    ("Square", 90, 0.9, [(0, 0.5, "b"), (0, 1.0, "b"), (0, 0.7, "b")]),
    ("Square", 270, 0.9, [(0, 0.5, "b"), (0, 1.0, "b"), (0, 0.7, "b")]),
    ("Sextile", 60, 0.6, [(0.7, 0, "a"), (0.6, 0, "a"), (0.6, 0, "a")]),
    ("Sextile", 300, 0.6, [(0.7, 0, "a"), (0.6, 0, "a"), (0.6, 0, "a")]),
    ("Quincunx", 150, 0.4, [(0, 0.3, "b"), (0, 0.6, "b"), (0, 0.4, "b")]),
    ("Quincunx", 210, 0.4, [(0, 0.3, "b"), (0, 0.6, "b"), (0, 0.4, "b")]),
    ("Parallel", -1, 0.8, [(0.8, 0, "a"), (0, 0.8, "b"), (0.5, 0.3, "c")]),
    ("Contraparallel", -2, 0.8, [(0.2, 0.4, "c"), (0, 0.8, "b"), (0.1, 0.6, "c")]),
]

CUERPOS = [SU, MO, ME, VE, MA, JU, SA, UR, NE, PL, NO]
LENTOS = [JU, SA, UR, NE, PL, NO]

# The period graphs: file stem, transiting points, orb, period (count, unit 0 min,
# 1 h, 2 days, 3 months, 4 years), step (count, unit 1 min, 2 h, 3 days), slow natal
# angles allowed when the birth time may vary, days measured for the means, description.
PERIODOS = [
    ("2_Hours-100", [MO, AS, MC], 1.0, (2, 1), (1, 1), False, "the Moon and the angles of the moment over two hours"),
    ("6_Hours-100", [MO, AS, MC], 1.0, (6, 1), (3, 1), False, "the Moon and the angles of the moment over six hours"),
    ("1_Day-100", [MO, AS, MC, SU, ME, VE, MA], 1.5, (1, 2), (10, 1), False, "the Moon, the angles and the fast planets over one day"),
    ("3_Days-100", [MO, SU, ME, VE, MA], 2.0, (3, 2), (30, 1), False, "the Moon and the fast planets over three days"),
    ("1_Week-100", [SU, ME, VE, MA, JU, SA], 2.0, (7, 2), (1, 2), False, "the Sun and the planets over one week, without the Moon"),
    ("1_Week-100+MO", [MO, SU, ME, VE, MA, JU, SA], 2.0, (7, 2), (1, 2), False, "the Moon, the Sun and the planets over one week, in detail"),
    ("1_Month-100", [SU, ME, VE, MA, JU, SA, UR, NE, PL], 1.5, (1, 3), (6, 2), True, "the Sun and every planet over one month"),
    ("6_Month-100", [MA, JU, SA, UR, NE, PL, NO], 1.0, (6, 3), (1, 3), True, "Mars, the slow planets and the node over six months"),
    ("1_Year-100", LENTOS, 1.0, (1, 4), (1, 3), True, "the slow planets and the node over one year"),
]

# Mundane graphs (transits among themselves): file stem, points, orb, period, step.
MUNDIALES = [
    ("2_Hours-100-Mundane", [MO, AS, MC], CUERPOS, 1.0, (2, 1), (1, 1), "the Moon and the angles of the moment to the planets over two hours"),
    ("6_Hours-100-Mundane", [MO, AS, MC], CUERPOS, 1.0, (6, 1), (3, 1), "the Moon and the angles of the moment to the planets over six hours"),
    ("1_Day-100-Mundane", [MO, AS, MC, SU, ME, VE, MA], CUERPOS, 1.5, (1, 2), (10, 1), "the Moon, the angles and the fast planets to the planets over one day"),
    ("3_Days-100-Mundane", [MO, SU, ME, VE, MA], CUERPOS, 2.0, (3, 2), (30, 1), "the Moon and the fast planets to the planets over three days"),
    ("1_Week-100-Mundane", [SU, ME, VE, MA], CUERPOS, 2.0, (7, 2), (1, 2), "the Sun and the fast planets to the planets over one week"),
    ("1_Week-100-Mundane+MO", [MO, SU, ME, VE, MA], CUERPOS, 2.0, (7, 2), (1, 2), "the Moon, the Sun and the fast planets to the planets over one week"),
    ("1_Month-100-Mundane", [SU, ME, VE, MA, JU, SA, UR, NE, PL], [SU, ME, VE, MA, JU, SA, UR, NE, PL], 1.5, (1, 3), (6, 2), "the Sun and the planets among themselves over one month"),
    ("1_Year-100-Mundane", [MA, JU, SA, UR, NE, PL], [MA, JU, SA, UR, NE, PL], 1.0, (1, 4), (1, 3), "Mars and the slow planets among themselves over one year"),
]

# The easy mode's theme files: the period suffix, the period graph it follows and the
# period and step of its presets; three years exists for the themes only.
PERIODOS_TEMA = {
    "-2h": "2_Hours-100", "-6h": "6_Hours-100", "-1d": "1_Day-100", "-3d": "3_Days-100",
    "-1w": "1_Week-100", "-1w+MO": "1_Week-100+MO", "-1m": "1_Month-100", "-6m": "6_Month-100",
    "-1y": "1_Year-100",
}
TRES_ANIOS = ([JU, SA, UR, NE, PL, NO], 1.0, (3, 4), (2, 3), True, "the slow planets and the node over three years")
LENTOS_SUFIJOS = {"-1m", "-6m", "-1y", "-3y"}
TEXTO_PERIODO = {
    "-2h": "two hours", "-6h": "six hours", "-1d": "one day", "-3d": "three days", "-1w": "one week",
    "-1w+MO": "one week in detail", "-1m": "one month", "-6m": "six months", "-1y": "one year",
    "-3y": "three years",
}
TODOS = ["-2h", "-6h", "-1d", "-3d", "-1w", "-1w+MO", "-1m", "-6m", "-1y"]

# Themes 1 to 17: name, natal points with their weights (3 the core of the theme),
# transiting points the theme stresses with their factors, the periods offered (the
# easy-mode window's table, in its order).
TEMAS = [
    ("Love and partnership", {VE: 3, MA: 2, MO: 2, SU: 1.5, AS: 1.5, DS: 3, C5: 2},
     {VE: 1.5, MA: 1.3, MO: 1.2, JU: 1.2}, ["-1d", "-3d", "-1w", "-1w+MO", "-1m", "-6m"]),
    ("Work and career", {SU: 2, SA: 3, JU: 2, MA: 1.5, ME: 1, MC: 3, C6: 2, C2: 1},
     {SA: 1.3, JU: 1.3, MA: 1.2, SU: 1.2}, ["-1d", "-3d", "-1w", "-1w+MO", "-1m"]),
    ("Money and possessions", {VE: 3, JU: 3, SA: 1.5, MO: 1, C2: 3, C8: 2},
     {JU: 1.4, VE: 1.3, SA: 1.2}, ["-1d", "-3d", "-1w", "-1w+MO", "-1m"]),
    ("Health and vitality", {SU: 3, MO: 2.5, MA: 2.5, SA: 1.5, AS: 3, C6: 3, C12: 1.5},
     {MA: 1.3, SA: 1.3, NE: 1.2}, ["-1d", "-3d", "-1w", "-1w+MO", "-1m", "-6m", "-1y"]),
    ("Home and family", {MO: 3, SU: 1.5, VE: 1.5, SA: 1.5, IC: 3, C5: 1},
     {MO: 1.3, SA: 1.2, JU: 1.2}, TODOS),
    ("Travel and journeys", {JU: 3, ME: 2.5, MA: 1.5, UR: 1.5, C9: 3, C3: 2},
     {JU: 1.3, ME: 1.3, UR: 1.2}, ["-1d", "-3d", "-1w", "-1w+MO", "-1m", "-6m"]),
    ("Communication, contracts and meetings", {ME: 3, VE: 1.5, JU: 1.5, SA: 1.5, C3: 3, C9: 1.5, DS: 1.5},
     {ME: 1.5, JU: 1.1}, ["-2h", "-6h", "-1d", "-3d", "-1w", "-1w+MO", "-1m", "-6m"]),
    ("Moods and feelings", {MO: 3, SU: 2, VE: 2, NE: 2, SA: 1.5, IC: 1.5, C12: 1.5},
     {MO: 1.4, NE: 1.3, VE: 1.1}, TODOS),
    ("Luck and games of chance", {JU: 3, VE: 2.5, SU: 2, MO: 1.5, C5: 3, C2: 1.5, C11: 1.5},
     {JU: 1.5, VE: 1.3}, ["-2h", "-6h", "-1d", "-3d", "-1w+MO"]),
    ("Friends and social life", {VE: 2.5, JU: 2, MO: 1.5, ME: 1.5, C11: 3, DS: 1.5, C3: 1},
     {VE: 1.3, JU: 1.2}, ["-2h", "-1d", "-3d", "-1w", "-1w+MO", "-1m", "-6m", "-1y"]),
    ("Passion and sexuality", {MA: 3, VE: 3, PL: 2.5, MO: 1.5, C8: 3, C5: 2},
     {MA: 1.4, PL: 1.3, VE: 1.3}, ["-3d", "-1w+MO", "-1m"]),
    ("Creativity, children and pleasure", {SU: 3, VE: 2.5, NE: 2, MO: 1.5, C5: 3},
     {VE: 1.3, NE: 1.2, SU: 1.2}, TODOS),
    ("Turning points of life", {SU: 3, MO: 3, SA: 2, PL: 2, UR: 1.5, AS: 3, MC: 3, IC: 1.5, DS: 1.5},
     {PL: 1.3, UR: 1.3, SA: 1.3}, ["-6m", "-1y", "-3y"]),
    ("Inner growth and spirituality", {NE: 3, JU: 3, SU: 2, MO: 2, C9: 2.5, C12: 3},
     {NE: 1.3, JU: 1.3, PL: 1.2}, ["-1m", "-6m", "-1y"]),
    ("Caution: risks and conflicts", {MA: 3, SA: 2.5, UR: 2.5, PL: 2, SU: 2, AS: 2, C8: 2, C12: 1.5},
     {MA: 1.4, UR: 1.4, SA: 1.3, PL: 1.3}, TODOS),
    ("Energy, initiative and sport", {MA: 3, SU: 3, JU: 1.5, AS: 2.5, C5: 1.5, C6: 1.5},
     {MA: 1.5, SU: 1.3}, TODOS),
    ("Mind, studies and decisions", {ME: 3, SA: 2, SU: 1.5, JU: 1.5, MO: 1, C3: 2.5, C9: 2},
     {ME: 1.5, SA: 1.2}, TODOS),
]
TEMA_MUNDIAL = "The world: the sky for everyone"
# The mundane theme's own six months (the period graphs have none).
MUNDIAL_6M = ([MA, JU, SA, UR, NE, PL], [MA, JU, SA, UR, NE, PL], 1.0, (6, 3), (1, 3),
              "Mars and the slow planets among themselves over six months")

CARPETAS = {
    "TR-NA_Time_unknown": "birth time unknown",
    "TR-NA_Time_may_vary_over_1_hour": "birth time may vary over one hour",
    "TR-NA_Exact_birth_time": "exact birth time",
}

GENERICO = 30
VERDE, ROJO = 32768, 255


def natales(carpeta, angulos_lentos):
    if carpeta == "TR-NA_Time_unknown":
        return list(CUERPOS)
    if carpeta == "TR-NA_Time_may_vary_over_1_hour":
        return CUERPOS + ([AS, MC] if angulos_lentos else [])
    return CUERPOS + [AS, IC, DS, MC]


def natales_tema(carpeta, pesos, lentos):
    """The theme's natal points that the birth-time accuracy allows."""
    r = {}
    for n, p in pesos.items():
        if n < AS:
            r[n] = p
        elif carpeta == "TR-NA_Exact_birth_time":
            r[n] = p
        elif carpeta == "TR-NA_Time_may_vary_over_1_hour" and lentos and n in ANGULOS:
            r[n] = p
    return r


def selector(t, n):
    if t in MALEFICOS:
        return 2
    if t in BENEFICOS:
        return 1
    if n in BENEFICOS:
        return 1
    if n in MALEFICOS:
        return 2
    return 3


NOMBRES = {SU: "the Sun", MO: "the Moon", ME: "Mercury", VE: "Venus", MA: "Mars", JU: "Jupiter",
           SA: "Saturn", UR: "Uranus", NE: "Neptune", PL: "Pluto", NO: "the node", AS: "the Ascendant",
           C2: "the 2nd cusp", C3: "the 3rd cusp", IC: "the IC", C5: "the 5th cusp", C6: "the 6th cusp",
           DS: "the Descendant", C8: "the 8th cusp", C9: "the 9th cusp", MC: "the MC", C11: "the 11th cusp",
           C12: "the 12th cusp"}


def numero(x):
    """A number as the files write it: no needless zeros."""
    t = ("%.4f" % x).rstrip("0").rstrip(".")
    return t if t not in ("", "-0") else "0"


def lineas_aspectos(orbe):
    lineas = ["[Aspectos]"]
    for k, (nombre, angulo, peso, triples) in enumerate(ASPECTOS):
        o = orbe if angulo >= 0 else min(orbe, 1.0)   # declinations: never wider than one degree
        campos = [nombre, str(angulo), numero(o), numero(peso)]
        for pos, neg, letra in triples:
            campos += [numero(pos), numero(neg), letra]
        campos += ["0", "0", "d"]
        lineas.append("%d=%s" % (k, ",".join(campos)))
    lineas.append("%d=" % len(ASPECTOS))
    return lineas


def celda(peso, sel):
    return "%s,1,%s,1,%d" % (numero(peso), numero(peso), sel)


def lineas_pares(pares):
    """pares: {(seccion, clave): (peso, selector)} -> point sections in index order."""
    lineas = []
    for s in sorted({s for s, _ in pares}):
        lineas.append("[%s]" % CODIGOS[s])
        for c in sorted(k for ss, k in pares if ss == s):
            lineas.append("%s=%s" % (CODIGOS[c], celda(*pares[(s, c)])))
    return lineas


def presets(periodo, salto, opcion, comentario):
    return ["[Predic]",
            "periodo=%d" % periodo[0], "tiempo=%d" % periodo[1],
            "salto=%d" % salto[0], "tsalto=%d" % salto[1],
            "opcion=%d" % opcion,
            "graduar=%GRADUAR%",
            "colorp1=%d" % VERDE, "colorn1=%d" % ROJO,
            "comentario=%s" % comentario,
            "generico=%d" % GENERICO,
            "mediap=%MEDIAP%", "median=%MEDIAN%",
            "[Puntos]", "factor=0", "factorb=1", "factipo=0", "formula=0", "numformula=2",
            "[Ondas]", "colorp1=%d" % VERDE, "colorn1=%d" % ROJO]


def archivo_personal(carpeta, stem, transito, orbe, periodo, salto, angulos_lentos, texto):
    pares = {}
    for t in transito:
        for n in natales(carpeta, angulos_lentos):
            pares[(t, n)] = (PESO_TRANSITO[t] * PESO_NATAL[n] / 3.0, selector(t, n))
    lineas = ["DESCRIP=Transits to the natal chart: %s (%s)." % (texto, CARPETAS[carpeta]),
              "Harmonious aspects score on the positive curve, tense ones on the negative curve;",
              "slow planets, the luminaries and the angles weigh most."]
    lineas += lineas_aspectos(orbe) + lineas_pares(pares)
    lineas += presets(periodo, salto, 1, "Transits: " + texto)
    return lineas


def archivo_tema(carpeta, numero, sufijo):
    nombre, pesos, enfasis, _ = TEMAS[numero - 1]
    if sufijo == "-3y":
        transito, orbe, periodo, salto, lentos, _ = TRES_ANIOS
    else:
        stem = PERIODOS_TEMA[sufijo]
        _, transito, orbe, periodo, salto, lentos, _ = next(p for p in PERIODOS if p[0] == stem)
    natal = natales_tema(carpeta, pesos, sufijo in LENTOS_SUFIJOS)
    pares = {}
    for t in transito:
        for n, peso in natal.items():
            pares[(t, n)] = (PESO_TRANSITO[t] * enfasis.get(t, 1.0) * peso / 3.0, selector(t, n))
    nombres = ", ".join(NOMBRES[n] for n in sorted(natal, key=lambda n: (-natal[n], n)))
    lineas = ["DESCRIP=%s, %s: transits to %s (%s)." % (nombre, TEXTO_PERIODO[sufijo], nombres, CARPETAS[carpeta]),
              "Harmonious aspects score on the positive curve, tense ones on the negative curve;",
              "the points at the heart of the theme weigh most."]
    lineas += lineas_aspectos(orbe) + lineas_pares(pares)
    lineas += presets(periodo, salto, 1, "%s: %s" % (nombre, TEXTO_PERIODO[sufijo]))
    return lineas


def archivo_mundial(stem, moviles, todos, orbe, periodo, salto, texto, titulo="Mundane"):
    pares = {}
    for a in moviles:
        for b in todos:
            if a == b:
                continue
            s, c = min(a, b), max(a, b)
            pares[(s, c)] = (PESO_TRANSITO[a] * PESO_TRANSITO[b] / 3.0, selector(a, b) if a in moviles else 3)
    lineas = ["DESCRIP=Mundane graph, the sky at the residence: %s." % texto,
              "Harmonious aspects score on the positive curve, tense ones on the negative curve."]
    lineas += lineas_aspectos(orbe) + lineas_pares(pares)
    lineas += presets(periodo, salto, 2, titulo + ": " + texto)
    return lineas


def archivo_simbolico():
    pares = {}
    for t in CUERPOS + [AS, MC]:
        for n in CUERPOS + [AS, MC]:
            pares[(t, n)] = (PESO_TRANSITO[t] * PESO_NATAL[n] / 3.0, selector(t, n))
    lineas = ["DESCRIP=Every body and the angles against every body and the angles, the usual aspects."]
    lineas += lineas_aspectos(2.0) + lineas_pares(pares)
    lineas += presets((1, 4), (1, 3), 1, "Every body and the angles")
    return lineas


# Made-up persons for measuring the means: birth data chosen to spread over decades,
# seasons and latitudes (not real people).
PERSONAS = [
    ("Ana", "Prueba", "F", 1958, 3, 21, 6, 15, "W", 3, 42, "N", 40, 25, -1, "Madrid,Spain"),
    ("Bruno", "Ensayo", "M", 1966, 11, 2, 23, 40, "E", 13, 24, "N", 52, 31, -1, "Berlin,Germany"),
    ("Carla", "Modelo", "F", 1973, 7, 14, 12, 5, "W", 58, 23, "S", 34, 36, 3, "Buenos Aires,Argentina"),
    ("Dario", "Muestra", "M", 1981, 1, 30, 3, 50, "E", 151, 12, "S", 33, 52, -11, "Sydney,Australia"),
    ("Elena", "Patron", "F", 1990, 9, 8, 17, 25, "W", 74, 0, "N", 40, 43, 4, "New York,United States"),
    ("Fabio", "Ejemplo", "M", 2001, 5, 27, 9, 0, "E", 77, 13, "N", 28, 37, -5.5, "New Delhi,India"),
]


def registro(p):
    nombre, apellido, sexo, anio, mes, dia, hora, minuto, ew, lon_g, lon_m, ns, lat_g, lat_m, zona, lugar = p
    z = abs(zona)
    hh = "%02d" % int(z)
    campos = [
        (nombre, 25), (apellido, 25), (sexo, 1), ("%04d" % anio, 4), ("%02d" % mes, 2), ("%02d" % dia, 2),
        ("%02d" % hora, 2), ("%02d" % minuto, 2), ("00", 2), ("03", 2), ("", 5),
        (("-" + hh) if zona < 0 else hh, 3),
        ("%02d" % round((z - int(z)) * 60), 2),
        ("%03d " % lon_g, 4), (ew, 1), ("%02d" % lon_m, 2), ("00", 2),
        ("%02d " % lat_g, 3), (ns, 1), ("%02d" % lat_m, 2), ("00", 2), (lugar, 126),
    ]
    b = b"".join(t.encode("cp1252")[:w].ljust(w, b" ") for t, w in campos)
    b += b"\0" * (540 - len(b)) + b"Vk.jpg".ljust(50, b" ")
    assert len(b) == 590
    return b


def escribe(ruta, lineas):
    os.makedirs(os.path.dirname(ruta), exist_ok=True)
    with open(ruta, "wb") as f:
        f.write(("\r\n".join(lineas) + "\r\n").encode("cp1252"))


def mide(waverun, carpeta_prueba, rel, modo, personas, fechas):
    """Mean positive and negative step totals over random dates (steps without a match
    count as 0), and the step totals themselves, for the file rel."""
    pos, neg = [], []
    for n in personas:
        subprocess.run([waverun, "--folder", carpeta_prueba, "--persons", "mide.nat", "--record", str(n),
                        "--aps", rel, "--start", "01-01-1950", "--hour", "12:00", "--days", "27000",
                        "--step-hours", "24", "--mode", str(modo), "--random", str(fechas),
                        "--out", "mide.tgr"], capture_output=True, text=True, check=True)
        with open(os.path.join(carpeta_prueba, "mide.tgr"), "rb") as f:
            for linea in f.read().decode("cp1252").split("\r\n")[1:]:
                c = linea.split(",")
                if len(c) == 5 and c[3].endswith("%"):          # a total line
                    pos.append(abs(float(c[1].replace(" ", "").lstrip("+"))))
                    neg.append(abs(float(c[2].replace(" ", "").lstrip("-"))))
                elif len(c) == 3 and c[1] == "+0":              # a step without matches
                    pos.append(0.0)
                    neg.append(0.0)
    return sum(pos) / len(pos), sum(neg) / len(neg), list(zip(pos, neg))


def pico(totales, mp, mn):
    """The 95th percentile of what the graph window draws for a step, in plain values and
    in per mille of the means (percentage mode), whichever is higher."""
    alturas = sorted(max(p, n, p * 1000 / mp if mp else 0, n * 1000 / mn if mn else 0) for p, n in totales)
    return alturas[int(len(alturas) * 0.95)] if alturas else 0


def escala(p95):
    for e in ESCALAS:
        if e >= p95 * 1.1:
            return e
    return ESCALAS[-1]


# ---------------------------------------------------------------- the bar graphs
#
# The aspect-score bar graphs score one moment: a chart against itself at birth (natal), the
# sky of the moment against the natal chart (transits), the sky among itself (mundane), and
# a partner's birth chart against the natal chart (synastry, friendship). Their files live
# in Aspect_Files/Bar_Graphs; the compatibility run over the persons file reads synastry.aps
# and friends.aps of the program folder itself, copies of the same files.
#
# - natal: each pair of the chart once (the lower point first), never a point with itself;
#   natal orbs; the luminaries and the angles weigh most.
# - transits: every transiting body to the natal bodies and angles, the slow bodies
#   weighing most, with the narrow orbs of one moment.
# - mundane: the bodies of the moment among themselves, each pair once.
# - synastry: the partner's bodies and angles to the person's, a body with its namesake
#   included (Sun on Sun); the lights, Venus, Mars and the Ascendant weigh most.
# - friendship: the same pairs, with the lights, Mercury, Venus and Jupiter weighing most
#   and Mars and Saturn least: ease and shared interests more than attraction.
# The multiplier is set so that the larger mean total is near 100 points; the means
# themselves (the 100 % of percentage mode) are measured with the engine: the natal file
# over random birth charts, the transit and mundane files over random dates, the couple
# files over random pairs of charts (the partner's chart cast at the person's place: the
# place moves only the partner's angles, which random pairs spread anyway).

NATAL_BARRAS = {SU: 3.0, MO: 3.0, ME: 1.5, VE: 1.5, MA: 1.5, JU: 1.5, SA: 1.5, UR: 1.0, NE: 1.0, PL: 1.0, NO: 1.0,
                AS: 2.5, MC: 2.5}
SINASTRIA = {SU: 3.0, MO: 3.0, VE: 2.5, MA: 2.5, ME: 1.5, JU: 1.5, SA: 1.5, UR: 0.7, NE: 0.7, PL: 0.7, NO: 1.0,
             AS: 2.5, MC: 1.5}
AMISTAD = {SU: 2.5, MO: 2.5, ME: 2.5, VE: 2.5, JU: 2.5, MA: 1.0, SA: 1.0, UR: 1.0, NE: 0.7, PL: 0.7, NO: 1.0,
           AS: 2.0, MC: 1.0}
PUNTOS_BARRAS = CUERPOS + [AS, MC]
OBJETIVO_BARRAS = 100.0

# file stem, description, orb, pairs {(transit or partner, natal): (weight, selector)}, mode
def pares_natal():
    return {(a, b): (NATAL_BARRAS[a] * NATAL_BARRAS[b] / 3.0, selector(a, b))
            for a in PUNTOS_BARRAS for b in PUNTOS_BARRAS if a < b}


def pares_transitos():
    return {(t, n): (PESO_TRANSITO[t] * PESO_NATAL[n] / 3.0, selector(t, n)) for t in CUERPOS for n in PUNTOS_BARRAS}


def pares_mundo():
    return {(a, b): (PESO_TRANSITO[a] * PESO_TRANSITO[b] / 3.0, selector(a, b))
            for a in CUERPOS for b in CUERPOS if a < b}


def pares_pareja(pesos):
    return {(a, b): (pesos[a] * pesos[b] / 3.0, selector(a, b)) for a in PUNTOS_BARRAS for b in PUNTOS_BARRAS}


BARRAS = [
    ("natal", "the natal chart's own aspects at the birth moment", 6.0, pares_natal, 1),
    ("tr-natal", "the sky of the moment to the natal chart", 2.0, pares_transitos, 1),
    ("mundane", "the sky of the moment among itself", 3.0, pares_mundo, 2),
    ("synastry", "a partner's chart to the natal chart: love and partnership", 5.0,
     lambda: pares_pareja(SINASTRIA), 1),
    ("friends", "a friend's chart to the natal chart: friendship", 5.0, lambda: pares_pareja(AMISTAD), 1),
]


def archivo_barras(stem, texto, orbe, pares, modo):
    lineas = ["DESCRIP=Aspect-score bar graph: %s." % texto,
              "One moment is scored: harmonious aspects on the positive bar, tense ones on the negative bar."]
    lineas += lineas_aspectos(orbe) + lineas_pares(pares())
    lineas += presets((0, 2), (1, 1), modo, "Bar graph: " + texto)
    return lineas


def personas_al_azar(n, semilla):
    """Made-up persons with birth data spread over the twentieth century and the places of
    PERSONAS, exact birth times."""
    azar = random.Random(semilla)
    r = []
    for k in range(n):
        lugar = PERSONAS[azar.randrange(len(PERSONAS))]
        r.append(("P%d" % k, "Azar", "F", azar.randint(1920, 2010), azar.randint(1, 12), azar.randint(1, 28),
                  azar.randint(0, 23), azar.choice([0, 15, 30, 45])) + lugar[8:])
    return r


def primer_total(ruta):
    """The positive and negative totals of the first step of a graph file."""
    with open(ruta, "rb") as f:
        for linea in f.read().decode("cp1252").split("\r\n")[1:]:
            c = linea.split(",")
            if len(c) == 5 and c[3].endswith("%"):
                return abs(float(c[1].replace(" ", "").lstrip("+"))), abs(float(c[2].replace(" ", "").lstrip("-")))
            if len(c) == 3 and c[1] == "+0":
                return 0.0, 0.0
    raise RuntimeError("no total line in " + ruta)


def momento(waverun, carpeta, rel, modo, registro, fecha, hora):
    subprocess.run([waverun, "--folder", carpeta, "--persons", "mide.nat", "--record", str(registro),
                    "--aps", rel, "--start", fecha, "--hour", hora, "--days", "0", "--step-hours", "0.000024",
                    "--mode", str(modo), "--birth-place", "--out", "mide.tgr"], capture_output=True, text=True,
                   check=True)
    return primer_total(os.path.join(carpeta, "mide.tgx"))


def local_de(persona, zona_destino):
    """A person's birth moment as local date and time of another zone (hours, universal time
    minus local time, as the records keep it)."""
    import datetime
    anio, mes, dia, hora, minuto, zona = persona[3], persona[4], persona[5], persona[6], persona[7], persona[14]
    ut = datetime.datetime(anio, mes, dia, hora, minuto) + datetime.timedelta(hours=zona)
    l = ut - datetime.timedelta(hours=zona_destino)
    return l.strftime("%d-%m-%Y"), l.strftime("%H:%M")


def mide_barras(waverun, carpeta, stem, rel, modo, muestras):
    """Mean positive and negative totals of a bar-graph file over its random samples."""
    totales = []
    if stem == "natal":
        for k, p in enumerate(muestras):
            totales.append(momento(waverun, carpeta, rel, 1, k + 1, "%02d-%02d-%04d" % (p[5], p[4], p[3]),
                                   "%02d:%02d" % (p[6], p[7])))
    elif stem in ("synastry", "friends"):
        for k in range(0, len(muestras) - 1, 2):
            fecha, hora = local_de(muestras[k + 1], muestras[k][14])
            totales.append(momento(waverun, carpeta, rel, 1, k + 1, fecha, hora))
    else:
        personas = [1] if modo == 2 else list(range(1, len(PERSONAS) + 1))
        mp, mn, _ = mide(waverun, carpeta, rel, modo, personas, 300)
        return mp, mn
    return sum(p for p, _ in totales) / len(totales), sum(n for _, n in totales) / len(totales)


def barras(waverun):
    trabajo = tempfile.mkdtemp(prefix="genera_aps-")
    try:
        for nombre in ("prefer.ini", "velkac_en.ini", "atlas.ini", "HORA.ini", "paises.txt"):
            shutil.copy(os.path.join(DATOS, nombre), trabajo)
        muestras = personas_al_azar(400, 19)
        with open(os.path.join(trabajo, "mide.nat"), "wb") as f:
            for p in muestras:
                f.write(registro(p))
        for stem, texto, orbe, pares, modo in BARRAS:
            lineas = archivo_barras(stem, texto, orbe, pares, modo)
            rel = "Aspect_Files/Bar_Graphs/%s.aps" % stem
            generico = GENERICO
            if stem in ("tr-natal", "mundane"):
                # the period way: the made-up persons of PERSONAS over random dates
                with open(os.path.join(trabajo, "mide.nat"), "wb") as f:
                    for p in PERSONAS:
                        f.write(registro(p))
            for _ in range(2):
                provisional = [l.replace("%GRADUAR%", "500").replace("%MEDIAP%", "1").replace("%MEDIAN%", "1")
                               .replace("generico=%d" % GENERICO, "generico=%s" % numero(generico)) for l in lineas]
                escribe(os.path.join(trabajo, rel), provisional)
                mp, mn = mide_barras(waverun, trabajo, stem, rel.replace("/", "\\"), modo, muestras)
                if generico == GENERICO:
                    generico = float("%.2g" % (GENERICO * OBJETIVO_BARRAS / max(mp, mn, 1e-9)))
            if stem in ("tr-natal", "mundane"):
                with open(os.path.join(trabajo, "mide.nat"), "wb") as f:
                    for p in muestras:
                        f.write(registro(p))
            final = [l.replace("%GRADUAR%", "500").replace("%MEDIAP%", numero(mp)).replace("%MEDIAN%", numero(mn))
                     .replace("generico=%d" % GENERICO, "generico=%s" % numero(generico)) for l in lineas]
            escribe(os.path.join(DATOS, rel), final)
            if stem in ("synastry", "friends"):
                escribe(os.path.join(DATOS, stem + ".aps"), final)
            print("%-40s generico %6s  mean +%8.1f -%8.1f" % (rel, numero(generico), mp, mn))
    finally:
        shutil.rmtree(trabajo)


def todos_los_archivos():
    """(relative path, lines, mode) of every file the generator makes."""
    archivos = []
    for carpeta in CARPETAS:
        for stem, transito, orbe, periodo, salto, lentos, texto in PERIODOS:
            rel = "Aspect_Files/%s/%s.aps" % (carpeta, stem)
            archivos.append((rel, archivo_personal(carpeta, stem, transito, orbe, periodo, salto, lentos, texto), 1))
        for numero_tema in range(1, len(TEMAS) + 1):
            for sufijo in TEMAS[numero_tema - 1][3]:
                rel = "Aspect_Files/%s/tm_%02d%s.aps" % (carpeta, numero_tema, sufijo)
                archivos.append((rel, archivo_tema(carpeta, numero_tema, sufijo), 1))
    for stem, moviles, todos, orbe, periodo, salto, texto in MUNDIALES:
        archivos.append(("Aspect_Files/Mundane/%s.aps" % stem,
                         archivo_mundial(stem, moviles, todos, orbe, periodo, salto, texto), 2))
    mundiales = {"-" + k: v for k, v in zip(("2h", "6h", "1d", "3d", "1w", "1w+MO", "1m", "1y"), MUNDIALES)}
    for sufijo in TODOS:
        if sufijo == "-6m":
            moviles, todos, orbe, periodo, salto, texto = MUNDIAL_6M
        else:
            _, moviles, todos, orbe, periodo, salto, texto = mundiales[sufijo]
        archivos.append(("Aspect_Files/Mundane/tm_18%s.aps" % sufijo,
                         archivo_mundial("tm_18" + sufijo, moviles, todos, orbe, periodo, salto, texto,
                                         TEMA_MUNDIAL), 2))
    archivos.append(("simbolic.aps", archivo_simbolico(), 1))
    return archivos


def calibra(waverun, rel, lineas, modo):
    """The file's lines with its multiplier, scale and mean step totals, measured in a
    program folder of its own; and the figures for the report."""
    trabajo = tempfile.mkdtemp(prefix="genera_aps-")
    try:
        for nombre in ("prefer.ini", "velkac_en.ini", "atlas.ini", "HORA.ini", "paises.txt"):
            shutil.copy(os.path.join(DATOS, nombre), trabajo)
        with open(os.path.join(trabajo, "mide.nat"), "wb") as f:
            for p in PERSONAS:
                f.write(registro(p))
        personas = [1] if modo == 2 else list(range(1, len(PERSONAS) + 1))
        # First with the provisional multiplier; then the multiplier that brings the
        # larger mean step total near 1000, the level the graph window draws 100 % at,
        # so one scale serves plain and percentage graphs; then the means again.
        generico = GENERICO
        for _ in range(2):
            provisional = [l.replace("%GRADUAR%", "5000").replace("%MEDIAP%", "1").replace("%MEDIAN%", "1")
                           .replace("generico=%d" % GENERICO, "generico=%s" % numero(generico)) for l in lineas]
            escribe(os.path.join(trabajo, rel), provisional)
            mp, mn, totales = mide(waverun, trabajo, rel.replace("/", "\\"), modo, personas, 300)
            if generico == GENERICO:
                generico = float("%.2g" % (GENERICO * 1000 / max(mp, mn, 1e-9)))
        if not (mp > 0 and mn > 0):
            raise RuntimeError("%s scores nothing over random dates" % rel)
        p95 = pico(totales, mp, mn)
        final = [l.replace("%GRADUAR%", str(escala(p95))).replace("%MEDIAP%", numero(mp))
                 .replace("%MEDIAN%", numero(mn)).replace("generico=%d" % GENERICO, "generico=%s" % numero(generico))
                 for l in lineas]
        informe = "%-60s generico %6s  mean +%8.1f -%8.1f  p95 %8.1f  scale %d" % (
            rel, numero(generico), mp, mn, p95, escala(p95))
        return final, informe
    finally:
        shutil.rmtree(trabajo)


def main():
    argumentos = sys.argv[1:]
    trabajos = 4
    if "--jobs" in argumentos:
        k = argumentos.index("--jobs")
        trabajos = int(argumentos[k + 1])
        del argumentos[k:k + 2]
    if len(argumentos) not in (1, 2):
        sys.exit("usage: genera_aps.py BUILD/bin/waverun [PATTERN | barras] [--jobs N]")
    waverun = os.path.abspath(argumentos[0])
    if argumentos[1:] == ["barras"]:
        barras(waverun)
        return
    patron = argumentos[1] if len(argumentos) == 2 else "*"
    archivos = [a for a in todos_los_archivos() if fnmatch.fnmatch(a[0], patron)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=trabajos) as grupo:
        futuros = {grupo.submit(calibra, waverun, rel, lineas, modo): rel for rel, lineas, modo in archivos}
        for futuro in concurrent.futures.as_completed(futuros):
            rel = futuros[futuro]
            final, informe = futuro.result()
            escribe(os.path.join(DATOS, rel), final)
            print(informe, flush=True)


if __name__ == "__main__":
    main()
