from lib import *

W, H = 96, 64
X0, Y0, FW, FH = 4, 4, 88, 56
X1, Y1 = X0 + FW, Y0 + FH

def hstripes(s, cols, weights=None):
    weights = weights or [1] * len(cols)
    tot = sum(weights); y = Y0
    for c, w in zip(cols, weights):
        h = FH * w / tot
        s.add(rect(X0, y, FW, h + (0.3 if y + h < Y1 - 0.1 else 0), fill=c)); y += h

def vstripes(s, cols):
    n = len(cols)
    for i, c in enumerate(cols):
        s.add(rect(X0 + FW * i / n, Y0, FW / n + (0.3 if i < n - 1 else 0), FH, fill=c))

def finish(s, name):
    # gloss, shade, then the outline that also rounds the corners
    s.add(rect(X0, Y0, FW, FH * 0.5, fill=s.lin([(0, '#ffffff', 0.28), (1, '#ffffff', 0)], 0, 0, 0, 1)))
    s.add(rect(X0, Y0 + FH * 0.6, FW, FH * 0.4, fill=s.lin([(0, O, 0), (1, O, 0.18)], 0, 0, 0, 1)))
    s.add(path(rrect_d(X0, Y0, FW, FH, 4.5), fill='none', stroke=O, stroke_width=4))
    return s.save('flags/' + name)

def diag_band(w, flip=False):
    th = math.atan2(FH, FW)
    t = (w / 2) / math.sin(th); u = (w / 2) / math.cos(th)
    pts = [(X0, Y0), (X0 + t, Y0), (X1, Y1 - u), (X1, Y1), (X1 - t, Y1), (X0, Y0 + u)]
    if flip: pts = [(X0 + X1 - x, y) for x, y in pts]
    return pts

def star5(cx, cy, R, rot=-90, fill='#ffffff'):
    return poly(star_pts(cx, cy, R, R * 0.382, 5, rot), fill=fill)

def cross(s, cx, cy, w, col):
    s.add(rect(cx - w / 2, Y0, w, FH, fill=col)); s.add(rect(X0, cy - w / 2, FW, w, fill=col))

def zh():
    s = Svg(W, H); s.add(rect(X0, Y0, FW, FH, fill='#de2910'))
    u = FW / 30
    s.add(star5(X0 + 5 * u, Y0 + 5 * u, 3 * u, fill='#ffde00'))
    for gx, gy in ((10, 2), (12, 4), (12, 7), (10, 9)):
        a = math.degrees(math.atan2(5 - gy, 5 - gx))
        s.add(star5(X0 + gx * u, Y0 + gy * u, u, a, '#ffde00'))
    return finish(s, 'zh-CN')

def da():
    s = Svg(W, H); s.add(rect(X0, Y0, FW, FH, fill='#c8102e'))
    u = FW / 37
    s.add(rect(X0 + 12 * u, Y0, 4 * u, FH, fill='#ffffff')); s.add(rect(X0, Y0 + FH / 2 - 2 * u, FW, 4 * u, fill='#ffffff'))
    return finish(s, 'da')

def nl():
    s = Svg(W, H); hstripes(s, ['#ae1c28', '#ffffff', '#21468b']); return finish(s, 'nl')

def en():
    s = Svg(W, H); s.add(rect(X0, Y0, FW, FH, fill='#012169'))
    for f in (False, True):
        s.add(poly(diag_band(FH * 0.2, f), fill='#ffffff'))
    for f in (False, True):
        s.add(poly(diag_band(FH * 0.07, f), fill='#c8102e'))
    cross(s, X0 + FW / 2, Y0 + FH / 2, FH / 3, '#ffffff')
    cross(s, X0 + FW / 2, Y0 + FH / 2, FH / 5, '#c8102e')
    return finish(s, 'en')

def fr():
    s = Svg(W, H); vstripes(s, ['#0055a4', '#ffffff', '#ef4135']); return finish(s, 'fr')

def de():
    s = Svg(W, H); hstripes(s, ['#1a1a1a', '#dd0000', '#ffce00']); return finish(s, 'de')

def hi():
    s = Svg(W, H); hstripes(s, ['#ff9933', '#ffffff', '#138808'])
    cx, cy, r = X0 + FW / 2, Y0 + FH / 2, FH / 6 * 0.85
    s.add(circle(cx, cy, r, fill='none', stroke='#000080', stroke_width=1.6))
    sp = ''.join(f'M{P(cx, cy)} L{P(cx + r * math.cos(2 * math.pi * k / 24), cy + r * math.sin(2 * math.pi * k / 24))} ' for k in range(24))
    s.add(path(sp, stroke='#000080', stroke_width=0.7))
    s.add(circle(cx, cy, 1.6, fill='#000080'))
    return finish(s, 'hi-IN')

def id_():
    s = Svg(W, H); hstripes(s, ['#ce1126', '#ffffff']); return finish(s, 'id')

def it():
    s = Svg(W, H); vstripes(s, ['#009246', '#ffffff', '#ce2b37']); return finish(s, 'it-IT')

def ja():
    s = Svg(W, H); s.add(rect(X0, Y0, FW, FH, fill='#ffffff'))
    s.add(circle(X0 + FW / 2, Y0 + FH / 2, FH * 0.3, fill='#bc002d')); return finish(s, 'ja-JP')

def ko():
    s = Svg(W, H); s.add(rect(X0, Y0, FW, FH, fill='#ffffff'))
    cx, cy, r = X0 + FW / 2, Y0 + FH / 2, FH / 4
    tilt = math.degrees(math.atan2(FH, FW))
    red = (f'M{P(cx - r, cy)} A{r},{r} 0 0 1 {P(cx + r, cy)} A{r / 2},{r / 2} 0 0 0 {P(cx, cy)} '
           f'A{r / 2},{r / 2} 0 0 1 {P(cx - r, cy)} Z')
    s.g([circle(cx, cy, r, fill='#0047a0'), path(red, fill='#cd2e3a')], transform=f'rotate({fmt(tilt)} {fmt(cx)} {fmt(cy)})')
    # trigrams on the diagonals, bars across the diagonal
    L, T, G = 11, 2.0, 1.5
    kinds = {'tl': (1, 1, 1), 'br': (0, 0, 0), 'tr': (0, 1, 0), 'bl': (1, 0, 1)}
    dist = r + 9
    for key, ang in (('tl', 180 + tilt), ('br', tilt), ('tr', -tilt), ('bl', 180 - tilt)):
        a = math.radians(ang)
        px, py = cx + dist * math.cos(a), cy + dist * math.sin(a)
        bars = []
        for i, solid_ in enumerate(kinds[key]):
            off = (i - 1) * (T + G)
            if solid_:
                bars.append(rect(-L / 2, off - T / 2, L, T, fill='#000000'))
            else:
                bars.append(rect(-L / 2, off - T / 2, L / 2 - 0.9, T, fill='#000000'))
                bars.append(rect(0.9, off - T / 2, L / 2 - 0.9, T, fill='#000000'))
        s.g(bars, transform=f'translate({fmt(px)} {fmt(py)}) rotate({fmt(ang + 90)})')
    return finish(s, 'ko')

def ms():
    s = Svg(W, H)
    hstripes(s, ['#cc0001' if i % 2 == 0 else '#ffffff' for i in range(14)])
    ch = FH * 8 / 14
    s.add(rect(X0, Y0, FW / 2, ch, fill='#010066'))
    cx, cy = X0 + FW * 0.19, Y0 + ch / 2
    s.add(circle(cx, cy, ch * 0.36, fill='#ffcc00'))
    s.add(circle(cx + ch * 0.09, cy, ch * 0.3, fill='#010066'))
    s.add(poly(star_pts(X0 + FW * 0.34, cy, ch * 0.3, ch * 0.13, 14, -90), fill='#ffcc00'))
    return finish(s, 'ms')

def no():
    s = Svg(W, H); s.add(rect(X0, Y0, FW, FH, fill='#ba0c2f'))
    u = FW / 22
    cx, cy = X0 + 8 * u, Y0 + FH / 2
    s.add(rect(cx - 2 * u, Y0, 4 * u, FH, fill='#ffffff')); s.add(rect(X0, cy - 2 * u, FW, 4 * u, fill='#ffffff'))
    s.add(rect(cx - u, Y0, 2 * u, FH, fill='#00205b')); s.add(rect(X0, cy - u, FW, 2 * u, fill='#00205b'))
    return finish(s, 'no')

def pt():
    s = Svg(W, H)
    s.add(rect(X0, Y0, FW * 0.4 + 0.3, FH, fill='#046a38')); s.add(rect(X0 + FW * 0.4, Y0, FW * 0.6, FH, fill='#da291c'))
    cx, cy, r = X0 + FW * 0.4, Y0 + FH / 2, FH * 0.25
    s.add(circle(cx, cy, r, fill='none', stroke='#ffe900', stroke_width=3.2))
    s.add(path(f'M{P(cx - r, cy)} H{fmt(cx + r)} M{P(cx - r * 0.8, cy - r * 0.5)} Q{P(cx, cy - r * 0.2)} {P(cx + r * 0.8, cy - r * 0.5)}', stroke='#ffe900', stroke_width=1.3, fill='none'))
    sh = f'M{P(cx - 7, cy - 8)} H{fmt(cx + 7)} V{fmt(cy + 2)} C{P(cx + 7, cy + 7)} {P(cx + 3, cy + 9)} {P(cx, cy + 10)} C{P(cx - 3, cy + 9)} {P(cx - 7, cy + 7)} {P(cx - 7, cy + 2)} Z'
    s.add(path(sh, fill='#ffffff', stroke='#da291c', stroke_width=1.8))
    s.add(rect(cx - 2.2, cy - 4, 4.4, 7, fill='#002d72'))
    return finish(s, 'pt')

def ru():
    s = Svg(W, H); hstripes(s, ['#ffffff', '#0039a6', '#d52b1e']); return finish(s, 'ru')

def es():
    s = Svg(W, H); hstripes(s, ['#aa151b', '#f1bf00', '#aa151b'], [1, 2, 1])
    cx, cy = X0 + FW * 0.3, Y0 + FH / 2
    sh = f'M{P(cx - 6, cy - 8)} H{fmt(cx + 6)} V{fmt(cy + 2)} C{P(cx + 6, cy + 7)} {P(cx + 3, cy + 9)} {P(cx, cy + 10)} C{P(cx - 3, cy + 9)} {P(cx - 6, cy + 7)} {P(cx - 6, cy + 2)} Z'
    s.add(rect(cx - 10, cy - 7, 2.5, 15, fill='#c8b100', stroke='#aa151b', stroke_width=0.8))
    s.add(rect(cx + 7.5, cy - 7, 2.5, 15, fill='#c8b100', stroke='#aa151b', stroke_width=0.8))
    s.add(path(sh, fill='#aa151b', stroke='#c8b100', stroke_width=1.5))
    s.add(path(f'M{P(cx - 7, cy - 9)} Q{P(cx, cy - 14)} {P(cx + 7, cy - 9)} Z', fill='#c8b100'))
    return finish(s, 'es')

def th():
    s = Svg(W, H); hstripes(s, ['#a51931', '#f4f5f8', '#2d2a4a', '#f4f5f8', '#a51931'], [1, 1, 2, 1, 1]); return finish(s, 'th-TH')

def tr():
    s = Svg(W, H); s.add(rect(X0, Y0, FW, FH, fill='#e30a17'))
    cx, cy = X0 + FW * 0.36, Y0 + FH / 2
    s.add(circle(cx, cy, FH * 0.25, fill='#ffffff'))
    s.add(circle(cx + FH * 0.0625, cy, FH * 0.2, fill='#e30a17'))
    s.add(star5(cx + FH * 0.3, cy, FH * 0.125, 180))
    return finish(s, 'tr')

def vi():
    s = Svg(W, H); s.add(rect(X0, Y0, FW, FH, fill='#da251d'))
    s.add(star5(X0 + FW / 2, Y0 + FH / 2 + 1.5, FH * 0.3, -90, '#ffff00')); return finish(s, 'vi')

def build():
    return [zh(), da(), nl(), en(), fr(), de(), hi(), id_(), it(), ja(), ko(), ms(), no(), pt(), ru(), es(), th(), tr(), vi()]

if __name__ == '__main__':
    build()
