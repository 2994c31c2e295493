from bgkit import *

def sword_plant(s, x, y, h, rnd, col1, col2, n=7):
    for i in range(n):
        a = math.radians(-90 + (i - (n - 1) / 2) * 16 + rnd.uniform(-5, 5))
        L = h * rnd.uniform(0.7, 1.0) * (1 - abs(i - (n - 1) / 2) * 0.08)
        ex, ey = x + L * math.cos(a), y + L * math.sin(a)
        bend = (i - (n - 1) / 2) * 18
        mx, my = (x + ex) / 2 + bend, (y + ey) / 2
        wdt = L * 0.16
        nx, ny = -math.sin(a) * wdt, math.cos(a) * wdt
        d = f'M{P(x, y)} Q{P(mx + nx, my + ny)} {P(ex, ey)} Q{P(mx - nx, my - ny)} {P(x, y)} Z'
        s.add(path(d, fill=s.lin([(0, col1), (1, col2)], 0, 0, 0, 1), **OL))
        s.add(path(f'M{P(x, y)} Q{P(mx, my)} {P(ex, ey)}', fill='none', stroke='#ffffff', stroke_width=2, opacity=0.3))

def build():
    s = Svg(W, H); rnd = random.Random(1001)
    water(s, [(0, '#9be7e0'), (0.5, '#3cb6c8'), (1, '#1d7fa3')])
    # warm lamp at the lid, light falling straight down
    s.add(rect(0, 0, W, 60, fill=s.lin([(0, '#fff2c0', 0.9), (1, '#fff2c0', 0)], 0, 0, 0, 1)))
    g = s.lin([(0, '#fff6d0', 0.22), (1, '#fff6d0', 0)], 0, 0, 0, 1)
    for x in (220, 520, 840, 1150, 1400):
        s.add(poly([(x, 40), (x + 80, 40), (x + 130, 760), (x - 50, 760)], fill=g))
    # backdrop: soft plant silhouettes printed on the back glass
    for x in range(0, W + 80, 120):
        sword_plant(s, x + rnd.uniform(-30, 30), 780, rnd.uniform(240, 380), rnd, '#5fb8a8', '#3f9a98', 5)
    s.add(rect(0, 0, W, H, fill='#3cb6c8', opacity=0.35))
    # gravel bed: a gentle mound of pastel pebbles
    d, pts = ridge_d(rnd, 770, 10, 200, shape=lambda x: -25 * math.cos((x - 800) / 520.0))
    s.add(path(d, fill=s.lin([(0, '#e8d2b0'), (1, '#b89a78')], 0, 0, 0, 1), **OL))
    cols = ['#ffc2d1', '#f2d7a0', '#ffffff', '#8ee3f5', '#d9b26f', '#ff9e80', '#a3e07a', '#c4ccd8']
    for _ in range(520):
        x = rnd.uniform(-10, W + 10)
        top = 770 - 25 * math.cos((x - 800) / 520.0) + 8
        y = rnd.uniform(top, H + 5)
        r = rnd.uniform(7, 13)
        c = rnd.choice(cols)
        s.add(ellipse(x, y, r, r * 0.72, fill=c, stroke=O, stroke_opacity=0.25, stroke_width=1.5, transform=f'rotate({rnd.randint(-30, 30)} {fmt(x)} {fmt(y)})'))
    # castle on the left
    stone = s.lin([(0, '#f7e3c0'), (1, '#c9a36a')])
    cx = 330
    s.add(rect(cx - 110, 620, 220, 170, 6, fill=stone, **OL))
    for tx in (cx - 130, cx + 70):
        s.add(rect(tx, 520, 60, 270, 6, fill=stone, **OL))
        for k in range(3):
            s.add(rect(tx + k * 22 - 2, 500, 16, 24, 3, fill=stone, **OL))
        s.add(path(f'M{tx + 20},600 C{tx + 20},582 {tx + 40},582 {tx + 40},600 V624 H{tx + 20} Z', fill='#134074'))
    for k in range(5):
        s.add(rect(cx - 100 + k * 44, 602, 26, 24, 3, fill=stone, **OL))
    s.add(path(f'M{cx - 40},790 V720 C{cx - 40},680 {cx + 40},680 {cx + 40},720 V790 Z', fill='#134074', **OL))
    s.add(path(f'M{cx - 70},680 C{cx - 70},664 {cx - 50},664 {cx - 50},680 V700 H{cx - 70} Z M{cx + 50},680 C{cx + 50},664 {cx + 70},664 {cx + 70},680 V700 H{cx + 50} Z', fill='#134074'))
    s.add(path(f'M{cx + 100},520 V440 L{cx + 160},460 L{cx + 100},480', fill='#e63946', stroke=O, stroke_opacity=0.4, stroke_width=3, stroke_linejoin='round'))
    # treasure chest, lid ajar, to the right of centre
    wood = s.lin([(0, '#c98a3c'), (1, '#7a4b1e')])
    x0 = 1020
    s.add(rect(x0, 740, 170, 80, 8, fill=wood, **OL))
    s.add(path(f'M{x0 - 6},742 L{x0 + 10},690 H{x0 + 186} L{x0 + 176},742 Z', fill=wood, **OL))
    s.add(path(f'M{x0 + 14},742 C{x0 + 40},722 {x0 + 130},722 {x0 + 158},742 Z', fill='#ffd54a', stroke=O, stroke_opacity=0.4, stroke_width=2))
    for x in (x0 + 30, x0 + 140):
        s.add(rect(x, 690, 14, 130, 2, fill='#ffd54a', opacity=0.9))
    s.add(rect(x0 + 76, 760, 20, 24, 4, fill='#ffd54a', stroke=O, stroke_opacity=0.4, stroke_width=2))
    # bubbler stone with a rising column, far right
    s.add(ellipse(1420, 790, 60, 22, fill='#8a95a8', **OL))
    for k in range(14):
        y = 760 - k * 52
        s.add(circle(1420 + math.sin(k * 1.3) * 14, y, 5 + k * 0.5, fill='none', stroke='#ffffff', stroke_width=2.5, opacity=0.7))
    # plants in front
    sword_plant(s, 90, 800, 330, rnd, '#4fbf6f', '#2f8f5b', 9)
    sword_plant(s, 640, 810, 200, rnd, '#a3e07a', '#4fbf6f', 7)
    sword_plant(s, 1290, 805, 260, rnd, '#4fbf6f', '#2f8f5b', 8)
    sword_plant(s, 1560, 800, 320, rnd, '#a3e07a', '#2f8f5b', 9)
    for x in (480, 860, 940, 1230):
        grass(s, x, 830, 90, 6, rnd, '#4fbf6f')
    # glass edges: a thin frame with a soft reflection, left and right
    s.add(rect(0, 0, W, 16, fill=s.lin([(0, '#2a2a38'), (1, '#4a4a58')], 0, 0, 0, 1)))
    s.add(rect(0, 0, 14, H, fill='#2a2a38', opacity=0.85)); s.add(rect(W - 14, 0, 14, H, fill='#2a2a38', opacity=0.85))
    s.add(poly([(60, 16), (140, 16), (40, 900), (-40, 900)], fill='#ffffff', opacity=0.06))
    s.add(poly([(1460, 16), (1500, 16), (1400, 900), (1360, 900)], fill='#ffffff', opacity=0.05))
    specks(s, rnd, 25, '#ffffff', 0.35, 80, 700)
    return [s.save('tank/tank_bg')]

if __name__ == '__main__':
    build()
