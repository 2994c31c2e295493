// Particle effects: emission, life, motion, the clock, repeatability, sub-emitters,
// bad data, and every effect template of the game.
#include <nlohmann/json.hpp>

#include <map>

#include "platform/GameObject.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "RenderTestKit.hpp"

namespace gr::test {
namespace {

using nlohmann::json;

// The fields must be set before the object is switched on, since playOnAwake takes effect then and
// the effect data has to be in place. The system belongs to its object, so the returned pointer is
// good until that object is destroyed. The name "Fx" is what the bad-data test looks for in the
// log.
ParticleSystem* addSystem(World& w, const json& overrides, Vec3 pos = {}, bool playOnAwake = true,
                          const std::string& effect = {}) {
    // Made inactive, filled in, then switched on: as a scene or a template would.
    GameObject* g = w.createObject("Fx");
    g->setActive(false);
    g->transform().setPosition(pos);
    auto* ps = g->addComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->effect = effect;
    ps->overrides = overrides;
    g->setActive(true);
    return ps;
}

class RenderParticles : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can rely on a loaded
    // scene.
    void SetUp() override { ASSERT_TRUE(h.load("render/Stage")); }
    World& w() { return h.world(); }
    Harness h;
};

// Lifetime 10 outlasts the longest wait of 1 second, so no particle dies and the live count equals
// the number emitted, cut off at maxParticles.
TEST_F(RenderParticles, BurstsAndRatesEmitWhatTheyAskUpToTheCap) {
    struct Case {
        json emission;
        int maxParticles;
        double after;
        int expected;
    };
    // The repeated burst fires 3 particles at 0, 0.2, 0.4 and 0.6, which makes 12 by 0.9 seconds.
    // A burst of 12 with a cap of 5 leaves 5, and a rate of 20 with a cap of 8 stops at 8.
    const Case cases[] = {
        {{{"bursts", {{{"time", 0}, {"count", 12}}}}}, 100, 0.1, 12},
        {{{"bursts", {{{"time", 0}, {"count", 12}}}}}, 5, 0.1, 5},
        {{{"bursts", {{{"time", 0.5}, {"count", 7}}}}}, 100, 0.4, 0},
        {{{"bursts", {{{"time", 0.5}, {"count", 7}}}}}, 100, 0.6, 7},
        {{{"bursts", {{{"time", 0}, {"count", 3}, {"cycles", 4}, {"interval", 0.2}}}}}, 100, 0.9, 12},
        {{{"rate", 20}}, 100, 1.0, 20},
        {{{"rate", 20}}, 8, 1.0, 8},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = addSystem(w(), {{"duration", 5}, {"lifetime", 10}, {"maxParticles", c.maxParticles},
                                             {"emission", c.emission}});
        h.seconds(c.after);
        // Bursts must match exactly. A rate may be one off, because emission is stepped by frames
        // and the last particle can fall on either side of the end.
        EXPECT_NEAR(ps->particleCount(), c.expected, c.emission.contains("rate") ? 1 : 0) << c.emission.dump();
        w().destroyImmediate(ps->gameObject());
    }
}

TEST_F(RenderParticles, AOneShotEffectEndsALoopingOneGoesOn) {
    ParticleSystem* once = addSystem(w(), {{"duration", 0.5}, {"lifetime", 0.5}, {"emission", {{"rate", 30}}}});
    ParticleSystem* loop =
        addSystem(w(), {{"duration", 0.5}, {"looping", true}, {"lifetime", 0.5}, {"emission", {{"rate", 30}}}});
    h.seconds(0.4);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_TRUE(once->isEmitting());
    h.seconds(0.3);
    EXPECT_TRUE(once->isPlaying());  // done emitting, the last particles still live
    EXPECT_FALSE(once->isEmitting());
    EXPECT_GT(once->particleCount(), 0);
    h.seconds(0.5);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->particleCount(), 0);
    h.seconds(3);
    EXPECT_TRUE(loop->isPlaying());
    // At 30 a second and half a second of life about 15 are alive at a time; 8 leaves room for the
    // rhythm of the loop.
    EXPECT_GT(loop->particleCount(), 8);

    // Without arguments, stop() ends the emission but keeps the live particles, unlike stop(true,
    // true) in PlayAndStopReachTheChildren.
    loop->stop();
    int n = loop->particleCount();
    h.frame();
    EXPECT_LE(loop->particleCount(), n);  // no new ones, the old ones live out
    EXPECT_GT(loop->particleCount(), 0);
    // Longer than the lifetime of 0.5, so even the particles born just before stop() are gone.
    h.seconds(0.6);
    EXPECT_FALSE(loop->isPlaying());
    loop->play();
    h.seconds(0.2);
    EXPECT_GT(loop->particleCount(), 0);
    loop->clear();
    // Checked without a frame in between: clear() has to empty the system at once.
    EXPECT_EQ(loop->particleCount(), 0);
}

// Two systems with the same burst at time 0. The delay counts before that time, so the late one is
// empty at 0.45 and has its 4 particles at 0.55; the idle one waits for play().
TEST_F(RenderParticles, StartDelayAndPlayOnAwake) {
    ParticleSystem* late =
        addSystem(w(), {{"startDelay", 0.5}, {"lifetime", 5}, {"emission", {{"bursts", {{{"time", 0}, {"count", 4}}}}}}});
    ParticleSystem* idle = addSystem(w(), {{"lifetime", 5}, {"emission", {{"bursts", {{{"time", 0}, {"count", 4}}}}}}},
                                     {}, false);
    h.seconds(0.45);
    EXPECT_EQ(late->particleCount(), 0);
    EXPECT_EQ(idle->particleCount(), 0);
    h.seconds(0.1);
    EXPECT_EQ(late->particleCount(), 4);
    EXPECT_FALSE(idle->isPlaying());
    idle->play();
    h.frame();
    EXPECT_EQ(idle->particleCount(), 4);
}

// Speed 0 leaves gravity as the one thing that moves the particle. Both systems share their data
// except for the simulation space, so a difference between them comes from that setting.
TEST_F(RenderParticles, GravitySpeedAndTheSimulationSpace) {
    json base = {{"lifetime", 10},
                 {"speed", 0},
                 {"emission", {{"bursts", {{{"time", 0}, {"count", 1}}}}}},
                 {"gravity", {0, -2}}};
    ParticleSystem* world = addSystem(w(), base, {1, 0, 0});
    json local = base;
    local["simulationSpace"] = "local";
    ParticleSystem* own = addSystem(w(), local, {1, 0, 0});
    h.seconds(1);
    // y = -g t^2 / 2 after one second (stepped once a frame: within a few percent).
    ASSERT_EQ(world->particleCount(), 1);
    // Half of 2 times 1 squared gives a fall of 1 unit.
    EXPECT_NEAR(world->particles()[0].position.y, -1.0, 0.05);
    EXPECT_NEAR(world->particles()[0].position.x, 1.0, 1e-4);
    // Moving the emitters: the world-space particle stays, the local one goes along.
    world->gameObject()->transform().setPosition({5, 0, 0});
    own->gameObject()->transform().setPosition({5, 0, 0});
    h.frame();
    EXPECT_NEAR(world->particles()[0].position.x, 1.0, 1e-4);
    // The position is read in the emitter's own space: 0 here means world x 5, where the emitter
    // now is.
    EXPECT_NEAR(own->particles()[0].position.x, 0.0, 1e-4);  // its own space: still at the emitter
}

// The point shape with arc 0 sends the particle straight up, so its y alone shows whether time
// passes for it.
TEST_F(RenderParticles, ThePausedClockStopsThemUnlessTheEffectRunsUnscaled) {
    json e = {{"lifetime", 10}, {"speed", 2}, {"shape", {{"type", "point"}, {"arc", 0}}},
              {"emission", {{"bursts", {{{"time", 0}, {"count", 1}}}}}}};
    ParticleSystem* game = addSystem(w(), e);
    e["unscaledTime"] = true;
    ParticleSystem* real = addSystem(w(), e);
    // One frame with the clock running, so the bursts have fired and particles()[0] exists before
    // time is stopped.
    h.frame();
    w().time.timeScale = 0;
    float g0 = game->particles()[0].position.y, r0 = real->particles()[0].position.y;
    h.seconds(0.5);
    EXPECT_FLOAT_EQ(game->particles()[0].position.y, g0);
    EXPECT_NEAR(real->particles()[0].position.y - r0, 1.0, 0.05);  // up at 2 units a second
}

// Every call builds its own world from the given seed. Lifetime, speed and start position are
// drawn from ranges, so a change in the order of the draws would show in the lists.
TEST_F(RenderParticles, TheSameSeedGivesTheSameParticles) {
    auto positions = [](std::uint32_t seed) {
        HarnessOptions o;
        o.seed = seed;
        Harness run(o);
        EXPECT_TRUE(run.load("render/Stage"));
        ParticleSystem* ps = addSystem(run.world(), {{"lifetime", json::array({1, 3})},
                                                     {"speed", {1, 4}},
                                                     {"shape", {{"type", "circle"}, {"radius", 1}}},
                                                     {"emission", {{"rate", 40}}}});
        run.seconds(0.5);
        std::vector<float> out;
        for (auto& p : ps->particles()) out.insert(out.end(), {p.position.x, p.position.y, p.size});
        return out;
    };
    EXPECT_EQ(positions(5), positions(5));
    // Without this check a system that ignored the seed altogether would pass too.
    EXPECT_NE(positions(5), positions(6));
}

// Two equal worlds run equally long, one with an effect that draws many random speeds and
// lifetimes. If it took even one number from world().random, the next two draws would differ.
TEST_F(RenderParticles, EffectsLeaveTheGamesRandomDrawsAlone) {
    auto nextDraws = [](bool withEffect) {
        Harness run;
        EXPECT_TRUE(run.load("render/Stage"));
        if (withEffect) addSystem(run.world(), {{"emission", {{"rate", 100}}}, {"speed", {1, 3}}, {"lifetime", {1, 2}}});
        run.seconds(0.5);
        return std::vector<int>{run.world().random.range(0, 1000000), run.world().random.range(0, 1000000)};
    };
    EXPECT_EQ(nextDraws(true), nextDraws(false));
}

// The rocket lives 0.5 seconds: at 0.45 it is still there, at 0.55 it is gone and its 25 sparks
// are out. particleCount() covers the system's own particles, while totalParticleCount() includes
// those of its sub-emitters.
TEST_F(RenderParticles, SubEmittersBurstWhereTheirParentDies) {
    // A rocket dies after half a second; its burst is an effect file of its own.
    ParticleSystem* rocket = addSystem(
        w(), {{"lifetime", 0.5},
              {"speed", 4},
              {"shape", {{"type", "point"}, {"arc", 0}}},
              {"emission", {{"bursts", {{{"time", 0}, {"count", 1}}}}}},
              {"subEmitters", {{{"effect", "firework_burst"}, {"on", "death"}, {"count", 25}, {"inheritColor", true}}}}},
        {0, -2, 0});
    h.seconds(0.45);
    EXPECT_EQ(rocket->particleCount(), 1);
    EXPECT_EQ(rocket->totalParticleCount(), 1);
    h.seconds(0.1);
    EXPECT_EQ(rocket->particleCount(), 0);
    EXPECT_EQ(rocket->totalParticleCount(), 25);
    EXPECT_TRUE(rocket->isPlaying());  // until the burst has faded too
    h.seconds(2);
    EXPECT_FALSE(rocket->isPlaying());
}

// Both start idle, so the child can only be playing because of the parent's play(). The final
// checks come straight after stop(), with no frame between, so the child must be emptied
// immediately.
TEST_F(RenderParticles, PlayAndStopReachTheChildren) {
    ParticleSystem* parent = addSystem(w(), {{"lifetime", 5}, {"emission", {{"rate", 10}}}}, {}, false);
    ParticleSystem* child = addSystem(w(), {{"lifetime", 5}, {"emission", {{"rate", 10}}}}, {}, false);
    child->gameObject()->setParent(parent->gameObject());
    parent->play();
    EXPECT_TRUE(child->isPlaying());
    h.seconds(0.5);
    parent->stop(true, true);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(child->isPlaying());
}

// Each fault is met over three frames but may be logged once only; a line per frame would flood
// the log.
TEST_F(RenderParticles, BadEffectDataIsReportedWithItsKeyAndDrawsNothing) {
    ParticleSystem* ps = addSystem(w(), {{"lifetime", "long"}});
    h.frames(3);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(h.countLogged("\"lifetime\""), 1);
    EXPECT_TRUE(h.logged("Fx"));
    ParticleSystem* pics = addSystem(w(), {{"sprite", "nowhere/no_picture"}, {"emission", {{"rate", 10}}}});
    h.frames(3);
    EXPECT_EQ(pics->particleCount(), 0);
    EXPECT_EQ(h.countLogged("nowhere/no_picture"), 1);
}

// Every effect template of the game: loads cleanly, shows something within its
// first half second, and (unless it loops) is over within a few seconds.
TEST(RenderEffectTemplates, EachLoadsShowsAndEnds) {
    struct Case {
        const char* path;
        Vec3 at;
        bool loops;
    };
    const Case cases[] = {
        {"Praticles/EffectWin1", {0, 0, -7}, false},   {"Praticles/EffectWin2", {0, 0, -7}, false},
        {"Praticles/EffectWin3", {0, 0, -7}, false},   {"Praticles/EffectWin4", {0, 0, -7}, false},
        {"Praticles/EffectWin5", {0, 0, -7}, false},   {"Praticles/EffectWin6", {0, 0, -7}, false},
        {"Praticles/EffectWin7", {0, 0, -7}, false},   {"Praticles/EffectWin8", {0, 0, -7}, false},
        {"Praticles/effectPopupWin", {0, 1, -3}, true}, {"Praticles/ParticleEatStar", {1, 1, -2}, false},
        {"Effects/BiteSplash", {-1, 0, -2}, false},    {"Effects/BombExplosion", {0, 2, -2}, false},
        {"Effects/Lightning", {2, -7, -2}, false},     {"Effects/Bubbles", {0, -5.6f, 1}, true},
        {"Effects/SlowBurst", {0, 0, -2}, false},      {"Effects/OneUpBurst", {0, 0, -2}, false},
        {"Tank/SpinPortalGold", {0, 0, -1}, false},
    };
    // A new world for each effect, so neither leftover particles nor earlier errors count against
    // the next one.
    for (const Case& c : cases) {
        Harness h(withPictures(640, 360));
        ASSERT_TRUE(h.load("render/Stage"));
        GameObject* tmpl = h.world().loadResource(c.path);
        ASSERT_TRUE(tmpl) << c.path;
        GameObject* fx = h.world().instantiate(tmpl, c.at);
        int most = 0;
        for (int i = 0; i < 30; ++i) {
            h.frame();
            // Keeps the brightest of the 30 frames, because a short flash may be over, and a slow
            // effect barely begun, at whichever single moment one picked.
            most = std::max(most, litPixels(grab(h.world().renderer()).get(), {0, 0, 640, 360}));
        }
        EXPECT_GT(most, 150) << c.path;
        EXPECT_TRUE(h.errors().empty()) << c.path << ": " << (h.errors().empty() ? "" : h.errors().front());
        h.seconds(6);
        bool playing = false;
        // An effect may consist of several systems; it counts as playing while at least one of
        // them still runs.
        for (ParticleSystem* ps : fx->getComponentsInChildren<ParticleSystem>()) playing = playing || ps->isPlaying();
        EXPECT_EQ(playing, c.loops) << c.path;
    }
}

}  // namespace
}  // namespace gr::test
