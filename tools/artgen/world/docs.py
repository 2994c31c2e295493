import os, re, glob
ROOT = '/work/main/assets/sprites'
from mapbg import level_stops

def size(stem):
    t = open(os.path.join(ROOT, stem + '.svg')).read(400)
    w = re.search(r'width="(\d+)"', t).group(1); h = re.search(r'height="(\d+)"', t).group(1)
    return f'{w}×{h}'

D = {}
def add(stem, what): D[stem] = what

for i, m in enumerate(['shallow reef: sun rays, coral on rocks, sand', 'kelp forest: green water, tall kelp at the sides, rocky floor',
                       'sunken ship: tilted wreck in the middle, anchor, barrel and spilled coins', 'deep trench: dark cliffs on both sides, glowing plankton, tube worms',
                       'night: moonlight through the surface, dim floor, glow dots', 'coral garden: fan, branch, brain and tube corals',
                       'sandy lagoon: pale bright water, dunes, sea grass, starfish and shells', 'arctic: ice shelf and icebergs at the top, snowy floor, ice spikes',
                       'volcanic vents: smoking chimneys, lava cracks, embers'], 1):
    add(f'backgrounds/bg_{i}', f'ocean background {i} (scene index {i - 1}), {m}')
add('tank/tank_bg', 'aquarium background: lamp light, castle, treasure chest, bubbler, plants, pastel gravel; thin glass frame at the edges')
add('ui/map_bg', 'level map background for vertical scrolling: beach at the bottom (level 1), deep water at the top (level 40), a sandy trail with a shadow pad at each of the 40 stops (table below)')

add('items/slow', 'slow item: hourglass in a blue bubble')
add('items/speed', 'speed item: lightning bolt in a yellow bubble')
add('items/life', 'extra-life item: heart with a green plus in a coral bubble')
add('items/oneup', '1-up item: green up arrow over a star in a green bubble')
add('items/bomb', 'bomb: a horned sea mine with a red warning light')

for k, w in ((1, 'flash: bright star burst'), (2, 'fireball'), (3, 'smoke ring with embers')):
    add(f'effects/explosion_{k}', f'bomb explosion, frame {k}: {w}')
add('effects/lightning', 'vertical lightning bolt of the speed item, yellow-white with glow; top and bottom ends centred')
add('effects/bubble', 'bubble particle')
add('effects/splash', 'water splash crown (snap splash, water entry)')
add('effects/star', 'gold star particle (star bursts, star rain, eat-star)')
add('effects/spark', 'four-point white sparkle with a warm glow')
add('effects/confetti_1', 'confetti piece: pink strip')
add('effects/confetti_2', 'confetti piece: blue curl')
add('effects/confetti_3', 'confetti piece: yellow triangle')
add('effects/ring', 'soft white ring (shock waves, pick-ups); tint freely')
add('effects/glow', 'soft white radial glow (light, fireworks); tint freely')
for k, w in ((1, 'face on'), (2, 'turned'), (3, 'edge on')):
    add(f'effects/coin_{k}', f'spinning coin for the coin shower, frame {k} ({w}); play 1-2-3-2')
add('effects/heart', 'heart particle (heart burst)')
add('effects/shell', 'pink scallop shell (shell sparkle, with `effects/spark`)')
add('effects/rainbow_ring', 'rainbow ring (rainbow-ring win effect), grow and fade it')
add('effects/snowflake', 'snowflake particle (slow item pick-up)')
add('effects/smoke', 'soft grey smoke puff')
add('effects/steam', 'white steam puff (water evaporating on a hot plate)')
add('effects/streak', 'vertical light streak for firework trails; bright end at the bottom, so point the bottom along the motion')
add('effects/drop', 'water drop')
add('effects/firework_burst', 'pre-drawn firework burst of coloured rays')
add('effects/win_banner', 'win banner: red ribbon with a gold trophy and four stars, no text')

for k in range(10): add(f'hud/digit_{k}', f'digit {k} of the in-level number style (score counter, floating labels, clock)')
add('hud/digit_plus', 'plus sign in the same style, for "+50" labels')
add('hud/score_bar_frame', 'score bar frame (wood); transparent window 380×32 at its centre; notches at 1/3 and 2/3 mark the growth steps. Draw it over the fill')
add('hud/score_bar_back', 'dark track behind the fill; same size and position as the window')
add('hud/score_bar_fill', 'green fill; **pivot at the left end, middle** (x 0, y 16): scale x from 0 to 1. Place the pivot at (−190, 0) px from the frame centre')
for n in range(4): add(f'hud/lives_{n}', f'lives plate with {n} of 3 hearts full')
add('hud/pause', 'pause button of the play field (round, blue)')
add('hud/stick_base', 'on-screen stick base, translucent with four arrows')
add('hud/stick_knob', 'on-screen stick knob')
add('hud/touch_marker', 'touch marker ("touchPoint"): ring with four ticks')
add('hud/fish_hint_bubble', 'speech bubble of the edible-fish hint; tail at the bottom left, green tick top right; the fish pictures go inside (inner area about 240×110 above the tail)')

for col in ('green', 'blue', 'red', 'gold', 'gray'):
    add(f'ui/button_{col}_wide', f'{col} wide button; put the caption or icon on the face, whose centre is 5 px above the picture centre')
    add(f'ui/button_{col}_wide_pressed', f'{col} wide button, pressed: face lowered by 7 px (its centre 2 px above the picture centre)')
    add(f'ui/button_{col}_round', f'{col} round button; the face is a circle of 104 px whose centre is 5 px above the picture centre')
    add(f'ui/button_{col}_round_pressed', f'{col} round button, pressed')
add('ui/panel_large', 'large panel: wood frame with a cream inner board (inner board inset 30 px)')
add('ui/popup_small', 'small popup panel, same look (inset 18 px)')
add('ui/panel_dark', 'dark translucent panel (countdowns, notices over play)')
add('ui/title_ribbon', 'blue title ribbon with folded ends; the title text goes on the middle band')
add('ui/toggle_on', 'toggle, "on" look (green, tick, knob right)')
add('ui/toggle_off', 'toggle, "off" look (grey, cross, knob left)')
add('ui/level_open', 'level map button, open level (the number is drawn on top)')
add('ui/level_locked', 'level map button, locked level (padlock, no number)')
add('ui/level_current', 'level map button, the level to play next (gold with glow and a star)')
add('ui/coin_plate', 'coin counter plate: coin on the left, dark field for the number, green "add" tab on the right')
add('ui/slider_track', 'slider track')
add('ui/slider_fill', 'slider fill (gold); **pivot at the left end, middle**: put it at (−204, 0) px from the track centre and scale x')
add('ui/slider_knob', 'slider knob')
add('ui/dropdown', 'dropdown box with its arrow button on the right')
add('ui/dropdown_list', 'dropdown list panel (rows of 60 px)')
add('ui/dropdown_item_selected', 'highlight of the selected dropdown row')
add('ui/scroll_track', 'vertical scroll bar track')
add('ui/scroll_thumb', 'vertical scroll bar thumb')
add('ui/shop_card', 'shop entry card (fish, background or tank fish): picture well at the top, price below')
add('ui/select_frame', 'green "selected" frame drawn over a shop card')
add('ui/minigame', 'picture of the "minigame" button: a tap pouring water into a glass with a fish')

ICONS = {'coin': 'coin', 'lock': 'padlock, closed', 'unlock': 'padlock, open (unlock a level, unlock all)', 'star_empty': 'star, not earned', 'star_full': 'star, earned',
         'play': 'play', 'pause': 'pause', 'home': 'home', 'replay': 'replay', 'next': 'next (arrow right)', 'back': 'back (arrow left)', 'map': 'level map',
         'share': 'share', 'rate': 'rate (star in a speech bubble)', 'video': 'rewarded video (camera)', 'gift': 'daily gift', 'settings': 'options (gear)',
         'music_on': 'music on', 'music_off': 'music off', 'sound_on': 'sound effects on', 'sound_off': 'sound effects off', 'control_touch': 'touch control',
         'control_tilt': 'tilt control', 'control_gamepad': 'on-screen game pad control', 'close': 'close', 'check': 'tick (selected, done)', 'shop': 'shop',
         'tank': 'aquarium ("Tank")', 'language': 'language (globe)', 'hint': 'hint (light bulb)', 'leaderboard': 'leaderboard', 'trophy': 'achievements',
         'invite': 'invite a friend', 'more': 'more games', 'skip': 'skip level', 'info': 'information'}
for k, v in ICONS.items(): add(f'icons/{k}', v + ('' if k in ('coin', 'lock', 'unlock', 'star_empty', 'star_full', 'gift', 'map', 'tank', 'language', 'hint', 'leaderboard', 'trophy') else '; white glyph for coloured buttons'))

LANG = [('zh-CN', 'China'), ('da', 'Denmark'), ('nl', 'Netherlands'), ('en', 'United Kingdom'), ('fr', 'France'), ('de', 'Germany'), ('hi-IN', 'India'),
        ('id', 'Indonesia'), ('it-IT', 'Italy'), ('ja-JP', 'Japan'), ('ko', 'South Korea'), ('ms', 'Malaysia'), ('no', 'Norway'), ('pt', 'Portugal'),
        ('ru', 'Russia'), ('es', 'Spain'), ('th-TH', 'Thailand'), ('tr', 'Türkiye'), ('vi', 'Viet Nam')]
for i, (c, n) in enumerate(LANG): add(f'flags/{c}', f'flag for "{c}" (language value {i}): {n}')

for k, w in ((0, 'small copper'), (1, 'silver'), (2, 'gold'), (3, 'big gold with a gem')):
    add(f'tank/coin_{k}', f'aquarium coin, {w} ("Tank/coin"{"" if k == 0 else " + " + chr(48 + k)})')
for k in (1, 2, 3): add(f'tank/portal_gold_{k}', f'golden swirl of the purchase portal, frame {k}; each frame turns 24°, so 1-2-3 loops')

add('minigame/tap', 'water tap, wall flange on the left; **nozzle opening** (blue ring, dark mouth) at the bottom of the spout, at (+0.79, −0.63) units from the centre: put the nozzle child there, pointing down')
add('minigame/glass', 'the glass, open at the top; inner walls run from (±0.56, +0.86) at the rim to (±0.46, −0.74) near the floor, inner floor at y −0.80, in units from the centre')
add('minigame/pencil', 'pencil cursor; **tip at the bottom-left**, (−0.57, −0.57) units from the centre')
add('minigame/obstacle_stone', 'stone block, tiles in both directions')
add('minigame/obstacle_wood', 'wooden planks block, tiles in both directions')
add('minigame/obstacle_metal', 'riveted steel plate block')
add('minigame/fish_stranded', 'sad fish lying on a patch of cracked dry ground, facing right')
add('minigame/fish_happy', 'the same fish, happy, without ground (for the jump into the glass)')
add('minigame/star_empty', 'level-complete star, not earned')
add('minigame/star_full', 'level-complete star, earned')
add('minigame/hot', 'hot plate surface (tag "Hot"), glowing coil; tiles sideways every 50 px')
add('minigame/level_complete', 'level-complete ornament: laurel, ribbon and three star sockets at (−130, −10), (0, −60) and (+130, −10) px from the centre (radii 62, 74, 62); the three star sprites go on them')
add('minigame/countdown', 'restart countdown badge: dark disc with a gold arrow ring; the number is drawn on top')

files = sorted(p[len(ROOT) + 1:-4] for p in glob.glob(ROOT + '/*/*.svg'))
mine = [f for f in files if f.split('/')[0] in ('backgrounds', 'items', 'effects', 'hud', 'ui', 'icons', 'flags', 'minigame') or (f.startswith('tank/') and not f.startswith('tank/tankfish_'))]
missing = [f for f in mine if f not in D]
extra = [k for k in D if k not in mine]
assert not missing and not extra, (missing, extra)

groups = [('Backgrounds (world: 100 px per unit)', ['backgrounds/', 'tank/tank_bg', 'ui/map_bg']),
          ('Items (world)', ['items/']), ('Effects (world; particle textures)', ['effects/']),
          ('In-level display (reference canvas px)', ['hud/']), ('Interface kit (reference canvas px)', ['ui/']),
          ('Icons (reference canvas px)', ['icons/']), ('Flags (reference canvas px), in `Language` value order', ['flags/']),
          ('Aquarium extras (world)', ['tank/coin', 'tank/portal']), ('Minigame (world, except the star and ornament pictures, which are canvas px)', ['minigame/'])]
out = ['', '## World and interface', '',
       'Every stem below is a file under `assets/sprites/` (add `.svg`). Sizes are native pixels:',
       'world sprites at 100 px per unit, interface sprites in pixels of the 1280×720 canvas.',
       'Pivots are the centre unless the line says otherwise. Offsets in units use y up; offsets in px use y down.', '']
done = set()
for title, prefixes in groups:
    out += [f'### {title}', '', '| sprite | size | what it is |', '|---|---|---|']
    order = list(D.keys()) if title.startswith('Flags') else mine
    for f in order:
        if f in done or f not in mine: continue
        if any(f.startswith(p) for p in prefixes):
            out.append(f'| `{f}` | {size(f)} | {D[f]} |'); done.add(f)
    out.append('')
assert done == set(mine), set(mine) - done
out += ['Backgrounds are composed for any screen from 4:3 to 21:9: the sea floor runs along the bottom from about y 700,',
        'what matters sits between x 200 and 1400 and y 110 and 790, and nothing round is large enough to look wrong',
        'when stretched sideways by ±30%. Light comes from the top.', '',
        'Level map stops: centre of the button of level N on `ui/map_bg`, in px from its top-left corner',
        '(level 1 at the beach; the trail ends at level 40, under a star):', '',
        '| levels | centres |', '|---|---|']
stops, _ = level_stops()
for a in range(0, 40, 8):
    out.append(f'| {a + 1}–{a + 8} | ' + ' '.join(f'({x}, {y})' for x, y in stops[a:a + 8]) + ' |')
out.append('')
text = '\n'.join(out)
if __name__ == '__main__':
    import sys
    p = '/work/main/docs/art.md'
    cur = open(p).read()
    if '## World and interface' in cur:
        cur = cur[:cur.index('\n## World and interface')].rstrip('\n') + '\n'
    else:
        cur = cur.rstrip('\n') + '\n'
    open(p, 'w').write(cur + text)
    print(len(mine), 'sprites documented')
