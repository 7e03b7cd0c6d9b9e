#!/usr/bin/python3
"""Sound effects, 16-bit PCM CAF, mono 44.1 kHz, each short and distinct:

click  wooden tick of a button (level select, home)        ~0.08 s
coin   two-note bright chime when a coin is taken          ~0.45 s
smash  crunchy thud and falling rumble when respawning      ~0.55 s
slam   springy upward swoosh of a jump                      ~0.22 s
land   soft low thump of the feet meeting the ground        ~0.14 s
"""
import os

import numpy as np

from common import RES
from synth import RATE, additive, highpass, midi_hz, noise, normalise, one_pole_lowpass, swept_tone, write_caf


def fade_tail(x, ms=8):
    n = min(len(x), int(RATE * ms / 1000))
    x = x.copy()
    x[-n:] *= np.linspace(1, 0, n)
    return x


def click():
    n = int(0.08 * RATE)
    t = np.arange(n) / RATE
    tick = additive(1800, 0.08, [1, 0.4, 0.2], 70, 10) + additive(2900, 0.08, [0.6], 110, 0)
    body = additive(420, 0.08, [1, 0.3], 45, 5) * 0.7
    snap = highpass(noise(n, 10), 2500) * np.exp(-t * 400) * 0.8
    return tick + body + snap


def coin():
    first = additive(midi_hz(83), 0.09, [1, 0.0, 0.35, 0.0, 0.15], 6, 1.5)
    second = additive(midi_hz(88), 0.36, [1, 0.0, 0.3, 0.0, 0.12], 7, 2.0)
    sparkle = additive(midi_hz(100), 0.36, [1], 14, 0) * 0.18
    out = np.zeros(int(0.45 * RATE))
    out[: len(first)] += first
    s = int(0.075 * RATE)
    out[s: s + len(second)] += second + sparkle
    return out


def smash():
    n = int(0.55 * RATE)
    t = np.arange(n) / RATE
    boom = swept_tone(40 + 120 * np.exp(-t * 14), 6)
    crunch = one_pole_lowpass(noise(n, 11), 1800) * np.exp(-t * 11) * 1.6
    debris = np.zeros(n)
    rng = np.random.default_rng(12)
    for k in range(9):
        s = int(rng.uniform(0.03, 0.35) * RATE)
        m = int(0.04 * RATE)
        debris[s: s + m] += highpass(noise(m, 20 + k), 900)[: n - s] * np.exp(-np.arange(m) / RATE * 70)[: n - s] * 0.5
    return boom + crunch + debris


def slam():
    n = int(0.22 * RATE)
    t = np.arange(n) / RATE
    f = 220 * np.exp(t * 6.5)  # rising: the runner springs up
    tone = swept_tone(f, 9) + 0.3 * swept_tone(2 * f, 14)
    whoosh = highpass(one_pole_lowpass(noise(n, 13), 4000), 800) * np.sin(np.pi * t / t[-1]) * 0.5
    thud = np.sin(2 * np.pi * 90 * t) * np.exp(-t * 40)
    return tone * 0.8 + whoosh + thud * 0.8


def land():
    n = int(0.14 * RATE)
    t = np.arange(n) / RATE
    thump = swept_tone(70 + 60 * np.exp(-t * 40), 28)
    dust = one_pole_lowpass(noise(n, 14), 1200) * np.exp(-t * 35) * 0.7
    return thump + dust


EFFECTS = {"click": (click, 0.7), "coin": (coin, 0.8), "smash": (smash, 0.89), "slam": (slam, 0.7),
           "land": (land, 0.75)}


def main():
    for name, (fn, peak) in EFFECTS.items():
        write_caf(os.path.join(RES, "sfx", name + ".caf"), fade_tail(normalise(fn(), peak)))


if __name__ == "__main__":
    main()
