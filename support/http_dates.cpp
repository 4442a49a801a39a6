// support/http_dates.cpp: FormatRfc1123Date, ParseRfc1123Date and ParseRfc850Date.
#include "support/http_dates.h"

#include "support/str_format.h"

#include <cctype>
#include <cstring>

namespace varnoth {
namespace {

// Indexed by tm_mon (0 for January). FormatRfc1123Date prints from it, and Cursor::Month matches
// against it case-sensitively.
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Indexed by tm_wday, with 0 for Sunday.
constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// A read position over the date text that only moves forward; reads at the end see '\0', so every
// step stops at the end instead of failing.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) {}
    bool AtEnd() const { return at_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
    void Skip(bool (*what)(char)) {
        while (!AtEnd() && what(text_[at_]))
            ++at_;
    }
    void SkipUntil(bool (*what)(char)) {
        while (!AtEnd() && !what(text_[at_]))
            ++at_;
    }
    /// Up to maxDigits digits as a number; -1 when there is none.
    int Number(int maxDigits) {
        // Starts at -1 so that no digit can be told apart from a zero. For "08:" with maxDigits 2
        // it becomes 0, then 8, and stops at ':'; a third digit is left for the next read.
        int value = -1;
        for (int i = 0; i < maxDigits && IsDigit(Peek()); ++i, ++at_)
            value = (value < 0 ? 0 : value * 10) + (text_[at_] - '0');
        return value;
    }
    /// A month abbreviation (0-11), -1 when the next three letters are none.
    int Month() {
        // Skips whatever comes before the month, such as the '-' of "06-Nov-94" or a blank; a name
        // that is not one of the twelve leaves the cursor on it.
        SkipUntil(IsLetter);
        if (text_.size() - at_ < 3)
            return -1;
        for (int m = 0; m < 12; ++m)
            if (text_.substr(at_, 3) == kMonths[m]) {
                at_ += 3;
                return m;
            }
        return -1;
    }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

bool IsBlank(char c) {
    return c == ' ';
}
bool IsNotDigit(char c) {
    return !IsDigit(c);
}
bool IsDigitChar(char c) {
    return IsDigit(c);
}

// Gregorian rule: 2000 is a leap year, 1900 is not.
bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Weekday of 1 January (0 Sunday).
int NewYearWeekday(int year) {
    // Going through timegm and back through gmtime_r fills tm_wday from the day count.
    std::tm day{};
    day.tm_year = year - 1900;
    day.tm_mday = 1;
    const std::time_t time = ::timegm(&day);
    std::tm out{};
    ::gmtime_r(&time, &out);
    return out.tm_wday;
}

// Each candidate year is checked on both its leap flag and its 1 January weekday, so day, month
// and weekday fields fall on the same calendar; when no year in range matches, the year comes back
// unchanged.
int SubstituteYear(int year) {
    if (year >= 1970 && year <= 2037)
        return year;
    const bool leap = IsLeap(year);
    const int weekday = NewYearWeekday(year);
    if (year < 1970) {
        for (int y = 1970; y <= 2037; ++y)
            if (IsLeap(y) == leap && NewYearWeekday(y) == weekday)
                return y;
    } else {
        for (int y = 2037; y >= 1970; --y)
            if (IsLeap(y) == leap && NewYearWeekday(y) == weekday)
                return y;
    }
    return year;
}

std::time_t Convert(std::tm& day, std::tm* fields) {
    // *fields gets the fields as parsed, not normalised, because timegm works on a separate copy;
    // tm_yday and tm_isdst are -1 there.
    day.tm_yday = -1;
    day.tm_isdst = -1;
    if (fields != nullptr)
        *fields = day;
    std::tm copy = day;
    return ::timegm(&copy);
}

// Hours, minutes and seconds: digit groups separated by anything else.
bool ReadTime(Cursor& in, std::tm& day) {
    // For "08:49:37" the three numbers are 8, 49 and 37. Any non-digits between the groups are
    // skipped, so "08.49.37" reads the same; a missing group leaves -1, and the call fails.
    in.SkipUntil(IsDigitChar);
    day.tm_hour = in.Number(2);
    in.Skip(IsNotDigit);
    day.tm_min = in.Number(2);
    in.Skip(IsNotDigit);
    day.tm_sec = in.Number(2);
    return day.tm_hour >= 0 && day.tm_min >= 0 && day.tm_sec >= 0;
}

} // namespace

std::string FormatRfc1123Date(std::time_t time) {
    std::tm day{};
    ::gmtime_r(&time, &day);
    // Example: time 0 gives "Thu, 1 Jan 1970 00:00:00 GMT".
    return strformat("%s, %d %s %04d %02d:%02d:%02d GMT", kDays[day.tm_wday], day.tm_mday,
                     kMonths[day.tm_mon], day.tm_year + 1900, day.tm_hour, day.tm_min, day.tm_sec);
}

std::time_t ParseRfc1123Date(std::string_view text, std::tm* fields) {
    Cursor in(text);
    std::tm day{};
    // Skips the weekday and comma. For "Tue, 8 Dec 2026 08:03:46 GMT" this reads day 8, month 11
    // and year 2026, then the time.
    in.SkipUntil(IsDigitChar);
    day.tm_mday = in.Number(2);
    day.tm_mon = in.Month();
    in.Skip(IsBlank);
    int year = in.Number(4);
    if (day.tm_mday < 1 || day.tm_mon < 0 || year < 0 || !ReadTime(in, day))
        return -1;
    // A two-digit "26" becomes 2026; a three-digit "994" becomes 1994.
    if (year < 100)
        year += 2000;
    else if (year < 1000)
        year += 1000;
    day.tm_year = SubstituteYear(year) - 1900;
    return Convert(day, fields);
}

std::time_t ParseRfc850Date(std::string_view text, std::tm* fields) {
    Cursor in(text);
    std::tm day{};
    // Skips the first word (the weekday) and the blanks around it; the next character decides the
    // form.
    in.Skip(IsBlank);
    in.SkipUntil(IsBlank);
    in.Skip(IsBlank);
    int year = -1;
    // RFC 850: "06-Nov-94" gives day 6, month 10 and year 94.
    if (IsDigit(in.Peek())) {
        day.tm_mday = in.Number(2);
        day.tm_mon = in.Month();
        in.SkipUntil(IsDigitChar);
        year = in.Number(4);
        if (!ReadTime(in, day))
            return -1;
    } else {
        // asctime: "Nov  6 08:49:37 1994" gives month 10, day 6, the time, then year 1994.
        day.tm_mon = in.Month();
        in.SkipUntil(IsDigitChar);
        day.tm_mday = in.Number(2);
        if (!ReadTime(in, day))
            return -1;
        in.SkipUntil(IsDigitChar);
        year = in.Number(4);
    }
    if (day.tm_mday < 1 || day.tm_mon < 0 || year < 0)
        return -1;
    // tm_year counts from 1900: 1994 becomes 94, and 94 stays 94.
    day.tm_year = year >= 1000 ? year - 1900 : year;
    return Convert(day, fields);
}

} // namespace varnoth
