#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rivod::base {

/// A signed length of time in ticks of 100 ns. Sums and conversions that would overflow throw Error.
class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerMicrosecond = 10;
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : m_ticks(ticks) {}

    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    constexpr std::int64_t Ticks() const { return m_ticks; }

    // The parts of "days.hours:minutes:seconds.milliseconds", each with the span's sign.
    int Days() const { return static_cast<int>(m_ticks / kTicksPerDay); }
    int Hours() const { return static_cast<int>(m_ticks / kTicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(m_ticks / kTicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(m_ticks / kTicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(m_ticks / kTicksPerMillisecond % 1000); }

    double TotalDays() const { return static_cast<double>(m_ticks) / kTicksPerDay; }
    double TotalHours() const { return static_cast<double>(m_ticks) / kTicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(m_ticks) / kTicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(m_ticks) / kTicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(m_ticks) / kTicksPerMillisecond; }

    /// "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t m_ticks = 0;
};

/// A date and time of the years 1 to 9999, in ticks since 0001-01-01 00:00. It knows no time zone and reads no clock.
/// Whatever would leave that range, or names a day that does not exist, throws Error.
class DateTime {
public:
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    static DateTime UnixEpoch() { return DateTime(kUnixEpochTicks); }
    static DateTime FromUnixSeconds(std::int64_t seconds);
    static DateTime FromUnixMicroseconds(std::int64_t microseconds);
    /// Reads "2020-1-5" or "2020/1/5", then optionally a blank or "T" and "7:08", "7:08:09" or "7:08:09.25".
    static std::optional<DateTime> Parse(std::string_view text);

    constexpr std::int64_t Ticks() const { return m_ticks; }
    std::int64_t UnixSeconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    /// Sunday is 0.
    int DayOfWeek() const;
    /// 1 January is 1.
    int DayOfYear() const;
    /// Midnight at the start of this day.
    DateTime Date() const { return DateTime(m_ticks - TimeOfDay().Ticks()); }
    TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::kTicksPerDay); }

    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }

    /// Takes this as universal time and gives the time of the host's zone.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    /// Fills the runs of y, M, d, H, h, m, s, f (fraction) and t (AM or PM) in `pattern`; other characters, and those
    /// in quotes or after a backslash, stand. The empty pattern is "yyyy-MM-dd HH:mm:ss". A malformed one throws Error.
    std::string ToString(std::string_view pattern = {}) const;

    DateTime operator+(TimeSpan span) const { return DateTime((TimeSpan(m_ticks) + span).Ticks()); }
    DateTime operator-(TimeSpan span) const { return DateTime((TimeSpan(m_ticks) - span).Ticks()); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(m_ticks - other.m_ticks); }
    auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t m_ticks = 0;
};

}  // namespace rivod::base
