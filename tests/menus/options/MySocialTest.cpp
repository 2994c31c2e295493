// The social component: its caption follows the language, and a share sends the
// store link with that caption through the share layer.
#include "OptionsScreen.hpp"
#include "core/MyConstan.hpp"
#include "menus/options/MySocial.hpp"
#include "platform/Methods.hpp"
#include "platform/i18n/LocalizationManager.hpp"

namespace gr::test {
namespace {

// Adds a social component to a loaded options scene and runs one frame, after which the stored
// language index has been applied and the caption filled in. The tests then compare the
// component's caption with what LocalizationManager returns for the same key. The language index
// has to be in the store before the component is added.
MySocial* addSocial(OptionsScreen& s) {
    MySocial* m = s.world().createObject("Social")->addComponent<MySocial>();
    s.h.frames(1);
    return m;
}

TEST(MySocial, AppliesTheStoredLanguageAndKeepsItWhenTheIndexIsUnknown) {
    struct Case {
        int stored;
        const char* before;
        // Index 3 selects en and 16 selects th-TH, while 19 and -1 match no language, so the one
        // set beforehand stays. The before value differs from the result in the first two rows,
        // which proves that a switch took place.
        const char* after;
    } cases[] = {{3, "de", "en"}, {16, "en", "th-TH"}, {19, "de", "de"}, {-1, "ru", "ru"}};
    for (const Case& c : cases) {
        OptionsScreen s("SceneOption");
        LocalizationManager& lm = LocalizationManager::of(s.world());
        lm.setCurrentLanguage(c.before);
        s.h.store().setInt(MyConstan::Key_Language, c.stored);
        MySocial* m = addSocial(s);
        EXPECT_EQ(lm.currentLanguage(), c.after) << "stored " << c.stored;
        EXPECT_EQ(m->captionShareText, lm.getText("textShareSocial")) << "stored " << c.stored;
    }
}

TEST(MySocial, TheShareCaptionFollowsALanguageChange) {
    OptionsScreen s("SceneOption", [](Store& st) { st.setInt(MyConstan::Key_Language, 3); });
    MySocial* m = addSocial(s);
    std::string english = m->captionShareText;
    EXPECT_FALSE(english.empty());
    LocalizationManager::of(s.world()).setCurrentLanguage("vi");
    // No frame runs between the language change and this check, so the caption has to be rewritten
    // during the change itself.
    EXPECT_NE(m->captionShareText, english);
    EXPECT_EQ(m->captionShareText, LocalizationManager::of(s.world()).getText("textShareSocial"));

    // Clearing the log first means the share line found below comes from this call.
    s.h.clearLog();
    ASSERT_TRUE(Methods::call(m, "ShareText"));
    EXPECT_TRUE(s.h.logged(std::string("share: ") + MyConstan::linkStore + " \"" + m->captionShareText + "\""));
}

}  // namespace
}  // namespace gr::test
