from lib import *

DIGITS = {
    '0': 'M20,8 C29,8 32,16 32,28 C32,40 29,48 20,48 C11,48 8,40 8,28 C8,16 11,8 20,8 Z',
    '1': 'M12,15 L21,8 L21,48',
    '2': 'M9,16 C10,6 31,5 31,17 C31,28 12,34 9,48 L32,48',
    '3': 'M9,12 C14,5 31,6 31,16 C31,24 24,27 18,27 C25,27 32,30 32,38 C32,50 13,51 8,43',
    '4': 'M26,48 L26,8 L8,35 L33,35',
    '5': 'M31,8 L12,8 L10,25 C15,21 32,21 32,35 C32,50 13,51 8,43',
    '6': 'M29,10 C18,5 8,14 8,32 C8,43 13,48 20,48 C27,48 32,43 32,36 C32,28 27,24 20,24 C14,24 9,28 8,33',
    '7': 'M8,8 L32,8 L16,48',
    '8': 'M20,26 C13,26 10,22 10,17 C10,11 14,8 20,8 C26,8 30,11 30,17 C30,22 27,26 20,26 C12,26 8,31 8,37 C8,44 13,48 20,48 C27,48 32,44 32,37 C32,31 28,26 20,26 Z',
    '9': 'M11,46 C22,51 32,42 32,24 C32,13 27,8 20,8 C13,8 8,13 8,20 C8,28 13,32 20,32 C26,32 31,28 32,23',
    'plus': 'M20,16 L20,40 M8,28 L32,28',
}

def digit(name, d):
    s = Svg(40, 56)
    fill = s.lin([(0, '#ffffff'), (0.45, '#fff2a8'), (1, '#ffb400')], 0, 8, 0, 48, user=True)
    common = dict(fill='none', stroke_linecap='round', stroke_linejoin='round')
    s.add(path(d, stroke=O, stroke_width=15, transform='translate(0 1.5)', opacity=0.45, **common))
    s.add(path(d, stroke=O, stroke_width=15, **common))
    s.add(path(d, stroke=fill, stroke_width=8, **common))
    return s.save(f'hud/digit_{name}')

def score_bar():
    out = []
    W, H = 400, 48
    s = Svg(W, H)
    wood = s.lin([(0, '#ffe8b0'), (0.5, '#f7c873'), (1, '#c98a3c')], 0, 0, 0, 1)
    ring = rrect_d(2, 2, W - 4, H - 4, 22) + ' ' + rrect_d(10, 8, W - 20, H - 16, 16)
    s.add(path(ring, fill=wood, fill_rule='evenodd', stroke=O, stroke_width=3, stroke_linejoin='round'))
    s.add(path(f'M24,5.5 H{W - 24}', stroke='#ffffff', stroke_width=2, opacity=0.6, stroke_linecap='round'))
    # growth steps at one and two thirds of the window
    for t in (1 / 3, 2 / 3):
        x = 10 + (W - 20) * t
        s.add(line(x, 2.5, x, 9, stroke=O, stroke_width=3, stroke_linecap='round'))
        s.add(line(x, H - 9, x, H - 2.5, stroke=O, stroke_width=3, stroke_linecap='round'))
    out.append(s.save('hud/score_bar_frame'))
    s = Svg(W - 20, H - 16)
    s.add(rect(0, 0, W - 20, H - 16, 16, fill='#0b2545', opacity=0.55))
    s.add(rect(2, 2, W - 24, 8, 4, fill='#000000', opacity=0.2))
    out.append(s.save('hud/score_bar_back'))
    s = Svg(W - 20, H - 16)
    s.add(rect(0, 0, W - 20, H - 16, 16, fill=s.lin([(0, '#a3e07a'), (0.55, '#4cc35a'), (1, '#2e8b3e')], 0, 0, 0, 1)))
    s.add(rect(10, 4, W - 40, 7, 3.5, fill='#ffffff', opacity=0.45))
    s.add(rect(0, 24, W - 20, 8, 4, fill=O, opacity=0.15))
    out.append(s.save('hud/score_bar_fill'))
    return out

def lives(n):
    W, H = 176, 60
    s = Svg(W, H)
    s.add(rect(2, 2, W - 4, H - 4, 28, fill=s.lin([(0, '#1d6fa3'), (1, '#0b2545')], 0, 0, 0, 1), stroke=O, stroke_width=3, opacity=0.85))
    s.add(path(f'M22,6 H{W - 22}', stroke='#ffffff', stroke_width=2, opacity=0.3, stroke_linecap='round'))
    for i in range(3):
        cx = 36 + i * 52; cy = 31
        if i < n:
            s.add(path(heart_d(cx, cy, 19), fill=s.lin([(0, '#ff8a8a'), (0.5, '#ff5a5a'), (1, '#b02a2a')]), stroke=O, stroke_width=2.6, stroke_linejoin='round'))
            s.add(hl(cx - 8, cy - 7, 4.5, 2.6, 0.6, -35))
        else:
            s.add(path(heart_d(cx, cy, 17), fill='#0b2545', stroke='#56c1e8', stroke_width=2.4, opacity=0.7, stroke_linejoin='round'))
    return s.save(f'hud/lives_{n}')

def pause():
    s = Svg(80, 80)
    s.add(circle(40, 42, 36, fill=O, opacity=0.35))
    s.add(circle(40, 39, 36, fill=s.lin([(0, '#8cc8ff'), (0.5, '#3aa0ff'), (1, '#1f5fbf')]), stroke=O, stroke_width=3))
    s.add(hl(27, 24, 11, 6, 0.4, -35))
    for x in (29, 45):
        s.add(rect(x, 24, 8, 30, 3.5, fill='#ffffff', stroke=O, stroke_width=2.4))
    return s.save('hud/pause')

def stick():
    s = Svg(220, 220); c = 110
    s.add(circle(c, c, 104, fill=s.rad([(0, '#d6f6ff', 0.10), (0.8, '#8ee3f5', 0.22), (1, '#ffffff', 0.35)]), stroke='#ffffff', stroke_width=5, opacity=0.9))
    s.add(circle(c, c, 104, fill='none', stroke=O, stroke_width=2, opacity=0.5))
    s.add(circle(c, c, 62, fill='none', stroke='#ffffff', stroke_width=2.5, opacity=0.35, stroke_dasharray='8 10'))
    for k in range(4):
        a = k * 90
        s.add(poly([(c, 16), (c - 13, 34), (c + 13, 34)], fill='#ffffff', opacity=0.75, stroke=O, stroke_width=2, stroke_linejoin='round', transform=f'rotate({a} {c} {c})'))
    a = s.save('hud/stick_base')
    s = Svg(96, 96); c = 48
    s.add(circle(c, c + 3, 42, fill=O, opacity=0.3))
    s.add(circle(c, c, 42, fill=s.lin([(0, '#ffffff'), (0.4, '#d6f6ff'), (1, '#56c1e8')]), stroke=O, stroke_width=3))
    s.add(circle(c, c, 28, fill='none', stroke='#2a9dce', stroke_width=2.5, opacity=0.5))
    s.add(hl(33, 30, 12, 7, 0.7, -35))
    b = s.save('hud/stick_knob')
    return [a, b]

def touch_marker():
    s = Svg(72, 72); c = 36
    s.add(circle(c, c, 30, fill='#ffffff', opacity=0.12))
    s.add(circle(c, c, 27, fill='none', stroke=O, stroke_width=7, opacity=0.45))
    s.add(circle(c, c, 27, fill='none', stroke='#ffffff', stroke_width=3.5))
    for k in range(4):
        s.add(line(c, 2, c, 14, stroke='#ffffff', stroke_width=4, stroke_linecap='round', transform=f'rotate({k * 90} {c} {c})'))
    s.add(circle(c, c, 5, fill='#ffffff', stroke=O, stroke_width=2))
    return s.save('hud/touch_marker')

def hint_bubble():
    W, H = 280, 180
    s = Svg(W, H)
    d = ('M40,8 H240 C262,8 272,18 272,40 V112 C272,134 262,144 240,144 H92 L46,174 L58,144 H40 '
         'C18,144 8,134 8,112 V40 C8,18 18,8 40,8 Z')
    s.add(path(d, fill=O, opacity=0.3, transform='translate(0 4)'))
    s.add(path(d, fill=s.lin([(0, '#ffffff'), (1, '#d6f6ff')], 0, 0, 0.3, 1), stroke=O, stroke_width=4, stroke_linejoin='round'))
    s.add(path('M30,22 C40,16 60,15 90,15', fill='none', stroke='#ffffff', stroke_width=5, stroke_linecap='round', opacity=0.9))
    s.add(path('M20,118 C22,128 30,134 44,135 M256,40 V110', fill='none', stroke='#56c1e8', stroke_width=3, stroke_linecap='round', opacity=0.5))
    # "ok to eat" tick badge at the top-right corner
    s.add(circle(258, 22, 17, fill=s.lin([(0, '#7ee08a'), (1, '#2e8b3e')]), stroke=O, stroke_width=3))
    s.add(path('M250,22 L256,29 L267,15', fill='none', stroke='#ffffff', stroke_width=4.5, stroke_linecap='round', stroke_linejoin='round'))
    return s.save('hud/fish_hint_bubble')

def build():
    out = [digit(k, d) for k, d in DIGITS.items()]
    out += score_bar() + [lives(n) for n in range(4)] + [pause()] + stick() + [touch_marker(), hint_bubble()]
    return out

if __name__ == '__main__':
    build()
