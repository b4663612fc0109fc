/*
 * Defines vectors of two, three and four floats as plain values that are cheap to copy. Compound
 * operators go through the binary ones, while Length, Distance, Normalized and the tolerant ==
 * rest on SqrLength, so a change to a basic operation reaches the others. Conversions to a larger
 * type are declared inside the structs and defined below them, once that type is complete.
 */
#pragma once

#include <string>

#include "engine/math/scalar.h"

namespace rivod::engine {

// The smaller structs name these as return types, which a declaration may do before the type is
// defined but a body that builds one may not.
struct Vector3;
struct Vector4;

struct Vector2 {
    // The axes start at zero, so a vector made with {} equals Zero().
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Right() { return {1, 0}; }
    static constexpr Vector2 Left() { return {-1, 0}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Down() { return {0, -1}; }

    // The index is not checked: 0 is x and every other value is y.
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 v) const { return {x + v.x, y + v.y}; }
    constexpr Vector2 operator-(Vector2 v) const { return {x - v.x, y - v.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
    // v is a copy, so adding a vector to itself works.
    constexpr Vector2& operator+=(Vector2 v) { return *this = *this + v; }
    constexpr Vector2& operator-=(Vector2 v) { return *this = *this - v; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    /// Equal within kTinyLength. To learn whether a value changed at all, use Equals.
    constexpr bool operator==(Vector2 v) const {
        // Equals comes first because infinity minus infinity is not a number, which would make two
        // equal infinite vectors differ. The second test compares squares to avoid the root. The
        // tolerance does not carry over: a may equal b and b equal c while a and c differ. In
        // C++20 != is derived from this, so it is tolerant too.
        return Equals(v) || (*this - v).SqrLength() < kTinyLength * kTinyLength;
    }
    // Exact on each axis: 0 equals -0, and a vector holding not-a-number does not equal even
    // itself.
    constexpr bool Equals(Vector2 v) const { return x == v.x && y == v.y; }

    // Enough for comparing lengths without a root. The square overflows to infinity once an axis
    // passes about 1.8e19.
    constexpr float SqrLength() const { return x * x + y * y; }
    float Length() const { return std::sqrt(SqrLength()); }
    /// Zero when no longer than kTinyLength.
    Vector2 Normalized() const {
        // Tested before the division. A length that is not a number fails the test as well, so
        // such a vector gives zero.
        const float length = Length();
        return length > kTinyLength ? *this / length : Zero();
    }
    constexpr Vector3 XYZ(float z = 0) const;
    /// "(1.0, 2.0)".
    std::string ToString(int decimals = 1) const;

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    /// Multiplies axis by axis.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // When either value on an axis is not a number the comparison is false and b's value is taken,
    // so the order of the arguments matters then.
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    // t may lie outside 0 to 1: on an axis going from 0 to 10, t = 1.5 gives 15. At t = 1 rounding
    // can leave the result slightly off the end.
    static constexpr Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t) { return from + (to - from) * t; }
    static constexpr Vector2 Lerp(Vector2 from, Vector2 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxStep);
    static Vector2 ClampLength(Vector2 v, float maxLength);
    /// From 0 to 180; 0 when either is zero.
    static float Angle(Vector2 from, Vector2 to);
    // velocity is both read and written: keep one variable for each damped value and pass it back
    // on the next call, starting at zero for a start from rest. A deltaTime that is not above 0
    // changes nothing.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                              float deltaTime);
    /// Positive anticlockwise.
    static float SignedAngle(Vector2 from, Vector2 to);
};

// Three floats with x to the right, y up and z forward, as the constants below fix it. Baking
// hands the address of x to Recast, which reads three consecutive floats from there, so the order
// of the members matters.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }

    // 0 is x, 1 is y and anything else is z, without a check.
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(Vector3 v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vector3 operator-(Vector3 v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
    constexpr Vector3& operator+=(Vector3 v) { return *this = *this + v; }
    constexpr Vector3& operator-=(Vector3 v) { return *this = *this - v; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    /// Equal within kTinyLength. To learn whether a value changed at all, use Equals.
    constexpr bool operator==(Vector3 v) const {
        // Code that watches for movement through == or != misses changes shorter than kTinyLength.
        return Equals(v) || (*this - v).SqrLength() < kTinyLength * kTinyLength;
    }
    constexpr bool Equals(Vector3 v) const { return x == v.x && y == v.y && z == v.z; }

    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(SqrLength()); }
    /// Zero when no longer than kTinyLength.
    Vector3 Normalized() const {
        const float length = Length();
        return length > kTinyLength ? *this / length : Zero();
    }
    constexpr Vector2 XY() const { return {x, y}; }
    // Looks down on the ground: z becomes the second axis, so (1, 2, 3) gives (1, 3).
    constexpr Vector2 XZ() const { return {x, z}; }
    constexpr Vector4 XYZW(float w = 0) const;
    // Returns a changed copy and leaves this vector alone. WithY(0), for one, flattens a direction
    // onto the ground.
    constexpr Vector3 WithX(float value) const { return {value, y, z}; }
    constexpr Vector3 WithY(float value) const { return {x, value, z}; }
    constexpr Vector3 WithZ(float value) const { return {x, y, value}; }
    /// "(1.0, 2.0, 3.0)".
    std::string ToString(int decimals = 1) const;

    // For unit vectors this is the cosine of the angle between them: 0 when perpendicular,
    // negative beyond 90 degrees.
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Multiplies axis by axis.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Each axis is chosen on its own, so the result may be neither argument: (1, 5, 0) and (2, 3,
    // 0) give (1, 3, 0). Applied over a list of points together with Max, it yields their bounding
    // box.
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    static constexpr Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t) { return from + (to - from) * t; }
    static constexpr Vector3 Lerp(Vector3 from, Vector3 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxStep);
    // Keeps the direction and only ever shortens: (3, 4, 0) with a limit of 1 becomes (0.6, 0.8,
    // 0).
    static Vector3 ClampLength(Vector3 v, float maxLength);
    /// From 0 to 180; 0 when either is zero.
    static float Angle(Vector3 from, Vector3 to);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                              float deltaTime);
    // Perpendicular to both, and as long as twice the area of the triangle they span. The order
    // matters: Right with Up gives Forward, Up with Right gives Back. Parallel vectors give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // The larger of v and -v on an axis is its magnitude: (-2, 3, 0) gives (2, 3, 0).
    static constexpr Vector3 Abs(Vector3 v) { return Max(v, -v); }
    /// The angle with the sign of a turn about the axis.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    /// Turns the direction evenly while the length changes evenly.
    static Vector3 Slerp(Vector3 from, Vector3 to, float t);
    // Only the direction of onto counts, not its length; one no longer than kTinyLength gives
    // zero.
    static Vector3 Project(Vector3 v, Vector3 onto);
    // Takes away the part along the normal, which need not have unit length.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
    // The normal must have unit length, because it is used as it stands.
    static Vector3 Reflect(Vector3 v, Vector3 normal);
};

// The arithmetic treats all four axes alike, so XYZ just drops w and does not divide by it.
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Vector4 Zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 One() { return {1, 1, 1, 1}; }

    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : axis == 2 ? z : w; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : axis == 2 ? z : w; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator+(Vector4 v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
    constexpr Vector4 operator-(Vector4 v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    friend constexpr Vector4 operator*(float s, Vector4 v) { return v * s; }
    constexpr Vector4& operator+=(Vector4 v) { return *this = *this + v; }
    constexpr Vector4& operator-=(Vector4 v) { return *this = *this - v; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }
    /// Equal within kTinyLength. To learn whether a value changed at all, use Equals.
    constexpr bool operator==(Vector4 v) const {
        return Equals(v) || (*this - v).SqrLength() < kTinyLength * kTinyLength;
    }
    constexpr bool Equals(Vector4 v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }

    constexpr float SqrLength() const { return x * x + y * y + z * z + w * w; }
    float Length() const { return std::sqrt(SqrLength()); }
    /// Zero when no longer than kTinyLength.
    Vector4 Normalized() const {
        const float length = Length();
        return length > kTinyLength ? *this / length : Zero();
    }
    constexpr Vector2 XY() const { return {x, y}; }
    constexpr Vector3 XYZ() const { return {x, y, z}; }
    /// "(1.0, 2.0, 3.0, 4.0)".
    std::string ToString(int decimals = 1) const;

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Multiplies axis by axis.
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
    }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).Length(); }
    // Blends in a straight line, so lengths are not kept: halfway between (1, 0, 0, 0) and (0, 1,
    // 0, 0) the length is about 0.71.
    static constexpr Vector4 LerpUnclamped(Vector4 from, Vector4 to, float t) { return from + (to - from) * t; }
    static constexpr Vector4 Lerp(Vector4 from, Vector4 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxStep);
};

// Stands after the structs because the body needs a complete Vector3, and in the header because
// constexpr callers need the body.
constexpr Vector3 Vector2::XYZ(float z) const {
    return {x, y, z};
}
constexpr Vector4 Vector3::XYZW(float w) const {
    return {x, y, z, w};
}

// Goes axis by axis, since a length test would reject large finite vectors whose squares overflow.
inline bool IsFinite(Vector2 v) {
    return IsFinite(v.x) && IsFinite(v.y);
}
inline bool IsFinite(Vector3 v) {
    return IsFinite(v.XY()) && IsFinite(v.z);
}
inline bool IsFinite(Vector4 v) {
    return IsFinite(v.XYZ()) && IsFinite(v.w);
}

}  // namespace rivod::engine
