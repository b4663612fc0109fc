/*
 * Shapes a tween's linear progress with a curve and blends two values by the result. Ease picks
 * the curve from a table indexed by EaseType, and Interpolate takes the factor it returns, which
 * can lie outside 0 to 1.
 */
#include "engine/tween/easing.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/easing.hpp>

namespace rivod::engine {

namespace {

using EaseFunction = float (*)(const float&);

// In the order of EaseType.
// clang-format off
constexpr EaseFunction kCurves[] = {
    glm::linearInterpolation,
    glm::sineEaseIn, glm::sineEaseOut, glm::sineEaseInOut,
    glm::quadraticEaseIn, glm::quadraticEaseOut, glm::quadraticEaseInOut,
    glm::cubicEaseIn, glm::cubicEaseOut, glm::cubicEaseInOut,
    glm::quarticEaseIn, glm::quarticEaseOut, glm::quarticEaseInOut,
    glm::quinticEaseIn, glm::quinticEaseOut, glm::quinticEaseInOut,
    glm::exponentialEaseIn, glm::exponentialEaseOut, glm::exponentialEaseInOut,
    glm::circularEaseIn, glm::circularEaseOut, glm::circularEaseInOut,
    glm::elasticEaseIn, glm::elasticEaseOut, glm::elasticEaseInOut,
    glm::backEaseIn, glm::backEaseOut, glm::backEaseInOut,
    glm::bounceEaseIn, glm::bounceEaseOut, glm::bounceEaseInOut};
// clang-format on
static_assert(std::size(kCurves) == EnumNames(EaseType{}).size());

}  // namespace

// The two ends bypass the curves, whose arithmetic need not hit 0 and 1 exactly. A type outside
// the table falls back to linear.
float Ease(EaseType type, float progress) {
    progress = Clamp01(progress);
    const auto index = static_cast<std::size_t>(type);
    if (progress == 0 || progress == 1 || index >= std::size(kCurves)) return progress;
    return kCurves[index](progress);
}

template <class T>
T Interpolate(const T& from, const T& to, float factor) {
    // Returned as it is, so a finished tween holds exactly its goal, without rounding errors.
    if (factor == 1) return to;
    if constexpr (std::same_as<T, int>) {
        using Limits = std::numeric_limits<int>;
        // Worked out in double, since the difference of two ints can overflow an int. From 0 to 10
        // at 0.26 gives 2.6, hence 3.
        const double value = std::round(from + (static_cast<double>(to) - from) * factor);
        // An overshooting factor can leave the range of int, where the cast would be undefined.
        return static_cast<int>(Clamp<double>(value, Limits::min(), Limits::max()));
    } else if constexpr (std::same_as<T, float>) {
        return LerpUnclamped(from, to, factor);
    } else if constexpr (std::same_as<T, Quaternion>) {
        return Quaternion::SlerpUnclamped(from, to, factor);
    } else if constexpr (std::same_as<T, Color32>) {
        // Blended as a Color rather than in bytes, and turned back on return.
        return Color::LerpUnclamped(from, to, factor);
    } else {
        return T::LerpUnclamped(from, to, factor);
    }
}

// The template's body is visible only here, so a type that isn't listed fails to link.
template int Interpolate(const int&, const int&, float);
template float Interpolate(const float&, const float&, float);
template Vector2 Interpolate(const Vector2&, const Vector2&, float);
template Vector3 Interpolate(const Vector3&, const Vector3&, float);
template Vector4 Interpolate(const Vector4&, const Vector4&, float);
template Quaternion Interpolate(const Quaternion&, const Quaternion&, float);
template Color Interpolate(const Color&, const Color&, float);
template Color32 Interpolate(const Color32&, const Color32&, float);
template Rect Interpolate(const Rect&, const Rect&, float);

}  // namespace rivod::engine
