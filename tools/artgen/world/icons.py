from lib import *
from ui import coin_icon

W = 64
WHITE = '#ffffff'

def new():
    return Svg(W, W)

def solid(s, d, fill=WHITE, w=3.2, **a):
    s.add(path(d, fill=fill, stroke=O, stroke_width=w, stroke_linejoin='round', stroke_linecap='round', **a))

def stroke_glyph(s, d, w=7, col=WHITE):
    s.add(path(d, fill='none', stroke=O, stroke_width=w + 6, stroke_linecap='round', stroke_linejoin='round'))
    s.add(path(d, fill='none', stroke=col, stroke_width=w, stroke_linecap='round', stroke_linejoin='round'))

def save(s, name): return s.save('icons/' + name)

def gold(s): return s.lin([(0, '#fff2a8'), (0.5, '#ffd54a'), (1, '#e0a800')])

def play():
    s = new(); solid(s, 'M22,13 C22,10 25,9 27,10 L51,29 C53,30.5 53,33.5 51,35 L27,54 C25,55 22,54 22,51 Z'); return save(s, 'play')

def pause():
    s = new(); solid(s, rrect_d(16, 13, 12, 38, 4)); solid(s, rrect_d(36, 13, 12, 38, 4)); return save(s, 'pause')

def home():
    s = new()
    solid(s, 'M32,10 L56,31 C57,32 56,34 55,34 L49,34 L49,53 L38,53 L38,41 L26,41 L26,53 L15,53 L15,34 L9,34 C8,34 7,32 8,31 Z')
    s.add(rect(40, 12, 6, 12, 1.5, fill=WHITE, stroke=O, stroke_width=3))
    solid(s, 'M32,10 L56,31 C57,32 56,34 55,34 L49,34 L49,53 L38,53 L38,41 L26,41 L26,53 L15,53 L15,34 L9,34 C8,34 7,32 8,31 Z')
    return save(s, 'home')

def arrow_head(s, x, y, ang, size=12):
    a = math.radians(ang)
    tip = (x + size * math.cos(a), y + size * math.sin(a))
    l = (x + size * 0.9 * math.cos(a + 2.2), y + size * 0.9 * math.sin(a + 2.2))
    r = (x + size * 0.9 * math.cos(a - 2.2), y + size * 0.9 * math.sin(a - 2.2))
    solid(s, pts_d([tip, l, r]))

def replay():
    s = new()
    cx, cy, R = 32, 34, 17
    a0, a1 = math.radians(-60), math.radians(200)
    x0, y0 = cx + R * math.cos(a0), cy + R * math.sin(a0)
    x1, y1 = cx + R * math.cos(a1), cy + R * math.sin(a1)
    d = f'M{P(x0, y0)} A{R},{R} 0 1 1 {P(x1, y1)}'
    stroke_glyph(s, d, 7)
    arrow_head(s, x0 - 2, y0 - 2, -60 - 90, 13)
    s.add(path(d, fill='none', stroke=WHITE, stroke_width=7, stroke_linecap='round'))
    return save(s, 'replay')

def next_(name='next', flip=False):
    s = new()
    d = 'M12,26 H32 V14 C32,12 34,11 35.5,12.5 L53,30 C54,31 54,33 53,34 L35.5,51.5 C34,53 32,52 32,50 V38 H12 C10,38 9,37 9,35 V29 C9,27 10,26 12,26 Z'
    solid(s, d, transform='translate(64 0) scale(-1 1)' if flip else None)
    return save(s, name)

def close():
    s = new(); stroke_glyph(s, 'M19,19 L45,45 M45,19 L19,45', 9); return save(s, 'close')

def check():
    s = new(); stroke_glyph(s, 'M15,33 L27,45 L49,20', 9); return save(s, 'check')

def map_():
    s = new()
    panels = [[(8, 16), (24, 10), (24, 50), (8, 56)], [(24, 10), (40, 16), (40, 56), (24, 50)], [(40, 16), (56, 10), (56, 50), (40, 56)]]
    fills = ['#ffe8b0', '#f7c873', '#ffe8b0']
    for p, f in zip(panels, fills):
        solid(s, pts_d(p), f, 3)
    s.add(path('M14,46 C20,40 22,30 30,32 C38,34 40,26 46,22', fill='none', stroke='#e63946', stroke_width=3, stroke_dasharray='4 4', stroke_linecap='round'))
    s.add(path('M45,16 L51,22 M51,16 L45,22', stroke='#e63946', stroke_width=3.5, stroke_linecap='round'))
    return save(s, 'map')

def share():
    s = new()
    pts = [(44, 16), (19, 32), (44, 48)]
    stroke_glyph(s, f'M{P(*pts[0])} L{P(*pts[1])} L{P(*pts[2])}', 4)
    for x, y in pts:
        s.add(circle(x, y, 9, fill=WHITE, stroke=O, stroke_width=3.2))
    return save(s, 'share')

def rate():
    s = new()
    solid(s, 'M14,10 H50 C55,10 58,13 58,18 V40 C58,45 55,48 50,48 H30 L18,57 L20,48 H14 C9,48 6,45 6,40 V18 C6,13 9,10 14,10 Z')
    solid(s, rstar_d(32, 30, 15, 6.5, 5, -90, 0.15), gold(s), 2.4)
    return save(s, 'rate')

def video():
    s = new()
    solid(s, rrect_d(6, 18, 38, 30, 6))
    solid(s, 'M44,28 L58,19 V47 L44,38 Z')
    s.add(path('M19,25 L31,33 L19,41 Z', fill='#e63946', stroke=O, stroke_width=2, stroke_linejoin='round'))
    s.add(circle(16, 12, 6, fill=WHITE, stroke=O, stroke_width=3))
    s.add(circle(32, 12, 6, fill=WHITE, stroke=O, stroke_width=3))
    return save(s, 'video')

def gift():
    s = new()
    red = s.lin([(0, '#ff8a8a'), (1, '#b02a2a')])
    # bow loops
    solid(s, 'M32,20 C24,6 10,10 16,19 C19,22 26,21 32,20 Z', gold(s), 3)
    solid(s, 'M32,20 C40,6 54,10 48,19 C45,22 38,21 32,20 Z', gold(s), 3)
    solid(s, rrect_d(10, 30, 44, 26, 3), red, 3.2)
    solid(s, rrect_d(7, 20, 50, 12, 3), red, 3.2)
    s.add(rect(28, 20, 8, 36, fill='#ffd54a', stroke=O, stroke_width=2.4))
    s.add(rect(13, 23, 12, 3, 1.5, fill=WHITE, opacity=0.5))
    return save(s, 'gift')

def settings():
    s = new()
    cx = cy = 32
    n = 8; Ro, Ri = 26, 20
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        for da, r in ((-0.2, Ri), (-0.13, Ro), (0.13, Ro), (0.2, Ri)):
            pts.append((cx + r * math.cos(a + da), cy + r * math.sin(a + da)))
    d = pts_d(pts) + ' ' + circle_d(cx, cy, 8, True)
    solid(s, d, WHITE, 3.2, fill_rule='evenodd')
    return save(s, 'settings')

def note(s):
    parts = [ellipse(19, 48, 9, 7, transform='rotate(-20 19 48)'), ellipse(45, 42, 9, 7, transform='rotate(-20 45 42)'),
             rect(23, 14, 6, 34), rect(49, 8, 6, 34), path('M23,12 L55,5 L55,16 L23,23 Z')]
    for p in parts:
        s.add(p.replace('/>', f' fill="{O}" stroke="{O}" stroke-width="6.4" stroke-linejoin="round"/>'))
    for p in parts:
        s.add(p.replace('/>', ' fill="#ffffff"/>'))

def music(on):
    s = new(); note(s)
    if not on:
        stroke_glyph(s, 'M10,10 L54,54', 6, '#ff5a5a')
    return save(s, 'music_on' if on else 'music_off')

def speaker(s):
    solid(s, 'M8,24 H18 L32,12 C33,11 35,12 35,13 V51 C35,52 33,53 32,52 L18,40 H8 C7,40 6,39 6,38 V26 C6,25 7,24 8,24 Z')

def sound(on):
    s = new(); speaker(s)
    if on:
        stroke_glyph(s, 'M42,24 C46,28 46,36 42,40', 4.5)
        stroke_glyph(s, 'M48,17 C56,25 56,39 48,47', 4.5)
    else:
        stroke_glyph(s, 'M42,24 L56,40 M56,24 L42,40', 5, '#ff5a5a')
    return save(s, 'sound_on' if on else 'sound_off')

def control_touch():
    s = new()
    for r, op in ((12, 0.9), (19, 0.55)):
        s.add(path(f'M{P(26 - r, 17)} A{r},{r} 0 0 1 {P(26 + r, 17)}', fill='none', stroke=WHITE, stroke_width=3, opacity=op, stroke_linecap='round'))
    d = ('M22,18 C22,14 30,14 30,18 V34 L44,36 C50,37 52,41 51,46 L49,56 C49,58 47,60 45,60 H28 C26,60 25,59 24,58 '
         'L13,44 C11,41 13,37 17,38 L22,41 Z')
    solid(s, d)
    s.add(path('M36,36 V44 M43,37 V45', stroke=O, stroke_width=2, stroke_linecap='round', opacity=0.6))
    return save(s, 'control_touch')

def control_tilt():
    s = new()
    stroke_glyph(s, 'M10,22 C12,12 20,7 28,6', 4)
    arrow_head(s, 28, 6, 0, 9)
    stroke_glyph(s, 'M54,42 C52,52 44,57 36,58', 4)
    arrow_head(s, 36, 58, 180, 9)
    g = rrect_d(20, 12, 24, 40, 5)
    solid(s, g, WHITE, 3.2, transform='rotate(-25 32 32)')
    s.add(path(rrect_d(24, 17, 16, 28, 2), fill='#56c1e8', stroke=O, stroke_width=2, transform='rotate(-25 32 32)'))
    s.add(circle(32, 48.5, 1.8, fill=O, transform='rotate(-25 32 32)'))
    return save(s, 'control_tilt')

def control_gamepad():
    s = new()
    d = ('M18,18 H46 C54,18 58,26 60,36 C62,46 60,52 55,52 C51,52 48,47 44,42 H20 C16,47 13,52 9,52 '
         'C4,52 2,46 4,36 C6,26 10,18 18,18 Z')
    solid(s, d)
    s.add(path('M17,24 V36 M11,30 H23', stroke=O, stroke_width=4.5, stroke_linecap='round'))
    s.add(circle(44, 26, 3.5, fill='#4cc35a', stroke=O, stroke_width=1.8))
    s.add(circle(50, 32, 3.5, fill='#ff5a5a', stroke=O, stroke_width=1.8))
    s.add(circle(38, 32, 3.5, fill='#3aa0ff', stroke=O, stroke_width=1.8))
    s.add(circle(44, 38, 3.5, fill='#ffd54a', stroke=O, stroke_width=1.8))
    return save(s, 'control_gamepad')

def shop():
    s = new()
    stroke_glyph(s, 'M22,24 V18 C22,8 42,8 42,18 V24', 3.5)
    solid(s, 'M12,22 H52 L55,54 C55,56 54,58 52,58 H12 C10,58 9,56 9,54 Z')
    s.add(circle(22, 26, 2.5, fill=O)); s.add(circle(42, 26, 2.5, fill=O))
    coin_icon(s, 44, 46, 11)
    return save(s, 'shop')

def tank():
    s = new()
    glass = s.lin([(0, '#ffffff', 0.9), (1, '#d6f6ff', 0.8)], 0, 0, 1, 1)
    bowl = 'M18,12 H46 C46,16 44,17 44,19 C54,24 58,32 58,40 C58,52 48,58 32,58 C16,58 6,52 6,40 C6,32 10,24 20,19 C20,17 18,16 18,12 Z'
    solid(s, bowl, glass, 3.2)
    water = s.lin([(0, '#56c1e8'), (1, '#1d6fa3')], 0, 0, 0, 1)
    s.add(path('M8.5,34 C16,31 48,31 55.5,34 C57,38 57,44 55,48 C51,55 43,56 32,56 C21,56 13,55 9,48 C7,44 7,38 8.5,34 Z', fill=water))
    s.add(ellipse(34, 44, 9, 6, fill='#ff8a00', stroke=O, stroke_width=2))
    s.add(path('M25,44 L18,39 L18,49 Z', fill='#ffb400', stroke=O, stroke_width=2, stroke_linejoin='round'))
    s.add(circle(38, 42.5, 1.8, fill=O))
    s.add(path('M14,28 C12,32 12,36 13,40', fill='none', stroke=WHITE, stroke_width=3, stroke_linecap='round', opacity=0.8))
    s.add(path(bowl, fill='none', stroke=O, stroke_width=3.2, stroke_linejoin='round'))
    return save(s, 'tank')

def language():
    s = new()
    s.add(circle(32, 32, 25, fill=s.lin([(0, '#8ee3f5'), (1, '#1d6fa3')]), stroke=O, stroke_width=3.2))
    # land blobs
    s.add(path('M17,20 C22,15 30,17 29,23 C28,28 21,27 22,33 C23,38 17,40 13,35 C10,30 12,24 17,20 Z', fill='#4fbf6f', stroke=O, stroke_width=1.8))
    s.add(path('M38,30 C44,27 52,31 50,38 C48,45 41,50 37,45 C34,41 33,33 38,30 Z', fill='#4fbf6f', stroke=O, stroke_width=1.8))
    s.add(ellipse(32, 32, 11, 25, fill='none', stroke=WHITE, stroke_width=1.8, opacity=0.7))
    s.add(path('M8,32 H56 M12,20 H52 M12,44 H52', stroke=WHITE, stroke_width=1.8, opacity=0.7))
    s.add(hl(22, 18, 7, 4, 0.45, -35))
    return save(s, 'language')

def coin():
    s = new(); coin_icon(s, 31, 31, 25); return save(s, 'coin')

def lock(open_=False):
    s = new()
    shackle = 'M20,30 V20 C20,6 44,6 44,20 V30' if not open_ else 'M20,30 V13 C20,-1 44,-1 44,13 V17'
    tr = None
    s.add(path(shackle, fill='none', stroke=O, stroke_width=11, stroke_linecap='round', transform=tr))
    s.add(path(shackle, fill='none', stroke='#dfe5ee', stroke_width=5, stroke_linecap='round', transform=tr))
    solid(s, rrect_d(12, 28, 40, 30, 6), gold(s), 3.2)
    s.add(circle(32, 40, 4.5, fill=O)); s.add(rect(30.3, 41, 3.4, 9, 1.7, fill=O))
    s.add(rect(16, 31, 14, 3.5, 1.7, fill=WHITE, opacity=0.55))
    return save(s, 'unlock' if open_ else 'lock')

def star(full):
    s = new()
    d = rstar_d(32, 34, 28, 12.5, 5, -90, 0.16)
    if full:
        solid(s, d, s.lin([(0, '#fff6b0'), (0.5, '#ffd54a'), (1, '#ff8a00')]), 3.2)
        s.add(hl(24, 24, 5, 2.8, 0.65, -35))
    else:
        solid(s, d, '#0b2545', 3.2, fill_opacity=0.55)
        s.add(path(rstar_d(32, 34, 21, 9.4, 5, -90, 0.16), fill='none', stroke='#56c1e8', stroke_width=1.8, opacity=0.6))
    return save(s, 'star_full' if full else 'star_empty')

def hint():
    s = new()
    bulb = s.lin([(0, '#fff6b0'), (0.6, '#ffd54a'), (1, '#ff8a00')])
    solid(s, 'M32,6 C44,6 51,15 51,25 C51,33 46,37 43,42 V46 H21 V42 C18,37 13,33 13,25 C13,15 20,6 32,6 Z', bulb)
    solid(s, rrect_d(21, 46, 22, 6, 2), '#c4ccd8', 2.6)
    solid(s, rrect_d(23, 52, 18, 6, 2), '#c4ccd8', 2.6)
    s.add(path('M26,34 L30,26 L34,32 L38,24', fill='none', stroke='#ff8a00', stroke_width=2.2, stroke_linecap='round', stroke_linejoin='round'))
    s.add(hl(23, 16, 5, 3, 0.7, -35))
    return save(s, 'hint')

def leaderboard():
    s = new()
    solid(s, rrect_d(24, 18, 16, 40, 2), gold(s))
    solid(s, rrect_d(6, 30, 18, 28, 2), s.lin([(0, '#ffffff'), (1, '#a9b4c4')]))
    solid(s, rrect_d(40, 38, 18, 20, 2), s.lin([(0, '#ffc9a0'), (1, '#c98a3c')]))
    solid(s, rstar_d(32, 10, 8, 3.5, 5, -90, 0.12), WHITE, 2.2)
    return save(s, 'leaderboard')

def trophy():
    s = new()
    g = gold(s)
    stroke_glyph(s, 'M16,14 C6,14 6,30 20,32 M48,14 C58,14 58,30 44,32', 3, '#ffd54a')
    solid(s, 'M15,8 H49 C49,28 42,37 32,38 C22,37 15,28 15,8 Z', g)
    solid(s, rrect_d(28, 37, 8, 10, 1), g, 2.6)
    solid(s, rrect_d(18, 46, 28, 10, 3), s.lin([(0, '#c98a3c'), (1, '#7a4b1e')]), 3)
    s.add(path('M21,13 C21,22 24,28 28,32', fill='none', stroke=WHITE, stroke_width=3, stroke_linecap='round', opacity=0.6))
    return save(s, 'trophy')

def invite():
    s = new()
    s.add(circle(26, 20, 10, fill=WHITE, stroke=O, stroke_width=3.2))
    solid(s, 'M8,54 C8,40 16,33 26,33 C36,33 44,40 44,54 Z')
    s.add(circle(48, 20, 11, fill=s.lin([(0, '#7ee08a'), (1, '#2e8b3e')]), stroke=O, stroke_width=3))
    s.add(path('M48,14 V26 M42,20 H54', stroke=WHITE, stroke_width=3.5, stroke_linecap='round'))
    return save(s, 'invite')

def more():
    s = new()
    for i in range(3):
        for j in range(3):
            solid(s, rrect_d(8 + i * 17, 8 + j * 17, 13, 13, 4), WHITE, 2.6)
    return save(s, 'more')

def skip():
    s = new()
    solid(s, 'M8,16 C8,14 10,13 12,14 L30,28 C32,30 32,34 30,36 L12,50 C10,51 8,50 8,48 Z')
    solid(s, 'M28,16 C28,14 30,13 32,14 L50,28 C52,30 52,34 50,36 L32,50 C30,51 28,50 28,48 Z')
    solid(s, rrect_d(50, 14, 8, 36, 3))
    return save(s, 'skip')

def info():
    s = new()
    s.add(circle(32, 32, 25, fill=s.lin([(0, '#8cc8ff'), (1, '#1f5fbf')]), stroke=O, stroke_width=3.2))
    s.add(circle(32, 19, 4.5, fill=WHITE, stroke=O, stroke_width=1.5))
    s.add(rect(28, 27, 8, 20, 3, fill=WHITE, stroke=O, stroke_width=1.5))
    return save(s, 'info')

def build():
    out = [play(), pause(), home(), replay(), next_(), next_('back', True), close(), check(), map_(), share(), rate(),
           video(), gift(), settings(), music(True), music(False), sound(True), sound(False), control_touch(),
           control_tilt(), control_gamepad(), shop(), tank(), language(), coin(), lock(), lock(True), star(False),
           star(True), hint(), leaderboard(), trophy(), invite(), more(), skip(), info()]
    return out

if __name__ == '__main__':
    build()
