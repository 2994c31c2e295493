// Sharing a link: logged when headless, put on the clipboard on a desktop.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/share/NativeShare.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

// Checks the three ways a share can go: a log line when headless, the clipboard on a desktop, and
// a refusal with one error when there is neither link nor text. The mode comes from the World that
// is alive during the call, which the Harness or the test itself sets up.
TEST(NativeShareTest, HeadlessSharesByLoggingOnly) {
    Harness h;
    EXPECT_TRUE(NativeShare::share("https://example.org/gulpreef", "Come and play!"));
    EXPECT_EQ(h.countLogged("share: https://example.org/gulpreef \"Come and play!\""), 1);
    EXPECT_TRUE(NativeShare::share("https://example.org/gulpreef"));  // the link alone, as the end screens do
    EXPECT_TRUE(h.errors().empty());

    EXPECT_FALSE(NativeShare::share("", ""));
    EXPECT_EQ(h.errors().size(), 1u);
}

TEST(NativeShareTest, MessagePutsTheTextBeforeTheLink) {
    EXPECT_EQ(NativeShare::message("L", "T"), "T L");
    EXPECT_EQ(NativeShare::message("L", ""), "L");
    EXPECT_EQ(NativeShare::message("", "T"), "T");
}

TEST(NativeShareTest, DesktopPutsTheMessageOnTheClipboard) {
    // The dummy driver needs no display; a driver chosen from outside is kept.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    std::vector<std::string> lines;
    Log::setSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    {
        WorldConfig cfg;
        cfg.headless = false;
        World world(cfg);
        EXPECT_TRUE(NativeShare::share("https://example.org/gulpreef", "Come and play!"));
        // SDL hands over this text, so it is released with SDL_free.
        char* clip = SDL_GetClipboardText();
        EXPECT_STREQ(clip, "Come and play! https://example.org/gulpreef");
        SDL_free(clip);
    }
    // The sink refers to the local lines, so it is taken out before they go.
    Log::setSink(nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("clipboard"), std::string::npos);
}

}  // namespace
}  // namespace gr::test
