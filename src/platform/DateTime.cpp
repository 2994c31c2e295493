/*
 * Converts between calendar fields, text and a count of civil seconds, with the day count as the
 * bridge: arithmetic goes from fields to seconds and back to fields. The current time comes from a
 * fixed value if one is set, then from the environment, then from the system clock. The fixed
 * value is one global shared by every caller.
 */
#include "platform/DateTime.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/Log.hpp"

namespace gr {

namespace {
std::optional<DateTime> g_fixedNow;

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    // The month must already be 1..12, as it indexes the table; valid() tests the month before it
    // calls this.
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last.
    y -= m <= 2;
    long long era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = unsigned(y - era * 400);
    unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 -
    // 719468 is 0.
    return era * 146097 + (long long)doe - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    unsigned doe = unsigned(z - era * 146097);
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long yy = (long long)yoe + era * 400;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March as 0, so 9 is December and 10 is January; the next line then
    // moves January and February into the following year.
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}

// Reads minDigits..maxDigits decimal digits at text[pos].
bool readNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& out) {
    int n = 0, value = 0;
    while (pos < text.size() && n < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++n;
    }
    // At most four digits are asked for, so the value cannot overflow. The position has moved even
    // on failure, so callers must give up rather than retry.
    out = value;
    return n >= minDigits;
}

bool readChar(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}
}  // namespace

bool DateTime::valid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

DateTime DateTime::now() {
    if (g_fixedNow) return *g_fixedNow;
    if (const char* env = std::getenv("GULPREEF_NOW"); env && *env) {
        std::string why;
        if (auto t = parse(env, &why)) return *t;
        // The variable is parsed again on every call, but a bad value is logged only once per
        // process.
        static bool warned = false;
        if (!warned) Log::error(std::string("GULPREEF_NOW: ") + why + "; using the clock");
        warned = true;
    }
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            std::min(local.tm_sec, 59)};  // a leap second reads as :59
}

std::string DateTime::toString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::parse(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<DateTime> {
        if (error) {
            std::string message = "\"";
            message += text.substr(0, 64);
            message += "\" is not a date-time (";
            message += why;
            message += ")";
            *error = std::move(message);
        }
        return std::nullopt;
    };
    DateTime t;
    std::size_t p = 0;
    if (!readNumber(text, p, 1, 2, t.month) || !readChar(text, p, '/') || !readNumber(text, p, 1, 2, t.day) ||
        !readChar(text, p, '/') || !readNumber(text, p, 4, 4, t.year))
        return fail("expected month/day/year");
    if (!readChar(text, p, ' ') || !readNumber(text, p, 1, 2, t.hour) || !readChar(text, p, ':') ||
        !readNumber(text, p, 2, 2, t.minute) || !readChar(text, p, ':') || !readNumber(text, p, 2, 2, t.second))
        return fail("expected hours:minutes:seconds after the date");
    if (p != text.size()) return fail("unexpected text after the time");
    // Digit counts alone let "02/30/2026 10:00:00" through; the calendar check refuses it.
    if (!t.valid()) return fail("no such date or time");
    return t;
}

long long DateTime::toSeconds() const {
    return daysFromCivil(year, unsigned(month), unsigned(day)) * 86400 + hour * 3600LL + minute * 60LL + second;
}

DateTime DateTime::fromSeconds(long long s) {
    // Rounds down for times before 1970, so that the rest stays in 0..86399: -1 gives day -1 and
    // rest 86399, which is 12/31/1969 23:59:59.
    long long days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    long long rest = s - days * 86400;
    DateTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = int(rest / 3600);
    t.minute = int(rest / 60 % 60);
    t.second = int(rest % 60);
    return t;
}

long long DateTime::daysBetween(const DateTime& from, const DateTime& to) {
    // Counts full 24-hour spans, not date changes: from 12:00:00 to 11:59:59 the next day is 86399
    // seconds, hence 0.
    return (to.toSeconds() - from.toSeconds()) / 86400;  // C++ division truncates toward zero
}

// The earlier value is saved before it is replaced, so nested instances restore correctly when
// they end in reverse order.
DateTime::FixedNow::FixedNow(const DateTime& at) : previous_(g_fixedNow) { g_fixedNow = at; }
DateTime::FixedNow::~FixedNow() { g_fixedNow = previous_; }
void DateTime::FixedNow::set(const DateTime& at) { g_fixedNow = at; }
void DateTime::FixedNow::advance(long long seconds) {
    if (g_fixedNow) g_fixedNow = g_fixedNow->addSeconds(seconds);
}

}  // namespace gr
