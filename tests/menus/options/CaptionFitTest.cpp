// Every caption of the options scene and the language picker fits its box in
// every language at 1280x720: the longest translation decides the layout.
#include <string>

#include "OptionsScreen.hpp"
#include "core/MyConstan.hpp"
#include "menus/options/TutorialMenu.hpp"
#include "platform/i18n/LanguageList.hpp"
#include "platform/ui/Text.hpp"

namespace gr::test {
namespace {

void expectCaptionsFit(OptionsScreen& s) {
        UiSystem::of(s.world()).layout();
        for (Text* t : s.world().findObjectsOfType<Text>()) {
            if (t->text.empty()) continue;
            auto* rt = t->getComponent<RectTransform>();
            ASSERT_TRUE(rt);
            UiRect r = rt->rect();
            // A wrapping caption breaks its lines at the box width; only its height can overflow.
            if (!t->wrap) {
                EXPECT_LE(t->preferredWidth(), r.width + 0.5f) << t->gameObject()->path() << " \"" << t->text << "\"";
            }
            EXPECT_LE(t->preferredHeight(), r.height + 0.5f) << t->gameObject()->path() << " \"" << t->text << "\"";
        }
}

TEST(CaptionFit, OptionsAndPickerCaptionsFitInEveryLanguage) {
    for (const LanguageInfo& lang : languageList()) {
        SCOPED_TRACE(lang.code);
        OptionsScreen s("SceneOption", [&](Store& st) { st.setInt(MyConstan::Key_Language, lang.value); });
        ASSERT_TRUE(s.loaded);
        s.tapWidget("Canvas/BtLanguage");
        ASSERT_TRUE(s.active("Canvas/ScrollVewLanguage"));
        expectCaptionsFit(s);
    }
}

TEST(CaptionFit, EveryTutorialPageFitsInEveryLanguage) {
    for (const LanguageInfo& lang : languageList()) {
        SCOPED_TRACE(lang.code);
        OptionsScreen s("Tutorial", [&](Store& st) { st.setInt(MyConstan::Key_Language, lang.value); });
        ASSERT_TRUE(s.loaded);
        // The pages share one place; shown together, every caption is laid out at once.
        for (auto& page : s.get<TutorialMenu>("Camera")->images) page->setActive(true);
        s.h.frames(1);
        expectCaptionsFit(s);
    }
}

}  // namespace
}  // namespace gr::test
