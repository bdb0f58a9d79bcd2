#!/usr/bin/env python3
"""Generates the shipped atlas: data/atlas.ini, data/HORA.ini and data/paises.txt.

Run by hand at development time on a Debian machine with the packages iso-codes,
tzdata and libgweather-4-common installed (zdump comes with the C library):

    python3 tools/atlas/genera_atlas.py [--salida data] [--hasta 2100]

The build never runs it: the generated files are committed. Standard library only.

Sources
- paises.txt: the ISO 3166-1 list of iso-codes (common names where the list has
  one; the few names that hold a comma are reworded, because the program splits
  place texts at commas).
- atlas.ini: the cities of libgweather's Locations.xml (name, coordinates, time-zone
  hint), plus the principal place of every zone of tzdata's zone.tab that the city
  list lacks. The city list's time-zone hints describe today's clocks only; where a
  country has zones whose histories differ, the zone is chosen by the rules in
  ZONA_POR_REGLA below (by state, coordinates or name) so that the history fits.
- HORA.ini: the history of every zone that atlas.ini names, read with `zdump -v`.

The time of a change
    Each HORA.ini entry gives the date and "hh:mm" of a change on the local clock.
    Of the two clocks that meet at a change (the one that ends and the one that
    starts) the entry gives the one that reads LATER: the new clock when clocks go
    forward, the old clock when they go back. That reading is rounded up to a whole
    minute. The look-up takes an entry when the birth's local clock time is not
    before it, so:
      - every local time that exists only once gets the offset IANA gives it;
      - a local time skipped by a forward change, and the first pass of a local
        time repeated by a backward change, keep the offset in force before the
        change (the reading that Python's zoneinfo gives with fold=0).
    Dates are Gregorian as in the zone database.

Entries
    Entry 0 is "01 Jan 0001" with the zone's local mean time from the database
    (the look-up replaces it by the place's own local mean time); entry 1 is the
    end of local mean time, the first change after which zdump no longer names the
    clock "LMT", kept even where the new clock keeps LMT's offset (Paris Mean Time
    from 1891: the capital's mean time was then the clock of the whole zone, not
    each place's own); every later entry is a change of the offset (other changes
    of name or daylight flag that keep the offset are left out). The history runs to
    the end of --hasta or to entry 300, whichever comes first; when cut at entry
    300 it ends on a change that sets clocks back (standard time). After the last
    entry the look-up keeps the last offset.

Place names
    atlas.ini is Windows-1252. Characters outside Windows-1252 are transliterated
    (decomposed to their base letter, or a small table: l-stroke to l and so on); a
    name that still holds one is left out. The key is the name with the accents that
    the program folds itself (acute, grave, circumflex, diaeresis on vowels, n-tilde)
    already folded, so a place is found whether typed with those accents or without.
    A key that keeps other non-ASCII letters (a-tilde, c-cedilla, o-slash ...) gets a
    second, plain-ASCII key with the same value. A name given to several places of
    one country becomes "Name (Region)" for each of them, so the user picks one in
    the atlas window rather than getting the wrong one silently; the few names of
    NOMBRE_SIN_REGION also keep the plain name for their best-known place.
"""

import argparse
import datetime as dt
import json
import math
import os
import re
import subprocess
import sys
import unicodedata
import xml.etree.ElementTree as ET

ISO_3166 = "/usr/share/iso-codes/json/iso_3166-1.json"
LOCATIONS = "/usr/share/libgweather-4/Locations.xml"
ZONEINFO = "/usr/share/zoneinfo"
ZONE_TAB = ZONEINFO + "/zone.tab"
TZDATA_ZI = ZONEINFO + "/tzdata.zi"

MAX_ENTRADAS = 301          # keys 0 to 300
MESES = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]

# Country names that hold a comma or read awkwardly, by ISO code.
NOMBRE_PAIS = {
    "BQ": "Bonaire Sint Eustatius and Saba",
    "CD": "Democratic Republic of the Congo",
    "FM": "Micronesia",
    "PS": "Palestine",
    "SH": "Saint Helena Ascension and Tristan da Cunha",
    "VG": "British Virgin Islands",
    "VI": "US Virgin Islands",
}

# ---------------------------------------------------------------- text rules

# The letters the program's own accent folding handles (quita_acentos).
PLIEGUE_PROGRAMA = {}
for base, letras in (("a", "áäâà"), ("e", "éëêè"), ("i", "íïîì"), ("o", "óöôò"), ("u", "úüûù")):
    for l in letras:
        PLIEGUE_PROGRAMA[l] = base
        PLIEGUE_PROGRAMA[l.upper()] = base.upper()
PLIEGUE_PROGRAMA["ñ"] = "n"
PLIEGUE_PROGRAMA["Ñ"] = "N"

TRANSLIT = {"ł": "l", "Ł": "L", "đ": "d", "Đ": "D", "ı": "i", "ħ": "h", "Ħ": "H",
            "ʻ": "'", "ʼ": "'", "’": "'", "‘": "'", "ə": "e", "Ə": "E"}
ASCII_TABLA = {"ø": "o", "Ø": "O", "æ": "ae", "Æ": "AE", "ß": "ss", "œ": "oe", "Œ": "OE",
               "þ": "th", "Þ": "Th", "ð": "d", "Ð": "D"}


def cabe_1252(c):
    try:
        c.encode("cp1252")
        return True
    except UnicodeEncodeError:
        return False


def a_1252(texto):
    """The text in characters of Windows-1252, or None when that is not possible."""
    r = []
    for c in texto:
        if cabe_1252(c):
            r.append(c)
            continue
        if c in TRANSLIT:
            r.append(TRANSLIT[c])
            continue
        base = "".join(x for x in unicodedata.normalize("NFKD", c) if not unicodedata.combining(x))
        if base and all(cabe_1252(x) for x in base):
            r.append(base)
        else:
            return None
    return "".join(r)


def pliega(texto):
    return "".join(PLIEGUE_PROGRAMA.get(c, c) for c in texto)


def a_ascii(texto):
    r = []
    for c in texto:
        if ord(c) < 128:
            r.append(c)
        elif c in ASCII_TABLA:
            r.append(ASCII_TABLA[c])
        else:
            r.append("".join(x for x in unicodedata.normalize("NFKD", c)
                             if not unicodedata.combining(x) and ord(x) < 128))
    return "".join(r)


def limpia_nombre(texto):
    """A name usable as a key or a field: no comma, '=', brackets or line ends."""
    texto = texto.split(",")[0]
    texto = re.sub(r"[=\[\]\r\n;]", " ", texto)
    return re.sub(r" +", " ", texto).strip()


def compara(texto):
    """The form two names are compared in when matching a city to a zone."""
    return re.sub(r"[^A-Z]", "", a_ascii(texto).upper())


def numero(x, decimales):
    t = f"{x:.{decimales}f}".rstrip("0").rstrip(".")
    return "0" if t in ("-0", "") else t


# ---------------------------------------------------------------- time zones

def lee_enlaces():
    enlaces = {}
    with open(TZDATA_ZI, encoding="utf-8") as f:
        for linea in f:
            if linea.startswith("L "):
                _, destino, nombre = linea.split()
                enlaces[nombre] = destino
    return enlaces


def canonica(zona, enlaces):
    vistas = set()
    while zona in enlaces and zona not in vistas:
        vistas.add(zona)
        zona = enlaces[zona]
    return zona


def coordenada_iso6709(t):
    """+DDMM[SS] or +DDDMM[SS] to decimal degrees."""
    signo = -1 if t[0] == "-" else 1
    d = t[1:]
    grados_len = 2 if len(d) in (4, 6) else 3
    g = int(d[:grados_len])
    m = int(d[grados_len:grados_len + 2])
    s = int(d[grados_len + 2:] or 0)
    return signo * (g + m / 60 + s / 3600)


def lee_zone_tab(enlaces):
    zonas = {}      # code -> list of (zone, lat, lon, comment)
    with open(ZONE_TAB, encoding="utf-8") as f:
        for linea in f:
            if linea.startswith("#") or not linea.strip():
                continue
            partes = linea.rstrip("\n").split("\t")
            cc, coords, zona = partes[0], partes[1], partes[2]
            m = re.match(r"([+-]\d+)([+-]\d+)", coords)
            lat, lon = coordenada_iso6709(m.group(1)), coordenada_iso6709(m.group(2))
            zonas.setdefault(cc, []).append((canonica(zona, enlaces), lat, lon,
                                             partes[3] if len(partes) > 3 else ""))
    return zonas


LINEA_ZDUMP = re.compile(r"^\S+\s+\w+ (\w+)\s+(\d+) (\d+):(\d+):(\d+) (-?\d+) UT = .* (\S+) isdst=(\d) gmtoff=(-?\d+)$")


def historia_zona(zona, hasta):
    """[(UT instant as datetime, offset seconds east, isdst, abbreviation)] of every line zdump gives."""
    salida = subprocess.run(["zdump", "-v", "-c", f"1,{hasta + 1}", zona],
                            capture_output=True, text=True, check=True).stdout
    lineas = []
    for l in salida.splitlines():
        m = LINEA_ZDUMP.match(l)
        if not m:
            continue
        mes = MESES.index(m.group(1)) + 1
        instante = dt.datetime(int(m.group(6)), mes, int(m.group(2)), int(m.group(3)),
                               int(m.group(4)), int(m.group(5)))
        lineas.append((instante, int(m.group(9)), int(m.group(8)), m.group(7)))
    return lineas


def cambios(lineas):
    """The offset at the start, the end of local mean time and every change of offset:
    [(UT instant, old, new, isdst)]. The end of local mean time is kept even when the new
    clock keeps its offset (a capital's mean time named after it, as Paris Mean Time), so
    that the look-up takes the place's own mean time only while local mean time held."""
    if not lineas:
        return 0, []
    inicial = lineas[0][1]
    en_lmt = lineas[0][3] == "LMT"
    r = []
    anterior = inicial
    for instante, off, isdst, abreviatura in lineas[1:]:
        fin_lmt = en_lmt and abreviatura != "LMT"
        if fin_lmt:
            en_lmt = False
        if off != anterior or fin_lmt:
            r.append((instante, anterior, off, isdst))
            anterior = off
    return inicial, r


def texto_offset(seg):
    signo = "-" if seg < 0 else "+"
    a = abs(seg)
    return f"{signo}{a // 3600:02d}{a % 3600 // 60:02d}{a % 60:02d}"


def entrada(fecha_local, seg):
    return (f"{fecha_local.day:02d} {MESES[fecha_local.month - 1]} {fecha_local.year:04d},"
            f"{fecha_local.hour:02d}:{fecha_local.minute:02d},{texto_offset(seg)}")


def entradas_zona(zona, hasta):
    inicial, lista = cambios(historia_zona(zona, hasta))
    # entry 0: local mean time (or the zone's first offset) from the year 1
    r = [entrada(dt.datetime(1, 1, 1), inicial)]
    detalle = []
    for instante, viejo, nuevo, isdst in lista:
        lectura = instante + dt.timedelta(seconds=max(viejo, nuevo))
        if lectura.second or lectura.microsecond:
            lectura = lectura.replace(second=0, microsecond=0) + dt.timedelta(minutes=1)
        detalle.append((lectura, viejo, nuevo))
        r.append(entrada(lectura, nuevo))
    if len(r) > MAX_ENTRADAS:
        r = r[:MAX_ENTRADAS]
        detalle = detalle[:MAX_ENTRADAS - 1]
        while len(detalle) > 1 and detalle[-1][2] > detalle[-1][1]:
            detalle.pop()
            r.pop()
    # the local readings must grow, or the look-up would read the history wrongly
    for a, b in zip(detalle, detalle[1:]):
        if b[0] <= a[0]:
            print(f"aviso: {zona}: changes at {a[0]} and {b[0]} out of order", file=sys.stderr)
    return r, detalle, inicial


def zona_estandar(detalle, inicial_seg, anio):
    """The lower offset in force during the year, in hours east (the standard time)."""
    en_vigor = inicial_seg
    offsets = set()
    for lectura, viejo, nuevo in detalle:
        if lectura.year < anio:
            en_vigor = nuevo
        elif lectura.year == anio:
            offsets.add(viejo)
            offsets.add(nuevo)
    offsets.add(en_vigor)
    return min(offsets) / 3600


# ---------------------------------------------------------------- zones of the cities

def distancia_km(lat1, lon1, lat2, lon2):
    f1, f2 = math.radians(lat1), math.radians(lat2)
    dl = math.radians(lon2 - lon1)
    c = math.sin(f1) * math.sin(f2) + math.cos(f1) * math.cos(f2) * math.cos(dl)
    return 6371 * math.acos(max(-1.0, min(1.0, c)))


def mas_cercana(lat, lon, zonas_pais, candidatas):
    mejor = None
    for z, zlat, zlon, _ in zonas_pais:
        if z in candidatas:
            d = distancia_km(lat, lon, zlat, zlon)
            if mejor is None or d < mejor[0]:
                mejor = (d, z)
    return mejor[1] if mejor else None


BR_ESTADOS = {
    "Acre": "America/Rio_Branco", "Alagoas": "America/Maceio", "Amapá": "America/Belem",
    "Amazonas": "America/Manaus", "Bahia": "America/Bahia", "Ceará": "America/Fortaleza",
    "Maranhão": "America/Fortaleza", "Mato Grosso": "America/Cuiaba",
    "Mato Grosso do Sul": "America/Campo_Grande", "Paraíba": "America/Fortaleza",
    "Pernambuco": "America/Recife", "Piauí": "America/Fortaleza",
    "Rio Grande do Norte": "America/Fortaleza", "Rondônia": "America/Porto_Velho",
    "Roraima": "America/Boa_Vista", "Sergipe": "America/Maceio", "Tocantis": "America/Araguaina",
    "Tocantins": "America/Araguaina",
}
MX_ESTADOS = {
    "Yucatán": "America/Merida", "Campeche": "America/Merida",
    "Nuevo León": "America/Monterrey", "Coahuila": "America/Monterrey",
    "Tamaulipas": "America/Monterrey", "Durango": "America/Monterrey",
    "Chihuahua": "America/Chihuahua", "Quintana Roo": "America/Cancun",
    "Sonora": "America/Hermosillo", "Sinaloa": "America/Mazatlan",
    "Baja California Sur": "America/Mazatlan", "Nayarit": "America/Mazatlan",
    "Baja California": "America/Tijuana",
}
MX_FRONTERA = {"Piedras Negras", "Nuevo Laredo", "Reynosa", "Matamoros"}
AR_CIUDADES = {
    "Comodoro Rivadavia": "America/Argentina/Catamarca", "Neuquén": "America/Argentina/Salta",
    "San Carlos de Bariloche": "America/Argentina/Salta", "Río Grande": "America/Argentina/Ushuaia",
    "San Miguel de Tucumán": "America/Argentina/Tucuman",
    "San Salvador de Jujuy": "America/Argentina/Jujuy",
    "Corrientes": "America/Argentina/Cordoba", "Formosa": "America/Argentina/Cordoba",
    "Paraná": "America/Argentina/Cordoba", "Posadas": "America/Argentina/Cordoba",
    "Puerto Iguazú": "America/Argentina/Cordoba", "Reconquista": "America/Argentina/Cordoba",
    "Resistencia": "America/Argentina/Cordoba", "Rosario": "America/Argentina/Cordoba",
    "Santa Fe": "America/Argentina/Cordoba",
}
RU_CIUDADES = {"Kemerovo": "Asia/Novokuznetsk", "Engel's": "Europe/Saratov",
               "Yuzhno-Sakhalinsk": "Asia/Sakhalin", "Udachnyy": "Asia/Yakutsk"}
CN_CIUDADES = {"Kashi": "Asia/Urumqi"}
# A name several places of a country share, typed alone, means this one.
NOMBRE_SIN_REGION = {
    ("US", "Washington"): "District of Columbia", ("US", "Las Vegas"): "Nevada",
    ("US", "Portland"): "Oregon", ("US", "Columbus"): "Ohio", ("US", "Kansas City"): "Missouri",
    ("US", "Jacksonville"): "Florida", ("US", "Richmond"): "Virginia", ("US", "Albany"): "New York",
}


def zona_por_regla(cc, estado, nombre, lat, lon, pista, zonas_pais):
    """The zone whose history fits the city, where the hint alone is not enough."""
    if cc == "US":
        if estado == "Indiana" and pista == "America/New_York":
            return "America/Indiana/Indianapolis"
        if estado == "Michigan" and pista == "America/New_York":
            return "America/Detroit"
        if estado == "Idaho" and lat > 45.6:
            return "America/Los_Angeles"
        if estado in ("Idaho", "Oregon") and pista == "America/Denver":
            return "America/Boise"
        if estado == "Alaska" and pista == "America/Anchorage":
            return mas_cercana(lat, lon, zonas_pais, {"America/Anchorage", "America/Juneau",
                               "America/Sitka", "America/Metlakatla", "America/Yakutat", "America/Nome"})
    if cc == "CA":
        if estado == "New Brunswick":
            return "America/Moncton"
        if estado == "Nova Scotia" and lon > -61.6:
            return "America/Glace_Bay"
        if estado == "Newfoundland and Labrador" and (lat > 53.5 or lon < -60):
            return "America/Goose_Bay"
        if estado == "Nunavut":
            return mas_cercana(lat, lon, zonas_pais, {"America/Iqaluit", "America/Rankin_Inlet",
                               "America/Resolute", "America/Cambridge_Bay"})
        if estado == "Northwest Territories" and lon < -130:
            return "America/Inuvik"
        if estado == "British Columbia" and lat > 55.5 and lon > -125:
            return "America/Dawson_Creek"
        if estado == "British Columbia" and lat < 52 and lon > -117.3:
            return "America/Edmonton"
        if estado == "Ontario" and lon < -90.6:
            return "America/Winnipeg"
    if cc == "MX":
        if nombre in MX_FRONTERA:
            return "America/Matamoros"
        if estado in MX_ESTADOS:
            return MX_ESTADOS[estado]
        return "America/Mexico_City"
    if cc == "BR":
        if pista in ("America/Eirunepe", "America/Noronha") or lon > -33:
            return "America/Noronha" if lon > -33 else pista
        if estado == "Pará":
            return "America/Santarem" if lon < -54.5 else "America/Belem"
        return BR_ESTADOS.get(estado, "America/Sao_Paulo")
    if cc == "AR":
        return AR_CIUDADES.get(nombre)
    if cc == "RU":
        return RU_CIUDADES.get(nombre)
    if cc == "CN":
        return CN_CIUDADES.get(nombre)
    if cc == "ES":
        if lat < 30:
            return "Atlantic/Canary"
        if lat < 36.0 and lon > -6:
            return "Africa/Ceuta"
        return "Europe/Madrid"
    if cc == "PT":
        if lon < -24:
            return "Atlantic/Azores"
        if lat < 34:
            return "Atlantic/Madeira"
        return "Europe/Lisbon"
    if cc == "CL":
        if lon < -100:
            return "Pacific/Easter"
        if lat < -48.6:
            return "America/Punta_Arenas"
        if lat < -43.6:
            return "America/Coyhaique"
        return "America/Santiago"
    if cc == "EC":
        return "Pacific/Galapagos" if lon < -85 else "America/Guayaquil"
    if cc == "NZ":
        return "Pacific/Chatham" if (lon < -170 or lon > 183) else "Pacific/Auckland"
    if cc == "KI":
        if -160 < lon < -150:
            return "Pacific/Kiritimati"
        if -175 < lon < -169:
            return "Pacific/Kanton"
        return "Pacific/Tarawa"
    if cc == "PF":
        if lat > -11:
            return "Pacific/Marquesas"
        if lon > -136:
            return "Pacific/Gambier"
        return "Pacific/Tahiti"
    if cc == "PS":
        return "Asia/Hebron" if lon > 34.6 else "Asia/Gaza"
    if cc == "GL":
        if lat > 76 and lon < -60:
            return "America/Thule"
        if lat > 76 and lon > -25:
            return "America/Danmarkshavn"
        if 69 < lat < 72 and lon > -25:
            return "America/Scoresbysund"
        return "America/Nuuk"
    if cc == "MY":
        return "Asia/Kuching" if lon > 109 else "Asia/Kuala_Lumpur"
    if cc == "UZ":
        return "Asia/Samarkand" if lon < 67.5 else "Asia/Tashkent"
    if cc == "ID":
        if lon >= 127:
            return "Asia/Jayapura"
        borneo = -4.5 < lat < 7.5 and 108.5 < lon < 119.3
        if borneo:
            return "Asia/Pontianak" if lon < 114.5 else "Asia/Makassar"
        if lon > 118.7 or (lat < -8 and lon >= 114.45):
            return "Asia/Makassar"
        return "Asia/Jakarta"
    return None


def elige_zona(cc, estado, nombre, lat, lon, pista, zonas, enlaces):
    zonas_pais = zonas.get(cc, [])
    # a city that gives its name to a zone of its country takes that zone
    clave = compara(nombre)
    for z, zlat, zlon, _ in zonas_pais:
        if compara(z.split("/")[-1].replace("_", " ")) == clave and distancia_km(lat, lon, zlat, zlon) < 150:
            return z
    regla = zona_por_regla(cc, estado, nombre, lat, lon, pista, zonas_pais)
    return canonica(regla or pista, enlaces)


# ---------------------------------------------------------------- the city list

def nombre_de(el):
    n = el.find("_name")
    if n is None:
        n = el.find("name")
    return n.text if n is not None else None


def lee_ciudades():
    raiz = ET.parse(LOCATIONS).getroot()
    ciudades = []       # (cc, country name, state, name, lat, lon, hint)

    def recorre(el, pista, cc, pais, estado):
        h = el.find("tz-hint")
        if h is not None:
            pista = h.text
        if el.tag == "country":
            cc = el.find("iso-code").text
            pais = nombre_de(el)
        elif el.tag == "state":
            estado = nombre_de(el)
        elif el.tag == "city":
            lat, lon = (float(x) for x in el.find("coordinates").text.split())
            ciudades.append((cc, pais, estado or "", nombre_de(el), lat, lon, pista))
            return
        for hijo in el:
            recorre(hijo, pista, cc, pais, estado)

    recorre(raiz, None, None, None, None)
    return ciudades


# ---------------------------------------------------------------- writing

def escribe_1252(ruta, lineas):
    with open(ruta, "wb") as f:
        for l in lineas:
            f.write(l.encode("cp1252") + b"\r\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--salida", default=os.path.join(os.path.dirname(__file__), "..", "..", "data"))
    ap.add_argument("--hasta", type=int, default=2100, help="last year of the histories")
    ap.add_argument("--anio", type=int, default=dt.date.today().year,
                    help="year whose standard time fills the zone field")
    args = ap.parse_args()

    enlaces = lee_enlaces()
    zonas = lee_zone_tab(enlaces)

    # countries
    iso = json.load(open(ISO_3166, encoding="utf-8"))["3166-1"]
    paises = {}
    for e in iso:
        cc = e["alpha_2"]
        paises[cc] = a_1252(NOMBRE_PAIS.get(cc) or e.get("common_name") or e["name"])

    # places
    lugares = {}        # cc -> list of [name, region, lat, lon, zone]
    omitidos = []
    for cc, pais, estado, nombre, lat, lon, pista in lee_ciudades():
        if cc not in paises:
            paises[cc] = a_1252(pais)
        n = a_1252(limpia_nombre(nombre))
        if not n or pista is None or abs(lat) > 90 or abs(lon) > 180:
            omitidos.append(nombre)
            continue
        zona = elige_zona(cc, estado, nombre, lat, lon, pista, zonas, enlaces)
        region = a_1252(limpia_nombre(estado)) or ""
        lugares.setdefault(cc, []).append([n, region, lat, lon, zona])
    # a place without state or province shows its country as region
    for cc, lista in lugares.items():
        for l in lista:
            if not l[1]:
                l.append(True)
                l[1] = limpia_nombre(paises.get(cc) or "")
    # the principal place of every zone the city list lacks
    for cc, lista in zonas.items():
        for z, zlat, zlon, comentario in lista:
            nombre = z.split("/")[-1].replace("_", " ")
            if any(compara(l[0]) == compara(nombre) for l in lugares.get(cc, [])):
                continue
            lugares.setdefault(cc, []).append([a_1252(nombre), limpia_nombre(paises.get(cc) or ""), zlat, zlon, z, True])

    # histories
    usadas = sorted({l[4] for lista in lugares.values() for l in lista})
    historias, estandar = {}, {}
    for z in usadas:
        entradas, detalle, inicial = entradas_zona(z, args.hasta)
        historias[z] = entradas
        estandar[z] = zona_estandar(detalle, inicial, args.anio)

    # atlas.ini
    lineas = ["; Places of the atlas: name=region,latitude,longitude,standard zone,time-zone rule",
              "; Generated by tools/atlas/genera_atlas.py; sources and licences in SOURCES."]
    total = 0
    for cc in sorted(lugares):
        lista = lugares[cc]
        claves = {}
        for l in lista:
            claves.setdefault(pliega(l[0]).upper(), []).append(l)
        filas = {}
        for clave, grupo in claves.items():
            # the same place twice (close, same zone): keep the first
            unicos = []
            for l in grupo:
                if not any(u[4] == l[4] and distancia_km(u[2], u[3], l[2], l[3]) < 30 for u in unicos):
                    unicos.append(l)
            if len(unicos) > 1:
                vistos = set()
                for l in unicos:
                    sin_estado = len(l) > 5
                    nombre = pliega(l[0]) if sin_estado else f"{pliega(l[0])} ({l[1]})"
                    if nombre.upper() in vistos:
                        continue
                    vistos.add(nombre.upper())
                    filas[nombre] = l
                    if NOMBRE_SIN_REGION.get((cc, pliega(l[0]))) == l[1]:
                        filas[pliega(l[0])] = l
            else:
                filas[pliega(unicos[0][0])] = unicos[0]
        salida = {}
        for nombre, l in filas.items():
            valor = f"{l[1]},{numero(l[2], 5)},{numero(l[3], 5)},{numero(estandar[l[4]], 2)},{l[4]}"
            salida.setdefault(nombre.upper(), (nombre, valor))
            plano = a_ascii(nombre)
            if plano != nombre:
                salida.setdefault(plano.upper(), (plano, valor))
        lineas.append(f"[{cc}]")
        for clave in sorted(salida):
            lineas.append(f"{salida[clave][0]}={salida[clave][1]}")
            total += 1
    escribe_1252(os.path.join(args.salida, "atlas.ini"), lineas)

    # HORA.ini
    lineas = ["; Time-zone histories: day Mon year,hh:mm (local clock),+hhmmss (local minus universal time)",
              "; Generated by tools/atlas/genera_atlas.py from the IANA time-zone database; see SOURCES."]
    for z in usadas:
        lineas.append(f"[{z}]")
        for i, e in enumerate(historias[z]):
            lineas.append(f"{i}={e}")
    escribe_1252(os.path.join(args.salida, "HORA.ini"), lineas)

    # paises.txt, in the order of its lines as text (the atlas window relies on it)
    lineas = sorted((f"{cc}/{n}" for cc, n in paises.items() if n), key=lambda t: t.upper().encode("cp1252"))
    escribe_1252(os.path.join(args.salida, "paises.txt"), lineas)

    print(f"{len(paises)} countries, {total} atlas keys, {len(usadas)} zones, "
          f"{len(omitidos)} names left out: {omitidos}", file=sys.stderr)


if __name__ == "__main__":
    main()
