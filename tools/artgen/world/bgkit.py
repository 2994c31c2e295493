from lib import *

W, H = 1600, 900
OL = dict(stroke=O, stroke_opacity=0.35, stroke_width=3, stroke_linejoin='round')

def water(s, stops):
    s.add(rect(0, 0, W, H, fill=s.lin(stops, 0, 0, 0, 1)))

def rays(s, rnd, n=6, op=0.16, col='#ffffff', y1=760):
    g = s.lin([(0, col, op), (0.7, col, op * 0.35), (1, col, 0)], 0, 0, 0, 1)
    xs = sorted(rnd.uniform(150, 1450) for _ in range(n))
    for x in xs:
        w0 = rnd.uniform(40, 110); w1 = w0 * rnd.uniform(2.2, 3.5); sk = rnd.uniform(80, 220)
        s.add(poly([(x, -5), (x + w0, -5), (x + w0 / 2 + sk + w1 / 2, y1), (x + w0 / 2 + sk - w1 / 2, y1)], fill=g))

def surface(s, y=0, col='#ffffff', op=0.25, rnd=None):
    # wavy light band just under the surface
    pts = [(x, y + 18 + 8 * math.sin(x / 70.0)) for x in range(-40, W + 81, 40)]
    d = smooth(pts) + f' L{W + 40},{y - 5} L-40,{y - 5} Z'
    s.add(path(d, fill=col, opacity=op))
    pts2 = [(x, y + 34 + 6 * math.sin(x / 55.0 + 1)) for x in range(-40, W + 81, 40)]
    s.add(path(smooth(pts2), fill='none', stroke=col, stroke_width=3, opacity=op * 0.7))

def ridge_d(rnd, y_base, amp, step=100, bottom=H + 10, x0=-60, x1=W + 60, shape=None):
    pts = []
    x = x0
    while x <= x1:
        yy = y_base + rnd.uniform(-amp, amp)
        if shape: yy += shape(x)
        pts.append((x, yy)); x += step * rnd.uniform(0.7, 1.3)
    pts.append((x1, y_base + (shape(x1) if shape else 0)))
    return smooth(pts) + f' L{x1},{bottom} L{x0},{bottom} Z', pts

def specks(s, rnd, n, col='#ffffff', op=0.35, y0=60, y1=720, rmin=1.5, rmax=3.2):
    for _ in range(n):
        s.add(circle(rnd.uniform(0, W), rnd.uniform(y0, y1), rnd.uniform(rmin, rmax), fill=col, opacity=op * rnd.uniform(0.5, 1)))

def floor(s, rnd, y, cols, amp=14, ripple_col=None, ripples=10):
    d, pts = ridge_d(rnd, y, amp, 120)
    s.add(path(d, fill=s.lin([(0, cols[0]), (1, cols[1])], 0, 0, 0, 1), **OL))
    # highlight along the top edge
    s.add(path(smooth(pts), fill='none', stroke='#ffffff', stroke_width=3, opacity=0.3, transform='translate(0 5)'))
    if ripple_col:
        for _ in range(ripples):
            x = rnd.uniform(40, W - 200); yy = rnd.uniform(y + 40, H - 20); l = rnd.uniform(80, 200)
            s.add(path(f'M{P(x, yy)} q{fmt(l / 2)},-10 {fmt(l)},0', fill='none', stroke=ripple_col, stroke_width=3, opacity=0.35, stroke_linecap='round'))
    return pts

def rock(s, cx, cy, rx, ry, rnd, fill, outline=True):
    pts = []
    n = 9
    for i in range(n):
        a = math.pi + math.pi * i / (n - 1)
        r = 1 + rnd.uniform(-0.12, 0.12)
        pts.append((cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
    d = smooth(pts) + f' L{P(cx + rx, cy + ry * 0.35)} L{P(cx - rx, cy + ry * 0.35)} Z'
    s.add(path(d, fill=fill, **(OL if outline else {})))
    s.add(path(smooth(pts[1:5]), fill='none', stroke='#ffffff', stroke_width=3, opacity=0.22, transform='translate(6 8)', stroke_linecap='round'))

def coral_tree(s, x, y, size, col, rnd, depth=4, ang=-90, width=None, outline=True):
    """Branching coral drawn as round-capped strokes."""
    segs = []
    def grow(x, y, a, l, w, d):
        x2 = x + l * math.cos(math.radians(a)); y2 = y + l * math.sin(math.radians(a))
        segs.append((x, y, x2, y2, w))
        if d > 0:
            k = 3 if rnd.random() < 0.35 else 2
            spread = rnd.uniform(26, 44)
            for j in range(k):
                da = -spread + 2 * spread * j / (k - 1) + rnd.uniform(-6, 6)
                grow(x2, y2, a + da, l * rnd.uniform(0.68, 0.86), w * 0.74, d - 1)
    grow(x, y, ang, size * 0.5, width or size * 0.36, depth)
    if outline:
        for x1, y1, x2, y2, w in segs:
            s.add(line(x1, y1, x2, y2, stroke=O, stroke_opacity=0.35, stroke_width=w + 5, stroke_linecap='round'))
    for x1, y1, x2, y2, w in segs:
        s.add(line(x1, y1, x2, y2, stroke=col, stroke_width=w, stroke_linecap='round'))
    for x1, y1, x2, y2, w in segs:
        if w < size * 0.12:
            s.add(circle(x2, y2, w * 0.32, fill='#ffffff', opacity=0.45))

def kelp(s, x, y, h, rnd, stalk='#2f8f5b', leaf='#4fbf6f', sway=40, outline=True, width=9):
    pts = []
    n = 8
    ph = rnd.uniform(0, 6.28)
    for i in range(n + 1):
        t = i / n
        pts.append((x + sway * math.sin(ph + t * 3.2) * t, y - h * t))
    d = smooth(pts)
    if outline:
        s.add(path(d, fill='none', stroke=O, stroke_opacity=0.35, stroke_width=width + 5, stroke_linecap='round'))
    s.add(path(d, fill='none', stroke=stalk, stroke_width=width, stroke_linecap='round'))
    for i in range(1, n + 1):
        px, py = pts[i]
        for side in (-1, 1):
            if (i + (side > 0)) % 2: continue
            L = rnd.uniform(45, 75) * (1 - i / (n + 4))
            a = math.radians(-90 + side * rnd.uniform(35, 60))
            ex, ey = px + L * math.cos(a), py + L * math.sin(a)
            mx, my = (px + ex) / 2, (py + ey) / 2
            nx, ny = -(ey - py) / L * 12, (ex - px) / L * 12
            ld = f'M{P(px, py)} Q{P(mx + nx, my + ny)} {P(ex, ey)} Q{P(mx - nx, my - ny)} {P(px, py)} Z'
            s.add(path(ld, fill=leaf, **(OL if outline else {})))
    return pts

def grass(s, x, y, h, n, rnd, col, outline=True, w=5):
    for i in range(n):
        bx = x + rnd.uniform(-20, 20)
        hh = h * rnd.uniform(0.6, 1.1)
        lean = rnd.uniform(-40, 40)
        d = f'M{P(bx, y)} Q{P(bx + lean * 0.2, y - hh * 0.6)} {P(bx + lean, y - hh)}'
        if outline:
            s.add(path(d, fill='none', stroke=O, stroke_opacity=0.3, stroke_width=w + 4, stroke_linecap='round'))
        s.add(path(d, fill='none', stroke=col, stroke_width=w, stroke_linecap='round'))

def brain_coral(s, cx, cy, rx, ry, col, rnd):
    s.add(path(f'M{P(cx - rx, cy)} C{P(cx - rx, cy - ry * 1.3)} {P(cx + rx, cy - ry * 1.3)} {P(cx + rx, cy)} Z',
               fill=s.lin([(0, shade(col, 0.3)), (1, shade(col, -0.2))]), **OL))
    for k in range(1, 4):
        t = k / 4
        s.add(path(f'M{P(cx - rx * (1 - t * 0.5), cy)} C{P(cx - rx * (1 - t * 0.5), cy - ry * 1.3 * (1 - t * 0.6))} {P(cx + rx * (1 - t * 0.5), cy - ry * 1.3 * (1 - t * 0.6))} {P(cx + rx * (1 - t * 0.5), cy)}',
                   fill='none', stroke=shade(col, -0.3), stroke_width=3, opacity=0.5, stroke_dasharray='14 6'))

def tubes(s, x, y, rnd, col, n=4, h=90):
    for i in range(n):
        tx = x + i * 24 + rnd.uniform(-4, 4); th = h * rnd.uniform(0.6, 1.1)
        s.add(rect(tx, y - th, 22, th + 4, 10, fill=s.lin([(0, shade(col, 0.25)), (1, shade(col, -0.2))], 0, 0, 1, 0), **OL))
        s.add(ellipse(tx + 11, y - th + 6, 8, 4, fill=shade(col, -0.45)))

def starfish(s, cx, cy, r, col, rot=0):
    s.add(path(rstar_d(cx, cy, r, r * 0.45, 5, -90 + rot, 0.3), fill=col, **OL))
    for k in range(5):
        a = math.radians(-90 + rot + k * 72)
        s.add(circle(cx + r * 0.45 * math.cos(a), cy + r * 0.45 * math.sin(a), 2.2, fill='#ffffff', opacity=0.6))

def shell_(s, cx, cy, r, col):
    s.add(path(f'M{P(cx - r, cy)} C{P(cx - r, cy - r * 1.2)} {P(cx + r, cy - r * 1.2)} {P(cx + r, cy)} Z', fill=col, **OL))
    for k in (-0.5, 0, 0.5):
        s.add(line(cx, cy, cx + k * r * 1.1, cy - r * 0.8, stroke=shade(col, -0.3), stroke_width=2, opacity=0.6))

def fish_silhouettes(s, rnd, n, col, op, y0=150, y1=550, size=(18, 34)):
    for _ in range(n):
        x, y = rnd.uniform(100, W - 100), rnd.uniform(y0, y1)
        L = rnd.uniform(*size); d = 1 if rnd.random() < 0.5 else -1
        body = f'M{P(x - L * d, y)} Q{P(x, y - L * 0.45)} {P(x + L * d, y)} Q{P(x, y + L * 0.45)} {P(x - L * d, y)} Z'
        tail = f'M{P(x - L * d, y)} L{P(x - L * 1.5 * d, y - L * 0.35)} L{P(x - L * 1.5 * d, y + L * 0.35)} Z'
        s.add(path(body + ' ' + tail, fill=col, opacity=op))
