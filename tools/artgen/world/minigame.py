from lib import *

def metal(s, vertical=True):
    return s.lin([(0, '#ffffff'), (0.35, '#c4ccd8'), (1, '#6d7588')], 0, 0, 0, 1) if vertical else s.lin([(0, '#ffffff'), (0.35, '#c4ccd8'), (1, '#6d7588')], 0, 0, 1, 0)

def tap():
    W, H = 220, 150
    s = Svg(W, H)
    sw_ = 4
    # wall flange on the left edge
    s.add(rect(4, 30, 26, 64, 6, fill=metal(s, False), stroke=O, stroke_width=sw_))
    # horizontal pipe into the valve body
    s.add(rect(26, 46, 60, 30, 4, fill=metal(s), stroke=O, stroke_width=sw_))
    s.add(rect(76, 36, 56, 48, 10, fill=metal(s), stroke=O, stroke_width=sw_))
    # handle: a red wheel on a stem
    s.add(rect(98, 16, 12, 22, 3, fill=metal(s, False), stroke=O, stroke_width=sw_))
    s.add(rect(72, 6, 64, 14, 7, fill=s.lin([(0, '#ff8a8a'), (1, '#b02a2a')], 0, 0, 0, 1), stroke=O, stroke_width=sw_))
    s.add(circle(104, 13, 4, fill='#ffffff', stroke=O, stroke_width=2))
    # spout: out to the right, then down; the opening is at its lower end
    spout = 'M128,48 H170 C192,48 202,60 202,82 V128 H176 V88 C176,80 172,76 164,76 H128 Z'
    s.add(path(spout, fill=metal(s), stroke=O, stroke_width=sw_, stroke_linejoin='round'))
    s.add(path('M134,54 H168 C184,54 194,62 196,78', fill='none', stroke='#ffffff', stroke_width=4, stroke_linecap='round', opacity=0.8))
    # nozzle ring and dark opening, clearly at the bottom end
    s.add(rect(170, 124, 38, 12, 4, fill=s.lin([(0, '#3aa0ff'), (1, '#1f5fbf')], 0, 0, 0, 1), stroke=O, stroke_width=sw_))
    s.add(ellipse(189, 138, 12, 5, fill=O))
    s.add(ellipse(189, 137.5, 7, 2.5, fill='#2a9dce'))
    s.add(path('M189,143 C186,146 186,149 189,149 C192,149 192,146 189,143 Z', fill='#56c1e8', stroke=O, stroke_width=1.5))
    s.add(hl(20, 42, 4, 8, 0.5, 0))
    return s.save('minigame/tap')

def glass():
    W, H = 160, 200
    s = Svg(W, H)
    outer = 'M10,8 H150 L138,186 C137,192 133,196 126,196 H34 C27,196 23,192 22,186 Z'
    inner = 'M24,14 H136 L126,174 C125,178 123,180 119,180 H41 C37,180 35,178 34,174 Z'
    s.add(path(outer + ' ' + inner, fill=s.lin([(0, '#ffffff', 0.75), (0.5, '#d6f6ff', 0.55), (1, '#8ee3f5', 0.7)], 0, 0, 1, 0.3), fill_rule='evenodd'))
    s.add(path(inner, fill='#d6f6ff', opacity=0.12))
    s.add(path(outer, fill='none', stroke=O, stroke_width=4.5, stroke_linejoin='round'))
    s.add(path(inner, fill='none', stroke=O, stroke_width=2, stroke_linejoin='round', opacity=0.45))
    s.add(rect(6, 4, 148, 10, 5, fill='#ffffff', opacity=0.8, stroke=O, stroke_width=3.5))
    # shine and a faint fill line
    s.add(path('M30,24 L40,168', stroke='#ffffff', stroke_width=6, stroke_linecap='round', opacity=0.85))
    s.add(path('M46,24 L50,60', stroke='#ffffff', stroke_width=3, stroke_linecap='round', opacity=0.6))
    s.add(path('M32,64 H128', stroke='#2a9dce', stroke_width=2, stroke_dasharray='6 6', opacity=0.55))
    return s.save('minigame/glass')

def pencil():
    S = 120
    s = Svg(S, S)
    # drawn along +x from the tip, then turned so the tip sits at the bottom-left corner
    L = 150
    body = [
        path(f'M0,0 L26,-9 H{L - 22} V9 H26 Z', fill='#ffd54a'),
        path(f'M26,-9 H{L - 22} V-3 H26 Z', fill='#fff2a8'),
        path(f'M26,3 H{L - 22} V9 H26 Z', fill='#e0a800'),
        path('M0,0 L26,-9 V9 Z', fill='#f2d7a0'),
        path('M0,0 L9,-3.1 V3.1 Z', fill=O),
        rect(L - 22, -9, 10, 18, fill='#c4ccd8'),
        rect(L - 12, -9, 12, 18, 4, fill='#ff9e80'),
        path(f'M0,0 L26,-9 H{L - 4} C{L - 1},-9 {L},-7 {L},-5 V5 C{L},7 {L - 1},9 {L - 4},9 H26 Z', fill='none', stroke=O, stroke_width=3.5, stroke_linejoin='round'),
        path(f'M26,-9 V9 M{L - 22},-9 V9 M{L - 12},-9 V9', stroke=O, stroke_width=2.2),
    ]
    s.g(body, transform='translate(3 117) rotate(-45)')
    return s.save('minigame/pencil')

def stone():
    s = Svg(100, 100)
    s.add(rect(0, 0, 100, 100, fill='#3d4658'))
    rnd = random.Random(5)
    for row, xs in ((0, (0, 50)), (1, (-25, 25, 75))):
        y = row * 50
        for x in xs:
            tone = rnd.choice(['#8a95a8', '#7b879b', '#95a0b2'])
            g = s.lin([(0, shade(tone, 0.25)), (1, shade(tone, -0.15))])
            s.add(rect(x + 2, y + 2, 46, 46, 7, fill=g))
            s.add(path(f'M{x + 8},{y + 6} H{x + 40}', stroke='#ffffff', stroke_width=2.5, opacity=0.35, stroke_linecap='round'))
            s.add(path(f'M{x + 6},{y + 44} H{x + 44}', stroke=O, stroke_width=2.5, opacity=0.25, stroke_linecap='round'))
            cx, cy = x + rnd.uniform(14, 34), y + rnd.uniform(16, 34)
            s.add(path(f'M{P(cx, cy)} l{rnd.uniform(4, 8):.1f},{rnd.uniform(-4, 4):.1f} l{rnd.uniform(3, 6):.1f},{rnd.uniform(2, 6):.1f}', fill='none', stroke=O, stroke_width=1.4, opacity=0.35, stroke_linecap='round'))
    return s.save('minigame/obstacle_stone')

def wood():
    s = Svg(100, 100)
    s.add(rect(0, 0, 100, 100, fill='#5b3a1a'))
    rnd = random.Random(2)
    for i in range(3):
        y = i * 100 / 3
        h = 100 / 3
        s.add(rect(0, y + 1.5, 100, h - 3, fill=s.lin([(0, '#e0a657'), (0.5, '#c98a3c'), (1, '#a36a2c')], 0, 0, 0, 1)))
        for k in range(3):
            yy = y + 7 + k * 7
            ph = rnd.uniform(0, 2 * math.pi)
            pts = [(x, yy + 1.6 * math.sin(2 * math.pi * x / 50 + ph)) for x in range(0, 101, 10)]
            s.add(path(smooth(pts), fill='none', stroke='#7a4b1e', stroke_width=1.3, opacity=0.55))
        s.add(path(f'M0,{y + 3.5} H100', stroke='#ffe8b0', stroke_width=1.5, opacity=0.5))
        seam = 30 + i * 35
        s.add(rect(seam - 1.5, y + 1.5, 3, h - 3, fill='#5b3a1a'))
        for nx in (seam - 6, seam + 6):
            s.add(circle(nx, y + h / 2, 1.8, fill='#3d4658'))
    return s.save('minigame/obstacle_wood')

def metal_block():
    s = Svg(100, 100)
    s.add(rect(0, 0, 100, 100, fill='#3d4658'))
    s.add(rect(2, 2, 96, 96, 6, fill=s.lin([(0, '#dfe5ee'), (0.5, '#a9b4c4'), (1, '#6d7588')])))
    s.add(rect(10, 10, 80, 80, 4, fill='none', stroke='#ffffff', stroke_width=2, opacity=0.35))
    s.add(rect(12, 12, 80, 80, 4, fill='none', stroke=O, stroke_width=1.5, opacity=0.2))
    # tread pattern
    for i in range(4):
        for j in range(4):
            x, y = 22 + i * 19, 22 + j * 19
            ang = 45 if (i + j) % 2 == 0 else -45
            s.add(rect(x - 7, y - 2, 14, 4, 2, fill='#ffffff', opacity=0.35, transform=f'rotate({ang} {x} {y})'))
            s.add(rect(x - 7, y - 1, 14, 4, 2, fill=O, opacity=0.18, transform=f'rotate({ang} {x} {y + 1.5})'))
    for x, y in ((7, 7), (93, 7), (7, 93), (93, 93)):
        s.add(circle(x, y, 3.2, fill='#dfe5ee', stroke=O, stroke_width=1.2))
    return s.save('minigame/obstacle_metal')

def fish_body(s, cx, cy, sad):
    body = s.lin([(0, '#ffd27a'), (0.5, '#ff8a00'), (1, '#ff5a36')])
    fin = s.lin([(0, '#ffb400'), (1, '#ff5a36')])
    items = []
    # tail on the left, head on the right
    s.add(path(f'M{P(cx - 34, cy)} L{P(cx - 56, cy - 20)} C{P(cx - 52, cy - 6)} {P(cx - 52, cy + 6)} {P(cx - 56, cy + 20)} Z', fill=fin, stroke=O, stroke_width=3, stroke_linejoin='round'))
    s.add(path(f'M{P(cx - 8, cy - 22)} C{P(cx - 2, cy - 36)} {P(cx + 14, cy - 34)} {P(cx + 18, cy - 20)} Z', fill=fin, stroke=O, stroke_width=3, stroke_linejoin='round'))
    s.add(ellipse(cx, cy, 38, 25, fill=body, stroke=O, stroke_width=3))
    # white stripe
    s.add(path(f'M{P(cx - 10, cy - 24)} C{P(cx - 16, cy - 8)} {P(cx - 16, cy + 8)} {P(cx - 10, cy + 24)} L{P(cx - 2, cy + 25)} C{P(cx - 8, cy + 8)} {P(cx - 8, cy - 8)} {P(cx - 2, cy - 25)} Z', fill='#ffffff', stroke=O, stroke_width=1.8))
    s.add(hl(cx - 10, cy - 14, 10, 5, 0.4, -20))
    ex, ey = cx + 18, cy - 6
    s.add(circle(ex, ey, 8, fill='#ffffff', stroke=O, stroke_width=2))
    if sad:
        s.add(circle(ex + 1, ey + 2.5, 4, fill=O))
        s.add(circle(ex - 0.5, ey + 1, 1.4, fill='#ffffff'))
        s.add(path(f'M{P(ex - 8, ey - 2)} A8,8 0 0 1 {P(ex + 8, ey - 2)} Z', fill='#ff8a00', stroke=O, stroke_width=2, stroke_linejoin='round'))
        s.add(path(f'M{P(ex - 7, ey - 13)} L{P(ex + 7, ey - 9)}', stroke=O, stroke_width=2.5, stroke_linecap='round'))
        s.add(path(f'M{P(cx + 30, cy + 10)} C{P(cx + 34, cy + 6)} {P(cx + 38, cy + 8)} {P(cx + 37, cy + 12)}', fill='none', stroke=O, stroke_width=2.5, stroke_linecap='round'))
    else:
        s.add(circle(ex + 1.5, ey, 4.2, fill=O))
        s.add(circle(ex - 0.2, ey - 1.8, 1.5, fill='#ffffff'))
        s.add(path(f'M{P(cx + 27, cy + 5)} C{P(cx + 31, cy + 11)} {P(cx + 36, cy + 10)} {P(cx + 38, cy + 5)}', fill='none', stroke=O, stroke_width=2.5, stroke_linecap='round'))
    s.add(path(f'M{P(cx - 6, cy + 14)} C{P(cx + 2, cy + 26)} {P(cx + 12, cy + 24)} {P(cx + 12, cy + 14)} Z', fill=fin, stroke=O, stroke_width=2.4, stroke_linejoin='round'))

def fish_stranded():
    W, H = 180, 130
    s = Svg(W, H)
    # cracked dry ground patch
    ground = 'M6,112 C20,98 50,94 90,94 C130,94 160,98 174,112 C170,122 150,126 90,126 C30,126 10,122 6,112 Z'
    s.add(path(ground, fill=s.lin([(0, '#f2d7a0'), (1, '#b8925a')], 0, 0, 0, 1), stroke=O, stroke_width=3, stroke_linejoin='round'))
    s.add(path('M40,104 L52,112 L48,120 M52,112 L66,110 M110,102 L118,110 L132,108 M118,110 L116,120 M80,116 L92,120', fill='none', stroke='#8a6d4b', stroke_width=1.8, stroke_linecap='round', stroke_linejoin='round'))
    s.add(ellipse(92, 100, 56, 6, fill=O, opacity=0.18))
    # fish lying a little tilted on its side
    s.body.append('<g transform="rotate(-8 92 70)">')
    fish_body(s, 96, 70, True)
    s.body.append('</g>')
    # sweat drop and heat lines
    s.add(path('M142,36 C138,42 137,47 141,48 C145,49 146,43 142,36 Z', fill='#8ee3f5', stroke=O, stroke_width=1.8))
    for x in (30, 50):
        s.add(path(f'M{x},40 C{x - 4},34 {x + 4},28 {x},22 C{x - 4},16 {x + 4},10 {x},4', fill='none', stroke='#ff8a00', stroke_width=2.5, stroke_linecap='round', opacity=0.6))
    return s.save('minigame/fish_stranded')

def fish_happy():
    W, H = 140, 100
    s = Svg(W, H)
    fish_body(s, 76, 52, False)
    return s.save('minigame/fish_happy')

def stars():
    out = []
    for full in (False, True):
        s = Svg(96, 96)
        d = rstar_d(48, 51, 44, 19, 5, -90, 0.16)
        if full:
            s.add(path(d, fill=s.lin([(0, '#fff6b0'), (0.5, '#ffd54a'), (1, '#ff8a00')]), stroke=O, stroke_width=4.5, stroke_linejoin='round'))
            s.add(path(rstar_d(48, 51, 30, 13, 5, -90, 0.16), fill='none', stroke='#fff6b0', stroke_width=2.5, opacity=0.8))
            s.add(hl(36, 34, 8, 4.5, 0.65, -35))
        else:
            s.add(path(d, fill='#0b2545', fill_opacity=0.5, stroke=O, stroke_width=4.5, stroke_linejoin='round'))
            s.add(path(rstar_d(48, 51, 32, 14, 5, -90, 0.16), fill='none', stroke='#8ee3f5', stroke_width=2.5, opacity=0.45))
        out.append(s.save('minigame/star_full' if full else 'minigame/star_empty'))
    return out

def hot():
    W, H = 200, 40
    s = Svg(W, H)
    s.add(rect(0, 2, W, H - 4, fill=s.lin([(0, '#5b4a3a'), (1, '#2a2230')], 0, 0, 0, 1)))
    s.add(rect(0, 2, W, 3, fill='#8a6d4b', opacity=0.6))
    # glowing coil, period 50 so the plate tiles sideways
    s.add(rect(0, 8, W, 24, fill=s.lin([(0, '#ff5a36', 0), (0.5, '#ff5a36', 0.45), (1, '#ff5a36', 0)], 0, 0, 0, 1)))
    pts = []
    for i in range(0, 9):
        x = i * 25
        pts.append((x, 14 if i % 2 == 0 else 26))
    d = smooth(pts)
    s.add(path(d, fill='none', stroke='#9b1d20', stroke_width=9, stroke_linecap='round'))
    s.add(path(d, fill='none', stroke='#ff8a00', stroke_width=5, stroke_linecap='round'))
    s.add(path(d, fill='none', stroke='#ffe066', stroke_width=2, stroke_linecap='round'))
    s.add(rect(0, H - 5, W, 3, fill=O, opacity=0.5))
    return s.save('minigame/hot')

def level_complete():
    W, H = 640, 360
    s = Svg(W, H)
    # laurel branches either side, a ribbon across the bottom, three star sockets along an arc
    leaf = s.lin([(0, '#a3e07a'), (1, '#2f8f5b')])
    cx0, cy0, R = 320, 180, 215
    for side in (-1, 1):
        angs = [math.radians(222 - 10 * i) for i in range(9)]
        stem = [(cx0 + side * R * math.cos(a) * -1 * -1 if False else cx0 + (R * math.cos(a) if side < 0 else -R * math.cos(a)), cy0 + R * math.sin(a)) for a in angs]
        s.add(path(smooth(stem), fill='none', stroke=O, stroke_width=9, stroke_linecap='round'))
        s.add(path(smooth(stem), fill='none', stroke='#2f8f5b', stroke_width=4, stroke_linecap='round'))
        for i, (x, y) in enumerate(stem[1:]):
            a = angs[i + 1]
            tang = math.degrees(a) + 90
            if side > 0: tang = 180 - tang
            for k in (-1, 1):
                rot = tang + k * 40 * side
                ox, oy = 16 * math.cos(math.radians(rot)), 16 * math.sin(math.radians(rot))
                s.add(ellipse(x + ox, y + oy, 17, 7.5, fill=leaf, stroke=O, stroke_width=2.8, transform=f'rotate({fmt(rot)} {fmt(x + ox)} {fmt(y + oy)})'))
    red = s.lin([(0, '#ff8a8a'), (0.5, '#e63946'), (1, '#9b1d20')], 0, 0, 0, 1)
    for side in (-1, 1):
        x0 = 320 + side * 200
        s.add(poly([(x0 - side * 20, 270), (x0 + side * 80, 270), (x0 + side * 55, 300), (x0 + side * 80, 330), (x0 - side * 20, 330)], fill=red, stroke=O, stroke_width=4.5, stroke_linejoin='round'))
    s.add(path('M130,258 Q320,290 510,258 L510,318 Q320,350 130,318 Z', fill=red, stroke=O, stroke_width=4.5, stroke_linejoin='round'))
    s.add(path('M142,268 Q320,300 498,268', fill='none', stroke='#ffffff', stroke_width=4, opacity=0.4, stroke_linecap='round'))
    # star sockets: the three star sprites sit on these (left, middle raised, right)
    for x, y, R in ((190, 170, 62), (320, 120, 74), (450, 170, 62)):
        s.add(circle(x, y, R, fill=s.lin([(0, '#13315c'), (1, '#0b2545')]), stroke='#ffd54a', stroke_width=6))
        s.add(circle(x, y, R, fill='none', stroke=O, stroke_width=2.5))
        s.add(circle(x, y, R - 8, fill='none', stroke='#56c1e8', stroke_width=2, opacity=0.4))
    return s.save('minigame/level_complete')

def countdown():
    S = 200
    s = Svg(S, S); c = S / 2
    s.add(circle(c, c + 5, 86, fill=O, opacity=0.3))
    s.add(circle(c, c, 86, fill=s.lin([(0, '#13315c'), (1, '#0b2545')]), stroke=O, stroke_width=5))
    s.add(circle(c, c, 74, fill='none', stroke='#56c1e8', stroke_width=6, opacity=0.35))
    s.add(path(f'M{P(c, c - 74)} A74,74 0 1 1 {P(c - 74 * math.sin(math.radians(60)), c - 74 * math.cos(math.radians(60)))}', fill='none', stroke='#ffd54a', stroke_width=8, stroke_linecap='round'))
    s.add(poly([(c - 4, c - 90), (c + 14, c - 74), (c - 4, c - 58)], fill='#ffd54a', stroke=O, stroke_width=3, stroke_linejoin='round', transform=f'rotate(-60 {c} {c})'))
    return s.save('minigame/countdown')

def build():
    return [tap(), glass(), pencil(), stone(), wood(), metal_block(), fish_stranded(), fish_happy()] + stars() + [hot(), level_complete(), countdown()]

if __name__ == '__main__':
    build()
