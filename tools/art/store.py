"""Store art: the gold and diamond heaps of the four pack sizes, the gift boxes of the packs (the
thunder pack's with its bolt), the hot mark, the badge ribbon, the sale tag and the waiting spinner."""
from svg import INK, rect, circle, ellipse, poly, line, group, doc, star_points


def _coin(cx, cy, r):
    return [circle(cx, cy, r, "#c9931a", INK, 2.5), circle(cx, cy - 1, r * 0.82, "#ffd23f", None),
            circle(cx, cy - 1, r * 0.5, "none", "#c9931a", 2), ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.2, r * 0.13, "#fff1a8", None)]


def _gem(cx, cy, s):
    def p(dx, dy):
        return (cx + dx * s, cy + dy * s)
    outline = [p(-18, -6), p(-8, -20), p(8, -20), p(18, -6), p(0, 22)]
    return [poly(outline, "#4aa3f0", INK, 2.5), poly([p(-18, -6), p(18, -6), p(0, 22)], "#22609e", None),
            poly([p(-8, -6), p(0, -20), p(8, -6), p(0, 22)], "#a9dbff", None, 0, 0.7),
            line([p(-18, -6), p(18, -6)], INK, 2), poly(outline, "none", INK, 2.5)]


# Heap layouts for sizes 1..4: (x, y, scale) in a 160 box, drawn back to front.
HEAPS = {
    1: [(80, 96, 1.0)],
    2: [(62, 100, 0.9), (98, 100, 0.9), (80, 78, 1.0)],
    3: [(46, 108, 0.85), (80, 110, 0.9), (114, 108, 0.85), (62, 86, 0.9), (98, 86, 0.9), (80, 62, 1.0)],
    4: [(30, 116, 0.8), (62, 118, 0.85), (98, 118, 0.85), (130, 116, 0.8), (46, 94, 0.85), (80, 96, 0.9),
        (114, 94, 0.85), (62, 72, 0.9), (98, 72, 0.9), (80, 48, 1.0)],
}


def heap(kind, size):
    items = [ellipse(80, 132, 64, 14, "#000000", None, 0, 0.25)]
    for x, y, k in HEAPS[size]:
        items += _coin(x, y, 22 * k) if kind == "gold" else _gem(x, y, 1.25 * k)
    if size >= 3:
        items += [poly(star_points(128, 36, 12, 5, 4), "#fff1a8", None), poly(star_points(34, 58, 9, 4, 4), "#fff1a8", None)]
    return doc(160, 160, items)


# Gift boxes: (box, lid, ribbon).
BOXES = {
    "novice": ("#6fd65a", "#3f9a3a", "#ffd23f"),
    "extra": ("#ff7a2a", "#c0481a", "#fff1a8"),
    "skill": ("#9b6bd6", "#6a3fa3", "#6fd65a"),
    "stamina": ("#4aa3f0", "#22609e", "#6fd65a"),
    "grow": ("#3fb8a0", "#1f7a68", "#ffd23f"),
    "luxury": ("#ffc233", "#c9831a", "#e5533d"),
    "thunder": ("#5b4bd6", "#38299a", "#ffe14d"),
}


def gift(kind):
    body, lid, ribbon = BOXES[kind]
    items = [ellipse(80, 140, 60, 10, "#000000", None, 0, 0.25),
             rect(28, 70, 104, 66, body, 8, INK, 4), rect(20, 52, 120, 26, lid, 8, INK, 4),
             rect(70, 52, 20, 84, ribbon, 0, INK, 3),
             poly([(80, 52), (50, 24), (44, 44)], ribbon, INK, 3), poly([(80, 52), (110, 24), (116, 44)], ribbon, INK, 3),
             circle(80, 50, 9, ribbon, INK, 3), rect(34, 76, 20, 6, "#ffffff", 3, None, 0, 0.45)]
    if kind in ("stamina", "thunder"):
        items.append(poly([(86, 82), (66, 108), (78, 108), (74, 130), (96, 102), (84, 102), (88, 82)], "#fff1a8", INK, 2.5))
    return doc(160, 160, items)


def hot():
    return doc(64, 64, [poly([(32, 4), (48, 26), (44, 16), (56, 36), (50, 56), (14, 56), (8, 36), (20, 16), (18, 28)],
                              "#ff7a2a", INK, 3),
                        poly([(32, 24), (42, 40), (38, 54), (26, 54), (22, 40)], "#ffe14d", None)])


def ribbon():
    return doc(160, 48, [poly([(0, 6), (160, 6), (148, 24), (160, 42), (0, 42), (12, 24)], "#e5533d", INK, 3),
                         rect(14, 10, 132, 6, "#ff9b7a", 3, None, 0, 0.6)], slice_px=20)


def sale():
    return doc(80, 80, [poly(star_points(40, 40, 38, 30, 14), "#e5533d", INK, 3), circle(40, 40, 24, "#ff9b7a", None, 0, 0.5)])


def spinner():
    items = []
    for i in range(8):
        import math
        a = math.radians(i * 45)
        items.append(circle(48 + 32 * math.cos(a), 48 + 32 * math.sin(a), 4 + i, "#ffffff", None, 0, 0.3 + i * 0.09))
    return doc(96, 96, items)


def files():
    out = {}
    for size in range(1, 5):
        out["store_gold_%d.svg" % size] = heap("gold", size)
        out["store_diamond_%d.svg" % size] = heap("diamond", size)
    for kind in BOXES:
        out["store_pack_%s.svg" % kind] = gift(kind)
    out["store_hot.svg"] = hot()
    out["store_ribbon.svg"] = ribbon()
    out["store_sale.svg"] = sale()
    out["store_spinner.svg"] = spinner()
    return out
