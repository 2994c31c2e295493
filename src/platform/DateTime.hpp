#pragma once
// Local wall-clock date and time to the second, with one fixed text form
// ("12/23/2026 07:20:58": month/day/year, 24-hour) that parses back exactly.
// Differences count civil seconds, so a daylight-saving change in between does
// not move a day boundary.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace gr {

struct DateTime {
    int year = 1970, month = 1, day = 1;  // year 1..9999
    int hour = 0, minute = 0, second = 0;

    // The device's local time, unless a test or GULPREEF_NOW (in the text form) fixes it.
    static DateTime now();
    // "MM/DD/YYYY HH:MM:SS".
    std::string toString() const;
    // The text form (one-digit month, day and hour are accepted too). Bad text,
    // or a date that does not exist, gives nothing and, if asked, the reason.
    static std::optional<DateTime> parse(std::string_view text, std::string* error = nullptr);

    bool valid() const;
    long long toSeconds() const;  // civil seconds since 1970-01-01 00:00:00
    static DateTime fromSeconds(long long s);
    DateTime addSeconds(long long s) const { return fromSeconds(toSeconds() + s); }
    DateTime addDays(long long d) const { return addSeconds(d * 86400); }
    // Whole days from `from` to `to`, truncated toward zero (negative when `to` is earlier).
    static long long daysBetween(const DateTime& from, const DateTime& to);

    auto operator<=>(const DateTime&) const = default;

    class FixedNow;
};

// Fixes DateTime::now() while it lives (tests).
class DateTime::FixedNow {
public:
    explicit FixedNow(const DateTime& at);
    ~FixedNow();
    FixedNow(const FixedNow&) = delete;
    FixedNow& operator=(const FixedNow&) = delete;
    void set(const DateTime& at);
    void advance(long long seconds);

private:
    std::optional<DateTime> previous_;
};

}  // namespace gr
