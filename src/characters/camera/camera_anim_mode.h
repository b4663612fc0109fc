#pragma once

#include "engine/core/fields.h"

namespace rivod {

/// Whether a timeline's camera animations play.
enum class CameraAnimMode { PLAY, RANDOM, SKIP };

constexpr auto EnumNames(CameraAnimMode) {
    using enum CameraAnimMode;
    return engine::Names<CameraAnimMode>({{"PLAY", PLAY}, {"RANDOM", RANDOM}, {"SKIP", SKIP}});
}

}  // namespace rivod
