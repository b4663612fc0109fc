#pragma once

#include <optional>
#include <string>

#include "engine/math/matrix.h"
#include "engine/math/vector.h"

namespace rivod::engine {

/// A rectangle given by its lower left corner and its size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMax(Vector2 min, Vector2 max) { return {min, max - min}; }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool IsEmpty() const { return !(width > 0 && height > 0); }

    /// The lower and left edges are inside, the other two outside.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
    constexpr bool Overlaps(const Rect& r) const {
        return r.XMax() > x && r.x < XMax() && r.YMax() > y && r.y < YMax();
    }
    /// Empty, with no negative size, when the two lie apart.
    Rect Intersection(const Rect& other) const;
    /// Exact.
    constexpr bool operator==(const Rect&) const = default;
    std::string ToString() const;

    static constexpr Rect LerpUnclamped(const Rect& from, const Rect& to, float t) {
        return {Vector2::LerpUnclamped(from.Position(), to.Position(), t),
                Vector2::LerpUnclamped(from.Size(), to.Size(), t)};
    }
};

struct Ray {
    Vector3 origin;
    Vector3 direction;

    constexpr Ray() = default;
    /// Normalises the direction.
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.Normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
    std::string ToString() const;
};

/// A box along the axes.
struct Bounds {
    Vector3 center;
    /// Half the size.
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}
    static constexpr Bounds MinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }

    constexpr Vector3 Size() const { return extents * 2; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }

    /// Grows to hold the argument.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    /// Adds to the size on every axis.
    void Expand(float amount) { extents += Vector3::One() * (amount / 2); }
    /// The surface counts as inside.
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    /// The distance at which the ray enters; 0 from inside.
    std::optional<float> Raycast(const Ray& ray) const;
    Vector3 ClosestPoint(Vector3 point) const;
    /// The box round this one's transformed corners.
    Bounds Transformed(const Matrix4& matrix) const;
    constexpr bool operator==(const Bounds&) const = default;
    std::string ToString() const;
};

/// The points p for which Dot(normal, p) + distance is 0.
struct Plane {
    Vector3 normal;
    float distance = 0;

    constexpr Plane() = default;
    /// Both normalise the normal.
    Plane(Vector3 normal, float distance) : normal(normal.Normalized()), distance(distance) {}
    Plane(Vector3 normal, Vector3 point) : normal(normal.Normalized()), distance(-Vector3::Dot(this->normal, point)) {}

    /// Positive on the normal's side.
    constexpr float DistanceTo(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    /// The distance along the ray; none when it runs alongside or points away.
    std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace rivod::engine
