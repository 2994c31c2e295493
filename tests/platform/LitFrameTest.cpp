// The lit frame lights whole runs of lit sprites per pixel instead of each sprite
// on its own: it must give the same picture, also where the background shows
// through, and where a lit sprite lies over unlit content (drawn on a layer).
#include <cstdlib>

#include "platform/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "RenderTestKit.hpp"

namespace gr::test {
namespace {

class LitFrame : public ::testing::Test {
protected:
    void SetUp() override {
        World& w = h.world();
        GameObject* cam = w.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -10});
        auto* c = cam->addComponent<Camera>();
        c->orthographicSize = 5;
        c->backgroundColor = {0.45f, 0.15f, 0.1f, 1};
        // A lit floor that leaves the screen's edges to the background colour.
        GameObject* floor = addSprite(w, "Floor", "backgrounds/bg_1", {0, 0, 0});
        floor->transform().setLocalScale({0.55f, 0.55f, 1});
        floor->getComponent<SpriteRenderer>()->material.name = kLit;
        floor->getComponent<SpriteRenderer>()->sortingOrder = -10;
        // Unlit content between lit runs, and a tilted lit fish over it.
        addSprite(w, "Lamp", "effects/star", {1.2f, 0.2f, 0})->getComponent<SpriteRenderer>()->sortingOrder = 0;
        GameObject* fish = addSprite(w, "Fish", "fish/tuna_swim_1", {0.8f, 0.4f, 0});
        fish->transform().setLocalEulerAngles({0, 0, 20});
        fish->getComponent<SpriteRenderer>()->material.name = kLit;
        fish->getComponent<SpriteRenderer>()->sortingOrder = 1;
        GameObject* lp = w.createObject("lightPlayer");
        lp->transform().setPosition({0.5f, 0, -5});
        light = lp->addComponent<Light>();
        light->spotAngle = 70;
        light->range = 20;
        light->intensity = 2;
    }
    SurfacePtr frame() {
        h.frame();
        return grab(h.world().renderer());
    }

    static constexpr const char* kLit = "Materials/SpriteLit";
    Harness h{withPictures()};
    Light* light = nullptr;
};

TEST_F(LitFrame, LightsPerPixelAsEachSpriteLitOnItsOwn) {
    // Everything lies on the light's plane, so the depth-lit light (each sprite lit
    // on its own) and the flat one (the whole run per pixel) are the same light.
    light->flat = true;
    SurfacePtr fast = frame();
    light->flat = false;
    SurfacePtr each = frame();
    ASSERT_TRUE(fast && each);
    long total = 0, far = 0, n = 0;
    for (int y = 0; y < 720; y += 2)
        for (int x = 0; x < 1280; x += 2) {
            Rgb a = at(fast.get(), x, y), b = at(each.get(), x, y);
            int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            total += d;
            far += d > 30;
            ++n;
        }
    EXPECT_LT(double(total) / double(n), 3.0);
    EXPECT_LT(double(far) / double(n), 0.005);
    // The background colour where nothing is drawn, untouched by the light.
    Rgb corner = at(fast.get(), 5, 5);
    EXPECT_NEAR(corner.r, 115, 1);
    EXPECT_NEAR(corner.g, 38, 1);
    // Lit inside the cone, dark outside it, the unlit lamp as bright as ever.
    SDL_Point mid = pixelOf(0.5f, -1.5f), out = pixelOf(-3.8f, -2.2f);
    Rgb dark = at(fast.get(), out.x, out.y);
    EXPECT_NE(dark.r, corner.r);  // the floor, not the background colour
    EXPECT_GT(at(fast.get(), mid.x, mid.y).sum(), 3 * dark.sum());
}

TEST_F(LitFrame, FastLightPassGivesThePixelsOfThePlainOne) {
    light->flat = true;
    auto compare = [&](const char* what) {
        SurfacePtr fast = frame();
        SoftRaster::useReferenceSpans(true);
        SurfacePtr plain = frame();
        SoftRaster::useReferenceSpans(false);
        ASSERT_TRUE(fast && plain);
        int differ = 0;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) {
                Rgb a = at(fast.get(), x, y), b = at(plain.get(), x, y);
                differ += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        EXPECT_EQ(differ, 0) << what;
    };
    compare("one light");
    // A second disc overlapping the first (a lantern beside the player's light).
    GameObject* lantern = h.world().createObject("lantern");
    lantern->transform().setPosition({-1.5f, 0.8f, -4});
    Light* second = lantern->addComponent<Light>();
    second->spotAngle = 60;
    second->range = 10;
    second->intensity = 1.5f;
    second->flat = true;
    compare("two lights");
}

}  // namespace
}  // namespace gr::test
