from lib import *

def puff_d(cx, cy, r, n, rnd, jitter=0.25):
    """Cloud outline: n bumps around a circle."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + rnd.uniform(-0.12, 0.12)
        rr = r * (1 + rnd.uniform(-jitter, jitter))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d = 'M' + P(*pts[0])
    for i in range(n):
        a = pts[i]; b = pts[(i + 1) % n]
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        dx, dy = mx - cx, my - cy; l = math.hypot(dx, dy)
        bulge = math.hypot(b[0] - a[0], b[1] - a[1]) * 0.55
        c = (mx + dx / l * bulge, my + dy / l * bulge)
        d += ' Q' + P(*c) + ' ' + P(*b)
    return d + ' Z'

def explosion(k):
    s = Svg(200, 200); c = 100
    rnd = random.Random(10 + k)
    if k == 1:
        s.add(circle(c, c, 90, fill=s.rad([(0, '#ffffff', 0.9), (0.35, '#ffe08a', 0.6), (1, '#ff8a00', 0)])))
        s.add(path(rstar_d(c, c, 70, 28, 9, -90, 0.08), fill=s.rad([(0, '#ffffff'), (0.45, '#fff2a8'), (1, '#ffb400')]), stroke=O, stroke_width=3, stroke_linejoin='round'))
        s.add(path(rstar_d(c, c, 40, 18, 9, -70, 0.1), fill='#ffffff', opacity=0.9))
    elif k == 2:
        s.add(circle(c, c, 98, fill=s.rad([(0, '#ffd54a', 0.7), (0.6, '#ff8a00', 0.35), (1, '#ff5a36', 0)])))
        s.add(path(puff_d(c, c, 68, 11, rnd, 0.18), fill=s.rad([(0, '#fff6b0'), (0.45, '#ffb400'), (0.8, '#ff5a36'), (1, '#c0392b')], 0.45, 0.42, 0.6), stroke=O, stroke_width=3.5, stroke_linejoin='round'))
        s.add(path(puff_d(c - 6, c - 8, 40, 9, rnd, 0.2), fill='#fff2a8', opacity=0.85))
        s.add(path(puff_d(c - 10, c - 14, 18, 7, rnd, 0.2), fill='#ffffff', opacity=0.9))
        for i in range(7):
            a = 2 * math.pi * i / 7 + 0.3
            x, y = c + 84 * math.cos(a), c + 84 * math.sin(a)
            s.add(circle(x, y, rnd.uniform(4, 7), fill='#ffb400', stroke=O, stroke_width=1.8))
    else:
        for i in range(8):
            a = 2 * math.pi * i / 8 + rnd.uniform(-0.2, 0.2)
            x, y = c + 58 * math.cos(a), c + 58 * math.sin(a)
            rr = rnd.uniform(22, 30)
            s.add(path(puff_d(x, y, rr, 7, rnd, 0.15), fill=s.rad([(0, '#b8bfcc'), (1, '#6d7588')], 0.35, 0.3, 0.7), stroke=O, stroke_width=2.5, opacity=0.75, stroke_linejoin='round'))
        s.add(circle(c, c, 40, fill=s.rad([(0, '#ffb400', 0.55), (1, '#ff5a36', 0)])))
        for i in range(9):
            a = rnd.uniform(0, 2 * math.pi); d = rnd.uniform(20, 92)
            s.add(circle(c + d * math.cos(a), c + d * math.sin(a), rnd.uniform(2, 4), fill='#ffd54a'))
    return s.save(f'effects/explosion_{k}')

def lightning():
    s = Svg(100, 800)
    rnd = random.Random(7)
    pts = [(50, 10)]
    y = 0
    x = 50
    while y < 790:
        y += rnd.uniform(50, 90); y = min(y, 790)
        x = 50 + rnd.uniform(-24, 24) if y < 790 else 50
        pts.append((x, y))
    d = 'M' + ' L'.join(P(*p) for p in pts)
    s.add(path(d, fill='none', stroke='#ffd54a', stroke_width=40, stroke_linejoin='round', stroke_linecap='round', opacity=0.18))
    s.add(path(d, fill='none', stroke='#ffe066', stroke_width=20, stroke_linejoin='round', stroke_linecap='round', opacity=0.45))
    s.add(path(d, fill='none', stroke='#fff6b0', stroke_width=10, stroke_linejoin='round', stroke_linecap='round'))
    s.add(path(d, fill='none', stroke='#ffffff', stroke_width=4.5, stroke_linejoin='round', stroke_linecap='round'))
    # two side forks
    for i in (2, 5, 8):
        if i < len(pts) - 1:
            x0, y0 = pts[i]
            dx = 24 if x0 < 50 else -24
            fork = [(x0, y0), (x0 + dx * 0.6, y0 + 30), (x0 + dx, y0 + 55)]
            fd = 'M' + ' L'.join(P(*p) for p in fork)
            s.add(path(fd, fill='none', stroke='#ffe066', stroke_width=9, stroke_linejoin='round', stroke_linecap='round', opacity=0.45))
            s.add(path(fd, fill='none', stroke='#ffffff', stroke_width=3, stroke_linejoin='round', stroke_linecap='round'))
    return s.save('effects/lightning')

def bubble():
    s = Svg(32, 32)
    s.add(circle(16, 16, 14, fill=s.rad([(0, '#ffffff', 0.05), (0.75, '#d6f6ff', 0.2), (1, '#ffffff', 0.65)]), stroke='#ffffff', stroke_width=1.6, opacity=0.95))
    s.add(hl(11, 10, 4, 2.4, 0.85, -40))
    s.add(circle(21, 22, 1.3, fill='#ffffff', opacity=0.6))
    return s.save('effects/bubble')

def splash():
    s = Svg(160, 100)
    water = s.lin([(0, '#ffffff'), (0.5, '#d6f6ff'), (1, '#56c1e8')], 0, 0, 0, 1)
    d = ('M18,92 C28,80 30,60 22,38 C40,52 44,66 50,74 C50,54 52,30 62,10 C70,34 70,56 72,70 '
         'C78,48 86,28 98,16 C100,40 94,58 96,72 C104,56 118,46 134,40 C126,58 126,78 142,92 Z')
    s.add(path(d, fill=water, stroke=O, stroke_width=2.6, stroke_linejoin='round', opacity=0.95))
    s.add(path('M60,22 C58,38 58,54 60,66', fill='none', stroke='#ffffff', stroke_width=3, stroke_linecap='round', opacity=0.9))
    s.add(ellipse(80, 92, 66, 7, fill='#ffffff', opacity=0.55))
    for (x, y, r) in ((36, 22, 5), (112, 14, 4.5), (146, 30, 3.5), (12, 52, 3.5), (84, 4, 3)):
        s.add(circle(x, y + 2, r, fill='#d6f6ff', stroke=O, stroke_width=1.5))
    return s.save('effects/splash')

def star():
    s = Svg(48, 48)
    s.add(path(rstar_d(24, 25.5, 22, 9.5, 5, -90, 0.16), fill=s.lin([(0, '#fff6b0'), (0.5, '#ffd54a'), (1, '#ff8a00')]), stroke=O, stroke_width=2, stroke_linejoin='round'))
    s.add(hl(18, 18, 4, 2.2, 0.7, -35))
    return s.save('effects/star')

def spark():
    s = Svg(32, 32)
    s.add(circle(16, 16, 15, fill=s.rad([(0, '#fff6b0', 0.9), (0.4, '#ffd54a', 0.3), (1, '#ffd54a', 0)])))
    s.add(path('M16,1 Q17.2,14.8 31,16 Q17.2,17.2 16,31 Q14.8,17.2 1,16 Q14.8,14.8 16,1 Z', fill='#ffffff'))
    return s.save('effects/spark')

def confetti():
    s = Svg(16, 24)
    s.add(rect(2, 2, 12, 20, 2, fill=s.lin([(0, '#ffc2d1'), (1, '#ff6f61')]), stroke=O, stroke_width=1.5))
    s.add(rect(4, 4, 3, 14, 1.5, fill='#ffffff', opacity=0.45))
    a = s.save('effects/confetti_1')
    s = Svg(24, 24)
    s.add(path('M3,18 C6,6 10,6 12,12 C14,18 18,18 21,6', fill='none', stroke=O, stroke_width=6.5, stroke_linecap='round'))
    s.add(path('M3,18 C6,6 10,6 12,12 C14,18 18,18 21,6', fill='none', stroke='#3aa0ff', stroke_width=3.5, stroke_linecap='round'))
    b = s.save('effects/confetti_2')
    s = Svg(20, 20)
    s.add(poly([(10, 2), (18, 17), (2, 17)], fill=s.lin([(0, '#ffe066'), (1, '#ffb400')]), stroke=O, stroke_width=1.5, stroke_linejoin='round'))
    c = s.save('effects/confetti_3')
    return [a, b, c]

def ring():
    s = Svg(128, 128)
    s.add(circle(64, 64, 63, fill=s.rad([(0, '#ffffff', 0), (0.72, '#ffffff', 0), (0.86, '#ffffff', 1), (1, '#ffffff', 0)])))
    return s.save('effects/ring')

def glow():
    s = Svg(128, 128)
    s.add(circle(64, 64, 64, fill=s.rad([(0, '#ffffff', 1), (0.2, '#ffffff', 0.75), (0.5, '#ffffff', 0.25), (1, '#ffffff', 0)])))
    return s.save('effects/glow')

def coins():
    out = []
    gold = [(0, '#fff2a8'), (0.5, '#ffd54a'), (1, '#c99a00')]
    for k, sx in ((1, 1.0), (2, 0.55), (3, 0.14)):
        s = Svg(48, 48)
        rx = 20 * sx
        if k == 3:
            s.add(rect(24 - 3.5, 4, 7, 40, 3, fill=s.lin([(0, '#ffe066'), (1, '#c99a00')], 0, 0, 1, 0), stroke=O, stroke_width=1.8))
        else:
            s.add(ellipse(24 + 2 * (1 - sx), 24, rx, 20, fill='#c99a00', stroke=O, stroke_width=1.8))
            s.add(ellipse(24, 24, rx, 20, fill=s.lin(gold), stroke=O, stroke_width=1.8))
            s.add(ellipse(24, 24, rx * 0.68, 13.6, fill='none', stroke='#c99a00', stroke_width=1.6))
            s.add(path(rstar_d(24, 24.5, 8, 3.5, 5, -90, 0.1), fill='#fff2a8', stroke='#c99a00', stroke_width=1, transform=f'translate({fmt(24 - 24 * sx)} 0) scale({fmt(sx)} 1)'))
            s.add(hl(24 - rx * 0.45, 15, 3.5 * sx + 0.5, 2, 0.6, -30))
        out.append(s.save(f'effects/coin_{k}'))
    return out

def heart():
    s = Svg(48, 48)
    s.add(path(heart_d(24, 25, 20), fill=s.lin([(0, '#ffc2d1'), (0.5, '#ff6f61'), (1, '#e63946')]), stroke=O, stroke_width=2, stroke_linejoin='round'))
    s.add(hl(16, 17, 4.5, 2.6, 0.6, -35))
    return s.save('effects/heart')

def shell():
    s = Svg(48, 48)
    fill = s.lin([(0, '#ffe3ea'), (0.6, '#ffc2d1'), (1, '#ff9e80')])
    # scallop: fan from the hinge with a wavy rim
    n = 6; cx, cy, R = 24, 40, 33
    a0, a1 = math.radians(-150), math.radians(-30)
    d = f'M{P(cx, cy)}'
    pts = [(cx + R * math.cos(a0 + (a1 - a0) * i / n), cy + R * math.sin(a0 + (a1 - a0) * i / n)) for i in range(n + 1)]
    d += f' L{P(*pts[0])}'
    for i in range(n):
        am = a0 + (a1 - a0) * (i + 0.5) / n
        c = (cx + (R + 5) * math.cos(am), cy + (R + 5) * math.sin(am))
        d += f' Q{P(*c)} {P(*pts[i + 1])}'
    d += ' Z'
    s.add(path('M16,38 L32,38 L29,45 L19,45 Z', fill='#ff9e80', stroke=O, stroke_width=1.8, stroke_linejoin='round'))
    s.add(path(d, fill=fill, stroke=O, stroke_width=2, stroke_linejoin='round'))
    for i in range(1, n):
        a = a0 + (a1 - a0) * i / n
        s.add(line(cx, cy - 2, cx + (R - 3) * math.cos(a), cy + (R - 3) * math.sin(a), stroke='#c04a8a', stroke_width=1.2, opacity=0.5, stroke_linecap='round'))
    s.add(hl(15, 20, 4, 2, 0.7, -40))
    return s.save('effects/shell')

def rainbow_ring():
    s = Svg(256, 256)
    cols = ['#e63946', '#ff8a00', '#ffd54a', '#4fbf6f', '#2a9dce', '#7a5cff']
    w = 9
    r0 = 118
    for i, col in enumerate(cols):
        s.add(circle(128, 128, r0 - i * w, fill='none', stroke=col, stroke_width=w + 0.6, opacity=0.85))
    s.add(circle(128, 128, r0 + w / 2, fill='none', stroke='#ffffff', stroke_width=2, opacity=0.6))
    s.add(circle(128, 128, r0 - (len(cols) - 0.5) * w, fill='none', stroke='#ffffff', stroke_width=2, opacity=0.6))
    return s.save('effects/rainbow_ring')

def snowflake():
    s = Svg(48, 48)
    arms = ''
    for k in range(6):
        a = math.radians(k * 60 - 90)
        x, y = 24 + 20 * math.cos(a), 24 + 20 * math.sin(a)
        arms += f'M24,24 L{P(x, y)} '
        for t, l in ((0.55, 7), (0.8, 5)):
            bx, by = 24 + 20 * t * math.cos(a), 24 + 20 * t * math.sin(a)
            for sgn in (-1, 1):
                b = a + sgn * math.radians(45) + math.pi
                arms += f'M{P(bx, by)} L{P(bx - l * math.cos(b), by - l * math.sin(b))} '
    s.add(path(arms, fill='none', stroke=O, stroke_width=6, stroke_linecap='round', opacity=0.8))
    s.add(path(arms, fill='none', stroke='#d6f6ff', stroke_width=3, stroke_linecap='round'))
    s.add(circle(24, 24, 4, fill='#ffffff', stroke=O, stroke_width=1.5))
    return s.save('effects/snowflake')

def smoke():
    rnd = random.Random(3)
    s = Svg(96, 96)
    s.add(path(puff_d(48, 50, 34, 9, rnd, 0.15), fill=s.rad([(0, '#ffffff', 0.85), (0.7, '#d9dee8', 0.6), (1, '#b8bfcc', 0)], 0.4, 0.38, 0.62)))
    a = s.save('effects/smoke')
    s = Svg(96, 96)
    s.add(circle(48, 48, 46, fill=s.rad([(0, '#ffffff', 0.8), (0.55, '#ffffff', 0.35), (1, '#ffffff', 0)])))
    s.add(path(puff_d(48, 46, 22, 7, rnd, 0.2), fill='#ffffff', opacity=0.5))
    b = s.save('effects/steam')
    return [a, b]

def streak():
    s = Svg(16, 128)
    s.add(rect(3, 0, 10, 128, 5, fill=s.lin([(0, '#ffffff', 0), (0.7, '#fff6b0', 0.7), (1, '#ffffff', 1)], 0, 0, 0, 1)))
    s.add(rect(6, 20, 4, 108, 2, fill=s.lin([(0, '#ffffff', 0), (1, '#ffffff', 1)], 0, 0, 0, 1)))
    return s.save('effects/streak')

def drop():
    s = Svg(24, 32)
    s.add(path('M12,2 C16,10 21,15 21,21 C21,26 17,30 12,30 C7,30 3,26 3,21 C3,15 8,10 12,2 Z', fill=s.lin([(0, '#d6f6ff'), (0.5, '#56c1e8'), (1, '#1d6fa3')]), stroke=O, stroke_width=1.6, stroke_linejoin='round'))
    s.add(hl(8.5, 20, 2, 3.5, 0.75, 20))
    return s.save('effects/drop')

def firework():
    s = Svg(256, 256); c = 128
    s.add(circle(c, c, 40, fill=s.rad([(0, '#ffffff', 0.9), (1, '#ffffff', 0)])))
    cols = ['#ffd54a', '#ff6f61', '#56c1e8', '#3ddc97', '#ffc2d1', '#7a5cff']
    for i in range(16):
        a = 2 * math.pi * i / 16
        col = cols[i % len(cols)]
        r0, r1 = 30, 108 if i % 2 == 0 else 88
        x0, y0, x1, y1 = c + r0 * math.cos(a), c + r0 * math.sin(a), c + r1 * math.cos(a), c + r1 * math.sin(a)
        s.add(line(x0, y0, x1, y1, stroke=col, stroke_width=5, stroke_linecap='round', opacity=0.75))
        s.add(circle(x1, y1, 6, fill='#ffffff'))
        s.add(circle(x1, y1, 9, fill=col, opacity=0.45))
    return s.save('effects/firework_burst')

def win_banner():
    s = Svg(900, 300)
    red = s.lin([(0, '#ff8a8a'), (0.5, '#e63946'), (1, '#9b1d20')], 0, 0, 0, 1)
    dark = '#7a1518'
    sw_ = 5
    # ribbon tails
    for side in (-1, 1):
        cx = 450 + side * 330
        tail = [(cx - side * 40, 150), (cx + side * 120, 150), (cx + side * 80, 195), (cx + side * 120, 240), (cx - side * 40, 240)]
        s.add(poly(tail, fill=red, stroke=O, stroke_width=sw_, stroke_linejoin='round'))
        fold = [(cx - side * 40, 240), (cx - side * 40, 210), (cx - side * 80, 210)]
        s.add(poly(fold, fill=dark, stroke=O, stroke_width=sw_, stroke_linejoin='round'))
    # main ribbon: gentle arch
    body = 'M110,130 Q450,70 790,130 L790,215 Q450,155 110,215 Z'
    s.add(path(body, fill=red, stroke=O, stroke_width=sw_, stroke_linejoin='round'))
    s.add(path('M125,142 Q450,84 775,142', fill='none', stroke='#ffffff', stroke_width=5, opacity=0.4, stroke_linecap='round'))
    s.add(path('M125,202 Q450,144 775,202', fill='none', stroke=O, stroke_width=4, opacity=0.25, stroke_linecap='round'))
    # dotted seam
    s.add(path('M130,150 Q450,93 770,150', fill='none', stroke='#ffe8b0', stroke_width=3, stroke_dasharray='10 9', stroke_linecap='round', opacity=0.8))
    s.add(path('M130,198 Q450,141 770,198', fill='none', stroke='#ffe8b0', stroke_width=3, stroke_dasharray='10 9', stroke_linecap='round', opacity=0.8))
    # stars along the ribbon
    for x, y, R in ((250, 148, 26), (345, 132, 30), (555, 132, 30), (650, 148, 26)):
        s.add(path(rstar_d(x, y + 12, R, R * 0.44, 5, -90, 0.15), fill=s.lin([(0, '#fff6b0'), (0.5, '#ffd54a'), (1, '#ff8a00')]), stroke=O, stroke_width=3.5, stroke_linejoin='round'))
        s.add(hl(x - R * 0.3, y + 12 - R * 0.3, R * 0.18, R * 0.1, 0.6, -30))
    # trophy in the middle, over the ribbon
    gold = s.lin([(0, '#fff2a8'), (0.45, '#ffd54a'), (1, '#c99a00')])
    tx = 450
    s.add(circle(tx, 110, 105, fill=s.rad([(0, '#fff6b0', 0.75), (0.6, '#ffd54a', 0.25), (1, '#ffd54a', 0)])))
    for side in (-1, 1):
        s.add(path(f'M{P(tx + side*48, 48)} C{P(tx + side*100, 40)} {P(tx + side*100, 120)} {P(tx + side*38, 126)}', fill='none', stroke=O, stroke_width=20, stroke_linecap='round'))
        s.add(path(f'M{P(tx + side*48, 48)} C{P(tx + side*100, 40)} {P(tx + side*100, 120)} {P(tx + side*38, 126)}', fill='none', stroke='#ffd54a', stroke_width=10, stroke_linecap='round'))
    cup = f'M{P(tx-62, 28)} L{P(tx+62, 28)} C{P(tx+62, 110)} {P(tx+30, 150)} {P(tx, 152)} C{P(tx-30, 150)} {P(tx-62, 110)} {P(tx-62, 28)} Z'
    s.add(path(cup, fill=gold, stroke=O, stroke_width=sw_, stroke_linejoin='round'))
    s.add(rect(tx - 13, 150, 26, 40, fill=gold, stroke=O, stroke_width=sw_))
    s.add(path(f'M{P(tx-48, 232)} L{P(tx-34, 188)} L{P(tx+34, 188)} L{P(tx+48, 232)} Z', fill=gold, stroke=O, stroke_width=sw_, stroke_linejoin='round'))
    s.add(rect(tx - 58, 228, 116, 22, 6, fill=s.lin([(0, '#c98a3c'), (1, '#7a4b1e')], 0, 0, 0, 1), stroke=O, stroke_width=sw_))
    s.add(ellipse(tx, 30, 62, 9, fill='#c99a00', stroke=O, stroke_width=4))
    s.add(path(rstar_d(tx, 86, 28, 12, 5, -90, 0.15), fill='#fff6b0', stroke='#c99a00', stroke_width=3, stroke_linejoin='round'))
    s.add(path(f'M{P(tx-44, 44)} C{P(tx-44, 90)} {P(tx-30, 118)} {P(tx-14, 132)}', fill='none', stroke='#ffffff', stroke_width=8, stroke_linecap='round', opacity=0.55))
    s.add(path(f'M{P(tx+26, 140)} C{P(tx+44, 124)} {P(tx+54, 100)} {P(tx+56, 60)}', fill='none', stroke=O, stroke_width=7, stroke_linecap='round', opacity=0.18))
    # sparkles
    for x, y, k in ((360, 40, 12), (545, 36, 14), (590, 90, 9), (305, 85, 8)):
        s.add(path(f'M{x},{y-k} Q{x},{y} {x+k},{y} Q{x},{y} {x},{y+k} Q{x},{y} {x-k},{y} Q{x},{y} {x},{y-k} Z', fill='#ffffff'))
    return s.save('effects/win_banner')

def build():
    out = [explosion(1), explosion(2), explosion(3), lightning(), bubble(), splash(), star(), spark()]
    out += confetti() + [ring(), glow()] + coins() + [heart(), shell(), rainbow_ring(), snowflake()]
    out += smoke() + [streak(), drop(), firework(), win_banner()]
    return out

if __name__ == '__main__':
    build()
