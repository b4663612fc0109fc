#pragma once

#include <string>

#include "engine/math/vector.h"

namespace rivod::engine {

/// A rotation. A yaw of 90 turns forward to +x. One that is all zero acts as the identity.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {}; }
    /// Turns about z, then x, then y.
    static Quaternion Euler(Vector3 angles);
    static Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }
    /// These three give the identity for a zero vector.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion FromTo(Vector3 from, Vector3 to);

    /// Applies the right side first.
    Quaternion operator*(Quaternion first) const;
    Quaternion& operator*=(Quaternion first) { return *this = *this * first; }
    constexpr Vector3 operator*(Vector3 v) const {
        const float tx = 2 * (y * v.z - z * v.y), ty = 2 * (z * v.x - x * v.z), tz = 2 * (x * v.y - y * v.x);
        return {v.x + w * tx + y * tz - z * ty, v.y + w * ty + z * tx - x * tz, v.z + w * tz + x * ty - y * tx};
    }
    /// Nearly equal. To learn whether a value changed at all, use Equals.
    constexpr bool operator==(Quaternion q) const { return Equals(q) || Dot(*this, q) > 0.999999f; }
    constexpr bool Equals(Quaternion q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }

    /// Each in [0, 360).
    Vector3 EulerAngles() const;
    void ToAngleAxis(float& angle, Vector3& axis) const;
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    /// The identity when it is zero or not finite.
    Quaternion Normalized() const;
    std::string ToString(int decimals = 1) const;

    static constexpr Quaternion Inverse(Quaternion q) { return q.Inverse(); }
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// From 0 to 180.
    static float Angle(Quaternion a, Quaternion b);
    /// All of these take the short way and give a normalised result.
    static Quaternion Lerp(Quaternion from, Quaternion to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
    static Quaternion LerpUnclamped(Quaternion from, Quaternion to, float t);
    static Quaternion Slerp(Quaternion from, Quaternion to, float t) { return SlerpUnclamped(from, to, Clamp01(t)); }
    static Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxAngle);
};

inline bool IsFinite(Quaternion q) {
    return IsFinite(Vector4{q.x, q.y, q.z, q.w});
}

}  // namespace rivod::engine
