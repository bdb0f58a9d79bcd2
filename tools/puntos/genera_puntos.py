#!/usr/bin/env python3
"""Makes the points files of the aspectarian's scored tables: data/Puntos-NA.ini (natal
aspects), data/Puntos-TR.ini (transits of the moment to the natal chart) and
data/Puntos-SI.ini (a partner's points to the natal chart).

    python3 tools/puntos/genera_puntos.py

Run by hand when the design below changes; the build does not run it. The files are
Windows-1252 .ini texts with CR LF line ends, one section [puntos].

Each key is a pair of points and an aspect: "naSu-naMo,H3" (natal Sun, natal Moon, a
harmonic-3 aspect: trine). Its value is what an exact aspect of that pair adds to the eight
factors F1, F2, F3, F5, F7, F11, PA, AP of the table; a wider aspect adds that much times
its strength.

The design, in short:
- The factors follow the harmonic school: an aspect of harmonic n feeds the factors of the
  prime numbers of n, each in proportion to how often the prime divides n (the square,
  harmonic 4 = 2 x 2, feeds F2 only; the sextile, 6 = 2 x 3, feeds F2 and F3 half and half;
  the quincunx and semisextile, 12 = 2 x 2 x 3, two thirds F2 and one third F3). The
  conjunction feeds F1; the parallel PA and the contra-parallel AP feed their own factors.
- Lower harmonics weigh more: an aspect of harmonic n scores 1 / sqrt(n) of a conjunction;
  the parallel scores 0.6 and the contra-parallel 0.5 of it.
- A pair weighs the product of its two points' weights, which differ by chart mode: in
  the natal chart the luminaries, the angles and the personal planets count most; among
  transits the slow planets carry the weight of the moment; in synastry the points of
  attraction and of everyday life (luminaries, Venus, Mars, Ascendant, Descendant) count
  most on both sides.
- 10 points are what an exact conjunction of two points of weight 1 adds.
- In the natal chart a point and its own opposite (Ascendant and Descendant, MC and IC,
  East and West Point, Vertex and Anti-vertex, the ecliptic zenith and nadir) always stand
  in opposition and contra-parallel: those pairs score nothing.
"""
import math
import os

RAIZ = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))

CODIGOS = ["Su", "No", "Mo", "Me", "Ve", "Ma", "Ju", "Sa", "Ur", "Ne", "Pl",
           "As", "Ds", "Mc", "Ic", "EP", "WP", "VX", "AV", "EZ", "EN"]
FACTORES = [1, 2, 3, 5, 7, 11]          # then PA, AP
ARMONICOS = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16]
BASE = 10.0
OPUESTOS = {frozenset(p) for p in [("As", "Ds"), ("Mc", "Ic"), ("EP", "WP"), ("VX", "AV"), ("EZ", "EN")]}

NATAL = {"Su": 1.0, "Mo": 1.0, "Me": 0.8, "Ve": 0.8, "Ma": 0.8, "Ju": 0.6, "Sa": 0.6, "Ur": 0.4, "Ne": 0.4,
         "Pl": 0.4, "No": 0.4, "As": 0.9, "Ds": 0.6, "Mc": 0.9, "Ic": 0.6, "EP": 0.3, "WP": 0.2, "VX": 0.3,
         "AV": 0.2, "EZ": 0.2, "EN": 0.2}
TRANSITO = {"Pl": 1.0, "Ne": 0.9, "Ur": 0.9, "Sa": 0.9, "Ju": 0.7, "No": 0.5, "Ma": 0.5, "Su": 0.5, "Ve": 0.4,
            "Me": 0.3, "Mo": 0.2, "As": 0.2, "Mc": 0.2, "Ds": 0.1, "Ic": 0.1, "EP": 0.1, "WP": 0.05, "VX": 0.1,
            "AV": 0.05, "EZ": 0.05, "EN": 0.05}
SINASTRIA = {"Su": 1.0, "Mo": 1.0, "Ve": 0.9, "Ma": 0.9, "As": 0.9, "Ds": 0.7, "Me": 0.7, "Sa": 0.6, "No": 0.6,
             "Mc": 0.6, "Ju": 0.5, "Ic": 0.5, "VX": 0.5, "AV": 0.3, "Ur": 0.3, "Ne": 0.3, "Pl": 0.3, "EP": 0.2,
             "WP": 0.2, "EZ": 0.1, "EN": 0.1}

ARCHIVOS = [
    ("Puntos-NA.ini", "na", NATAL, NATAL, True, "natal aspects: the natal chart with itself"),
    ("Puntos-TR.ini", "tr", TRANSITO, NATAL, False, "transits of the moment to the natal chart"),
    ("Puntos-SI.ini", "si", SINASTRIA, SINASTRIA, False, "a partner's points (first) to the natal chart (second)"),
]


def primos(n):
    """The exponents of 2, 3, 5, 7, 11 in n."""
    e = {}
    for p in FACTORES[1:]:
        while n % p == 0:
            e[p] = e.get(p, 0) + 1
            n //= p
    return e


def reparto(armonico):
    """Shares of the six harmonic factors for an aspect of that harmonic."""
    if armonico == 1:
        return [1.0, 0, 0, 0, 0, 0]
    e = primos(armonico)
    total = sum(e.values())
    return [e.get(p, 0) / total if p != 1 else 0 for p in FACTORES]


def numero(x):
    t = "%.2f" % x
    t = t.rstrip("0").rstrip(".")
    return t if t not in ("", "-0") else "0"


def valores(peso, clave):
    if clave == "PA":
        return [0] * 6 + [BASE * peso * 0.6, 0]
    if clave == "AP":
        return [0] * 7 + [BASE * peso * 0.5]
    n = int(clave[1:])
    fuerza = BASE * peso / math.sqrt(n)
    return [fuerza * s for s in reparto(n)] + [0, 0]


def lineas(prefijo, primero, segundo, triangulo, texto):
    l = ["; Factor points of the aspectarian's scored table: %s." % texto,
         "; Made by tools/puntos/genera_puntos.py. Key: pair and aspect key (H and the aspect's",
         "; harmonic, or PA / AP); value: the points an exact aspect adds to F1,F2,F3,F5,F7,F11,PA,AP.",
         "; An aspect feeds the factors of the prime numbers of its harmonic; lower harmonics and",
         "; weightier points give more.",
         "[puntos]"]
    claves = ["H%d" % n for n in ARMONICOS] + ["PA", "AP"]
    for i, a in enumerate(CODIGOS):
        for j, b in enumerate(CODIGOS):
            if triangulo and j <= i:
                continue
            peso = 0 if triangulo and frozenset((a, b)) in OPUESTOS else primero[a] * segundo[b]
            par = "%s%s-na%s" % (prefijo, a, b)
            for clave in claves:
                l.append("%s,%s=%s" % (par, clave, ",".join(numero(v) for v in valores(peso, clave))))
    return l


def main():
    for nombre, prefijo, primero, segundo, triangulo, texto in ARCHIVOS:
        with open(os.path.join(RAIZ, "data", nombre), "wb") as f:
            f.write(("\r\n".join(lineas(prefijo, primero, segundo, triangulo, texto)) + "\r\n").encode("cp1252"))


if __name__ == "__main__":
    main()
