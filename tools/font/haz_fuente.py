#!/usr/bin/python3
"""Makes the astrology font data/Voduzarezo.ttf from DejaVu Sans.

The chart code writes each symbol as one plain character (the twelve signs as the
characters "1" to "<", the bodies as letters), so the font carries the symbols of
DejaVu Sans at those character codes and nothing else. Character 0 is an empty glyph:
the wheel writes it for points that have no symbol.

Run by hand when the glyph table changes (the build does not run it):
    /usr/bin/python3 tools/font/haz_fuente.py [DejaVuSans.ttf] [data/Voduzarezo.ttf]
Needs python3-fonttools and fonts-dejavu-core. The output is the same on every run.
"""
import os
import sys

from fontTools import subset
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4

FUENTE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
AQUI = os.path.dirname(os.path.abspath(__file__))
SALIDA = os.path.join(AQUI, "..", "..", "data", "Voduzarezo.ttf")
FAMILIA = "Voduzarezo"

# character code -> Unicode symbol taken from the source font
SIMBOLOS = {ord("0") + n: 0x2647 + n for n in range(1, 13)}   # signs 1..12: Aries..Pisces
SIMBOLOS.update({
    ord("A"): 0x2609,   # Sun
    ord("T"): 0x260A,   # north node
    ord("B"): 0x263D,   # Moon
    ord("C"): 0x263F,   # Mercury
    ord("D"): 0x2640,   # Venus
    ord("E"): 0x2642,   # Mars
    ord("F"): 0x2643,   # Jupiter
    ord("G"): 0x2644,   # Saturn
    ord("H"): 0x2645,   # Uranus
    ord("I"): 0x2646,   # Neptune
    ord("X"): 0x2647,   # Pluto
    ord("W"): 0x2641,   # Earth, in place of the Sun in heliocentric charts
    ord(" "): 0x0020,
})

# Fixed dates keep the file identical from run to run (seconds since 1904).
FECHA = 3786825600   # 2024-01-01


def main():
    fuente = sys.argv[1] if len(sys.argv) > 1 else FUENTE
    salida = sys.argv[2] if len(sys.argv) > 2 else SALIDA

    f = TTFont(fuente)
    origen = f.getBestCmap()
    nombres = {codigo: origen[u] for codigo, u in SIMBOLOS.items()}

    opciones = subset.Options()
    opciones.layout_features = []
    opciones.name_IDs = [0, 13, 14]   # copyright and licence notices stay with the glyphs
    opciones.name_legacy = True
    opciones.name_languages = ["*"]
    opciones.notdef_outline = True
    opciones.glyph_names = True
    opciones.hinting = True
    recorte = subset.Subsetter(opciones)
    recorte.populate(glyphs=sorted(set(nombres.values())))
    recorte.subset(f)

    # An empty glyph for character 0.
    orden = f.getGlyphOrder()
    orden.append("nulo")
    f.setGlyphOrder(orden)
    f["glyf"].glyphs["nulo"] = TTGlyphPen(None).glyph()
    f["hmtx"].metrics["nulo"] = (0, 0)
    nombres[0] = "nulo"

    tabla = cmap_format_4(4)
    tabla.platformID, tabla.platEncID, tabla.language = 3, 1, 0
    tabla.cmap = dict(nombres)
    mac = cmap_format_4(4)
    mac.platformID, mac.platEncID, mac.language = 0, 3, 0
    mac.cmap = dict(nombres)
    f["cmap"].tables = [mac, tabla]

    nombre = f["name"]
    origen_nota = ("Voduzarezo: astrological symbols of DejaVu Sans placed at plain character "
                   "codes. " + (nombre.getDebugName(0) or ""))
    for pid, eid, lid in ((3, 1, 0x409), (1, 0, 0)):
        nombre.setName(origen_nota, 0, pid, eid, lid)
        nombre.setName(FAMILIA, 1, pid, eid, lid)
        nombre.setName("Regular", 2, pid, eid, lid)
        nombre.setName(FAMILIA + " Regular", 3, pid, eid, lid)
        nombre.setName(FAMILIA, 4, pid, eid, lid)
        nombre.setName("Version 1.0", 5, pid, eid, lid)
        nombre.setName(FAMILIA, 6, pid, eid, lid)

    os2 = f["OS/2"]
    os2.usFirstCharIndex = min(nombres)
    os2.usLastCharIndex = max(nombres)
    os2.fsSelection = (os2.fsSelection & ~0b1100001) | 0b1000000   # regular
    f["head"].created = FECHA
    f["head"].modified = FECHA
    f.recalcTimestamp = False
    f.save(salida)
    print("wrote", os.path.normpath(salida), "with", len(nombres), "characters")


if __name__ == "__main__":
    main()
