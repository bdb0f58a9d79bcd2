#!/usr/bin/env python3
"""Writes tests/core/atlas_casos_iana.h: places, local dates and times and the offset the
IANA database gives them (read with `zdump -v`), for the test of the place look-up.

Run by hand after genera_atlas.py; standard library only.

    python3 tools/atlas/casos_iana.py [--salida tests/core/atlas_casos_iana.h]

Each place is looked up in data/atlas.ini for its zone. Cases are local clock times:
random ones from 1900 to 2025 and, for some changes of each zone, the minute before and
the first minute after (for changes before and after 1970). A local time skipped or
repeated by a change takes the offset in force before it (as Python's zoneinfo does
with fold=0); a few such cases are marked as such. Times under local mean time (zdump's
"LMT") are left out: the look-up gives those from the place's own longitude. A named mean
time that kept LMT's offset (Paris Mean Time) is not local mean time and is tested.
"""

import argparse
import bisect
import datetime as dt
import os
import random
import re
import subprocess

RAIZ = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

LUGARES = [
    ("Madrid", "ES"), ("Barcelona", "ES"), ("Las Palmas", "ES"), ("London", "GB"), ("Paris", "FR"),
    ("Berlin", "DE"), ("Rome", "IT"), ("Amsterdam", "NL"), ("Moscow", "RU"), ("Istanbul", "TR"),
    ("Cairo", "EG"), ("Lagos", "NG"), ("Nairobi", "KE"), ("Johannesburg", "ZA"), ("Casablanca", "MA"),
    ("New York", "US"), ("Chicago", "US"), ("Denver", "US"), ("Los Angeles", "US"), ("Phoenix", "US"),
    ("Indianapolis", "US"), ("Anchorage", "US"), ("Honolulu", "US"), ("Mexico City", "MX"),
    ("Toronto", "CA"), ("Vancouver", "CA"), ("Saint John's", "CA"), ("Sao Paulo", "BR"),
    ("Buenos Aires", "AR"), ("Santiago", "CL"), ("Lima", "PE"), ("Havana", "CU"), ("Tokyo", "JP"),
    ("Seoul", "KR"), ("Shanghai", "CN"), ("Hong Kong", "HK"), ("Mumbai", "IN"), ("Karachi", "PK"),
    ("Tehran", "IR"), ("Dubai", "AE"), ("Kathmandu", "NP"), ("Bangkok", "TH"), ("Jakarta", "ID"),
    ("Manila", "PH"), ("Sydney", "AU"), ("Adelaide", "AU"), ("Perth", "AU"), ("Auckland", "NZ"),
    ("Reykjavik", "IS"), ("Dublin", "IE"), ("Lisbon", "PT"), ("Athens", "GR"), ("Helsinki", "FI"),
    ("Kyiv", "UA"), ("Jerusalem", "IL"), ("Baghdad", "IQ"), ("Novosibirsk", "RU"), ("Vladivostok", "RU"),
]

MESES = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
LINEA = re.compile(r"^\S+\s+\w+ (\w+)\s+(\d+) (\d+):(\d+):(\d+) (-?\d+) UT = .* (\S+) isdst=\d gmtoff=(-?\d+)$")
EPOCA = dt.datetime(1970, 1, 1)


def zona_de(nombre, cc):
    texto = open(os.path.join(RAIZ, "data", "atlas.ini"), "rb").read().decode("cp1252")
    bloque = texto.split(f"[{cc}]\r\n", 1)[1].split("\r\n[", 1)[0]
    for l in bloque.split("\r\n"):
        if l.upper().startswith(nombre.upper() + "="):
            return l.split(",")[4]
    raise SystemExit(f"{nombre} ({cc}) is not in atlas.ini")


def historia(zona):
    salida = subprocess.run(["zdump", "-v", "-c", "1800,2040", zona], capture_output=True, text=True).stdout
    lineas = []
    for l in salida.splitlines():
        m = LINEA.match(l)
        if m:
            t = dt.datetime(int(m.group(6)), MESES.index(m.group(1)) + 1, int(m.group(2)),
                            int(m.group(3)), int(m.group(4)), int(m.group(5)))
            lineas.append((int((t - EPOCA).total_seconds()), int(m.group(8)), m.group(7)))
    instantes = [x[0] for x in lineas]
    cambios = [(lineas[i][0], lineas[i - 1][1], lineas[i][1]) for i in range(1, len(lineas))
               if lineas[i][1] != lineas[i - 1][1]]
    # the end of local mean time, also where the new clock kept its offset (Paris Mean Time)
    fin_lmt = None
    if lineas and lineas[0][2] == "LMT":
        fin_lmt = next((x[0] for x in lineas if x[2] != "LMT"), None)
    return instantes, [x[1] for x in lineas], cambios, fin_lmt


def offset_en(instantes, offsets, u):
    i = bisect.bisect_right(instantes, u) - 1
    return offsets[max(i, 0)]


def offset_local(instantes, offsets, local):
    """(offset, unique) of a local time given as seconds since 1970 of local clock time."""
    cercanos = {offset_en(instantes, offsets, local - d) for d in range(-50400, 50401, 1800)}
    validos = [o for o in cercanos if offset_en(instantes, offsets, local - o) == o]
    if len(validos) == 1:
        return validos[0], True
    if validos:
        return max(validos), False          # repeated: the first pass
    return offset_en(instantes, offsets, local - max(cercanos)), False   # skipped


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--salida", default=os.path.join(RAIZ, "tests", "core", "atlas_casos_iana.h"))
    args = ap.parse_args()
    random.seed(20240601)
    filas = []
    for nombre, cc in LUGARES:
        zona = zona_de(nombre, cc)
        instantes, offsets, cambios, primer_estandar = historia(zona)

        def caso(local, nota):
            if primer_estandar is not None and local - 50400 < primer_estandar:
                return
            off, unico = offset_local(instantes, offsets, local)
            t = EPOCA + dt.timedelta(seconds=local)
            filas.append((nombre, cc, t.year, t.month, t.day, t.hour, t.minute, -off / 3600,
                          nota if not unico else nota or "", zona))

        for _ in range(8):
            t = dt.datetime(random.randint(1900, 2025), 1, 1) + dt.timedelta(minutes=random.randint(0, 525599))
            caso(int((t - EPOCA).total_seconds()), "")
        elegidos = [c for c in cambios if c[0] < 0][-2:] + [c for c in cambios if 0 <= c[0] < 1767225600][-2:]
        for T, a, b in elegidos:
            antes = T + min(a, b) - 60
            despues = T + max(a, b)
            caso(antes - antes % 60, "minute before a change")
            caso(despues + (-despues) % 60, "first minute after a change")
        if zona in ("Europe/Madrid", "America/New_York"):
            T, a, b = [c for c in cambios if c[2] > c[1] and 2000 < (EPOCA + dt.timedelta(seconds=c[0])).year][0]
            caso(T + a + 1800, "skipped by a forward change: the old offset")
            T, a, b = [c for c in cambios if c[2] < c[1] and 2000 < (EPOCA + dt.timedelta(seconds=c[0])).year][0]
            caso(T + b + 1800, "repeated by a backward change: the first pass")

    with open(args.salida, "w", encoding="utf-8") as f:
        f.write("// Generated by tools/atlas/casos_iana.py from the IANA time-zone database (zdump -v).\n")
        f.write("// Place, country code, local date and clock time, offset in hours (universal time minus\n")
        f.write("// local time), and the zone the place belongs to.\n")
        f.write("#pragma once\n\nstruct CasoIana {\n    const char* lugar;\n    const char* pais;\n")
        f.write("    int anio, mes, dia, hora, minuto;\n    double zona;\n    const char* nota;\n    const char* regla;\n};\n\n")
        f.write("inline constexpr CasoIana kCasosIana[] = {\n")
        for r in filas:
            f.write(f'    {{"{r[0]}", "{r[1]}", {r[2]}, {r[3]}, {r[4]}, {r[5]}, {r[6]}, {r[7]:.10g}, "{r[8]}", "{r[9]}"}},\n')
        f.write("};\n")
    print(f"{len(filas)} cases")


if __name__ == "__main__":
    main()
