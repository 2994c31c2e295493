// The dark levels' light: the player's cone narrows a tenth of a degree a frame
// down to its minimum, lanterns come in only then and up to their cap, a lantern
// opens the cone to 100° and a glow flower widens it by 15°, and in every dark
// level whatever the spawners clone is drawn with the lit material.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/light/AddLightScript.hpp"
#include "content/light/BongDenScript.hpp"
#include "content/light/HoaSangScript.hpp"
#include "content/light/LightScript.hpp"
#include "core/Backgrounds.hpp"
#include "core/MyConstan.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

constexpr const char* kLit = "Materials/SpriteLit";

std::vector<GameObject*> lanterns(World& w) {
    std::vector<GameObject*> out;
    for (GameObject* g : w.roots())
        if (!g->isDestroyed() && g->getComponent<BongDenScript>()) out.push_back(g);
    return out;
}

class LightRules : public ::testing::Test {
protected:
    Harness h;
    LightScript* light = nullptr;
    AddLightScript* spawner = nullptr;
    GameObject* player = nullptr;

    void SetUp() override {
        ASSERT_TRUE(h.load("light/Rules"));
        light = h.get<LightScript>("lightPlayer");
        spawner = h.get<AddLightScript>("AddLight");
        player = h.find("Player");
        ASSERT_TRUE(light && spawner && player);
    }
    // Frames until the cone rests at its minimum (40° down to 30° takes 100).
    void narrowToMinimum() {
        for (int i = 0; i < 400 && !light->atMinimum(); ++i) h.frame();
        ASSERT_TRUE(light->atMinimum());
    }
    // The player's fish swims onto a creature: the real contact, through physics.
    void touch(GameObject* creature) {
        Vec3 p = creature->transform().position();
        player->transform().setPosition({p.x, p.y, player->transform().position().z});
        h.frames(3);
    }
    void moveAway() {
        player->transform().setPosition({0, 6, -1});
        h.frames(2);
    }
};

TEST_F(LightRules, TheConeNarrowsATenthOfADegreeAFrameToItsMinimumAndRestsThere) {
    h.frame();  // the first frame only finds the player's fish
    float start = light->spotAngle;
    EXPECT_FLOAT_EQ(start, 40);
    h.frames(50);
    EXPECT_NEAR(light->spotAngle, 35, 0.01);
    // Frames, not game time: it narrows also while the game is paused.
    h.world().time.timeScale = 0;
    h.frames(10);
    EXPECT_NEAR(light->spotAngle, 34, 0.01);
    h.world().time.timeScale = 1;
    h.frames(300);
    EXPECT_LE(light->spotAngle, 30.0f);
    EXPECT_GT(light->spotAngle, 29.9f);
    float rest = light->spotAngle;
    h.frames(30);
    EXPECT_EQ(light->spotAngle, rest);
    // The spot light shows the cone and follows the fish, keeping its own depth.
    auto* spot = h.get<Light>("lightPlayer");
    EXPECT_EQ(spot->spotAngle, rest);
    EXPECT_EQ(spot->range, 14);
    Vec3 at = h.find("lightPlayer")->transform().position();
    EXPECT_FLOAT_EQ(at.x, 0);
    EXPECT_FLOAT_EQ(at.y, 6);
    EXPECT_FLOAT_EQ(at.z, -5);
}

TEST_F(LightRules, LanternsComeOnlyAtTheMinimumOneATickUpToTheCap) {
    h.seconds(1.5);  // 40° → 31°: still above the minimum
    EXPECT_FALSE(light->atMinimum());
    EXPECT_TRUE(lanterns(h.world()).empty());
    narrowToMinimum();
    h.seconds(0.1);
    auto first = lanterns(h.world());
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->name, "bongden");
    Vec3 p = first[0]->transform().position();
    EXPECT_TRUE(p.x > 9 || p.x < -9) << p.x;  // from one side (it has started to swim)
    EXPECT_GE(p.y, -5.2f);
    EXPECT_LE(p.y, 4.2f);
    h.seconds(0.1);
    EXPECT_EQ(lanterns(h.world()).size(), 2u);
    h.seconds(3);
    EXPECT_EQ(lanterns(h.world()).size(), 2u);  // the cap
    EXPECT_EQ(spawner->numberBongDencurnet, 2);
}

TEST_F(LightRules, ALanternOpensTheConeTo100AndFreesAPlaceForTheNext) {
    narrowToMinimum();
    h.seconds(0.3);
    auto two = lanterns(h.world());
    ASSERT_EQ(two.size(), 2u);
    touch(two[0]);
    EXPECT_EQ(lanterns(h.world()).size(), 1u);
    EXPECT_EQ(spawner->numberBongDencurnet, 1);
    EXPECT_GT(light->spotAngle, 99.0f);  // back to 100, narrowing again
    moveAway();
    // The place is free, but the next lantern waits for the minimum again.
    h.seconds(5);
    EXPECT_EQ(lanterns(h.world()).size(), 1u);
    narrowToMinimum();
    h.seconds(0.1);
    EXPECT_EQ(lanterns(h.world()).size(), 2u);
}

TEST_F(LightRules, ALanternTouchedWhenTheConeIsWideStillResetsItAndCounts) {
    narrowToMinimum();
    h.seconds(0.3);
    auto two = lanterns(h.world());
    ASSERT_EQ(two.size(), 2u);
    light->spotAngle = 130;  // widened by flowers past 100
    touch(two[1]);
    EXPECT_NEAR(light->spotAngle, 100, 0.5);
    EXPECT_EQ(spawner->numberBongDencurnet, 1);
}

TEST_F(LightRules, GlowFlowersWidenTheConeBy15EachWithNoUpperLimit) {
    struct Case {
        float from;
        int flowers;
        float to;
    } cases[] = {{30, 2, 60}, {95, 1, 110}, {100, 3, 145}};
    for (const Case& c : cases) {
        light->spotAngle = c.from;
        for (int i = 0; i < c.flowers; ++i) {
            GameObject* f = h.world().instantiateResource("Creatures/GlowFlower");
            ASSERT_TRUE(f);
            f->name = "Flower" + std::to_string(i);
            f->transform().setPosition({float(i) * 3 - 3, -3, -1});
            h.frame();
            float before = light->spotAngle;
            touch(f);
            EXPECT_FALSE(h.find("Flower" + std::to_string(i))) << c.from;  // taken
            // +15, less the frames of narrowing since
            EXPECT_NEAR(light->spotAngle, before + 15, 0.45) << c.from << " flower " << i;
            moveAway();
        }
        EXPECT_NEAR(light->spotAngle, c.to, 0.1f * float(c.flowers) * 8) << c.from;
    }
}

TEST_F(LightRules, OnlyThePlayersFishTakesALight) {
    GameObject* f = h.world().instantiateResource("Creatures/GlowFlower");
    GameObject* lantern = h.world().instantiateResource("Creatures/Lantern");
    ASSERT_TRUE(f && lantern);
    f->name = "Flower";
    lantern->name = "Lantern";
    f->transform().setPosition({-3, -3, -1});
    lantern->transform().setPosition({3, -3, -1});
    GameObject* fish = h.world().createObject("Other");
    fish->setTag("fish");
    fish->addComponent<Rigidbody2D>();
    auto* box = fish->addComponent<BoxCollider2D>();
    box->isTrigger = true;
    for (GameObject* at : {f, lantern}) {
        fish->transform().setPosition(at->transform().position());
        h.frames(3);
    }
    EXPECT_TRUE(h.find("Flower"));
    EXPECT_TRUE(h.find("Lantern"));
}

TEST_F(LightRules, LanternsWanderInsideTheirBoxTowardTheirTargets) {
    GameObject* lantern = h.world().instantiateResource("Creatures/Lantern");
    ASSERT_TRUE(lantern);
    lantern->transform().setPosition({10, 3, -1});
    auto* s = lantern->getComponent<BongDenScript>();
    float far = 0;
    for (int i = 0; i < 60 * 20; ++i) {
        h.frame();
        EXPECT_LE(std::fabs(s->taget.x), s->maxX / 100);
        EXPECT_LE(std::fabs(s->taget.y), s->maxY / 100);
        far = std::max(far, std::fabs(lantern->transform().position().x - 10));
        if (HasFailure()) break;
    }
    EXPECT_GT(far, 3.0f);  // it swam in from the edge
    Vec3 p = lantern->transform().position();
    EXPECT_LT(std::fabs(p.x), s->maxX / 100 + 1.5f);
    EXPECT_LT(std::fabs(p.y), s->maxY / 100 + 1.5f);
}

// Every dark level: the light, the lantern spawner, and everything its spawners
// clone drawn lit, while the lights themselves glow.
class DarkLevel : public ::testing::TestWithParam<int> {};

TEST_P(DarkLevel, EverythingClonedIsDrawnLitAndTheLightsGlow) {
    Harness h;
    ASSERT_TRUE(h.load("Level" + std::to_string(GetParam())));
    auto* light = h.get<LightScript>("lightPlayer");
    ASSERT_TRUE(light);
    EXPECT_TRUE(h.get<Light>("lightPlayer"));
    ASSERT_TRUE(h.get<AddLightScript>("AddLight"));
    EXPECT_GT(light->spotAngle, light->spotAngleMin);
    EXPECT_GE(h.get<AddLightScript>("AddLight")->numberBongDen, 1);
    // Every spawner or timer that can give its clones the light material has one.
    for (GameObject* root : h.world().roots())
        for (Component* c : root->getComponentsInChildren<Component>(true)) {
            FieldList fl;
            c->fields(fl);
            for (auto& [name, field] : fl.items) {
                auto* m = std::get_if<MaterialRef*>(&field);
                auto* b = std::get_if<bool*>(&field);
                if (m && std::string(name) == "lightMaterial") {
                    EXPECT_EQ((*m)->name, kLit) << root->name << " " << c->typeName();
                }
                if (b && std::string(name) == "isBongToi") {
                    EXPECT_TRUE(**b) << root->name << " " << c->typeName();
                }
            }
        }
    h.seconds(4);
    int fish = 0;
    for (GameObject* g : h.world().findAllWithTag("fish")) {
        auto* r = g->getComponent<SpriteRenderer>();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->material.name, kLit) << g->name;
        ++fish;
    }
    EXPECT_GT(fish, 4);
    int litBackgrounds = 0;
    auto* sea = h.world().findObjectOfType<Backgrounds>();
    ASSERT_TRUE(sea);
    for (SpriteRenderer* r : sea->gameObject()->getComponentsInChildren<SpriteRenderer>(false))
        litBackgrounds += r->material.name == kLit;
    EXPECT_EQ(litBackgrounds, 1);
    for (GameObject* g : h.world().roots())
        if (g->getComponent<HoaSangScript>()) {
            EXPECT_TRUE(g->getComponent<SpriteRenderer>()->material.empty()) << g->name;
        }
    EXPECT_TRUE(h.errors().empty()) << h.errors().front();
}

INSTANTIATE_TEST_SUITE_P(Levels27to40, DarkLevel, ::testing::Range(27, 41),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

}  // namespace
}  // namespace gr::test
