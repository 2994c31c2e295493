// Drawing shortcuts that must not change a pixel: opaque runs copied instead of
// blended, no clear under a full-screen opaque background, and rasterised
// sprites read back from the disk cache.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <tuple>

#include "platform/GameObject.hpp"
#include "platform/render/Sprite.hpp"
#include "RenderTestKit.hpp"

namespace gr::test {
namespace {

// ------------------------------------------------------------------ opaque runs

SoftImage imageOfAlphas(const std::vector<std::vector<int>>& rows) {
    // The width comes from the first row, so there must be at least one row and the rows must be
    // equally long; otherwise px no longer holds w * h texels in row order.
    SoftImage img;
    img.h = int(rows.size());
    img.w = int(rows.front().size());
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            std::uint32_t a = std::uint32_t(rows[y][x]);
            // Premultiplied: every channel at most alpha, a pattern that shows misplaced texels.
            std::uint32_t c = (a * std::uint32_t(x * 37 + y * 11) / 255) & 0xFFu;
            // Texels are packed as alpha, red, green, blue from the top byte down. Green follows
            // alpha alone, while red and blue change with the position, so a texel fetched from
            // the wrong place gives another colour.
            img.px.push_back((a << 24) | (c << 16) | ((a * 3 / 4) << 8) | (c / 2));
        }
    // Runs last, once px is complete: the tests below read the solid, opaque and ink results it
    // leaves in the image.
    findSolidRuns(img);
    return img;
}

// A run is half open, from <= x < to, and a row without a fully opaque texel gives 0, 0. Alpha 254
// already breaks a run. When two runs are equally long the first one wins: alphas 254, 255, 1, 255
// give 1, 2 rather than 3, 4.
TEST(RenderSpans, EachRowKnowsItsLongestOpaqueRun) {
    struct Case {
        std::vector<int> alphas;
        int from, to;
    } cases[] = {
        {{255, 255, 255, 255}, 0, 4},
        {{128, 255, 255, 255, 255, 40}, 1, 5},       // an antialiased rim
        {{255, 255, 0, 255, 255, 255, 254}, 3, 6},   // a hole: the longer side
        {{0, 0, 0, 0}, 0, 0},                        // nothing opaque
        {{254, 255, 1, 255}, 1, 2},
    };
    for (const Case& c : cases) {
        SoftImage img = imageOfAlphas({c.alphas});
        ASSERT_EQ(img.solid.size(), 1u);
        EXPECT_EQ(img.solid[0].from, c.from);
        EXPECT_EQ(img.solid[0].to, c.to);
        // With a single row, the image is opaque exactly when its run spans the whole width.
        EXPECT_EQ(img.opaque, c.from == 0 && c.to == int(c.alphas.size()));
    }
    // With several rows, one texel below 255 in any row is enough to make the image not opaque.
    EXPECT_TRUE(imageOfAlphas({{255, 255}, {255, 255}}).opaque);
    EXPECT_FALSE(imageOfAlphas({{255, 255}, {255, 200}}).opaque);
}

TEST(RenderSpans, CopyingOpaqueRunsGivesTheSamePixelsAsBlending) {
    // A picture opaque inside, see-through at its rim and in a hole.
    std::vector<std::vector<int>> rows;
    for (int y = 0; y < 12; ++y) {
        std::vector<int> r;
        for (int x = 0; x < 30; ++x) {
            // The rim is two columns on the left, three on the right and one row at the top and
            // bottom, with alphas from 60 to 205. In the hole rows 4 to 6 the opaque parts are
            // columns 2 to 11 and 15 to 26, so the recorded run is the right one, 15 to 27, and
            // the ten texels on the left must come out right by blending.
            bool rim = x < 2 || x >= 27 || y == 0 || y == 11;
            bool hole = x >= 12 && x < 15 && y >= 4 && y < 7;
            r.push_back(rim ? 60 + x * 5 : hole ? 0 : 255);
        }
        rows.push_back(r);
    }
    SoftImage fast = imageOfAlphas(rows);
    SoftImage slow = fast;
    slow.solid.clear();  // nothing known: every texel blends
    // The slow copy carries the same opaque flag, so the flag has to be false here, or both draws
    // could take a whole-image shortcut and the comparison would prove nothing.
    ASSERT_FALSE(fast.opaque);

    // Placements: inside, cut by every side, and mirrored.
    struct Case {
        float x, y;
        bool mirror;
    } cases[] = {{5, 4, false}, {-7, 3, false}, {20, -5, false}, {28, 30, false}, {6, 6, true}, {-10, 2, true}};
    for (const Case& c : cases) {
        std::vector<std::uint32_t> a(40 * 36), b;
        // The target starts opaque with a different colour pattern from pixel to pixel, so a texel
        // that is wrongly copied, skipped or blended leaves a visible difference.
        for (std::size_t i = 0; i < a.size(); ++i) a[i] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);
        b = a;
        auto draw = [&](std::vector<std::uint32_t>& target, const SoftImage& img) {
            SoftRaster r;
            // The last argument is the row pitch in bytes: 40 pixels of 4 bytes.
            r.setTarget(target.data(), 40, 36, 40 * 4);
            RasterVertex p0, p1, p3;
            // Mirroring swaps the x of the u = 0 and u = 1 corners. For the placement at 6, 6 the
            // corner p0 lands at x = 36 and p1 at x = 6, so u runs from right to left. The quad is
            // given by three corners, and its 30 x 12 size maps one texel to one pixel.
            float x0 = c.mirror ? c.x + 30 : c.x;
            p0.x = x0, p0.y = c.y, p0.u = 0, p0.v = 0;
            p1.x = c.mirror ? c.x : c.x + 30, p1.y = c.y, p1.u = 1, p1.v = 0;
            p3.x = x0, p3.y = c.y + 12, p3.u = 0, p3.v = 1;
            r.quad(&img, p0, p1, p3, {});
        };
        draw(a, fast);
        draw(b, slow);
        EXPECT_EQ(a, b) << "at " << c.x << ", " << c.y << (c.mirror ? " mirrored" : "");
    }
}

TEST(RenderSpans, FilteredTexelsWeighEachChannelOnItsOwn) {
    // Per channel: (a * (256 - f) + b * f) / 256 across, then the same down.
    auto ref = [](std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11, std::uint32_t fx,
                  std::uint32_t fy) {
        // The reference works on one channel at a time and drops the fraction twice, after the
        // horizontal and after the vertical step. The match must be exact, so bilinearTexel has to
        // round the same way: 0 and 255 at fx = 128 give 255 * 128 / 256 = 127, not 128.
        std::uint32_t out = 0;
        for (int sh = 0; sh < 32; sh += 8) {
            auto ch = [sh](std::uint32_t p) { return (p >> sh) & 255u; };
            std::uint32_t top = (ch(p00) * (256 - fx) + ch(p10) * fx) >> 8;
            std::uint32_t bot = (ch(p01) * (256 - fx) + ch(p11) * fx) >> 8;
            out |= ((top * (256 - fy) + bot * fy) >> 8) << sh;
        }
        return out;
    };
    // The extremes (white, clear, full weights) and a spread of mixed texels.
    const std::uint32_t edge[] = {0u, 0xFFFFFFFFu, 0xFF000000u, 0x00FF00FFu, 0x80402010u};
    // Weights are out of 256 but stop at 255, so the second texel never replaces the first
    // completely, while weight 0 returns the first texel unchanged.
    const std::uint32_t weights[] = {0, 1, 127, 128, 254, 255};
    for (std::uint32_t a : edge)
        for (std::uint32_t b : edge)
            for (std::uint32_t fx : weights)
                for (std::uint32_t fy : weights)
                    ASSERT_EQ(bilinearTexel(a, b, b, a, fx, fy), ref(a, b, b, a, fx, fy)) << a << " " << b;
    // A fixed seed makes the sequence, and with it a failure, repeatable. The unsigned arithmetic
    // wraps by design.
    std::uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int i = 0; i < 20000; ++i) {
        // Braced initialisers are evaluated from left to right, so the draws happen in a fixed
        // order. The shift by 24 keeps the top byte, a weight from 0 to 255. The texels are
        // arbitrary, with channels that may exceed alpha, since the filter must not depend on
        // premultiplied input.
        std::uint32_t p[4] = {next(), next(), next(), next()}, fx = next() >> 24, fy = next() >> 24;
        ASSERT_EQ(bilinearTexel(p[0], p[1], p[2], p[3], fx, fy), ref(p[0], p[1], p[2], p[3], fx, fy));
    }
}

TEST(RenderSpans, InkBoxHoldsEveryTexelThatIsNotClear) {
    SoftImage img = imageOfAlphas({{0, 0, 0, 0, 0}, {0, 0, 9, 0, 0}, {0, 255, 0, 0, 0}, {0, 0, 0, 0, 0}});
    ASSERT_TRUE(img.inkKnown);
    // The box is half open. Ink lies at column 2, row 1 and at column 1, row 2, which gives 1, 1
    // to 3, 3; the faint alpha of 9 counts as much as 255.
    EXPECT_EQ(std::tie(img.ink.x0, img.ink.y0, img.ink.x1, img.ink.y1), std::make_tuple(1, 1, 3, 3));
    SoftImage clear = imageOfAlphas({{0, 0}, {0, 0}});
    // A clear picture still has a known box, just an empty one, so "nothing to draw" stays
    // distinct from "not measured".
    EXPECT_TRUE(clear.inkKnown);
    EXPECT_TRUE(clear.ink.x1 <= clear.ink.x0);
}

// Pictures with clear margins drawn every way a sprite or particle is: the
// shortcuts (margins skipped, filtered spans fused, opaque rows copied whole)
// must give the pixels of the plain spans.
TEST(RenderSpans, ShortcutsDrawThePixelsOfThePlainSpans) {
    std::uint32_t seed = 99;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    // Premultiplied as a rasterised sprite is: no channel above alpha.
    auto picture = [&](int w, int h, int margin, bool rimAtEdge) {
        SoftImage img;
        img.w = w, img.h = h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The top margin is one row deeper than the others. A 23 x 17 picture with margin
                // 4 has ink in columns 4 to 18 and rows 5 to 12, and the 1 x 1 picture with margin
                // 0 ends up as a single clear texel.
                bool inside = x >= margin && x < w - margin && y >= margin + 1 && y < h - margin;
                if (rimAtEdge && (x == 0 || y == h - 1)) inside = true;  // ink touching the image's edges
                // About 11 of 16 inside texels are fully opaque and the rest get a random alpha,
                // so solid stretches and blended texels alternate within a row.
                std::uint32_t a = !inside ? 0 : (next() >> 28) < 11 ? 255 : next() >> 24, p = a << 24;
                // The remainder by a + 1 keeps each colour channel between 0 and alpha.
                for (int sh = 0; sh < 24; sh += 8) p |= (a ? (next() >> 8) % (a + 1) : 0) << sh;
                img.px.push_back(p);
            }
        findSolidRuns(img);
        return img;
    };
    const SoftImage images[] = {picture(23, 17, 4, false), picture(16, 16, 0, false), picture(31, 9, 3, true),
                                picture(1, 1, 0, false)};
    const int W = 64, H = 48;
    for (int round = 0; round < 300; ++round) {
        const SoftImage& img = images[std::size_t(round) % std::size(images)];
        // A placement: turned, scaled, mirrored or texel for pixel, partly off the target.
        float angle = round % 5 == 0 ? 0.0f : float(int(next() % 628)) / 100.0f;
        // Scales run from 0.3 to 3.29, with exactly 1 on each seventh round. Together with the
        // unturned fifth rounds, each 35th round is drawn texel for pixel.
        float scale = round % 7 == 0 ? 1.0f : 0.3f + float(next() % 300) / 100.0f;
        float w = float(img.w) * scale * (next() % 4 == 0 ? -1.0f : 1.0f), h = float(img.h) * scale;
        // The anchor corner falls between -10 and 73 across and -10 and 57 down on a 64 x 48
        // target, so many placements are cut by its edges.
        float cx = float(int(next() % (W + 20)) - 10), cy = float(int(next() % (H + 20)) - 10);
        if (angle == 0 && scale == 1.0f) cx = std::round(cx), cy = std::round(cy);
        float c = std::cos(angle), s = std::sin(angle);
        RasterVertex p0, p1, p3;
        p0.x = cx, p0.y = cy, p0.u = 0, p0.v = 0;
        // The two edges from p0 follow the turned axes, (c, s) for the width and (-s, c) for the
        // height, which keeps them at right angles. A negative w points the first edge the other
        // way and so mirrors the picture.
        p1.x = cx + w * c, p1.y = cy + w * s, p1.u = 1, p1.v = 0;
        p3.x = cx - h * s, p3.y = cy + h * c, p3.u = 0, p3.v = 1;
        RasterColor tint;
        if (round % 3 == 1) tint = {0.9f, 0.5f, 0.7f, 0.8f};
        RasterOptions o;
        o.filter = round % 4 != 3;
        o.blend = round % 11 == 5 ? BlendMode::Additive : BlendMode::Alpha;
        o.desaturate = round % 13 == 6;
        std::vector<std::uint32_t> fast(std::size_t(W * H));
        for (auto& p : fast) p = 0xFF000000u | (next() >> 8);
        std::vector<std::uint32_t> plain = fast;
        auto draw = [&](std::vector<std::uint32_t>& target, bool reference) {
            // The switch belongs to the class, not to this raster, so it must be set back after
            // drawing; otherwise later draws in the same process would stay on the plain spans.
            SoftRaster::useReferenceSpans(reference);
            SoftRaster r;
            r.setTarget(target.data(), W, H, W * 4);
            r.quad(&img, p0, p1, p3, tint, o);
            // A lit grid cell is a triangle with a colour per corner.
            RasterVertex a = p0, b = p1, d = p3;
            a.c = {1, 0.2f, 0.4f, 1}, b.c = {0.3f, 1, 1, 0.6f}, d.c = {1, 1, 0.1f, 0.9f};
            r.triangle(&img, a, b, d, o);
            SoftRaster::useReferenceSpans(false);
        };
        draw(fast, false);
        draw(plain, true);
        ASSERT_EQ(fast, plain) << "round " << round << ": " << img.w << "x" << img.h << " angle " << angle << " scale "
                               << scale << (o.filter ? " filtered" : "");
    }
}

// ------------------------------------------------------------------ full-screen backgrounds

// A world over a temporary asset folder with one flat SVG of 200 x 100 (2 x 1 units).
class RenderBackdrop : public ::testing::Test {
protected:
    // Order matters: the SVG is written and closed before the world exists, and the disk cache is
    // set before the renderer starts. A failed ASSERT here leaves only this function, not the test
    // that called it.
    void start(const std::string& svgBody, bool cache = false) {
        std::filesystem::create_directories(dir.file("sprites/t"));
        std::ofstream(dir.file("sprites/t/flat.svg"))
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)" << svgBody << "</svg>";
        WorldConfig cfg;
        cfg.assetRoots = {dir.path(), GULPREEF_TEST_DATA, GULPREEF_ASSET_DIR};
        world = std::make_unique<World>(cfg);
        if (cache) world->renderer().sprites().setDiskCache(dir.file("cache/sprites"));
        world->renderer().init(true, 160, 90);  // 9 pixels a unit under the stage camera
        ASSERT_TRUE(world->loadSceneNow("render/Stage"));
        Camera* cam = world->findObjectOfType<Camera>();
        ASSERT_TRUE(cam);
        cam->backgroundColor = {0, 0, 1, 1};
    }
    // Declared before the world, so it is destroyed after it. It also survives world.reset(),
    // which lets a test start a second world over the same folder and cache.
    TempDir dir;
    std::unique_ptr<World> world;
};

TEST_F(RenderBackdrop, WhatABackgroundLeavesUncoveredShowsTheCameraColourEveryFrame) {
    start(R"(<rect width="200" height="100" fill="#ff0000"/>)");
    GameObject* bg = addSprite(*world, "Backdrop", "t/flat", {0, 0, 5});
    bg->transform().setLocalScale({11, 11, 1});  // 198 x 99 pixels over 160 x 90
    auto* sr = bg->getComponent<SpriteRenderer>();
    Renderer& r = world->renderer();
    world->step(1.0f / 60);
    SurfacePtr full = grab(r);
    // The corners and the centre must be pure red, which shows that the backdrop really covers the
    // screen before the cases uncover parts of it.
    for (SDL_Point p : {SDL_Point{0, 0}, {159, 89}, {80, 45}, {0, 89}}) {
        Rgb c = at(full.get(), p.x, p.y);
        EXPECT_EQ(c.r, 255);
        EXPECT_EQ(c.b, 0);
    }

    struct Case {
        const char* what;
        // A move of 6 units is 54 pixels. The backdrop is only 38 pixels wider and 9 taller than
        // the screen, so a strip at the left or the top is left bare, and the probed pixel lies in
        // it.
        Vec3 position;
        Color tint;
        SDL_Point uncovered;  // a pixel that must show the camera colour (or blend with it)
    } cases[] = {
        {"moved right", {6, 0, 5}, {1, 1, 1, 1}, {2, 45}},
        {"moved down", {0, -6, 5}, {1, 1, 1, 1}, {80, 2}},
        {"see-through", {0, 0, 5}, {1, 1, 1, 0.5f}, {80, 45}},
    };
    for (const Case& c : cases) {
        bg->transform().setPosition(c.position);
        sr->color = c.tint;
        world->step(1.0f / 60);
        SurfacePtr shot = grab(r);
        Rgb px = at(shot.get(), c.uncovered.x, c.uncovered.y);
        // The bare strips give a blue of 255 and the half see-through tint about 127, so 120
        // leaves room for rounding. A leftover red frame would give 0.
        EXPECT_GE(px.b, 120) << c.what;  // blue of the camera, not last frame's red
        // Back to full cover for one frame, so that each case follows a frame in which the screen
        // was wholly red and a missing clear would show.
        bg->transform().setPosition({0, 0, 5});
        sr->color = {1, 1, 1, 1};
        world->step(1.0f / 60);
    }
}

// ------------------------------------------------------------------ disk cache

std::vector<std::uint32_t> pixelsOf(const SoftImage* img) { return img ? img->px : std::vector<std::uint32_t>{}; }

TEST_F(RenderBackdrop, RasterisedSpritesComeBackFromTheDiskCacheOnlyWhenWholeAndMatching) {
    const std::string body = R"(<circle cx="100" cy="50" r="45" fill="#30a0ff"/><rect x="10" y="10" width="50" height="30" fill="#ffcc00"/>)";
    start(body, true);
    SpriteLibrary& lib = world->renderer().sprites();
    Sprite* s = lib.get("t/flat");
    ASSERT_TRUE(s);
    std::vector<std::uint32_t> fresh = pixelsOf(s->image(200, 100));
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(lib.rasterisations(), 1u);
    EXPECT_EQ(lib.diskCacheHits(), 0u);
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(dir.file("cache/sprites"))) files.push_back(e.path());
    // One picture at one size makes one entry, and it is already on disk when image() has
    // returned.
    ASSERT_EQ(files.size(), 1u);
    const std::filesystem::path entry = files.front();

    // The next run reads it back: the same pixels, nothing rasterised.
    auto rerun = [&] {
        // The old world goes first, and its sprites in memory with it, so the pixels can come only
        // from the disk or from a new rasterisation. start() writes the same SVG again, and the
        // entry must still match it. The counters begin at zero with the new library.
        world.reset();
        start(body, true);
        SpriteLibrary& l = world->renderer().sprites();
        Sprite* again = l.get("t/flat");
        // A sprite that fails to load gives an empty list, which cannot equal the non-empty fresh
        // pixels.
        std::vector<std::uint32_t> px = pixelsOf(again ? again->image(200, 100) : nullptr);
        return std::make_tuple(px, l.rasterisations(), l.diskCacheHits());
    };
    auto [cached, rasterised, hits] = rerun();
    EXPECT_EQ(cached, fresh);
    EXPECT_EQ(rasterised, 0u);
    EXPECT_EQ(hits, 1u);

    // Damaged entries are rasterised anew (and replaced), never shown.
    std::string good;
    {
        // Binary mode keeps the bytes as they are, and the enclosing block closes the file before
        // it is overwritten below.
        std::ifstream in(entry, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Damage {
        const char* what;
        // Each change edits the bytes in place. Three of them, the changed pixel, the header size
        // and the replaced first 8 bytes, keep the file length, so checking the length alone would
        // not catch them.
        std::function<void(std::string&)> apply;
    } damages[] = {
        {"cut short", [](std::string& b) { b.resize(b.size() / 2); }},
        {"a pixel changed", [](std::string& b) { b[b.size() - 7] ^= 0x55; }},
        {"a byte too many", [](std::string& b) { b.push_back('x'); }},
        {"another size in the header", [](std::string& b) { b[16] ^= 1; }},
        {"not a cache file", [](std::string& b) { b.replace(0, 8, "PNG....."); }},
        {"empty", [](std::string& b) { b.clear(); }},
    };
    for (const Damage& d : damages) {
        // A new copy each time, so that damages do not add up.
        std::string bytes = good;
        d.apply(bytes);
        // The temporary stream is closed at the end of the statement, so the whole damaged file is
        // on disk before the rerun reads it.
        std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
        auto [px, n, h] = rerun();
        EXPECT_EQ(px, fresh) << d.what;
        EXPECT_EQ(n, 1u) << d.what;
        // A rejected entry does not count as a hit.
        EXPECT_EQ(h, 0u) << d.what;
        std::ifstream in(entry, std::ios::binary);
        std::string rewritten(std::istreambuf_iterator<char>(in), {});
        // Equality to the byte also means an entry may hold nothing that varies between runs, such
        // as a time of writing.
        EXPECT_EQ(rewritten, good) << d.what << ": the entry is written again";
    }

    // A changed file is another key: its own picture, not the old one.
    world.reset();
    // The name, folder and size stay the same and the old entry is still in the cache, so the
    // content of the SVG is what has to tell the two apart.
    start(R"(<rect width="200" height="100" fill="#00ff00"/>)", true);
    SpriteLibrary& l = world->renderer().sprites();
    Sprite* changed = l.get("t/flat");
    ASSERT_TRUE(changed);
    std::vector<std::uint32_t> green = pixelsOf(changed->image(200, 100));
    EXPECT_EQ(l.rasterisations(), 1u);
    EXPECT_EQ(l.diskCacheHits(), 0u);
    ASSERT_FALSE(green.empty());
    // Index 5050 is row 25, column 50 of the 200 wide picture, and the value is opaque green. The
    // check above keeps the index in range if no image came back.
    EXPECT_EQ(green[5050], 0xFF00FF00u);
}

}  // namespace
}  // namespace gr::test
