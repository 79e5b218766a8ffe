"""The home music: eight bars in C major at 150 bpm (12.8 s, each beat exactly 8820 samples),
played by a small band on a ring, so that bar 8 runs into bar 1 with every note and the reverb's
tail carried over the loop point.

C G/B Am7 Fmaj7 | C Em7 Fmaj7 G7sus-G7, felt in half time: a round picked bass, an FM electric
piano comping on 1 and the and of 3, a soft string pad, a marimba that arpeggiates (sparse in the
first four bars, every eighth in the last four), an ocarina-like tune with breath and a late
vibrato, and soft drums (kick, clap, shaker). Each part has its own filters and its own send to
one hall.
"""

import numpy as np

from dsp import (RATE, Track, bandpass, envelope, glide, highpass, lowpass, midi, modes, noise, partials, resonance,
                 reverb_tail, room, samples, saw)

BEAT = 0.4
BAR = 4 * BEAT
BARS = 8

# (bass root, piano voicing, voicing for the second half of the bar or None)
CHORDS = [
    (36, (64, 67, 71, 74), None),   # Cmaj9
    (35, (62, 67, 71, 74), None),   # G/B
    (33, (64, 67, 69, 72), None),   # Am7
    (41, (65, 69, 72, 76), None),   # Fmaj7
    (36, (64, 67, 72, 74), None),   # Cadd9
    (40, (62, 64, 67, 71), None),   # Em7
    (41, (64, 69, 72, 77), None),   # Fmaj7
    (43, (62, 65, 67, 72), (62, 65, 67, 71)),  # G7sus4, G7
]

# (bar, beat, beats long, note)
MELODY = [
    (0, 0, 1, 76), (0, 1, 0.5, 79), (0, 1.5, 0.5, 76), (0, 2, 0.5, 74), (0, 2.5, 0.5, 72), (0, 3, 1, 74),
    (1, 0, 1.5, 74), (1, 1.5, 0.5, 71), (1, 2, 1, 67),
    (2, 0, 0.5, 72), (2, 0.5, 0.5, 76), (2, 1, 1, 81), (2, 2, 0.5, 79), (2, 2.5, 0.5, 76), (2, 3, 1, 79),
    (3, 0, 1.5, 81), (3, 1.5, 0.5, 79), (3, 2, 0.5, 77), (3, 2.5, 0.5, 76), (3, 3, 1, 72),
    (4, 0, 1, 76), (4, 1, 0.5, 79), (4, 1.5, 1, 84), (4, 2.5, 0.5, 83), (4, 3, 1, 79),
    (5, 0, 1, 83), (5, 1, 0.5, 81), (5, 1.5, 0.5, 79), (5, 2, 1.5, 76),
    (6, 0, 0.5, 77), (6, 0.5, 0.5, 81), (6, 1, 1, 84), (6, 2, 0.5, 83), (6, 2.5, 0.5, 81), (6, 3, 1, 79),
    (7, 0, 1, 79), (7, 1, 0.5, 77), (7, 1.5, 0.5, 74), (7, 2, 0.5, 71), (7, 2.5, 0.5, 72), (7, 3, 1, 74),
]


def at(bar, beat):
    return bar * BAR + beat * BEAT


# ---------------------------------------------------------------- the band

def bass(freq, dur):
    n = samples(dur + 0.08)
    env = envelope(n, 0.005, 0.35, 0.45, hold=dur, release=0.07)
    return partials(freq, n, [(1, 1, None), (2, 0.55, 0.4), (3, 0.3, 0.2), (4, 0.15, 0.12), (5, 0.07, 0.08)], env)


def epiano(freq, dur, velocity):
    """FM electric piano: brightness that falls as the note rings, a short tine on the strike."""
    n = samples(dur + 0.4)
    t = np.arange(n) / RATE
    index = velocity * (1.2 * np.exp(-t / 0.25) + 0.35)
    ph = 2 * np.pi * freq * t
    y = np.sin(ph + index * np.sin(ph))
    y += 0.12 * velocity * np.exp(-t / 0.04) * np.sin(ph * 7)
    return y * envelope(n, 0.004, 1.0, 0.0, hold=dur, release=0.3) * velocity


def pad(freq, dur):
    n = samples(dur + 0.7)
    detune = 2 ** (6 / 1200)
    y = saw(freq * detune, n, top=3000) + saw(freq / detune, n, top=3000)
    return y * envelope(n, 0.3, None, hold=dur, release=0.6)


def marimba(freq, velocity):
    n = samples(0.9)
    return modes(n, [(freq, 1.0, 0.9), (freq * 3.99, 0.2, 0.12), (freq * 9.9, 0.04, 0.04)], attack=0.0015) * velocity


def celesta_touch(freq, n):
    t = np.arange(n) / RATE
    ph = 2 * np.pi * freq * t
    return np.sin(ph + 0.8 * np.exp(-t / 0.05) * np.sin(4 * ph)) * np.exp(-t / 0.12) * envelope(n, 0.0015)


def lead(rng, freq, dur):
    """Ocarina-like: a few soft harmonics, breath at the mouthpiece, vibrato that comes in late."""
    release = 0.09
    n = samples(dur + release + 0.01)
    t = np.arange(n) / RATE
    vibrato = 1 + 0.005 * np.sin(2 * np.pi * 5.2 * t) * np.clip((t - 0.18) / 0.25, 0, 1)
    env = envelope(n, 0.025, 0.5, 0.75, hold=dur, release=release)
    y = partials(freq * vibrato, n, [(1, 1, None), (2, 0.22, None), (3, 0.1, None), (4, 0.04, None)], env)
    breath = resonance(noise(rng, n), min(freq * 2, 8000), 5) * envelope(n, 0.02, 0.08, 0.25, hold=dur, release=release)
    touch = np.zeros(n)
    k = min(n, samples(0.5))
    touch[:k] = celesta_touch(freq * 2, k)
    return y + breath * 0.35 + touch * 0.08


def kick(rng):
    n = samples(0.3)
    body = partials(glide(150, 52, n, 0.05), n, [(1, 1, None), (2, 0.12, None)], envelope(n, 0.002, 0.11))
    beater = lowpass(noise(rng, n) * envelope(n, 0.0004, 0.0015), 3000) * 0.15
    return body + beater


def clap(rng):
    n = samples(0.25)
    y = np.zeros(n)
    for k, delay in enumerate((0.0, 0.009, 0.018)):
        d = samples(delay)
        y[d:] += noise(rng, n - d) * envelope(n - d, 0.0005, 0.004 if k < 2 else 0.035)
    y = bandpass(y, 900, 4500)
    return y + partials(230, n, [(1, 1, None)], envelope(n, 0.001, 0.03)) * 0.2


def shaker(rng, velocity):
    n = samples(0.09)
    return highpass(noise(rng, n), 5500) * envelope(n, 0.006, 0.022) * velocity


# ---------------------------------------------------------------- the arrangement

def home_music(only=None):
    """The loop as a ring track; `only` names the parts to keep (all when None), for listening to
    one part alone."""
    n = samples(BARS * BAR)
    rng = np.random.default_rng(1234)
    parts = {name: Track(n=n, ring=True) for name in ("bass", "piano", "pad", "marimba", "lead", "drums", "shaker")}

    for bar, (root, voicing, second) in enumerate(CHORDS):
        for beat, beats, note in ((0, 1.3, root), (1.5, 0.45, root), (2, 0.9, root + 7), (3, 0.45, root + 12),
                                  (3.5, 0.45, root + 7)):
            parts["bass"].place(at(bar, beat), bass(midi(note), beats * BEAT))
        for beat, beats, velocity, chord in ((0, 1.4, 0.8, voicing), (2.5, 1.3, 0.6, second or voicing)):
            for i, note in enumerate(chord):
                # a hand never plays a chord's notes at once: a few milliseconds apart, low to high
                parts["piano"].place(at(bar, beat) + 0.006 * i, epiano(midi(note), beats * BEAT, velocity))
        for note in voicing:
            parts["pad"].place(at(bar, 0), pad(midi(note), BAR))
        order = (0, 2, 1, 3, 2, 1, 3, 2)
        for eighth in range(8):
            if bar < 4 and eighth % 2 == 0:
                continue
            velocity = 0.8 if eighth % 2 else 0.55
            parts["marimba"].place(at(bar, eighth / 2), marimba(midi(voicing[order[eighth]] + 12), velocity))
        for beat in (0, 1.5) + ((3.5,) if bar in (3, 7) else ()):
            parts["drums"].place(at(bar, beat), kick(rng))
        parts["drums"].place(at(bar, 2), clap(rng), 0.5)
        if bar == 7:
            parts["drums"].place(at(bar, 3.75), clap(rng), 0.2)
        for eighth in range(8):
            parts["shaker"].place(at(bar, eighth / 2), shaker(rng, 1.0 if eighth % 2 else 0.5))

    for i, (bar, beat, beats, note) in enumerate(MELODY):
        following = MELODY[(i + 1) % len(MELODY)]
        gap = (at(following[0], following[1]) - at(bar, beat)) % (BARS * BAR)
        legato = gap <= beats * BEAT + 1e-9
        parts["lead"].place(at(bar, beat), lead(rng, midi(note), beats * BEAT * (0.95 if legato else 0.85)))

    ring = True
    x = {
        "bass": lowpass(parts["bass"].x, 1100, ring=ring),
        "piano": highpass(lowpass(parts["piano"].x, 5000, ring=ring), 150, ring=ring),
        "pad": highpass(lowpass(parts["pad"].x, 1400, ring=ring), 200, ring=ring),
        "marimba": parts["marimba"].x,
        "lead": lowpass(parts["lead"].x, 7000, ring=ring),
        "drums": parts["drums"].x,
        "shaker": parts["shaker"].x,
    }
    mix = {"bass": 0.34, "piano": 0.16, "pad": 0.03, "marimba": 0.2, "lead": 0.3, "drums": 0.4, "shaker": 0.1}
    send = {"bass": 0.03, "piano": 0.3, "pad": 0.5, "marimba": 0.35, "lead": 0.35, "drums": 0.06, "shaker": 0.2}
    if only is not None:
        x = {k: v for k, v in x.items() if k in only}
    dry = sum(x[k] * mix[k] for k in x)
    wet = sum(x[k] * mix[k] * send[k] for k in x)
    hall = room(1.5, 1235, predelay=0.022, bright=0.5)
    out = Track(n=n, ring=True)
    out.x = highpass(dry + 0.6 * reverb_tail(wet, hall, ring=ring), 35, ring=ring)
    return out
