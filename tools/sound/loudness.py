"""Loudness as ITU-R BS.1770 measures it (K-weighting, 400 ms blocks, LUFS), for mono clips.

Loops are measured round their ring (a block that runs past the end goes on at the start), so a
loop's figures are those of the loop played over and over. A one-shot is measured as it plays
once, followed by silence.
"""

import numpy as np
from scipy import signal

from dsp import RATE


def _k_filter():
    # The two stages of the K-weighting, from their analogue definitions at any sample rate.
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = np.tan(np.pi * f0 / RATE)
    vh = 10 ** (gain / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = [(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    f0, q = 38.13547087602444, 0.5003270373238773
    k = np.tan(np.pi * f0 / RATE)
    a0 = 1 + k / q + k * k
    highpass = [1, -2, 1, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    return np.array([shelf, highpass])


def _blocks(x, ring, hop):
    """Mean squares of the K-weighted signal in 400 ms blocks every `hop` seconds."""
    size = int(round(0.4 * RATE))
    step = int(round(hop * RATE))
    sos = _k_filter()
    if ring:
        weighted = signal.sosfilt(sos, np.concatenate([x, x, x]))[2 * len(x):]
        wrapped = np.concatenate([weighted, weighted[:size]])
        starts = range(0, len(x), step)
        return np.array([np.mean(wrapped[s:s + size] ** 2) for s in starts])
    weighted = signal.sosfilt(sos, np.concatenate([x, np.zeros(size)]))
    starts = range(0, max(len(x) - size, 0) + step, step)
    return np.array([np.mean(weighted[s:s + size] ** 2) for s in starts])


def _lufs(power):
    return -0.691 + 10 * np.log10(np.maximum(power, 1e-20))


def momentary_max(x, ring=False):
    """The loudest 400 ms of the clip, in LUFS."""
    return float(np.max(_lufs(_blocks(x, ring, 0.05))))


def integrated(x, ring=False):
    """Gated integrated loudness in LUFS (the blocks above -70 LUFS, then those within 10 LU of
    their mean)."""
    power = _blocks(x, ring, 0.1)
    kept = power[_lufs(power) > -70]
    if len(kept) == 0:
        return -70.0
    gate = _lufs(np.mean(kept)) - 10
    kept = kept[_lufs(kept) > gate]
    return float(_lufs(np.mean(kept)))


def peak_dbfs(x):
    return float(20 * np.log10(max(np.max(np.abs(x)), 1e-12)))


def rms_dbfs(x, floor_db=-50):
    """RMS over the part that sounds (20 ms windows within `floor_db` of the loudest)."""
    w = int(0.02 * RATE)
    frames = [x[i:i + w] for i in range(0, len(x) - w + 1, w)] or [x]
    power = np.array([np.mean(f ** 2) for f in frames])
    keep = power >= np.max(power) * 10 ** (floor_db / 10)
    return float(10 * np.log10(max(np.mean(power[keep]), 1e-20)))
