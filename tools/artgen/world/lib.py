import math, os, random
ROOT = '/work/main/assets/sprites'
O = '#16233f'

def fmt(v):
    if isinstance(v, float):
        s = f'{v:.2f}'.rstrip('0').rstrip('.')
        return '0' if s == '-0' else s
    return str(v)

def el(tag, **a):
    parts = []
    for k, v in a.items():
        if v is None: continue
        k = k.rstrip('_').replace('_', '-')
        parts.append(f'{k}="{fmt(v)}"')
    return f'<{tag} ' + ' '.join(parts) + '/>'

def sw(h, k=0.03):
    return max(1.5, round(h * k, 2))

class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs, self.body, self.n = [], [], 0
    def _stops(self, stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            out.append(f'<stop offset="{fmt(float(off))}" stop-color="{col}"' + (f' stop-opacity="{fmt(float(op))}"' if op != 1 else '') + '/>')
        return ''.join(out)
    def lin(self, stops, x1=0.2, y1=0.0, x2=0.8, y2=1.0, user=False):
        self.n += 1; i = f'g{self.n}'
        u = ' gradientUnits="userSpaceOnUse"' if user else ''
        q = (lambda v: fmt(float(v))) if user else (lambda v: fmt(float(v) * 100) + '%')
        self.defs.append(f'<linearGradient id="{i}" x1="{q(x1)}" y1="{q(y1)}" x2="{q(x2)}" y2="{q(y2)}"{u}>{self._stops(stops)}</linearGradient>')
        return f'url(#{i})'
    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        self.n += 1; i = f'g{self.n}'
        u = ' gradientUnits="userSpaceOnUse"' if user else ''
        q = (lambda v: fmt(float(v))) if user else (lambda v: fmt(float(v) * 100) + '%')
        f = ''
        if fx is not None: f += f' fx="{q(fx)}" fy="{q(fy)}"'
        self.defs.append(f'<radialGradient id="{i}" cx="{q(cx)}" cy="{q(cy)}" r="{q(r)}"{f}{u}>{self._stops(stops)}</radialGradient>')
        return f'url(#{i})'
    def add(self, *items):
        for s in items:
            if isinstance(s, (list, tuple)): self.add(*s)
            else: self.body.append(s)
        return self
    def g(self, items, **a):
        attrs = ' '.join(f'{k.rstrip("_").replace("_","-")}="{fmt(v)}"' for k, v in a.items() if v is not None)
        self.body.append(f'<g {attrs}>')
        self.add(items)
        self.body.append('</g>')
    def text(self):
        d = ('<defs>' + ''.join(self.defs) + '</defs>') if self.defs else ''
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">' + d + '\n' + '\n'.join(self.body) + '\n</svg>\n')
    def save(self, rel):
        p = os.path.join(ROOT, rel + '.svg')
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, 'w') as f: f.write(self.text())
        return p

# --- shapes -------------------------------------------------------------
def rect(x, y, w, h, rx=0, **a):
    return el('rect', x=x, y=y, width=w, height=h, rx=rx if rx else None, **a)
def circle(cx, cy, r, **a): return el('circle', cx=cx, cy=cy, r=r, **a)
def ellipse(cx, cy, rx, ry, **a): return el('ellipse', cx=cx, cy=cy, rx=rx, ry=ry, **a)
def path(d, **a): return el('path', d=d, **a)
def line(x1, y1, x2, y2, **a): return el('line', x1=x1, y1=y1, x2=x2, y2=y2, **a)
def poly(pts, **a):
    return el('polygon', points=' '.join(f'{fmt(float(x))},{fmt(float(y))}' for x, y in pts), **a)
def polyline(pts, **a):
    return el('polyline', points=' '.join(f'{fmt(float(x))},{fmt(float(y))}' for x, y in pts), **a)

def P(x, y): return f'{fmt(float(x))},{fmt(float(y))}'

def pts_d(pts, closed=True):
    d = 'M' + ' L'.join(P(x, y) for x, y in pts)
    return d + (' Z' if closed else '')

def smooth(pts, closed=False, t=0.5):
    """Catmull-Rom through pts as cubic Beziers."""
    n = len(pts)
    if n < 2: return ''
    d = 'M' + P(*pts[0])
    rng = range(n if closed else n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[i]
        p1 = pts[i]; p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 3, p1[1] + (p2[1] - p0[1]) * t / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 3, p2[1] - (p3[1] - p1[1]) * t / 3)
        d += ' C' + P(*c1) + ' ' + P(*c2) + ' ' + P(*p2)
    return d + (' Z' if closed else '')

def star_pts(cx, cy, R, r, n=5, rot=-90):
    out = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        rr = R if i % 2 == 0 else r
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return out

def rstar_d(cx, cy, R, r, n=5, rot=-90, round_=0.18):
    """Star with softened points (quadratic corners)."""
    pts = star_pts(cx, cy, R, r, n, rot)
    m = len(pts)
    d = ''
    for i in range(m):
        p = pts[i]; a = pts[i - 1]; b = pts[(i + 1) % m]
        k = round_ if i % 2 == 0 else round_ * 0.5
        s = (p[0] + (a[0] - p[0]) * k, p[1] + (a[1] - p[1]) * k)
        e = (p[0] + (b[0] - p[0]) * k, p[1] + (b[1] - p[1]) * k)
        d += ('M' if i == 0 else ' L') + P(*s) + ' Q' + P(*p) + ' ' + P(*e)
    return d + ' Z'

def rrect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f'M{P(x + r, y)} H{fmt(float(x + w - r))} A{fmt(float(r))},{fmt(float(r))} 0 0 1 {P(x + w, y + r)} '
            f'V{fmt(float(y + h - r))} A{fmt(float(r))},{fmt(float(r))} 0 0 1 {P(x + w - r, y + h)} '
            f'H{fmt(float(x + r))} A{fmt(float(r))},{fmt(float(r))} 0 0 1 {P(x, y + h - r)} '
            f'V{fmt(float(y + r))} A{fmt(float(r))},{fmt(float(r))} 0 0 1 {P(x + r, y)} Z')

def circle_d(cx, cy, r, ccw=False):
    s = 0 if ccw else 1
    return (f'M{P(cx - r, cy)} A{fmt(float(r))},{fmt(float(r))} 0 1 {s} {P(cx + r, cy)} '
            f'A{fmt(float(r))},{fmt(float(r))} 0 1 {s} {P(cx - r, cy)} Z')

def heart_d(cx, cy, s):
    # heart of width ~2s, height ~1.8s, centred
    return (f'M{P(cx, cy + 0.85*s)} C{P(cx - 0.3*s, cy + 0.6*s)} {P(cx - s, cy + 0.2*s)} {P(cx - s, cy - 0.3*s)} '
            f'C{P(cx - s, cy - 0.8*s)} {P(cx - 0.4*s, cy - 0.95*s)} {P(cx, cy - 0.5*s)} '
            f'C{P(cx + 0.4*s, cy - 0.95*s)} {P(cx + s, cy - 0.8*s)} {P(cx + s, cy - 0.3*s)} '
            f'C{P(cx + s, cy + 0.2*s)} {P(cx + 0.3*s, cy + 0.6*s)} {P(cx, cy + 0.85*s)} Z')

def shade(c, k):
    """k<0 darker towards black, k>0 lighter towards white."""
    c = c.lstrip('#'); r, g, b = int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16)
    if k < 0: r, g, b = [int(v * (1 + k)) for v in (r, g, b)]
    else: r, g, b = [int(v + (255 - v) * k) for v in (r, g, b)]
    return f'#{r:02x}{g:02x}{b:02x}'

def mix(c1, c2, t):
    a = [int(c1.lstrip('#')[i:i+2], 16) for i in (0, 2, 4)]
    b = [int(c2.lstrip('#')[i:i+2], 16) for i in (0, 2, 4)]
    return '#' + ''.join(f'{int(a[i] + (b[i] - a[i]) * t):02x}' for i in range(3))

def hl(cx, cy, rx, ry, op=0.42, rot=-25):
    return ellipse(cx, cy, rx, ry, fill='#ffffff', opacity=op, transform=f'rotate({rot} {fmt(float(cx))} {fmt(float(cy))})')
