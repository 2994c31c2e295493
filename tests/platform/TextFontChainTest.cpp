// Which font draws which character: the fallback chain, named fonts, missing files, coverage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.hpp"
#include "platform/text/TextEngine.hpp"

namespace gr {
namespace {

// Collects the engine's error lines while alive.
struct ErrorLines {
    // Log lines at error level, in the order they were logged. Other levels are dropped in the
    // sink.
    std::vector<std::string> lines;
    ErrorLines() {
        // The sink keeps a raw `this`, so the object must stay at one address for as long as it is
        // installed. It sees nothing logged before this point.
        Log::setSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) lines.push_back(line);
        });
    }
    // The destructor body runs before `lines` is destroyed, so the sink is gone before the vector
    // it writes to.
    ~ErrorLines() { Log::setSink(nullptr); }
    // Counts lines, not occurrences: a line that holds `part` twice adds 1.
    int containing(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
};

// One engine serves all tests of this fixture, so its state carries over from one to the next.
// Tests that count error lines or need another catalog use plain TEST and make their own engine.
class TextFontChain : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine = new TextEngine(); }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }
    static TextEngine* engine;

    // The run of a one-line layout that covers the bytes of `part`.
    static const TextRun* runOf(const TextLayout& layout, const std::string& part) {
        // Finds the first occurrence as a byte offset, the unit in which runs store begin and end.
        // Pass a part that occurs once, or an earlier match is checked instead.
        const std::size_t at = layout.text.find(part);
        if (at == std::string::npos) return nullptr;
        for (const TextRun& r : layout.lines.at(0).runs)
            if (r.begin <= at && at + part.size() <= r.end) return &r;
        // Reached when the part is spread over two or more runs, which the callers treat as a
        // failure.
        return nullptr;
    }
};
TextEngine* TextFontChain::engine = nullptr;

TEST_F(TextFontChain, MixedTextIsSplitIntoRunsByProvidingFont) {
    const std::string text =
        "Cá lớn nuốt cá bé Рыбка 大鱼吃小鱼 さかな 물고기 ปลาตัวใหญ่กินปลาตัวเล็ก मछली खेलें!";
    const TextLayout layout = engine->layout(text, {});
    ASSERT_EQ(layout.lines.size(), 1u);

    struct Case {
        std::string part;
        FontSlot slot;
        std::string script;
    };
    // Slot and script are separate claims: the three Cjk entries share a slot, yet Hangul is
    // tagged Hang while kana is expected as Hani like the ideographs. The first and last parts
    // contain spaces, so they also check that a space does not split a run.
    const Case cases[] = {
        {"Cá lớn nuốt cá bé", FontSlot::Latin, "Latn"},
        {"Рыбка", FontSlot::Latin, "Cyrl"},
        {"大鱼吃小鱼", FontSlot::Cjk, "Hani"},
        {"さかな", FontSlot::Cjk, "Hani"},
        {"물고기", FontSlot::Cjk, "Hang"},
        {"ปลาตัวใหญ่กินปลาตัวเล็ก", FontSlot::Thai, "Thai"},
        {"मछली खेलें", FontSlot::Devanagari, "Deva"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        const TextRun* run = runOf(layout, c.part);
        // Fatal, because the next lines dereference the pointer.
        ASSERT_NE(run, nullptr) << "split inside the part";
        EXPECT_EQ(run->slot, c.slot);
        EXPECT_EQ(std::string(run->script.data()), c.script);
        EXPECT_GT(run->width, 0);
    }

    // Runs tile the line left to right without gaps.
    const auto& runs = layout.lines[0].runs;
    // Starts at 1 because each run is compared with the one before it. A run at x 0 with width 40
    // must be followed by one at x 40 whose first byte is the previous run's end.
    for (std::size_t i = 1; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].begin, runs[i - 1].end);
        EXPECT_EQ(runs[i].x, runs[i - 1].x + runs[i - 1].width);
    }
}

TEST_F(TextFontChain, CombiningMarksStayWithTheirBase) {
    // Vietnamese written with combining marks, Thai vowels and tone marks, Devanagari vowel signs.
    for (const std::string text : {"Vie\u0302\u0323t Nam", "\u0E19\u0E49\u0E33\u0E1B\u0E34\u0E48\u0E19",
                                   "\u0916\u0947\u0932\u0947\u0902"}) {
        SCOPED_TRACE(text);
        const TextLayout layout = engine->layout(text, {});
        ASSERT_EQ(layout.lines.size(), 1u);
        // A mark drawn from another font than its base would open a second run, so a single run
        // shows they stayed together.
        EXPECT_EQ(layout.lines[0].runs.size(), 1u);
    }
}

TEST_F(TextFontChain, ShapingFormsDevanagariConjuncts) {
    // Without shaping the virama stays visible and the comparison below would not hold, so the
    // test is skipped instead of failing.
    if (!TextEngine::hasShaping()) GTEST_SKIP() << "SDL_ttf built without HarfBuzz";
    // Shaped, KA + VIRAMA + SSA is one conjunct glyph, narrower than KA with a visible virama beside SSA.
    const int conjunct = engine->measure("\u0915\u094D\u0937", {}).width;
    // Measuring the two pieces in separate calls keeps the conjunct from forming across them.
    const int apart = engine->measure("\u0915\u094D", {}).width + engine->measure("\u0937", {}).width;
    EXPECT_LT(conjunct, apart);
}

TEST(TextFontNames, BuiltInFontIsTheDefaultChainAndUnknownNamesFallBackOnce) {
    // Declared before the engine, so errors from its constructor are caught too, and destroyed
    // after it.
    ErrorLines errors;
    TextEngine engine;
    const std::string text = "Tap to play";
    TextStyle plain;
    TextStyle builtIn;
    builtIn.font = "Arial.ttf";
    TextStyle unknown;
    unknown.font = "ComicWaves.ttf";

    const TextLayout a = engine.layout(text, plain);
    const TextLayout b = engine.layout(text, builtIn);
    // The streamed message is evaluated only when the check fails. The list is then not empty, so
    // front() is valid.
    EXPECT_EQ(errors.lines.size(), 0u) << errors.lines.front();
    EXPECT_EQ(b.width, a.width);
    EXPECT_EQ(b.lines[0].runs[0].slot, FontSlot::Latin);

    const TextLayout c = engine.layout(text, unknown);
    // A second use of the same unknown name must not log again; the counts below cover both calls.
    engine.render(text, unknown);
    EXPECT_EQ(c.width, a.width);
    EXPECT_EQ(errors.containing("ComicWaves.ttf"), 1);
    // With one line naming the font and one line in total, nothing else was reported either.
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST(TextFontFiles, MissingFontFileIsReportedAndTheRestOfTheChainWorks) {
    ErrorLines errors;
    FontCatalog catalog = FontCatalog::system();
    // Replaces the Thai entry alone; the other slots keep the files the system catalog gave them.
    catalog.slots[static_cast<std::size_t>(FontSlot::Thai)] = {{"/nonexistent/NoThai.ttf"}, {}};
    TextEngine engine(catalog);
    // No text has been laid out yet, so the report has to come from constructing the engine.
    EXPECT_EQ(errors.containing("Thai"), 1);
    EXPECT_EQ(errors.containing("/nonexistent/NoThai.ttf"), 1);
    EXPECT_TRUE(engine.fontFile(FontSlot::Thai).empty());

    const TextLayout layout = engine.layout("Score สวัสดี 分数", {});
    // The Thai word may go to another slot, but not to the one that has no file.
    for (const TextRun& r : layout.lines[0].runs) EXPECT_NE(r.slot, FontSlot::Thai);
    EXPECT_GT(layout.width, 0);
    EXPECT_NE(engine.render("Score สวัสดี 分数", {}), nullptr);
}

TEST(TextFontFiles, BoldUsesTheBoldFiles) {
    TextEngine engine;
    for (FontSlot slot : {FontSlot::Latin, FontSlot::Cjk, FontSlot::Thai, FontSlot::Devanagari}) {
        SCOPED_TRACE(fontSlotName(slot));
        // Checked first because an empty regular path would differ from a bold one and let the
        // next check pass for nothing.
        ASSERT_FALSE(engine.fontFile(slot).empty());
        EXPECT_NE(engine.fontFile(slot, true), engine.fontFile(slot));
    }
    TextStyle bold;
    bold.bold = true;
    EXPECT_GT(engine.measure("Play again", bold).width, engine.measure("Play again", {}).width);
}

TEST_F(TextFontChain, MissingCharactersListsEachUncoveredCharacterOnce) {
    // U+10FFFD is a private-use character no font has; line breaks and joiners are not drawn.
    const std::u32string missing = engine->missingCharacters("a\U0010FFFD b\n\u200D\U0010FFFD c\U000F0001");
    // U+10FFFD occurs twice in the input but is listed once, ahead of U+F0001 which comes later,
    // so the result keeps the order of first appearance.
    EXPECT_EQ(missing, std::u32string(U"\U0010FFFD\U000F0001"));
    EXPECT_TRUE(engine->missingCharacters("").empty());
}

// A sentence in each language the game offers, with the letters that set it apart.
TEST_F(TextFontChain, EveryGameLanguageIsFullyCovered) {
    const char* samples[] = {
        "简体中文：设置、商店、继续游戏！",                 // zh-CN
        "Dansk: Indstillinger, æøå ÆØÅ",                 // da
        "Nederlands: Instellingen, één ĳs",               // nl
        "English: Settings, Shop, Play",                  // en
        "Français : Paramètres, œuf, ça, « ê »",         // fr
        "Deutsch: Einstellungen, Größe, Ä Ö Ü ß",         // de
        "हिन्दी: सेटिंग्स, दुकान, फिर से खेलें",                    // hi-IN
        "Bahasa Indonesia: Pengaturan, Toko",             // id
        "Italiano: Impostazioni, più è",                   // it-IT
        "日本語：設定、ショップ、もう一度プレイ",           // ja-JP
        "한국어: 설정, 상점, 다시 하기",                    // ko
        "Bahasa Melayu: Tetapan, Kedai",                  // ms
        "Norsk: Innstillinger, blåbær",                   // no
        "Português: Configurações, ação, não",            // pt
        "Русский: Настройки, Магазин, Ёжик",              // ru
        "Español: Configuración, ¿Jugar? ¡Sí! ñ",         // es
        "ภาษาไทย: การตั้งค่า ร้านค้า เล่นอีกครั้ง",           // th-TH
        "Türkçe: Ayarlar, Mağaza, İğşçöü ı",              // tr
        "Tiếng Việt: Cài đặt, Cửa hàng, Chơi lại, Được thưởng",  // vi
    };
    // Bold text comes from other files, whose coverage can differ from the regular ones, so both
    // weights are asked.
    for (bool bold : {false, true}) {
        for (const char* s : samples) {
            SCOPED_TRACE(s);
            EXPECT_TRUE(engine->missingCharacters(s, bold).empty());
        }
    }
}

}  // namespace
}  // namespace gr
