// The dark levels: content with the lit material is dark except inside the
// spot light, which follows its object and narrows or widens with spotAngle.
#include "platform/GameObject.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "RenderTestKit.hpp"

namespace gr::test {
namespace {

class RenderLight : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.load("render/Dark"));
        h.frame();
        floor = h.get<SpriteRenderer>("Floor");
        light = h.get<Light>("lightPlayer");
        ASSERT_TRUE(floor && light);
        // The same picture without the dark look, to compare with.
        floor->material.name.clear();
        h.frame();
        bright = grab(h.world().renderer());
        floor->material.name = "Materials/SpriteLit";
    }
    SurfacePtr frame() {
        h.frame();
        return grab(h.world().renderer());
    }
    // How much of the unlit brightness a pixel keeps (1: as bright, near 0: dark).
    double kept(const SDL_Surface* s, SDL_Point p) {
        return double(at(s, p.x, p.y).sum()) / std::max(1, at(bright.get(), p.x, p.y).sum());
    }

    Harness h{withPictures()};
    SpriteRenderer* floor = nullptr;
    Light* light = nullptr;
    SurfacePtr bright;
};

TEST_F(RenderLight, LitContentIsDarkExceptInsideTheCone) {
    SurfacePtr f = frame();
    // 60° from 5 units in front: a disc of radius 5 tan 30° = 2.9 units on the plane z = 0.
    EXPECT_GT(kept(f.get(), pixelOf(0, 0)), 0.9);
    EXPECT_GT(kept(f.get(), pixelOf(1.2f, 0.5f)), 0.85);
    EXPECT_LT(kept(f.get(), pixelOf(4, 0)), 0.3);
    EXPECT_LT(kept(f.get(), pixelOf(-6, -3)), 0.3);
    // The dark is the material's ambient colour, not black.
    EXPECT_GT(at(f.get(), pixelOf(-6, -3).x, pixelOf(-6, -3).y).sum(), 0);
    // The lamp in the corner has no lit material: untouched.
    SDL_Point lamp = pixelOf(-7, 4);
    EXPECT_NEAR(kept(f.get(), lamp), 1.0, 0.02);
}

TEST_F(RenderLight, TheLightFollowsItsObject) {
    light->gameObject()->transform().setPosition({4, -1, -5});
    SurfacePtr f = frame();
    EXPECT_GT(kept(f.get(), pixelOf(4, -1)), 0.9);
    EXPECT_LT(kept(f.get(), pixelOf(0, 0)), 0.3);
}

TEST_F(RenderLight, SpotAngleRangeAndIntensityShapeTheLitPatch) {
    SDL_Point ring = pixelOf(2, 0);  // inside 60° (radius 2.9), outside 20° (radius 0.9)
    struct Case {
        float angle, range, intensity;
        bool ringLit, middleLit;
    };
    const Case cases[] = {
        {60, 20, 3, true, true},    {20, 20, 3, false, true}, {100, 20, 3, true, true},
        {60, 4.5f, 3, false, false},  // too short to reach the plane 5 units away
        {60, 20, 0, false, false},
    };
    for (const Case& c : cases) {
        // As the game's LightScript does every frame.
        light->spotAngle = c.angle;
        light->range = c.range;
        light->intensity = c.intensity;
        SurfacePtr f = frame();
        EXPECT_EQ(kept(f.get(), ring) > 0.6, c.ringLit) << c.angle << "° range " << c.range << " x" << c.intensity;
        EXPECT_EQ(kept(f.get(), pixelOf(0, 0)) > 0.6, c.middleLit) << c.angle << "° range " << c.range;
    }
}

TEST_F(RenderLight, WithoutAnEnabledLightTheLitLookIsAllAmbient) {
    light->setEnabled(false);
    SurfacePtr f = frame();
    EXPECT_LT(kept(f.get(), pixelOf(0, 0)), 0.3);
    Color amb = h.world().renderer().material("Materials/SpriteLit")->ambient;
    // Ambient times the picture, everywhere.
    SDL_Point p = pixelOf(0, 0);
    Rgb was = at(bright.get(), p.x, p.y), now = at(f.get(), p.x, p.y);
    EXPECT_NEAR(now.r, was.r * amb.r, 3);
    EXPECT_NEAR(now.g, was.g * amb.g, 3);
    EXPECT_NEAR(now.b, was.b * amb.b, 3);
}

TEST_F(RenderLight, LightsAddUpAndTheirColourTintsTheContent) {
    light->color = {1, 0.3f, 0.3f, 1};
    light->intensity = 1.1f;  // not so strong that every channel saturates
    GameObject* second = h.world().createObject("Second");
    second->transform().setPosition({-4, 0, -5});
    Light* l2 = second->addComponent<Light>();
    l2->spotAngle = 40;
    l2->range = 20;
    l2->intensity = 3;
    SurfacePtr f = frame();
    EXPECT_GT(kept(f.get(), pixelOf(-4, 0)), 0.85);  // white light: as bright as unlit
    SDL_Point mid = pixelOf(0, 0);
    Rgb red = at(f.get(), mid.x, mid.y), was = at(bright.get(), mid.x, mid.y);
    EXPECT_NEAR(red.r, was.r, 6);
    EXPECT_LT(red.g, was.g * 0.5);
}

}  // namespace
}  // namespace gr::test
