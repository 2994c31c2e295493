"""Parametric fish: one design -> aligned swim/snap/die frames."""
import math
from svg import Doc, OUTLINE, mix, lighten, darken, rot

WHITE = "#ffffff"
MOUTH = "#9b1d20"
TONGUE = "#ff6f61"

def lerp(a, b, t): return a + (b - a) * t

class Fish:
    def __init__(self, design, B=100.0):
        self.s = design
        self.B = B
        b = design["body"]
        self.ht, self.hb = b["ht"], b["hb"]
        self.tm = b.get("tm", 0.55)
        self.ped = b.get("ped", 0.22)
        self.nose = b.get("nose", 2.0)
        self.rise = b.get("rise", 0.9)
        self.hump = b.get("hump", 0.0)      # extra forehead height near the eye
        self.frame = "swim_1"
        self.phase = 0.0
        self.snap = False
        self.die = False
        self.sw = 2.0

    # body shape ------------------------------------------------------------
    def f(self, u, top=True):
        u = max(0.0, min(1.0, u))
        if u <= self.tm:
            v = u / self.tm
            g = self.ped + (1 - self.ped) * math.sin(math.pi / 2 * v) ** self.rise
        else:
            v = (u - self.tm) / (1 - self.tm)
            n = self.nose
            g = max(0.0, 1 - v ** n) ** (1 / n)
        if top and self.hump:
            g *= 1 + self.hump * math.exp(-((u - 0.72) / 0.16) ** 2)
        return g

    def top(self, u): return (u * self.B, -self.ht * self.B * self.f(u, True))
    def bot(self, u): return (u * self.B, self.hb * self.B * self.f(u, False))

    def bp(self, u, s):
        """Point inside the body: u 0 tail..1 nose, s 0 top edge..1 bottom edge."""
        x, yt = self.top(u)
        _, yb = self.bot(u)
        return (x, yt + s * (yb - yt))

    @property
    def H(self): return (self.ht + self.hb) * self.B

    # frame warps -----------------------------------------------------------
    def hinge(self):
        return (self.s.get("hinge", 0.86) * self.B, 0.0)

    def jaw_angle(self):
        return math.radians(self.s.get("jaw", 26))

    def gape(self, x):
        """How far each jaw has moved at x when the mouth is open."""
        hx = self.hinge()[0]
        if x <= hx:
            return 0.0
        t = (x - hx) / (self.B - hx)
        return self.s.get("open", 0.15) * self.B * t ** 1.4

    def warp(self, p, side=None):
        x, y = p
        wave = self.s.get("wave", 0.0)
        if wave:
            # a travelling bend along the body; the head stays steady
            u = max(0.0, min(1.0, x / self.B))
            fade = 1 - min(1.0, max(0.0, (u - 0.5) / 0.35))
            y += wave * self.B * fade * math.sin(2 * math.pi * 1.1 * u + self.phase)
            p = (x, y)
        if self.snap:
            up = (y < 0) if side is None else (side == "top")
            d = self.gape(x)
            p = (x, y - d) if up else (x, y + d * 0.8)
        if self.die:
            p = (p[0], -p[1])
        return p

    def W(self, pts, side=None):
        return [self.warp(p, side) for p in pts]

    # building blocks ---------------------------------------------------------
    def region(self, uv):
        """A polygon given in (u, s) body coordinates, mapped onto the body."""
        return self.W([self.bp(u, s) for u, s in uv])

    def outline_sides(self, n=18):
        us = [(1 - math.cos(math.pi * k / n)) / 2 for k in range(n + 1)]
        topp = [self.top(u) for u in us]
        botp = [self.bot(u) for u in reversed(us)]
        return topp, botp

    def fin_pts(self, ua, ub, side, prof, sweep=0.3, inset=0.12):
        """Fin along the top or bottom edge from ua (rear) to ub (front).
        prof: (t, h) pairs, t along the base 0 rear..1 front, h height / body length."""
        pts = []
        edge = self.top if side == "top" else self.bot
        sgn = -1 if side == "top" else 1
        s_in = inset if side == "top" else 1 - inset
        pts.append(self.bp(ua, s_in))
        for t, h in prof:
            u = lerp(ua, ub, t)
            x, y = edge(u)
            pts.append((x - sweep * h * self.B, y + sgn * h * self.B))
        pts.append(self.bp(ub, s_in))
        return pts

    def tail_pts(self):
        t = self.s["tail"]
        kind = t["kind"]
        L = t["len"] * self.B
        S = t["spread"] * self.B
        ph = self.ped * self.hb * self.B
        pht = self.ped * self.ht * self.B
        r = 0.12 * self.B   # root reaches into the body, hidden by it
        if kind == "fork":
            pts = [(r, -pht * 0.8), (-L * 0.45, -S * 0.62), (-L, -S), (-L * 0.62, -S * 0.35), (-L * 0.42, 0),
                   (-L * 0.62, S * 0.35), (-L, S), (-L * 0.45, S * 0.62), (r, ph * 0.8)]
            corners = (2, 4, 6)
        elif kind == "round":
            pts = [(r, -pht * 0.8), (-L * 0.35, -S * 0.75), (-L * 0.8, -S), (-L, -S * 0.45), (-L * 1.03, 0),
                   (-L, S * 0.45), (-L * 0.8, S), (-L * 0.35, S * 0.75), (r, ph * 0.8)]
            corners = ()
        elif kind == "truncate":
            pts = [(r, -pht * 0.8), (-L * 0.5, -S * 0.7), (-L, -S), (-L * 0.9, -S * 0.3), (-L * 0.88, 0),
                   (-L * 0.9, S * 0.3), (-L, S), (-L * 0.5, S * 0.7), (r, ph * 0.8)]
            corners = (2, 6)
        elif kind == "lunate":
            pts = [(r, -pht * 0.6), (-L * 0.35, -S * 0.45), (-L * 0.8, -S * 0.85), (-L, -S), (-L * 0.62, -S * 0.42),
                   (-L * 0.45, 0), (-L * 0.62, S * 0.42), (-L, S), (-L * 0.8, S * 0.85), (-L * 0.35, S * 0.45), (r, ph * 0.6)]
            corners = (3, 5, 7)
        elif kind == "shark":
            # long upper lobe, short lower one
            pts = [(r, -pht * 0.7), (-L * 0.45, -S * 0.55), (-L, -S * 1.15), (-L * 0.72, -S * 0.5), (-L * 0.5, S * 0.05),
                   (-L * 0.55, S * 0.45), (-L * 0.62, S * 0.7), (-L * 0.2, S * 0.35), (r, ph * 0.7)]
            corners = (2, 4, 6)
        elif kind == "flow":
            # a big soft veil with a wavy trailing edge
            pts = [(r, -pht * 0.8), (-L * 0.3, -S * 0.8)]
            n = 9
            for k in range(n + 1):
                a = math.pi * (-0.5 + k / n)
                rr = L * (0.92 + 0.1 * math.cos(k * math.pi))
                pts.append((-L * 0.15 - rr * math.cos(a) * 0.9, S * math.sin(a)))
            pts += [(-L * 0.3, S * 0.8), (r, ph * 0.8)]
            corners = tuple(range(2, 2 + n + 1, 2))
        else:
            raise ValueError(kind)
        return pts, corners

    # drawing -----------------------------------------------------------------
    def draw(self, doc, frame):
        s = self.s
        self.frame = frame
        self.snap = frame.startswith("snap")
        self.die = frame.startswith("die")
        swing = {"swim_1": 1, "swim_2": -1, "snap_1": 0.4, "die_1": 0.0}.get(frame, 0)
        self.phase = {"swim_1": 0.0, "swim_2": math.pi, "snap_1": 0.5 * math.pi}.get(frame, 0.0)
        sw, dsw = self.sw, self.sw * 0.6
        col = s["colors"]
        base = col["body"]
        pale = col.get("pale", 0.0)
        if self.die:
            pale = max(pale, 0.0)
        def C(c):
            c = lighten(c, pale) if pale else c
            return mix(c, "#8a9bb0", 0.22) if self.die else c
        body_light = C(col.get("light", lighten(base, 0.22)))
        body_dark = C(col.get("dark", darken(base, 0.1)))
        fin_c = col.get("fin", base)
        fin_light = C(col.get("fin_light", lighten(fin_c, 0.2)))
        fin_dark = C(col.get("fin_dark", darken(fin_c, 0.15)))

        # tail
        tp, tc = self.tail_pts()
        ang = math.radians(s["tail"].get("swing", 11)) * swing
        tp = [rot(p, (0, 0), ang) for p in tp]
        doc.path(self.W(tp), fill=doc.grad(fin_light, fin_dark), stroke=OUTLINE, sw=sw, corners=tc)
        if s["tail"].get("rays", True):
            for k in (-0.5, 0, 0.5):
                a = (0.12 * self.B, 0)
                L = s["tail"]["len"] * self.B
                b = rot((-L * 0.75, k * s["tail"]["spread"] * self.B * 0.8), (0, 0), ang)
                a2, b2 = self.W([(-0.02 * self.B, 0), b])
                doc.line(a2, b2, OUTLINE, dsw, opacity=0.25)

        # fins behind the body
        for fin in s.get("fins", []):
            pts = self.fin_pts(fin["ua"], fin["ub"], fin["side"], fin["prof"], fin.get("sweep", 0.3))
            if fin.get("flap"):
                c = self.bp((fin["ua"] + fin["ub"]) / 2, 0.5)
                pts = [rot(p, c, math.radians(fin["flap"]) * swing) for p in pts]
            fc = fin.get("color", fin_c)
            g = doc.grad(C(lighten(fc, 0.2)), C(darken(fc, 0.15)))
            doc.path(self.W(pts), fill=g, stroke=OUTLINE, sw=sw, corners=fin.get("corners", ()))

        if s.get("behind"):
            s["behind"](self, doc, frame)

        # open mouth: the inside shows through the notch between the jaws
        if self.snap:
            upper, lower = self.jaw_edges()
            # the throat fills the inner part; the front stays open water
            k = int(len(upper) * 0.7)
            a, b = upper[k], lower[k]
            front = (max(a[0], b[0]) + 0.01 * self.B, (a[1] + b[1]) / 2)
            doc.path(upper[:k + 1] + [front] + lower[:k + 1][::-1], fill=C(MOUTH), corners=(0, k, k + 2))
            hx = self.hinge()[0]
            xm = lerp(hx, self.B, 0.5)
            ty = self.gape(xm) * 0.8 * 0.55 * (-1 if self.die else 1)
            doc.ellipse((xm - 0.02 * self.B, ty), 0.07 * self.B, 0.03 * self.B, fill=C(TONGUE))
            if s.get("teeth"):
                self.jaw_teeth(doc, upper, lower)

        # body
        topp, botp = self.outline_sides()
        if self.snap:
            upper, lower = self.jaw_edges()
            bodyp = self.W(topp, "top")[:-1] + upper[::-1] + lower[1:] + self.W(botp, "bottom")[1:]
            i_up = len(topp) - 1
            corners = (i_up + len(upper) - 1,)
        else:
            bodyp = self.W(topp + botp[1:])
            corners = ()
        doc.path(bodyp, fill=doc.grad(body_light, body_dark, 0, 0, 1, 1), corners=corners)

        for pat in s.get("patterns", []):
            self.pattern(doc, pat, C, sw, dsw)

        # light: one highlight top-left, one shade lower-right
        hl = s.get("highlight", (0.22, 0.62, 0.1, 0.24))
        ua, ub, s0, sh = hl
        n = 10
        if self.die:
            lens = [(lerp(ua, ub, k / n), 1 - s0 - sh * math.sin(math.pi * k / n)) for k in range(n + 1)] + \
                   [(lerp(ub, ua, k / n), 1 - s0) for k in range(1, n)]
        else:
            lens = [(lerp(ua, ub, k / n), s0) for k in range(n + 1)] + \
                   [(lerp(ub, ua, k / n), s0 + sh * math.sin(math.pi * (1 - k / n))) for k in range(1, n)]
        doc.path(self.region(lens), fill=WHITE, opacity=0.42)
        sa, sb = 0.3, 0.9
        if self.die:
            shade = [(lerp(sa, sb, k / n), 0.0) for k in range(n + 1)] + \
                    [(lerp(sb, sa, k / n), 0.26 * math.sin(math.pi * (1 - k / n))) for k in range(1, n)]
        else:
            shade = [(lerp(sa, sb, k / n), 1.0) for k in range(n + 1)] + \
                    [(lerp(sb, sa, k / n), 1 - 0.26 * math.sin(math.pi * (1 - k / n))) for k in range(1, n)]
        if self.snap:
            shade = [(u, s_) for u, s_ in shade if u < s.get("hinge", 0.86) - 0.01 or True]
        doc.path(self.region(shade), fill=OUTLINE, opacity=0.17)

        # outline, open at the tail end so the tail joins without a seam
        if self.snap:
            doc.path(bodyp, stroke=OUTLINE, sw=sw, closed=False, corners=corners)
        else:
            doc.path(self.W(topp + botp[1:]), stroke=OUTLINE, sw=sw, closed=False)

        # gill cover
        ug = s.get("gill", 0.7)
        if ug:
            gl = [(ug - 0.035 * math.sin(math.pi * k / 8), 0.18 + 0.64 * k / 8) for k in range(9)]
            doc.path(self.region(gl), stroke=OUTLINE, sw=dsw, closed=False, opacity=0.55)

        self.mouth(doc, C, sw, dsw)
        self.eye(doc, C, sw, dsw)

        # fins over the body
        for fin in s.get("pectoral", []):
            root = self.bp(fin["u"], fin["s"])
            L = fin["len"] * self.B
            wdt = fin.get("w", 0.55) * L
            a0 = math.radians(fin.get("angle", 25))
            a = a0 + math.radians(fin.get("flap", 14)) * swing
            local = [(0, -wdt * 0.5), (-L * 0.5, -wdt * 0.62), (-L, -wdt * 0.1), (-L * 0.88, wdt * 0.32),
                     (-L * 0.4, wdt * 0.5), (0, wdt * 0.42)]
            pts = [rot(p, (0, 0), -a) for p in local]
            pts = [(root[0] + x, root[1] + y) for x, y in pts]
            fc = fin.get("color", fin_c)
            doc.path(self.W(pts), fill=doc.grad(C(lighten(fc, 0.25)), C(darken(fc, 0.1))), stroke=OUTLINE, sw=dsw * 1.2, opacity=fin.get("opacity", 0.95))
        if s.get("front"):
            s["front"](self, doc, frame)

    def W_identity(self, pts):
        return pts

    def jaw_edges(self, n=8):
        """Upper and lower lip lines of the open mouth, each from the hinge to the tip."""
        hx = self.hinge()[0]
        xs = [lerp(hx, self.B, k / n) for k in range(n + 1)]
        upper = [self.warp((x, 0.0), "top") for x in xs]
        lower = [self.warp((x, 0.0), "bottom") for x in xs]
        return upper, lower

    def jaw_teeth(self, doc, upper, lower):
        sz = 0.05 * self.B
        for edge, sgn in ((upper, 1), (lower, -1)):
            if self.die:
                sgn = -sgn
            n = len(edge) - 1
            for i in range(2, n, 2):
                p0, p1 = edge[i - 1], edge[i + 1]
                m = edge[i]
                tip = (m[0] - sz * 0.25, m[1] + sgn * sz)
                doc.path([p0, tip, p1], fill=WHITE, stroke=OUTLINE, sw=self.sw * 0.4, smooth=False)

    def mouth(self, doc, C, sw, dsw):
        s = self.s
        kind = s.get("mouth", "smile")
        if self.snap:
            return
        nose = (self.B, 0)
        if kind == "smile":
            p = [self.bp(0.985, 0.5), self.bp(0.95, 0.56), self.bp(0.91, 0.5)]
            doc.path(self.W(p), stroke=OUTLINE, sw=dsw, closed=False)
        elif kind == "pout":
            c = self.warp((self.B * 0.985, 0.01 * self.B))
            doc.ellipse(c, 0.03 * self.B, 0.04 * self.B, fill=C("#ff6f61"), stroke=OUTLINE, sw=dsw)
        elif kind in ("grim", "toothy"):
            ul = s.get("mouth_len", 0.16)
            a = self.bp(0.995, 0.5)
            b = self.bp(1 - ul, 0.62)
            c = self.bp(1 - ul * 0.5, 0.55)
            if kind == "toothy":
                k = s.get("teeth_n", 5)
                sz = 0.035 * self.B
                for i in range(k):
                    t0, t1 = (i + 0.1) / k, (i + 0.9) / k
                    q0 = self.quad(a, c, b, t0); q1 = self.quad(a, c, b, t1)
                    m = ((q0[0] + q1[0]) / 2, (q0[1] + q1[1]) / 2 + sz)
                    doc.path(self.W([q0, m, q1]), fill=WHITE, stroke=OUTLINE, sw=sw * 0.4, smooth=False)
            doc.path(self.W([a, c, b]), stroke=OUTLINE, sw=dsw * 1.2, closed=False)

    @staticmethod
    def quad(a, c, b, t):
        # point on the smooth curve a-c-b, approximated piecewise
        if t < 0.5:
            tt = t * 2
            return (lerp(a[0], c[0], tt), lerp(a[1], c[1], tt))
        tt = (t - 0.5) * 2
        return (lerp(c[0], b[0], tt), lerp(c[1], b[1], tt))

    def eye(self, doc, C, sw, dsw):
        e = self.s["eye"]
        c = self.warp(self.bp(e["u"], e["s"]), "top")
        r = e["r"] * self.H
        kind = e.get("kind", "big")
        doc.circle(c, r, fill=WHITE, stroke=OUTLINE, sw=dsw * 1.1)
        if self.die:
            k = r * 0.55
            doc.line((c[0] - k, c[1] - k), (c[0] + k, c[1] + k), OUTLINE, max(1.2, dsw * 1.2))
            doc.line((c[0] - k, c[1] + k), (c[0] + k, c[1] - k), OUTLINE, max(1.2, dsw * 1.2))
            return
        if kind == "narrow":
            pc = (c[0] + r * 0.2, c[1] + r * 0.18)
            doc.circle(pc, r * 0.62, fill=C(e.get("iris", "#ff5a36")))
            doc.circle(pc, r * 0.36, fill=OUTLINE)
            # heavy lid slanting down to the front: the frown of a hunter
            a1, a2 = math.radians(200), math.radians(345)
            lid = [(c[0] + r * 1.02 * math.cos(a1 + (a2 - a1) * k / 10), c[1] + r * 1.02 * math.sin(a1 + (a2 - a1) * k / 10)) for k in range(11)]
            lid = [(c[0] - r * 1.05, c[1] - r * 0.15)] + lid + [(c[0] + r * 1.05, c[1] + r * 0.1)]
            # the lid covers the circle above a chord from back-high to front-low
            chord_a = (c[0] - r * 1.05, c[1] - r * 0.35)
            chord_b = (c[0] + r * 1.05, c[1] + r * 0.05)
            pts = [chord_a]
            for k in range(13):
                a = math.radians(180 + 180 * k / 12)
                pts.append((c[0] + r * 1.06 * math.cos(a), c[1] + r * 1.06 * math.sin(a)))
            pts.append(chord_b)
            # keep only the part above the chord
            def above(p):
                t = (p[0] - chord_a[0]) / (chord_b[0] - chord_a[0])
                return p[1] <= lerp(chord_a[1], chord_b[1], t) + 0.01
            pts = [chord_a] + [p for p in pts[1:-1] if above(p)] + [chord_b]
            lidc = C(self.s["eye"].get("lid", darken(self.s["colors"]["body"], 0.35)))
            doc.path(pts, fill=lidc, smooth=False)
            doc.line(chord_a, chord_b, OUTLINE, dsw * 1.3)
            doc.circle(c, r, stroke=OUTLINE, sw=dsw * 1.1)
            doc.circle((pc[0] - r * 0.14, pc[1] - r * 0.02), r * 0.1, fill=WHITE)
        else:
            pr = r * (0.62 if kind == "big" else 0.52)
            pc = (c[0] + r * 0.18, c[1] + r * 0.08)
            doc.circle(pc, pr, fill=OUTLINE)
            doc.circle((pc[0] - pr * 0.38, pc[1] - pr * 0.4), pr * 0.36, fill=WHITE)
            if kind == "big":
                doc.circle((pc[0] + pr * 0.35, pc[1] + pr * 0.38), pr * 0.14, fill=WHITE, opacity=0.8)

    def pattern(self, doc, pat, C, sw, dsw):
        kind = pat["kind"]
        n = 10
        if kind == "belly":
            s0 = pat.get("s", 0.62)
            ua, ub = pat.get("ua", 0.02), pat.get("ub", 0.985)
            uv = [(lerp(ua, ub, k / n), s0) for k in range(n + 1)] + [(lerp(ub, ua, k / n), 1.0) for k in range(n + 1)]
            if self.snap:
                self.guard(uv, "bottom")
            doc.path(self.region_side(uv, "bottom"), fill=C(pat["color"]), opacity=pat.get("opacity", 1), corners=(0, n, n + 1, 2 * n + 1))
        elif kind == "band":
            uc, w = pat["u"], pat["w"]
            bend = pat.get("bend", 0.04)
            left = [(uc - w / 2 - bend * (1 - (2 * k / n - 1) ** 2), k / n) for k in range(n + 1)]
            right = [(uc + w / 2 - bend * (1 - (2 * k / n - 1) ** 2), 1 - k / n) for k in range(n + 1)]
            uv = left + right
            if self.snap:
                self.guard(uv, None)
            st = pat.get("edge")
            doc.path(self.region(uv), fill=C(pat["color"]), stroke=OUTLINE if st else None, sw=dsw * 1.2,
                     corners=(0, n, n + 1, 2 * n + 1), opacity=pat.get("opacity", 1))
        elif kind == "stripe":
            ua, ub, s1, s2 = pat["ua"], pat["ub"], pat["s1"], pat["s2"]
            taper = pat.get("taper", False)
            uv = []
            for k in range(n + 1):
                u = lerp(ua, ub, k / n)
                uv.append((u, s1))
            for k in range(n + 1):
                u = lerp(ub, ua, k / n)
                uv.append((u, s2))
            if taper:
                mid = (s1 + s2) / 2
                uv = [(u, lerp(mid, s_, math.sin(math.pi * min(1, max(0, (u - ua) / (ub - ua)))) ** 0.5)) for u, s_ in uv]
            side = "top" if s2 <= 0.5 else ("bottom" if s1 >= 0.5 else None)
            if self.snap:
                self.guard(uv, side)
            doc.path(self.region_side(uv, side), fill=C(pat["color"]), opacity=pat.get("opacity", 1),
                     corners=() if taper else (0, n, n + 1, 2 * n + 1))
        elif kind == "spots":
            for u, s_, rr in pat["at"]:
                c = self.warp(self.bp(u, s_))
                doc.circle(c, rr * self.H, fill=C(pat["color"]), opacity=pat.get("opacity", 1),
                           stroke=OUTLINE if pat.get("edge") else None, sw=dsw * 0.8)
        elif kind == "slits":
            for u in pat["at"]:
                gl = [(u - 0.02 * math.sin(math.pi * k / 6), 0.3 + 0.35 * k / 6) for k in range(7)]
                doc.path(self.region(gl), stroke=OUTLINE, sw=dsw, closed=False, opacity=0.7)
        elif kind == "mask":
            ua, ub = pat["ua"], pat["ub"]
            bend = pat.get("bend", 0.0)
            uv = [(ua - bend * math.sin(math.pi * k / n), k / n) for k in range(n + 1)] + \
                 [(lerp(ua, ub, k / n), 1.0) for k in range(1, n)] + \
                 [(ub, 1 - k / n) for k in range(n + 1)] + [(lerp(ub, ua, k / n), 0.0) for k in range(1, n)]
            if self.snap and ub > self.s.get("hinge", 0.86):
                raise ValueError("mask reaches into the jaw")
            doc.path(self.region(uv), fill=C(pat["color"]), opacity=pat.get("opacity", 1),
                     corners=(0, n, 2 * n, 3 * n))
        else:
            raise ValueError(kind)

    def region_side(self, uv, side):
        return self.W([self.bp(u, s) for u, s in uv], side)

    def guard(self, uv, side):
        """A pattern spanning the mouth line must stop where the lips are still
        closer than the outline is wide, or it would show inside the mouth."""
        if side is not None:
            return
        worst = max(self.gape(u * self.B) for u, _ in uv) * 1.8
        if worst > self.sw * 0.9:
            raise ValueError(f"{self.s['name']}: pattern reaches into the open mouth ({worst:.1f}px)")


LAST_MOUTH = None


def stroke_for(height, heavy):
    return max(1.5, 0.03 * height) * (1.25 if heavy else 1.0)


def render(design, outdir, frames, length, single=False):
    """Writes <outdir>/<stem>_<frame>.svg for every frame, all on one canvas."""
    heavy = design.get("heavy", False)
    fish = Fish(design, 100.0)
    # first pass: the union bounding box over all frames fixes scale and canvas
    sw = 2.0
    for _ in range(3):
        fish.sw = sw
        boxes = []
        for fr in frames:
            d = Doc()
            fish.draw(d, fr)
            boxes.append(d.bbox())
        x0 = min(b[0] for b in boxes); y0 = min(b[1] for b in boxes)
        x1 = max(b[2] for b in boxes); y1 = max(b[3] for b in boxes)
        m = sw / 2 + 1
        k = (length - 2 * m) / (x1 - x0)
        fish = Fish(design, fish.B * k)
        hpx = (y1 - y0) * k + 2 * m
        sw = stroke_for(hpx, heavy)
    fish.sw = sw
    boxes = []
    docs = []
    for fr in frames:
        d = Doc()
        fish.draw(d, fr)
        docs.append((fr, d))
        boxes.append(d.bbox())
    x0 = min(b[0] for b in boxes); y0 = min(b[1] for b in boxes)
    x1 = max(b[2] for b in boxes); y1 = max(b[3] for b in boxes)
    m = sw / 2 + 1
    W = int(round(length))
    H = int(math.ceil(y1 - y0 + 2 * m))
    dx = (W - (x1 - x0)) / 2 - x0
    dy = (H - (y1 - y0)) / 2 - y0
    # mouth tip relative to the pivot (picture centre), in units, y up
    global LAST_MOUTH
    LAST_MOUTH = ((fish.B + dx - W / 2) / 100, -(dy - H / 2) / 100)
    out = []
    for fr, d in docs:
        stem = design["name"] if single else f"{design['name']}_{fr}"
        path = f"{outdir}/{stem}.svg"
        d.write(path, W, H, dx, dy, title=design.get("title"))
        out.append((stem, W, H))
    return out
