from lib import *

def bubble_back(s, cx, cy, r, tint):
    s.add(circle(cx, cy, r, fill=s.rad([(0, '#ffffff', 0.14), (0.7, tint, 0.36), (1, tint, 0.70)], 0.42, 0.38, 0.62),
                 stroke=O, stroke_width=2.7))

def bubble_front(s, cx, cy, r):
    # rim shine and one highlight blob, top-left
    s.add(path(f'M{P(cx - r*0.78, cy + r*0.05)} A{r*0.8},{r*0.8} 0 0 1 {P(cx - r*0.1, cy - r*0.78)}',
               fill='none', stroke='#ffffff', stroke_width=r*0.11, stroke_linecap='round', opacity=0.7))
    s.add(hl(cx - r*0.42, cy - r*0.5, r*0.16, r*0.09, 0.8, -40))
    s.add(path(f'M{P(cx + r*0.25, cy + r*0.86)} A{r*0.9},{r*0.9} 0 0 0 {P(cx + r*0.86, cy + r*0.2)}',
               fill='none', stroke=O, stroke_width=r*0.09, stroke_linecap='round', opacity=0.18))

def slow():
    s = Svg(84, 84); c = 42; r = 38
    bubble_back(s, c, c, r, '#56c1e8')
    # hourglass: wooden caps, glass bulbs, sand
    glass = s.lin([(0, '#ffffff', 0.95), (1, '#d6f6ff', 0.85)])
    sand = s.lin([(0, '#f2d7a0'), (1, '#d9b26f')], 0, 0, 0, 1)
    wood = s.lin([(0, '#f7c873'), (1, '#c98a3c')], 0, 0, 0, 1)
    s.add(path('M27,24 C27,36 38,39 38,42 C38,45 27,48 27,60 L57,60 C57,48 46,45 46,42 C46,39 57,36 57,24 Z',
               fill=glass, stroke=O, stroke_width=2.2, stroke_linejoin='round'))
    s.add(path('M31,30 L53,30 C52,36 44,38 42,41 C40,38 32,36 31,30 Z', fill=sand))
    s.add(path('M42,46 L42,50', stroke=sand, stroke_width=2, stroke_linecap='round'))
    s.add(path('M30,58 C33,52 51,52 54,58 Z', fill=sand))
    s.add(rect(22, 18, 40, 7, 3, fill=wood, stroke=O, stroke_width=2.2))
    s.add(rect(22, 59, 40, 7, 3, fill=wood, stroke=O, stroke_width=2.2))
    s.add(path('M31,28 C31,34 35,37 37,39', fill='none', stroke='#ffffff', stroke_width=2, stroke_linecap='round', opacity=0.9))
    bubble_front(s, c, c, r)
    return s.save('items/slow')

def speed():
    s = Svg(84, 84); c = 42; r = 38
    bubble_back(s, c, c, r, '#ffb400')
    bolt = s.lin([(0, '#fff6b0'), (0.5, '#ffd54a'), (1, '#ff8a00')])
    d = 'M48,12 L24,46 L39,46 L33,72 L60,35 L45,35 L52,12 Z'
    s.add(path(d, fill=bolt, stroke=O, stroke_width=2.6, stroke_linejoin='round'))
    s.add(path('M46,17 L30,42', stroke='#ffffff', stroke_width=2.2, stroke_linecap='round', opacity=0.8))
    bubble_front(s, c, c, r)
    return s.save('items/speed')

def life():
    s = Svg(84, 84); c = 42; r = 38
    bubble_back(s, c, c, r, '#ff9e80')
    s.add(path(heart_d(42, 45, 21), fill=s.lin([(0, '#ff8a8a'), (1, '#e63946')]), stroke=O, stroke_width=2.6, stroke_linejoin='round'))
    s.add(path(heart_d(42, 45, 21), fill='none', stroke=O, stroke_width=0, opacity=0))
    s.add(hl(33, 36, 5.5, 3.5, 0.7, -35))
    # small plus badge
    s.add(circle(62, 24, 9, fill=s.lin([(0, '#7ee08a'), (1, '#2e8b3e')]), stroke=O, stroke_width=2))
    s.add(path('M62,19 V29 M57,24 H67', stroke='#ffffff', stroke_width=3, stroke_linecap='round'))
    bubble_front(s, c, c, r)
    return s.save('items/life')

def oneup():
    s = Svg(84, 84); c = 42; r = 38
    bubble_back(s, c, c, r, '#3ddc97')
    s.add(path(rstar_d(42, 52, 14, 6.5, 5, -90, 0.15), fill=s.lin([(0, '#fff6b0'), (1, '#ffb400')]), stroke=O, stroke_width=2, stroke_linejoin='round'))
    arrow = 'M42,13 L60,33 L50,33 L50,44 L34,44 L34,33 L24,33 Z'
    s.add(path(arrow, fill=s.lin([(0, '#a3e07a'), (1, '#2f8f5b')]), stroke=O, stroke_width=2.6, stroke_linejoin='round'))
    s.add(path('M41,18 L30,30', stroke='#ffffff', stroke_width=2, stroke_linecap='round', opacity=0.8))
    # small sparkles
    for (x, y, k) in ((22, 52, 4), (63, 50, 3.5)):
        s.add(path(f'M{x},{y-k} Q{x},{y} {x+k},{y} Q{x},{y} {x},{y+k} Q{x},{y} {x-k},{y} Q{x},{y} {x},{y-k} Z', fill='#ffffff', opacity=0.95))
    bubble_front(s, c, c, r)
    return s.save('items/oneup')

def bomb():
    s = Svg(88, 88); c = 44; r = 27
    body = s.lin([(0, '#5a6478'), (0.55, '#2e3648'), (1, '#161c2a')])
    cap = s.lin([(0, '#c9ced8'), (1, '#6d7588')])
    horns = []
    for k in range(8):
        a = math.radians(-90 + k * 45)
        horns.append(a)
    # horns first (under the body)
    for a in horns:
        x0, y0 = c + math.cos(a) * (r - 4), c + math.sin(a) * (r - 4)
        x1, y1 = c + math.cos(a) * (r + 8), c + math.sin(a) * (r + 8)
        s.add(line(x0, y0, x1, y1, stroke=O, stroke_width=13, stroke_linecap='round'))
        s.add(line(x0, y0, x1, y1, stroke='#5a6478', stroke_width=8, stroke_linecap='round'))
    for a in horns:
        x1, y1 = c + math.cos(a) * (r + 8.5), c + math.sin(a) * (r + 8.5)
        s.add(circle(x1, y1, 3.6, fill=cap, stroke=O, stroke_width=2))
    s.add(circle(c, c, r, fill=body, stroke=O, stroke_width=2.8))
    # welded seam and rivets
    s.add(path(f'M{P(c - r, c)} Q{P(c, c + 9)} {P(c + r, c)}', fill='none', stroke=O, stroke_width=1.7, opacity=0.7))
    for t in (-0.6, -0.2, 0.2, 0.6):
        x = c + t * r; y = c + 4.5 * (1 - t * t) + 0.5
        s.add(circle(x, y + 3, 1.5, fill='#8a93a6', opacity=0.9))
    # warning light
    s.add(circle(c + 9, c - 12, 5, fill=s.rad([(0, '#ffe0e0'), (0.5, '#ff5a5a'), (1, '#9b1d20')], 0.4, 0.35, 0.6), stroke=O, stroke_width=1.6))
    s.add(hl(c - 10, c - 12, 8, 4.5, 0.4, -35))
    s.add(path(f'M{P(c + r*0.2, c + r*0.95)} A{r},{r} 0 0 0 {P(c + r*0.95, c + r*0.25)}', fill='none', stroke='#000000', stroke_width=4, opacity=0.18, stroke_linecap='round'))
    return s.save('items/bomb')

def build():
    return [slow(), speed(), life(), oneup(), bomb()]

if __name__ == '__main__':
    for p in build(): print(p)
