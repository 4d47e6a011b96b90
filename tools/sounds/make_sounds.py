#!/usr/bin/env python3
"""Makes every sound of the game and its three music loops from scratch, into assets/Audio:
22.05 kHz mono Ogg Vorbis. sox synthesises and shapes everything, espeak-ng speaks Ombry's lines
and oggenc encodes; the script itself only arranges notes and hits in time and measures the
result. Random choices (noise, the timing of claps and chirps) use fixed seeds, so running it
again with the same tools gives the same files. The output is committed: the game and its tests
need none of these tools.

    python3 tools/sounds/make_sounds.py [--assets DIR] [--only NAME...] [--report]
                                        [--spectrograms DIR]

Needs sox with libsox-fmt-all, espeak-ng and vorbis-tools. --report prints, for every clip, its
length, peak, loudness, the level of its first and last milliseconds and, for loops, the step at
the loop point; --spectrograms draws a PNG per clip.
"""

import argparse
import array
import math
import pathlib
import random
import shutil
import subprocess
import sys
import tempfile

RATE = 22050        # the rate of every clip
SYNTH_RATE = 88200  # tones are made at four times the rate, so their harmonics do not alias
PLUCK_RATE = 44100  # the only rates sox plucks strings at
PEAK_DB = -1.0      # every clip peaks here
LOUDNESS_DB = -14.0  # and no 0.4 s of it is louder than this (RMS), where its peak allows
EDGE_FADE = 0.002   # seconds of fade at the start and end of every clip that is not a loop
# A gentle compressor (2:1 above -26 dB) evens out every effect and line before its level is set,
# so that short peaks do not hold a clip's loudness down.
EVEN_OUT = ["compand", "0.003,0.15", "6:-80,-80,-26,-26,0,-13", "0", "-80"]

ROOT = pathlib.Path(__file__).resolve().parents[2]


class Workshop:
    """Runs the tools in a scratch folder and hands out fresh file names."""

    def __init__(self, folder):
        self.folder = pathlib.Path(folder)
        self.count = 0
        self.cache = {}

    def name(self, hint="part"):
        self.count += 1
        return str(self.folder / f"{self.count:05d}_{hint}.wav")

    @staticmethod
    def run(command):
        result = subprocess.run(command, capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit(f"failed: {' '.join(command)}\n{result.stderr}")
        return result.stdout

    def sox(self, inputs, effects, hint="part", combine=None):
        """sox with repeatable noise and no dither, to a 32-bit float file at RATE; `inputs` are
        file names or ("-n", rate, channels) for synthesis."""
        out = self.name(hint)
        command = ["sox", "-R", "-D", "-V1"]
        if combine:
            command.append(combine)
        for item in inputs:
            if isinstance(item, tuple) and item[0] == "-n":
                command += ["-r", str(item[1]), "-c", str(item[2]), "-n"]
            elif isinstance(item, tuple):  # (file, volume)
                command += ["-v", f"{item[1]:.6f}", item[0]]
            else:
                command.append(item)
        command += ["-r", str(RATE), "-c", "1", "-e", "floating-point", "-b", "32", out]
        self.run(command + [str(e) for e in effects])
        return out

    def synth(self, seconds, waves, effects=(), channels=1, hint="tone", rate=SYNTH_RATE):
        """Synthesises at `rate`: `waves` are synth's wave arguments (one set per channel, mixed
        down by a remix in `effects`), then brought to RATE."""
        return self.sox([("-n", rate, channels)],
                        ["synth", f"{seconds:.6f}"] + list(waves) + list(effects) + ["rate", "-v", RATE],
                        hint)

    def fit(self, path, samples, hint="fit"):
        """The file cut or padded with silence to exactly `samples` samples."""
        return self.sox([path], ["pad", "0", f"{samples}s", "trim", "0", f"{samples}s"], hint)

    def silence(self, samples):
        key = ("silence", samples)
        if key not in self.cache:
            self.cache[key] = self.sox([("-n", RATE, 1)], ["trim", "0", f"{samples}s"], "rest")
        return self.cache[key]

    def mix(self, parts, hint="mix"):
        """Sums (file, gain, start in seconds) parts; the result is as long as the longest."""
        inputs = []
        for path, gain, start in parts:
            if start > 0:
                path = self.sox([path], ["pad", f"{start:.6f}"], "shifted")
            inputs.append((path, gain))
        if len(inputs) == 1:
            return self.sox([inputs[0]], [], hint)
        return self.sox(inputs, [], hint, combine="-m")

    def concat(self, paths, hint="seq"):
        return self.sox(paths, [], hint)

    def effect(self, path, effects, hint="fx"):
        return self.sox([path], effects, hint)

    def samples(self, path):
        """The file's samples as floats."""
        raw = subprocess.run(["sox", path, "-t", "f32", "-e", "floating-point", "-"],
                             capture_output=True, check=True).stdout
        values = array.array("f")
        values.frombytes(raw)
        if sys.byteorder != "little":
            values.byteswap()
        return values

    def length(self, path):
        return len(self.samples(path))


# ------------------------------------------------------------------------------------------------
# Pitches and instruments

NOTE_OFFSETS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def frequency(note):
    """'A4' -> 440 Hz; sharps as 'F#5', flats as 'Bb4'."""
    letter, rest = note[0], note[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    semitones = NOTE_OFFSETS[letter] + shift + 12 * (int(rest) - 4)
    return 440.0 * 2.0 ** (semitones / 12.0)


def bends(duration, contour, vibrato_rate=0.0, vibrato_depth=0.0, step=None):
    """Arguments of sox's bend effect: a pitch path through `contour` points (seconds, cents),
    with a vibrato of `vibrato_depth` cents at `vibrato_rate` Hz on top."""
    step = step or (1.0 / (2.0 * vibrato_rate) if vibrato_rate else 0.05)

    def path(t):
        for (t0, c0), (t1, c1) in zip(contour, contour[1:]):
            if t0 <= t <= t1:
                return c0 + (c1 - c0) * (t - t0) / max(t1 - t0, 1e-9)
        return contour[-1][1]

    args = []
    t = 0.0
    previous = path(0.0)
    sign = 1.0
    while t + step <= duration:
        depth = vibrato_depth(t) if callable(vibrato_depth) else vibrato_depth
        target = path(t + step) + sign * depth
        args.append(f"0,{target - previous:.1f},{step:.5f}")
        previous = target
        sign = -sign
        t += step
    return args


class Instruments:
    """Notes of exactly the asked number of samples, made once and reused."""

    def __init__(self, shop):
        self.shop = shop

    def note(self, kind, pitch, samples, **options):
        key = (kind, pitch, samples, tuple(sorted(options.items())))
        if key not in self.shop.cache:
            made = getattr(self, kind)(pitch, samples / RATE, **options)
            self.shop.cache[key] = self.shop.fit(made, samples, kind)
        return self.shop.cache[key]

    def organ(self, pitch, seconds, release=0.05):
        """A fairground organ pipe: a fundamental with an octave and a twelfth, a warble."""
        f = frequency(pitch)
        hold = max(seconds - release, 0.01)
        return self.shop.synth(seconds, ["sine", f, "sine", 2 * f, "sine", 3 * f, "sine", 4 * f],
                               ["remix", "1v0.55,2v0.3,3v0.12,4v0.06", "tremolo", "6.5", "25",
                                "fade", "t", "0.012", f"{seconds:.5f}", f"{seconds - hold:.5f}"],
                               channels=4, hint="organ")

    def brass(self, pitch, seconds, bright=2400, release=0.06):
        """A bright horn: a band-limited sawtooth with a soft swell."""
        f = frequency(pitch)
        return self.shop.synth(seconds, ["sawtooth", f],
                               ["lowpass", bright, "lowpass", bright * 1.5,
                                "equalizer", 1200, "1q", "+4",
                                "fade", "q", "0.025", f"{seconds:.5f}", f"{release:.5f}"],
                               hint="brass")

    def bell(self, pitch, seconds):
        """A music-box tine: a ringing tone with two inharmonic partials and a quick decay."""
        f = frequency(pitch)
        return self.shop.synth(seconds, ["sine", f, "sine", 2.76 * f, "sine", 5.4 * f],
                               ["remix", "1v0.7,2v0.2,3v0.06",
                                "fade", "l", "0.002", f"{seconds:.5f}", f"{seconds * 0.98:.5f}"],
                               channels=3, hint="bell")

    def pluck(self, pitch, seconds, chord=None):
        """A plucked string; `chord` gives further pitches struck with it."""
        pitches = [pitch] + list(chord or [])
        waves = []
        for p in pitches:
            waves += ["pluck", frequency(p)]
        mixdown = ",".join(f"{i + 1}v{0.6 / len(pitches) ** 0.5:.3f}" for i in range(len(pitches)))
        return self.shop.synth(seconds, waves,
                               ["remix", mixdown, "lowpass", 5000,
                                "fade", "t", "0.003", f"{seconds:.5f}", "0.03"],
                               channels=len(pitches), hint="pluck", rate=PLUCK_RATE)

    def tuba(self, pitch, seconds):
        """A round bass note that fades while it sounds."""
        f = frequency(pitch)
        return self.shop.synth(seconds, ["triangle", f, "sine", 2 * f],
                               ["remix", "1v0.7,2v0.3", "lowpass", 900,
                                "fade", "h", "0.012", f"{seconds:.5f}", f"{seconds * 0.7:.5f}"],
                               channels=2, hint="tuba")

    def kick(self, pitch, seconds):
        hit = min(seconds, 0.22)
        return self.shop.synth(hit, ["sine", "130:42"],
                               ["fade", "l", "0.002", f"{hit:.5f}", f"{hit * 0.95:.5f}"],
                               hint="kick")

    def snare(self, pitch, seconds):
        hit = min(seconds, 0.16)
        return self.shop.synth(hit, ["whitenoise", "sine", 190],
                               ["remix", "1v0.6,2v0.35", "highpass", 180, "lowpass", 7000,
                                "fade", "l", "0.001", f"{hit:.5f}", f"{hit * 0.97:.5f}"],
                               channels=2, hint="snare")

    def hat(self, pitch, seconds):
        hit = min(seconds, 0.05)
        return self.shop.synth(hit, ["whitenoise"],
                               ["highpass", 7000, "fade", "l", "0.0005", f"{hit:.5f}",
                                f"{hit * 0.97:.5f}"],
                               hint="hat")


# ------------------------------------------------------------------------------------------------
# Music: every part is a list of (pitch or chord or None for a rest, beats)

def render_part(shop, instruments, part, kind, beat_samples, **options):
    """A part laid end to end, each note exactly its share of samples (rounded on the running
    position, so the part's length is exact)."""
    files = []
    position = 0.0
    for pitch, beats in part:
        start = round(position * beat_samples)
        position += beats
        samples = round(position * beat_samples) - start
        if pitch is None:
            files.append(shop.silence(samples))
        elif isinstance(pitch, (list, tuple)):
            files.append(instruments.note(kind, pitch[0], samples, chord=tuple(pitch[1:]),
                                          **options))
        else:
            files.append(instruments.note(kind, pitch, samples, **options))
    return shop.concat(files, f"part_{kind}")


CHORDS = {
    "F": ("F3", "A3", "C4"), "Bb": ("F3", "Bb3", "D4"), "C": ("E3", "G3", "C4"),
    "C7": ("E3", "Bb3", "C4"), "Gm": ("G3", "Bb3", "D4"), "Dm": ("F3", "A3", "D4"),
    "G": ("G3", "B3", "D4"), "D": ("F#3", "A3", "D4"), "Am": ("A3", "C4", "E4"),
}
BASS = {"F": "F2", "Bb": "Bb2", "C": "C3", "C7": "C3", "Gm": "G2", "Dm": "D3", "G": "G2",
        "D": "D3", "Am": "A2"}
FIFTH = {"F": "C3", "Bb": "F2", "C": "G2", "C7": "G2", "Gm": "D3", "Dm": "A2", "G": "D3",
         "D": "A2", "Am": "E3"}


def melody(text):
    """'C5:2 A4:1 -:1' -> [('C5', 2), ('A4', 1), (None, 1)]."""
    notes = []
    for token in text.split():
        pitch, beats = token.split(":")
        notes.append((None if pitch == "-" else pitch, float(beats)))
    return notes


def seamless_loop(shop, mixed, tail_effects):
    """Adds the room (`tail_effects`, such as reverb) as the loop would sound played over and
    over: the loop twice through the effect, keeping the second copy, whose start carries the
    first copy's tail."""
    samples = shop.length(mixed)
    twice = shop.concat([mixed, mixed], "twice")
    wet = shop.effect(twice, tail_effects, "room")
    return shop.effect(wet, ["trim", f"{samples}s", f"{samples}s"], "loop")


def waltz(shop, instruments):
    """The menus: a lilting show-ring waltz in F on a fairground organ, 147 beats a minute."""
    beat = RATE * 60 // 147
    tune = melody(
        "C5:2 A4:1 F5:2 C5:1 D5:1 C5:1 A4:1 G4:3 "
        "Bb4:2 G4:1 E5:2 D5:1 C5:1 Bb4:1 G4:1 F4:3 "
        "C5:2 A4:1 F5:2 A5:1 G5:1 F5:1 E5:1 D5:3 "
        "Bb4:2 D5:1 C5:2 A4:1 G4:1 A4:1 E4:1 F4:3 "
        "A5:2 G5:1 F5:2 D5:1 E5:1 F5:1 G5:1 C5:3 "
        "D5:2 E5:1 F5:2 C5:1 Bb4:1 A4:1 G4:1 F4:2 -:1")
    bars = "F F Bb C C7 C C7 F F F C Gm Bb F C F F Dm C C Gm F C7 F".split()
    bass, chords, ticks = [], [], []
    for chord in bars:
        bass += [(BASS[chord], 1), (None, 2)]
        chords += [(None, 1), (CHORDS[chord], 1), (CHORDS[chord], 1)]
        ticks += [(None, 1), ("x", 1), ("x", 1)]
    parts = [
        (render_part(shop, instruments, tune, "organ", beat), 0.55, 0),
        (render_part(shop, instruments, bass, "tuba", beat), 0.6, 0),
        (render_part(shop, instruments, chords, "pluck", beat), 0.45, 0),
        (render_part(shop, instruments, ticks, "hat", beat), 0.12, 0),
    ]
    return seamless_loop(shop, shop.mix(parts, "waltz"), ["reverb", "35", "50", "60"])


def practice_idle(shop, instruments):
    """Practice: a calm music-box tune in C over plucked arpeggios, 98 beats a minute."""
    beat = RATE * 60 // 98
    tune = melody(
        "E5:1 G5:1 C6:2 B5:1 A5:1 G5:2 A5:1 F5:1 D5:1 F5:1 E5:4 "
        "E5:1 G5:1 C6:1 E6:1 D6:2 B5:2 C6:1 A5:1 F5:1 D5:1 G5:4 "
        "F5:1 A5:1 G5:1 E5:1 D5:1 F5:1 E5:1 C5:1 D5:2 G4:1 B4:1 C5:3 -:1")
    bars = "C G Dm C C G F G F C G C".split()
    arpeggio, bass = [], []
    for chord in bars:
        low, mid, high = CHORDS[chord]
        arpeggio += [(low, 0.5), (mid, 0.5), (high, 0.5), (mid, 0.5)] * 2
        bass += [(BASS[chord], 2), (FIFTH[chord], 2)]
    parts = [
        (render_part(shop, instruments, tune, "bell", beat), 0.6, 0),
        (render_part(shop, instruments, arpeggio, "pluck", beat), 0.4, 0),
        (render_part(shop, instruments, bass, "tuba", beat), 0.45, 0),
    ]
    return seamless_loop(shop, shop.mix(parts, "practice"), ["reverb", "45", "50", "70"])


def galop(shop, instruments):
    """Performing: a quick circus galop in G on horns and organ, oom-pah bass and drums,
    150 beats a minute."""
    beat = RATE * 60 // 150
    a = ("D5:.5 G5:.5 B5:.5 G5:.5 D6:1 B5:1 C6:.5 A5:.5 F#5:.5 A5:.5 D6:1 A5:1 "
         "B5:.5 G5:.5 D5:.5 G5:.5 C6:.5 B5:.5 A5:.5 G5:.5 ")
    tune = melody(
        a + "F#5:.5 A5:.5 D6:.5 C6:.5 B5:1 G5:1 " +
        a + "A5:.5 F#5:.5 D5:.5 F#5:.5 G5:1 -:1 "
        "E5:.5 G5:.5 C6:.5 E6:.5 D6:1 C6:1 B5:.5 D6:.5 G5:.5 B5:.5 A5:2 "
        "A5:.5 C6:.5 F#5:.5 A5:.5 G5:.5 B5:.5 D6:.5 G6:.5 F#6:.5 E6:.5 D6:.5 C6:.5 B5:1 A5:1 " +
        a + "A5:.5 F#5:.5 D5:.5 F#5:.5 G5:1 -:1")
    section = "G G D D G C D G".split()
    bars = section + section + "C C G D D G D D".split() + section
    bass, chords, kick, snare, hat = [], [], [], [], []
    for chord in bars:
        bass += [(BASS[chord], 1), (FIFTH[chord], 1)]
        chords += [(None, 0.5), (CHORDS[chord], 0.5)] * 2
        kick += [("x", 1), ("x", 1)]
        snare += [(None, 1), ("x", 1)]
        hat += [("x", 0.5)] * 4
    parts = [
        (render_part(shop, instruments, tune, "brass", beat), 0.42, 0),
        (render_part(shop, instruments, tune, "organ", beat), 0.25, 0),
        (render_part(shop, instruments, bass, "tuba", beat), 0.6, 0),
        (render_part(shop, instruments, chords, "pluck", beat), 0.4, 0),
        (render_part(shop, instruments, kick, "kick", beat), 0.5, 0),
        (render_part(shop, instruments, snare, "snare", beat), 0.22, 0),
        (render_part(shop, instruments, hat, "hat", beat), 0.1, 0),
    ]
    return seamless_loop(shop, shop.mix(parts, "galop"), ["reverb", "25", "50", "50"])


# ------------------------------------------------------------------------------------------------
# Sound effects

def click(shop, _):
    """A short, dry tick."""
    return shop.synth(0.05, ["sine", 2300, "pinknoise", "sine", 1150],
                      ["remix", "1v0.5,2v0.3,3v0.3", "highpass", 500,
                       "fade", "q", "0.003", "0.05", "0.047"], channels=3)


def neigh(shop, _):
    """A whinny: a quavering squeal that jumps up, then shakes its way down, with breath."""
    seconds = 1.45
    path = [(0.0, -500), (0.1, 400), (0.25, 300), (1.0, -700), (1.45, -1100)]
    voice = shop.synth(seconds, ["sawtooth", 720],
                       ["bend", "-f", "80", "-o", "32"] +
                       bends(seconds, path, 11.0, lambda t: 40 + 140 * min(t / 0.5, 1.0)) +
                       ["tremolo", "11", "45",
                        "highpass", 350, "equalizer", 1300, "1.2q", "+9",
                        "equalizer", 2700, "1.5q", "+6", "lowpass", 5000,
                        "fade", "q", "0.05", f"{seconds}", "0.4"], hint="whinny")
    breath = shop.synth(seconds, ["pinknoise"],
                        ["bandpass", 1800, "0.8q", "tremolo", "11", "60",
                         "fade", "q", "0.08", f"{seconds}", "0.6"], hint="breath")
    snort = snort_burst(shop, 0.35)
    return shop.mix([(voice, 0.8, 0), (breath, 0.25, 0), (snort, 0.35, 1.3)])


def snort_burst(shop, seconds):
    """Air blown out through the nostrils, which flutter."""
    return shop.sox([("-n", SYNTH_RATE, 1)],
                    ["synth", f"{seconds}", "brownnoise", "synth", f"{seconds}", "sine", "amod",
                     "34", "highpass", 180, "bandpass", 900, "0.7q", "equalizer", 2500, "1q", "+4",
                     "fade", "q", "0.02", f"{seconds}", f"{seconds * 0.75:.4f}", "rate", "-v", RATE],
                    "snort")


def snort(shop, _):
    return shop.mix([(snort_burst(shop, 0.55), 1.0, 0), (snort_burst(shop, 0.25), 0.5, 0.62)])


def hoof(shop, pitch, weight=1.0):
    """One hoof on packed sand: a hollow knock and a dull thud under it."""
    knock = shop.synth(0.07, ["sine", pitch, "sine", pitch * 1.63, "pinknoise"],
                       ["remix", "1v0.45,2v0.3,3v0.35", "bandpass", pitch * 1.2, "1.5q",
                        "fade", "l", "0.0008", "0.07", "0.068"], channels=3, hint="knock")
    thud = shop.synth(0.11, ["sine", "170:70"], ["fade", "l", "0.001", "0.11", "0.105"],
                      hint="thud")
    return shop.mix([(knock, 0.8, 0), (thud, 0.6 * weight, 0)], "hoof")


def hoofbeats(shop, stride_seconds, strides, hits):
    """A looping pattern: `hits` are (seconds into the stride, knock pitch, loudness, weight).
    Each stride starts in the quiet before its first hit, so the loop starts and ends in
    silence."""
    stride = round(stride_seconds * RATE)
    rng = random.Random(stride)
    one = []
    for start, pitch, gain, weight in hits:
        one.append((hoof(shop, pitch, weight), gain, start))
    strides_files = []
    for _ in range(strides):
        jittered = [(path, gain * rng.uniform(0.85, 1.0), start + rng.uniform(0, 0.006))
                    for path, gain, start in one]
        strides_files.append(shop.fit(shop.mix(jittered), stride))
    return shop.concat(strides_files, "hoofbeats")


def trot(shop, _):
    """A two-beat trot, clip-clop: each diagonal pair lands almost together."""
    return hoofbeats(shop, 0.66, 4, [
        (0.03, 820, 1.0, 1.0), (0.048, 700, 0.6, 0.6),
        (0.36, 760, 0.9, 1.0), (0.377, 900, 0.55, 0.6)])


def gallop(shop, _):
    """A three-beat gallop: ta-ta-TUM, then the horse is in the air."""
    return hoofbeats(shop, 0.48, 4, [
        (0.03, 860, 0.7, 0.7), (0.105, 780, 0.8, 0.8), (0.185, 700, 1.0, 1.3)])


def stinger_trick_over(shop, inst):
    """The trick is over: a quick horn pickup into a ringing major chord with a sparkle."""
    def horn(pitch, seconds):
        return inst.note("brass", pitch, round(seconds * RATE), bright=3200, release=0.3)
    parts = [(horn("G4", 0.12), 0.5, 0.0), (horn("G4", 0.12), 0.5, 0.14)]
    for pitch in ("C5", "E5", "G5", "C6"):
        parts.append((horn(pitch, 1.1), 0.32, 0.28))
    for i, pitch in enumerate(("C6", "E6", "G6", "C7")):
        parts.append((inst.bell(pitch, 0.9), 0.35, 0.3 + 0.06 * i))
    return shop.effect(shop.mix(parts), ["reverb", "30", "50", "50"])


def trick_fail(shop, _):
    """A sad, muted trombone walking down: wah, wah, wah, waaah."""
    parts = []
    start = 0.0
    for pitch, seconds in (("G3", 0.32), ("F#3", 0.32), ("F3", 0.32), ("E3", 0.9)):
        f = frequency(pitch)
        effects = ["lowpass", 1100, "lowpass", 1600, "equalizer", 700, "1q", "+6"]
        if seconds > 0.5:
            effects = ["bend", "-f", "80", "-o", "32"] + bends(seconds, [(0, 0), (seconds, -40)],
                                                                6.0, 35) + effects
        effects += ["fade", "q", "0.04", f"{seconds}", "0.18"]
        parts.append((shop.synth(seconds, ["sawtooth", f], effects, hint="trombone"), 0.8, start))
        start += seconds - 0.02
    return shop.effect(shop.mix(parts), ["reverb", "20", "50", "40"])


def clap(shop, seed):
    """One pair of hands: a short crack of noise, its colour set by `seed`."""
    rng = random.Random(seed)
    centre = rng.uniform(900, 2200)
    return shop.synth(0.03, ["whitenoise"],
                      ["bandpass", f"{centre:.0f}", "1.2q", "fade", "l", "0.0005", "0.03", "0.029"],
                      hint="clap")


def applause(shop, seconds, clappers=10, seed=7, swell=0.4):
    """A crowd clapping: each clapper a train of claps at their own pace and colour."""
    rng = random.Random(seed)
    tracks = []
    for index in range(clappers):
        hands = clap(shop, seed * 100 + index)
        pace = rng.uniform(0.13, 0.22)
        t = rng.uniform(0.0, pace)
        hits = []
        while t < seconds - 0.05:
            hits.append((hands, rng.uniform(0.5, 1.0), t))
            t += pace * rng.uniform(0.85, 1.15)
        tracks.append((shop.fit(shop.mix(hits, "clapper"), round(seconds * RATE)), 0.5, 0.0))
    crowd = shop.mix(tracks, "applause")
    return shop.effect(crowd, ["reverb", "40", "50", "80", "fade", "t", f"{swell}",
                               f"{seconds}", f"{seconds * 0.45:.3f}"])


def cheers(shop, seconds, seed=3):
    """Voices in the crowd calling out: breathy vowels that rise and fall, and a whistle."""
    rng = random.Random(seed)
    parts = []
    for _ in range(5):
        start = rng.uniform(0.0, seconds * 0.4)
        length = rng.uniform(0.6, 1.1)
        base = rng.uniform(220, 420)
        voice = shop.synth(length, ["sawtooth", f"{base:.0f}", "pinknoise"],
                           ["remix", "1v0.5,2v0.5",
                            "bend", "-f", "50"] + bends(length, [(0, -200), (length * 0.3, 300),
                                                                 (length, -400)], 5.0, 30) +
                           ["bandpass", f"{rng.uniform(700, 1100):.0f}", "1.5q",
                            "equalizer", f"{rng.uniform(1800, 2600):.0f}", "2q", "+5",
                            "fade", "q", "0.08", f"{length:.3f}", f"{length * 0.5:.3f}"],
                           channels=2, hint="cheer")
        parts.append((voice, 0.35, start))
    whistle = shop.synth(0.7, ["sine", "2200:2900"],
                         ["bend", "-f", "50"] + bends(0.7, [(0, 0), (0.35, 200), (0.7, -300)]) +
                         ["fade", "q", "0.05", "0.7", "0.3"], hint="whistle")
    parts.append((whistle, 0.2, seconds * 0.25))
    return shop.mix(parts, "cheers")


def victory(shop, inst):
    """The result screen: a fanfare, then the crowd claps and cheers."""
    def horn(pitch, seconds, release=0.06):
        return inst.note("brass", pitch, round(seconds * RATE), bright=3000, release=release)
    parts = []
    t = 0.0
    for pitch, seconds in (("C5", 0.13), ("C5", 0.13), ("C5", 0.13), ("E5", 0.4), ("C5", 0.13),
                           ("E5", 0.13)):
        parts.append((horn(pitch, seconds), 0.45, t))
        t += seconds + 0.02
    for pitch in ("C5", "E5", "G5"):
        parts.append((horn(pitch, 1.3, release=0.5), 0.3, t))
    fanfare = shop.effect(shop.mix(parts, "fanfare"), ["reverb", "30", "50", "50"])
    return shop.mix([(fanfare, 0.9, 0.0), (applause(shop, 2.6), 0.6, 1.0),
                     (cheers(shop, 2.2), 0.7, 1.2)])


def fall(shop, _):
    """The rider hits the ground: a heavy thud and a spray of sand."""
    body = shop.synth(0.6, ["sine", "95:38"], ["fade", "l", "0.002", "0.6", "0.58"], hint="body")
    impact = shop.synth(0.35, ["brownnoise"], ["lowpass", 600, "fade", "l", "0.001", "0.35", "0.34"],
                        hint="impact")
    sand = shop.synth(0.7, ["pinknoise"], ["bandpass", 2500, "0.7q", "tremolo", "23", "50",
                                           "fade", "q", "0.01", "0.7", "0.6"], hint="sand")
    return shop.mix([(body, 0.9, 0.0), (impact, 0.7, 0.0), (sand, 0.25, 0.03)])


def drop(shop, _):
    """A card set down in its slot: a soft wooden thunk."""
    thunk = shop.synth(0.16, ["sine", "520:240", "sine", "1040:500"],
                       ["remix", "1v0.7,2v0.25", "fade", "l", "0.001", "0.16", "0.155"],
                       channels=2, hint="thunk")
    tap = shop.synth(0.02, ["pinknoise"], ["bandpass", 3000, "1q", "fade", "l", "0", "0.02", "0.02"],
                     hint="tap")
    return shop.mix([(thunk, 0.9, 0.0), (tap, 0.4, 0.0)])


def invalid(shop, _):
    """No: two low buzzes, the second lower."""
    parts = []
    for pitch, start in ((196.0, 0.0), (147.0, 0.17)):
        buzz = shop.synth(0.14, ["square", pitch],
                          ["lowpass", 1800, "fade", "q", "0.008", "0.14", "0.04"], hint="buzz")
        parts.append((buzz, 0.7, start))
    return shop.mix(parts)


def unlocked(shop, inst):
    """Something new: a rising run of music-box bells over a shimmering chord."""
    parts = []
    for i, pitch in enumerate(("C6", "E6", "G6", "C7", "E7", "G7")):
        parts.append((inst.bell(pitch, 1.0), 0.35, 0.07 * i))
    for pitch in ("C5", "G5", "E6"):
        pad = shop.synth(1.6, ["sine", frequency(pitch)],
                         ["tremolo", "7", "30", "fade", "q", "0.3", "1.6", "0.8"], hint="pad")
        parts.append((pad, 0.18, 0.3))
    rng = random.Random(11)
    for _ in range(8):
        sparkle = shop.synth(0.12, ["sine", f"{rng.uniform(3000, 6000):.0f}"],
                             ["fade", "l", "0.002", "0.12", "0.115"], hint="sparkle")
        parts.append((sparkle, 0.12, rng.uniform(0.4, 1.5)))
    return shop.effect(shop.mix(parts), ["reverb", "40", "50", "60"])


def crossfade_loop(shop, source, seconds, overlap):
    """A seamless loop of `seconds` from a longer `source`: its last `overlap` seconds fade into
    its first ones."""
    loop = round(seconds * RATE)
    join = round(overlap * RATE)
    head = shop.effect(source, ["trim", "0", f"{join}s", "fade", "q", f"{join}s"], "head")
    tail = shop.effect(source, ["trim", f"{loop}s", f"{join}s", "fade", "q", "0", f"{join}s",
                                f"{join}s"], "tail")
    joined = shop.mix([(head, 1.0, 0.0), (tail, 1.0, 0.0)], "joined")
    body = shop.effect(source, ["trim", f"{join}s", f"{loop - join}s"], "body")
    return shop.concat([joined, body], "loop")


def start_at_a_quiet_crossing(shop, loop):
    """Turns a loop so it starts where the sound is quiet and crosses zero, so its first and
    last samples are near silence; a loop turned round still joins up the same."""
    values = shop.samples(loop)
    window = RATE // 50
    best, best_level = 0, float("inf")
    for start in range(0, len(values) - window, window // 2):
        level = sum(abs(v) for v in values[start:start + window]) / window
        if level < best_level:
            best, best_level = start, level
    turn = min(range(best, best + window), key=lambda i: abs(values[i - 1]) + abs(values[i]))
    first = shop.effect(loop, ["trim", f"{turn}s"], "from")
    rest = shop.effect(loop, ["trim", "0", f"{turn}s"], "to")
    return shop.concat([first, rest], "turned")


def ambience(shop, _):
    """The countryside: wind in the grass and birds calling, as a loop."""
    seconds, overlap = 9.0, 1.0
    total = seconds + overlap
    wind = shop.synth(total, ["brownnoise", "pinknoise"],
                      ["remix", "1v0.8,2v0.15", "lowpass", 700, "highpass", 60,
                       "tremolo", "0.2", "35"], channels=2, hint="wind")
    rng = random.Random(5)
    parts = [(wind, 0.8, 0.0)]
    for _ in range(6):
        start = rng.uniform(0.3, seconds - 1.2)
        pitch = rng.uniform(2800, 4200)
        for chirp in range(rng.randint(2, 4)):
            note = shop.synth(0.08, ["sine", f"{pitch:.0f}:{pitch * 1.3:.0f}"],
                              ["fade", "q", "0.01", "0.08", "0.05"], hint="chirp")
            parts.append((note, 0.18, start + chirp * 0.11))
    bed = shop.mix(parts, "countryside")
    return start_at_a_quiet_crossing(shop, crossfade_loop(shop, bed, seconds, overlap))


def hoop_fire(shop, _):
    """The flaming hoop burning: a low roar that flickers, and crackles."""
    seconds, overlap = 3.0, 0.5
    total = seconds + overlap
    roar = shop.synth(total, ["brownnoise"], ["lowpass", 450, "tremolo", "9", "30",
                                              "tremolo", "3.1", "25"], hint="roar")
    rng = random.Random(9)
    parts = [(roar, 0.9, 0.0)]
    t = 0.05
    while t < total - 0.05:
        crack = shop.synth(0.012, ["whitenoise"],
                           ["highpass", f"{rng.uniform(1500, 4000):.0f}",
                            "fade", "l", "0", "0.012", "0.012"], hint="crack")
        parts.append((crack, rng.uniform(0.15, 0.5), t))
        t += rng.expovariate(14.0) + 0.01
    return start_at_a_quiet_crossing(shop, crossfade_loop(shop, shop.mix(parts, "fire"),
                                                         seconds, overlap))


# ------------------------------------------------------------------------------------------------
# Ombry's voice

def spoken(text, pitch=78, speed=165, bend_path=None):
    def make(shop, _):
        raw = shop.name("speech")
        shop.run(["espeak-ng", "-v", "en-us+f4", "-p", str(pitch), "-s", str(speed), "-a", "160",
                  "-w", raw, text])
        effects = ["silence", "1", "0.01", "-42d", "reverse", "silence", "1", "0.01", "-42d",
                   "reverse", "highpass", 140, "equalizer", 3200, "1.5q", "+4",
                   "treble", "+3", "5000"]
        voice = shop.effect(raw, effects, "voice")
        if bend_path:
            length = shop.length(voice) / RATE
            voice = shop.effect(voice, ["bend", "-f", "50"] +
                                bends(length, bend_path(length), step=0.04), "bent")
        return voice
    return make


# ------------------------------------------------------------------------------------------------
# The clips: file name, maker, whether it loops, and the encoder's quality

CLIPS = [
    ("Effects/UI_button_click", click, False, 3),
    ("Effects/Horse_neigh", neigh, False, 2),
    ("Effects/Horse_snort", snort, False, 2),
    ("Effects/Horse_trot", trot, True, 1),
    ("Effects/Horse_gallop", gallop, True, 1),
    ("Effects/Performance_Trick_Over", stinger_trick_over, False, 2),
    ("Effects/Trick_fail", trick_fail, False, 2),
    ("Effects/Victory_screen", victory, False, 1),
    ("Effects/Fall", fall, False, 2),
    ("Effects/Drop", drop, False, 3),
    ("Effects/Invalid_sound", invalid, False, 2),
    ("Effects/Country_side_ambience", ambience, True, 1),
    ("Effects/Ombry_celebrate", spoken("Yay! Hooray!", pitch=85), False, 2),
    ("Effects/Climb_up", spoken("Hup! Up we go!"), False, 2),
    ("Effects/Trick_unlocked", unlocked, False, 2),
    ("Effects/Ombry_Easy_Boy", spoken("Easy, boy!", pitch=70, speed=150), False, 2),
    ("Effects/Ombry_Woah_Boy", spoken("Woah, boy!", pitch=72, speed=150), False, 2),
    ("Effects/Ombry_Wohoo_we_made_it", spoken("Woohoo! We made it!", pitch=85), False, 2),
    ("Effects/Ombry_Yah", spoken("Yah!", pitch=80), False, 2),
    ("Effects/Ombry_Falliing",
     spoken("Whoa-aah!", pitch=90, speed=120,
            bend_path=lambda s: [(0, 0), (s * 0.3, 150), (s, -900)]), False, 2),
    ("Effects/Ombry_Fell_Down", spoken("Oops! I fell down.", pitch=72), False, 2),
    ("Effects/Ombry_Thanks_Boy", spoken("Thanks, boy!"), False, 2),
    ("Effects/Ombry_Nice_one", spoken("Nice one!", pitch=82), False, 2),
    ("Effects/Ombry_Well_done", spoken("Well done!", pitch=80), False, 2),
    ("Effects/Ombry_Good_job", spoken("Good job!", pitch=82), False, 2),
    ("Effects/Hoop_fire", hoop_fire, True, 1),
    ("Music/Normal", waltz, True, 2),
    ("Music/PracticeIdle", practice_idle, True, 2),
    ("Music/Perform", galop, True, 2),
]


def level_db(value):
    return 20.0 * math.log10(max(value, 1e-9))


def loudness(values):
    """The RMS of the loudest 0.4 s (a short clip counts as padded with silence to 0.4 s): how
    loud the clip sounds, as the ear adds up sound over a fraction of a second."""
    window = RATE * 2 // 5
    hop = RATE // 20
    squares = [v * v for v in values]
    running = [0.0]
    for square in squares:
        running.append(running[-1] + square)
    loudest = 0.0
    for start in range(0, max(len(values) - window, 0) + 1, hop):
        end = min(start + window, len(values))
        loudest = max(loudest, running[end] - running[start])
    return math.sqrt(loudest / window)


def finish(shop, made, loops, even_out):
    """Peak at PEAK_DB or, where that leaves the sound louder than LOUDNESS_DB, turned down to
    it; short fades at the ends of everything that does not loop. Returns a 16-bit file."""
    if even_out:
        made = shop.effect(made, EVEN_OUT, "even")
    values = shop.samples(made)
    peak = max(abs(v) for v in values)
    gain = 10 ** (PEAK_DB / 20) / peak
    level = loudness(values) * gain
    target = 10 ** (LOUDNESS_DB / 20)
    if level > target:
        gain *= target / level
    effects = ["vol", f"{gain:.6f}"]
    if not loops:
        length = len(values) / RATE
        effects += ["fade", "h", f"{EDGE_FADE}", f"{length:.6f}", f"{EDGE_FADE}"]
    out = shop.name("final")
    shop.run(["sox", "-R", "-D", "-V1", made, "-b", "16", "-e", "signed-integer", out] + effects)
    return out


def encode(shop, wav, target, quality, serial):
    target.parent.mkdir(parents=True, exist_ok=True)
    shop.run(["oggenc", "-Q", "-q", str(quality), "--serial", str(serial), "-o", str(target), wav])


def report_line(shop, name, target, loops):
    values = shop.samples(str(target))
    edge = RATE // 1000
    peak = max(abs(v) for v in values)
    line = (f"{name:34s} {len(values) / RATE:6.2f} s {target.stat().st_size / 1024:6.1f} KB  "
            f"peak {level_db(peak):6.1f} dB  loud {level_db(loudness(values)):6.1f} dB  "
            f"first {abs(values[0]):.3f} {max(abs(v) for v in values[:8]):.3f} "
            f"{max(abs(v) for v in values[:edge]):.3f}  "
            f"last {abs(values[-1]):.3f} {max(abs(v) for v in values[-8:]):.3f} "
            f"{max(abs(v) for v in values[-edge:]):.3f}")
    if loops:
        line += f"  join {abs(values[-1] - values[0]):.4f}"
    print(line)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--assets", type=pathlib.Path, default=ROOT / "assets")
    parser.add_argument("--only", nargs="*", help="clip names to make (default: all)")
    parser.add_argument("--report", action="store_true")
    parser.add_argument("--spectrograms", type=pathlib.Path)
    args = parser.parse_args()
    for tool in ("sox", "espeak-ng", "oggenc"):
        if shutil.which(tool) is None:
            sys.exit(f"{tool} is needed: apt-get install sox libsox-fmt-all espeak-ng vorbis-tools")

    with tempfile.TemporaryDirectory() as scratch:
        shop = Workshop(scratch)
        instruments = Instruments(shop)
        for serial, (name, maker, loops, quality) in enumerate(CLIPS, start=1):
            if args.only and not any(part in name for part in args.only):
                continue
            target = args.assets / "Audio" / (name + ".ogg")
            made = finish(shop, maker(shop, instruments), loops, not name.startswith("Music/"))
            encode(shop, made, target, quality, serial)
            if args.report:
                report_line(shop, name, target, loops)
            if args.spectrograms:
                args.spectrograms.mkdir(parents=True, exist_ok=True)
                picture = args.spectrograms / (name.replace("/", "_") + ".png")
                shop.run(["sox", str(target), "-n", "spectrogram", "-x", "900", "-y", "257",
                          "-t", name, "-o", str(picture)])


if __name__ == "__main__":
    main()
