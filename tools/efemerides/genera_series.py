#!/usr/bin/env python3
"""Writes tests/calc/referencia_series.h: the Sun, the Moon and its node, Mercury to Neptune
and Pluto at fixed instants, computed here from the published tables of the theories the
calculation core uses (solar theory of the 1900 epoch with its perturbations, the lunar
series, the mean orbital elements and the planetary perturbation series, Pluto's fixed
ellipse with its corrections), written out again apart from the core's own code.

    /usr/bin/python3 tools/efemerides/genera_series.py > tests/calc/referencia_series.h

The series are kept below as they are printed, one sum per line, and read by a small
parser, so that each line can be held against its printed source. Run by hand; the build
and the tests need only the header it writes.
"""
import math
import re
import sys

K = 0.017453292519943278          # degrees to radians
G = 57.29577951308238             # radians to degrees
PI = 3.14159265358979
DOS_PI = 6.28318530717958


def frac(x):
    return x - math.floor(x)


def mod360(x):
    return x - 360 * math.floor(x / 360)


def normaliza360(x):
    r = x - 360 * math.floor(x / 360)
    return r + 360 if r < 0 else r


def mod2pi(x):
    return x - DOS_PI * math.floor(x / DOS_PI)


def asin_seguro(x):
    return math.atan(x / (math.sqrt(1.000001 - x * x) + 9.999999e-21))


# ---------------------------------------------------------------- a parser for the printed sums

_FICHA = re.compile(r"\s*(?:(\d+\.\d*|\.\d+|\d+)|(sin|cos)|(M[1-7]|Mₛ|[νTPQSVWζψηθGHX])|([-−+()²]))")


def _fichas(texto):
    fichas, i = [], 0
    texto = texto.strip()
    while i < len(texto):
        m = _FICHA.match(texto, i)
        if not m:
            raise ValueError("cannot read %r" % texto[i:])
        numero, funcion, variable, signo = m.groups()
        if numero:
            fichas.append(("n", float(numero)))
        elif funcion:
            fichas.append(("f", funcion))
        elif variable:
            fichas.append(("v", variable))
        else:
            fichas.append(("s", "-" if signo == "−" else signo))
        i = m.end()
    return fichas


class _Lector:
    """expr := [+|-] term {(+|-) term}; term := factor {factor}; factor := number | variable[²]
    | (expr) | sin/cos followed by (expr) or by [number] variable."""

    def __init__(self, texto):
        self.f = _fichas(texto)
        self.i = 0

    def mira(self):
        return self.f[self.i] if self.i < len(self.f) else (None, None)

    def toma(self):
        t = self.mira()
        self.i += 1
        return t

    def expresion(self):
        signo = 1
        if self.mira() in (("s", "-"), ("s", "+")):
            signo = -1 if self.toma()[1] == "-" else 1
        partes = [(signo, self.termino())]
        while self.mira() in (("s", "-"), ("s", "+")):
            s = -1 if self.toma()[1] == "-" else 1
            partes.append((s, self.termino()))
        return lambda v: sum(s * t(v) for s, t in partes)

    def termino(self):
        factores = [self.factor()]
        while self.mira()[0] in ("n", "v", "f") or self.mira() == ("s", "("):
            factores.append(self.factor())

        def producto(v):
            p = 1.0
            for f in factores:
                p *= f(v)
            return p
        return producto

    def factor(self):
        clase, valor = self.toma()
        if clase == "n":
            return lambda v, x=valor: x
        if clase == "v":
            if self.mira() == ("s", "²"):
                self.toma()
                return lambda v, n=valor: v[n] * v[n]
            return lambda v, n=valor: v[n]
        if (clase, valor) == ("s", "("):
            e = self.expresion()
            if self.toma() != ("s", ")"):
                raise ValueError("unbalanced parenthesis")
            return e
        if clase == "f":
            fn = math.sin if valor == "sin" else math.cos
            if self.mira() == ("s", "("):
                self.toma()
                e = self.expresion()
                if self.toma() != ("s", ")"):
                    raise ValueError("unbalanced parenthesis")
                return lambda v: fn(e(v))
            veces = 1.0
            if self.mira()[0] == "n":
                veces = self.toma()[1]
            c, n = self.toma()
            if c != "v":
                raise ValueError("a function wants an argument")
            return lambda v: fn(veces * v[n])
        raise ValueError("unexpected %r" % valor)


def lee_suma(texto):
    lector = _Lector(texto)
    e = lector.expresion()
    if lector.i != len(lector.f):
        raise ValueError("left over in %r" % texto)
    return e


# The quantity each printed line sets, by the words before its "=".
_CANTIDADES = [("`correccion_longitud`", "lon"), ("`correccion_radio`", "rad"), ("δL", "dL"), ("B", "B"),
               ("δe", "de"), ("δa", "da"), ("δβ", "db")]


def lee_serie(lineas):
    serie = {}
    for linea in lineas:
        izquierda, derecha = linea.split(" = ", 1)
        clave = next(c for nombre, c in _CANTIDADES if izquierda.startswith(nombre))
        extra = None
        if ", with " in derecha:   # Mars: δL = ..., with X = ...
            derecha, definicion = derecha.split(", with ")
            nombre, formula = definicion.split(" = ")
            extra = (nombre.strip(), lee_suma(formula))
        serie[clave] = (lee_suma(derecha), extra)
    return serie


# ---------------------------------------------------------------- the perturbation series, as printed

SERIES_TEXTO = {
    1: [
        '`correccion_longitud` = 0.00204 cos(5M2 − 2M1 + 0.21328) + 0.00103 cos(2M2 − M1 − 2.8046) + 0.00091 cos(2M4 − M1 − 0.64582) + 0.00078 cos(5M2 − 3M1 + 0.17692)',
        '`correccion_radio` = 0.000007525 cos(2M4 − M1 + 0.925251) + 0.000006802 cos(5M2 − 3M1 − 4.53642) + 0.000005457 cos(2M2 − 2M1 − 1.24246) + 0.000003569 cos(5M2 − M1 − 1.35699)',
    ],
    2: [
        'δL = 0.00077 sin(4.1406 + 2.6227 T)',
        '`correccion_longitud` = 0.00313 cos(2Mₛ − 2M2 − 2.587) + 0.00198 cos(3Mₛ − 3M2 + 0.044768) + 0.00136 cos(Mₛ − M2 − 2.0788) + 0.00096 cos(3Mₛ − 2M2 − 2.3721) + 0.00082 cos(M4 − M2 − 3.6318)',
        '`correccion_radio` = 0.000022501 cos(2Mₛ − 2M2 − 1.01592) + 0.000019045 cos(3Mₛ − 3M2 + 1.61577) + 0.000006887 cos(M4 − M2 − 2.06106) + 0.000005172 cos(Mₛ − M2 − 0.508065) + 0.00000362 cos(5Mₛ − 4M2 − 1.81877) + 0.000003283 cos(4Mₛ − 4M2 + 1.10851) + 0.000003074 cos(2M4 − 2M2 − 0.962846)',
    ],
    3: [
        'δL = −0.01133 sin X − 0.00933 cos X, with X = 3M4 − 8M3 + 4Mₛ',
        '`correccion_longitud` = 0.00705 cos(M4 − M3 − 0.85448) + 0.00607 cos(2M4 − M3 − 3.2873) + 0.00445 cos(2M4 − 2M3 − 3.3492) + 0.00388 cos(Mₛ − 2M3 + 0.35771) + 0.00238 cos(Mₛ − M3 + 0.61256) + 0.00204 cos(2Mₛ − 3M3 + 2.7688) + 0.00177 cos(3M3 − M2 − 1.0053) + 0.00136 cos(2Mₛ − 4M3 + 2.6894) + 0.00104 cos(M4 + 0.30749)',
        '`correccion_radio` = 0.000053227 cos(M4 − M3 + 0.717864) + 0.000050989 cos(2M4 − 2M3 − 1.77997) + 0.000038278 cos(2M4 − M3 − 1.71617) + 0.000015996 cos(Mₛ − M3 − 0.969618) + 0.000014764 cos(2Mₛ − 3M3 + 1.19768) + 0.000008966 cos(M4 − 2M3 + 0.761225) + 0.000007914 cos(3M4 − 2M3 − 2.43887) + 0.000007004 cos(2M4 − 3M3 − 1.79573) + 0.00000662 cos(Mₛ − 2M3 + 1.97575) + 0.00000493 cos(3M4 − 3M3 − 1.33069) + 0.000004693 cos(3Mₛ − 5M3 + 3.32665) + 0.000004571 cos(2Mₛ − 4M3 + 4.27086) + 0.000004409 cos(3M4 − M3 − 2.02158)',
    ],
    4: [
        'δL = (0.331364 − 0.010281ν − 0.004692ν²) sin V − (0.035681 + 0.001208ν) cos Q sin ζ − (0.033839 + 0.001125ν) cos ζ sin Q + 0.018472 sin 2ζ + 0.013619 sin ζ + (0.007275 − 0.001253ν) sin Q sin ζ + 0.006717 sin 3ζ − 0.006675 cos 2ζ cos Q + 0.006417 sin 2ζ sin Q − (0.006333 − 0.001161ν) cos Q cos ζ − 0.004261 cos Q sin 2ζ − 0.003767 cos 2ζ sin Q − 0.003567 sin 2Q sin 2ζ + 0.003342 cos 2Q cos 2ζ + (0.003228 − 0.06443601ν + 0.002075ν²) cos V − (0.003083 + 0.000275ν − 0.000489ν²) sin 2V + 0.002775 sin 4ζ − 0.002664 cos 3ζ cos Q − 0.002572 sin 2Q sin ζ + 0.002472 sin W + 0.002439 sin 3ζ sin Q + 0.002178 cos Q + 0.002094 cos 2Q cos ζ',
        'B = 0.037761 cos Q sin ζ + 0.034036 cos ζ sin Q − (0.020428 + 0.000675ν − 0.000197ν²) cos V + (0.007269 + 0.000672ν) sin Q sin ζ + (0.007192 − 0.003147ν) sin V − 0.006603 cos Q cos ζ + 0.006158 cos Q sin 2ζ + 0.005614 cos 2ζ sin Q + 0.005547 cos 2Q cos ζ − 0.005356 sin 2Q sin ζ + 0.004483 cos ζ sin 2Q + 0.004403 cos 2Q sin ζ − 0.004344 sin Q + 0.002964 cos 3ζ sin Q + 0.002722 sin 2Q sin 2ζ − 0.002689 cos 2Q cos 2ζ − 0.002642 cos 2ζ sin 2Q − 0.002536 cos 2Q sin 2ζ',
        'δe (units of 0.0000001) = −6764 sin Q sin ζ + 6074 cos Q cos ζ + (3606 + 130ν − 43ν²) sin V + (1460 + 130ν) cos Q sin ζ + (1289 − 580ν) cos V + (1284 + 116ν) cos ζ sin Q − 1110 sin 2ζ sin Q + (1024 + 75ν) cos 2Q cos ζ − (997 − 108ν) cos ζ sin 2Q + 992 cos 2ζ cos Q − (956 − 99ν) cos 2Q sin ζ − (956 + 73ν) sin 2Q sin ζ − 817 cos Q + 508 cos 3ζ cos Q + 490 cos 2Q sin 2ζ + 480 cos 2ζ sin 2Q + 448 sin 2Q sin 2ζ − 437 cos 2Q cos 2ζ + 230 cos 4ζ cos Q − 224 sin 3ζ sin Q + 224 cos Q sin 2ζ − 204 sin Q + 188 cos 2ζ sin Q + 179 cos 2Q + 158 cos 2Q sin 3ζ + 148 cos 3ζ sin 2Q + 137 sin 2Q sin 3ζ − 132 cos 2Q cos 3ζ + 108 cos 5ζ cos Q',
        'δa (units of 0.000001 AU) = 693 cos 2ζ − 337 cos Q cos ζ + 312 cos 3ζ + 299 sin Q sin ζ − 263 cos V + 205 cos ζ + 204 cos Q sin 2ζ + 181 cos 2ζ sin Q + 147 cos 4ζ + 111 cos Q sin 3ζ − 111 cos 2ζ cos Q',
    ],
    5: [
        'δL = −(0.814181 − 0.01815ν + 0.016714ν²) sin V − 0.148811 sin ζ + (0.085581 + 0.002494ν) cos Q sin ζ + (0.081344 + 0.003206ν) cos ζ sin Q − 0.040786 sin 2ζ + (0.025328 − 0.003117ν) cos Q cos ζ − 0.0165 sin 2ζ sin Q − 0.015208 sin 3ζ + 0.015019 cos 2ζ sin Q + 0.014394 cos 2ζ cos Q − (0.010497 − 0.160906ν + 0.0041ν²) cos V + 0.009156 sin 2Q sin 2ζ + (0.008931 + 0.002728ν) sin Q sin ζ − 0.007986 sin W − 0.007736 cos 2Q cos 2ζ + 0.007581 sin 2V − 0.007528 cos 2Q cos 3ψ + 0.007525 sin 2Q sin 3ψ + 0.006369 sin 2Q sin ζ − 0.006339 sin 4ζ + 0.006319 cos 3ζ cos Q − 0.006244 sin Q − 0.005775 sin 3ζ sin Q − 0.005236 cos 2Q cos ζ',
        'B = −0.150383 cos Q cos ζ + (0.07710801 + 0.007186ν − 0.001533ν²) sin V − 0.075825 sin Q sin ζ − 0.072586 cos Q + (0.045803 − 0.014766ν − 0.000536ν²) cos V + 0.026897 cos 2ζ cos Q − 0.024839 sin 2ζ sin Q + (0.014861 + 0.001136ν) cos 2Q cos ζ − (0.013667 − 0.001239ν) cos 2Q sin ζ − (0.013597 + 0.001719ν) sin 2Q sin ζ + (0.013586 − 0.001375ν) cos 2Q cos 2ζ − (0.013064 + 0.001628ν) cos 2Q cos 2ζ + 0.011981 cos 2Q sin 2ζ + 0.010053 cos 3ζ cos Q − 0.008631 sin 3ζ sin Q − (0.007742 − 0.001517ν) cos ζ sin 2Q − 0.007075 sin ζ',
        'δe (units of 0.0000001) = 26599 cos ζ sin Q + (13381 + 1226ν − 253ν²) cos V − 12696 cos Q sin ζ + 12415 sin Q − (7927 − 2548ν − 91ν²) sin V − 4687 cos 2ζ sin Q − 4200 cos Q sin 2ζ − (2842 + 279ν) cos 2Q sin ζ − (2780 + 222ν) cos ζ sin 2Q + (2211 − 286ν) sin 2Q sin ζ − 2208 sin 2Q sin 2ζ + (2162 − 207ν) cos 2Q cos 2ζ + (2022 + 263ν) cos 2ζ sin 2Q − 1870 cos 3ζ sin Q − (1594 − 282ν) cos 2Q cos ζ − 1503 cos Q sin 3ζ − 821 cos 4ζ sin Q − 619 cos Q sin 4ζ − 568 sin 2Q sin 3ζ + 561 cos 2Q cos 3ζ + 497 cos 2ψ sin Q − 490 cos 2Q + 469 cos 2Q sin 3ψ + 467 cos 3ψ sin 2Q + 461 cos Q sin 2ψ + 412 sin 2ζ + (390 − 617ν) sin Q sin ζ − 382 cos 3ζ sin 4Q − 377 cos 5ζ sin Q − 376 cos 4Q sin 3ζ − 350 sin 2Q − 346 sin 2Q sin 4ζ + 343 cos 2Q cos 4ζ − (305 + 91ν) cos 2V − (282 + 1306ν) cos Q cos ζ − 271 cos 3Q cos 3ζ − 268 cos Q sin 5ζ + 262 sin 3Q sin 3ζ + 248 cos 3ζ sin 2Q + (248 − 121ν) sin 2V + 242 sin 2Q sin 3ψ − 242 cos 2Q cos 3ψ + 224 cos 2Q sin 3ζ + 208 cos 3Q cos ζ − 205 sin 3Q sin ζ + (165 − 204ν) sin 2ζ sin Q + (163 − 611ν) cos Q + (128 + 226ν) cos 2Q sin 2ζ − (86 − 230ν) cos 2ζ cos Q',
        'δa (units of 0.000001 AU) = 33629 cos ζ − 3081 cos 2ζ + 2933 cos V + 2885 cos Q cos ζ − 2812 sin Q sin ζ + 2206 cos Q sin ζ + (2172 + 102ν) cos 2ζ cos Q + 2138 cos ζ sin Q − 1590 cos Q sin 2ζ − 1423 cos 3ζ + 1098 sin Q − 999 cos 2ζ sin Q − 890 cos Q − 856 cos 2Q sin ζ − 778 cos ζ sin 2Q + 688 sin 2ζ sin Q − 671 cos 4ζ − 647 cos Q sin 3ζ − 642 cos 3ζ sin Q + 572 sin V + 495 cos 2ζ sin 2Q + 441 cos 2Q sin 2ζ − 427 sin 3Q sin ζ − 427 cos 3Q cos 3ζ + 398 sin 3Q sin 3ζ − 393 sin 3ζ sin Q + 344 cos 3Q cos ζ − 344 cos Q sin 4ζ − 325 cos 4ζ sin Q − 320 cos 5ζ + 296 cos 2Q cos 2ζ + 296 cos 3ζ cos Q − 267 sin 2Q sin 2ζ + 250 cos 3ζ sin 2Q − 228 sin 4ζ sin Q + 211 cos 2Q cos 3ζ',
        'δβ = 0.002108 sin 2Q sin 2ζ − 0.002075 cos 2Q cos 2ζ + 0.001261 cos 2ζ sin 2Q + 0.001236 cos 2Q sin 2ζ + 0.001069 cos Q cos ζ + 0.000747 cos ζ sin Q',
    ],
    6: [
        'δL = (0.864319 − 0.001583ν) sin H + (0.082222 − 0.006833ν) cos H + 0.036017 sin 2H + 0.008122 sin W − 0.003019 cos 2H',
        'B = 0.120303 sin H + (0.019472 − 0.000947ν) cos H + 0.006197 sin 2H',
        'δe (units of 0.0000001) = 20981 cos H − (3349 − 163ν) sin H + 1311 cos 2H',
        'δa (AU) = −0.003825 cos H',
        '`correccion_longitud` = −(0.038581 − 0.002031ν + 0.00191ν²) cos(S + η) + (0.034964 − 0.001038ν + 0.000868ν²) cos(2S + η) − 0.014808 sin ζ + (0.010122 − 0.0009879999ν) sin(S + η) + 0.009872 sin θ + 0.008803 sin 2θ − 0.005794 sin η + 0.005594 sin(3θ + S) − 0.004308 sin 3θ + 0.002347 cos η',
        'δβ = −0.000853 cos S cos η − 0.000642 cos η sin S − 0.000517 cos 4θ sin S − 0.000517 cos S sin 4η + 0.000458 sin S sin η + 0.000403 cos 2θ sin 2S + 0.000403 cos 2S sin 2θ − 0.000347 cos S sin η',
        '`correccion_radio` (units of 0.000001 AU) = −25948 + 5795 cos S sin η + 5702 cos η sin S + 4985 cos ζ + 3354 cos η + 1388 cos η sin 2S + 1388 cos 2S sin η + 1351 cos S cos η − 1230 cos S − 1165 sin S sin η + 904 cos 2θ + 894 cos θ − 894 cos 3θ',
    ],
    7: [
        'δL = −(0.589833 − 0.001089ν) sin H − (0.056094 − 0.004658ν) cos H − 0.024286 sin 2H',
        'B = −0.025303 cos H + 0.024039 sin H + 0.006206 sin 2H − 0.005992 cos 2H',
        'δe (units of 0.0000001) = 4389 sin H + 4262 cos H + 1129 sin 2H + 1089 cos 2H',
        'δa (units of 0.000001 AU) = 8189 cos H − 817 sin H + 781 cos 2H',
        '`correccion_longitud` = −0.009556 sin ζ − 0.005178 sin η − 0.002972 cos 2θ sin G − 0.002833 cos G sin 2θ + 0.002572 sin 2θ',
        'δβ = 0.000364 cos G sin 2θ + 0.000336 cos 2θ sin G',
        '`correccion_radio` (units of 0.000001 AU) = −40596 + 4992 cos ζ + 2744 cos η + 2044 cos θ + 1051 cos 2θ',
    ],
}

SERIES = {i: lee_serie(l) for i, l in SERIES_TEXTO.items()}

# ---------------------------------------------------------------- the Moon's terms: D, M, M', F, factor, coefficient

LUNA_LONGITUD = [
    (0, 0, 1, 0, '1', 6.28875),
    (2, 0, -1, 0, '1', 1.27402),
    (2, 0, 0, 0, '1', 0.658309),
    (0, 0, 2, 0, '1', 0.213616),
    (0, 1, 0, 0, 'E', -0.185596),
    (0, 0, 0, 2, '1', -0.114336),
    (2, 0, -2, 0, '1', 0.058793),
    (2, -1, -1, 0, 'E', 0.057212),
    (2, 0, 1, 0, '1', 0.05332),
    (2, -1, 0, 0, 'E', 0.045874),
    (0, -1, 1, 0, 'E', 0.041024),
    (1, 0, 0, 0, '1', -0.034718),
    (0, 1, 1, 0, 'E', -0.030465),
    (2, 0, 0, -2, '1', 0.015326),
    (0, 0, 1, 2, '1', -0.012528),
    (0, 0, -1, 2, '1', -0.01098),
    (4, 0, -1, 0, '1', 0.010674),
    (0, 0, 3, 0, '1', 0.010034),
    (4, 0, -2, 0, '1', 0.008548),
    (2, 1, -1, 0, 'E', -0.00791),
    (2, 1, 0, 0, 'E', -0.006783),
    (-1, 0, 1, 0, '1', 0.005162),
    (1, 1, 0, 0, 'E', 0.005),
    (2, -1, 1, 0, 'E', 0.004049),
    (2, 0, 2, 0, '1', 0.003996),
    (4, 0, 0, 0, '1', 0.003862),
    (2, 0, -3, 0, '1', 0.003665),
    (0, -1, 2, 0, 'E', 0.002695),
    (-2, 0, 1, -2, '1', 0.002602),
    (2, -1, -2, 0, 'E', 0.002396),
    (1, 0, 1, 0, '1', -0.002349),
    (2, -2, 0, 0, 'E2', 0.002249),
    (0, 1, 2, 0, 'E', -0.002125),
    (0, 2, 0, 0, 'E2', -0.002079),
    (2, -2, -1, 0, 'E2', 0.002059),
    (2, 0, 1, -2, '1', -0.001773),
    (2, 0, 0, 2, '1', -0.001595),
    (4, -1, -1, 0, 'E', 0.00122),
    (0, 0, 2, 2, '1', -0.00111),
    (-3, 0, 1, 0, '1', 0.000892),
    (2, 1, 1, 0, 'E', -0.000811),
    (4, -1, -2, 0, 'E', 0.000761),
    (0, -2, 1, 0, 'E2', 0.000717),
    (-2, -2, 1, 0, 'E2', 0.000704),
    (2, 1, -2, 0, 'E', 0.000693),
    (2, -1, 0, -2, 'E', 0.000598),
    (4, 0, 1, 0, '1', 0.00055),
    (0, 0, 4, 0, '1', 0.000538),
    (4, -1, 0, 0, 'E', 0.000521),
    (-1, 0, 2, 0, '1', 0.000486),
]

LUNA_LATITUD = [
    (0, 0, 0, 1, '1', 5.12819),
    (0, 0, 1, 1, '1', 0.280606),
    (0, 0, 1, -1, '1', 0.277693),
    (2, 0, 0, -1, '1', 0.173238),
    (2, 0, -1, 1, '1', 0.055413),
    (2, 0, -1, -1, '1', 0.046272),
    (2, 0, 0, 1, '1', 0.032573),
    (0, 0, 2, 1, '1', 0.017198),
    (2, 0, 1, -1, '1', 0.009266999),
    (0, 0, 2, -1, '1', 0.008823),
    (2, -1, 0, -1, 'E', 0.008247),
    (2, 0, -2, -1, '1', 0.004323),
    (2, 0, 1, 1, '1', 0.0042),
    (-2, -1, 0, 1, 'E', 0.003372),
    (2, -1, -1, 1, 'E', 0.002472),
    (2, -1, 0, 1, 'E', 0.002222),
    (2, -1, -1, -1, 'E', 0.002072),
    (0, -1, 1, 1, 'E', 0.001877),
    (4, 0, -1, -1, '1', 0.001828),
    (0, 1, 0, 1, 'E', -0.001803),
    (0, 0, 0, 3, '1', -0.00175),
    (0, -1, 1, -1, 'E', 0.00157),
    (1, 0, 0, 1, '1', -0.001487),
    (0, 1, 1, 1, 'E', -0.001481),
    (0, -1, -1, 1, 'E', 0.001417),
    (0, -1, 0, 1, 'E', 0.00135),
    (-1, 0, 0, 1, '1', 0.00133),
    (0, 0, 3, 1, '1', 0.001106),
    (4, 0, 0, -1, '1', 0.00102),
    (4, 0, -1, 1, '1', 0.000833),
    (0, 0, 1, -3, '1', 0.000781),
    (4, 0, -2, 1, '1', 0.00067),
    (2, 0, 0, -3, '1', 0.000606),
    (2, 0, 2, -1, '1', 0.000597),
    (2, -1, 1, -1, 'E', 0.000492),
    (-2, 0, 2, -1, '1', 0.00045),
    (0, 0, 3, -1, '1', 0.000439),
    (2, 0, 2, 1, '1', 0.000423),
    (2, 0, -3, -1, '1', 0.000422),
    (2, 1, -1, 1, 'E', -0.000367),
    (2, 1, 0, 1, 'E', -0.000353),
    (4, 0, 0, 1, '1', 0.000331),
    (2, -1, 1, 1, 'E', 0.000317),
    (2, -2, 0, -1, 'E2', 0.000306),
    (0, 0, 1, 3, '1', -0.000283),
]

# ---------------------------------------------------------------- mean orbital elements, Mercury to Neptune

# r (revolutions a century), L0, c2, c3, q, k; perihelion, eccentricity, inclination and node
# as polynomials in T (lowest power first); semi-major axis.
ELEMENTOS = {
    1: (415.2057519, 178.179078, 0.0003011, 0, 4.09237708983915, 0.0003011,
        (75.899697, 1.5554889, 0.0002947, 0), (0.20561421, 0.00002046, 0.00000003, 0),
        (7.002881, 0.0018608, -0.0000183), (47.145944, 1.1852083, 0.0001739, 0), 0.3870986),
    2: (162.5533664, 342.767053, 0.0003097, 0, 1.602168730773763, 0.0003097,
        (130.163833, 1.4080361, -0.0009764, 0), (0.00682069, -0.00004774, 0.000000091, 0),
        (3.393631, 0.0010058, -0.000001), (75.779647, 0.89985, 0.00041, 0), 0.7233316),
    3: (53.17137642, 293.737334, 0.0003107, 0, 0.5240710700675185, 0.0003107,
        (334.218203, 1.8407584, 0.0001299, -0.00000119), (0.0933129, 0.000092064, 0.000000077, 0),
        (1.850333, -0.000675, 0.0000126), (48.786442, 0.7709917, -0.0000014, -0.00000533), 1.5236883),
    4: (8.434172183, 238.049257, 0.0003347, -0.00000165, 0.08312941922293213, 0.00033305,
        (12.720972, 1.6099617, 0.00105627, -0.00000343), (0.04833475, 0.00016418, -0.0000004676, -0.0000000017),
        (1.308736, -0.0056961, 0.0000039), (99.443414, 1.01053, 0.00035222, -0.00000851), 5.202561),
    5: (3.398638567, 266.564377, 0.0003245, -0.0000058, 0.03349787555829512, 0.0003187,
        (91.098214, 1.9584158, 0.00082636, 0.00000461), (0.05589232, -0.0003455, -0.000000728, 0.00000000074),
        (2.492519, -0.0039189, -0.00001549, 0.00000004), (112.790414, 0.8731951, -0.00015218, -0.00000531),
        9.554747),
    6: (1.194065406, 244.19747, 0.000316, -0.0000006, 0.01176902268073778, 0.00031539999999999997,
        (171.548692, 1.4844328, 0.0002372, -0.00000061), (0.0463444, -0.00002658, 0.000000077, 0),
        (0.772464, 0.0006253, 0.0000395), (73.477111, 0.4986678, 0.0013117, 0), 19.21814),
    7: (0.6107942056, 84.457994, 0.0003205, -0.0000006, 0.006020148329269673, 0.00031989999999999997,
        (46.727364, 1.4245744, 0.00039082, -0.000000605), (0.00899704, 0.00000633, -0.000000002, 0),
        (1.779242, -0.0095436, -0.0000091), (130.681389, 1.098935, 0, -0.000004718), 30.10957),
}


def polinomio(c, T):
    return sum(x * T ** n for n, x in enumerate(c))


def elementos(T):
    r = {}
    for i, (rev, l0, c2, c3, q, k, per, exc, inc, nodo, a) in ELEMENTOS.items():
        L = 360 * frac(T * rev) + l0 + c2 * T * T + c3 * T * T * T
        x = abs(L)
        t = (x / 360 - math.floor(x / 360)) * 360
        if L < 0:
            t = 360 - t
        r[i] = dict(L=t, n=q + k / 36525, per=polinomio(per, T), e=polinomio(exc, T), i=polinomio(inc, T),
                    nodo=polinomio(nodo, T), a=a)
    return r


# ---------------------------------------------------------------- Kepler, the Sun, the nutation

def kepler(M, e):
    Mp = M - math.floor(M / DOS_PI) * DOS_PI
    E = Mp
    r = E - e * math.sin(E) - Mp
    while abs(r) >= 1e-6:
        r = r / (1 - e * math.cos(E))
        E = E - r
        r = E - e * math.sin(E) - Mp
    return E, 2 * math.atan(math.sqrt((1 + e) / (1 - e)) * math.tan(E / 2))


def sol(T):
    """True longitude (radians), mean anomaly (radians), radius vector (AU)."""
    T2 = T * T
    L = 279.69668 + 0.0003025 * T2 + 360 * frac(100.0021359 * T)
    M = 358.47583 - (0.00015 + 3.3e-6 * T) * T2 + 360 * frac(99.99736042 * T)
    e = 0.016751 - 4.18e-5 * T - 1.26e-7 * T2
    E, v = kepler(M * K, e)
    A = (153.23 + 360 * frac(62.55209472 * T)) * K
    B = (216.57 + 360 * frac(125.1041894 * T)) * K
    C = (312.69 + 360 * frac(91.56766028 * T)) * K
    D = (350.74 - 0.00144 * T2 + 360 * frac(1236.853095 * T)) * K
    Ea = (231.19 + 20.2 * T) * K
    H = (353.4 + 360 * frac(183.1353208 * T)) * K
    cl = 0.00134 * math.cos(A) + 0.00154 * math.cos(B) + 0.002 * math.cos(C) + 0.00179 * math.sin(D) + 0.00178 * math.sin(Ea)
    cr = 5.43e-6 * math.sin(A) + 1.575e-5 * math.sin(B) + 1.627e-5 * math.sin(C) + 3.076e-5 * math.cos(D) + 9.27e-6 * math.sin(H)
    theta = (L - M + cl) * K + v
    R = (1 - e * math.cos(E)) * 1.0000002 + cr
    while theta < 0:
        theta += DOS_PI
    while theta > DOS_PI:
        theta -= DOS_PI
    return theta, M * K, R


def nutacion(T):
    T2 = T * T
    L = 279.697 + 0.000303 * T2 + 360 * frac(100.0021358 * T)
    Lp = 270.434 - 0.001133 * T2 + 360 * frac(1336.855231 * T)
    M = 358.476 - 0.00015 * T2 + 360 * frac(99.99736056 * T)
    Mp = 296.105 + 0.009192 * T2 + 360 * frac(1325.552359 * T)
    O = 259.183 + 0.002078 * T2 - 360 * frac(5.372616667 * T)
    # doubled arguments with 2k, single ones with k, as the arguments are written
    s = math.sin
    c = math.cos
    dpsi = ((-17.2327 - 0.01737 * T) * s(O * K) + (-1.2729 - 0.00013 * T) * s(L * 2 * K) + 0.2088 * s(O * 2 * K)
            - 0.2037 * s(Lp * 2 * K) + (0.1261 - 0.00031 * T) * s(M * K) + 0.0675 * s(Mp * K)
            - (0.0497 - 0.00012 * T) * s(L * 2 * K + M * K) - 0.0342 * s(Lp * 2 * K - O * K)
            - 0.0261 * s(Lp * 2 * K + Mp * K) + 0.0214 * s(L * 2 * K - M * K)
            - 0.0149 * s(L * 2 * K - Lp * 2 * K + Mp * K) + 0.0124 * s(L * 2 * K - O * K)
            + 0.0114 * s(Lp * 2 * K - Mp * K))
    deps = ((9.21 + 0.00091 * T) * c(O * K) + (0.5522 - 0.00029 * T) * c(L * 2 * K) - 0.0904 * c(O * 2 * K)
            + 0.0884 * c(Lp * 2 * K) + 0.0216 * c(L * 2 * K + M * K) + 0.0183 * c(Lp * 2 * K - O * K)
            + 0.0113 * c(Lp * 2 * K + Mp * K) - 0.0093 * c(L * 2 * K - M * K) - 0.0066 * c(L * 2 * K - O * K))
    return dpsi / 3600, deps / 3600


def sol_aparente(T):
    dpsi, _ = nutacion(T)
    theta, _, _ = sol(T)
    lam = theta * G + dpsi - 0.00569
    return lam, mod360(lam + 180)


# ---------------------------------------------------------------- the planets

def argumentos(T):
    a = {"T": T, "ν": T / 5 + 0.1}
    a["P"] = mod2pi(4.14473 + 52.9691 * T)
    a["Q"] = mod2pi(4.641118 + 21.32991 * T)
    a["S"] = mod2pi(4.250177 + 7.478172 * T)
    a["V"] = 5 * a["Q"] - 2 * a["P"]
    a["W"] = 2 * a["P"] - 6 * a["Q"] + 3 * a["S"]
    a["G"] = mod2pi(1.46205 + 3.81337 * T)
    a["H"] = 2 * a["G"] - a["S"]
    return a


def variables_de(i, base):
    v = dict(base)
    if i in (4, 5):
        v["ζ"] = v["Q"] - v["P"]
        v["ψ"] = v["S"] - v["Q"]
    elif i == 6:
        v["ζ"], v["η"], v["θ"] = v["S"] - v["P"], v["S"] - v["Q"], v["G"] - v["S"]
    elif i == 7:
        v["ζ"], v["η"], v["θ"] = v["G"] - v["P"], v["G"] - v["Q"], v["G"] - v["S"]
    return v


# how each summed quantity is stored: the factor per planet
def escala(clave, i):
    if clave in ("dL", "db"):
        return K
    if clave == "de":
        return 1e-7
    if clave == "da":
        return 1.0 if i == 6 else 1e-6
    if clave == "rad":
        return 1e-6 if i in (6, 7) else 1.0
    return 1.0   # B (degrees, used as B / e), correccion_longitud (degrees)


def planeta(i, T, el, sol_datos):
    """Geocentric longitude, latitude and heliocentric longitude, degrees."""
    L_tierra, Ms, R = sol_datos
    base = argumentos(T)
    tau = 0.0
    for _ in range(2):
        v = variables_de(i, base)
        for k in range(1, 8):
            e = el[k]
            v["M%d" % k] = (e["L"] - e["per"] - tau * e["n"]) * K
        v["Mₛ"] = Ms
        q = dict(dL=0.0, B=None, de=0.0, da=0.0, db=0.0, lon=0.0, rad=0.0)
        for clave, (suma, extra) in SERIES[i].items():
            if extra:
                v[extra[0]] = extra[1](v)
            q[clave] = suma(v) * escala(clave, i)
        e = el[i]
        dM = 0.0
        if q["B"] is not None:
            dM = q["dL"] - K * q["B"] / e["e"]
        ep = e["e"] + q["de"]
        _, nu = kepler(v["M%d" % i] + dM, ep)
        r = (e["a"] + q["da"]) * (1 - ep * ep) / (1 + ep * math.cos(nu))
        u = K * (G * nu + e["per"] + G * (q["dL"] - dM))
        O = e["nodo"] * K
        I = e["i"] * K
        r = r + q["rad"]
        s = math.sin(u - O) * math.sin(I)
        beta = asin_seguro(s) + q["db"]
        l = math.atan(math.sin(u - O) * math.cos(I) / math.cos(u - O)) + O + K * q["lon"]
        if math.cos(u - O) < 0:
            l += PI
        if l < 0:
            l += DOS_PI
        if l > DOS_PI:
            l -= DOS_PI
        D = l - L_tierra
        rho2 = R * R + r * r - 2 * R * r * math.cos(beta) * math.cos(D)
        tau = math.sqrt(rho2) * 0.005775518
    if i >= 3:
        lam = math.atan(R * math.sin(D) / (r * math.cos(beta) - R * math.cos(D))) + l
    else:
        lam = math.atan(-r * math.cos(beta) * math.sin(D) / (R - r * math.cos(beta) * math.cos(D))) + L_tierra + PI
    while lam < 0:
        lam += DOS_PI
    while lam > DOS_PI:
        lam -= DOS_PI
    lat = math.atan(r * math.cos(beta) * s * math.sin(lam - l) / (math.cos(beta) * R * math.sin(D))) * G
    return lam * G, lat, l * G


# ---------------------------------------------------------------- the Moon and its node

def luna(d, T):
    Lp = 360 * frac(d / 27.32158213) + 270.434164 - (0.001133 - 0.0000019 * T) * T * T
    M = 360 * frac(d / 365.2596407) + 358.475833 - (0.00015 + 0.0000033 * T) * T * T
    Mp = 360 * frac(d / 27.55455094) + 296.104608 + (0.009192 + 0.0000144 * T) * T * T
    D = 360 * frac(d / 29.53058868) + 350.737486 - (0.001436 - 0.0000019 * T) * T * T
    F = 360 * frac(d / 27.21222039) + 11.250889 - (0.003211 + 0.0000003 * T) * T * T
    O = -360 * frac(d / 6798.363307) + 259.183275 + (0.002078 + 0.000022 * T) * T * T
    A = 51.2 + 20.2 * T
    B = 0.003964 * math.sin((346.56 + (132.87 - 0.0091731 * T) * T) * K)
    W = O + 275.05 - 2.3 * T
    sO = math.sin(O * K)
    Lp += 0.000233 * math.sin(A * K) + B + 0.001964 * sO
    M -= 0.001778 * math.sin(A * K)
    Mp += 0.000817 * math.sin(A * K) + B + 0.002541 * sO
    D += 0.002011 * math.sin(A * K) + B + 0.001964 * sO
    F += B - 0.024691 * sO - 0.004328 * math.sin(W * K)
    E = 1 - (0.002495 + 0.00000752 * T) * T
    factor = {"1": 1.0, "E": E, "E2": E * E}

    def suma(tabla):
        return sum(c * factor[f] * math.sin((a * D + b * M + cc * Mp + e * F) * K) for a, b, cc, e, f, c in tabla)
    lon = Lp + suma(LUNA_LONGITUD)
    while lon < 0:
        lon += 360
    while lon > 360:
        lon -= 360
    lat = suma(LUNA_LATITUD) * (1 - 0.0004664 * math.cos(O * K) - 0.0000754 * math.cos(W * K))
    return lon, lat


def nodo(T):
    Lp = 973563 + 1732564379 * T - 4 * T * T
    Gp = 1012395 + 6189 * T
    O = 933060 - 6962911 * T + 7.5 * T * T
    Ga = 1203586 + 14648523 * T - 37 * T * T
    D = 1262655 + 1602961611 * T - 5 * T * T
    Mp = (Lp - Ga) / 3600
    M = (Lp - D - Gp) / 3600
    F = (Lp - O) / 3600
    Dg = D / 3600
    s = lambda x: math.sin(x * K)
    n = O - 5392 * s(2 * Dg - 2 * F) - 541 * s(M) - 442 * s(2 * Dg) + 423 * s(2 * F) - 291 * s(2 * Mp - 2 * F)
    return mod360(n / 3600)


# ---------------------------------------------------------------- Pluto

def pluton(jd, d1900):
    if 2451545.5 < jd < 2458850.5:
        deriva = (jd - 2433283.5) / 36525 * 0.3
    elif jd > 2458850.5:
        deriva = (jd - 2433283.5) / 36525 * 0.58
    else:
        deriva = 0.0
    d = d1900 - 364.5
    Ls = normaliza360(278.965 + 0.985647342 * d)
    g = 281.235 + 0.0000469 * d
    Ms = Ls - g
    nus = Ms + 1.91934 * math.sin(Ms * K) + 0.02 * math.sin(2 * Ms * K)
    lams = normaliza360(g + nus)
    Rs = 0.999721 / (1 + 0.01675 * math.cos(nus * K))
    Xs, Ys = Rs * math.cos(lams * K), Rs * math.sin(lams * K)
    e, a, inc = 0.250236, 39.438712, 17.17047
    L = normaliza360(0.00397943 * d + 454.68)
    per = normaliza360(0 * d + 224.04756)
    O = normaliza360(0 * d + 109.7764)
    M = normaliza360(L - per) * K
    E = M
    for _ in range(16):
        E = M + e * math.sin(E)
    cosnu = (math.cos(E) - e) / (1 - e * math.cos(E))
    Eg = E * G
    nu = (PI / 2 - math.atan(cosnu / math.sqrt(1 - cosnu * cosnu))) * G
    if Eg > 180:
        nu = 360 - nu
    u = (nu + per - O) * K
    r = a * (1 - e * math.cos(Eg * K))
    I, Or = inc * K, O * K
    x = r * (math.cos(u) * math.cos(Or) - math.sin(u) * math.sin(Or) * math.cos(I))
    y = r * (math.sin(u) * math.cos(Or) * math.cos(I) + math.cos(u) * math.sin(Or))
    z = r * math.sin(u) * math.sin(I)

    def cuadrante(yy, xx):
        if xx == 0:
            return 4.712388980384685 if yy < 0 else 1.570796326794895
        if xx < 0:
            return math.atan(yy / xx) + PI
        t = math.atan(yy / xx)
        return t + DOS_PI if yy < 0 else t
    xg, yg = x + Xs, y + Ys
    lam = normaliza360(cuadrante(yg, xg) * G)
    lat = math.atan(z / math.sqrt(xg * xg + yg * yg)) * G
    lam += (51 * math.cos(((d / 365.25 + 1) - 95) * PI / 130) + 33 - 57.84) / 60
    lam = mod360(lam + deriva)
    helio = normaliza360(cuadrante(y, x) * G)
    return lam, lat, helio


# ---------------------------------------------------------------- the instants and the header

def instantes():
    # the two epochs of the theories, the thresholds of Pluto's drift, then one instant
    # every 1.9 years and a fraction from 1600 to 2400, so that every argument goes round;
    # each given with four decimals, which the header repeats exactly
    yield 2415020.0
    yield 2451545.0
    yield 2451546.5
    yield 2458851.5
    n = 0
    while True:
        jd = float("%.4f" % (2305447.8137 + n * 705.3495))
        if jd >= 2597641.5:
            break
        yield jd
        n += 1


def main():
    out = sys.stdout
    out.write("#pragma once\n")
    out.write("// Made by tools/efemerides/genera_series.py from the published tables of the theories; do not\n")
    out.write("// edit. Julian day, chart point (1 Sun, 2 node, 3 Moon, 4 to 10 Mercury to Neptune, 11 Pluto),\n")
    out.write("// geocentric longitude and latitude and heliocentric longitude, degrees, as each routine gives\n")
    out.write("// them (the Sun's longitude apparent and not reduced, the planets' without nutation).\n\n")
    out.write("struct ValorSerie {\n    double jd;\n    int punto;\n    double longitud, latitud, helio;\n};\n\n")
    out.write("inline constexpr ValorSerie kValoresSeries[] = {\n")
    for jd in instantes():
        d = jd - 2415020.0
        T = d / 36525
        lam, tierra = sol_aparente(T)
        out.write("    {%.4f, 1, %.10f, 0, %.10f},\n" % (jd, lam, tierra))
        out.write("    {%.4f, 2, %.10f, 0, 0},\n" % (jd, nodo(T)))
        lon, lat = luna(d, T)
        out.write("    {%.4f, 3, %.10f, %.10f, 0},\n" % (jd, lon, lat))
        theta, Ms, R = sol(T)
        el = elementos(T)
        for i in range(1, 8):
            lon, lat, hel = planeta(i, T, el, (theta + PI, Ms, R))
            out.write("    {%.4f, %d, %.10f, %.10f, %.10f},\n" % (jd, i + 3, lon, lat, hel))
        lon, lat, hel = pluton(jd, d)
        out.write("    {%.4f, 11, %.10f, %.10f, %.10f},\n" % (jd, lon, lat, hel))
    out.write("};\n")


if __name__ == "__main__":
    main()
