#pragma once

#include <string>

#include "engine/core/fields.h"

namespace rivod {

/// Named after the smallest and the largest unit shown. The last two always spell out the days, and the short one
/// shows only the two largest units that the time needs.
enum class TimerFormat {
    Second,
    SecondMinute,
    SecondHour,
    SecondDay,
    Minute,
    MinuteHour,
    MinuteDay,
    Hour,
    HourDay,
    Day,
    SecondDayChinese,
    SecondDayShort
};

constexpr auto EnumNames(TimerFormat) {
    using enum TimerFormat;
    return engine::Names<TimerFormat>({{"Second", Second},
                                       {"SecondMinute", SecondMinute},
                                       {"SecondHour", SecondHour},
                                       {"SecondDay", SecondDay},
                                       {"Minute", Minute},
                                       {"MinuteHour", MinuteHour},
                                       {"MinuteDay", MinuteDay},
                                       {"Hour", Hour},
                                       {"HourDay", HourDay},
                                       {"Day", Day},
                                       {"SecondDayChinese", SecondDayChinese},
                                       {"SecondDayShort", SecondDayShort}});
}

/// "1:02:05", or with the interface's unit texts "1h02m05s". Less than nothing reads as 0.
std::string FormatDuration(int seconds, TimerFormat format, bool unitTexts);

}  // namespace rivod
