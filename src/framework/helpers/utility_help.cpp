/*
 * Gives host code stateless helpers for scene-tree walks, colours, text, dates, durations, files
 * and a form post. Callers can use them in any order; a few build on a sibling, as
 * SetChildrenActive does on ForeachChildDo. The duration formatters share one split of a second
 * count into days, hours, minutes and seconds. Failures take two routes: some helpers log and
 * return a fallback, others throw base::Error to the caller.
 */
#include "framework/helpers/utility_help.h"

#include "base/files.h"
#include "base/log.h"
#include "base/md5.h"
#include "base/numbers.h"
#include "base/utf16.h"
#include "framework/game/wall_clock.h"
#include "framework/helpers/util.h"

namespace rivod {
namespace {

using base::Format;

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;

// Each field is what the larger units leave over: 93784 gives 1 day, 2 hours, 3 minutes and 4
// seconds. Division truncates towards zero, so a negative total gives fields that are zero or
// negative.
struct Duration {
    explicit Duration(int total)
        : days(total / kDay), hours(total % kDay / kHour), minutes(total % kHour / kMinute), seconds(total % kMinute) {}

    int days;
    int hours;
    int minutes;
    int seconds;
};

/// Empty for 0.
std::string PartIfAny(int count, std::string_view unit) {
    return count == 0 ? "" : Format("{0}{1}", count, unit);
}

// Turns a failed parse into an exception, so callers can nest it in an expression;
// GetPeriodSeconds catches it, while ConvertDateTime lets it through.
int Integer(std::string_view text) {
    const std::optional<int> value = base::ParseInt(text);
    if (!value) throw base::Error("\"{0}\" is no integer", text);
    return *value;
}

}  // namespace

engine::Handle<engine::Transform> UtilityHelp::FindInChildren(engine::Handle<engine::Transform> parent,
                                                              std::string_view name) {
    return HostFramework::Util::FindInChildren(parent, name);
}

UtilityHelp::Object UtilityHelp::FindObjectInChildren(engine::Handle<engine::Transform> parent, std::string_view name) {
    return HostFramework::Util::FindObjectInChildren(parent, name);
}

void UtilityHelp::ForeachChildDo(Object object, const EventHandler& action) {
    if (!object) return base::LogError("ForeachChildDo");
    if (!action) return;
    action(object);
    // The action may destroy the object or change its children, so the handle and the child count
    // are tested again on every pass.
    for (int i = 0; object && i < object->GetTransform()->ChildCount(); ++i) {
        ForeachChildDo(object->GetTransform()->Child(i)->Object(), action);
    }
}

void UtilityHelp::SetChildrenActive(Object object, bool active) {
    // Checked here as well, so that the log names this method and not ForeachChildDo. The object
    // itself is switched too, since the walk starts with it.
    if (!object) return base::LogError("SetChildrenActive");
    ForeachChildDo(object, [active](Object each) { each->SetActive(active); });
}

void UtilityHelp::Assert(bool condition) {
    if (!condition) throw base::Error("an assertion failed");
}

std::string UtilityHelp::GetMd5Hash(std::string_view input) {
    try {
        return base::Md5Hex(input);
    } catch (const base::Error& error) {
        base::LogError("GetMd5Hash Error:{0}", error.what());
        return std::string(input);
    }
}

engine::Color UtilityHelp::RGBColor(int red, int green, int blue) {
    // The float divisor keeps this from being an integer division: 51 gives 0.2, not 0. Alpha is
    // always 1, fully opaque.
    return {red / 255.0f, green / 255.0f, blue / 255.0f, 1};
}

std::string UtilityHelp::RGB16Str(int red, int green, int blue) {
    return Format("{0:X2}{1:X2}{2:X2}", red, green, blue);
}

int UtilityHelp::GetMaxValueFromList(std::span<const int> values) {
    // The empty case has to be kept out, because std::ranges::max is undefined for an empty range.
    if (!values.empty()) return std::ranges::max(values);
    base::LogError("GetMaxValueFromList Error: valueList == null or valueList.Count == 0");
    return 0;
}

float UtilityHelp::GetPercent(float present, float max) {
    // A max of zero or less gives 0, which also avoids the division by zero.
    return max > 0 ? engine::Clamp01(present / max) : 0;
}

int UtilityHelp::GetStringByteLen(std::string_view text) {
    return base::Utf16Length(text);
}

std::string UtilityHelp::GetStringByteLenWithMaxLen(std::string_view text, int maxLength) {
    constexpr int kBytesPerCharacter = 3;
    // The division rounds down, so a maxLength of 10 keeps 3 units. A negative length is raised to
    // 0.
    return base::Utf16Substring(text, 0, std::max(maxLength / kBytesPerCharacter, 0));
}

base::DateTime UtilityHelp::GetLocalDTBySec(double unixSeconds) {
    return base::DateTime::UnixEpoch().AddSeconds(unixSeconds).ToLocalTime();
}

base::DateTime UtilityHelp::ConvertDateTime(std::string_view date, std::string_view time) {
    const std::vector<std::string> day = base::Split(date, '-');
    // Both shapes are checked before anything is parsed, so a malformed time falls back to the
    // current UTC time here, and not to the given day as in the other overload.
    if (day.size() == 3 && std::ranges::count(time, ':') == 2) {
        return ConvertDateTime(base::DateTime(Integer(day[0]), Integer(day[1]), Integer(day[2])), time);
    }
    base::LogError("ConvertDateTime : {0}  {1}", date, time);
    return WallClock::UtcNow();
}

// Keeps the day of `now` and replaces its time of day; a time without three pieces gives `now`
// back unchanged.
base::DateTime UtilityHelp::ConvertDateTime(base::DateTime now, std::string_view time) {
    const std::vector<std::string> clock = base::Split(time, ':');
    if (clock.size() == 3) {
        return {now.Year(), now.Month(), now.Day(), Integer(clock[0]), Integer(clock[1]), Integer(clock[2])};
    }
    base::LogError("ConvertDateTime : {0}", time);
    return now;
}

int UtilityHelp::GetPeriodSeconds(std::string_view period) {
    if (period.empty() || period == "--") return 0;
    const char letter = base::ToLower(period).back();
    // Text without a known unit letter counts as plain seconds and keeps its last character: "3d"
    // becomes 3 * 86400 = 259200, and "45" stays 45.
    const int unit = letter == 'd' ? kDay : letter == 'h' ? kHour : letter == 'm' ? kMinute : 1;
    if (unit != 1) period.remove_suffix(1);
    try {
        // Multiplied as double and then clamped, since a large count of days would overflow int.
        return base::Saturate<int>(static_cast<double>(Integer(period)) * unit);
    } catch (const base::Error& error) {
        base::LogError("GetPeriodSeconds:{0}", error.what());
        return 0;
    }
}

std::string UtilityHelp::GetDetailTimeSringWithDHMS_colon(int seconds, bool needTimeWord) {
    const Duration time(seconds);
    // Days are not padded and vanish at zero. For 86405 seconds the result is "1d00m05s" with unit
    // letters and "1:00:00:05" without.
    std::string text = PartIfAny(time.days, needTimeWord ? "d" : ":");
    // Without unit letters, a missing hour would make the days read as hours.
    if (time.hours != 0 || (time.days != 0 && !needTimeWord))
        text += Format(needTimeWord ? "{0:00}h" : "{0:00}:", time.hours);
    return text + Format(needTimeWord ? "{0:00}m{1:00}s" : "{0:00}:{1:00}", time.minutes, time.seconds);
}

std::string UtilityHelp::GetDetailTimeSringWithDHMS(int seconds) {
    const Duration time(seconds);
    // Minutes and seconds stay even at zero, so 3600 gives "1h0m0s".
    return PartIfAny(time.days, "d") + PartIfAny(time.hours, "h") + Format("{0}m{1}s", time.minutes, time.seconds);
}

std::string UtilityHelp::GetDetailTimeSringWithChineseDHMS(int seconds) {
    const Duration time(seconds);
    // Negative minutes and seconds are raised to 0, which PartIfAny then drops. 3600 gives "1h",
    // and 0 gives an empty text.
    return PartIfAny(time.days, "d") + PartIfAny(time.hours, "h") + PartIfAny(std::max(time.minutes, 0), "m") +
           PartIfAny(std::max(time.seconds, 0), "s");
}

std::string UtilityHelp::GetDetailTimeSringWithHMS(int seconds, bool needTimeWord) {
    const Duration time(seconds);
    const auto part = [needTimeWord](int count, const char* unit) {
        return Format("{0}{1}", count, needTimeWord ? unit : "");
    };
    // The first threshold reached picks the pair of units, and smaller ones are cut off, not
    // rounded: 3725 gives "1h2m". A zero hour after the days is left out, so 86400 gives "1d".
    if (seconds >= kDay) return part(time.days, "d") + (time.hours > 0 ? part(time.hours, "h") : "");
    if (seconds >= kHour) return part(time.hours, "h") + part(time.minutes, "m");
    if (seconds >= kMinute) return part(time.minutes, "m") + part(time.seconds, "s");
    return seconds > 0 ? part(time.seconds, "s") : "0";
}

std::string UtilityHelp::ReadAllBytes(const std::string& path) {
    // The mark is taken off the raw bytes first, then the rest is made valid UTF-8. ReadAllBytes2
    // is the one to use for binary data.
    return base::ToValidUtf8(base::WithoutByteOrderMark(ReadAllBytes2(path)));
}

std::string UtilityHelp::ReadAllBytes2(const std::string& path) {
    std::optional<std::string> bytes = base::ReadFile(path);
    if (!bytes) throw base::Error("can't read {0}", path);
    return std::move(*bytes);
}

bool UtilityHelp::CheckFileExists(const std::string& path) {
    std::error_code ignored;
    // The error_code overload reports a failed lookup as false instead of throwing. A directory is
    // false as well.
    return std::filesystem::is_regular_file(path, ignored);
}

// The parameters are taken by value so that the coroutine owns them across the wait, after the
// caller's own variables may be gone.
engine::Routine UtilityHelp::PostWWW(std::string url, engine::WebRequest::Form postData, OnPostWWWFinish onFinish) {
    const auto request = engine::WebRequest::Post(url, postData);
    co_await request;
    if (request->Error().empty()) {
        base::Log("request result :{0}", request->Body());
    } else {
        base::Log("error is :{0}", request->Error());
    }
    if (onFinish) onFinish(request);
}

}  // namespace rivod
