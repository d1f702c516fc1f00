#!/usr/bin/env python3
"""Writes the game's sounds: every clip the game plays as a short synthesised effect, and the
music loops rendered from composed note data. Output: assets/audio/<folder>/<name>.wav
(22050 Hz, mono, 16 bit). The same files on every run (seeded noise, no clock).

    python3 tools/gen_audio.py            # writes every clip
    python3 tools/gen_audio.py --list     # prints the clip names
    python3 tools/gen_audio.py --only Sound/click Music/menu

Standard library only. Effects stay under 100 KB, music loops under 1.5 MB. Loudness: effects
peak at -3 dBFS; music is levelled to a quieter RMS so effects sit on top of it.
"""
import array
import math
import os
import random
import struct
import sys

RATE = 22050
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "audio")
TAU = 2 * math.pi


# ---- synthesis -----------------------------------------------------------------------------

def n_samples(seconds):
    return max(1, int(round(seconds * RATE)))


def silence(seconds):
    return array.array("f", bytes(4 * n_samples(seconds)))


def wave(kind, phase):
    p = phase % 1.0
    if kind == "sine":
        return math.sin(TAU * p)
    if kind == "square":
        return 0.7 if p < 0.5 else -0.7
    if kind == "saw":
        return 2 * p - 1
    if kind == "tri":
        return 4 * p - 1 if p < 0.5 else 3 - 4 * p
    if kind == "pulse":
        return 0.7 if p < 0.25 else -0.7
    return 0.0


def env_adsr(i, n, a, d, s, r):
    """Attack, decay, sustain level and release in seconds, over n samples."""
    t = i / RATE
    total = n / RATE
    if t < a:
        e = t / a if a > 0 else 1
    elif t < a + d:
        e = 1 - (1 - s) * (t - a) / d if d > 0 else s
    else:
        e = s
    if t > total - r:
        e *= max(0.0, (total - t) / r) if r > 0 else 0
    return e


def tone(f0, seconds, kind="sine", f1=None, a=0.005, d=0.05, s=0.6, r=0.05, vib=0.0, vib_rate=6.0, curve=1.0):
    """A note (or a glide from f0 to f1) with an envelope."""
    n = n_samples(seconds)
    out = array.array("f", bytes(4 * n))
    f1 = f0 if f1 is None else f1
    phase = 0.0
    for i in range(n):
        u = (i / n) ** curve
        f = f0 + (f1 - f0) * u
        if vib:
            f *= 1 + vib * math.sin(TAU * vib_rate * i / RATE)
        phase += f / RATE
        out[i] = wave(kind, phase) * env_adsr(i, n, a, d, s, r)
    return out


def noise(seconds, rnd, a=0.002, d=0.05, s=0.3, r=0.05, smooth=0.0, hp=0.0):
    """White noise through a one-pole low-pass (smooth 0..0.99) and an optional high-pass."""
    n = n_samples(seconds)
    out = array.array("f", bytes(4 * n))
    lp = 0.0
    prev_in = prev_out = 0.0
    for i in range(n):
        x = rnd.uniform(-1, 1)
        lp = lp * smooth + x * (1 - smooth)
        y = lp
        if hp:
            hpo = hp * (prev_out + y - prev_in)
            prev_in, prev_out = y, hpo
            y = hpo
        out[i] = y * env_adsr(i, n, a, d, s, r)
    return out


def mix(base, part, at=0.0, gain=1.0):
    """Adds part into base from at seconds, growing base when needed."""
    start = int(round(at * RATE))
    end = start + len(part)
    if end > len(base):
        base.extend(array.array("f", bytes(4 * (end - len(base)))))
    seg = base[start:end]
    base[start:end] = array.array("f", [x + y * gain for x, y in zip(seg, part)])
    return base


def seq(parts):
    """Parts one after another: [(sound, gap seconds after its start)]."""
    out = array.array("f")
    t = 0.0
    for snd, step in parts:
        mix(out, snd, t)
        t += step
    return out


def normalise(buf, peak=0.7):
    m = max(1e-9, max(abs(x) for x in buf))
    g = peak / m
    return array.array("f", [x * g for x in buf])


def level_rms(buf, rms=0.12, peak=0.85):
    s = math.sqrt(sum(x * x for x in buf) / max(1, len(buf)))
    g = rms / max(1e-9, s)
    m = max(abs(x) for x in buf) * g
    if m > peak:
        g *= peak / m
    return array.array("f", [x * g for x in buf])


def fade_edges(buf, seconds=0.004):
    n = min(len(buf) // 2, n_samples(seconds))
    for i in range(n):
        k = i / n
        buf[i] *= k
        buf[-1 - i] *= k
    return buf


def write_wav(path, buf):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = array.array("h", [max(-32767, min(32767, int(round(x * 32767)))) for x in buf])
    if sys.byteorder != "little":
        data.byteswap()
    raw = data.tobytes()
    with open(path, "wb") as fh:
        fh.write(b"RIFF" + struct.pack("<I", 36 + len(raw)) + b"WAVE")
        fh.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16))
        fh.write(b"data" + struct.pack("<I", len(raw)) + raw)


def hz(note):
    """'A4', 'C#5', 'Eb3' -> frequency."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    k = names[note[0]]
    rest = note[1:]
    if rest[0] in "#b":
        k += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((k + 12 * (octave - 4)) / 12)


# ---- effects ---------------------------------------------------------------------------------
# Each recipe returns a buffer; rnd is the clip's own seeded source.

def blip(f, dur=0.08, kind="square", f1=None):
    return tone(f, dur, kind, f1, a=0.002, d=0.03, s=0.5, r=0.03)


def chime(notes, step=0.07, dur=0.25, kind="tri"):
    return seq([(tone(hz(n), dur, kind, a=0.002, d=0.08, s=0.35, r=0.12), step) for n in notes])


def thud(rnd, f=90, dur=0.22):
    return mix(tone(f, dur, "sine", f * 0.5, a=0.001, d=0.08, s=0.3, r=0.1), noise(0.06, rnd, d=0.03, s=0.1, smooth=0.6), 0, 0.6)


def hit(rnd, f, smooth, dur=0.12):
    return mix(noise(dur, rnd, d=0.05, s=0.15, r=0.04, smooth=smooth), tone(f, dur, "sine", f * 0.6, a=0.001, d=0.04, s=0.2), 0, 0.8)


def whoosh(rnd, dur=0.35, smooth=0.85):
    n = noise(dur, rnd, a=dur * 0.4, d=0.05, s=0.8, r=dur * 0.5, smooth=smooth)
    return n


def zap(f0, f1, dur=0.25):
    return mix(tone(f0, dur, "saw", f1, a=0.002, d=0.1, s=0.4, r=0.08), tone(f0 * 1.5, dur, "square", f1 * 1.5, a=0.002, d=0.1, s=0.2, r=0.08), 0, 0.4)


def explosion(rnd, dur=0.7):
    return mix(noise(dur, rnd, a=0.002, d=0.25, s=0.3, r=0.35, smooth=0.9), tone(70, dur, "sine", 35, a=0.002, d=0.3, s=0.3, r=0.3), 0, 0.9)


def fanfare(notes, step=0.12, dur=0.3):
    out = array.array("f")
    for i, n in enumerate(notes):
        mix(out, tone(hz(n), dur + (0.3 if i == len(notes) - 1 else 0), "square", a=0.005, d=0.1, s=0.5, r=0.15), i * step, 0.5)
        mix(out, tone(hz(n) / 2, dur, "tri", a=0.005, d=0.1, s=0.5, r=0.15), i * step, 0.6)
    return out


def laugh(rnd):
    return seq([(tone(f, 0.09, "saw", f * 0.8, a=0.005, d=0.03, s=0.6, r=0.03, vib=0.04, vib_rate=30), 0.12)
                for f in (330, 300, 280, 250)])


def sheep_bleat():
    return tone(420, 0.5, "saw", 380, a=0.02, d=0.1, s=0.6, r=0.15, vib=0.06, vib_rate=22)


def walk_steps(rnd):
    return seq([(noise(0.05, rnd, d=0.02, s=0.1, smooth=0.8), 0.18), (noise(0.05, rnd, d=0.02, s=0.1, smooth=0.8), 0.18)])


EFFECTS = {
    # Interface
    "Sound/click": lambda r: blip(880, 0.05, "square", 1100),
    "Sound/upgrade_card": lambda r: chime(["C5", "E5", "G5", "C6"], 0.06),
    "Sound/reward_claimed": lambda r: chime(["G5", "B5", "D6", "G6"], 0.07, 0.3),
    "Sound/refused": lambda r: seq([(blip(220, 0.09, "square"), 0.11), (blip(180, 0.14, "square"), 0.1)]),
    "Sound/store_details": lambda r: blip(660, 0.07, "tri", 990),
    "Sound/fight_effect": lambda r: mix(whoosh(r, 0.4, 0.7), zap(300, 900, 0.3), 0.05, 0.5),
    "Sound/skill_unlocked": lambda r: chime(["E5", "G#5", "B5", "E6", "G#6"], 0.06, 0.35),
    "Sound/new_hero": lambda r: fanfare(["C5", "E5", "G5", "C6"], 0.1),
    "Sound/stamina_bought": lambda r: chime(["A5", "C#6", "E6"], 0.05, 0.2, "sine"),
    "Sound/dropdown": lambda r: blip(500, 0.06, "tri", 350),
    "Sound/hero_chosen": lambda r: chime(["D5", "A5", "D6"], 0.06, 0.25, "square"),
    "Sound/fight": lambda r: mix(fanfare(["G4", "C5"], 0.1, 0.2), thud(r, 110), 0, 0.8),
    "Sound/switch": lambda r: blip(740, 0.04, "pulse", 620),
    "Sound/assets_arrive": lambda r: chime(["E6", "B6"], 0.05, 0.15, "sine"),
    "Sound/piggy_arrive": lambda r: chime(["C6", "G6"], 0.05, 0.15, "tri"),
    "Sound/guide_tip": lambda r: chime(["A5", "E6"], 0.08, 0.3, "sine"),
    "Sound/skill_locked": lambda r: seq([(blip(200, 0.07, "square"), 0.09), (blip(200, 0.07, "square"), 0.1)]),
    "Sound/win_star": lambda r: mix(chime(["C6", "G6"], 0.04, 0.3, "tri"), noise(0.2, r, d=0.1, s=0.1, smooth=0.3, hp=0.9), 0, 0.2),
    "Sound/battle_start": lambda r: mix(fanfare(["C5", "G5", "C6"], 0.09, 0.2), thud(r, 90), 0, 0.7),
    "Sound/chest_open": lambda r: mix(thud(r, 140, 0.2), chime(["C6", "E6", "G6", "C7"], 0.05, 0.3, "sine"), 0.1, 0.8),
    "Sound/box_shake": lambda r: seq([(hit(r, 160, 0.7, 0.06), 0.08) for _ in range(4)]),
    "Sound/box_open": lambda r: mix(whoosh(r, 0.3, 0.6), chime(["G5", "C6", "E6", "G6"], 0.05, 0.3), 0.08, 0.8),
    "Sound/combo_level1": lambda r: chime(["C5", "G5"], 0.05, 0.2, "square"),
    "Sound/combo_level2": lambda r: chime(["D5", "A5", "D6"], 0.05, 0.22, "square"),
    "Sound/combo_level3": lambda r: chime(["E5", "B5", "E6", "G#6"], 0.05, 0.25, "square"),
    "Sound/reward_pop": lambda r: mix(blip(300, 0.12, "sine", 900), chime(["G6"], 0.05, 0.2, "sine"), 0.05, 0.6),
    # The charge buttons: energy gained and full, and the tap that takes a charge.
    "Sound/gz_increase": lambda r: blip(520, 0.06, "tri", 700),
    "Sound/gz_full": lambda r: mix(zap(500, 1500, 0.22), chime(["C6", "G6"], 0.05, 0.2, "sine"), 0.05, 0.5),
    "Sound/mp_gain": lambda r: blip(700, 0.06, "sine", 950),
    "Sound/mp_full": lambda r: chime(["E5", "B5", "E6"], 0.05, 0.25, "sine"),
    "Sound/skill_active": lambda r: mix(whoosh(r, 0.25, 0.6), zap(300, 1200, 0.18), 0, 0.6),
    "Sound/logo": lambda r: mix(chime(["C5", "G5", "E6"], 0.12, 0.6, "sine"), whoosh(r, 0.5, 0.9), 0, 0.2),
    # Spare slots of the interface sound table: soft ticks so a later use is never silent.
    "Sound/unused_02": lambda r: blip(600, 0.05, "tri"),
    "Sound/unused_05": lambda r: blip(640, 0.05, "tri"),
    "Sound/unused_11": lambda r: blip(680, 0.05, "tri"),
    "Sound/unused_14": lambda r: blip(720, 0.05, "tri"),
    "Sound/unused_15": lambda r: blip(760, 0.05, "tri"),
    "Sound/unused_16": lambda r: blip(800, 0.05, "tri"),
    "Sound/unused_17": lambda r: blip(840, 0.05, "tri"),
    "Sound/unused_20": lambda r: blip(880, 0.05, "tri"),
    "Sound/unused_24": lambda r: blip(920, 0.05, "tri"),
    # Battle
    "Battle/shieldHit": lambda r: mix(tone(1200, 0.2, "tri", 900, a=0.001, d=0.06, s=0.3, r=0.1), hit(r, 300, 0.2, 0.08), 0, 0.6),
    "Battle/cancelBullet": lambda r: blip(600, 0.15, "sine", 200),
    "Battle/fire": lambda r: mix(noise(0.35, r, a=0.01, d=0.1, s=0.5, r=0.15, smooth=0.75), tone(180, 0.3, "saw", 90, d=0.1, s=0.3), 0, 0.3),
    "Battle/bombBlast": lambda r: explosion(r, 0.8),
    "Battle/fleshHit": lambda r: hit(r, 150, 0.8, 0.12),
    "Battle/lightHit": lambda r: hit(r, 420, 0.4, 0.09),
    "Battle/HeavyHit": lambda r: mix(hit(r, 90, 0.85, 0.2), thud(r, 70, 0.25), 0, 0.7),
    "Battle/hitBlocked": lambda r: mix(tone(900, 0.18, "square", 700, a=0.001, d=0.05, s=0.2, r=0.08), noise(0.05, r, d=0.02, s=0.1), 0, 0.4),
    "Battle/shootWall": lambda r: hit(r, 240, 0.6, 0.12),
    "Battle/crashWall": lambda r: mix(explosion(r, 0.45), thud(r, 80), 0, 0.7),
    "Battle/bossHitWall": lambda r: mix(explosion(r, 0.7), thud(r, 55, 0.4), 0, 0.9),
    "Battle/healWall": lambda r: chime(["C5", "E5", "G5"], 0.08, 0.3, "sine"),
    "Battle/sheepCrashWall": lambda r: mix(sheep_bleat(), thud(r, 120), 0, 0.6),
    "Battle/destroyWall": lambda r: explosion(r, 0.9),
    "Battle/battleUpgradeConfirm": lambda r: chime(["G5", "C6", "E6"], 0.06, 0.3, "square"),
    "Battle/hpRecover": lambda r: chime(["E5", "A5", "C#6", "E6"], 0.07, 0.35, "sine"),
    "Battle/revive": lambda r: mix(tone(220, 0.8, "tri", 880, a=0.05, d=0.2, s=0.6, r=0.3), chime(["A5", "E6", "A6"], 0.15, 0.4, "sine"), 0.3, 0.5),
    "Battle/sheepDie": lambda r: mix(sheep_bleat(), noise(0.2, r, d=0.1, s=0.2, smooth=0.5), 0.2, 0.3),
    "Battle/mobsLaugh": laugh,
    "Battle/clickGZSpellReady": lambda r: zap(400, 1200, 0.2),
    "Battle/clickGZSpellNotReady": lambda r: blip(160, 0.15, "square", 120),
    "Battle/normalWalk": walk_steps,
    "Battle/blackholeShield": lambda r: tone(120, 0.5, "sine", 60, a=0.05, d=0.2, s=0.5, r=0.2, vib=0.2, vib_rate=12),
    # The monsters' own moves: a charge, a shot, a cast.
    "Battle/mob_charge": lambda r: mix(whoosh(r, 0.35, 0.5), thud(r, 100, 0.18), 0.15, 0.7),
    "Battle/mob_shoot": lambda r: mix(zap(900, 300, 0.15), noise(0.08, r, d=0.04, s=0.1, smooth=0.4), 0, 0.4),
    "Battle/mob_skill": lambda r: mix(tone(330, 0.45, "tri", 660, a=0.05, d=0.15, s=0.5, r=0.2, vib=0.15, vib_rate=9), whoosh(r, 0.4, 0.85), 0, 0.4),
    "Battle/mob_die": lambda r: mix(hit(r, 200, 0.7, 0.1), tone(500, 0.25, "square", 120, a=0.001, d=0.1, s=0.3, r=0.1), 0.02, 0.4),
    "Battle/win": lambda r: fanfare(["C5", "E5", "G5", "C6", "E6", "G6"], 0.11, 0.25),
    "Battle/lose": lambda r: fanfare(["G4", "F#4", "F4", "E4"], 0.22, 0.3),
    "Battle/ice": lambda r: mix(tone(1800, 0.4, "sine", 1400, a=0.001, d=0.1, s=0.3, r=0.2), noise(0.3, r, d=0.1, s=0.2, smooth=0.1, hp=0.95), 0, 0.4),
    "Battle/lightning": lambda r: mix(noise(0.4, r, a=0.001, d=0.08, s=0.35, r=0.2, smooth=0.2), zap(2000, 300, 0.2), 0, 0.5),
    "Battle/storm": lambda r: whoosh(r, 0.6, 0.9),
    "Battle/sheep": lambda r: mix(sheep_bleat(), noise(0.15, r, d=0.05, s=0.2, smooth=0.3), 0, 0.3),
    "Battle/spell_arcane": lambda r: mix(chime(["E5", "B5", "G6", "E7"], 0.05, 0.4, "sine"), whoosh(r, 0.5, 0.9), 0, 0.3),
    "Battle/spell_fire": lambda r: mix(noise(0.6, r, a=0.05, d=0.2, s=0.6, r=0.25, smooth=0.8), tone(90, 0.6, "saw", 60, a=0.05, s=0.4), 0, 0.3),
    "Battle/spell_lightning": lambda r: seq([(zap(2400, 200, 0.12), 0.1) for _ in range(4)]),
    "Battle/spell_ice": lambda r: mix(chime(["B6", "F#6", "D6"], 0.05, 0.3, "sine"), noise(0.5, r, d=0.2, s=0.3, smooth=0.05, hp=0.95), 0, 0.4),
    "Battle/spell_storm": lambda r: mix(whoosh(r, 0.9, 0.93), tone(110, 0.9, "sine", 160, a=0.2, s=0.5, r=0.3, vib=0.1, vib_rate=3), 0, 0.5),
}


# ---- music -------------------------------------------------------------------------------------

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]


def degree_hz(root_hz, scale, degree, octave=0):
    o, d = divmod(degree, 7)
    return root_hz * 2 ** ((scale[d] + 12 * (o + octave)) / 12)


class Voices:
    """Renders each distinct note once and mixes copies: music repeats itself."""

    def __init__(self, length):
        self.buf = silence(length)
        self.length = len(self.buf)
        self.cache = {}

    def note(self, at, f, dur, inst, gain):
        key = (round(f, 2), round(dur, 3), inst)
        snd = self.cache.get(key)
        if snd is None:
            snd = instrument(inst, f, dur)
            self.cache[key] = snd
        start = int(round(at * RATE))
        # Tails past the end wrap to the start, so the loop has no seam.
        for i0 in range(0, len(snd), 4096):
            chunk = snd[i0:i0 + 4096]
            s = (start + i0) % self.length
            e = s + len(chunk)
            if e <= self.length:
                seg = self.buf[s:e]
                self.buf[s:e] = array.array("f", [x + y * gain for x, y in zip(seg, chunk)])
            else:
                k = self.length - s
                seg = self.buf[s:]
                self.buf[s:] = array.array("f", [x + y * gain for x, y in zip(seg, chunk[:k])])
                seg = self.buf[:e - self.length]
                self.buf[:e - self.length] = array.array("f", [x + y * gain for x, y in zip(seg, chunk[k:])])


DRUM_RND = random.Random(7)
DRUMS = {}


def instrument(inst, f, dur):
    if inst == "lead":
        return tone(f, dur, "square", a=0.01, d=0.08, s=0.5, r=0.08, vib=0.004, vib_rate=5)
    if inst == "bell":
        return mix(tone(f, dur + 0.4, "sine", a=0.002, d=0.3, s=0.2, r=0.3), tone(f * 2, dur, "sine", a=0.002, d=0.1, s=0.05, r=0.1), 0, 0.3)
    if inst == "pluck":
        return tone(f, min(dur, 0.4), "tri", a=0.002, d=0.12, s=0.25, r=0.08)
    if inst == "pad":
        return mix(tone(f, dur, "saw", a=0.15, d=0.2, s=0.6, r=0.25), tone(f * 1.003, dur, "saw", a=0.15, d=0.2, s=0.6, r=0.25), 0, 0.8)
    if inst == "bass":
        return tone(f, dur, "tri", a=0.005, d=0.1, s=0.7, r=0.05)
    if inst in ("kick", "snare", "hat"):
        if inst not in DRUMS:
            if inst == "kick":
                DRUMS[inst] = tone(120, 0.18, "sine", 45, a=0.001, d=0.08, s=0.3, r=0.08, curve=0.4)
            elif inst == "snare":
                DRUMS[inst] = mix(noise(0.16, DRUM_RND, d=0.06, s=0.2, r=0.06, smooth=0.3), tone(190, 0.1, "tri", 160, d=0.04, s=0.2), 0, 0.5)
            else:
                DRUMS[inst] = noise(0.05, DRUM_RND, a=0.001, d=0.02, s=0.1, r=0.02, smooth=0.0, hp=0.9)
        return DRUMS[inst]
    return silence(dur)


def motif(rnd, length, chord_tones):
    """A bar's melody: eighths walking near chord tones, rests now and then."""
    notes = []
    pos = rnd.choice(chord_tones)
    t = 0
    while t < length:
        step = rnd.choice([1, 1, 2, 2, 4])
        step = min(step, length - t)
        if rnd.random() < 0.12 and t > 0:
            notes.append((t, None, step))
        else:
            pos += rnd.choice([-2, -1, -1, 0, 1, 1, 2])
            if rnd.random() < 0.5:
                pos = min(chord_tones, key=lambda c: abs(c - pos))
            pos = max(0, min(11, pos))
            notes.append((t, pos, step))
        t += step
    return notes


def compose(name, key_hz, scale, tempo, progression, bars, lead, drums, seed, pad=True, arp=True):
    rnd = random.Random(seed)
    beat = 60.0 / tempo
    eighth = beat / 2
    bar_len = 4 * beat
    length = bars * bar_len
    v = Voices(length)
    # Melody: A A' B A over the progression, eighth-note grid.
    motifs = {}
    for i in range(len(progression)):
        root = progression[i]
        tones = [root, root + 2, root + 4, root + 7]
        motifs[i] = motif(rnd, 8, tones)
    for b in range(bars):
        root = progression[b % len(progression)]
        t0 = b * bar_len
        section = (b // len(progression)) % 4
        # Bass on the beats, the fifth between.
        for k in range(4):
            deg = root if k % 2 == 0 else root + 4
            v.note(t0 + k * beat, degree_hz(key_hz, scale, deg, -2), beat * 0.9, "bass", 0.5)
        if pad:
            for deg in (root, root + 2, root + 4):
                v.note(t0, degree_hz(key_hz, scale, deg, -1), bar_len, "pad", 0.07)
        if arp:
            for k in range(8):
                deg = [root, root + 2, root + 4, root + 7][k % 4]
                v.note(t0 + k * eighth, degree_hz(key_hz, scale, deg, 0), eighth * 0.9, "pluck", 0.12)
        if section != 2 or b % 2 == 0:
            m = motifs[b % len(progression)]
            shift = 1 if section == 1 and b % 2 == 1 else 0
            for t, deg, step in m:
                if deg is None:
                    continue
                v.note(t0 + t * eighth, degree_hz(key_hz, scale, deg + shift, 1), step * eighth * 0.95, lead, 0.16)
        if drums:
            for k in range(8):
                if k in (0, 4) or (drums == "busy" and k == 6 and b % 2 == 1):
                    v.note(t0 + k * eighth, 0, 0.18, "kick", 0.6)
                if k in (2, 6):
                    v.note(t0 + k * eighth, 0, 0.16, "snare", 0.35)
                v.note(t0 + k * eighth, 0, 0.05, "hat", 0.12 if k % 2 else 0.2)
    return v.buf


MUSIC = {
    # name: (key, scale, tempo, progression in scale degrees, bars, lead, drums, seed)
    "Music/menu": ("F4", MAJOR, 96, [0, 5, 3, 4], 12, "bell", None, 11),
    "Music/loading": ("F4", MAJOR, 96, [0, 3, 4, 0], 8, "bell", None, 12),
    "Music/bgm_tutorial": ("G4", MAJOR, 112, [0, 4, 5, 3], 8, "lead", "light", 21),
    "Music/bgm_battle_1": ("A4", MINOR, 124, [0, 5, 2, 6], 12, "lead", "light", 31),
    "Music/bgm_battle_2": ("D4", MINOR, 128, [0, 3, 5, 4], 12, "lead", "busy", 32),
    "Music/bgm_battle_3": ("E4", MINOR, 132, [0, 5, 3, 4], 12, "lead", "busy", 33),
    "Music/bgm_boss": ("C4", MINOR, 140, [0, 0, 5, 4], 12, "lead", "busy", 41),
}


def render(name):
    if name in EFFECTS:
        rnd = random.Random(name)
        buf = EFFECTS[name](rnd)
        return fade_edges(normalise(buf, 0.7))
    key, scale, tempo, prog, bars, lead, drums, seed = MUSIC[name]
    buf = compose(name, hz(key), scale, tempo, prog, bars, lead, drums, seed, arp=drums is not None or name == "Music/menu")
    return level_rms(buf, 0.09)


def main(argv):
    names = sorted(EFFECTS) + sorted(MUSIC)
    if "--list" in argv:
        print("\n".join(names))
        return 0
    if "--only" in argv:
        names = argv[argv.index("--only") + 1:]
    for n in names:
        buf = render(n)
        path = os.path.join(OUT, n + ".wav")
        write_wav(path, buf)
        size = os.path.getsize(path)
        limit = 1536 * 1024 if n.startswith("Music/") else 100 * 1024
        if size >= limit:
            print("too large: %s (%d bytes)" % (n, size))
            return 1
        print("%-32s %6.2f s %8d bytes" % (n, len(buf) / RATE, size))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
