// The first picture: its sprites are gathered in one pass and rasterised side
// by side, and the picture drawn after that is the one drawing them on demand
// would have made.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/render/Renderer.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SoftRaster.hpp"
#include "platform/World.hpp"
#include "RenderTestKit.hpp"

namespace gr::test {
namespace {

// A folder of sprites of our own; each test gets its own library over it.
class SpriteGathering : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.file("sprites/g"));
        write("g/disc", R"(<circle cx="40" cy="30" r="25" fill="#30a0ff"/><rect x="5" y="5" width="20" height="10" fill="#ffcc00"/>)",
              80, 60);
        write("g/bar", R"(<rect x="0" y="0" width="100" height="20" fill="#ff0000" fill-opacity="0.5"/>)", 100, 20);
        write("g/dot", R"(<circle cx="8" cy="8" r="8" fill="#00ff00"/>)", 16, 16);
        Log::setSink([this](LogLevel l, const std::string& line) {
            if (l == LogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override { Log::setSink(nullptr); }
    void write(const std::string& name, const std::string& body, int w, int h) {
        std::ofstream(dir.file("sprites/" + name + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\">" << body
            << "</svg>";
    }
    std::unique_ptr<SpriteLibrary> library(bool diskCache = false) {
        auto lib = std::make_unique<SpriteLibrary>(std::vector<std::string>{dir.path()});
        if (diskCache) lib->setDiskCache(dir.file("cache/sprites"));
        return lib;
    }
    TempDir dir;
    std::vector<std::string> errors;
};

struct Ask {
    const char* sprite;
    int w, h;
};
const Ask kAsks[] = {{"g/disc", 80, 60}, {"g/disc", 160, 120}, {"g/bar", 50, 10},
                     {"g/bar", 100, 60},  // out of proportion: rasterised larger and fitted
                     {"g/dot", 16, 16},   {"g/disc", 80, 60}};  // asked twice: made once

std::vector<std::uint32_t> pixels(const SoftImage* img) { return img ? img->px : std::vector<std::uint32_t>{}; }

TEST_F(SpriteGathering, PicturesMadeAheadAreThoseMadeOnDemandWhateverTheThreads) {
    auto plain = library();
    std::vector<std::vector<std::uint32_t>> expected;
    for (const Ask& a : kAsks) expected.push_back(pixels(plain->get(a.sprite)->image(a.w, a.h)));
    const std::uint64_t distinct = plain->rasterisations();
    ASSERT_EQ(distinct, 5u);

    for (unsigned threads : {1u, 2u, 4u}) {
        SCOPED_TRACE(threads);
        auto lib = library();
        lib->beginGathering(threads);
        EXPECT_TRUE(lib->gathering());
        for (const Ask& a : kAsks) EXPECT_EQ(lib->get(a.sprite)->image(a.w, a.h), nullptr);  // only noted
        EXPECT_EQ(lib->rasterisations(), 0u);
        EXPECT_EQ(lib->rasteriseGathered(), distinct);
        EXPECT_FALSE(lib->gathering());
        EXPECT_EQ(lib->rasterisations(), distinct);
        for (std::size_t i = 0; i < std::size(kAsks); ++i)
            EXPECT_EQ(pixels(lib->get(kAsks[i].sprite)->image(kAsks[i].w, kAsks[i].h)), expected[i]) << i;
        EXPECT_EQ(lib->rasterisations(), distinct);  // all were there
        EXPECT_EQ(lib->cachedEntries(), distinct);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpriteGathering, TexturesAndImagesOfOnePictureComeFromOneRasterising) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(target);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(sdl);
    {
        auto lib = library();
        lib->setRenderer(sdl);
        lib->beginGathering(2);
        Sprite* disc = lib->get("g/disc");
        EXPECT_EQ(disc->texture(80, 60), nullptr);
        EXPECT_EQ(disc->image(80, 60), nullptr);
        EXPECT_EQ(lib->get("g/dot")->texture(16, 16), nullptr);
        EXPECT_EQ(lib->rasteriseGathered(), 2u);
        EXPECT_EQ(lib->rasterisations(), 2u);
        SDL_Texture* t = disc->texture(80, 60);
        ASSERT_TRUE(t);
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, 80);
        EXPECT_EQ(h, 60);
        ASSERT_TRUE(disc->image(80, 60));
        EXPECT_TRUE(lib->get("g/dot")->texture(16, 16));
        // The dot was asked for as a texture only: its image is made when asked, from the file.
        EXPECT_TRUE(lib->get("g/dot")->image(16, 16));
        EXPECT_EQ(lib->rasterisations(), 3u);
        lib->setRenderer(nullptr);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

TEST_F(SpriteGathering, WorkersFillAndReadTheDiskCache) {
    std::vector<std::vector<std::uint32_t>> first;
    {
        auto lib = library(true);
        lib->beginGathering(4);
        for (const Ask& a : kAsks) lib->get(a.sprite)->image(a.w, a.h);
        lib->rasteriseGathered();
        EXPECT_EQ(lib->diskCacheHits(), 0u);
        for (const Ask& a : kAsks) first.push_back(pixels(lib->get(a.sprite)->image(a.w, a.h)));
    }
    std::size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.file("cache/sprites")))
        files += e.path().extension() == ".px";
    EXPECT_EQ(files, 5u);  // no temporary left behind either
    auto again = library(true);
    again->beginGathering(4);
    for (const Ask& a : kAsks) again->get(a.sprite)->image(a.w, a.h);
    again->rasteriseGathered();
    EXPECT_EQ(again->rasterisations(), 0u);
    EXPECT_EQ(again->diskCacheHits(), 5u);
    for (std::size_t i = 0; i < std::size(kAsks); ++i)
        EXPECT_EQ(pixels(again->get(kAsks[i].sprite)->image(kAsks[i].w, kAsks[i].h)), first[i]) << i;
}

TEST_F(SpriteGathering, ALibraryGoneWhileGatheringStopsItsWorkers) {
    auto lib = library();
    lib->beginGathering(4);
    for (const Ask& a : kAsks) lib->get(a.sprite)->image(a.w, a.h);
    lib.reset();  // joins them; a worker left running would end the program
    SUCCEED();
}

// The first frame of a scene draws the world and an overlay that uses a sprite
// texture: both must show the sprite, and nothing of the gathering pass (where
// the texture is missing and the overlay falls back to a fill) may stay.
TEST(RenderFirstPicture, ShowsEverySpriteAndNothingOfTheGatheringPass) {
    Harness h(withPictures());
    ASSERT_TRUE(h.load("render/Stage"));
    World& w = h.world();
    Renderer& r = w.renderer();
    r.setDrawEveryFrame(true);
    addSprite(w, "Fish", "fish/grouper_swim_1", {0, 0, 0});
    int passes = 0;
    r.addOverlay(10, [&](Renderer& rr) {
        ++passes;
        Sprite* s = rr.sprite("effects/bubble");
        SDL_Texture* t = s ? s->texture(64, 64) : nullptr;
        if (t) rr.drawTexture(t, {20, 20}, {64, 64});
        else rr.fillRect({200, 20}, {64, 64}, {1, 0, 1, 1});  // only where the texture is missing
    });
    h.frame();
    SurfacePtr first = grab(r);
    EXPECT_GT(litPixels(first.get(), {20, 720 - 84, 64, 64}), 200);   // the bubble
    EXPECT_EQ(litPixels(first.get(), {200, 720 - 84, 64, 64}), 0);    // no fill left behind
    EXPECT_GT(litPixels(first.get(), {560, 300, 160, 120}), 1000);    // the fish
    EXPECT_EQ(passes, 2);
    const std::uint64_t made = r.sprites().rasterisations();
    EXPECT_GE(made, 2u);

    // The next frame is the same picture, drawn from what is made.
    h.frame();
    SurfacePtr second = grab(r);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(r.sprites().rasterisations(), made);
    ASSERT_EQ(first->h * first->pitch, second->h * second->pitch);
    EXPECT_EQ(std::memcmp(first->pixels, second->pixels, std::size_t(first->h) * first->pitch), 0);
}

}  // namespace
}  // namespace gr::test
