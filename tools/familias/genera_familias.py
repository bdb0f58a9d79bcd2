#!/usr/bin/env python3
"""Writes data/Familias.ini, the families file of the aspectarian and the families report.

Family N holds the aspects of harmonic N: the angles k * 360 / N (k from 1 to N - 1) that
no lower harmonic already has (k and N without a common divisor), each with the orb of its
harmonic as band width. The conjunction (harmonic 1) is listed at 0 and at 360 degrees:
each of the two entries is the half of its band on its own side of the circle, which is
how the report counts a family's share of the circle. Section Grupos gives the group of
each chart point of the aspectarian.

Run by hand from the repository root; the output is committed:
    python3 tools/familias/genera_familias.py
"""
import math
import os

# Orb (half the band) of each harmonic, in degrees: wide for the major aspects, one to two
# degrees for the minor series.
ORBES = {1: 8, 2: 8, 3: 7, 4: 6, 5: 2, 6: 4, 7: 1.5, 8: 2, 9: 1, 10: 1, 11: 1, 12: 2}

# The name of the aspect k * 360 / N by the smaller of k and N - k.
NOMBRES = {
    1: {1: "Conjunction"},
    2: {1: "Opposition"},
    3: {1: "Trine"},
    4: {1: "Square"},
    5: {1: "Quintile", 2: "Biquintile"},
    6: {1: "Sextile"},
    7: {1: "Septile", 2: "Biseptile", 3: "Triseptile"},
    8: {1: "Semisquare", 3: "Sesquiquadrate"},
    9: {1: "Novile", 2: "Binovile", 4: "Quadrinovile"},
    10: {1: "Decile", 3: "Tridecile"},
    11: {1: "Undecile", 2: "Biundecile", 3: "Triundecile", 4: "Quadriundecile", 5: "Quinundecile"},
    12: {1: "Semisextile", 5: "Quincunx"},
}

# The group of each point, by its code in the aspectarian's list.
GRUPOS = [
    ("SU", "Personal"), ("MO", "Personal"), ("ME", "Personal"), ("VE", "Personal"), ("MA", "Personal"),
    ("JU", "Social"), ("SA", "Social"),
    ("UR", "Transpersonal"), ("NE", "Transpersonal"), ("PL", "Transpersonal"),
    ("NO", "Node"),
    ("AS", "Angle"), ("DS", "Angle"), ("MC", "Angle"), ("IC", "Angle"),
    ("EP", "Point"), ("WP", "Point"), ("VX", "Point"), ("AV", "Point"), ("EZ", "Point"), ("EN", "Point"),
]


def numero(x):
    """The number with at most two decimals, without trailing zeros."""
    return f"{round(x, 2):.2f}".rstrip("0").rstrip(".")


def entradas(n):
    if n == 1:
        return [("Conjunction", 0.0), ("Conjunction", 360.0)]
    r = []
    for k in range(1, n):
        if math.gcd(k, n) == 1:
            r.append((NOMBRES[n][min(k, n - k)], k * 360.0 / n))
    return r


def texto():
    lineas = [
        "; Velkaris families file: harmonic families of the aspect angles and groups of the points.",
        "; [FamN] holds the aspects of harmonic N: key 1, 2, ... (consecutive from 1) as label, angle, width.",
        "; The band of an entry reaches from the angle less the width to the angle plus the width.",
        "; The conjunction stands at 0 and at 360 degrees: each entry is the half of its band on its side.",
        "; Made by tools/familias/genera_familias.py.",
        "",
    ]
    for n in sorted(ORBES):
        grados = "degree" if ORBES[n] == 1 else "degrees"
        lineas.append(f"; Harmonic {n}, orb {numero(ORBES[n])} {grados}")
        lineas.append(f"[Fam{n}]")
        for i, (nombre, angulo) in enumerate(entradas(n), start=1):
            lineas.append(f"{i}={nombre},{numero(angulo)},{numero(ORBES[n])}")
        lineas.append("")
    lineas.append("; The group of each chart point, shown in the Group column of the scored aspect tables.")
    lineas.append("[Grupos]")
    for codigo, grupo in GRUPOS:
        lineas.append(f"{codigo}={grupo}")
    return "\r\n".join(lineas) + "\r\n"


def main():
    raiz = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    with open(os.path.join(raiz, "data", "Familias.ini"), "wb") as f:
        f.write(texto().encode("cp1252"))


if __name__ == "__main__":
    main()
