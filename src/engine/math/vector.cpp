/*
 * Implements the vector operations that take more than a line or two: bounded steps, angles,
 * turns, projections and damped motion. In two dimensions, angles, length limits and damping lift
 * their arguments to z = 0, run the three-dimensional code and drop z again, so both obey the same
 * rules. Nothing is kept between calls: SmoothDamp has its state in the velocity that the caller
 * passes back in.
 */
#include "engine/math/vector.h"

#include <algorithm>

#include "engine/math/quaternion.h"

namespace rivod::engine {
namespace {

constexpr float kShortestSmoothTime = 1e-4f;

template <class Vector>
Vector StepTowards(Vector current, Vector target, float maxStep) {
    const float distance = Vector::Distance(current, target);
    // Returning target itself makes the arrival exact. From (0, 0) to (10, 0) with a step of 4 the
    // factor is 0.4, giving (4, 0). The zero test matters for a negative step, which would
    // otherwise divide by zero.
    return distance <= maxStep || distance == 0 ? target : current + (target - current) * (maxStep / distance);
}

}  // namespace

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxStep) {
    return StepTowards(current, target, maxStep);
}
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxStep) {
    return StepTowards(current, target, maxStep);
}
Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxStep) {
    return StepTowards(current, target, maxStep);
}

Vector2 Vector2::ClampLength(Vector2 v, float maxLength) {
    return Vector3::ClampLength(v.XYZ(), maxLength).XY();
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    return Vector3::Angle(from.XYZ(), to.XYZ());
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // Turning x towards y has its cross product along +z, which makes anticlockwise positive.
    return Vector3::SignedAngle(from.XYZ(), to.XYZ(), Vector3::Forward());
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    Vector3 state = velocity.XYZ();
    const Vector3 next = Vector3::SmoothDamp(current.XYZ(), target.XYZ(), state, smoothTime, maxSpeed, deltaTime);
    velocity = state.XY();
    return next.XY();
}

Vector3 Vector3::ClampLength(Vector3 v, float maxLength) {
    const float length = v.Length();
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized(), b = to.Normalized();
    if (a.Equals({}) || b.Equals({})) return 0;
    // atan2 stays accurate near 0 and 180 degrees, where an arc cosine of the dot product loses
    // precision.
    return std::atan2(Cross(a, b).Length(), Dot(a, b)) * kRadToDeg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Slerp(Vector3 from, Vector3 to, float t) {
    const float fromLength = from.Length(), toLength = to.Length();
    // Without a length there is no direction to turn, so this blends in a straight line.
    if (fromLength <= kTinyLength || toLength <= kTinyLength) return Lerp(from, to, t);
    const Quaternion turn = Quaternion::Slerp({}, Quaternion::FromTo(from, to), t);
    // The turned vector still has the length of from, hence the division: from 2 to 4 at t = 0.5
    // the factor is 3 / 2.
    return turn * from * (engine::Lerp(fromLength, toLength, t) / fromLength);
}

Vector3 Vector3::Project(Vector3 v, Vector3 onto) {
    const Vector3 direction = onto.Normalized();
    return direction * Dot(v, direction);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 normal) {
    return v - Project(v, normal);
}

Vector3 Vector3::Reflect(Vector3 v, Vector3 normal) {
    return v - 2 * Dot(v, normal) * normal;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(kShortestSmoothTime, smoothTime);
    const float stiffness = 2 / smoothTime;
    const float decay = std::exp(-stiffness * deltaTime);
    // A far target is treated as at most maxSpeed * smoothTime away, which limits the pull.
    const Vector3 offset = ClampLength(current - target, maxSpeed * smoothTime);
    const Vector3 drift = (velocity + stiffness * offset) * deltaTime;
    const Vector3 next = current + ((offset + drift) * decay - offset);
    velocity = (velocity - stiffness * drift) * decay;

    // True when the step went beyond the target; ending there with no velocity prevents swinging
    // back.
    const bool passed = Dot(target - current, next - target) > 0;
    // These comparisons are tolerant, so the last tiny remainder snaps to the target.
    const bool settled = next == target && velocity == Zero();
    if (!passed && !settled) return next;
    velocity = {};
    return target;
}

}  // namespace rivod::engine
