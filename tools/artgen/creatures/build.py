import os, sys, json
import fish as F
from fish import render
import species as S

ROOT = sys.argv[1] if len(sys.argv) > 1 else "/work/main/assets/sprites"
only = set(sys.argv[2:])
inv = []

def out(folder):
    d = os.path.join(ROOT, folder); os.makedirs(d, exist_ok=True); return d

def go(folder, design, frames, length, tier, single=False):
    if only and design["name"] not in only and folder not in only:
        return
    res = render(design, out(folder), frames, length, single)
    inv.append(dict(folder=folder, name=design["name"], title=design.get("title"), tier=tier,
                    frames=[r[0] for r in res], size=(res[0][1], res[0][2]), mouth=F.LAST_MOUTH))

for sp in S.PLAYER:
    go("player", sp, ["swim_1", "swim_2", "snap_1", "die_1"], 120, "player")
for tier, lst, ln in (("tiny (1)", S.TINY, 50), ("small (2)", S.SMALL, 80), ("medium (3)", S.MEDIUM, 130),
                      ("large (4)", S.LARGE, 200), ("huge (5)", S.HUGE, 320)):
    for sp in lst:
        go("fish", sp, ["swim_1", "swim_2", "snap_1"], ln, tier)
go("fish", S.SCHOOL[0], ["swim_1", "swim_2", "snap_1"], 50, "tiny (1)")
go("fish", S.SCHOOL[1], ["swim_1", "swim_2", "snap_1"], 80, "small (2)")
for sp, ln in S.TANK:
    go("tank", sp, ["swim_1"], ln, "aquarium", single=True)

try:
    import creatures
    inv += creatures.build(ROOT, only)
except ImportError:
    pass
json.dump(inv, open("/tmp/art1/inventory.json", "w"), indent=1)
print(len(inv), "sprites sets")
