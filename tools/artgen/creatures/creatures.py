"""Special creatures: spiny fish, shark, jellyfish, clam and pearls, mermaid,
starfish, lantern fish, glow flower, and the seahorse of the aquarium."""
import math, os
from svg import Doc, OUTLINE, mix, lighten, darken, rot, fmt
from fish import Fish, render, stroke_for, lerp, WHITE, MOUTH
import species as S

SKIN = mix("#ffc2d1", "#f2d7a0", 0.5)


def write_aligned(folder, frames, margin=2.0, scale=1.0):
    """frames: list of (stem, draw(doc)). One canvas for all: the union of their boxes."""
    docs = []
    for stem, fn in frames:
        d = Doc(); fn(d); docs.append((stem, d))
    boxes = [[v * scale for v in d.bbox()] for _, d in docs]
    x0 = min(b[0] for b in boxes) - margin; y0 = min(b[1] for b in boxes) - margin
    x1 = max(b[2] for b in boxes) + margin; y1 = max(b[3] for b in boxes) + margin
    W, H = int(math.ceil(x1 - x0)), int(math.ceil(y1 - y0))
    out = []
    global LAST_OFFSET
    LAST_OFFSET = ((W - (x1 - x0)) / 2 - x0, (H - (y1 - y0)) / 2 - y0, W, H)
    for stem, d in docs:
        d.write(os.path.join(folder, stem + ".svg"), W, H, (W - (x1 - x0)) / 2 - x0, (H - (y1 - y0)) / 2 - y0, scale=scale)
        out.append((stem, W, H))
    return out


# ---- spiny fish ---------------------------------------------------------------------
def spines(length, laid_back):
    def draw(fish, doc, frame):
        n = 15 if laid_back < 0.5 else 11
        sw = fish.sw
        for k in range(n):
            u = 0.16 + 0.8 * k / (n - 1)
            for side in ("top", "bottom"):
                if side == "bottom" and u > 0.9:
                    continue
                edge = fish.top if side == "top" else fish.bot
                p = edge(u); q = edge(min(1, u + 0.01)); q0 = edge(max(0, u - 0.01))
                tx, ty = q[0] - q0[0], q[1] - q0[1]
                ln = math.hypot(tx, ty) or 1
                nx, ny = (ty / ln, -tx / ln) if side == "top" else (-ty / ln, tx / ln)
                # laid-back spines point toward the tail
                dx = nx * (1 - laid_back) - laid_back
                dy = ny * (1 - laid_back * 0.5)
                dl = math.hypot(dx, dy)
                L = length * fish.B * (0.85 + 0.15 * math.sin(k * 1.7))
                tip = (p[0] + dx / dl * L, p[1] + dy / dl * L)
                base_w = 0.045 * fish.B
                b1 = (p[0] - tx / ln * base_w - nx * base_w, p[1] - ty / ln * base_w - ny * base_w)
                b2 = (p[0] + tx / ln * base_w - nx * base_w, p[1] + ty / ln * base_w - ny * base_w)
                pts = fish.W([b1, tip, b2])
                doc.path(pts, fill=doc.grad("#ffffff", "#ffc2d1"), stroke=OUTLINE, sw=sw * 0.5, smooth=False)
                if laid_back < 0.5:
                    # red tips warn the player
                    tip_base = 0.35
                    t1 = (lerp(pts[0][0], pts[1][0], 1 - tip_base), lerp(pts[0][1], pts[1][1], 1 - tip_base))
                    t2 = (lerp(pts[2][0], pts[1][0], 1 - tip_base), lerp(pts[2][1], pts[1][1], 1 - tip_base))
                    doc.path([t1, pts[1], t2], fill="#e63946", smooth=False)
    return draw


def spiny_design(out):
    sp = dict(name="spiny", title="spiny fish, spines " + ("out" if out else "in"),
              tail=dict(kind="round", len=0.26, spread=0.2),
              colors=dict(body="#7a5cff", light="#9d86ff", dark="#5f43e0", fin="#c04a8a"),
              fins=[S.rounded(0.12, 0.3, 0.1), S.rounded(0.12, 0.28, 0.08, side="bottom")],
              pectoral=[S.pec(0.66, 0.55, 0.18, color="#c04a8a")],
              patterns=[S.belly("#ffc2d1", s=0.66),
                        S.spots("#16233f", [(0.3, 0.25, 0.03), (0.45, 0.2, 0.03), (0.6, 0.26, 0.03), (0.38, 0.4, 0.025), (0.52, 0.4, 0.025)], opacity=0.5)],
              eye=dict(u=0.8, s=0.32, r=0.13), mouth="pout", gill=0)
    if out:
        sp["body"] = dict(ht=0.5, hb=0.5, tm=0.5, ped=0.3, nose=2.3, rise=0.55)
        sp["behind"] = spines(0.2, 0.1)
        sp["eye"] = dict(u=0.78, s=0.34, r=0.1)
    else:
        sp["body"] = dict(ht=0.32, hb=0.3, tm=0.5, ped=0.3, nose=2.2, rise=0.7)
        sp["behind"] = spines(0.1, 0.78)
    return sp


LAST_MOUTH = None


def fit_fish(frames, length, heavy=False):
    """frames: list of (stem, design, pose). Every frame drawn with the same body length B."""
    B = 100.0
    sw = 2.0
    for it in range(4):
        docs = []
        for stem, design, pose in frames:
            f = Fish(design, B); f.sw = sw
            d = Doc(); f.draw(d, pose); docs.append((stem, d))
        boxes = [d.bbox() for _, d in docs]
        x0 = min(b[0] for b in boxes); y0 = min(b[1] for b in boxes)
        x1 = max(b[2] for b in boxes); y1 = max(b[3] for b in boxes)
        m = sw / 2 + 1
        if it == 3:
            break
        k = (length - 2 * m) / (x1 - x0)
        B *= k
        sw = stroke_for((y1 - y0) * k + 2 * m, heavy)
    W = int(round(length)); H = int(math.ceil(y1 - y0 + 2 * m))
    dx, dy = (W - (x1 - x0)) / 2 - x0, (H - (y1 - y0)) / 2 - y0
    global LAST_MOUTH
    LAST_MOUTH = ((B + dx - W / 2) / 100, -(dy - H / 2) / 100)
    return docs, W, H, dx, dy


def write_fit(folder, frames, length, heavy=False):
    docs, W, H, dx, dy = fit_fish(frames, length, heavy)
    for stem, d in docs:
        d.write(os.path.join(folder, stem + ".svg"), W, H, dx, dy)
    return [(stem, W, H) for stem, _ in docs]


# ---- shark ---------------------------------------------------------------------
SHARK = dict(name="shark", title="shark, huge", heavy=True, teeth=True,
             body=dict(ht=0.2, hb=0.15, tm=0.45, ped=0.14, nose=1.5, rise=0.9),
             tail=dict(kind="shark", len=0.3, spread=0.26, rays=False),
             colors=dict(body="#134074", light="#1d6fa3", dark="#13315c", fin="#134074"),
             fins=[S.pointed(0.42, 0.64, 0.22, apex=0.3, sweep=0.7), S.pointed(0.12, 0.2, 0.07, sweep=0.6),
                   S.pointed(0.14, 0.22, 0.06, side="bottom", sweep=0.6)],
             pectoral=[dict(u=0.6, s=0.75, len=0.28, angle=42, w=0.38, flap=8, color="#134074")],
             patterns=[S.belly("#d6f6ff", s=0.6), dict(kind="slits", at=[0.7, 0.665, 0.63])],
             eye=dict(u=0.84, s=0.36, r=0.09, kind="narrow", iris="#e63946"), mouth="toothy", mouth_len=0.2, teeth_n=7,
             hinge=0.7, open=0.17, gill=0)


# ---- lantern fish ---------------------------------------------------------------
def lantern_front(fish, doc, frame):
    B, sw = fish.B, fish.sw
    bright = 1.0 if frame == "swim_1" else 1.25
    root = fish.warp(fish.bp(0.82, 0.0))
    bulb = (B * 1.02, -0.72 * fish.ht * B - 0.1 * B)
    ctrl = (B * 0.9, -0.72 * fish.ht * B - 0.3 * B)
    pts = [root, (lerp(root[0], ctrl[0], 0.6), lerp(root[1], ctrl[1], 0.8)), (lerp(ctrl[0], bulb[0], 0.5), ctrl[1] + 0.02 * B), bulb]
    doc.path(pts, stroke=OUTLINE, sw=sw * 1.6, closed=False)
    doc.path(pts, stroke="#56c1e8", sw=sw * 0.7, closed=False)
    halo = 0.3 * B * bright
    doc.circle(bulb, halo, fill=doc.radial([(0, "#ffe88f", 0.95), (0.45, "#ffd54a", 0.45), (1, "#ffd54a", 0)]))
    doc.circle(bulb, 0.075 * B * (0.9 + 0.1 * bright), fill=doc.grad("#ffffff", "#ffd54a"), stroke=OUTLINE, sw=sw * 0.8)
    doc.circle((bulb[0] - 0.025 * B, bulb[1] - 0.025 * B), 0.022 * B, fill=WHITE)
    # photophores along the belly
    for u in (0.25, 0.35, 0.45, 0.55, 0.65):
        c = fish.warp(fish.bp(u, 0.8))
        doc.circle(c, 0.03 * B, fill=doc.radial([(0, "#d6f6ff", 1), (1, "#8ee3f5", 0.2)]), opacity=0.6 + 0.3 * (bright - 1) * 4)


LANTERN = dict(name="lantern", title="lantern fish",
               body=dict(ht=0.3, hb=0.3, tm=0.5, ped=0.22, nose=1.9, rise=0.8),
               tail=dict(kind="fork", len=0.3, spread=0.26),
               colors=dict(body="#1d6fa3", light="#2a9dce", dark="#134074", fin="#56c1e8"),
               fins=[S.rounded(0.15, 0.55, 0.12), S.rounded(0.12, 0.36, 0.1, side="bottom")],
               pectoral=[S.pec(0.64, 0.6, 0.2, color="#56c1e8")],
               patterns=[S.belly("#134074", s=0.72, opacity=0.7)],
               eye=dict(u=0.78, s=0.34, r=0.15), mouth="smile", gill=0.68, front=lantern_front)


# ---- jellyfish ------------------------------------------------------------------
def jellyfish(frame):
    def draw(d):
        squeeze = 0 if frame == 1 else 1
        cx = 40
        w = 34 - 5 * squeeze
        top = 8 - 4 * squeeze
        rim = 50 - 2 * squeeze
        sw = 2.4
        # tentacles first, behind the bell
        for i, x in enumerate((cx - w * 0.7, cx - w * 0.35, cx + w * 0.35, cx + w * 0.7)):
            ph = (i * 1.3) + (0 if frame == 1 else math.pi)
            pts = [(x + 4 * math.sin(ph + k * 0.9) * (k / 6), rim - 2 + k * (62 + 6 * squeeze) / 6) for k in range(7)]
            d.path(pts, stroke=OUTLINE, sw=sw * 1.7, closed=False)
            d.path(pts, stroke="#ffc2d1", sw=sw * 0.7, closed=False)
        # two frilly oral arms
        for x, ph in ((cx - 8, 0.0), (cx + 8, 2.0)):
            ph += 0 if frame == 1 else math.pi
            L = 52 + 6 * squeeze
            left = [(x - 5 + 3 * math.sin(ph + k), rim - 4 + L * k / 6) for k in range(7)]
            right = [(x + 5 + 3 * math.sin(ph + k + 0.8) - 4 * (k / 6), rim - 4 + L * k / 6) for k in range(7)]
            d.path(left + right[::-1], fill=d.grad("#ffc2d1", "#c04a8a"), stroke=OUTLINE, sw=sw * 0.8, opacity=0.9)
        # bell with a scalloped rim
        pts = []
        n = 14
        for k in range(n + 1):
            a = math.pi * (1 - k / n)
            pts.append((cx + w * math.cos(a), rim - (rim - top) * math.sin(a) ** 0.8))
        scallops = 5
        for k in range(1, scallops * 2):
            x = cx + w - 2 * w * k / (scallops * 2)
            pts.append((x, rim + (4 if k % 2 else 0)))
        d.path(pts, fill=d.grad("#ffe0e8", "#c04a8a"), stroke=OUTLINE, sw=sw, opacity=0.95)
        # inner glow, highlight, shade
        d.ellipse((cx, rim - 14), w * 0.6, 9, fill="#ffffff", opacity=0.25)
        d.ellipse((cx - w * 0.4, top + 12), w * 0.22, 6, fill="#ffffff", opacity=0.45, angle=-30)
        # friendly face
        for ex in (cx - 8, cx + 8):
            d.circle((ex, rim - 16), 3.2, fill=OUTLINE)
            d.circle((ex - 1, rim - 17.2), 1.1, fill=WHITE)
        d.path([(cx - 4, rim - 10), (cx, rim - 7.5), (cx + 4, rim - 10)], stroke=OUTLINE, sw=1.5, closed=False)
        d.circle((cx - 14, rim - 11), 3, fill="#ff6f61", opacity=0.5)
        d.circle((cx + 14, rim - 11), 3, fill="#ff6f61", opacity=0.5)
    return draw


# ---- clam and pearls ------------------------------------------------------------
CLAM_H = (14.0, 82.0)
CLAM_R = 104.0


def shell(d, up, angle, outer, inner_ribs, sw):
    """Half a clam: rim along +x from the hinge, the dome above (up) or below."""
    hx, hy = CLAM_H
    R = CLAM_R
    ry = R * (0.42 if up else 0.34)
    sgn = -1 if up else 1
    n = 24
    ribs = 7
    pts = [(hx, hy), (hx + R, hy)]
    for k in range(1, n):
        a = math.pi * k / n
        bump = 1 + 0.045 * abs(math.sin(a * ribs))
        pts.append((hx + R / 2 + R / 2 * math.cos(a) * bump, hy + sgn * ry * math.sin(a) * bump))
    pts = [rot(p, CLAM_H, math.radians(angle)) for p in pts]
    d.path(pts, fill=d.grad(lighten(outer, 0.25), darken(outer, 0.1)), stroke=OUTLINE, sw=sw, corners=(0, 1))
    for k in range(1, ribs):
        a = math.pi * k / ribs
        e = (hx + R / 2 + R / 2 * math.cos(a) * 0.96, hy + sgn * ry * math.sin(a) * 0.96)
        s0 = (hx + R * 0.06, hy + sgn * 2)
        d.line(rot(s0, CLAM_H, math.radians(angle)), rot(e, CLAM_H, math.radians(angle)), inner_ribs, sw * 0.6, opacity=0.55)
    # highlight on the dome
    c = rot((hx + R * 0.35, hy + sgn * ry * 0.6), CLAM_H, math.radians(angle))
    d.ellipse(c, R * 0.14, ry * 0.16, fill=WHITE, opacity=0.4, angle=angle - 10)
    return pts


def pearl(d, c, r, black, sw):
    if black:
        d.circle(c, r, fill=d.radial([(0, "#7a5cff", 1), (0.55, "#13315c", 1), (1, "#0b2545", 1)], cx=0.38, cy=0.35, r=0.7),
                 stroke=OUTLINE, sw=sw)
        d.ellipse((c[0] - r * 0.35, c[1] - r * 0.4), r * 0.32, r * 0.2, fill=WHITE, opacity=0.55, angle=-35)
        d.circle((c[0] + r * 0.35, c[1] + r * 0.35), r * 0.12, fill="#8ee3f5", opacity=0.5)
    else:
        d.circle(c, r, fill=d.radial([(0, "#ffffff", 1), (0.6, "#f3fbff", 1), (1, "#bfe9f7", 1)], cx=0.38, cy=0.35, r=0.7),
                 stroke=OUTLINE, sw=sw)
        d.ellipse((c[0] - r * 0.35, c[1] - r * 0.4), r * 0.3, r * 0.18, fill=WHITE, opacity=0.9, angle=-35)
        d.circle((c[0] + r * 0.3, c[1] + r * 0.38), r * 0.14, fill="#ffc2d1", opacity=0.6)


PEARL_R = 13.0


def clam(state):
    def draw(d):
        sw = 3.0
        outer = "#ff6f61"
        ribs = "#c04a8a"
        hx, hy = CLAM_H
        if state == "closed":
            shell(d, False, 0, outer, ribs, sw)
            shell(d, True, 0, outer, ribs, sw)
            # the lips, a wavy seam where the shells meet
            seam = [(hx + CLAM_R * k / 10, hy + (1.5 if k % 2 else -1.5) * (k > 0 and k < 10)) for k in range(11)]
            d.path(seam, stroke=OUTLINE, sw=sw * 0.7, closed=False)
            return
        ang = -34
        tip = rot((hx + CLAM_R, hy), CLAM_H, math.radians(ang))
        # the inside between the shells: dark at the hinge, pale toward the lips
        n = 10
        inner = [(hx + 2, hy)]
        for k in range(n + 1):
            t = k / n
            lo = (hx + (CLAM_R - 6) * 0.92, hy)
            hi = rot((hx + (CLAM_R - 6) * 0.92, hy), CLAM_H, math.radians(ang))
            # the front edge bows back toward the hinge, like the mouth of a fish
            x = lerp(lo[0], hi[0], t) - 18 * math.sin(math.pi * t)
            y = lerp(lo[1], hi[1], t)
            inner.append((x, y))
        inner = [inner[0]] + inner[1:]
        d.path(inner, fill=d.radial([(0, "#9b1d20", 1), (0.55, "#c04a8a", 1), (1, "#ffc2d1", 1)], cx=0.0, cy=1.0, r=1.0),
               corners=(0, 1, n + 1))
        shell(d, False, 0, outer, ribs, sw)
        top = shell(d, True, ang, outer, ribs, sw)
        # the soft lining along the lower rim
        frill = [(hx + 8 + (CLAM_R - 14) * k / 12, hy - (2.5 if k % 2 else 0.5)) for k in range(13)]
        frill += [(hx + CLAM_R - 8, hy + 2), (hx + 10, hy + 2)]
        d.path(frill, fill="#ffc2d1", stroke=OUTLINE, sw=sw * 0.5)
        if state in ("white", "black"):
            pearl(d, (hx + CLAM_R * 0.6, hy - PEARL_R - 1.5), PEARL_R, state == "black", 1.5)
    return draw


def pearl_sprite(black):
    def draw(d):
        pearl(d, (0, 0), PEARL_R, black, 1.5)
    return draw


# ---- mermaid --------------------------------------------------------------------
def mermaid(frame):
    f = 1 if frame == 1 else -1
    def draw(d):
        sw = 2.6
        hair = "#ff5a36"
        # hair streaming back
        hp = [(168, 22), (150, 19), (132, 26 + 3 * f), (114, 27 - 2 * f), (96, 34 + 4 * f), (84, 36 - 3 * f),
              (100, 44 + 2 * f), (118, 40 - 2 * f), (136, 42 + 2 * f), (150, 44), (160, 48)]
        d.path(hp, fill=d.grad(lighten(hair, 0.15), "#e63946"), stroke=OUTLINE, sw=sw, corners=(5,))
        for k in range(3):
            y = 28 + k * 4
            d.path([(150, y), (126, y + 2 + 2 * f), (104 - k * 4, y + 6 - 2 * f)], stroke="#9b1d20", sw=sw * 0.5, closed=False, opacity=0.5)
        # tail: a tapering curve from the hip, bending with the frame
        hip = (110, 60)
        spine = [hip, (92, 62 - 4 * f), (70, 62 - 10 * f), (48, 60 - 16 * f)]
        widths = [15, 12, 8, 4.5]
        upper, lower = [], []
        for i, p in enumerate(spine):
            a = spine[min(i + 1, 3)]; b = spine[max(i - 1, 0)]
            tx, ty = a[0] - b[0], a[1] - b[1]
            ln = math.hypot(tx, ty)
            nx, ny = -ty / ln, tx / ln
            upper.append((p[0] - nx * widths[i], p[1] - ny * widths[i]))
            lower.append((p[0] + nx * widths[i], p[1] + ny * widths[i]))
        end = spine[-1]
        dirx, diry = spine[-1][0] - spine[-2][0], spine[-1][1] - spine[-2][1]
        base_a = math.atan2(diry, dirx)
        def fl(dx, dy):
            return rot((end[0] + dx, end[1] + dy), end, base_a - math.pi - 0.25 * f)
        fluke = [fl(-2, -3), fl(-20, -22), fl(-30, -20), fl(-20, -6), fl(-14, 0), fl(-20, 6), fl(-30, 20), fl(-20, 22), fl(-2, 3)]
        tailc = "#3ddc97"
        d.path(fluke, fill=d.grad("#3ddc97", "#00b3c7"), stroke=OUTLINE, sw=sw, corners=(2, 4, 6))
        for dy in (-1, 1):
            d.line(fl(-5, dy * 2), fl(-22, dy * 15), OUTLINE, sw * 0.5, opacity=0.3)
        # torso
        torso = [(104, 52), (120, 46), (140, 45), (156, 50), (158, 58), (146, 67), (126, 70), (108, 69)]
        d.path(torso, fill=d.grad(lighten(SKIN, 0.2), darken(SKIN, 0.08)), stroke=OUTLINE, sw=sw)
        # the tail covers the hips; its front edge curves forward over the waist
        tail_pts = [(hip[0] + 8, hip[1] - 8), (hip[0] + 11, hip[1] + 1), (hip[0] + 7, hip[1] + 10)] + lower[1:] + upper[:0:-1]
        d.path(tail_pts, fill=d.grad(lighten(tailc, 0.2), "#00b3c7"), stroke=OUTLINE, sw=sw, corners=(0, 2, 5, 6))
        # scales
        for i in range(1, 3):
            p = spine[i]
            for j in (-1, 0, 1):
                c = (p[0] + 4 * j, p[1] + widths[i] * 0.45 * j)
                d.path([(c[0] - 3, c[1] - 2), (c[0], c[1] + 1.5), (c[0] + 3, c[1] - 2)], stroke=OUTLINE, sw=sw * 0.45, closed=False, opacity=0.3)
        # shell top
        d.path([(134, 66), (140, 72), (148, 70), (150, 63), (142, 62)], fill=d.grad("#b9a8ff", "#7a5cff"), stroke=OUTLINE, sw=sw * 0.8)
        # head
        hc = (168, 40)
        d.circle(hc, 17, fill=d.grad(lighten(SKIN, 0.25), darken(SKIN, 0.06)), stroke=OUTLINE, sw=sw)
        # bangs over the forehead
        bangs = [(153, 36), (154, 26), (164, 21), (176, 23), (182, 30), (174, 29), (166, 33), (160, 30)]
        d.path(bangs, fill=d.grad(lighten(hair, 0.2), hair), stroke=OUTLINE, sw=sw * 0.8, corners=(4, 7))
        # face, looking ahead
        d.circle((175, 38), 4.2, fill=WHITE, stroke=OUTLINE, sw=1.3)
        d.circle((176.2, 38.5), 2.6, fill=OUTLINE)
        d.circle((175.2, 37.3), 0.9, fill=WHITE)
        d.line((172, 32.5), (178, 32), OUTLINE, 1.2)
        d.circle((176, 46), 2.8, fill="#ff6f61", opacity=0.45)
        d.path([(177, 49), (180.5, 50.5), (183, 48)], stroke=OUTLINE, sw=1.4, closed=False)
        # star in her hair
        sc = (160, 24)
        star = []
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            rr = 6 if k % 2 == 0 else 2.6
            star.append((sc[0] + rr * math.cos(a), sc[1] + rr * math.sin(a)))
        d.path(star, fill=d.grad("#ffd54a", "#ff8a00"), stroke=OUTLINE, sw=1.4)
        # front arm reaching forward, stroke first in outline colour then skin
        arm = [(150, 56), (166, 60 + f), (184, 56 + 2 * f), (192, 52 + 2 * f)]
        d.path(arm, stroke=OUTLINE, sw=9, closed=False)
        d.path(arm, stroke=SKIN, sw=5.6, closed=False)
        d.ellipse((190, 52.5 + 2 * f), 3.8, 3.2, fill=SKIN, stroke=OUTLINE, sw=1.4)
        # highlight and shade on the body
        d.ellipse((128, 51), 12, 3, fill=WHITE, opacity=0.4)
        d.ellipse((162, 33), 5, 3, fill=WHITE, opacity=0.4, angle=-30)
    return draw


# ---- starfish -----------------------------------------------------------------------
def starfish(d):
    c = (0.0, 0.0)
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = 25 if k % 2 == 0 else 11.5
        pts.append((c[0] + rr * math.cos(a), c[1] + rr * math.sin(a)))
    d.path(pts, fill=d.grad("#ffd54a", "#ff8a00"), stroke=OUTLINE, sw=2.2)
    for k in range(5):
        a = -math.pi / 2 + k * 2 * math.pi / 5
        for rr in (8.5, 14, 19):
            d.circle((rr * math.cos(a), rr * math.sin(a)), 1.6 if rr < 18 else 1.2, fill="#ffe88f", opacity=0.95)
    d.ellipse((-8, -9), 5, 2.5, fill=WHITE, opacity=0.4, angle=-40)
    for ex in (-4, 4):
        d.circle((ex, -1), 2.2, fill=OUTLINE)
        d.circle((ex - 0.7, -1.8), 0.7, fill=WHITE)
    d.path([(-3, 3.5), (0, 5.5), (3, 3.5)], stroke=OUTLINE, sw=1.3, closed=False)


# ---- glow flower -------------------------------------------------------------------
def glow_flower(d):
    d.circle((0, 0), 34, fill=d.radial([(0, "#d6f6ff", 0.9), (0.5, "#8ee3f5", 0.35), (1, "#8ee3f5", 0)]))
    for k in range(6):
        a = k * 60 - 90
        rad = math.radians(a)
        c = (13 * math.cos(rad), 13 * math.sin(rad))
        d.ellipse(c, 11, 6.5, fill=d.grad("#ffffff", "#56c1e8"), stroke=OUTLINE, sw=1.8, angle=a)
        d.ellipse((c[0] * 0.75, c[1] * 0.75), 4, 1.8, fill="#ffffff", opacity=0.6, angle=a)
    d.circle((0, 0), 7.5, fill=d.radial([(0, "#ffffff", 1), (1, "#ffd54a", 1)], cx=0.4, cy=0.4, r=0.7), stroke=OUTLINE, sw=1.8)
    for k in range(5):
        a = math.radians(k * 72 + 20)
        d.circle((3.5 * math.cos(a), 3.5 * math.sin(a)), 0.9, fill="#ff8a00", opacity=0.8)


# ---- seahorse (aquarium) ----------------------------------------------------------------
def seahorse(d):
    sw = 2.6
    body = "#ffb400"
    # curled tail
    tail = [(44, 98), (40, 116), (46, 130), (58, 134), (66, 126), (60, 118), (54, 122)]
    d.path(tail, stroke=OUTLINE, sw=12, closed=False)
    d.path(tail, stroke=body, sw=7.5, closed=False)
    # dorsal fin on the back
    d.path([(36, 70), (22, 66), (18, 80), (24, 92), (38, 90)], fill=d.grad("#ffe88f", "#ffb400"), stroke=OUTLINE, sw=sw * 0.8)
    for y in (72, 79, 86):
        d.line((36, y + 2), (22, y), OUTLINE, sw * 0.4, opacity=0.3)
    # trunk: belly bulging forward
    trunk = [(50, 30), (62, 40), (66, 58), (64, 76), (56, 92), (46, 104), (38, 96), (34, 76), (36, 54), (42, 38)]
    d.path(trunk, fill=d.grad("#ffd54a", "#ff8a00"), stroke=OUTLINE, sw=sw)
    # belly rings
    for k in range(5):
        y = 52 + k * 9
        d.path([(47 + k * 0.5, y - 1), (54, y + 1.5), (62 - k * 1.2, y)], stroke=OUTLINE, sw=sw * 0.45, closed=False, opacity=0.35)
    d.path([(50, 46), (60, 50), (62, 70), (56, 88), (50, 90), (54, 70)], fill="#ffe88f", opacity=0.7)
    # head with the snout pointing right
    head = [(40, 30), (46, 16), (58, 12), (68, 18), (84, 22), (92, 24), (92, 31), (80, 32), (68, 36), (56, 40), (44, 40)]
    d.path(head, fill=d.grad("#ffd54a", "#ff8a00"), stroke=OUTLINE, sw=sw, corners=(5, 6))
    # crown
    d.path([(46, 16), (46, 6), (52, 10), (56, 4), (60, 12), (58, 14)], fill="#ff8a00", stroke=OUTLINE, sw=sw * 0.8, corners=(1, 3))
    d.ellipse((52, 20), 7, 3, fill=WHITE, opacity=0.45, angle=-20)
    # eye and smile
    d.circle((62, 24), 6.5, fill=WHITE, stroke=OUTLINE, sw=1.6)
    d.circle((63.5, 24.5), 4, fill=OUTLINE)
    d.circle((62.2, 23), 1.4, fill=WHITE)
    d.circle((64, 33), 3, fill="#ff6f61", opacity=0.5)
    d.path([(86, 29), (89, 30.5), (92, 29.5)], stroke=OUTLINE, sw=1.2, closed=False)
    # shade along the belly
    d.path([(64, 60), (62, 78), (54, 94), (48, 100), (56, 86), (60, 70)], fill=OUTLINE, opacity=0.15)


def build(root, only):
    inv = []
    def want(name, folder):
        return not only or name in only or folder in only
    cre = os.path.join(root, "creatures"); os.makedirs(cre, exist_ok=True)
    tank = os.path.join(root, "tank"); os.makedirs(tank, exist_ok=True)
    def add(folder, name, title, tier, res, mouth=None):
        inv.append(dict(folder=folder, name=name, title=title, tier=tier, frames=[r[0] for r in res], size=(res[0][1], res[0][2]), mouth=mouth))
    if want("spiny", "creatures"):
        s_in, s_out = spiny_design(False), spiny_design(True)
        res = write_fit(cre, [("spiny_in_1", s_in, "swim_1"), ("spiny_in_2", s_in, "swim_2"),
                              ("spiny_out_1", s_out, "swim_1"), ("spiny_out_2", s_out, "swim_2")], 130)
        add("creatures", "spiny", "spiny fish: spines in, then out", "medium, about 1.3", res, LAST_MOUTH)
    if want("shark", "creatures"):
        res = write_fit(cre, [("shark_swim_1", SHARK, "swim_1"), ("shark_swim_2", SHARK, "swim_2"), ("shark_snap_1", SHARK, "snap_1")], 340, heavy=True)
        add("creatures", "shark", "shark", "huge, 3.4", res, LAST_MOUTH)
    if want("lantern", "creatures"):
        res = write_fit(cre, [("lantern_swim_1", LANTERN, "swim_1"), ("lantern_swim_2", LANTERN, "swim_2")], 110)
        add("creatures", "lantern", "lantern fish with a glowing lure (frame 2: brighter)", "about 1.1", res, LAST_MOUTH)
    if want("jellyfish", "creatures"):
        res = write_aligned(cre, [("jellyfish_swim_1", jellyfish(1)), ("jellyfish_swim_2", jellyfish(2))])
        add("creatures", "jellyfish", "jellyfish (frame 1 bell open, frame 2 contracted)", "about 0.7 × 1.1", res)
    if want("clam", "creatures"):
        res = write_aligned(cre, [("clam_closed", clam("closed")), ("clam_open_empty", clam("empty")),
                                  ("clam_open_white", clam("white")), ("clam_open_black", clam("black"))], margin=3)
        dx, dy, W, H = LAST_OFFSET
        px, py = CLAM_H[0] + CLAM_R * 0.6 + dx, CLAM_H[1] - PEARL_R - 1.5 + dy
        add("creatures", "clam", "clam: closed, open empty, open with white or black pearl", "about 1.2", res,
            ((px - W / 2) / 100, -(py - H / 2) / 100))
    if want("pearl", "creatures"):
        for nm, black in (("pearl_white", False), ("pearl_black", True)):
            res = write_aligned(cre, [(nm, pearl_sprite(black))])
            add("creatures", nm, nm.replace("_", " "), "about 0.3", res)
    if want("mermaid", "creatures"):
        res = write_aligned(cre, [("mermaid_swim_1", mermaid(1)), ("mermaid_swim_2", mermaid(2))], margin=3, scale=1.25)
        add("creatures", "mermaid", "mermaid, swimming right", "about 2.3", res)
    if want("starfish", "creatures"):
        res = write_aligned(cre, [("starfish", starfish)])
        add("creatures", "starfish", "starfish dropped by the mermaid", "about 0.55", res)
    if want("glow_flower", "creatures"):
        res = write_aligned(cre, [("glow_flower", glow_flower)], margin=1)
        add("creatures", "glow_flower", "glow flower of the dark levels", "about 0.7", res)
    if want("tankfish_seahorse", "tank"):
        res = write_aligned(tank, [("tankfish_seahorse", seahorse)], margin=3)
        add("tank", "tankfish_seahorse", "seahorse, aquarium", "aquarium", res)
    return inv
