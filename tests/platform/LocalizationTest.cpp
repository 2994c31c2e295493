// The translation files, the localization manager and its change notification,
// and the second (term) package.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/i18n/LocalizationManager.hpp"
#include "platform/i18n/TermLocalization.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

namespace fs = std::filesystem;

// Tests translations at three levels: the JSON files on disk, the manager that serves texts in the
// current language and calls its subscribers, and the term package that holds the languages under
// display names. A Harness has to be alive first, because instance() answers for a world's manager
// and a new world starts in English. Tests that need broken or changing files write them with this
// helper into a TempDir and point the manager or the term package there with setFolder before
// asking for texts. The stream closes on return, so the file is complete when it is read.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
}

// ------------------------------------------------------------------ the files

TEST(LocalizationFiles, LanguageListMatchesLanguagesJson) {
    std::ifstream in(fs::path(GULPREEF_ASSET_DIR) / "i18n" / "languages.json");
    // Parsing runs with exceptions off: a missing or malformed file gives a discarded value, which
    // is not an array, so the next assertion ends the test instead of a throw.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(doc.is_array());
    ASSERT_EQ(doc.size(), languageList().size());
    for (const LanguageInfo& l : languageList()) {
        SCOPED_TRACE(l.code);
        // The language's value serves as the position in the array, so the order of the JSON
        // entries is checked too: the entry with value 3 must be the fourth one.
        const nlohmann::json& e = doc.at(std::size_t(l.value));
        EXPECT_EQ(e.at("value").get<int>(), l.value);
        EXPECT_EQ(e.at("name").get<std::string>(), l.enumName);
        EXPECT_EQ(e.at("code").get<std::string>(), l.code);
    }
}

// English is the yardstick, and each file is compared with it in both directions, so missing and
// surplus keys both show. The mismatches are added as non-fatal failures, so one run lists them
// all, while a file that cannot be loaded ends the test at once.
TEST(LocalizationFiles, EveryLanguageFileHoldsTheSameKeys) {
    Harness h;
    const std::vector<std::string>& reference = LocalizationManager::of(h.world()).keys();  // en, the fallback
    ASSERT_GT(reference.size(), 100u);
    const std::set<std::string> want(reference.begin(), reference.end());
    // A set drops duplicates, so the sizes differ exactly when a key occurs twice. The same trick
    // is used on each language below.
    ASSERT_EQ(want.size(), reference.size()) << "en.json repeats a key";
    for (const LanguageInfo& l : languageList()) {
        SCOPED_TRACE(l.code);
        std::optional<TranslationTable> t = loadTranslations(h.world(), "i18n", l.code);
        ASSERT_TRUE(t);
        const std::set<std::string> have(t->keys.begin(), t->keys.end());
        EXPECT_EQ(have.size(), t->keys.size()) << "a key is repeated";
        for (const std::string& k : want)
            if (!have.count(k)) ADD_FAILURE() << "missing \"" << k << "\"";
        for (const std::string& k : have)
            if (!want.count(k)) ADD_FAILURE() << "extra \"" << k << "\"";
        for (const auto& [k, text] : t->texts)
            if (text.empty()) ADD_FAILURE() << "\"" << k << "\" is empty";
    }
    EXPECT_TRUE(h.errors().empty());
}

TEST(LocalizationFiles, LanguageCodesOfTheStoredIndex) {
    const std::pair<int, const char*> known[] = {{0, "zh-CN"}, {3, "en"},  {6, "hi-IN"},
                                                 {13, "pt"},   {16, "th-TH"}, {18, "vi"}};
    for (auto [index, code] : known) EXPECT_EQ(LocalizationManager::languageCodeOf(index), code) << index;
    // Valid indices run from 0 to 18, so -1 and 19 are the nearest values outside on either side;
    // they must give no code rather than some default.
    for (int outside : {-1, 19, 1000}) EXPECT_FALSE(LocalizationManager::languageCodeOf(outside)) << outside;
}

// ------------------------------------------------------------------ the manager

class Localization : public ::testing::Test {
protected:
    // Fetched anew on each call; the fixture has built h before a test body runs, so a manager
    // exists by then.
    LocalizationManager& lm() { return LocalizationManager::instance(); }
    Harness h;
};

TEST_F(Localization, TextsComeFromTheCurrentLanguage) {
    EXPECT_EQ(lm().currentLanguage(), "en");
    EXPECT_EQ(lm().getText("textRatePopup"), "If you enjoy this game, please rate it for us. Thanks for your support!");
    const std::string english = lm().getText("textShareSocial");
    EXPECT_TRUE(lm().setCurrentLanguage("th-TH"));
    EXPECT_EQ(lm().currentLanguage(), "th-TH");
    const std::string thai = lm().getText("textShareSocial");
    EXPECT_FALSE(thai.empty());
    // Only a difference from the English text is required, so the Thai wording can be edited
    // without touching this test.
    EXPECT_NE(thai, english);
    EXPECT_TRUE(h.errors().empty());
}

// Four failed lookups of two keys must leave two error lines: the three for the first key share
// one, and the second key still gets its own.
TEST_F(Localization, AMissingKeyIsEmptyWithOneErrorLinePerKey) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lm().getText("noSuchKey"), "");
    EXPECT_EQ(lm().getText("otherMissingKey"), "");
    EXPECT_EQ(h.countLogged("\"noSuchKey\""), 1);
    EXPECT_EQ(h.countLogged("\"otherMissingKey\""), 1);
    EXPECT_FALSE(lm().hasKey("noSuchKey"));
    EXPECT_TRUE(lm().hasKey("uiOk"));
}

TEST_F(Localization, EveryChangeRequestCallsEverySubscriberInOrder) {
    std::vector<std::string> calls;
    GameObject* a = h.world().createObject("A");
    GameObject* b = h.world().createObject("B");
    lm().subscribe(a, [&](LocalizationManager& m) { calls.push_back("A " + m.currentLanguage()); });
    lm().subscribe(b, [&](LocalizationManager& m) { calls.push_back("B " + m.getText("uiOk")); });
    // A null owner means that no object's lifetime ends this subscription; it is called in its
    // turn like the others.
    lm().subscribe(nullptr, [&](LocalizationManager&) { calls.push_back("free"); });

    lm().setCurrentLanguage("de");
    lm().setCurrentLanguage("de");  // the same language: still a notification
    // "A de" shows that the language has already changed when the callbacks run. Two requests
    // times three subscribers give six entries, in the order of subscription.
    EXPECT_EQ(calls, (std::vector<std::string>{"A de", "B OK", "free", "A de", "B OK", "free"}));
    EXPECT_EQ(lm().subscriberCount(), 3);
}

TEST_F(Localization, SubscribersWhoseOwnerIsGoneAreDroppedUncalled) {
    int aCalls = 0, bCalls = 0;
    GameObject* a = h.world().createObject("A");
    GameObject* b = h.world().createObject("B");
    lm().subscribe(a, [&](LocalizationManager&) { ++aCalls; });
    lm().subscribe(b, [&](LocalizationManager&) { ++bCalls; });
    lm().setCurrentLanguage("fr");
    h.world().destroy(a);
    // The frame lets the destruction of A finish before the next request. The first request
    // reached both subscribers and the second only B, hence the counts 1 and 2.
    h.frame();
    lm().setCurrentLanguage("es");
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 2);
    EXPECT_EQ(lm().subscriberCount(), 1);
}

TEST_F(Localization, SubscribersMayChangeTheListAndTheLanguageWhileCalled) {
    std::vector<std::string> calls;
    GameObject* o = h.world().createObject("O");
    // Declared before the first callback because that one captures it by reference; the real id is
    // filled in once the second subscription is made, still before any request runs.
    int second = -1;
    const int first = lm().subscribe(o, [&](LocalizationManager& m) {
        calls.push_back("first " + m.currentLanguage());
        lm().unsubscribe(second);  // removed before its turn: not called
        lm().subscribe(o, [&](LocalizationManager&) { calls.push_back("late"); });
    });
    second = lm().subscribe(o, [&](LocalizationManager&) { calls.push_back("second"); });
    lm().setCurrentLanguage("it-IT");
    EXPECT_EQ(calls, (std::vector<std::string>{"first it-IT"})) << "one added meanwhile waits for the next request";
    // The callback added as "late" stays subscribed, so it also writes entries during the requests
    // below; that is why only the last entry is compared there.
    lm().unsubscribe(first);
    calls.clear();

    // A subscriber that changes the language: everyone hears about the new one after.
    lm().subscribe(o, [&](LocalizationManager& m) {
        calls.push_back("switch " + m.currentLanguage());
        // The condition ends the recursion: the call made for ja-JP no longer matches ko, so no
        // further request follows.
        if (m.currentLanguage() == "ko") m.setCurrentLanguage("ja-JP");
    });
    lm().setCurrentLanguage("ko");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "switch ja-JP");
    EXPECT_EQ(lm().currentLanguage(), "ja-JP");
    EXPECT_TRUE(h.errors().empty());
}

// The exception must be caught around each single callback: it may not leave setCurrentLanguage or
// skip the next subscriber, and its message has to reach the log once.
TEST_F(Localization, AFailingSubscriberDoesNotStopTheOthers) {
    int after = 0;
    lm().subscribe(nullptr, [](LocalizationManager&) { throw NullReference("empty reference used"); });
    lm().subscribe(nullptr, [&](LocalizationManager&) { ++after; });
    lm().setCurrentLanguage("ru");
    EXPECT_EQ(after, 1);
    EXPECT_EQ(h.countLogged("empty reference used"), 1);
}

TEST_F(Localization, AnUnreadableLanguageKeepsThePreviousOne) {
    TempDir dir;
    // The four files are a good one, one cut off inside a string, one that is valid JSON but not
    // an object, and one with a number among its texts.
    writeFile(dir.file("en.json"), R"({"hello": "Hello"})");
    writeFile(dir.file("broken.json"), R"({"hello": "Hal)");
    writeFile(dir.file("list.json"), R"(["not", "an", "object"])");
    writeFile(dir.file("mixed.json"), R"({"hello": "Hei", "count": 3})");
    lm().setFolder(dir.path());
    ASSERT_TRUE(lm().setCurrentLanguage("en"));
    int notified = 0;
    // Subscribed after the switch to English, so the count of 3 below comes from the failed
    // requests alone.
    lm().subscribe(nullptr, [&](LocalizationManager&) { ++notified; });

    for (const char* bad : {"broken", "list", "absent"}) {
        SCOPED_TRACE(bad);
        // Cleared on each pass so that the two expected errors belong to this one request.
        h.clearLog();
        EXPECT_FALSE(lm().setCurrentLanguage(bad));
        EXPECT_EQ(lm().currentLanguage(), "en");
        EXPECT_EQ(lm().getText("hello"), "Hello");
        EXPECT_EQ(h.errors().size(), 2u) << "what is wrong with the file, and that the language stays";
    }
    EXPECT_EQ(notified, 3) << "a failed request still tells the subscribers";

    // An entry that is not a text is skipped; the rest of the file serves.
    h.clearLog();
    EXPECT_TRUE(lm().setCurrentLanguage("mixed"));
    EXPECT_EQ(lm().getText("hello"), "Hei");
    EXPECT_EQ(h.countLogged("\"count\" is not a text"), 1);
}

TEST_F(Localization, AFileIsReadOnceAndServedFromMemoryAfter) {
    TempDir dir;
    writeFile(dir.file("en.json"), R"({"hello": "Hello"})");
    writeFile(dir.file("da.json"), R"({"hello": "Hej"})");
    lm().setFolder(dir.path());
    // This lookup is what reads en.json from the new folder, so it has to come before the file is
    // removed below.
    EXPECT_EQ(lm().getText("hello"), "Hello");
    lm().setCurrentLanguage("da");
    // From here the disk disagrees with memory for both languages: da has another text and en is
    // gone. Only a manager that keeps its tables can still answer "Hej".
    writeFile(dir.file("da.json"), R"({"hello": "changed on disk"})");
    fs::remove(dir.file("en.json"));
    EXPECT_TRUE(lm().setCurrentLanguage("en")) << "already read";
    lm().setCurrentLanguage("da");
    EXPECT_EQ(lm().getText("hello"), "Hej");
}

TEST(LocalizationWorlds, EachWorldHasItsOwnManager) {
    Harness first;
    LocalizationManager::instance().setCurrentLanguage("nl");
    {
        Harness second;
        // The outer world was set to nl, so en shows that the inner manager started afresh and
        // that instance() now means the inner world's.
        EXPECT_EQ(LocalizationManager::instance().currentLanguage(), "en");
        EXPECT_EQ(&LocalizationManager::instance(), &LocalizationManager::of(second.world()));
    }
    // Asked through of(), so the check does not depend on which manager instance() gives once the
    // inner world has ended.
    EXPECT_EQ(LocalizationManager::of(first.world()).currentLanguage(), "nl");
}

// ------------------------------------------------------------------ the term package

TEST(TermLocalizationTest, HoldsTheGameLanguagesUnderTheirNames) {
    Harness h;
    TermLocalization& terms = TermLocalization::instance();
    const std::vector<std::string>& names = terms.languages();
    ASSERT_EQ(names.size(), 19u);
    EXPECT_EQ(names.front(), "Chinese (Simplified)");
    // The names keep the order of the stored indices: 3 is English here as it is "en" in
    // languageCodeOf, and the last, 18, is Vietnamese.
    EXPECT_EQ(names[3], "English");
    EXPECT_EQ(names.back(), "Vietnamese");
    EXPECT_EQ(terms.enabledLanguages(), names);

    ASSERT_TRUE(terms.setCurrentLanguage("Thai"));
    EXPECT_EQ(terms.currentLanguage(), "Thai");
    // Manager and term package each get their own call, so that both texts compared next are Thai.
    LocalizationManager::instance().setCurrentLanguage("th-TH");
    EXPECT_EQ(terms.translation("uiShare"), LocalizationManager::instance().getText("uiShare"));
    EXPECT_EQ(terms.translation("noSuchTerm"), "");
    EXPECT_EQ(terms.terms(), LocalizationManager::instance().keys());

    // Switching off the current language must also move away from it, and it can't be chosen
    // again. Which language takes its place is left open; 19 less one leaves 18 enabled.
    terms.setEnabled("Thai", false);
    EXPECT_EQ(terms.enabledLanguages().size(), 18u);
    EXPECT_FALSE(terms.setCurrentLanguage("Thai"));
    EXPECT_FALSE(terms.setCurrentLanguage("Klingon"));
    EXPECT_NE(terms.currentLanguage(), "Thai") << "a disabled language is left";
}

TEST(TermLocalizationTest, HoldsOnlyReadableLanguagesAndTheUnionOfTheirTerms) {
    Harness h;
    TempDir dir;
    writeFile(dir.file("fr.json"), R"({"a": "A fr", "b": "B fr"})");
    writeFile(dir.file("de.json"), R"({"b": "B de", "c": "C de"})");
    TermLocalization& terms = TermLocalization::instance();
    terms.setFolder(dir.path());
    EXPECT_EQ(terms.languages(), (std::vector<std::string>{"French", "German"}));
    // The key b is in both files but listed once, and c comes only from the German one.
    EXPECT_EQ(terms.terms(), (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_TRUE(terms.setCurrentLanguage("German"));
    EXPECT_EQ(terms.translation("c"), "C de");
    // French does hold this term, so the empty result shows that no text is borrowed from another
    // language.
    EXPECT_EQ(terms.translation("a"), "") << "a term the language lacks";

    for (const std::string& n : terms.languages()) terms.setEnabled(n, false);
    EXPECT_TRUE(terms.enabledLanguages().empty());
    // With nothing left enabled there is no current language, so even b, which both files hold,
    // gives an empty text.
    EXPECT_EQ(terms.currentLanguage(), "");
    EXPECT_EQ(terms.translation("b"), "");
}

// Underscore and hyphen both separate the region, case does not matter, and a region without its
// own entry falls to the language held: pt-PT gives the Brazilian one. When no locale matches, or
// the list is empty, the name is empty.
TEST(TermLocalizationTest, DeviceLocalesMapToTheHeldLanguages) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"en_US"}, "English"},
        {{"pt_BR"}, "Portuguese (Brazil)"},
        {{"pt-PT"}, "Portuguese (Brazil)"},
        {{"zh_TW"}, "Chinese (Simplified)"},
        {{"nb_NO"}, "Norwegian"},
        {{"in"}, "Indonesian"},
        {{"hi_IN"}, "Hindi"},
        {{"ms_MY"}, "Malay"},
        {{"TH"}, "Thai"},
        {{"sv_SE", "de_DE"}, "German"},  // the first preferred language that is held
        {{"C"}, ""},
        {{}, ""},
    };
    for (const auto& [locales, name] : cases)
        EXPECT_EQ(TermLocalization::languageForLocales(locales), name) << (locales.empty() ? "" : locales[0]);
}

}  // namespace
}  // namespace gr::test
