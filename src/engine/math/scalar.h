#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

namespace rivod::engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
/// Lengths up to this count as zero.
inline constexpr float kTinyLength = 1e-5f;

/// Tolerates min > max: a value below min gives min, else one above max gives max.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    return value < min ? min : value > max ? max : value;
}
/// Gives 0 for not-a-number.
constexpr float Clamp01(float value) {
    return value > 0 ? (value < 1 ? value : 1) : 0;
}
/// 1 for zero too.
constexpr float Sign(float value) {
    return value >= 0 ? 1.f : -1.f;
}
constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
/// Where the value lies between the two, from 0 to 1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}
inline bool IsFinite(float value) {
    return std::isfinite(value);
}

float SmoothStep(float from, float to, float t);
float MoveTowards(float current, float target, float maxStep);
/// Wraps into [0, length]; 0 for a length of 0.
float Repeat(float value, float length);
float PingPong(float value, float length);
/// The short way round, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float current, float target, float maxStep);
bool Approximately(float a, float b);

/// Half to even.
float Round(float value);
/// These three saturate, and give 0 for not-a-number.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

/// One step of a critically damped spring that never passes its target. `velocity` is the caller's state.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

}  // namespace rivod::engine
