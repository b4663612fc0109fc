#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace rivod::engine {

/// A transformation of column vectors, stored column by column as the graphics library wants it.
struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4 Identity() { return {}; }
    static constexpr Matrix4 Zero() { return {{0}}; }
    /// Scales, then rotates, then translates.
    static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4 Translate(Vector3 offset) { return TRS(offset, {}, Vector3::One()); }
    static Matrix4 Rotate(Quaternion rotation) { return TRS({}, rotation, Vector3::One()); }
    static Matrix4 Scale(Vector3 scale) { return TRS({}, {}, scale); }
    /// Both look along +z and map the near plane to depth -1, the far one to +1. The field of view is vertical.
    static Matrix4 Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane);
    static Matrix4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    constexpr const float* Data() const { return m; }
    constexpr Vector4 Column(int i) const { return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]}; }
    constexpr Vector4 Row(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
    constexpr Vector3 Position() const { return {m[12], m[13], m[14]}; }

    /// Applies the right side first.
    Matrix4 operator*(const Matrix4& first) const;
    Matrix4& operator*=(const Matrix4& first) { return *this = *this * first; }
    Vector4 operator*(Vector4 v) const;
    /// Exact.
    bool operator==(const Matrix4&) const = default;

    /// For affine matrices; ProjectPoint serves projections.
    constexpr Vector3 MultiplyPoint(Vector3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
    /// Divides by w; zero where w is 0.
    Vector3 ProjectPoint(Vector3 p) const;

    /// Always finite: an axis scaled to nothing maps to 0 while the others are inverted as usual.
    Matrix4 Inverse() const;
    Matrix4 Transposed() const;
    /// Negative for a transformation that mirrors.
    float Determinant() const;
    /// The reverse of TRS; shear is lost, and a mirror comes back as a negative x scale.
    void Decompose(Vector3& position, Quaternion& rotation, Vector3& scale) const;
};

bool IsFinite(const Matrix4& matrix);

}  // namespace rivod::engine
