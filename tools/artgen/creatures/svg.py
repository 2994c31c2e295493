"""Small SVG writing helpers: points -> smooth paths, colours, gradients."""
import math

OUTLINE = "#16233f"

def fmt(v):
    s = f"{v:.1f}"
    return "0" if s in ("-0.0", "0.0") else (s[:-2] if s.endswith(".0") else s)

def hex2rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i+2], 16) for i in (0, 2, 4))

def rgb2hex(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v))) for v in c)

def mix(a, b, t):
    """Blend colour a toward b by t (0..1)."""
    ca, cb = hex2rgb(a), hex2rgb(b)
    return rgb2hex([x + (y - x) * t for x, y in zip(ca, cb)])

def lighten(c, t): return mix(c, "#ffffff", t)
def darken(c, t): return mix(c, OUTLINE, t)

def smooth_path(pts, closed=True, corners=()):
    """Catmull-Rom through the points as cubic Beziers; indices in corners stay sharp."""
    n = len(pts)
    if n < 2:
        return ""
    corners = set(i % n for i in corners) if closed else set(corners)
    def P(i):
        if closed:
            return pts[i % n]
        return pts[max(0, min(n - 1, i))]
    d = [f"M{fmt(pts[0][0])} {fmt(pts[0][1])}"]
    segs = n if closed else n - 1
    for i in range(segs):
        p0, p1, p2, p3 = P(i - 1), P(i), P(i + 1), P(i + 2)
        if i in corners or (not closed and i == 0):
            c1 = (p1[0] + (p2[0] - p1[0]) / 3, p1[1] + (p2[1] - p1[1]) / 3)
        else:
            c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        j = (i + 1) % n if closed else i + 1
        if j in corners or (not closed and j == n - 1):
            c2 = (p2[0] - (p2[0] - p1[0]) / 3, p2[1] - (p2[1] - p1[1]) / 3)
        else:
            c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append(f"C{fmt(c1[0])} {fmt(c1[1])} {fmt(c2[0])} {fmt(c2[1])} {fmt(p2[0])} {fmt(p2[1])}")
    if closed:
        d.append("Z")
    return " ".join(d)

def poly_path(pts, closed=True):
    d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts)
    return d + (" Z" if closed else "")

def rot(p, c, a):
    """Rotate point p about c by a radians (positive turns clockwise on screen)."""
    s, co = math.sin(a), math.cos(a)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * co - y * s, c[1] + x * s + y * co)

class Doc:
    """Collects defs and drawing elements, writes one self-contained SVG."""
    def __init__(self):
        self.defs = []
        self.body = []
        self.ids = 0
        self.points = []   # every point drawn, for the bounding box

    def grad(self, c1, c2, x1=0.0, y1=0.0, x2=1.0, y2=1.0, stops=None):
        self.ids += 1
        gid = f"g{self.ids}"
        if stops is None:
            stops = [(0, c1, 1), (1, c2, 1)]
        st = "".join(f'<stop offset="{o:g}" stop-color="{c}"' + (f' stop-opacity="{a:g}"' if a != 1 else "") + "/>"
                     for o, c, a in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="{x1*100:g}%" y1="{y1*100:g}%" x2="{x2*100:g}%" y2="{y2*100:g}%">{st}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        self.ids += 1
        gid = f"g{self.ids}"
        st = "".join(f'<stop offset="{o:g}" stop-color="{c}"' + (f' stop-opacity="{a:g}"' if a != 1 else "") + "/>"
                     for o, c, a in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx*100:g}%" cy="{cy*100:g}%" r="{r*100:g}%">{st}</radialGradient>')
        return f"url(#{gid})"

    def _style(self, fill, stroke, sw, opacity, join="round", cap="round"):
        a = [f'fill="{fill}"']
        if stroke:
            a.append(f'stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="{join}" stroke-linecap="{cap}"')
        if opacity is not None and opacity != 1:
            a.append(f'opacity="{opacity:g}"')
        return " ".join(a)

    def path(self, pts, fill="none", stroke=None, sw=0, opacity=None, smooth=True, closed=True, corners=(), comment=None):
        self.points.extend(pts)
        d = smooth_path(pts, closed, corners) if smooth else poly_path(pts, closed)
        if comment:
            self.body.append(f"<!-- {comment} -->")
        self.body.append(f'<path d="{d}" {self._style(fill, stroke, sw, opacity)}/>')

    def circle(self, c, r, fill="none", stroke=None, sw=0, opacity=None):
        self.points.extend([(c[0] - r, c[1] - r), (c[0] + r, c[1] + r)])
        self.body.append(f'<circle cx="{fmt(c[0])}" cy="{fmt(c[1])}" r="{fmt(r)}" {self._style(fill, stroke, sw, opacity)}/>')

    def ellipse(self, c, rx, ry, fill="none", stroke=None, sw=0, opacity=None, angle=0):
        self.points.extend([(c[0] - max(rx, ry), c[1] - max(rx, ry)), (c[0] + max(rx, ry), c[1] + max(rx, ry))])
        tr = f' transform="rotate({angle:g} {fmt(c[0])} {fmt(c[1])})"' if angle else ""
        self.body.append(f'<ellipse cx="{fmt(c[0])}" cy="{fmt(c[1])}" rx="{fmt(rx)}" ry="{fmt(ry)}"{tr} {self._style(fill, stroke, sw, opacity)}/>')

    def line(self, a, b, stroke, sw, opacity=None):
        self.points.extend([a, b])
        op = f' opacity="{opacity:g}"' if opacity not in (None, 1) else ""
        self.body.append(f'<path d="M{fmt(a[0])} {fmt(a[1])} L{fmt(b[0])} {fmt(b[1])}" fill="none" stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linecap="round"{op}/>')

    def raw(self, s):
        self.body.append(s)

    def bbox(self):
        xs = [p[0] for p in self.points]; ys = [p[1] for p in self.points]
        return min(xs), min(ys), max(xs), max(ys)

    def write(self, path, w, h, dx=0.0, dy=0.0, title=None, scale=1.0):
        sc = f" scale({scale:g})" if scale != 1.0 else ""
        g_open = f'<g transform="translate({fmt(dx)} {fmt(dy)}){sc}">' if (dx or dy or sc) else "<g>"
        lines = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h)]
        if title:
            lines.append(f"<!-- {title} -->")
        if self.defs:
            lines.append("<defs>")
            lines += ["  " + d for d in self.defs]
            lines.append("</defs>")
        lines.append(g_open)
        lines += ["  " + b for b in self.body]
        lines.append("</g>")
        lines.append("</svg>")
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
