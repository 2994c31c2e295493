from lib import *
from bgkit import OL, kelp, grass, coral_tree, starfish

MW, MH = 1280, 3600
N_LEVELS = 40

def trail_points():
    # a winding trail from the beach at the bottom (level 1) to the deep at the top (level 40)
    pts = []
    n = 400
    for i in range(n + 1):
        t = i / n
        y = MH - 170 - t * (MH - 340)
        x = MW / 2 + 400 * math.sin(t * math.pi * 7.0) * (0.85 + 0.15 * math.cos(t * 9))
        pts.append((x, y))
    return pts

def level_stops():
    pts = trail_points()
    acc = [0.0]
    for a, b in zip(pts, pts[1:]):
        acc.append(acc[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    L = acc[-1]
    out = []
    j = 0
    for k in range(N_LEVELS):
        target = L * (0.01 + 0.98 * k / (N_LEVELS - 1))
        while acc[j + 1] < target: j += 1
        f = (target - acc[j]) / (acc[j + 1] - acc[j])
        a, b = pts[j], pts[j + 1]
        out.append((round(a[0] + (b[0] - a[0]) * f), round(a[1] + (b[1] - a[1]) * f)))
    return out, L

def island(s, cx, cy, r, rnd, palm=True):
    pts = []
    for i in range(10):
        a = 2 * math.pi * i / 10
        rr = r * (1 + rnd.uniform(-0.18, 0.18))
        pts.append((cx + rr * math.cos(a) * 1.3, cy + rr * math.sin(a)))
    d = smooth(pts, closed=True)
    s.add(path(d, fill='#d6f6ff', opacity=0.55, transform=f'translate({fmt(cx)} {fmt(cy)}) scale(1.18) translate({fmt(-cx)} {fmt(-cy)})'))
    s.add(path(d, fill=s.lin([(0, '#f7e3b8'), (1, '#d9b26f')]), stroke=O, stroke_width=4, stroke_opacity=0.5))
    s.add(path(d, fill='#4fbf6f', opacity=0.9, transform=f'translate({fmt(cx - 4)} {fmt(cy - 8)}) scale(0.6) translate({fmt(-cx)} {fmt(-cy)})'))
    if palm:
        for k in range(5):
            a = math.radians(k * 72 + 20)
            ex, ey = cx + 55 * math.cos(a), cy - 20 + 40 * math.sin(a)
            s.add(path(f'M{P(cx, cy - 20)} Q{P((cx + ex) / 2, min(cy - 20, ey) - 20)} {P(ex, ey)}', fill='none', stroke='#2f8f5b', stroke_width=14, stroke_linecap='round'))
        s.add(circle(cx, cy - 20, 10, fill='#8a6d4b', stroke=O, stroke_width=3, stroke_opacity=0.5))

def build():
    s = Svg(MW, MH); rnd = random.Random(4040)
    # deeper towards the top, shallow with a beach at the bottom
    s.add(rect(0, 0, MW, MH, fill=s.lin([(0, '#0b2545'), (0.35, '#134074'), (0.7, '#1d6fa3'), (0.92, '#56c1e8'), (1, '#8ee3f5')], 0, 0, 0, 1)))
    # beach
    beach = smooth([(x, MH - 120 + 25 * math.sin(x / 130.0)) for x in range(-40, MW + 81, 80)]) + f' L{MW + 40},{MH + 10} L-40,{MH + 10} Z'
    s.add(path(beach, fill='#ffffff', opacity=0.6, transform='translate(0 -16)'))
    s.add(path(beach, fill=s.lin([(0, '#f7e3b8'), (1, '#d9b26f')], 0, 0, 0, 1), stroke=O, stroke_width=4, stroke_opacity=0.4))
    # soft wave bands all the way up
    for k in range(30):
        y = 80 + k * 118 + rnd.uniform(-20, 20)
        x0 = rnd.uniform(-200, 900)
        s.add(path(f'M{fmt(x0)},{fmt(y)} q60,-14 120,0 t120,0 t120,0', fill='none', stroke='#ffffff', stroke_width=4, opacity=0.16, stroke_linecap='round'))
    # reefs, kelp and islands beside the trail, thinning out into the deep
    stops, _ = level_stops()
    def far_from_trail(x, y, m):
        return all(math.hypot(x - a, y - b) > m for a, b in stops)
    placed = 0
    tries = 0
    while placed < 44 and tries < 4000:
        tries += 1
        x, y = rnd.uniform(60, MW - 60), rnd.uniform(200, MH - 260)
        if not far_from_trail(x, y, 170): continue
        depth = 1 - y / MH
        kind = rnd.random()
        if kind < 0.22:
            island(s, x, y, rnd.uniform(55, 80), rnd)
        elif kind < 0.6:
            for k in range(3):
                coral_tree(s, x + k * 30 - 30, y + rnd.uniform(-10, 10), rnd.uniform(26, 40), rnd.choice(['#ff6f61', '#ff9e80', '#c04a8a', '#7a5cff']), rnd, 2)
        elif kind < 0.85:
            for k in range(3):
                kelp(s, x + k * 26, y + 40, rnd.uniform(90, 140), rnd, '#2f8f5b', '#4fbf6f', 20, width=6)
        else:
            starfish(s, x, y, 22, '#ff8a00', rnd.uniform(0, 60))
        placed += 1
    # the trail itself: a pale band with dashes
    pts = trail_points()
    d = smooth(pts[::8] + [pts[-1]])
    s.add(path(d, fill='none', stroke=O, stroke_width=46, stroke_opacity=0.18, stroke_linecap='round', stroke_linejoin='round'))
    s.add(path(d, fill='none', stroke='#f2d7a0', stroke_width=34, opacity=0.9, stroke_linecap='round', stroke_linejoin='round'))
    s.add(path(d, fill='none', stroke='#ffffff', stroke_width=9, stroke_dasharray='1 26', opacity=0.85, stroke_linecap='round'))
    # small pads under each level stop
    for x, y in stops:
        s.add(ellipse(x, y + 42, 54, 16, fill=O, opacity=0.2))
    # treasure at the end of the trail
    tx, ty = stops[-1]
    s.add(circle(tx, ty - 120, 70, fill=s.rad([(0, '#ffd54a', 0.5), (1, '#ffd54a', 0)])))
    s.add(path(rstar_d(tx, ty - 120, 40, 17, 5, -90, 0.15), fill=s.lin([(0, '#fff6b0'), (1, '#ff8a00')]), stroke=O, stroke_width=4, stroke_linejoin='round'))
    return [s.save('ui/map_bg')], stops

if __name__ == '__main__':
    out, stops = build()
    print(stops)
