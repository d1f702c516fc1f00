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
import store  # noqa: E402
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
    files.update(store.files())
    files.update(loading_tips(files))
    files.update(comics(files))
    rig_table = {"note": "Written by tools/gen_art.py; do not edit. rigs: per skeleton its parts (sprites over "
                         "the whole box; pivots in fractions of it, y up; a part rides on its parent) and the "
                         "motion set it plays. motions: per animation, per part, keys of ten numbers each: "
                         "time, x, y, degrees, scale x, scale y, r, g, b, a.",
                 "rigs": rig_list, "motions": [motions[k] for k in sorted(motions)]}
    return files, rig_table


def inner(svg_text):
    return svg_text[svg_text.index(">") + 1:svg_text.rindex("</svg>")]


def place(files, name, x, y, size, box=100):
    """A whole picture from files, its box scaled to size and centred at x, y."""
    body = inner(files[name + ".svg"])
    if body.startswith("<defs>"):
        body = body[body.index("</defs>") + 7:]
    k = size / box
    return group([body], "translate(%s,%s) scale(%s)" % (round(x - size / 2, 2), round(y - size / 2, 2), round(k, 4)))


def loading_tips(files):
    """The pictures of the battle tips on the way into a battle, drawn from the game's own art."""
    from svg import rect, circle, line, poly, path, linear, star_points, INK
    W, H = 520, 360
    bg = [rect(2, 2, W - 4, H - 4, "url(#tipbg)", 28, INK, 4)]
    defs = [linear("tipbg", [(0, "#3f7a4a"), (1, "#1e3a30")])]
    dots = lambda pts: line(pts, "#fff1a8", 4, 0.9)
    tips = []
    # 0: a shot bounced off the wall reaches the back row.
    tips.append([place(files, "Mob_0", 380, 80, 80), place(files, "Mob_2", 300, 80, 80), place(files, "Mob_1", 220, 150, 80),
                 rect(470, 20, 30, 320, "#8a8fa3", 6, INK, 3), dots([(120, 300), (460, 170), (380, 110)]),
                 place(files, "Spine_hero_aoshu", 120, 300, 100, 100)])
    # 1: many hits in one volley.
    tips.append([place(files, "Mob_0", 130 + 90 * i, 130 + (i % 2) * 40, 80) for i in range(4)] +
                [poly(star_points(130 + 90 * i, 120 + (i % 2) * 40, 26, 10, 8), "#ffe14d", INK, 2) for i in range(4)] +
                [place(files, "Spine_hero_huoyan", 260, 300, 100)])
    # 2: the three potions.
    tips.append([group([inner(files["ui_potion_%s.svg" % p])], "translate(%d,110) scale(2)" % (90 + 130 * i))
                 for i, p in enumerate(("lucky", "damage", "magic"))])
    # 3: a shield knight, and the shot that goes round it.
    tips.append([place(files, "Mob_5", 260, 140, 130), dots([(120, 320), (60, 160), (200, 60)]),
                 line([(360, 320), (290, 210)], "#e5533d", 5), poly([(290, 210), (300, 232), (312, 216)], "#e5533d", INK, 2),
                 place(files, "Spine_hero_leidian", 120, 300, 90)])
    # 4: a hero growing stronger.
    tips.append([place(files, "Spine_hero_hanbing", 200, 200, 220), poly([(380, 80), (440, 160), (405, 160), (405, 280), (355, 280), (355, 160), (320, 160)], "#6fd65a", INK, 4),
                 group([inner(files["ui_icon_stone.svg"])], "translate(420,230) scale(1.2)")])
    # 5: a bomb imp's blast reaches its neighbours.
    tips.append([poly(star_points(260, 170, 130, 70, 12), "#ff7a2a", INK, 3), poly(star_points(260, 170, 80, 40, 10), "#ffe14d", None),
                 place(files, "Mob_7", 260, 170, 100), place(files, "Mob_0", 110, 170, 80), place(files, "Mob_1", 410, 170, 80)])
    # 6: hit points high, three stars.
    tips.append([place(files, "Spine_hero_jufeng", 140, 220, 170)] +
                [group([inner(files["ui_icon_star.svg"])], "translate(%d,%d) scale(1.4)" % (260 + 80 * i, 60 if i == 1 else 80)) for i in range(3)] +
                [group([inner(files["ui_icon_hp.svg"])], "translate(330,200) scale(1.6)")])
    # 7: the super shot and a spell.
    tips.append([place(files, "Mob_29", 330, 130, 170), circle(330, 130, 110, "none", "#c77dff", 5, 0.8),
                 group([inner(files["ui_skill_super.svg"])], "translate(40,220) scale(0.9)"),
                 place(files, "Spine_hero_aoshu", 200, 300, 90)])
    out = {}
    for i, items in enumerate(tips):
        out["loading_tip_%d.svg" % i] = doc(W, H, bg + items, defs=defs)
    return out


COMIC_BOSSES = [29, 30, 31, 32, 33, 34, 36, 37, 38, 39, 40, 41]


def comics(files):
    """The comics' panels: per chapter three start and three end panels drawn over the chapter's
    scenery; the opening story (start 0) has a second part of three more."""
    from svg import rect, line, poly, star_points, INK
    W, H = 600, 320
    heroes = ["Spine_hero_" + k for k in HERO_KEYS]
    out = {}

    def panel(ch, items, extra_defs=()):
        scene, defs = interface.landscape(interface.CHAPTERS[ch], W, H, 0.8)
        frame = [rect(3, 3, W - 6, H - 6, "none", 22, INK, 6)]
        return doc(W, H, [group(scene)] + items + frame, defs=list(defs) + [d for d in extra_defs if d not in defs])

    def next_land(ch, x, y):
        """A window onto the next chapter's scenery, where the heroes head."""
        nxt = min(ch + 1, 11)
        land, defs = interface.landscape(interface.CHAPTERS[nxt], 150, 120, 0.6)
        return group(land + [rect(0, 0, 150, 120, "none", 14, INK, 4)], "translate(%d,%d)" % (x, y)), defs

    def burst(x, y, r, color="#ffe14d"):
        return poly(star_points(x, y, r, r * 0.45, 10), color, INK, 3)

    def mobs(ch):
        return ["Mob_%d" % ((ch * 2 + d) % 29) for d in (0, 1, 5)]

    for ch in range(12):
        hero, boss, (a, b, c) = heroes[ch % 5], "Mob_%d" % COMIC_BOSSES[ch], mobs(ch)
        start = [
            [place(files, hero, 150, 230, 150), line([(230, 260), (520, 260)], "#fff1a8", 5, 0.7),
             poly([(520, 244), (552, 260), (520, 276)], "#fff1a8", INK, 3)],
            [place(files, a, 300, 200, 110), place(files, b, 420, 170, 110), place(files, c, 180, 170, 110),
             burst(300, 80, 34, "#e5533d")],
            [place(files, hero, 140, 240, 140), place(files, boss, 430, 150, 210),
             line([(200, 220), (340, 160)], "#ffe14d", 6, 0.9)],
        ]
        end = [
            [burst(400, 160, 120, "#ff7a2a"), group([place(files, boss, 400, 170, 180)], None, 0.6),
             place(files, hero, 140, 240, 140)],
            [place(files, heroes[ch % 5], 220, 220, 150), place(files, heroes[(ch + 1) % 5], 380, 220, 150)] +
            [group([inner(files["ui_icon_star.svg"])], "translate(%d,%d) scale(1.3)" % (200 + 70 * i, 40 if i == 1 else 60))
             for i in range(3)],
            [place(files, hero, 120, 240, 130), line([(190, 250), (420, 200)], "#fff1a8", 5, 0.7)],
        ]
        window, window_defs = next_land(ch, 420, 90)
        end[2].append(window)
        for k in range(3):
            out["comic/start_%d_%d.svg" % (ch, k)] = panel(ch, start[k])
            out["comic/end_%d_%d.svg" % (ch, k)] = panel(ch, end[k], window_defs if k == 2 else ())
    # The opening story: a quiet meadow, the slime king's raid, the heroes gather; then the
    # first hero sets out and meets the first slimes.
    opening = [
        [place(files, "Mob_sheep", 200 + 110 * i, 230 - 20 * (i % 2), 90) for i in range(3)],
        [place(files, "Mob_29", 420, 150, 220), place(files, "Mob_sheep", 150, 240, 90), burst(300, 70, 40, "#e5533d")],
        [place(files, heroes[i], 100 + 100 * i, 230, 120) for i in range(5)],
        [place(files, heroes[0], 150, 230, 150), line([(230, 260), (520, 260)], "#fff1a8", 5, 0.7)],
        [place(files, heroes[0], 140, 240, 140), place(files, "Mob_0", 380, 200, 100), place(files, "Mob_0", 480, 160, 100)],
        [place(files, heroes[0], 140, 240, 140), line([(200, 220), (400, 180)], "#ffe14d", 6, 0.9), burst(430, 170, 50)],
    ]
    for k, items in enumerate(opening):
        out["comic/start_0_%d.svg" % k] = panel(0, items)
    return out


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
