#pragma once

#include <array>
#include <functional>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "palette.h"

namespace rivod::art {

using Vec2 = glm::vec2;
/// In the client's space: x right, y up, z forward. Angles are degrees.
using Vec3 = glm::vec3;

/// Turns about z, then x, then y. A positive x tips up towards forward; a positive z tips right towards up.
glm::quat Rotation(Vec3 angles);

struct Corner {
    Vec3 position{};
    Color color;
    /// From the top left of a texture.
    Vec2 uv{};
};

struct Triangle {
    Vec3 Normal() const;
    Vec3 Middle() const { return (corners[0].position + corners[1].position + corners[2].position) / 3.f; }

    std::array<Corner, 3> corners;
    /// In a skinned mesh, the node that moves it.
    int bone = 0;
};

/// Flat-shaded triangles. The const members give a changed copy, so a shape is written as one expression.
struct Mesh {
    /// It faces the side of (b - a) × (c - a). One without area is left out.
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c, Color color);
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);
    Mesh& operator+=(const Mesh& other);
    friend Mesh operator+(Mesh left, const Mesh& right) { return std::move(left += right); }

    Mesh Mapped(const std::function<Vec3(Vec3)>& map) const;
    Mesh At(Vec3 offset) const;
    Mesh At(float x, float y, float z) const { return At({x, y, z}); }
    Mesh Turned(glm::quat rotation) const;
    Mesh Turned(float x, float y, float z) const { return Turned(Rotation({x, y, z})); }
    Mesh Scaled(float x, float y, float z) const;
    Mesh Scaled(float scale) const { return Scaled(scale, scale, scale); }
    /// With left and right exchanged.
    Mesh Mirrored() const;
    Mesh Twinned() const { return *this + Mirrored(); }
    /// Copies spaced evenly round the y axis.
    Mesh Ringed(int count) const;
    /// Copies in a row, of which this is the first.
    Mesh Repeated(int count, Vec3 step) const;

    /// Shifts each corner at random, by up to `amount` on each axis, without tearing the surface.
    Mesh Roughened(Vec3 amount) const;
    Mesh Roughened(float amount) const { return Roughened(Vec3(amount)); }
    Mesh Painted(const std::function<Color(const Triangle&)>& colorOf) const;
    /// Makes each triangle a little lighter or darker.
    Mesh Mottled(float amount) const;

    std::vector<Triangle> triangles;
};

}  // namespace rivod::art
