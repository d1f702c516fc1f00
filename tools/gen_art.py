#!/usr/bin/env python3
"""Writes the game's drawn art: SVG files under assets/sprites/ and the part rigs of the
skeletal-animation stand-in, data/anim/rigs.json. The style is docs/ART.md.

    python3 tools/gen_art.py           # writes every file
    python3 tools/gen_art.py --check   # exit 1 when a committed file differs (a test runs this)
    python3 tools/gen_art.py --sheet F # also writes F, one SVG showing every creature

Standard library only; the output is the same on every run.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "art"))

import creatures  # noqa: E402
import interface  # noqa: E402
import rigs  # noqa: E402
from svg import doc, group  # noqa: E402

ROOT = os.path.dirname(HERE)
SPRITES = os.path.join(ROOT, "assets", "sprites")
RIGS = os.path.join(ROOT, "data", "anim", "rigs.json")

HERO_KEYS = ["aoshu", "huoyan", "leidian", "hanbing", "jufeng"]
MONSTER_PX = 96   # a monster's box in design pixels (it is drawn about 81 pixels wide)
BOSS_PX = 192     # a boss covers two by two cells
HERO_PX = 112
PARTS = ("body", "face", "gear")


def creature_files(name, parts, px):
    """The whole picture and one file per part, all over the same 100-unit box."""
    out = {name + ".svg": doc(px, px, [group(parts[p]) for p in PARTS], box=(0, 0, 100, 100))}
    for p in PARTS:
        out["%s/%s.svg" % (name, p)] = doc(px, px, parts[p], box=(0, 0, 100, 100))
    return out


def all_files():
    files = {}
    rig_list, motions = [], {}

    def add(rig_and_motion):
        rig, motion = rig_and_motion
        rig_list.append(rig)
        motions.setdefault(motion["name"], motion)
    monsters = creatures.monsters()
    for mid, (title, build, boss, motion) in sorted(monsters.items()):
        name = "Mob_%d" % mid
        files.update(creature_files(name, build(), BOSS_PX if boss else MONSTER_PX))
        add(rigs.creature_rig(name, motion, boss))
    files.update(creature_files("Mob_sheep", creatures.sheep(), MONSTER_PX))
    add(rigs.creature_rig("Mob_sheep", "walk", False))
    for key in HERO_KEYS:
        name = "Spine_hero_" + key
        files.update(creature_files(name, creatures.heroes(key), HERO_PX))
        add(rigs.hero_rig(name))
    files.update(interface.files())
    rig_table = {"note": "Written by tools/gen_art.py; do not edit. rigs: per skeleton its parts (sprites over "
                         "the whole box; pivots in fractions of it, y up; a part rides on its parent) and the "
                         "motion set it plays. motions: per animation, per part, keys of ten numbers each: "
                         "time, x, y, degrees, scale x, scale y, r, g, b, a.",
                 "rigs": rig_list, "motions": [motions[k] for k in sorted(motions)]}
    return files, rig_table


def sheet(path, files):
    names = sorted(n for n in files if n.startswith(("Mob_", "Spine_hero_")) and "/" not in n)
    cols = 8
    items = []
    for i, n in enumerate(names):
        body = files[n]
        inner = body[body.index(">") + 1:body.rindex("</svg>")]
        x, y = (i % cols) * 110, (i // cols) * 110
        items.append(group([inner], "translate(%d,%d)" % (x + 5, y + 5)))
    rows = (len(names) + cols - 1) // cols
    with open(path, "w") as fh:
        fh.write(doc(cols * 110, rows * 110, items))


def main(argv):
    files, rig_table = all_files()
    rig_text = json.dumps(rig_table, separators=(",", ":")) + "\n"
    if "--sheet" in argv:
        sheet(argv[argv.index("--sheet") + 1], files)
    if "--check" in argv:
        bad = []
        for rel, text in files.items():
            p = os.path.join(SPRITES, rel)
            if not os.path.exists(p) or open(p).read() != text:
                bad.append(rel)
        if not os.path.exists(RIGS) or open(RIGS).read() != rig_text:
            bad.append("data/anim/rigs.json")
        for dirpath, _, names in os.walk(SPRITES):
            for n in names:
                rel = os.path.relpath(os.path.join(dirpath, n), SPRITES)
                if n.endswith(".svg") and rel not in files:
                    bad.append(rel + " (not written by the generator)")
        for b in bad:
            print("differs: " + b)
        return 1 if bad else 0
    for rel, text in files.items():
        p = os.path.join(SPRITES, rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        if not os.path.exists(p) or open(p).read() != text:
            with open(p, "w") as fh:
                fh.write(text)
    with open(RIGS, "w") as fh:
        fh.write(rig_text)
    total = sum(len(t) for t in files.values())
    print("wrote %d SVG files (%d KB) and %s" % (len(files), total // 1024, os.path.relpath(RIGS, ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
