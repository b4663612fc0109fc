/*
 * Builds, multiplies, inverts and takes apart 4x4 transforms. TRS puts the turned and scaled axes
 * in the first three columns and the position in the fourth, and Decompose reads that layout back.
 * Projections and general inverses go through glm, while Inverse treats affine matrices separately
 * so that flattened axes still give a usable result.
 */
#include "engine/math/matrix.h"

#include <algorithm>

#include "engine/math/glm_conversion.h"

namespace rivod::engine {
namespace {

bool IsAffine(const Matrix4& matrix) {
    return matrix.m[3] == 0 && matrix.m[7] == 0 && matrix.m[11] == 0 && matrix.m[15] == 1;
}

/// The inverse, or for axes that span less than all of space the damped least-squares one.
glm::dmat3 InvertAxes(const glm::dmat3& axes) {
    constexpr double kFlatness = 1e-7;
    constexpr double kDamping = 1e-9;
    const double volume = glm::length(axes[0]) * glm::length(axes[1]) * glm::length(axes[2]);
    // Measuring against the axis lengths judges shape, not size: a uniform scale of 0.001 has
    // determinant and volume both 1e-9 and is inverted directly.
    if (std::abs(glm::determinant(axes)) > kFlatness * volume) return glm::inverse(axes);
    const glm::dmat3 square = glm::transpose(axes) * axes;
    const double size = square[0].x + square[1].y + square[2].z;
    if (size == 0) return glm::dmat3(0);
    // The damping keeps the sum invertible and barely shifts the other axes. A scale of (2, 0, 1)
    // has size 5, so x gives 2 / (4 + 5e-9), about 0.5, and y gives 0 / 5e-9 = 0.
    return glm::inverse(square + glm::dmat3(kDamping * size)) * glm::transpose(axes);
}

}  // namespace

Matrix4 Matrix4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const Vector3 x = rotation * Vector3{scale.x, 0, 0};
    const Vector3 y = rotation * Vector3{0, scale.y, 0};
    const Vector3 z = rotation * Vector3{0, 0, scale.z};
    return {{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1}};
}

Matrix4 Matrix4::Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
    // Written as a negation so that not-a-number, like 0, becomes 1; the projection divides by the
    // aspect.
    if (!(std::abs(aspect) > kTinyLength)) aspect = 1;
    return FromGlm(glm::perspectiveLH_NO(fieldOfView * kDegToRad, aspect, nearPlane, farPlane));
}

Matrix4 Matrix4::Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    return FromGlm(glm::orthoLH_NO(left, right, bottom, top, nearPlane, farPlane));
}

// Written out because every moved object and bone passes through here: this form needs no copies and vectorises.
Matrix4 Matrix4::operator*(const Matrix4& first) const {
    Matrix4 result;
    for (int column = 0; column < 16; column += 4) {
        const float* f = first.m + column;
        for (int row = 0; row < 4; ++row) {
            result.m[column + row] = m[row] * f[0] + m[4 + row] * f[1] + m[8 + row] * f[2] + m[12 + row] * f[3];
        }
    }
    return result;
}

Vector4 Matrix4::operator*(Vector4 v) const {
    return Column(0) * v.x + Column(1) * v.y + Column(2) * v.z + Column(3) * v.w;
}

Vector3 Matrix4::ProjectPoint(Vector3 p) const {
    const Vector4 projected = *this * p.XYZW(1);
    return projected.w == 0 ? Vector3{} : projected.XYZ() / projected.w;
}

Matrix4 Matrix4::Inverse() const {
    const glm::dmat4 matrix(ToGlm(*this));
    glm::dmat4 inverse(1);
    if (IsAffine(*this)) {
        const glm::dmat3 axes = InvertAxes(glm::dmat3(matrix));
        inverse = glm::dmat4(axes);
        // The move is undone after the axes, so it must pass through their inverse: scale 2 at
        // position 10 gives 0.5 and -5, which takes 12 back to 1.
        inverse[3] = glm::dvec4(-(axes * glm::dvec3(matrix[3])), 1);
    } else {
        inverse = glm::inverse(matrix);
    }
    const Matrix4 result = FromGlm(glm::mat4(inverse));
    // A singular projection or an overflow ends here, as a matrix that moves every point to the
    // origin.
    return IsFinite(result) ? result : Scale({});
}

Matrix4 Matrix4::Transposed() const {
    return FromGlm(glm::transpose(ToGlm(*this)));
}

float Matrix4::Determinant() const {
    return glm::determinant(ToGlm(*this));
}

void Matrix4::Decompose(Vector3& position, Quaternion& rotation, Vector3& scale) const {
    const Vector3 x = Column(0).XYZ(), y = Column(1).XYZ(), z = Column(2).XYZ();
    position = Position();
    // The sign goes to x because the rotation is built from z and y; if one of those is flattened,
    // the cross product of the other two axes replaces it.
    scale = {x.Length() * Sign(Determinant()), y.Length(), z.Length()};
    rotation = Quaternion::LookRotation(scale.z > kTinyLength ? z : Vector3::Cross(x, y),
                                        scale.y > kTinyLength ? y : Vector3::Cross(z, x));
}

bool IsFinite(const Matrix4& matrix) {
    return std::all_of(matrix.m, matrix.m + 16, [](float value) { return IsFinite(value); });
}

}  // namespace rivod::engine
