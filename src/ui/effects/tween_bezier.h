#pragma once

#include "engine/tween/tweener.h"

namespace rivod::engine {
class RectTransform;
}

namespace rivod {

/// Moves its target along the curve of a path of three or four points. With fewer it moves nothing, so the path may be
/// set after Begin.
class TweenBezier : public engine::Tweener {
public:
    using Point = engine::Vector3;

    static void Describe(engine::Fields<TweenBezier>& fields);
    static engine::Handle<TweenBezier> Begin(engine::Handle<engine::SceneObject> object, bool inInterface,
                                             float duration = 1, float delay = 0);

    static Point Quadratic(float t, Point p0, Point p1, Point p2);
    static Point Cubic(float t, Point p0, Point p1, Point p2, Point p3);
    /// Throws Error for a path of fewer than three points.
    Point GetBezierPoint(float t) const;

    /// How far along the curve the target was last put.
    float Value() const { return m_value; }
    void SetValue(float value);
    /// The target's; empty when it has none.
    engine::Handle<engine::RectTransform> TargetRect() const;

    /// Empty for its own object.
    engine::Handle<engine::Transform> target;
    std::vector<Point> path;
    // The points are anchored positions, else world positions, else local ones.
    bool isUIRT = false;
    bool isWorld = false;

private:
    void OnSample(float factor, bool /*finished*/) override { SetValue(factor); }

    engine::Handle<engine::Transform> Moved() const { return target ? target : GetTransform(); }

    float m_value = 0;
};

}  // namespace rivod
