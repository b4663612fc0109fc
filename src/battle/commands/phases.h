#pragma once

#include <optional>

// Many commands go somewhere in the first seconds of their window, stay, and come back in its third phase. These say
// how far they have gone at a time, from 0 to 1.

namespace rivod {

/// Nothing where the value stays as it is: at the very start without a way in, and past the end without a way back.
inline std::optional<float> MoveWeight(float time, float duration, float firstTime, float thirdTime) {
    const float returnTime = duration - thirdTime;
    if (firstTime != 0 && time <= firstTime) return time / firstTime;
    if (firstTime < time && time < returnTime) return 1.0f;
    if (thirdTime != 0 && time > returnTime) return 1 - (time - returnTime) / thirdTime;
    return std::nullopt;
}

/// Where the two ways overlap, the way back wins.
inline float TurnWeight(float time, float duration, float firstTime, float thirdTime) {
    const float returnTime = duration - thirdTime;
    if (time >= returnTime) return thirdTime == 0 ? 0 : 1 - (time - returnTime) / thirdTime;
    return time >= firstTime ? 1 : time / firstTime;
}

}  // namespace rivod
