// The local date-time and its text form: written once into the store at the
// first start, read back on a later run, and counted in whole days.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/DateTime.hpp"
#include "platform/Registry.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

// The first-start clock of the settings holder: writes the start time once and
// measures the whole days since then on every start.
class FirstPlayClock : public Component {
    GR_COMPONENT(FirstPlayClock)
public:
    // A value that no test expects, so a start() that did not run or could not parse the text is
    // not mistaken for zero days.
    long long days = -999;
    bool parsed = false;
    void start() override {
        Store& s = world().store;
        // Read once and used both for storing and for counting, so the first start measures
        // exactly 0 days from itself.
        DateTime now = DateTime::now();
        if (!s.hasKey("keyDayLastPlay")) s.setString("keyDayLastPlay", now.toString());
        // Even the first start reads back the text it has just stored, so each run takes the same
        // path through the parser.
        if (auto first = DateTime::parse(s.getString("keyDayLastPlay"))) {
            parsed = true;
            days = DateTime::daysBetween(*first, now);
        }
    }
};
GR_REGISTER_COMPONENT(FirstPlayClock);

TEST(DateTimeText, TheFirstStartIsStoredAndCountedOnLaterRuns) {
    TempDir dir;
    HarnessOptions o;
    // The three harnesses below share this file and so act as three runs of one installation. Each
    // is closed by its block before the next one opens.
    o.storePath = dir.file("settings.db");
    DateTime::FixedNow clock(DateTime{2026, 12, 23, 7, 20, 58});
    {
        Harness h(o);
        ASSERT_TRUE(h.load("device/FirstPlay"));
        h.frame();
        EXPECT_EQ(h.store().getString("keyDayLastPlay"), "12/23/2026 07:20:58");
        EXPECT_EQ(h.get<FirstPlayClock>("Settings")->days, 0);
    }
    // 172799 seconds have passed, which is one whole day and a remainder that is dropped. The
    // single second added later makes it 172800, exactly two days.
    clock.advance(2 * 86400 - 1);  // a second short of two days
    {
        Harness h(o);
        ASSERT_TRUE(h.load("device/FirstPlay"));
        h.frame();
        EXPECT_EQ(h.get<FirstPlayClock>("Settings")->days, 1);
    }
    clock.advance(1);
    {
        Harness h(o);
        ASSERT_TRUE(h.load("device/FirstPlay"));
        h.frame();
        EXPECT_EQ(h.get<FirstPlayClock>("Settings")->days, 2);
        EXPECT_EQ(h.store().getString("keyDayLastPlay"), "12/23/2026 07:20:58");  // never rewritten
    }
}

TEST(DateTimeText, RoundTripIsExactToTheSecond) {
    // Leap day, turn of the century and the first and last year the four digits can hold: the
    // places where a calendar calculation is likely to slip.
    const DateTime cases[] = {
        {2026, 12, 23, 7, 20, 58}, {2024, 2, 29, 23, 59, 59}, {2000, 1, 1, 0, 0, 0},
        {1999, 12, 31, 12, 0, 1},  {1, 1, 1, 0, 0, 0},        {9999, 12, 31, 23, 59, 59},
        {2026, 3, 29, 2, 30, 0},   // inside a daylight-saving gap in Europe: still a valid wall-clock text
    };
    for (const DateTime& t : cases) {
        std::string text = t.toString();
        auto back = DateTime::parse(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, t) << text;
        EXPECT_EQ(back->toString(), text);
        EXPECT_EQ(DateTime::fromSeconds(t.toSeconds()), t) << text;
    }
    EXPECT_EQ(DateTime({2026, 12, 23, 7, 20, 58}).toString(), "12/23/2026 07:20:58");
    DateTime now = DateTime::now();
    EXPECT_TRUE(now.valid());
    // This holds even for the real clock, because now() must carry no fraction of a second that
    // the text would lose.
    EXPECT_EQ(DateTime::parse(now.toString()), now);
    EXPECT_EQ(DateTime::parse("1/5/2026 7:03:09"), (DateTime{2026, 1, 5, 7, 3, 9}));  // short fields, by hand
}

TEST(DateTimeText, BadTextIsAnErrorNeverACrash) {
    // The format is matched from the first character to the last, so extra blanks, a trailing
    // newline or an AM mark are refused. Ranges follow the calendar: 02/29/2025 fails because 2025
    // is no leap year, and the month with 20 digits must not overflow.
    const char* bad[] = {
        "",
        "12/23/2026",
        "12/23/2026 07:20",
        "12/23/2026 07:20:58 AM",
        "12/23/2026  07:20:58",
        " 12/23/2026 07:20:58",
        "13/01/2026 00:00:00",
        "00/10/2026 00:00:00",
        "02/29/2025 00:00:00",
        "04/31/2026 00:00:00",
        "12/23/2026 24:00:00",
        "12/23/2026 23:60:00",
        "12/23/2026 23:59:60",
        "12/23/0000 00:00:00",
        "12/23/26 07:20:58",
        "123/23/2026 07:20:58",
        "99999999999999999999/1/2026 00:00:00",
        "2026-12-23 07:20:58",
        "ab/cd/efgh ij:kl:mn",
        "12/23/2026 07:20:58\n",
        "-1/23/2026 07:20:58",
    };
    for (const char* text : bad) {
        std::string why;
        EXPECT_FALSE(DateTime::parse(text, &why).has_value()) << "\"" << text << "\"";
        EXPECT_FALSE(why.empty()) << "\"" << text << "\"";
    }
    // The explicit length keeps the null byte in the view. Without it the text would end after the
    // date and merely repeat an earlier case.
    EXPECT_FALSE(DateTime::parse(std::string_view("12/23/2026\0 07:20:58", 19)).has_value());
}

TEST(DateTimeText, WholeDaysAreTruncatedTowardZero) {
    const DateTime base{2026, 12, 23, 7, 20, 58};
    struct Case {
        long long seconds;
        long long days;
    };
    // -36 hours are -1.5 days and give -1, where rounding down would give -2.
    const Case cases[] = {
        {0, 0},          {86399, 0},       {86400, 1},       {2 * 86400 - 1, 1},
        {2 * 86400, 2},  {-1, 0},          {-86399, 0},      {-86400, -1},
        {-36 * 3600, -1}, {400LL * 86400, 400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTime::daysBetween(base, base.addSeconds(c.seconds)), c.days) << c.seconds << " s";
    // Across a leap day and the turn of a year.
    EXPECT_EQ(DateTime::daysBetween({2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 12, 0, 0}), 2);
    // Midnight and the new year pass in between, but 23:59:59 is still less than a day: elapsed
    // time counts, not calendar dates.
    EXPECT_EQ(DateTime::daysBetween({2026, 12, 31, 23, 0, 0}, {2027, 1, 1, 22, 59, 59}), 0);
    EXPECT_EQ(base.addDays(10).toString(), "01/02/2027 07:20:58");
}

TEST(DateTimeText, ClockCanBeFixedByTestsAndByTheEnvironment) {
    {
        DateTime::FixedNow outer(DateTime{2030, 1, 1, 0, 0, 0});
        {
            // The guards nest: the inner one hides the outer one, and its end brings the outer
            // time back instead of the real clock.
            DateTime::FixedNow inner(DateTime{2031, 6, 1, 12, 0, 0});
            EXPECT_EQ(DateTime::now().year, 2031);
        }
        EXPECT_EQ(DateTime::now(), (DateTime{2030, 1, 1, 0, 0, 0}));
    }
    // Set after both guards have ended, so the variable is the one source of a fixed time left.
    setenv("GULPREEF_NOW", "07/04/2029 09:15:00", 1);
    EXPECT_EQ(DateTime::now(), (DateTime{2029, 7, 4, 9, 15, 0}));
    unsetenv("GULPREEF_NOW");
    EXPECT_NE(DateTime::now().year, 2029);
}

}  // namespace
}  // namespace gr::test
