// The liquid layer: water filling a glass and the fill notice, the two-way push
// between water and bodies, runs that repeat for a seed, the per-particle switch,
// lifetimes and states, contact notices, and the surface drawn as one body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "PhysicsTestKit.hpp"
#include "platform/GameObject.hpp"
#include "platform/liquid/LiquidContact.hpp"
#include "platform/liquid/LiquidEmitter.hpp"
#include "platform/liquid/LiquidFill.hpp"
#include "platform/liquid/LiquidParticle.hpp"
#include "platform/liquid/LiquidSurface.hpp"
#include "platform/liquid/LiquidWorld.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/Registry.hpp"
#include "support/Harness.hpp"

namespace gr::test {

// Switches off every particle that touches it: a drain, as scene data binds one.
class LiquidTestDrain : public Component {
    GR_COMPONENT(LiquidTestDrain)
public:
    int calls = 0;
    static inline int everyCall = 0;
    void Swallow(LiquidDrop drop, Collider2D&) {
        ++calls;
        ++everyCall;
        drop.setEnabled(false);
    }
};
GR_REGISTER_COMPONENT(LiquidTestDrain);
[[maybe_unused]] static const bool drainBound =
    LiquidContactBindings::add<LiquidTestDrain>("Swallow", &LiquidTestDrain::Swallow);

// Hears of the particles touching its own object's shapes.
class LiquidTestReceiver : public Component, public LiquidContactReceiver {
    GR_COMPONENT(LiquidTestReceiver)
public:
    std::vector<LiquidDrop> heard;
    void onParticleContact(LiquidDrop drop, Collider2D&) override { heard.push_back(drop); }
};
GR_REGISTER_COMPONENT(LiquidTestReceiver);

namespace {

class Liquid : public ::testing::Test {
protected:

    LiquidWorld& liquid() { return LiquidWorld::of(h.world()); }
    void steps(int n) { physicsSteps(h, n); }

    // A glass open at the top: a body with a floor and two walls, inner width w, height ht.
    GameObject* glass(Vec2 at, float w, float ht, RigidbodyType2D type = RigidbodyType2D::Static) {
        GameObject* g = h.world().createObject("Glass");
        g->transform().setPosition({at.x, at.y, 0});
        auto* rb = g->addComponent<Rigidbody2D>();
        rb->bodyType = type;
        auto part = [&](const char* name, Vec2 p, Vec2 size) {
            GameObject* c = h.world().createObject(name, g);
            c->transform().setLocalPosition({p.x, p.y, 0});
            c->addComponent<BoxCollider2D>()->size = size;
        };
        part("Bottom", {0, 0}, {w + 0.4f, 0.2f});
        part("WallL", {-w * 0.5f - 0.1f, ht * 0.5f}, {0.2f, ht});
        part("WallR", {w * 0.5f + 0.1f, ht * 0.5f}, {0.2f, ht});
        return g;
    }

    // A block of particles, cols x rows, spaced like water at rest, lowest row at `base`.
    std::vector<LiquidDrop> block(Vec2 base, int cols, int rows, ParticleState st = ParticleState::Water) {
        std::vector<LiquidDrop> out;
        float s = liquid().settings.radius * 1.7f;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x) {
                LiquidWorld::SpawnInfo info;
                info.position = {base.x + (float(x) - float(cols - 1) * 0.5f) * s + (y % 2) * 0.3f * s,
                                 base.y + float(y) * s};
                info.state = st;
                out.push_back(liquid().spawn(info));
            }
        return out;
    }

    LiquidEmitter* tap(Vec2 at, int total) {
        GameObject* g = h.world().createObject("Tap");
        g->transform().setPosition({at.x, at.y, 0});
        auto* e = g->addComponent<LiquidEmitter>();
        e->totalParticles = total;
        e->rate = 150;
        e->speed = 2;
        e->width = 0.3f;
        return e;
    }

    // The height below which `share` of the enabled particles lie (a water level that ignores splashes).
    float level(float share = 0.9f) {
        std::vector<float> ys;
        liquid().forEach([&](LiquidDrop d) {
            if (d.enabled()) ys.push_back(d.position().y);
        });
        if (ys.empty()) return 0;
        std::sort(ys.begin(), ys.end());
        return ys[std::size_t(float(ys.size() - 1) * share)];
    }

    Harness h;
};

TEST_F(Liquid, AGlassFillsFromATapAndTheFillNoticeComesOnce) {
    GameObject* g = glass({0, -2}, 1.6f, 2.0f);
    auto* fill = g->addComponent<LiquidFill>();
    fill->offset = {0, 0.7f};
    fill->size = {1.6f, 1.2f};
    fill->requiredParticles = 120;
    int heard = 0;
    fill->onFilled.addListener([&] { ++heard; });
    GameObject* mark = h.world().createObject("Mark");
    mark->setActive(false);
    fill->onFilled.targets = {Ref<GameObject>(mark)};
    fill->onFilled.methods = {"SetActive"};
    fill->onFilled.arguments = nlohmann::json::array({true});

    LiquidEmitter* t = tap({0, 1.5f}, 300);
    steps(10);
    EXPECT_EQ(t->emittedCount(), 0);  // told nothing yet
    t->StartEmit();
    steps(25);
    EXPECT_GT(t->emittedCount(), 50);
    EXPECT_FALSE(fill->filled());
    EXPECT_EQ(heard, 0);
    for (int i = 0; i < 200 && !fill->filled(); ++i) steps(5);
    ASSERT_TRUE(fill->filled());
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(mark->activeSelf());
    steps(100);  // still full, and more water comes: no second notice
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(t->emittedCount(), 300);
    EXPECT_FALSE(t->isEmitting());
    EXPECT_GE(fill->particleCount(), 120);
    // The water stays in the glass: nothing below its floor, almost everything inside its walls.
    int inside = 0;
    liquid().forEach([&](LiquidDrop d) {
        Vec2 p = d.position();
        inside += std::abs(p.x) < 0.85f && p.y > -2 && p.y < 0.3f;
    });
    EXPECT_GT(inside, 270);
    EXPECT_TRUE(h.errors().empty());
}

TEST_F(Liquid, AJetCrossingTheBoxDoesNotCountAndReArmingNotifiesAgain) {
    // They rise to about 7.3 units, slowing down through the box.
    GameObject* zone = h.world().createObject("Zone");
    zone->transform().setPosition({0, 6.5f, 0});
    auto* fill = zone->addComponent<LiquidFill>();
    fill->size = {4, 4};
    fill->requiredParticles = 20;
    fill->maxSpeed = 3;
    int heard = 0;
    fill->onFilled.addListener([&] { ++heard; });
    for (int i = 0; i < 40; ++i) {
        LiquidWorld::SpawnInfo info;
        info.position = {-1.5f + 0.075f * float(i), 0};
        info.velocity = {0, 12};  // thrown up through the box
        liquid().spawn(info);
    }
    steps(30);  // 0.6 s: inside the box, still rising at 6 units a second
    EXPECT_GT(liquid().countInBox(zone->transform().localToWorld(), {}, fill->size), 20);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(fill->particleCount(), 0);
    // Where they slow down at the top of their flight, they count.
    for (int i = 0; i < 60 && heard == 0; ++i) steps(1);
    EXPECT_EQ(heard, 1);
    fill->reset();
    steps(1);
    EXPECT_EQ(heard, fill->particleCount() >= 20 ? 2 : 1);
}

TEST_F(Liquid, AFillHandlerMayDestroyItsOwnObjectAndStartNewListeners) {
    GameObject* zone = h.world().createObject("Zone");
    auto* fill = zone->addComponent<LiquidFill>();
    fill->size = {2, 2};
    fill->requiredParticles = 1;
    fill->maxSpeed = 0;
    LiquidFill* second = nullptr;
    int secondHeard = 0;
    fill->onFilled.addListener([&] {
        h.world().destroyImmediate(zone);
        GameObject* next = h.world().createObject("Next");
        second = next->addComponent<LiquidFill>();
        second->size = {2, 2};
        second->requiredParticles = 1;
        second->maxSpeed = 0;
        second->onFilled.addListener([&] { ++secondHeard; });
        tap({0, 0}, 5)->StartEmit();
    });
    LiquidWorld::SpawnInfo info;
    info.position = {0, 0};
    info.velocity = {0, 3};
    liquid().spawn(info);
    steps(1);
    EXPECT_FALSE(h.find("Zone"));
    ASSERT_TRUE(second);
    EXPECT_EQ(secondHeard, 0);  // it joins from the next step on
    steps(3);
    EXPECT_EQ(secondHeard, 1);
    EXPECT_GT(h.find("Tap")->getComponent<LiquidEmitter>()->emittedCount(), 0);
}

TEST_F(Liquid, WaterWeighsDownWhatHoldsItAndOnlyWhatHoldsIt) {
    // Two planks free of gravity; water lands on the first only.
    GameObject* loaded = makeBox(h.world(), "Loaded", {-2, 0}, {1.6f, 0.1f}, 0, false);
    GameObject* bare = makeBox(h.world(), "Bare", {2, 0}, {1.6f, 0.1f}, 0, false);
    for (GameObject* g : {loaded, bare}) {
        auto* rb = g->getComponent<Rigidbody2D>();
        rb->fixedRotation = true;
        rb->setMass(1);
    }
    auto drops = block({-2, 0.15f}, 10, 4);
    float waterMass = 0;
    for (auto& d : drops) waterMass += d.mass();
    steps(25);
    float vLoaded = loaded->getComponent<Rigidbody2D>()->velocity().y;
    EXPECT_LT(loaded->transform().position().y, -0.05f);
    EXPECT_LT(vLoaded, -0.5f);
    // About what the water's weight gives, shared with the water that rides on it.
    float expect = -9.81f * waterMass / (waterMass + 1) * 0.5f;
    EXPECT_NEAR(vLoaded, expect, std::abs(expect) * 0.5f);
    EXPECT_EQ(bare->transform().position().y, 0.0f);
    EXPECT_EQ(bare->getComponent<Rigidbody2D>()->velocity().y, 0.0f);
}

TEST_F(Liquid, FastDropsDoNotSlipThroughAThinLine) {
    // A drawn line's segments are 0.05 high; drops hit them at the top speed.
    struct Case {
        float angle;
        int bodyType;  // 2 static, 0 dynamic (heavy, as a finished line)
    };
    const Case cases[] = {{0, 2}, {-20, 2}, {35, 2}, {0, 0}};
    float x = -6;
    std::vector<std::pair<float, GameObject*>> lines;
    for (const Case& c : cases) {
        GameObject* line = makeBox(h.world(), "Line", {x, 0}, {3.5f, 0.05f}, c.bodyType, false);
        line->transform().setEulerAngles({0, 0, c.angle});
        if (c.bodyType == 0) {
            auto* rb = line->getComponent<Rigidbody2D>();
            rb->setMass(500);
            rb->fixedRotation = true;
        }
        for (int i = 0; i < 30; ++i) {
            LiquidWorld::SpawnInfo info;
            info.position = {x - 0.6f + 0.04f * float(i), 1.5f + 0.13f * float(i % 5)};
            info.velocity = {0, -liquid().settings.maxSpeed};
            liquid().spawn(info);
        }
        lines.emplace_back(x, line);
        x += 4;
    }
    steps(15);  // they hit the line at 0.1 s; none has slid off its ends yet
    int checked = 0;
    liquid().forEach([&](LiquidDrop d) {
        Vec2 p = d.position();
        for (auto& [lx, line] : lines) {
            if (std::abs(p.x - lx) > 1.0f) continue;
            ++checked;
            // Below the line where it passes this x: slipped through.
            Vec3 c = line->transform().position();
            float ang = line->transform().eulerAngles().z * kDeg2Rad;
            float lineY = c.y + std::tan(ang) * (p.x - c.x);
            EXPECT_GT(p.y, lineY) << "at x " << p.x << " y " << p.y << " line " << lineY;
        }
    });
    EXPECT_GT(checked, 80);  // most are still over their line (some splash aside)
}

TEST_F(Liquid, ABodyDroppedIntoAPoolRaisesTheWaterAndAMovingPaddlePushesIt) {
    glass({0, -2}, 2.0f, 2.5f);
    block({0, -1.8f}, 16, 10);
    steps(75);
    float before = level();
    ASSERT_LT(before, -0.6f);
    GameObject* stone = makeBox(h.world(), "Stone", {0, 0.3f}, {1.2f, 0.6f}, 0, false);
    auto* rb = stone->getComponent<Rigidbody2D>();
    rb->gravityScale = 1;
    rb->setMass(40);
    rb->fixedRotation = true;
    steps(100);
    float after = level();
    EXPECT_GT(after, before + 0.1f);  // the stone's volume, spread over the glass
    EXPECT_LT(stone->transform().position().y, before);  // it sank into the pool
    // No particle is left inside the stone.
    Vec3 c = stone->transform().position();
    int inStone = 0;
    liquid().forEach([&](LiquidDrop d) {
        Vec2 p = d.position();
        inStone += std::abs(p.x - c.x) < 0.5f && std::abs(p.y - c.y) < 0.2f;
    });
    EXPECT_EQ(inStone, 0);

    // A kinematic paddle sweeping right through a fresh pool carries the water with it.
    h.world().destroy(stone);
    GameObject* paddle = makeBox(h.world(), "Paddle", {-0.8f, -1.3f}, {0.1f, 1.0f}, 1, false);
    steps(30);
    float meanBefore = 0, meanAfter = 0;
    int n = 0;
    liquid().forEach([&](LiquidDrop d) { meanBefore += d.position().x, ++n; });
    paddle->getComponent<Rigidbody2D>()->setVelocity({1.5f, 0});
    steps(40);
    liquid().forEach([&](LiquidDrop d) { meanAfter += d.position().x; });
    EXPECT_GT(meanAfter / float(n), meanBefore / float(n) + 0.2f);
}

// The same scene twice: a tap with a random spread pouring onto a tilted body.
std::vector<Vec2> pourRun(std::uint32_t seed) {
    HarnessOptions o;
    o.seed = seed;
    Harness h(o);
    GameObject* ramp = makeBox(h.world(), "Ramp", {0, 0}, {3, 0.15f}, 0, false);
    ramp->transform().setEulerAngles({0, 0, -15});
    auto* rb = ramp->getComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->setMass(3);
    GameObject* g = h.world().createObject("Tap");
    g->transform().setPosition({-1, 2, 0});
    auto* e = g->addComponent<LiquidEmitter>();
    e->spread = 10;
    e->totalParticles = 150;
    e->StartEmit();
    physicsSteps(h, 80);
    std::vector<Vec2> out;
    LiquidWorld::of(h.world()).forEach([&](LiquidDrop d) { out.push_back(d.position()); });
    out.push_back(ramp->getComponent<Rigidbody2D>()->position());
    return out;
}

TEST(LiquidRuns, RepeatExactlyForASeedAndDifferForAnother) {
    auto a = pourRun(7), b = pourRun(7), c = pourRun(8);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 100u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x) << i;
        EXPECT_EQ(a[i].y, b[i].y) << i;
    }
    bool differs = a.size() != c.size();
    for (std::size_t i = 0; !differs && i < a.size(); ++i) differs = a[i].x != c[i].x || a[i].y != c[i].y;
    EXPECT_TRUE(differs);
}

TEST_F(Liquid, ASwitchedOffParticleIsInertUntilSwitchedBackOn) {
    makeBox(h.world(), "Shelf", {2, -0.3f}, {1, 0.2f}, -1, false)->addComponent<LiquidTestReceiver>();
    LiquidWorld::SpawnInfo info;
    info.position = {0, 0};
    LiquidDrop on = liquid().spawn(info);
    info.position = {2, -0.15f};  // resting in a shelf's reach
    LiquidDrop off = liquid().spawn(info);
    off.setEnabled(false);
    off.setVelocity({0, -3});
    int notices = 0;
    liquid().addContactListener([&](LiquidDrop, Collider2D&) { ++notices; });
    GameObject* zone = h.world().createObject("Zone");
    zone->transform().setPosition({2, 0, 0});
    auto* fill = zone->addComponent<LiquidFill>();
    fill->size = {1, 1};
    fill->requiredParticles = 1;
    fill->maxSpeed = 0;

    steps(20);
    EXPECT_LT(on.position().y, -0.5f);
    EXPECT_EQ(off.position(), Vec2(2, -0.15f));
    EXPECT_FALSE(off.enabled());
    EXPECT_TRUE(off.alive());
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(fill->particleCount(), 0);
    EXPECT_FALSE(fill->filled());
    EXPECT_EQ(liquid().liveCount(), 2);
    EXPECT_EQ(liquid().enabledCount(), 1);

    // Nothing of it is drawn.
    GameObject* quad = h.world().createObject("EffectQuad");
    auto* surface = quad->addComponent<LiquidSurface>();
    FrameView view;
    view.ppu = 50;
    view.width = 64;
    view.height = 64;
    view.hasCamera = true;
    view.worldToCamera = Mat4::trs({-2, 0, 0}, {}, {1, 1, 1});  // looking at the shelf
    std::vector<std::uint32_t> px(64 * 64, 0xff000000u);
    surface->drawInto(liquid(), view, px.data(), 64, 64, 64);
    EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](std::uint32_t p) { return p == 0xff000000u; }));

    off.setEnabled(true);
    steps(5);
    EXPECT_EQ(notices, 1);  // it lands on the shelf at once
    EXPECT_EQ(h.find("Shelf")->getComponent<LiquidTestReceiver>()->heard.size(), 1u);
    EXPECT_TRUE(fill->filled());
}

TEST_F(Liquid, LifetimesEndParticlesAndOldHandlesReadAsGone) {
    LiquidWorld::SpawnInfo info;
    info.position = {0, 5};
    info.lifetime = 0.5f;
    LiquidDrop brief = liquid().spawn(info);
    info.lifetime = 0;
    LiquidDrop lasting = liquid().spawn(info);
    EXPECT_NEAR(brief.lifetime(), 0.5f, 1e-6f);
    EXPECT_EQ(lasting.lifetime(), 0.0f);
    steps(20);  // 0.4 s
    EXPECT_TRUE(brief.alive());
    EXPECT_NEAR(brief.age(), 0.4f, 1e-4f);
    steps(6);
    EXPECT_FALSE(brief.alive());
    EXPECT_TRUE(lasting.alive());
    EXPECT_EQ(liquid().liveCount(), 1);
    // Its slot serves the next particle; the old handle does not reach it.
    LiquidDrop next = liquid().spawn(info);
    EXPECT_EQ(next.index, brief.index);
    EXPECT_FALSE(brief.alive());
    brief.setEnabled(false);
    brief.setPosition({9, 9});
    EXPECT_TRUE(next.enabled());
    EXPECT_NE(next.position(), Vec2(9, 9));
    // Particles that fell out of the level go too.
    lasting.setPosition({0, liquid().settings.killBelow + 0.01f});
    steps(2);
    EXPECT_FALSE(lasting.alive());
}

TEST_F(Liquid, EachStateMovesItsOwnWay) {
    struct Case {
        ParticleState state;
        bool rises;
    };
    const Case cases[] = {{ParticleState::Water, false}, {ParticleState::Steam, true}, {ParticleState::Lava, false}};
    std::vector<LiquidDrop> drops;
    float x = -4;
    for (const Case& c : cases) {
        LiquidWorld::SpawnInfo info;
        info.position = {x, 0};
        info.state = c.state;
        drops.push_back(liquid().spawn(info));
        x += 4;
    }
    steps(25);
    for (std::size_t i = 0; i < drops.size(); ++i) {
        SCOPED_TRACE(int(cases[i].state));
        EXPECT_EQ(drops[i].state(), cases[i].state);
        if (cases[i].rises) {
            EXPECT_GT(drops[i].position().y, 0.05f);
        } else {
            EXPECT_LT(drops[i].position().y, -0.5f);
        }
    }
    // A state can change on the way: the water turns to steam and goes back up.
    drops[0].setState(ParticleState::Steam);
    float vy = drops[0].velocity().y;
    steps(50);
    EXPECT_GT(drops[0].velocity().y, vy);
    drops[0].setState(ParticleState(7));  // not a state: ignored
    EXPECT_EQ(drops[0].state(), ParticleState::Steam);
    // Steam fills no glass.
    GameObject* zone = h.world().createObject("Zone");
    auto* fill = zone->addComponent<LiquidFill>();
    fill->size = {20, 40};
    fill->requiredParticles = 1;
    fill->maxSpeed = 0;
    steps(1);
    EXPECT_EQ(fill->particleCount(), 1);  // the lava
}

TEST_F(Liquid, AParticleObjectFollowsItsParticleAndGoesWithIt) {
    GameObject* g = h.world().createObject("DynamicParticle");
    g->transform().setPosition({1, 2, 0.5f});
    auto* p = g->addComponent<LiquidParticle>();
    p->addForce({30, 0});  // before the particle exists: kept
    p->setLifetime(0.3f);
    p->setState(ParticleState::Lava);
    EXPECT_FALSE(p->drop());
    steps(2);
    ASSERT_TRUE(p->drop());
    EXPECT_EQ(p->drop().state(), ParticleState::Lava);
    EXPECT_GT(p->drop().velocity().x, 1.0f);
    h.frame();
    Vec3 at = g->transform().position();
    EXPECT_EQ(at.x, p->drop().position().x);
    EXPECT_EQ(at.z, 0.5f);
    EXPECT_GT(at.x, 1.0f);
    Ref<GameObject> ref(g);
    h.seconds(0.4);
    EXPECT_FALSE(ref);
    EXPECT_EQ(liquid().liveCount(), 0);
}

TEST_F(Liquid, ContactNoticesComeOncePerTouchToListenersBindingsAndTheShapesObject) {
    GameObject* floor = makeBox(h.world(), "Floor", {0, -1}, {6, 0.2f}, -1, false);
    auto* receiver = floor->addComponent<LiquidTestReceiver>();
    GameObject* drainObj = makeBox(h.world(), "Drain", {3, -0.5f}, {0.6f, 0.2f}, -1, false);
    auto* drain = drainObj->addComponent<LiquidTestDrain>();
    GameObject* notes = h.world().createObject("Notices");
    auto* notice = notes->addComponent<LiquidContactNotice>();
    notice->targets = {Ref<GameObject>(drainObj)};
    notice->methods = {"Swallow"};
    std::vector<std::pair<LiquidDrop, Collider2D*>> heard;
    notice->addListener([&](LiquidDrop d, Collider2D& c) { heard.emplace_back(d, &c); });

    LiquidWorld::SpawnInfo info;
    info.position = {0, 0};
    LiquidDrop d = liquid().spawn(info);
    steps(60);  // falls, lands, rests
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, d);
    EXPECT_EQ(heard[0].second, floor->getComponent<BoxCollider2D>());
    ASSERT_EQ(receiver->heard.size(), 1u);
    EXPECT_EQ(receiver->heard[0], d);
    // The binding ran too: the drain switched the particle off.
    EXPECT_EQ(drain->calls, 1);
    EXPECT_FALSE(d.enabled());
    int callsSoFar = LiquidTestDrain::everyCall;

    // A handler may destroy the shape it is told about; the others are then skipped.
    notice->addListener([&](LiquidDrop, Collider2D& c) { h.world().destroyImmediate(c.gameObject()); });
    info.position = {3, 0};
    liquid().spawn(info);
    steps(30);
    EXPECT_FALSE(h.find("Drain"));
    EXPECT_EQ(LiquidTestDrain::everyCall, callsSoFar);
    EXPECT_TRUE(h.errors().empty());
}

TEST_F(Liquid, TheSurfaceDrawsNeighboursAsOneBodyWithAnOutline) {
    GameObject* quad = h.world().createObject("EffectQuad");
    auto* surface = quad->addComponent<LiquidSurface>();
    surface->outlineColor = {1, 1, 1, 1};
    surface->fillAlpha = 1;
    Color blue{0.1f, 0.3f, 0.9f, 1};
    for (float x : {-0.12f, -0.04f, 0.04f, 0.12f}) {
        LiquidWorld::SpawnInfo info;
        info.position = {x, 0};
        info.color = blue;
        liquid().spawn(info);
    }
    FrameView view;
    view.ppu = 100;
    view.width = 96;
    view.height = 64;
    view.hasCamera = true;
    std::vector<std::uint32_t> px(96 * 64, 0xff000000u);
    surface->drawInto(liquid(), view, px.data(), 96, 64, 96);
    auto at = [&](int x, int y) { return px[std::size_t(y * 96 + x)]; };
    auto red = [](std::uint32_t p) { return int((p >> 16) & 255); };
    auto bluePart = [](std::uint32_t p) { return int(p & 255); };
    // Between particles the body is filled: no gaps along the middle row.
    for (int x = 36; x <= 60; ++x) {
        SCOPED_TRACE(x);
        EXPECT_GT(bluePart(at(x, 32)), 150);
        EXPECT_LT(red(at(x, 32)), 60);
    }
    // Far off, untouched.
    EXPECT_EQ(at(2, 2), 0xff000000u);
    EXPECT_EQ(at(48, 2), 0xff000000u);
    // Going up from the middle: water, then the light outline, then nothing.
    int y = 32;
    while (y > 0 && red(at(48, y)) < 60) --y;
    EXPECT_GT(y, 10);
    EXPECT_LT(y, 32);
    EXPECT_GT(red(at(48, y)), 150);
    int edge = y;
    while (y > 0 && at(48, y) != 0xff000000u) --y;
    EXPECT_LE(edge - y, 6);  // a thin band, not a halo
}

}  // namespace
}  // namespace gr::test
