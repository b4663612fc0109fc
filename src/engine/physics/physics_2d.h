#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/math/math.h"

namespace rivod::engine {

/// An outline in the world's xy plane that 2D line casts hit while it is active and enabled.
class Collider2D : public Component {
public:
    /// Points in the object's space, joined in order.
    virtual std::vector<Vector2> Outline() const = 0;
    /// Whether the outline is closed and convex and its inside counts.
    virtual bool IsSolid() const = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider2D : public Collider2D {
public:
    static void Describe(Fields<BoxCollider2D>& fields);

    std::vector<Vector2> Outline() const override;
    bool IsSolid() const override { return true; }

    Vector2 offset;
    Vector2 size = Vector2::One();
};

/// A chain of lines; repeat the first point to make a frame.
class EdgeCollider2D : public Collider2D {
public:
    static void Describe(Fields<EdgeCollider2D>& fields);

    std::vector<Vector2> Outline() const override { return points; }
    bool IsSolid() const override { return false; }

    std::vector<Vector2> points;
};

/// A miss has no collider and the zero point.
struct RayHit2D {
    Handle<Collider2D> collider;
    Vector2 point;
    float distance = 0;

    explicit operator bool() const { return static_cast<bool>(collider); }
};

class Physics2D {
public:
    /// The hit nearest to `from`; that is `from` itself when it lies in a box.
    static RayHit2D Linecast(Vector2 from, Vector2 to, LayerMask layers = ~LayerMask::Of(Layers::kIgnoreRays));
};

}  // namespace rivod::engine
