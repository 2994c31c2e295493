// The handle on the second localization package: one instance for the run, its
// language list read when it starts, and stepping through it with wrap-around.
#include <string>
#include <vector>

#include "OptionsScreen.hpp"
#include "menus/options/MyLanguageManager.hpp"
#include "platform/i18n/TermLocalization.hpp"

namespace gr::test {
namespace {

// Checks the language manager that SceneOption brings up, with each test loading its own scene and
// reaching the manager through the static instance. Three pieces of state have to agree:
// listLanguage, the position in it held by indexLanguage, and the language reported by
// GetLanguage. ClickSetLanguage moves the position by one step and SetLanguage picks an entry by
// name, so both are checked against the list as well as the reported language.
TEST(MyLanguageManager, StartsWithThePackagesLanguagesAndLogsTheDeviceLanguage) {
    OptionsScreen s("SceneOption");
    ASSERT_TRUE(s.loaded);
    MyLanguageManager* m = MyLanguageManager::instance.get();
    ASSERT_TRUE(m);
    TermLocalization& t = TermLocalization::of(s.world());
    EXPECT_EQ(m->listLanguage, t.enabledLanguages());
    EXPECT_EQ(m->listLanguage.size(), 19u);
    ASSERT_GE(m->indexLanguage, 0);
    EXPECT_EQ(m->listLanguage[m->indexLanguage], m->GetLanguage());
    EXPECT_FALSE(m->terms.empty());
    EXPECT_TRUE(s.h.logged("device language: "));
}

TEST(MyLanguageManager, OneInstanceSurvivesSceneLoads) {
    OptionsScreen s("SceneOption");
    MyLanguageManager* first = MyLanguageManager::instance.get();
    ASSERT_TRUE(first);
    ASSERT_TRUE(s.h.load("SceneOption"));
    s.h.frames(2);
    // The same pointer shows that the first manager outlived the load, and the count below shows
    // that the reloaded scene left no second one beside it.
    EXPECT_EQ(MyLanguageManager::instance.get(), first);
    EXPECT_EQ(s.world().findObjectsOfType<MyLanguageManager>().size(), 1u);
}

TEST(MyLanguageManager, StepsThroughItsLanguagesWrappingAtBothEnds) {
    OptionsScreen s("SceneOption");
    MyLanguageManager* m = MyLanguageManager::instance.get();
    ASSERT_TRUE(m);
    // Four entries keep the wrap arithmetic readable. The copy is taken before the loop because
    // every case restores the list from it.
    const std::vector<std::string> four(m->listLanguage.begin(), m->listLanguage.begin() + 4);
    struct Case {
        // isNext acts as a flag, not a distance: 7 moves from 0 to 1 just as 1 would. With four
        // languages, back from 0 gives 3 and forward from 3 gives 0. An unset index of -1 stepped
        // back also lands on 3.
        int from, isNext, to;
    } cases[] = {{0, 0, 3}, {3, 1, 0}, {1, 1, 2}, {2, 0, 1}, {-1, 0, 3}, {0, 7, 1}};
    for (const Case& c : cases) {
        m->listLanguage = four;
        m->indexLanguage = c.from;
        m->ClickSetLanguage(c.isNext);
        EXPECT_EQ(m->indexLanguage, c.to) << "from " << c.from << " isNext " << c.isNext;
        EXPECT_EQ(m->GetLanguage(), four[c.to]);
    }
}

TEST(MyLanguageManager, NoLanguageMeansNoStep) {
    OptionsScreen s("SceneOption");
    MyLanguageManager* m = MyLanguageManager::instance.get();
    ASSERT_TRUE(m);
    std::string before = m->GetLanguage();
    m->listLanguage.clear();
    // An index of 2 points outside the emptied list, and it must stay untouched in both
    // directions, since there is no length to wrap around.
    m->indexLanguage = 2;
    m->ClickSetLanguage(1);
    m->ClickSetLanguage(0);
    EXPECT_EQ(m->indexLanguage, 2);
    EXPECT_EQ(m->GetLanguage(), before);
}

TEST(MyLanguageManager, ReadsTermsInItsCurrentLanguage) {
    OptionsScreen s("SceneOption");
    MyLanguageManager* m = MyLanguageManager::instance.get();
    ASSERT_TRUE(m);
    m->SetLanguage("English");
    std::string en = m->GetValue("uiMusic");
    m->SetLanguage("German");
    EXPECT_EQ(m->GetLanguage(), "German");
    EXPECT_EQ(m->listLanguage[m->indexLanguage], "German");
    EXPECT_FALSE(m->GetValue("uiMusic").empty());
    EXPECT_NE(m->GetValue("uiMusic"), en);
    m->SetLanguage("Klingon");  // not held: nothing changes
    EXPECT_EQ(m->GetLanguage(), "German");
}

}  // namespace
}  // namespace gr::test
