/*
 * Writes a number of seconds as text, split from the largest unit of the chosen format down to its
 * smallest. A table indexed by the format gives both units, except for the short day format, which
 * picks them by the length of the time.
 */
#include "ui/timing/timer_format.h"

#include <optional>

#include "framework/text/language_service.h"

namespace rivod {
namespace {

// The values index kSecondsIn and are added to the first text id, so their order matters.
enum Unit { kSecond, kMinute, kHour, kDay };

constexpr int kSecondsIn[] = {1, 60, 3600, 86400};
/// The texts of the other units follow it in order.
constexpr int kSecondTextId = 16;

struct Layout {
    Unit smallest;
    Unit largest;
    bool spellsDays = false;
};

/// In the order of TimerFormat.
constexpr Layout kLayouts[] = {{kSecond, kSecond}, {kSecond, kMinute}, {kSecond, kHour},     {kSecond, kDay},
                               {kMinute, kMinute}, {kMinute, kHour},   {kMinute, kDay},      {kHour, kHour},
                               {kHour, kDay},      {kDay, kDay},       {kSecond, kDay, true}};

std::optional<Layout> LayoutOf(TimerFormat format, int seconds) {
    if (format == TimerFormat::SecondDayShort) {
        // 90000 seconds are shown as 1 day and 1 hour, without the minutes.
        if (seconds >= kSecondsIn[kDay]) return Layout{kHour, kDay, true};
        return seconds >= kSecondsIn[kHour] ? Layout{kMinute, kHour} : Layout{kSecond, kMinute};
    }
    const auto index = static_cast<std::size_t>(format);
    // A format beyond the table yields no layout, and so an empty text.
    return index < std::size(kLayouts) ? std::optional(kLayouts[index]) : std::nullopt;
}

}  // namespace

std::string FormatDuration(int seconds, TimerFormat format, bool unitTexts) {
    const std::optional<Layout> layout = LayoutOf(format, seconds);
    if (!layout) return {};
    std::string text;
    int left = std::max(seconds, 0);
    for (int unit = layout->largest; unit >= layout->smallest; --unit) {
        const int count = left / kSecondsIn[unit];
        left %= kSecondsIn[unit];
        // The largest unit is neither padded nor capped: from hours to seconds, 3725 gives 1:02:05
        // and 90000 gives 25:00:00.
        if (unit != layout->largest && count < 10) text += '0';
        text += std::to_string(count);
        if (unitTexts || (unit == kDay && layout->spellsDays)) {
            text += LanguageService::Instance()->GetFromFile(TextType::INTERFACE, kSecondTextId + unit);
        } else if (unit != layout->smallest) {
            text += ':';
        }
    }
    return text;
}

}  // namespace rivod
