// The interface's own drawing into a software frame: the same texels as SDL's
// scaled copy, blends within rounding of SDL's, and whole canvases (slices,
// tints, fills, masks, group alpha, text, pie fills drawn by SDL in between)
// the same on both paths.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/World.hpp"
#include "platform/render/UiRaster.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

namespace gr::test {
namespace {

// The pitch counts bytes, so the row offset is added to a byte pointer before the cast to 32-bit
// pixels. There is no bounds check: x and y must lie inside a 32-bit surface. The result is a
// reference, so the same call reads and writes.
std::uint32_t& at(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(s->pixels) + std::size_t(y) * s->pitch)[x];
}

// Returns the largest gap in any one channel. With the default of 24 the loop visits shifts 0, 8
// and 16 and leaves alpha out; 32 would take it in. For 0xFF102030 and 0xFF112530 the gaps are 0,
// 5 and 1, so the result is 5.
int channelDiff(std::uint32_t p, std::uint32_t q, int shifts = 24) {
    int d = 0;
    for (int s = 0; s < shifts; s += 8) d = std::max(d, std::abs(int((p >> s) & 255) - int((q >> s) & 255)));
    return d;
}

// A frame and SDL's software renderer drawing into it.
struct Frame {
    // Must stay declared before the renderer: members are initialised in declaration order, and
    // the renderer is made from this surface.
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    Frame(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          sdl(SDL_CreateSoftwareRenderer(surface)) {}
    // The renderer goes first because it draws into the surface.
    ~Frame() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    // Resets the frame to an opaque pattern that changes with position, so that both paths blend
    // over the same background and a shifted result shows up. Pixel (60, 10) gets red 300 & 255 =
    // 44, green 30 and blue 70.
    void paint() {
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                at(surface, x, y) = 0xFF000000u | std::uint32_t((x * 5) & 255) << 16 | std::uint32_t((y * 3) & 255) << 8 |
                                    std::uint32_t((x + y) & 255);
    }
    // Copies row by row without any pitch padding, so pixel (x, y) is at index y * w + x. Being a
    // copy, it survives the next paint().
    std::vector<std::uint32_t> pixels() const {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) out.push_back(at(surface, x, y));
        return out;
    }
};

// ------------------------------------------------------------------ blends

TEST(UiRasterBlend, RunsMatchTheFlooredFormulaOnEveryAlpha) {
    // Lengths that leave a scalar tail after the four-pixel steps.
    std::vector<std::uint32_t> src, dst;
    // Pairs each of the 256 alphas with six background levels, 1536 pixels in all.
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t d : {0u, 1u, 127u, 128u, 254u, 255u}) {
            std::uint32_t c = a * 2 / 3;  // premultiplied: at most alpha
            // No channel exceeds alpha, as premultiplied colour requires. Alpha 0 gives an
            // all-zero word; the test on a keeps a - 1 from wrapping round there.
            src.push_back(a << 24 | c << 16 | (a / 2) << 8 | (a ? a - 1 : 0));
            dst.push_back(0xFF000000u | d << 16 | (255 - d) << 8 | (d / 3));
        }
    // Leaves 1533 pixels, which is 383 steps of four and one pixel over.
    src.resize(src.size() - 3);
    dst.resize(src.size());
    // The expected result for one pixel: source plus background times (255 - alpha) / 255, rounded
    // down. Source red 85 at alpha 128 over red 128 gives 85 + 128 * 127 / 255 = 85 + 63 = 148.
    // For premultiplied input the sum cannot pass 255, so the cap does not alter these results.
    auto over = [](std::uint32_t s, std::uint32_t d) {
        std::uint32_t ia = 255 - (s >> 24), out = 0;
        for (int sh = 0; sh < 32; sh += 8)
            out |= std::min(255u, ((s >> sh) & 255) + ((d >> sh) & 255) * ia / 255) << sh;
        return out;
    };
    // The runs blend in place, so each works on a copy and dst keeps the backgrounds for the
    // expected values.
    std::vector<std::uint32_t> plain = dst;
    uiBlendRun(plain.data(), src.data(), int(src.size()));
    const UiTint tint{200, 90, 255, 160};
    std::vector<std::uint32_t> tinted = dst;
    uiBlendRunTinted(tinted.data(), src.data(), int(src.size()), tint);
    for (std::size_t i = 0; i < src.size(); ++i) {
        // An all-zero texel has to leave the background untouched.
        ASSERT_EQ(plain[i], src[i] == 0 ? dst[i] : over(src[i], dst[i])) << i;
        // Colour times the tint's colour, then its alpha, each product floored.
        const std::uint32_t s = src[i], ta = tint.a;
        // The order of the divisions matters, as each one rounds down. Red 170 under a tint of red
        // 200 and alpha 160 becomes 170 * 200 / 255 = 133, then 133 * 160 / 255 = 83.
        auto ch = [&](int sh, std::uint32_t tc) { return ((s >> sh) & 255) * tc / 255 * ta / 255; };
        const std::uint32_t t = ((s >> 24) * ta / 255) << 24 | ch(16, tint.r) << 16 | ch(8, tint.g) << 8 | ch(0, tint.b);
        ASSERT_EQ(tinted[i], s == 0 ? dst[i] : over(t, dst[i])) << i;
    }
}

TEST(UiRasterBlend, FilledRectanglesAreSdlsToTheBit) {
    Frame f(67, 9);  // odd width: the scalar tail too
    for (std::uint8_t a : {1, 77, 128, 200, 254, 255}) {
        f.paint();
        // SDL's draw blend mode starts as none, which would overwrite the pixels instead of
        // blending.
        SDL_SetRenderDrawBlendMode(f.sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(f.sdl, 10, 200, 99, a);
        SDL_Rect r{3, 1, 60, 7};
        SDL_RenderFillRect(f.sdl, &r);
        // SDL may queue its drawing, so the flush has to come before the pixels are read.
        SDL_RenderFlush(f.sdl);
        auto sdl = f.pixels();
        f.paint();
        UiRaster ours;
        // Writes into the same memory SDL drew into, which is why SDL's result was copied out and
        // the frame painted afresh.
        ours.setTarget(static_cast<std::uint32_t*>(f.surface->pixels), f.surface->w, f.surface->h, f.surface->pitch);
        ours.fill({3, 1, 60, 7}, {10, 200, 99, a});
        EXPECT_EQ(f.pixels(), sdl) << "alpha " << int(a);
    }
}

// ------------------------------------------------------------------ texels

struct CopyCase {
    const char* name;
    SDL_Rect src, dst;
    SDL_Rect clip;  // w 0: none
    int flip;       // SDL_RendererFlip
};

// GoogleTest picks this up for its failure messages, which then show the case's name instead of
// raw bytes.
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class UiRasterCopy : public ::testing::TestWithParam<CopyCase> {};

// Opaque texels copy exactly on both paths, so any difference is a texel picked wrongly.
TEST_P(UiRasterCopy, PicksTheTexelsSdlPicks) {
    const CopyCase& c = GetParam();
    const int tw = 37, th = 23;
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888);
    // Red goes up to 36 * 7 = 252 and green to 22 * 11 = 242, so neither wraps and every texel has
    // a colour of its own. A wrong pixel therefore tells which texel was picked: red / 7 is its
    // column and green / 11 its row.
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) at(pic, x, y) = 0xFF000000u | std::uint32_t(x * 7) << 16 | std::uint32_t(y * 11) << 8 | 0x40u;
    SoftImage img;
    premultiplyInto(img, static_cast<std::uint32_t*>(pic->pixels), tw, th, pic->pitch);
    Frame f(96, 64);
    SDL_Texture* t = SDL_CreateTextureFromSurface(f.sdl, pic);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    f.paint();
    // A null rectangle switches clipping off. This clip belongs to SDL's renderer; the direct path
    // writes to memory past it and needs its own below.
    SDL_RenderSetClipRect(f.sdl, c.clip.w > 0 ? &c.clip : nullptr);
    // With angle 0 the extended copy only mirrors. Cases without a flip take the plain copy.
    if (c.flip) SDL_RenderCopyEx(f.sdl, t, &c.src, &c.dst, 0, nullptr, SDL_RendererFlip(c.flip));
    else SDL_RenderCopy(f.sdl, t, &c.src, &c.dst);
    SDL_RenderFlush(f.sdl);
    auto sdl = f.pixels();
    f.paint();
    UiRaster ours;
    ours.setTarget(static_cast<std::uint32_t*>(f.surface->pixels), f.surface->w, f.surface->h, f.surface->pitch);
    UiPixelRect clip{c.clip.x, c.clip.y, c.clip.w, c.clip.h};
    ours.setClip(c.clip.w > 0 ? &clip : nullptr);
    ours.blit(img, {c.src.x, c.src.y, c.src.w, c.src.h}, {c.dst.x, c.dst.y, c.dst.w, c.dst.h}, {},
              (c.flip & SDL_FLIP_HORIZONTAL) != 0, (c.flip & SDL_FLIP_VERTICAL) != 0);
    auto mine = f.pixels();
    int wrong = 0;
    // Counts every wrong pixel instead of stopping at the first, so a failure shows how widespread
    // it is.
    for (std::size_t i = 0; i < mine.size(); ++i) wrong += channelDiff(mine[i], sdl[i]) != 0;
    EXPECT_EQ(wrong, 0);
    // The texture belongs to the renderer, so it has to go while f is still alive.
    SDL_DestroyTexture(t);
    SDL_FreeSurface(pic);
}

// Whole-picture cases use the 37 x 23 size set in the test. The source at (30, 20) sized 12 x 9
// runs to (42, 29), so only 7 of its columns and 3 of its rows hold texels. The one scaled off the
// frame starts 9 pixels left of it and ends at row 91 of 64. The clip of 96 x 30 cuts only the
// bottom of its picture, which spans rows 10 to 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiRasterCopy,
    ::testing::Values(CopyCase{"TexelForPixel", {0, 0, 37, 23}, {5, 7, 37, 23}, {}, 0},
                      CopyCase{"PartOfThePicture", {4, 3, 20, 15}, {10, 10, 20, 15}, {}, 0},
                      CopyCase{"ThreePercentLarger", {0, 0, 37, 23}, {2, 3, 38, 24}, {}, 0},
                      CopyCase{"Enlarged", {0, 0, 37, 23}, {1, 1, 90, 60}, {}, 0},
                      CopyCase{"Shrunk", {0, 0, 37, 23}, {8, 8, 25, 13}, {}, 0},
                      CopyCase{"SourcePastThePicture", {30, 20, 12, 9}, {40, 30, 20, 15}, {}, 0},
                      CopyCase{"ScaledAndCutByTheClip", {0, 0, 37, 23}, {10, 10, 61, 41}, {20, 15, 30, 22}, 0},
                      CopyCase{"ScaledAndCutAtAnEdgeOfTheClip", {2, 1, 30, 20}, {10, 10, 45, 31}, {0, 0, 96, 30}, 0},
                      CopyCase{"ScaledOffTheFrame", {0, 0, 37, 23}, {-9, 50, 61, 41}, {}, 0},
                      CopyCase{"MirroredAcross", {0, 0, 37, 23}, {5, 7, 37, 23}, {}, SDL_FLIP_HORIZONTAL},
                      CopyCase{"MirroredUpsideDown", {0, 0, 37, 23}, {5, 7, 37, 23}, {}, SDL_FLIP_VERTICAL}),
    [](const ::testing::TestParamInfo<CopyCase>& i) { return std::string(i.param.name); });

// ------------------------------------------------------------------ whole canvases

struct CanvasScene {
    std::unique_ptr<World> world;
    GameObject* canvas;

    // Anchors the object to the middle of its parent, so pos is an offset from there.
    GameObject* add(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
        GameObject* g = world->createObject(name, parent);
        g->addComponent<RectTransform>()->place({0.5f, 0.5f}, pos, size);
        return g;
    }
    // An empty sprite name leaves the image without one, which gives a plain coloured rectangle.
    Image* image(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size) {
        auto* i = add(parent, name, pos, size)->addComponent<Image>();
        if (!sprite.empty()) i->sprite = {sprite};
        return i;
    }

    CanvasScene() {
        WorldConfig cfg;
        cfg.assetRoots = {GULPREEF_ASSET_DIR};
        world = std::make_unique<World>(cfg);
        canvas = world->createObject("Canvas");
        canvas->addComponent<Canvas>();
        image(canvas, "Backdrop", "ui/panel_large", {}, {1280, 720});
        Image* sliced = image(canvas, "Sliced", "ui/button_blue_wide", {-400, 200}, {330, 95});
        sliced->imageType = ImageType::Sliced;
        sliced->sliceBorder = {30, 30};
        image(canvas, "Tinted", "ui/button_green_wide", {0, 200}, {200, 70})->color = {0.6f, 0.9f, 0.4f, 0.8f};
        Image* bar = image(canvas, "Filled", "ui/button_gold_wide", {400, 200}, {260, 60});
        bar->fillAmount = 0.45f;
        // The fractional size puts edges between pixels, so both paths have to round them alike.
        Image* plain = image(canvas, "Plain", "", {-400, 0}, {300.5f, 80.25f});
        plain->color = {0.1f, 0.2f, 0.7f, 0.55f};
        // A pie drawn by SDL between two pictures drawn directly: the order must hold.
        Image* pie = image(canvas, "Pie", "icons/coin", {0, 0}, {120, 120});
        pie->fillMethod = FillMethod::Radial360;
        pie->fillAmount = 0.6f;
        // Spans -5 to 65 across while the pie spans -60 to 60, so they overlap and a wrong order
        // would change pixels.
        image(canvas, "OverThePie", "icons/star_full", {30, -20}, {70, 70});
        GameObject* masked = add(canvas, "Masked", {400, -10}, {200, 90});
        masked->addComponent<RectMask>();
        // Reaches from -90 to 170 across in a mask that spans -100 to 100, so the mask cuts it on
        // one side and leaves the other side's edge visible.
        image(masked, "Cut", "ui/button_red_wide", {40, 20}, {260, 130});
        GameObject* group = add(canvas, "Group", {-300, -220}, {400, 150});
        // The alpha applies to the picture and the label below it, not to the group object alone.
        group->addComponent<CanvasGroup>()->alpha = 0.5f;
        image(group, "Faded", "ui/button_blue_wide", {}, {380, 120});
        auto* label = add(group, "Label", {}, {360, 100})->addComponent<Text>();
        label->text = "Größe 40 — Привет";
        label->fontSize = 34;
        label->outline = 2;
        label->alignment = 4;
        auto* title = add(canvas, "Title", {250, -220}, {420, 80})->addComponent<Text>();
        title->text = "Xin chào 你好";
        title->fontSize = 40;
        title->color = {1, 0.9f, 0.3f, 1};
        title->alignment = 4;
    }
};

struct CanvasSize {
    int w, h;
};

class UiRasterCanvas : public ::testing::TestWithParam<CanvasSize> {};

TEST_P(UiRasterCanvas, DrawsWhatSdlDrawsWithinRounding) {
    const CanvasSize size = GetParam();
    CanvasScene scene;
    UiSystem& ui = UiSystem::of(*scene.world);
    Frame f(size.w, size.h);
    f.paint();
    // Without a surface argument everything goes through SDL, which makes this the reference
    // picture.
    ui.render(f.sdl, size.w, size.h);
    SDL_RenderFlush(f.sdl);
    auto sdl = f.pixels();
    f.paint();
    auto backdrop = f.pixels();
    // Passing the renderer's own surface lets the interface write its pixels directly.
    ui.render(f.sdl, size.w, size.h, f.surface);
    SDL_RenderFlush(f.sdl);
    auto mine = f.pixels();
    int largest = 0;
    std::size_t differ = 0, drawn = 0;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        int d = channelDiff(mine[i], sdl[i]);
        largest = std::max(largest, d);
        differ += d != 0;
        // Guards against two equally empty frames, which would otherwise agree perfectly.
        drawn += mine[i] != backdrop[i];
    }
    EXPECT_GT(differ, 0u);  // rounding somewhere: the pictures did not all go through SDL
    EXPECT_LE(largest, 4);
    // At 1280 x 720 there are 921,600 pixels, so fewer than 92,160 may differ and more than
    // 460,800 must have been drawn on.
    EXPECT_LT(differ, mine.size() / 10);
    EXPECT_GT(drawn, mine.size() / 2);  // the see-through backdrop covers the frame
}

INSTANTIATE_TEST_SUITE_P(Sizes, UiRasterCanvas, ::testing::Values(CanvasSize{1280, 720}, CanvasSize{1000, 700}),
                         [](const ::testing::TestParamInfo<CanvasSize>& i) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // "x" between the numbers.
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

// Without a frame to write into (a window's renderer) everything still goes through SDL.
TEST(UiRasterCanvasFallback, AFrameOfAnotherSizeOrFormatIsLeftToSdl) {
    CanvasScene scene;
    UiSystem& ui = UiSystem::of(*scene.world);
    Frame f(640, 360);
    f.paint();
    ui.render(f.sdl, 640, 360);
    SDL_RenderFlush(f.sdl);
    auto sdl = f.pixels();
    f.paint();
    // Has the frame's size but another channel order, so here the format alone has to send the
    // drawing to SDL.
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_ABGR8888);
    ui.render(f.sdl, 640, 360, other);
    SDL_RenderFlush(f.sdl);
    // Exact equality, with no allowance for rounding, since both pictures must come from the same
    // path.
    EXPECT_EQ(f.pixels(), sdl);
    SDL_FreeSurface(other);
}

}  // namespace
}  // namespace gr::test
