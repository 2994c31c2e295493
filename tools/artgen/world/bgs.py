from bgkit import *

def bg1():  # shallow reef
    s = Svg(W, H); rnd = random.Random(101)
    water(s, [(0, '#8ee3f5'), (0.45, '#2a9dce'), (1, '#1d6fa3')])
    surface(s, 0, '#d6f6ff', 0.35)
    rays(s, rnd, 7, 0.2)
    fish_silhouettes(s, rnd, 14, '#134074', 0.18, 200, 520)
    d, _ = ridge_d(rnd, 650, 40, 160)
    s.add(path(d, fill='#2a7fb0', opacity=0.6))
    for x in (40, 330, 520, 880, 1010, 1330, 1560):
        coral_tree(s, x + rnd.uniform(-30, 30), 705, rnd.uniform(35, 60), '#4d8fb8', rnd, 3, outline=False)
    floor(s, rnd, 755, ['#f2d7a0', '#d9b26f'], 12, '#ffffff', 12)
    for x, rx, col, sz in ((90, 110, '#ff6f61', 80), (470, 70, '#ff9e80', 55), (700, 60, '#c04a8a', 48), (1120, 120, '#ff6f61', 85), (1480, 80, '#ff9e80', 62)):
        rock(s, x + 30, 795, rx, rx * 0.5, rnd, s.lin([(0, '#a88a66'), (1, '#5b4a3a')]))
        coral_tree(s, x + rnd.uniform(0, 40), 780, sz, col, rnd, 3)
        if sz > 70:
            coral_tree(s, x + 80, 790, sz * 0.55, '#ffc2d1', rnd, 3)
    for x in (290, 620, 930, 1260, 1540):
        brain_coral(s, x, 820, rnd.uniform(45, 65), 38, '#ffc2d1', rnd)
    for x in (30, 560, 1180):
        grass(s, x, 860, 90, 7, rnd, '#4fbf6f')
    starfish(s, 700, 860, 22, '#ff8a00', 12)
    shell_(s, 1010, 872, 16, '#ffc2d1')
    specks(s, rnd, 40, '#ffffff', 0.35)
    return s.save('backgrounds/bg_1')

def bg2():  # kelp forest
    s = Svg(W, H); rnd = random.Random(202)
    water(s, [(0, '#6cc7c0'), (0.5, '#1f7f8a'), (1, '#0f4a5e')])
    surface(s, 0, '#d6f6ff', 0.25)
    rays(s, rnd, 6, 0.14, '#e8ffe0')
    # far kelp, pale and soft
    for x in range(-20, W + 40, 85):
        kelp(s, x + rnd.uniform(-20, 20), 760, rnd.uniform(420, 620), rnd, '#2c7f7a', '#3f9a8a', 35, outline=False, width=7)
    s.add(rect(0, 0, W, H, fill='#1f7f8a', opacity=0.25))
    fish_silhouettes(s, rnd, 16, '#0b3a4a', 0.22, 180, 520)
    d, _ = ridge_d(rnd, 720, 30, 140)
    s.add(path(d, fill='#3f6f60', opacity=0.8))
    pts = floor(s, rnd, 780, ['#6f6a4a', '#3f3a2a'], 14)
    for x in (80, 300, 520, 1060, 1280, 1520):
        rock(s, x, 800, rnd.uniform(60, 90), 45, rnd, s.lin([(0, '#7f8a80'), (1, '#3f4a44')]))
    # near kelp: left and right groups leave the middle open for play
    for x in (40, 150, 250, 380, 1220, 1350, 1460, 1570):
        kelp(s, x, 880, rnd.uniform(520, 760), rnd, '#2f8f5b', '#4fbf6f', 45)
    for x in (600, 800, 1000):
        kelp(s, x + rnd.uniform(-30, 30), 880, rnd.uniform(200, 300), rnd, '#2f8f5b', '#4fbf6f', 30)
    for x in (460, 720, 940, 1140):
        grass(s, x, 870, 70, 6, rnd, '#a3e07a')
    specks(s, rnd, 45, '#e8ffe0', 0.3)
    return s.save('backgrounds/bg_2')

def bg3():  # sunken ship
    s = Svg(W, H); rnd = random.Random(303)
    water(s, [(0, '#56c1e8'), (0.4, '#1d6fa3'), (1, '#0b2545')])
    surface(s, 0, '#d6f6ff', 0.2)
    rays(s, rnd, 5, 0.13)
    fish_silhouettes(s, rnd, 10, '#0b2545', 0.2, 160, 480)
    d, _ = ridge_d(rnd, 660, 50, 180)
    s.add(path(d, fill='#164a7a', opacity=0.7))
    # wreck: tilted hull across the middle-right, bow resting on the sand
    hull_fill = s.lin([(0, '#7a5a44'), (1, '#3a2a22')])
    s.body.append('<g transform="rotate(-7 860 700)">')
    hull = 'M420,700 C430,620 470,585 560,580 L1230,570 C1300,572 1340,600 1360,640 L1300,760 L500,770 C460,760 430,740 420,700 Z'
    s.add(path(hull, fill=hull_fill, **OL))
    for y in (610, 650, 690, 730):
        s.add(path(f'M450,{y} C700,{y - 8} 1000,{y - 14} 1330,{y - 20}', fill='none', stroke='#2a1e18', stroke_width=3, opacity=0.6))
    s.add(path('M560,580 L1230,570 L1230,552 L575,562 Z', fill='#8a6d4b', **OL))
    for x in range(620, 1200, 110):
        s.add(circle(x, 625, 13, fill='#0b2545', stroke='#c9a36a', stroke_width=4))
    # broken gap in the hull
    s.add(path('M900,700 L940,660 L980,690 L1010,650 L1050,700 L1030,760 L920,760 Z', fill='#0b2545', opacity=0.85))
    # cabin and mast
    s.add(rect(980, 490, 150, 72, 6, fill=hull_fill, **OL))
    s.add(rect(1000, 505, 30, 26, 3, fill='#0b2545')); s.add(rect(1060, 505, 30, 26, 3, fill='#0b2545'))
    s.add(rect(730, 220, 16, 350, 4, fill=s.lin([(0, '#8a6d4b'), (1, '#5b4a3a')], 0, 0, 1, 0), **OL))
    s.add(rect(640, 300, 200, 12, 4, fill='#6b5040', **OL, transform='rotate(12 740 306)'))
    s.add(path('M746,240 L620,560 M746,240 L900,565', fill='none', stroke='#c9a36a', stroke_width=2.5, opacity=0.6))
    # a torn sail hanging off the yard
    s.add(path('M650,292 L830,330 L810,420 C770,400 730,440 700,410 C680,390 660,400 650,380 Z', fill='#d9c9a0', opacity=0.55, **OL))
    s.body.append('</g>')
    floor(s, rnd, 770, ['#d9b26f', '#8a6d4b'], 10, '#f2d7a0', 10)
    # anchor on the sand to the left, chain up to the ship
    s.add(path('M240,640 C280,700 320,760 360,790', fill='none', stroke='#3d4658', stroke_width=6, stroke_dasharray='10 6', stroke_linecap='round'))
    s.add(path('M200,700 V820 M160,790 C170,830 230,830 240,790 M180,716 H220', fill='none', stroke=O, stroke_opacity=0.35, stroke_width=16, stroke_linecap='round'))
    s.add(path('M200,700 V820 M160,790 C170,830 230,830 240,790 M180,716 H220', fill='none', stroke='#6d7588', stroke_width=10, stroke_linecap='round'))
    s.add(circle(200, 690, 12, fill='none', stroke='#6d7588', stroke_width=7))
    for x in (80, 520, 1420, 1540):
        rock(s, x, 815, rnd.uniform(60, 80), 40, rnd, s.lin([(0, '#8a8f9a'), (1, '#4a4f5a')]))
    for x in (40, 470, 1380):
        grass(s, x, 860, 80, 6, rnd, '#4fbf6f')
    # barrel and coins spilled
    s.add(rect(1450, 770, 70, 90, 14, fill=s.lin([(0, '#c98a3c'), (1, '#7a4b1e')], 0, 0, 1, 0), **OL))
    for y in (790, 840):
        s.add(rect(1446, y, 78, 8, 3, fill='#6d7588'))
    for x, y in ((1400, 855), (1420, 868), (1385, 872), (1550, 866)):
        s.add(ellipse(x, y, 9, 4.5, fill='#ffd54a', stroke=O, stroke_width=1.5, stroke_opacity=0.5))
    specks(s, rnd, 35, '#ffffff', 0.3)
    return s.save('backgrounds/bg_3')

def bg4():  # deep trench
    s = Svg(W, H); rnd = random.Random(404)
    water(s, [(0, '#134074'), (0.5, '#0b2545'), (1, '#050f24')])
    rays(s, rnd, 3, 0.06, '#8ee3f5', 600)
    # far cliffs on both sides
    def cliff(side, x_edge, col, rnd, jag=60, top=-10):
        pts = []
        y = top
        while y < H + 20:
            x = x_edge + side * rnd.uniform(0, jag)
            pts.append((x, y)); y += rnd.uniform(60, 110)
        base = 0 if side < 0 else W
        d = smooth(pts) + f' L{base},{H + 20} L{base},{top} Z'
        return d
    s.add(path(cliff(-1, 330, None, rnd, 80), fill='#102a4e'))
    s.add(path(cliff(1, 1270, None, rnd, 80), fill='#102a4e'))
    s.add(path(cliff(-1, 200, None, rnd, 60), fill='#0a1d3a', **OL))
    s.add(path(cliff(1, 1400, None, rnd, 60), fill='#0a1d3a', **OL))
    # ledges with pale edges
    for x, y, w in ((120, 300, 150), (210, 560, 120), (1390, 220, 140), (1330, 500, 160)):
        s.add(path(f'M{x - w / 2},{y} Q{x},{y - 18} {x + w / 2},{y} L{x + w / 2 - 20},{y + 22} L{x - w / 2 + 20},{y + 22} Z', fill='#16335e', **OL))
    # dark chasm floor in the middle
    d, pts = ridge_d(rnd, 800, 16, 140)
    s.add(path(d, fill=s.lin([(0, '#1d3557'), (1, '#0a1428')], 0, 0, 0, 1), **OL))
    # glowing things: tube worms and sparkles
    for x in (360, 470, 1150, 1260):
        for k in range(3):
            tx = x + k * 18; th = rnd.uniform(40, 80)
            s.add(line(tx, 820, tx + rnd.uniform(-6, 6), 820 - th, stroke='#e8e2d0', stroke_width=7, stroke_linecap='round', opacity=0.8))
            s.add(circle(tx, 820 - th, 7, fill='#ff6f61', opacity=0.9))
    for _ in range(70):
        x = rnd.uniform(0, W); y = rnd.uniform(60, 820)
        col = rnd.choice(['#3ddc97', '#56c1e8', '#7a5cff', '#8ee3f5'])
        r = rnd.uniform(1.5, 3.5)
        s.add(circle(x, y, r * 3, fill=col, opacity=0.12))
        s.add(circle(x, y, r, fill=col, opacity=0.8))
    fish_silhouettes(s, rnd, 6, '#000000', 0.35, 200, 600, (22, 40))
    return s.save('backgrounds/bg_4')

def bg5():  # night
    s = Svg(W, H); rnd = random.Random(505)
    water(s, [(0, '#1d4f8a'), (0.35, '#13315c'), (1, '#07142c')])
    # moonlight glow through the surface, soft and wide so stretching does not show
    s.add(rect(0, 0, W, H, fill=s.rad([(0, '#d6f6ff', 0.45), (0.4, '#8ee3f5', 0.15), (1, '#8ee3f5', 0)], 0.55, 0, 0.5)))
    surface(s, 0, '#d6f6ff', 0.22)
    g = s.lin([(0, '#d6f6ff', 0.16), (1, '#d6f6ff', 0)], 0, 0, 0, 1)
    for x, w0, w1, sk in ((760, 60, 260, -120), (880, 40, 200, 40), (960, 70, 300, 160), (640, 30, 160, -260)):
        s.add(poly([(x, -5), (x + w0, -5), (x + w0 / 2 + sk + w1 / 2, 780), (x + w0 / 2 + sk - w1 / 2, 780)], fill=g))
    fish_silhouettes(s, rnd, 10, '#050f24', 0.35, 160, 560)
    d, _ = ridge_d(rnd, 690, 45, 170)
    s.add(path(d, fill='#0f2a4e', opacity=0.9))
    floor(s, rnd, 780, ['#3d4f6a', '#1a2438'], 12, '#8ee3f5', 8)
    for x in (100, 420, 1180, 1500):
        rock(s, x, 810, rnd.uniform(70, 100), 50, rnd, s.lin([(0, '#34456a'), (1, '#141d33')]))
    for x, col in ((260, '#7a5cff'), (620, '#3ddc97'), (990, '#c04a8a'), (1330, '#00b3c7')):
        coral_tree(s, x, 800, rnd.uniform(45, 60), shade(col, -0.35), rnd, 4)
    for x in (50, 760, 1420):
        grass(s, x, 870, 80, 6, rnd, '#1f5a4a')
    # sleeping glow dots and plankton
    for _ in range(60):
        x = rnd.uniform(0, W); y = rnd.uniform(80, 760)
        r = rnd.uniform(1.2, 2.6)
        s.add(circle(x, y, r * 3.5, fill='#8ee3f5', opacity=0.1))
        s.add(circle(x, y, r, fill='#d6f6ff', opacity=0.8))
    return s.save('backgrounds/bg_5')

def bg6():  # coral garden
    s = Svg(W, H); rnd = random.Random(606)
    water(s, [(0, '#8ee3f5'), (0.5, '#3aa8d8'), (1, '#1d6fa3')])
    surface(s, 0, '#ffffff', 0.3)
    rays(s, rnd, 6, 0.18)
    fish_silhouettes(s, rnd, 12, '#1d4f8a', 0.16, 180, 480)
    # far garden: soft pink and violet shapes
    for x in range(0, W + 100, 140):
        coral_tree(s, x + rnd.uniform(-40, 40), 700, rnd.uniform(40, 70), rnd.choice(['#7fb5d8', '#9ab0dc', '#8fc0d0']), rnd, 3, outline=False)
    floor(s, rnd, 745, ['#f2d7a0', '#c9a36a'], 10)
    # fan corals
    for x, col in ((150, '#c04a8a'), (1450, '#7a5cff'), (820, '#ff6f61')):
        coral_tree(s, x, 805, 100, col, rnd, 4, width=22)
    for x, col in ((380, '#ff9e80'), (590, '#ff6f61'), (1050, '#ffb400'), (1250, '#ff9e80')):
        coral_tree(s, x, 795, rnd.uniform(50, 72), col, rnd, 3)
    for x, col in ((280, '#ffc2d1'), (700, '#3ddc97'), (960, '#ffc2d1'), (1350, '#a3e07a')):
        brain_coral(s, x, 830, rnd.uniform(55, 75), 46, col, rnd)
    for x, col in ((480, '#00b3c7'), (1130, '#7a5cff'), (20, '#ff8a00'), (1530, '#ff6f61')):
        tubes(s, x, 860, rnd, col, 4, 100)
    for x in (560, 1180):
        grass(s, x, 880, 70, 6, rnd, '#4fbf6f')
    starfish(s, 880, 872, 20, '#ff5a36', -8)
    specks(s, rnd, 40, '#ffffff', 0.35)
    return s.save('backgrounds/bg_6')

def bg7():  # sandy lagoon
    s = Svg(W, H); rnd = random.Random(707)
    water(s, [(0, '#d6f6ff'), (0.4, '#8ee3f5'), (1, '#2a9dce')])
    surface(s, 0, '#ffffff', 0.4)
    rays(s, rnd, 8, 0.22)
    # caustic net of light on the sand-bright water
    for k in range(9):
        y = 120 + k * 60
        pts = [(x, y + 10 * math.sin(x / 90.0 + k)) for x in range(-40, W + 81, 60)]
        s.add(path(smooth(pts), fill='none', stroke='#ffffff', stroke_width=2, opacity=0.12))
    fish_silhouettes(s, rnd, 12, '#1d6fa3', 0.16, 200, 520, (14, 24))
    # dunes: two rolling layers
    d, _ = ridge_d(rnd, 690, 30, 260, shape=lambda x: 40 * math.sin(x / 260.0))
    s.add(path(d, fill='#f7e3b8', opacity=0.85))
    pts = floor(s, rnd, 770, ['#f7e3b8', '#d9b26f'], 16, '#ffffff', 16)
    for x in (150, 480, 860, 1230, 1520):
        grass(s, x, 860, 120, 9, rnd, '#4fbf6f')
    for x in (320, 1050):
        grass(s, x, 870, 70, 5, rnd, '#a3e07a')
    starfish(s, 640, 850, 26, '#ff8a00', 8)
    starfish(s, 1380, 870, 20, '#ff6f61', -15)
    shell_(s, 250, 868, 20, '#ffc2d1'); shell_(s, 960, 860, 16, '#ffe8b0'); shell_(s, 1130, 878, 14, '#ff9e80')
    for x in (40, 760, 1580):
        rock(s, x, 830, rnd.uniform(50, 70), 34, rnd, s.lin([(0, '#c9a36a'), (1, '#8a6d4b')]))
    specks(s, rnd, 30, '#ffffff', 0.4)
    return s.save('backgrounds/bg_7')

def bg8():  # arctic
    s = Svg(W, H); rnd = random.Random(808)
    water(s, [(0, '#d6f6ff'), (0.35, '#7cc6e0'), (1, '#1d5f8a')])
    rays(s, rnd, 6, 0.18)
    # ice shelf along the top with icicles, uneven so stretching hides nothing
    ice = s.lin([(0, '#ffffff'), (1, '#bfe8f5')], 0, 0, 0, 1)
    pts = [(-40, 0)]
    x = -40
    while x < W + 40:
        x += rnd.uniform(40, 90)
        pts.append((x, rnd.uniform(30, 90) if rnd.random() < 0.6 else rnd.uniform(100, 170)))
    d = 'M-40,-10 L' + ' L'.join(P(*p) for p in pts) + f' L{W + 40},-10 Z'
    s.add(path(d, fill=ice, **OL))
    s.add(path('M0,22 H1600', stroke='#ffffff', stroke_width=5, opacity=0.7))
    # floating icebergs: flat on top, deep and faceted below
    for cx, w, h in ((300, 260, 190), (1240, 320, 230)):
        top = 40
        berg = [(cx - w / 2, top), (cx + w / 2, top), (cx + w * 0.42, top + h * 0.45), (cx + w * 0.2, top + h), (cx - w * 0.1, top + h * 0.85), (cx - w * 0.4, top + h * 0.55)]
        s.add(poly(berg, fill=s.lin([(0, '#e8faff'), (1, '#8ccde6')]), opacity=0.85, **OL))
        s.add(poly([(cx - w * 0.1, top), (cx + w * 0.2, top + h), (cx - w * 0.1, top + h * 0.85), (cx - w * 0.4, top + h * 0.55), (cx - w / 2, top)], fill='#ffffff', opacity=0.35))
    fish_silhouettes(s, rnd, 8, '#134074', 0.18, 260, 560)
    d, _ = ridge_d(rnd, 700, 50, 160)
    s.add(path(d, fill='#9fd3e8', opacity=0.6))
    floor(s, rnd, 775, ['#ffffff', '#a9d8ea'], 14)
    for x in (90, 420, 780, 1130, 1480):
        rock(s, x, 810, rnd.uniform(70, 100), 45, rnd, s.lin([(0, '#e8faff'), (1, '#8ccde6')]))
    for x in (250, 960, 1320):
        for k in range(3):
            s.add(poly([(x + k * 24, 860), (x + k * 24 + 12, 860 - rnd.uniform(50, 90)), (x + k * 24 + 24, 860)], fill=s.lin([(0, '#ffffff'), (1, '#8ee3f5')]), **OL))
    starfish(s, 620, 860, 20, '#ff6f61', 20)
    specks(s, rnd, 50, '#ffffff', 0.6, 200, 760, 1.5, 2.8)
    return s.save('backgrounds/bg_8')

def bg9():  # volcanic vents
    s = Svg(W, H); rnd = random.Random(909)
    water(s, [(0, '#3a2a4a'), (0.5, '#2a1a2a'), (1, '#140a10')])
    rays(s, rnd, 3, 0.05, '#ffc2a0', 600)
    d, _ = ridge_d(rnd, 640, 60, 170)
    s.add(path(d, fill='#2a1822'))
    # far glow on the horizon
    s.add(rect(0, 520, W, 260, fill=s.lin([(0, '#ff5a36', 0), (0.7, '#ff5a36', 0.18), (1, '#ff5a36', 0)], 0, 0, 0, 1)))
    floor(s, rnd, 770, ['#3a2a2a', '#140a0a'], 16)
    # lava cracks
    for _ in range(8):
        x = rnd.uniform(60, W - 60); y = rnd.uniform(800, 880)
        pts = [(x, y)]
        for k in range(4):
            pts.append((pts[-1][0] + rnd.uniform(20, 50), pts[-1][1] + rnd.uniform(-10, 10)))
        dd = 'M' + ' L'.join(P(*p) for p in pts)
        s.add(path(dd, fill='none', stroke='#ff5a36', stroke_width=7, opacity=0.35, stroke_linecap='round', stroke_linejoin='round'))
        s.add(path(dd, fill='none', stroke='#ffb400', stroke_width=2.5, stroke_linecap='round', stroke_linejoin='round'))
    # chimneys with smoke plumes
    for cx, h, w in ((150, 330, 120), (470, 220, 90), (1140, 260, 100), (1450, 380, 130)):
        top = 800 - h
        ch = f'M{P(cx - w / 2, 820)} C{P(cx - w * 0.45, 700)} {P(cx - w * 0.25, top + 40)} {P(cx - w * 0.22, top)} L{P(cx + w * 0.22, top)} C{P(cx + w * 0.25, top + 40)} {P(cx + w * 0.45, 700)} {P(cx + w / 2, 820)} Z'
        s.add(path(ch, fill=s.lin([(0, '#5a4448'), (1, '#1c1216')], 0, 0, 1, 0), **OL))
        for k in range(4):
            yy = top + 40 + k * h * 0.2
            s.add(path(f'M{P(cx - w * 0.3, yy)} q{fmt(w * 0.3)},-8 {fmt(w * 0.6)},0', fill='none', stroke='#2a1a1e', stroke_width=4, opacity=0.7))
        s.add(ellipse(cx, top, w * 0.22, 8, fill='#ffb400'))
        s.add(rect(cx - w * 0.6, top - 40, w * 1.2, 80, fill=s.rad([(0, '#ff8a00', 0.55), (1, '#ff5a36', 0)])))
        # plume: stacked soft puffs drifting up
        for k in range(7):
            py = top - 30 - k * 55; px = cx + math.sin(k * 0.9) * 20 + k * 6
            pr = 22 + k * 9
            s.add(ellipse(px, py, pr * 1.15, pr, fill='#4a3a40', opacity=0.55 - k * 0.06))
    for x in (300, 800, 980, 1300):
        rock(s, x, 815, rnd.uniform(60, 90), 40, rnd, s.lin([(0, '#4a3438'), (1, '#1c1216')]))
    for x in (700, 860):
        for k in range(3):
            tx = x + k * 16; th = rnd.uniform(40, 70)
            s.add(line(tx, 840, tx + rnd.uniform(-6, 6), 840 - th, stroke='#e8e2d0', stroke_width=6, stroke_linecap='round', opacity=0.8))
            s.add(circle(tx, 840 - th, 6, fill='#e63946'))
    for _ in range(45):
        x = rnd.uniform(0, W); y = rnd.uniform(80, 780)
        s.add(circle(x, y, rnd.uniform(1.5, 3), fill=rnd.choice(['#ffb400', '#ff8a00', '#ffe066']), opacity=rnd.uniform(0.4, 0.9)))
    return s.save('backgrounds/bg_9')

def build():
    return [bg1(), bg2(), bg3(), bg4(), bg5(), bg6(), bg7(), bg8(), bg9()]

if __name__ == '__main__':
    build()
