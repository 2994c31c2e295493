// What acts on the water: drains, hot plates, lava colours and generator taps,
// on the drawing board with its emitter poured straight down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MinigameKit.hpp"
#include "minigame/DeleteParticles.hpp"
#include "minigame/HotSquare.hpp"
#include "minigame/LavaColorPicker.hpp"
#include "minigame/ParticleGenerator.hpp"
#include "platform/liquid/LiquidContact.hpp"
#include "platform/liquid/LiquidEmitter.hpp"
#include "platform/liquid/LiquidWorld.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace gr::test {
namespace {

// Pours the scene's own emitter onto plates set under it and reads from the liquid's live and
// enabled counts what they did to the drops. The fixture opens the scene before each test; a test
// puts the component it checks on a plate, starts the emitter and lets simulated time run. The
// lava and generator tests use no plate and only let time pass.
class WaterSide : public MinigameTest {
protected:
    void SetUp() override { open("minigame/Drawing"); }
    LiquidEmitter* emitter() { return h.find("WaterEmitter")->getComponent<LiquidEmitter>(); }
    // A solid plate under the tap's nozzle.
    GameObject* plate(const char* name) {
        GameObject* g = h.world().createObject(name);
        Vec3 at = emitter()->transform().position();
        // Two units straight below the emitter, and a box two wide, so the falling stream lands on
        // it.
        g->transform().setPosition({at.x, at.y - 2.0f, 0});
        g->addComponent<BoxCollider2D>()->size = {2.0f, 0.3f};
        return g;
    }
};

TEST_F(WaterSide, ADrainSwitchesOffTheWaterThatTouchesIt) {
    auto* drain = plate("Drain")->addComponent<DeleteParticles>();
    emitter()->StartEmit();
    h.seconds(1.5);
    LiquidWorld& liquid = LiquidWorld::of(h.world());
    ASSERT_GT(liquid.liveCount(), 0);
    EXPECT_GT(drain->drained(), 0);
    // A drained drop stays live and is only disabled, so live minus enabled must match the drain's
    // own count exactly.
    EXPECT_EQ(liquid.liveCount() - liquid.enabledCount(), drain->drained());
}

TEST_F(WaterSide, AHotPlateEvaporatesTheWaterWithAPuffOfSteam) {
    GameObject* hotPlate = plate("HotPlate");
    hotPlate->setTag("Hot");
    GameObject* steam = h.world().createObject("Steam");
    auto* ps = steam->addComponent<ParticleSystem>();
    ps->effect = "steam";
    auto* hot = hotPlate->addComponent<HotSquare>();
    hot->SteamPS = {Ref<ParticleSystem>(ps), {}, {}};
    auto* notice = hotPlate->addComponent<LiquidContactNotice>();
    notice->addListener([hot](LiquidDrop d, Collider2D& other) { hot->DeleteOnCollide(d, other); });
    // Only the first of the three slots was given an effect; the component needs frames to fill
    // the others.
    h.frames(2);
    ASSERT_TRUE(hot->SteamPS[2]) << "the pool is filled with copies of the first effect";
    for (auto& p : hot->SteamPS) p->stop(true, true);

    emitter()->StartEmit();
    h.seconds(1.5);
    LiquidWorld& liquid = LiquidWorld::of(h.world());
    EXPECT_GT(liquid.liveCount() - liquid.enabledCount(), 0);
    // The puffs go where the drops met the plate.
    const float plateY = hotPlate->transform().position().y;
    // One puff within half a unit of the plate's height is enough, as slots no drop has used may
    // lie elsewhere.
    EXPECT_TRUE(std::any_of(hot->SteamPS.begin(), hot->SteamPS.end(), [plateY](auto& s) {
        return s && std::abs(s->transform().position().y - plateY) < 0.5f;
    }));
}

TEST_F(WaterSide, ALavaTapTakesAColourOfItsListEveryTenthOfASecond) {
    const std::vector<Color> colors{{1, 0.3f, 0.1f, 1}, {1, 0.7f, 0.1f, 1}};
    auto* lava = h.world().createObject("Lava")->addComponent<LavaColorPicker>();
    lava->Colors = colors;
    lava->Spawner = h.find("WaterEmitter");
    h.seconds(0.25);
    // After 0.25 s two picks have been due. Which colour comes up is not fixed, so either passes.
    const Color c = emitter()->color;
    EXPECT_TRUE(c == colors[0] || c == colors[1]);
}

TEST_F(WaterSide, AGeneratorTapPoursOneParticleAFrameForThreeSeconds) {
    GameObject* g = h.world().createObject("Generator");
    g->transform().setPosition({-3, 2, 0});
    auto* gen = g->addComponent<ParticleGenerator>();
    h.seconds(1.0);
    EXPECT_NEAR(gen->made(), 60, 2);
    h.seconds(2.5);
    EXPECT_FALSE(gen->enabled());
    const int made = gen->made();
    // At 60 frames a second, three seconds of one particle a frame make about 180; the clock
    // stands at 3.5 s here.
    EXPECT_NEAR(made, 180, 3);
    h.seconds(0.5);
    EXPECT_EQ(gen->made(), made);
}

}  // namespace
}  // namespace gr::test
