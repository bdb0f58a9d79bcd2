#!/usr/bin/env python3
"""Writes data/termina.wav: the short two-note chime played when a graph run ends.

Two soft bell strikes (E5, then A5 a little later), each a sum of a few partials with
an exponential decay, 22050 Hz, 16-bit mono. Standard library only; the output is the
same on every run.

    python3 tools/sonido/genera_termina.py [OUT.wav]
"""
import math
import struct
import sys
import wave
from pathlib import Path

FRECUENCIA = 22050
DURACION = 1.2            # seconds
VOLUMEN = 0.32            # peak of the mix, as a fraction of full scale

# (start in seconds, fundamental in Hz)
GOLPES = [(0.0, 659.26), (0.16, 880.00)]
# bell partials: (ratio to the fundamental, amplitude, decay per second)
PARCIALES = [(1.0, 1.0, 3.2), (2.0, 0.35, 5.0), (3.0, 0.12, 7.5), (4.2, 0.05, 10.0)]
ATAQUE = 0.006            # seconds of fade-in, so the strike does not click


def muestra(t):
    total = 0.0
    for inicio, f0 in GOLPES:
        u = t - inicio
        if u < 0:
            continue
        entrada = min(1.0, u / ATAQUE)
        for razon, amplitud, caida in PARCIALES:
            total += entrada * amplitud * math.exp(-caida * u) * math.sin(2 * math.pi * f0 * razon * u)
    return total


def main():
    destino = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "data" / "termina.wav"
    n = int(FRECUENCIA * DURACION)
    valores = [muestra(i / FRECUENCIA) for i in range(n)]
    pico = max(abs(v) for v in valores) or 1.0
    # a last fade-out over 50 ms so the file ends in silence
    cola = int(0.05 * FRECUENCIA)
    datos = bytearray()
    for i, v in enumerate(valores):
        g = min(1.0, (n - 1 - i) / cola) if i >= n - cola else 1.0
        datos += struct.pack("<h", int(round(v / pico * VOLUMEN * g * 32767)))
    with wave.open(str(destino), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(FRECUENCIA)
        w.writeframes(bytes(datos))
    print(f"{destino}: {n} samples, {DURACION} s")


if __name__ == "__main__":
    main()
