#pragma once

#include "shape/mesh.h"

namespace rivod::art {

// These are centred on the origin.
Mesh Box(Vec3 size, Color color);
Mesh SoftBox(Vec3 size, float cornerRadius, Color color);
Mesh Ball(Vec3 radii, Color color, int sides = 8);
inline Mesh Ball(float radius, Color color, int sides = 8) {
    return Ball(Vec3(radius), color, sides);
}
/// An outline in x and y, anticlockwise and all in sight of its middle, given depth along z.
Mesh Prism(const std::vector<Vec2>& outline, float depth, Color color);
/// Faces -z, and shows a whole texture.
Mesh Sheet(float width, float height);

// These stand on y = 0.
Mesh Block(Vec3 size, Color color);
/// A profile of (radius, height) points, from the bottom outwards and up, spun round the y axis.
Mesh Lathe(const std::vector<Vec2>& profile, Color color, int sides = 8);
Mesh Cylinder(float radius, float height, Color color, int sides = 8);
Mesh Cone(float radius, float height, Color color, int sides = 8);
/// The shape of a doorway, with a round top, facing along z.
Mesh ArchSlab(float width, float height, float depth, Color color);

/// A tapering stick between two points.
Mesh Rod(Vec3 from, Vec3 to, float fromRadius, float toRadius, Color color, int sides = 5);
/// A square of ground, cut into uneven triangles.
Mesh Terrain(float size, int cells, const std::function<float(float x, float z)>& heightAt, Color color);

}  // namespace rivod::art
