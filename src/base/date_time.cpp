/*
 * Implements time spans and calendar dates as 64-bit counts of ticks, ten million to the second,
 * with dates counted from the start of year 1. Calendar fields are worked out from the ticks
 * through std::chrono on demand, and TicksOf goes the other way for the constructor and Parse.
 * Span arithmetic is checked and throws on overflow. A DateTime carries no mark of its zone, so
 * the caller must know whether it holds local or universal time.
 */
#include "base/date_time.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "base/error.h"
#include "base/numbers.h"
#include "base/pattern.h"
#include "base/strings.h"

namespace rivod::base {
namespace {

// The distance between the two day counts in use: ticks start at year 1, std::chrono's days at
// 1970.
constexpr std::int64_t kUnixEpochDays = DateTime::kUnixEpochTicks / TimeSpan::kTicksPerDay;
// The first tick that is no longer a valid date, so comparisons with it exclude it.
constexpr std::int64_t kEndOfYear9999 = 3'652'059 * TimeSpan::kTicksPerDay;
constexpr std::size_t kFractionDigits = 7;

[[noreturn]] void ThrowSpanTooLong() {
    throw Error("the time span is out of range");
}

// For counts with a fraction: 1.5 milliseconds become 15,000 ticks. The test is a negated "less
// than" so that NaN fails it as well; converting NaN or a value beyond the range to an integer
// would be undefined.
TimeSpan Scaled(double count, std::int64_t ticksEach) {
    const double ticks = std::round(count * static_cast<double>(ticksEach));
    if (!(std::abs(ticks) < 0x1p63)) ThrowSpanTooLong();
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

// The whole-number counterpart of Scaled, exact where a double would round.
TimeSpan Multiplied(std::int64_t count, std::int64_t ticksEach) {
    std::int64_t ticks = 0;
    if (__builtin_mul_overflow(count, ticksEach, &ticks)) ThrowSpanTooLong();
    return TimeSpan(ticks);
}

// The division drops the time of day. Ticks are never negative, so rounding towards zero is
// rounding down.
std::chrono::year_month_day Calendar(DateTime time) {
    return std::chrono::sys_days(std::chrono::days(time.Ticks() / TimeSpan::kTicksPerDay - kUnixEpochDays));
}

// Gives nothing for a date or time that doesn't exist. The ranges are checked first because
// std::chrono's month and day hold only small numbers; date.ok() then refuses what depends on the
// month, such as 29 February 2023.
std::optional<std::int64_t> TicksOf(int year, int month, int day, int hour, int minute, int second) {
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    if (!within(year, 1, 9999) || !within(month, 1, 12) || !within(day, 1, 31)) return std::nullopt;
    if (!within(hour, 0, 23) || !within(minute, 0, 59) || !within(second, 0, 59)) return std::nullopt;
    const std::chrono::year_month_day date = std::chrono::year(year) / month / day;
    if (!date.ok()) return std::nullopt;
    const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + kUnixEpochDays;
    return days * TimeSpan::kTicksPerDay + ((hour * 60 + minute) * 60 + second) * TimeSpan::kTicksPerSecond;
}

// The offset, daylight saving included, that holds at this moment, positive east of Greenwich. It
// is zero when the system can't convert the time.
TimeSpan ZoneOffsetAt(DateTime universal) {
    const std::time_t seconds = universal.UnixSeconds();
    std::tm local{};
    return localtime_r(&seconds, &local) ? Multiplied(local.tm_gmtoff, TimeSpan::kTicksPerSecond) : TimeSpan();
}

// Expects a value of 0 or more, since the zeros would go in front of a minus sign. A longer number
// is not cut.
std::string Padded(std::int64_t value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::string Name(std::string_view name, std::size_t run) {
    return std::string(run == 3 ? name.substr(0, 3) : name);
}

/// What a run of one pattern letter stands for.
std::string Field(DateTime time, char letter, std::size_t run) {
    static constexpr std::string_view kMonths[] = {"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
    static constexpr std::string_view kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
    const std::size_t width = std::min<std::size_t>(run, 2);
    switch (letter) {
        // One or two letters give the year within its century, without or with a leading zero:
        // 2005 is "5" for "y", "05" for "yy" and "2005" for "yyyy".
        case 'y': return Padded(run <= 2 ? time.Year() % 100 : time.Year(), run);
        case 'M': return run <= 2 ? Padded(time.Month(), run) : Name(kMonths[time.Month() - 1], run);
        case 'd': return run <= 2 ? Padded(time.Day(), run) : Name(kDays[time.DayOfWeek()], run);
        case 'H': return Padded(time.Hour(), width);
        // Maps 0 to 12, 12 to 12 and 13 to 1, as a twelve-hour clock shows them.
        case 'h': return Padded((time.Hour() + 11) % 12 + 1, width);
        case 'm': return Padded(time.Minute(), width);
        case 's': return Padded(time.Second(), width);
        // The width is a count of characters here: "t" gives "A" and "tt" gives "AM".
        case 't': return std::string(time.Hour() < 12 ? "AM" : "PM", width);
        case 'f':
            if (run > kFractionDigits) throw Error("a time has only {0} fraction digits", kFractionDigits);
            // Padded first, so that leading zeros count, then cut without rounding: 0.0625 seconds
            // are 625,000 ticks, "0625000", and "fff" gives "062".
            return Padded(time.Ticks() % TimeSpan::kTicksPerSecond, kFractionDigits).substr(0, run);
        default: return std::string(run, letter);
    }
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return Scaled(milliseconds, kTicksPerMillisecond);
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // Whole seconds are scaled apart, since a time stamp's ticks have more digits than a double.
    const double whole = std::trunc(seconds);
    // Both parts carry the sign: -1.25 is -10,000,000 ticks and -2,500,000 ticks.
    return Multiplied(Saturate<std::int64_t>(whole), kTicksPerSecond) + Scaled(seconds - whole, kTicksPerSecond);
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromSeconds(minutes * 60);
}

TimeSpan TimeSpan::FromHours(double hours) {
    return FromSeconds(hours * 3600);
}

TimeSpan TimeSpan::FromDays(double days) {
    return FromSeconds(days * 86400);
}

// The sign is written once in front and every part without it, so -1.5 seconds read
// "-00:00:01.5000000". Days and the fraction appear only when they aren't zero.
std::string TimeSpan::ToString() const {
    std::string text = m_ticks < 0 ? "-" : "";
    if (Days() != 0) text += Format("{0}.", std::abs(Days()));
    text += Format("{0:00}:{1:00}:{2:00}", std::abs(Hours()), std::abs(Minutes()), std::abs(Seconds()));
    // The remainder is taken before abs, because the lowest 64-bit value has no positive
    // counterpart.
    const std::int64_t fraction = std::abs(m_ticks % kTicksPerSecond);
    return fraction == 0 ? text : text + '.' + Padded(fraction, kFractionDigits);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t ticks = 0;
    if (__builtin_add_overflow(m_ticks, other.m_ticks, &ticks)) ThrowSpanTooLong();
    return TimeSpan(ticks);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t ticks = 0;
    if (__builtin_sub_overflow(m_ticks, other.m_ticks, &ticks)) ThrowSpanTooLong();
    return TimeSpan(ticks);
}

// Calendar and the formatting rely on this range.
DateTime::DateTime(std::int64_t ticks) : m_ticks(ticks) {
    if (ticks < 0 || ticks >= kEndOfYear9999) throw Error("the date is out of range: {0} ticks", ticks);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const auto ticks = TicksOf(year, month, day, hour, minute, second);
    // TicksOf knows no milliseconds, so they are checked here.
    if (!ticks || millisecond < 0 || millisecond > 999) {
        throw Error("there is no date {0}-{1}-{2} {3}:{4}:{5}", year, month, day, hour, minute, second);
    }
    m_ticks = *ticks + millisecond * TimeSpan::kTicksPerMillisecond;
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    return UnixEpoch() + Multiplied(seconds, TimeSpan::kTicksPerSecond);
}

DateTime DateTime::FromUnixMicroseconds(std::int64_t microseconds) {
    return UnixEpoch() + Multiplied(microseconds, TimeSpan::kTicksPerMicrosecond);
}

// Takes a date with an optional time, such as "2024-1-5 7:30", and gives nothing both for another
// form and for a date that doesn't exist.
std::optional<DateTime> DateTime::Parse(std::string_view text) {
    static const Pattern kForm(
        R"((\d{4})[-/](\d\d?)[-/](\d\d?)(?:[ T]+(\d\d?):(\d\d?)(?::(\d\d?)(?:\.(\d{1,7}))?)?)?)");
    const auto match = kForm.MatchWhole(Trim(text));
    if (!match) return std::nullopt;
    // Parts left out count as 0, so a date alone means midnight.
    const auto number = [&](int group) { return ParseInt(match->Group(group)).value_or(0); };
    const auto ticks = TicksOf(number(1), number(2), number(3), number(4), number(5), number(6));
    if (!ticks) return std::nullopt;
    std::string fraction(match->Group(7));
    // Filling up on the right turns the digits into ticks: ".5" becomes "5000000", half a second.
    fraction.resize(kFractionDigits, '0');
    return DateTime(*ticks + *ParseInt(fraction));
}

std::int64_t DateTime::UnixSeconds() const {
    // Each side is divided apart so that times before 1970 round down too: half a second before
    // the epoch gives -1, where dividing the difference would give 0.
    return m_ticks / TimeSpan::kTicksPerSecond - kUnixEpochTicks / TimeSpan::kTicksPerSecond;
}

int DateTime::Year() const {
    return static_cast<int>(Calendar(*this).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Calendar(*this).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Calendar(*this).day()));
}

// Sunday is 0, which matches the order of kDays.
int DateTime::DayOfWeek() const {
    return static_cast<int>(std::chrono::weekday(Calendar(*this)).c_encoding());
}

int DateTime::DayOfYear() const {
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

DateTime DateTime::ToLocalTime() const {
    return *this + ZoneOffsetAt(*this);
}

DateTime DateTime::ToUniversalTime() const {
    // The offset can be looked up only by universal time, so a first guess treats the local time
    // as universal, and the offset at the corrected time is the one used. Say that a zone goes
    // from +1 to +2 hours at 01:00 universal: for 01:30 local the guess is +2, which leads to
    // 23:30 the day before, where +1 holds, and the result is 00:30.
    return *this - ZoneOffsetAt(*this - ZoneOffsetAt(*this));
}

// Cuts the pattern into runs of one letter, so "yyyy-MM" is read as "yyyy", "-" and "MM". Quoted
// text and a letter after a backslash are copied as they are. Each branch uses up at least one
// character, which ends the loop.
std::string DateTime::ToString(std::string_view pattern) const {
    std::string_view rest = pattern.empty() ? "yyyy-MM-dd HH:mm:ss" : pattern;
    std::string text;
    while (!rest.empty()) {
        const char letter = rest.front();
        std::size_t used = 0;
        if (letter == '\'' || letter == '"') {
            const std::size_t close = rest.find(letter, 1);
            if (close == rest.npos) throw Error("the date pattern \"{0}\" has an open quote", pattern);
            text += rest.substr(1, close - 1);
            used = close + 1;
        } else if (letter == '\\') {
            if (rest.size() < 2) throw Error("the date pattern \"{0}\" ends in a backslash", pattern);
            text += rest[1];
            used = 2;
        } else {
            // When the run reaches the end of the pattern the search gives npos, which min turns
            // into the length that is left.
            used = std::min(rest.find_first_not_of(letter), rest.size());
            text += Field(*this, letter, used);
        }
        rest.remove_prefix(used);
    }
    return text;
}

}  // namespace rivod::base
