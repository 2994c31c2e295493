from lib import *

BTN = {
    'green': ('#4cc35a', '#2e8b3e'),
    'blue': ('#3aa0ff', '#1f5fbf'),
    'red': ('#ff5a5a', '#b02a2a'),
    'gold': ('#ffd54a', '#c99a00'),
    'gray': ('#a9b4c4', '#5e6b80'),
}

def button(col, shape, pressed):
    light, dark = BTN[col]
    if shape == 'wide': W, H, r = 280, 100, 32
    else: W, H, r = 112, 122, 52
    s = Svg(W, H)
    lip = 3 if pressed else 10
    top = 4 + (7 if pressed else 0)
    fh = H - 8 - 10  # face height (round: a circle of 104)
    sw_ = 3.5
    face_d = rrect_d(4, top, W - 8, fh, r)
    lip_d = rrect_d(4, top + lip, W - 8, fh, r)
    s.add(path(rrect_d(4, top + lip + 3, W - 8, fh, r), fill=O, opacity=0.25))
    s.add(path(lip_d, fill=shade(dark, -0.25), stroke=O, stroke_width=sw_))
    if pressed:
        face = s.lin([(0, shade(light, -0.08)), (1, dark)], 0, 0, 0, 1)
    else:
        face = s.lin([(0, shade(light, 0.35)), (0.5, light), (1, shade(light, -0.12))], 0, 0, 0, 1)
    s.add(path(face_d, fill=face, stroke=O, stroke_width=sw_))
    cx = W / 2
    if shape == 'round':
        if not pressed:
            s.add(ellipse(cx, top + fh * 0.26, fh * 0.34, fh * 0.16, fill='#ffffff', opacity=0.3))
        else:
            rr = fh / 2 - 5
            s.add(path(f'M{P(cx - rr * 0.8, top + fh / 2 - rr * 0.6)} A{rr},{rr} 0 0 1 {P(cx + rr * 0.8, top + fh / 2 - rr * 0.6)}',
                       fill='none', stroke=O, stroke_width=5, opacity=0.15, stroke_linecap='round'))
    elif not pressed:
        s.add(path(rrect_d(14, top + 6, W - 28, fh * 0.36, r * 0.6), fill='#ffffff', opacity=0.3))
    else:
        s.add(path(rrect_d(14, top + 3, W - 28, 6, 3), fill=O, opacity=0.15))
    if shape == 'round':
        s.add(hl(W * 0.3, top + fh * 0.27, 10, 5.5, 0.45 if not pressed else 0.2, -35))
    name = f'ui/button_{col}_{shape}' + ('_pressed' if pressed else '')
    return s.save(name)

def wood_panel(W, H, name, r=40, border=22):
    s = Svg(W, H)
    s.add(path(rrect_d(6, 12, W - 12, H - 14, r), fill=O, opacity=0.3))
    s.add(path(rrect_d(4, 4, W - 8, H - 12, r), fill=s.lin([(0, '#f7c873'), (0.5, '#e0a657'), (1, '#c98a3c')]), stroke=O, stroke_width=5))
    s.add(path(rrect_d(14, 10, W - 28, 10, 5), fill='#ffffff', opacity=0.35))
    ix, iy, iw, ih = border, border, W - 2 * border, H - 12 - 2 * border + 4
    s.add(path(rrect_d(ix, iy, iw, ih, r - 14), fill=s.lin([(0, '#fff6dc'), (1, '#ffe8b0')], 0, 0, 0, 1), stroke='#7a4b1e', stroke_width=4))
    s.add(path(rrect_d(ix + 4, iy + 4, iw - 8, 14, 7), fill='#c98a3c', opacity=0.18))
    # inner bevel line on the wood
    s.add(path(rrect_d(border * 0.45, border * 0.45, W - border * 0.9, H - 12 - border * 0.9, r - 8), fill='none', stroke='#ffe8b0', stroke_width=2.5, opacity=0.55))
    return s.save(name)

def dark_panel():
    W, H = 600, 220
    s = Svg(W, H)
    s.add(path(rrect_d(4, 4, W - 8, H - 8, 36), fill='#0b2545', opacity=0.82, stroke=O, stroke_width=4))
    s.add(path(rrect_d(12, 12, W - 24, H - 24, 28), fill='none', stroke='#56c1e8', stroke_width=3, opacity=0.5))
    return s.save('ui/panel_dark')

def ribbon():
    W, H = 640, 130
    s = Svg(W, H)
    blue = s.lin([(0, '#8cc8ff'), (0.5, '#3aa0ff'), (1, '#1f5fbf')], 0, 0, 0, 1)
    for side in (-1, 1):
        x0 = W / 2 + side * 255
        tail = [(x0 - side * 30, 50), (x0 + side * 62, 50), (x0 + side * 40, 82), (x0 + side * 62, 114), (x0 - side * 30, 114)]
        s.add(poly(tail, fill='#1f5fbf', stroke=O, stroke_width=4.5, stroke_linejoin='round'))
        fold = [(x0 - side * 30, 114), (x0 - side * 30, 96), (x0 - side * 2, 96)]
        s.add(poly(fold, fill='#0b2545', stroke=O, stroke_width=4.5, stroke_linejoin='round'))
    s.add(path('M60,28 Q320,8 580,28 L580,98 Q320,78 60,98 Z', fill=blue, stroke=O, stroke_width=4.5, stroke_linejoin='round'))
    s.add(path('M72,38 Q320,18 568,38', fill='none', stroke='#ffffff', stroke_width=5, opacity=0.4, stroke_linecap='round'))
    s.add(path('M72,88 Q320,68 568,88', fill='none', stroke=O, stroke_width=4, opacity=0.2, stroke_linecap='round'))
    return s.save('ui/title_ribbon')

def toggle(on):
    W, H = 128, 64
    s = Svg(W, H)
    track = s.lin([(0, '#2e8b3e'), (1, '#4cc35a')], 0, 0, 0, 1) if on else s.lin([(0, '#5e6b80'), (1, '#a9b4c4')], 0, 0, 0, 1)
    s.add(path(rrect_d(4, 6, W - 8, H - 12, 26), fill=track, stroke=O, stroke_width=3.5))
    s.add(path(rrect_d(10, 10, W - 20, 8, 4), fill=O, opacity=0.2))
    cx = W - 34 if on else 34
    if on:
        s.add(path('M26,32 L34,40 L48,24', fill='none', stroke='#ffffff', stroke_width=5, stroke_linecap='round', stroke_linejoin='round'))
    else:
        s.add(path('M84,24 L100,40 M100,24 L84,40', fill='none', stroke='#ffffff', stroke_width=5, stroke_linecap='round', opacity=0.85))
    s.add(circle(cx, 33, 25, fill=O, opacity=0.3))
    s.add(circle(cx, 31, 25, fill=s.lin([(0, '#ffffff'), (1, '#d6e2ef')]), stroke=O, stroke_width=3.5))
    s.add(hl(cx - 8, 22, 7, 4, 0.7, -35))
    return s.save('ui/toggle_on' if on else 'ui/toggle_off')

def level_button(kind):
    W = H = 120; c = 60
    s = Svg(W, H)
    if kind == 'current':
        s.add(circle(c, c, 60, fill=s.rad([(0, '#fff6b0', 0.9), (0.7, '#ffd54a', 0.5), (1, '#ffd54a', 0)])))
        face = s.lin([(0, '#fff2a8'), (0.5, '#ffd54a'), (1, '#ff8a00')])
        rim = '#c99a00'
    elif kind == 'open':
        face = s.lin([(0, '#8ee3f5'), (0.5, '#2a9dce'), (1, '#134074')])
        rim = '#ffd54a'
    else:
        face = s.lin([(0, '#c4ccd8'), (0.5, '#8a95a8'), (1, '#5e6b80')])
        rim = '#5e6b80'
    R = 44
    s.add(circle(c, c + 4, R, fill=O, opacity=0.3))
    s.add(circle(c, c, R, fill=rim, stroke=O, stroke_width=3.5))
    s.add(circle(c, c, R - 7, fill=face, stroke=O, stroke_width=2.5))
    s.add(hl(c - 15, c - 18, 12, 6.5, 0.45, -35))
    if kind == 'locked':
        # padlock in the middle: no number is shown on a locked level
        s.add(path('M48,56 V47 C48,33 72,33 72,47 V56', fill='none', stroke=O, stroke_width=9, stroke_linecap='round'))
        s.add(path('M48,56 V47 C48,33 72,33 72,47 V56', fill='none', stroke='#dfe5ee', stroke_width=4.5, stroke_linecap='round'))
        s.add(rect(41, 53, 38, 30, 6, fill=s.lin([(0, '#ffe066'), (1, '#c99a00')]), stroke=O, stroke_width=3))
        s.add(circle(60, 65, 4, fill=O))
        s.add(rect(58.5, 66, 3, 9, 1.5, fill=O))
    if kind == 'current':
        # a small pointer flag above shows where the player is
        s.add(path(rstar_d(c, 12, 11, 5, 5, -90, 0.15), fill='#ffffff', stroke=O, stroke_width=2.2, stroke_linejoin='round'))
    return s.save(f'ui/level_{kind}')

def coin_icon(s, cx, cy, r):
    s.add(circle(cx + r * 0.08, cy + r * 0.1, r, fill='#c99a00', stroke=O, stroke_width=max(1.8, r * 0.1)))
    s.add(circle(cx, cy, r, fill=s.lin([(0, '#fff2a8'), (0.5, '#ffd54a'), (1, '#e0a800')]), stroke=O, stroke_width=max(1.8, r * 0.1)))
    s.add(circle(cx, cy, r * 0.68, fill='none', stroke='#c99a00', stroke_width=max(1.2, r * 0.07)))
    s.add(path(rstar_d(cx, cy + r * 0.04, r * 0.42, r * 0.18, 5, -90, 0.12), fill='#fff6b0', stroke='#c99a00', stroke_width=max(1, r * 0.05), stroke_linejoin='round'))
    s.add(hl(cx - r * 0.4, cy - r * 0.45, r * 0.22, r * 0.12, 0.65, -35))

def coin_plate():
    W, H = 260, 72
    s = Svg(W, H)
    s.add(path(rrect_d(30, 10, W - 34, H - 20, 26), fill=s.lin([(0, '#13315c'), (1, '#0b2545')], 0, 0, 0, 1), stroke=O, stroke_width=3.5, opacity=0.92))
    s.add(path(rrect_d(40, 14, W - 54, 7, 3.5), fill='#ffffff', opacity=0.15))
    # small "add" tab on the right edge
    s.add(circle(W - 26, 36, 17, fill=s.lin([(0, '#7ee08a'), (1, '#2e8b3e')]), stroke=O, stroke_width=3))
    s.add(path(f'M{W - 26},28 V44 M{W - 34},36 H{W - 18}', stroke='#ffffff', stroke_width=4.5, stroke_linecap='round'))
    coin_icon(s, 34, 36, 28)
    return s.save('ui/coin_plate')

def slider():
    out = []
    W, H = 420, 36
    s = Svg(W, H)
    s.add(path(rrect_d(2, 2, W - 4, H - 4, 16), fill=s.lin([(0, '#0b2545'), (1, '#1d6fa3')], 0, 0, 0, 1), stroke=O, stroke_width=3))
    s.add(path(rrect_d(8, 6, W - 16, 6, 3), fill='#000000', opacity=0.25))
    out.append(s.save('ui/slider_track'))
    s = Svg(W - 12, H - 12)
    s.add(path(rrect_d(0, 0, W - 12, H - 12, 12), fill=s.lin([(0, '#fff2a8'), (0.5, '#ffd54a'), (1, '#ff8a00')], 0, 0, 0, 1)))
    s.add(path(rrect_d(8, 3, W - 28, 6, 3), fill='#ffffff', opacity=0.5))
    out.append(s.save('ui/slider_fill'))
    s = Svg(60, 60)
    s.add(circle(30, 33, 25, fill=O, opacity=0.3))
    s.add(circle(30, 30, 25, fill=s.lin([(0, '#ffffff'), (1, '#d6e2ef')]), stroke=O, stroke_width=3.5))
    s.add(circle(30, 30, 10, fill=s.lin([(0, '#8cc8ff'), (1, '#1f5fbf')]), stroke=O, stroke_width=2))
    s.add(hl(22, 21, 7, 4, 0.7, -35))
    out.append(s.save('ui/slider_knob'))
    return out

def dropdown():
    out = []
    W, H = 420, 72
    s = Svg(W, H)
    s.add(path(rrect_d(4, 8, W - 8, H - 12, 16), fill=O, opacity=0.25))
    s.add(path(rrect_d(4, 4, W - 8, H - 12, 16), fill=s.lin([(0, '#ffffff'), (1, '#ffe8b0')], 0, 0, 0, 1), stroke=O, stroke_width=3.5))
    s.add(path(f'M{W - 76},8 V{H - 12}', stroke='#c98a3c', stroke_width=2.5, opacity=0.6))
    s.add(path(rrect_d(W - 68, 12, 56, H - 28, 12), fill=s.lin([(0, '#8cc8ff'), (1, '#1f5fbf')], 0, 0, 0, 1), stroke=O, stroke_width=2.5))
    s.add(path(f'M{W - 52},28 L{W - 40},42 L{W - 28},28', fill='none', stroke='#ffffff', stroke_width=5, stroke_linecap='round', stroke_linejoin='round'))
    out.append(s.save('ui/dropdown'))
    W, H = 420, 320
    s = Svg(W, H)
    s.add(path(rrect_d(4, 4, W - 8, H - 8, 16), fill=s.lin([(0, '#fff6dc'), (1, '#ffe8b0')], 0, 0, 0, 1), stroke=O, stroke_width=3.5))
    for y in range(64, H - 20, 60):
        s.add(path(f'M20,{y} H{W - 20}', stroke='#c98a3c', stroke_width=2, opacity=0.45))
    out.append(s.save('ui/dropdown_list'))
    W, H = 400, 56
    s = Svg(W, H)
    s.add(path(rrect_d(2, 2, W - 4, H - 4, 12), fill=s.lin([(0, '#8cc8ff'), (1, '#3aa0ff')], 0, 0, 0, 1), opacity=0.85, stroke='#1f5fbf', stroke_width=2.5))
    out.append(s.save('ui/dropdown_item_selected'))
    return out

def scroll():
    s = Svg(28, 400)
    s.add(path(rrect_d(4, 2, 20, 396, 10), fill='#0b2545', opacity=0.45, stroke=O, stroke_width=2))
    a = s.save('ui/scroll_track')
    s = Svg(28, 140)
    s.add(path(rrect_d(3, 2, 22, 136, 11), fill=s.lin([(0, '#ffe8b0'), (0.5, '#f7c873'), (1, '#c98a3c')], 0, 0, 1, 0), stroke=O, stroke_width=2.5))
    for y in (58, 70, 82):
        s.add(line(9, y, 19, y, stroke='#7a4b1e', stroke_width=2, stroke_linecap='round', opacity=0.7))
    b = s.save('ui/scroll_thumb')
    return [a, b]

def card():
    W, H = 220, 260
    s = Svg(W, H)
    s.add(path(rrect_d(6, 10, W - 12, H - 12, 26), fill=O, opacity=0.25))
    s.add(path(rrect_d(4, 4, W - 8, H - 12, 26), fill=s.lin([(0, '#fff6dc'), (1, '#f7c873')], 0, 0, 0, 1), stroke=O, stroke_width=4))
    s.add(path(rrect_d(16, 16, W - 32, 160, 18), fill=s.lin([(0, '#56c1e8'), (1, '#1d6fa3')], 0, 0, 0, 1), stroke='#7a4b1e', stroke_width=3))
    s.add(path(rrect_d(24, 22, W - 48, 16, 8), fill='#ffffff', opacity=0.25))
    a = s.save('ui/shop_card')
    s = Svg(W, H)
    s.add(path(rrect_d(5, 5, W - 10, H - 14, 26), fill='none', stroke='#3ddc97', stroke_width=9))
    s.add(path(rrect_d(5, 5, W - 10, H - 14, 26), fill='none', stroke='#ffffff', stroke_width=3, opacity=0.8))
    b = s.save('ui/select_frame')
    return [a, b]

def minigame_button_picture():
    W = H = 180
    s = Svg(W, H)
    s.add(path(rrect_d(6, 10, W - 12, H - 12, 36), fill=O, opacity=0.3))
    s.add(path(rrect_d(4, 4, W - 8, H - 12, 36), fill=s.lin([(0, '#d6f6ff'), (0.6, '#8ee3f5'), (1, '#2a9dce')]), stroke=O, stroke_width=4))
    # tap on the upper left pouring into a glass
    metal = s.lin([(0, '#ffffff'), (0.4, '#c4ccd8'), (1, '#6d7588')], 0, 0, 0, 1)
    s.add(rect(14, 30, 40, 20, 6, fill=metal, stroke=O, stroke_width=3))
    s.add(path('M44,32 H70 C82,32 86,40 86,50 V58 H72 V52 C72,49 70,48 66,48 H44 Z', fill=metal, stroke=O, stroke_width=3, stroke_linejoin='round'))
    s.add(rect(40, 18, 8, 14, 2, fill='#e63946', stroke=O, stroke_width=2.5))
    s.add(rect(30, 14, 28, 7, 3.5, fill='#e63946', stroke=O, stroke_width=2.5))
    s.add(rect(70, 58, 18, 6, 2, fill='#16233f'))
    water = s.lin([(0, '#8ee3f5'), (1, '#1d6fa3')], 0, 0, 0, 1)
    s.add(path('M74,64 C73,84 80,100 78,126 L86,126 C84,100 88,84 86,64 Z', fill=water, opacity=0.9))
    # glass
    s.add(path('M52,100 L60,160 H108 L116,100', fill='#ffffff', opacity=0.35))
    s.add(path('M56,122 L60,160 H108 L112,122 Z', fill=water, opacity=0.9))
    s.add(path('M52,100 L60,160 H108 L116,100', fill='none', stroke=O, stroke_width=4, stroke_linejoin='round', stroke_linecap='round'))
    s.add(path('M62,108 L66,150', stroke='#ffffff', stroke_width=4, stroke_linecap='round', opacity=0.8))
    # a happy little fish peeking out of the glass
    s.add(ellipse(96, 118, 15, 10, fill=s.lin([(0, '#ffb400'), (1, '#ff5a36')]), stroke=O, stroke_width=2.5))
    s.add(path('M82,118 L72,110 L72,126 Z', fill='#ff8a00', stroke=O, stroke_width=2.5, stroke_linejoin='round'))
    s.add(circle(102, 115, 3.6, fill='#ffffff', stroke=O, stroke_width=1.2))
    s.add(circle(103, 115, 1.8, fill=O))
    for x, y, r in ((130, 60, 7), (146, 86, 5), (136, 110, 4)):
        s.add(circle(x, y, r, fill='#ffffff', opacity=0.5, stroke='#ffffff', stroke_width=1.5))
    s.add(hl(40, 80, 14, 6, 0.3, -35))
    return s.save('ui/minigame')

def build():
    out = []
    for col in BTN:
        for shape in ('wide', 'round'):
            for pressed in (False, True):
                out.append(button(col, shape, pressed))
    out += [wood_panel(900, 600, 'ui/panel_large', 44, 30), wood_panel(600, 400, 'ui/popup_small', 32, 18), dark_panel(), ribbon(),
            toggle(True), toggle(False)]
    out += [level_button(k) for k in ('open', 'locked', 'current')]
    out += [coin_plate()] + slider() + dropdown() + scroll() + card() + [minigame_button_picture()]
    return out

if __name__ == '__main__':
    build()
