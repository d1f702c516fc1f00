"""The monsters, bosses and heroes, each as three parts in a 100 x 100 box (y down):
"body" (the silhouette), "face" (eyes and mouth, drawn over the body) and "gear" (what it
holds or wears that moves on its own: wings, weapon, shield, lid, staff).

The silhouette carries the kind: docs/ART.md has the table. Colours come from svg.PAL.
"""
import math

from svg import (INK, PAL, EYE_WHITE, GLOW, rect, circle, ellipse, path, poly, line, group, star_points)


# ---- features ---------------------------------------------------------------------------

def eyes(y, spacing=16, r=7, style="round", cx=50, color=INK, glow=None):
    out = []
    for s in (-1, 1):
        x = cx + s * spacing / 2
        if style == "round":
            out += [circle(x, y, r, EYE_WHITE, width=2.2), circle(x + s * 0.8, y + 1, r * 0.5, color, stroke=None),
                    circle(x - r * 0.25, y - r * 0.3, r * 0.18, "#ffffff", stroke=None)]
        elif style == "angry":
            out += [circle(x, y, r, EYE_WHITE, width=2.2), circle(x, y + 1, r * 0.5, color, stroke=None),
                    line([(x - s * r * 1.2, y - r * 1.25), (x + s * r * 0.9, y - r * 0.45)], INK, 3)]
        elif style == "glow":
            g = glow or "#ff5a3c"
            out += [ellipse(x, y, r, r * 0.75, g, stroke=INK, width=2), circle(x, y, r * 0.35, "#fff6d0", stroke=None)]
        elif style == "slit":
            out += [ellipse(x, y, r, r * 0.8, glow or "#ffe14d", width=2),
                    ellipse(x, y, r * 0.22, r * 0.7, INK, stroke=None)]
        elif style == "dot":
            out += [circle(x, y, r * 0.6, color, stroke=None), circle(x - r * 0.15, y - r * 0.2, r * 0.18, "#ffffff", stroke=None)]
        elif style == "hollow":
            out += [ellipse(x, y, r, r * 1.1, "#2a2238", width=2), circle(x, y + 1, r * 0.35, glow or "#8affd0", stroke=None)]
    return out


def mouth(x, y, w=14, style="smile"):
    if style == "smile":
        return [path("M%s,%s Q%s,%s %s,%s" % (x - w / 2, y, x, y + w * 0.55, x + w / 2, y), "none", INK, 2.6)]
    if style == "fangs":
        return [path("M%s,%s Q%s,%s %s,%s Z" % (x - w / 2, y, x, y + w * 0.6, x + w / 2, y), "#5a1b28", INK, 2.4),
                poly([(x - w * 0.35, y), (x - w * 0.2, y + w * 0.35), (x - w * 0.05, y)], "#ffffff", INK, 1.2),
                poly([(x + w * 0.05, y), (x + w * 0.2, y + w * 0.35), (x + w * 0.35, y)], "#ffffff", INK, 1.2)]
    if style == "tusks":
        return [line([(x - w / 2, y), (x + w / 2, y)], INK, 2.6),
                poly([(x - w * 0.45, y + 1), (x - w * 0.3, y - w * 0.6), (x - w * 0.15, y + 1)], "#fffaf0", INK, 1.8),
                poly([(x + w * 0.15, y + 1), (x + w * 0.3, y - w * 0.6), (x + w * 0.45, y + 1)], "#fffaf0", INK, 1.8)]
    if style == "o":
        return [ellipse(x, y, w * 0.22, w * 0.3, "#3a1f3d", INK, 2.2)]
    if style == "grin":
        return [path("M%s,%s L%s,%s Q%s,%s %s,%s Z" % (x - w / 2, y, x + w / 2, y, x, y + w * 0.7, x - w / 2, y),
                     "#5a1b28", INK, 2.4),
                line([(x - w * 0.3, y + 1), (x - w * 0.3, y + w * 0.3)], "#ffffff", 2),
                line([(x, y + 1), (x, y + w * 0.45)], "#ffffff", 2),
                line([(x + w * 0.3, y + 1), (x + w * 0.3, y + w * 0.3)], "#ffffff", 2)]
    if style == "flat":
        return [line([(x - w / 2, y), (x + w / 2, y)], INK, 2.6)]
    if style == "teeth":
        pts = [(x - w / 2, y)]
        n = 5
        for i in range(n):
            pts.append((x - w / 2 + (i + 0.5) * w / n, y + w * 0.28))
            pts.append((x - w / 2 + (i + 1) * w / n, y))
        return [poly(pts, "#ffffff", INK, 1.8)]
    return []


def crown(cx, y, w, color="gold", points=3, jewel="#e5533d"):
    b, s, l = PAL[color]
    h = w * 0.55
    pts = [(cx - w / 2, y)]
    for i in range(points):
        x0 = cx - w / 2 + i * w / points
        pts.append((x0 + w / points / 2, y - h))
        if i < points - 1:
            pts.append((x0 + w / points, y - h * 0.45))
    pts.append((cx + w / 2, y))
    return [poly(pts, b, INK, 2.6), rect(cx - w / 2, y - h * 0.3, w, h * 0.3, s, 0, INK, 2),
            circle(cx, y - h * 0.15, w * 0.07, jewel, INK, 1.4)]


def horns(cx, y, spread, size, color="bone"):
    b, s, l = PAL[color]
    out = []
    for sg in (-1, 1):
        x = cx + sg * spread / 2
        out.append(path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            x - sg * size * 0.3, y, x + sg * size * 0.6, y - size * 0.2, x + sg * size * 0.7, y - size,
            x + sg * size * 0.1, y - size * 0.5, x + sg * size * 0.3, y + size * 0.1), b, INK, 2.4))
    return out


def blob_dome(cx, bottom, w, h, color):
    b, s, l = PAL[color]
    x0, x1, top = cx - w / 2, cx + w / 2, bottom - h
    d = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Q%s,%s %s,%s Z" % (
        x0, bottom, x0 - w * 0.05, bottom - h * 0.7, cx - w * 0.35, top, cx, top,
        cx + w * 0.35, top, x1 + w * 0.05, bottom - h * 0.7, x1, bottom, cx, bottom + 4, x0, bottom)
    return [path(d, b), ellipse(cx, bottom - 3, w * 0.42, 4, s, stroke=None, opacity=0.8),
            ellipse(cx - w * 0.2, top + h * 0.28, w * 0.1, h * 0.12, l, stroke=None, opacity=0.9)]


def legs(xs, top, length, color, width=9):
    b, s, l = PAL[color]
    return [rect(x - width / 2, top, width, length, s, 3, INK, 2.4) for x in xs]


def shade_ellipse(cx, cy, rx, ry, color):
    b, s, l = PAL[color]
    return [ellipse(cx, cy, rx, ry, b), ellipse(cx + rx * 0.15, cy + ry * 0.35, rx * 0.75, ry * 0.5, s, stroke=None, opacity=0.55),
            ellipse(cx - rx * 0.35, cy - ry * 0.4, rx * 0.25, ry * 0.18, l, stroke=None, opacity=0.9)]


def elite_band(cx, y, w):
    """The elite trim: a dark-gold band with a gem, worn by the late-game templates."""
    return [rect(cx - w / 2, y - 4, w, 8, "#7a5a12", 3, INK, 2), circle(cx, y, 4.5, "#e23b6b", INK, 1.6)]


# ---- kinds ------------------------------------------------------------------------------
# Each returns {"body": [...], "face": [...], "gear": [...]} and sets the motion style.

def slime(color="green", king=False):
    p = {"body": blob_dome(50, 88, 76, 58, color), "face": eyes(62, 20, 7.5) + mouth(50, 74, 14), "gear": []}
    if king:
        p["gear"] = crown(50, 34, 44)
    return p


def bat(color="purple"):
    b, s, l = PAL[color]
    wing = lambda sg: path("M%s,46 Q%s,22 %s,30 Q%s,42 %s,46 Q%s,54 %s,60 Q%s,54 %s,62 Z" % (
        50 + sg * 12, 50 + sg * 30, 50 + sg * 46, 50 + sg * 44, 50 + sg * 40, 50 + sg * 36, 50 + sg * 30,
        50 + sg * 24, 50 + sg * 14), s)
    body = [circle(50, 52, 20, b), poly([(36, 38), (38, 22), (46, 34)], b, INK, 2.4), poly([(64, 38), (62, 22), (54, 34)], b, INK, 2.4),
            ellipse(44, 44, 5, 3.5, l, stroke=None, opacity=0.9)]
    return {"body": body, "face": eyes(50, 14, 6, "angry") + mouth(50, 62, 12, "fangs"), "gear": [wing(-1), wing(1)]}


def skeleton_kind(color="bone", crowned=False, robe=None):
    b, s, l = PAL[color]
    body = []
    if robe:
        rb, rs, rl = PAL[robe]
        body.append(path("M30,92 L38,58 Q50,50 62,58 L70,92 Z", rb))
        body.append(path("M44,92 L48,62 L52,62 L56,92 Z", rs, stroke=None))
    else:
        body += [rect(40, 58, 20, 30, "none", 5, INK, 2.6)]
        body += [line([(42, 64 + i * 7), (58, 64 + i * 7)], b, 4) for i in range(4)]
        body += [line([(50, 58), (50, 90)], b, 4)]
    body += [path("M28,40 Q28,12 50,12 Q72,12 72,40 Q72,52 62,54 L62,62 L38,62 L38,54 Q28,52 28,40 Z", b),
             ellipse(42, 22, 6, 4, l, stroke=None, opacity=0.9)]
    face = eyes(38, 18, 6.5, "hollow", glow="#8affd0" if not crowned else "#c77dff") + [
        poly([(50, 44), (47, 50), (53, 50)], INK, None), line([(42, 57), (58, 57)], INK, 2)]
    gear = [line([(76, 40), (86, 80)], b, 6), circle(76, 40, 4, b, INK, 2), circle(86, 80, 4, b, INK, 2)]
    if crowned:
        gear = crown(50, 16, 34, "gold", jewel="#c77dff") + [line([(80, 30), (80, 92)], "#6b3f1f", 5),
                                                             circle(80, 28, 7, "#c77dff", INK, 2.4)]
    return {"body": body, "face": face, "gear": gear}


def boar(color="brown", horn=False, chief=False):
    b, s, l = PAL[color]
    body = legs([30, 44, 58, 72], 70, 18, color) + shade_ellipse(50, 60, 36, 24, color) + [
        poly([(24, 44), (20, 28), (34, 38)], b, INK, 2.4), poly([(76, 44), (80, 28), (66, 38)], b, INK, 2.4)]
    face = eyes(52, 26, 5.5, "angry") + [ellipse(50, 68, 12, 9, PAL[color][2]), circle(46, 68, 2.4, INK, None),
                                         circle(54, 68, 2.4, INK, None)]
    gear = [poly([(36, 74), (32, 60), (40, 70)], "#fffaf0", INK, 2), poly([(64, 74), (68, 60), (60, 70)], "#fffaf0", INK, 2)]
    if horn:
        gear = [poly([(44, 62), (50, 28), (56, 62)], "#efe6cf", INK, 2.6), poly([(52, 40), (55, 30), (58, 42)], "#efe6cf", INK, 2)]
        body[-2] = poly([(24, 44), (22, 34), (32, 40)], b, INK, 2.4)
    if chief:
        gear += horns(50, 40, 40, 20, "bone") + [rect(30, 46, 40, 6, "#e5533d", 2, INK, 2)]
    return {"body": body, "face": face, "gear": gear}


def goblin(color="green", hood=None, weapon="bow", sack=False, warlord=False):
    b, s, l = PAL[color]
    body = [path("M34,92 L38,64 L62,64 L66,92 Z", PAL[hood or "brown"][0]),
            poly([(26, 44), (6, 30), (30, 54)], b, INK, 2.6), poly([(74, 44), (94, 30), (70, 54)], b, INK, 2.6),
            ellipse(50, 46, 24, 22, b), ellipse(42, 36, 6, 4, l, stroke=None, opacity=0.9)]
    if hood:
        hb, hs, hl = PAL[hood]
        body.insert(4, path("M24,48 Q26,14 50,14 Q74,14 76,48 Q64,34 50,34 Q36,34 24,48 Z", hb))
    face = eyes(46, 18, 6, "slit", glow="#ffe14d") + mouth(50, 58, 14, "teeth")
    gear = []
    if weapon == "bow":
        gear = [path("M80,26 Q96,56 80,86", "none", "#6b3f1f", 5), line([(80, 26), (80, 86)], "#fdf8ef", 1.6)]
    elif weapon == "icebow":
        gear = [path("M80,26 Q96,56 80,86", "none", "#4aa0c8", 5), line([(80, 26), (80, 86)], "#e6fbff", 1.6),
                poly([(80, 20), (76, 28), (84, 28)], "#9fe6ff", INK, 1.6)]
    elif weapon == "rifle":
        gear = [rect(60, 70, 38, 7, "#555a6e", 2, INK, 2.2), rect(56, 72, 12, 12, "#6b3f1f", 2, INK, 2),
                circle(78, 66, 4, "#7fe3ff", INK, 1.6)]
    elif weapon == "cannon":
        gear = [rect(58, 62, 36, 18, "#555a6e", 6, INK, 2.6), circle(94, 71, 7, "#3a3450", INK, 2.4),
                circle(66, 84, 7, "#6b3f1f", INK, 2.2)]
    if sack:
        gear = [path("M64,64 Q60,90 80,92 Q98,90 94,66 Q88,58 78,58 Q68,58 64,64 Z", "#c9931a"),
                circle(79, 77, 7, "#ffd23f", INK, 2), line([(79, 73), (79, 81)], INK, 1.8)]
    if warlord:
        gear += crown(50, 22, 30, "gold") if False else [
            path("M28,30 L32,12 L42,24 L50,8 L58,24 L68,12 L72,30 Z", "#8a8fa3"), rect(28, 28, 44, 6, "#555a6e", 2, INK, 2)]
    return {"body": body, "face": face, "gear": gear}


def knight(color="stone", tower=False, elite=False):
    b, s, l = PAL[color]
    body = legs([40, 60], 76, 14, color) + [rect(30, 50, 40, 32, b, 8), path("M30,46 Q30,14 50,14 Q70,14 70,46 Z", b),
                                              rect(32, 28, 36, 6, s, 2, INK, 2), ellipse(40, 22, 5, 3, l, stroke=None)]
    if elite:
        body += [path("M46,14 Q50,2 54,14", "#e5533d", INK, 2)]
    face = [rect(36, 34, 28, 7, INK, 2, None), circle(43, 37.5, 2, "#ffe14d", None), circle(57, 37.5, 2, "#ffe14d", None)]
    if tower:
        gear = [path("M24,46 L24,40 L30,40 L30,44 L36,44 L36,40 L42,40 L42,44 L48,44 L48,40 L54,40 L54,96 L24,96 Z",
                     "#c3c7d6"), rect(30, 56, 6, 10, INK, 2, None), rect(40, 70, 8, 12, "#555a6e", 2, INK, 1.6)]
        gear = [group(gear, "translate(14,-4)")]
    else:
        gear = [path("M52,52 L84,52 L84,72 Q84,88 68,96 Q52,88 52,72 Z", "#4aa3f0" if not elite else "#7a5a12"),
                path("M68,56 L68,90 M56,66 L80,66", "none", "#fdf8ef", 3)]
    if elite:
        gear += [circle(68, 66, 4, "#e23b6b", INK, 1.6)]
    return {"body": body, "face": face, "gear": gear}


def bomb(color="dark", flames=False, elite=False):
    b, s, l = PAL[color]
    body = [circle(50, 58, 30, b), ellipse(40, 46, 8, 6, l, stroke=None, opacity=0.9),
            poly([(30, 36), (28, 22), (40, 32)], PAL["red"][0], INK, 2.2), poly([(70, 36), (72, 22), (60, 32)], PAL["red"][0], INK, 2.2)]
    if elite:
        body += elite_band(50, 78, 44)
    face = eyes(56, 20, 6.5, "angry", color="#e5533d") + mouth(50, 70, 14, "grin")
    gear = [path("M50,28 Q52,16 62,12", "none", "#b3a584", 4)]
    if flames:
        gear += [path("M54,16 Q50,0 62,-2 Q60,6 70,6 Q74,14 64,18 Z", "#ff7a2a", INK, 2),
                 path("M58,14 Q58,6 63,4 Q64,9 67,10 Q66,15 61,16 Z", "#ffe14d", None)]
    else:
        gear += star_burst(63, 11, 7, "#ffe14d")
    return {"body": body, "face": face, "gear": gear}


def star_burst(cx, cy, r, fill):
    return [poly(star_points(cx, cy, r, r * 0.45, 4, -45), fill, INK, 1.6)]


def mummy(color="bone", reaper=False):
    b, s, l = PAL[color]
    body = [rect(28, 16, 44, 78, b, 20)]
    for i, y in enumerate([30, 44, 58, 72, 84]):
        body.append(line([(30, y - (i % 2) * 3), (70, y + 3 - (i % 2) * 3)], s, 2.2))
    face = [rect(34, 34, 32, 10, "#2a2238", 4, INK, 2), circle(43, 39, 3, "#ffe14d", None), circle(57, 39, 3, "#ffe14d", None)]
    gear = [path("M70,50 Q88,60 84,74", "none", b, 6), line([(72, 52), (84, 74)], s, 1.5)]
    if reaper:
        body = [path("M24,94 L32,34 Q50,8 68,34 L76,94 Z", "#3a3450"), path("M34,40 Q50,22 66,40 L62,60 L38,60 Z", "#221d33")]
        face = eyes(48, 14, 5, "glow", glow="#8affd0")
        gear = [line([(82, 20), (76, 96)], "#6b3f1f", 5), path("M82,20 Q60,10 50,28 Q66,22 80,30 Z", "#c3c7d6")] + elite_band(50, 70, 40)
    return {"body": body, "face": face, "gear": gear}


def ghost(color="white", wisp=False, phantom=False):
    b, s, l = PAL[color]
    if wisp:
        body = [path("M50,8 Q62,30 72,46 Q84,70 66,86 Q50,96 34,86 Q16,70 28,46 Q38,30 50,8 Z", b, INK, 3, 0.95),
                path("M50,34 Q58,48 62,60 Q64,76 50,80 Q36,76 38,60 Q42,48 50,34 Z", l, None)]
        return {"body": body, "face": eyes(64, 16, 5, "dot") + mouth(50, 74, 8, "o"), "gear": []}
    body = [path("M22,90 L22,44 Q22,12 50,12 Q78,12 78,44 L78,90 Q72,82 66,90 Q58,82 50,90 Q42,82 34,90 Q28,82 22,90 Z",
                 b, INK, 3, 0.9), ellipse(38, 30, 6, 5, l, stroke=None)]
    face = eyes(44, 20, 6, "dot") + mouth(50, 62, 12, "o")
    gear = [path("M22,56 Q10,60 12,72", "none", b, 6, 0.9), path("M78,56 Q90,60 88,72", "none", b, 6, 0.9)]
    if phantom:
        body[0] = path("M22,90 L22,44 Q22,12 50,12 Q78,12 78,44 L78,90 Q72,82 66,90 Q58,82 50,90 Q42,82 34,90 Q28,82 22,90 Z",
                       "#5c5478", INK, 3, 0.9)
        face = eyes(44, 20, 6, "glow", glow="#c77dff") + mouth(50, 62, 12, "flat")
        gear += elite_band(50, 74, 40)
    return {"body": body, "face": face, "gear": gear}


def mud(color="brown"):
    b, s, l = PAL[color]
    body = [path("M8,88 Q10,66 28,64 Q34,50 50,52 Q66,50 72,64 Q92,66 92,88 Z", b),
            circle(30, 74, 4, l, stroke=None), circle(70, 78, 3, l, stroke=None), circle(62, 70, 2.5, s, stroke=None)]
    face = eyes(62, 20, 6, "round") + mouth(50, 76, 18, "flat")
    gear = [circle(20, 60, 4, b, INK, 2), circle(84, 58, 3, b, INK, 2)]
    return {"body": body, "face": face, "gear": gear}


def jelly(color="pink", big=False):
    b, s, l = PAL[color]
    w = 70 if big else 60
    x0 = 50 - w / 2
    body = [rect(x0, 94 - w, w, w, b, 16, INK, 3, 0.92), rect(x0 + 6, 100 - w, w * 0.35, 8, l, 4, None, 0, 0.9),
            circle(58, 94 - w * 0.38, w * 0.16, s, INK, 2, 0.8)]
    face = eyes(94 - w * 0.55, 18, 5.5, "round") + mouth(50, 94 - w * 0.3, 10, "smile")
    gear = []
    if big:
        gear = [circle(34, 94 - w - 4, 5, l, INK, 2), circle(50, 94 - w - 8, 6, l, INK, 2), circle(66, 94 - w - 4, 5, l, INK, 2)]
    return {"body": body, "face": face, "gear": gear}


def clock():
    body = [circle(22, 24, 9, "#ffd23f"), circle(78, 24, 9, "#ffd23f"), circle(50, 54, 36, "#ffd23f"),
            circle(50, 54, 28, "#fffaf0", INK, 2.4)] + [
        circle(50 + 23 * math.cos(math.radians(a)), 54 + 23 * math.sin(math.radians(a)), 2, INK, None) for a in range(0, 360, 30)]
    body += legs([36, 64], 86, 8, "gold", 8)
    face = eyes(46, 22, 4, "dot") + mouth(50, 66, 8, "smile")
    gear = [line([(50, 54), (50, 32)], "#e5533d", 3.4), line([(50, 54), (64, 60)], INK, 3.4), circle(50, 54, 3, INK, None)]
    return {"body": body, "face": face, "gear": gear}


def mage(robe="purple", shaman=False, warlock=False, orb="#c77dff"):
    b, s, l = PAL[robe]
    body = [path("M24,94 L40,30 Q50,6 60,30 L76,94 Z", b), path("M50,10 Q66,2 74,14 Q62,12 56,22 Z", b),
            path("M36,94 L44,54 L56,54 L64,94 Z", s, None), ellipse(50, 46, 12, 10, "#221d33")]
    face = eyes(46, 10, 4, "glow", glow=orb)
    gear = [line([(80, 30), (84, 94)], "#6b3f1f", 5), circle(80, 26, 8, orb, INK, 2.4), circle(78, 24, 2.5, "#ffffff", None)]
    if shaman:
        body = [path("M26,94 L34,52 L66,52 L74,94 Z", "#a86b3c"), ellipse(50, 40, 20, 24, "#d9a070"),
                path("M34,20 L30,2 L40,16 M50,16 L50,-2 M66,20 L70,2 L60,16", "none", "#e5533d", 4)]
        face = [ellipse(42, 36, 5, 4, "#221d33", INK, 1.6), ellipse(58, 36, 5, 4, "#221d33", INK, 1.6),
                circle(42, 36, 1.8, "#7dffa8", None), circle(58, 36, 1.8, "#7dffa8", None)] + mouth(50, 50, 12, "teeth")
        gear = [line([(80, 30), (84, 94)], "#6b3f1f", 5), circle(80, 26, 8, "#efe6cf", INK, 2.4), circle(77, 25, 2, INK, None),
                circle(83, 25, 2, INK, None)]
    if warlock:
        body += elite_band(50, 70, 30)
    return {"body": body, "face": face, "gear": gear}


def golem(color="stone", rune="#4aa3f0", crossbow=False, colossus=False):
    b, s, l = PAL[color]
    body = legs([36, 64], 80, 14, color, 12) + [rect(20, 28, 60, 56, b, 8), rect(30, 10, 40, 24, b, 6),
                                                 path("M24,64 L36,60 L44,70", "none", s, 2.4), rect(26, 32, 12, 6, l, 3, None)]
    body += [path("M44,46 L50,40 L56,46 L50,60 Z", rune, INK, 2)]
    face = [rect(36, 18, 10, 6, rune, 2, INK, 1.6), rect(54, 18, 10, 6, rune, 2, INK, 1.6)]
    gear = [circle(50, 50, 44, "none", rune, 2.4, 0.55)]
    if crossbow:
        gear = [line([(14, 10), (86, 10)], "#6b3f1f", 5), rect(46, 4, 8, 26, "#555a6e", 2, INK, 2),
                path("M14,10 Q50,26 86,10", "none", "#fdf8ef", 1.6), circle(50, 50, 44, "none", rune, 2.4, 0.55)]
    if colossus:
        body += elite_band(50, 74, 52)
        gear = [circle(50, 50, 46, "none", "#e23b6b", 2.6, 0.6), circle(50, 50, 40, "none", rune, 1.8, 0.5)]
    return {"body": body, "face": face, "gear": gear}


def chest(boss=False):
    body = [rect(14, 48, 72, 42, "#a86b3c", 6), rect(14, 48, 72, 8, "#6b3f1f", 2, INK, 2),
            rect(22, 48, 8, 42, "#c9931a", 1, INK, 2), rect(70, 48, 8, 42, "#c9931a", 1, INK, 2)]
    face = [rect(44, 50, 12, 14, "#ffd23f", 3, INK, 2), circle(50, 56, 2.2, INK, None)]
    gear = [path("M14,50 L14,34 Q14,20 50,20 Q86,20 86,34 L86,50 Z", "#c07a43"),
            rect(22, 22, 8, 28, "#c9931a", 1, INK, 2), rect(70, 22, 8, 28, "#c9931a", 1, INK, 2)]
    if boss:
        face = eyes(36, 26, 6, "glow", glow="#ffe14d") + mouth(50, 56, 40, "teeth")
        body.append(circle(50, 72, 6, "#ffd23f", INK, 2))
    return {"body": body, "face": face, "gear": gear}


def orc(color="moss", troll=False):
    b, s, l = PAL[color if not troll else "stone"]
    if troll:
        b, s, l = "#7aa0b8", "#4a6a80", "#b6d3e4"
    body = legs([36, 64], 80, 14, color) + [path("M18,88 Q14,50 30,30 Q50,18 70,30 Q86,50 82,88 Z", b),
                                             ellipse(38, 38, 7, 5, l, stroke=None, opacity=0.9)]
    face = [path("M30,42 L46,46 M70,42 L54,46", "none", INK, 4)] + eyes(50, 20, 5, "dot") + mouth(50, 66, 22, "tusks")
    gear = [line([(84, 40), (90, 92)], "#6b3f1f", 8), ellipse(86, 36, 9, 12, "#8a6440")] if troll else \
        [path("M80,56 L96,40 L92,62 Z", "#c3c7d6"), line([(76, 70), (88, 50)], "#6b3f1f", 5)]
    return {"body": body, "face": face, "gear": gear}


def block():
    body = [rect(8, 14, 84, 76, "#8a8fa3", 6), line([(8, 40), (92, 40)], INK, 2.4), line([(8, 66), (92, 66)], INK, 2.4),
            line([(50, 14), (50, 40)], INK, 2.4), line([(30, 40), (30, 66)], INK, 2.4), line([(70, 40), (70, 66)], INK, 2.4),
            line([(50, 66), (50, 90)], INK, 2.4), rect(12, 18, 30, 6, "#c3c7d6", 3, None),
            path("M62,74 L68,80 L64,86", "none", "#555a6e", 2)]
    return {"body": body, "face": [], "gear": []}


def beetle(color="gold"):
    b, s, l = PAL[color]
    body = legs([26, 74], 56, 22, "brown", 6) + [ellipse(50, 58, 32, 34, b), line([(50, 26), (50, 92)], INK, 2.6),
                                                  ellipse(38, 44, 7, 10, l, stroke=None), circle(50, 24, 12, "#3a3450")]
    face = eyes(22, 10, 3, "dot", color="#ffe14d") if False else [circle(45, 22, 2.5, "#ffe14d", None),
                                                                  circle(55, 22, 2.5, "#ffe14d", None)]
    gear = [path("M44,14 Q36,2 26,6", "none", INK, 2.4), path("M56,14 Q64,2 74,6", "none", INK, 2.4)]
    return {"body": body, "face": face, "gear": gear}


def sheep():
    body = [circle(34, 52, 16, "#fdf8ef"), circle(50, 44, 18, "#fdf8ef"), circle(66, 52, 16, "#fdf8ef"),
            circle(50, 62, 20, "#fdf8ef")] + legs([38, 62], 76, 14, "dark", 7)
    face = [ellipse(50, 50, 11, 13, "#3a3450")] + eyes(48, 10, 3, "dot", color="#ffffff") + mouth(50, 56, 6, "smile")
    gear = [ellipse(36, 42, 6, 3, "#3a3450"), ellipse(64, 42, 6, 3, "#3a3450")]
    return {"body": body, "face": face, "gear": gear}


def blackhole():
    body = [circle(50, 50, 40, "#221d33", "#9b6bd6", 3)]
    for i in range(4):
        a = i * 90
        body.append(path("M50,50 Q%s,%s %s,%s" % (50 + 30 * math.cos(math.radians(a)), 50 + 30 * math.sin(math.radians(a)),
                                                  50 + 38 * math.cos(math.radians(a + 70)), 50 + 38 * math.sin(math.radians(a + 70))),
                         "none", "#c77dff", 3.5))
    gear = [circle(50, 50, 46, "none", "#cfb0f5", 2, 0.6), circle(50, 50, 10, "#000000", "#c77dff", 2)]
    return {"body": body, "face": [], "gear": gear}


# ---- bosses ------------------------------------------------------------------------------

def necro():
    p = mage("dark", orb="#8affd0")
    p["gear"] = [line([(82, 30), (86, 96)], "#3a3450", 5)] + [group(skeleton_kind()["body"][-2:], "translate(62,8) scale(0.4)")]
    p["body"] += [path("M34,94 Q50,80 66,94", "none", "#8affd0", 2.4, 0.8)]
    return p


def archmage():
    b, s, l = PAL["blue"]
    body = [path("M22,94 L36,48 L64,48 L78,94 Z", b), poly(star_points(50, 74, 8, 3.5), "#ffe14d", INK, 1.6),
            ellipse(50, 44, 16, 14, "#f2c9a0"), path("M36,50 Q50,82 64,50 Q58,60 50,60 Q42,60 36,50 Z", "#fdf8ef"),
            path("M26,36 L50,0 L74,36 Z", b), rect(24, 32, 52, 8, s, 3, INK, 2.4),
            poly(star_points(52, 20, 5, 2.2), "#ffe14d", INK, 1.2)]
    face = eyes(44, 14, 4, "dot") + [path("M44,50 Q50,54 56,50", "none", INK, 2)]
    gear = [line([(84, 24), (86, 96)], "#6b3f1f", 5), poly(star_points(84, 20, 10, 4.5), "#c77dff", INK, 2.2)]
    return {"body": body, "face": face, "gear": gear}


def frost_queen():
    body = [path("M22,94 L38,50 L62,50 L78,94 Z", "#4aa3f0"), path("M30,94 L42,60 L58,60 L70,94 Z", "#a9dbff", None),
            ellipse(50, 40, 16, 18, "#e6fbff"), path("M32,44 Q30,16 50,16 Q70,16 68,44 Q62,26 50,26 Q38,26 32,44 Z", "#9fe6ff")]
    face = eyes(40, 14, 4, "slit", glow="#7fe3ff") + [path("M45,50 Q50,52 55,50", "none", "#22609e", 2)]
    gear = [poly([(34, 20), (38, 2), (42, 18), (50, -4), (58, 18), (62, 2), (66, 20)], "#e6fbff", INK, 2.4),
            poly([(84, 40), (90, 56), (84, 72), (78, 56)], "#9fe6ff", INK, 2.2)]
    return {"body": body, "face": face, "gear": gear}


def stone_giant():
    p = golem("stone", rune="#7dffa8")
    p["body"] += [path("M20,30 Q30,22 40,30 Q46,24 56,30", "none", "#6fd65a", 5), circle(72, 40, 6, "#8a8fa3", INK, 2)]
    p["gear"] = [circle(12, 70, 10, "#8a8fa3"), circle(88, 70, 10, "#8a8fa3")]
    return p


def minotaur():
    p = boar("brown")
    p["body"] = legs([36, 64], 78, 16, "brown") + [path("M22,90 Q18,50 34,36 Q50,28 66,36 Q82,50 78,90 Z", "#a86b3c"),
                                                    ellipse(50, 40, 22, 18, "#8a5a32")]
    p["face"] = eyes(38, 20, 5, "glow", glow="#ff5a3c") + [ellipse(50, 52, 12, 8, "#d9a070"), circle(50, 60, 4, "none", "#ffd23f", 2)]
    p["gear"] = horns(50, 30, 40, 22, "bone") + [line([(86, 30), (86, 94)], "#6b3f1f", 5),
                                                 path("M86,30 Q100,40 86,54 Q94,42 86,30 Z", "#c3c7d6"),
                                                 path("M86,30 Q72,40 86,54", "#c3c7d6")]
    return p


def dragon():
    body = [path("M6,40 Q20,20 34,44 Z", "#9e2b22"), path("M94,40 Q80,20 66,44 Z", "#9e2b22"),
            path("M26,92 Q20,54 50,40 Q80,54 74,92 Z", "#e5533d"), path("M40,92 Q40,66 50,60 Q60,66 60,92 Z", "#ffd08a", None),
            ellipse(50, 34, 22, 20, "#e5533d"), ellipse(50, 46, 13, 9, "#ff9b7a")]
    face = eyes(30, 22, 5, "slit", glow="#ffe14d") + [circle(46, 46, 1.8, INK, None), circle(54, 46, 1.8, INK, None)] + mouth(50, 52, 14, "fangs")
    gear = horns(50, 20, 30, 16, "bone")
    return {"body": body, "face": face, "gear": gear}


def hive_mother():
    body = [ellipse(50, 70, 24, 24, "#ffd23f"), path("M30,64 L70,64 M28,74 L72,74 M32,84 L68,84", "none", INK, 4),
            circle(50, 36, 16, "#3a3450")]
    face = eyes(34, 14, 5, "glow", glow="#ff5a3c") + [path("M44,46 L40,52 M56,46 L60,52", "none", INK, 2.4)]
    gear = [ellipse(24, 44, 18, 9, "#c8fffb", INK, 2.4, 0.85), ellipse(76, 44, 18, 9, "#c8fffb", INK, 2.4, 0.85)] + crown(50, 22, 22, "gold")
    return {"body": body, "face": face, "gear": gear}


def void_lord():
    body = [path("M14,94 Q20,70 30,76 Q30,60 40,66 Q40,50 50,50 Q60,50 60,66 Q70,60 70,76 Q80,70 86,94 Z", "#5e3c99"),
            circle(50, 40, 26, "#221d33", "#9b6bd6", 3)]
    face = [circle(40, 34, 4, "#c77dff", INK, 1.6), circle(60, 34, 4, "#c77dff", INK, 1.6), circle(50, 46, 5, "#ff5a3c", INK, 1.6),
            circle(34, 46, 2.5, "#c77dff", INK, 1.2), circle(66, 46, 2.5, "#c77dff", INK, 1.2)]
    gear = [circle(50, 40, 34, "none", "#c77dff", 2, 0.6), poly(star_points(50, 8, 6, 2.5, 4), "#cfb0f5", INK, 1.4)]
    return {"body": body, "face": face, "gear": gear}


def storm_titan():
    body = [circle(30, 50, 18, "#c3c7d6"), circle(70, 50, 18, "#c3c7d6"), circle(50, 40, 24, "#dfe3ee"),
            path("M24,62 Q20,92 50,94 Q80,92 76,62 Z", "#8a8fa3")]
    face = eyes(40, 18, 5, "glow", glow="#7fe3ff") + mouth(50, 52, 12, "flat")
    gear = [poly([(80, 10), (66, 40), (76, 40), (64, 70), (90, 32), (80, 32), (90, 10)], "#ffe14d", INK, 2.2)]
    return {"body": body, "face": face, "gear": gear}


def heroes(key):
    """The five heroes: a round-headed mage of the element, seen from the front, staff in hand."""
    robe, trim, glow, hat = {
        "aoshu": ("purple", "#ffd23f", GLOW["arcane"], "pointed"),
        "huoyan": ("red", "#ffd08a", GLOW["fire"], "flame"),
        "leidian": ("gold", "#3a3450", GLOW["lightning"], "bolt"),
        "hanbing": ("ice", "#22609e", GLOW["ice"], "crystal"),
        "jufeng": ("teal", "#fdf8ef", GLOW["storm"], "hood"),
    }[key]
    b, s, l = PAL[robe]
    body = [path("M28,96 L36,58 Q50,50 64,58 L72,96 Z", b), path("M44,96 L47,60 L53,60 L56,96 Z", s, None),
            rect(32, 76, 36, 6, trim, 3, INK, 2)]
    head = [circle(50, 44, 18, "#f6d2ac")] + eyes(46, 14, 4.2, "dot") + mouth(50, 52, 8, "smile") + [
        circle(38, 50, 3, "#f7a3a3", None, 0, 0.8), circle(62, 50, 3, "#f7a3a3", None, 0, 0.8)]
    if hat == "pointed":
        head += [path("M28,36 Q50,30 72,36 L58,6 Q54,0 50,2 Z", b), ellipse(50, 36, 24, 5, s), poly(star_points(56, 20, 4, 1.8), trim, INK, 1)]
    elif hat == "flame":
        head += [path("M32,34 Q30,14 44,8 Q42,18 50,16 Q50,4 60,2 Q58,14 66,14 Q72,22 68,34 Q50,26 32,34 Z", "#ff7a2a"),
                 path("M42,30 Q44,20 50,22 Q54,14 58,22 Q62,26 58,30 Z", "#ffe14d", None)]
    elif hat == "bolt":
        head += [path("M30,36 Q32,16 50,16 Q68,16 70,36 Q50,30 30,36 Z", b), poly([(52, 2), (44, 18), (50, 18), (46, 30), (58, 12), (52, 12), (56, 2)], "#fffbe0", INK, 1.8)]
    elif hat == "crystal":
        head += [path("M30,38 Q30,18 50,18 Q70,18 70,38 Q50,28 30,38 Z", "#4aa3f0"),
                 poly([(40, 22), (44, 6), (48, 22)], "#e6fbff", INK, 1.6), poly([(48, 20), (52, 0), (56, 20)], "#e6fbff", INK, 1.6),
                 poly([(56, 22), (60, 8), (62, 24)], "#e6fbff", INK, 1.6)]
    else:
        head += [path("M28,46 Q26,14 50,12 Q74,14 72,46 Q66,30 50,30 Q34,30 28,46 Z", b),
                 path("M64,20 Q84,16 86,30 Q78,24 68,28 Z", b)]
    staff = [line([(80, 44), (76, 98)], "#6b3f1f", 5), circle(80, 38, 8, glow, INK, 2.4), circle(78, 36, 2.5, "#ffffff", None)]
    return {"body": body, "face": head, "gear": staff}


# id -> (name, builder, boss, motion): motion picks the animation set (see rigs in gen_art.py).
def monsters():
    R = {}
    R[0] = ("Green slime", lambda: slime("green"), False, "bounce")
    R[1] = ("Bat", bat, False, "fly")
    R[2] = ("Skeleton", skeleton_kind, False, "walk")
    R[3] = ("Boar", boar, False, "walk")
    R[4] = ("Goblin archer", goblin, False, "walk")
    R[5] = ("Shield knight", knight, False, "walk")
    R[6] = ("Coin goblin", lambda: goblin("lime", sack=True, weapon=None), False, "walk")
    R[7] = ("Bomb imp", bomb, False, "bounce")
    R[8] = ("Mummy", mummy, False, "walk")
    R[9] = ("Ghost", ghost, False, "float")
    R[10] = ("Mud blob", mud, False, "bounce")
    R[11] = ("Jelly", jelly, False, "bounce")
    R[12] = ("Clock spirit", clock, False, "float")
    R[13] = ("Dark mage", mage, False, "float")
    R[14] = ("Rune golem", golem, False, "walk")
    R[15] = ("Treasure chest", chest, False, "still")
    R[16] = ("Rhino", lambda: boar("stone", horn=True), False, "walk")
    R[17] = ("Ice archer", lambda: goblin("ice", hood="blue", weapon="icebow"), False, "walk")
    R[18] = ("Orc", orc, False, "walk")
    R[19] = ("Tower guard", lambda: knight("stone", tower=True), False, "walk")
    R[20] = ("Fire bomber", lambda: bomb("red", flames=True), False, "bounce")
    R[21] = ("Lich", lambda: skeleton_kind("bone", crowned=True, robe="purple"), False, "float")
    R[22] = ("Wisp", lambda: ghost("cyan", wisp=True), False, "float")
    R[23] = ("Shaman", lambda: mage(shaman=True), False, "walk")
    R[24] = ("Stone block", block, False, "still")
    R[25] = ("Troll", lambda: orc(troll=True), False, "walk")
    R[26] = ("Great jelly", lambda: jelly("teal", big=True), False, "bounce")
    R[27] = ("Crossbow golem", lambda: golem("brown", rune="#ffd23f", crossbow=True), False, "walk")
    R[28] = ("Gold beetle", beetle, False, "walk")
    R[29] = ("Slime King", lambda: slime("green", king=True), True, "bounce")
    R[30] = ("Boar Chief", lambda: boar("brown", chief=True), True, "walk")
    R[31] = ("Goblin Warlord", lambda: goblin("green", hood=None, weapon="cannon", warlord=True), True, "walk")
    R[32] = ("Necromancer", necro, True, "float")
    R[33] = ("Archmage", archmage, True, "float")
    R[34] = ("Frost Queen", frost_queen, True, "float")
    R[35] = ("Black hole", blackhole, False, "spin")
    R[36] = ("Chest Guardian", lambda: chest(boss=True), True, "bounce")
    R[37] = ("Stone Giant", stone_giant, True, "walk")
    R[38] = ("Minotaur", minotaur, True, "walk")
    R[39] = ("Dragon", dragon, True, "fly")
    R[40] = ("Hive Mother", hive_mother, True, "fly")
    R[41] = ("Void Lord", void_lord, True, "float")
    R[42] = ("Storm Titan", storm_titan, True, "float")
    R[43] = ("Elite knight", lambda: knight("dark", elite=True), False, "walk")
    R[44] = ("Elite lancer", lambda: boar("dark", horn=True), False, "walk")
    R[45] = ("Elite bomber", lambda: bomb("night", elite=True), False, "bounce")
    R[46] = ("Elite sniper", lambda: goblin("moss", hood="dark", weapon="rifle"), False, "walk")
    R[47] = ("Elite reaper", lambda: mummy(reaper=True), False, "float")
    R[48] = ("Elite warlock", lambda: mage("night", warlock=True, orb="#ff5a3c"), False, "float")
    R[49] = ("Elite phantom", lambda: ghost(phantom=True), False, "float")
    R[50] = ("Elite colossus", lambda: golem("dark", rune="#e23b6b", colossus=True), False, "walk")
    return R
