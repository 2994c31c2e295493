import os, sys
from fish import render
out = "/tmp/art1/out/player"; os.makedirs(out, exist_ok=True)
clown = dict(
    name="clown", title="clownfish, player",
    body=dict(ht=0.30, hb=0.26, tm=0.5, ped=0.32, nose=2.2, rise=0.8),
    tail=dict(kind="round", len=0.32, spread=0.26),
    colors=dict(body="#ff8a00", fin="#ff8a00"),
    fins=[dict(side="top", ua=0.12, ub=0.62, prof=[(0.05, 0.10), (0.35, 0.16), (0.6, 0.12), (0.85, 0.10), (1.0, 0.03)], sweep=0.25),
          dict(side="bottom", ua=0.1, ub=0.35, prof=[(0.2, 0.1), (0.7, 0.08), (1, 0.02)], sweep=0.4)],
    pectoral=[dict(u=0.62, s=0.62, len=0.24, angle=25)],
    patterns=[dict(kind="band", u=0.72, w=0.12, bend=0.05, color="#ffffff", edge=True),
              dict(kind="band", u=0.44, w=0.12, bend=0.04, color="#ffffff", edge=True),
              dict(kind="band", u=0.08, w=0.07, bend=0.02, color="#ffffff", edge=True)],
    eye=dict(u=0.84, s=0.36, r=0.13, kind="big"),
    mouth="smile", hinge=0.76, open=0.15, gill=0,
)
print(render(clown, out, ["swim_1", "swim_2", "snap_1", "die_1"], 120))
