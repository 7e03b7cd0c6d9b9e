#!/usr/bin/python3
"""The two music loops, synthesized and encoded as MP3 (LAME, gapless length tag).

camp.mp3        calm: 80 bpm, D major, 30 bars = 90 s. Plucked arpeggios, soft pad, round bass,
                a flute-like melody in the middle sections, a shaker and a soft kick.
adventures.mp3  lively: 128 bpm, A minor, 48 bars = 90 s. Driving bass, marimba arpeggios in
                sixteenths, a square-ish lead, kick / snare / hats.

Each loop is an exact number of bars rendered into a circular buffer: tails (release, echo)
past the end wrap onto the start, so the end flows into the beginning without a seam.
Melodies are made per two-bar phrase from chord tones and scale steps with a fixed seed, and
phrases repeat (A A' B A') so the tune is recognisable.
"""
import os

import numpy as np

from common import RES
from synth import RATE, additive, env_adsr, hat, kick, midi_hz, normalise, snare, write_mp3

# Chord = (root midi, quality)
QUAL = {"maj": (0, 4, 7), "min": (0, 3, 7), "sus": (0, 5, 7)}


class Loop:
    def __init__(self, bpm, bars):
        self.beat = 60.0 / bpm
        self.n = int(round(bars * 4 * self.beat * RATE))
        self.buf = np.zeros((self.n, 2))

    def add(self, start_beat, sig, pan=0.0, gain=1.0):
        """Mixes a mono signal at a beat position, wrapping past the loop end."""
        i0 = int(round(start_beat * self.beat * RATE))
        idx = (i0 + np.arange(len(sig))) % self.n
        left, right = np.cos((pan + 1) * np.pi / 4), np.sin((pan + 1) * np.pi / 4)
        np.add.at(self.buf[:, 0], idx, sig * gain * left)
        np.add.at(self.buf[:, 1], idx, sig * gain * right)

    def echo(self, beats, feedback, taps, pan_swap=True):
        """Tapped echo, circular so the repeats of the last bar land on the first."""
        d = int(round(beats * self.beat * RATE))
        out = self.buf.copy()
        for k in range(1, taps + 1):
            shifted = np.roll(self.buf, d * k, axis=0)
            if pan_swap and k % 2:
                shifted = shifted[:, ::-1]
            out += shifted * feedback ** k
        self.buf = out


# ---- voices ---------------------------------------------------------------------------------

def pluck(m, dur):
    sig = additive(midi_hz(m), dur + 1.2, [1, 0.6, 0.35, 0.25, 0.14, 0.08, 0.05], 2.2, 0.9)
    n = len(sig)
    return sig * env_adsr(n, 0.003, 10, 1.0, 0.3, dur + 0.9)


def pad(m, dur):
    sig = additive(midi_hz(m), dur + 0.8, [1, 0.5, 0.25, 0.12], 0.05, 0.05, vibrato=0.003, vib_rate=0.7,
                   vib_delay=0.0)
    sig += additive(midi_hz(m) * 1.004, dur + 0.8, [0.7, 0.3, 0.1], 0.05, 0.05)
    return sig * env_adsr(len(sig), 0.5, 1.0, 0.8, 0.7, dur)


def bass(m, dur, bright=0.3):
    sig = additive(midi_hz(m), dur + 0.15, [1, bright, bright * 0.4], 1.5, 0.8)
    return sig * env_adsr(len(sig), 0.006, 0.4, 0.7, 0.08, dur)


def flute(m, dur):
    sig = additive(midi_hz(m), dur + 0.25, [1, 0.25, 0.08, 0.03], 0.2, 0.1, vibrato=0.006, vib_rate=5.2)
    return sig * env_adsr(len(sig), 0.06, 0.5, 0.85, 0.2, dur)


def lead(m, dur):
    sq = [1, 0, 1 / 3, 0, 1 / 5, 0, 1 / 7, 0, 1 / 9]
    sig = additive(midi_hz(m), dur + 0.15, sq, 0.6, 0.25, vibrato=0.005, vib_rate=6.0)
    return sig * env_adsr(len(sig), 0.01, 0.3, 0.7, 0.1, dur)


def marimba(m, dur):
    sig = additive(midi_hz(m), 0.5, [1, 0, 0, 0.25, 0, 0, 0, 0, 0, 0.06], 9, 2.5)
    return sig * env_adsr(len(sig), 0.002, 10, 1.0, 0.05, 0.45)


# ---- melody ---------------------------------------------------------------------------------

def scale_notes(tonic, minor, lo, hi):
    steps = (0, 2, 3, 5, 7, 8, 10) if minor else (0, 2, 4, 5, 7, 9, 11)
    return [m for m in range(lo, hi + 1) if (m - tonic) % 12 in steps]


def phrase(rng, chords, scale, rhythms, start_note):
    """Notes (beat, length, midi) for a phrase over the given chords (one chord per bar)."""
    notes, cur = [], start_note
    for bar, (root, q) in enumerate(chords):
        tones = {(root + iv) % 12 for iv in QUAL[q]}
        rhythm = rhythms[rng.integers(len(rhythms))]
        t = 0.0
        for k, length in enumerate(rhythm):
            strong = t in (0.0, 2.0)
            idx = scale.index(cur) if cur in scale else len(scale) // 2
            if strong:
                cands = [m for m in scale if m % 12 in tones and abs(m - cur) <= 5]
                cur = cands[rng.integers(len(cands))] if cands else cur
            else:
                idx = int(np.clip(idx + rng.choice([-2, -1, -1, 1, 1, 2]), 0, len(scale) - 1))
                cur = scale[idx]
            if length > 0:
                notes.append((bar * 4 + t, length, cur))
            t += abs(length)
    last_root, last_q = chords[-1]
    ends = [m for m in scale if m % 12 == (last_root + QUAL[last_q][0]) % 12 or m % 12 == (last_root + QUAL[last_q][2]) % 12]
    if notes and ends:
        b, l, m = notes[-1]
        notes[-1] = (b, l, min(ends, key=lambda e: abs(e - m)))
    return notes, cur


def melody(seed, chords, scale, rhythms, start, form):
    """Builds the tune from two-bar phrases; `form` names which phrase each two-bar slot uses
    (e.g. "AABA"): a letter seen before repeats that phrase on its own chords."""
    rng = np.random.default_rng(seed)
    made, out, cur = {}, [], start
    for slot, letter in enumerate(form):
        bars = chords[slot * 2: slot * 2 + 2]
        if letter not in made or letter.islower():
            made[letter], cur = phrase(rng, bars, scale, rhythms, cur)
        out += [(slot * 8 + b, l, m) for b, l, m in made[letter]]
    return out


# ---- the two loops --------------------------------------------------------------------------

def camp():
    bars = 30
    L = Loop(80, bars)
    D, Bm, G, A, Em, Fsm = (50, "maj"), (47, "min"), (43, "maj"), (45, "maj"), (52, "min"), (54, "min")
    A_sec = [D, Bm, G, A, D, Bm, G, A]
    B_sec = [G, D, Em, A, G, D, Fsm, Bm]
    end = [G, A, Em, A, G, A]
    prog = A_sec + B_sec + A_sec + end
    for bar, (root, q) in enumerate(prog):
        ch = [root + iv for iv in QUAL[q]]
        arp = [ch[0], ch[1] + 12, ch[2], ch[0] + 12, ch[2] + 12, ch[0] + 12, ch[2], ch[1] + 12]
        for k, m in enumerate(arp):
            L.add(bar * 4 + k * 0.5, pluck(m + 12, 0.45), pan=-0.35, gain=0.16)
        for m in ch:
            L.add(bar * 4, pad(m + 12, 4 * L.beat), pan=0.3, gain=0.05)
        L.add(bar * 4, bass(root - 12, 1.6 * L.beat), gain=0.42)
        L.add(bar * 4 + 2, bass(root - 12 + (7 if bar % 2 else 0), 1.6 * L.beat), gain=0.36)
        L.add(bar * 4, kick(seed=bar, level=0.22))
        for k in range(4):
            L.add(bar * 4 + k + 0.5, hat(seed=100 + bar * 4 + k, level=0.05, length=0.09), pan=0.4)
    scale = scale_notes(62, False, 66, 86)
    rhythms = [[1, 1, 1.5, 0.5], [1.5, 0.5, 2], [2, 1, 1], [1, 0.5, 0.5, 2], [3, -1]]
    tune = melody(7, prog[8:24], scale, rhythms, 74, "ABAC" + "DEAF")
    for b, l, m in tune:
        L.add(8 * 4 + b, flute(m, l * L.beat * 0.95), pan=0.1, gain=0.2)
    L.echo(0.75, 0.32, 3)
    return L.buf


def adventures():
    bars = 48
    L = Loop(128, bars)
    Am, F, C, G, Em, Dm = (45, "min"), (41, "maj"), (48, "maj"), (43, "maj"), (40, "min"), (38, "min")
    loop4 = [Am, F, C, G]
    B_sec = [F, G, Em, Am, Dm, F, G, G]
    prog = loop4 * 2 + loop4 * 4 + B_sec + loop4 * 4
    assert len(prog) == bars
    for bar, (root, q) in enumerate(prog):
        ch = [root + iv for iv in QUAL[q]]
        for k in range(8):
            m = root - 12 + (12 if k % 2 else 0)
            L.add(bar * 4 + k * 0.5, bass(m, 0.42 * L.beat, bright=0.6), gain=0.34)
        pattern = [ch[0], ch[1], ch[2], ch[0] + 12]
        for k in range(16):
            m = pattern[k % 4] + 24 + (12 if (k // 4) % 4 == 3 and k % 4 == 3 else 0)
            L.add(bar * 4 + k * 0.25, marimba(m, 0.2), pan=-0.4 + 0.8 * ((k % 4) / 3), gain=0.07 if k % 4 else 0.1)
        for m in ch:
            L.add(bar * 4, pad(m + 12, 4 * L.beat), pan=0.2, gain=0.035)
        # Drums: kick on 1 and 3 (and the "and" of 3), snare on 2 and 4, eighth hats.
        for b in (0, 2, 2.5):
            L.add(bar * 4 + b, kick(seed=bar * 3, level=0.55 if b != 2.5 else 0.35))
        for b in (1, 3):
            L.add(bar * 4 + b, snare(seed=bar * 7 + int(b), level=0.3), pan=0.1)
        for k in range(8):
            L.add(bar * 4 + k * 0.5, hat(seed=500 + bar * 8 + k, level=0.05 if k % 2 else 0.03), pan=0.35)
        if bar % 8 == 7:
            for k in range(4):
                L.add(bar * 4 + 3 + k * 0.25, snare(seed=900 + bar + k, level=0.16 + 0.04 * k), pan=-0.1)
    scale = scale_notes(57, True, 64, 88)
    rhythms = [[0.5, 0.5, 1, 0.5, 0.5, 1], [1, 0.5, 0.5, 2], [0.75, 0.75, 0.5, 1, 1], [1.5, 0.5, 1, 1],
               [0.5, 0.5, 0.5, 0.5, 2]]
    tune_a = melody(21, prog[8:24], scale, rhythms, 76, "ABAC" + "ABAD")
    tune_b = melody(22, prog[24:32], scale, [[2, 1, 1], [1, 1, 2], [3, 1]], 72, "EFGH")
    tune_c = melody(21, prog[32:48], scale, rhythms, 76, "ABAC" + "ABAD")
    for offset, tune in ((8, tune_a), (24, tune_b), (32, tune_c)):
        for b, l, m in tune:
            L.add(offset * 4 + b, lead(m, l * L.beat * 0.9), pan=0.15, gain=0.13)
    L.echo(0.75, 0.22, 2)
    return L.buf


def finish(buf):
    return np.tanh(normalise(buf, 1.0) * 1.1) * 0.9


def main():
    write_mp3(os.path.join(RES, "sounds", "camp.mp3"), finish(camp()))
    write_mp3(os.path.join(RES, "sounds", "adventures.mp3"), finish(adventures()))


if __name__ == "__main__":
    main()
