// Every caption of the options scene and the language picker fits its box in
// every language at 1280x720: the longest translation decides the layout.
#include <string>

#include "OptionsScreen.hpp"
#include "core/MyConstan.hpp"
#include "platform/i18n/LanguageList.hpp"
#include "platform/ui/Text.hpp"

namespace gr::test {
namespace {

TEST(CaptionFit, OptionsAndPickerCaptionsFitInEveryLanguage) {
    for (const LanguageInfo& lang : languageList()) {
        SCOPED_TRACE(lang.code);
        OptionsScreen s("SceneOption", [&](Store& st) { st.setInt(MyConstan::Key_Language, lang.value); });
        ASSERT_TRUE(s.loaded);
        s.tapWidget("Canvas/BtLanguage");
        ASSERT_TRUE(s.active("Canvas/ScrollVewLanguage"));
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
}

}  // namespace
}  // namespace gr::test
