// Placement in the box and the pixels of rendered text blocks.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/text/TextEngine.hpp"

namespace gr {
namespace {

// The pitch is in bytes and may include padding, so the row is found on a byte pointer before the
// cast to 32-bit pixels. Works for 4-byte formats, and x and y must lie inside the surface.
Uint32 pixel(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}
// In ARGB8888 the alpha is the top byte of the 32-bit value: 0x80E6280A gives 128.
int alphaAt(const SDL_Surface* s, int x, int y) { return static_cast<int>(pixel(s, x, y) >> 24); }

struct Ink {
    // The box starts inside out, so the first pixel found sets all four edges through min and max.
    // The edges are inclusive: one pixel at (5, 7) gives x0 = x1 = 5 and y0 = y1 = 7.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool any() const { return x1 >= 0; }
};
// Bounding box of pixels with alpha above `threshold` in a rectangle of the surface.
Ink inkIn(const SDL_Surface* s, SDL_Rect r, int threshold = 0) {
    Ink ink;
    // The rectangle is clipped to the surface, so one that hangs over the edge reads no pixels
    // outside. If nothing is left, the loops do not run and the result stays empty.
    for (int y = std::max(0, r.y); y < std::min(s->h, r.y + r.h); ++y)
        for (int x = std::max(0, r.x); x < std::min(s->w, r.x + r.w); ++x)
            if (alphaAt(s, x, y) > threshold) {
                ink.x0 = std::min(ink.x0, x);
                ink.y0 = std::min(ink.y0, y);
                ink.x1 = std::max(ink.x1, x);
                ink.y1 = std::max(ink.y1, y);
            }
    return ink;
}
Ink ink(const SDL_Surface* s, int threshold = 0) { return inkIn(s, {0, 0, s->w, s->h}, threshold); }

class TextRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine = new TextEngine(); }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }
    // The engine is shared by the fixture, so leftover blocks would upset tests that count cached
    // blocks or compare surfaces. This drops blocks but does not restore cache limits.
    void SetUp() override { engine->clearCache(); }
    static TextEngine* engine;
};
TextEngine* TextRender::engine = nullptr;

TEST_F(TextRender, AlignmentPlacesTheBlockInsideTheBox) {
    struct Case {
        HAlign h;
        VAlign v;
    };
    const Case cases[] = {{HAlign::Left, VAlign::Top},     {HAlign::Center, VAlign::Middle},
                          {HAlign::Right, VAlign::Bottom}, {HAlign::Left, VAlign::Bottom},
                          {HAlign::Right, VAlign::Top},    {HAlign::Center, VAlign::Top}};
    for (const Case& c : cases) {
        // An outline takes room on all sides of the block, so the placement is checked with and
        // without one.
        for (int outline : {0, 3}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.h)) + "/" + std::to_string(static_cast<int>(c.v)) +
                         " outline " + std::to_string(outline));
            TextStyle style;
            style.width = 300;
            style.height = 200;
            style.outline = outline;
            style.align = c.h;
            style.verticalAlign = c.v;
            const TextLayout L = engine->layout("Ok\nLevel 12", style);
            ASSERT_EQ(L.width, 300);
            ASSERT_EQ(L.height, 200);
            const TextLine& a = L.lines[0];
            const TextLine& b = L.lines[1];
            for (const TextLine* line : {&a, &b}) {
                if (c.h == HAlign::Left) { EXPECT_EQ(line->x, outline); }
                if (c.h == HAlign::Right) { EXPECT_EQ(line->x + line->width, 300 - outline); }
                if (c.h == HAlign::Center) { EXPECT_NEAR(2 * line->x + line->width, 300, 1); }
            }
            // A line's y does not include the outline. Taking it off above the first line and
            // adding it below the last gives the edges of the whole block, which contentHeight
            // must match.
            const int top = a.y - outline;
            const int bottom = b.y + L.lineHeight + outline;
            EXPECT_EQ(bottom - top, L.contentHeight);
            if (c.v == VAlign::Top) { EXPECT_EQ(top, 0); }
            if (c.v == VAlign::Bottom) { EXPECT_EQ(bottom, 200); }

            // The pixels follow the layout: all ink within the lines' boxes, grown by the outline.
            const SurfacePtr s = engine->render("Ok\nLevel 12", style);
            const Ink i = ink(s.get());
            ASSERT_TRUE(i.any());
            // Glyph ink may reach slightly past the advance widths that line.width adds up, so two
            // pixels of slack are allowed on the left and right.
            EXPECT_GE(i.x0, std::min(a.x, b.x) - outline - 2);
            EXPECT_LE(i.x1, std::max(a.x + a.width, b.x + b.width) + outline + 2);
            EXPECT_GE(i.y0, top);
            EXPECT_LE(i.y1, bottom);
            // Centred text sits by its letters, not by the font's line box.
            if (c.v == VAlign::Middle) { EXPECT_NEAR(i.y0 + i.y1, 200, 3); }
        }
    }
}

TEST_F(TextRender, LineSpacingScalesTheDistanceBetweenBaselines) {
    TextStyle style;
    style.lineSpacing = 1.5f;
    const TextLayout L = engine->layout("one\ntwo\nthree", style);
    // The pitch is rounded to whole pixels, halves away from zero: a line height of 37 gives 55.5
    // and so 56.
    const int pitch = static_cast<int>(std::lround(L.lineHeight * 1.5));
    EXPECT_EQ(L.lines[1].baseline - L.lines[0].baseline, pitch);
    EXPECT_EQ(L.lines[2].baseline - L.lines[1].baseline, pitch);
    // Spacing applies between lines and not after the last one. A line height of 40 gives a pitch
    // of 60 and a height of 2 * 60 + 40 = 160.
    EXPECT_EQ(L.contentHeight, 2 * pitch + L.lineHeight);
}

TEST_F(TextRender, SurfaceIsStraightAlphaInTheTextColour) {
    TextStyle style;
    style.size = 40;
    // In hex the colour is E6 28 0A, the value the pixels are compared with below. The alpha of
    // 128 scales the glyph coverage.
    style.color = {230, 40, 10, 128};
    const SurfacePtr s = engine->render("Gulp!", style);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_ARGB8888);
    const TextLayout L = engine->layout("Gulp!", style);
    EXPECT_EQ(s->w, L.width);
    EXPECT_EQ(s->h, L.height);
    int maxAlpha = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = pixel(s.get(), x, y);
            const int a = static_cast<int>(p >> 24);
            maxAlpha = std::max(maxAlpha, a);
            if (a == 0) {
                // A pixel without coverage is zero as a whole, with no colour left behind a zero
                // alpha.
                EXPECT_EQ(p, 0u);
            } else {
                // Not premultiplied: even faint edge pixels carry the full colour.
                EXPECT_EQ(p & 0xFFFFFFu, 0xE6280Au) << "at " << x << "," << y;
            }
        }
    // Reached where a glyph covers a pixel fully. A higher value would mean the text's alpha was
    // ignored, a lower one that it was applied twice.
    EXPECT_EQ(maxAlpha, 128);
}

TEST_F(TextRender, OutlineSurroundsTheFillInItsOwnColour) {
    TextStyle plain;
    plain.size = 40;
    plain.color = {255, 255, 255, 255};
    TextStyle outlined = plain;
    outlined.outline = 3;
    outlined.outlineColor = {0, 0, 0, 255};

    const SurfacePtr a = engine->render("Fish", plain);
    const SurfacePtr b = engine->render("Fish", outlined);
    // Three pixels of outline on each side add 6 to both dimensions.
    EXPECT_EQ(b->w, a->w + 6);
    EXPECT_EQ(b->h, a->h + 6);
    // The threshold of 128 ignores faint antialiased edges, which would make the boxes vary by
    // more than the tolerance.
    const Ink ia = ink(a.get(), 128), ib = ink(b.get(), 128);
    // The fill sits 3 px in; the outline grows the ink about 3 px each way.
    EXPECT_NEAR(ib.x0, ia.x0, 1);
    EXPECT_NEAR(ib.y0, ia.y0, 1);
    // The fill has moved 3 px to the right and the outline reaches 3 px beyond it, so this edge
    // moves by 6. On the left the same two shifts cancel out.
    EXPECT_NEAR(ib.x1, ia.x1 + 6, 1);
    EXPECT_NEAR(ib.y1, ia.y1 + 6, 1);

    int white = 0, black = 0;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            const Uint32 p = pixel(b.get(), x, y);
            // Just fully opaque pure colours are counted. Blended pixels between fill and outline
            // match neither test.
            if (p == 0xFFFFFFFFu) ++white;
            if (p == 0xFF000000u) ++black;
        }
    EXPECT_GT(white, 100);
    EXPECT_GT(black, 100);
    // Every fully covered fill pixel of the plain text is white in the outlined one too.
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (alphaAt(a.get(), x, y) == 255) { EXPECT_EQ(pixel(b.get(), x + 3, y + 3), 0xFFFFFFFFu); }
}

TEST_F(TextRender, UnchangedLabelComesFromTheCache) {
    TextStyle style;
    const SurfacePtr first = engine->render("Coins: 600", style);
    // Compares pointers, not pixels: a hit returns the very surface that was made before.
    EXPECT_EQ(engine->render("Coins: 600", style), first);
    EXPECT_EQ(engine->cachedBlocks(), 1u);

    TextStyle other = style;
    other.color = {255, 220, 0, 255};
    EXPECT_NE(engine->render("Coins: 600", other), first);
    EXPECT_NE(engine->render("Coins: 601", style), first);
    // The first label, its recoloured copy and the changed text each have an entry, so both style
    // and text are part of what a block is found by.
    EXPECT_EQ(engine->cachedBlocks(), 3u);

    // A surface the caller holds outlives its eviction.
    engine->setCacheLimits(1, 1u << 20);
    // The lower limit takes effect at once, without waiting for another render.
    EXPECT_EQ(engine->cachedBlocks(), 1u);
    engine->clearCache();
    // Both the evicting and the clearing have happened by now; `first` still holds its own share
    // of the surface.
    EXPECT_GT(first->w, 0);
    EXPECT_GT(ink(first.get()).x1, 0);

    // With limits of zero nothing is kept, so equal calls give separate surfaces. Keeping `a`
    // alive also rules out that the second surface reuses its address.
    engine->setCacheLimits(0, 0);
    const SurfacePtr a = engine->render("Coins: 600", style);
    EXPECT_NE(engine->render("Coins: 600", style), a);
    EXPECT_EQ(engine->cachedBlocks(), 0u);
    // Raises the limits again for the tests that run after this one on the shared engine, as SetUp
    // does not touch them.
    engine->setCacheLimits(256, 32u << 20);
}

TEST_F(TextRender, EmptyTextGivesATransparentSurface) {
    TextStyle style;
    const SurfacePtr empty = engine->render("", style);
    ASSERT_NE(empty, nullptr);
    // Even without a box and without text the surface is at least one pixel wide, so callers need
    // no special case for empty strings.
    EXPECT_GE(empty->w, 1);
    EXPECT_FALSE(ink(empty.get()).any());
    style.width = 120;
    style.height = 40;
    // Text of spaces alone has no ink, but the box still fixes the size of the surface.
    const SurfacePtr boxed = engine->render("   ", style);
    EXPECT_EQ(boxed->w, 120);
    EXPECT_EQ(boxed->h, 40);
    EXPECT_FALSE(ink(boxed.get()).any());
}

TEST_F(TextRender, InvalidUtf8IsDrawnNotDropped) {
    const TextLayout L = engine->layout("ab\xFF\xC3(cd", {});
    // 0xFF can never start a character, and 0xC3 needs a continuation byte but is followed by "(".
    // Each bad byte becomes one U+FFFD, and the "(" is kept rather than swallowed with the broken
    // sequence.
    EXPECT_EQ(L.text, "ab\uFFFD\uFFFD(cd");
    EXPECT_NE(engine->render("ab\xFF\xC3(cd", {}), nullptr);
}

TEST(TextEngineLife, ShutdownClosesEverythingAndTheEngineStartsAgainOnUse) {
    // Uses its own engine, so that shutting down does not disturb the one the fixture shares.
    TextEngine engine;
    const SurfacePtr before = engine.render("Tank 水族館 ตู้ปลา", {});
    engine.shutdown();
    EXPECT_EQ(engine.cachedBlocks(), 0u);
    engine.shutdown();  // twice is harmless
    // No explicit restart: the render call itself has to open the fonts again, and equal sizes
    // show that the same chain came back.
    const SurfacePtr after = engine.render("Tank 水族館 ตู้ปลา", {});
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->w, before->w);
    EXPECT_EQ(after->h, before->h);
}

// Every script of the game in one block; each run must have ink in its own
// rectangle (no blank or boxed-out runs). The picture is kept for a look.
TEST_F(TextRender, SampleOfEveryScript) {
    const std::string sample =
        "Tiếng Việt: Cửa hàng, Chơi lại, Được thưởng\n"
        "Русский: Настройки, Ёжик\n"
        "中文：设置、商店  日本語：ショップ\n"
        "한국어: 설정, 상점\n"
        "ภาษาไทย: การตั้งค่า ร้านค้า น้ำปิ่นผู้เล่น\n"
        "हिन्दी: सेटिंग्स, क्षत्रिय, फिर से खेलें";
    EXPECT_TRUE(engine->missingCharacters(sample).empty());
    TextStyle style;
    style.size = 30;
    style.bold = true;
    style.color = {255, 210, 40, 255};
    style.outline = 2;
    style.outlineColor = {20, 40, 120, 255};
    style.width = 720;
    style.align = HAlign::Center;
    style.lineSpacing = 1.1f;
    const TextLayout L = engine->layout(sample, style);
    // Renders the layout already made, so the runs checked below are the ones that were drawn.
    const SurfacePtr s = engine->render(L);
    ASSERT_NE(s, nullptr);
    // The sample has five newlines. Six lines mean none of them was wrapped at the box width of
    // 720, so each script keeps its own line.
    ASSERT_EQ(L.lines.size(), 6u);
    for (const TextLine& line : L.lines)
        for (const TextRun& r : line.runs) {
            const std::string piece = L.text.substr(r.begin, r.end - r.begin);
            // A run of spaces has no ink to look for.
            if (piece.find_first_not_of(' ') == std::string::npos) continue;
            SCOPED_TRACE(piece);
            // A run's x counts from the start of its line, so the line's x is added. The threshold
            // of 128 asks for solid ink rather than a faint edge.
            EXPECT_TRUE(inkIn(s.get(), {line.x + r.x, line.y, r.width, L.lineHeight}, 128).any());
        }

    SDL_Surface* framed = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(framed, nullptr, 0xFF3A8FD0u);
    // The text surface has straight alpha. Blending lays it over the opaque background, where a
    // plain copy would carry its transparency into the picture.
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(s.get(), nullptr, framed, nullptr);
    const auto path = std::filesystem::temp_directory_path() / "gulpreef_text_sample.png";
    EXPECT_EQ(IMG_SavePNG(framed, path.string().c_str()), 0);
    // This surface came from SDL as a raw pointer and must be freed by hand, while `s` releases
    // its own.
    SDL_FreeSurface(framed);
}

}  // namespace
}  // namespace gr
