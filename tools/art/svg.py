"""Small SVG writing helpers of the art generator: the house style in code.

Everything is plain shapes (rect, circle, ellipse, path, polygon) with flat fills, an ink
outline and at most a linear or radial gradient, which is the subset the game's SVG loader
(nanosvg in SDL2_image) draws faithfully. No text, no filters, no CSS.
"""

INK = "#1e1b2e"
OUTLINE = 3.0  # outline width in a 100-unit creature box

# The palette: (base, shade, light) per hue; see docs/ART.md.
PAL = {
    "green": ("#6fd65a", "#3f9a3a", "#b6f28e"),
    "moss": ("#8fae4a", "#5c7628", "#c7dc8a"),
    "purple": ("#9b6bd6", "#5e3c99", "#cfb0f5"),
    "red": ("#e5533d", "#9e2b22", "#ff9b7a"),
    "orange": ("#f29b38", "#b8621a", "#ffd08a"),
    "gold": ("#ffd23f", "#c9931a", "#fff1a8"),
    "blue": ("#4aa3f0", "#22609e", "#a9dbff"),
    "ice": ("#9fe6ff", "#4aa0c8", "#e6fbff"),
    "brown": ("#a86b3c", "#6b3f1f", "#d9a070"),
    "stone": ("#8a8fa3", "#555a6e", "#c3c7d6"),
    "bone": ("#efe6cf", "#b3a584", "#fffaf0"),
    "teal": ("#3cc8b4", "#1f7f72", "#a2f2e4"),
    "pink": ("#f27fb2", "#a84275", "#ffc4dd"),
    "dark": ("#3a3450", "#221d33", "#5c5478"),
    "night": ("#27405e", "#162538", "#4b6c94"),
    "white": ("#fdf8ef", "#d6cfc2", "#ffffff"),
    "lime": ("#c6ef4f", "#86a82a", "#eaffa8"),
    "cyan": ("#5ff0ee", "#2aa4b8", "#c8fffb"),
}
EYE_WHITE = "#fffdf6"
GLOW = {"arcane": "#c77dff", "fire": "#ff7a2a", "lightning": "#ffe14d", "ice": "#7fe3ff", "storm": "#7dffa8"}


def f(v):
    """A number as short text."""
    if abs(v - round(v)) < 1e-6:
        return str(int(round(v)))
    return ("%.2f" % v).rstrip("0").rstrip(".")


def _style(fill, stroke, width, opacity, extra=""):
    s = ' fill="%s"' % fill
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(width))
    if opacity is not None and opacity < 1:
        s += ' opacity="%s"' % f(opacity)
    return s + extra


def rect(x, y, w, h, fill, rx=0, stroke=INK, width=OUTLINE, opacity=None):
    r = ' rx="%s"' % f(rx) if rx else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (f(x), f(y), f(w), f(h), r,
                                                               _style(fill, stroke, width, opacity))


def circle(cx, cy, r, fill, stroke=INK, width=OUTLINE, opacity=None):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), _style(fill, stroke, width, opacity))


def ellipse(cx, cy, rx, ry, fill, stroke=INK, width=OUTLINE, opacity=None):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (f(cx), f(cy), f(rx), f(ry),
                                                            _style(fill, stroke, width, opacity))


def path(d, fill, stroke=INK, width=OUTLINE, opacity=None):
    return '<path d="%s"%s/>' % (d, _style(fill, stroke, width, opacity))


def poly(points, fill, stroke=INK, width=OUTLINE, opacity=None):
    pts = " ".join("%s,%s" % (f(x), f(y)) for x, y in points)
    return '<polygon points="%s"%s/>' % (pts, _style(fill, stroke, width, opacity))


def line(points, color=INK, width=OUTLINE, opacity=None):
    pts = " ".join("%s,%s" % (f(x), f(y)) for x, y in points)
    return '<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" ' \
           'stroke-linecap="round"%s/>' % (pts, color, f(width), ' opacity="%s"' % f(opacity) if opacity else "")


def group(items, transform=None, opacity=None):
    t = ' transform="%s"' % transform if transform else ""
    o = ' opacity="%s"' % f(opacity) if opacity is not None and opacity < 1 else ""
    return "<g%s%s>%s</g>" % (t, o, "".join(items))


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join('<stop offset="%s%%" stop-color="%s"%s/>' % (f(o * 100), c, ' stop-opacity="%s"' % f(a) if a < 1 else "")
                for o, c, a in [(st + (1,))[:3] for st in stops])
    # Fractions are written as percentages: the loader reads bare numbers as user units.
    return '<linearGradient id="%s" x1="%s%%" y1="%s%%" x2="%s%%" y2="%s%%">%s</linearGradient>' % (
        gid, f(x1 * 100), f(y1 * 100), f(x2 * 100), f(y2 * 100), s)


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join('<stop offset="%s%%" stop-color="%s"%s/>' % (f(o * 100), c, ' stop-opacity="%s"' % f(a) if a < 1 else "")
                for o, c, a in [(st + (1,))[:3] for st in stops])
    return '<radialGradient id="%s" cx="%s%%" cy="%s%%" r="%s%%">%s</radialGradient>' % (
        gid, f(cx * 100), f(cy * 100), f(r * 100), s)


def doc(width, height, items, box=None, defs=(), slice_px=0):
    """A whole SVG file: width x height design pixels over the view box (default 0 0 w h)."""
    vb = box or (0, 0, width, height)
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s"' % (
        f(width), f(height), " ".join(f(v) for v in vb))
    if slice_px:
        head += ' data-slice="%s"' % f(slice_px)
    body = "".join(items)
    if defs:
        body = "<defs>%s</defs>%s" % ("".join(defs), body)
    return head + ">" + body + "</svg>\n"


def star_points(cx, cy, r_out, r_in, n=5, turn=-90):
    import math
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def strokes_path(strokes):
    """Polyline strokes as one path text (for letter shapes drawn with a thick pen)."""
    out = []
    for s in strokes:
        out.append("M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in s))
    return " ".join(out)
