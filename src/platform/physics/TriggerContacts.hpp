#pragma once
// Trigger contacts: after each physics step, the pairs of shapes that touch at the
// bodies' new positions, and the begin and end messages sent for them (the rules are
// in PhysicsWorld.hpp).
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Object.hpp"
#include "platform/physics/Collider2D.hpp"

namespace gr {

class GameObject;

// A piece of a trigger shape, in its host body's frame.
struct TriggerPiece {
    Collider2D* col = nullptr;
    std::size_t slot = 0;  // in Impl::triggers
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;
    ShapePiece::Kind kind = ShapePiece::Polygon;
    const b2Shape& shape() const {
        if (kind == ShapePiece::Circle) return circle;
        if (kind == ShapePiece::Edge) return edge;
        return polygon;
    }
    void set(const ShapePiece& p);
};

// A shape in world space: a circle, a convex polygon (counter-clockwise) or a segment.
struct WorldShape {
    enum Kind { Circle, Polygon, Edge } kind = Polygon;
    int n = 0;
    b2Vec2 v[b2_maxPolygonVertices];
    b2Vec2 c{0, 0};
    float r = 0;
    b2AABB box;
};

class TriggerContacts {
public:
    bool unloading = false;  // set while a scene unloads: ends reach persistent objects only

    // Finds the pairs touching this step: trigger pieces against each other and
    // against the solid fixtures of the Box2D world.
    void detect(const std::vector<std::unique_ptr<TriggerPiece>>& triggers, b2World& world);
    // Ends of pairs no longer touching, then begins of new ones.
    void deliver();
    // A shape is being destroyed: its ends go out now, while it can still be named.
    void flush(std::uint32_t id);
    // Drops a shape's pairs without messages.
    void forget(std::uint32_t id);
    void clear();
    int count() const { return int(pairs.size()); }

private:
    // A pair of shapes in trigger contact. Each side remembers which objects got its
    // begin, so that each of them gets exactly one end.
    struct Recipient {
        Ref<GameObject> obj;
        bool delivered = false;
    };
    struct Side {
        Ref<Collider2D> col;
        std::uint32_t id = 0;
        Recipient to[2];  // the shape's object, the body's object
    };
    struct Pair {
        Side side[2];
        unsigned long long seen = 0;  // the last step that found them touching
    };
    std::unordered_map<std::uint64_t, Pair> pairs;
    std::vector<std::uint64_t> begun;  // pairs new this step
    unsigned long long stepNo = 0;

    // How a piece or fixture takes part this step.
    struct Entry {
        b2AABB box;
        Collider2D* col;
        Rigidbody2D* rb;  // nullptr for a shape on its own static body
        bool moving;      // on a dynamic or kinematic body
        WorldShape shape;
    };
    std::vector<Entry> entries;
    // The entries' boxes in the order of their low x, kept from step to step so that
    // sorting them again is nearly free.
    struct Span {
        float x0, x1, y0, y1;
        std::uint32_t entry;
    };
    std::vector<Span> spans;
    std::vector<std::uint32_t> order;
    // Scratch of pairTriggers(), kept to spare allocations.
    static constexpr std::size_t kSmallCrowd = 32;       // below this a plain sweep is cheaper
    static constexpr std::size_t kSweepWorkPerBox = 12;  // pairs tested per box above which the grid wins
    static constexpr std::int64_t kMaxCellsPerBox = 16;
    struct CellItem {
        std::uint64_t cell;
        std::uint32_t span;
    };
    std::vector<CellItem> cells;
    struct Slot {
        std::uint64_t cell = 0;
        std::int32_t head = -1;  // the last of the cell's entries in cells, -1 for a free slot
    };
    std::vector<Slot> slots;
    std::vector<std::uint32_t> occupied;
    std::vector<std::int32_t> chain;  // per entry of cells: the cell's next one
    std::vector<std::uint32_t> big;
    std::vector<bool> bigMark;
    std::vector<float> extents;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> found;  // places in spans
    void pairTriggers();

    // Found touching this step.
    void touching(Collider2D* a, Collider2D* b);
    static bool canPair(const Entry& a, const Entry& b);
    void send(const Ref<GameObject>& to, const Ref<Collider2D>& other, bool enter);
    void enterPair(std::uint64_t key);
    void exitPair(std::uint64_t key);
};

}  // namespace gr
