#!/usr/bin/env python3
"""Writes the 100 minigame level scenes (assets/scenes/1.json ... 100.json).

Every level is the same idea: a tap pours from above, a glass stands on the
floor off to one side, and two static pegs hold a drawn ramp from under the tap
to over the glass mouth. Without a line the water falls beside the glass. The
hint is that ramp; later levels add what gets in its way (see docs/minigame.md).

    python3 tools/minigame_levels.py          # rewrite the scenes
    python3 tools/minigame_levels.py --plan   # print the plan table only
    python3 tools/minigame_levels.py --doc SWEEP.txt  # docs/minigame.md from a sweep's output
"""
import json
import math
import os
import random
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCENES = os.path.join(ROOT, "assets", "scenes")

FLOOR_TOP = -4.5
TAP_Y = 3.9
NOZZLE_DROP = 0.45  # nozzle below the tap's centre
PEG_W, PEG_H = 0.5, 0.2
LINE_CLEAR = 0.04   # a drawn line is laid this far above the pegs it rests on
# Few particles: every level is played under the sanitizer in the tests.
PARTICLE_RADIUS = 0.08
EMIT_RATE = 90
TOTAL_PARTICLES = 260


def required(inner, glass_h):
    """Particles in the lower part of the glass that count as full."""
    return int(inner * glass_h * 0.6 * 24)


def r2(v):
    return round(v, 3)


def box(name, pos, size, tag=None, sprite=None, color=None, extra=None, order=0, native=(1, 1)):
    o = {"name": name, "position": [r2(pos[0]), r2(pos[1]), 0], "components": [
        {"type": "BoxCollider2D", "size": [r2(size[0]), r2(size[1])]}]}
    if tag:
        o["tag"] = tag
    if sprite:
        o["children"] = [{"name": "Look", "scale": [r2(size[0] / native[0]), r2(size[1] / native[1]), 1], "components": [
            {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order,
             **({"color": color} if color else {})}]}]
    if extra:
        o["components"] += extra
    return o


def themes(n):
    """What level n adds, in the order the ideas arrive."""
    t = []
    if n >= 11: t.append("rock")
    if n >= 21: t.append("falling")
    if n >= 31: t.append("hot")
    if n >= 41: t.append("drain")
    if n >= 51: t.append("two taps")
    if n >= 61: t.append("lava")
    if n >= 71: t.append("narrow")
    if n >= 81: t.append("short pen")
    if n >= 91: t.append("long reach")
    return t


def level(n):
    rnd = random.Random(1000 + n)
    th = themes(n)
    d = 1 if n % 2 else -1            # the way from the tap to the glass
    span = 3.2 + min(n, 60) * 0.05 + rnd.uniform(0, 0.6)
    if "long reach" in th:
        span += 1.2
    tx = -d * (span / 2 + 0.4) + rnd.uniform(-0.3, 0.3)
    inner = 1.7 - min(n, 70) * 0.006
    if "narrow" in th:
        inner = 1.0 - (n - 71) * 0.01
    glass_h = 1.5 + (n % 5) * 0.06
    gx = tx + d * (span + inner / 2 + 0.6)
    glass_top = FLOOR_TOP + glass_h
    wall = gx - d * (inner / 2 + 0.06)   # the glass wall nearer the tap

    slope = 0.32 + (n % 7) * 0.015
    bx = wall + d * 0.3                   # ramp end, over the mouth
    by = glass_top + 0.32
    ax = tx - d * 0.55                    # ramp start, behind the nozzle
    ay = by + slope * abs(bx - ax)

    def line_y(x):
        return by + slope * abs(bx - x)

    peg_a_x = tx - d * 0.1
    peg_b_x = wall - d * 0.45
    hint = [(ax, ay), ((ax + bx) / 2, line_y((ax + bx) / 2)), (bx, by)]

    objs = []
    objs.append({"name": "Scripts", "components": [{"type": "GameManager_SaveFish", "lineColor": "#1b2433ff",
                 "lineMaterial": "Materials/SpriteDefault", "Pencil": "#Pencil",
                 "PenCapacity": "#PenCanvas/Pen", "detaY": 0.35, "LevComp": "#LevComp"}]})
    objs.append({"name": "Tap", "tag": "Interactive", "position": [r2(tx), TAP_Y, 0], "components": [
        {"type": "AudioSource", "clip": "tapWater", "loop": True, "playOnAwake": False, "volume": 0.5}],
        "children": [
            {"name": "Body", "scale": [0.9, 0.9, 1], "components": [
                {"type": "SpriteRenderer", "sprite": "minigame/tap", "sortingOrder": 3}]},
            {"name": "Nozzle", "position": [0, -NOZZLE_DROP, 0]}]})
    emitter = {"name": "WaterEmitter", "tag": "WaterEmitter", "components": [
        {"type": "LiquidEmitter", "rate": EMIT_RATE, "speed": 2.5, "direction": [0, -1], "width": 0.24,
         "particleRadius": PARTICLE_RADIUS, "totalParticles": TOTAL_PARTICLES}]}
    if "lava" in th:
        emitter["components"].append({"type": "LavaColorPicker", "Spawner": "#WaterEmitter",
                                      "Colors": ["#ff5a1fff", "#ffb020ff", "#e8321eff"]})
    objs.append(emitter)
    objs.append({"name": "EffectQuad", "position": [0, 0, -1], "components": [{"type": "LiquidSurface"}]})

    star = 2 if n % 4 == 0 else 3
    walls = [
        # A heavy foot keeps the glass upright when the water and the lines push it.
        {"name": "Bottom", "position": [0, 0.1, 0], "components": [
            {"type": "BoxCollider2D", "size": [r2(inner + 0.6), 0.2]}]},
        {"name": "WallL", "position": [r2(-inner / 2 - 0.06), r2(glass_h / 2), 0], "components": [
            {"type": "BoxCollider2D", "size": [0.12, r2(glass_h)]}]},
        {"name": "WallR", "position": [r2(inner / 2 + 0.06), r2(glass_h / 2), 0], "components": [
            {"type": "BoxCollider2D", "size": [0.12, r2(glass_h)]}]},
        {"name": "Look", "position": [0, r2(glass_h / 2 - 0.04), 0], "scale": [r2((inner + 0.24) / 1.4), r2(glass_h / 1.88), 1],
         "components": [{"type": "SpriteRenderer", "sprite": "minigame/glass", "sortingOrder": 6}]},
        {"name": "tank", "position": [0, r2(glass_h * 0.45), 0]},
    ]
    objs.append({"name": "Glass", "tag": "GlassParent", "position": [r2(gx), FLOOR_TOP, 0], "components": [
        {"type": "Rigidbody2D", "bodyType": 2, "useAutoMass": True, "fixedRotation": True},
        {"type": "GlassFill", "Star": star},
        {"type": "LiquidFill", "offset": [0, r2(glass_h * 0.3)], "size": [r2(inner), r2(glass_h * 0.6)],
         "requiredParticles": required(inner, glass_h), "onFilled": ["#Glass"], "onFilledMethod": ["nextScene"]}],
        "children": walls})

    def peg_y(x):  # its top just under the ramp at the peg's lower corner
        return line_y(x + d * PEG_W / 2) - LINE_CLEAR - PEG_H / 2

    objs.append(box("PegA", (peg_a_x, peg_y(peg_a_x)), (PEG_W, PEG_H), sprite="minigame/obstacle_metal", order=2))
    objs.append(box("PegB", (peg_b_x, peg_y(peg_b_x)), (PEG_W, PEG_H), sprite="minigame/obstacle_metal", order=2))

    if "rock" in th:
        mx = (ax + bx) / 2 + d * rnd.uniform(-0.4, 0.4)
        objs.append(box("Rock", (mx, line_y(mx) + 0.9), (0.9, 0.55), sprite="minigame/obstacle_stone", order=2))
    if "falling" in th:
        fx = tx - d * (1.6 + rnd.uniform(0, 0.6))
        objs.append(box("Crate", (fx, rnd.uniform(0.5, 2.0)), (0.6, 0.6), tag="Obstacle",
                        sprite="minigame/obstacle_wood", order=2))
    if "hot" in th:
        objs.append(box("HotPlate", (tx + d * 0.2, FLOOR_TOP + 0.08), (1.6, 0.16), tag="Hot",
                        sprite="minigame/hot", order=2, native=(2, 0.4),
                        extra=[{"type": "HotSquare", "SteamPS": ["#Steam"]},
                               {"type": "LiquidContactNotice", "onContact": ["#HotPlate"],
                                "onContactMethod": ["DeleteOnCollide"]}]))
        objs.append({"name": "Steam", "position": [r2(tx), FLOOR_TOP + 0.3, 0], "components": [
            {"type": "ParticleSystem", "effect": "steam", "playOnAwake": False, "sortingOrder": 8}]})
    if "drain" in th:
        objs.append({"name": "Drain", "position": [r2(tx - d * 0.9), FLOOR_TOP + 0.1, 0], "components": [
            {"type": "BoxCollider2D", "size": [1.0, 0.2]},
            {"type": "DeleteParticles"}], "children": [
            {"name": "Look", "scale": [1.0, 0.2, 1], "components": [
                {"type": "SpriteRenderer", "sprite": "minigame/obstacle_metal", "color": "#30343cff"}]}]})
    if "two taps" in th:
        t2 = ax + (bx - ax) * 0.3
        objs.append({"name": "Tap2", "position": [r2(t2), TAP_Y - 0.8, 0], "components": [
            {"type": "AudioSource", "clip": "tapWater", "playOnAwake": False, "volume": 0.4},
            {"type": "ActivateOnDropWater", "targets": ["#Tap2/Generator"]}], "children": [
            {"name": "Body", "scale": [0.7, 0.7, 1], "components": [
                {"type": "SpriteRenderer", "sprite": "minigame/tap", "sortingOrder": 3}]},
            {"name": "Generator", "active": False, "position": [0, -0.4, 0], "components": [
                {"type": "AudioSource", "clip": "tapWater", "playOnAwake": False, "volume": 0.4},
                {"type": "ParticleGenerator", "particlesState": 0, "particleForce": [0, -2]}]}]})

    ink = sum(math.dist(hint[i], hint[i + 1]) for i in range(len(hint) - 1))
    ink_len = ink * (1.25 if "short pen" in th else 2.5)
    objs.append({"name": "PenCanvas", "components": [{"type": "Canvas", "matchWidthOrHeight": 1}], "children": [
        {"name": "Pen", "position": [250, -50], "components": [
            {"type": "RectTransform", "sizeDelta": [300, 26], "anchorMin": [0, 1], "anchorMax": [0, 1]},
            {"type": "Image", "sprite": "ui/slider_track"},
            {"type": "Slider", "value": 1, "interactable": False, "fillRect": "#PenCanvas/Pen/Fill Area/Fill"},
            {"type": "PenInk", "inkLength": r2(ink_len), "gm": "#Scripts"}], "children": [
            {"name": "Fill Area", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                  "offsetMin": [5, 5], "offsetMax": [-5, -5]}], "children": [
                {"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                                                 "sizeDelta": [0, 0]},
                                                {"type": "Image", "sprite": "ui/slider_fill", "raycastTarget": False}]}]},
            {"name": "Icon", "position": [-175, 0], "components": [
                {"type": "RectTransform", "sizeDelta": [44, 44]},
                {"type": "Image", "sprite": "minigame/pencil", "raycastTarget": False}]}]}]})

    objs.append({"name": "Hint1", "tag": "Hint", "components": [
        {"type": "LineRenderer", "startWidth": 0.06, "endWidth": 0.06, "sortingOrder": 4,
         "startColor": "#ffffffff", "endColor": "#ffffffff"},
        {"type": "HintScript"}],
        "children": [{"name": f"P{i}", "position": [r2(x), r2(y), 0]} for i, (x, y) in enumerate(hint)]})

    # The fish waits on the floor behind the tap and jumps over into the glass.
    fish_x = tx - d * 2.0
    path = [(fish_x + (gx - fish_x) * 0.35, 1.5), (gx - d * 0.2, glass_top + 1.2), (gx, glass_top - 0.4)]
    objs.append({"name": "Fish", "position": [r2(fish_x), FLOOR_TOP + 0.35, 0], "scale": [0.8 * d, 0.8, 1],
                 "components": [{"type": "SpriteRenderer", "sprite": "minigame/fish_stranded", "sortingOrder": 7,
                                 "color": "#ffffffb0"},
                                {"type": "FishMinigame", "waypointsPath": "#FishPath", "textThank": "#FishCanvas/TextThank"}]})
    objs.append({"name": "FishPath", "children": [
        {"name": f"W{i}", "position": [r2(x), r2(y), 0]} for i, (x, y) in enumerate(path)]})

    scene = {"comment": f"Minigame level {n}: " + (", ".join(th) if th else "a first ramp") + ".",
             "base": "shared/MinigameLevel", "objects": objs}
    plan = {"n": n, "themes": th, "span": span, "inner": inner, "ink": ink_len, "star": star,
            "hint": hint}
    return scene, plan


DOC_HEAD = """# Minigame levels

The 100 water-drawing levels, scenes "1" to "100", are written by
`tools/minigame_levels.py` (run it after changing it; the scenes are committed).
What they share is `assets/scenes/shared/MinigameLevel.json`.

Every level is one idea: a tap pours from above, the glass stands on the floor
off to one side, and two small static pegs hold a drawn ramp from under the tap
to over the glass mouth. A line falls once it is drawn, so a ramp drawn where
the hint shows lands on the pegs and carries the water across. Without a line
the water falls beside the glass. The first finished line starts the water; the
level restarts 11 s later unless the glass is full.

## What the levels add, in order

| Levels | New idea |
|---|---|
| 1-10 | a single ramp; the gap to the glass grows |
| 11-20 | a stone above the middle of the ramp: a stroke through it is refused (grey preview), the water runs under it |
| 21-30 | a crate ("Obstacle") that falls when the water starts |
| 31-40 | a hot plate under the tap: water that misses it evaporates in steam |
| 41-50 | a drain on the floor that swallows the water that misses |
| 51-60 | a second tap over the ramp that pours for 3 s from the first line |
| 61-70 | lava: the tap's colour changes every 0.1 s |
| 71-80 | narrow glasses |
| 81-90 | a short pen: ink for 1.25 times the hint's length (2.5 times before) |
| 91-100 | everything together, with a longer reach |

Each level's `Star` is 3, or 2 on every fourth level. A level counts as full
when enough particles rest in the lower part of its glass (`LiquidFill`,
`requiredParticles`, slow particles only); every level pours %d particles.

## Proof that the levels can be solved, and not without drawing

`scripts/minigame_sweep.sh build/rel/src/gulpreef` plays every level headless
twice with the bot of `gulpreef --autoplay`: once drawing the level's own hint
through the input path (press, a move a frame, lift), once with a single short
stroke in the lower-left corner (the water starts, nothing leads it to the
glass). "s" is game seconds from the level's start to the full glass; the grade
is the fish's, 3 s later. The test program `test_minigame` plays a
representative level of every idea (1, 12, 23, ... 100) both ways.

Result of the last sweep: **hint pass %d of 100 filled, corner pass %d of 100 filled.**

| Level | Ideas | Ramp span | Glass width | Ink | Star | Hint drawn | Corner stroke |
|---|---|---|---|---|---|---|---|
"""


def read_sweep(path):
    out = {"hint": {}, "corner": {}}
    pass_name = "hint"
    seen = set()
    for line in open(path):
        m = line.strip()
        if not m.startswith("minigame level "):
            continue
        n = int(m[len("minigame level "):].split(":")[0])
        if n in seen and pass_name == "hint":
            pass_name = "corner"
            seen = set()
        seen.add(n)
        out[pass_name][n] = m.split(": ", 1)[1]
    return out


def write_doc(sweep_path, rows):
    res = read_sweep(sweep_path)
    filled = {k: sum(1 for v in res[k].values() if v.startswith("filled")) for k in res}
    lines = [DOC_HEAD % (TOTAL_PARTICLES, filled["hint"], filled["corner"])]
    for p in rows:
        h = res["hint"].get(p["n"], "-").replace(" (restarted by the countdown)", ", restarted")
        c = res["corner"].get(p["n"], "-").replace(" (restarted by the countdown)", ", restarted")
        lines.append(f"| {p['n']} | {', '.join(p['themes']) or 'ramp'} | {p['span']:.1f} | {p['inner']:.2f} | "
                     f"{p['ink']:.1f} | {p['star']} | {h} | {c} |\n")
    with open(os.path.join(ROOT, "docs", "minigame.md"), "w") as f:
        f.write("".join(lines))


def level_select():
    """The level-select screen "MinigameLevels": a grid of the 100 levels and a home button."""
    buttons = []
    for n in range(1, 101):
        stars = [{"name": f"Star{k}", "position": [(k - 2) * 18, -22], "components": [
            {"type": "RectTransform", "sizeDelta": [18, 18]},
            {"type": "Image", "sprite": "icons/star_full", "raycastTarget": False}]} for k in (1, 2, 3)]
        buttons.append({"name": f"Button{n}", "components": [
            {"type": "RectTransform", "sizeDelta": [76, 56]},
            {"type": "Image", "sprite": "ui/level_open"},
            {"type": "Button"}], "children": [
            {"name": "Number", "position": [0, 6], "components": [
                {"type": "RectTransform", "sizeDelta": [70, 36]},
                {"type": "Text", "text": str(n), "fontSize": 26, "color": "#ffffff", "bold": True, "alignment": 4,
                 "raycastTarget": False, "outline": 2, "outlineColor": "#16233f"}]},
            {"name": "Lock", "components": [
                {"type": "RectTransform", "sizeDelta": [34, 34]},
                {"type": "Image", "sprite": "icons/lock", "raycastTarget": False}]}] + stars})
    return {"comment": "The minigame's level select: a level opens when the one before it was solved; its stars are the ones stored at its win.",
            "objects": [
                {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                 "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#2a6f97ff"}]},
                {"name": "SoundEffectsHelper", "template": "SoundEffectsHelper"},
                {"name": "Canvas", "components": [{"type": "Canvas", "matchWidthOrHeight": 1}], "children": [
                    {"name": "Grid", "position": [0, -20], "components": [
                        {"type": "RectTransform", "sizeDelta": [900, 640]},
                        {"type": "GridLayoutGroup", "cellSize": [80, 60], "spacing": [10, 4], "constraint": 1,
                         "constraintCount": 10, "childAlignment": 4},
                        {"type": "LevelCounter"}, {"type": "LevelSelectMinigame"}], "children": buttons},
                    {"name": "BtHome", "position": [-560, 300], "components": [
                        {"type": "RectTransform", "sizeDelta": [90, 98]},
                        {"type": "Image", "sprite": "ui/button_blue_round"},
                        {"type": "Button", "transition": 2, "pressedSprite": "ui/button_blue_round_pressed",
                         "onClick": ["#Canvas/BtHome"], "onClickMethod": ["ClickHome"]},
                        {"type": "MenuLevelMinigame"}], "children": [
                        {"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [50, 50]},
                                                        {"type": "Image", "sprite": "icons/home", "raycastTarget": False}]}]}]}]}


def main():
    if "--doc" in sys.argv:
        write_doc(sys.argv[sys.argv.index("--doc") + 1], [level(n)[1] for n in range(1, 101)])
        return
    plan_only = "--plan" in sys.argv
    if not plan_only:
        with open(os.path.join(SCENES, "MinigameLevels.json"), "w") as f:
            json.dump(level_select(), f, indent=1)
            f.write("\n")
    rows = []
    for n in range(1, 101):
        scene, plan = level(n)
        rows.append(plan)
        if not plan_only:
            with open(os.path.join(SCENES, f"{n}.json"), "w") as f:
                json.dump(scene, f, indent=1)
                f.write("\n")
    if plan_only:
        for p in rows:
            print(f"| {p['n']} | {', '.join(p['themes']) or 'ramp'} | {p['span']:.1f} | {p['inner']:.2f} | "
                  f"{p['ink']:.1f} | {p['star']} |")


if __name__ == "__main__":
    main()
