#!/usr/bin/python3
"""Synthesises every sound of the game and its music loops, and writes them as Ogg Vorbis.

    tools/make_sounds.py [--out assets/Resources] [--only NAME ...] [--check]

The same seed always gives the same sounds. Paper and tape are filtered noise with
crackle, stamps are a body and a thump, wins are bells, the music is a soft chord and
melody loop whose notes wrap round its end, so it loops without a seam. Needs numpy,
oggenc (vorbis-tools) and, for --check, sox.
"""
import argparse
import math
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

SEED = 8108
FX_RATE = 32000
MUSIC_RATE = 22050
FX_RMS_DB = -17.0   # loudness every effect is brought to, over its sounding part
PEAK_DB = -1.5      # ceiling before encoding; the decoded file stays under -1 dBFS


def rng(name):
    # One stream per sound, so adding a sound changes no other.
    return np.random.default_rng([SEED, sum(ord(c) * (i + 1) for i, c in enumerate(name))])


def seconds(n, rate=FX_RATE):
    return np.arange(int(n * rate)) / rate


def band(signal, low, high, rate=FX_RATE, circular=False):
    """Band-pass in the frequency domain with soft edges. A circular signal stays loopable."""
    n = len(signal)
    pad = 0 if circular else n
    spectrum = np.fft.rfft(signal, n + pad)
    f = np.fft.rfftfreq(n + pad, 1 / rate)
    gain = np.ones_like(f)
    if low > 0:
        gain *= 1 / (1 + (low / np.maximum(f, 1e-3)) ** 4)
    if high > 0:
        gain *= 1 / (1 + (f / high) ** 4)
    return np.fft.irfft(spectrum * gain, n + pad)[:n]


def envelope(t, attack, decay):
    return np.minimum(t / max(attack, 1e-4), 1.0) * np.exp(-np.maximum(t - attack, 0) / decay)


def fade_edges(x, rate=FX_RATE, ms=4):
    k = max(int(rate * ms / 1000), 1)
    ramp = np.linspace(0, 1, k)
    x[:k] *= ramp
    x[-k:] *= ramp[::-1]
    return x


def crackle(r, n, per_second, rate=FX_RATE, width_ms=1.2):
    """Sparse little clicks: the sticky side of tape, fibres of paper giving way."""
    out = np.zeros(n)
    count = r.poisson(per_second * n / rate)
    where = r.integers(0, n, count)
    width = max(int(rate * width_ms / 1000), 2)
    shape = np.exp(-np.arange(width) / (width / 4)) * r.choice([-1, 1], width)
    for w, a in zip(where, r.uniform(0.3, 1.0, count)):
        end = min(w + width, n)
        out[w:end] += a * shape[: end - w]
    return out


# ---- interface -------------------------------------------------------------------------

def pop(name, f0, f1, length):
    t = seconds(length)
    freq = f1 + (f0 - f1) * np.exp(-t / 0.012)
    phase = 2 * np.pi * np.cumsum(freq) / FX_RATE
    body = np.sin(phase) * envelope(t, 0.002, length / 4)
    tick = band(rng(name).standard_normal(len(t)), 2000, 9000) * envelope(t, 0.0005, 0.004)
    return body + 0.4 * tick


def bell(freq, t, decay, bright=1.0):
    # Inharmonic partials of a small bell; the higher ones die sooner.
    partials = [(1.0, 1.0), (2.0, 0.45 * bright), (2.76, 0.3 * bright), (5.4, 0.12 * bright)]
    out = np.zeros_like(t)
    for ratio, amp in partials:
        out += amp * np.sin(2 * np.pi * freq * ratio * t) * np.exp(-t * ratio / decay)
    return out * np.minimum(t / 0.003, 1)


def place(total, at, sound):
    out = np.zeros(total)
    i = int(at * FX_RATE)
    end = min(i + len(sound), total)
    out[i:end] += sound[: end - i]
    return out


def chime(notes, gap, length, decay, bright=1.0, sparkle=None):
    n = int(length * FX_RATE)
    out = np.zeros(n)
    for k, midi in enumerate(notes):
        t = seconds(length - k * gap)
        out += place(n, k * gap, bell(440 * 2 ** ((midi - 69) / 12), t, decay, bright))
    if sparkle is not None:
        r = sparkle
        for _ in range(14):
            at = r.uniform(0.05, length * 0.6)
            t = seconds(0.4)
            f = r.uniform(2400, 4200)
            out += 0.12 * place(n, at, np.sin(2 * np.pi * f * t) * np.exp(-t / 0.06))
    return out


# ---- gameplay --------------------------------------------------------------------------

def tape(name):
    """Tape coming off its roll: a loop, so it is generated round a circle."""
    r = rng(name)
    n = int(1.6 * FX_RATE)
    hiss = band(r.standard_normal(n), 900, 5500, circular=True)
    rasp = band(crackle(r, n, 900, width_ms=0.8), 1500, 9000, circular=True)
    # A slow wobble of the pull, periodic in the loop's length.
    t = np.arange(n) / n
    wobble = 0.75 + 0.25 * np.sin(2 * np.pi * 3 * t) * np.sin(2 * np.pi * 5 * t + 1)
    return (0.55 * hiss / np.std(hiss) + rasp / np.std(rasp)) * wobble


def tear(name, length, low, high, grain):
    r = rng(name)
    t = seconds(length)
    n = len(t)
    fibres = crackle(r, n, grain, width_ms=1.6) + 0.35 * r.standard_normal(n)
    # The rip comes in pulls: bursts with short pauses between them.
    pulls = np.clip(band(r.standard_normal(n), 0, 14) * 6 + 0.6, 0, 1.2)
    shape = envelope(t, 0.03, length / 2.2)
    return band(fibres, low, high) * pulls * shape


def peel(name, length, low, high, grain, rise):
    r = rng(name)
    t = seconds(length)
    n = len(t)
    sticky = crackle(r, n, grain, width_ms=0.7)
    # The grain gets finer as the sheet comes away: the band drifts upward.
    first = band(sticky, low, high)
    second = band(sticky, low * rise, high * rise)
    mix = t / length
    shape = np.minimum(t / 0.05, 1) * np.minimum((length - t) / 0.15, 1)
    return ((1 - mix) * first + mix * second + 0.08 * band(r.standard_normal(n), low, high)) * shape


def stamp(name):
    r = rng(name)
    t = seconds(0.55)
    n = len(t)
    # The handle pressed home: a low body, the rubber's slap, a little card rattle.
    freq = 70 + 60 * np.exp(-t / 0.03)
    body = np.sin(2 * np.pi * np.cumsum(freq) / FX_RATE) * envelope(t, 0.002, 0.09)
    slap = band(r.standard_normal(n), 200, 2500) * envelope(t, 0.001, 0.025)
    rattle = band(r.standard_normal(n), 1500, 6000) * envelope(t, 0.004, 0.05) * 0.3
    return body + 0.8 * slap + rattle


def fall(name):
    r = rng(name)
    t = seconds(0.95)
    n = len(t)
    # A whoosh that sinks as the tool comes down, landing on the page.
    noise = r.standard_normal(n)
    parts = []
    for k, (lo, hi) in enumerate([(2400, 6000), (1500, 4000), (900, 2600), (500, 1600)]):
        w = np.exp(-((t - 0.12 - k * 0.17) / 0.13) ** 2)
        parts.append(band(noise, lo, hi) * w)
    whoosh = sum(parts) * 0.6
    land_t = np.maximum(t - 0.8, 0)
    thud = (np.sin(2 * np.pi * 110 * land_t) * np.exp(-land_t / 0.05)
            + 0.5 * band(noise, 200, 1800) * np.exp(-land_t / 0.02)) * (t >= 0.8)
    return whoosh + thud


# ---- music -----------------------------------------------------------------------------

def note_hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def add_wrapped(buf, start, sound):
    n = len(buf)
    idx = (np.arange(len(sound)) + start) % n
    np.add.at(buf, idx, sound)


def pad_voice(freq, length, rate):
    t = np.arange(int(length * rate)) / rate
    tone = sum(a * np.sin(2 * np.pi * freq * h * t + h) for h, a in [(1, 1), (2, 0.3), (3, 0.12)])
    vib = 1 + 0.004 * np.sin(2 * np.pi * 4.5 * t)
    tone = tone * vib
    env = np.minimum(t / 0.6, 1) * np.minimum(np.maximum(length - t, 0) / 0.8, 1)
    return tone * env


def pluck(freq, length, rate, bright=0.5):
    t = np.arange(int(length * rate)) / rate
    tone = sum((bright ** (h - 1)) * np.sin(2 * np.pi * freq * h * t) * np.exp(-t * h / 0.9)
               for h in range(1, 6))
    return tone * np.minimum(t / 0.004, 1)


def music(name, bpm, chords, melody_scale, bars_per_chord, sections):
    """Chords of four notes held as pads, a bass on the beat, and a plucked melody walking
    the scale; every note that runs past the end continues at the start."""
    r = rng(name)
    rate = MUSIC_RATE
    beat = 60 / bpm
    bars = len(chords) * bars_per_chord * sections
    total = int(round(bars * 4 * beat * rate))
    pads = np.zeros(total)
    bass = np.zeros(total)
    lead = np.zeros(total)
    degree = 4
    for s in range(sections):
        for c, chord in enumerate(chords):
            bar0 = (s * len(chords) + c) * bars_per_chord
            at = int(bar0 * 4 * beat * rate)
            length = bars_per_chord * 4 * beat + 0.9
            for m in chord:
                add_wrapped(pads, at, pad_voice(note_hz(m), length, rate) * 0.22)
            for b in range(bars_per_chord * 4):
                if b % 2 == 0:
                    root = chord[0] - 12
                    add_wrapped(bass, at + int(b * beat * rate),
                                pluck(note_hz(root), beat * 1.8, rate, 0.25) * 0.5)
            # A gentle melody: two or three notes a bar, stepping through the scale,
            # leaning on the chord's notes. The first section states it, the next ones
            # answer with more notes.
            for b in range(bars_per_chord):
                hits = [0, 1.5, 3] if s % 2 else [0, 2, 3]
                if s == 0 and b % 2:
                    hits = [0, 2]
                for h in hits:
                    degree = int(np.clip(degree + r.choice([-2, -1, 1, 1, 2]), 0,
                                         len(melody_scale) - 1))
                    midi = melody_scale[degree]
                    if all((midi - m) % 12 not in (1, 2) for m in chord) or r.random() < 0.3:
                        start = at + int((b * 4 + h) * beat * rate)
                        add_wrapped(lead, start, pluck(note_hz(midi), beat * 2.5, rate, 0.45) * 0.35)
    mix = pads + bass + lead
    # Soft room: a few wrapped echoes, so the tail of the end also rings into the start.
    for delay, gain in [(0.23, 0.25), (0.41, 0.15), (0.67, 0.08)]:
        mix = mix + gain * np.roll(band(mix, 200, 4000, rate, circular=True), int(delay * rate))
    return band(mix, 40, 7000, rate, circular=True)


# ---- output ----------------------------------------------------------------------------

def normalise_effect(x):
    loud = np.abs(x) > 0.05 * np.max(np.abs(x))
    rms = math.sqrt(np.mean(x[loud] ** 2))
    x = x * (10 ** (FX_RMS_DB / 20) / rms)
    peak = np.max(np.abs(x))
    ceiling = 10 ** (PEAK_DB / 20)
    if peak > ceiling:
        # Tame only the transients: a soft knee over 60% of the ceiling.
        knee = 0.6 * ceiling
        over = np.abs(x) > knee
        x[over] = np.sign(x[over]) * (knee + (ceiling - knee) * np.tanh(
            (np.abs(x[over]) - knee) / (ceiling - knee)))
    return x


def normalise_peak(x, db):
    return x * (10 ** (db / 20) / np.max(np.abs(x)))


def write_ogg(path, x, rate, quality):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    pcm = np.clip(np.round(x * 32767), -32767, 32767).astype('<i2')
    with tempfile.NamedTemporaryFile(suffix='.wav', delete=False) as tmp:
        wav_path = tmp.name
    try:
        with wave.open(wav_path, 'wb') as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(pcm.tobytes())
        # A fixed stream serial and no encoder date: the same input gives the same file.
        subprocess.run(['oggenc', '-Q', '-q', str(quality), '-s', '2026', '-o', path, wav_path],
                       check=True)
    finally:
        os.unlink(wav_path)


def effects():
    r = rng('sparkle')
    return {
        'Sounds/Button': lambda: fade_edges(pop('Button', 1100, 620, 0.09)),
        'Sounds/sfx_click': lambda: fade_edges(pop('sfx_click', 1800, 1200, 0.06)),
        'Sounds/sfx_intro': lambda: fade_edges(chime([72, 76, 79, 84], 0.14, 1.6, 0.45, 0.8)),
        'Sounds/end_level_bling_bling': lambda: fade_edges(
            chime([79, 84, 88, 91, 96, 91, 96], 0.09, 2.0, 0.5, 1.0, sparkle=r)),
        'Sounds/toast_notification': lambda: fade_edges(chime([81, 88], 0.1, 0.8, 0.3, 0.6)),
        'Sounds/toast_error': lambda: fade_edges(chime([64, 60], 0.12, 0.7, 0.25, 0.3)),
        'Sounds/toast_unlock': lambda: fade_edges(chime([76, 83, 88], 0.08, 1.0, 0.35, 0.9)),
        'Sounds/GamePlay/Tape': lambda: tape('Tape'),
        'Sounds/GamePlay/Ripping_paper': lambda: fade_edges(tear('Ripping_paper', 1.3, 350, 5000, 2600)),
        'Sounds/GamePlay/Tear_paper': lambda: fade_edges(tear('Tear_paper', 0.7, 500, 6500, 3200)),
        'Sounds/GamePlay/Peel_paper': lambda: fade_edges(peel('Peel_paper', 1.1, 600, 3500, 1400, 1.6)),
        'Sounds/GamePlay/Peel_plastic_off': lambda: fade_edges(
            peel('Peel_plastic_off', 1.1, 1500, 7000, 2400, 1.4)),
        'Sounds/GamePlay/Stamp_cover_book': lambda: fade_edges(stamp('Stamp_cover_book')),
        'Sounds/GamePlay/item_tren_troi_roi_xuong': lambda: fade_edges(fall('item_tren_troi_roi_xuong')),
    }


def tracks():
    c_major = [60, 62, 64, 67, 69, 72, 74, 76, 79]
    f_major = [65, 67, 69, 72, 74, 77, 79, 81]
    return {
        # 76 bpm, I-vi-IV-V in C, 2 bars a chord, 3 times round: 24 bars, about 76 s.
        'tracks/calm_page': lambda: music('calm_page', 76, [[60, 64, 67, 71], [57, 60, 64, 67],
                                                            [53, 57, 60, 64], [55, 59, 62, 65]],
                                          c_major, 2, 3),
        # 92 bpm, I-iii-IV-ii-V-I in F, 2 bars a chord, 2 times round: 24 bars, about 63 s.
        'tracks/sunny_desk': lambda: music('sunny_desk', 92, [[53, 57, 60, 64], [57, 60, 64, 67],
                                                              [58, 62, 65, 69], [55, 58, 62, 65],
                                                              [60, 64, 67, 70], [53, 57, 60, 65]],
                                           f_major, 2, 2),
    }


def active_rms_db(x):
    """Loudness of the part that sounds: the level over samples above 5% of the peak."""
    loud = np.abs(x) > 0.05 * np.max(np.abs(x))
    return 20 * math.log10(math.sqrt(np.mean(x[loud] ** 2)))


def check(out):
    """sox's peak and length of every file, and the loudness of its sounding part from the
    decoded samples. Fails when a peak is over -1 dBFS or an effect strays over 3 dB from
    the others' level."""
    print(f"{'file':48} {'peak dB':>8} {'loud dB':>8} {'centre Hz':>9} {'seam':>6} {'s':>6}")
    ok = True
    for root, _, files in sorted(os.walk(out)):
        for f in sorted(files):
            if not f.endswith('.ogg'):
                continue
            path = os.path.join(root, f)
            stats = subprocess.run(['sox', path, '-n', 'stats'], capture_output=True,
                                   text=True).stderr
            peak = float(next(line.split()[-1] for line in stats.splitlines()
                              if line.startswith('Pk lev dB')))
            raw = subprocess.run(['sox', path, '-t', 'raw', '-e', 'floating-point', '-b', '32',
                                  '-'], capture_output=True, check=True).stdout
            x = np.frombuffer(raw, dtype='<f4').astype(float)
            loud = active_rms_db(x)
            rate = int(subprocess.run(['soxi', '-r', path], capture_output=True,
                                      text=True).stdout)
            # Where the sound's energy sits, and how big the jump from its end back to its
            # start is next to its usual sample-to-sample step (a loop wants about 1).
            power = np.abs(np.fft.rfft(x)) ** 2
            centre = float(np.sum(np.fft.rfftfreq(len(x), 1 / rate) * power) / np.sum(power))
            seam = abs(x[0] - x[-1]) / (np.mean(np.abs(np.diff(x))) + 1e-9)
            effect = 'tracks' not in path
            flag = ''
            if peak > -1.0:
                flag, ok = 'PEAK', False
            if effect and abs(loud - FX_RMS_DB) > 3:
                flag, ok = 'LEVEL', False
            print(f"{os.path.relpath(path, out):48} {peak:8.2f} {loud:8.2f} {centre:9.0f} "
                  f"{seam:6.2f} {len(x) / rate:6.2f} {flag}")
    return ok


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--out', default=os.path.join(os.path.dirname(__file__), '..', 'assets',
                                                      'Resources'))
    parser.add_argument('--only', nargs='*', help='names to make (default: all; none with '
                        '--check: only check)')
    parser.add_argument('--check', action='store_true', help='print sox statistics afterwards')
    args = parser.parse_args()
    if args.check and args.only == []:
        return 0 if check(args.out) else 1
    for name, make in effects().items():
        if args.only and os.path.basename(name) not in args.only:
            continue
        write_ogg(os.path.join(args.out, name + '.ogg'), normalise_effect(make()), FX_RATE, 2)
        print('made', name)
    for name, make in tracks().items():
        if args.only and os.path.basename(name) not in args.only:
            continue
        write_ogg(os.path.join(args.out, name + '.ogg'), normalise_peak(make(), -3.0), MUSIC_RATE, 0)
        print('made', name)
    if args.check and not check(args.out):
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
