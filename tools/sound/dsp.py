"""The synthesis kit the game's sounds are made with (numpy and scipy from Debian).

Every source starts and ends on a ramp (raised cosine), so nothing in a sound begins or stops
with a jump. A Track is a float buffer at RATE; a ring track is a loop: whatever is placed past
its end comes back in at the start, and its filters and reverb run round the ring, so the loop
point is a sample like any other. Noise comes from numpy's PCG64 with a fixed seed per sound.
"""

import numpy as np
from scipy import signal

RATE = 22050
NYQUIST = RATE / 2


def samples(seconds):
    return int(round(seconds * RATE))


def midi(m):
    return 440.0 * 2 ** ((m - 69) / 12)


class Track:
    """A mono float buffer; ring=True makes it a loop that wraps on write."""

    def __init__(self, seconds=None, n=None, ring=False):
        self.n = n if n is not None else samples(seconds)
        self.x = np.zeros(self.n)
        self.ring = ring

    def place(self, start, y, gain=1.0):
        """Adds y starting at `start` seconds."""
        i0 = samples(start)
        y = np.asarray(y) * gain
        if self.ring:
            idx = (i0 + np.arange(len(y))) % self.n
            np.add.at(self.x, idx, y)
        else:
            lo, hi = max(i0, 0), min(i0 + len(y), self.n)
            if hi > lo:
                self.x[lo:hi] += y[lo - i0:hi - i0]


# ---------------------------------------------------------------- envelopes

def rise(n):
    """0 to 1 over n samples on half a cosine; the first sample is exactly 0."""
    if n <= 0:
        return np.ones(0)
    return 0.5 - 0.5 * np.cos(np.pi * np.arange(n) / n)


def envelope(n, attack, decay=None, sustain=0.0, hold=None, release=0.02):
    """A note's envelope over n samples: a ramped attack, an exponential fall with time constant
    `decay` towards `sustain` (or a flat level when decay is None), and from `hold` seconds on
    (the note's end; default: the end of the buffer) a ramped release of `release` seconds.
    It is exactly 0 at both ends."""
    t = np.arange(n) / RATE
    a = max(samples(attack), 1)
    e = np.ones(n)
    if decay:
        after = np.maximum(t - attack, 0)
        e = sustain + (1 - sustain) * np.exp(-after / decay)
    e[:min(a, n)] *= rise(min(a, n))
    r = max(samples(release), 1)
    end = n if hold is None else min(n, samples(hold) + r)
    start = max(end - r, 0)
    e[start:end] *= rise(end - start)[::-1]
    e[end:] = 0
    return e


# ---------------------------------------------------------------- sources

def phase(freq, n, start=0.0):
    """The running phase (radians) of a frequency that may change per sample; starts at `start`."""
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    ph = np.empty(n)
    ph[0] = 0.0
    np.cumsum(f[:-1] * (2 * np.pi / RATE), out=ph[1:])
    return ph + start


def glide(f0, f1, n, seconds):
    """A frequency gliding exponentially from f0 to f1 over `seconds`, then staying at f1."""
    t = np.minimum(np.arange(n) / RATE / max(seconds, 1e-6), 1.0)
    return f0 * (f1 / f0) ** t


def partials(freq, n, parts, env=None):
    """Additive tone: parts are (ratio, level, decay) with decay a time constant in seconds or None
    (follows `env` only). Partials above the Nyquist frequency are left out."""
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    top = float(np.max(f))
    ph = phase(f, n)
    t = np.arange(n) / RATE
    y = np.zeros(n)
    for ratio, level, decay in parts:
        if top * ratio >= NYQUIST * 0.92:
            continue
        v = level * np.sin(ph * ratio)
        if decay:
            v *= np.exp(-t / decay)
        y += v
    return y if env is None else y * env


def modes(n, table, attack=0.0008):
    """A struck body: damped sines (frequency, level, seconds to fall 60 dB) with a short ramp."""
    t = np.arange(n) / RATE
    y = np.zeros(n)
    for f, level, t60 in table:
        if f >= NYQUIST * 0.92:
            continue
        y += level * np.exp(-6.91 * t / t60) * np.sin(2 * np.pi * f * t)
    a = max(samples(attack), 2)
    y[:a] *= rise(a)
    return y


def saw(freq, n, top=None):
    """Band-limited sawtooth from its harmonics (up to `top` Hz, at most the Nyquist frequency)."""
    f = float(np.max(np.broadcast_to(freq, (n,))))
    limit = min(top or NYQUIST, NYQUIST * 0.9)
    count = max(int(limit // f), 1)
    return partials(freq, n, [(k, (1 if k % 2 else -1) / k * 0.6, None) for k in range(1, count + 1)])


def noise(rng, n):
    return rng.standard_normal(n)


# ---------------------------------------------------------------- filters

def _run(sos, x, ring):
    if not ring:
        return signal.sosfilt(sos, x)
    # Round the ring three times: what comes out of the last lap is the filter's steady state on
    # the loop, its start fed by its own end.
    laps = signal.sosfilt(sos, np.concatenate([x, x, x]))
    return laps[2 * len(x):]


def lowpass(x, cutoff, order=2, ring=False):
    return _run(signal.butter(order, min(cutoff, NYQUIST * 0.95), "low", fs=RATE, output="sos"), x, ring)


def highpass(x, cutoff, order=2, ring=False):
    return _run(signal.butter(order, cutoff, "high", fs=RATE, output="sos"), x, ring)


def bandpass(x, low, high, order=2, ring=False):
    return _run(signal.butter(order, [low, min(high, NYQUIST * 0.95)], "band", fs=RATE, output="sos"), x, ring)


def resonance(x, freq, q, ring=False):
    """A band-pass peak of unit gain at `freq` (a resonating body, a formant)."""
    w = 2 * np.pi * freq / RATE
    alpha = np.sin(w) / (2 * q)
    b = np.array([alpha, 0, -alpha]) / (1 + alpha)
    a = np.array([1, -2 * np.cos(w) / (1 + alpha), (1 - alpha) / (1 + alpha)])
    return _run(np.concatenate([b, a])[None, :], x, ring)


def sweep_bandpass(x, centre, q):
    """A state-variable band-pass whose centre follows the per-sample array `centre` (a swish)."""
    centre = np.broadcast_to(centre, x.shape)
    g = np.tan(np.pi * np.minimum(centre, NYQUIST * 0.45) / RATE)
    k = 1 / q
    a1 = 1 / (1 + g * (g + k))
    out = np.empty_like(x)
    s1 = s2 = 0.0
    for i in range(len(x)):
        gi = g[i]
        ai = a1[i]
        v1 = ai * (s1 + gi * (x[i] - s2))
        v2 = s2 + gi * v1
        s1 = 2 * v1 - s1
        s2 = 2 * v2 - s2
        out[i] = v1 * k  # unit gain at the centre
    return out


# ---------------------------------------------------------------- space

def room(seconds, seed, predelay=0.01, bright=0.5, reflections=6):
    """The impulse response of a room: a few early reflections, then a dense tail of noise that
    falls 60 dB in `seconds`, its highs falling faster (`bright` times the time). Unit energy."""
    rng = np.random.default_rng(seed)
    n = samples(seconds * 1.1 + predelay + 0.05)
    t = np.arange(n) / RATE
    raw = rng.standard_normal(n)
    low = lowpass(raw, 1800)
    high = raw - low
    tail = low * np.exp(-6.91 * t / seconds) + high * np.exp(-6.91 * t / (seconds * bright))
    tail *= 1 - np.exp(-t / 0.012)  # the tail thickens over a few milliseconds
    ir = np.zeros(n)
    d = samples(predelay)
    ir[d:] += tail[:n - d] * 0.7
    for k in range(reflections):
        at = samples(predelay * (0.35 + 0.25 * k) + rng.uniform(0.0005, 0.003))
        if at < n:
            ir[at] += rng.uniform(0.5, 1.0) * (0.75 ** k) * (1 if rng.uniform() < 0.5 else -1) * 6
    ir = lowpass(ir, 7000)
    end = samples(0.02)
    ir[-end:] *= rise(end)[::-1]
    return ir / np.sqrt(np.sum(ir ** 2))


def reverb_tail(x, ir, ring=False):
    """What the room `ir` adds to x; on a ring the tail wraps round to the start."""
    n = len(x)
    if ring:
        folded = np.zeros(n)
        for k in range(0, len(ir), n):
            piece = ir[k:k + n]
            folded[:len(piece)] += piece
        return np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(folded), n)
    return signal.fftconvolve(x, ir)[:n]


def reverb(x, ir, wet, ring=False):
    """x with `wet` of it through the room `ir`."""
    return x + wet * reverb_tail(x, ir, ring)


def fade_out(x, seconds):
    """Ramps the last `seconds` of a one-shot down to exactly 0."""
    k = min(samples(seconds), len(x))
    x = x.copy()
    x[len(x) - k:] *= rise(k)[::-1]
    x[-1] = 0.0
    return x


def punch(x, drive):
    """Rounds off the sharpest peaks of a transient (tanh saturation of the signal scaled to a
    peak of 1), so that a click or a knock is louder for the same peak."""
    top = np.max(np.abs(x))
    if top <= 0:
        return x
    return np.tanh(x / top * drive) / np.tanh(drive)
