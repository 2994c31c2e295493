from lib import *

METALS = {
    'copper': ('#ffd2b0', '#e08a4a', '#9a5226'),
    'silver': ('#ffffff', '#c4ccd8', '#6d7588'),
    'gold': ('#fff2a8', '#ffd54a', '#c99a00'),
}

def coin(k, size, metal, gem=False):
    s = Svg(size, size)
    hi, mid, lo = METALS[metal]
    c = size / 2; r = size * 0.42
    w = max(1.5, size * 0.045)
    s.add(circle(c + r * 0.08, c + r * 0.12, r, fill=lo, stroke=O, stroke_width=w))
    s.add(circle(c, c, r, fill=s.lin([(0, hi), (0.5, mid), (1, lo)]), stroke=O, stroke_width=w))
    s.add(circle(c, c, r * 0.7, fill='none', stroke=lo, stroke_width=max(1, size * 0.035)))
    if gem:
        s.add(path(f'M{P(c, c - r * 0.42)} L{P(c + r * 0.36, c)} L{P(c, c + r * 0.42)} L{P(c - r * 0.36, c)} Z',
                   fill=s.lin([(0, '#ffc2d1'), (1, '#c04a8a')]), stroke=O, stroke_width=max(1, size * 0.03), stroke_linejoin='round'))
        s.add(path(f'M{P(c - r * 0.36, c)} H{fmt(c + r * 0.36)} M{P(c, c - r * 0.42)} V{fmt(c + r * 0.42)}', stroke='#ffffff', stroke_width=max(0.8, size * 0.015), opacity=0.5))
    else:
        # a tiny fish emboss
        s.add(ellipse(c + r * 0.06, c, r * 0.3, r * 0.2, fill=lo, opacity=0.8))
        s.add(path(f'M{P(c - r * 0.2, c)} L{P(c - r * 0.45, c - r * 0.2)} L{P(c - r * 0.45, c + r * 0.2)} Z', fill=lo, opacity=0.8))
    s.add(hl(c - r * 0.42, c - r * 0.45, r * 0.22, r * 0.12, 0.7, -35))
    if gem:
        k2 = size * 0.1
        x, y = size * 0.84, size * 0.16
        s.add(path(f'M{P(x, y - k2)} Q{P(x, y)} {P(x + k2, y)} Q{P(x, y)} {P(x, y + k2)} Q{P(x, y)} {P(x - k2, y)} Q{P(x, y)} {P(x, y - k2)} Z', fill='#ffffff'))
    return s.save(f'tank/coin_{k}')

def portal(frame):
    S = 300; c = S / 2
    s = Svg(S, S)
    s.add(circle(c, c, 148, fill=s.rad([(0, '#fff6b0', 0.95), (0.35, '#ffd54a', 0.6), (0.75, '#ff8a00', 0.18), (1, '#ff8a00', 0)])))
    rot = frame * 24
    arms = []
    n = 5
    for i in range(n):
        a0 = math.radians(rot + i * 360 / n)
        pts_out, pts_in = [], []
        for j in range(13):
            t = j / 12
            rr = 20 + 115 * t
            ang = a0 + t * 2.4
            wdt = 16 * math.sin(math.pi * min(1, t * 1.2)) + 1
            pts_out.append((c + (rr + wdt) * math.cos(ang), c + (rr + wdt) * math.sin(ang)))
            pts_in.append((c + (rr - wdt * 0.3) * math.cos(ang + 0.15), c + (rr - wdt * 0.3) * math.sin(ang + 0.15)))
        d = smooth(pts_out) + ' L' + smooth(list(reversed(pts_in)))[1:] + ' Z'
        arms.append(d)
    g = s.lin([(0, '#fff6b0'), (0.5, '#ffd54a'), (1, '#e0a800')])
    for d in arms:
        s.add(path(d, fill=g, stroke='#c99a00', stroke_width=2.5, stroke_linejoin='round', opacity=0.9))
    s.add(circle(c, c, 26, fill=s.rad([(0, '#ffffff'), (0.6, '#fff6b0'), (1, '#ffd54a', 0)])))
    rnd = random.Random(frame)
    for i in range(8):
        a = math.radians(rnd.uniform(0, 360)); d = rnd.uniform(40, 130); k = rnd.uniform(4, 9)
        x, y = c + d * math.cos(a), c + d * math.sin(a)
        s.add(path(f'M{P(x, y - k)} Q{P(x, y)} {P(x + k, y)} Q{P(x, y)} {P(x, y + k)} Q{P(x, y)} {P(x - k, y)} Q{P(x, y)} {P(x, y - k)} Z', fill='#ffffff', opacity=0.95))
    return s.save(f'tank/portal_gold_{frame + 1}')

def build():
    out = [coin(0, 32, 'copper'), coin(1, 40, 'silver'), coin(2, 52, 'gold'), coin(3, 64, 'gold', True)]
    out += [portal(f) for f in range(3)]
    return out

if __name__ == '__main__':
    build()
