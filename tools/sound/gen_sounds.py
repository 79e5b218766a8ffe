"""Synthesises every Riddlebox sound: 16-bit mono WAV at 22050 Hz.

Usage: python3 tools/sound/gen_sounds.py [AUDIO_DIR]   (default: Assets/Audio)

Everything is made from sines and seeded noise, so the output is the same on
every run. One-shots get a few milliseconds of fade at both ends; loops are
rendered on a ring (a note that rings past the end continues at the start, and
filters run twice round the ring) so the seam is as smooth as any other
sample, and main() checks that it is.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
PEAK = 10 ** (-3 / 20)   # -3 dBFS


# ---------------------------------------------------------------- building blocks

class Track:
    """A float sample buffer; ring=True makes it a loop that wraps on write."""

    def __init__(self, seconds=None, samples=None, ring=False):
        self.n = samples if samples is not None else int(round(seconds * RATE))
        self.s = [0.0] * self.n
        self.ring = ring

    def add(self, i, v):
        if self.ring:
            self.s[i % self.n] += v
        elif 0 <= i < self.n:
            self.s[i] += v


def midi(m):
    return 440.0 * 2 ** ((m - 69) / 12)


def tone(tr, start, dur, freq, amp, partials=((1, 1.0),), attack=0.005, decay=None, release=0.05,
         swingsPerSecond=0.0, sweep_to=None, glide=None):
    """Add a note: partials (ratio, level), an attack ramp, then an exponential decay
    (or a held level when decay is None). dur=None lets the note ring out on its
    decay; otherwise it is released over `release` seconds after `dur`.
    sweep_to glides the pitch exponentially to that frequency over `glide` seconds."""
    i0 = int(round(start * RATE))
    length = attack + decay * 8 if dur is None else dur + release
    if glide is None:
        glide = dur if dur else (decay or 0.1) * 3
    phases = [0.0] * len(partials)
    for k in range(int(length * RATE)):
        t = k / RATE
        if t < attack:
            env = t / attack
        else:
            env = math.exp(-(t - attack) / decay) if decay else 1.0
            if env < 3e-4:
                break
        if dur is not None and t > dur:
            env *= max(0.0, 1 - (t - dur) / release) if release > 0 else 0.0
        f = freq
        if sweep_to is not None:
            f = freq * (sweep_to / freq) ** min(1.0, t / glide)
        if swingsPerSecond:
            f *= 1 + swingsPerSecond * math.sin(2 * math.pi * 5.2 * t)
        v = 0.0
        for j, (ratio, level) in enumerate(partials):
            phases[j] += 2 * math.pi * f * ratio / RATE
            v += level * math.sin(phases[j])
        tr.add(i0 + k, amp * env * v)


def bell(tr, start, freq, amp, decay=0.45):
    """Soft bell: a sine with quieter, faster-dying inharmonic partials."""
    tone(tr, start, None, freq, amp, attack=0.003, decay=decay)
    tone(tr, start, None, freq * 2.0, amp * 0.28, attack=0.003, decay=decay * 0.5)
    tone(tr, start, None, freq * 2.76, amp * 0.12, attack=0.003, decay=decay * 0.3)


def noise_burst(tr, start, dur, amp, rnd, decay=None):
    i0 = int(round(start * RATE))
    for k in range(int(dur * RATE)):
        t = k / RATE
        env = math.exp(-t / decay) if decay else 1.0
        tr.add(i0 + k, amp * env * rnd.uniform(-1, 1))


def resonator(tr, start, freq, amp, decay):
    """A damped sine, the ring of a struck small object."""
    tone(tr, start, None, freq, amp, attack=0.0005, decay=decay)


def lowpass(tr, cutoff):
    a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    passes = 2 if tr.ring else 1
    y = 0.0
    out = list(tr.s)
    for p in range(passes):
        for i in range(tr.n):
            y += a * (tr.s[i] - y)
            out[i] = y
    tr.s = out


def highpass(tr, cutoff):
    low = Track(samples=tr.n, ring=tr.ring)
    low.s = list(tr.s)
    lowpass(low, cutoff)
    tr.s = [x - l for x, l in zip(tr.s, low.s)]


def bandpass_sweep(tr, cutoff_at, q=1.2):
    """State-variable band-pass whose centre frequency follows cutoff_at(t)."""
    low = band = 0.0
    out = [0.0] * tr.n
    passes = 2 if tr.ring else 1
    for p in range(passes):
        for i in range(tr.n):
            f = 2 * math.sin(math.pi * min(cutoff_at(i / RATE), RATE / 6) / RATE)
            high = tr.s[i] - low - band / q
            band += f * high
            low += f * band
            out[i] = band
    tr.s = out


def fade_ends(tr, fade_in=0.002, fade_out=0.012):
    a, b = int(fade_in * RATE), int(fade_out * RATE)
    for i in range(min(a, tr.n)):
        tr.s[i] *= i / a
    for i in range(min(b, tr.n)):
        tr.s[tr.n - 1 - i] *= i / b


def normalise(tr, peak=PEAK):
    top = max(abs(x) for x in tr.s) or 1.0
    k = peak / top
    tr.s = [x * k for x in tr.s]


def write(tr, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = struct.pack("<%dh" % tr.n, *(int(round(max(-1.0, min(1.0, x)) * 32767)) for x in tr.s))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def seam_ok(tr):
    """A loop's jump from last to first sample must be no bigger than its usual steps."""
    steps = sorted(abs(tr.s[i + 1] - tr.s[i]) for i in range(tr.n - 1))
    usual = steps[int(len(steps) * 0.99)]
    return abs(tr.s[0] - tr.s[-1]) <= max(usual, 1e-4), abs(tr.s[0] - tr.s[-1]), usual


# ---------------------------------------------------------------- one-shots

def ui_click():
    tr = Track(0.06)
    rnd = random.Random(101)
    tone(tr, 0, None, 1400, 0.7, partials=((1, 1.0), (2.1, 0.15)), attack=0.001, decay=0.012)
    noise_burst(tr, 0, 0.004, 0.15, rnd, decay=0.0015)
    lowpass(tr, 5000)
    return tr


def win():
    tr = Track(1.3)
    for i, m in enumerate((72, 76, 79, 84)):
        bell(tr, i * 0.11, midi(m), 0.5, decay=0.3)
    for m in (72, 76, 79, 84):
        tone(tr, 0.48, 0.5, midi(m), 0.22, partials=((1, 1.0), (2, 0.25), (3, 0.08)),
             attack=0.02, decay=0.45, release=0.3, swingsPerSecond=0.003)
    for i, m in enumerate((91, 96, 100)):
        bell(tr, 0.5 + i * 0.07, midi(m), 0.12, decay=0.2)
    lowpass(tr, 7000)
    return tr


def tap_ding():
    tr = Track(0.9)
    bell(tr, 0, midi(84), 0.8, decay=0.32)
    bell(tr, 0, midi(91), 0.2, decay=0.2)
    return tr


def pop():
    tr = Track(0.12)
    rnd = random.Random(303)
    tone(tr, 0, None, 380, 0.9, attack=0.001, decay=0.022, sweep_to=1300, glide=0.035)
    noise_burst(tr, 0, 0.006, 0.25, rnd, decay=0.002)
    lowpass(tr, 4500)
    return tr


def wood():
    tr = Track(0.35)
    rnd = random.Random(404)
    tone(tr, 0, None, 150, 0.9, attack=0.001, decay=0.07, sweep_to=95, glide=0.15)
    resonator(tr, 0, 430, 0.35, 0.035)
    resonator(tr, 0, 690, 0.18, 0.02)
    noise_burst(tr, 0, 0.02, 0.3, rnd, decay=0.005)
    lowpass(tr, 2500)
    return tr


def screw():
    tr = Track(0.32)
    for f, a, dec in ((2150, 0.6, 0.11), (3480, 0.35, 0.08), (5020, 0.18, 0.05), (1320, 0.3, 0.06)):
        resonator(tr, 0.0, f, a, dec)
    for f, a, dec in ((2150, 0.25, 0.06), (3480, 0.15, 0.04)):
        resonator(tr, 0.07, f * 1.02, a, dec)
    lowpass(tr, 7000)
    return tr


def pickup():
    tr = Track(0.16)
    tone(tr, 0, 0.09, 620, 0.8, partials=((1, 1.0), (3, 0.12)), attack=0.004, decay=0.06, release=0.02,
         sweep_to=1240)
    return tr


def right():
    tr = Track(0.8)
    bell(tr, 0.0, midi(84), 0.6, decay=0.3)
    bell(tr, 0.11, midi(88), 0.6, decay=0.3)
    bell(tr, 0.22, midi(91), 0.65, decay=0.45)
    return tr


def throw():
    tr = Track(0.95)
    rnd = random.Random(505)
    swish = Track(0.95)
    dur = 0.45
    i_end = int(dur * RATE)
    for i in range(i_end):
        t = i / RATE
        swish.s[i] = rnd.uniform(-1, 1) * math.sin(math.pi * t / dur) ** 2
    bandpass_sweep(swish, lambda t: 500 + 1500 * math.sin(math.pi * min(t, dur) / dur), q=1.5)
    for i in range(tr.n):
        tr.s[i] += 0.9 * swish.s[i]
    clank = 0.5
    for f, a, dec in ((520, 0.5, 0.2), (1190, 0.32, 0.14), (1870, 0.2, 0.1), (2660, 0.12, 0.07)):
        resonator(tr, clank, f, a, dec)
    tone(tr, clank, None, 120, 0.5, attack=0.001, decay=0.06, sweep_to=80, glide=0.1)
    noise_burst(tr, clank, 0.015, 0.2, rnd, decay=0.004)
    lowpass(tr, 6000)
    return tr


def card_flip():
    tr = Track(0.1)
    rnd = random.Random(606)
    noise_burst(tr, 0, 0.008, 0.6, rnd, decay=0.0025)
    noise_burst(tr, 0.035, 0.008, 0.35, rnd, decay=0.002)
    tone(tr, 0, None, 320, 0.35, attack=0.001, decay=0.012, sweep_to=520, glide=0.03)
    highpass(tr, 250)
    lowpass(tr, 6000)
    return tr


def pair():
    tr = Track(0.85)
    rnd = random.Random(707)
    for i, m in enumerate((84, 88, 91, 96, 100)):
        bell(tr, i * 0.055, midi(m), 0.4, decay=0.22)
    for _ in range(14):
        t0 = rnd.uniform(0.1, 0.5)
        resonator(tr, t0, rnd.uniform(3000, 5200), 0.06, 0.05)
    lowpass(tr, 8000)
    return tr


# ---------------------------------------------------------------- loops

def creak_loop():
    """Two slow wooden creaks a second: stick-slip pulses ringing a small wooden body."""
    tr = Track(samples=RATE, ring=True)
    rnd = random.Random(808)
    t = 0.0
    while t < 1.0:
        # pulse rate and loudness swell twice per loop, so the pattern repeats exactly
        phase = 2 * math.pi * 2 * t
        rate = 55 + 30 * math.sin(phase)
        level = 0.2 + 0.8 * (0.5 - 0.5 * math.cos(phase)) ** 1.5
        for f, a, dec in ((620, 0.5, 0.006), (980, 0.3, 0.004), (1550, 0.12, 0.003)):
            resonator(tr, t, f * rnd.uniform(0.97, 1.03), a * level, dec)
        t += 1 / rate
    lowpass(tr, 3000)
    return tr


def clean_loop():
    """Scrubbing: banded noise, four strokes a second."""
    tr = Track(samples=RATE, ring=True)
    rnd = random.Random(909)
    for i in range(tr.n):
        t = i / RATE
        stroke = 0.35 + 0.65 * math.sin(math.pi * 4 * t) ** 2
        tr.s[i] = rnd.uniform(-1, 1) * stroke
    bandpass_sweep(tr, lambda t: 1800 + 500 * math.sin(2 * math.pi * 4 * t), q=0.9)
    lowpass(tr, 5000)
    return tr


def turning_loop():
    """Ratchet: six clicks in 0.6 s, every other one a touch softer."""
    tr = Track(samples=int(0.6 * RATE), ring=True)
    rnd = random.Random(1001)
    for k in range(6):
        t = 0.05 + k * 0.1   # clicks sit mid-step, so the seam falls in a quiet gap
        level = 1.0 if k % 2 == 0 else 0.75
        noise_burst(tr, t, 0.004, 0.4 * level, rnd, decay=0.0012)
        resonator(tr, t, 2400, 0.4 * level, 0.006)
        resonator(tr, t, 900, 0.5 * level, 0.01)
    lowpass(tr, 6000)
    return tr


def press_loop():
    """A rising hum that never stops rising: octave partials gliding up one octave per loop."""
    tr = Track(samples=RATE, ring=True)
    seconds = tr.n / RATE
    f0, count, centre, width = 55.0, 8, math.log2(330), 1.1
    start_phase = [0.0] * count
    for j in range(1, count):
        start_phase[j] = start_phase[j - 1] + 2 * math.pi * f0 * 2 ** (j - 1) * seconds / math.log(2)
    for i in range(tr.n):
        t = i / RATE
        v = 0.0
        for j in range(count):
            f = f0 * 2 ** (j + t / seconds)
            a = math.exp(-0.5 * ((math.log2(f) - centre) / width) ** 2)
            ph = start_phase[j] + 2 * math.pi * f0 * 2 ** j * seconds / math.log(2) * (2 ** (t / seconds) - 1)
            v += a * math.sin(ph)
        tr.s[i] = v * (0.85 + 0.15 * math.sin(2 * math.pi * 6 * t / seconds))
    return tr


# ---------------------------------------------------------------- music

BEAT = 0.4   # 150 bpm: 8820 samples a beat, so bars land on whole samples
CHORDS = [  # one per bar: (bass root, chord tones)
    (48, (60, 64, 67)), (43, (59, 62, 67)), (45, (57, 60, 64)), (41, (57, 60, 65)),
    (48, (60, 64, 67)), (40, (59, 64, 67)), (41, (57, 60, 65)), (43, (59, 62, 67)),
]
MELODY = [  # (beat, beats long, midi note)
    (0, 1, 76), (1, 1, 79), (2, 0.5, 81), (2.5, 0.5, 79), (3, 1, 76),
    (4, 1.5, 74), (5.5, 0.5, 76), (6, 1, 74), (7, 1, 71),
    (8, 1, 72), (9, 1, 76), (10, 1.5, 81), (11.5, 0.5, 79),
    (12, 1, 81), (13, 1, 77), (14, 1, 76), (15, 1, 74),
    (16, 1, 76), (17, 1, 79), (18, 1.5, 84), (19.5, 0.5, 81),
    (20, 1, 79), (21, 1, 76), (22, 1, 71), (23, 1, 76),
    (24, 1, 77), (25, 1, 81), (26, 1, 79), (27, 1, 77),
    (28, 1, 76), (29, 1, 74), (30, 2, 74),
]


def home_music():
    """Eight bars in C: bass on 1 and 3, soft marimba chords off the beat, a sine-ish tune, a light shaker."""
    bars = len(CHORDS)
    tr = Track(samples=int(round(bars * 4 * BEAT * RATE)), ring=True)
    rnd = random.Random(1234)
    marimba = ((1, 1.0), (4, 0.12), (10, 0.02))
    for bar, (root, notes) in enumerate(CHORDS):
        b0 = bar * 4 * BEAT
        for beat in (0, 2):
            tone(tr, b0 + beat * BEAT, BEAT * 1.6, midi(root), 0.16, partials=((1, 1.0), (2, 0.3)),
                 attack=0.01, decay=0.5, release=0.08)
        for off in (0.5, 1.5, 2.5, 3.5):
            for m in notes:
                tone(tr, b0 + off * BEAT, None, midi(m), 0.07, partials=marimba, attack=0.004, decay=0.18)
        for e in range(8):
            level = 0.05 if e % 2 else 0.025
            noise_burst(tr, b0 + e * BEAT / 2, 0.03, level, rnd, decay=0.008)
    for beat, length, m in MELODY:
        tone(tr, beat * BEAT, length * BEAT * 0.85, midi(m), 0.22, partials=((1, 1.0), (2, 0.18), (3, 0.05)),
             attack=0.015, decay=1.2, release=0.12, swingsPerSecond=0.004)
    lowpass(tr, 6000)
    return tr


ONE_SHOTS = [("ui_click", ui_click), ("win", win), ("tap_ding", tap_ding), ("pop", pop), ("wood", wood),
             ("screw", screw), ("pickup", pickup), ("right", right), ("throw", throw),
             ("card_flip", card_flip), ("pair", pair)]
LOOPS = [("creak_loop", creak_loop), ("clean_loop", clean_loop), ("turning_loop", turning_loop),
         ("press_loop", press_loop), ("home_music", home_music)]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "Assets", "Audio")
    out = os.path.normpath(out)
    total = 0
    bad = []
    for name, make in ONE_SHOTS + LOOPS:
        tr = make()
        if tr.ring:
            normalise(tr)
            ok, jump, usual = seam_ok(tr)
            if not ok:
                bad.append("%s: seam jump %.4f, usual step %.4f" % (name, jump, usual))
        else:
            fade_ends(tr)
            normalise(tr)
        path = os.path.join(out, name + ".wav")
        write(tr, path)
        total += os.path.getsize(path)
        print("sound: %-13s %5.2f s%s" % (name, tr.n / RATE, "  loop" if tr.ring else ""))
    print("sound: %d files, %.0f KB under %s" % (len(ONE_SHOTS) + len(LOOPS), total / 1024, out))
    if bad:
        for line in bad:
            print("sound: bad loop " + line)
        sys.exit(1)
    if total > 2 * 1024 * 1024:
        print("sound: Assets/Audio is over 2 MB")
        sys.exit(1)


if __name__ == "__main__":
    main()
