"""Movement of the skeletal-animation stand-in: per skeleton, its parts and per animation the
keys of each part over time. A key is [time, x, y, degrees, scale x, scale y, r, g, b, a];
x and y are fractions of the picture's box (y up), the angle turns counter-clockwise about the
part's pivot, the colour multiplies the part. Face and gear ride on the body.

Durations and event times come from data/anim/skeletons.json, so a rig never outlasts the
animation the game waits for.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TABLE = os.path.join(ROOT, "data", "anim", "skeletons.json")

REST = [0, 0, 0, 1, 1, 1, 1, 1, 1]  # x, y, degrees, sx, sy, r, g, b, a


def _table():
    with open(TABLE) as fh:
        return json.load(fh)


def durations(name):
    """The animations of a skeleton with their durations, bases resolved."""
    t = _table()
    chain = []
    n = name
    while n in t and n not in chain:
        chain.append(n)
        n = t[n].get("base")
    out = {}
    for n in reversed(chain):
        for a, v in t[n].get("animations", {}).items():
            out[a] = float(v.get("duration", 1.0))
    return out


def k(t, x=0, y=0, deg=0, sx=1, sy=1, r=1, g=1, b=1, a=1):
    return [round(t, 3), round(x, 4), round(y, 4), round(deg, 2), round(sx, 3), round(sy, 3),
            round(r, 3), round(g, 3), round(b, 3), round(a, 3)]


def cycle(d, n, fn):
    """n + 1 keys over d seconds from fn(phase 0..1)."""
    return [fn(i / n, d * i / n) for i in range(n + 1)]


def still(d):
    return [k(0), k(d)]


# ---- monsters ------------------------------------------------------------------------------

def body_tracks(motion, anim, d):
    """Keys of the body, face and gear for one animation of one motion style."""
    import math
    s = math.sin
    tau = 2 * math.pi
    body, face, gear = still(d), still(d), still(d)
    tint = {"hit": (1, 0.45, 0.45), "arcane_hit": (0.85, 0.55, 1), "fire_hit": (1, 0.6, 0.3)}
    base = anim.rstrip("2") if anim.endswith("2") else anim
    if base == "idle":
        if motion == "bounce":
            body = cycle(d, 4, lambda p, t: k(t, sx=1 + 0.05 * s(p * tau), sy=1 - 0.06 * s(p * tau)))
        elif motion in ("fly", "float"):
            amp = 0.04 if motion == "fly" else 0.03
            body = cycle(d, 4, lambda p, t: k(t, y=amp * s(p * tau)))
            gear = cycle(d, 4, lambda p, t: k(t, sx=1 - (0.25 if motion == "fly" else 0) * abs(s(p * tau)),
                                              deg=0 if motion == "fly" else 5 * s(p * tau)))
        elif motion == "spin":
            body = [k(0), k(d / 2, deg=-180), k(d, deg=-360)]
            gear = cycle(d, 4, lambda p, t: k(t, sx=1 + 0.06 * s(p * tau), sy=1 + 0.06 * s(p * tau)))
        elif motion == "still":
            body = cycle(d, 2, lambda p, t: k(t, sy=1 + 0.015 * s(p * tau)))
        else:
            body = cycle(d, 4, lambda p, t: k(t, y=0.01 * s(p * tau), sy=1 + 0.02 * s(p * tau)))
            gear = cycle(d, 4, lambda p, t: k(t, deg=4 * s(p * tau)))
        face = cycle(d, 4, lambda p, t: k(t, y=0.008 * s(p * tau)))
    elif base == "walk":
        if motion == "bounce":
            body = [k(0), k(d * 0.25, y=0.02, sx=1.08, sy=0.9), k(d * 0.55, y=0.1, sx=0.94, sy=1.08), k(d * 0.85, y=0.02, sx=1.06, sy=0.92), k(d)]
        elif motion in ("fly", "float", "spin"):
            body = cycle(d, 4, lambda p, t: k(t, y=0.04 * s(p * tau), deg=4 * s(p * tau)))
            gear = cycle(d, 4, lambda p, t: k(t, sx=1 - 0.35 * abs(s(2 * p * tau)) if motion == "fly" else 1))
        elif motion == "still":
            body = [k(0), k(d / 2, y=0.02), k(d)]
        else:
            body = cycle(d, 4, lambda p, t: k(t, y=0.03 * abs(s(p * tau)), deg=6 * s(p * tau)))
            gear = cycle(d, 4, lambda p, t: k(t, deg=-8 * s(p * tau)))
    elif base == "attack":
        hit = d * 0.5
        body = [k(0), k(hit * 0.6, y=0.04, sx=0.94, sy=1.06), k(hit, y=-0.1, sx=1.12, sy=0.92), k(d * 0.8, y=-0.02), k(d)]
        gear = [k(0), k(hit * 0.6, deg=30), k(hit, deg=-40, y=-0.04), k(d)]
    elif base in tint:
        r, g, b = tint[base]
        body = [k(0), k(d * 0.15, x=0.04, sx=1.06, sy=0.9, r=r, g=g, b=b), k(d * 0.35, x=-0.03, r=r, g=g, b=b),
                k(d * 0.6, x=0.015), k(d)]
        face = [k(0), k(d * 0.15, sx=1.1, sy=0.7), k(d * 0.6), k(d)]
    elif base == "block":
        gear = [k(0), k(d * 0.2, y=-0.06, sx=1.12, sy=1.12, r=0.8, g=0.9, b=1.3), k(d)]
        body = [k(0), k(d * 0.2, y=0.03), k(d)]
    elif base == "charge":
        body = cycle(d, 6, lambda p, t: k(t, x=0.03 * s(p * tau * 3), y=-0.02 * p, r=1, g=0.8, b=0.8))
    elif base == "die":
        body = [k(0), k(d * 0.2, y=0.06, sx=1.1, sy=1.1, r=1, g=0.6, b=0.6),
                k(d * 0.7, y=-0.05, deg=20, sx=0.6, sy=0.4, r=0.7, g=0.7, b=0.7, a=0.6),
                k(d, y=-0.1, deg=30, sx=0.2, sy=0.1, r=0.6, g=0.6, b=0.6, a=0)]
    elif base == "fenmu":  # lying as a tomb until it rises
        body = [k(0), k(d * 0.6, y=-0.08, sy=0.55, r=0.6, g=0.6, b=0.65), k(d, y=-0.1, sy=0.5, r=0.55, g=0.55, b=0.6)]
    elif base == "fuhuo":  # rising again
        body = [k(0, y=-0.1, sy=0.5, r=0.55, g=0.55, b=0.6), k(d * 0.6, y=0.05, sy=1.1, r=1.2, g=1.2, b=1.2), k(d)]
    elif base == "skill":
        body = [k(0), k(d * 0.5, y=0.05, sx=1.08, sy=1.08, r=1.25, g=1.15, b=1.35), k(d)]
        gear = [k(0), k(d * 0.4, deg=25, y=0.05), k(d * 0.5, deg=-20), k(d)]
    elif base == "open":
        gear = [k(0), k(d * 0.3, x=0.02, deg=-6), k(d * 0.6, y=0.18, deg=-25), k(d, y=0.2, deg=-28)]
        face = [k(0), k(d * 0.6, sx=1.3, sy=1.3, r=1.5, g=1.4, b=0.8), k(d)]
    return body, face, gear


def part(name, sprite, parent, px, py):
    return {"name": name, "sprite": sprite, "parent": parent, "pivotX": px, "pivotY": py}


def motion_set(name, tracks_of, anim_durations):
    """One shared set of animations: [{name, duration, tracks: [{part, keys (flat)}]}]."""
    anims = []
    for anim, d in sorted(anim_durations.items()):
        tracks = tracks_of(anim, d)
        anims.append({"name": anim, "duration": d, "tracks": [
            {"part": p, "keys": [v for key in keys for v in key]} for p, keys in zip(("body", "face", "gear"), tracks)]})
    return {"name": name, "animations": anims}


def creature_rig(name, motion, boss):
    """The rig of a creature and the name of the motion set it plays."""
    parts = [part("body", name + "/body", "", 0, -0.42), part("face", name + "/face", "body", 0, 0),
             part("gear", name + "/gear", "body", 0, 0)]
    anims = durations(name)
    key = motion + ("_boss" if boss else "") + ("_" + "_".join(sorted(a for a in anims if a == "open")) if "open" in anims else "")
    return {"name": name, "motion": key, "parts": parts}, motion_set(key, lambda a, d: body_tracks(motion, a, d), anims)


# ---- heroes --------------------------------------------------------------------------------

def hero_rig(name):
    parts = [part("body", name + "/body", "", 0, -0.45), part("face", name + "/face", "body", 0, 0),
             part("gear", name + "/gear", "body", 0.3, -0.2)]
    return {"name": name, "motion": "hero", "parts": parts}, motion_set("hero", hero_tracks, durations(name))


def hero_tracks(anim, d):
    import math
    s = math.sin
    tau = 2 * math.pi
    if True:
        body, face, gear = still(d), still(d), still(d)
        if anim in ("stand", "idle", "zd_stand"):
            body = cycle(d, 4, lambda p, t: k(t, sy=1 + 0.02 * s(p * tau)))
            face = cycle(d, 4, lambda p, t: k(t, y=0.01 * s(p * tau), deg=2 * s(p * tau)))
            gear = cycle(d, 4, lambda p, t: k(t, deg=3 * s(p * tau)))
        elif anim in ("walk", "zd_walk"):
            body = cycle(d, 4, lambda p, t: k(t, y=0.025 * abs(s(p * tau)), deg=4 * s(p * tau)))
            gear = cycle(d, 4, lambda p, t: k(t, deg=-6 * s(p * tau)))
        elif anim == "attack":
            body = [k(0), k(0.1, y=-0.02, sy=0.95), k(0.2, y=0.03, sy=1.05), k(d)]
            gear = [k(0), k(0.1, deg=-20), k(0.2, deg=35, y=0.06, r=1.4, g=1.4, b=1.4), k(d)]
        elif anim == "charge_start":
            gear = [k(0), k(d, deg=20, y=0.04, r=1.3, g=1.3, b=1.3)]
            body = [k(0), k(d, sy=0.96)]
        elif anim == "charge_loop":
            gear = cycle(d, 4, lambda p, t: k(t, deg=20, y=0.04, r=1.3 + 0.2 * s(p * tau), g=1.3, b=1.3 + 0.2 * s(p * tau)))
            body = cycle(d, 4, lambda p, t: k(t, sy=0.96, x=0.006 * s(p * tau * 2)))
        elif anim == "skill":
            body = [k(0), k(d * 0.5, y=0.06, sx=1.05, sy=1.08, r=1.3, g=1.3, b=1.3), k(d)]
            gear = [k(0), k(d * 0.4, deg=45, y=0.08), k(d * 0.6, deg=-10), k(d)]
        elif anim in ("zd_hit", "hurt"):
            body = [k(0), k(d * 0.2, x=0.04, sy=0.9, r=1, g=0.45, b=0.45), k(d * 0.5, x=-0.03, r=1, g=0.6, b=0.6), k(d)]
            face = [k(0), k(d * 0.2, deg=-8), k(d)]
        elif anim == "die":
            body = [k(0), k(d * 0.3, r=1, g=0.5, b=0.5, sy=0.95), k(d * 0.8, deg=80, y=-0.2, r=0.6, g=0.6, b=0.6),
                    k(d, deg=90, y=-0.25, r=0.5, g=0.5, b=0.5, a=0.6)]
            gear = [k(0), k(d, deg=-60, x=0.1, a=0.8)]
    return body, face, gear
