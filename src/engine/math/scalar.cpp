/*
 * Eases, wraps and steps single floats and angles in degrees. The angle functions rest on
 * DeltaAngle, and that on Repeat, so they accept angles from other turns. The damped versions hand
 * their work to Vector3.
 */
#include "engine/math/scalar.h"

#include <algorithm>

#include "base/numbers.h"
#include "engine/math/vector.h"

namespace rivod::engine {

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

float Repeat(float value, float length) {
    // floor wraps negatives upwards: Repeat(-30, 360) is -30 + 360 = 330. Clamp removes rounding
    // that strays past an end.
    return length == 0 ? 0 : Clamp(value - std::floor(value / length) * length, 0, length);
}

float PingPong(float value, float length) {
    // PingPong(5, 3) repeats over 6 to get 5, then folds it to 3 - 2 = 1.
    return length - std::abs(Repeat(value, 2 * length) - length);
}

float DeltaAngle(float current, float target) {
    const float delta = Repeat(target - current, 360);
    return delta > 180 ? delta - 360 : delta;
}

float LerpAngle(float from, float to, float t) {
    // The result is not wrapped again: from 350 to 10 the delta is 20, so a t of 1 gives 370.
    return from + DeltaAngle(from, to) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxStep) {
    const float delta = DeltaAngle(current, target);
    return std::abs(delta) <= maxStep ? target : current + Sign(delta) * maxStep;
}

bool Approximately(float a, float b) {
    // The tolerance is relative, so nothing but 0 itself is close to 0; the equality test covers
    // that and equal infinities.
    return a == b || std::abs(b - a) < 1e-6f * std::max(std::abs(a), std::abs(b));
}

float Round(float value) {
    return std::nearbyint(value);
}
int RoundToInt(float value) {
    return base::Saturate<int>(Round(value));
}
int FloorToInt(float value) {
    return base::Saturate<int>(std::floor(value));
}
int CeilToInt(float value) {
    return base::Saturate<int>(std::ceil(value));
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    Vector3 state{velocity, 0, 0};
    const Vector3 next = Vector3::SmoothDamp({current, 0, 0}, {target, 0, 0}, state, smoothTime, maxSpeed, deltaTime);
    velocity = state.x;
    return next.x;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Aims at the target's nearest equivalent, so the value can pass 360 or 0 without a jump.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace rivod::engine
