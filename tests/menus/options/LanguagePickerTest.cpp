// The language picker: 19 entries in value order, and a choice that is stored,
// applied to every text on screen at once, and closes the picker.
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "OptionsScreen.hpp"
#include "core/MyConstan.hpp"
#include "menus/options/DynamicScrollView.hpp"
#include "menus/options/ScrollItem.hpp"
#include "platform/i18n/LanguageList.hpp"
#include "platform/i18n/LocalizationManager.hpp"
#include "platform/i18n/LocalizedText.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace gr::test {
namespace {

// Opens the picker in the options scene and the main menu, presses entries and compares the result
// with the language table, the store and the texts on screen. Picker wraps the options screen:
// open() has to come before entries() or choose(), because the entries are built when the picker
// is first shown. A choice closes the picker, so a test that needs another one starts a new
// screen.
constexpr const char* kPicker = "Canvas/ScrollVewLanguage";
constexpr const char* kEntries = "Canvas/ScrollVewLanguage/Viewport/Content";

struct Picker : OptionsScreen {
    explicit Picker(const std::string& scene = "SceneOption", Prepare p = {}) : OptionsScreen(scene, std::move(p)) {}

    // Taps the options scene's language button, then allows a frame for the entries to appear. The
    // main menu's button has another path, so its test activates the picker directly.
    void open() {
        tapWidget("Canvas/BtLanguage");
        h.frames(1);
    }
    // Returns the entries in child order, which the order test relies on. Children without a
    // ScrollItem are skipped, and a missing grid gives an empty list.
    std::vector<ScrollItem*> entries() {
        std::vector<ScrollItem*> out;
        if (GameObject* grid = object(kEntries))
            for (Transform* t : grid->transform().children())
                if (auto* si = t->gameObject().getComponent<ScrollItem>()) out.push_back(si);
        return out;
    }
    // The index is a position in the list, which equals the stored language value because entries
    // stand in value order. When it is too large, the assertion leaves only this helper and the
    // test goes on.
    void choose(int index) {
        auto list = entries();
        ASSERT_LT(index, static_cast<int>(list.size()));
        // Clicks the button component itself, so the entry need not be scrolled into view.
        list[index]->buttonSetLanguage->click();
        h.frames(1);
    }
};

nlohmann::json languageTable(World& w) {
    std::ifstream in(w.findAsset("i18n/languages.json"));
    return nlohmann::json::parse(in);
}

TEST(LanguagePicker, BuildsOneEntryPerLanguageInValueOrder) {
    Picker s;
    ASSERT_TRUE(s.loaded);
    EXPECT_FALSE(s.active(kPicker));
    s.open();
    ASSERT_TRUE(s.active(kPicker));

    auto list = s.entries();
    auto table = languageTable(s.world());
    // Has to stop the test on a mismatch, since the loop below indexes the list up to 18.
    ASSERT_EQ(list.size(), 19u);
    EXPECT_EQ(s.get<DynamicScrollView>(kPicker)->noOfItems, 19);
    for (int i = 0; i < 19; ++i) {
        SCOPED_TRACE(table[i]["name"].get<std::string>());
        EXPECT_EQ(list[i]->index, i);
        EXPECT_TRUE(list[i]->gameObject()->activeInHierarchy());
        EXPECT_EQ(list[i]->indexText->text, table[i]["native"].get<std::string>());
        EXPECT_EQ(list[i]->iconFlag->sprite.name, "flags/" + table[i]["code"].get<std::string>());
    }

    // The content fits the entries: cells, the gaps between them and a margin.
    auto* grid = s.get<GridLayoutGroup>(kEntries);
    auto* content = s.get<RectTransform>(kEntries);
    // One column is assumed: 19 rows have 18 gaps between them.
    EXPECT_FLOAT_EQ(content->sizeDelta.y, grid->cellSize.y * 19 + grid->spacing.y * 18 + 40);
    EXPECT_FLOAT_EQ(content->sizeDelta.x, 400);
}

TEST(LanguagePicker, OpeningAgainDoesNotBuildTwice) {
    Picker s;
    s.open();
    s.tapWidget("Canvas/ScrollVewLanguage/BtClose");
    EXPECT_FALSE(s.active(kPicker));
    s.open();
    // A second build would leave 38 entries under the same grid.
    EXPECT_EQ(s.entries().size(), 19u);
}

TEST(LanguagePicker, AChoiceIsStoredAppliedToEveryTextAndClosesThePicker) {
    struct Case {
        int index;
        const char* code;
    } cases[] = {{16, "th-TH"}, {9, "ja-JP"}, {14, "ru"}, {5, "de"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Picker s;
        s.open();
        s.choose(c.index);
        EXPECT_EQ(s.h.store().getInt(MyConstan::Key_Language), c.index);
        LocalizationManager& lm = LocalizationManager::of(s.world());
        EXPECT_EQ(lm.currentLanguage(), c.code);
        EXPECT_FALSE(s.active(kPicker));
        // Every caption of the screen now reads its key in the new language.
        int checked = 0;
        for (LocalizedText* t : s.world().findObjectsOfType<LocalizedText>(true)) {
            std::string want = lm.getText(t->key);
            // Keys without a translation are skipped, so the count after the loop makes sure that
            // enough texts were really compared.
            if (want.empty()) continue;
            EXPECT_EQ(t->getComponent<Text>()->text, want) << t->key;
            ++checked;
        }
        EXPECT_GT(checked, 5);
    }
}

TEST(LanguagePicker, TheChoiceHoldsWhenTheSceneOpensAgain) {
    Picker s;
    s.open();
    s.choose(16);
    // Loads the scene again in the same world and store, so the language must survive without
    // another choice.
    ASSERT_TRUE(s.h.load("SceneOption"));
    s.h.frames(2);
    EXPECT_EQ(LocalizationManager::of(s.world()).currentLanguage(), "th-TH");
    EXPECT_EQ(s.get<Text>("Canvas/Title/Label")->text, LocalizationManager::of(s.world()).getText("uiOptionsTitle"));
}

TEST(LanguagePicker, OutsideTheMainMenuAndTutorialNoFlagButtonChanges) {
    Picker s;
    // Taken before the choice, as the picture the button must still have afterwards.
    std::string before = s.get<Image>("Canvas/BtLanguage")->sprite.name;
    s.open();
    s.choose(16);
    EXPECT_EQ(s.get<Image>("Canvas/BtLanguage")->sprite.name, before);
    EXPECT_FALSE(s.active(kPicker));
}

TEST(LanguagePicker, OnTheMainMenuTheLanguageButtonTakesTheFlag) {
    // Used only to ask whether the scene exists, so the test can be skipped before a Picker tries
    // to load it.
    Harness probe;
    if (!probe.world().sceneExists("Begin")) GTEST_SKIP() << "no main menu in this build";
    Picker s("Begin");
    ASSERT_TRUE(s.loaded);
    DynamicScrollView* picker = DynamicScrollView::find(s.world());
    ASSERT_TRUE(picker);
    picker->gameObject()->setActive(true);
    s.h.frames(1);
    ScrollItem* thai = nullptr;
    // Searches by language index, not position. The pointer stays null if no entry has 16, and the
    // assertion then stops the test before the click.
    for (ScrollItem* si : picker->gameObject()->getComponentsInChildren<ScrollItem>())
        if (si->index == 16) thai = si;
    ASSERT_TRUE(thai);
    thai->buttonSetLanguage->click();
    s.h.frames(1);
    EXPECT_EQ(s.h.store().getInt(MyConstan::Key_Language), 16);
    EXPECT_EQ(LocalizationManager::of(s.world()).currentLanguage(), "th-TH");
    EXPECT_FALSE(picker->gameObject()->activeInHierarchy());
    GameObject* button = s.world().find("ButtonSetLanguage");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getComponent<Image>()->sprite.name, "flags/th-TH");
}

}  // namespace
}  // namespace gr::test
