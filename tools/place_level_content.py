#!/usr/bin/env python3
# Places the items and creatures of the content plan (docs/levels.md) into the 40
# ocean level scenes, one line per object at the end of each scene's list.
# Run from the repository root; running it again replaces what it placed before.
import json, os, random, re
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "scenes") + os.sep
def hh_of(n):
    if n <= 10 or 15 <= n <= 18: return 5.2
    if n <= 26: return 7.0
    if n <= 34: return 6.5
    return 7.0
PLAN = {}
def P(levels, **kw):
    for n in levels:
        d = PLAN.setdefault(n, {})
        d.update(kw)
P([2,3,4,5,6,7,8], speed=30)
P([3,4,5,6], slow=(2,25))
P([5,6,7,8], life=45)
P([6], bomb=(2,20))
P([7,8], bomb=(2,20), star=15)
P([9,10,11,12,13,14], speed=30, slow=(2,25), life=45, bomb=(2,20), oneup=(1,45))
P([9], spiny=1); P([10], spiny=2, bomb=(3,20))
P([11], spiny=1, clam=1); P([12], spiny=1, clam=2, bomb=(3,20))
P([13], spiny=1, clam=1, jelly=(2,10)); P([14], spiny=2, clam=2, jelly=(3,10), bomb=(3,20))
P([15,16,17,18], speed=30, life=45, bomb=(2,20), star=15)
P([15], jelly=(2,12)); P([16], spiny=1); P([17], spiny=1, bomb=(3,18)); P([18], jelly=(3,12), bomb=(3,18))
P(range(19,41), speed=28, slow=(3,22), life=45, bomb=(3,20), oneup=(1,60))
P([19], sharks=[25,75], spiny=1, clam=1)
P([20], sharks=[20,60,100], jelly=(2,10))
P([21], sharks=[20,55,95], spiny=2, clam=2)
P([22], sharks=[20,55,95], jelly=(3,10), clam=1)
P([23,24,25,26], sharks=[18,50,85,120], spiny=2, clam=2, jelly=(2,10), bomb=(4,18))
P(range(27,41), sharks=[18,50,85,120], spiny=2, clam=2, jelly=(3,10), bomb=(5,16), glow=2)
# Tuned by the bot's sweep: the second spiny fish started too near the player's start.
P([34], spiny_at={1: (5.5, 3.3)})
LIT = "Materials/SpriteLit"
def build(n):
    d = PLAN.get(n, {})
    hh = hh_of(n); hw = hh * 16 / 9
    dark = n >= 27
    rnd = random.Random(1000 + n)
    objs = []
    def lit(c):
        if dark: c.update({"isBongToi": True, "lightMaterial": LIT})
        return c
    if "speed" in d:
        objs.append({"name": "AddItemSpeed", "components": [lit({"type": "AddItemSpeed", "itemSpeedPrefab": "@Items/SpeedItem", "timeDelayAdd": d["speed"]})]})
    if "life" in d:
        objs.append({"name": "AddFishAddLifes", "components": [lit({"type": "AddFishAddLifes", "itemFishAddLifePrefab": "@Items/LifeItem", "timeDelayAdd": d["life"]})]})
    if any(k in d for k in ("slow", "oneup", "bomb")):
        big = hh > 6
        c = {"type": "AddItems", "minX": -8 if big else -6, "MaxX": 8 if big else 6,
             "minY": -4.5 if big else -3.5, "maxY": 4.5 if big else 3.5}
        for key, pre, name in (("slow", "@Items/SlowItem", "SlowItem"), ("oneup", "@Items/OneUpItem", "1UpItem"), ("bomb", "@Items/BombItem", "BombItem")):
            if key in d:
                cnt, dl = d[key]
                c["prefab" + name] = pre
                c["number" + name] = cnt
                c["timeDelayAdd" + name] = dl
        if dark: c["lightMaterial"] = LIT
        objs.append({"name": "AddItems", "components": [c]})
    if "star" in d:
        objs.append({"name": "AddSaoBien", "components": [lit({"type": "AddSaoBienScript", "saoBienPrefab": "@Creatures/Starfish", "timeDelayAdd": d["star"]})]})
    if "jelly" in d:
        m, dl = d["jelly"]
        objs.append({"name": "AddSua", "components": [lit({"type": "AddSuaScript", "numberMax": m, "timeDelay": dl, "suaPrefab": "@Creatures/Jellyfish", "maxX": min(6.0, hw - 2), "minY": -(hh + 1)})]})
    mat = [{"type": "SpriteRenderer", "material": LIT}] if dark else []
    for i in range(d.get("spiny", 0)):
        x = rnd.choice([-1, 1]) * round(rnd.uniform(3, hw - 2), 1)
        y = round(rnd.uniform(-hh + 2, hh - 2), 1)
        x, y = d.get("spiny_at", {}).get(i, (x, y))
        objs.append({"name": f"SpinyFish{i+1}", "template": "Creatures/SpinyFish", "position": [x, y, 0],
                     "components": mat + [{"type": "FishScript", "maxX": round(hw - 1, 1), "maxY": round(hh - 1.2, 1)}]})
    for i in range(d.get("clam", 0)):
        x = [-4.5, 4.0, 0.5][i]
        objs.append({"name": f"Clam{i+1}", "template": "Creatures/Clam", "position": [x, round(-hh + 1.4, 2), 0],
                     "components": [{"type": "TraiNewScript", "timeDelay": 5 + i, "timeDelayStop": 5}]})
    for i, t in enumerate(d.get("sharks", [])):
        y = round(rnd.uniform(-hh + 2, hh - 2), 1)
        start = round(hw + 1.7 + 2.2 * t, 1)  # in view about t seconds in
        right = i % 2 == 0
        o = {"name": f"Shark{i+1}", "template": "Creatures/Shark", "position": [-start if right else start, y, -0.5],
             "components": mat + [{"type": "CaMapScript", "deriction": 1 if right else 2, "speed": 2.2, "maxX": start + 0.5}]}
        if not right: o["rotation"] = [0, 180, 0]
        objs.append(o)
    for i in range(d.get("glow", 0)):
        objs.append({"name": f"DriftGlow{i+1}", "template": "Creatures/DriftGlow", "position": [(-5 if i == 0 else 5), 0, 1]})
    return objs
NAMES = ("AddItemSpeed", "AddFishAddLifes", "AddItems", "AddSaoBien", "AddSua", "SpinyFish", "Clam", "Shark", "DriftGlow")
PLACED = re.compile(r'^    \{"name": "(%s)[0-9]*", .*\n' % "|".join(NAMES), re.M)
for n in range(1, 41):
    path = f"{ROOT}Level{n}.json"
    text = PLACED.sub("", open(path).read())
    objs = build(n)
    i = text.rstrip().rfind("]")
    head = text[:i].rstrip().rstrip(",")
    add = "".join(",\n    " + json.dumps(o, ensure_ascii=False) for o in objs)
    text = head + add + "\n  ]\n}\n"
    try:
        json.loads(text)
    except Exception as e:
        raise SystemExit(f"{path}: {e}")
    open(path, "w").write(text)
