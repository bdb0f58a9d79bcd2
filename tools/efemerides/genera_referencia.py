#!/usr/bin/env python3
"""Writes tests/calc/referencia_efemerides.h: geocentric ecliptic longitudes and latitudes
of the Sun, the Moon and the planets, referred to the true equinox of date, from an
independent ephemeris (Debian's python3-ephem, whose planets come from a full planetary
theory and whose Moon from a full lunar theory), at fixed instants from 1800 to 2100.

    /usr/bin/python3 tools/efemerides/genera_referencia.py > tests/calc/referencia_efemerides.h

Run by hand; the build and the tests need only the header it writes. The instants are
taken as they come (no correction between universal and dynamical time), because the
calculation core takes its instant the same way.
"""
import math
import sys

import ephem

DUBLIN = 2415020.0  # the ephemeris library counts days from JD 2415020.0

CUERPOS = [
    (1, ephem.Sun), (3, ephem.Moon), (4, ephem.Mercury), (5, ephem.Venus),
    (6, ephem.Mars), (7, ephem.Jupiter), (8, ephem.Saturn), (9, ephem.Uranus),
    (10, ephem.Neptune), (11, ephem.Pluto),
]


def instantes():
    # one instant every 11 years and a fraction, so that hours, seasons and the
    # planets' places all vary; Pluto's empirical orbit holds only from 1900 to 2040
    jd = 2378496.5 + 0.37  # 1800-01-01 about 9 h
    while jd < 2488069.5:  # 2100-01-01
        yield jd
        jd += 11.37 * 365.25 + 0.29


def main():
    out = sys.stdout
    out.write("#pragma once\n")
    out.write("// Made by tools/efemerides/genera_referencia.py from an independent ephemeris; do not edit.\n")
    out.write("// Julian day, chart point, longitude and latitude in degrees (ecliptic of date).\n\n")
    out.write("struct PosicionReferencia {\n    double jd;\n    int punto;\n    double longitud, latitud;\n};\n\n")
    out.write("inline constexpr PosicionReferencia kReferencia[] = {\n")
    for jd in instantes():
        d = ephem.Date(jd - DUBLIN)
        anio = 2000 + (jd - 2451545.0) / 365.25
        for punto, clase in CUERPOS:
            if punto == 11 and not 1900 <= anio <= 2040:
                continue
            b = clase(d)
            ec = ephem.Ecliptic(ephem.Equatorial(b.ra, b.dec, epoch=d), epoch=d)
            out.write("    {%.5f, %d, %.5f, %.5f},\n" % (jd, punto, math.degrees(ec.lon) % 360, math.degrees(ec.lat)))
    out.write("};\n")


if __name__ == "__main__":
    main()
