// Line wrapping: only at real break points, never wider than the box, explicit newlines.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/text/LineBreaker.hpp"
#include "platform/text/TextEngine.hpp"
#include "support/IcuBoundaries.hpp"

namespace gr {
namespace {

using test::icuBoundaries;

bool isSpace(char c) { return c == ' '; }

// The engine is shared by the tests of this fixture; the helper compares byte offsets in the
// layout's own copy of the text.
class TextWrap : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine = new TextEngine(); }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }
    static TextEngine* engine;

    // Checks that the lines of a wrapped layout hold the whole text in order, with
    // nothing but spaces dropped at the breaks.
    static void expectLinesTileText(const TextLayout& L) {
        // The first byte that no line has accounted for yet.
        std::size_t pos = 0;
        for (const TextLine& line : L.lines) {
            while (pos < line.begin) {
                EXPECT_TRUE(isSpace(L.text[pos]) || L.text[pos] == '\n') << "lost byte " << pos;
                ++pos;
            }
            // The loop above just moves forward, so a line that starts before `pos` fails here as
            // an overlap.
            EXPECT_EQ(line.begin, pos);
            pos = line.end;
        }
        while (pos < L.text.size()) EXPECT_TRUE(isSpace(L.text[pos++]));
    }
};
TextEngine* TextWrap::engine = nullptr;

TEST_F(TextWrap, BreaksOnlyAtLineBreakOpportunitiesAndNeverBeyondTheWidth) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"Thai", "ปลาตัวเล็กว่ายน้ำอยู่ในทะเลสีฟ้าและกินปลาที่เล็กกว่าเพื่อเติบโตให้ใหญ่ขึ้นทุกวัน"},
        {"Chinese", "小鱼在蓝色的大海里游来游去，吃掉比自己小的鱼，一天天长大。"},
        {"Japanese", "小さな魚は青い海を泳ぎ、自分より小さい魚を食べて、毎日少しずつ大きくなります。"},
        {"Vietnamese", "Con cá nhỏ bơi trong biển xanh và ăn những con cá nhỏ hơn để lớn lên mỗi ngày."},
        {"Hindi", "छोटी मछली नीले समुद्र में तैरती है और बड़ी होने के लिए छोटी मछलियाँ खाती है।"},
    };
    for (const Case& c : cases) {
        // ICU's own line boundaries serve as an independent reference for where a line may start.
        const std::set<std::size_t> breaks = icuBoundaries(c.text, UBRK_LINE);
        for (int width : {90, 160, 260}) {
            SCOPED_TRACE(std::string(c.name) + " at width " + std::to_string(width));
            TextStyle style;
            style.size = 20;
            style.width = width;
            const TextLayout L = engine->layout(c.text, style);
            // With a single line there would be no break to check, so that case counts as a
            // failure of the setup.
            ASSERT_GT(L.lines.size(), 1u);
            EXPECT_FALSE(L.overflow);
            for (std::size_t i = 0; i < L.lines.size(); ++i) {
                const TextLine& line = L.lines[i];
                EXPECT_LE(line.width, width);
                EXPECT_GT(line.width, 0);
                // The first line starts at the beginning of the text, which is not a break.
                if (i > 0) { EXPECT_TRUE(breaks.count(line.begin)) << "line " << i << " starts inside a word"; }
            }
            expectLinesTileText(L);
        }
    }
}

TEST_F(TextWrap, GreedyFillTakesTheBreakThatJustFits) {
    TextStyle style;
    const int full = engine->measure("Play again", style).width;
    // Pins the limit from both sides: a box exactly as wide as the text keeps one line, and one
    // pixel less moves the last word down.
    style.width = full;
    EXPECT_EQ(engine->layout("Play again", style).lines.size(), 1u);
    style.width = full - 1;
    const TextLayout L = engine->layout("Play again", style);
    ASSERT_EQ(L.lines.size(), 2u);
    // The space at the break belongs to neither line, so the two spans do not touch.
    EXPECT_EQ(L.text.substr(L.lines[0].begin, L.lines[0].end - L.lines[0].begin), "Play");
    EXPECT_EQ(L.text.substr(L.lines[1].begin, L.lines[1].end - L.lines[1].begin), "again");
    EXPECT_FALSE(L.wordCut);
}

// A long unbreakable word costs measuring work in proportion to its length, and
// the cuts still hold when a piece is wider than the sum of its letters.
TEST(LongWord, IsCutWithLinearMeasuringIntoLinesThatFit) {
    struct Case {
        const char* what;
        int extraPerPiece;  // a piece measures wider than its letters by this much
    };
    // In the kerned case 30 letters measure 303 and no longer fit into 300, though their separate
    // widths add up to exactly 300. 29 letters measure 293. The plain case fits 30.
    for (const Case c : {Case{"plain", 0}, Case{"kerned", 3}}) {
        for (std::size_t n : {2000u, 40000u}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(n));
            const std::string text = "go " + std::string(n, 'w') + " end";
            std::size_t measured = 0;
            // Stands in for the font and adds up the bytes it is asked about, which turns the cost
            // of wrapping into a number that does not depend on the machine.
            auto measure = [&](std::size_t b, std::size_t e) {
                measured += e - b;
                return int(e - b) * 10 + (e > b ? c.extraPerPiece : 0);
            };
            LineBreaker breaker;
            const std::vector<LineSpan> lines = breaker.wrap(text, 0, text.size(), 300, measure);
            // For 40000 letters the limit is 8 * 40007 = 320056 bytes. Measuring the whole rest of
            // the word again for every line of 30 would take about 27 million. The check comes
            // before the loop below, which adds to the same counter.
            EXPECT_LT(measured, 8 * text.size()) << "measured again for every line";
            ASSERT_GT(lines.size(), n / 30);
            // `next` is the end of the previous line, and `cuts` counts the lines flagged as
            // ending inside a word.
            std::size_t next = 0, cuts = 0;
            for (const LineSpan& l : lines) {
                EXPECT_LE(measure(l.begin, l.end), 300);
                EXPECT_LE(l.begin, next + 1);  // only a space is dropped
                next = l.end;
                cuts += l.cut;
            }
            // The last line must reach the end of the text, so the tail after the long word is not
            // lost.
            EXPECT_EQ(next, text.size());
            EXPECT_EQ(cuts, lines.size() - 2) << "every line that ends inside the word says so";
        }
    }
}

TEST_F(TextWrap, WordWiderThanTheBoxIsCutBetweenCharacters) {
    const std::string word = "Supercalifragilisticexpialidocious";
    // Boundaries of user-perceived characters, the places where a word may be cut when it has no
    // line break inside.
    const std::set<std::size_t> clusters = icuBoundaries(word, UBRK_CHARACTER);
    TextStyle style;
    style.width = 70;
    style.outline = 2;  // the outline takes room from the lines
    const TextLayout L = engine->layout(word, style);
    ASSERT_GT(L.lines.size(), 2u);
    EXPECT_TRUE(L.wordCut);
    // Every line is within the width, but a layout that had to cut a word still counts as not
    // fitting.
    EXPECT_FALSE(L.fits());
    for (const TextLine& line : L.lines) {
        // The outline of 2 on both sides leaves 66 of the 70 pixels.
        EXPECT_LE(line.width, 70 - 4);
        EXPECT_TRUE(clusters.count(line.begin));
    }
    expectLinesTileText(L);
}

TEST_F(TextWrap, ExplicitNewlinesStartNewLines) {
    TextStyle wrapped;
    wrapped.width = 500;
    // A newline must start a line whether or not a box width turns wrapping on.
    for (const TextStyle& style : {TextStyle{}, wrapped}) {
        // In the second text each "\\r\\n" pair counts as one break; taken as two it would give
        // seven lines instead of four.
        for (const std::string text : {"Level 1\nScore\n\n你好", "Level 1\r\nScore\r\n\r\n你好"}) {
            const TextLayout L = engine->layout(text, style);
            ASSERT_EQ(L.lines.size(), 4u);
            EXPECT_EQ(L.text.substr(L.lines[0].begin, L.lines[0].end - L.lines[0].begin), "Level 1");
            EXPECT_EQ(L.text.substr(L.lines[1].begin, L.lines[1].end - L.lines[1].begin), "Score");
            // An empty line is kept as a span of no bytes and no width, and it takes a full line
            // height like the others.
            EXPECT_EQ(L.lines[2].begin, L.lines[2].end);
            EXPECT_EQ(L.lines[2].width, 0);
            EXPECT_GT(L.lines[3].width, 0);
            for (std::size_t i = 1; i < 4; ++i)
                EXPECT_EQ(L.lines[i].baseline - L.lines[i - 1].baseline, L.lineHeight);
            EXPECT_EQ(L.contentHeight, 4 * L.lineHeight);
        }
    }
}

TEST_F(TextWrap, WithoutABoxWidthTextStaysOnOneLine) {
    const std::string text = "A rather long caption that would wrap in any box";
    TextStyle noBox;
    TextStyle noWrap;
    noWrap.width = 100;
    // The box stays, but lines are no longer broken to fit it.
    noWrap.wrap = false;
    EXPECT_EQ(engine->layout(text, noBox).lines.size(), 1u);
    const TextLayout clipped = engine->layout(text, noWrap);
    EXPECT_EQ(clipped.lines.size(), 1u);
    // The width reported is that of the box and not of the text, so this flag is what tells the
    // caller that the line sticks out.
    EXPECT_TRUE(clipped.overflow);
    EXPECT_EQ(clipped.width, 100);
}

}  // namespace
}  // namespace gr
