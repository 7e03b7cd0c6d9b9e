"""Small additive synthesizer shared by the sound effects and the music.

Voices return mono float arrays at RATE. The music renders into a circular buffer of exactly
the loop length, so a note still sounding at the end wraps onto the start and the loop has no
seam. Files leave as 16-bit PCM WAV and are converted with sox (CAF) or lame (MP3).
"""
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12)


def env_adsr(n, attack, decay, sustain, release, hold):
    """Attack/decay/sustain for `hold` seconds, then release; n samples in total."""
    t = np.arange(n) / RATE
    e = np.where(t < attack, t / max(attack, 1e-4),
                 sustain + (1 - sustain) * np.exp(-(t - attack) / max(decay, 1e-4)))
    rel = np.clip(1 - (t - hold) / max(release, 1e-4), 0, 1)
    return e * np.where(t > hold, rel, 1.0)


def additive(freq, dur, partials, decay_base, decay_per, vibrato=0.0, vib_rate=5.0, vib_delay=0.15):
    """Sum of harmonics; partial k has amplitude partials[k-1] and its own exponential decay."""
    n = int(dur * RATE)
    t = np.arange(n) / RATE
    vib = 1 + vibrato * np.sin(2 * np.pi * vib_rate * t) * np.clip((t - vib_delay) * 4, 0, 1)
    phase = 2 * np.pi * freq * np.cumsum(vib) / RATE
    out = np.zeros(n)
    for k, amp in enumerate(partials, start=1):
        if amp == 0 or freq * k > RATE / 2.2:
            continue
        out += amp * np.sin(k * phase) * np.exp(-t * (decay_base + decay_per * k))
    return out


def swept_tone(f, decay):
    """A sine following the per-sample frequency array f, decaying exponentially."""
    t = np.arange(len(f)) / RATE
    return np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t * decay)


def noise(n, seed):
    return np.random.default_rng(seed).uniform(-1, 1, n)


def one_pole_lowpass(x, cutoff):
    """First-order low-pass, run as an exact FIR of the decaying impulse response (vectorised)."""
    a = np.exp(-2 * np.pi * cutoff / RATE)
    taps = int(min(4096, max(8, 6 / (1 - a))))
    h = (1 - a) * a ** np.arange(taps)
    return np.convolve(x, h)[: len(x)]


def highpass(x, cutoff):
    return x - one_pole_lowpass(x, cutoff)


# ---- drums ----------------------------------------------------------------------------------

def kick(seed=0, level=1.0):
    n = int(0.35 * RATE)
    t = np.arange(n) / RATE
    body = swept_tone(50 + 90 * np.exp(-t * 30), 9)
    click = one_pole_lowpass(noise(n, seed), 3000) * np.exp(-t * 120) * 0.4
    return (body + click) * level


def snare(seed=1, level=1.0):
    n = int(0.25 * RATE)
    t = np.arange(n) / RATE
    tone = np.sin(2 * np.pi * 190 * t) * np.exp(-t * 25) * 0.5
    rattle = highpass(noise(n, seed), 1200) * np.exp(-t * 16)
    return (tone + rattle) * level


def hat(seed=2, level=1.0, length=0.06):
    n = int(length * RATE)
    t = np.arange(n) / RATE
    return highpass(highpass(noise(n, seed), 6000), 6000) * np.exp(-t * 60) * level * 1.6


# ---- output ---------------------------------------------------------------------------------

def normalise(x, peak=0.89):
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def write_wav(path, x):
    """x: float array, mono (n,) or stereo (n, 2), in [-1, 1]."""
    data = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1 if data.ndim == 1 else data.shape[1])
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def write_caf(path, x):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "x.wav")
        write_wav(wav, x)
        subprocess.run(["sox", wav, "-b", "16", "-e", "signed-integer", "-t", "caf", path], check=True)


def write_mp3(path, x, kbps=112):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "x.wav")
        write_wav(wav, x)
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-q", "2", "-b", str(kbps), "--cbr",
                        "--resample", "44.1", wav, path], check=True)
