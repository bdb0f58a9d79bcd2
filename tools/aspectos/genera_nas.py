#!/usr/bin/env python3
"""Makes the natal aspect file data/natal.nas: the aspects of the chart wheel and of the
aspectarian with their orbs by point.

    python3 tools/aspectos/genera_nas.py

Run by hand when the design below changes; the build does not run it. The file is a
Windows-1252 .ini text with CR LF line ends.

The design, in short:
- [Aspectos] lists the parallel and contra-parallel of declination first (the aspectarian
  reads its first two lines as their keys and, between pairs, as the conjunction from both
  sides), then the usual aspects, then each of them once more in the other direction
  (360, 240, 270 ...). The aspectarian measures the distance from the second point to the
  first forwards round the zodiac (0 to 360, never folded to 180), so a trine is found at
  120 or at 240 depending on which point comes first; the wheel folds the distance and
  finds it at 120. Both directions carry the same orbs, so the two always agree.
- One section per point with its orb for every aspect: the luminaries widest, then the
  personal planets, the social planets, the outer planets and the node; the angles a little
  narrower; the East Point, Vertex and the other constructed points only the conjunction
  and opposition. A pair forms an aspect within the mean of its two orbs.
- [color] gives the colours of the two declination aspects in the aspectarian.
"""
import os

RAIZ = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))

# name, angle; the conjunction and the opposition first, as the wheel has always read them
ASPECTOS = [("Conjunction", 0), ("Opposition", 180), ("Trine", 120), ("Square", 90), ("Sextile", 60),
            ("Quincunx", 150), ("Semisextile", 30), ("Semisquare", 45), ("Sesquiquadrate", 135),
            ("Quintile", 72), ("Biquintile", 144)]

# orbs by class of point, in the order of ASPECTOS
LUMINARES = [10, 10, 8, 8, 6, 3, 2, 2.5, 2.5, 2, 2]
PERSONALES = [8, 8, 7, 7, 5, 3, 2, 2, 2, 1.5, 1.5]
SOCIALES = [7, 7, 6, 6, 4, 2.5, 1.5, 2, 2, 1.5, 1.5]
LENTOS = [6, 6, 5, 5, 4, 2, 1.5, 1.5, 1.5, 1, 1]
NODO = [4, 4, 3, 3, 2]
ANGULOS = [5, 5, 4, 4, 3, 2, 1, 1.5, 1.5, 1, 1]
CONSTRUIDOS = [2, 2]
CENIT = [5, 5, 4, 4, 3]
CUSPIDE = [3]

# section, orbs, whether it has the declination aspects
PUNTOS = [("SU", LUMINARES, True), ("NO", NODO, True), ("MO", LUMINARES, True),
          ("ME", PERSONALES, True), ("VE", PERSONALES, True), ("MA", PERSONALES, True),
          ("JU", SOCIALES, True), ("SA", SOCIALES, True),
          ("UR", LENTOS, True), ("NE", LENTOS, True), ("PL", LENTOS, True),
          ("AS", ANGULOS, True), ("02", CUSPIDE, False), ("03", CUSPIDE, False), ("IC", ANGULOS, True),
          ("05", CUSPIDE, False), ("06", CUSPIDE, False), ("DS", ANGULOS, True),
          ("08", CUSPIDE, False), ("09", CUSPIDE, False), ("MC", ANGULOS, True),
          ("EP", CONSTRUIDOS, True), ("WP", CONSTRUIDOS, True), ("VX", CONSTRUIDOS, True),
          ("AV", CONSTRUIDOS, True), ("EZ", CONSTRUIDOS, True), ("EN", CONSTRUIDOS, True),
          ("ZE", CENIT, False)]

COLORES = {"PA": 8421376, "AP": 8388736}


def numero(x):
    return ("%g" % x)


def otra(angulo):
    """The same aspect measured the other way round; the opposition is its own."""
    return 360 - angulo


def lineas():
    l = ["; Natal aspects and orbs, made by tools/aspectos/genera_nas.py.",
         "; [Aspectos]: one aspect a line, its name and key: the angle in degrees, or PA / AP for the",
         "; parallel and contra-parallel of declination. Every aspect is listed in both directions",
         "; (120 and 240, 90 and 270, the conjunction as 0 and 360): the aspectarian measures from",
         "; one point to the other round the zodiac. One section a point: its orb in degrees for",
         "; each key; a pair forms an aspect within the mean of its two orbs, only where both have one.",
         "[Aspectos]", "Aspecto1=Parallel,PA", "Aspecto2=Contraparallel,AP"]
    claves = [(n, a) for n, a in ASPECTOS] + [(n, otra(a)) for n, a in ASPECTOS if a != 180]
    for k, (nombre, angulo) in enumerate(claves):
        l.append("Aspecto%d=%s,%d" % (k + 3, nombre, angulo))
    for seccion, orbes, declinacion in PUNTOS:
        l.append("[%s]" % seccion)
        if declinacion:
            l += ["PA=1", "AP=1"]
        for (nombre, angulo), orbe in zip(ASPECTOS, orbes):
            l.append("%d=%s" % (angulo, numero(orbe)))
        for (nombre, angulo), orbe in zip(ASPECTOS, orbes):
            if angulo != 180:
                l.append("%d=%s" % (otra(angulo), numero(orbe)))
    l.append("[color]")
    l += ["%s=%d" % (k, v) for k, v in COLORES.items()]
    return l


def main():
    with open(os.path.join(RAIZ, "data", "natal.nas"), "wb") as f:
        f.write(("\r\n".join(lineas()) + "\r\n").encode("cp1252"))


if __name__ == "__main__":
    main()
