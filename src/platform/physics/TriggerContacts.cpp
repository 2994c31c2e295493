#include "platform/physics/TriggerContacts.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace gr {

namespace {

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t(a) << 32) | b;
}

bool persistentRoot(const GameObject* g) {
    while (g->parent()) g = g->parent();
    return g->isPersistent();
}

// Trigger shapes are tested here rather than as Box2D sensors: Box2D would pair them
// only through dynamic bodies, solve an island per body for them and run its general
// distance routine on every pair each step.


void toWorld(const b2Shape& s, const b2Transform& xf, WorldShape& out) {
    switch (s.GetType()) {
        case b2Shape::e_circle: {
            auto& circle = static_cast<const b2CircleShape&>(s);
            out.kind = WorldShape::Circle;
            out.c = b2Mul(xf, circle.m_p);
            out.r = circle.m_radius;
            out.n = 0;
            out.box.lowerBound = {out.c.x - out.r, out.c.y - out.r};
            out.box.upperBound = {out.c.x + out.r, out.c.y + out.r};
            return;
        }
        case b2Shape::e_edge: {
            auto& edge = static_cast<const b2EdgeShape&>(s);
            out.kind = WorldShape::Edge;
            out.n = 2;
            out.v[0] = b2Mul(xf, edge.m_vertex1);
            out.v[1] = b2Mul(xf, edge.m_vertex2);
            break;
        }
        default: {
            auto& poly = static_cast<const b2PolygonShape&>(s);
            out.kind = WorldShape::Polygon;
            out.n = poly.m_count;
            for (int i = 0; i < poly.m_count; ++i) out.v[i] = b2Mul(xf, poly.m_vertices[i]);
            break;
        }
    }
    if (out.n <= 0) {  // no vertices: a point box at the body
        out.box.lowerBound = out.box.upperBound = xf.p;
        return;
    }
    b2Vec2 lo = out.v[0], hi = out.v[0];
    for (int i = 1; i < out.n; ++i) {
        lo = b2Min(lo, out.v[i]);
        hi = b2Max(hi, out.v[i]);
    }
    out.box.lowerBound = lo;
    out.box.upperBound = hi;
}

bool boxesOverlap(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x <= b.upperBound.x && b.lowerBound.x <= a.upperBound.x &&
           a.lowerBound.y <= b.upperBound.y && b.lowerBound.y <= a.upperBound.y;
}

float segmentDistanceSq(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
    b2Vec2 ab = b - a;
    float len2 = b2Dot(ab, ab);
    float t = len2 > 0 ? std::clamp(b2Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    b2Vec2 d = p - (a + t * ab);
    return b2Dot(d, d);
}

bool circleTouches(b2Vec2 c, float r, const WorldShape& s) {
    float r2 = r * r;
    if (s.kind == WorldShape::Circle) {
        b2Vec2 d = c - s.c;
        return b2Dot(d, d) <= (r + s.r) * (r + s.r);
    }
    if (s.kind == WorldShape::Edge) return segmentDistanceSq(c, s.v[0], s.v[1]) <= r2;
    bool inside = true;
    for (int i = 0; i < s.n && inside; ++i) {
        b2Vec2 a = s.v[i], b = s.v[(i + 1) % s.n];
        if (b2Cross(b - a, c - a) < 0) inside = false;
    }
    if (inside) return true;
    for (int i = 0; i < s.n; ++i)
        if (segmentDistanceSq(c, s.v[i], s.v[(i + 1) % s.n]) <= r2) return true;
    return false;
}

// True when the projections of a and b on axis overlap.
bool overlapOn(b2Vec2 axis, const WorldShape& a, const WorldShape& b) {
    float amin = b2Dot(axis, a.v[0]), amax = amin, bmin = b2Dot(axis, b.v[0]), bmax = bmin;
    for (int i = 1; i < a.n; ++i) {
        float p = b2Dot(axis, a.v[i]);
        amin = std::min(amin, p);
        amax = std::max(amax, p);
    }
    for (int i = 1; i < b.n; ++i) {
        float p = b2Dot(axis, b.v[i]);
        bmin = std::min(bmin, p);
        bmax = std::max(bmax, p);
    }
    return amin <= bmax && bmin <= amax;
}

// Separating axes of a convex polygon or segment: its edge normals (and a segment's direction).
bool noSeparatingAxis(const WorldShape& a, const WorldShape& b) {
    int edges = a.kind == WorldShape::Edge ? 1 : a.n;
    for (int i = 0; i < edges; ++i) {
        b2Vec2 e = a.v[(i + 1) % a.n] - a.v[i];
        if (!overlapOn({-e.y, e.x}, a, b)) return false;
        if (a.kind == WorldShape::Edge && !overlapOn(e, a, b)) return false;
    }
    return true;
}

bool shapesTouch(const WorldShape& a, const WorldShape& b) {
    if (!boxesOverlap(a.box, b.box)) return false;
    if (a.kind == WorldShape::Circle) return circleTouches(a.c, a.r, b);
    if (b.kind == WorldShape::Circle) return circleTouches(b.c, b.r, a);
    return noSeparatingAxis(a, b) && noSeparatingAxis(b, a);
}

}  // namespace

void TriggerContacts::touching(Collider2D* a, Collider2D* b) {
    std::uint64_t key = pairKey(a->id_, b->id_);
    auto [it, fresh] = pairs.try_emplace(key);
    Pair& p = it->second;
    if (fresh) {
        if (a->id_ > b->id_) std::swap(a, b);
        p.side[0].col = a;
        p.side[0].id = a->id_;
        p.side[1].col = b;
        p.side[1].id = b->id_;
        begun.push_back(key);
    }
    p.seen = stepNo;
}

bool TriggerContacts::canPair(const Entry& a, const Entry& b) {
    if (a.col == b.col || (!a.moving && !b.moving)) return false;
    return !(a.rb && a.rb == b.rb);
}

void TriggerContacts::detect(const std::vector<std::unique_ptr<TriggerPiece>>& triggers, b2World& world) {
    ++stepNo;
    entries.clear();
    for (auto& t : triggers) {
        Collider2D* c = t->col;
        if (!c->host_->IsEnabled()) continue;
        Entry e;
        e.col = c;
        e.rb = c->rb_;
        e.moving = c->host_->GetType() != b2_staticBody;
        toWorld(t->shape(), c->host_->GetTransform(), e.shape);
        e.box = e.shape.box;
        entries.push_back(e);
    }
    if (order.size() != entries.size()) {
        order.resize(entries.size());
        for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    }
    spans.clear();
    for (std::uint32_t i : order) {
        const b2AABB& b = entries[i].box;
        spans.push_back({b.lowerBound.x, b.upperBound.x, b.lowerBound.y, b.upperBound.y, i});
    }
    // Stable by x0 from last step's order: nearly sorted, so an insertion sort is
    // linear. After shapes came or went the old order means little; past a budget
    // of moves a merge sort takes over, which ends in the same order (a stable sort
    // keeps equal boxes as they came, whatever the moves before). A box that is not
    // a number never moves, as in the insertion sort; the merge sort needs none.
    bool anyNaN = false;
    for (const Span& sp : spans) anyNaN = anyNaN || std::isnan(sp.x0);
    std::size_t budget = anyNaN ? std::size_t(-1) : 8 * spans.size() + 64;
    for (std::size_t i = 1; i < spans.size(); ++i) {
        Span v = spans[i];
        std::size_t j = i;
        for (; j > 0 && spans[j - 1].x0 > v.x0; --j) spans[j] = spans[j - 1];
        spans[j] = v;
        budget -= std::min(budget, i - j);
        if (budget == 0) {
            std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
            break;
        }
    }
    for (std::size_t i = 0; i < spans.size(); ++i) order[i] = spans[i].entry;
    pairTriggers();
    // Triggers against solid shapes, found through Box2D's tree.
    struct Solids : b2QueryCallback {
        TriggerContacts* impl;
        const Entry* trigger;
        bool ReportFixture(b2Fixture* f) override {
            Entry s;
            s.col = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            s.rb = s.col->rb_;
            b2Body* body = f->GetBody();
            s.moving = body->GetType() != b2_staticBody;
            if (!canPair(*trigger, s)) return true;
            toWorld(*f->GetShape(), body->GetTransform(), s.shape);
            if (shapesTouch(trigger->shape, s.shape)) impl->touching(trigger->col, s.col);
            return true;
        }
    } solids;
    solids.impl = this;
    for (const Entry& e : entries) {
        solids.trigger = &e;
        world.QueryAABB(&solids, e.box);
    }
}

// Candidate pairs come from a grid of cells about twice a typical box wide, so a
// crowd costs what its neighbourhoods cost rather than every pair overlapping in x.
// Boxes too large for a few cells are tested against everything. The pairs found
// are then taken in the order of a sweep along x (by their places in spans), so
// that the begin messages go out in the same order as ever.
void TriggerContacts::pairTriggers() {
    const std::size_t n = spans.size();
    found.clear();
    if (n < 2) return;
    auto test = [&](std::uint32_t i, std::uint32_t j) {
        const Span& a = spans[i];
        const Span& b = spans[j];
        if (b.x0 > a.x1 || a.x0 > b.x1 || b.y0 > a.y1 || a.y0 > b.y1) return;
        const Entry& ea = entries[a.entry];
        const Entry& eb = entries[b.entry];
        if (canPair(ea, eb) && shapesTouch(ea.shape, eb.shape)) found.push_back({std::min(i, j), std::max(i, j)});
    };
    // A plain sweep along x, counting its own work as it goes: past a budget the crowd
    // is dense and the grid below takes over, with what the sweep found dropped. The
    // sweep yields its pairs in (i, j) order already.
    bool swept = true;
    {
        const std::size_t budget = n <= kSmallCrowd ? std::size_t(-1) : kSweepWorkPerBox * n;
        std::size_t work = 0;
        for (std::uint32_t i = 0; i < n && swept; ++i) {
            const float x1 = spans[i].x1;
            std::uint32_t j = i + 1;
            for (; j < n && spans[j].x0 <= x1; ++j) test(i, j);
            work += j - i - 1;
            if (work > budget) swept = false;
        }
    }
    if (!swept) {
        found.clear();
        extents.clear();
        for (const Span& sp : spans) {
            float e = std::max(sp.x1 - sp.x0, sp.y1 - sp.y0);
            if (std::isfinite(e)) extents.push_back(e);
        }
        float cell = 1;
        if (!extents.empty()) {
            auto mid = extents.begin() + std::ptrdiff_t(extents.size() / 2);
            std::nth_element(extents.begin(), mid, extents.end());
            cell = std::max(*mid * 2.0f, 1e-3f);
        }
        const float inv = 1.0f / cell;
        auto cellOf = [&](float v) {
            float c = std::floor(v * inv);
            return std::int32_t(std::clamp(c, -1048576.0f, 1048576.0f));
        };
        cells.clear();
        big.clear();
        for (std::uint32_t i = 0; i < n; ++i) {
            const Span& sp = spans[i];
            if (!(sp.x0 <= sp.x1 && sp.y0 <= sp.y1)) continue;  // not a number: touches nothing
            std::int32_t cx0 = cellOf(sp.x0), cx1 = cellOf(sp.x1), cy0 = cellOf(sp.y0), cy1 = cellOf(sp.y1);
            if ((std::int64_t(cx1) - cx0 + 1) * (std::int64_t(cy1) - cy0 + 1) > kMaxCellsPerBox) {
                big.push_back(i);
                continue;
            }
            for (std::int32_t cy = cy0; cy <= cy1; ++cy)
                for (std::int32_t cx = cx0; cx <= cx1; ++cx)
                    cells.push_back({(std::uint64_t(std::uint32_t(cy)) << 32) | std::uint32_t(cx), i});
        }
        // Boxes by cell through an open-addressed table, each cell's boxes chained.
        std::size_t size = 16;
        while (size < cells.size() * 2) size <<= 1;
        const std::size_t mask = size - 1;
        slots.assign(size, Slot{});
        occupied.clear();
        chain.assign(cells.size(), -1);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            std::uint64_t key = cells[k].cell;
            std::size_t h = std::size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
            while (slots[h].head >= 0 && slots[h].cell != key) h = (h + 1) & mask;
            if (slots[h].head < 0) {
                slots[h].cell = key;
                occupied.push_back(std::uint32_t(h));
            }
            chain[k] = slots[h].head;
            slots[h].head = std::int32_t(k);
        }
        for (std::uint32_t h : occupied) {
            const std::uint64_t key = slots[h].cell;
            const std::int32_t cx = std::int32_t(std::uint32_t(key)), cy = std::int32_t(key >> 32);
            for (std::int32_t p = slots[h].head; p >= 0; p = chain[std::size_t(p)])
                for (std::int32_t q = chain[std::size_t(p)]; q >= 0; q = chain[std::size_t(q)]) {
                    const Span& a = spans[cells[std::size_t(p)].span];
                    const Span& b = spans[cells[std::size_t(q)].span];
                    // A pair sharing several cells is tested in the first of them only.
                    if (std::max(cellOf(a.x0), cellOf(b.x0)) != cx || std::max(cellOf(a.y0), cellOf(b.y0)) != cy) continue;
                    test(cells[std::size_t(p)].span, cells[std::size_t(q)].span);
                }
        }
        if (!big.empty()) {
            std::vector<bool>& isBig = bigMark;
            isBig.assign(n, false);
            for (std::uint32_t b : big) isBig[b] = true;
            for (std::uint32_t b : big)
                for (std::uint32_t i = 0; i < n; ++i)
                    if (i != b && (!isBig[i] || i > b)) test(b, i);
        }
        std::sort(found.begin(), found.end());
    }
    for (const auto& [i, j] : found) touching(entries[spans[i].entry].col, entries[spans[j].entry].col);
}

// ---- trigger messages (game code runs here; any pair may vanish under us)

void TriggerContacts::send(const Ref<GameObject>& to, const Ref<Collider2D>& other, bool enter) {
    GameObject* g = to.get();
    Collider2D* o = other.get();
    if (!g || !o || g->isDestroyed()) return;
    if (unloading && !persistentRoot(g)) return;
    if (enter) g->sendTriggerEnter(*o);
    else g->sendTriggerExit(*o);
}

void TriggerContacts::enterPair(std::uint64_t key) {
    for (int s = 0; s < 2; ++s) {
        auto it = pairs.find(key);
        if (it == pairs.end()) return;
        Side& me = it->second.side[s];
        Collider2D* mine = me.col.get();
        Collider2D* theirs = it->second.side[1 - s].col.get();
        if (!mine || !theirs) return;
        if (me.to[0].delivered || me.to[1].delivered) continue;
        me.to[0].obj = mine->gameObject();
        GameObject* bodyObj = mine->rb_ ? mine->rb_->gameObject() : nullptr;
        me.to[1].obj = bodyObj != mine->gameObject() ? bodyObj : nullptr;
        for (int r = 0; r < 2; ++r) {
            it = pairs.find(key);
            if (it == pairs.end()) return;
            Side& side = it->second.side[s];
            if (!side.to[r].obj || !it->second.side[1 - s].col) continue;
            side.to[r].delivered = true;
            Ref<GameObject> target = side.to[r].obj;
            Ref<Collider2D> other = it->second.side[1 - s].col;
            send(target, other, true);
        }
    }
}

void TriggerContacts::exitPair(std::uint64_t key) {
    for (int s = 0; s < 2; ++s)
        for (int r = 0; r < 2; ++r) {
            auto it = pairs.find(key);
            if (it == pairs.end()) return;
            Recipient& rec = it->second.side[s].to[r];
            if (!rec.delivered) continue;
            rec.delivered = false;
            Ref<GameObject> target = rec.obj;
            Ref<Collider2D> other = it->second.side[1 - s].col;
            send(target, other, false);
        }
}

void TriggerContacts::deliver() {
    std::vector<std::uint64_t> ended;
    for (auto& [key, p] : pairs)
        if (p.seen != stepNo) ended.push_back(key);
    std::vector<std::uint64_t> fresh;
    fresh.swap(begun);
    for (std::uint64_t key : ended) {
        exitPair(key);
        pairs.erase(key);
    }
    for (std::uint64_t key : fresh) enterPair(key);
}

void TriggerContacts::flush(std::uint32_t id) {
    if (id == 0) return;
    std::vector<std::uint64_t> keys;
    for (auto& [key, p] : pairs)
        if (p.side[0].id == id || p.side[1].id == id) keys.push_back(key);
    for (std::uint64_t key : keys) {
        exitPair(key);
        pairs.erase(key);
    }
}

void TriggerContacts::forget(std::uint32_t id) {
    std::erase_if(pairs, [id](const auto& kv) { return kv.second.side[0].id == id || kv.second.side[1].id == id; });
}

void TriggerContacts::clear() {
    pairs.clear();
    begun.clear();
    entries.clear();
    spans.clear();
    order.clear();
    found.clear();
    cells.clear();
}

}  // namespace gr
