// What the world looks like on screen: placement, mirroring, drawing order,
// visibility, the camera's mapping, screenshots, overlays and resizing.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/render/Animator.hpp"
#include "platform/GameObject.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/Log.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Sprite.hpp"
#include "RenderTestKit.hpp"

namespace gr::test {
namespace {

// At 1280 x 720 the view is 10 units high, so a unit is 72 pixels, and pixelOf turns world
// positions into pixels with y running down. The star at (-4, 2) is at 640 - 288 = 352 and 360 -
// 144 = 216. The picture goes through a PNG file, so saving is covered as well.
TEST(RenderScene, ScreenshotShowsSpriteLineAndParticlesWhereTheSceneSaysTheyAre) {
    Harness h(withPictures());
    ASSERT_TRUE(h.load("render/Places"));
    h.frames(2);
    TempDir dir;
    ASSERT_TRUE(h.world().renderer().screenshot(dir.file("places.png")));
    SurfacePtr shot = loadPng(dir.file("places.png"));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 1280);
    EXPECT_EQ(shot->h, 720);

    // The gold star at (-4, 2).
    SDL_Point star = pixelOf(-4, 2);
    Rgb s = at(shot.get(), star.x, star.y);
    // High red and green with little blue is gold; a picture with its channels swapped would fail
    // here.
    EXPECT_GT(s.r, 200);
    EXPECT_GT(s.g, 140);
    EXPECT_LT(s.b, 120);
    // 0.48 units wide: nothing a unit away.
    EXPECT_EQ(at(shot.get(), star.x + 72, star.y).sum(), 0);

    // The red line along y = -2 from x = 2 to 6, 0.2 wide (14 pixels).
    SDL_Point mid = pixelOf(4, -2);
    Rgb l = at(shot.get(), mid.x, mid.y);
    EXPECT_GT(l.r, 230);
    EXPECT_LT(l.g + l.b, 20);
    // Half of the line's width is 7.2 pixels, so 6 above the middle is still red and 10 above is
    // black.
    EXPECT_GT(at(shot.get(), mid.x, mid.y - 6).r, 200);
    EXPECT_EQ(at(shot.get(), mid.x, mid.y - 10).sum(), 0);
    // Half a unit before the line's left end, so it must not reach this far.
    EXPECT_EQ(at(shot.get(), pixelOf(1.5f, -2).x, mid.y).sum(), 0);

    // Green discs of 0.5 units at (0, -3).
    SDL_Point puff = pixelOf(0, -3);
    Rgb p = at(shot.get(), puff.x, puff.y);
    EXPECT_GT(p.g, 230);
    EXPECT_LT(p.r + p.b, 20);
    // The radius of 0.25 units is 18 pixels; 25 to the side is past the edge.
    EXPECT_EQ(at(shot.get(), puff.x + 25, puff.y).sum(), 0);

    // And nothing else on the black.
    EXPECT_EQ(at(shot.get(), 640, 100).sum(), 0);
}

// The unturned fish is the reference. For each case the expected pixel is looked up in it at the
// mirrored place, so the test needs no stored pictures.
TEST(RenderScene, MirroringAndHalfTurnsMapThePictureExactly) {
    Harness h(withPictures());
    ASSERT_TRUE(h.load("render/Stage"));
    World& w = h.world();
    GameObject* fish = addSprite(w, "Tuna", "fish/tuna_swim_1", {0, 0, 0});
    h.frame();
    SurfacePtr plain = grab(w.renderer());

    struct Case {
        const char* what;
        Vec3 euler, scale;
        bool flipX, flipY;
        bool mirrorX, mirrorY;  // how the picture must map
    };
    const Case cases[] = {
        {"turned about y", {0, 180, 0}, {1, 1, 1}, false, false, true, false},
        {"flipX", {0, 0, 0}, {1, 1, 1}, true, false, true, false},
        {"negative x scale", {0, 0, 0}, {-1, 1, 1}, false, false, true, false},
        {"turned about z", {0, 0, 180}, {1, 1, 1}, false, false, true, true},
        {"turned about x", {180, 0, 0}, {1, 1, 1}, false, false, false, true},
        {"flipY", {0, 0, 0}, {1, 1, 1}, false, true, false, true},
        {"turned about y and flipped back", {0, 180, 0}, {1, 1, 1}, true, false, false, false},
    };
    auto* sr = fish->getComponent<SpriteRenderer>();
    for (const Case& c : cases) {
        // Each case sets rotation, scale and both flips, so nothing of the case before it remains.
        fish->transform().setLocalEulerAngles(c.euler);
        fish->transform().setLocalScale(c.scale);
        sr->flipX = c.flipX;
        sr->flipY = c.flipY;
        h.frame();
        SurfacePtr now = grab(w.renderer());
        // An odd-sized picture cannot mirror onto the same pixels: allow a pixel's shift.
        double best = 1e9, differsFromPlain = 0;
        // Compares at nine shifts of up to one pixel each way and keeps the smallest mean
        // difference per sample.
        for (int sx = -1; sx <= 1; ++sx)
            for (int sy = -1; sy <= 1; ++sy) {
                long long diff = 0, other = 0;
                int samples = 0;
                // The fish covers about 230 x 124 pixels around the middle of the screen, which
                // this window of 240 x 140 holds. Taking every third pixel each way gives 80 x 47
                // samples.
                for (int y = 290; y < 430; y += 3)
                    for (int x = 520; x < 760; x += 3) {
                        // Columns run from 0 to 1279, so the mirror image of column x is 1279 - x:
                        // 520 is compared with 759. Rows work the same way with 719.
                        Rgb want = at(plain.get(), c.mirrorX ? 1279 - x + sx : x + sx, c.mirrorY ? 719 - y + sy : y + sy);
                        Rgb got = at(now.get(), x, y);
                        diff += std::abs(want.r - got.r) + std::abs(want.g - got.g) + std::abs(want.b - got.b);
                        Rgb p = at(plain.get(), x, y);
                        other += std::abs(p.r - got.r) + std::abs(p.g - got.g) + std::abs(p.b - got.b);
                        ++samples;
                    }
                best = std::min(best, double(diff) / samples);
                // The comparison with the unmirrored picture is kept for the unshifted pass alone;
                // it does not use the shift, so the other passes would give the same sum.
                if (sx == 0 && sy == 0) differsFromPlain = double(other) / samples;
            }
        EXPECT_LT(best, 1.0) << c.what;
        // A mirrored fish must also look clearly different from the plain one; otherwise a picture
        // that is nearly symmetric, or a flip that did nothing, would pass. The last case turns
        // and flips back, so there the two should agree.
        if (c.mirrorX || c.mirrorY) {
            EXPECT_GT(differsFromPlain, 20.0) << c.what;
        }
    }
}

// Bounds come from the sprite's size at 100 pixels a unit and the full chain of transforms. A
// scale of (2, 0.5) gives 6.4 x 0.86, a quarter turn swaps width and height, and a parent scaled
// by 2 doubles both.
TEST(RenderScene, BoundsFollowTheWholeWorldMatrix) {
    Harness h;  // no pictures needed
    ASSERT_TRUE(h.load("render/Stage"));
    World& w = h.world();
    GameObject* parent = w.createObject("Parent");
    GameObject* fish = addSprite(w, "Tuna", "fish/tuna_swim_1", {1, 2, 0});
    auto* sr = fish->getComponent<SpriteRenderer>();
    struct Case {
        const char* what;
        Vec3 euler, scale, parentScale;
        Vec2 size;
    };
    // The tuna is drawn 320 x 172: 3.2 x 1.72 units.
    const Case cases[] = {
        {"as drawn", {}, {1, 1, 1}, {1, 1, 1}, {3.2f, 1.72f}},
        {"stretched", {}, {2, 0.5f, 1}, {1, 1, 1}, {6.4f, 0.86f}},
        {"quarter turn", {0, 0, 90}, {1, 1, 1}, {1, 1, 1}, {1.72f, 3.2f}},
        {"mirrored", {0, 180, 0}, {1, 1, 1}, {1, 1, 1}, {3.2f, 1.72f}},
        {"under a scaled parent", {}, {1, 1, 1}, {2, 2, 1}, {6.4f, 3.44f}},
    };
    for (const Case& c : cases) {
        // Taken off the parent before the parent's scale changes, then put back. Whatever local
        // values that leaves are overwritten below, so each case starts from the same state.
        fish->setParent(nullptr);
        parent->transform().setLocalScale(c.parentScale);
        fish->setParent(parent, true);
        fish->transform().setLocalEulerAngles(c.euler);
        fish->transform().setLocalScale(c.scale);
        // Set last and in world space, so the centre is expected at (1, 2) whatever the parent's
        // scale.
        fish->transform().setPosition({1, 2, 0});
        Bounds b = sr->bounds();
        EXPECT_NEAR(b.size.x, c.size.x, 1e-3) << c.what;
        EXPECT_NEAR(b.size.y, c.size.y, 1e-3) << c.what;
        EXPECT_NEAR(b.center.x, 1, 1e-4) << c.what;
        EXPECT_NEAR(b.center.y, 2, 1e-4) << c.what;
    }
    // A renderer without a sprite name has bounds of no size.
    sr->sprite.name.clear();
    EXPECT_EQ(sr->bounds().size.x, 0);
}

// Two sprites, one red and one blue, overlap in the middle of the screen, and the colour there
// tells which was drawn last. The camera looks from z -10 towards positive z, so the larger z is
// farther away and gets covered.
TEST(RenderScene, DrawingOrderIsSortingOrderThenFarFirstThenHierarchy) {
    Harness h(withPictures());
    ASSERT_TRUE(h.load("render/Stage"));
    World& w = h.world();
    struct Case {
        int orderA;
        float zA;
        int orderB;
        float zB;
        bool aFirstInHierarchy;
        char top;
    };
    // The first pair differs in hierarchy alone: the later sibling is on top. Then a higher
    // sorting order wins over hierarchy, z 5 is covered by z -1 in either hierarchy order, and in
    // the last case B's sorting order beats A's nearer position.
    const Case cases[] = {
        {0, 0, 0, 0, true, 'B'},  {0, 0, 0, 0, false, 'A'}, {1, 0, 0, 0, true, 'A'},
        {0, 5, 0, -1, true, 'B'}, {0, -1, 0, 5, true, 'A'}, {0, -1, 1, 5, true, 'B'},
    };
    for (const Case& c : cases) {
        GameObject* holder = w.createObject("Holder");
        auto make = [&](const char* n, Color tint, int order, float z) {
            GameObject* g = addSprite(w, n, "effects/confetti_1", {0, 0, z}, tint);
            g->transform().setLocalScale({4, 4, 1});
            g->getComponent<SpriteRenderer>()->sortingOrder = order;
            // The order of the make calls becomes the order of the siblings under the holder.
            g->setParent(holder, true);
        };
        if (c.aFirstInHierarchy) {
            make("A", {1, 0, 0, 1}, c.orderA, c.zA);
            make("B", {0, 0, 1, 1}, c.orderB, c.zB);
        } else {
            make("B", {0, 0, 1, 1}, c.orderB, c.zB);
            make("A", {1, 0, 0, 1}, c.orderA, c.zA);
        }
        h.frame();
        Rgb mid = at(grab(w.renderer()).get(), 640, 360);
        char top = mid.r > mid.b ? 'A' : 'B';
        EXPECT_EQ(top, c.top) << "A order " << c.orderA << " z " << c.zA << ", B order " << c.orderB << " z " << c.zB;
        // Takes both sprites along, so the next case draws nothing but its own pair.
        w.destroyImmediate(holder);
    }
}

// The draw list is kept from frame to frame: each change of the tree between
// two frames must still show in the next one.
TEST(RenderScene, TheKeptDrawListFollowsChangesToTheTree) {
    Harness h(withPictures());
    ASSERT_TRUE(h.load("render/Stage"));
    World& w = h.world();
    GameObject* holder = w.createObject("Holder");
    auto make = [&](const char* n, Color tint) {
        GameObject* g = addSprite(w, n, "effects/confetti_1", {0, 0, 0}, tint);
        g->transform().setLocalScale({4, 4, 1});
        g->setParent(holder, true);
        return g;
    };
    GameObject* a = make("A", {1, 0, 0, 1});
    GameObject* b = make("B", {0, 0, 1, 1});
    // Draws one frame and reads the middle pixel: A or B for the sprite on top, '-' when it is
    // nearly black and neither covers it.
    auto top = [&] {
        h.frame();
        Rgb mid = at(grab(w.renderer()).get(), 640, 360);
        return mid.sum() < 30 ? '-' : mid.r > mid.b ? 'A' : 'B';
    };
    EXPECT_EQ(top(), 'B');
    EXPECT_EQ(top(), 'B');  // an unchanged tree, the kept list
    // Moves A behind B among the siblings, and so on top of it, without adding or removing an
    // object.
    a->transform().setSiblingIndex(1);
    EXPECT_EQ(top(), 'A');
    GameObject* off = w.createObject("Off");
    off->setActive(false);
    // A itself stays active; it is the inactive parent that must take it off the screen.
    a->setParent(off, true);
    EXPECT_EQ(top(), 'B');
    EXPECT_FALSE(a->getComponent<SpriteRenderer>()->isVisible());
    // The kept list had B in it, so it has to drop the destroyed object before the next frame is
    // drawn.
    w.destroyImmediate(b);
    EXPECT_EQ(top(), '-');
    // Switching the parent on changes nothing on A, yet A has to come back into the list.
    off->setActive(true);
    EXPECT_EQ(top(), 'A');
    EXPECT_TRUE(a->getComponent<SpriteRenderer>()->isVisible());
}

// isVisible() reports on the last frame drawn, so every change below needs a frame before it can
// be checked.
TEST(RenderScene, VisibilityIsWhatWasOnScreenInTheLastFrame) {
    Harness h;  // visibility works without pictures too
    ASSERT_TRUE(h.load("render/Stage"));
    World& w = h.world();
    GameObject* fish = addSprite(w, "Fish", "fish/sardine_swim_1", {0, 0, 0});
    auto* sr = fish->getComponent<SpriteRenderer>();
    EXPECT_FALSE(sr->isVisible());  // not drawn yet
    h.frame();
    EXPECT_TRUE(sr->isVisible());

    fish->transform().setPosition({9.1f, 0, 0});  // half-width 8.9 plus a bit of the fish still shows
    h.frame();
    EXPECT_TRUE(sr->isVisible());
    // The view ends at 80 / 9 = 8.89 units. At 9.1 the fish's near edge still reaches inside, at
    // 9.5 it no longer does.
    fish->transform().setPosition({9.5f, 0, 0});
    h.frame();
    EXPECT_FALSE(sr->isVisible());

    fish->transform().setPosition({0, 0, 0});
    sr->setEnabled(false);
    h.frame();
    EXPECT_FALSE(sr->isVisible());
    sr->setEnabled(true);
    fish->setActive(false);
    h.frame();
    EXPECT_FALSE(sr->isVisible());
    fish->setActive(true);
    h.frame();
    EXPECT_TRUE(sr->isVisible());
    // Moving the camera away hides it as well.
    Camera::main()->gameObject()->transform().setPosition({30, 0, -10});
    h.frame();
    EXPECT_FALSE(sr->isVisible());
}

// One unit is 72 pixels and the camera's position lands in the middle of the screen. With the
// camera at (2, -1), world (0, 0) lies 2 units left and 1 up: 640 - 144 = 496 and 360 + 72 = 432.
// Each case is then mapped back as well.
TEST(RenderScene, CameraMapsWorldAndScreenBothWays) {
    Harness h;
    ASSERT_TRUE(h.load("render/Stage"));
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->pixelWidth(), 1280);
    EXPECT_EQ(cam->pixelHeight(), 720);
    EXPECT_NEAR(cam->aspect(), 16.0f / 9.0f, 1e-5);
    struct Case {
        Vec3 camPos;
        Vec2 world, screen;  // screen from the bottom left, y up
    };
    const Case cases[] = {
        {{0, 0, -10}, {0, 0}, {640, 360}},
        {{0, 0, -10}, {-80.0f / 9.0f, -5}, {0, 0}},
        {{0, 0, -10}, {80.0f / 9.0f, 5}, {1280, 720}},
        {{0, 0, -10}, {1, 1}, {712, 432}},
        {{2, -1, -10}, {2, -1}, {640, 360}},
        {{2, -1, -10}, {0, 0}, {496, 432}},
    };
    for (const Case& c : cases) {
        cam->gameObject()->transform().setPosition(c.camPos);
        Vec3 s = cam->worldToScreenPoint({c.world.x, c.world.y, 0});
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
        EXPECT_NEAR(s.z, 10, 1e-4);  // in front of the camera
        // The 10 is the distance from the camera, which brings the point back onto the plane z =
        // 0.
        Vec3 back = cam->screenToWorldPoint({c.screen.x, c.screen.y, 10});
        EXPECT_NEAR(back.x, c.world.x, 1e-4);
        EXPECT_NEAR(back.y, c.world.y, 1e-4);
        EXPECT_NEAR(back.z, 0, 1e-4);
    }
    // Half the size doubles the scale to 144 pixels a unit. The camera still stands at x 2 from
    // the last case, so x 3 is one unit right of the middle, at 784.
    cam->orthographicSize = 2.5f;
    EXPECT_NEAR(cam->worldToScreenPoint({3, -1, 0}).x, 640 + 144 * 1, 1e-3);
}

// Adding a second camera must not displace the tagged one. Once the tagged one is inactive the
// other takes over, and with both off there is none, so callers of Camera::main() must allow for
// null.
TEST(RenderScene, MainCameraIsTheTaggedOneElseTheFirst) {
    Harness h;
    ASSERT_TRUE(h.load("render/Stage"));
    World& w = h.world();
    Camera* tagged = Camera::main();
    GameObject* other = w.createObject("Other Camera");
    Camera* second = other->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), tagged);
    tagged->gameObject()->setActive(false);
    EXPECT_EQ(Camera::main(), second);
    other->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// The view stays 10 units high, so 480 pixels make 48 a unit, and the width in view shrinks with
// the new aspect of 4:3.
TEST(RenderScene, AHeadlessResizeReachesTheFrameTheCameraAndInput) {
    Harness h(withPictures());
    ASSERT_TRUE(h.load("render/Places"));
    World& w = h.world();
    w.renderer().resize(640, 480);
    // Input's screen size is checked after a frame has run with the new size.
    h.frame();
    EXPECT_EQ(w.input.screenSize().x, 640);
    EXPECT_EQ(w.input.screenSize().y, 480);
    Camera* cam = Camera::main();
    EXPECT_NEAR(cam->aspect(), 4.0f / 3.0f, 1e-5);
    EXPECT_NEAR(cam->pixelsPerUnit(), 48, 1e-4);
    TempDir dir;
    ASSERT_TRUE(w.renderer().screenshot(dir.file("small.png")));
    SurfacePtr shot = loadPng(dir.file("small.png"));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 640);
    EXPECT_EQ(shot->h, 480);
    // The line at (4, -2) is where the smaller picture puts it.
    Rgb l = at(shot.get(), 320 + 4 * 48, 240 + 2 * 48);
    EXPECT_GT(l.r, 200);
}

// Overlays are called from the lowest order up, so those with a higher number cover the others.
// Both rectangles start at the bottom-left corner, and the smaller blue one must end up over the
// white one although it was added first.
TEST(RenderScene, OverlaysDrawAfterTheWorldInTheirOrder) {
    Harness h(withPictures());
    ASSERT_TRUE(h.load("render/Places"));
    Renderer& r = h.world().renderer();
    r.setDrawEveryFrame(true);  // off screen a frame is otherwise drawn when read
    std::vector<int> calls;
    // Added out of order on purpose; the helper's rectangle is from the bottom left.
    int late = r.addOverlay(20, [&](Renderer& rr) {
        calls.push_back(20);
        rr.fillRect({0, 0}, {40, 40}, {0, 0, 1, 1});
    });
    r.addOverlay(10, [&](Renderer& rr) {
        calls.push_back(10);
        rr.fillRect({0, 0}, {80, 80}, {1, 1, 1, 1});
        // World (-4, 2) is 352 from the left and 504 from the bottom; taking off 20 each way
        // centres the square of 40 on the star.
        rr.fillRect(Vec2{-4, 2} * 72 + Vec2{640, 360} - Vec2{20, 20}, {40, 40}, {0, 1, 0, 1});  // over the star
    });
    h.frame();
    // The first picture is drawn twice (once to learn the sprites it needs): in order each time.
    EXPECT_EQ(calls, (std::vector<int>{10, 20, 10, 20}));
    SurfacePtr f = grab(r);
    // Pixels count from the top: (5, 715) is inside both squares, while (60, 660) is 60 from the
    // left and bottom, past the blue 40 but inside the white 80.
    Rgb corner = at(f.get(), 5, 715), ring = at(f.get(), 60, 660);
    EXPECT_EQ(corner.b, 255);
    EXPECT_EQ(corner.r, 0);
    EXPECT_EQ(ring.r, 255);
    SDL_Point star = pixelOf(-4, 2);
    Rgb s = at(f.get(), star.x, star.y);
    EXPECT_EQ(s.g, 255);
    EXPECT_EQ(s.r, 0);
    // Removal goes by the number addOverlay returned. The next frame calls the remaining overlay
    // once, since the sprites are known by now.
    r.removeOverlay(late);
    calls.clear();
    h.frame();
    EXPECT_EQ(calls, (std::vector<int>{10}));
}

TEST(RenderScene, MissingFilesAreReportedOnceAndDrawNothing) {
    Harness h(withPictures());
    ASSERT_TRUE(h.load("render/Missing"));
    h.frames(5);
    // Counts the errors that contain both texts, so a line must name the file and also the object
    // that asked for it.
    auto linesWith = [&](const std::string& a, const std::string& b) {
        int n = 0;
        for (auto& e : h.errors())
            if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) ++n;
        return n;
    };
    EXPECT_EQ(linesWith("nowhere/ghost_fish", "Ghost"), 1);  // two objects, one file: one line
    EXPECT_EQ(linesWith("materials/NoSuchLook.json", "Tinted"), 1);
    EXPECT_EQ(linesWith("particles/no_such_effect.json", "Smoke"), 1);
    EXPECT_EQ(linesWith("animations/no_such_animation.json", "Dancer"), 1);
    // Four faults, four lines after five frames: no other error is logged, and nothing is repeated
    // from frame to frame.
    EXPECT_EQ(h.errors().size(), 4u);
    auto* dancer = h.get<Animator>("Dancer");
    ASSERT_TRUE(dancer);
    // Setting a parameter on an animator whose file is missing is allowed and does nothing; it
    // must not log a fifth line.
    dancer->setBool("show", true);  // nothing to set, nothing to report again
    EXPECT_FALSE(dancer->hasParameter("show"));
    h.frames(5);
    EXPECT_EQ(h.errors().size(), 4u);
    EXPECT_FALSE(h.get<SpriteRenderer>("Ghost")->isVisible());
    // Only the stars (the one with the missing look drawn plainly) are on the black.
    SurfacePtr f = grab(h.world().renderer());
    EXPECT_GT(litPixels(f.get(), {600, 320, 80, 80}), 200);
    // The top 300 rows show everything higher than 60 / 72 = 0.83 units above the middle.
    EXPECT_EQ(litPixels(f.get(), {0, 0, 1280, 300}), 0);
}

// The harness has no pictures here, so there is nothing to read back: screenshot() has to return
// false and say why, not write an empty file.
TEST(RenderScene, ScreenshotWithoutARendererFailsWithAnError) {
    Harness h;
    ASSERT_TRUE(h.load("render/Places"));
    h.frame();
    TempDir dir;
    EXPECT_FALSE(h.world().renderer().screenshot(dir.file("none.png")));
    EXPECT_TRUE(h.logged("screenshot"));
}

// A sprite is rasterised for a range of sizes and scaled a little within it, so smooth growth does
// not cost a new picture every frame.
TEST(RenderScene, SpritesAreRasterisedInSizeBucketsWithABoundedCache) {
    Harness h(withPictures());
    ASSERT_TRUE(h.load("render/Stage"));
    World& w = h.world();
    SpriteLibrary& lib = w.renderer().sprites();
    w.renderer().setDrawEveryFrame(true);  // what each frame draws is the point here
    GameObject* fish = addSprite(w, "Fish", "fish/grouper_swim_1", {0, 0, 0});
    h.frame();
    std::uint64_t before = lib.rasterisations();
    // A fish growing smoothly by half over 60 frames.
    for (int i = 1; i <= 60; ++i) {
        fish->transform().setLocalScale(Vec3{1, 1, 1} * (1.0f + 0.5f * float(i) / 60.0f));
        h.frame();
    }
    std::uint64_t grown = lib.rasterisations() - before;
    // Sixty sizes need between 5 and 16 new pictures: fewer would mean a blurry, overstretched
    // fish, more that sizes are hardly shared.
    EXPECT_GE(grown, 5u);
    EXPECT_LE(grown, 16u);
    // Still drawn at its size: its bounds and its picture agree within a bucket.
    Rgb edge = at(grab(w.renderer()).get(), 640 + int(1.5f * 100 * 0.72f) - 6, 360);
    // Six pixels inside the right edge of a fish now 3 units wide and a half: the sprite has to
    // reach about column 742.
    EXPECT_GT(edge.sum(), 0);

    // Many sprites, then few: the cache shrinks to its limit, keeping what is drawn.
    std::vector<GameObject*> crowd;
    const char* names[] = {"fish/sardine_swim_1", "fish/fry_swim_1",    "fish/chromis_swim_1", "fish/damsel_swim_1",
                           "fish/parrot_swim_1",  "fish/snapper_swim_1", "fish/moray_swim_1",  "fish/trigger_swim_1"};
    for (int i = 0; i < 8; ++i) crowd.push_back(addSprite(w, names[i], names[i], {float(i) - 4, 2, 0}));
    h.frame();
    // Three entries at most, while nine sprites are on screen.
    lib.setLimits(3, 1u << 30);
    // What the current frame uses may exceed the limit; dropping it would mean rasterising it
    // again for the next frame.
    EXPECT_GE(lib.cachedEntries(), 9u);  // all in use this frame
    for (GameObject* g : crowd) g->setActive(false);
    // With the crowd hidden their entries are no longer in use, so they can be dropped, while the
    // fish's entry has to stay.
    h.frames(3);
    EXPECT_LE(lib.cachedEntries(), 3u);
    EXPECT_GT(litPixels(grab(w.renderer()).get(), {600, 320, 80, 80}), 100);  // the fish is still drawn
}

// Materials are looked up by name and shared, so one colour change reaches both lines that use the
// name. White lines times green give pure green.
TEST(RenderScene, MaterialColourIsSharedAndTheNotAbleLookIsGreyAndSeeThrough) {
    Harness h(withPictures());
    ASSERT_TRUE(h.load("render/Stage"));
    World& w = h.world();
    auto line = [&](const char* name, float y, const char* material) {
        GameObject* g = w.createObject(name);
        auto* lr = g->addComponent<LineRenderer>();
        lr->points = {{-3, y, 0}, {3, y, 0}};
        lr->startWidth = lr->endWidth = 0.3f;
        lr->startColor = lr->endColor = {1, 1, 1, 1};
        lr->material.name = material;
        return lr;
    };
    line("A", 1, "Materials/SpriteDefault");
    line("B", 2, "Materials/SpriteDefault");
    line("Blocked", -1, "Materials/SpriteDefault_NotAble")->startColor = {1, 0.2f, 0.2f, 1};
    // Start and end colours are separate, so the end needs the same red; otherwise the line would
    // fade to white.
    h.get<LineRenderer>("Blocked")->endColor = {1, 0.2f, 0.2f, 1};
    w.renderer().material("Materials/SpriteDefault")->setColor("_Color", {0, 1, 0, 1});
    h.frame();
    SurfacePtr f = grab(w.renderer());
    for (float y : {1.0f, 2.0f}) {
        Rgb c = at(f.get(), 640, pixelOf(0, y).y);
        EXPECT_EQ(c.g, 255);
        EXPECT_EQ(c.r + c.b, 0);
    }
    Rgb grey = at(f.get(), 640, pixelOf(0, -1).y);
    // The reddish line must come out with equal channels, which shows that the material takes the
    // colour away.
    EXPECT_NEAR(grey.r, grey.g, 2);
    EXPECT_NEAR(grey.g, grey.b, 2);
    EXPECT_GT(grey.r, 40);
    EXPECT_LT(grey.r, 140);  // see-through over black
    w.renderer().material("Materials/SpriteDefault")->setColor("_Color", {1, 1, 1, 1});
}

// The line is built one point per frame, so each frame draws a line that has changed since the
// last one, as when a player draws it.
TEST(RenderScene, LinesGrowPointByPointInTheirOwnOrTheWorldsSpace) {
    Harness h(withPictures());
    ASSERT_TRUE(h.load("render/Stage"));
    World& w = h.world();
    GameObject* g = w.createObject("Line");
    g->transform().setPosition({0, 2, 0});
    auto* lr = g->addComponent<LineRenderer>();
    lr->useWorldSpace = false;
    lr->startWidth = lr->endWidth = 0.2f;
    const Vec3 path[] = {{-4, 0, 0}, {-2, -1, 0}, {0, 0, 0}, {2, -1, 0}};
    for (int i = 0; i < 4; ++i) {
        // The count has to grow first, so that index i exists when the point is set.
        lr->setPositionCount(i + 1);
        lr->setPosition(i, path[i]);
        h.frame();
    }
    EXPECT_EQ(lr->positionCount(), 4);
    SurfacePtr f = grab(w.renderer());
    // The local points sit 2 units up, with the object.
    EXPECT_GT(at(f.get(), pixelOf(-1, 1.5f).x, pixelOf(-1, 1.5f).y).sum(), 600);
    // Halfway along the last piece: local (0, 0) to (2, -1) has its middle at (1, -0.5), which the
    // object's height of 2 lifts to 1.5.
    EXPECT_GT(at(f.get(), pixelOf(1, 1.5f).x, pixelOf(1, 1.5f).y).sum(), 600);
    // This is where the second piece would lie if the points were wrongly taken as world
    // positions.
    EXPECT_EQ(at(f.get(), pixelOf(-1, -0.5f).x, pixelOf(-1, -0.5f).y).sum(), 0);

    g->transform().setPosition({0, -2, 0});
    h.frame();
    f = grab(w.renderer());
    EXPECT_GT(at(f.get(), pixelOf(-1, -2.5f).x, pixelOf(-1, -2.5f).y).sum(), 600);
    // The object stays at y -2 but no longer counts, so the same points move up by 2 units.
    lr->useWorldSpace = true;  // the same points, now where they say in the world
    h.frame();
    f = grab(w.renderer());
    EXPECT_GT(at(f.get(), pixelOf(-1, -0.5f).x, pixelOf(-1, -0.5f).y).sum(), 600);
    EXPECT_EQ(at(f.get(), pixelOf(-1, -2.5f).x, pixelOf(-1, -2.5f).y).sum(), 0);
    // An index past the four points gives a zero vector, not an error.
    EXPECT_EQ(lr->getPosition(7), (Vec3{}));
}

}  // namespace
}  // namespace gr::test

namespace gr::test {
namespace {

// The windowed path, on SDL's dummy video driver (what the tests run with):
// a window, the world uploaded and shown, screenshots read back from it, and
// the picture following a change of the window's size.
TEST(RenderWindow, ShowsTakesScreenshotsAndFollowsTheWindowSize) {
    // With another driver this would open a real window or fail for want of a display, so the test
    // is skipped.
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The inner block makes the harness and its renderer go before the video subsystem is
        // closed below.
        Harness h;
        ASSERT_TRUE(h.load("render/Places"));
        Renderer& r = h.world().renderer();
        // false asks for a window; the view of 10 units over 360 pixels makes 36 pixels a unit.
        ASSERT_TRUE(r.init(false, 640, 360));
        EXPECT_FALSE(r.headless());
        h.frame();
        TempDir dir;
        ASSERT_TRUE(r.screenshot(dir.file("window.png")));
        SurfacePtr shot = loadPng(dir.file("window.png"));
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->w, 640);
        // The red line at (4, -2): 36 pixels a unit at this size.
        Rgb l = at(shot.get(), 320 + 4 * 36, 180 + 2 * 36);
        EXPECT_GT(l.r, 200);

        r.resize(800, 600);
        // Lets SDL take in the events of the size change before the frame that is expected to
        // follow it.
        SDL_PumpEvents();
        h.frame();
        EXPECT_EQ(r.screenWidth(), 800);
        EXPECT_EQ(r.screenHeight(), 600);
        EXPECT_EQ(h.world().input.screenSize().x, 800);
        EXPECT_NEAR(Camera::main()->aspect(), 800.0f / 600.0f, 1e-5);
        ASSERT_TRUE(r.screenshot(dir.file("bigger.png")));
        SurfacePtr big = loadPng(dir.file("bigger.png"));
        ASSERT_TRUE(big);
        EXPECT_EQ(big->w, 800);
        EXPECT_EQ(big->h, 600);
        // The window and what was uploaded to it must be released while SDL's video is still
        // running.
        r.shutdown();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace gr::test

namespace gr::test {
namespace {

// Sprite files of a folder of our own: a PNG, an SVG sized by its viewBox, a
// pivot given in pivots.json, and files the game cannot use.
class RenderSpriteFiles : public ::testing::Test {
protected:
    // Writes the sprite files first and builds the world after them, so they are in place whenever
    // the library looks for them. It sets up a World directly because it needs its own list of
    // asset roots.
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(dir.file("sprites/odd"));
        // A 40 x 20 PNG: red left half, clear right half.
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888));
        // Zero in all four channels makes the whole picture transparent; the red half is then
        // filled over it.
        SDL_FillRect(s.get(), nullptr, 0);
        SDL_Rect left{0, 0, 20, 20};
        SDL_FillRect(s.get(), &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        ASSERT_EQ(IMG_SavePNG(s.get(), dir.file("sprites/odd/half.png").c_str()), 0);
        write("sprites/odd/boxed.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 50 100"><rect width="50" height="100" fill="#00ff00"/></svg>)");
        // Has neither width and height nor a viewBox, so no size can be worked out from it.
        write("sprites/odd/nosize.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>)");
        // The ending says PNG but the content is text, so the fault shows only when the file is
        // read.
        write("sprites/odd/notpng.png", "plain text");
        write("sprites/odd/pivots.json", R"({ "half": [0, 0] })");
        WorldConfig cfg;
        // The folder of this test comes along with the usual ones, which hold the stage scene
        // loaded below.
        cfg.assetRoots = {dir.path(), GULPREEF_TEST_DATA, GULPREEF_ASSET_DIR};
        // The sink holds a pointer to this fixture, so TearDown has to take it off before the
        // fixture is gone.
        Log::setSink([this](LogLevel l, const std::string& line) {
            if (l == LogLevel::Error) errors.push_back(line);
        });
        world = std::make_unique<World>(cfg);
        world->renderer().init(true, 1280, 720);
        ASSERT_TRUE(world->loadSceneNow("render/Stage"));
    }
    void TearDown() override {
        // The world goes first, while the sink still stands, so errors logged during its
        // destruction reach the list too.
        world.reset();
        Log::setSink(nullptr);
    }
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir.file(rel)) << text;
    }
    TempDir dir;
    std::unique_ptr<World> world;
    std::vector<std::string> errors;
};

// A PNG takes its size from its pixels and the SVG from its viewBox. A sprite not named in
// pivots.json has its pivot in the middle.
TEST_F(RenderSpriteFiles, PngAndViewBoxSizesAndAPivotFromTheFolder) {
    Sprite* png = world->renderer().sprite("odd/half");
    ASSERT_TRUE(png);
    EXPECT_FALSE(png->isSvg());
    EXPECT_EQ(png->nativeSize(), (Vec2{40, 20}));
    EXPECT_EQ(png->pivot(), (Vec2{0, 0}));
    EXPECT_EQ(png->stem(), "half");
    Sprite* svg = world->renderer().sprite("odd/boxed");
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->nativeSize(), (Vec2{50, 100}));
    EXPECT_EQ(svg->pivot(), (Vec2{0.5f, 0.5f}));

    // The pivot at the bottom-left corner: the picture lies up and to the right of the object.
    GameObject* g = addSprite(*world, "Half", "odd/half", {1, 1, 0});
    Bounds b = g->getComponent<SpriteRenderer>()->bounds();
    EXPECT_NEAR(b.min().x, 1, 1e-5);
    EXPECT_NEAR(b.min().y, 1, 1e-5);
    // 40 pixels at 100 a unit are 0.4 units, measured from the pivot at x 1.
    EXPECT_NEAR(b.max().x, 1.4f, 1e-5);
    world->step(1.0f / 60.0f);
    SurfacePtr f = grab(world->renderer());
    // The picture spans x 1 to 1.4 and turns from red to clear at 1.2, so 1.1 is in the red half
    // and 1.3 in the clear one. Both points are at half its height of 0.2.
    SDL_Point red = pixelOf(1.1f, 1.1f), clear = pixelOf(1.3f, 1.1f);
    EXPECT_GT(at(f.get(), red.x, red.y).r, 240);
    EXPECT_EQ(at(f.get(), clear.x, clear.y).sum(), 0);
    EXPECT_TRUE(errors.empty());
}

// Each case asks three times, by two steps and one direct call, and still expects a single line.
// It must give the reason and name the object that wanted the sprite.
TEST_F(RenderSpriteFiles, UnusableFilesAreReportedOnceEach) {
    struct Case {
        const char* name;
        const char* says;
    };
    const Case cases[] = {{"odd/nosize", "no width/height"}, {"odd/notpng", "not a PNG"}, {"odd/absent", "not found"}};
    for (const Case& c : cases) {
        // The list is shared by the whole test, so it is emptied to count this case's lines alone.
        errors.clear();
        GameObject* g = addSprite(*world, "Asker", c.name, {});
        world->step(1.0f / 60.0f);
        world->step(1.0f / 60.0f);
        // A file that failed once keeps answering null, without a second report.
        EXPECT_EQ(world->renderer().sprite(c.name), nullptr);
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("Asker"), std::string::npos) << errors[0];
        EXPECT_FALSE(g->getComponent<SpriteRenderer>()->isVisible());
        world->destroyImmediate(g);
    }
}

}  // namespace
}  // namespace gr::test
