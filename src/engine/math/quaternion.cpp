/*
 * Creates, combines and interpolates rotations, taking degrees and handing glm radians.
 * LookRotation falls back on FromTo, and FromTo relies on AngleAxis, so directions without a
 * usable axis still end in a defined turn. Zero quaternions become the identity on the way into
 * glm or in Normalized. RotateTowards measures with Angle before it steps with SlerpUnclamped.
 */
#include "engine/math/quaternion.h"

#include "engine/math/glm_conversion.h"

namespace rivod::engine {
namespace {

/// Beyond this sine of the pitch, yaw and roll turn about one axis and cannot be told apart.
constexpr float kVerticalPitch = 0.999999f;

// Negative angles go up by a turn: -90 degrees becomes 270, while -0.00005 becomes 0 and not
// 359.99995.
float WrapDegrees(float radians) {
    // Rounding noise below zero would otherwise read back as a full turn.
    constexpr float kNoise = 1e-4f;
    const float degrees = radians * kRadToDeg;
    return degrees > 0 ? degrees : degrees > -kNoise ? 0 : degrees + 360;
}

Vector3 AnyPerpendicular(Vector3 unit) {
    // The reference axis must not be nearly parallel to unit, or its projection would shrink to
    // nothing.
    return Vector3::ProjectOnPlane(std::abs(unit.y) < 0.9f ? Vector3::Up() : Vector3::Right(), unit).Normalized();
}

}  // namespace

Quaternion Quaternion::Euler(Vector3 angles) {
    return AngleAxis(angles.y, Vector3::Up()) * AngleAxis(angles.x, Vector3::Right()) *
           AngleAxis(angles.z, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    axis = axis.Normalized();
    if (angle == 0 || axis.Equals({})) return {};
    return FromGlm(glm::angleAxis(angle * kDegToRad, ToGlm(axis)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    forward = forward.Normalized();
    const Vector3 right = Vector3::Cross(up.Normalized(), forward).Normalized();
    // No right axis exists when up is parallel to forward or either is zero; up is then ignored.
    if (right.Equals({})) return FromTo(Vector3::Forward(), forward);
    const glm::mat3 axes(ToGlm(right), ToGlm(Vector3::Cross(forward, right)), ToGlm(forward));
    return FromGlm(glm::quat_cast(axes)).Normalized();
}

Quaternion Quaternion::FromTo(Vector3 from, Vector3 to) {
    from = from.Normalized();
    to = to.Normalized();
    const Vector3 axis = Vector3::Cross(from, to);
    // For unit vectors this length is the sine of the angle, so it vanishes for equal and opposite
    // directions alike; the dot product tells them apart.
    if (axis.Length() > kTinyLength) return AngleAxis(Vector3::Angle(from, to), axis);
    return Vector3::Dot(from, to) < 0 ? AngleAxis(180, AnyPerpendicular(from)) : Identity();
}

Quaternion Quaternion::operator*(Quaternion first) const {
    return FromGlm(ToGlm(*this) * ToGlm(first));
}

Vector3 Quaternion::EulerAngles() const {
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(ToGlm(*this))));
    const auto angle = [](double sine, double cosine) {
        return WrapDegrees(static_cast<float>(std::atan2(sine, cosine)));
    };
    // Positive pitch tips forward down: looking up by 30 degrees makes axes[2].y 0.5 and the sine
    // -0.5, which reads back as 330.
    const double pitchSine = -axes[2].y;
    const float pitch = angle(pitchSine, std::hypot(axes[2].x, axes[2].z));
    // Within about 0.08 degrees of vertical the forward axis barely shows the yaw, so the whole
    // turn is read from the x axis as yaw, with roll 0.
    if (std::abs(pitchSine) > kVerticalPitch) return {pitch, angle(-axes[0].z, axes[0].x), 0};
    return {pitch, angle(axes[2].x, axes[2].z), angle(axes[0].y, axes[1].y)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion unit = Normalized();
    const Vector3 imaginary{unit.x, unit.y, unit.z};
    angle = 2 * std::atan2(imaginary.Length(), unit.w) * kRadToDeg;
    axis = imaginary.Length() > kTinyLength ? imaginary.Normalized() : Vector3::Right();
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length <= kTinyLength || !IsFinite(length)) return {};
    return {x / length, y / length, z / length, w / length};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const Quaternion turn = a.Inverse() * b;
    // A quaternion and its negative are the same rotation, so the absolute w keeps the angle
    // within 180. atan2 uses only the ratio, so the lengths of a and b cancel out.
    return 2 * std::atan2(Vector3{turn.x, turn.y, turn.z}.Length(), std::abs(turn.w)) * kRadToDeg;
}

Quaternion Quaternion::LerpUnclamped(Quaternion from, Quaternion to, float t) {
    const glm::quat a = ToGlm(from), b = ToGlm(to);
    return FromGlm(a * (1 - t) + b * (glm::dot(a, b) < 0 ? -t : t)).Normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion from, Quaternion to, float t) {
    return FromGlm(glm::slerp(ToGlm(from.Normalized()), ToGlm(to.Normalized()), t)).Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxAngle) {
    const float angle = Angle(from, to);
    // A turn of 90 with a maxAngle of 30 goes a third of the way. The test for 0 keeps a negative
    // maxAngle from dividing by it.
    return angle <= maxAngle || angle == 0 ? to.Normalized() : SlerpUnclamped(from, to, maxAngle / angle);
}

}  // namespace rivod::engine
