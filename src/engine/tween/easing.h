#pragma once

#include "engine/core/fields.h"

namespace rivod::engine {

// clang-format off
enum class EaseType {
    Linear,
    SineIn, SineOut, SineInOut,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    QuartIn, QuartOut, QuartInOut,
    QuintIn, QuintOut, QuintInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    CircIn, CircOut, CircInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    BackIn, BackOut, BackInOut,
    BounceIn, BounceOut, BounceInOut
};

constexpr auto EnumNames(EaseType) {
    using enum EaseType;
    return Names<EaseType>({
        {"Linear", Linear},
        {"SineIn", SineIn}, {"SineOut", SineOut}, {"SineInOut", SineInOut},
        {"QuadIn", QuadIn}, {"QuadOut", QuadOut}, {"QuadInOut", QuadInOut},
        {"CubicIn", CubicIn}, {"CubicOut", CubicOut}, {"CubicInOut", CubicInOut},
        {"QuartIn", QuartIn}, {"QuartOut", QuartOut}, {"QuartInOut", QuartInOut},
        {"QuintIn", QuintIn}, {"QuintOut", QuintOut}, {"QuintInOut", QuintInOut},
        {"ExpoIn", ExpoIn}, {"ExpoOut", ExpoOut}, {"ExpoInOut", ExpoInOut},
        {"CircIn", CircIn}, {"CircOut", CircOut}, {"CircInOut", CircInOut},
        {"ElasticIn", ElasticIn}, {"ElasticOut", ElasticOut}, {"ElasticInOut", ElasticInOut},
        {"BackIn", BackIn}, {"BackOut", BackOut}, {"BackInOut", BackInOut},
        {"BounceIn", BounceIn}, {"BounceOut", BounceOut}, {"BounceInOut", BounceInOut}});
}
// clang-format on

/// Exactly 0 up to a progress of 0 and exactly 1 from 1 on; between them some curves overshoot.
float Ease(EaseType type, float progress);

/// How a tween goes on when it reaches its end.
enum class LoopType { Once, Loop, PingPong };
constexpr auto EnumNames(LoopType) {
    using enum LoopType;
    return Names<LoopType>({{"Once", Once}, {"Loop", Loop}, {"PingPong", PingPong}});
}

/// The value at an eased factor, which may lie outside 0 to 1. Made for every type that Tween is.
template <class T>
T Interpolate(const T& from, const T& to, float factor);

}  // namespace rivod::engine
