// Every caption of the in-level menus (pause popup, options popup, control
// panel, corner panel) fits its box in all 19 languages: no line wider than the
// box, no glyph cut off at the top or bottom, no line broken inside a word, and
// Hindi and Thai centred by their glyphs (their fonts reserve much more room
// above than the letters use).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "HudScene.hpp"
#include "platform/i18n/LanguageList.hpp"
#include "platform/i18n/LocalizationManager.hpp"
#include "platform/i18n/LocalizedText.hpp"
#include "platform/text/TextEngine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"
#include "support/IcuBoundaries.hpp"

namespace gr::test {
namespace {

// Rows of a rendered block that hold a visible pixel: [first, last], or {-1, -1}.
std::pair<int, int> inkRows(SDL_Surface* s) {
    int first = -1, last = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) > 40) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    }
    return {first, last};
}

void collectCaptions(GameObject& o, std::vector<Text*>& out) {
    if (o.getComponent<LocalizedText>())
        if (auto* t = o.getComponent<Text>()) out.push_back(t);
    for (Transform* c : o.transform().children()) collectCaptions(c->gameObject(), out);
}

TEST(CaptionFit, EveryInLevelCaptionFitsInEveryLanguage) {
    HudScene s;
    ASSERT_TRUE(s.loaded);
    GameObject* canvasObject = s.object("Canvas");
    ASSERT_NE(canvasObject, nullptr);
    auto* canvas = canvasObject->getComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    std::vector<Text*> captions;
    collectCaptions(*canvasObject, captions);
    ASSERT_GE(captions.size(), 15u);
    // Closed popups are laid out too.
    auto openAll = [&] {
        for (Text* t : captions)
            for (GameObject* g = t->gameObject(); g; g = g->parent()) g->setActive(true);
    };
    openAll();
    s.h.frame();
    openAll();  // the screens' own start hides some of their parts again
    s.h.frame();  // captions opened only now take up their language
    UiSystem& ui = UiSystem::of(s.world());
    ui.layout();
    TextEngine& engine = ui.text();
    const float scale = canvas->scaleFactor();

    for (const LanguageInfo& lang : languageList()) {
        ASSERT_TRUE(LocalizationManager::instance().setCurrentLanguage(lang.code)) << lang.code;
        for (Text* t : captions) {
            SCOPED_TRACE(std::string(lang.code) + " " + t->gameObject()->path() + " \"" + t->text + "\"");
            ASSERT_TRUE(t->bestFit);
            const UiRect r = t->rectTransform()->rect();
            const int w = std::max(1, int(std::lround(std::fabs(r.width) * scale)));
            const int h = std::max(1, int(std::lround(std::fabs(r.height) * scale)));
            const TextStyle style = t->drawStyle(scale, w, h);
            const TextLayout L = engine.layout(t->text, style);
            EXPECT_LE(L.contentWidth, w) << "wider than its box";
            EXPECT_GE(L.inkTop, 0) << "cut off at the top";
            EXPECT_LE(L.inkBottom, h) << "cut off at the bottom";
            const std::set<std::size_t> breaks = icuBoundaries(L.text, UBRK_LINE);
            for (std::size_t i = 1; i < L.lines.size(); ++i)
                EXPECT_TRUE(breaks.count(L.lines[i].begin)) << "broken inside a word before byte " << L.lines[i].begin;

            SurfacePtr surface = engine.render(L);
            ASSERT_TRUE(surface);
            auto [top, bottom] = inkRows(surface.get());
            ASSERT_GE(top, 0) << "nothing drawn";
            EXPECT_GT(top, 0) << "touches the top edge";
            EXPECT_LT(bottom, h - 1) << "touches the bottom edge";
            // Devanagari and Thai sit by their glyphs' whole extent (their fonts' line
            // metrics are far taller than the letters); other scripts keep a shared
            // baseline, so only these are held to the middle.
            const std::string code = lang.code;
            if (code == "hi-IN" || code == "th-TH") {
                EXPECT_NEAR((top + bottom + 1) / 2.0, h / 2.0, 1.5) << "not centred in its box";
            }
        }
    }
}

}  // namespace
}  // namespace gr::test
