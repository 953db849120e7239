#!/usr/bin/env python3
"""Synthesizes Brindlewick's sounds into content/sounds.

    tools/gen_sounds.py              rewrite every sound in content/sounds
    tools/gen_sounds.py --out DIR    write them somewhere else

Python 3, standard library only. Every sound is built from sine partials, seeded noise and simple
filters, so the same constants give the same files, byte for byte. The files are mono 16-bit PCM
WAV at 22050 Hz, each normalised to its own peak level below full scale, so nothing clips.

Music
    bj       a cheerful tune in C major, 150 BPM, 16 bars (25.6 s): a square-ish lead over
             off-beat marimba chords, a bouncing bass and soft drums.
    ingame   the battle loop in A minor, 147 BPM, 8 bars (13.1 s): driving eighth-note bass,
             brass-like chord stabs, a heroic lead and busier drums.
    Both are rendered into a ring the length of the loop: whatever rings past the end (note tails,
    echoes) is added back at the start, so the last sample runs straight into the first and the
    track loops without a seam. The tempos give a whole number of samples per beat.

Effects
    button     a short round "plip" for every press
    coin       two rising square-ish notes with a seeded sparkle on top
    menu_show  a rising noise whoosh for a panel popping in
    menu_out   the falling whoosh for a panel popping out
    ATK01..    one punch or kick per ActionConfig row: a noise crack over a thump whose pitch drops;
               the script reads the rows from content/tables/ActionConfig.csv and stops with a
               message when a row has no voice in ATTACKS below.
"""

import argparse
import csv
import functools
import math
import os
import random
import struct
import sys
import wave

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SOUNDS = os.path.join(ROOT, "content", "sounds")
ACTION_CONFIG = os.path.join(ROOT, "content", "tables", "ActionConfig.csv")

RATE = 22050
FULL_SCALE = 32767
SEED = 1105  # every sound seeds its own generator from this and its name

# Peak level of each kind of sound (fraction of full scale): the music sits well under the effects.
MUSIC_PEAK = 0.5
BUTTON_PEAK = 0.6
COIN_PEAK = 0.7
MENU_PEAK = 0.55
ATTACK_PEAK = 0.9

# One voice per ActionConfig row. thump: start and end pitch (Hz), how fast the pitch drops and how
# long the body rings (s); crack: cutoff (Hz), decay (s) and level of the noise burst; drive:
# saturation that makes the hit punchier; length in seconds.
ATTACKS = {
    "ATK01": dict(f0=200, f1=70, pitch_tau=0.02, body_tau=0.045, cutoff=3800, crack_tau=0.02, crack=0.8,
                  drive=2.0, length=0.24),  # jab: quick and light
    "ATK02": dict(f0=170, f1=60, pitch_tau=0.025, body_tau=0.055, cutoff=3200, crack_tau=0.026, crack=0.75,
                  drive=2.3, length=0.28),  # cross: a little heavier
    "ATK03": dict(f0=150, f1=45, pitch_tau=0.04, body_tau=0.085, cutoff=2300, crack_tau=0.04, crack=0.7,
                  drive=2.6, length=0.42),  # the finishing kick: deep and long
    "ATK04": dict(f0=180, f1=58, pitch_tau=0.028, body_tau=0.06, cutoff=4300, crack_tau=0.03, crack=0.85,
                  drive=2.4, length=0.3),  # hook: a brighter slap
    "ATK05": dict(f0=220, f1=75, pitch_tau=0.022, body_tau=0.05, cutoff=5000, crack_tau=0.024, crack=0.9,
                  drive=2.2, length=0.28),  # uppercut: high and snappy
}


# ---- building blocks ---------------------------------------------------------------------------

def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def seconds(secs):
    """How many samples that many seconds take."""
    return int(round(secs * RATE))


def rng(name):
    return random.Random("%d:%s" % (SEED, name))


def partials(freq, amps, n):
    """Sum of harmonics k * freq with amplitudes amps[k-1], n samples, dropping those above 10 kHz."""
    keep = [(k, a) for k, a in enumerate(amps, 1) if a and k * freq < 10000]
    w = 2.0 * math.pi * freq / RATE
    return [sum(a * math.sin(k * w * i) for k, a in keep) for i in range(n)]


def pluck_env(n, attack, tau, gate, release):
    """Linear attack, exponential decay; after the gate (samples) a quick release to silence."""
    a = max(1, seconds(attack))
    out = []
    for i in range(n):
        t = i / RATE
        level = min(1.0, i / a) * math.exp(-t / tau)
        if i > gate:
            level *= math.exp(-(i - gate) / (release * RATE))
        out.append(level)
    return out


def fade_edges(samples, fade_in=0.001, fade_out=0.01):
    """Ramps the first and last few milliseconds so a one-shot starts and ends without a click."""
    n = len(samples)
    fi, fo = max(1, seconds(fade_in)), max(1, seconds(fade_out))
    for i in range(min(fi, n)):
        samples[i] *= i / fi
    for i in range(min(fo, n)):
        samples[n - 1 - i] *= i / fo
    return samples


def lowpass(samples, cutoff):
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    y, out = 0.0, []
    for x in samples:
        y += a * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    return [x - y for x, y in zip(samples, lowpass(samples, cutoff))]


def noise(r, n):
    return [r.uniform(-1.0, 1.0) for _ in range(n)]


def swept_bandpass(samples, cutoff_at, q=0.7):
    """State-variable band-pass whose centre follows cutoff_at(t) (Hz, kept below RATE / 6)."""
    low = band = 0.0
    out = []
    for i, x in enumerate(samples):
        f = 2.0 * math.sin(math.pi * min(cutoff_at(i / RATE), RATE / 6.0) / RATE)
        low += f * band
        high = x - low - q * band
        band += f * high
        out.append(band)
    return out


def glide(n, f_at, amp_at):
    """A sine whose pitch and level follow f_at(t) and amp_at(t)."""
    phase, out = 0.0, []
    for i in range(n):
        t = i / RATE
        phase += 2.0 * math.pi * f_at(t) / RATE
        out.append(amp_at(t) * math.sin(phase))
    return out


def mix(*layers):
    n = max(len(layer) for layer in layers)
    out = [0.0] * n
    for layer in layers:
        for i, x in enumerate(layer):
            out[i] += x
    return out


def normalise(samples, peak):
    top = max(abs(x) for x in samples)
    scale = peak * FULL_SCALE / top if top else 0.0
    return [int(round(x * scale)) for x in samples]


def write_wav(path, samples, peak):
    ints = normalise(samples, peak)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(ints), *ints))
    return len(ints)


# ---- instruments -------------------------------------------------------------------------------
# Each returns the samples of one note; notes of the same pitch and length are made once.

cached = functools.lru_cache(maxsize=None)  # the lists it hands out are read, never changed


# A 25% pulse, softened: bright enough to carry the tune, round enough to sit under the effects.
PULSE = [abs(math.sin(math.pi * k * 0.25)) / k ** 1.4 for k in range(1, 9)]


@cached
def lead(note, gate):
    n = gate + seconds(0.15)
    env = pluck_env(n, 0.006, 0.45, gate, 0.04)
    return [x * e for x, e in zip(partials(midi_hz(note), PULSE, n), env)]


@cached
def marimba(note):
    """Wooden bar: a fundamental with a fast-dying partial near four times its pitch."""
    f = midi_hz(note)
    n = seconds(0.35)
    w = 2.0 * math.pi * f / RATE
    return [min(1.0, i / 40) * (math.sin(w * i) * math.exp(-i / (0.12 * RATE)) +
                                0.3 * math.sin(3.93 * w * i) * math.exp(-i / (0.025 * RATE)))
            for i in range(n)]


@cached
def bass(note, gate):
    n = gate + seconds(0.05)
    env = pluck_env(n, 0.004, 0.22, gate, 0.02)
    return [x * e for x, e in zip(partials(midi_hz(note), [1.0, 0.45, 0.2, 0.08], n), env)]


@cached
def brass(note, gate):
    """Chord stab for the battle: a saw-like stack with a slow swell and a short ring-out."""
    n = gate + seconds(0.08)
    saw = [1.0 / k for k in range(1, 8)]
    env = pluck_env(n, 0.02, 0.3, gate, 0.04)
    return lowpass([x * e for x, e in zip(partials(midi_hz(note), saw, n), env)], 2200)


@cached
def kick(level):
    n = seconds(0.3)
    body = glide(n, lambda t: 48 + 110 * math.exp(-t / 0.03), lambda t: math.exp(-t / 0.11))
    return [level * x for x in body]


@cached
def snare(level):
    n = seconds(0.2)
    r = rng("snare")
    rattle = lowpass(highpass(noise(r, n), 900), 6000)
    tone = glide(n, lambda t: 190.0, lambda t: 0.6 * math.exp(-t / 0.04))
    return [level * (0.8 * x * math.exp(-i / (0.07 * RATE)) + y) for i, (x, y) in enumerate(zip(rattle, tone))]


@cached
def hat(level):
    n = seconds(0.06)
    r = rng("hat")
    return [level * x * math.exp(-i / (0.018 * RATE)) for i, x in enumerate(highpass(noise(r, n), 6000))]


@cached
def tom(note, level):
    n = seconds(0.3)
    f = midi_hz(note)
    return glide(n, lambda t: f * (1.0 + 0.5 * math.exp(-t / 0.03)), lambda t: level * math.exp(-t / 0.1))


# ---- arranging ---------------------------------------------------------------------------------

class Loop:
    """A ring of samples: what is placed past the end wraps around to the start."""

    def __init__(self, bpm, bars):
        self.beat = RATE * 60 // bpm
        assert self.beat * bpm == RATE * 60, "the tempo must give whole samples per beat"
        self.samples = [0.0] * (self.beat * 4 * bars)

    def at(self, beats):
        return int(round(beats * self.beat))

    def place(self, start_beats, sound, gain=1.0):
        ring, n = self.samples, len(self.samples)
        start = self.at(start_beats)
        for i, x in enumerate(sound):
            ring[(start + i) % n] += gain * x

    def melody(self, instrument, bars, gain, start_beats=0.0, legato=0.9):
        """bars: lists of (note or None, beats), four beats to a bar."""
        t = start_beats
        for bar in bars:
            assert abs(sum(b for _, b in bar) - 4) < 1e-9, bar
            for note, beats in bar:
                if note is not None:
                    self.place(t, instrument(note, self.at(beats * legato)), gain)
                t += beats

    def echo(self, dry, delay_beats, feedback, taps=3):
        """Adds the echoes of one part (its own ring) at delay_beats, each feedback times softer."""
        d, n = self.at(delay_beats), len(self.samples)
        for tap in range(1, taps + 1):
            g, shift = feedback ** tap, d * tap
            for i in range(n):
                self.samples[(i + shift) % n] += g * dry[i]


def chord_notes(name):
    """Triad in the marimba's octave (around middle C) and the root for the bass."""
    roots = {"C": 60, "Dm": 62, "Em": 64, "E": 64, "F": 65, "G": 67, "Am": 69}
    root = roots[name]
    third = 3 if name.endswith("m") else 4
    triad = [root, root + third, root + 7]
    return [n - 12 if n > 72 else n for n in triad], root - 24


q, e, h, dq = 1.0, 0.5, 2.0, 1.5  # quarter, eighth, half, dotted quarter

BJ_CHORDS = ["C", "G", "Am", "F", "C", "G", "F", "G", "F", "G", "Em", "Am", "Dm", "G", "F", "G"]
BJ_TUNE = [
    [(76, e), (79, e), (84, q), (83, e), (81, e), (79, q)],
    [(79, dq), (77, e), (76, e), (74, e), (71, q)],
    [(72, e), (76, e), (81, q), (79, e), (77, e), (76, q)],
    [(77, q), (76, e), (74, e), (72, h)],
    [(76, e), (79, e), (84, q), (83, e), (81, e), (79, q)],
    [(79, dq), (81, e), (83, e), (84, e), (86, q)],
    [(84, q), (81, e), (77, e), (81, q), (79, q)],
    [(79, e), (77, e), (76, e), (74, e), (71, q), (74, q)],
    [(81, q), (81, e), (79, e), (77, q), (72, q)],
    [(74, q), (74, e), (76, e), (79, h)],
    [(79, q), (79, e), (81, e), (83, q), (76, q)],
    [(84, dq), (83, e), (81, h)],
    [(77, q), (77, e), (76, e), (74, q), (81, q)],
    [(79, dq), (77, e), (74, h)],
    [(72, e), (74, e), (77, e), (81, e), (84, q), (81, q)],
    [(83, q), (86, q), (83, e), (81, e), (79, q)],
]


def make_bj():
    bpm, bars = 150, len(BJ_CHORDS)
    song = Loop(bpm, bars)

    tune = Loop(bpm, bars)
    tune.melody(lead, BJ_TUNE, 0.34)
    song.place(0, tune.samples)
    song.echo(tune.samples, 0.75, 0.28)

    for bar, name in enumerate(BJ_CHORDS):
        triad, root = chord_notes(name)
        t = bar * 4
        for beat, note in enumerate([root, root + 7, root + 12, root + 7]):  # oom-pah bounce
            song.place(t + beat, bass(note, song.at(0.6)), 0.27)
        for beat in range(4):  # chords on the off-beats
            for note in triad:
                song.place(t + beat + 0.5, marimba(note), 0.11)
        for beat in (0, 2):
            song.place(t + beat, kick(0.38))
        for beat in (1, 3):
            song.place(t + beat, snare(0.22))
        for eighth in range(8):
            song.place(t + eighth * 0.5, hat(0.12 if eighth % 2 else 0.07))
    return song.samples


IG_CHORDS = ["Am", "F", "C", "G", "Am", "F", "G", "E"]
IG_TUNE = [
    [(69, q), (72, e), (76, e), (81, dq), (79, e)],
    [(77, dq), (76, e), (72, q), (69, q)],
    [(67, e), (72, e), (76, e), (79, e), (84, q), (79, q)],
    [(83, dq), (81, e), (79, q), (74, q)],
    [(69, q), (72, e), (76, e), (81, dq), (79, e)],
    [(77, e), (76, e), (77, e), (81, e), (84, q), (81, q)],
    [(83, q), (79, q), (86, q), (83, q)],
    [(80, dq), (81, e), (83, q), (76, q)],
]


def make_ingame():
    bpm, bars = 147, len(IG_CHORDS)
    song = Loop(bpm, bars)

    tune = Loop(bpm, bars)
    tune.melody(lead, IG_TUNE, 0.32, legato=0.8)
    song.place(0, tune.samples)
    song.echo(tune.samples, 0.5, 0.22, taps=2)

    for bar, name in enumerate(IG_CHORDS):
        triad, root = chord_notes(name)
        if name == "E":
            triad = [64, 68, 71]  # the major dominant that pulls back to A minor
        t = bar * 4
        for eighth in range(8):  # driving eighths, an octave jump on the off-beat of 2 and 4
            note = root + 12 if eighth in (3, 7) else root
            song.place(t + eighth * 0.5, bass(note, song.at(0.4)), 0.28)
        for beat in (0, 1.5):
            for note in triad:
                song.place(t + beat, brass(note, song.at(0.35)), 0.1)
        for beat in (0, 1.5, 2, 3.5) if bar % 2 else (0, 1.5, 2):
            song.place(t + beat, kick(0.45))
        for beat in (1, 3):
            song.place(t + beat, snare(0.3))
        for sixteenth in range(16):
            song.place(t + sixteenth * 0.25, hat(0.09 if sixteenth % 2 == 0 else 0.05))
    # A tom run into the top of the loop.
    for i, note in enumerate([57, 55, 52, 48]):
        song.place(len(IG_CHORDS) * 4 - 1 + i * 0.25, tom(note, 0.35))
    return song.samples


# ---- effects -----------------------------------------------------------------------------------

def make_button():
    n = seconds(0.09)
    pop = glide(n, lambda t: 800 + 700 * math.exp(-t / 0.012), lambda t: math.exp(-t / 0.02))
    overtone = glide(n, lambda t: 2 * (800 + 700 * math.exp(-t / 0.012)), lambda t: 0.25 * math.exp(-t / 0.008))
    tick = [x * math.exp(-i / (0.002 * RATE)) * 0.5 for i, x in enumerate(highpass(noise(rng("button"), n), 3000))]
    return fade_edges(mix(pop, overtone, tick))


def make_coin():
    n = seconds(0.65)
    square = [1.0, 0.0, 0.33, 0.0, 0.2]
    first_len = seconds(0.075)
    first = fade_edges(partials(midi_hz(83), square, first_len), fade_in=0.0015, fade_out=0.004)
    second = partials(midi_hz(88), square, n - first_len)
    second = [x * min(1.0, i / 30) * math.exp(-i / (0.16 * RATE)) for i, x in enumerate(second)]
    tone = first + second

    r = rng("coin")
    sparkle = [0.0] * n
    for _ in range(7):
        start = seconds(r.uniform(0.08, 0.42))
        f = midi_hz(r.choice([95, 97, 100, 102, 104, 107]))  # E major pentatonic, two octaves up
        w = 2.0 * math.pi * f / RATE
        for i in range(min(seconds(0.25), n - start)):
            sparkle[start + i] += 0.22 * min(1.0, i / 40) * math.sin(w * i) * math.exp(-i / (0.035 * RATE))
    return fade_edges(mix(tone, sparkle))


def whoosh(name, length, lo, hi, rising):
    """Band-passed noise sweeping lo -> hi (or back), with a sine glide under it."""
    n = seconds(length)
    sweep = (lambda t: lo * (hi / lo) ** (t / length)) if rising else (lambda t: hi * (lo / hi) ** (t / length))
    peak_at = 0.7 if rising else 0.25

    def swell(t):
        x = t / length
        return math.sin(0.5 * math.pi * x / peak_at) ** 2 if x < peak_at else \
            math.cos(0.5 * math.pi * (x - peak_at) / (1.0 - peak_at)) ** 2

    air = swept_bandpass(noise(rng(name), n), sweep, q=0.9)
    air = [x * swell(i / RATE) for i, x in enumerate(air)]
    tone = glide(n, lambda t: sweep(t) * 0.3, lambda t: 0.15 * swell(t))
    return fade_edges(mix(air, tone))


def make_attack(name, v):
    n = seconds(v["length"])
    body = glide(n, lambda t: v["f1"] + (v["f0"] - v["f1"]) * math.exp(-t / v["pitch_tau"]),
                 lambda t: math.exp(-t / v["body_tau"]))
    r = rng(name)
    crack = lowpass(noise(r, n), v["cutoff"])
    crack = [v["crack"] * x * math.exp(-i / (v["crack_tau"] * RATE)) for i, x in enumerate(crack)]
    snap = lowpass(highpass(noise(r, seconds(0.006)), 2500), 8000)  # the first milliseconds of skin on skin
    snap = [0.5 * x * (1.0 - i / len(snap)) for i, x in enumerate(snap)]
    drive = v["drive"]
    hit = [math.tanh(drive * x) / math.tanh(drive) for x in mix(body, crack, snap)]
    return fade_edges(hit, fade_in=0.0005, fade_out=0.03)


# ---- output ------------------------------------------------------------------------------------

def attack_rows():
    with open(ACTION_CONFIG, newline="", encoding="utf-8") as f:
        return [row["Id"] for row in csv.DictReader(f)]


def sounds():
    """(file stem, samples, peak) of every sound, in the order they are written."""
    rows = attack_rows()
    missing = [row for row in rows if row not in ATTACKS]
    if missing:
        sys.exit("gen_sounds.py: ActionConfig rows without a voice in ATTACKS: " + ", ".join(missing))
    yield "bj", make_bj, MUSIC_PEAK
    yield "ingame", make_ingame, MUSIC_PEAK
    yield "button", make_button, BUTTON_PEAK
    yield "coin", make_coin, COIN_PEAK
    yield "menu_show", lambda: whoosh("menu_show", 0.32, 350, 3000, True), MENU_PEAK
    yield "menu_out", lambda: whoosh("menu_out", 0.28, 350, 3000, False), MENU_PEAK
    for row in rows:
        yield row, (lambda row=row: make_attack(row, ATTACKS[row])), ATTACK_PEAK


def main():
    parser = argparse.ArgumentParser(description="Synthesize Brindlewick's sounds.")
    parser.add_argument("--out", default=SOUNDS, help="folder for the .wav files (default content/sounds)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    total = 0
    for stem, make, peak in sounds():
        path = os.path.join(args.out, stem + ".wav")
        frames = write_wav(path, make(), peak)
        size = os.path.getsize(path)
        total += size
        print("%-10s %6.2f s %8d bytes" % (stem, frames / RATE, size))
    print("%-10s %17d bytes" % ("total", total))


if __name__ == "__main__":
    main()
