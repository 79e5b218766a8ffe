#!/usr/bin/python3
"""Synthesises every Riddlebox sound: 16-bit mono WAV at 22050 Hz.

Usage:
  tools/sound/gen_sounds.py [AUDIO_DIR]         write the clips (default: Assets/Audio)
  tools/sound/gen_sounds.py --figures [DIR]     print each clip's peak, loudness and size

Each clip is layers of synthesis (struck bodies as damped modes, filtered noise, additive and FM
tones) with ramped envelopes, filtered and put in a small room (tools/sound/dsp.py). Loops are made
on a ring: a note that rings past the end goes on at the start, filters and reverb run round the
ring, so the loop point is like any other sample and the reverb's tail is already at the start.
Every clip keeps the length the game was made with, and is set to a loudness (BS.1770, see
tools/sound/loudness.py) under a peak of -1 dBFS; the music sits well under the effects.

Runs on Debian's python3 (python3-numpy, python3-scipy), hence the fixed interpreter path. Noise
is seeded per sound, so the same generator writes the same bytes.
"""

import os
import sys
import wave

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import loudness  # noqa: E402
import music  # noqa: E402
from dsp import (RATE, Track, bandpass, envelope, fade_out, glide, highpass, lowpass, midi, modes, noise,  # noqa: E402
                 partials, punch, resonance, reverb, room, samples, sweep_bandpass)

CEILING_DB = -1.5      # peaks stay under this (the files must not pass -1 dBFS)
EFFECT_LUFS = -14.0    # one-shots: their loudest 400 ms
EFFECT_LOOP_LUFS = -18.0  # effect loops: integrated round the loop
MUSIC_LUFS = -22.0     # the home music: integrated round the loop


def burst(rng, n, attack, decay):
    """Noise under a ramped, exponentially falling envelope."""
    return noise(rng, n) * envelope(n, attack, decay)


def hit(n, table, level=1.0, attack=0.0008):
    return modes(n, table, attack) * level


# ---------------------------------------------------------------- one-shots

def ui_click():
    """A small plastic key: a bright tick on top of a short, hollow body."""
    tr = Track(0.06)
    rng = np.random.default_rng(101)
    n = tr.n
    tick = bandpass(burst(rng, n, 0.0006, 0.0022), 2500, 8000)
    body = hit(n, [(1250, 0.55, 0.06), (2650, 0.25, 0.035), (420, 0.3, 0.07)], attack=0.0009)
    thock = partials(glide(260, 170, n, 0.02), n, [(1, 1, None), (2, 0.2, None)], envelope(n, 0.001, 0.01))
    tr.x = punch(tick * 0.7 + body * 0.8 + thock * 0.6, 2.5)
    tr.x = reverb(tr.x, room(0.12, 1, predelay=0.003), 0.18)
    tr.x = fade_out(tr.x, 0.012)
    return tr


def pop():
    """A bubble popping: a sharp crack, the cartoon 'bloop' rising under it, a puff of air."""
    tr = Track(0.12)
    rng = np.random.default_rng(303)
    n = tr.n
    crack = highpass(burst(rng, n, 0.0006, 0.003), 1500)
    bloop = partials(glide(340, 1350, n, 0.03), n, [(1, 1, None), (2, 0.18, None)], envelope(n, 0.0015, 0.028))
    puff = lowpass(burst(rng, n, 0.002, 0.015), 450, order=2) * 2.5
    tr.x = punch(crack * 0.55 + bloop * 0.75 + puff * 0.5, 2.0)
    tr.x = reverb(tr.x, room(0.25, 2, predelay=0.006), 0.15)
    tr.x = fade_out(tr.x, 0.02)
    return tr


def card_flip():
    """A playing card flicked over: the snap off the thumb, a swish of air, a soft landing tap."""
    tr = Track(0.1)
    rng = np.random.default_rng(606)
    n = tr.n
    t = np.arange(n) / RATE
    swish_len = samples(0.05)
    swish_env = np.zeros(n)
    swish_env[:swish_len] = np.sin(np.pi * np.arange(swish_len) / swish_len) ** 2
    centre = 1500 + 3500 * np.minimum(t / 0.05, 1)
    swish = sweep_bandpass(noise(rng, n), centre, 1.4) * swish_env
    tr.x = swish * 0.45
    tr.place(0.002, bandpass(burst(rng, n, 0.0003, 0.0015), 2000, 9000), 0.9)
    land = samples(0.05)
    thud = lowpass(burst(rng, land, 0.0006, 0.006), 1200) * 1.6 + hit(land, [(240, 0.35, 0.05), (610, 0.15, 0.03)])
    thud += highpass(burst(rng, land, 0.0003, 0.0018), 3000) * 0.35
    tr.place(0.048, thud, 0.7)
    tr.x = punch(tr.x, 2.0)
    tr.x = reverb(tr.x, room(0.2, 3, predelay=0.004), 0.12)
    tr.x = fade_out(tr.x, 0.012)
    return tr


WOOD_MODES = [(190, 1.0, 0.16), (430, 0.7, 0.10), (720, 0.45, 0.07), (1130, 0.3, 0.05), (1650, 0.2, 0.035),
              (2400, 0.12, 0.02)]


def wood():
    """A plank dropping on the bench: knock, a low thud of the bench, two small bounces."""
    tr = Track(0.35)
    rng = np.random.default_rng(404)
    n = tr.n
    for at, level, shift in ((0.0, 1.0, 1.0), (0.085, 0.33, 1.03), (0.14, 0.12, 1.05)):
        k = n - samples(at)
        knock = hit(k, [(f * shift, a, t60 * (0.7 if at else 1.0)) for f, a, t60 in WOOD_MODES])
        knock += lowpass(burst(rng, k, 0.0005, 0.004), 3000) * 1.2
        thud = partials(glide(115, 70, k, 0.06), k, [(1, 1, None), (2, 0.3, None)], envelope(k, 0.001, 0.045))
        tr.place(at, knock * 0.6 + thud * 0.7, level)
    tr.x = punch(tr.x, 1.8)
    tr.x = reverb(tr.x, room(0.35, 4, predelay=0.008), 0.18)
    tr.x = fade_out(tr.x, 0.04)
    return tr


SCREW_MODES = [(2150, 0.8, 0.25), (3480, 0.5, 0.18), (5020, 0.3, 0.12), (6950, 0.15, 0.08), (1320, 0.35, 0.15)]


def screw():
    """A screw coming free: the last tick of its thread, then the small steel clink as it drops
    and bounces."""
    tr = Track(0.32)
    rng = np.random.default_rng(505)
    n = tr.n
    tr.place(0.0, highpass(burst(rng, n, 0.0004, 0.0012), 3000), 0.4)
    for at, level, shift, short in ((0.006, 1.0, 1.0, 1.0), (0.085, 0.45, 1.015, 0.6), (0.15, 0.18, 0.99, 0.4)):
        k = n - samples(at)
        clink = hit(k, [(f * shift, a, t60 * short) for f, a, t60 in SCREW_MODES], attack=0.0006)
        clink += bandpass(burst(rng, k, 0.0003, 0.001), 2000, 9000) * 0.5
        tr.place(at, clink, level)
    tr.x = punch(tr.x, 1.5)
    tr.x = reverb(tr.x, room(0.3, 5, predelay=0.006), 0.2)
    tr.x = fade_out(tr.x, 0.04)
    return tr


def pickup():
    """Lifting something up: a rising two-step blip and the rustle of the grab."""
    tr = Track(0.16)
    rng = np.random.default_rng(707)
    n = tr.n
    blip = partials(glide(520, 1040, n, 0.06), n, [(1, 1, None), (2, 0.25, None), (3, 0.08, None)],
                    envelope(n, 0.003, 0.05))
    k = n - samples(0.028)
    step = partials(1560, k, [(1, 1, None), (2, 0.15, None)], envelope(k, 0.003, 0.04))
    grab = bandpass(burst(rng, n, 0.002, 0.01), 800, 3000)
    tr.x = blip * 0.7 + grab * 0.3
    tr.place(0.028, step, 0.3)
    tr.x = reverb(tr.x, room(0.25, 6, predelay=0.006), 0.16)
    tr.x = fade_out(tr.x, 0.02)
    return tr


CAN_MODES = [(520, 0.8, 0.35), (1190, 0.55, 0.25), (1870, 0.4, 0.18), (2660, 0.3, 0.12), (3720, 0.18, 0.08)]


def throw():
    """The can's flight: a whoosh that rises and falls over 0.45 s, then at 0.5 s the clank into
    the bin (the can on the rim, the bin's hollow boom) and the can settling."""
    tr = Track(0.95)
    rng = np.random.default_rng(808)
    n = tr.n
    t = np.arange(n) / RATE
    fly = 0.45
    shape = np.where(t < fly, np.sin(np.pi * np.minimum(t, fly) / fly) ** 2, 0.0)
    centre = 450 + 1400 * np.sin(np.pi * np.minimum(t, fly) / fly) ** 1.5
    air = noise(rng, n)
    whoosh = sweep_bandpass(air, centre, 1.6) * shape + lowpass(air, 300) * shape * 0.6
    tr.x = whoosh * 0.8
    for at, level, shift in ((0.5, 1.0, 1.0), (0.62, 0.35, 1.04), (0.70, 0.2, 0.97), (0.75, 0.12, 1.06)):
        k = n - samples(at)
        clank = hit(k, [(f * shift, a, t60 * (1.0 if at == 0.5 else 0.5)) for f, a, t60 in CAN_MODES])
        clank += bandpass(burst(rng, k, 0.0004, 0.003), 1000, 6000) * 0.6
        if at == 0.5:
            boom = partials(glide(140, 95, k, 0.08), k, [(1, 1, None), (1.5, 0.3, None)], envelope(k, 0.0015, 0.07))
            clank += boom * 0.7 + hit(k, [(210, 0.3, 0.2)])
        tr.place(at, clank, level * 0.8)
    tr.x = reverb(tr.x, room(0.5, 7, predelay=0.012), 0.2)
    tr.x = fade_out(tr.x, 0.06)
    return tr


def bell_tone(freq, n, level=1.0, length=1.0):
    """A small struck bell: the strike partial with a slow beat against its twin, inharmonic
    overtones dying faster."""
    return hit(n, [(freq, 1.0, 1.2 * length), (freq * 1.0035, 0.5, 1.2 * length), (freq * 2.76, 0.45, 0.5 * length),
                   (freq * 5.40, 0.25, 0.25 * length), (freq * 8.93, 0.1, 0.12 * length), (freq * 0.5, 0.12, 0.9 * length)],
               level, attack=0.0008)


def tap_ding():
    """The desk bell on the box: a struck bell with its strike click."""
    tr = Track(0.9)
    rng = np.random.default_rng(909)
    n = tr.n
    tr.x = bell_tone(midi(84), n, 0.8) + highpass(burst(rng, n, 0.0004, 0.001), 2500) * 0.25
    tr.x = reverb(tr.x, room(0.8, 8, predelay=0.012), 0.2)
    tr.x = fade_out(tr.x, 0.22)
    return tr


def celesta(freq, n, level=1.0, decay=0.45):
    """A celesta-like note: an FM tine whose brightness dies away quickly, on a soft sine."""
    t = np.arange(n) / RATE
    index = 1.6 * np.exp(-t / 0.06) + 0.25
    ph = 2 * np.pi * freq * t
    y = np.sin(ph + index * np.sin(ph * 4.0)) * np.exp(-t / decay)
    y *= envelope(n, 0.0015)
    return y * level


def right():
    """A right answer: a bright three-note chime upwards, the last note held with its octave."""
    tr = Track(0.8)
    n = tr.n
    for i, m in enumerate((84, 88, 91)):
        k = n - samples(i * 0.09)
        tr.place(i * 0.09, celesta(midi(m), k, 0.55, 0.25 if i < 2 else 0.4))
    k = n - samples(0.18)
    tr.place(0.18, celesta(midi(79), k, 0.3, 0.35))
    tr.x = reverb(tr.x, room(0.7, 9, predelay=0.012), 0.22)
    tr.x = fade_out(tr.x, 0.15)
    return tr



def rattle():
    """A trapdoor held shut by something on it: its lid knocks three times in its frame, each
    knock higher and smaller than a plank's, with the iron ring jingling on it."""
    tr = Track(0.3)
    rng = np.random.default_rng(1515)
    n = tr.n
    for at, level in ((0.0, 1.0), (0.055, 0.7), (0.1, 0.45)):
        k = n - samples(at)
        knock = hit(k, [(f * 1.6, a, t60 * 0.45) for f, a, t60 in WOOD_MODES])
        knock += lowpass(burst(rng, k, 0.0004, 0.003), 3500) * 0.9
        ring_tick = hit(k, [(f * 0.8, a * 0.25, t60 * 0.3) for f, a, t60 in SCREW_MODES], attack=0.0006)
        tr.place(at, knock * 0.7 + ring_tick, level)
    tr.x = punch(tr.x, 1.8)
    tr.x = reverb(tr.x, room(0.25, 15, predelay=0.006), 0.15)
    tr.x = fade_out(tr.x, 0.04)
    return tr


def nope():
    """A press that is not taken: a soft, low double bump falling in pitch, like a key that will
    not go down. Quiet and round, so that it never sounds like a wrong answer."""
    tr = Track(0.22)
    n = tr.n
    for at, f0, level in ((0.0, 330, 1.0), (0.085, 250, 0.8)):
        k = samples(0.11)
        bump = partials(glide(f0, f0 * 0.8, k, 0.06), k, [(1, 1, None), (2, 0.2, None)], envelope(k, 0.004, 0.03))
        tr.place(at, lowpass(bump, 1800), level)
    tr.x = reverb(tr.x, room(0.2, 16, predelay=0.005), 0.12)
    tr.x = fade_out(tr.x, 0.03)
    return tr

# The four lamps of level 12 sing the notes of a major pentatonic chord, so that any order of
# them sounds like a tune: G5, A5, C6 and E6, each a short celesta note.
LAMP_NOTES = (79, 81, 84, 88)


def lamp_note(m):
    def make():
        tr = Track(0.42)
        n = tr.n
        tr.x = celesta(midi(m), n, 0.8, 0.16) + celesta(midi(m - 12), n, 0.25, 0.12)
        tr.x = reverb(tr.x, room(0.5, 12, predelay=0.01), 0.18)
        tr.x = fade_out(tr.x, 0.1)
        return tr
    make.__doc__ = "Lamp note %s of level 12: a celesta note with its lower octave, soft and short." % m
    return make

def glass(freq, n, level=1.0, decay=0.3):
    return hit(n, [(freq, 1.0, decay * 6.9), (freq * 2.0, 0.2, decay * 3), (freq * 4.17, 0.12, decay * 1.5)], level,
               attack=0.001)


def pair():
    """Two cards that match: a quick glassy run upwards under a shimmer of tiny sparkles."""
    tr = Track(0.85)
    rng = np.random.default_rng(1010)
    n = tr.n
    for i, m in enumerate((84, 88, 91, 96, 100)):
        tr.place(i * 0.055, glass(midi(m), n - samples(i * 0.055), 0.4, 0.09 if i < 4 else 0.14))
    for _ in range(16):
        at = rng.uniform(0.08, 0.5)
        k = n - samples(at)
        tr.place(at, glass(rng.uniform(3000, 6000), k, rng.uniform(0.03, 0.08), 0.02))
    k = samples(0.6)
    shimmer = highpass(noise(rng, k), 5000) * envelope(k, 0.15, 0.12) * 0.05
    tr.place(0.05, shimmer)
    tr.x = reverb(tr.x, room(0.9, 10, predelay=0.015, bright=0.7), 0.28)
    tr.x = fade_out(tr.x, 0.15)
    return tr


def brass(freq, n, hold, level=1.0):
    """A soft brass stab: harmonics that swell in one after another and fade together."""
    y = np.zeros(n)
    count = int(min(5000, 0.42 * RATE) // freq)
    ph = 2 * np.pi * freq * np.arange(n) / RATE
    for k in range(1, count + 1):
        env = envelope(n, 0.012 + 0.004 * k, 0.4, 0.55, hold=hold, release=0.18)
        y += np.sin(ph * k) / k ** 1.3 * env
    return y * level


def win():
    """The level is won: a brass arpeggio up to a held major chord, bells and a soft cymbal
    above, a bass note under."""
    tr = Track(1.3)
    rng = np.random.default_rng(1111)
    n = tr.n
    for i, m in enumerate((60, 64, 67)):
        k = samples(0.35)
        tr.place(i * 0.1, brass(midi(m), k, 0.12, 0.5))
    chord_at = 0.32
    k = n - samples(chord_at)
    for m, level in ((48, 0.35), (55, 0.3), (60, 0.35), (64, 0.32), (67, 0.3), (72, 0.25)):
        tr.place(chord_at, brass(midi(m), k, 0.55, level))
    for i, m in enumerate((96, 100, 103)):
        at = chord_at + 0.04 + i * 0.06
        tr.place(at, celesta(midi(m), n - samples(at), 0.18, 0.3))
    cymbal = highpass(burst(rng, k, 0.004, 0.35), 5000) * 0.22
    tr.place(chord_at, cymbal)
    bass = partials(midi(36), k, [(1, 1, None), (2, 0.5, 0.2), (3, 0.2, 0.1)], envelope(k, 0.004, 0.4, 0.3, hold=0.6))
    tr.place(chord_at, bass, 0.4)
    tr.x = lowpass(tr.x, 8000)
    tr.x = reverb(tr.x, room(1.0, 11, predelay=0.015), 0.22)
    tr.x = fade_out(tr.x, 0.2)
    return tr


# ---------------------------------------------------------------- loops

def creak_loop():
    """A wooden board turning on its nail: stick-slip pulses that speed up and slow down in two
    swells a second, each ringing the board's body, with a little rasp of friction between."""
    tr = Track(n=RATE, ring=True)
    rng = np.random.default_rng(1212)
    pulses = np.zeros(tr.n)
    t = 0.0
    while t < 1.0:
        swell = 0.5 - 0.5 * np.cos(2 * np.pi * 2 * t)
        rate = 25 + 60 * swell
        idx = samples(t) % tr.n
        pulses[idx] += (0.05 + 0.95 * swell ** 1.2) * rng.uniform(0.8, 1.0)
        t += 1 / rate * rng.uniform(0.98, 1.02)
    body = np.zeros(tr.n)
    for f, q, level in ((520, 5, 1.0), (860, 6, 0.8), (1370, 7, 0.6), (2250, 5, 0.3)):
        body += resonance(pulses, f * rng.uniform(0.98, 1.02), q, ring=True) * level
    tt = np.arange(tr.n) / RATE
    swell = 0.5 - 0.5 * np.cos(2 * np.pi * 2 * tt)
    rasp = bandpass(noise(rng, tr.n), 1000, 3000, ring=True) * (0.05 + swell) * 0.015
    tr.x = lowpass(punch(body, 2.0) + rasp, 4500, ring=True)
    tr.x = reverb(tr.x, room(0.3, 12, predelay=0.006), 0.15, ring=True)
    return tr


def clean_loop():
    """A sponge scrubbing a plate, four strokes a second: banded noise that brightens as each
    stroke pushes, with the foam's tiny bubbles popping in it."""
    tr = Track(n=RATE, ring=True)
    rng = np.random.default_rng(1313)
    n = tr.n
    t = np.arange(n) / RATE
    stroke = 0.3 + 0.7 * np.sin(np.pi * 4 * t) ** 2
    centre = 1400 + 900 * np.sin(np.pi * 4 * t) ** 2
    raw = noise(rng, n)
    # the swept filter runs round the ring twice so that its state at the seam is the loop's own
    scrub = sweep_bandpass(np.concatenate([raw, raw]), np.concatenate([centre, centre]), 0.9)[n:]
    tr.x = scrub * stroke * 0.6
    for _ in range(70):
        at = rng.uniform(0, 1)
        k = samples(0.012)
        f = rng.uniform(2500, 5500)
        bubble = partials(glide(f, f * 1.4, k, 0.01), k, [(1, 1, None)], envelope(k, 0.0008, 0.003))
        level = 0.3 + 0.7 * np.sin(np.pi * 4 * at) ** 2
        tr.place(at, bubble, rng.uniform(0.03, 0.09) * level)
    tr.x = highpass(lowpass(tr.x, 6500, ring=True), 250, ring=True)
    tr.x = reverb(tr.x, room(0.25, 13, predelay=0.005), 0.1, ring=True)
    return tr


def turning_loop():
    """A screw turning: six ratchet clicks in 0.6 s (every other one softer), each a steel tick and
    a knock in the board, over the faint grind of the thread."""
    tr = Track(n=samples(0.6), ring=True)
    rng = np.random.default_rng(1414)
    n = tr.n
    k = samples(0.09)
    for i in range(6):
        at = 0.05 + i * 0.1  # the clicks sit mid-step, so the seam falls in a quiet gap
        level = 1.0 if i % 2 == 0 else 0.75
        click = bandpass(burst(rng, k, 0.0003, 0.0009), 2500, 9000) * 0.7
        click += hit(k, [(2400 * rng.uniform(0.99, 1.01), 0.45, 0.03), (3900, 0.25, 0.02)])
        click += hit(k, [(900, 0.5, 0.05), (1500, 0.25, 0.03)], attack=0.001)
        tr.place(at, click, level)
    tr.x = punch(tr.x, 2.5)
    t = np.arange(n) / RATE
    grind = bandpass(noise(rng, n), 300, 1500, ring=True) * (0.6 + 0.4 * np.cos(2 * np.pi * 10 * t)) * 0.05
    tr.x = tr.x + grind
    tr.x = reverb(tr.x, room(0.25, 14, predelay=0.005), 0.12, ring=True)
    return tr


def press_loop():
    """Holding the button: a tone that rises for ever (octave partials that each climb one octave
    a loop under a fixed loudness curve, so the end meets the start), pulsing six times a second
    over a steady motor hum."""
    tr = Track(n=RATE, ring=True)
    n = tr.n
    seconds = n / RATE
    f0, count, centre, width = 13.75, 10, np.log2(400), 1.0
    t = np.arange(n) / RATE
    start = 0.0
    y = np.zeros(n)
    for j in range(count):
        f = f0 * 2 ** (j + t / seconds)
        ph = 2 * np.pi * np.concatenate([[0.0], np.cumsum(f[:-1]) / RATE]) + start
        # the phase this partial reaches one sample past the end is where the next one starts
        start = ph[-1] + 2 * np.pi * f[-1] / RATE
        weight = np.exp(-0.5 * ((np.log2(f) - centre) / width) ** 2)
        top = np.clip((9000 - f * 3) / 2000, 0, 1)
        y += weight * (np.sin(ph) + 0.18 * np.sin(3 * ph) * top)
    pulse = 0.8 + 0.2 * np.cos(2 * np.pi * 6 * t)
    hum = partials(98, n, [(1, 1, None), (2, 0.5, None), (3, 0.3, None), (4, 0.15, None)]) * 0.12
    tr.x = lowpass(y * pulse * 0.5 + hum, 5000, ring=True)
    tr.x = reverb(tr.x, room(0.3, 15, predelay=0.006), 0.12, ring=True)
    return tr


ONE_SHOTS = [("ui_click", ui_click), ("win", win), ("tap_ding", tap_ding), ("pop", pop), ("wood", wood),
             ("screw", screw), ("pickup", pickup), ("right", right), ("throw", throw),
             ("card_flip", card_flip), ("pair", pair), ("rattle", rattle), ("nope", nope)] + \
            [("note_%d" % (i + 1), lamp_note(m)) for i, m in enumerate(LAMP_NOTES)]
LOOPS = [("creak_loop", creak_loop), ("clean_loop", clean_loop), ("turning_loop", turning_loop),
         ("press_loop", press_loop), ("home_music", music.home_music)]
MUSIC = {"home_music"}


# ---------------------------------------------------------------- level, checks, files

def level(tr, name):
    """Scales the clip to its loudness, or lower when its peak would pass the ceiling."""
    if tr.ring:
        target = MUSIC_LUFS if name in MUSIC else EFFECT_LOOP_LUFS
        now = loudness.integrated(tr.x, ring=True)
    else:
        target = EFFECT_LUFS
        now = loudness.momentary_max(tr.x)
    gain = min(10 ** ((target - now) / 20), 10 ** (CEILING_DB / 20) / np.max(np.abs(tr.x)))
    tr.x = tr.x * gain


def quantise(x):
    return np.round(np.clip(x, -1, 1) * 32767).astype("<i2")


def write(path, pcm):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def read(path):
    with wave.open(path, "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2:
            raise ValueError(f"{path}: not 16-bit mono")
        return np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768, w.getframerate()


def seam_steps(pcm):
    """A loop's step from its last sample to its first, and its widest own step within 5 ms
    either side of that point (in units of the last bit)."""
    x = pcm.astype(int)
    around = RATE // 200
    near = np.concatenate([x[-around - 1:], x[:around + 1]])
    own = np.abs(np.diff(near))
    own = np.delete(own, around)  # that one is the seam itself
    return abs(int(x[0]) - int(x[-1])), max(int(np.max(own)), 2)


def faults(pcm, ring):
    """What is wrong with a finished clip (tests/sound holds the committed files to the same
    rules): a peak over -1 dBFS; a loop that jumps at its loop point by more than it moves on its
    own there; a one-shot that does not start and end in silence, leaps to half its peak within a
    quarter of a millisecond, or still sounds in its last millisecond."""
    x = pcm.astype(float) / 32768
    out = []
    peak = np.max(np.abs(x))
    if peak > 10 ** (-1 / 20):
        out.append(f"peak {20 * np.log10(peak):.2f} dBFS is over -1 dBFS")
    if ring:
        seam, widest = seam_steps(pcm)
        if seam > widest:
            out.append(f"the loop jumps by {seam} at its loop point, where its own steps are at most {widest}")
    else:
        quiet = 10 ** (-60 / 20)
        if abs(x[0]) > quiet or abs(x[-1]) > quiet:
            out.append(f"starts at {x[0]:.4f} or ends at {x[-1]:.4f}: not from and to silence")
        if np.max(np.abs(x[:RATE // 4000])) >= peak / 2:
            out.append("it leaps to half its peak within a quarter of a millisecond")
        if np.max(np.abs(x[-(RATE // 1000):])) > peak * 0.1:
            out.append("its last millisecond still sounds: it would stop on a click")
    return out


def figures(folder):
    """Each clip's length, peak, loudness, RMS, size and ends (for a loop: the step at its loop
    point and its widest own step around it; for a one-shot: its first and last samples)."""
    names = sorted(f for f in os.listdir(folder) if f.endswith(".wav"))
    loops = {name for name, _ in LOOPS}
    print(f"{'clip':<18}{'kind':<9}{'seconds':>8}{'peak dBFS':>11}{'LUFS':>8}{'RMS dBFS':>10}{'bytes':>9}  ends")
    total = 0
    for f in names:
        x, rate = read(os.path.join(folder, f))
        pcm = np.round(x * 32768).astype(int)
        ring = f[:-4] in loops
        lufs = loudness.integrated(x, ring=True) if ring else loudness.momentary_max(x)
        size = os.path.getsize(os.path.join(folder, f))
        total += size
        kind = "music" if f[:-4] in MUSIC else "loop" if ring else "one-shot"
        ends = "seam %d, own steps up to %d" % seam_steps(pcm) if ring else f"{pcm[0]} ... {pcm[-1]}"
        print(f"{f:<18}{kind:<9}{len(x) / rate:>8.2f}{loudness.peak_dbfs(x):>11.2f}{lufs:>8.1f}"
              f"{loudness.rms_dbfs(x):>10.1f}{size:>9}  {ends}")
    print(f"{'together':<35}{total:>44}")
    print("LUFS: integrated round the loop for loops and music, the loudest 400 ms for one-shots")


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.normpath(os.path.join(here, "..", "..", "Assets", "Audio"))
    if argv and argv[0] == "--figures":
        figures(argv[1] if len(argv) > 1 else default)
        return 0
    out = os.path.normpath(argv[0]) if argv else default
    total = 0
    bad = []
    for name, make in ONE_SHOTS + LOOPS:
        tr = make()
        level(tr, name)
        pcm = quantise(tr.x)
        bad += [f"{name}: {fault}" for fault in faults(pcm, tr.ring)]
        path = os.path.join(out, name + ".wav")
        write(path, pcm)
        total += os.path.getsize(path)
        print("sound: %-13s %5.2f s%s" % (name, tr.n / RATE, "  loop" if tr.ring else ""))
    print("sound: %d files, %.0f KB under %s" % (len(ONE_SHOTS) + len(LOOPS), total / 1024, out))
    for line in bad:
        print("sound: " + line)
    if total > 2 * 1024 * 1024:
        bad.append("over 2 MB")
        print("sound: Assets/Audio is over 2 MB")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
