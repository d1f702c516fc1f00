"""Interface, board and effect art: panels and buttons (stretchable frames), icons, stars,
chests, potions, tabs, locks, the tutorial hand, chapter cards and map tiles, the logo, the
board of every chapter (background, walls, finish line, grass), the shots and the effects.
"""
import math

from svg import (INK, PAL, GLOW, rect, circle, ellipse, path, poly, line, group, doc, linear, radial,
                 star_points, strokes_path)

ELEMENTS = ["arcane", "fire", "lightning", "ice", "storm"]

# The twelve chapter looks: (name, sky/ground top, ground bottom, wall, wall shade, accent, grass)
CHAPTERS = [
    ("meadow", "#3f7a4a", "#24462c", "#8a8fa3", "#555a6e", "#b6f28e", "green"),
    ("forest", "#2f5e3a", "#17301d", "#7a6248", "#4d3c2a", "#8fd46a", "green"),
    ("desert", "#a67c45", "#5e4424", "#c9a66b", "#8a6a3a", "#ffe0a0", "moss"),
    ("swamp", "#3d5a48", "#1e2e26", "#5c6b4a", "#38432c", "#a8c77a", "moss"),
    ("volcano", "#5a2a22", "#2a1210", "#4a3a3a", "#2a1f1f", "#ff7a2a", "moss"),
    ("glacier", "#4a7a9a", "#22405a", "#a9c8dc", "#6b8aa3", "#e6fbff", "teal"),
    ("crypt", "#3a3450", "#1a1626", "#5c5478", "#3a3450", "#c77dff", "purple"),
    ("highlands", "#556b4a", "#2c3826", "#8a8f7a", "#5a5e4c", "#e0e6c0", "green"),
    ("coast", "#2f6e86", "#173a4a", "#c9b48a", "#8a7656", "#a2f2e4", "teal"),
    ("jungle", "#2e6a3a", "#12301a", "#6b5a3a", "#403420", "#c6ef4f", "lime"),
    ("void", "#2a1f40", "#0e0a18", "#4b3a6e", "#2a2040", "#ff5ad0", "purple"),
    ("skyfort", "#5a7ab0", "#2c3e66", "#d6cfc2", "#9a9080", "#fff1a8", "teal"),
]
TUTORIAL = ("tutorial", "#3a6a5a", "#1e3a30", "#8a8fa3", "#555a6e", "#b6f28e", "green")


# ---- frames --------------------------------------------------------------------------------

def frame(fill, rim, light, px=96, radius=22, slice_px=28, border=4):
    """A stretchable rounded frame: outline, body, a top light band and a bottom rim."""
    items = [rect(2, 2, px - 4, px - 4, rim, radius, INK, border),
             rect(6, 6, px - 12, px - 18, fill, radius - 4, None),
             rect(12, 10, px - 24, 12, light, 6, None, 0, 0.55)]
    return doc(px, px, items, slice_px=slice_px)


def white_frame(px=96, radius=22, slice_px=28):
    # Drawn white and grey so the designer's colour tints it.
    return frame("#ffffff", "#b8b8c4", "#ffffff", px, radius, slice_px)


# ---- icons ---------------------------------------------------------------------------------

def coin(px=64):
    return doc(px, px, [circle(32, 32, 28, "#c9931a"), circle(32, 30, 24, "#ffd23f", None),
                        circle(32, 30, 16, "none", "#c9931a", 3), rect(29, 20, 6, 20, "#c9931a", 2, None),
                        ellipse(24, 20, 6, 4, "#fff1a8", None)], box=(0, 0, 64, 64))


def diamond(px=64):
    top = [(14, 24), (24, 10), (40, 10), (50, 24)]
    return doc(px, px, [poly([(14, 24), (24, 10), (40, 10), (50, 24), (32, 56)], "#4aa3f0"),
                        poly([(14, 24), (50, 24), (32, 56)], "#22609e", None),
                        poly([(24, 24), (32, 10), (40, 24), (32, 56)], "#a9dbff", None, 0, 0.7),
                        poly(top + [(14, 24)], "none", INK, 3), line([(14, 24), (50, 24)], INK, 2),
                        poly([(14, 24), (24, 10), (40, 10), (50, 24), (32, 56)], "none", INK, 3)],
               box=(0, 0, 64, 64))


def stamina(px=64):
    return doc(px, px, [circle(32, 32, 28, "#3f9a3a"), circle(32, 30, 24, "#6fd65a", None),
                        poly([(36, 8), (18, 36), (30, 36), (26, 56), (46, 26), (34, 26), (38, 8)], "#fff1a8", INK, 2.6)],
               box=(0, 0, 64, 64))


def stone(color, px=64):
    b, s, l = PAL[color]
    return doc(px, px, [poly([(32, 4), (52, 22), (46, 56), (18, 56), (12, 22)], b),
                        poly([(32, 4), (38, 26), (32, 56), (18, 56), (12, 22)], s, None, 0, 0.6),
                        poly([(32, 4), (52, 22), (46, 56), (18, 56), (12, 22)], "none", INK, 3),
                        poly([(24, 16), (30, 10), (30, 24)], l, None)], box=(0, 0, 64, 64))


def book(px=64):
    return doc(px, px, [rect(10, 10, 44, 46, "#9e2b22", 6), rect(16, 14, 34, 38, "#fdf8ef", 3, INK, 2),
                        line([(22, 24), (44, 24)], "#b3a584", 2.4), line([(22, 32), (44, 32)], "#b3a584", 2.4),
                        line([(22, 40), (38, 40)], "#b3a584", 2.4)], box=(0, 0, 64, 64))


def star(lit, px=64):
    pts = star_points(32, 34, 28, 13)
    if lit:
        items = [poly(pts, "#ffb020", INK, 3.4), poly(star_points(32, 32, 20, 9), "#ffd23f", None),
                 ellipse(25, 22, 5, 3, "#fff1a8", None)]
    else:
        items = [poly(pts, "#3a3450", INK, 3.4), poly(star_points(32, 33, 20, 9), "#5c5478", None)]
    return doc(px, px, items, box=(0, 0, 64, 64))


def cog(px=72):
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        teeth.append(group([rect(-6, -30, 12, 14, "#c3c7d6", 2, INK, 2.6)], "translate(36,36) rotate(%d)" % (i * 45)))
    return doc(px, px, teeth + [circle(36, 36, 20, "#c3c7d6"), circle(36, 36, 8, "#555a6e")], box=(0, 0, 72, 72))


def lock(px=48):
    return doc(px, px, [path("M14,22 L14,16 Q14,6 24,6 Q34,6 34,16 L34,22", "none", INK, 8),
                        path("M14,22 L14,16 Q14,6 24,6 Q34,6 34,16 L34,22", "none", "#c3c7d6", 4),
                        rect(8, 20, 32, 24, "#ffd23f", 5), circle(24, 30, 4, INK, None), rect(22, 30, 4, 8, INK, 1, None)],
               box=(0, 0, 48, 48))


def hand(px=96):
    return doc(px, px, [path("M40,20 Q40,10 48,10 Q56,10 56,20 L56,44 Q60,38 66,40 Q72,42 70,50 Q76,46 80,52 "
                             "Q84,58 80,66 L74,84 Q70,92 60,92 L46,92 Q38,92 34,84 L22,62 Q18,54 26,52 Q32,52 40,62 Z",
                             "#fdf8ef"), path("M56,44 L56,56 M70,50 L68,60", "none", "#d6cfc2", 3),
                        rect(36, 84, 40, 10, "#4aa3f0", 3, INK, 2.6)], box=(0, 0, 96, 96))


def guide_arrow(px=96):
    """The guide's red arrow, pointing down at what it shows."""
    return doc(px, px, [poly([(34, 8), (62, 8), (62, 50), (82, 50), (48, 90), (14, 50), (34, 50)], "#e5533d", INK, 3),
                        rect(40, 14, 8, 34, "#ff9b7a", 3, None)], box=(0, 0, 96, 96))


def guide_hole(px=96):
    """The bright edge round the guide's cut-out; its middle stays clear."""
    return doc(px, px, [rect(5, 5, px - 10, px - 10, "none", 20, "#fff1a8", 6), rect(11, 11, px - 22, px - 22, "none", 15, "#ffc233", 3)],
               slice_px=28)


def guide_dot(px=24):
    return doc(px, px, [circle(12, 12, 8, "#fff1a8", INK, 2)], box=(0, 0, 24, 24))


def guide_light(px=96):
    """The spell demonstration's light circle over the monster."""
    return doc(px, px, [circle(48, 48, 40, "none", "#c77dff", 6, 0.9), circle(48, 48, 28, "#c77dff", None, 0, 0.35)],
               box=(0, 0, 96, 96))


def plus(px=48):
    return doc(px, px, [rect(18, 6, 12, 36, "#ffffff", 4, INK, 2.6), rect(6, 18, 36, 12, "#ffffff", 4, INK, 2.6),
                        rect(20, 8, 8, 32, "#ffffff", 2, None)], box=(0, 0, 48, 48))


def close_x(px=48):
    return doc(px, px, [group([rect(-5, -18, 10, 36, "#ffffff", 4, INK, 2.6)], "translate(24,24) rotate(45)"),
                        group([rect(-5, -18, 10, 36, "#ffffff", 4, INK, 2.6)], "translate(24,24) rotate(-45)"),
                        group([rect(-3, -16, 6, 32, "#ffffff", 2, None)], "translate(24,24) rotate(45)")],
               box=(0, 0, 48, 48))


def chest_icon(opened, px=96):
    body = [rect(12, 44, 72, 42, "#a86b3c", 6), rect(22, 44, 8, 42, "#c9931a", 1, INK, 2),
            rect(66, 44, 8, 42, "#c9931a", 1, INK, 2), rect(42, 46, 12, 14, "#ffd23f", 3, INK, 2)]
    if opened:
        lid = [path("M12,44 L18,16 Q50,6 82,16 L84,44 Z", "#6b3f1f"), ellipse(48, 44, 30, 6, "#ffd23f", INK, 2),
               circle(36, 40, 5, "#ffd23f", INK, 1.6), circle(56, 38, 5, "#ffd23f", INK, 1.6), circle(46, 34, 4, "#4aa3f0", INK, 1.6)]
        return doc(px, px, lid + body, box=(0, 0, 96, 96))
    lid = [path("M12,46 L12,30 Q12,16 48,16 Q84,16 84,30 L84,46 Z", "#c07a43"), rect(22, 18, 8, 28, "#c9931a", 1, INK, 2),
           rect(66, 18, 8, 28, "#c9931a", 1, INK, 2)]
    return doc(px, px, body + lid, box=(0, 0, 96, 96))


def potion(color, px=64):
    b, s, l = PAL[color]
    return doc(px, px, [rect(24, 4, 16, 8, "#a86b3c", 2), rect(26, 10, 12, 10, "#e6fbff", 2, INK, 2.4),
                        path("M26,20 Q8,30 10,44 Q12,60 32,60 Q52,60 54,44 Q56,30 38,20 Z", "#e6fbff"),
                        path("M13,40 Q12,58 32,58 Q52,58 51,40 Q32,46 13,40 Z", b, None),
                        ellipse(22, 32, 4, 6, "#ffffff", None, 0, 0.8)], box=(0, 0, 64, 64))


def tab_icon(kind, px=72):
    if kind == "battle":
        items = [group([rect(-4, -30, 8, 44, "#c3c7d6", 2), rect(-12, 12, 24, 6, "#c9931a", 2, INK, 2.4),
                        rect(-3, 18, 6, 12, "#6b3f1f", 2, INK, 2)], "translate(36,38) rotate(40)"),
                 group([rect(-4, -30, 8, 44, "#c3c7d6", 2), rect(-12, 12, 24, 6, "#c9931a", 2, INK, 2.4),
                        rect(-3, 18, 6, 12, "#6b3f1f", 2, INK, 2)], "translate(36,38) rotate(-40)")]
    elif kind == "heroes":
        items = [path("M14,44 Q36,36 58,44 L44,10 Q40,2 36,4 Z", "#9b6bd6"), ellipse(36, 46, 26, 8, "#5e3c99"),
                 poly(star_points(40, 26, 6, 2.6), "#ffd23f", INK, 1.4), circle(36, 58, 8, "#f6d2ac")]
    elif kind == "achievements":
        items = [path("M18,10 L54,10 L52,30 Q48,46 36,46 Q24,46 20,30 Z", "#ffd23f"),
                 path("M18,14 Q6,14 8,24 Q10,32 20,32", "none", INK, 3), path("M54,14 Q66,14 64,24 Q62,32 52,32", "none", INK, 3),
                 rect(32, 46, 8, 10, "#c9931a", 1, INK, 2), rect(22, 56, 28, 8, "#a86b3c", 2)]
    else:
        items = [path("M14,26 L58,26 L54,62 L18,62 Z", "#e5533d"), path("M24,26 Q24,8 36,8 Q48,8 48,26", "none", INK, 4),
                 rect(14, 22, 44, 8, "#9e2b22", 3), circle(36, 44, 7, "#ffd23f", INK, 2)]
    return doc(px, px, items, box=(0, 0, 72, 72))


def mark(px=48):
    return doc(px, px, [circle(24, 24, 18, "#e5533d"), rect(21, 12, 6, 16, "#ffffff", 2, None), circle(24, 34, 3, "#ffffff", None)],
               box=(0, 0, 48, 48))


def tick(px=48):
    return doc(px, px, [circle(24, 24, 20, "#6fd65a"), line([(14, 24), (21, 32), (35, 16)], "#ffffff", 6)],
               box=(0, 0, 48, 48))


def progress(bg, px=96):
    if bg:
        return doc(px, 32, [rect(2, 2, px - 4, 28, "#221d33", 12, INK, 3)], slice_px=14)
    return doc(px, 32, [rect(3, 4, px - 6, 24, "#ffffff", 10, None), rect(8, 7, px - 16, 7, "#ffffff", 3, None, 0, 0.6)],
               slice_px=12)


# ---- chapter cards, map -------------------------------------------------------------------

def landscape(ch, w, h, detail=1.0):
    """A chapter's scene in a w x h box: sky, far shapes, near ground, in the chapter's colours."""
    name, top, bottom, wall, wshade, accent, grass = ch
    gid = "sky_" + name
    items = [rect(0, 0, w, h, "url(#%s)" % gid, 0, None)]
    defs = [linear(gid, [(0, top), (1, bottom)])]
    import random
    rnd = random.Random(name)
    horizon = h * 0.62
    if name in ("meadow", "highlands", "forest", "jungle"):
        for i in range(5):
            cx = rnd.uniform(0, w)
            items.append(ellipse(cx, horizon, w * 0.3, h * 0.16, PAL[grass][1], None, 0, 0.8))
        for i in range(int(7 * detail)):
            x = rnd.uniform(0.05, 0.95) * w
            y = horizon + rnd.uniform(-0.05, 0.2) * h
            sc = h / 200 * rnd.uniform(0.7, 1.2)
            items.append(group([rect(-3, 0, 6, 24, "#6b3f1f", 1, INK, 1.6), circle(0, -6, 16, PAL[grass][0], INK, 2)],
                               "translate(%.1f,%.1f) scale(%.2f)" % (x, y, sc)))
    elif name == "desert":
        items += [path("M0,%s Q%s,%s %s,%s L%s,%s L0,%s Z" % (horizon, w * 0.3, horizon - h * 0.15, w, horizon, w, h, h), "#c9a66b", None),
                  poly([(w * 0.55, horizon), (w * 0.7, horizon - h * 0.25), (w * 0.85, horizon)], "#d9b070", INK, 2)]
    elif name == "swamp":
        for i in range(4):
            items.append(ellipse(rnd.uniform(0, w), horizon + h * 0.15, w * 0.2, h * 0.04, "#2a4a3a", None))
        for i in range(int(6 * detail)):
            x = rnd.uniform(0, w)
            items.append(line([(x, horizon + h * 0.1), (x + 3, horizon - h * 0.1)], "#6b5a3a", 3))
    elif name == "volcano":
        items += [poly([(w * 0.2, horizon), (w * 0.45, h * 0.2), (w * 0.55, h * 0.2), (w * 0.8, horizon)], "#3a2222", INK, 2),
                  path("M%s,%s Q%s,%s %s,%s" % (w * 0.48, h * 0.22, w * 0.5, h * 0.08, w * 0.56, h * 0.02), "none", "#ff7a2a", 4, 0.8),
                  poly([(w * 0.46, h * 0.2), (w * 0.5, h * 0.35), (w * 0.54, h * 0.2)], "#ff7a2a", None)]
    elif name == "glacier":
        for i in range(3):
            x = w * (0.15 + 0.35 * i)
            items.append(poly([(x - w * 0.2, horizon), (x, horizon - h * rnd.uniform(0.2, 0.35)), (x + w * 0.2, horizon)], "#e6fbff", INK, 2))
    elif name == "crypt":
        for i in range(int(5 * detail)):
            x = w * (0.1 + 0.2 * i)
            items.append(path("M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z" % (x - 8, horizon + 10, x - 8, horizon - 10, x, horizon - 22,
                                                                     x + 8, horizon - 10, x + 8, horizon + 10), "#5c5478", INK, 2))
        items.append(circle(w * 0.8, h * 0.2, h * 0.08, "#efe6cf", None, 0, 0.8))
    elif name == "coast":
        items += [rect(0, horizon - h * 0.05, w, h * 0.2, "#3c8ab4", 0, None),
                  path("M0,%s Q%s,%s %s,%s L%s,%s L0,%s Z" % (horizon + h * 0.1, w / 2, horizon, w, horizon + h * 0.12, w, h, h), "#c9b48a", None)]
    elif name == "void":
        for i in range(int(14 * detail)):
            items.append(circle(rnd.uniform(0, w), rnd.uniform(0, h * 0.6), rnd.uniform(1, 2.5), "#ff5ad0", None, 0, 0.8))
        items.append(circle(w * 0.5, h * 0.3, h * 0.14, "#0e0a18", "#9b6bd6", 3))
    elif name == "skyfort":
        for i in range(3):
            items.append(ellipse(rnd.uniform(0, w), rnd.uniform(h * 0.3, h * 0.6), w * 0.18, h * 0.06, "#fdf8ef", None, 0, 0.85))
        items.append(path("M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % (w * 0.35, horizon, w * 0.35, h * 0.3, w * 0.5, h * 0.18, w * 0.65, h * 0.3,
                                                                    w * 0.65, horizon), "#d6cfc2", INK, 2))
    else:
        items.append(ellipse(w / 2, horizon, w * 0.6, h * 0.18, PAL[grass][1], None))
    items.append(rect(0, horizon + h * 0.12, w, h, bottom, 0, None, 0, 0.85))
    return items, defs


def chapter_card(i, px=204):
    ch = CHAPTERS[i]
    items, defs = landscape(ch, 180, 180, 0.8)
    clip_frame = [rect(2, 2, 196, 196, "none", 24, INK, 5), rect(6, 6, 188, 188, "none", 20, ch[5], 3, 0.9)]
    body = [group(items, "translate(10,10)")]
    return doc(px, px, body + clip_frame, box=(0, 0, 200, 200), defs=defs)


def map_tile(state, boss=False, px=104):
    fill = {"normal": "#5c6b8a", "passed": "#4aa3f0", "current": "#ffd23f", "locked": "#5c6070", "hard": "#b07df0"}[state]
    shade = {"normal": "#3a4560", "passed": "#22609e", "current": "#c9931a", "locked": "#3a3e4a", "hard": "#6a3ca0"}[state]
    items = [circle(52, 56, 44, shade), circle(52, 50, 42, fill, None), ellipse(40, 30, 14, 7, "#ffffff", None, 0, 0.35),
             circle(52, 52, 44, "none", INK, 4)]
    if boss:
        items = [poly([(14, 36), (8, 6), (30, 22)], "#efe6cf", INK, 2.6), poly([(90, 36), (96, 6), (74, 22)], "#efe6cf", INK, 2.6)] + items
        items[2] = circle(52, 50, 42, "#c94a4a" if state != "locked" else fill, None)
    return doc(px, px, items, box=(0, 0, 104, 104))


def map_bg(w=360, h=640):
    items = [rect(0, 0, w, h, "#2c5a44", 0, None)]
    import random
    rnd = random.Random("map")
    for i in range(40):
        items.append(ellipse(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(10, 26), rnd.uniform(5, 12), "#3a6e52", None, 0, 0.8))
    for i in range(18):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        items.append(group([circle(0, 0, 8, "#24462c", None), circle(-3, -3, 3, "#4f8a60", None)], "translate(%.1f,%.1f)" % (x, y)))
    return doc(w, h, items)


# ---- logo ----------------------------------------------------------------------------------

LETTERS = {
    "Q": [[(0, 5), (0, 1), (1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5)], [(2.5, 4.5), (4.2, 6.4)]],
    "U": [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]],
    "O": [[(0, 5), (0, 1), (1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "R": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(2, 3), (4, 6)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
}


def word(text, x, y, size, color, pen):
    items = []
    for i, ch in enumerate(text):
        strokes = [[(x + (i * 5.6 + px) * size, y + py * size) for px, py in s] for s in LETTERS[ch]]
        d = strokes_path(strokes)
        items.append(path(d, "none", INK, pen + 6))
        items.append(path(d, "none", color, pen))
    return items


def logo(letters=True):
    items = [ellipse(256, 150, 230, 86, "#5e3c99"), ellipse(256, 140, 216, 72, "#9b6bd6", None)]
    items += [circle(60, 90, 16, "#ffd23f"), circle(452, 190, 12, "#7fe3ff"), circle(420, 70, 8, "#ff7a2a")]
    if letters:
        items += word("QUORVEL", 58, 104, 11, "#ffd23f", 9)
    items += [path("M60,210 Q256,250 452,210", "none", "#ffd23f", 5, 0.9)]
    return doc(512, 256, items)


# ---- board -------------------------------------------------------------------------------

def board_background(ch, w=720, h=1280):
    band = h * 0.12
    items, defs = landscape(ch, w, band, 0.6)
    name, top, bottom, wall, wshade, accent, grass = ch
    import random
    rnd = random.Random("floor" + name)
    gid = "floor_" + name
    defs.append(linear(gid, [(0, top), (1, bottom)]))
    floor = [rect(0, band, w, h - band, "url(#%s)" % gid, 0, None)]
    # A faint checker of the cells, so the board reads as a field of places.
    cell = 86.2
    x0 = w / 2 - 3 * cell
    for r in range(13):
        for c in range(6):
            if (r + c) % 2 == 0:
                floor.append(rect(x0 + c * cell + 3, band + 20 + r * cell, cell - 6, cell - 6, "#ffffff", 12, None, 0, 0.05))
    for i in range(24):
        floor.append(ellipse(rnd.uniform(0, w), rnd.uniform(band + 10, h), rnd.uniform(4, 12), rnd.uniform(2, 5), accent, None, 0, 0.1))
    return doc(w, h, [group(items)] + floor, defs=defs)


def wall(ch, w=56, h=1240):
    name, top, bottom, wc, ws, accent, grass = ch
    items = [rect(0, 0, w, h, ws, 0, None)]
    y, row = 0, 0
    while y < h:
        off = 0 if row % 2 == 0 else -w / 2
        x = off
        while x < w:
            items.append(rect(x + 2, y + 2, w - 4, 36, wc, 5, INK, 2))
            x += w
        items.append(rect(4, y + 5, w - 8, 5, accent, 2, None, 0, 0.25))
        y += 40
        row += 1
    items.append(rect(0, 0, 5, h, INK, 0, None, 0, 0.5))
    items.append(rect(w - 5, 0, 5, h, INK, 0, None, 0, 0.5))
    return doc(w, h, items)


def wall_top(ch, w=560, h=56):
    name, top, bottom, wc, ws, accent, grass = ch
    items = [rect(0, 0, w, h, ws, 0, None)]
    for i in range(0, w, 56):
        items.append(rect(i + 2, 2, 52, h - 8, wc, 5, INK, 2))
    return doc(w, h, items)


def finish_line(w=520, h=24):
    items = [rect(0, 8, w, 8, "#e5533d", 3, INK, 2)]
    for i in range(0, w, 26):
        items.append(rect(i + 3, 9, 12, 6, "#fff1a8", 2, None))
    return doc(w, h, items)


def grass(color):
    b, s, l = PAL[color]
    items = [ellipse(50, 80, 44, 14, s, None, 0, 0.7)]
    import random
    rnd = random.Random("grass" + color)
    for i in range(9):
        x = 10 + i * 10
        hgt = rnd.uniform(40, 70)
        items.append(path("M%s,86 Q%s,%s %s,%s Q%s,%s %s,86 Z" % (x - 6, x - 4, 86 - hgt * 0.6, x + rnd.uniform(-6, 6), 86 - hgt,
                                                                 x + 4, 86 - hgt * 0.6, x + 6), b if i % 2 else l, INK, 2))
    return doc(100, 100, items)


def shot(element, super_=False):
    g = GLOW[element]
    gid = "shot_" + element + ("_super" if super_ else "")
    defs = [radial(gid, [(0, "#ffffff"), (0.45, g), (1, g, 0)])]
    items = [circle(32, 32, 31, "url(#%s)" % gid, None)]
    core = {"arcane": poly(star_points(32, 32, 12, 5, 4, 0), "#ffffff", None),
            "fire": path("M32,16 Q42,28 38,38 Q34,46 26,42 Q20,36 26,28 Q28,34 32,32 Q28,24 32,16 Z", "#fff1a8", None),
            "lightning": poly([(34, 14), (24, 34), (32, 34), (28, 50), (40, 28), (32, 28), (36, 14)], "#ffffff", None),
            "ice": poly([(32, 14), (38, 32), (32, 50), (26, 32)], "#ffffff", None),
            "storm": path("M20,30 Q32,16 44,30 Q32,26 30,36 Q40,36 36,44", "none", "#ffffff", 4)}[element]
    items.append(core)
    if super_:
        items.append(circle(32, 32, 20, "none", "#ffffff", 3, 0.9))
    return doc(64, 64, items, defs=defs)


def halo(element):
    g = GLOW[element]
    defs = [radial("halo_" + element, [(0, g, 0), (0.6, g, 0.5), (0.8, g, 0.9), (1, g, 0)])]
    return doc(96, 96, [circle(48, 48, 47, "url(#halo_%s)" % element, None)], defs=defs)


def orb(color="#ffd23f"):
    defs = [radial("orb", [(0, "#ffffff"), (0.4, color), (1, color, 0)])]
    return doc(32, 32, [circle(16, 16, 15.5, "url(#orb)", None)], defs=defs)


def warning_marker():
    return doc(48, 48, [poly([(24, 4), (46, 42), (2, 42)], "#ffd23f", INK, 3), rect(21, 16, 6, 14, INK, 2, None), circle(24, 36, 3, INK, None)])


def aim(kind):
    if kind == "dash":
        return doc(16, 48, [rect(3, 2, 10, 44, "#ffffff", 5, None)])
    if kind == "dash_super":
        return doc(16, 48, [rect(2, 2, 12, 44, "#ffd23f", 6, None), rect(5, 6, 6, 36, "#ffffff", 3, None)])
    if kind == "end":
        return doc(48, 48, [circle(24, 24, 20, "none", "#ffffff", 4), circle(24, 24, 6, "#ffffff", None)])
    return doc(48, 48, [circle(24, 24, 20, "none", "#ffd23f", 5), circle(24, 24, 8, "#ffffff", None)])


# ---- effects -------------------------------------------------------------------------------

def burst(color, points=8, inner=0.35, ring=False):
    items = [poly(star_points(48, 48, 46, 46 * inner, points, -90), color, None, 0, 0.9),
             poly(star_points(48, 48, 30, 30 * inner, points, -90 + 180 / points), "#ffffff", None, 0, 0.85)]
    if ring:
        items.append(circle(48, 48, 40, "none", color, 4, 0.8))
    return doc(96, 96, items)


def puff(color, dots=7):
    items = []
    for i in range(dots):
        a = math.radians(i * 360 / dots)
        items.append(circle(48 + 26 * math.cos(a), 48 + 26 * math.sin(a), 14, color, None, 0, 0.85))
    items.append(circle(48, 48, 20, "#ffffff", None, 0, 0.7))
    return doc(96, 96, items)


def ring(color, width=8):
    defs = [radial("ring", [(0, color, 0), (0.7, color, 0.2), (0.9, color, 0.9), (1, color, 0)])]
    return doc(96, 96, [circle(48, 48, 47, "url(#ring)", None), circle(48, 48, 40, "none", "#ffffff", 2, 0.7)], defs=defs)


def flame():
    return doc(96, 96, [path("M48,8 Q70,36 66,60 Q62,86 48,88 Q30,86 28,62 Q26,44 40,30 Q40,48 50,50 Q44,30 48,8 Z", "#ff7a2a", INK, 2.5),
                        path("M48,44 Q60,58 56,72 Q52,82 46,80 Q38,76 40,64 Q44,70 48,66 Q44,56 48,44 Z", "#ffe14d", None)])


def ice_block():
    return doc(96, 96, [poly([(20, 30), (48, 10), (78, 26), (80, 70), (50, 88), (18, 72)], "#9fe6ff", INK, 3, 0.75),
                        poly([(30, 34), (48, 22), (60, 30), (40, 44)], "#e6fbff", None, 0, 0.9),
                        line([(48, 10), (50, 88)], "#4aa0c8", 2, 0.6)])


def bolt():
    return doc(96, 96, [poly([(58, 2), (30, 48), (48, 48), (36, 94), (72, 38), (54, 38), (66, 2)], "#ffe14d", INK, 3),
                        poly([(58, 10), (40, 44), (52, 44)], "#ffffff", None, 0, 0.9)])


def swirl(color):
    items = []
    for i in range(3):
        r = 16 + i * 12
        items.append(path("M%s,48 A%s,%s 0 1,1 48,%s" % (48 - r, r, r, 48 - r), "none", color, 6 - i, 0.9))
    return doc(96, 96, items)


def shield_bubble():
    defs = [radial("bubble", [(0, "#a9dbff", 0.1), (0.8, "#4aa3f0", 0.4), (1, "#ffffff", 0.9)])]
    return doc(96, 96, [circle(48, 48, 44, "url(#bubble)", "#ffffff", 2), ellipse(34, 30, 10, 6, "#ffffff", None, 0, 0.7)], defs=defs)


def heal():
    return doc(96, 96, [circle(48, 48, 40, "#6fd65a", None, 0, 0.35), rect(40, 18, 16, 60, "#b6f28e", 5, INK, 2.5),
                        rect(18, 40, 60, 16, "#b6f28e", 5, INK, 2.5), rect(42, 20, 12, 56, "#b6f28e", 4, None)])


def explosion():
    return doc(96, 96, [poly(star_points(48, 48, 46, 24, 10), "#e5533d", INK, 2.5), poly(star_points(48, 48, 32, 16, 10, -72), "#ff7a2a", None),
                        poly(star_points(48, 48, 18, 10, 8), "#ffe14d", None)])


def spell_area(element):
    g = GLOW[element]
    defs = [radial("area_" + element, [(0, g, 0.15), (0.8, g, 0.35), (1, g, 0.9)])]
    return doc(128, 128, [rect(2, 2, 124, 124, "url(#area_%s)" % element, 14, g, 4),
                          rect(12, 12, 104, 104, "none", 10, "#ffffff", 2, 0.5)], defs=defs)


def spark(color):
    return doc(32, 32, [poly(star_points(16, 16, 15, 4, 4, 0), color, None), circle(16, 16, 4, "#ffffff", None)])


def combo_badge(text_color, points, size_scale):
    items = [poly(star_points(80, 48, 46, 34, points), text_color, INK, 3), circle(80, 48, 30, "#221d33", INK, 2)]
    return doc(160, 96, items)


def combo_word(word_text, color):
    # Badges of the combo bar: a ribbon in the rank's colour (the word itself is the label's text).
    items = [path("M8,20 L152,20 L140,48 L152,76 L8,76 L20,48 Z", color), rect(24, 28, 112, 40, "#ffffff", 8, None, 0, 0.25)]
    return doc(160, 96, items)


def pause_icon():
    return doc(64, 64, [rect(14, 10, 14, 44, "#fdf8ef", 4), rect(36, 10, 14, 44, "#fdf8ef", 4)])


def piggy():
    return doc(96, 96, [ellipse(50, 56, 36, 28, "#f27fb2"), circle(24, 40, 8, "#f27fb2"), ellipse(84, 56, 8, 10, "#ffc4dd"),
                        circle(86, 53, 1.8, INK, None), circle(86, 59, 1.8, INK, None), circle(70, 46, 3, INK, None),
                        rect(40, 28, 20, 5, INK, 2, None), rect(30, 76, 10, 14, "#a84275", 3), rect(60, 76, 10, 14, "#a84275", 3)])


def heart(px=64):
    return doc(px, px, [path("M32,56 Q6,38 8,22 Q10,8 22,8 Q30,8 32,18 Q34,8 42,8 Q54,8 56,22 Q58,38 32,56 Z", "#e5533d"),
                        ellipse(20, 20, 5, 4, "#ff9b7a", None)], box=(0, 0, 64, 64))


def crit(px=64):
    return doc(px, px, [circle(32, 32, 26, "#fdf8ef"), circle(32, 32, 18, "#e5533d", None), circle(32, 32, 10, "#fdf8ef", None),
                        circle(32, 32, 4, "#e5533d", None), line([(32, 2), (32, 14)], INK, 4), line([(32, 50), (32, 62)], INK, 4),
                        line([(2, 32), (14, 32)], INK, 4), line([(50, 32), (62, 32)], INK, 4)], box=(0, 0, 64, 64))


def ball_icon(px=64):
    defs = [radial("ballicon", [(0, "#ffffff"), (0.5, "#7fe3ff"), (1, "#22609e")], 0.4, 0.35, 0.7)]
    return doc(px, px, [circle(32, 32, 26, "url(#ballicon)"), circle(24, 24, 6, "#ffffff", None, 0, 0.8),
                        path("M44,14 L56,6 M50,20 L60,16", "none", INK, 3)], box=(0, 0, 64, 64), defs=defs)


def sword(px=64):
    return doc(px, px, [group([rect(-5, -28, 10, 38, "#e6fbff", 3), poly([(-5, -28), (0, -36), (5, -28)], "#e6fbff", INK, 2.4),
                               rect(-14, 10, 28, 7, "#c9931a", 3, INK, 2.4), rect(-4, 17, 8, 12, "#6b3f1f", 2, INK, 2)],
                              "translate(32,34) rotate(35)")], box=(0, 0, 64, 64))


def super_icon(px=64):
    return doc(px, px, [poly(star_points(32, 32, 30, 14, 8), "#ff7a2a"), circle(32, 32, 14, "#ffe14d"),
                        circle(28, 28, 4, "#ffffff", None)], box=(0, 0, 64, 64))


def spell_icon(px=64):
    return doc(px, px, [rect(12, 8, 40, 48, "#9b6bd6", 6), rect(18, 12, 28, 40, "#e9dcff", 3, INK, 2),
                        poly(star_points(32, 32, 12, 5), "#ffd23f", INK, 2)], box=(0, 0, 64, 64))


def skill_button(kind):
    """The round charge buttons of the battle screen: a framed disc with its emblem."""
    if kind == "super":
        fill, rim, inner = "#e5533d", "#9e2b22", [poly(star_points(64, 60, 38, 17, 8), "#ff9b3a", INK, 3),
                                                 circle(64, 60, 18, "#ffe14d", INK, 2.5), circle(58, 54, 5, "#ffffff", None)]
    else:
        fill, rim, inner = "#4a6ae0", "#22378e", [path("M64,22 Q84,48 78,70 Q72,96 64,98 Q56,96 50,70 Q44,48 64,22 Z", "#c77dff", INK, 3),
                                                 poly(star_points(64, 66, 14, 6), "#ffffff", None)]
    return doc(130, 130, [circle(64, 66, 60, rim), circle(64, 62, 56, fill, None), ellipse(52, 34, 26, 12, "#ffffff", None, 0, 0.3)] + inner +
               [circle(64, 64, 60, "none", INK, 4)], box=(0, 0, 128, 128))


def glow():
    defs = [radial("glow", [(0, "#fff1a8", 0), (0.6, "#ffd23f", 0.15), (0.85, "#ffd23f", 0.8), (1, "#ffd23f", 0)])]
    return doc(150, 150, [circle(75, 75, 74, "url(#glow)", None)], defs=defs)


def disc():
    return doc(64, 64, [circle(32, 32, 32, "#ffffff", None)])


def knob():
    return doc(40, 40, [circle(20, 20, 17, "#fdf8ef"), circle(20, 20, 8, "#4aa3f0", None)])


def menu_bg(w=360, h=640):
    defs = [linear("menubg", [(0, "#1c2444"), (1, "#0d1022")])]
    items = [rect(0, 0, w, h, "url(#menubg)", 0, None)]
    import random
    rnd = random.Random("menu")
    for i in range(26):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(6, 16)
        items.append(poly([(x, y - r), (x + r * 0.6, y), (x, y + r), (x - r * 0.6, y)], "#2c3866", None, 0, 0.6))
    for i in range(40):
        items.append(circle(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(0.6, 1.6), "#a9dbff", None, 0, 0.5))
    return doc(w, h, items, defs=defs)


def badge():
    return doc(40, 40, [circle(20, 20, 18, "#221d33", "#ffd23f", 3)])


# ---- hero page --------------------------------------------------------------------------------

def arrow(right, px=72):
    """The roster's arrow: a fat chevron pointing left or right."""
    pts = [(22, 10), (54, 36), (22, 62), (14, 52), (34, 36), (14, 20)]
    if not right:
        pts = [(72 - x, y) for x, y in pts]
    return doc(px, px, [poly(pts, "#ffd23f", INK, 3.4),
                        poly([(x + (2 if right else -2), y + 1) for x, y in pts[:3]], "none", "#fff1a8", 2, 0.8)],
               box=(0, 0, 72, 72))


def hero_soon(px=112):
    """The card of heroes to come: a dark silhouette under a question mark."""
    return doc(px, px, [ellipse(50, 92, 30, 6, "#000000", None, 0, 0.3),
                        path("M30,88 Q30,60 50,58 Q70,60 70,88 Z", "#3a3450"),
                        circle(50, 44, 16, "#3a3450"),
                        path("M40,22 Q40,10 52,10 Q64,10 64,21 Q64,29 55,32 L55,38", "none", INK, 9),
                        path("M40,22 Q40,10 52,10 Q64,10 64,21 Q64,29 55,32 L55,38", "none", "#ffd23f", 5),
                        circle(55, 47, 4.5, "#ffd23f", INK, 2.4)], box=(0, 0, 100, 100))


def red_dot(px=32):
    return doc(px, px, [circle(16, 16, 13, "#e5533d", INK, 3), ellipse(12, 11, 4, 3, "#ff9b7a", None)],
               box=(0, 0, 32, 32))


def vip_badge(px=96):
    """The badge of the hero that comes with the subscription: a crown on a purple plate."""
    return doc(px, px // 2, [rect(4, 4, 88, 40, "#9b6bd6", 12, INK, 3),
                             poly([(30, 34), (26, 14), (38, 24), (48, 10), (58, 24), (70, 14), (66, 34)], "#ffd23f",
                                  INK, 2.6),
                             circle(48, 10, 3, "#fff1a8", INK, 1.6)], box=(0, 0, 96, 48))


# ---- the whole set ----------------------------------------------------------------------------

def files():
    out = {}
    # Frames: white ones take the designer's colour, coloured ones are the named buttons.
    out["ui_panel.svg"] = white_frame(96, 22, 28)
    out["ui_button.svg"] = white_frame(96, 22, 28)
    out["ui_window_panel.svg"] = frame("#2a3152", "#171b30", "#4b5684", 96, 24, 30)
    out["ui_button_yellow.svg"] = frame("#ffc233", "#c9831a", "#fff1a8")
    out["ui_button_blue.svg"] = frame("#4aa3f0", "#22609e", "#a9dbff")
    out["ui_button_green.svg"] = frame("#6fd65a", "#3f9a3a", "#b6f28e")
    out["ui_button_red.svg"] = frame("#e5533d", "#9e2b22", "#ff9b7a")
    out["ui_button_disabled.svg"] = frame("#8a8fa3", "#555a6e", "#c3c7d6")
    out["ui_progress_bg.svg"] = progress(True)
    out["ui_progress_fill.svg"] = progress(False)
    out["ui_icon_coin.svg"] = coin()
    out["ui_icon_diamond.svg"] = diamond()
    out["ui_icon_stamina.svg"] = stamina()
    out["ui_icon_stone.svg"] = stone("purple")
    out["ui_icon_stone_hp.svg"] = stone("red")
    out["ui_icon_stone_damage.svg"] = stone("orange")
    out["ui_icon_stone_effect.svg"] = stone("teal")
    out["ui_icon_book.svg"] = book()
    out["ui_icon_star.svg"] = star(True)
    out["ui_icon_star_empty.svg"] = star(False)
    out["map_star.svg"] = star(True)
    out["map_star_empty.svg"] = star(False)
    out["ui_icon_setting.svg"] = cog()
    out["ui_icon_lock.svg"] = lock()
    out["ui_icon_plus.svg"] = plus()
    out["ui_icon_close.svg"] = close_x()
    out["ui_icon_pause.svg"] = pause_icon()
    out["ui_icon_tick.svg"] = tick()
    out["ui_hand.svg"] = hand()
    out["ui_guide_arrow.svg"] = guide_arrow()
    out["ui_guide_hole.svg"] = guide_hole()
    out["ui_guide_dot.svg"] = guide_dot()
    out["ui_guide_light.svg"] = guide_light()
    out["ui_piggy.svg"] = piggy()
    out["ui_chest_closed.svg"] = chest_icon(False)
    out["ui_chest_open.svg"] = chest_icon(True)
    out["map_level_chest.svg"] = chest_icon(False)
    out["ui_activity_mark.svg"] = mark()
    out["ui_activity_reward_open.svg"] = chest_icon(False)
    out["ui_activity_reward_claimed.svg"] = chest_icon(True)
    for p, c in (("lucky", "green"), ("damage", "red"), ("magic", "blue")):
        out["ui_potion_%s.svg" % p] = potion(c)
    for t in ("battle", "heroes", "achievements", "store"):
        out["ui_tab_%s.svg" % t] = tab_icon(t)
    for i in range(12):
        out["ui_chapter_%d.svg" % (i + 1)] = chapter_card(i)
    for st in ("normal", "passed", "current", "locked", "hard"):
        out["map_level_%s.svg" % st] = map_tile(st)
        out["map_level_boss_%s.svg" % st] = map_tile(st, boss=True)
    out["map_bg.svg"] = map_bg()
    out["ui_logo.svg"] = logo()
    out["ui_logo_emblem.svg"] = logo(False)
    # The board of every chapter, and of the tutorial battle.
    for i, ch in enumerate([TUTORIAL] + CHAPTERS):
        tag = "tutorial" if i == 0 else "%02d" % i
        out["board/bg_%s.svg" % tag] = board_background(ch)
        out["board/wall_%s.svg" % tag] = wall(ch)
        out["board/wall_top_%s.svg" % tag] = wall_top(ch)
    out["board/finish.svg"] = finish_line()
    out["Grass.svg"] = grass("green")
    out["warning.svg"] = warning_marker()
    out["aim_dash.svg"] = aim("dash")
    out["aim_dash_super.svg"] = aim("dash_super")
    out["aim_end.svg"] = aim("end")
    out["aim_end_super.svg"] = aim("end_super")
    for e in ELEMENTS:
        out["shots/%s.svg" % e] = shot(e)
        out["shots/%s_super.svg" % e] = shot(e, True)
        out["shots/%s_halo.svg" % e] = halo(e)
        out["shots/%s_spark.svg" % e] = spark(GLOW[e])
        out["fx/spell_%s.svg" % e] = spell_area(e)
    out["fx/energy_orb.svg"] = orb()
    out["fx/time_stop.svg"] = ring("#7fe3ff")
    # Hits, deaths and the rest of the battle's one-shot effects, by template name.
    out["fx/chuxian.svg"] = ring("#ffffff")
    out["fx/Hit_a.svg"] = burst("#ffe14d")
    out["fx/Hit_b.svg"] = burst("#a9dbff", 6, 0.5, True)
    out["fx/Hit_fangyu.svg"] = burst("#7fe3ff", 10, 0.5)
    out["fx/hit_last.svg"] = burst("#ff7a2a", 12, 0.3, True)
    out["fx/xiaoshi.svg"] = puff("#d6cfc2")
    out["fx/xiaoshi_sheep.svg"] = puff("#fdf8ef", 9)
    out["fx/xiaoshi_boss.svg"] = puff("#c77dff", 11)
    out["fx/Fx_XiShouFaQiu.svg"] = swirl("#c77dff")
    out["fx/fx_dust.svg"] = puff("#b3a584", 5)
    out["fx/Fx_NengLiang_blast.svg"] = burst("#ffd23f", 8, 0.4, True)
    out["fx/Fx_explode.svg"] = explosion()
    out["fx/Fx_Burning.svg"] = flame()
    out["fx/Fx_Frozen.svg"] = ice_block()
    out["fx/Fx_LightningStrike.svg"] = bolt()
    out["fx/Fx_Storm.svg"] = swirl("#7dffa8")
    out["fx/Fx_Poof.svg"] = puff("#ffffff", 8)
    out["fx/Fx_Shield.svg"] = shield_bubble()
    out["fx/Fx_Heal.svg"] = heal()
    out["fx/LightningBody.svg"] = bolt()
    out["ui_icon_hp.svg"] = heart()
    out["ui_icon_crit.svg"] = crit()
    out["ui_icon_ball.svg"] = ball_icon()
    out["ui_icon_damage.svg"] = sword()
    out["ui_icon_super.svg"] = super_icon()
    out["ui_icon_spell.svg"] = spell_icon()
    out["ui_skill_super.svg"] = skill_button("super")
    out["ui_skill_spell.svg"] = skill_button("spell")
    out["ui_glow.svg"] = glow()
    out["ui_badge.svg"] = badge()
    out["ui_arrow_left.svg"] = arrow(False)
    out["ui_arrow_right.svg"] = arrow(True)
    out["ui_hero_soon.svg"] = hero_soon()
    out["ui_red_dot.svg"] = red_dot()
    out["ui_vip_badge.svg"] = vip_badge()
    out["ui_disc.svg"] = disc()
    out["ui_knob.svg"] = knob()
    out["ui_menu_bg.svg"] = menu_bg()
    out["ui_combo_nice.svg"] = combo_word("nice", "#4aa3f0")
    out["ui_combo_great.svg"] = combo_word("great", "#9b6bd6")
    out["ui_combo_perfect.svg"] = combo_word("perfect", "#ffb020")
    out.update(achievement_files())
    return out


# ---- achievements ---------------------------------------------------------------------------

def _inner(svg_text):
    return svg_text[svg_text.index(">") + 1:svg_text.rindex("</svg>")]


def medal(disc_color, emblem, px=96):
    """An achievement series' icon: a gold-rimmed medal with the series' emblem (a 64-unit icon)."""
    b, s, l = PAL[disc_color]
    items = [circle(50, 52, 45, "#c9931a"), circle(50, 50, 44, "#ffd23f", None), circle(50, 50, 36, s, INK, 2.4),
             circle(50, 47, 32, b, None), ellipse(38, 30, 12, 6, l, None, 0, 0.5)]
    items.append(group([_inner(emblem)], "translate(22,20) scale(0.875)"))
    return doc(px, px, items, box=(0, 0, 100, 100))


def three_stars(px=64):
    items = []
    for x, y, r in ((16, 38, 13), (48, 38, 13), (32, 24, 16)):
        items += [poly(star_points(x, y, r, r * 0.46), "#ffb020", INK, 2.6), poly(star_points(x, y - 1, r * 0.7, r * 0.32), "#ffd23f", None)]
    return doc(px, px, items, box=(0, 0, 64, 64))


def combo_burst(px=64):
    return doc(px, px, [poly(star_points(32, 32, 30, 16, 10), "#ff7a2a", INK, 2.6), circle(32, 32, 13, "#ffe14d", INK, 2.4),
                        line([(27, 27), (37, 37)], INK, 3.4), line([(37, 27), (27, 37)], INK, 3.4)], box=(0, 0, 64, 64))


def up_arrow(px=64):
    return doc(px, px, [poly([(32, 6), (56, 32), (42, 32), (42, 58), (22, 58), (22, 32), (8, 32)], "#b6f28e", INK, 3),
                        poly([(32, 12), (48, 29), (38, 29), (38, 52), (32, 52)], "#ffffff", None, 0, 0.5)], box=(0, 0, 64, 64))


def coin_stack(px=64):
    items = []
    for y in (48, 38, 28):
        items += [ellipse(32, y + 4, 22, 9, "#c9931a"), ellipse(32, y, 22, 9, "#ffd23f", INK, 2.6)]
    items.append(ellipse(26, 26, 6, 2.5, "#fff1a8", None))
    return doc(px, px, items, box=(0, 0, 64, 64))


def heroes_pair(px=64):
    def hero(x, color):
        return [path("M%s,58 Q%s,36 %s,36 Q%s,36 %s,58 Z" % (x - 14, x - 14, x, x + 14, x + 14), color, INK, 2.6),
                circle(x, 24, 11, "#ffe0c0", INK, 2.6)]
    return doc(px, px, hero(22, "#9b6bd6") + hero(42, "#ff7a2a"), box=(0, 0, 64, 64))


def achievement_files():
    out = {}
    emblems = [("blue", star(True)), ("purple", three_stars()), ("red", combo_burst()), ("night", super_icon()),
               ("green", up_arrow()), ("brown", coin_stack()), ("stone", sword()), ("teal", heroes_pair())]
    for i, (color, emblem) in enumerate(emblems):
        out["ui_achieve_%d.svg" % i] = medal(color, emblem)
    # The list's two row backgrounds, alternating.
    out["ui_achieve_row_0.svg"] = frame("#2b3358", "#171b30", "#4b5684", 96, 20, 28)
    out["ui_achieve_row_1.svg"] = frame("#343062", "#1b1836", "#57508e", 96, 20, 28)
    return out


def rigs():
    return {}
